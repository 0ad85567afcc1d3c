// KORVU_FIN.PKG_OCORRENCIA_PAGAR and KORVU_FIN.PROCURA_CONTA_EMPENHO: what the occurrences and
// the cost distribution of a payable ask of the database.
#include "suitedb/Session.h"
#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

// PERMISSAO_USUARIO(id_ocorrencia_pagar): 1 when the session user may record the type: the type
// names him in KORVU_FIN.OCORRENCIA_PAGAR_USUARIO, or names nobody; 0 otherwise (also for a type
// that does not exist).
QVariant permissaoUsuario(TEngine* db, const QVariantList& a)
{
    const QVariant existe = QueryValue(db, QStringLiteral("SELECT 1 FROM KORVU_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = ?1"), {a.value(0)});
    if (existe.isNull())
        return 0;
    const int usuarios = QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.OCORRENCIA_PAGAR_USUARIO WHERE ID_OCORRENCIA_PAGAR = ?1"),
                                    {a.value(0)}).toInt();
    if (usuarios == 0)
        return 1;
    const int dele = QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.OCORRENCIA_PAGAR_USUARIO"
                                                   " WHERE ID_OCORRENCIA_PAGAR = ?1 AND UPPER(USUARIO) = ?2"),
                                {a.value(0), Session(db).usuario.trimmed().toUpper()}).toInt();
    return dele > 0 ? 1 : 0;
}

// PROCURA_CONTA_EMPENHO(codigo_empenho, codigo_empresa, codigo_objeto_custo): the account (CONTA)
// the commitment and the cost object are posted to in the company, null when none.
QVariant procuraContaEmpenho(TEngine* db, const QVariantList& a)
{
    return QueryValue(db, QStringLiteral("SELECT CONTA FROM KORVU_GER.EMPENHO_CONTA"
                                         " WHERE CODIGO_EMPENHO = ?1 AND CODIGO_EMPRESA = ?2 AND CODIGO_OBJETO_CUSTO = ?3"),
                      {a.value(0), a.value(1), a.value(2)});
}

}  // namespace

void RegisterPkgOcorrenciaPagar(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO"), 1, permissaoUsuario);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PROCURA_CONTA_EMPENHO"), 3, procuraContaEmpenho);
}

}  // namespace suitedb
