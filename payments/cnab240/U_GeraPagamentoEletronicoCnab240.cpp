/*
 * Runs a CNAB 240 remittance for whichever dialect it is given. ExecutaRemessaCnab240 fills a
 * TEscritorRemessa with the dialect's answers and two callbacks and hands it to ExecutaRemessa.
 * One callback logs what is inconsistent in the current row; the other reads the batches, feeds
 * their rows to TFrameCnab240 and writes the records to the global ArquivoRemessa. Rows come from
 * the open query or, for a special filter, from a new run of it. Counts and totals end up in senha
 * and in the global QuantidadeDetalhes.
 */
#include "payments/cnab240/U_GeraPagamentoEletronicoCnab240.h"

#include "payments/cnab240/DialetoCnab240.h"
#include "payments/cnab240/FrameCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/remittance/EnvioPagamentoBanco.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

#include <map>
#include <optional>
#include <vector>

namespace {

// A parameter that the query does not have is passed over, so the same calls serve filters that
// use different parameters.
void Define(TQuery& q, const char* parametro, const QString& valor)
{
    if (TParam* p = q.Params.FindParam(QString::fromLatin1(parametro)))
        p->SetAsString(valor);
}

// The context keeps pointers to both rows, so they have to outlive it. Hoje is taken from Agora,
// not from a second reading of the clock, so the two agree even at midnight.
TContextoCnab240 Contexto(TEnvioPagamentoBanco& envio, const TLinhaRemessa& pagamento, const TLinhaRemessa& parametro)
{
    TContextoCnab240 ctx;
    ctx.Pagamento = &pagamento;
    ctx.Parametro = &parametro;
    ctx.DataPagamento = envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate();
    ctx.Agora = AgoraRemessa();
    ctx.Hoje = ctx.Agora.date();
    return ctx;
}

// What the rows of one job's validation share: the payment, the paying account and the clock,
// read once for the job.
struct TValidacaoCnab240 {
    // Null until the first row, which makes ValidaLinha fill the rest.
    const TEnvioPagamentoBanco* Envio = nullptr;
    // Empty until a dataset is known. Contexto points into this and Parametro, so the struct must
    // stay where it is once filled.
    std::optional<TLinhaDataSet> Pagamento;
    std::optional<TLinhaDataSet> Parametro;
    TContextoCnab240 Contexto;
};

void ValidaLinha(const TDialetoCnab240& dialeto, TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha,
                 TValidacaoCnab240& job)
{
    if (job.Envio != &envio) {
        job.Envio = &envio;
        // Both rows have to exist before Contexto is called, since it stores their addresses.
        job.Pagamento.emplace(*envio.Q_Pagamento);
        job.Parametro.emplace(*envio.Q_Parametro);
        job.Contexto = Contexto(envio, *job.Pagamento, *job.Parametro);
    }
    // The current row of Q_Arquivo is judged; moving the cursor is the caller's work.
    const TLinhaDataSet linha(*envio.Q_Arquivo);
    QStringList mensagens = dialeto.Inconsistencias(job.Contexto, linha);
    if (const QString semRegistro = Cnab240::ModalidadeSemRegistro(dialeto, linha.Aparado("MODALIDADE_PAGAMENTO"_col)); !semRegistro.isEmpty())
        mensagens << semRegistro;
    if (mensagens.isEmpty())
        return;
    // The keys are read only for a row with messages. Each message becomes a log entry of its own,
    // and nothing is thrown here.
    const qint64 titulo = linha.Campo("SEQUENCIAL_TITULO_PAGAR"_col).AsLargeInt();
    const qint64 fornecedor = linha.Campo("CODIGO_FORNECEDOR"_col).AsLargeInt();
    for (const QString& m : mensagens)
        GravaLogRemessa(&senha, m, titulo, fornecedor);
}

void GravaRegistros(const TDialetoCnab240& dialeto, TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha)
{
    TQuery& arquivo = *envio.Q_Arquivo;
    TQuery& lote = *envio.Q_Lote;
    arquivo.First();
    // VALOR_TOTAL is read from the first row, hence the First before it.
    senha.ValorTotalPagamento = arquivo.FieldByName(QStringLiteral("VALOR_TOTAL")).AsCurrency();
    // Counted before a filter can replace the rows, as the check at the end compares against the
    // whole payment.
    const int itens = arquivo.RecordCount();
    const QString sequencial = envio.Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsString();
    const QDate dataPagamento = envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate();

    // Counters of this job only: the host's form may come from an earlier job.
    QuantidadeDetalhes = 0;
    senha.QuantidadeRegistrosArquivo = 0;
    senha.QuantidadeRegistrosLote = 0;
    senha.ValorTotalGerado = Currency();

    lote.Close();
    lote.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsString(sequencial);
    lote.Open();
    // The batches are read in full before the first record is written. Their texts are trimmed so
    // that they compare equal to the modality codes.
    std::vector<TLoteCnab240> lotes;
    for (lote.First(); !lote.Eof(); lote.Next())
        lotes.push_back({lote.FieldByName(QStringLiteral("NUMERO_LOTE")).AsInteger(),
                         lote.FieldByName(QStringLiteral("FINALIDADE_DOC")).AsString().trimmed(),
                         lote.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).AsString().trimmed()});

    TLinhaDataSet pagamento(*envio.Q_Pagamento), parametro(*envio.Q_Parametro);
    const TContextoCnab240 ctx = Contexto(envio, pagamento, parametro);
    int escritos = 0;
    // The payables are open whole: a batch whose filter is a standard one takes its rows from them,
    // in their order; any other filter runs the query again with the filter.
    bool inteira = arquivo.Active() && arquivo.SQLText() == envio.SQLArquivo;
    // For each key, the zero-based row numbers in query order.
    std::map<Cnab240::TChaveLote, std::vector<int>> linhasPorChave;
    if (inteira) {
        const int modalidade = arquivo.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).Index();
        const int finalidade = arquivo.FieldByName(QStringLiteral("FINALIDADE_DOC")).Index();
        // A row without a key joins no list, so only a batch that runs the query again can still
        // take it.
        for (int i = 0; i < itens; ++i)
            if (const auto chave = Cnab240::ChaveDaLinha(arquivo.RowValue(i, modalidade), arquivo.RowValue(i, finalidade)))
                linhasPorChave[*chave].push_back(i);
    }
    TFrameCnab240 frame(dialeto, ctx);
    const TResultadoCnab240 r = frame.Grava(
        lotes,
        [&](const TLoteCnab240& l, const TFrameCnab240::TVisitaLinha& visita) {
            const QStringList filtro = dialeto.FiltroArquivo(l);
            // Once inteira is false there is no selection, and each later batch runs the query
            // again too.
            const std::optional<Cnab240::TSelecaoLote> selecao = inteira ? Cnab240::SelecaoDoFiltro(filtro, l) : std::nullopt;
            if (selecao) {
                // A selection without a key takes no rows, so the batch is left empty without a
                // search.
                if (!selecao->Chave)
                    return;
                const auto doLote = linhasPorChave.find(*selecao->Chave);
                if (doLote == linhasPorChave.end())
                    return;
                TLinhaDataSet linha(arquivo);
                for (int i : doLote->second) {
                    // Record numbers start at 1, the stored indexes at 0.
                    arquivo.SetRecNo(i + 1);
                    visita(linha);
                    ++escritos;
                }
                return;
            }
            inteira = false;  // from here on the dataset holds one batch
            arquivo.Close();
            arquivo.ClearSQL();
            // The filter lines are added after the base query, so they have to continue its text.
            QStringList sql{envio.SQLArquivo};
            sql << filtro;
            arquivo.SetSQL(sql);
            // The values go in after the new text is set and before Open. They were copied at the
            // start of the function, except those of the batch.
            Define(arquivo, "SEQUENCIAL_PAGAMENTO", sequencial);
            if (TParam* p = arquivo.Params.FindParam(QStringLiteral("DATA_PAGAMENTO")))
                p->SetAsDate(dataPagamento);
            Define(arquivo, "MODALIDADE_PAGAMENTO", l.Modalidade);
            Define(arquivo, "FINALIDADE_DOC", l.Finalidade);
            arquivo.Open();
            TLinhaDataSet linha(arquivo);
            for (arquivo.First(); !arquivo.Eof(); arquivo.Next()) {
                visita(linha);
                ++escritos;
            }
        },
        [&](const QString& registro) { ArquivoRemessa.WriteLine(registro); });

    // Too few means an item that no batch took, too many an item taken twice: 10 items with
    // batches of 4 and 5 give 9 and stop the job. The counters in senha then stay at zero.
    if (escritos != itens)
        throw Exception(QStringLiteral("O pagamento tem %1 itens, mas os lotes do arquivo somam %2: o arquivo não foi gerado.")
                            .arg(itens)
                            .arg(escritos));
    QuantidadeDetalhes = r.QuantidadeDetalhes;
    senha.QuantidadeRegistrosArquivo = r.QuantidadeRegistrosArquivo;
    senha.QuantidadeRegistrosLote = r.QuantidadeRegistrosLote;
    senha.ValorTotalGerado = r.ValorTotalGerado;
    // Both amounts are cleared together, so a comparison of the two finds them equal.
    if (!dialeto.ConfereTotalPagamento()) {
        senha.ValorTotalPagamento = Currency();
        senha.ValorTotalGerado = Currency();
    }
}

}  // namespace

void ExecutaRemessaCnab240(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha,
                           const TDialetoCnab240& dialeto, const QString& tagPrograma, bool verificaCnpjCpf,
                           const QString& extensao)
{
    TEscritorRemessa escritor;
    escritor.Extensao = extensao;
    // The file is judged by the layout of the dialect that wrote it, whatever the bank register says.
    escritor.Leiaute = [&dialeto] { return dialeto.LeiauteArquivo(); };
    escritor.TagPrograma = tagPrograma;
    escritor.VerificaCnpjCpf = verificaCnpjCpf;
    escritor.NomeiaAntesDeVerificarLinhas = true;
    // Asked again for each row passed in, unlike the settings below, which are read from the
    // dialect once.
    escritor.Familia = [&dialeto](const TLinhaRemessa& l) { return dialeto.FamiliaLinha(l); };
    escritor.RefazCodigoBarrasSemValor = dialeto.RefazCodigoBarrasSemValor();
    escritor.BoletoComInscricao = dialeto.BoletoComInscricao();
    escritor.FimMensagemGerado = dialeto.FimMensagemGerado();
    // A file of a trailer alone is no payment a bank takes.
    if (envio && *envio)
        escritor.MensagemSemItens = QStringLiteral("O pagamento %1 não tem títulos nem transferências: o arquivo %2 não foi gerado.")
                                        .arg((*envio)->Q_Pagamento->FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsString(),
                                             dialeto.NomeLeiaute());
    // Lives for this one call, so nothing read for a job carries over to the next. The callbacks
    // hold it and the dialect by reference, which is valid because ExecutaRemessa is called before
    // they go out of scope.
    TValidacaoCnab240 validacao;
    escritor.ValidaLinha = [&dialeto, &validacao](TEnvioPagamentoBanco& e, TSenhaPagamentoBanco& s) {
        ValidaLinha(dialeto, e, s, validacao);
    };
    escritor.GravaRegistros = [&dialeto](TEnvioPagamentoBanco& e, TSenhaPagamentoBanco& s) { GravaRegistros(dialeto, e, s); };
    ExecutaRemessa(envio, senha, escritor);
}

// Gives 0 when the account query is closed or has no row, so callers have to take 0 as no bank.
int BancoDaContaCnab240(TEnvioPagamentoBanco& envio)
{
    TQuery& p = *envio.Q_Parametro;
    if (!p.Active() || p.IsEmpty())
        return 0;
    return p.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
}
