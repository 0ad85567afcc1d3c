/*
 * Runs a bank's return file through the return form, either as a console job or as a modal screen.
 * Both entries take their form from one factory, which loads the module, gives the form a way to
 * resolve exports and then sets the bank. The console job reads the file into the form's query,
 * prints one tab-separated line per row, and applies the results only when --processar is given.
 * It returns 2 for wrong arguments, 1 when the job stops or fails, and 0 otherwise.
 */
#include "host/HostRetorno.h"

#include "host/HostOpcoes.h"
#include "host/KorvuHost.h"
#include "host/forms/U_Processar_Retorno.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <utility>
#include <vector>

namespace {

// The resolver keeps the host by reference, so the form must not outlive the host. The module is
// loaded first and the resolver is in place before the bank is set.
std::unique_ptr<TF_Processar_Retorno> novaTela(KorvuHost& host, int banco)
{
    host.LoadModule();
    auto form = std::make_unique<TF_Processar_Retorno>(nullptr, host.Database()->DatabaseName);
    form->ResolveExport = [&host](const QString& nome) { return host.ResolveExport(nome); };
    form->DefineBanco(banco);
    return form;
}

// The review's columns a printed row shows, found once for the walk over every row.
struct TColunasImpressas {
    // The members refer to the query's own field objects and follow its current row, so one
    // instance serves the whole walk. It must not be used after those fields are gone, which is
    // why it is built only once the file has been read.
    explicit TColunasImpressas(TQuery& r)
        : numero(r.FieldByName(QStringLiteral("NUMERO_PAGAMENTO"))),
          titulo(r.FieldByName(QStringLiteral("NUMERO_TITULO"))),
          situacao(r.FieldByName(QStringLiteral("SITUACAO"))),
          valor(r.FieldByName(QStringLiteral("VALOR_PAGAMENTO"))),
          data(r.FieldByName(QStringLiteral("DATA_PAGAMENTO"))),
          motivo(r.FieldByName(QStringLiteral("MOTIVO")))
    {
        for (const char* ir : {"IR1", "IR2", "IR3", "IR4", "IR5"})
            ocorrencias.push_back(&r.FieldByName(QLatin1String(ir)));
    }
    const TField &numero, &titulo, &situacao, &valor, &data, &motivo;
    std::vector<const TField*> ocorrencias;
};

// One review row: key, title, outcome, amount, payment date, codes with their texts, and the
// reason of a row that is not applied.
QString linhaRevisao(TF_Processar_Retorno& form, const TColunasImpressas& c)
{
    auto texto = [](const TField& f) { return f.AsString().trimmed(); };
    QStringList ocorrencias;
    const int banco = form.BancoOcorrencias();
    for (const TField* ir : c.ocorrencias) {
        const QString codigo = texto(*ir);
        // Empty code columns are skipped, and a code without a text stands alone. With A1 (text
        // "Pago"), an empty column and B2 (no text), the result is "A1 Pago; B2".
        if (codigo.isEmpty())
            continue;
        const QString descricao = form.DescricaoOcorrencia(banco, codigo);
        ocorrencias << (descricao.isEmpty() ? codigo : codigo + QStringLiteral(" ") + descricao);
    }
    // A null amount or date still gives an empty column, so these six columns keep their positions
    // in every line. The reason, when there is one, comes as a seventh.
    QStringList campos{texto(c.numero), texto(c.titulo), texto(c.situacao),
                       c.valor.IsNull() ? QString() : FormatFloat(QStringLiteral("#,##0.00"), c.valor.AsFloat()),
                       c.data.IsNull() ? QString() : DateToStr(c.data.AsDate()), ocorrencias.join(QStringLiteral("; "))};
    // A row refused by the check of the returns says why.
    const QString motivo = texto(c.motivo);
    if (!motivo.isEmpty())
        campos << motivo;
    return campos.join(u'\t');
}

}  // namespace

int CmdRetorno(KorvuHost& host, const QStringList& args)
{
    TOpcoes opcoes;
    if (!opcoes.Le(args, {{QStringLiteral("--banco"), TOpcao::Inteiro}, {QStringLiteral("--arquivo")}, {QStringLiteral("--processar"), TOpcao::Marca}})) {
        host.out(QStringLiteral("[Erro] ") + opcoes.Erro());
        return 2;
    }
    const int banco = opcoes.Inteiro(QStringLiteral("--banco"));
    const QString arquivo = opcoes.Texto(QStringLiteral("--arquivo"));
    const bool processar = opcoes.Tem(QStringLiteral("--processar"));
    // Checked before the module is loaded, so a wrong call costs nothing and touches no data.
    if (banco <= 0 || arquivo.isEmpty()) {
        host.out(QStringLiteral("[Erro] Informe o banco e o arquivo: retorno --banco N --arquivo ARQUIVO [--processar]"));
        return 2;
    }
    try {
        auto form = novaTela(host, banco);
        // A relative path is resolved against the current directory here, and the summary line
        // below shows the resolved path.
        form->Edit2->setText(QFileInfo(arquivo).absoluteFilePath());
        form->LeRetorno();
        host.out(QStringLiteral("[%1] %2 pagamento(s) no arquivo %3")
                     .arg(form->Label8->text())
                     .arg(form->Q_Retorno->RecordCount())
                     .arg(form->Edit2->text()));
        TQuery& r = *form->Q_Retorno;
        {
            // The walk takes the codes' texts from the bank's, read once: the screen's grid of the
            // current row's occurrences is not queried again, nor the review's grid told, for
            // every row passed.
            struct TSemGradeOcorrencias {
                TDataSet& revisao;
                // The handler is taken away for the walk and put back by the destructor, even when
                // printing a row throws. It returns before the controls are enabled again, and the
                // enclosing block ends before the processing step, which therefore runs with the
                // form in its usual state.
                TDataSet::TDataSetNotify aoMover = std::exchange(revisao.AfterScroll, nullptr);
                TSemGradeOcorrencias(TDataSet& r) : revisao(r) { revisao.DisableControls(); }
                ~TSemGradeOcorrencias()
                {
                    revisao.AfterScroll = std::move(aoMover);
                    revisao.EnableControls();
                }
            } semGrade{r};
            const TColunasImpressas colunas(r);
            for (r.First(); !r.Eof(); r.Next())
                host.out(linhaRevisao(*form, colunas));
        }
        if (!processar)
            return 0;
        // The form's button state decides whether there is anything to apply, so the console
        // follows the same condition as the screen. The review has already been printed by then.
        if (!form->b_processa->isEnabled()) {
            host.out(QStringLiteral("[Erro] Este arquivo de retorno não tem resultados a processar."));
            return 1;
        }
        const TResultadoProcessamento p = form->ProcessaRetorno();
        for (const QString& l : p.Linhas)
            host.out(QStringLiteral("[Processado] ") + l);
        host.out(QStringLiteral("[Retorno] ") + MensagemProcessamento(p));
        return 0;
    } catch (const EAbort&) {
        // An abort ends the job with code 1 and prints no error line, unlike the exceptions
        // handled below.
        return 1;
    } catch (const Exception& e) {
        host.Erro(e.Message);
        return 1;
    }
}

void AbreTelaRetorno(KorvuHost& host, int codigoBanco)
{
    auto form = novaTela(host, codigoBanco);
    // Blocks until the screen is closed, and the form is destroyed on return. Exceptions are left
    // to the caller.
    form->exec();
}
