/*
 * Runs sessions against a PostgreSQL database that BancoPostgresTeste provides, and checks
 * behaviour that SQLite and the server must share. The tests hold plain TEngine pointers and hand
 * them back through suitedb::Close. Server-only tests open sessions with AbreServidor, while the
 * shared ones pass a body to EmCadaMotor, which runs it on a new SQLite folder and then on a
 * server database.
 */
#include "support/postgresql/BancoPostgresTeste.h"

#include "platform/core/Exception.h"
#include "platform/data/TEngine.h"
#include "suitedb/Session.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/TemporaryTables.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "suitedb/postgresql/EsquemaPostgres.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// A session on the server as the module opens it: its user and its own key lists.

namespace {

// Takes the first column of the first row; a query without rows gives an invalid QVariant, which
// then reads as an empty text or 0.
QVariant valor(TEngine* m, const QString& sql)
{
    auto st = m->Prepare(sql);
    return st->Step() ? st->Value(0) : QVariant();
}

TEST(SessaoServidor, EachSessionHasItsUserAndItsOwnKeyLists)
{
    BancoPostgresTeste banco;
    // Both URL schemes count as a server, with or without a user; a plain folder path does not.
    EXPECT_TRUE(suitedb::postgresql::EhServidor(QStringLiteral("postgresql://korvu@servidor/suite")));
    EXPECT_TRUE(suitedb::postgresql::EhServidor(QStringLiteral("postgres://servidor/suite")));
    EXPECT_FALSE(suitedb::postgresql::EhServidor(QStringLiteral("/var/lib/korvu")));
    // each clerk a login of their own
    const QString comoMaria = banco.ConexaoComo(QStringLiteral("maria"), QLatin1String(suitedb::postgresql::kPapelOperador));
    const QString comoJose = banco.ConexaoComo(QStringLiteral("jose"), QLatin1String(suitedb::postgresql::kPapelOperador));
    // Maria's name is passed in, Jose's is not: his must come from the login in the connection
    // text. Both come back in capitals.
    TEngine* maria = suitedb::postgresql::AbreServidor(comoMaria, QStringLiteral("maria"));
    TEngine* jose = suitedb::postgresql::AbreServidor(comoJose);
    EXPECT_EQ(maria->Kind(), QStringLiteral("postgresql"));
    EXPECT_EQ(valor(maria, QStringLiteral("SELECT ora.korvu_user()")).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(valor(jose, QStringLiteral("SELECT ora.korvu_user()")).toString(), QStringLiteral("JOSE"));
    EXPECT_EQ(suitedb::Session(maria).usuario, QStringLiteral("MARIA"));

    // Both sessions use list 10 on purpose: in a shared table Maria would read 2401,2402,9999.
    maria->Execute(QStringLiteral("INSERT INTO clausula_in (chave, numero) VALUES (10, 2401), (10, 2402)"));
    jose->Execute(QStringLiteral("INSERT INTO clausula_in (chave, numero) VALUES (10, 9999)"));
    EXPECT_EQ(valor(maria, QStringLiteral("SELECT string_agg(numero::text, ',' ORDER BY ordem) FROM clausula_in WHERE chave = 10")).toString(),
              QStringLiteral("2401,2402"));
    EXPECT_EQ(valor(jose, QStringLiteral("SELECT string_agg(numero::text, ',' ORDER BY ordem) FROM clausula_in WHERE chave = 10")).toString(),
              QStringLiteral("9999"));
    suitedb::Close(maria);
    // A new session starts with empty lists.
    TEngine* outra = suitedb::postgresql::AbreServidor(comoMaria);
    // The same login as the closed session, so rows tied to the user instead of the session would
    // still be counted here.
    EXPECT_EQ(valor(outra, QStringLiteral("SELECT COUNT(*) FROM clausula_in")).toInt(), 0);
    suitedb::Close(outra);
    suitedb::Close(jose);
}

TEST(SessaoServidor, AServerThatCannotBeReachedIsToldInPortuguese)
{
    try {
        // Port 1 normally has no listener, and connect_timeout bounds the wait to about two
        // seconds.
        suitedb::Close(suitedb::postgresql::AbreServidor(QStringLiteral("postgresql://korvu@127.0.0.1:1/suite?connect_timeout=2")));
        ADD_FAILURE() << "opened";
    } catch (const Exception& e) {
        // Just the start is compared; what follows the colon may vary.
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Não foi possível abrir o banco de dados no servidor: "))) << e.Message.toStdString();
    }
}

// What the demo and the routines ask of both engines alike, run on each.
void EmCadaMotor(const std::function<void(TEngine*)>& corpo)
{
    QTemporaryDir pasta;
    TEngine* sqlite = suitedb::Open(pasta.path());
    {
        // The inner block ends the trace before the engine is closed, so a failure in the body
        // names its engine.
        SCOPED_TRACE("sqlite");
        corpo(sqlite);
    }
    suitedb::Close(sqlite);
    BancoPostgresTeste banco;
    TEngine* servidor = suitedb::postgresql::AbreServidor(banco.Conexao());
    {
        SCOPED_TRACE("postgresql");
        corpo(servidor);
    }
    suitedb::Close(servidor);
}

// A key list gives its keys back in the order they went in, not sorted.
TEST(SessaoServidor, KeyListsKeepTheOrderTheKeysWentInOnBothEngines)
{
    EmCadaMotor([](TEngine* m) {
        // The key of list 8 goes in between those of list 7, and 30 before 10, so neither sorting
        // nor mixing lists would pass.
        suitedb::ExecStatement(m, QStringLiteral("INSERT INTO CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, 30), (7, 10), (8, 5), (7, 20)"));
        EXPECT_EQ(suitedb::ChavesClausulaIn(m, 7), (QVariantList{30, 10, 20}));
        EXPECT_EQ(suitedb::ChavesClausulaIn(m, 8), (QVariantList{5}));
    });
}

// A sequence moved past the keys given by hand gives the next key after them, and is never moved back.
TEST(SessaoServidor, ASequenceMovesPastTheKeysGivenByHandAndNeverBack)
{
    EmCadaMotor([](TEngine* m) {
        suitedb::AvancaSequencia(m, QStringLiteral("SQ_PEDIDO"), 4300);
        EXPECT_EQ(m->NextValue(QStringLiteral("SQ_PEDIDO")), 4301);
        // With the schema in front it is the same sequence. 100 lies behind the 4301 already
        // given, so the call changes nothing and 4302 follows.
        suitedb::AvancaSequencia(m, QStringLiteral("KORVU_VEN.SQ_PEDIDO"), 100);
        EXPECT_EQ(m->NextValue(QStringLiteral("SQ_PEDIDO")), 4302);
        // Moving to the value last given is no step back either: the next is 4303, not 4302 again.
        suitedb::AvancaSequencia(m, QStringLiteral("SQ_PEDIDO"), 4302);
        EXPECT_EQ(m->NextValue(QStringLiteral("SQ_PEDIDO")), 4303);
        // An unknown sequence is an error; it is not created on the way.
        EXPECT_THROW(suitedb::AvancaSequencia(m, QStringLiteral("SQ_NAO_EXISTE"), 1), Exception);
    });
}

}  // namespace
