/*
 * Opens the suite database in temporary folders and checks its creation, reopening, upgrade,
 * transactions and the separation between sessions. suitedb::Open returns a handle that the test
 * gives back with suitedb::Close, while ExecScript and QueryValue work on that handle. Data meant
 * to last lives in the schema files of the folder; session lists live in temp tables that belong
 * to one connection. Closing and opening the same folder again is how the tests reach the code
 * that meets an existing database.
 */
#include "platform/core/Exception.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/packages/Packages.h"
#include "platform/data/TEngine.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>

TEST(SuiteDatabase, CreatedOnFirstOpenWithEverySchemaAndItsVersion)
{
    QTemporaryDir dir;
    // A subfolder that does not exist yet, so Open has to create the folder as well as the files
    // in it.
    const QString folder = dir.filePath(QStringLiteral("dados"));
    EXPECT_FALSE(suitedb::Exists(folder));
    TEngine* db = suitedb::Open(folder);
    EXPECT_TRUE(suitedb::Exists(folder));
    EXPECT_EQ(suitedb::StoredSchemaVersion(db), suitedb::SchemaVersion);
    // A schema is a file of its own, named after it with the extension .db.
    for (const QString& schema : suitedb::Schemas())
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(schema + QStringLiteral(".db")))) << schema.toStdString();
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT DUMMY FROM DUAL")).toString(), QStringLiteral("X"));
    suitedb::LoadDemo(db);
    const int empresas = suitedb::QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIS.EMPRESA")).toInt();
    EXPECT_GE(empresas, 1);
    suitedb::LoadDemo(db);  // refreshing keeps the demo's companies and one configuration row
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIS.EMPRESA")).toInt(), empresas);
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU.CONFIG_KORVU")).toInt(), 1);
    // A key drawn from a sequence never meets a demo row's key.
    for (const auto& [sequencia, tabela, chave] : {std::tuple{"SQ_TITULO_RECEBER", "KORVU_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"},
                                                 std::tuple{"SQ_TITULO_PAGAR", "KORVU_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR"},
                                                 std::tuple{"SQ_ITEM_PAGAMENTO_ELETRONICO", "KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO",
                                                            "SEQUENCIAL_ITEM_PAGAMENTO"}}) {
        const qlonglong maior = suitedb::QueryValue(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(chave), QLatin1String(tabela))).toLongLong();
        // MAX over an empty table is null and reads as 0, which would let the comparison below
        // pass without proving anything.
        ASSERT_GT(maior, 0) << tabela;
        const qlonglong proxima = suitedb::QueryValue(db, QStringLiteral("SELECT korvu_nextval('%1')").arg(QLatin1String(sequencia))).toLongLong();
        EXPECT_GT(proxima, maior) << sequencia;
        // Refreshing the demo never hands out a key again.
        suitedb::LoadDemo(db);
        // The number drawn above was not stored in any row, so a reload that set the sequence from
        // the highest key in the table would hand it out a second time. The next draw must
        // therefore be above proxima, not just above maior.
        EXPECT_GT(suitedb::QueryValue(db, QStringLiteral("SELECT korvu_nextval('%1')").arg(QLatin1String(sequencia))).toLongLong(), proxima)
            << sequencia;
    }
    suitedb::Close(db);

    // Reopening finds the data and does not apply the schema again.
    db = suitedb::Open(folder);
    // Statements select from DUAL to get exactly one row; a second one, left by running the
    // schema's inserts again, would double their results.
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU.DUAL")).toInt(), 1);
    // The logo loaded by the demo is still there, so the data was written to the files and
    // survived the close.
    EXPECT_FALSE(suitedb::QueryValue(db, QStringLiteral("SELECT LOGOTIPO FROM KORVU_FIS.EMPRESA")).isNull());
    suitedb::Close(db);
}

TEST(SuiteDatabase, TransactionsSpanSchemas)
{
    QTemporaryDir dir;
    TEngine* db = suitedb::Open(dir.path());
    // One insert goes to the connection's temp table and the other to a schema file. A single
    // ROLLBACK must undo both, or a failed job would leave half of its work behind.
    suitedb::ExecScript(db, QStringLiteral("BEGIN;"
                                           "INSERT INTO temp.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1);"
                                           "INSERT INTO KORVU_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (9, 'x');"
                                           "ROLLBACK;"));
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM temp.CLAUSULA_IN")).toInt(), 0);
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.ENTIDADE")).toInt(), 0);
    suitedb::Close(db);
}

// A database of the version that kept one key-list table for every process loses it: the
// lists live in each connection's own table.
TEST(SuiteDatabase, OlderSharedSessionTablesAreDropped)
{
    QTemporaryDir dir;
    TEngine* db = suitedb::Open(dir.path());
    // Rebuilds the older layout by hand: the shared tables with a row in one of them, and the
    // stored version set back to 13. The next Open compares that number with its own and runs the
    // upgrade.
    suitedb::ExecScript(db, QStringLiteral("CREATE TABLE KORVU.CLAUSULA_IN (CHAVE INTEGER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR(10));"
                                           "INSERT INTO KORVU.CLAUSULA_IN VALUES (10, 2404, NULL, NULL);"
                                           "CREATE TABLE KORVU.KORVU_SESSION (NAME VARCHAR(100), C_VALUE VARCHAR(100), N_VALUE NUMBER);"
                                           "UPDATE main.SCHEMA_VERSION SET VERSAO = 13;"));
    suitedb::Close(db);
    db = suitedb::Open(dir.path());
    // Asks the catalogue of the KORVU file itself, since the temp table of the same name has to go
    // on existing.
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU.sqlite_master WHERE name IN ('CLAUSULA_IN', 'KORVU_SESSION')"))
                  .toInt(),
              0);
    // The old row with key 10 is dropped with its table, not carried over into the session's list.
    EXPECT_EQ(suitedb::QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM temp.CLAUSULA_IN")).toInt(), 0);
    // The upgrade also records the new version; otherwise it would run again at the next opening.
    EXPECT_EQ(suitedb::StoredSchemaVersion(db), suitedb::SchemaVersion);
    suitedb::Close(db);
}

// The accounting inconsistencies belong to the session that found them: another workstation's
// listing does not see them and its reset does not erase them.
TEST(SuiteDatabase, AccountingInconsistenciesAreTheSessionsOwn)
{
    QTemporaryDir dir;
    TEngine* a = suitedb::Open(dir.path());
    TEngine* b = suitedb::Open(dir.path());
    suitedb::ExecScript(a, QStringLiteral("INSERT INTO temp.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DOCUMENTO) VALUES (1, 'NF 1001')"));
    EXPECT_EQ(suitedb::QueryValue(b, QStringLiteral("SELECT COUNT(*) FROM temp.INCONSISTENCIA_CONTABILIZACAO")).toInt(), 0);
    // This empties the temp table of b alone. The row of a, checked next, must still be there.
    suitedb::ExecScript(b, QStringLiteral("DELETE FROM temp.INCONSISTENCIA_CONTABILIZACAO"));
    EXPECT_EQ(suitedb::QueryValue(a, QStringLiteral("SELECT DOCUMENTO FROM temp.INCONSISTENCIA_CONTABILIZACAO")).toString(),
              QStringLiteral("NF 1001"));
    // The shared file must hold no table of this name either, so there is no common place where
    // the sessions' rows could meet.
    EXPECT_EQ(suitedb::QueryValue(a, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIS.sqlite_master WHERE name = 'INCONSISTENCIA_CONTABILIZACAO'"))
                  .toInt(),
              0);
    suitedb::Close(b);
    suitedb::Close(a);
}

TEST(SuiteDatabase, UnusableFolderGivesAClearError)
{
    QTemporaryDir dir;
    // An ordinary file stands where a folder would be needed, so arquivo/sub cannot be created.
    // This fails whatever rights the account running the tests has.
    QFile blocker(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        suitedb::Open(dir.filePath(QStringLiteral("arquivo/sub")));
        FAIL() << "opened";
    } catch (const Exception& e) {
        // Compares the beginning of the message and leaves the rest of the wording free.
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Não foi possível"))) << e.Message.toStdString();
    }
}
