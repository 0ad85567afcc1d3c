// The generic listing built from a grid's columns, and the preview window paging, zooming,
// printing and saving it.
#include "framework/DBGrid.h"
#include "framework/FormDriver.h"
#include "framework/NumEdit.h"
#include "framework/TppViewer.h"
#include "framework/U_Listagem.h"
#include "framework/U_Preview.h"
#include "platform/data/TQuery.h"
#include "platform/report/QRCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/FormScreenshot.h"
#include "support/TestDatabase.h"
#include "ReportTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Checks the path from a grid to paper: CriaRelatorio turns the grid's visible columns into header
// labels and detail fields, and TF_Preview shows, pages, zooms, prints and saves that report.
// SetUp fills a table with 300 rows, enough for at least three pages, and attaches the grid to the
// open query, so a test can build a listing at once. The preview and print handlers are
// class-wide, so a test that sets one puts the old one back. The grid is destroyed before the
// query it points to, and the query before the database.
class ListagemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString sql = QStringLiteral("CREATE TABLE KORVU_FIN.LISTA_TESTE (CODIGO INTEGER, NOME VARCHAR(60), "
                                     "VALOR NUMBER(15,2), OBSERVACAO VARCHAR(60));");
        // arg() fills both %1 places with the row number and %2 with the value, written with a
        // decimal point as SQL needs. Row 1 gets 10.5 and row 10 gets 105, the figures looked for
        // on the page later.
        for (int i = 1; i <= 300; ++i)
            sql += QStringLiteral("INSERT INTO KORVU_FIN.LISTA_TESTE VALUES (%1, 'Fornecedor %1', %2, 'obs');")
                       .arg(i)
                       .arg(i * 10.5);
        db.Exec(sql);
        q.SetSQLText(QStringLiteral("SELECT CODIGO, NOME, VALOR, OBSERVACAO FROM KORVU_FIN.LISTA_TESTE ORDER BY CODIGO"));
        q.DefineField(QStringLiteral("CODIGO")).DisplayLabel = QStringLiteral("Código");
        q.DefineField(QStringLiteral("NOME")).DisplayLabel = QStringLiteral("Nome");
        TField& valor = q.DefineField(QStringLiteral("VALOR"), ftCurrency);
        valor.DisplayLabel = QStringLiteral("Valor");
        valor.DisplayFormat = QStringLiteral("#,##0.00");  // the listing prints it as the grid shows it
        q.DefineField(QStringLiteral("OBSERVACAO")).DisplayLabel = QStringLiteral("Observação");
        q.Open();
        grid.SetDataSet(&q);
        // The visible widths add up to 350, narrow enough for the listing to stay in portrait; the
        // wide-grid test replaces them.
        grid.setColumnWidth(0, 60);
        grid.setColumnWidth(1, 200);
        grid.setColumnWidth(2, 90);
        grid.setColumnHidden(3, true);
        TF_Relatorio_Default::SetEmpresaPadrao([] { return QStringLiteral("Korvu Demonstração"); }, [] { return QImage(); });
    }
    // The two functions are class-wide and would otherwise stay in force for tests that run later.
    void TearDown() override { TF_Relatorio_Default::SetEmpresaPadrao({}, {}); }

    static QStringList captions(const TQRBand* band)
    {
        QStringList out;
        // Controls of other kinds are passed over; the labels come out in the band's own order,
        // which the tests compare with the order of the columns.
        for (const auto& c : band->Controls())
            if (const auto* l = dynamic_cast<const TQRLabel*>(c.get()))
                out << l->Caption;
        return out;
    }

    TestDatabase db;
    TQuery q;
    TDBGrid grid;
    ScriptedDialogService dialogs;
    ScopedDialogService scope{dialogs};
};

TEST_F(ListagemTest, ListingTakesTheVisibleColumnsOfTheGrid)
{
    TF_Listagem listing;
    listing.CriaRelatorio(&grid);
    listing.QRLabel1->Caption = QStringLiteral("Listagem Fornecedores");
    EXPECT_EQ(captions(listing.ColumnHeaderBand1),
              (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Valor")}));
    ASSERT_EQ(listing.DetailBand1->Controls().size(), 3u);
    const auto* valor = dynamic_cast<const TQRDBText*>(listing.DetailBand1->Controls()[2].get());
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->DataField, QStringLiteral("VALOR"));
    EXPECT_EQ(valor->Alignment, taRightJustify);
    EXPECT_EQ(listing.Page.Orientation, poPortrait);

    // Previewed: the columns' titles and the rows' values on the page.
    QStringList texts;
    // The handler takes the place of the preview window and reads page 0 of the report. It holds a
    // reference to the local texts, so the old handler must be back before this function ends.
    TQuickRep::THandler previous =
        TQuickRep::SetPreviewHandler([&](TQuickRep& report, QWidget*) { texts = PageTexts(report, 0); });
    listing.Preview();
    TQuickRep::SetPreviewHandler(previous);
    // The list is compared entry by entry, so "Fornecedor 1" is not met by "Fornecedor 10". 10,50
    // and 105,00 are the values of rows 1 and 10 in the field's display format.
    for (const char* t : {"Listagem Fornecedores", "Código", "Nome", "Valor", "Fornecedor 1", "10,50", "105,00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Observação")));
    EXPECT_GE(listing.PageCount(), 3);
}

TEST_F(ListagemTest, WideGridTurnsToLandscapeAndLeavesOutWhatDoesNotFit)
{
    // With this column shown, four columns of 300 need 1200. Two fit in portrait and three in
    // landscape, so the page turns and the fourth, Observação, is still dropped.
    grid.setColumnHidden(3, false);
    for (int i = 0; i < 4; ++i)
        grid.setColumnWidth(i, 300);  // portrait holds two, landscape three
    TF_Listagem listing;
    listing.CriaRelatorio(&grid);
    EXPECT_EQ(listing.Page.Orientation, poLandscape);
    EXPECT_EQ(captions(listing.ColumnHeaderBand1),
              (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Valor")}));
}

TEST_F(ListagemTest, PreviewPagesZoomsPrintsAndSaves)
{
    TF_Listagem listing;
    listing.CriaRelatorio(&grid);
    listing.QRLabel1->Caption = QStringLiteral("Listagem Fornecedores");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    dialogs.AnswerFile(pdf);
    int printed = 0;
    // Counts print jobs in place of a printer. It refers to the local counter, so it is taken off
    // again after Execute.
    TQuickRep::THandler previousPrint = TQuickRep::SetPrintHandler([&](TQuickRep&, QWidget*) { ++printed; });

    TF_Preview preview;
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Preview"), [&](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Visualização"));
        EXPECT_TRUE(preview.Executed());
        EXPECT_EQ(preview.DuvuviComboBox1->currentText(), QStringLiteral("Largura da Página"));
        const int pages = preview.ppViewer1->PageCount();
        EXPECT_GE(pages, 3);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        EXPECT_TRUE(preview.L_Status->text().startsWith(QStringLiteral("Página 1 de ")));
        // Page width, worked out once the window is laid out: the whole width, no horizontal bar.
        QApplication::processEvents();
        QWidget* pagina = preview.ppViewer1->widget();
        EXPECT_FALSE(preview.ppViewer1->horizontalScrollBar()->isVisible());
        EXPECT_LE(pagina->width(), preview.ppViewer1->viewport()->width());
        // With a viewport 1000 wide the page must be wider than 900 and at most 1000, so it fills
        // the width without having to scroll.
        EXPECT_GT(pagina->width(), preview.ppViewer1->viewport()->width() * 9 / 10);
        EXPECT_GT(preview.ppViewer1->ZoomPercentage(), 40);

        // Typing 3 and Enter shows page 3; Ctrl+Home returns to page 1, Ctrl+End goes to the last.
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, QStringLiteral("3"));
        QTest::keyClick(preview.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 3);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(preview.NumEdit1->Value(), 1);
        QTest::keyClick(preview.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), pages);
        // With at least three pages, one step back from the last cannot be page 1, so this button
        // and the next one, which jumps to the first page, are told apart.
        QTest::mouseClick(preview.SpeedButton4, Qt::LeftButton);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), pages - 1);
        QTest::mouseClick(preview.SpeedButton3, Qt::LeftButton);
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);
        // A page beyond the report stays on the last one.
        preview.NumEdit1->SetValue(999);
        // Setting the value does not turn the page; the exit handler does, and it writes back the
        // page actually reached.
        preview.NumEdit1Exit();
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), pages);
        EXPECT_EQ(preview.NumEdit1->Value(), pages);
        // Already there, or before the first page: the box still shows the page on screen.
        for (int typed : {999, 0}) {
            // The order matters: 999 comes while the last page is already shown, so nothing moves
            // and only the box has to be corrected; 0 then goes to page 1.
            SCOPED_TRACE(typed);
            preview.NumEdit1->SetValue(typed);
            preview.NumEdit1Exit();
            EXPECT_EQ(preview.NumEdit1->Value(), preview.ppViewer1->AbsolutePageNo());
        }
        EXPECT_EQ(preview.ppViewer1->AbsolutePageNo(), 1);

        // Zoom: the whole page, and the focus back in the page box.
        preview.DuvuviComboBox1->setCurrentText(QStringLiteral("Página Inteira"));
        // Qt sends activated only for a choice made by the user, so after a change in code the
        // signal is sent by hand.
        emit preview.DuvuviComboBox1->activated(1);
        EXPECT_EQ(preview.ppViewer1->ZoomSetting(), zsWholePage);
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        preview.DuvuviComboBox1->setCurrentText(QStringLiteral("50%"));
        emit preview.DuvuviComboBox1->activated(5);
        EXPECT_EQ(preview.ppViewer1->ZoomPercentage(), 50);
        SaveScreenshot(form, QStringLiteral("TF_Preview"));

        // The menu's shortcuts work from the page box, where the focus lives.
        preview.NumEdit1->setFocus();
        // Ctrl+Z is the usual undo key of an edit box; here it has to reach the preview and move
        // the focus to the zoom box.
        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(preview.DuvuviComboBox1->hasFocus());
        QTest::keyClick(preview.DuvuviComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(preview.NumEdit1->hasFocus());

        // The button, the menu entry and the direct call are three ways to print, hence the count
        // of 3 checked after Execute.
        QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
        preview.Imprime1->trigger();
        preview.SpeedButton1Click();
        QTest::mouseClick(preview.B_SalvaPDF, Qt::LeftButton);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Escape);
        return form.result();
    });
    preview.Execute(&listing);
    TQuickRep::SetPrintHandler(previousPrint);

    // Zero shows that the callback ran; had the preview never opened, none of the checks inside it
    // would have been made.
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(printed, 3);
    ASSERT_TRUE(QFile::exists(pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(ListagemTest, SpeedButton2ClosesThePreview)
{
    TF_Listagem listing;
    listing.CriaRelatorio(&grid);
    TF_Preview preview;
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Preview"), [&](QDialog& form) {
        EXPECT_TRUE(form.isVisible());
        preview.SpeedButton2Click();
        EXPECT_FALSE(form.isVisible());
        return form.result();
    });
    preview.Execute(&listing);
    EXPECT_EQ(driver.Pending(), 0);
    // Closing by this button counts as a cancel, and the result can still be read after Execute
    // returns.
    EXPECT_EQ(preview.result(), int(mrCancel));
}

}  // namespace
