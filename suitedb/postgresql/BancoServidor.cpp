#include "suitedb/postgresql/BancoServidor.h"

#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TPostgresEngine.h"
#include "suitedb/Session.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/TemporaryTables.h"
#include "suitedb/postgresql/EsquemaPostgres.h"

#include <mutex>

namespace suitedb::postgresql {

namespace {

// What the dialect adapter must know of the server before it writes for it: the routines it holds
// (a name without parentheses is then a call, in its full and its short form) and the global
// temporary tables, which are the session's.
void ApresentaAoDialeto()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        for (const TRotinaPostgres& r : Rotinas()) {
            OracleDialect::RegisterServerRoutine(r.NomeOracle, r.NomePostgres);
            const QStringList partes = r.NomeOracle.split(u'.');
            if (partes.size() == 3)
                OracleDialect::RegisterServerRoutine(partes[1] + u'.' + partes[2], r.NomePostgres);
        }
        for (const TTabelaTemporaria& t : TabelasTemporarias())
            if (*t.schema)
                OracleDialect::RegisterTemporaryTable(QString::fromLatin1(t.schema) + u'.' + QString::fromLatin1(t.tabela));
    });
}

// An unqualified table is looked up as the embedded database looks it up: the main file's schema,
// then the attached ones in order (DUAL is KORVU's); the session's temporary tables first.
QString CaminhoDeBusca()
{
    QStringList caminho;
    for (const QStringList* lista : {&SchemasNoArquivoPrincipal(), &Schemas()})
        for (const QString& schema : *lista)
            caminho << SchemaPostgres(schema);
    caminho << QStringLiteral("public");
    return QStringLiteral("pg_temp, ") + caminho.join(QStringLiteral(", "));
}

}  // namespace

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
    ApresentaAoDialeto();
    motor->Execute(QStringLiteral("SET search_path = ") + CaminhoDeBusca());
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
