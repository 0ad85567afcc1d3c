// What is shown of a server's address: never its password, in any of the forms libpq takes; and
// what the host asks of the address it was given, a folder's or a server's.
#include "suitedb/SuiteDatabase.h"
#include "suitedb/postgresql/BancoServidor.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(EnderecoServidor, ThePasswordNeverLeavesTheAddress)
{
    struct TCaso {
        const char* nome;
        const char* endereco;
        const char* semSenha;
    };
    const TCaso casos[] = {
        {"user and password", "postgresql://maria:s3nha@servidor:5432/suite", "postgresql://maria@servidor:5432/suite"},
        {"percent-encoded password", "postgresql://maria:s%40nha@servidor/suite", "postgresql://maria@servidor/suite"},
        {"no password", "postgresql://maria@servidor/suite", "postgresql://maria@servidor/suite"},
        {"no user", "postgres://servidor/suite?sslmode=require", "postgres://servidor/suite?sslmode=require"},
        {"password parameter last", "postgresql://maria@servidor/suite?sslmode=require&password=s3nha",
         "postgresql://maria@servidor/suite?sslmode=require"},
        {"password parameter first", "postgresql://maria@/suite?password=s3nha&host=/run/pg", "postgresql://maria@/suite?host=/run/pg"},
        {"key=value", "host=servidor dbname=suite password=s3nha user=maria", "host=servidor dbname=suite user=maria"},
        {"key=value quoted", "host=servidor password='s3 nha' dbname=suite", "host=servidor dbname=suite"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString endereco = QString::fromUtf8(c.endereco);
        EXPECT_EQ(suitedb::postgresql::EnderecoSemSenha(endereco).toStdString(), c.semSenha);
        // A message of the client library that repeats the address loses the password too.
        const QString mensagem = QStringLiteral("invalid URI: \"%1\"").arg(endereco);
        const QString limpa = suitedb::postgresql::SemSenha(mensagem, endereco);
        EXPECT_FALSE(limpa.contains(QStringLiteral("s3nha")) || limpa.contains(QStringLiteral("s%40nha")) || limpa.contains(QStringLiteral("s@nha"))
                     || limpa.contains(QStringLiteral("s3 nha")))
            << limpa.toStdString();
    }
}

// The host keeps a folder by its absolute path and a server's address as given, shows a server's
// without its password, and fills only a folder that has no database yet with the demo data (a
// server's database is made by `esquema`).
TEST(EnderecoBanco, WhatTheHostKeepsShowsAndMakesOfAnAddress)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct TCaso {
        const char* nome;
        QString endereco;
        QString completo;
        QString mostrado;
        bool novo;
    };
    const QString pasta = dir.filePath(QStringLiteral("dados com  dois espaços"));
    const TCaso casos[] = {
        {"server with its password", QStringLiteral("postgresql://maria:s3nha@servidor:5432/suite"),
         QStringLiteral("postgresql://maria:s3nha@servidor:5432/suite"), QStringLiteral("postgresql://maria@servidor:5432/suite"), false},
        {"server without a user", QStringLiteral("postgres://servidor/suite"), QStringLiteral("postgres://servidor/suite"),
         QStringLiteral("postgres://servidor/suite"), false},
        {"relative folder", QStringLiteral("korvu-data"), dir.path() + QStringLiteral("/korvu-data"), QString(), true},
        {"folder through ..", QStringLiteral("a/../b"), dir.path() + QStringLiteral("/b"), QString(), true},
        {"absolute folder with spaces", pasta, pasta, pasta, true},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString completo = suitedb::EnderecoCompleto(c.endereco);
        EXPECT_EQ(completo, c.completo);
        EXPECT_EQ(suitedb::EnderecoParaMostrar(completo), c.mostrado.isEmpty() ? c.completo : c.mostrado);
        EXPECT_EQ(suitedb::AbreNovo(completo), c.novo);
    }

    // `esquema` on a folder makes its database, which is then no longer new.
    EXPECT_EQ(suitedb::InstalaEsquema(pasta),
              QStringList{QStringLiteral("Esquema do banco em %1: versão %2").arg(pasta).arg(suitedb::SchemaVersion)});
    EXPECT_TRUE(suitedb::Exists(pasta));
    EXPECT_FALSE(suitedb::AbreNovo(pasta));
    QDir::setCurrent(antes);
}

}  // namespace
