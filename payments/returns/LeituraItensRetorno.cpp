#include "payments/returns/LeituraItensRetorno.h"

#include "platform/core/Exception.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"

#include <vector>

namespace Retorno {

namespace {

// The statement of a kind of lookup, its key compared by `chave`: " = :sequencial and
// C.CODIGO_BANCO = :banco" for the item's own read, the set's " IN (...)" for the set read, which
// keeps the bank's rows itself (with the bank in the condition the server's planner walks the
// bank's payments item by item instead of taking the keys). One text otherwise: the same rows.
QStringList sqlEstado(TBuscaItem busca, const QString& chave)
{
    static const QString colunas = QStringLiteral(
        "       I.RETORNO, I.SITUACAO_RETORNO, P.SEQUENCIAL_PAGAMENTO, P.SITUACAO, P.SEQUENCIAL_CONTA_CORRENTE, C.NOME NOME_CONTA,"
        "       C.CODIGO_BANCO ");
    static const QString pagamento = QStringLiteral(
        "  JOIN korvu_fin.pagamento_eletronico P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO "
        "  JOIN korvu_fin.conta_corrente C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE ");
    static const QString doItem = QStringLiteral(
        "Select /*PRG# 7327*/ I.SEQUENCIAL_ITEM_PAGAMENTO ITEM, I.SEQUENCIAL_TITULO_PAGAR, I.ID_TITULO_PAGAR_MODALIDADE, NULL ID_ITEM_PAGAMENTO_TRANSF,"
        "       (SELECT T.NUMERO_TITULO FROM korvu_fin.titulo_pagar T WHERE T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR) NUMERO_TITULO,")
        + colunas;
    switch (busca) {
    case TBuscaItem::Transferencia:
        return {QStringLiteral("Select /*PRG# 7327*/ I.ID_ITEM_PAGAMENTO_TRANSF ITEM, NULL SEQUENCIAL_TITULO_PAGAR, NULL ID_TITULO_PAGAR_MODALIDADE,"),
                QStringLiteral("       I.ID_ITEM_PAGAMENTO_TRANSF, NULL NUMERO_TITULO,"), colunas,
                QStringLiteral("  from korvu_fin.item_pagamento_transferencia I "), pagamento,
                QStringLiteral(" where I.ID_ITEM_PAGAMENTO_TRANSF") + chave};
    case TBuscaItem::Rastreamento:
        // A modality sent again has an item not yet answered: that one comes first.
        return {doItem,
                QStringLiteral("  from korvu_fin.titulo_pagar_modalidade M "),
                QStringLiteral("  JOIN korvu_fin.item_pagamento_eletronico I ON I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE "),
                pagamento,
                QStringLiteral(" where M.CODIGO_RASTREAMENTO = :codigo_rastreamento and C.CODIGO_BANCO = :banco "),
                QStringLiteral(" order by DECODE(I.RETORNO, 'O', 1, 0), I.SEQUENCIAL_ITEM_PAGAMENTO DESC ")};
    case TBuscaItem::Item:
    case TBuscaItem::Nenhuma:
        break;
    }
    return {doItem, QStringLiteral("  from korvu_fin.item_pagamento_eletronico I "), pagamento,
            QStringLiteral(" where I.SEQUENCIAL_ITEM_PAGAMENTO") + chave};
}

QString parametroDoConjunto(int i) { return QStringLiteral("chave%1").arg(i); }

QString chaveDoConjunto()
{
    QStringList parametros;
    for (int i = 0; i < TLeituraItens::kChavesPorLeitura; ++i)
        parametros << u':' + parametroDoConjunto(i);
    return QStringLiteral(" IN (") + parametros.join(QStringLiteral(", ")) + u')';
}

// The columns of a lookup's rows, found once a run of the statement.
struct TColunasEstado {
    explicit TColunasEstado(const TQuery& q)
    {
        for (const auto& [campo, nome] : {std::pair{&titulo, "SEQUENCIAL_TITULO_PAGAR"}, {&modalidade, "ID_TITULO_PAGAR_MODALIDADE"},
                                          {&transferencia, "ID_ITEM_PAGAMENTO_TRANSF"}, {&item, "ITEM"}, {&pagamento, "SEQUENCIAL_PAGAMENTO"},
                                          {&situacao, "SITUACAO"}, {&conta, "SEQUENCIAL_CONTA_CORRENTE"}, {&nomeConta, "NOME_CONTA"},
                                          {&retorno, "RETORNO"}, {&situacaoRetorno, "SITUACAO_RETORNO"}, {&numeroTitulo, "NUMERO_TITULO"}})
            *campo = &q.FieldByName(QLatin1String(nome));
    }
    // The state the query's current row holds.
    TEstadoItem Estado() const
    {
        TEstadoItem estado;
        estado.Existe = true;
        estado.SequencialTituloPagar = titulo->Value();
        estado.IdModalidade = modalidade->Value();
        estado.IdTransferencia = transferencia->Value();
        estado.Item = item->AsLargeInt();
        estado.Pagamento = pagamento->AsLargeInt();
        estado.SituacaoPagamento = situacao->AsString();
        estado.Conta = conta->AsLargeInt();
        estado.NomeConta = nomeConta->AsString();
        estado.Retorno = retorno->AsString();
        estado.SituacaoRetorno = situacaoRetorno->AsString();
        estado.NumeroTitulo = numeroTitulo->AsString();
        return estado;
    }
    const TField *titulo, *modalidade, *transferencia, *item, *pagamento, *situacao, *conta, *nomeConta, *retorno, *situacaoRetorno,
        *numeroTitulo;
};

void abre(TQuery& q)
{
    try {
        q.Open();
    } catch (const Exception& e) {
        // The database failed: the payment may well exist, so this is no "not found".
        throw Exception(QStringLiteral("Não foi possível localizar o pagamento no banco de dados: %1").arg(e.Message));
    }
}

}  // namespace

TLeituraItens::TLeituraItens() = default;

TLeituraItens::~TLeituraItens() = default;

TQuery& TLeituraItens::Consulta(TBuscaItem busca, bool emConjunto)
{
    std::unique_ptr<TQuery>& q = consultas_[{busca, emConjunto}];
    if (!q) {
        q = std::make_unique<TQuery>();
        q->DatabaseName = QStringLiteral("Data_Base");
        q->SetSQL(sqlEstado(busca, emConjunto ? chaveDoConjunto() : QStringLiteral(" = :sequencial and C.CODIGO_BANCO = :banco ")));
        q->Prepare();
    }
    q->Close();
    return *q;
}

void TLeituraItens::LeAntes(TBuscaItem busca, const QList<qint64>& chaves, int banco)
{
    // After a failure the records read one by one meet it.
    if ((busca != TBuscaItem::Item && busca != TBuscaItem::Transferencia) || !falha_.isEmpty())
        return;
    QHash<qint64, TEstadoItem>& lidos = Lidos(busca);
    QList<qint64> novas;
    for (qint64 chave : chaves)
        if (!lidos.contains(chave)) {
            lidos.insert(chave, TEstadoItem());  // not found until a row says otherwise
            novas << chave;
        }
    if (novas.isEmpty())
        return;
    TQuery& q = Consulta(busca, true);
    std::vector<TParam*> parametros;
    for (int i = 0; i < kChavesPorLeitura; ++i)
        parametros.push_back(&q.ParamByName(parametroDoConjunto(i)));
    qsizetype inicio = 0;
    try {
        for (; inicio < novas.size(); inicio += kChavesPorLeitura) {
            q.Close();
            // The last set's places left over compare with null, which no key equals.
            for (int i = 0; i < kChavesPorLeitura; ++i) {
                if (inicio + i < novas.size())
                    parametros[size_t(i)]->SetAsInteger(novas[inicio + i]);
                else
                    parametros[size_t(i)]->Clear();
            }
            abre(q);
            const TColunasEstado colunas(q);
            const TField& bancoDaConta = q.FieldByName(QStringLiteral("CODIGO_BANCO"));
            for (q.First(); !q.Eof(); q.Next())
                if (bancoDaConta.AsInteger() == banco) {
                    const TEstadoItem estado = colunas.Estado();
                    lidos[estado.Item] = estado;
                }
        }
    } catch (const Exception& e) {
        // The database failed: the first record that names a key not read says so, at its line.
        for (; inicio < novas.size(); ++inicio)
            lidos.remove(novas[inicio]);
        falha_ = e.Message;
    }
}

TEstadoItem TLeituraItens::Estado(const TItemRetorno& item, int banco)
{
    if (item.Chave.isNull())
        return TEstadoItem();
    if (item.Busca == TBuscaItem::Item || item.Busca == TBuscaItem::Transferencia) {
        const QHash<qint64, TEstadoItem>& lidos = Lidos(item.Busca);
        const auto lido = lidos.constFind(item.Chave.toLongLong());
        if (lido != lidos.constEnd())
            return *lido;
    }
    if (!falha_.isEmpty())
        throw Exception(falha_);
    TQuery& q = Consulta(item.Busca, false);
    q.ParamByName(item.Busca == TBuscaItem::Rastreamento ? QStringLiteral("codigo_rastreamento") : QStringLiteral("sequencial")).Value = item.Chave;
    q.ParamByName(QStringLiteral("banco")).SetAsInteger(banco);
    abre(q);
    if (q.IsEmpty())
        return TEstadoItem();
    return TColunasEstado(q).Estado();
}

}  // namespace Retorno
