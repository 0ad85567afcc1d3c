#include "payments/returns/FrameRetorno.h"

#include "payments/returns/ConferenciaItemRetorno.h"
#include "payments/returns/LinhaRevisao.h"
#include "payments/returns/ProcessamentoRetorno.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"

#include <map>
#include <optional>
#include <set>

namespace Retorno {

namespace {

// What makes two records the same item of the review: the lookup and the key it found; a record
// that names no item by the number it shows.
std::pair<int, QString> ItemListado(bool encontrado, const TItemRetorno& item)
{
    if (!encontrado)
        return {-1, item.Numero};
    return {int(item.Busca), item.Chave.isNull() ? item.Numero : item.Chave.toString()};
}

}  // namespace

namespace {

// What the database holds of the item a record names, answered or not, among the bank's
// payments: the item, its payment's state and account, and the answer recorded.
const QStringList& sqlEstado(TBuscaItem busca)
{
    static const QString colunas = QStringLiteral(
        "       I.RETORNO, I.SITUACAO_RETORNO, P.SEQUENCIAL_PAGAMENTO, P.SITUACAO, P.SEQUENCIAL_CONTA_CORRENTE, C.NOME NOME_CONTA ");
    static const QString pagamento = QStringLiteral(
        "  JOIN korvu_fin.pagamento_eletronico P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO "
        "  JOIN korvu_fin.conta_corrente C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE ");
    static const QString doItem = QStringLiteral(
        "Select /*PRG# 7327*/ I.SEQUENCIAL_ITEM_PAGAMENTO ITEM, I.SEQUENCIAL_TITULO_PAGAR, I.ID_TITULO_PAGAR_MODALIDADE, NULL ID_ITEM_PAGAMENTO_TRANSF,"
        "       (SELECT T.NUMERO_TITULO FROM korvu_fin.titulo_pagar T WHERE T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR) NUMERO_TITULO,")
        + colunas;
    static const QStringList item = {
        doItem,
        QStringLiteral("  from korvu_fin.item_pagamento_eletronico I "), pagamento,
        QStringLiteral(" where I.SEQUENCIAL_ITEM_PAGAMENTO = :sequencial and C.CODIGO_BANCO = :banco ")};
    static const QStringList transferencia = {
        QStringLiteral("Select /*PRG# 7327*/ I.ID_ITEM_PAGAMENTO_TRANSF ITEM, NULL SEQUENCIAL_TITULO_PAGAR, NULL ID_TITULO_PAGAR_MODALIDADE,"),
        QStringLiteral("       I.ID_ITEM_PAGAMENTO_TRANSF, NULL NUMERO_TITULO,"), colunas,
        QStringLiteral("  from korvu_fin.item_pagamento_transferencia I "), pagamento,
        QStringLiteral(" where I.ID_ITEM_PAGAMENTO_TRANSF = :sequencial and C.CODIGO_BANCO = :banco ")};
    // A modality sent again has an item not yet answered: that one comes first.
    static const QStringList rastreamento = {
        doItem,
        QStringLiteral("  from korvu_fin.titulo_pagar_modalidade M "),
        QStringLiteral("  JOIN korvu_fin.item_pagamento_eletronico I ON I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE "), pagamento,
        QStringLiteral(" where M.CODIGO_RASTREAMENTO = :codigo_rastreamento and C.CODIGO_BANCO = :banco "),
        QStringLiteral(" order by DECODE(I.RETORNO, 'O', 1, 0), I.SEQUENCIAL_ITEM_PAGAMENTO DESC ")};
    switch (busca) {
    case TBuscaItem::Transferencia:
        return transferencia;
    case TBuscaItem::Rastreamento:
        return rastreamento;
    case TBuscaItem::Item:
    case TBuscaItem::Nenhuma:
        break;
    }
    return item;
}

TEstadoItem estadoDoItem(TExecucaoRetorno& e, const TItemRetorno& item)
{
    TEstadoItem estado;
    if (item.Chave.isNull())
        return estado;
    const TQuery* q = e.Consulta(sqlEstado(item.Busca),
                                 item.Busca == TBuscaItem::Rastreamento ? QStringLiteral("codigo_rastreamento") : QStringLiteral("sequencial"),
                                 item.Chave);
    if (!q)
        return estado;
    auto campo = [q](const char* nome) -> const TField& { return q->FieldByName(QLatin1String(nome)); };
    estado.Existe = true;
    estado.SequencialTituloPagar = campo("SEQUENCIAL_TITULO_PAGAR").Value();
    estado.IdModalidade = campo("ID_TITULO_PAGAR_MODALIDADE").Value();
    estado.IdTransferencia = campo("ID_ITEM_PAGAMENTO_TRANSF").Value();
    estado.Item = campo("ITEM").AsLargeInt();
    estado.Pagamento = campo("SEQUENCIAL_PAGAMENTO").AsLargeInt();
    estado.SituacaoPagamento = campo("SITUACAO").AsString();
    estado.Conta = campo("SEQUENCIAL_CONTA_CORRENTE").AsLargeInt();
    estado.NomeConta = campo("NOME_CONTA").AsString();
    estado.Retorno = campo("RETORNO").AsString();
    estado.SituacaoRetorno = campo("SITUACAO_RETORNO").AsString();
    estado.NumeroTitulo = campo("NUMERO_TITULO").AsString();
    return estado;
}

// A row of the review already appended for an item, and the answer it carries.
struct TRespostaListada {
    int RecNo = 0;
    int Linha = 0;
    TResposta Resposta = TResposta::Nenhuma;
    bool Recusada = false;
};

// The review's views are not told of each row appended, only once the run ends (a grid that
// followed every append would redraw all the rows before it each time).
class TSemControles {
public:
    explicit TSemControles(TDataSet& ds) : ds_(ds) { ds_.DisableControls(); }
    ~TSemControles() { ds_.EnableControls(); }
    TSemControles(const TSemControles&) = delete;
    TSemControles& operator=(const TSemControles&) = delete;

private:
    TDataSet& ds_;
};

}  // namespace

TExecucaoRetorno::TExecucaoRetorno(TProcessamentoRetorno& form, const TArquivoRetorno& arquivo) : Form(form), Arquivo(arquivo) {}

TExecucaoRetorno::~TExecucaoRetorno() = default;

TQuery* TExecucaoRetorno::Consulta(const QStringList& sql, const QString& parametro, const QVariant& valor)
{
    std::unique_ptr<TQuery>& q = consultas_[&sql];
    if (!q) {
        q = std::make_unique<TQuery>();
        q->DatabaseName = QStringLiteral("Data_Base");
        q->SetSQL(sql);
        q->Prepare();
    }
    q->Close();
    q->ParamByName(parametro).Value = valor;
    if (TParam* banco = q->Params.FindParam(QStringLiteral("banco")))
        banco->SetAsInteger(Banco);
    try {
        q->Open();
    } catch (const Exception& e) {
        // The database failed: the payment may well exist, so this is no "not found".
        throw Exception(QStringLiteral("Não foi possível localizar o pagamento no banco de dados: %1").arg(e.Message));
    }
    return q->IsEmpty() ? nullptr : q.get();
}

void TDialetoRetorno::Fim(TExecucaoRetorno& e) { e.Form.HabilitaProcessamento(true); }

bool ChaveNumerica(const QString& texto, qint64& chave)
{
    const QString t = texto.trimmed();
    bool ok = false;
    chave = t.toLongLong(&ok);
    return ok;
}

QDate DataAceita(const QDate& data, const QString& texto)
{
    if (!data.isValid())
        throw Exception(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return data;
}

QString CodigoBanco3(int banco) { return QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0')); }

void ProcessaRetorno(TProcessamentoRetorno** variavel, TDialetoRetorno& dialeto)
{
    TProcessamentoRetorno& form = **variavel;
    TQuery& revisao = *form.Q_Retorno;

    // The file is read before the review is emptied only to know it can be: an unreadable file
    // still leaves the review empty, as a run that begins always does.
    QString falhaLeitura;
    TArquivoRetorno arquivo;
    try {
        arquivo = TArquivoRetorno::Le(form.ArquivoRetorno());
    } catch (const Exception& e) {
        falhaLeitura = e.Message;
    }
    TExecucaoRetorno e(form, arquivo);
    dialeto.Inicio(e);

    revisao.Close();
    revisao.Open();
    if (!revisao.IsEmpty())
        revisao.Delete();
    if (!falhaLeitura.isEmpty())
        throw Exception(falhaLeitura);

    form.Redesenha();
    // The bank the host opened the return for; a bank's own layout reads its own files only.
    const QString proprio = dialeto.BancoProprio();
    e.Banco = form.CodigoBanco() > 0 ? form.CodigoBanco() : proprio.toInt();
    if (e.Banco <= 0)
        throw Exception(QStringLiteral("O banco do arquivo de retorno não foi informado: abra o retorno pelo banco da conta."));
    // What the file is comes first: a remittance is told as one, whatever its records.
    const TIdentidadeLeiaute identidade = dialeto.Identidade();
    const TLeiauteRetorno leiaute = dialeto.Leiaute();
    ConfereTipoArquivo(arquivo, identidade, leiaute.Tamanho);
    ConfereEstrutura(arquivo, leiaute, CodigoBanco3(e.Banco));
    if (!proprio.isEmpty() && leiaute.Banco.Definido() && arquivo.Registro(0).Campo(leiaute.Banco) != proprio)
        throw Exception(QStringLiteral("O arquivo de retorno é do banco %1 e não pode ser processado como retorno do banco %2!")
                            .arg(arquivo.Registro(0).Campo(leiaute.Banco), proprio));
    // The lookups read in one read transaction: the review sees the accounts and the items as they
    // stood at one moment, and the database is locked and checked once, not once per record.
    TDatabase* banco = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    std::optional<TTransactionGuard> leitura;
    if (banco)
        leitura.emplace(*banco);
    e.Identificacao = IdentificaArquivo(arquivo, identidade, CodigoBanco3(e.Banco), ContasDoBanco(e.Banco));
    dialeto.TipoRetornoInicial(e);
    const int linhas = arquivo.QuantidadeLinhas();
    int i = 0;
    try {
        i = dialeto.Cabecalho(e);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& erro) {
        throw Exception(QStringLiteral("Linha 1 do arquivo de retorno (cabeçalho): %1").arg(erro.Message));
    }
    {
        TSemControles semControles(revisao);
        TLinhaRevisao linha(revisao);
        // Each item once: a payment answered in several records (Itaú's PIX by QR code in its A
        // and its J) is one row, the first record's; a record that answers it otherwise makes
        // that row a conflict, applied neither way.
        std::map<std::pair<int, QString>, TRespostaListada> respostas;
        std::set<std::pair<int, QString>> naoEncontrados;
        for (; i < linhas; ++i) {
            if (dialeto.LimitadoPelaContagem() && e.Detalhes >= linhas - 2)
                break;
            const TRegistroRetorno& r = arquivo.Registro(i);
            try {
                if (!dialeto.Detalhe(e, r))
                    continue;
                TItemRetorno item;
                dialeto.NomeiaItem(e, r, item);
                if (item.Busca == TBuscaItem::Nenhuma) {
                    ++e.Detalhes;
                    continue;
                }
                const TEstadoItem estado = estadoDoItem(e, item);
                if (!estado.Existe && item.Opcional) {
                    ++e.Detalhes;
                    continue;
                }
                if (!estado.Existe) {
                    // A record that names no item of the bank is shown, never to be applied.
                    if (naoEncontrados.insert(ItemListado(false, item)).second) {
                        revisao.Append();
                        try {
                            linha.Inteiro("ID", e.Detalhes + 1);
                            linha.Texto("NUMERO_PAGAMENTO", item.Numero);
                            linha.Texto("SITUACAO", QString::fromUtf8(kSituacaoNaoEncontrado));
                            linha.Inteiro("PROCESSAR", 0);
                            linha.Texto("MOTIVO", QStringLiteral("Nenhum pagamento do banco %1 tem o item %2.").arg(CodigoBanco3(e.Banco), item.Numero));
                            dialeto.PreencheDesconhecido(e, r, linha);
                            revisao.Post();
                        } catch (...) {
                            revisao.Cancel();
                            throw;
                        }
                    }
                    ++e.Detalhes;
                    continue;
                }
                item.SequencialTituloPagar = estado.SequencialTituloPagar;
                item.IdModalidade = estado.IdModalidade;
                item.IdTransferencia = estado.IdTransferencia;
                item.Item = estado.Item;
                const std::pair<int, QString> chave = ItemListado(true, item);
                const auto listada = respostas.find(chave);
                revisao.Append();
                try {
                    linha.Inteiro("ID", e.Detalhes + 1);
                    dialeto.Preenche(e, r, item, linha);
                    // The processing writes to the row the lookup found, whatever number the record shows.
                    linha.Inteiro(item.IdTransferencia.isNull() ? "SEQUENCIAL_ITEM_PAGAMENTO" : "ID_ITEM_PAGAMENTO_TRANSF", estado.Item);
                    const TResposta resposta = RespostaDaRevisao(linha.Le("SITUACAO"), int(linha.LeInteiro("AGENDAMENTO")));
                    if (listada != respostas.end()) {
                        revisao.Cancel();
                        TRespostaListada& antes = listada->second;
                        if (!antes.Recusada && RespostasDivergem(antes.Resposta, resposta)) {
                            revisao.SetRecNo(antes.RecNo);
                            revisao.Edit();
                            linha.Recusa(RecusaDuplicado(antes.Linha, antes.Resposta, r.Linha(), resposta));
                            revisao.Post();
                            antes.Recusada = true;
                        }
                    } else if (NadaDeNovo(estado, resposta)) {
                        // An item an earlier return answered is shown only when this file says otherwise.
                        revisao.Cancel();
                    } else {
                        const QString recusa = RecusaDoItem(estado, e.Identificacao, resposta);
                        if (!recusa.isEmpty())
                            linha.Recusa(recusa);
                        revisao.Post();
                        respostas[chave] = {revisao.RecNo(), r.Linha(), resposta, !recusa.isEmpty()};
                    }
                } catch (...) {
                    revisao.Cancel();
                    throw;
                }
                ++e.Detalhes;
            } catch (const EAbort&) {
                throw;
            } catch (const Exception& erro) {
                throw Exception(QStringLiteral("Linha %1 do arquivo de retorno: %2").arg(r.Linha()).arg(erro.Message));
            }
        }
    }
    if (leitura)
        leitura->Commit();
    if (e.Detalhes == 0)
        throw Exception(QStringLiteral("O arquivo de retorno não traz nenhum registro de pagamento (só header e trailer): não há "
                                       "resultado a conferir."));
    revisao.First();
    dialeto.Fim(e);
}

}  // namespace Retorno
