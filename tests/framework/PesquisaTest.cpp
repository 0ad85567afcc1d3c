// The search dialogs over the demo suppliers: word search, column and operator, title-click
// order, and the chosen key coming back from Open.
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "platform/core/Exception.h"
#include "platform/data/TParams.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Drives the search dialogs and the grid's title-click sorting over a test database. Where a
// dialog is opened, the test first registers a callback under the form's name and then calls Open;
// the callback works the visible form with keys and clicks, checks the query behind it and hands
// back the form's result, after which the test checks the key that Open gave. Many expected row
// counts are asked from the same table by direct SQL, so they follow the demo data.
const QString kFornecedores =
    QStringLiteral("SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE FROM KORVU_MAT.FORNECEDOR");

// Members are destroyed in the reverse of the order written, so the scope goes away before the
// dialogs object it was given, and the database outlives them all.
class PesquisaTest : public ::testing::Test {
protected:
    // The SQL lines between the WHERE and the ORDER BY markers.
    static QStringList filtro(const TQuery& q)
    {
        const QStringList sql = q.SQL();
        const qsizetype w = sql.indexOf(QStringLiteral("/* Clausula WHERE */"));
        const qsizetype o = sql.indexOf(QStringLiteral("/* Clausula ORDER BY */"));
        // With the WHERE marker at index 3 and the ORDER BY marker at 5 this is mid(4, 1), the one
        // line between them. If both markers are missing, both indexes are -1 and mid(0, -1)
        // returns the whole text, so a comparison with the expected WHERE line fails.
        return sql.mid(w + 1, o - w - 1);
    }
    int count(const QString& where) const
    {
        return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_MAT.FORNECEDOR WHERE ") + where).toInt();
    }
    // Leaves the query at Eof, so a caller that needs a certain current row has to move to it
    // again.
    static QStringList codigos(TQuery& q)
    {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsString();
        return out;
    }

    TestDatabase db;
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
    ScopedFormDriver driver;
};

TEST_F(PesquisaTest, WordSearchFindsASupplierAndReturnsItsKey)
{
    TF_PesquisaGlobal dlg;
    dlg.Query->SetSQLText(QStringLiteral("SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL FROM KORVU_MAT.FORNECEDOR "
                                         "WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY CODIGO_FORNECEDOR"));
    dlg.ResultField = 1;
    dlg.WordSearch = true;
    driver.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& form) {
        EXPECT_EQ(dlg.Query->RecordCount(), count(QStringLiteral("1 = 1")));  // the first list: every row
        // An empty word still gets both wildcards. LIKE '%%' passes over a NULL name, so the row
        // count above equals the whole table only while every supplier has a name.
        EXPECT_EQ(dlg.Query->ParamByName(QStringLiteral("WordSearch")).AsString(), QStringLiteral("%%"));
        EXPECT_TRUE(dlg.Panel1->isVisible());
        QTest::keyClicks(dlg.Word_Search, QStringLiteral(" papel "));
        // With this mode the typed " papel " loses its blanks, goes to upper case and gets a
        // wildcard at the end only, giving PAPEL%. Upper case is needed because the statement
        // compares with UPPER(RAZAO_SOCIAL).
        dlg.RB_Iniciado->setChecked(true);
        QTest::keyClick(dlg.Word_Search, Qt::Key_Return);  // searches and goes to the grid
        EXPECT_EQ(dlg.Query->ParamByName(QStringLiteral("WordSearch")).AsString(), QStringLiteral("PAPEL%"));
        EXPECT_EQ(codigos(*dlg.Query), QStringList{QStringLiteral("1003")});
        EXPECT_TRUE(dlg.DBGrid1->hasFocus());
        SaveScreenshot(form, QStringLiteral("TF_PesquisaGlobal"));
        QTest::keyClick(dlg.DBGrid1, Qt::Key_Return);  // Enter in the grid is OK
        return form.result();
    });
    QVariant codigo;
    dlg.Open(codigo);
    EXPECT_EQ(codigo.toInt(), 1003);
    // Read after Open has closed the query, so the value comes from what the dialog kept in
    // Results, not from a current row. Positions count from 1.
    EXPECT_EQ(dlg.GetResults(2).toString(), QStringLiteral("Papelaria Ipiranga Comércio Ltda"));
    EXPECT_EQ(dlg.Results.size(), 2);
    EXPECT_FALSE(dlg.Query->Active());

    // Cancel: Null, and the last results stay.
    driver.Expect(QStringLiteral("F_PesquisaGlobal"), [&](QDialog& form) {
        EXPECT_TRUE(dlg.Word_Search->text().isEmpty());
        QTest::keyClick(dlg.DBGrid1, Qt::Key_Escape);
        return form.result();
    });
    dlg.Open(codigo);
    EXPECT_TRUE(codigo.isNull());
    EXPECT_EQ(dlg.GetResults(1).toInt(), 1003);
}

TEST_F(PesquisaTest, WordSearchModesMakeThePattern)
{
    TF_PesquisaGlobal dlg;
    dlg.Query->SetSQLText(QStringLiteral("SELECT CODIGO_FORNECEDOR FROM KORVU_MAT.FORNECEDOR WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch"));
    dlg.WordSearch = true;
    // The apostrophe in the last entry travels inside the parameter value, so it is matched as a
    // character and finds nothing. The counts use 'Ltda' and 'S.A.' exactly as written, while the
    // search ignores case, so a supplier stored as 'LTDA' would make the two differ.
    struct Row {
        QRadioButton* mode;
        const char* typed;
        const char* pattern;
        int rows;
    } rows[] = {
        {dlg.RB_Conteudo, "ltda", "%LTDA%", count(QStringLiteral("RAZAO_SOCIAL LIKE '%Ltda%'"))},
        {dlg.RB_Iniciado, " ab ", "AB%", 0},
        {dlg.RB_Finalizado, "s.a.", "%S.A.", count(QStringLiteral("RAZAO_SOCIAL LIKE '%S.A.'"))},
        {dlg.RB_Conteudo, "'; DROP TABLE X --", "%'; DROP TABLE X --%", 0},
    };
    // Without these two checks, demo data lacking such names would let the loop compare 0 with 0
    // and pass.
    ASSERT_GT(rows[0].rows, 1);
    ASSERT_GT(rows[2].rows, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        r.mode->setChecked(true);
        dlg.Word_Search->setText(QString::fromUtf8(r.typed));
        // This test never calls Open: setting the controls and calling the handler is enough to
        // bind the pattern and run the query.
        dlg.B_PesquisaClick();
        EXPECT_EQ(dlg.Query->ParamByName(QStringLiteral("WordSearch")).AsString(), QString::fromUtf8(r.pattern));
        EXPECT_EQ(dlg.Query->RecordCount(), r.rows);
    }
}

TEST_F(PesquisaTest, Dialog2FiltersByColumnAndOperator)
{
    // The doubled apostrophe stores a single one, giving the name Padaria D'Ávila for a search
    // below. The city Santos keeps this row out of the later count of cities beginning with São.
    db.Exec(QStringLiteral("INSERT INTO KORVU_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE) "
                           "VALUES (1090, 'Padaria D''Ávila', 'Santos')"));
    TF_PesquisaGlobal2 dlg;
    driver.Expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& form) {
        EXPECT_EQ(dlg.ComboBox1->currentText(), QStringLiteral("RAZAO_SOCIAL"));
        EXPECT_EQ(dlg.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_TRUE(dlg.RadioMaiuscula->isChecked());
        EXPECT_TRUE(dlg.Word_Search->hasFocus());

        // Two searches leave one WHERE line.
        QTest::keyClicks(dlg.Word_Search, QStringLiteral("ltda"));
        QTest::mouseClick(dlg.B_Pesquisa, Qt::LeftButton);
        dlg.Word_Search->setText(QStringLiteral("paulista"));
        QTest::keyClick(dlg.Word_Search, Qt::Key_Return);
        // The second search has to replace the first one's condition; adding to it would give two
        // lines here. Upper() goes with the checked RadioMaiuscula, and the typed word stays out
        // of the text as the parameter :WordSearch.
        EXPECT_EQ(filtro(*dlg.Query), QStringList{QStringLiteral("WHERE Upper(\"RAZAO_SOCIAL\") LIKE :WordSearch ESCAPE '\\'")});
        EXPECT_EQ(codigos(*dlg.Query), QStringList{QStringLiteral("1004")});

        // An apostrophe is searched for, not run.
        dlg.Word_Search->setText(QStringLiteral("d'ávila"));
        dlg.BuscaClick();
        EXPECT_EQ(codigos(*dlg.Query), QStringList{QStringLiteral("1090")});

        // Operators on the code, exact.
        struct Row {
            const char* op;
            const char* value;
            const char* where;  // the same rows, asked directly
        } rows[] = {
            {">=", "1006", "CODIGO_FORNECEDOR >= 1006"},
            {"=", " 1002 ", "CODIGO_FORNECEDOR = 1002"},
            {"<", "1002", "CODIGO_FORNECEDOR < 1002"},
            {"<>", "1001", "CODIGO_FORNECEDOR <> 1001"},
        };
        // The operators below compare codes; left on RAZAO_SOCIAL they would compare names with
        // digits. The entry " 1002 " shows that blanks around the value do not matter.
        dlg.ComboBox1->setCurrentText(QStringLiteral("CODIGO_FORNECEDOR"));
        dlg.RadioIdentico->setChecked(true);
        for (const Row& r : rows) {
            SCOPED_TRACE(r.op);
            dlg.ComboBox2->setCurrentText(QString::fromLatin1(r.op));
            dlg.Word_Search->setText(QString::fromLatin1(r.value));
            dlg.BuscaClick();
            EXPECT_EQ(dlg.Query->RecordCount(), count(QString::fromLatin1(r.where)));
            EXPECT_FALSE(dlg.Query->IsEmpty());
        }

        // Title click orders by the column, after the ORDER BY marker.
        dlg.ComboBox1->setCurrentText(QStringLiteral("CIDADE"));
        dlg.ComboBox2->setCurrentText(QStringLiteral("Iniciado"));
        // "SÃO" is typed in capitals and has to find cities stored as "São", so the comparison
        // must not depend on the case typed.
        dlg.RadioMinuscula->setChecked(true);
        dlg.Word_Search->setText(QStringLiteral("SÃO"));
        dlg.BuscaClick();
        EXPECT_EQ(dlg.Query->RecordCount(), count(QStringLiteral("CIDADE LIKE 'São%'")));
        // The signal's column index counts from 0, so 1 is RAZAO_SOCIAL, unlike the positions
        // given to Open, which count from 1.
        emit dlg.DBGrid1->TitleClick(1);
        EXPECT_EQ(dlg.Query->SQL().constLast(), QStringLiteral("ORDER BY \"RAZAO_SOCIAL\""));
        QStringList names;
        for (dlg.Query->First(); !dlg.Query->Eof(); dlg.Query->Next())
            names << dlg.Query->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
        QStringList sorted = names;
        // QString compares by character code, so this agrees with the query only while the
        // database orders these names in the same way.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(names, sorted);
        EXPECT_GT(names.size(), 1);
        // The loop above left the query at its end. The row to choose has to be made current
        // again, and it must be among the filtered rows for OK to return 1003.
        dlg.Query->Locate(QStringLiteral("CODIGO_FORNECEDOR"), 1003);
        SaveScreenshot(form, QStringLiteral("TF_PesquisaGlobal2"));
        QTest::mouseClick(dlg.B_OK, Qt::LeftButton);
        return form.result();
    });
    const QVariant codigo = dlg.Open(kFornecedores, 1, 2, 1, pgWordSearch);
    EXPECT_EQ(codigo.toInt(), 1003);
    EXPECT_FALSE(dlg.Query->Active());
}

TEST_F(PesquisaTest, Dialog5ChoosesASingleFindAtOnceAndKeepsRowIdOut)
{
    TF_PesquisaGlobal5 dlg;
    driver.Expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& form) {
        EXPECT_EQ(dlg.ComboBox2->currentText(), QStringLiteral("Iniciado"));
        EXPECT_EQ(dlg.ComboBox1->currentText(), QStringLiteral("RAZAO_SOCIAL"));  // position 3 counted ROWID
        EXPECT_FALSE(dlg.ComboBox1->findText(QStringLiteral("ROWID")) >= 0);
        // The first field, named ROWID, stays in the result but is kept from the user: hidden in
        // the grid and absent from the column list.
        EXPECT_TRUE(dlg.DBGrid1->isColumnHidden(0));
        EXPECT_EQ(dlg.Query->SQL().constLast(), QStringLiteral("ORDER BY \"RAZAO_SOCIAL\""));
        EXPECT_FALSE(dlg.B_Localiza->isEnabled());  // nothing typed yet
        const QStringList before = dlg.Query->SQL();
        QTest::keyClick(dlg.Word_Search, Qt::Key_F3);  // nor does F3 search while the button is disabled
        EXPECT_EQ(dlg.Query->SQL(), before);
        EXPECT_TRUE(form.isVisible());

        dlg.ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        dlg.Word_Search->setText(QStringLiteral("ltda"));  // several rows: the grid goes to the first
        EXPECT_TRUE(dlg.B_Localiza->isEnabled());
        QTest::mouseClick(dlg.B_Localiza, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(dlg.Query->RecNo(), 1);
        EXPECT_TRUE(dlg.DBGrid1->isColumnHidden(0));  // hidden again after the new open

        dlg.ComboBox2->setCurrentText(QStringLiteral("Iniciado"));
        dlg.Word_Search->setText(QStringLiteral("papel"));
        SaveScreenshot(form, QStringLiteral("TF_PesquisaGlobal5"));
        QTest::keyClick(dlg.Word_Search, Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());  // one row: chosen at once
        return form.result();
    });
    const QVariant codigo =
        dlg.Open(QStringLiteral("SELECT CODIGO_FORNECEDOR \"ROWID\", CODIGO_FORNECEDOR, RAZAO_SOCIAL FROM KORVU_MAT.FORNECEDOR"), 2, 3, 1,
                 pgWordSearch, QStringLiteral(" RAZAO_SOCIAL "));
    EXPECT_EQ(codigo.toInt(), 1003);
}

TEST_F(PesquisaTest, SingleStyleHidesTheSearch)
{
    TF_PesquisaGlobal5 dlg;
    driver.Expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& form) {
        EXPECT_FALSE(dlg.Panel1->isVisible());
        EXPECT_FALSE(dlg.Pesquisar1->isEnabled());
        EXPECT_TRUE(dlg.DBGrid1->hasFocus());
        // Makes 1005 the current row, as moving in the grid would; OK then returns that row's
        // code.
        dlg.Query->Locate(QStringLiteral("CODIGO_FORNECEDOR"), 1005);
        dlg.B_OKClick();
        return form.result();
    });
    EXPECT_EQ(dlg.Open(kFornecedores + QStringLiteral(" ORDER BY CODIGO_FORNECEDOR"), 1, 1, 1, pgSingle).toInt(), 1005);
}

TEST_F(PesquisaTest, TitleClickAlternatesTheOrderOfAGridOverAQuery)
{
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL FROM KORVU_MAT.FORNECEDOR WHERE UF = :uf "
                                "AND CODIGO_FORNECEDOR BETWEEN 1001 AND 1007"));
    q.ParamByName(QStringLiteral("uf")).SetAsString(QStringLiteral("SP"));
    q.Open();
    TDBGrid grid;
    grid.SetDataSet(&q);
    // The SQL comment at the end of the text marks the direction in use, so repeated clicks give
    // ASC, DESC, ASC. first[] holds the code that leads the list after the same click: by name,
    // 1007 is the first of the range and 1006 the last.
    const char* expected[] = {" ASC /* ORDER ASC */", " DESC /* ORDER DESC */", " ASC /* ORDER ASC */"};
    const char* first[] = {"1007", "1006", "1007"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        AlternaOrdemGrid(&grid, 1);
        EXPECT_TRUE(q.SQLText().endsWith(QStringLiteral(" order by \"RAZAO_SOCIAL\"") + QString::fromLatin1(expected[i])))
            << q.SQLText().toStdString();
        // Changing the SQL text must not lose the parameter's value, or the reopened query would
        // no longer ask for SP.
        EXPECT_EQ(q.ParamByName(QStringLiteral("uf")).AsString(), QStringLiteral("SP"));
        q.First();
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsString(), QString::fromLatin1(first[i]));
    }
    AlternaOrdemGrid(&grid, 0);  // another column starts ascending
    EXPECT_TRUE(q.SQLText().endsWith(QStringLiteral("order by \"CODIGO_FORNECEDOR\" ASC /* ORDER ASC */")));
}

TEST_F(PesquisaTest, TitleClickThatBreaksTheQueryPutsTheOldTextBack)
{
    dialogs.Answer(mrOk);
    TQuery q;
    // An "order by" inside a literal: the sorted text no longer runs.
    const QString sql = QStringLiteral("SELECT CODIGO_FORNECEDOR FROM KORVU_MAT.FORNECEDOR WHERE RAZAO_SOCIAL <> 'order by x'");
    q.SetSQLText(sql);
    q.Open();
    TDBGrid grid;
    grid.SetDataSet(&q);
    // Records the exception, since a call that returned normally would skip the catch and go
    // unnoticed.
    bool aborted = false;
    try {
        AlternaOrdemGrid(&grid, 0);
    } catch (const EAbort&) {
        aborted = true;
    }
    EXPECT_TRUE(aborted);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Erro no filtro!")});
    EXPECT_EQ(q.SQLText(), sql);
    EXPECT_TRUE(q.Active());
}

}  // namespace

namespace {

TEST_F(PesquisaTest, F3SearchesAndOkOnAnEmptyListGivesNull)
{
    TF_PesquisaGlobal2 dlg;
    driver.Expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& form) {
        dlg.Word_Search->setText(QStringLiteral("nenhum fornecedor assim"));
        QTest::keyClick(dlg.Word_Search, Qt::Key_F3);
        EXPECT_TRUE(dlg.Query->IsEmpty());
        EXPECT_EQ(filtro(*dlg.Query).size(), 1);
        // OK closes the form even without a row to read; Open then gives Null, as a cancelled
        // search does in the first dialog.
        QTest::mouseClick(dlg.B_OK, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        return form.result();
    });
    EXPECT_TRUE(dlg.Open(kFornecedores, 1, 2, 1, pgWordSearch).isNull());
}

}  // namespace
