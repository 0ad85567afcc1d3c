#include "payments/returns/FrameRetorno.h"

#include "payments/returns/ConferenciaItemRetorno.h"
#include "payments/returns/LeituraItensRetorno.h"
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

// The items the records name, read in sets before the loop goes through the records: the
// dialect reads the records once as the loop does (from the file's kind and its header on), and
// what it told the form meanwhile is put back. A record the dialect cannot read ends the pass:
// the loop meets it again and says what is wrong with it.
void LeItensAntes(TExecucaoRetorno& e, TDialetoRetorno& dialeto)
{
    TProcessamentoRetorno& form = e.Form;
    const int tipoRetorno = form.TipoRetorno;
    const QString legenda = form.Legenda();
    QList<qint64> itens, transferencias;
    TExecucaoRetorno passagem(form, e.Arquivo);
    passagem.Banco = e.Banco;
    passagem.Identificacao = e.Identificacao;
    try {
        dialeto.TipoRetornoInicial(passagem);
        const int linhas = e.Arquivo.QuantidadeLinhas();
        for (int i = dialeto.Cabecalho(passagem); i < linhas; ++i) {
            if (dialeto.LimitadoPelaContagem() && passagem.Detalhes >= linhas - 2)
                break;
            const TRegistroRetorno& r = e.Arquivo.Registro(i);
            if (!dialeto.Detalhe(passagem, r))
                continue;
            ++passagem.Detalhes;
            TItemRetorno item;
            dialeto.NomeiaItem(passagem, r, item);
            if (item.Chave.isNull())
                continue;
            if (item.Busca == TBuscaItem::Item)
                itens << item.Chave.toLongLong();
            else if (item.Busca == TBuscaItem::Transferencia)
                transferencias << item.Chave.toLongLong();
        }
    } catch (const Exception&) {
    }
    dialeto.Inicio(e);
    form.TipoRetorno = tipoRetorno;
    form.DefineLegenda(legenda);
    e.Itens().LeAntes(TBuscaItem::Item, itens, e.Banco);
    e.Itens().LeAntes(TBuscaItem::Transferencia, transferencias, e.Banco);
}

}  // namespace

TExecucaoRetorno::TExecucaoRetorno(TProcessamentoRetorno& form, const TArquivoRetorno& arquivo)
    : Form(form), Arquivo(arquivo), itens_(std::make_unique<TLeituraItens>())
{
}

TExecucaoRetorno::~TExecucaoRetorno() = default;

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
    LeItensAntes(e, dialeto);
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
                const TEstadoItem estado = e.Itens().Estado(item, e.Banco);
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
