// The tests' database on the run's engine: each TestDatabase is a database of its own, fresh, on
// the engine the run chose, reachable by its address from another process, and gone with it.
#include "support/TestDatabase.h"

#include "platform/data/TEngine.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "support/postgresql/BancoPostgresTeste.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kBanco = QStringLiteral("SELECT NOME FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = 987");

TEST(BancoDeTeste, IsOnTheRunsEngine)
{
    TestDatabase db(false);
    EXPECT_EQ(db.Handle()->Kind(), TestDatabase::Motor());
    EXPECT_EQ(TestDatabase::Motor(), qgetenv("KORVU_TESTE_MOTOR") == "postgresql" ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
    EXPECT_EQ(suitedb::postgresql::EhServidor(db.Endereco()), TestDatabase::NoServidor());
    EXPECT_TRUE(QDir(db.Folder()).exists());
}

TEST(BancoDeTeste, EachIsFreshAndApart)
{
    auto primeiro = std::make_unique<TestDatabase>(false);
    primeiro->Exec(QStringLiteral("INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (987, 'Banco do primeiro')"));
    TestDatabase segundo(false);
    EXPECT_EQ(segundo.Scalar(kBanco), QString());
    segundo.Exec(QStringLiteral("INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (987, 'Banco do segundo')"));
    EXPECT_EQ(primeiro->Scalar(kBanco), QStringLiteral("Banco do primeiro"));
    EXPECT_EQ(segundo.Scalar(kBanco), QStringLiteral("Banco do segundo"));
    primeiro.reset();
    TestDatabase terceiro(false);
    EXPECT_EQ(terceiro.Scalar(kBanco), QString());
}

// With the demo, each one holds the demo's rows as the demo wrote them, and what a test changes
// stays in its own.
TEST(BancoDeTeste, WithTheDemoEachHoldsItsOwnCopy)
{
    const QString titulo = QStringLiteral("SELECT VALOR FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3601");
    {
        TestDatabase db;
        EXPECT_EQ(db.Scalar(titulo), QStringLiteral("1850"));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT NUMERO_TITULO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 3601")),
                  QStringLiteral("36010/1"));
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET VALOR = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 3601"));
        EXPECT_EQ(db.Scalar(titulo), QStringLiteral("1"));
    }
    TestDatabase outro;
    EXPECT_EQ(outro.Scalar(titulo), QStringLiteral("1850"));
    // A key drawn after the demo's rows meets none of them.
    EXPECT_GT(outro.Handle()->NextValue(QStringLiteral("SQ_TITULO_RECEBER")),
              outro.Scalar(QStringLiteral("SELECT MAX(SEQUENCIAL_TITULO_RECEBER) FROM KORVU_FIN.TITULO_RECEBER")).toLongLong());
}

// What a child process of the test opens by the address is the test's database.
TEST(BancoDeTeste, AddressOpensTheSameDatabase)
{
    TestDatabase db(false);
    db.Exec(QStringLiteral("INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (987, 'Banco visto de fora')"));
    const QString endereco = db.Endereco();
    TEngine* outro = suitedb::AbreBanco(endereco);
    QString nome;
    try {
        nome = suitedb::QueryValue(outro, kBanco).toString();
    } catch (...) {
        suitedb::Close(outro);
        throw;
    }
    suitedb::Close(outro);
    EXPECT_EQ(nome, QStringLiteral("Banco visto de fora"));
}

// The database goes with the object: the folder on SQLite, the server's database on PostgreSQL.
TEST(BancoDeTeste, GoesWithIt)
{
    QString pasta, nome;
    {
        TestDatabase db(false);
        pasta = db.Folder();
        if (TestDatabase::NoServidor()) {
            nome = suitedb::QueryValue(db.Handle(), QStringLiteral("SELECT current_database()")).toString();
            ASSERT_TRUE(nome.startsWith(QStringLiteral("korvu_t_"))) << nome.toStdString();
        }
    }
    EXPECT_FALSE(QDir(pasta).exists());
    if (TestDatabase::NoServidor()) {
        ConexaoPostgresTeste servidor(BancoPostgresTeste::ConexaoServidor());
        EXPECT_EQ(servidor.Valor(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = '%1'").arg(nome)), QStringLiteral("0"));
    }
}

}  // namespace
