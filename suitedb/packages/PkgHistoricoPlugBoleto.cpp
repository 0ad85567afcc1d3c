// KORVU_FIN.PKG_HISTORICO_PLUGBOLETO: the history of the exchanges with the boleto-registration service.
#include "suitedb/Session.h"
#include "platform/data/TEngine.h"
#include "suitedb/packages/Packages.h"

#include <QDateTime>

namespace suitedb {

namespace {

// INSERIR_LOG(p_sequencial_titulo_receber, p_json, p_json_retorno, p_resultado, p_mensagem)
QVariant inserirLog(TEngine* db, const QVariantList& a)
{
    // The key is drawn first because the insert below needs it as ?1.
    const QVariant id = QueryValue(db, QStringLiteral("SELECT korvu_nextval('SQ_HISTORICO_PLUGBOLETO')"));
    // Values bind by position: the five arguments fill ?2 to ?6 in the order received, while user
    // and time come from the connection, not from the caller.
    ExecStatement(db,
                  QStringLiteral("INSERT INTO KORVU_FIN.HISTORICO_PLUGBOLETO (ID_HISTORICO_PLUGBOLETO, SEQUENCIAL_TITULO_RECEBER,"
                                 " JSON_ENVIO, JSON_RETORNO, RESULTADO, MENSAGEM, USUARIO, DATA)"
                                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
                  {id, a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), Session(db).usuario, db->Now()});
    // The new key is not handed back; callers get null.
    return {};
}

}  // namespace

void RegisterPkgHistoricoPlugBoleto(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG"), 5, inserirLog);
}

}  // namespace suitedb
