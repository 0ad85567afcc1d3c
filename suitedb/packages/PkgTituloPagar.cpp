// KORVU_FIN.PKG_TITULO_PAGAR
#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

// 1 when a release of this due date was granted to the user for the title; 0 otherwise.
QVariant liberacaoVencimentoPagar(sqlite3* db, const QVariantList& a)
{
    const QVariant n = QueryValue(db,
        QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.LIBERACAO_VENCIMENTO_PAGAR"
                       " WHERE CODIGO_EMPRESA = ?1 AND CODIGO_FORNECEDOR = ?2 AND NUMERO_TITULO = ?3"
                       "   AND UPPER(USUARIO_LIBERADO) = UPPER(?4) AND DATE(DATA_VENCIMENTO) = DATE(?5)"),
        {a.value(0), a.value(1), a.value(2).toString(), a.value(3).toString(), a.value(4).toString().left(10)});
    return n.toLongLong() > 0 ? 1 : 0;
}

}  // namespace

void RegisterPkgTituloPagar(sqlite3* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR"), 5, liberacaoVencimentoPagar);
}

}  // namespace suitedb
