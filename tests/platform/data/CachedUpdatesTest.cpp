/*
 * Changes made through a TQuery are held in memory until ApplyUpdates writes them with the
 * statements of a TUpdateSQL, and the tests here pin down that cycle. The fixture makes a table of
 * three rows in a fresh database and opens q over it with the cache on. Tests edit through q and
 * then ask the database itself what it holds, which tells a written change from a pending one. A
 * batch ends with ApplyUpdates followed by CommitUpdates, or with CancelUpdates. Queries without
 * an update object are covered too: there Post writes at once.
 */
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class CachedUpdatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Exec(QStringLiteral(
            "CREATE TABLE KORVU_FIN.T_ITEM (CHAVE INTEGER PRIMARY KEY, DESCRICAO VARCHAR(40) NOT NULL, VALOR NUMBER(15,2));"
            "INSERT INTO KORVU_FIN.T_ITEM VALUES (1, 'Um', 1.10);"
            "INSERT INTO KORVU_FIN.T_ITEM VALUES (2, 'Dois', 2.20);"
            "INSERT INTO KORVU_FIN.T_ITEM VALUES (3, 'Tres', 3.30);"));
        // A plain parameter takes the field's present value and an OLD_ parameter the value as it
        // was read. Changing key 2 to 20 therefore sets CHAVE = 20 where CHAVE = 2; with :CHAVE in
        // the condition no row would match.
        upd.ModifySQL << QStringLiteral("UPDATE KORVU_FIN.T_ITEM SET CHAVE = :CHAVE, DESCRICAO = :DESCRICAO, VALOR = :VALOR")
                      << QStringLiteral(" WHERE CHAVE = :OLD_CHAVE");
        upd.InsertSQL << QStringLiteral("INSERT INTO KORVU_FIN.T_ITEM (CHAVE, DESCRICAO, VALOR) VALUES (:CHAVE, :DESCRICAO, :VALOR)");
        // The text has no FROM, a word SQLite's own grammar requires, so the delete works only if
        // the text is adapted on its way to the engine.
        upd.DeleteSQL << QStringLiteral("DELETE KORVU_FIN.T_ITEM WHERE CHAVE = :OLD_CHAVE");
        q.SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.T_ITEM ORDER BY CHAVE"));
        q.CachedUpdates = true;
        q.UpdateObject = &upd;
        q.Open();
    }
    // Reads the rows past q's cache, as key:description:value in key order. IFNULL matters:
    // joining a null gives null, and GROUP_CONCAT skips nulls, so a row without a value would
    // vanish from the text instead of showing as "5:Cinco:".
    QString table() const
    {
        return db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CHAVE || ':' || DESCRICAO || ':' || IFNULL(VALOR, ''), ' ') FROM"
                                        " (SELECT * FROM KORVU_FIN.T_ITEM ORDER BY CHAVE)"));
    }
    // Declared before the query, so it is destroyed after it and the database outlives q.
    TestDatabase db{false};
    TUpdateSQL upd;
    TQuery q;
};

TEST_F(CachedUpdatesTest, ChangesWaitForApplyAndUseOldKeys)
{
    q.Locate(QStringLiteral("CHAVE"), 2);
    q.Edit();
    q.FieldByName(QStringLiteral("CHAVE")).SetAsInteger(20);  // the key itself changes: OLD_CHAVE finds the row
    q.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Vinte"));
    q.Post();
    q.Append();
    q.FieldByName(QStringLiteral("CHAVE")).SetAsInteger(4);
    q.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Quatro"));
    q.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency::Parse(QStringLiteral("4,40")));
    q.Post();
    q.Locate(QStringLiteral("CHAVE"), 1);
    q.Delete();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(table(), QStringLiteral("1:Um:1.1 2:Dois:2.2 3:Tres:3.3"));  // nothing written yet
    // The batch holds one change of each kind: the update of row 2, the insert of row 4 and the
    // delete of row 1.
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    // Row 20 still has 2.2: the update names VALOR as well, and an untouched field sends the value
    // it was read with.
    EXPECT_EQ(table(), QStringLiteral("3:Tres:3.3 4:Quatro:4.4 20:Vinte:2.2"));
}

TEST_F(CachedUpdatesTest, FailedApplyWritesNothingAndLosesNothing)
{
    q.Locate(QStringLiteral("CHAVE"), 1);
    q.Edit();
    q.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Um alterado"));
    q.Post();
    q.Append();
    q.FieldByName(QStringLiteral("CHAVE")).SetAsInteger(5);  // DESCRICAO is required: the insert fails
    q.Post();
    // The batch has a good update of row 1 and an insert whose DESCRICAO is null, against the
    // column's NOT NULL.
    EXPECT_THROW(q.ApplyUpdates(), EDatabaseError);
    EXPECT_EQ(table(), QStringLiteral("1:Um:1.1 2:Dois:2.2 3:Tres:3.3"));  // the update before it was rolled back
    EXPECT_TRUE(q.UpdatesPending());
    q.Locate(QStringLiteral("CHAVE"), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Um alterado"));
    // The user mends the row and applies again.
    q.Locate(QStringLiteral("CHAVE"), 5);
    q.Edit();
    q.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Cinco"));
    q.Post();
    // The whole batch goes again: row 1's update was undone with the failed insert, so it has to
    // be written now too.
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(table(), QStringLiteral("1:Um alterado:1.1 2:Dois:2.2 3:Tres:3.3 5:Cinco:"));
}

TEST_F(CachedUpdatesTest, CancelUpdatesRestoresTheRowsAsRead)
{
    // Open leaves q on the first row, so this edits key 1.
    q.Edit();
    q.FieldByName(QStringLiteral("VALOR")).SetAsFloat(9.99);
    q.Post();
    q.Last();
    q.Delete();
    EXPECT_EQ(q.RecordCount(), 2);
    q.CancelUpdates();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_FALSE(q.UpdatesPending());
    q.Locate(QStringLiteral("CHAVE"), 1);
    // 1.10 as read is 110 cents; the posted 9.99 would give 999.
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsCurrency().ToCents(), 110);
}

TEST_F(CachedUpdatesTest, UpdateWithoutKeyConditionIsRefused)
{
    upd.ModifySQL = QStringList{QStringLiteral("UPDATE KORVU_FIN.T_ITEM SET DESCRICAO = :DESCRICAO")};
    q.Edit();
    q.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Todos"));
    q.Post();
    EXPECT_THROW(q.ApplyUpdates(), EDatabaseError);
    EXPECT_EQ(table(), QStringLiteral("1:Um:1.1 2:Dois:2.2 3:Tres:3.3"));

    // Without an update object the statements come from the key fields; without a key field, none runs.
    TQuery live;
    live.SetSQLText(QStringLiteral("SELECT CHAVE, DESCRICAO FROM KORVU_FIN.T_ITEM ORDER BY CHAVE"));
    live.UpdateTableName = QStringLiteral("KORVU_FIN.T_ITEM");
    live.Open();
    live.Edit();
    live.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Sem chave"));
    EXPECT_THROW(live.Post(), EDatabaseError);
    // The refused Post leaves an edit to drop before the next attempt starts.
    live.Cancel();
    // Marks CHAVE as the column that finds the row; the flag is added with OR so that the field's
    // other flags stay.
    live.FieldByName(QStringLiteral("CHAVE")).ProviderFlags |= pfInKey;
    live.Edit();
    live.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("Com chave"));
    live.Post();
    EXPECT_EQ(table(), QStringLiteral("1:Com chave:1.1 2:Dois:2.2 3:Tres:3.3"));
}

TEST_F(CachedUpdatesTest, CalculatedFieldsAreComputedAndNeverWritten)
{
    TQuery c;
    c.SetSQLText(QStringLiteral("SELECT CHAVE, DESCRICAO, VALOR FROM KORVU_FIN.T_ITEM ORDER BY CHAVE"));
    // DOBRO has no column in the SELECT; declaring it calculated is what lets Open accept it.
    c.DefineField(QStringLiteral("DOBRO"), ftFloat, fkCalculated);
    c.OnCalcFields = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("DOBRO")).SetAsFloat(ds->FieldByName(QStringLiteral("VALOR")).AsFloat() * 2);
    };
    c.UpdateTableName = QStringLiteral("KORVU_FIN.T_ITEM");
    c.Open();
    c.FieldByName(QStringLiteral("CHAVE")).ProviderFlags |= pfInKey;
    c.Last();
    EXPECT_DOUBLE_EQ(c.FieldByName(QStringLiteral("DOBRO")).AsFloat(), 6.6);
    c.Edit();
    c.FieldByName(QStringLiteral("VALOR")).SetAsFloat(5);
    c.Post();  // an UPDATE naming DOBRO would fail: the table has no such column
    // The handler ran again with the new value, 5 * 2; before the edit it gave 3.30 * 2 = 6.6.
    EXPECT_DOUBLE_EQ(c.FieldByName(QStringLiteral("DOBRO")).AsFloat(), 10.0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT VALOR FROM KORVU_FIN.T_ITEM WHERE CHAVE = 3")), QStringLiteral("5"));
}

TEST_F(CachedUpdatesTest, BeforePostRaisingKeepsTheRecordInEdit)
{
    q.BeforePost = [](TDataSet* ds) {
        if (ds->FieldByName(QStringLiteral("VALOR")).AsFloat() < 0)
            throw Exception(QStringLiteral("Valor negativo"));
    };
    q.Edit();
    q.FieldByName(QStringLiteral("VALOR")).SetAsFloat(-1);
    EXPECT_THROW(q.Post(), Exception);
    // The exception left Post before the edit ended, so the typed -1 is still there to correct or
    // cancel.
    EXPECT_EQ(q.State(), dsEdit);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR")).AsFloat(), -1.0);
    q.Cancel();
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR")).AsFloat(), 1.1);
}

}  // namespace
