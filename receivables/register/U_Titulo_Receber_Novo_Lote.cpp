// The receivables list's boleto batch and the title report (members of TF_Titulo_Receber_Novo).
#include "receivables/register/U_Titulo_Receber_Novo.h"

#include "boleto/issuing/dialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/edoc/U_Rel_DivergenciaHomologacao.h"
#include "framework/ShowModal.h"
#include "framework/U_Preview.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/Dialogs.h"
#include "receivables/register/TituloReceberAcoes.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Acoes.h"
#include "receivables/register/U_Titulo_Receber_Novo_Relatorio_Titulo.h"
#include "shared/U_KORVU.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <memory>

namespace {

namespace A = TituloReceberAcoes;

// The user's own folder for the reports written before they are stored (never the working
// folder, which other users may share).
QString pastaRelatoriosLote()
{
    return PastaPrivadaDoAjuste(QStringLiteral("RELATORIO_DIR"), QStringLiteral("relatorios"), QStringLiteral("dos relatórios"));
}

}  // namespace

bool TF_Titulo_Receber_Novo::DetalheVisivel() const
{
    return F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->isVisible();
}

void TF_Titulo_Receber_Novo::ReabreBoletosTitulo()
{
    // The cast gives null both when there is no detail form and when it is of another class.
    auto* detalhe = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(F_Titulo_Receber_Novo_Detalhe);
    if (!detalhe || !Q_Titulo_Receber->Active())
        return;
    TQuery* q = detalhe->qryTituloReceberBoleto;
    q->Close();
    // The boletos are those of the list's current row, so the caller must have the right title
    // selected.
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value = Q_Titulo_Receber->FieldByName(QStringLiteral("CHAVE")).Value();
    q->Open();
}

// Issues boletos for the marked titles in two steps: the detail form makes those of titles that
// have none, then a loop over the list prints or previews the others again. A title that is
// refused or fails in the loop gets an inconsistency record and the loop goes on with the next
// one.
void TF_Titulo_Receber_Novo::b_BoletoClick()
{
    auto* detalhe = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(F_Titulo_Receber_Novo_Detalhe);
    if (!detalhe || !Q_Titulo_Receber->Active())
        return;
    TQuery& t = *Q_Titulo_Receber;
    int marcados = 0, novos = 0;
    // Record numbers start at 1. With three titles marked and one of them without boletos,
    // marcados ends at 3 and novos at 1: the first step runs for the new one and the loop handles
    // the other two.
    for (int r = 1; r <= t.RecordCount(); ++r) {
        t.SetRecNo(r);
        if (t.FieldByName(QStringLiteral("check")).AsInteger() != 1)
            continue;
        ++marcados;
        if (t.FieldByName(QStringLiteral("QTDE_BOLETOS")).AsInteger() == 0)
            ++novos;
    }
    if (marcados < 1) {
        MessageDlg(QStringLiteral("Nenhum título foi selecionado."), mtWarning, mbOK);
        return;
    }
    if (MessageDlg(A::PerguntaLote(marcados), mtConfirmation, mbYesNo) != mrYes)
        return;

    t.DisableControls();
    BoletosNovos = novos;
    vMostrouTelaImpressaoBoleto = false;
    vErroHomologacao = false;
    // A choice of this batch only: a dialog closed without one leaves it empty.
    ImprimeVisualiza.clear();
    // Puts the list back in order on every way out, exceptions included. It is declared before the
    // work starts, so its destructor runs last, after the divergence report at the end.
    struct TFimLote {
        TF_Titulo_Receber_Novo& lista;
        TF_Titulo_Receber_Novo_Detalhe& detalhe;
        ~TFimLote()
        {
            detalhe.ImpressaoBoletoPelaTelaTituloReceber = false;
            lista.Q_Titulo_Receber->EnableControls();
            // Fresh "Gerado", boleto and inconsistency counts; the marks are cleared.
            try {
                // Errors from reopening are swallowed because this runs in a destructor, where an
                // escaping exception would end the program.
                lista.Q_Titulo_Receber->Close();
                lista.Q_Titulo_Receber->Open();
            } catch (const std::exception&) {
            }
        }
    } fim{*this, *detalhe};

    if (BoletosNovos > 0) {
        // The flag goes up before FormShow, so it is already in force while the detail form
        // prepares itself.
        detalhe->ImpressaoBoletoPelaTelaTituloReceber = true;
        detalhe->FormShow();
        // Cleared again after FormShow, so that only what happens from here on can call up the
        // divergence report.
        vErroHomologacao = false;
        detalhe->Acoes->btnNovoBoletoClick();
        detalhe->ImpressaoBoletoPelaTelaTituloReceber = false;
    }

    // The titles that had boletos before the batch: printed or previewed again.
    for (int r = 1; r <= t.RecordCount(); ++r) {
        t.SetRecNo(r);
        // The step above lowers the flag when it ends, so it is raised again here; the guard
        // lowers it at the end.
        detalhe->ImpressaoBoletoPelaTelaTituloReceber = true;
        if (t.FieldByName(QStringLiteral("check")).AsInteger() != 1 || t.FieldByName(QStringLiteral("QTDE_BOLETOS")).AsInteger() == 0)
            continue;
        const double titulo = t.FieldByName(QStringLiteral("CHAVE")).AsFloat();
        try {
            // Old inconsistencies of the title go before any check, so a refusal or error recorded
            // below is not mixed with those of an earlier run.
            auto limpa = TQuery::Consulta(QStringLiteral("/*PRG #4049*/ DELETE FROM KORVU_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
            limpa->ParamByName(QStringLiteral("T")).SetAsFloat(titulo);
            limpa->ExecSQL();
            A::TTituloLote l;
            l.TipoCobranca = t.FieldByName(QStringLiteral("TIPO_COBRANCA")).AsString();
            l.Baixado = !t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull();
            const QString recusa = A::RecusaReimpressao(l);
            // An empty text means the title may be printed again. Otherwise the reason is recorded
            // and the title skipped.
            if (!recusa.isEmpty()) {
                InsereInconsistencia(titulo, recusa);
                continue;
            }
            // The dialog is meant to appear once per batch. If it has not been shown yet and three
            // titles pass the checks, the first opens it and the other two follow the choice left
            // in ImprimeVisualiza without asking.
            if (vMostrouTelaImpressaoBoleto) {
                // The dialog closed without a choice prints nothing more.
                if (ImprimeVisualiza.isEmpty())
                    continue;
                TF_eDocImpressaoBoleto edoc(this);
                edoc.ImpressaoBoletoPelaTelaTituloReceber = true;
                edoc.Empresa = t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
                if (AbrirArquivoBoleto)
                    edoc.AbrirArquivo = AbrirArquivoBoleto;
                // Only "V" passes true here; any other choice passes false.
                edoc.ImprimeBoletoGerado(titulo, ImprimeVisualiza == u"V");
            } else {
                TF_Titulo_Receber_Novo_Detalhe_Boleto dialogo(this, this);
                if (AbrirArquivoBoleto)
                    dialogo.F_eDocImpressaoBoleto->AbrirArquivo = AbrirArquivoBoleto;
                dialogo.ImpressaoBoletoPelaTelaTituloReceber = true;
                dialogo.setSequencialTitulo(titulo);
                dialogo.HabilitaDesabilitaComponentes(BoletosNovos > 0);
                ShowModal(dialogo);
                // Set after the dialog returns, so if it ends in an exception the next title opens
                // it again.
                vMostrouTelaImpressaoBoleto = true;
            }
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            // An EAbort is caught ahead of this and records nothing. The message of any other
            // Exception is kept with the title, and the loop goes on.
            InsereInconsistencia(titulo, e.Message);
        }
    }

    // Shown once for the whole batch, however many titles raised the flag.
    if (vErroHomologacao) {
        TF_Rel_DivergenciaHomologacao divergencias(this);
        divergencias.Pr_ImprimeDivergenciaHomologacao();
    }
}

// Previews the title's report or stores it as a PDF with the title. A GeraArquivo of 1 stores it
// without a preview; other values preview it. When there is nothing to print, only 0 tells the
// user, so a call made to store a file ends silently.
void TF_Titulo_Receber_Novo::GeraRelatorio(double Chave, const QDate& Data, int GeraArquivo)
{
    TppReport_Ocorrencia relatorio(this);
    if (!relatorio.Abre(Chave, Data)) {
        if (GeraArquivo == 0)
            MessageDlg(QStringLiteral("Não Existe dados para ser impresso."), mtInformation, mbOK);
        return;
    }
    TQuickRep& r = relatorio.Prepara();
    if (GeraArquivo != 1) {
        TF_Preview preview(this);
        preview.Execute(&r);
        return;
    }
    const QString nome = relatorio.NomeArquivo() + QStringLiteral(".PDF");
    const QString caminho = GravaArquivoPrivadoNovo(pastaRelatoriosLote(), nome, r.PdfBytes());
    // Removes the temporary PDF on every way out from here, whether the database work succeeds or
    // throws.
    struct TRemoveRelatorio {
        QString caminho;
        ~TRemoveRelatorio() { QFile::remove(caminho); }
    } remove{caminho};
    // Declared after the guard, so it is destroyed first: the file is closed before it is removed,
    // which Windows needs.
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o relatório %1: %2").arg(caminho, arquivo.errorString()));
    const QByteArray bytes = arquivo.readAll();
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    // Checked before the guard below, which takes the database by reference.
    if (!db)
        throw Exception(QStringLiteral("Banco de dados não conectado."));
    // One row per title: the newer report replaces the older.
    TTransactionGuard transacao(*db);
    // The update is tried first and its row count tells whether the title already has a row. Both
    // statements run under one transaction guard, and an exception in either leaves before Commit
    // is reached.
    auto atualiza = TQuery::Consulta(QStringLiteral(
        "/*PRG #4049*/ UPDATE KORVU_FIN.TITULO_RECEBER_ANEXO SET NOME_RELATORIO = :NOME, RELATORIO_APROVACAO = :RELATORIO"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    atualiza->ParamByName(QStringLiteral("NOME")).SetAsString(nome);
    atualiza->ParamByName(QStringLiteral("RELATORIO")).Value = bytes;
    atualiza->ParamByName(QStringLiteral("TITULO")).SetAsFloat(Chave);
    atualiza->ExecSQL();
    // Zero rows means the title has no attachment row yet, so one is inserted with a key from the
    // sequence. With a row in place, the update has already replaced the name and the content.
    if (atualiza->RowsAffected() == 0) {
        auto insere = TQuery::Consulta(QStringLiteral(
            "/*PRG #4049*/ INSERT INTO KORVU_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO,"
            " RELATORIO_APROVACAO) VALUES (KORVU_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, :TITULO, :NOME, :RELATORIO)"));
        insere->ParamByName(QStringLiteral("TITULO")).SetAsFloat(Chave);
        insere->ParamByName(QStringLiteral("NOME")).SetAsString(nome);
        insere->ParamByName(QStringLiteral("RELATORIO")).Value = bytes;
        insere->ExecSQL();
    }
    transacao.Commit();
}
