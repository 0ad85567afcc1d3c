/*
 * These tests fix what callers may rely on when they read and write through TQuery: moving over
 * rows, nulls, exact dates and money, parameters, prepared statements, field settings, searches,
 * transactions and errors. The fixture fills a small table in a fresh database, and query() gives
 * a closed TQuery to work with. The usual path is to set the text, bind the parameters, then Open
 * and read fields, or ExecSQL and read RowsAffected. To run again with other values a query is
 * closed, bound and opened. Results are often checked with db.Scalar, which asks the database
 * without going through the query under test.
 */
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "support/TestDatabase.h"
#include "platform/data/TSqliteEngine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The three rows differ on purpose: a date without a time, a row with null value and date and a
// name in lower case, and a date with a time. GoogleTest builds a new fixture for each test, so
// one that alters the table does not disturb the next.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Exec(QStringLiteral(
            "CREATE TABLE KORVU_FIN.T_TESTE (CHAVE INTEGER PRIMARY KEY, NOME VARCHAR(40), VALOR NUMBER(15,2), DATA DATE);"
            "INSERT INTO KORVU_FIN.T_TESTE VALUES (1, 'Alfa', 10.5, '2026-01-31');"
            "INSERT INTO KORVU_FIN.T_TESTE VALUES (2, 'beta', NULL, NULL);"
            "INSERT INTO KORVU_FIN.T_TESTE VALUES (3, 'Gama', 0.29, '2026-12-15 14:30:00');"));
    }
    // The query comes back closed and with DatabaseName as TQuery sets it, so a test can still
    // bind parameters, prepare it or name another database.
    std::unique_ptr<TQuery> query(const QString& sql)
    {
        auto q = std::make_unique<TQuery>();
        q->SetSQLText(sql);
        return q;
    }
    TestDatabase db{false};
};

TEST_F(DataSetTest, NextPastTheLastRowKeepsItsValues)
{
    auto q = query(QStringLiteral("SELECT * FROM KORVU_FIN.T_TESTE ORDER BY CHAVE"));
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_TRUE(q->Bof());
    int seen = 0;
    for (q->First(); !q->Eof(); q->Next())
        ++seen;
    EXPECT_EQ(seen, 3);
    // The Next that finds no more rows sets Eof but stays on the last one. Prior therefore goes
    // from row 3 to row 2, not back to row 3.
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Gama"));
    q->Prior();
    EXPECT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("CHAVE")).AsInteger(), 2);
}

TEST_F(DataSetTest, EmptyResultAndNullsReadAsZeroAndEmpty)
{
    auto q = query(QStringLiteral("SELECT * FROM KORVU_FIN.T_TESTE WHERE CHAVE = :CHAVE"));
    q->ParamByName(QStringLiteral("chave")).SetAsInteger(99);
    q->Open();
    EXPECT_TRUE(q->Eof());
    EXPECT_TRUE(q->Bof());
    EXPECT_TRUE(q->IsEmpty());
    // A result without rows still has its fields, and they read as null, so code that skips the
    // IsEmpty check gets zeros and empty texts.
    EXPECT_TRUE(q->FieldByName(QStringLiteral("VALOR")).IsNull());
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsFloat(), 0.0);

    // The query is closed before the new value is bound; the next Open runs with it.
    q->Close();
    q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(2);
    q->Open();
    const TField& valor = q->FieldByName(QStringLiteral("valor"));  // names match without regard to case
    EXPECT_TRUE(valor.IsNull());
    EXPECT_EQ(valor.AsFloat(), 0.0);
    EXPECT_EQ(valor.AsInteger(), 0);
    EXPECT_EQ(valor.AsCurrency(), Currency(0));
    EXPECT_EQ(valor.AsString(), QString());
    // A null date comes back as an invalid QDateTime, so callers test isValid rather than compare
    // with some fixed day.
    EXPECT_FALSE(q->FieldByName(QStringLiteral("DATA")).AsDateTime().isValid());
    EXPECT_THROW(q->FieldByName(QStringLiteral("NAO_EXISTE")), EDatabaseError);
}

TEST_F(DataSetTest, DatesAndMoneyReadBackExactly)
{
    auto q = query(QStringLiteral("SELECT * FROM KORVU_FIN.T_TESTE ORDER BY CHAVE"));
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("DATA")).AsDate(), QDate(2026, 1, 31));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DATA")).AsString(), QStringLiteral("31/01/2026"));
    // With no DisplayFormat the text has a decimal comma and only the digits needed: 10,5 and not
    // 10,50.
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsString(), QStringLiteral("10,5"));
    q->Last();
    EXPECT_EQ(q->FieldByName(QStringLiteral("DATA")).AsDateTime(), QDateTime(QDate(2026, 12, 15), QTime(14, 30)));
    // In a double 0.29 * 100 falls just under 29, so cutting off the fraction would give 28 cents.
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR")).AsCurrency().ToCents(), 29);

    // A thousand cents add up to exactly ten.
    db.Exec(QStringLiteral("CREATE TABLE KORVU_FIN.T_CENTAVOS (V NUMBER(15,2));"
                           "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)"
                           " INSERT INTO KORVU_FIN.T_CENTAVOS SELECT 0.01 FROM N;"));
    auto s = query(QStringLiteral("SELECT SUM(V) TOTAL FROM KORVU_FIN.T_CENTAVOS"));
    s->Open();
    EXPECT_EQ(s->FieldByName(QStringLiteral("TOTAL")).AsCurrency(), Currency(10));

    // Parameters carry dates and money into the database the same way.
    auto ins = query(QStringLiteral("INSERT INTO KORVU_FIN.T_TESTE (CHAVE, NOME, VALOR, DATA) VALUES (:C, :N, :V, :D)"));
    ins->ParamByName(QStringLiteral("C")).SetAsInteger(4);
    ins->ParamByName(QStringLiteral("N")).SetAsString(QString());
    // Parse takes the decimal comma; the column then holds 1234.56, as the last check shows.
    ins->ParamByName(QStringLiteral("V")).SetAsCurrency(Currency::Parse(QStringLiteral("1234,56")));
    ins->ParamByName(QStringLiteral("D")).SetAsDate(QDate(2026, 2, 28));
    ins->ExecSQL();
    EXPECT_EQ(ins->RowsAffected(), 1);
    // A parameter set as a date is stored without a time part.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DATA FROM KORVU_FIN.T_TESTE WHERE CHAVE = 4")), QStringLiteral("2026-02-28"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.T_TESTE WHERE CHAVE = 4 AND NOME IS NULL")),
              QStringLiteral("1"));  // an empty text is a null, as in the suite's database
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR FROM KORVU_FIN.T_TESTE WHERE CHAVE = 4")), QStringLiteral("1234.56"));
}

TEST_F(DataSetTest, MoneyBoundAndReadBackExactly)
{
    // Amounts a double does not carry exactly, through a parameter into the money columns and
    // back through the field and through a parameter of a second statement.
    db.Exec(QStringLiteral("CREATE TABLE KORVU_FIN.T_VALORES (CHAVE INTEGER PRIMARY KEY, VALOR NUMBER(15,2), "
                           "TAXA NUMBER(15,4))"));
    // The same sum in doubles gives 0.30000000000000004; as Currency it has to equal 0.30.
    const Currency soma = Currency::Parse(QStringLiteral("0,1")) + Currency::Parse(QStringLiteral("0,2"));
    // One amount for VALOR, its plain text with two decimals, and a second amount for TAXA.
    struct Caso {
        Currency valor;
        const char* texto;
        const char* taxa;  // four decimals
    };
    // The third case fills both columns: 9999999999999.99 and 99999999999.9999 have fifteen digits
    // each, all that NUMBER(15,2) and NUMBER(15,4) declare.
    const Caso casos[] = {
        {soma, "0.30", "0.0003"},
        {Currency::Parse(QStringLiteral("12345678,91")), "12345678.91", "1234.5678"},
        {Currency::Parse(QStringLiteral("9.999.999.999.999,99")), "9999999999999.99", "99999999999.9999"},
        {Currency::Parse(QStringLiteral("-8.765.432.109.876,53")), "-8765432109876.53", "-12345678901.2345"},
        {Currency::Parse(QStringLiteral("4.503.599.627,37")), "4503599627.37", "0.1235"},
        {Currency::Parse(QStringLiteral("700")), "700.00", "45035996273.7049"},
    };
    auto ins = query(QStringLiteral("INSERT INTO KORVU_FIN.T_VALORES (CHAVE, VALOR, TAXA) VALUES (:C, :V, :T)"));
    // The amount is part of the condition, so a parameter that differed from the stored value by
    // the smallest fraction would find no row.
    auto sel = query(QStringLiteral("SELECT VALOR, TAXA FROM KORVU_FIN.T_VALORES WHERE CHAVE = :C AND VALOR = :V"));
    int chave = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Checks the table of cases itself, and that Parse reads both forms: "12345678,91" and
        // "12345678.91" are the same amount, while in "9.999.999.999.999,99" the dots only group.
        ASSERT_EQ(c.valor, Currency::Parse(QString::fromLatin1(c.texto)));
        const Currency taxa = Currency::Parse(QString::fromLatin1(c.taxa));
        ins->ParamByName(QStringLiteral("C")).SetAsInteger(++chave);
        ins->ParamByName(QStringLiteral("V")).SetAsCurrency(c.valor);
        ins->ParamByName(QStringLiteral("T")).SetAsCurrency(taxa);
        EXPECT_EQ(ins->ParamByName(QStringLiteral("V")).AsCurrency(), c.valor);
        ins->ExecSQL();

        // From the second round on, sel is still open from the round before; in the first, Close
        // meets a query not yet opened.
        sel->Close();
        sel->ParamByName(QStringLiteral("C")).SetAsInteger(chave);
        sel->ParamByName(QStringLiteral("V")).SetAsCurrency(c.valor);
        sel->Open();
        ASSERT_FALSE(sel->Eof()) << "the bound amount finds the row it wrote";
        EXPECT_EQ(sel->FieldByName(QStringLiteral("VALOR")).AsCurrency(), c.valor);
        // Compares the digits too, so an error that equality of amounts hid would show in the
        // text.
        EXPECT_EQ(sel->FieldByName(QStringLiteral("VALOR")).AsCurrency().ToPlain(2), QString::fromLatin1(c.texto));
        EXPECT_EQ(sel->FieldByName(QStringLiteral("TAXA")).AsCurrency(), taxa);
    }
}

TEST_F(DataSetTest, ClosedQueryTakesNewSqlAndKeepsParameterValues)
{
    auto q = query(QStringLiteral("SELECT NOME FROM KORVU_FIN.T_TESTE WHERE CHAVE = :CHAVE"));
    q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(1);
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Alfa"));
    q->AddSQL(QStringLiteral("AND NOME = :NOME"));  // changing the text closes the query
    EXPECT_FALSE(q->Active());
    // The parameter list is made anew from the longer text: NOME joins CHAVE, and CHAVE keeps the
    // value 1, so the Open below needs only NOME.
    EXPECT_EQ(q->Params.Count(), 2);
    q->ParamByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Alfa"));
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_THROW(q->ParamByName(QStringLiteral("OUTRO")), EDatabaseError);
}

TEST_F(DataSetTest, APreparedQueryRunsAgainWithOtherValuesAndHoldsNoStatementBetweenRuns)
{
    // Counts the connection's statements that were stepped and neither ran to their end nor were
    // reset. sqlite3_next_stmt starts at the first when given null and returns null after the
    // last.
    auto busy = [this] {
        int n = 0;
        sqlite3* h = static_cast<TSqliteEngine*>(db.Handle())->Handle();
        for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
            n += sqlite3_stmt_busy(st) ? 1 : 0;
        return n;
    };
    auto q = query(QStringLiteral("SELECT NOME FROM KORVU_FIN.T_TESTE WHERE CHAVE = :CHAVE"));
    q->Prepare();
    auto atualiza = query(QStringLiteral("UPDATE KORVU_FIN.T_TESTE SET VALOR = :VALOR WHERE CHAVE = :CHAVE"));
    atualiza->Prepare();
    struct Caso {
        int chave;
        const char* nome;  // nullptr: no row
    };
    // Key 99 finds nothing between keys that do, and key 1 comes twice, so a value or row left
    // over from an earlier run would show.
    const Caso casos[] = {{1, "Alfa"}, {3, "Gama"}, {99, nullptr}, {2, "beta"}, {1, "Alfa"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        q->Close();
        q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(c.chave);
        q->Open();
        EXPECT_EQ(q->IsEmpty(), c.nome == nullptr);
        if (c.nome) {
            EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), QString::fromLatin1(c.nome));
        }
        atualiza->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(c.chave);
        atualiza->ParamByName(QStringLiteral("VALOR")).SetAsInteger(c.chave * 10);
        atualiza->ExecSQL();
        // The update matches one row when the key exists and none for 99, which is not an error.
        EXPECT_EQ(atualiza->RowsAffected(), c.nome ? 1 : 0);
        // q is still open here, so the rows it shows must be held apart from the statement, which
        // has already been let go.
        EXPECT_EQ(busy(), 0);
    }
    // Each row got its key times ten; the update for key 99 added nothing.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(VALOR, ' ') FROM (SELECT VALOR FROM KORVU_FIN.T_TESTE ORDER BY CHAVE)")),
              QStringLiteral("10 20 30"));
    // Other SQL: prepared again, and the table changed under it: the next run sees the change.
    q->SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.T_TESTE WHERE CHAVE = :CHAVE"));
    q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(1);
    q->Open();
    // Prepare was called for the earlier text only; the query stays prepared when its text
    // changes.
    EXPECT_TRUE(q->Prepared());
    q->Close();
    // q is closed but still prepared, so its statement dates from before the new column. The next
    // Open must bring EXTRA into the fields of SELECT *.
    db.Exec(QStringLiteral("ALTER TABLE KORVU_FIN.T_TESTE ADD COLUMN EXTRA VARCHAR(5) DEFAULT 'x'"));
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("EXTRA")).AsString(), QStringLiteral("x"));
    q->Unprepare();
    EXPECT_FALSE(q->Prepared());
    q->Close();
    // Without Prepare, Open still runs the text, and with the value bound before.
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
}

TEST_F(DataSetTest, AQueryNotPreparedSeesTheColumnsTheTableHasNow)
{
    // The engine gives the statement of the text's last run again: a table changed since, the
    // next run reads its new columns.
    auto q = query(QStringLiteral("SELECT * FROM KORVU_FIN.T_TESTE WHERE CHAVE = :CHAVE"));
    q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(1);
    q->Open();
    // FindField answers null for a name that is not there, where FieldByName raises.
    EXPECT_EQ(q->FindField(QStringLiteral("OUTRA")), nullptr);
    q->Close();
    db.Exec(QStringLiteral("ALTER TABLE KORVU_FIN.T_TESTE ADD COLUMN OUTRA VARCHAR(5) DEFAULT 'y'"));
    q->Open();
    // An ASSERT, since FieldByName on the next line would raise if the column were missing.
    ASSERT_NE(q->FindField(QStringLiteral("OUTRA")), nullptr);
    EXPECT_EQ(q->FieldByName(QStringLiteral("OUTRA")).AsString(), QStringLiteral("y"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Alfa"));
}

TEST_F(DataSetTest, AQueryGivenOtherColumnsKeepsOnlyWhatItStillReturns)
{
    // A shared query (a search dialog) used for one list, then for another.
    auto q = query(QStringLiteral("SELECT NOME \"Descrição\", CHAVE \"Código\" FROM KORVU_FIN.T_TESTE ORDER BY CHAVE"));
    q->Open();
    q->FieldByName(QStringLiteral("Código")).DisplayLabel = QStringLiteral("Cód.");
    q->SetSQLText(QStringLiteral("SELECT CHAVE \"Código\", VALOR \"Valor\" FROM KORVU_FIN.T_TESTE ORDER BY CHAVE"));
    q->Open();
    // "Descrição" went with the old text and "Código" moved from second place to first; fields are
    // matched to the new columns by name and not by position.
    EXPECT_EQ(q->FieldNames(), (QStringList{QStringLiteral("Código"), QStringLiteral("Valor")}));
    EXPECT_EQ(q->FieldByName(QStringLiteral("Código")).DisplayLabel, QStringLiteral("Cód."));  // a column kept keeps its settings
    EXPECT_EQ(q->Fields(1)->AsFloat(), 10.5);

    // A declared field is expected: a text without its column is an error.
    auto d = query(QStringLiteral("SELECT CHAVE FROM KORVU_FIN.T_TESTE"));
    // Unlike the fields Open makes from the result, this one was declared by the caller, so it is
    // not dropped when its column is missing.
    d->DefineField(QStringLiteral("NOME")).DisplayLabel = QStringLiteral("Nome");
    EXPECT_THROW(d->Open(), EDatabaseError);
}

TEST_F(DataSetTest, LocateWithCaseAndPartialKeyOptions)
{
    auto q = query(QStringLiteral("SELECT * FROM KORVU_FIN.T_TESTE ORDER BY CHAVE"));
    q->Open();
    // found is the key of the row expected, or 0 when the search must fail.
    struct Row { const char* value; int options; int found; };
    // The stored name is 'beta', so "Beta" matches only without regard to case, and "Ga" reaches
    // 'Gama' only as a partial key; "ga" needs both options.
    const Row rows[] = {
        {"Beta", 0, 0}, {"Beta", loCaseInsensitive, 2}, {"Ga", 0, 0}, {"Ga", loPartialKey, 3},
        {"ga", loPartialKey | loCaseInsensitive, 3}, {"Zeta", loPartialKey | loCaseInsensitive, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        // Each search starts from key 1, which is what lets the failed ones show that the cursor
        // did not move.
        q->First();
        const bool ok = q->Locate(QStringLiteral("NOME"), QString::fromUtf8(r.value), r.options);
        EXPECT_EQ(ok, r.found != 0);
        if (r.found)
            EXPECT_EQ(q->FieldByName(QStringLiteral("CHAVE")).AsInteger(), r.found);
        else
            EXPECT_EQ(q->FieldByName(QStringLiteral("CHAVE")).AsInteger(), 1);  // stays where it was
    }
    // Several columns are parted by semicolons, with their values in a list in the same order.
    EXPECT_TRUE(q->Locate(QStringLiteral("CHAVE;NOME"), QVariantList{3, QStringLiteral("Gama")}));
}

TEST_F(DataSetTest, TransactionGuardRollsBackUnlessCommittedAndNestedGuardsJoin)
{
    auto ins = query(QStringLiteral("INSERT INTO KORVU_FIN.T_TESTE (CHAVE, NOME) VALUES (:C, 'x')"));
    {
        // Leaves its block without Commit, so its destructor undoes the insert of key 10.
        TTransactionGuard guard(db.Database());
        ins->ParamByName(QStringLiteral("C")).SetAsInteger(10);
        ins->ExecSQL();
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.T_TESTE WHERE CHAVE = 10")), QStringLiteral("0"));
    {
        TTransactionGuard outer(db.Database());
        {
            TTransactionGuard inner(db.Database());
            ins->ParamByName(QStringLiteral("C")).SetAsInteger(11);
            ins->ExecSQL();
            inner.Commit();  // joins the outer one: nothing is committed yet
        }
        // The inner guard has committed and gone, yet the transaction is still open: the outer
        // guard alone decides, and without its Commit key 11 would be lost too.
        EXPECT_TRUE(db.Database().InTransaction());
        outer.Commit();
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.T_TESTE WHERE CHAVE = 11")), QStringLiteral("1"));
}

// The one value lookup: the first column of the first row; values are bound, never spliced.
TEST_F(DataSetTest, ValorIsTheFirstColumnOfTheFirstRow)
{
    // parametros pairs a parameter name with its value. In the quote case, splicing the text would
    // make the condition true for every row and count 3; bound, it counts 0.
    const struct {
        const char* nome;
        const char* sql;
        TQuery::TValores parametros;
        QVariant esperado;
    } casos[] = {
        {"first column of the first row", "SELECT NOME, CHAVE FROM KORVU_FIN.T_TESTE ORDER BY CHAVE DESC", {}, QStringLiteral("Gama")},
        {"bound key", "SELECT NOME FROM KORVU_FIN.T_TESTE WHERE CHAVE = :C", {{QStringLiteral("C"), 2}}, QStringLiteral("beta")},
        {"no row: null", "SELECT NOME FROM KORVU_FIN.T_TESTE WHERE CHAVE = :C", {{QStringLiteral("C"), 99}}, QVariant()},
        {"null column", "SELECT VALOR FROM KORVU_FIN.T_TESTE WHERE CHAVE = :C", {{QStringLiteral("C"), 2}}, QVariant()},
        {"a quote in a value stays a value", "SELECT COUNT(*) FROM KORVU_FIN.T_TESTE WHERE NOME = :N",
         {{QStringLiteral("N"), QStringLiteral("x' OR '1' = '1")}}, 0},
        {"a value the text does not name is left out", "SELECT NOME FROM KORVU_FIN.T_TESTE WHERE CHAVE = :C",
         {{QStringLiteral("C"), 1}, {QStringLiteral("E"), 7}}, QStringLiteral("Alfa")},
        {"names without regard to case", "SELECT NOME FROM KORVU_FIN.T_TESTE WHERE CHAVE = :Chave", {{QStringLiteral("CHAVE"), 3}},
         QStringLiteral("Gama")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QVariant v = TQuery::Valor(QString::fromLatin1(c.sql), c.parametros);
        // A missing row and a null column both come back as null, so a caller cannot tell one from
        // the other by this value.
        EXPECT_EQ(v.isNull(), c.esperado.isNull());
        if (!c.esperado.isNull()) {
            // Compared as text, since the number type the database returns need not be the int
            // written in the table of cases.
            EXPECT_EQ(v.toString(), c.esperado.toString());
        }
    }
    // The third argument names the database; an unknown name raises instead of falling back to the
    // default one.
    EXPECT_THROW(TQuery::Valor(QStringLiteral("SELECT 1 FROM DUAL"), {}, QStringLiteral("Outro_Banco")), EDatabaseError);
}

// The one query factory and statement runner: the same binding as the lookup, the rows touched counted.
TEST_F(DataSetTest, ConsultaAndExecutaBindTheirValues)
{
    // The cases run one after another on the same table, and tocadas is the number of rows each
    // must touch.
    const struct {
        const char* nome;
        const char* sql;
        TQuery::TValores parametros;
        int tocadas;
    } casos[] = {
        {"one row by its key", "UPDATE KORVU_FIN.T_TESTE SET VALOR = 5 WHERE CHAVE = :C", {{QStringLiteral("C"), 1}}, 1},
        {"no row", "UPDATE KORVU_FIN.T_TESTE SET VALOR = 5 WHERE CHAVE = :C", {{QStringLiteral("C"), 99}}, 0},
        {"a quote stays a value", "DELETE FROM KORVU_FIN.T_TESTE WHERE NOME = :N", {{QStringLiteral("N"), QStringLiteral("x' OR '1' = '1")}}, 0},
        {"an unnamed value is left out", "UPDATE KORVU_FIN.T_TESTE SET VALOR = 6 WHERE CHAVE = :C",
         {{QStringLiteral("C"), 2}, {QStringLiteral("E"), 7}}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TQuery::Executa(QString::fromLatin1(c.sql), c.parametros), c.tocadas);
    }
    // All three rows are still there: had the quoted text been spliced into the DELETE, its
    // condition would have held for every row and emptied the table.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.T_TESTE")), QStringLiteral("3"));

    auto q = TQuery::Consulta(QStringList{QStringLiteral("SELECT NOME FROM KORVU_FIN.T_TESTE"), QStringLiteral(" WHERE CHAVE = :C")},
                              {{QStringLiteral("C"), 2}});
    // Consulta only prepares the ground: the text, given here in two pieces, and the bound value
    // are in place, but the query runs when the caller opens it.
    EXPECT_FALSE(q->Active());
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("beta"));
    EXPECT_THROW(TQuery::Executa(QStringLiteral("DELETE FROM KORVU_FIN.T_TESTE"), {}, QStringLiteral("Outro_Banco")), EDatabaseError);
}

TEST_F(DataSetTest, DatabaseErrorsCarryTheDatabaseText)
{
    auto q = query(QStringLiteral("SELECT * FROM KORVU_FIN.NAO_EXISTE"));
    // A try block and not EXPECT_THROW, because the message has to be read: it must name the table
    // the database did not find.
    try {
        q->Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("NAO_EXISTE"), Qt::CaseInsensitive)) << e.Message.toStdString();
    }
    // An Open that fails leaves the query closed, so it does not look like an empty result.
    EXPECT_FALSE(q->Active());
    auto none = query(QStringLiteral("SELECT 1 FROM DUAL"));
    none->DatabaseName = QStringLiteral("Outro_Banco");
    EXPECT_THROW(none->Open(), EDatabaseError);
}

TEST_F(DataSetTest, DatabaseNameMatchesWithoutRegardToCase)
{
    // The fixture's database answers to each of these spellings; the count of 3 shows that the
    // query reached its table.
    for (const char* name : {"Data_Base", "data_base", "DATA_BASE", "Data_base"}) {
        auto q = query(QStringLiteral("SELECT COUNT(*) N FROM KORVU_FIN.T_TESTE"));
        q->DatabaseName = QString::fromLatin1(name);
        q->Open();
        EXPECT_EQ(q->FieldByName(QStringLiteral("N")).AsInteger(), 3) << name;
    }
}

}  // namespace
