/*
 * Checks, in plain SQL against a PostgreSQL server, the behaviour that the suite's storage on that
 * server depends on. A test creates its BancoPostgresTeste first and then opens connections from
 * its Conexao(), so the connections are destroyed before the database they use. Valor brings a
 * result back as text, which is why counts and booleans are compared with "0" or "t".
 */
#include "support/postgresql/BancoPostgresTeste.h"

#include <gtest/gtest.h>

// What the server engine of the suite database stands on: each test its own database, the suite's
// schemas in one database with one transaction across them, and a lock per key that two
// connections (two workstations) contend for.

TEST(ServidorPostgres, CadaTesteTemSeuBancoVazio)
{
    BancoPostgresTeste a(BancoPostgresTeste::Origem::Vazio);
    BancoPostgresTeste b(BancoPostgresTeste::Origem::Vazio);
    EXPECT_NE(a.Nome(), b.Nome());
    ConexaoPostgresTeste ca(a.Conexao());
    ConexaoPostgresTeste cb(b.Conexao());
    EXPECT_EQ(ca.Valor(QStringLiteral("SELECT current_database()")), a.Nome());
    ca.Exec(QStringLiteral("CREATE TABLE SO_EM_A (X INTEGER)"));
    // PostgreSQL folds unquoted names to lower case, so the table created as SO_EM_A is listed as
    // so_em_a.
    EXPECT_EQ(cb.Valor(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE tablename = 'so_em_a'")), QStringLiteral("0"));
    EXPECT_EQ(ca.Valor(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE tablename = 'so_em_a'")), QStringLiteral("1"));
}

TEST(ServidorPostgres, UmaTransacaoAtravessaOsEsquemas)
{
    BancoPostgresTeste banco(BancoPostgresTeste::Origem::Vazio);
    ConexaoPostgresTeste c(banco.Conexao());
    c.Exec(QStringLiteral("CREATE SCHEMA KORVU; CREATE SCHEMA KORVU_FIN;"
                          "CREATE TABLE KORVU.A (X INTEGER); CREATE TABLE KORVU_FIN.B (X INTEGER)"));
    c.Exec(QStringLiteral("BEGIN; INSERT INTO KORVU.A VALUES (1); INSERT INTO KORVU_FIN.B VALUES (1); ROLLBACK"));
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM KORVU.A) + (SELECT COUNT(*) FROM KORVU_FIN.B)")),
              QStringLiteral("0"));
    c.Exec(QStringLiteral("BEGIN; INSERT INTO KORVU.A VALUES (1); INSERT INTO KORVU_FIN.B VALUES (2); COMMIT"));
    // With one row in each table the join gives 1 + 2 = 3.
    EXPECT_EQ(c.Valor(QStringLiteral("SELECT A.X + B.X FROM KORVU.A A, KORVU_FIN.B B")), QStringLiteral("3"));
}

TEST(ServidorPostgres, UmaTravaPorChaveEntreDuasConexoes)
{
    BancoPostgresTeste banco(BancoPostgresTeste::Origem::Vazio);
    ConexaoPostgresTeste primeira(banco.Conexao());
    // The contender must be a separate connection, because a session can take again an advisory
    // lock it already holds.
    ConexaoPostgresTeste segunda(banco.Conexao());
    EXPECT_EQ(primeira.Valor(QStringLiteral("SELECT pg_try_advisory_lock(4049, 7)")), QStringLiteral("t"));
    // The try variant answers "f" at once instead of waiting for the holder.
    EXPECT_EQ(segunda.Valor(QStringLiteral("SELECT pg_try_advisory_lock(4049, 7)")), QStringLiteral("f"));
    // The second number is part of the key, so 8 is free while 7 is held.
    EXPECT_EQ(segunda.Valor(QStringLiteral("SELECT pg_try_advisory_lock(4049, 8)")), QStringLiteral("t"));
    EXPECT_EQ(primeira.Valor(QStringLiteral("SELECT pg_advisory_unlock(4049, 7)")), QStringLiteral("t"));
    EXPECT_EQ(segunda.Valor(QStringLiteral("SELECT pg_try_advisory_lock(4049, 7)")), QStringLiteral("t"));
}
