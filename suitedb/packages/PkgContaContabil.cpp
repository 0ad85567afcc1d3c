// KORVU_FIS.PKG_CONTA_CONTABIL
#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

// POSSUI_FILHOS(codigo_conta_contabil): 1 when another account has it as its superior, else 0.
QVariant possuiFilhos(TEngine* db, const QVariantList& a)
{
    const int filhos = QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_SUPERIOR = ?1"),
                                  {a.value(0)}).toInt();
    return filhos > 0 ? 1 : 0;
}

}  // namespace

void RegisterPkgContaContabil(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"), 1, possuiFilhos);
}

}  // namespace suitedb
