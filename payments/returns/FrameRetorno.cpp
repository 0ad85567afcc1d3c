#include "payments/returns/FrameRetorno.h"

#include "payments/returns/LinhaRevisao.h"
#include "payments/returns/ProcessamentoRetorno.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"

#include <optional>
#include <set>

namespace Retorno {

namespace {

// What makes two records the same item of the review: the lookup and the key it found (a J-52
// tried as a J finds an item by its number like any record of it); a record that names no item
// by the number it shows.
std::pair<int, QString> ItemListado(bool encontrado, const TItemRetorno& item)
{
    if (!encontrado)
        return {-1, item.Numero};
    const TBuscaItem busca = item.Busca == TBuscaItem::Nenhuma ? TBuscaItem::Item : item.Busca;
    return {int(busca), item.Chave.isNull() ? item.Numero : item.Chave.toString()};
}

}  // namespace

namespace {

// Whether the item a record names is there at all for the bank, answered or not: a record that
// finds no item to answer names either one answered before (the same file read again) or none
// the bank was sent (listed in the review as not found).
const QStringList& sqlExiste(TBuscaItem busca)
{
    static const QStringList item = {
        QStringLiteral("Select /*PRG# 7327*/ rownum from korvu_fin.item_pagamento_eletronico "),
        QStringLiteral(" where sequencial_item_pagamento = :sequencial "),
        CondicaoBanco(QStringLiteral("item_pagamento_eletronico.sequencial_pagamento"))};
    static const QStringList transferencia = {
        QStringLiteral("Select /*PRG# 7327*/ rownum from korvu_fin.item_pagamento_transferencia "),
        QStringLiteral(" where id_item_pagamento_transf = :sequencial "),
        CondicaoBanco(QStringLiteral("item_pagamento_transferencia.sequencial_pagamento"))};
    static const QStringList rastreamento = {
        QStringLiteral("Select /*PRG# 7327*/ rownum from korvu_fin.titulo_pagar_modalidade m "),
        QStringLiteral(" where m.codigo_rastreamento = :codigo_rastreamento "),
        QStringLiteral("   and exists (select 1 from korvu_fin.item_pagamento_eletronico i "),
        QStringLiteral("                where i.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade "),
        CondicaoBanco(QStringLiteral("i.sequencial_pagamento")) + QStringLiteral(") ")};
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

void RecusaRemessa()
{
    MessageDlg(QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"), mtWarning, mbOK);
    Abort();
}

QString CondicaoBanco(const QString& pagamento)
{
    return QStringLiteral("   and exists (select 1 from korvu_fin.pagamento_eletronico p, korvu_fin.conta_corrente c "
                          "where p.sequencial_pagamento = %1 and c.sequencial_conta_corrente = p.sequencial_conta_corrente "
                          "and c.codigo_banco = :banco) ")
        .arg(pagamento);
}

const QStringList& SqlTransferencia()
{
    static const QStringList sql = {QStringLiteral("Select /*PRG# 7327*/ rownum from korvu_fin.item_pagamento_transferencia "),
                                    QStringLiteral(" where id_item_pagamento_transf = :sequencial "),
                                    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
                                    CondicaoBanco(QStringLiteral("item_pagamento_transferencia.sequencial_pagamento"))};
    return sql;
}

const QStringList& SqlModalidadeItem()
{
    static const QStringList sql = {
        QStringLiteral("Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from korvu_fin.item_pagamento_eletronico "),
        QStringLiteral(" where sequencial_item_pagamento = :sequencial "),
        QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
        CondicaoBanco(QStringLiteral("item_pagamento_eletronico.sequencial_pagamento"))};
    return sql;
}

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
    const TLeiauteRetorno leiaute = dialeto.Leiaute();
    ConfereEstrutura(arquivo, leiaute, CodigoBanco3(e.Banco));
    if (!proprio.isEmpty() && leiaute.Banco.Definido() && arquivo.Registro(0).Campo(leiaute.Banco) != proprio)
        throw Exception(QStringLiteral("O arquivo de retorno é do banco %1 e não pode ser processado como retorno do banco %2!")
                            .arg(arquivo.Registro(0).Campo(leiaute.Banco), proprio));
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
        // The lookups read in one read transaction: the review sees the items as they stood at
        // one moment, and the database is locked and checked once, not once per record.
        TDatabase* banco = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
        std::optional<TTransactionGuard> leitura;
        if (banco)
            leitura.emplace(*banco);
        TSemControles semControles(revisao);
        TLinhaRevisao linha(revisao);
        // Each item once: a payment answered in several records (Itaú's PIX by QR code in its A
        // and its J) is one row, the first record's.
        std::set<std::pair<int, QString>> listados;
        for (; i < linhas; ++i) {
            if (dialeto.LimitadoPelaContagem() && e.Detalhes >= linhas - 2)
                break;
            const TRegistroRetorno& r = arquivo.Registro(i);
            try {
                if (!dialeto.Detalhe(e, r))
                    continue;
                TItemRetorno item;
                const bool encontrado = dialeto.Localiza(e, r, item);
                // A record that names no item still to answer: one answered before says nothing
                // new; one that names no item of the bank is shown, never to be applied.
                if (!encontrado && (item.Busca == TBuscaItem::Nenhuma
                                    || (!item.Chave.isNull()
                                        && e.Consulta(sqlExiste(item.Busca),
                                                      item.Busca == TBuscaItem::Rastreamento ? QStringLiteral("codigo_rastreamento")
                                                                                             : QStringLiteral("sequencial"),
                                                      item.Chave)))) {
                    ++e.Detalhes;
                    continue;
                }
                if (!listados.insert(ItemListado(encontrado, item)).second) {
                    ++e.Detalhes;
                    continue;
                }
                revisao.Append();
                try {
                    linha.Inteiro("ID", e.Detalhes + 1);
                    if (encontrado) {
                        dialeto.Preenche(e, r, item, linha);
                    } else {
                        linha.Texto("NUMERO_PAGAMENTO", item.Numero);
                        linha.Texto("SITUACAO", QString::fromUtf8(kSituacaoNaoEncontrado));
                        linha.Inteiro("PROCESSAR", 0);
                        dialeto.PreencheDesconhecido(e, r, linha);
                    }
                    revisao.Post();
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
        if (leitura)
            leitura->Commit();
    }
    if (e.Detalhes == 0)
        throw Exception(QStringLiteral("O arquivo de retorno não traz nenhum registro de pagamento (só header e trailer): não há "
                                       "resultado a conferir."));
    revisao.First();
    dialeto.Fim(e);
}

}  // namespace Retorno
