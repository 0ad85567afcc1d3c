// Every rule of the Oracle dialect adapter: the statement as the module writes it, translated and
// run on an in-memory SQLite database laid out as the suite's (schemas as attached databases,
// KORVU.DUAL with one row), with the Oracle functions registered.

#include "platform/data/OracleDialect.h"

#include "platform/core/Exception.h"

#include <QDate>
#include <QMap>
#include <QVariant>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

using OracleDialect::Statement;

namespace {

// ----- stand-ins for what the database stand-in registers

std::map<std::string, sqlite3_int64> g_sequences;
// The one value that SET_EMPRESA writes and GET_EMPRESA reads. It sits in a global because Fn
// registers the callbacks without user data; SetUp puts it back to 1, the value the rows reading
// GET_EMPRESA expect.
sqlite3_int64 g_empresa = 1;

void Text(sqlite3_context* ctx, const QString& s)
{
    // u dies when this returns, so SQLITE_TRANSIENT makes SQLite take its own copy. The length
    // passed is in bytes of UTF-8, not in characters of s.
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Fixed answers, so that rows with USER expect KORVU_TESTE and rows with UID expect 42 whoever
// runs the tests.
void StandInUser(sqlite3_context* ctx, int, sqlite3_value**) { Text(ctx, QStringLiteral("KORVU_TESTE")); }
void StandInUid(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int64(ctx, 42); }
void StandInNextval(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The dialect passes the sequence's name as a text literal in capitals,
    // 'KORVU_FIN.SQ_CHEQUE_PRE' for korvu_fin.sq_cheque_pre, so one sequence has one key here
    // however the statement spells it.
    const std::string name = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // A name not seen before starts at 0 in the map and is raised before it is given, so its first
    // NEXTVAL is 1.
    sqlite3_result_int64(ctx, ++g_sequences[name]);
}
void StandInCurrval(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const std::string name = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // Reading a sequence that has given no number yet creates its entry at 0, which is what the
    // currval row expects; Oracle itself raises an error there.
    sqlite3_result_int64(ctx, g_sequences[name]);
}
void StandInSetEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A procedure has no value, but the dialect runs it as a SELECT, so the function answers null
    // and works through its side effect on g_empresa.
    g_empresa = sqlite3_value_int64(argv[0]);
    sqlite3_result_null(ctx);
}
void StandInGetEmpresa(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int64(ctx, g_empresa); }
void StandInMensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The argument comes back in the answer, so a row sees both that the right function ran and
    // that its argument arrived: 'Y' gives "Erro: Y".
    Text(ctx, QStringLiteral("Erro: ") + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))));
}
// Serves two procedures registered with no arguments. What the tests look at is that the call
// resolves and that the statements after it run.
void StandInNoArgs(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }
void StandInRepresentante(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The number is read as an integer, so NVL(3, 0) arrives as 3 and the row reads "REP 3".
    Text(ctx, QStringLiteral("REP %1").arg(sqlite3_value_int64(argv[0])));
}

// The local date, as SYSDATE is local too, without a time part: the rows compare it with
// TRUNC(SYSDATE) or with SYSDATE's first ten characters. Today(-29) is what TRUNC(SYSDATE) - 30 +
// 1 must give.
QString Today(int addDays = 0) { return QDate::currentDate().addDays(addDays).toString(QStringLiteral("yyyy-MM-dd")); }

// ----- fixture

class OracleDialectTest : public ::testing::Test {
protected:
    // Open from SetUp to TearDown. It starts as null, which sqlite3_close accepts, so TearDown
    // holds even if no database was opened.
    sqlite3* db = nullptr;

    static void SetUpTestSuite()
    {
        // The dialect keeps these registrations itself, apart from any connection, so once for the
        // suite is enough even though the databases come and go. A name registered alone gets the
        // SQLite name made from it: KORVU.PKG_KORVU.SET_EMPRESA becomes
        // korvu_pkg_korvu_set_empresa, the name SetUp gives to its function.
        OracleDialect::RegisterRoutine(QStringLiteral("KORVU.PKG_KORVU.SET_EMPRESA"));
        OracleDialect::RegisterRoutine(QStringLiteral("KORVU.PKG_KORVU.GET_EMPRESA"));
        OracleDialect::RegisterRoutine(QStringLiteral("korvu.pkg_erro.mensagem_erro"));
        // The short form needs its SQLite name given: made from the name alone it would lack the
        // owner, and both forms have to reach the one function registered in SetUp.
        OracleDialect::RegisterRoutine(QStringLiteral("pkg_erro.mensagem_erro"), QStringLiteral("korvu_pkg_erro_mensagem_erro"));
        OracleDialect::RegisterRoutine(QStringLiteral("NOME"));  // a routine named like a column
        // Registered in mixed case and matched in any: KORVU.LISTA_TESTE and korvu.lista_teste
        // both turn into temp. names, while KORVU.LISTA_TESTEX, only longer, keeps its schema.
        OracleDialect::RegisterTemporaryTable(QStringLiteral("korvu.Lista_Teste"));
    }

    void SetUp() override
    {
        // g_sequences and g_empresa live outside the database, so opening a new one does not reset
        // them. Without this the numbers a row expects would depend on the rows before it.
        g_sequences.clear();
        g_empresa = 1;
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        // Functions belong to a connection, so the dialect's and the ones below are registered
        // again for each database opened.
        OracleDialect::RegisterFunctions(db);
        // The names are those the dialect writes, in lower case with dots turned to underscores,
        // and the number is the argument count the call is made with. SQLite looks a function up
        // by both, so a call with another count fails to prepare.
        Fn("korvu_user", 0, StandInUser);
        Fn("korvu_uid", 0, StandInUid);
        Fn("korvu_nextval", 1, StandInNextval);
        Fn("korvu_currval", 1, StandInCurrval);
        Fn("korvu_pkg_korvu_set_empresa", 1, StandInSetEmpresa);
        Fn("korvu_pkg_korvu_get_empresa", 0, StandInGetEmpresa);
        Fn("korvu_pkg_erro_mensagem_erro", 1, StandInMensagemErro);
        Fn("korvu_set_nls_parameters", 0, StandInNoArgs);
        Fn("korvu_fis_pkg_inconsistencia_contabil_zera_inconsistencia", 0, StandInNoArgs);
        Fn("korvu_fin_descricao_representante", 1, StandInRepresentante);
        // Each ATTACH ':memory:' is a separate empty database, so KORVU, KORVU_FIN and KORVU_FIS
        // act as Oracle schemas. The four TITULO rows are there for their edges: a decimal and a
        // time of day in 2, a null USUARIO and the leap day in 3, an empty NOME and a null DATA in
        // 4. Many expectations count or sum them, as in 23.75 / 4 = 5.9375, so a fifth row would
        // shift those results.
        Exec("ATTACH ':memory:' AS KORVU; ATTACH ':memory:' AS KORVU_FIN; ATTACH ':memory:' AS KORVU_FIS;"
             "CREATE TABLE KORVU.DUAL (DUMMY TEXT); INSERT INTO KORVU.DUAL VALUES ('X');"
             "CREATE TABLE KORVU_FIN.TITULO (ID INTEGER PRIMARY KEY, NUMERO TEXT, VALOR NUMERIC, DATA TEXT,"
             "  NOME TEXT, USUARIO TEXT, USER_ID INTEGER);"
             "INSERT INTO KORVU_FIN.TITULO VALUES (1, '0001', 10, '2024-03-05', 'ANA', 'ana', 7);"
             "INSERT INTO KORVU_FIN.TITULO VALUES (2, '0002', 10.75, '2024-03-06 14:00:00', 'BETO', 'beto', 8);"
             "INSERT INTO KORVU_FIN.TITULO VALUES (3, '0003', 3, '2024-02-29', 'CAIO', NULL, 9);"
             "INSERT INTO KORVU_FIN.TITULO VALUES (4, '0004', 0, NULL, '', NULL, 10);"
             "CREATE TABLE KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO (ID INTEGER);"
             "INSERT INTO KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1);");
    }

    // sqlite3_close closes nothing while a statement is still open; RunSqlite finalizes each of
    // its own before it returns.
    void TearDown() override { sqlite3_close(db); }

    void Fn(const char* name, int n, void (*f)(sqlite3_context*, int, sqlite3_value**))
    {
        sqlite3_create_function_v2(db, name, n, SQLITE_UTF8, nullptr, f, nullptr, nullptr, nullptr);
    }

    void Exec(const char* sql)
    {
        char* err = nullptr;
        // sqlite3_exec runs all the statements of the text in order and stops at the first that
        // fails. The assertion then leaves only Exec, not its caller, and prints SQLite's own
        // message.
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    }

    struct TFormaPorLinha {
        // Written as Oracle writes it and passed through Translate, while esperado goes into the
        // query untouched.
        const char* forma;
        const char* esperado;  // SQLite's own expression of the same value
    };
    // Each form over 300 rows of texts growing and shrinking from row to row (every fifth null)
    // and numbers, beside SQLite's own expression of the same value, row by row.
    void ConfereFormasPorLinha(const std::vector<TFormaPorLinha>& formas)
    {
        Exec("CREATE TABLE KORVU_FIN.LINHAS (ID INTEGER PRIMARY KEY, TEXTO VARCHAR(400), NUMERO NUMERIC);"
             "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 300)"
             " INSERT INTO KORVU_FIN.LINHAS SELECT I, CASE WHEN I % 5 = 0 THEN NULL ELSE substr(hex(randomblob(200)), 1, (I * 37) % 290 + 1) END,"
             " CASE WHEN I % 4 = 0 THEN I + 0.5 ELSE I END FROM N;");
        for (const auto& f : formas) {
            SCOPED_TRACE(f.forma);
            // The form as the dialect gives it, beside SQLite's expression of the same value.
            const QString de = QStringLiteral(" FROM KORVU_FIN.LINHAS");
            // The form is translated within a whole SELECT, since Translate works on statements;
            // the FROM kept in de then marks where the form ends.
            const QList<Statement> traducao = OracleDialect::Translate(QStringLiteral("SELECT ") + QLatin1String(f.forma) + de);
            ASSERT_EQ(traducao.size(), 1);
            // "SELECT " is 7 characters, so the form runs from 7 up to de. This counts on the
            // dialect leaving both as they were written, as it does with other KORVU_FIN tables.
            const QString forma = traducao[0].sql.mid(7, traducao[0].sql.indexOf(de) - 7);
            // typeof and quote turn each value into text that tells 1 from '1' and null from
            // empty, and quote writes a null as NULL, so neither column is null for the comparison
            // below. All three texts go in through one arg() call: with chained calls the % of a
            // form such as printf('%014d', ID) could be taken for a marker.
            const QByteArray sql = QStringLiteral("SELECT typeof(A) || ':' || quote(A), typeof(B) || ':' || quote(B) FROM (SELECT %1 A, %2 B%3 ORDER BY ID)")
                                       .arg(forma, QLatin1String(f.esperado), de)
                                       .toUtf8();
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << " " << sql.constData();
            int linhas = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++linhas;
                // Both pointers belong to the statement and hold until the next step, so they are
                // compared before it.
                ASSERT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))
                    << "row " << linhas;
            }
            sqlite3_finalize(st);
            // The loop also ends when a step fails, so the count is what tells a full run from one
            // broken off.
            EXPECT_EQ(linhas, 300);
        }
    }

    // First column of the first row of a SQLite query, "<NULL>" for null, "ERROR: ..." on failure.
    QString RunSqlite(const QString& sql, QMap<QString, QVariant>& params)
    {
        // Only the first statement of the text is prepared and run, which is enough here:
        // Translate splits a block into one text each.
        sqlite3_stmt* st = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
            return QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" in ") + sql;
        // SQLite numbers parameters from 1 and gives one number to a name used twice, so :MES in
        // both places of the DECODE is bound once.
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
            // The name comes with its colon, which mid(1) drops, and in capitals it finds its
            // value whatever case the statement used: :n looks for "N". The keys of params have to
            // be in capitals for that.
            const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(st, i)).mid(1).toUpper();
            // A name without an entry yields an invalid QVariant and is bound as null.
            // DECODE(:VALOR, NULL, 0, :VALOR) rests on it and gives 0.
            const QVariant v = params.value(name);
            if (v.isNull())
                sqlite3_bind_null(st, i);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, i, v.toDouble());
            else {
                // Everything else goes in as text, dates included: "2024-12-31" for :D is what the
                // dialect's date sums read.
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        // Kept when the statement ends without a row, as an INSERT or DELETE does. It differs from
        // "<NULL>", where a row came with a null in it.
        QString out = QStringLiteral("<no row>");
        // One step is enough: it runs an INSERT, UPDATE or DELETE to its end and brings a SELECT
        // to its first row.
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            out = sqlite3_column_type(st, 0) == SQLITE_NULL
                ? QStringLiteral("<NULL>")
                : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        else if (rc != SQLITE_DONE)
            out = QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db));
        // The text of the row and the error message were copied into out above; finalizing
        // releases the column's memory.
        sqlite3_finalize(st);
        return out;
    }

    // Translates and runs an Oracle text; the value of the last statement that returns rows.
    QString Run(const QString& oracle, QMap<QString, QVariant> params = {})
    {
        // params is taken by value because assignments in a block add to it while the list runs.
        QList<Statement> list;
        try {
            list = OracleDialect::Translate(oracle);
        } catch (const EDatabaseError& e) {
            // A refusal and a failure in SQLite both come back as a text starting with ERROR, so a
            // row expects either in the same way.
            return QStringLiteral("ERROR: ") + e.Message;
        }
        // What stays when no statement returns rows, as for a procedure call or a DELETE.
        QString result = QStringLiteral("<nothing>");
        for (const Statement& s : list) {
            // COMMIT and ROLLBACK are left out: no transaction is opened here, and the block tests
            // check them as entries of the list.
            if (s.kind != Statement::Kind::Sql)
                continue;
            const QString v = RunSqlite(s.sql, params);
            // The first failing statement ends the run, so later ones of the block do not act. A
            // value that itself began with ERROR would be taken for a failure, so no row may
            // expect one.
            if (v.startsWith(QLatin1String("ERROR")))
                return v;
            // The value of := becomes a parameter for the statements after it, in capitals as
            // RunSqlite looks names up. It is bound as text from then on, and it is not the result
            // of the block.
            if (!s.assignTo.isEmpty())
                params.insert(s.assignTo.toUpper(), v);
            else if (s.returnsRows)
                result = v;
        }
        return result;
    }
};

// "ERROR": any error; a null text: anything but an error; else the value itself.
void ExpectResult(const QString& expected, const QString& got)
{
    // A null QString and an empty one differ here: QString() accepts anything but an error, as for
    // the full SYSDATE whose time of day cannot be foretold, while "" demands an empty result.
    if (expected == QLatin1String("ERROR"))
        EXPECT_TRUE(got.startsWith(QLatin1String("ERROR"))) << got.toStdString();
    else if (expected.isNull())
        EXPECT_FALSE(got.startsWith(QLatin1String("ERROR"))) << got.toStdString();
    else
        EXPECT_EQ(got.toStdString(), expected.toStdString());
}

// ----- statement rewrites, run

struct RunRow {
    const char* name;
    const char* oracle;
    QMap<QString, QVariant> params;
    QString expected;
    const char* check = nullptr;  // SQLite query whose value is compared instead (after DML)
};

// Results rather than texts are compared, so the dialect may change its wording as long as the
// value holds. 1 + 6 / 4 * 2 must give 4: the quotient is 1.5, not the 1 of SQLite's integer
// division, and doubles to 3. || and + share one level from left to right, so '1' || '2' + 3 joins
// to 12 and adds 3, and 'x' || 1 + 2 fails, as x1 is no number.
TEST_F(OracleDialectTest, StatementsRunAsOracleRunsThem)
{
    // ROWNUM becomes a LIMIT, so < 4 means three rows, and under ORDER BY ID DESC it is applied
    // after the sort and gives 4. '' is null: NOME = '' finds nothing although row 4 holds an
    // empty text. Dates are texts whose sums with a number yield dates and whose differences yield
    // days, 5 from 2024-02-29 to 2024-03-05, while TRUNC(VALOR) + 1 stays the number 11.
    const std::vector<RunRow> rows = {
        {"sysdate is the local date-time", "SELECT SUBSTR(SYSDATE, 1, 10) FROM DUAL", {}, Today()},
        {"sysdate as Oracle writes it", "SELECT SYSDATE \"Data\" FROM DUAL", {}, QString()},
        {"user", "select user \"USER\" from dual", {}, "KORVU_TESTE"},
        {"uid", "select uid \"CODIGO_USER\" from dual", {}, "42"},
        {"a bare name is a column even when a routine has it", "SELECT NOME FROM KORVU_FIN.TITULO WHERE ID = 1", {},
         "ANA"},
        {"USUARIO is a column", "SELECT USUARIO FROM KORVU_FIN.TITULO WHERE ID = 1", {}, "ana"},
        {"T.USER_ID is a column", "SELECT T.USER_ID FROM KORVU_FIN.TITULO T WHERE T.ID = 1", {}, "7"},
        {"words inside strings stay", "SELECT 'SYSDATE USER UID' FROM DUAL", {}, "SYSDATE USER UID"},
        {"comments and tags stay", "SELECT /*PRG #4049*/ 1 /* SYSDATE */ FROM DUAL -- USER", {}, "1"},
        {"nextval", "SELECT SQ_TESTE.NEXTVAL SEQUENCIAL FROM DUAL", {}, "1"},
        {"schema.seq.nextval", "select korvu_fin.sq_cheque_pre.nextval sequence from dual", {}, "1"},
        {"currval", "SELECT SQ_A.CURRVAL FROM DUAL", {}, "0"},
        {"registered routine with arguments", "select korvu.pkg_erro.mensagem_erro(:1) mensagem from dual",
         {{"1", "X"}}, "Erro: X"},
        {"registered short form", "select pkg_erro.mensagem_erro('Y') from dual", {}, "Erro: Y"},
        {"routine without parentheses", "select KORVU.PKG_KORVU.Get_Empresa EMPRESA from dual", {}, "1"},
        {"routine without parentheses in NVL", "SELECT NVL(korvu.pkg_korvu.get_empresa,0) NO_INSERT from DUAL", {}, "1"},
        {"unregistered routine takes the conventional name",
         "SELECT substr(KORVU_FIN.DESCRICAO_REPRESENTANTE(NVL(3, 0)), 1, 40) FROM DUAL", {}, "REP 3"},
        {"schema.table.column is no routine", "SELECT KORVU_FIN.TITULO.NUMERO FROM KORVU_FIN.TITULO WHERE ID = 1", {},
         "0001"},
        {"positional parameter", "SELECT NOME FROM KORVU_FIN.TITULO WHERE ID = :1", {{"1", 2}}, "BETO"},
        {"DELETE without FROM", "DELETE KORVU_FIN.TITULO WHERE ID = 3", {}, "3",
         "SELECT COUNT(*) FROM KORVU_FIN.TITULO"},
        {"TRUNCATE TABLE", "TRUNCATE TABLE KORVU_FIN.TITULO", {}, "0", "SELECT COUNT(*) FROM KORVU_FIN.TITULO"},
        {"DELETE with alias", "DELETE FROM KORVU_FIN.TITULO T WHERE T.ID = 3", {}, "3",
         "SELECT COUNT(*) FROM KORVU_FIN.TITULO"},
        {"UPDATE with alias", "UPDATE KORVU_FIN.TITULO T SET T.NOME = 'ZÉ', T.VALOR = T.VALOR * 2 WHERE T.ID = 3", {},
         "ZÉ6", "SELECT NOME || VALOR FROM KORVU_FIN.TITULO WHERE ID = 3"},
        {"integer division is exact", "SELECT 7/2 FROM DUAL", {}, "3.5"},
        {"division of a column", "SELECT VALOR / 4 FROM KORVU_FIN.TITULO WHERE ID = 1", {}, "2.5"},
        {"division keeps precedence", "SELECT 1 + 6 / 4 * 2 FROM DUAL", {}, "4"},
        {"division of an aggregate", "SELECT SUM(VALOR) / COUNT(*) FROM KORVU_FIN.TITULO", {}, "5.9375"},
        {"division in a string stays", "SELECT '7/2' FROM DUAL", {}, "7/2"},
        {"MINUS", "SELECT ID FROM KORVU_FIN.TITULO MINUS SELECT ID FROM KORVU_FIN.TITULO WHERE ID <> 2", {}, "2"},
        {"FOR UPDATE NOWAIT", "SELECT NOME FROM KORVU_FIN.TITULO WHERE ID = 1 FOR UPDATE NOWAIT", {}, "ANA"},
        {"WHERE ROWNUM = 1", "SELECT COUNT(*) FROM (SELECT ID FROM KORVU_FIN.TITULO WHERE ROWNUM = 1)", {}, "1"},
        {"AND ROWNUM <= n", "SELECT COUNT(*) FROM (SELECT ID FROM KORVU_FIN.TITULO WHERE ID > 0 AND ROWNUM <= 2)", {},
         "2"},
        {"ROWNUM < n", "SELECT COUNT(*) FROM (SELECT ID FROM KORVU_FIN.TITULO WHERE ROWNUM < 4 AND ID > 1)", {}, "3"},
        {"ROWNUM <= :n", "SELECT COUNT(*) FROM (SELECT ID FROM KORVU_FIN.TITULO WHERE ROWNUM <= :n)", {{"N", 2}}, "2"},
        {"ROWNUM with ORDER BY", "SELECT ID FROM KORVU_FIN.TITULO WHERE ROWNUM = 1 ORDER BY ID DESC", {}, "4"},
        {"ROWNUM in the select list",
         "Select /*PRG #8027*/ rownum, NOME from KORVU_FIN.TITULO  where ID = :sequencial   and (USUARIO <> 'O' or USUARIO is null) ",
         {{"SEQUENCIAL", 2}}, "1"},
        // Oracle has no empty text: '' is NULL, and "= ''" is never true.
        {"'' in NVL is NULL", "SELECT NVL('', 'vazio') FROM DUAL", {}, "vazio"},
        {"= '' is never true", "SELECT COUNT(*) FROM KORVU_FIN.TITULO WHERE NOME = ''", {}, "0"},
        {"doubled quotes stay", "SELECT 'It''s' FROM DUAL", {}, "It's"},
        {"TRUNC(SYSDATE) + 1", "SELECT TRUNC(SYSDATE) + 1 FROM DUAL", {}, Today(1)},
        {"SYSDATE - 30", "SELECT TRUNC(SYSDATE - 30) FROM DUAL", {}, Today(-30)},
        {"TO_DATE + n", "SELECT TO_DATE('31/12/2024', 'DD/MM/YYYY') + 1 FROM DUAL", {}, "2025-01-01"},
        {"date - date", "SELECT TO_DATE('01/03/2024','DD/MM/YYYY') - TO_DATE('01/02/2024','DD/MM/YYYY') FROM DUAL", {},
         "29"},
        {"date - fraction", "SELECT TO_DATE('01/03/2024','DD/MM/YYYY') - 1/24 FROM DUAL", {}, "2024-02-29 23:00:00"},
        {"TRUNC of a number + n stays a number", "SELECT TRUNC(VALOR) + 1 FROM KORVU_FIN.TITULO WHERE ID = 2", {}, "11"},
        {"date chain", "SELECT TRUNC(SYSDATE) - 30 + 1 FROM DUAL", {}, Today(-29)},
        {"date column + n", "SELECT DATA + 30 FROM KORVU_FIN.TITULO WHERE ID = 1", {}, "2024-04-04"},
        {"date column - date column", "SELECT A.DATA - B.DATA FROM KORVU_FIN.TITULO A, KORVU_FIN.TITULO B "
                                      "WHERE A.ID = 1 AND B.ID = 3", {}, "5"},
        {"date column - fraction", "SELECT DATA - 1/24 FROM KORVU_FIN.TITULO WHERE ID = 2", {}, "2024-03-06 13:00:00"},
        {"date parameter + n", "SELECT :D + 1 FROM DUAL", {{"D", "2024-12-31"}}, "2025-01-01"},
        {"date column compared after arithmetic",
         "SELECT COUNT(*) FROM KORVU_FIN.TITULO WHERE DATA + 5 >= TO_DATE('10/03/2024', 'DD/MM/YYYY')", {}, "2"},
        {"DATE literal", "SELECT DATE '2024-03-05' + 1 FROM DUAL", {}, "2024-03-06"},
        {"number sums are exact decimals", "SELECT 0.1 + 0.2 FROM DUAL", {}, "0.3"},
        {"sums of decimal text", "SELECT VALOR - 0.75 + 1 FROM KORVU_FIN.TITULO WHERE ID = 2", {}, "11"},
        {"integer sums stay integer", "SELECT 2 + 3 - 1 FROM DUAL", {}, "4"},
        {"unary minus", "SELECT -2 - -3 FROM DUAL", {}, "1"},
        {"sum and product precedence", "SELECT 2 + 3 * 4 - 6 / 4 FROM DUAL", {}, "12.5"},
        {"quotient then sum", "SELECT 6 / 4 + 1 FROM DUAL", {}, "2.5"},
        {"CASE in a sum", "SELECT CASE WHEN 1 = 1 THEN 10 ELSE 0 END - 1 FROM DUAL", {}, "9"},
        {"text that is no number in a sum", "SELECT 'abc' + 1 FROM DUAL", {}, "ERROR"},
        {"exact quotient is an integer", "SELECT 6 / 2 FROM DUAL", {}, "3"},
        {"zero divisor is an error", "SELECT VALOR / 0 FROM KORVU_FIN.TITULO WHERE ID = 1", {}, "ERROR"},
        {"division by NULL", "SELECT VALOR / NULL FROM KORVU_FIN.TITULO WHERE ID = 1", {}, "<NULL>"},
        {"money share", "SELECT ROUND(VALOR / 3, 2) FROM KORVU_FIN.TITULO WHERE ID = 1", {}, "3.33"},
        {"|| with NULL", "SELECT 'A' || NULL || 'B' FROM DUAL", {}, "AB"},
        {"|| of columns", "SELECT NOME || ' - ' || NUMERO || ' ' || USUARIO FROM KORVU_FIN.TITULO WHERE ID = 3", {},
         "CAIO - 0003 "},
        {"|| after +", "SELECT 1 + 2 || 'x' FROM DUAL", {}, "3x"},
        {"+ after || (same precedence, left to right)", "SELECT '1' || '2' + 3 FROM DUAL", {}, "15"},
        {"+ after || of a text", "SELECT 'x' || 1 + 2 FROM DUAL", {}, "ERROR"},
        {"|| takes the session's decimal comma", "SELECT 'v=' || 7/2 FROM DUAL", {}, "v=3,5"},
        {"|| nested in a function", "SELECT 'n' || NVL(NULL || 'a', 'b') FROM DUAL", {}, "na"},
        {"|| in a comparison", "SELECT CASE WHEN 'a' || 'b' = 'ab' THEN 1 ELSE 0 END FROM DUAL", {}, "1"},
        {"|| with TO_CHAR", "SELECT to_char(3, '00000000') || ' - ' || 'REP' FROM DUAL", {}, " 00000003 - REP"},
        {"|| of NULLs is NULL", "SELECT NULL || NULL FROM DUAL", {}, "<NULL>"},
        {"|| with CASE", "SELECT CASE WHEN 1 = 1 THEN 'a' END || 'b' FROM DUAL", {}, "ab"},
        {"|| of a date sum", "SELECT TO_DATE('31/12/2024', 'DD/MM/YYYY') + 1 || '!' FROM DUAL", {}, "2025-01-01!"},
        {"LIKE tells capitals apart", "SELECT CASE WHEN 'abc' LIKE 'A%' THEN 1 ELSE 0 END FROM DUAL", {}, "0"},
        {"DECODE with a bound month", "SELECT COUNT(*) FROM KORVU_FIN.TITULO WHERE DATA IS NOT NULL AND "
                                      "TO_CHAR(DATA, 'MM') = DECODE( :MES, 0, TO_CHAR(DATA, 'MM'), :MES )",
         {{"MES", "00"}}, "3"},
        {"DECODE with a bound month, filtered", "SELECT COUNT(*) FROM KORVU_FIN.TITULO WHERE DATA IS NOT NULL AND "
                                                "TO_CHAR(DATA, 'MM') = DECODE( :MES, 0, TO_CHAR(DATA, 'MM'), :MES )",
         {{"MES", "02"}}, "1"},
        {"trailing semicolon", "SELECT 1 FROM DUAL;", {}, "1"},
        {"script terminator", "SELECT 1 FROM DUAL;\n/", {}, "1"},
        {"INSERT INTO schema.table (columns) is no call",
         "INSERT INTO KORVU_FIN.TITULO ( ID , NOME , DATA ) VALUES ( :ID , :NOME , SYSDATE )", {{"ID", 9}, {"NOME", "NOVO"}},
         "NOVO", "SELECT NOME FROM KORVU_FIN.TITULO WHERE ID = 9"},
        {"^= is <>", "SELECT COUNT(*) FROM KORVU_FIN.TITULO WHERE ID ^= 1", {}, "3"},
    };
    for (const RunRow& row : rows) {
        SCOPED_TRACE(row.name);
        // gtest has already called SetUp, so the first round closes that database, and the last
        // one opened here is closed by gtest's TearDown. Without the renewal the TRUNCATE row
        // would leave TITULO empty for those after it.
        TearDown();  // a fresh database for each row
        SetUp();
        QMap<QString, QVariant> params = row.params;
        const QString got = Run(QString::fromUtf8(row.oracle), params);
        if (row.check) {
            // A failed statement ends the whole test here; the check query would otherwise compare
            // a table that was never changed.
            ASSERT_FALSE(got.startsWith(QLatin1String("ERROR"))) << got.toStdString();
            QMap<QString, QVariant> none;
            // The check is SQLite's own SQL and is not translated, so what the statement did is
            // read without the dialect's help: after the UPDATE row, NOME || VALOR gives ZÉ6 from
            // 3 * 2. RunSqlite takes its parameters by reference, hence the empty map.
            EXPECT_EQ(RunSqlite(QString::fromUtf8(row.check), none).toStdString(), row.expected.toStdString());
        } else {
            ExpectResult(row.expected, got);
        }
    }
}

// ----- texts the adapter must give exactly

struct TextRow {
    const char* name;
    const char* oracle;
    // Compared to the last blank. An operator turned into a call leaves the blanks around it, so A
    // / B gives "(A , B)", and the word DATE taken from a literal leaves two blanks after SELECT.
    const char* sqlite;
    const char* postgresql;  // for the server's schema (suitedb/postgresql): nullptr when it is the SQLite text
};

// Operators are rewritten from left to right for both targets: A * B / C * D / -E divides A * B by
// C, multiplies by D and divides that by -E, so the first korvu_div ends up inside the second. A
// run of || is one call with all its parts, and a - in between breaks it into nested ones.
TEST_F(OracleDialectTest, TranslatedTexts)
{
    // NVL of a plain column turns into a CASE on SQLite: X <> '' is not true for an empty text or
    // for null, so both fall to the ELSE. A CASE names its argument twice, so NVL(SQ.NEXTVAL, 0)
    // has to stay a call or the sequence would move twice. The server's texts call the functions
    // of the ora schema, wrap joined values that are no literals in ora.texto, and give a derived
    // table without a name one such as korvu_d1.
    const std::vector<TextRow> rows = {
        {"tags and markers pass", "SELECT /*PRG #4049*/ A FROM T /* Clausula WHERE */",
         "SELECT /*PRG #4049*/ A FROM T /* Clausula WHERE */", nullptr},
        {"inactive block keeps its doubled colons", "SELECT A FROM T /*CRITERIO-01(R) AND X = ::A CRITERIO-01(R)*/",
         "SELECT A FROM T /*CRITERIO-01(R) AND X = ::A CRITERIO-01(R)*/", nullptr},
        {"DELETE gets FROM", "DELETE KORVU.CONFIG_KORVU WHERE CHAVE = :Chave",
         "DELETE FROM KORVU.CONFIG_KORVU WHERE CHAVE = :Chave", nullptr},
        {"a global temporary table is the connection's (on the server a view of the session's rows, as named)",
         "DELETE KORVU.LISTA_TESTE WHERE CHAVE = :Chave AND NUMERO IN (SELECT L.NUMERO FROM korvu.lista_teste L"
         " JOIN KORVU.LISTA_TESTEX X ON 1 = 1 JOIN X.KORVU.LISTA_TESTE Y ON 1 = 1) /* KORVU.LISTA_TESTE */",
         "DELETE FROM temp.LISTA_TESTE WHERE CHAVE = :Chave AND NUMERO IN (SELECT L.NUMERO FROM temp.lista_teste L"
         " JOIN KORVU.LISTA_TESTEX X ON 1 = 1 JOIN X.KORVU.LISTA_TESTE Y ON 1 = 1) /* KORVU.LISTA_TESTE */",
         "DELETE FROM KORVU.LISTA_TESTE WHERE CHAVE = :Chave AND NUMERO IN (SELECT L.NUMERO FROM korvu.lista_teste L"
         " JOIN KORVU.LISTA_TESTEX X ON 1 = 1 JOIN X.KORVU.LISTA_TESTE Y ON 1 = 1) /* KORVU.LISTA_TESTE */"},
        {"names that only look like USER", "select 'USER', \"USER\", USUARIO, T.USER_ID, USER_X from T",
         "select 'USER', \"USER\", USUARIO, T.USER_ID, USER_X from T",
         "select 'USER', \"user\", USUARIO, T.USER_ID, USER_X from T"},
        {"division", "SELECT A / B FROM T", "SELECT korvu_div(A , B) FROM T", "SELECT ora.korvu_div(A , B) FROM T"},
        {"division chain", "SELECT A * B / C * D / -E FROM T", "SELECT korvu_div(korvu_div(A * B , C) * D , -E) FROM T",
         "SELECT ora.korvu_div(ora.korvu_div(A * B , C) * D , -E) FROM T"},
        {"sum", "SELECT A + B - C FROM T", "SELECT korvu_sub(korvu_add(A , B) , C) FROM T",
         "SELECT ora.korvu_sub(ora.korvu_add(A , B) , C) FROM T"},
        {"quotient in a sum", "SELECT A / B + C FROM T", "SELECT korvu_add(korvu_div(A , B) , C) FROM T",
         "SELECT ora.korvu_add(ora.korvu_div(A , B) , C) FROM T"},
        {"sum in a concatenation", "SELECT A / B + C || D FROM T",
         "SELECT korvu_concat(korvu_add(korvu_div(A , B) , C) , D) FROM T",
         "SELECT ora.korvu_concat(ora.texto(ora.korvu_add(ora.korvu_div(A , B) , C)) , ora.texto(D)) FROM T"},
        {"concat", "SELECT A || B X FROM T", "SELECT korvu_concat(A , B) X FROM T",
         "SELECT ora.korvu_concat(ora.texto(A) , ora.texto(B)) X FROM T"},
        {"concat chain is one call", "SELECT A || B || C FROM T", "SELECT korvu_concat(A , B , C) FROM T",
         "SELECT ora.korvu_concat(ora.texto(A) , ora.texto(B) , ora.texto(C)) FROM T"},
        {"concat then sum", "SELECT A || B - C || D FROM T",
         "SELECT korvu_concat(korvu_sub(korvu_concat(A , B) , C) , D) FROM T",
         "SELECT ora.korvu_concat(ora.texto(ora.korvu_sub(ora.korvu_concat(ora.texto(A) , ora.texto(B)) , C)) , ora.texto(D)) FROM T"},
        {"literal texts and NULL join as they stand", "SELECT 'a' || X || NULL FROM T",
         "SELECT korvu_concat('a' , X , NULL) FROM T", "SELECT ora.korvu_concat('a' , ora.texto(X) , NULL) FROM T"},
        {"sequence", "select korvu_fin.sq_cheque_pre.nextval sequence from dual",
         "select korvu_nextval('KORVU_FIN.SQ_CHEQUE_PRE') sequence from dual",
         "select ora.korvu_nextval('KORVU_FIN.SQ_CHEQUE_PRE') sequence from dual"},
        {"sysdate in an alias stays quoted", "SELECT SYSDATE \"Data\" FROM DUAL", "SELECT korvu_sysdate() \"Data\" FROM DUAL",
         "SELECT ora.korvu_sysdate() \"Data\" FROM DUAL"},
        {"user and uid", "SELECT USER, UID FROM DUAL", "SELECT korvu_user(), korvu_uid() FROM DUAL",
         "SELECT ora.korvu_user(), ora.korvu_uid() FROM DUAL"},
        {"rownum in the select list", "Select rownum, x from t", "Select ROW_NUMBER() OVER () AS ROWNUM, x from t", nullptr},
        {"rownum limit", "SELECT A FROM T WHERE ROWNUM = 1", "SELECT A FROM T LIMIT 1", nullptr},
        {"rownum limit before a comment", "SELECT A FROM T WHERE X = 1 AND ROWNUM <= 5 -- fim",
         "SELECT A FROM T WHERE X = 1 LIMIT 5 -- fim", nullptr},
        {"FOR UPDATE goes where the whole database is locked, stays where rows are",
         "SELECT A FROM T WHERE X = 1 FOR UPDATE OF A NOWAIT", "SELECT A FROM T WHERE X = 1",
         "SELECT A FROM T WHERE X = 1 FOR UPDATE NOWAIT"},
        {"FOR UPDATE WAIT n waits as the server waits", "SELECT A FROM T FOR UPDATE WAIT 5", "SELECT A FROM T",
         "SELECT A FROM T FOR UPDATE"},
        {"FOR UPDATE with an outer join locks the first table's rows",
         "SELECT T.A FROM KORVU_FIN.TITULO T LEFT JOIN U ON U.ID = T.ID WHERE T.ID = :ID FOR UPDATE",
         "SELECT T.A FROM KORVU_FIN.TITULO T LEFT JOIN U ON U.ID = T.ID WHERE T.ID = :ID",
         "SELECT T.A FROM KORVU_FIN.TITULO T LEFT JOIN U ON U.ID = T.ID WHERE T.ID = :ID FOR UPDATE OF T"},
        {"MINUS", "SELECT A FROM T MINUS SELECT A FROM U", "SELECT A FROM T EXCEPT SELECT A FROM U", nullptr},
        {"empty string", "SELECT NVL(X, '') FROM T", "SELECT CASE WHEN X <> '' THEN X ELSE NULL END FROM T",
         "SELECT ora.nvl(X, NULL) FROM T"},
        {"NVL of a column is a CASE", "SELECT NVL(T.A, NVL(\"B\", 0)) || C FROM T",
         "SELECT korvu_concat(CASE WHEN T.A <> '' THEN T.A ELSE CASE WHEN \"B\" <> '' THEN \"B\" ELSE 0 END END , C) FROM T",
         "SELECT ora.korvu_concat(ora.texto(ora.nvl(T.A, ora.nvl(\"b\", 0))) , ora.texto(C)) FROM T"},
        {"NVL of anything else stays a call (its argument is evaluated once)",
         "SELECT NVL(MAX(A), 0), NVL(:P, 1), NVL(SQ.NEXTVAL, 0), NVL(SYSDATE, X), NVL(A + 1, 0), NVL(NULL, 2) FROM T",
         "SELECT NVL(MAX(A), 0), NVL(:P, 1), NVL(korvu_nextval('SQ'), 0), NVL(korvu_sysdate(), X), NVL(korvu_add(A , 1), 0),"
         " NVL(NULL, 2) FROM T",
         "SELECT ora.nvl(MAX(A), 0), ora.nvl(:P, 1), ora.nvl(ora.korvu_nextval('SQ'), 0), ora.nvl(ora.korvu_sysdate(), X),"
         " ora.nvl(ora.korvu_add(A , 1), 0), ora.nvl(NULL, 2) FROM T"},
        {"the master database's tables, sequences and routines",
         "SELECT l.PESO, KORVU_VEN.sq_lote.nextval@MASTER FROM Korvu_Ven.Item_Pedido_Lote@MASTER l"
         " JOIN KORVU_VEN.ITEM_PEDIDO i ON 1 = 1 WHERE korvu.pkg_rpl.ativo@MASTER(1) = KORVU_MAT.VIRTUAL@MASTER(l.PESO)",
         "SELECT l.PESO, korvu_nextval('MASTER_KORVU_VEN.SQ_LOTE') FROM main.MASTER_KORVU_VEN_ITEM_PEDIDO_LOTE l"
         " JOIN KORVU_VEN.ITEM_PEDIDO i ON 1 = 1 WHERE master_korvu_pkg_rpl_ativo(1) = master_korvu_mat_virtual(l.PESO)",
         "SELECT l.PESO, ora.korvu_nextval('MASTER_KORVU_VEN.SQ_LOTE') FROM MASTER_KORVU_VEN.Item_Pedido_Lote l"
         " JOIN KORVU_VEN.ITEM_PEDIDO i ON 1 = 1 WHERE master_pkg_rpl.ativo(1) = master_korvu_mat.virtual(l.PESO)"},
        {"KORVU_COOP is the main file's schema",
         "SELECT P.CEP, korvu_coop.propriedade_rural.uf, 'KORVU_COOP.X' FROM Korvu_Coop.PROPRIEDADE_RURAL P"
         " /* KORVU_COOP.Y */ JOIN KORVU_COOPX.Z ON 1 = 1 JOIN X.KORVU_COOP.W ON 1 = 1 -- KORVU_COOP.V",
         "SELECT P.CEP, main.propriedade_rural.uf, 'KORVU_COOP.X' FROM main.PROPRIEDADE_RURAL P"
         " /* KORVU_COOP.Y */ JOIN KORVU_COOPX.Z ON 1 = 1 JOIN X.KORVU_COOP.W ON 1 = 1 -- KORVU_COOP.V",
         "SELECT P.CEP, korvu_coop.propriedade_rural.uf, 'KORVU_COOP.X' FROM Korvu_Coop.PROPRIEDADE_RURAL P"
         " /* KORVU_COOP.Y */ JOIN KORVU_COOPX.Z ON 1 = 1 JOIN X.KORVU_COOP.W ON 1 = 1 -- KORVU_COOP.V"},
        {"KORVU_PEC is the main file's schema too",
         "SELECT A.DATA_ACERTO FROM KORVU_PEC.ACERTO A JOIN korvu_pec.ACERTO_NOTA_FISCAL N ON N.ID_ACERTO = A.ID_ACERTO"
         " JOIN KORVU_PECX.Z ON 1 = 1",
         "SELECT A.DATA_ACERTO FROM main.ACERTO A JOIN main.ACERTO_NOTA_FISCAL N ON N.ID_ACERTO = A.ID_ACERTO"
         " JOIN KORVU_PECX.Z ON 1 = 1",
         "SELECT A.DATA_ACERTO FROM KORVU_PEC.ACERTO A JOIN korvu_pec.ACERTO_NOTA_FISCAL N ON N.ID_ACERTO = A.ID_ACERTO"
         " JOIN KORVU_PECX.Z ON 1 = 1"},
        {"package routines, short and with their owner, and an owner's function",
         "SELECT PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL, SYSDATE), KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:S),"
         " KORVU_FIN.VALOR_INDICE(1) FROM T",
         "SELECT pkg_titulo_receber_valor_aberto(T.SEQUENCIAL, korvu_sysdate()), korvu_fin_pkg_titulo_pagar_valor_aberto(:S),"
         " korvu_fin_valor_indice(1) FROM T",
         "SELECT pkg_titulo_receber.valor_aberto(T.SEQUENCIAL, ora.korvu_sysdate()), pkg_titulo_pagar.valor_aberto(:S),"
         " korvu_fin.valor_indice(1) FROM T"},
        {"a routine without parentheses", "select KORVU.PKG_KORVU.Get_Empresa EMPRESA from dual",
         "select korvu_pkg_korvu_get_empresa() EMPRESA from dual", "select pkg_korvu.get_empresa() EMPRESA from dual"},
        {"Oracle's built-ins, and the server's own aggregates",
         "SELECT TO_CHAR(T.DATA, 'DD/MM/YYYY'), Substr(T.NOME, 1, 3), TRUNC(SYSDATE) - 30, LPAD(T.NUMERO, 8, '0'),"
         " COUNT(*), SUM(T.VALOR), COALESCE(T.A, 0) FROM T",
         "SELECT TO_CHAR(T.DATA, 'DD/MM/YYYY'), Substr(T.NOME, 1, 3), korvu_sub(TRUNC(korvu_sysdate()) , 30), LPAD(T.NUMERO, 8, '0'),"
         " COUNT(*), SUM(T.VALOR), COALESCE(T.A, 0) FROM T",
         "SELECT ora.to_char(T.DATA, 'DD/MM/YYYY'), ora.substr(T.NOME, 1, 3), ora.korvu_sub(ora.trunc(ora.korvu_sysdate()) , 30),"
         " ora.lpad(T.NUMERO, 8, '0'), COUNT(*), SUM(T.VALOR), COALESCE(T.A, 0) FROM T"},
        {"DECODE", "SELECT DECODE(T.TIPO, 'R', 1, 'P', 2, 0) FROM T", "SELECT DECODE(T.TIPO, 'R', 1, 'P', 2, 0) FROM T",
         "SELECT CASE WHEN T.TIPO IS NOT DISTINCT FROM 'R' THEN 1 WHEN T.TIPO IS NOT DISTINCT FROM 'P' THEN 2 ELSE 0 END FROM T"},
        {"DECODE nested, without a default", "SELECT DECODE(A,1,DECODE(B,2,'x')) FROM T",
         "SELECT DECODE(A,1,DECODE(B,2,'x')) FROM T",
         "SELECT CASE WHEN A IS NOT DISTINCT FROM 1 THEN CASE WHEN B IS NOT DISTINCT FROM 2 THEN 'x' END END FROM T"},
        {"DECODE of an expression in a sum", "SELECT DECODE(A || B, 'xy', 1) + 1 FROM T",
         "SELECT korvu_add(DECODE(korvu_concat(A , B), 'xy', 1) , 1) FROM T",
         "SELECT ora.korvu_add(CASE WHEN ora.korvu_concat(ora.texto(A) , ora.texto(B)) IS NOT DISTINCT FROM 'xy' THEN 1 END , 1) FROM T"},
        {"a derived table gets a name", "SELECT COUNT(*) FROM (SELECT A FROM T WHERE ROWNUM <= 5)",
         "SELECT COUNT(*) FROM (SELECT A FROM T LIMIT 5)", "SELECT COUNT(*) FROM (SELECT A FROM T LIMIT 5) korvu_d1"},
        {"derived tables with their names keep them",
         "SELECT X.A FROM (SELECT A FROM T) X, (SELECT B FROM U) JOIN (SELECT C FROM V) W ON 1 = 1 WHERE X.A IN (SELECT A FROM T)",
         "SELECT X.A FROM (SELECT A FROM T) X, (SELECT B FROM U) JOIN (SELECT C FROM V) W ON 1 = 1 WHERE X.A IN (SELECT A FROM T)",
         "SELECT X.A FROM (SELECT A FROM T) X, (SELECT B FROM U) korvu_d1 JOIN (SELECT C FROM V) W ON 1 = 1 WHERE X.A IN (SELECT A FROM T)"},
        {"a DATE literal", "SELECT DATE '2024-03-05' + 1 FROM DUAL", "SELECT  korvu_add('2024-03-05' , 1) FROM DUAL",
         "SELECT  ora.korvu_add(TIMESTAMP '2024-03-05' , 1) FROM DUAL"},
        {"what the embedded database writes its own way: IFNULL, temp., LIMIT",
         "SELECT IFNULL(T.A, 0) FROM temp.LISTA T WHERE T.B = 1 ORDER BY T.A LIMIT 3",
         "SELECT IFNULL(T.A, 0) FROM temp.LISTA T WHERE T.B = 1 ORDER BY T.A LIMIT 3",
         "SELECT ora.nvl(T.A, 0) FROM pg_temp.LISTA T WHERE T.B = 1 ORDER BY T.A LIMIT 3"},
        {"a work table of the connection",
         "CREATE TEMP TABLE WORK_X (documento VARCHAR2(10) NOT NULL, valor NUMBER(12,2), n NUMBER, DATA DATE, texto CLOB)",
         "CREATE TEMP TABLE WORK_X (documento VARCHAR2(10) NOT NULL, valor NUMBER(12,2), n NUMBER, DATA DATE, texto CLOB)",
         "CREATE TEMP TABLE WORK_X (documento VARCHAR(10) NOT NULL, valor NUMERIC(12,2), n NUMERIC, DATA TIMESTAMP(0), texto TEXT)"},
        {"its index", "CREATE INDEX temp.AK_WORK_X ON WORK_X (DOCUMENTO)", "CREATE INDEX temp.AK_WORK_X ON WORK_X (DOCUMENTO)",
         "CREATE INDEX AK_WORK_X ON WORK_X (DOCUMENTO)"},
        {"a quoted name in Oracle's case is the plain name, which the server keeps in lower case",
         "SELECT X.\"CODIGO_FORNECEDOR\", \"Cidade\", \"Razão Social\", \"A_1$#\", \"A B\", \"1A\" FROM T X"
         " WHERE \"RAZAO_SOCIAL\" = 'O \"RAZAO_SOCIAL\"' ORDER BY \"RAZAO_SOCIAL\"",
         "SELECT X.\"CODIGO_FORNECEDOR\", \"Cidade\", \"Razão Social\", \"A_1$#\", \"A B\", \"1A\" FROM T X"
         " WHERE \"RAZAO_SOCIAL\" = 'O \"RAZAO_SOCIAL\"' ORDER BY \"RAZAO_SOCIAL\"",
         "SELECT X.\"codigo_fornecedor\", \"Cidade\", \"Razão Social\", \"a_1$#\", \"A B\", \"1A\" FROM T X"
         " WHERE \"razao_social\" = 'O \"RAZAO_SOCIAL\"' ORDER BY \"razao_social\""},
        {"the types of a CAST", "SELECT CAST(A AS NUMBER(15,2)), CAST(B AS VARCHAR2(10)) FROM T",
         "SELECT CAST(A AS NUMBER(15,2)), CAST(B AS VARCHAR2(10)) FROM T",
         "SELECT CAST(A AS NUMERIC(15,2)), CAST(B AS VARCHAR(10)) FROM T"},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QList<Statement> list = OracleDialect::Translate(QString::fromUtf8(row.oracle));
        // One statement in gives one statement out, and the assertion also guards list[0] below.
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].sql.toStdString(), std::string(row.sqlite));
        // The same text again for the other target: what SQLite runs through registered functions
        // may have to be written out for the server, as DECODE becomes a CASE with IS NOT DISTINCT
        // FROM, under which two nulls match as they do in Oracle's DECODE.
        const QList<Statement> servidor = OracleDialect::Translate(QString::fromUtf8(row.oracle), OracleDialect::Target::Postgresql);
        ASSERT_EQ(servidor.size(), 1);
        EXPECT_EQ(servidor[0].sql.toStdString(), std::string(row.postgresql ? row.postgresql : row.sqlite));
    }
}

TEST_F(OracleDialectTest, PositionalParameterIsANamedParameterForSqlite)
{
    sqlite3_stmt* st = nullptr;
    // SQLite takes :1 as a name, not as a position, so three markers make two parameters, numbered
    // in the order they first appear. This lets the dialect leave Oracle's :1 as written and
    // RunSqlite find its value under the key "1".
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT :1 + :2, :1", -1, &st, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_bind_parameter_count(st), 2);
    EXPECT_EQ(sqlite3_bind_parameter_index(st, ":1"), 1);
    EXPECT_EQ(sqlite3_bind_parameter_index(st, ":2"), 2);
    sqlite3_finalize(st);
}

// ----- blocks, COMMIT, ROLLBACK

struct BlockRow {
    const char* name;
    const char* oracle;
    // In the order they must run. The values stand for kind, sql, assignTo and returnsRows; an
    // empty list means there is nothing to run, as for BEGIN NULL; END;.
    std::vector<Statement> expected;
};

TEST_F(OracleDialectTest, BlocksBecomeStatementLists)
{
    using K = Statement::Kind;
    // A procedure call is written as a SELECT yet has returnsRows false, so its null is not taken
    // for a result, while an assignment has it true and its target, without the colon, in
    // assignTo. SET ROLE gives an empty list here, unlike on the server. RETURNING makes an INSERT
    // return rows, but not when the word is only a quoted text.
    const std::vector<BlockRow> rows = {
        {"procedure call", "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;",
         {{K::Sql, "SELECT korvu_pkg_korvu_set_empresa(:empresa)", "", false}}},
        {"procedure without arguments", "BEGIN KORVU.SET_NLS_PARAMETERS; END;",
         {{K::Sql, "SELECT korvu_set_nls_parameters()", "", false}}},
        {"procedures of the master database", "BEGIN KORVU.PKG_RPL.LIGA@MASTER; korvu_ven.pkg_lote.atualiza@master(:id); END;",
         {{K::Sql, "SELECT master_korvu_pkg_rpl_liga()", "", false}, {K::Sql, "SELECT master_korvu_ven_pkg_lote_atualiza(:id)", "", false}}},
        {"call and DML joined without line breaks",
         "BEGIN  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
         {{K::Sql, "SELECT korvu_fis_pkg_inconsistencia_contabil_zera_inconsistencia()", "", false},
          {K::Sql, "DELETE FROM KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO", "", false}}},
        {"call and commit",
         "begin\nkorvu_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:p_id_tabela_rateio, :p_sequencial_titulo_pagar);\ncommit;\nend;",
         {{K::Sql, "SELECT korvu_ger_pkg_tabela_rateio_item_incluir_custo_titulo_pagar(:p_id_tabela_rateio, :p_sequencial_titulo_pagar)", "", false},
          {K::Commit, "", "", false}}},
        {"assignment", "BEGIN :resultado := KORVU.PKG_KORVU.GET_EMPRESA; END;",
         {{K::Sql, "SELECT korvu_pkg_korvu_get_empresa()", "resultado", true}}},
        {"assignment of an expression", "BEGIN :x := NVL(:y, 0) / 2; END;",
         {{K::Sql, "SELECT korvu_div(NVL(:y, 0) , 2)", "x", true}}},
        {"NULL statement", "BEGIN NULL; END;", {}},
        {"rollback inside", "BEGIN UPDATE T SET A = 1; ROLLBACK; END;",
         {{K::Sql, "UPDATE T SET A = 1", "", false}, {K::Rollback, "", "", false}}},
        {"COMMIT", "COMMIT", {{K::Commit, "", "", false}}},
        {"commit work;", "commit work;", {{K::Commit, "", "", false}}},
        {"ROLLBACK", "ROLLBACK", {{K::Rollback, "", "", false}}},
        {"SET ROLE has nothing to run", "SET ROLE KORVU_USER IDENTIFIED BY segredo", {}},
        {"select returns rows", "SELECT 1 FROM DUAL", {{K::Sql, "SELECT 1 FROM DUAL", "", true}}},
        {"an insert returning its new key returns rows", "INSERT INTO T (A) SELECT B FROM U WHERE C = :C RETURNING ID",
         {{K::Sql, "INSERT INTO T (A) SELECT B FROM U WHERE C = :C RETURNING ID", "", true}}},
        {"RETURNING inside a subquery's text is no RETURNING of the statement", "UPDATE T SET A = (SELECT 'RETURNING' FROM DUAL)",
         {{K::Sql, "UPDATE T SET A = (SELECT 'RETURNING' FROM DUAL)", "", false}}},
    };
    for (const BlockRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QList<Statement> got = OracleDialect::Translate(QString::fromUtf8(row.oracle));
        // The sizes have to agree before the loop, which reads both lists by the same index.
        ASSERT_EQ(got.size(), qsizetype(row.expected.size()));
        for (int i = 0; i < got.size(); ++i) {
            // Cast to int so that a failure shows the kind as a plain number.
            EXPECT_EQ(int(got[i].kind), int(row.expected[i].kind));
            EXPECT_EQ(got[i].sql.toStdString(), row.expected[i].sql.toStdString());
            EXPECT_EQ(got[i].assignTo.toStdString(), row.expected[i].assignTo.toStdString());
            EXPECT_EQ(got[i].returnsRows, row.expected[i].returnsRows);
        }
    }
}

// The server runs a block as the embedded database does, one statement after another; its
// procedures are functions of their package's schema.
TEST_F(OracleDialectTest, BlocksBecomeStatementListsForTheServer)
{
    using K = Statement::Kind;
    // This routine has its server name given outright, in contrast to those whose server name is
    // made from the Oracle one. It is the function the SET ROLE row expects to be called, with the
    // role and the password as two text arguments.
    OracleDialect::RegisterServerRoutine(QStringLiteral("KORVU.SET_ROLE"), QStringLiteral("korvu.set_role"));
    // The server's name drops the owner of a package and keeps the package as schema:
    // KORVU.PKG_KORVU.SET_EMPRESA becomes pkg_korvu.set_empresa. A routine outside a package keeps
    // its owner, as korvu.set_nls_parameters does, and one @MASTER gets master_ before the schema.
    // For SQLite the whole path is joined with underscores instead.
    const std::vector<BlockRow> rows = {
        {"procedure call", "BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;",
         {{K::Sql, "SELECT pkg_korvu.set_empresa(:empresa)", "", false}}},
        {"procedure without arguments", "BEGIN KORVU.SET_NLS_PARAMETERS; END;",
         {{K::Sql, "SELECT korvu.set_nls_parameters()", "", false}}},
        {"procedures of the master database", "BEGIN KORVU.PKG_RPL.LIGA@MASTER; korvu_ven.pkg_lote.atualiza@master(:id); END;",
         {{K::Sql, "SELECT master_pkg_rpl.liga()", "", false}, {K::Sql, "SELECT master_pkg_lote.atualiza(:id)", "", false}}},
        {"call and DML joined without line breaks",
         "BEGIN  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
         {{K::Sql, "SELECT pkg_inconsistencia_contabil.zera_inconsistencia()", "", false},
          {K::Sql, "DELETE FROM KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO", "", false}}},
        {"call and commit",
         "begin\nkorvu_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:p_id_tabela_rateio, :p_sequencial_titulo_pagar);\ncommit;\nend;",
         {{K::Sql, "SELECT pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:p_id_tabela_rateio, :p_sequencial_titulo_pagar)", "", false},
          {K::Commit, "", "", false}}},
        {"assignment", "BEGIN :resultado := KORVU.PKG_KORVU.GET_EMPRESA; END;",
         {{K::Sql, "SELECT pkg_korvu.get_empresa()", "resultado", true}}},
        {"assignment of an expression", "BEGIN :x := NVL(:y, 0) / 2; END;",
         {{K::Sql, "SELECT ora.korvu_div(ora.nvl(:y, 0) , 2)", "x", true}}},
        {"assignment of a routine's value", "BEGIN :valor := KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:titulo, SYSDATE); END;",
         {{K::Sql, "SELECT pkg_titulo_receber.valor_aberto(:titulo, ora.korvu_sysdate())", "valor", true}}},
        {"NULL statement", "BEGIN NULL; END;", {}},
        {"rollback inside", "BEGIN UPDATE T SET A = 1; ROLLBACK; END;",
         {{K::Sql, "UPDATE T SET A = 1", "", false}, {K::Rollback, "", "", false}}},
        {"SET ROLE checks the role's password on the server",
         "SET ROLE KORVU_USER IDENTIFIED BY segredo",
         {{K::Sql, "SELECT korvu.set_role('KORVU_USER', 'segredo')", "", false}}},
        {"an insert returning its new key returns rows", "INSERT INTO T (A) SELECT B FROM U WHERE C = :C RETURNING ID",
         {{K::Sql, "INSERT INTO T (A) SELECT B FROM U WHERE C = :C RETURNING ID", "", true}}},
    };
    for (const BlockRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The target is the only change against the test above; kinds, order, assigned names and
        // returnsRows are expected to follow the same rules.
        const QList<Statement> got = OracleDialect::Translate(QString::fromUtf8(row.oracle), OracleDialect::Target::Postgresql);
        ASSERT_EQ(got.size(), qsizetype(row.expected.size()));
        for (int i = 0; i < got.size(); ++i) {
            EXPECT_EQ(int(got[i].kind), int(row.expected[i].kind));
            EXPECT_EQ(got[i].sql.toStdString(), row.expected[i].sql.toStdString());
            EXPECT_EQ(got[i].assignTo.toStdString(), row.expected[i].assignTo.toStdString());
            EXPECT_EQ(got[i].returnsRows, row.expected[i].returnsRows);
        }
    }
}

TEST_F(OracleDialectTest, BlocksRunInOrder)
{
    // These runs share one database and g_empresa, so their order matters: the call sets 5 and the
    // next query has to read it back instead of SetUp's 1. The call alone answers "<nothing>", as
    // it returns no rows.
    EXPECT_EQ(Run("BEGIN KORVU.PKG_KORVU.SET_EMPRESA(:empresa); END;", {{"EMPRESA", 5}}).toStdString(), "<nothing>");
    EXPECT_EQ(Run("select KORVU.PKG_KORVU.Get_Empresa EMPRESA from dual").toStdString(), "5");
    // Two statements without a line break between them: SetUp leaves one row in the table, and the
    // 0 counted below shows that the DELETE after the call ran as well.
    EXPECT_EQ(Run("BEGIN  KORVU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                  "  DELETE KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO;END;")
                  .toStdString(),
              "<nothing>");
    EXPECT_EQ(Run("SELECT COUNT(*) FROM KORVU_FIS.INCONSISTENCIA_CONTABILIZACAO").toStdString(), "0");
}

// ----- refusals

struct RefusedRow {
    const char* name;
    const char* oracle;
    // A piece that must occur in the message, so the rest of the wording is free. Some are SQL
    // words as written, others Portuguese phrases of the message, such as "mais de um comando".
    const char* construct;  // the error names it
};

// A construct the dialect does not carry over has to raise EDatabaseError and not go on to the
// database, where it could fail obscurely or mean something else.
TEST_F(OracleDialectTest, UnsupportedConstructsAreRefusedByName)
{
    // Several ROWNUM rows show where a LIMIT would not mean the same. It cuts the finished result,
    // so beside COUNT(*) it would cut the single counted row and not the rows counted, beside
    // DISTINCT it would act after the duplicates are gone, and with OR it would also cut the rows
    // of the other branch. ROWNUM = 2 and > 1 are true for no row in Oracle, as the first row
    // never passes and so none becomes the second.
    const std::vector<RefusedRow> rows = {
        {"outer join (+)", "SELECT * FROM A, B WHERE A.X = B.X(+)", "(+)"},
        {"outer join ( + )", "SELECT * FROM A, B WHERE A.X = B.X ( + )", "(+)"},
        {"DECLARE", "DECLARE X NUMBER; BEGIN NULL; END;", "DECLARE"},
        {"IF", "BEGIN IF 1 = 1 THEN NULL; END IF; END;", "IF"},
        {"FOR loop", "BEGIN FOR R IN (SELECT 1 FROM DUAL) LOOP NULL; END LOOP; END;", "FOR"},
        {"LOOP", "BEGIN LOOP NULL; END LOOP; END;", "LOOP"},
        {"EXCEPTION", "BEGIN X.Y; EXCEPTION WHEN OTHERS THEN NULL; END;", "EXCEPTION"},
        {"cursor", "BEGIN OPEN C; END;", "OPEN"},
        {"nested block", "BEGIN BEGIN NULL; END; END;", "BEGIN"},
        {"SELECT INTO in a block", "BEGIN SELECT 1 INTO :x FROM DUAL; END;", "SELECT"},
        {"SELECT INTO", "SELECT X INTO :Y FROM DUAL", "INTO"},
        {"block without END", "BEGIN X.Y;", "END"},
        {"named arguments", "BEGIN X.Y(P => 1); END;", "=>"},
        {"ROWNUM in an expression", "SELECT ROWNUM + 1 FROM DUAL", "ROWNUM"},
        {"ROWNUM > n", "SELECT A FROM T WHERE ROWNUM > 1", "ROWNUM"},
        {"ROWNUM = 2", "SELECT A FROM T WHERE ROWNUM = 2", "ROWNUM"},
        {"ROWNUM after OR", "SELECT A FROM T WHERE A = 1 OR ROWNUM = 1", "ROWNUM"},
        {"ROWNUM with OR", "SELECT A FROM T WHERE ROWNUM = 1 AND A = 1 OR B = 2", "OR"},
        {"ROWNUM in a compound query", "SELECT 1 FROM A UNION SELECT 1 FROM B WHERE ROWNUM = 1", "UNION"},
        {"ROWNUM in ORDER BY", "SELECT A FROM T ORDER BY ROWNUM", "ROWNUM"},
        {"ROWNUM with an aggregate", "SELECT COUNT(*) FROM T WHERE ROWNUM <= 10", "COUNT"},
        {"ROWNUM with DISTINCT", "SELECT DISTINCT A FROM T WHERE ROWNUM <= 10", "DISTINCT"},
        {"ROWNUM in DELETE", "DELETE FROM T WHERE A = 1 AND ROWNUM = 1", "DELETE"},
        {"database link", "SELECT * FROM T@LINK", "@"},
        {"master link without a schema", "SELECT * FROM T@MASTER", "database link sem esquema"},
        {"two statements", "SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "mais de um comando"},
        {"CONNECT BY", "SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3", "CONNECT BY"},
        {"RETURNING", "INSERT INTO T (A) VALUES (1) RETURNING A INTO :A", "RETURNING"},
        {"RETURNING in a query", "SELECT A FROM T RETURNING", "RETURNING"},
        {"q-quote", "SELECT q'[x]' FROM DUAL", "Q'"},
        {"MERGE", "MERGE INTO T USING U ON (T.A = U.A) WHEN MATCHED THEN UPDATE SET B = 1", "MERGE"},
        {"ROWID", "SELECT ROWID FROM T", "ROWID"},
        {"CAST AS DATE", "SELECT CAST(X AS DATE) FROM T", "CAST"},
        {"EXTRACT", "SELECT EXTRACT(YEAR FROM SYSDATE) FROM DUAL", "EXTRACT"},
        {"INTERVAL", "SELECT SYSDATE + INTERVAL '1' DAY FROM DUAL", "INTERVAL"},
        {"assignment outside a block", "SELECT :x := 1 FROM DUAL", ":="},
        {"unterminated string", "SELECT 'abc FROM DUAL", "aspas"},
    };
    for (const RefusedRow& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            // The list returned is of no interest: reaching the next line means that nothing was
            // refused. ADD_FAILURE records that and lets the remaining rows run, where FAIL would
            // end the test.
            OracleDialect::Translate(QString::fromUtf8(row.oracle));
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message.contains(QString::fromUtf8(row.construct))) << e.Message.toStdString();
        }
    }
}

// What the embedded database refuses the server refuses too, by the same name, and the message
// says which database it is for.
TEST_F(OracleDialectTest, TheServerRefusesByNameWhatTheEmbeddedDatabaseRefuses)
{
    // DECODE of two arguments is listed only here: the server's CASE needs at least one pair of a
    // value and its result to make a WHEN, while for SQLite DECODE stays a function call.
    const std::vector<RefusedRow> rows = {
        {"outer join (+)", "SELECT * FROM A, B WHERE A.X = B.X(+)", "(+)"},
        {"DECLARE", "DECLARE X NUMBER; BEGIN NULL; END;", "DECLARE"},
        {"IF", "BEGIN IF 1 = 1 THEN NULL; END IF; END;", "IF"},
        {"ROWNUM > n", "SELECT A FROM T WHERE ROWNUM > 1", "ROWNUM"},
        {"database link", "SELECT * FROM T@LINK", "@"},
        {"CONNECT BY", "SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3", "CONNECT BY"},
        {"RETURNING INTO", "INSERT INTO T (A) VALUES (1) RETURNING A INTO :A", "RETURNING"},
        {"ROWID", "SELECT ROWID FROM T", "ROWID"},
        {"MERGE", "MERGE INTO T USING U ON (T.A = U.A) WHEN MATCHED THEN UPDATE SET B = 1", "MERGE"},
        {"DECODE of two arguments", "SELECT DECODE(A, 1) FROM T", "DECODE"},
        {"two statements", "SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "mais de um comando"},
    };
    for (const RefusedRow& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            OracleDialect::Translate(QString::fromUtf8(row.oracle), OracleDialect::Target::Postgresql);
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message.contains(QString::fromUtf8(row.construct))) << e.Message.toStdString();
            // Both have to hold: the construct's name and the words that tell the server's refusal
            // from the embedded database's.
            EXPECT_TRUE(e.Message.contains(QLatin1String("no servidor"))) << e.Message.toStdString();
        }
    }
    // a refusal for the server leaves the embedded database's wording as it was
    try {
        // Without a target Translate works for SQLite. Coming after the server's refusals, this
        // also shows that the target of one call does not linger in the next.
        OracleDialect::Translate(QStringLiteral("SELECT ROWID FROM T"));
        ADD_FAILURE() << "not refused";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message.contains(QLatin1String("embutido"))) << e.Message.toStdString();
    }
}

TEST_F(OracleDialectTest, RefusalDoesNotShowTheStatement)
{
    try {
        // The (+) gets the statement refused, and the odd column name would show at once if the
        // message quoted the select list. The message may name the construct but not the text
        // around it.
        OracleDialect::Translate(QStringLiteral("SELECT senha_secreta FROM A, B WHERE A.X = B.X(+)"));
        // Not being refused must fail too, since the check below would then never run.
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.Message.contains(QLatin1String("senha_secreta")));
    }
}

// ----- functions

struct FunctionRow {
    // Goes into SELECT %1 FROM DUAL and through the dialect, so it may hold operators too: (0 - 7)
    // || 'a' runs as a korvu_concat over a korvu_sub.
    const char* expr;
    QString expected;  // "ERROR" prefix: the call fails
};

// Numbers are rounded as decimals: 2.675 gives 2.68, though the nearest double lies just below and
// would give 2.67. Halves go away from zero, -2.5 to -3, and noon rounds a date up to the next
// day. TO_CHAR keeps a place for the sign, so 3 under eight zeros takes nine characters; FM drops
// that place, and a number too long for its mask fills the width with #, eight of them for
// 999G999.
TEST_F(OracleDialectTest, OracleFunctions)
{
    // Empty results are null, as in SUBSTR('ABC', 5) or TRIM of blanks. INSTR counts from 1: from
    // position 3 the second OR of CORPORATE FLOOR is at 14, the first being at 5, and a negative
    // start searches backwards. DECODE takes two nulls as equal and compares a text with a number
    // by value, so '05' matches 5, but 'A' does not match 'a'. Positions and lengths count
    // characters, so LENGTH('ação') is 4.
    const std::vector<FunctionRow> rows = {
        {"NVL(NULL, 5)", "5"},
        {"NVL(1, 5)", "1"},
        {"NVL2(NULL, 'a', 'b')", "b"},
        {"DECODE('B', 'A', 1, 'B', 2, 0)", "2"},
        {"DECODE('Z', 'A', 1, 0)", "0"},
        {"DECODE(1, 2, 3)", "<NULL>"},
        {"DECODE(NULL, NULL, 'nulo', 'x')", "nulo"},
        {"DECODE('05', 0, 'zero', 5, 'cinco', 'outro')", "cinco"},
        {"DECODE(:VALOR, NULL, 0, :VALOR)", "0"},
        {"TRUNC(10.759, 2)", "10.75"},
        {"TRUNC(-10.75)", "-10"},
        {"TRUNC(1234.5, -2)", "1200"},
        {"TRUNC(TO_DATE('15/03/2024 13:45:10', 'DD/MM/YYYY HH24:MI:SS'))", "2024-03-15"},
        {"TRUNC('2024-03-15 13:45:10', 'MM')", "2024-03-01"},
        {"TRUNC('2024-03-15', 'YYYY')", "2024-01-01"},
        {"TRUNC('abc')", "ERROR"},
        {"ROUND(2.675, 2)", "2.68"},
        {"ROUND(1.005, 2)", "1.01"},
        {"ROUND(-2.5)", "-3"},
        {"ROUND(1234.5678, -2)", "1200"},
        {"ROUND(10.75 * 3, 1)", "32.3"},
        {"ROUND('2024-03-15 12:00:00')", "2024-03-16"},
        {"TO_CHAR(1234.5, '999G999D99')", "   1.234,50"},
        {"TO_CHAR(-1234.5, 'FM99G999G990D00')", "-1.234,50"},
        {"TO_CHAR(0.5, 'FM99G999G990D00')", "0,50"},
        {"TO_CHAR(1234567.891, 'FM99G999G990D00')", "1.234.567,89"},
        {"TO_CHAR(3, '00000000')", " 00000003"},
        {"TO_CHAR(5, '09')", " 05"},
        {"TO_CHAR(5, 'FM09')", "05"},
        {"TO_CHAR(1.23456, 'FM9990D00000')", "1,23456"},
        {"TO_CHAR(1.5, 'FM9990D000')", "1,500"},
        {"TO_CHAR(1234567, '999G999')", "########"},
        {"TO_CHAR(123, 'FM999999999999000000000000000000')", "000000000000000123"},
        {"TO_CHAR(1.5, 'FM999D99')", "1,5"},
        {"TO_CHAR(0.5, '999D99')", "    ,50"},
        {"TO_CHAR(0, '999')", "   0"},
        {"TO_CHAR(1234.5, '9999.99')", " 1234.50"},
        {"TO_CHAR(1234.5, '9999D99', 'NLS_NUMERIC_CHARACTERS=''.,''')", " 1234.50"},
        {"TO_CHAR(1.5)", "1,5"},
        {"TO_CHAR(0.25)", ",25"},
        {"TO_CHAR(1234)", "1234"},
        {"TO_CHAR(1, '9EEEE')", "ERROR"},
        {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'DD/MM/YYYY')", "05/03/2024"},
        {"TO_CHAR('2024-03-05 14:07:09', 'HH24:MI:SS')", "14:07:09"},
        {"TO_CHAR('2024-03-05', 'YYYYMMDD')", "20240305"},
        {"TO_CHAR('2024-03-05', 'MM')", "03"},
        {"TO_CHAR('2024-03-05', 'DD \"de\" FMMonth \"de\" YYYY')", "05 de Março de 2024"},
        {"TO_CHAR('2024-03-05', 'DY')", "TER"},
        {"TO_CHAR('2024-03-05', 'FMDD/MM/YY')", "5/3/24"},
        {"TO_CHAR('2024-03-05 14:07:09', 'DD/MM/YYYY HH:MI AM')", "05/03/2024 02:07 PM"},
        {"TO_CHAR('2024-03-05')", "05/03/2024"},
        {"TO_CHAR('abc')", "abc"},
        {"TO_CHAR('0001')", "0001"},
        {"TO_CHAR('12.50')", "12,5"},
        {"TO_CHAR('2024-03-05', 'XX')", "ERROR"},
        {"TO_DATE('05-03-2024', 'DD-MM-YYYY')", "2024-03-05"},
        {"TO_DATE('05/03/2024', 'DD-MM-YYYY')", "2024-03-05"},
        {"TO_DATE('20240305', 'YYYYMMDD')", "2024-03-05"},
        {"TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS')", "2024-03-05 14:07:09"},
        {"TO_DATE('05/MAR/2024', 'DD/MON/YYYY')", "2024-03-05"},
        {"TO_DATE('05/03/24', 'DD/MM/RR')", "2024-03-05"},
        {"TO_DATE('05/03/2024')", "2024-03-05"},
        {"TO_DATE('2024-03-05 10:00:00')", "2024-03-05 10:00:00"},
        {"TO_DATE('31/02/2024', 'DD/MM/YYYY')", "ERROR"},
        {"TO_DATE('05/03/2024 99', 'DD/MM/YYYY')", "ERROR"},
        {"TO_DATE('')", "<NULL>"},
        {"TO_NUMBER('1234,56')", "1234.56"},
        {"TO_NUMBER('12.50')", "12.5"},
        {"TO_NUMBER('42')", "42"},
        {"TO_NUMBER('1.234,56', '9G999D99')", "1234.56"},
        {"TO_NUMBER('abc')", "ERROR"},
        {"SUBSTR('ABCDEF', 0, 2)", "AB"},
        {"SUBSTR('ABCDEF', 1, 2)", "AB"},
        {"SUBSTR('ABCDEF', 2)", "BCDEF"},
        {"SUBSTR('ABCDEF', -2)", "EF"},
        {"SUBSTR('ABCDEF', -3, 2)", "DE"},
        {"SUBSTR('ABC', 5)", "<NULL>"},
        {"SUBSTR('ABC', 1, 0)", "<NULL>"},
        {"SUBSTR('ABC', -5)", "<NULL>"},
        {"SUBSTR('ÇÃO', 2, 1)", "Ã"},
        {"SUBSTR(12345, 2, 3)", "234"},
        {"INSTR('CORPORATE FLOOR', 'OR')", "2"},
        {"INSTR('CORPORATE FLOOR', 'OR', 3, 2)", "14"},
        {"INSTR('CORPORATE FLOOR', 'OR', -3, 2)", "2"},
        {"INSTR('ABC', 'Z')", "0"},
        {"INSTR('ABCB', 'B', 3)", "4"},
        {"LPAD('7', 3, '0')", "007"},
        {"LPAD('12345', 3)", "123"},
        {"LPAD('X', 4)", "   X"},
        {"RPAD('AB', 5, '*')", "AB***"},
        {"RPAD('AB', 0)", "<NULL>"},
        {"UPPER('ação')", "AÇÃO"},
        {"LOWER('AÇÃO')", "ação"},
        {"GREATEST(1, 5, 3)", "5"},
        {"LEAST('b', 'a')", "a"},
        {"CHR(65)", "A"},
        {"MOD(7, 3)", "1"},
        {"MOD(7, 0)", "7"},
        {"ADD_MONTHS('2024-01-31', 1)", "2024-02-29"},
        {"ADD_MONTHS('2024-01-15 10:30:00', -1)", "2023-12-15 10:30:00"},
        {"LAST_DAY('2024-02-10')", "2024-02-29"},
        {"REPLACE('a-b-c', '-')", "abc"},
        {"REPLACE('a-b-c', '-', NULL)", "abc"},
        {"REPLACE('a-b-c', '-', '+')", "a+b+c"},
        {"TRANSLATE('123.456-78', '.-', '')", "<NULL>"},
        {"TRANSLATE('123.456-78', '0123456789.-', '0123456789')", "12345678"},
        {"INITCAP('JOÃO DA SILVA')", "João Da Silva"},
        {"TRIM('   ')", "<NULL>"},
        {"TRIM('  a  ')", "a"},
        {"LTRIM('00123', '0')", "123"},
        {"RTRIM('abc  ')", "abc"},
        {"LENGTH('ação')", "4"},
        {"LENGTH(TRIM(' '))", "<NULL>"},
        // Texts of plain ASCII and integers take a path of their own; every other value the general one.
        {"'Rua A' || ' ' || 12 || NULL", "Rua A 12"},
        {"'São' || ' ' || 'Paulo'", "São Paulo"},
        {"'x' || 1.5", "x1,5"},
        {"HEX('a' || CAST(x'C3' AS TEXT))", "61EFBFBD"},  // a broken UTF-8 sequence becomes U+FFFD, as before
        {"HEX('ç' || 'a')", "C3A761"},
        {"(0 - 7) || 'a'", "-7a"},
        {"NULL || NULL || ''", "<NULL>"},
        {"LPAD('123', 6, '0')", "000123"},
        {"LPAD('1234567', 4, '0')", "1234"},
        {"RPAD('ab', 5, 'xy')", "abxyx"},
        {"LPAD(42, 5)", "   42"},
        {"LPAD('ação', 6, '*')", "**ação"},
        {"RPAD('ação', 2)", "aç"},
        {"LPAD('abc', 2.9)", "ab"},
        {"LPAD('a', 0, '*')", "<NULL>"},
        {"LPAD('a', 40000, '*')", "<NULL>"},
        {"LPAD('a', 1000000000000000, '*')", "ERROR"},
        {"LPAD('a', 3, 7)", "77a"},
        {"TO_CHAR('20')", "20"},
        {"TO_CHAR('0001')", "0001"},
        {"TO_CHAR(-12)", "-12"},
        {"TO_CHAR(' 7 ')", "7"},
        {"TO_CHAR('1.5')", "1,5"},
        {"TO_CHAR('abc')", "abc"},
        {"TO_CHAR('2024-03-05')", "05/03/2024"},
        {"TO_CHAR('2024-03-05 14:30:00', 'HH24MI')", "1430"},
        {"TO_CHAR('2024-03-05', 'HH24MI')", "0000"},
        {"TO_CHAR('2024-03-05', 'DDMMYYYY')", "05032024"},
        {"TO_CHAR('2024-03-05 14:30:00', 'YYYYMMDD')", "20240305"},
        {"TO_CHAR('2024-02-30', 'YYYYMMDD')", "ERROR"},
        {"DECODE(341, 341, 'itau', 'outro')", "itau"},
        {"DECODE(341, 399, 'hsbc', 'outro')", "outro"},
        {"DECODE('01', '01', 'a', 'b')", "a"},
        {"DECODE('A', 'a', 1, 2)", "2"},
        {"DECODE('ção', 'ção', 'a', 'b')", "a"},
        {"DECODE('1', 1, 'número', 'texto')", "número"},
        {"DECODE(1, '1', 'a', 'b')", "a"},
        {"DECODE(1.0, 1, 'a', 'b')", "a"},
        {"LENGTH('abc')", "3"},
        {"LENGTH('ação')", "4"},
        {"LENGTH(12345)", "5"},
        {"LENGTH(1.5)", "3"},
    };
    for (const FunctionRow& row : rows) {
        SCOPED_TRACE(row.expr);
        // The expressions only compute, so unlike the statement rows they all share the one
        // database of the fixture.
        const QString got = Run(QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(row.expr)));
        // Only a refusal or a failed call is asked for, not which one: the mask '9EEEE' and the
        // date 31/02/2024 both just have to fail.
        if (row.expected == QLatin1String("ERROR"))
            EXPECT_TRUE(got.startsWith(QLatin1String("ERROR"))) << got.toStdString();
        else
            EXPECT_EQ(got.toStdString(), row.expected.toStdString());
    }
}

// NVL of a column runs as a CASE: Oracle's NVL, where the empty text is NULL, over every kind of
// value a column holds, in every place a query puts it.
TEST_F(OracleDialectTest, NvlOfAColumnIsOraclesNvl)
{
    // Row 1 holds ordinary values, row 2 an empty text, zeros and an empty blob, row 3 only nulls
    // beside its ID, and row 4 a blank, negatives, a very large real, an empty text as date and a
    // text in the blob column. Together they part what NVL must replace, null and '', from what
    // only looks empty: 0, ' ' and x''.
    Exec("CREATE TABLE KORVU_FIN.VALORES (ID INTEGER PRIMARY KEY, TEXTO VARCHAR(10), NUMERO NUMERIC, INTEIRO INTEGER,"
         "  REAL_ DOUBLE, DATA DATE, BINARIO BLOB);"
         "INSERT INTO KORVU_FIN.VALORES VALUES (1, 'abc', 10.5, 7, 2.5, '2024-03-05', x'00');"
         "INSERT INTO KORVU_FIN.VALORES VALUES (2, '', 0, 0, 0.0, '2024-03-06 14:00:00', x'');"
         "INSERT INTO KORVU_FIN.VALORES VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL);"
         "INSERT INTO KORVU_FIN.VALORES VALUES (4, ' ', -1, -3, 1e300, '', 'texto');");
    // NVL(TEXTO, 'x') = 'x' counts 2, rows 2 and 3. Sorting by NVL(TEXTO, 'zz') downwards puts
    // those two level at the top, and ID then picks 2. The two comparisons in an outer query
    // expect 0: a CASE, like a function's result, carries no column affinity, so the integer 7
    // does not equal the text '7', which a bare INTEGER column would match.
    const std::vector<RunRow> rows = {
        {"a text", "SELECT NVL(V.TEXTO, 'x') FROM KORVU_FIN.VALORES V WHERE ID = 1", {}, "abc"},
        {"the empty text is null", "SELECT NVL(V.TEXTO, 'x') FROM KORVU_FIN.VALORES V WHERE ID = 2", {}, "x"},
        {"null", "SELECT NVL(V.TEXTO, 'x') FROM KORVU_FIN.VALORES V WHERE ID = 3", {}, "x"},
        {"a blank is a value", "SELECT '[' || NVL(V.TEXTO, 'x') || ']' FROM KORVU_FIN.VALORES V WHERE ID = 4", {}, "[ ]"},
        {"zero is a value", "SELECT NVL(NUMERO, 5) FROM KORVU_FIN.VALORES WHERE ID = 2", {}, "0"},
        {"a decimal", "SELECT NVL(NUMERO, 5) FROM KORVU_FIN.VALORES WHERE ID = 1", {}, "10.5"},
        {"a negative integer", "SELECT NVL(INTEIRO, 5) FROM KORVU_FIN.VALORES WHERE ID = 4", {}, "-3"},
        {"a null number", "SELECT NVL(NUMERO, 5) FROM KORVU_FIN.VALORES WHERE ID = 3", {}, "5"},
        {"a real", "SELECT NVL(REAL_, 5) FROM KORVU_FIN.VALORES WHERE ID = 4", {}, "1.0e+300"},
        {"a date", "SELECT NVL(DATA, TO_DATE('01/01/2000', 'DD/MM/YYYY')) FROM KORVU_FIN.VALORES WHERE ID = 2", {},
         "2024-03-06 14:00:00"},
        {"a null date", "SELECT NVL(DATA, TO_DATE('01/01/2000', 'DD/MM/YYYY')) FROM KORVU_FIN.VALORES WHERE ID = 3", {},
         "2000-01-01"},
        {"an empty date text", "SELECT NVL(DATA, 'nenhuma') FROM KORVU_FIN.VALORES WHERE ID = 4", {}, "nenhuma"},
        {"an empty blob is a value", "SELECT LENGTH(NVL(BINARIO, 'x')) FROM KORVU_FIN.VALORES WHERE ID = 2", {}, "0"},
        {"the second argument as it is", "SELECT NVL(TEXTO, NUMERO) FROM KORVU_FIN.VALORES WHERE ID = 2", {}, "0"},
        {"the second argument null", "SELECT NVL(TEXTO, NULL) FROM KORVU_FIN.VALORES WHERE ID = 2", {}, "<NULL>"},
        {"nested", "SELECT NVL(V.TEXTO, NVL(V.DATA, 'z')) FROM KORVU_FIN.VALORES V WHERE ID = 4", {}, " "},
        {"nested, both empty", "SELECT NVL(V.TEXTO, NVL(V.NUMERO, 'z')) FROM KORVU_FIN.VALORES V WHERE ID = 3", {}, "z"},
        {"schema, table and column", "SELECT NVL(KORVU_FIN.VALORES.TEXTO, '-') FROM KORVU_FIN.VALORES WHERE ID = 3", {}, "-"},
        {"in a condition", "SELECT COUNT(*) FROM KORVU_FIN.VALORES WHERE NVL(TEXTO, 'x') = 'x'", {}, "2"},
        {"in arithmetic", "SELECT NVL(NUMERO, 0) + 1 FROM KORVU_FIN.VALORES WHERE ID = 1", {}, "11.5"},
        {"in a division", "SELECT NVL(NUMERO, 0) / 2 FROM KORVU_FIN.VALORES WHERE ID = 1", {}, "5.25"},
        {"grouped", "SELECT COUNT(DISTINCT NVL(TEXTO, '?')) FROM KORVU_FIN.VALORES", {}, "3"},
        {"ordered", "SELECT ID FROM KORVU_FIN.VALORES ORDER BY NVL(TEXTO, 'zz') DESC, ID", {}, "2"},
        {"a number compared with a text in an outer query, as the function compares it",
         "SELECT COUNT(*) FROM (SELECT NVL(INTEIRO, 0) N FROM KORVU_FIN.VALORES) WHERE N = '7'", {}, "0"},
        {"a text compared with a number in an outer query, as the function compares it",
         "SELECT COUNT(*) FROM (SELECT NVL(TEXTO, '7') N FROM KORVU_FIN.VALORES) WHERE N = 7", {}, "0"},
        {"one argument is refused", "SELECT NVL(TEXTO) FROM KORVU_FIN.VALORES", {}, "ERROR"},
    };
    for (const RunRow& row : rows) {
        SCOPED_TRACE(row.name);
        // These rows only read, so the one database with VALORES serves them all; renewing it as
        // the statement test does would drop the table.
        ExpectResult(row.expected, Run(QString::fromUtf8(row.oracle), row.params));
    }
    // Every column of every row, with its type: the CASE and the function give the same value.
    for (const char* coluna : {"TEXTO", "NUMERO", "INTEIRO", "REAL_", "DATA", "BINARIO"})
        for (int id = 1; id <= 4; ++id) {
            SCOPED_TRACE(std::string(coluna) + " " + std::to_string(id));
            QMap<QString, QVariant> none;
            // Run as it stands, nvl reaches the function the dialect registered, whereas the text
            // below goes through Translate, which writes a CASE for the same column.
            const QString funcao = RunSqlite(QStringLiteral("SELECT typeof(N) || ':' || quote(N) FROM (SELECT nvl(%1, 'x') N"
                                                            " FROM KORVU_FIN.VALORES WHERE ID = %2)")
                                                 .arg(QLatin1String(coluna))
                                                 .arg(id),
                                             none);
            // typeof and quote tell the integer 0 from the real 0.0 and an empty text from an
            // empty blob, so a fallback taken wrongly, or a type changed on the way, would show.
            // Six columns over four rows make 24 comparisons.
            const QString caso = Run(QStringLiteral("SELECT typeof(N) || ':' || quote(N) FROM (SELECT NVL(%1, 'x') N"
                                                    " FROM KORVU_FIN.VALORES WHERE ID = %2)")
                                         .arg(QLatin1String(coluna))
                                         .arg(id));
            EXPECT_EQ(caso.toStdString(), funcao.toStdString());
        }
}

// The functions that give one of their arguments (NVL, NVL2, DECODE, GREATEST, LEAST, TO_NUMBER of
// a number) copy it into their result's own buffer, which the next row reuses: each row reads its
// own value, texts growing and shrinking from row to row.
TEST_F(OracleDialectTest, AnArgumentGivenBackIsEachRowsOwn)
{
    // SUBSTR(TEXTO, 1, 400) gives the text whole, 290 characters being the longest, but makes the
    // argument something other than a column, so NVL stays a function call and does not become a
    // CASE. LEAST against 1000 gives NUMERO in each row that has one, the largest being 300.5.
    // GREATEST against a blank gives TEXTO, as hex digits sort after a blank, and null stays null.
    ConfereFormasPorLinha({
        {"NVL(SUBSTR(TEXTO, 1, 400), '-')", "coalesce(TEXTO, '-')"},
        {"NVL2(SUBSTR(TEXTO, 1, 400), SUBSTR(TEXTO, 2, 400), 'nulo')", "CASE WHEN TEXTO IS NULL THEN 'nulo' ELSE substr(TEXTO, 2) END"},
        {"DECODE(MOD(ID, 2), 0, SUBSTR(TEXTO, 1, 400), SUBSTR(TEXTO, 1, 10))",
         "CASE WHEN ID % 2 = 0 THEN TEXTO ELSE substr(TEXTO, 1, 10) END"},
        {"GREATEST(SUBSTR(TEXTO, 1, 400), ' ')", "CASE WHEN TEXTO IS NULL THEN NULL ELSE TEXTO END"},
        {"LEAST(NUMERO, 1000)", "NUMERO"},
        {"TO_NUMBER(NUMERO)", "NUMERO"},
    });
}

// Texts joined and padded are made in a buffer of the stack when short and elsewhere when long:
// each row reads its own, short and long ones one after another.
TEST_F(OracleDialectTest, JoinedAndPaddedTextsAreEachRowsOwn)
{
    // LPAD to 300 pads every text, the longest having 290 characters, while RPAD to 20 pads the
    // short ones and cuts the long ones. The expected padding is built without LPAD:
    // hex(zeroblob(300)) is 300 times 00, each replaced by one *. A null adds nothing to a join,
    // so row 5, whose TEXTO is null, reads "/5" in the first form, and row 12 reads 1212 in the
    // third.
    ConfereFormasPorLinha({
        {"TEXTO || '/' || ID", "coalesce(TEXTO, '') || '/' || ID"},
        {"SUBSTR(TEXTO, 1, 200) || SUBSTR(TEXTO, 1, 100)", "CASE WHEN TEXTO IS NULL THEN NULL ELSE substr(TEXTO, 1, 200) || substr(TEXTO, 1, 100) END"},
        {"ID || NULL || ID", "ID || ID"},
        {"LPAD(TEXTO, 300, '*')",
         "CASE WHEN TEXTO IS NULL THEN NULL WHEN length(TEXTO) >= 300 THEN substr(TEXTO, 1, 300)"
         " ELSE substr(replace(hex(zeroblob(300)), '00', '*'), 1, 300 - length(TEXTO)) || TEXTO END"},
        {"LPAD(ID, 14, '0')", "printf('%014d', ID)"},
        {"RPAD(TEXTO, 20, 'xy')",
         "CASE WHEN TEXTO IS NULL THEN NULL WHEN length(TEXTO) >= 20 THEN substr(TEXTO, 1, 20)"
         " ELSE TEXTO || substr('xyxyxyxyxyxyxyxyxyxy', 1, 20 - length(TEXTO)) END"},
    });
}

TEST_F(OracleDialectTest, RoutineNamesMatchWithoutRegardToCase)
{
    // The name is made by rule alone: lower case, each dot an underscore.
    EXPECT_EQ(OracleDialect::SqliteNameFor(QStringLiteral("KORVU.PKG_KORVU.SET_EMPRESA")).toStdString(),
              "korvu_pkg_korvu_set_empresa");
    // Registered in capitals by SetUpTestSuite and asked for in mixed case, so the lookup must not
    // depend on spelling.
    EXPECT_EQ(OracleDialect::RegisteredRoutine(QStringLiteral("Korvu.Pkg_Korvu.Get_Empresa")).toStdString(),
              "korvu_pkg_korvu_get_empresa");
    // An unknown name gives an empty text, by which a caller can tell a registered routine from a
    // column's path such as KORVU_FIN.TITULO.NUMERO.
    EXPECT_TRUE(OracleDialect::RegisteredRoutine(QStringLiteral("KORVU.PKG_NAO.EXISTE")).isEmpty());
}

}  // namespace
