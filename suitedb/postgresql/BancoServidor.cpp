#include "suitedb/postgresql/BancoServidor.h"

#include "platform/core/Exception.h"
#include "platform/data/TPostgresEngine.h"
#include "suitedb/Session.h"
#include "suitedb/postgresql/EsquemaPostgres.h"

namespace suitedb::postgresql {

bool EhServidor(const QString& banco)
{
    return banco.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || banco.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

TEngine* AbreServidor(const QString& conexao, const QString& usuario)
{
    std::unique_ptr<TPostgresEngine> motor;
    try {
        motor = TPostgresEngine::Open(conexao);
    } catch (const EDatabaseError& e) {
        throw Exception(QStringLiteral("Não foi possível abrir o banco de dados no servidor: %1").arg(e.Message));
    }
    const QString usuarioSessao = usuario.trimmed().toUpper();
    auto st = motor->Prepare(QStringLiteral("SELECT set_config('korvu.usuario', ?1, false)"));
    st->Bind(1, usuarioSessao);
    st->Step();
    st.reset();
    // A row another clerk's transaction holds is waited for as long as the embedded engine waits
    // for its write lock (5 s), then refused as locked; the server would wait for ever.
    motor->Execute(QStringLiteral("SET lock_timeout = '5s'"));
    for (const QString& comando : ComandosTabelasTemporarias())
        motor->Execute(comando);
    SessionState& s = Session(motor.get());
    s.usuario = usuarioSessao;
    auto uid = motor->Prepare(QStringLiteral("SELECT ora.korvu_uid()"));
    s.codigoUsuario = uid->Step() ? uid->Value(0).toInt() : 0;
    return motor.release();
}

}  // namespace suitedb::postgresql
