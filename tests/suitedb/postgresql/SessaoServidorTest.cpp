#include "support/postgresql/BancoPostgresTeste.h"

#include "platform/core/Exception.h"
#include "platform/data/TEngine.h"
#include "suitedb/Session.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/postgresql/BancoServidor.h"

#include <gtest/gtest.h>

// A session on the server as the module opens it: its user and its own key lists.

namespace {

QVariant valor(TEngine* m, const QString& sql)
{
    auto st = m->Prepare(sql);
    return st->Step() ? st->Value(0) : QVariant();
}

TEST(SessaoServidor, EachSessionHasItsUserAndItsOwnKeyLists)
{
    BancoPostgresTeste banco;
    EXPECT_TRUE(suitedb::postgresql::EhServidor(QStringLiteral("postgresql://korvu@servidor/suite")));
    EXPECT_TRUE(suitedb::postgresql::EhServidor(QStringLiteral("postgres://servidor/suite")));
    EXPECT_FALSE(suitedb::postgresql::EhServidor(QStringLiteral("/var/lib/korvu")));
    TEngine* maria = suitedb::postgresql::AbreServidor(banco.Conexao(), QStringLiteral("maria"));
    TEngine* jose = suitedb::postgresql::AbreServidor(banco.Conexao(), QStringLiteral("jose"));
    EXPECT_EQ(maria->Kind(), QStringLiteral("postgresql"));
    EXPECT_EQ(valor(maria, QStringLiteral("SELECT ora.korvu_user()")).toString(), QStringLiteral("MARIA"));
    EXPECT_EQ(valor(jose, QStringLiteral("SELECT ora.korvu_user()")).toString(), QStringLiteral("JOSE"));
    EXPECT_EQ(suitedb::Session(maria).usuario, QStringLiteral("MARIA"));

    maria->Execute(QStringLiteral("INSERT INTO clausula_in (chave, numero) VALUES (10, 2401), (10, 2402)"));
    jose->Execute(QStringLiteral("INSERT INTO clausula_in (chave, numero) VALUES (10, 9999)"));
    EXPECT_EQ(valor(maria, QStringLiteral("SELECT string_agg(numero::text, ',' ORDER BY ordem) FROM clausula_in WHERE chave = 10")).toString(),
              QStringLiteral("2401,2402"));
    EXPECT_EQ(valor(jose, QStringLiteral("SELECT string_agg(numero::text, ',' ORDER BY ordem) FROM clausula_in WHERE chave = 10")).toString(),
              QStringLiteral("9999"));
    suitedb::Close(maria);
    // A new session starts with empty lists.
    TEngine* outra = suitedb::postgresql::AbreServidor(banco.Conexao(), QStringLiteral("maria"));
    EXPECT_EQ(valor(outra, QStringLiteral("SELECT COUNT(*) FROM clausula_in")).toInt(), 0);
    suitedb::Close(outra);
    suitedb::Close(jose);
}

TEST(SessaoServidor, AServerThatCannotBeReachedIsToldInPortuguese)
{
    try {
        suitedb::Close(suitedb::postgresql::AbreServidor(QStringLiteral("postgresql://korvu@127.0.0.1:1/suite?connect_timeout=2")));
        ADD_FAILURE() << "opened";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Não foi possível abrir o banco de dados no servidor: "))) << e.Message.toStdString();
    }
}

}  // namespace
