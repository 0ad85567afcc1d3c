// KORVU_VEN.NOTAS_PEDIDO: the outgoing invoices of a sales order as one text, "numero/serie"
// joined by ", " in the invoices' order. An order's invoices are those of its receivables (the
// relation row of a title names both its invoice and its order); an order without any gives "".
#include "suitedb/packages/Packages.h"

#include <QStringList>

namespace suitedb {

namespace {

QVariant pedidoNotas(TEngine* db, const QVariantList& a)
{
    if (a.value(0).isNull())
        return QString();
    const QList<QVariantList> linhas = QueryRows(
        db,
        QStringLiteral("SELECT DISTINCT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SERIE FROM KORVU_VEN.PEDIDO P"
                       " JOIN KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.NUMERO_PEDIDO = P.NUMERO_PEDIDO"
                       " JOIN KORVU_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
                       " WHERE P.SEQUENCIAL_PEDIDO = ?1 ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA"),
        {a.value(0)});
    QStringList notas;
    for (const QVariantList& l : linhas) {
        const QString serie = l.value(2).toString().trimmed();
        notas << (serie.isEmpty() ? l.value(1).toString() : l.value(1).toString() + u'/' + serie);
    }
    return notas.join(QStringLiteral(", "));
}

}  // namespace

void RegisterFuncoesPedido(TEngine* db) { DefineRoutine(db, QStringLiteral("KORVU_VEN.NOTAS_PEDIDO"), 1, pedidoNotas); }

}  // namespace suitedb
