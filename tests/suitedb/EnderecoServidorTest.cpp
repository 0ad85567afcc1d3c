// What is shown of a server's address: never its password, in any of the forms libpq takes.
#include "suitedb/postgresql/BancoServidor.h"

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

}  // namespace
