// KORVU_MAT.PKG_ORDEM_COMPRA_ENTREGUE: the purchase orders an incoming invoice delivered.
#include "suitedb/packages/Packages.h"

#include <QStringList>

namespace suitedb {

namespace {

// CONCATENA_ORDEM_COMPRA(sequencial_nota_entrada): the numbers of the purchase orders the invoice
// delivered, each once, in ascending order, joined by ", "; null when it delivered none.
QVariant concatenaOrdemCompra(TEngine* db, const QVariantList& a)
{
    QStringList numeros;
    for (const QVariantList& l : QueryRows(db, QStringLiteral(
             "SELECT DISTINCT O.NUMERO_ORDEM_COMPRA FROM KORVU_MAT.ORDEM_COMPRA_ENTREGUE E"
             "  JOIN KORVU_MAT.ORDEM_COMPRA O ON O.ID_ORDEM_COMPRA = E.ID_ORDEM_COMPRA"
             " WHERE E.SEQUENCIAL_NOTA_ENTRADA = ?1 AND O.NUMERO_ORDEM_COMPRA IS NOT NULL ORDER BY 1"), {a.value(0)}))
        numeros << QString::number(l.value(0).toLongLong());
    return numeros.isEmpty() ? QVariant() : QVariant(numeros.join(QStringLiteral(", ")));
}

}  // namespace

void RegisterPkgOrdemCompraEntregue(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA"), 1, concatenaOrdemCompra);
}

}  // namespace suitedb
