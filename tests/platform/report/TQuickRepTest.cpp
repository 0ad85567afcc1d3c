/*
 * Exercises the report engine from layout to output: bands and groups fed by in-memory rows, their
 * controls, barcodes and QR codes, and the PDF, PNG, printer and preview paths. Typically a test
 * builds a report, lets an export or Prepare lay out the pages, and compares the PDF's text or the
 * render items, whose boxes are in millimetres from the sheet's corner, with numbers worked out by
 * hand. Listing is the shared sample report, and its band heights decide the page counts expected
 * in several tests. The preview and print handlers are static, so the test that replaces them puts
 * the old ones back.
 */
#include "support/ReportTestSupport.h"

#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/report/QRBarcodes.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/TMemoryDataSource.h"
#include "platform/report/TQRPreview.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/ScriptedDialogService.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace ReportTest;

namespace {

// Values follow from the row number, so tests can work out a cell by hand: row 300 has 1300.5 and
// falls 300 days after 1 January 2026, on 28 October. Groups hold ten rows, since the integer
// division gives (10 - 1) / 10 + 1 = 1 for row 10 and 2 for row 11; the last group may be shorter.
QList<QVariantMap> Rows(int count)
{
    QList<QVariantMap> rows;
    for (int i = 1; i <= count; ++i) {
        rows.append({{QStringLiteral("CODIGO"), i},
                     {QStringLiteral("NOME"), QStringLiteral("Fornecedor %1").arg(i, 3, 10, QChar(u'0'))},
                     {QStringLiteral("VALOR"), 1000.0 + i + 0.5},
                     {QStringLiteral("VENCIMENTO"), QDate(2026, 1, 1).addDays(i)},
                     {QStringLiteral("GRUPO"), QStringLiteral("G%1").arg((i - 1) / 10 + 1)}});
    }
    return rows;
}

// Positions are millimetres inside the band. The returned pointer is for setting font, alignment
// and the like afterwards.
TQRLabel* Label(TQRBand* band, const QString& caption, double left, double width, double top = 0)
{
    auto* l = band->Add<TQRLabel>();
    l->Caption = caption;
    l->Left = left;
    l->Width = width;
    l->Top = top;
    return l;
}

// An empty format leaves the choice to the data source's format for the field or, failing that, to
// the value's type.
TQRDBText* Field(TQRBand* band, const QString& field, double left, double width, const QString& format = {})
{
    auto* t = band->Add<TQRDBText>();
    t->DataField = field;
    t->DisplayFormat = format;
    t->Left = left;
    t->Width = width;
    return t;
}

// A plain listing: header with a title, column captions, one line per row, footer "Página n de m".
struct Listing {
    // Declared before the report, so it is destroyed after the report that points to it. The
    // report keeps the address of this member, so a Listing must not be copied or moved.
    TMemoryDataSource data;
    TQuickRep report;
    TQRBand* header = nullptr;
    TQRBand* columns = nullptr;
    TQRBand* detail = nullptr;
    TQRBand* footer = nullptr;

    explicit Listing(int rows) : data(Rows(rows))
    {
        report.ReportTitle = QStringLiteral("Listagem de Fornecedores");
        report.DataSet = &data;
        // Fixed, so that the issue date in the footer does not depend on the day of the run.
        report.PrintDateTime = QDateTime(QDate(2026, 12, 15), QTime(19, 55, 0));
        header = report.AddBand(rbPageHeader, 12);
        auto* title = Label(header, QStringLiteral("Listagem de Fornecedores"), 0, 100, 2);
        title->Font.Size = 14;
        // The alignment now counts against the band instead of the label's own box, so the 100 mm
        // wide title ends at the right margin whatever the sheet.
        title->AlignToBand = true;
        title->Alignment = taRightJustify;
        columns = report.AddBand(rbColumnHeader, 6);
        Label(columns, QStringLiteral("Código"), 0, 20)->Font.Bold = true;
        Label(columns, QStringLiteral("Nome"), 25, 70)->Font.Bold = true;
        Label(columns, QStringLiteral("Vencimento"), 100, 30)->Font.Bold = true;
        auto* v = Label(columns, QStringLiteral("Valor"), 140, 40);
        v->Font.Bold = true;
        v->Alignment = taRightJustify;
        // With the 12, 6 and 8 mm of the other bands, this row height sets how many rows a page
        // holds. Changing one of them changes the page counts in the tests that use Listing.
        detail = report.AddBand(rbDetail, 5);
        Field(detail, QStringLiteral("CODIGO"), 0, 20);
        Field(detail, QStringLiteral("NOME"), 25, 70);
        Field(detail, QStringLiteral("VENCIMENTO"), 100, 30);
        Field(detail, QStringLiteral("VALOR"), 140, 40, QStringLiteral("#,##0.00"))->Alignment = taRightJustify;
        footer = report.AddBand(rbPageFooter, 8);
        auto* page = footer->Add<TQRSysData>();
        // This text needs the final page count, which is known when the last page has been laid
        // out.
        page->Data = qrsPageNumberOfCount;
        page->Text = QStringLiteral("Página ");
        page->Top = 2;
        page->AlignToBand = true;
        page->Alignment = taRightJustify;
        page->AutoSize = true;
        auto* issued = footer->Add<TQRSysData>();
        issued->Data = qrsDate;
        issued->Text = QStringLiteral("Emissão: ");
        issued->Top = 2;
        issued->Width = 60;
    }
};

// Gives the three-digit codes in the order the text has them, repeats included, so a lost, doubled
// or misplaced row shows in the list.
QStringList NamesIn(const QString& text)
{
    QStringList names;
    auto it = QRegularExpression(QStringLiteral("Fornecedor (\\d{3})")).globalMatch(text);
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

}  // namespace

TEST(TQuickRep, ListingOf300RowsGivesPagesWithHeadersRowsAndPageNumbers)
{
    Listing l(300);
    const QString pdf = OutputPath(QStringLiteral("listagem-300.pdf"));
    l.report.ExportToPdf(pdf);
    l.report.ExportToPng(OutputPath(QStringLiteral("listagem-300-p1.png")), 0);

    const int pages = l.report.PageCount();
    // 277 mm of body less 12 + 6 of headers and 8 of footer: 50 rows of 5 mm a page.
    EXPECT_EQ(pages, 6);
    ASSERT_EQ(PdfPageCount(pdf), pages);

    // Codes are gathered over all pages and compared one by one with 1 to 300, which shows that
    // page breaks neither lose, repeat nor reorder rows. The size is checked first because at(i)
    // needs the index to exist.
    QStringList all;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QString text = PdfText(pdf, p);
        // Once per page: ReportTitle holds the same words but must not be printed by itself.
        EXPECT_EQ(Occurrences(text, QStringLiteral("Listagem de Fornecedores")), 1);
        EXPECT_TRUE(text.contains(QStringLiteral("Código")));
        EXPECT_TRUE(text.contains(QStringLiteral("Vencimento")));
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(p).arg(pages)));
        EXPECT_TRUE(text.contains(QStringLiteral("Emissão: 15/12/2026")));
        all << NamesIn(text);
    }
    ASSERT_EQ(all.size(), 300);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(all.at(i).toInt(), i + 1);

    const QString first = PdfText(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("1.001,50")));  // 1000 + 1 + 0.5, Brazilian separators
    EXPECT_TRUE(first.contains(QStringLiteral("02/01/2026")));
    const QString last = PdfText(pdf, pages);
    EXPECT_TRUE(last.contains(QStringLiteral("1.300,50")));
    EXPECT_TRUE(last.contains(QStringLiteral("28/10/2026")));
}

TEST(TQuickRep, PdfHasVectorTextInTheEmbeddedDejaVuFont)
{
    Listing l(5);
    const QString pdf = OutputPath(QStringLiteral("fonte.pdf"));
    l.report.ExportToPdf(pdf);
    EXPECT_TRUE(PdfFonts(pdf).contains(QStringLiteral("DejaVuSans"))) << PdfFonts(pdf).toStdString();
    // The image list has two heading lines even without pictures, so up to two line breaks mean
    // none.
    EXPECT_TRUE(PdfImages(pdf).count(u'\n') <= 2) << "no pictures: text is text";
    EXPECT_TRUE(PdfInfo(pdf).contains(QStringLiteral("595 x 842 pts (A4)"))) << PdfInfo(pdf).toStdString();
}

TEST(TQuickRep, FieldValuesUseTheModuleFormatsNotTheMachineLocale)
{
    struct Row {
        const char* name;
        QVariant value;
        QString format;
        QString expected;
    };
    // A date-time at midnight shows the date alone, mm in a date format is the month, and a
    // Currency without a format still gets two decimals and separators. A text passes through
    // unchanged even when a numeric format is given, and a null value gives an empty string.
    const std::vector<Row> rows = {
        {"date", QDate(2026, 3, 5), {}, QStringLiteral("05/03/2026")},
        {"date with format", QDate(2026, 3, 5), QStringLiteral("mm/yyyy"), QStringLiteral("03/2026")},
        {"date-time at midnight", QDateTime(QDate(2026, 3, 5), QTime(0, 0)), {}, QStringLiteral("05/03/2026")},
        {"double with format", 1234567.891, QStringLiteral("#,##0.00"), QStringLiteral("1.234.567,89")},
        {"double without format", 2.5, {}, QStringLiteral("2,5")},
        {"negative amount", -0.5, QStringLiteral("#,##0.00"), QStringLiteral("-0,50")},
        {"money without format", QVariant::fromValue(Currency::FromCents(123456)), {}, QStringLiteral("1.234,56")},
        {"integer with zeros", 42, QStringLiteral("000000"), QStringLiteral("000042")},
        {"integer", 42, {}, QStringLiteral("42")},
        {"null", QVariant(), {}, QString()},
        {"text", QStringLiteral("Ação"), QStringLiteral("#,##0.00"), QStringLiteral("Ação")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TQRDBText::FormatValue(r.value, r.format), r.expected);
    }

    // A data text without a format of its own takes the field's.
    TMemoryDataSource data({{{QStringLiteral("VALOR"), 1234.5}, {QStringLiteral("CODIGO"), 7}}});
    data.DisplayFormats.insert(QStringLiteral("VALOR"), QStringLiteral("#,##0.000"));
    TQuickRep report;
    report.DataSet = &data;
    auto* detail = report.AddBand(rbDetail, 5);
    // The name is in lower case while the row has VALOR, so the lookup must ignore case. This
    // control takes the source's #,##0.000 and gives 1.234,500; the next one's own 0.0 wins and,
    // lacking the grouping comma, gives 1234,5.
    Field(detail, QStringLiteral("valor"), 0, 40);
    Field(detail, QStringLiteral("valor"), 50, 40, QStringLiteral("0.0"));
    report.Prepare();
    QStringList texts;
    for (const TQRRenderItem& item : report.PageItems(0))
        texts << item.Value;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("1.234,500"), QStringLiteral("1234,5")}));
}

TEST(TQuickRep, GroupsPrintHeadersAndFootersWithTheClosedGroupsLastRow)
{
    TMemoryDataSource data(Rows(25));  // groups G1 (1-10), G2 (11-20), G3 (21-25)
    TQuickRep report;
    report.DataSet = &data;
    TQRGroup* group = report.AddGroup(QStringLiteral("GRUPO"), 6, 6);
    auto* head = Field(group->Header, QStringLiteral("GRUPO"), 0, 30);
    // OnPrint gets the text by reference, so the handler changes what is printed and leaves the
    // data alone.
    head->OnPrint = [](TQRCustomLabel*, QString& v) { v = QStringLiteral("Grupo ") + v; };
    auto* total = Label(group->Footer, {}, 0, 80);
    Field(group->Footer, QStringLiteral("NOME"), 100, 50);  // the group's last row
    auto* detail = report.AddBand(rbDetail, 5);
    Field(detail, QStringLiteral("NOME"), 0, 60);

    // The running sum depends on the order of events: a detail row adds its value after printing,
    // while the source still stands on that row, and the footer then turns the sum into its
    // caption and clears it for the next group. G1 gives 10 * 1000 + 55 + 5 = 10060, G2 gives
    // 10000 + 155 + 5 = 10160 and G3 gives 5000 + 115 + 2.5 = 5117.50.
    double sum = 0;
    detail->AfterPrint = [&](TQRBand*, bool printed) {
        if (printed)
            sum += data.FieldValue(QStringLiteral("VALOR")).toDouble();
    };
    // This has to happen before the footer prints: a caption set afterwards would appear one group
    // late.
    group->Footer->BeforePrint = [&](TQRBand*, bool&) {
        total->Caption = QStringLiteral("Total ") + FormatFloat(QStringLiteral("#,##0.00"), sum);
        sum = 0;
    };
    const QString pdf = OutputPath(QStringLiteral("grupos.pdf"));
    report.ExportToPdf(pdf);
    const QString text = PdfText(pdf);

    const QStringList expectedOrder = {
        QStringLiteral("Grupo G1"), QStringLiteral("Fornecedor 001"), QStringLiteral("Fornecedor 010"),
        QStringLiteral("Total 10.060,00"), QStringLiteral("Grupo G2"), QStringLiteral("Fornecedor 011"),
        QStringLiteral("Total 10.160,00"), QStringLiteral("Grupo G3"), QStringLiteral("Total 5.117,50")};
    // Each search starts where the previous text was found, so the pieces must appear in this
    // order. G3's total is among them, because the end of the data has to close the last group as
    // well.
    qsizetype at = 0;
    for (const QString& piece : expectedOrder) {
        SCOPED_TRACE(piece.toStdString());
        const qsizetype found = text.indexOf(piece, at);
        ASSERT_GE(found, 0);
        at = found;
    }
    // The footer of G1 shows row 10 (its last), not row 11.
    const QString g1Footer = text.mid(text.indexOf(QStringLiteral("Total 10.060,00")), 200);
    EXPECT_TRUE(g1Footer.section(u'\n', 0, 0).contains(QStringLiteral("Fornecedor 010")));
    EXPECT_EQ(Occurrences(text, QStringLiteral("Grupo G")), 3);
}

TEST(TQuickRep, BeforePrintEventsChangeTextsAndHideBands)
{
    TMemoryDataSource data(Rows(6));
    TQuickRep report;
    report.DataSet = &data;
    auto* detail = report.AddBand(rbDetail, 5);
    auto* name = Field(detail, QStringLiteral("NOME"), 0, 60);
    auto* mark = Label(detail, {}, 80, 40);
    // Odd codes set print to false and leave nothing on the page. The same controls serve all
    // rows, so caption and bold flag are assigned in both cases; setting them just for code 4
    // would leave VENCIDO on row 6.
    detail->BeforePrint = [&](TQRBand*, bool& print) {
        const int code = data.FieldValue(QStringLiteral("CODIGO")).toInt();
        print = code % 2 == 0;
        mark->Caption = code == 4 ? QStringLiteral("VENCIDO") : QString();
        name->Font.Bold = code == 4;
    };
    auto* summary = report.AddBand(rbSummary, 5);
    Label(summary, QStringLiteral("Fim da lista"), 0, 60);
    bool reportEventRan = false;
    // This handler leaves print alone, so the report goes on; the second report below sets it to
    // false.
    report.BeforePrint = [&](TQuickRep*, bool&) { reportEventRan = true; };

    const QString pdf = OutputPath(QStringLiteral("eventos.pdf"));
    report.ExportToPdf(pdf);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(reportEventRan);
    EXPECT_EQ(NamesIn(text), (QStringList{QStringLiteral("002"), QStringLiteral("004"), QStringLiteral("006")}));
    EXPECT_EQ(Occurrences(text, QStringLiteral("VENCIDO")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Fim da lista")));

    TQuickRep none;
    // Cancelling in the report's own BeforePrint leaves no pages. Exporting such a report must
    // throw without leaving a file behind.
    none.BeforePrint = [](TQuickRep*, bool& print) { print = false; };
    none.AddBand(rbTitle, 10);
    none.Prepare();
    EXPECT_EQ(none.PageCount(), 0);
    EXPECT_THROW(none.ExportToPdf(OutputPath(QStringLiteral("nada.pdf"))), Exception);
    EXPECT_FALSE(QFile::exists(OutputPath(QStringLiteral("nada.pdf"))));
}

// The detail band has no data source and prints once. Its memo grows past one page, so the band
// has to be split; the checks below make sure that the cuts lose no line, repeat none and keep
// clear of the footer.
TEST(TQuickRep, GrowingMemoBreaksAcrossPagesWithoutLosingLines)
{
    TQuickRep report;
    report.PrintDateTime = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
    auto* footer = report.AddBand(rbPageFooter, 6);
    auto* page = footer->Add<TQRSysData>();
    page->Data = qrsPageNumberOfCount;
    page->Text = QStringLiteral("Folha ");
    page->Width = 40;
    auto* title = report.AddBand(rbTitle, 8);
    Label(title, QStringLiteral("Observações"), 0, 60);
    auto* detail = report.AddBand(rbDetail, 5);
    detail->Frame.SetAll(true);
    auto* memo = detail->Add<TQRMemo>();
    memo->Width = 120;
    memo->AutoStretch = true;
    for (int i = 1; i <= 150; ++i)
        memo->Lines << QStringLiteral("Linha %1 da observação").arg(i, 3, 10, QChar(u'0'));
    // One paragraph that must wrap inside the 120 mm box.
    memo->Lines << QString(QStringLiteral("palavra ")).repeated(60).trimmed();
    auto* summary = report.AddBand(rbSummary, 6);
    Label(summary, QStringLiteral("Fim"), 0, 20);

    const QString pdf = OutputPath(QStringLiteral("memo.pdf"));
    report.ExportToPdf(pdf);
    ASSERT_GE(report.PageCount(), 3);
    const QString text = PdfText(pdf);
    auto it = QRegularExpression(QStringLiteral("Linha (\\d{3}) da observa")).globalMatch(text);
    // Counting up from 1 checks order and gaps at once. The final 151 matters on its own: without
    // a match the loop would not run and nothing would be compared.
    int expected = 1;
    while (it.hasNext())
        ASSERT_EQ(it.next().captured(1).toInt(), expected++);
    EXPECT_EQ(expected, 151);
    EXPECT_EQ(Occurrences(text, QStringLiteral("palavra")), 60);
    // arg replaces both marks, so with n pages this looks for "Folha n de n", the last page's
    // footer.
    EXPECT_TRUE(text.contains(QStringLiteral("Folha %1 de %1").arg(report.PageCount())));
    EXPECT_TRUE(PdfText(pdf, report.PageCount()).contains(QStringLiteral("Fim")));

    // Every line stays inside the printable body of its page (above the footer).
    for (int p = 0; p < report.PageCount(); ++p)
        for (const TQRRenderItem& item : report.PageItems(p))
            if (item.Kind == TQRRenderItem::Text && item.Value.startsWith(QStringLiteral("Linha"))) {
                // 297 mm of A4 less the 10 mm bottom margin and the 6 mm footer gives 281; the
                // tiny addition absorbs rounding.
                EXPECT_LE(item.Box.bottom(), 297 - 10 - 6 + 1e-6);
            }
}

TEST(TQuickRep, EmptyDataAndReportsWithoutData)
{
    {
        // The same report is prepared again with another PrintIfEmpty, so Prepare must start
        // afresh and honour the current setting: no pages at first, then one with header and
        // footer but no rows.
        Listing l(0);
        l.report.PrintIfEmpty = false;
        l.report.Prepare();
        EXPECT_EQ(l.report.PageCount(), 0);
        l.report.PrintIfEmpty = true;
        l.report.Prepare();
        ASSERT_EQ(l.report.PageCount(), 1);
        const QString pdf = OutputPath(QStringLiteral("vazio.pdf"));
        l.report.ExportToPdf(pdf);
        EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Listagem de Fornecedores")));
        EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Página 1 de 1")));
    }
    {
        // A form without rows: the title is switched off, its sub-details print anyway, once.
        TQuickRep report;
        auto* title = report.AddBand(rbTitle, 40);
        Label(title, QStringLiteral("Comprovante de Entrega"), 0, 80);
        // Disabling the title suppresses the title itself but not the sub-detail tied to it. The
        // remaining 90 + 100 mm fit the 277 mm body, so the form stays on one page.
        title->Enabled = false;
        auto* receipt = report.AddBand(rbSubDetail, 90);
        receipt->Master = title;
        Label(receipt, QStringLiteral("Recibo do Pagador"), 0, 80);
        auto* sheet = report.AddBand(rbSummary, 100);
        Label(sheet, QStringLiteral("Ficha de Compensação"), 0, 80);
        const QString pdf = OutputPath(QStringLiteral("sem-dados.pdf"));
        report.ExportToPdf(pdf);
        const QString text = PdfText(pdf);
        EXPECT_EQ(report.PageCount(), 1);
        EXPECT_FALSE(text.contains(QStringLiteral("Comprovante")));
        EXPECT_EQ(Occurrences(text, QStringLiteral("Recibo do Pagador")), 1);
        EXPECT_TRUE(text.contains(QStringLiteral("Ficha de Compensação")));
    }
}

TEST(TQuickRep, SubDetailPrintsTheRowsOfItsOwnSourceAfterEachMaster)
{
    TMemoryDataSource data(Rows(2));
    TMemoryDataSource items({{{QStringLiteral("ITEM"), QStringLiteral("parcela A")}},
                             {{QStringLiteral("ITEM"), QStringLiteral("parcela B")}}});
    TQuickRep report;
    report.DataSet = &data;
    auto* detail = report.AddBand(rbDetail, 5);
    Field(detail, QStringLiteral("NOME"), 0, 60);
    auto* sub = report.AddBand(rbSubDetail, 5);
    sub->Master = detail;
    // Both masters must list parcela A and parcela B, so this source has to be gone through from
    // its first row again after each master row.
    sub->DataSet = &items;
    Field(sub, QStringLiteral("ITEM"), 10, 60);
    const QString pdf = OutputPath(QStringLiteral("subdetalhe.pdf"));
    report.ExportToPdf(pdf);
    // simplified turns line breaks and runs of spaces into single blanks, so the whole sequence
    // can be compared as one string.
    QString text = PdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Fornecedor 001 parcela A parcela B Fornecedor 002 parcela A parcela B")))
        << text.toStdString();
}

TEST(TQuickRep, PageSizeOrientationAndMargins)
{
    struct Row {
        const char* name;
        QPageSize::PageSizeId size;
        TPrinterOrientation orientation;
        const char* pdfSize;
        int pngWidth, pngHeight;  // at 100 dpi
    };
    // The PNG sizes are millimetres / 25.4 * 100, rounded: 210 mm gives 827 and 297 mm gives 1169.
    // Letter is 8.5 x 11 inches, hence 850 x 1100.
    const std::vector<Row> rows = {
        {"A4 portrait", QPageSize::A4, poPortrait, "595 x 842 pts (A4)", 827, 1169},
        {"A4 landscape", QPageSize::A4, poLandscape, "842 x 595 pts (A4)", 1169, 827},
        {"Letter portrait", QPageSize::Letter, poPortrait, "612 x 792 pts (letter)", 850, 1100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Listing l(3);
        l.report.Page.PaperSize = r.size;
        l.report.Page.Orientation = r.orientation;
        // Different from the 10 mm default, so a control placed without regard to the page's
        // setting would show up left of 25.
        l.report.Page.LeftMargin = 25;
        const QString pdf = OutputPath(QStringLiteral("pagina-%1.pdf").arg(QString::fromLatin1(r.name).replace(u' ', u'-')));
        l.report.ExportToPdf(pdf);
        EXPECT_TRUE(PdfInfo(pdf).contains(QString::fromLatin1(r.pdfSize))) << PdfInfo(pdf).toStdString();
        const QImage png = l.report.PageImage(0, 100);
        EXPECT_EQ(png.width(), r.pngWidth);
        EXPECT_EQ(png.height(), r.pngHeight);
        // The left margin moves everything: nothing starts before 25 mm.
        for (const TQRRenderItem& item : l.report.PageItems(0))
            if (item.Kind == TQRRenderItem::Text) {
                EXPECT_GE(item.Box.left(), 25 - 1e-6);
            }
        // The right-aligned title ends at the right margin.
        const double bandRight = l.report.Page.Width() - 10;
        // Without this flag a missing title would pass, as the loop would have nothing to compare.
        bool found = false;
        for (const TQRRenderItem& item : l.report.PageItems(0))
            if (item.Value == QStringLiteral("Listagem de Fornecedores")) {
                found = true;
                EXPECT_NEAR(item.Box.right(), bandRight, 1e-6);
            }
        EXPECT_TRUE(found);
    }
}

// A custom sheet wider than tall (a promissory note's 210.1 x 137.6 mm) in portrait: the bands
// are laid out on the sheet the PDF has, a page breaking before its bottom margin.
TEST(TQuickRep, CustomSheetWiderThanTallBreaksAtItsBottom)
{
    // The body is 137.6 - 20 = 117.6 mm. Header, captions and footer take 26 of it, which leaves
    // 91.6 mm or 18 rows of 5 mm, so 60 rows need several pages.
    Listing l(60);
    l.report.Page.PaperSize = QPageSize::Custom;
    l.report.Page.PaperWidth = 210.1;
    l.report.Page.PaperHeight = 137.6;
    // The given sizes must be used as they are and not swapped to make the sheet upright. In
    // points the width is 210.1 / 25.4 * 72 = 595.6, which the PDF reports as 596.
    l.report.Page.Orientation = poPortrait;
    EXPECT_NEAR(l.report.Page.Width(), 210.1, 0.01);
    EXPECT_NEAR(l.report.Page.Height(), 137.6, 0.01);
    const QString pdf = OutputPath(QStringLiteral("pagina-personalizada.pdf"));
    l.report.ExportToPdf(pdf);
    EXPECT_TRUE(PdfInfo(pdf).contains(QStringLiteral("596 x 390 pts"))) << PdfInfo(pdf).toStdString();
    ASSERT_GT(l.report.PageCount(), 1);
    for (int p = 0; p < l.report.PageCount(); ++p)
        for (const TQRRenderItem& item : l.report.PageItems(p))
            if (item.Kind == TQRRenderItem::Text) {
                EXPECT_LE(item.Box.bottom(), 137.6 - l.report.Page.BottomMargin + 1e-6) << p << " " << item.Value.toStdString();
            }
}

// Each pair of digits becomes ten widths, the first digit in the bars and the second in the
// spaces, with a wide element three times a narrow one. The test checks the widths first, then the
// drawn boxes, and at last reads the digits back from pixels.
TEST(TQuickRep, Interleaved2of5Patterns)
{
    // Start nnnn, digits 1 and 2 interleaved (1 = wnnnw bars, 2 = nwnnw spaces), stop wnn.
    const std::vector<double> expected = {1, 1, 1, 1, 3, 1, 1, 3, 1, 1, 1, 1, 3, 3, 3, 1, 1};
    EXPECT_EQ(TQRBarcode::Interleaved2of5(QStringLiteral("12")), expected);
    // A boleto barcode: 44 digits, 4 + 22 * 2 * (2 * 3 + 3) + 5 = 405 narrow units.
    const QString boleto = QStringLiteral("23793381286000000000300000000401234560000012345");
    const QString digits44 = boleto.left(44);
    double units = 0;
    for (double w : TQRBarcode::Interleaved2of5(digits44))
        units += w;
    EXPECT_EQ(units, 4 + 44 * 9 + 5);
    // With one pixel per narrow unit the picture is as wide as the sum of the units.
    EXPECT_EQ(TQRBarcode::Imagem(digits44, 1, 50).width(), 405);

    // Digits are coded in pairs, so an odd count cannot be coded, and neither can an empty text or
    // a letter. These must throw instead of giving a partial code.
    for (const char* bad : {"", "123", "12a4"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(TQRBarcode::Interleaved2of5(QString::fromLatin1(bad)), Exception);
    }

    TQuickRep report;
    auto* title = report.AddBand(rbTitle, 20);
    auto* bar = title->Add<TQRBarcode>();
    bar->Text = digits44;
    bar->Left = 5;
    bar->Width = 103;
    bar->Height = 13;
    report.Prepare();
    const TQRRenderItems& items = report.PageItems(0);
    // Starting far to the right and at zero lets the first bar set both edges.
    double left = 1e9, right = 0;
    int bars = 0;
    for (const TQRRenderItem& item : items)
        if (item.Kind == TQRRenderItem::Fill) {
            ++bars;
            left = std::min(left, item.Box.left());
            right = std::max(right, item.Box.right());
        }
    EXPECT_EQ(bars, 2 + 22 * 5 + 2);     // start, five bars per pair of digits, stop
    EXPECT_NEAR(left, 15, 1e-6);         // 10 mm margin + 5 mm
    EXPECT_NEAR(right, 15 + 103, 1e-6);  // the bars fill the element's width
    report.ExportToPng(OutputPath(QStringLiteral("barcode.png")), 0, 200);

    // Read the bars back from the picture of the page, as a scanner would.
    const QImage page = report.PageImage(0, 300);
    // The pixel row through the middle of the bars: the 10 mm margin plus half of 13 mm is 16.5
    // mm, or row 195 at 300 dpi.
    const int row = qRound((10 + 13.0 / 2) * 300 / 25.4);
    // Lengths in pixels of the alternating dark and light stretches, beginning with the first bar.
    std::vector<int> runs;
    bool dark = false;
    int length = 0;
    // Starts 1 mm before the first bar at 15 mm and goes on past the end of the last one at 118
    // mm. The white after the code closes the last bar's run but is not stored itself, so the list
    // ends with a bar.
    for (int x = qRound(14.0 * 300 / 25.4); x < qRound(120.0 * 300 / 25.4); ++x) {
        const bool d = qGray(page.pixel(x, row)) < 128;
        if (runs.empty() && !dark && !d)
            continue;  // the quiet zone before the first bar
        // A change of colour ends the current run. length is still zero at the first bar, so no
        // empty run goes in ahead of it.
        if (d != dark && length > 0) {
            runs.push_back(length);
            length = 0;
        }
        dark = d;
        ++length;
    }
    ASSERT_EQ(runs.size(), size_t(4 + 44 * 5 + 3));  // start, five bars and five spaces a pair, stop
    QString read;
    // The position in the list is the digit: wnnnw at index 1 reads as 1. A pattern that is not in
    // the list gives -1, which spoils the text and fails the comparison.
    static const QStringList patterns = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                         "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    // The four start elements are skipped, and each step takes the ten runs of one digit pair.
    // Index 4 is even, so bars fall on i + 2k and spaces on i + 2k + 1.
    for (size_t i = 4; i + 3 <= runs.size() && read.size() < 44; i += 10) {
        QString bars, spaces;
        for (int k = 0; k < 5; ++k) {
            // 103 mm over 405 units is about 3 pixels a unit at 300 dpi, so narrow runs are near 3
            // and wide ones near 9; 6 lies halfway.
            bars += runs[i + 2 * k] > 6 ? u'w' : u'n';
            spaces += runs[i + 2 * k + 1] > 6 ? u'w' : u'n';
        }
        read += QString::number(patterns.indexOf(bars)) + QString::number(patterns.indexOf(spaces));
    }
    EXPECT_EQ(read, digits44);
}

TEST(TQuickRep, QrCodeInByteMode)
{
    int side = 0;
    // Encode returns one flag per module, side * side of them, and writes the side through the
    // last argument. The side grows by 4 modules a version from 21, so version 3 has 21 + 2 * 4 =
    // 29.
    const std::vector<bool> dark = TQRQrCode::Encode(QByteArray("00020126580014br.gov.bcb.pix"), qrlMedium, side);
    EXPECT_EQ(side, 29);  // 29 bytes at level M need version 3
    EXPECT_EQ(dark.size(), size_t(side * side));
    EXPECT_TRUE(dark[0]);  // finder pattern corner
    // Two pixels per module and one white module on each side: a 21-module code gives (21 + 2) * 2
    // = 46 pixels, and the first dark module starts at pixel 2.
    const QImage image = TQRQrCode::Imagem(QByteArray("PIX"), 2, 1);
    EXPECT_EQ(image.width(), (21 + 2) * 2);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));  // quiet zone
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_THROW(TQRQrCode::Encode(QByteArray(), qrlMedium, side), Exception);

    TQRQrCode code;
    // With true, the three bytes of the UTF-8 byte order mark go before the text. The expected
    // literal is split after them because the following a is a hex digit and would otherwise be
    // read as part of the last escape.
    code.SetText(QStringLiteral("ação"), true);
    EXPECT_EQ(code.Data, QByteArray("\xEF\xBB\xBF" "a\xC3\xA7\xC3\xA3o"));

    TQuickRep report;
    auto* title = report.AddBand(rbTitle, 40);
    auto* qr = title->Add<TQRQrCode>();
    qr->Data = "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR";
    qr->Width = 30;
    qr->Height = 30;
    report.Prepare();
    // The code may be smaller than its 30 mm box but must not spill over it. With the 10 mm
    // margins the limit is 40 mm on both axes, with 0.1 mm of slack downwards.
    double right = 0, bottom = 0;
    for (const TQRRenderItem& item : report.PageItems(0)) {
        right = std::max(right, item.Box.right());
        bottom = std::max(bottom, item.Box.bottom());
    }
    EXPECT_LE(right, 10 + 30);
    EXPECT_LE(bottom, 10 + 30 + 0.1);
    report.ExportToPng(OutputPath(QStringLiteral("qrcode.png")), 0, 200);
}

TEST(TQuickRep, ImagesShapesAndFramesAreDrawn)
{
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(QColor(0, 90, 160));
    TQuickRep report;
    auto* title = report.AddBand(rbTitle, 50);
    auto* image = title->Add<TQRImage>();
    image->Picture = logo;
    // The picture is 2:1 and the box 4:1, so the expected 40 x 10 box shows that stretching does
    // not keep the proportions.
    image->Stretch = true;
    image->Width = 40;
    image->Height = 10;
    auto* line = title->Add<TQRShape>();
    // A horizontal rule is drawn at half the shape's height: 10 mm margin + 20 + 2 / 2 = 31,
    // running from 10 to 10 + 190 = 200.
    line->Shape = qrsHorLine;
    line->Top = 20;
    line->Width = 190;
    line->Height = 2;
    line->Pen.Style = Qt::DotLine;
    auto* box = title->Add<TQRLabel>();
    box->Caption = QStringLiteral("Caixa");
    box->Top = 30;
    box->Left = 50;
    box->Frame.SetAll(true);
    box->Transparent = false;
    const QString pdf = OutputPath(QStringLiteral("imagens.pdf"));
    report.ExportToPdf(pdf);
    EXPECT_GE(PdfImages(pdf).count(QStringLiteral("image")), 1) << PdfImages(pdf).toStdString();
    const TQRRenderItems& items = report.PageItems(0);
    int lines = 0;
    for (const TQRRenderItem& item : items) {
        if (item.Kind == TQRRenderItem::Image) {
            EXPECT_EQ(item.Box, QRectF(10, 10, 40, 10));
        }
        if (item.Kind == TQRRenderItem::Line) {
            ++lines;
            if (item.PenStyle == Qt::DotLine) {
                EXPECT_EQ(item.Segment, QLineF(10, 31, 200, 31));
            }
        }
    }
    EXPECT_EQ(lines, 5);  // the dotted rule and four sides of the frame
    report.ExportToPng(OutputPath(QStringLiteral("imagens.png")), 0);
}

TEST(TQuickRep, PrintsToAPrinter)
{
    Listing l(120);
    QPrinter printer(QPrinter::HighResolution);
    // Printing into a PDF file needs no installed printer, and the result can be read back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = OutputPath(QStringLiteral("impressora.pdf"));
    printer.setOutputFileName(pdf);
    printer.setPrintRange(QPrinter::PageRange);
    // 120 rows at 50 a page make 3 pages, and the range picks the last two. Page numbers must
    // still count the whole report, so the first printed sheet reads "Página 2 de 3".
    printer.setFromTo(2, 3);
    l.report.Print(printer);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_TRUE(PdfText(pdf, 1).contains(QStringLiteral("Página 2 de 3")));
    EXPECT_TRUE(PdfText(pdf, 2).contains(QStringLiteral("Página 3 de 3")));
}

TEST(TQuickRep, PdfToAnUnwritablePlaceFailsWithAMessage)
{
    Listing l(3);
    // FAIL records a failure if the export returns normally. Otherwise the message has to name the
    // file, so that a user can see which one could not be written.
    try {
        l.report.ExportToPdf(QStringLiteral("/nonexistent-dir/x/relatorio.pdf"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("relatorio.pdf"))) << e.what();
    }
}

TEST(TQRPreview, PagesThroughAndZooms)
{
    Listing l(200);
    // The preview points to the report, so the report is declared first and outlives it. 200 rows
    // at 50 a page give the 4 pages.
    TQRPreview preview(&l.report);
    // The window gets its size and is shown before the zoom checks, since the zooms that fit the
    // page or its width depend on it.
    preview.resize(800, 600);
    preview.show();
    EXPECT_EQ(preview.PageCount(), 4);
    EXPECT_EQ(preview.CurrentPage(), 1);

    // Typing 3 in the page box and Enter shows page 3; Ctrl+Home in the box goes back to page 1.
    auto key = [](QObject* to, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        // sendEvent delivers the key at once, without a running event loop, so the page can be
        // checked in the next statement.
        QCoreApplication::sendEvent(to, &press);
    };
    // The typed digit replaces the selected text; otherwise it would be added to the 1 already
    // there.
    preview.E_Pagina->selectAll();
    key(preview.E_Pagina, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    key(preview.E_Pagina, Qt::Key_Return);
    EXPECT_EQ(preview.CurrentPage(), 3);
    key(preview.E_Pagina, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(preview.CurrentPage(), 1);
    EXPECT_EQ(preview.E_Pagina->value(), 1);
    key(&preview, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(preview.CurrentPage(), 4);
    preview.B_Anterior->click();
    EXPECT_EQ(preview.CurrentPage(), 3);
    // A page past the end is cut back to the last one.
    preview.ShowPage(99);
    EXPECT_EQ(preview.CurrentPage(), 4);

    preview.C_Zoom->setCurrentText(QStringLiteral("50%"));
    EXPECT_DOUBLE_EQ(preview.ZoomFactor(), 0.5);
    preview.C_Zoom->setCurrentText(QStringLiteral("Tamanho Normal"));
    EXPECT_DOUBLE_EQ(preview.ZoomFactor(), 1.0);
    preview.C_Zoom->setCurrentText(QStringLiteral("Página Inteira"));
    const double whole = preview.ZoomFactor();
    preview.C_Zoom->setCurrentText(QStringLiteral("Largura da Página"));
    EXPECT_GT(preview.ZoomFactor(), whole);  // a wide window: the width fits at a larger zoom

    // Saving asks for the file through the dialog service.
    const QString pdf = OutputPath(QStringLiteral("preview.pdf"));
    // Removes the file of an earlier run, which would make the cancelled save below look as if it
    // had written one.
    QFile::remove(pdf);
    ScriptedDialogService dialogs;
    ScopedDialogService scoped(dialogs);
    // The answer has to be in place before the click that asks for it: first a cancel, which must
    // write nothing, then a file name.
    dialogs.CancelFile();
    preview.B_SalvarPDF->click();
    EXPECT_FALSE(QFile::exists(pdf));
    dialogs.AnswerFile(pdf);
    preview.B_SalvarPDF->click();
    EXPECT_EQ(PdfPageCount(pdf), 4);
    EXPECT_EQ(dialogs.Last().Kind, DialogKind::SaveFile);
    // The proposed name is the report's title with .pdf added.
    EXPECT_EQ(dialogs.Last().DefaultValue, QStringLiteral("Listagem de Fornecedores.pdf"));
}

TEST(TQRPreview, InstalledHandlersTakePreviewAndPrint)
{
    Listing l(60);
    int previews = 0, prints = 0;
    // Setting a handler returns the one in force, which is kept to be put back. The new handlers
    // refer to local variables of this test, so they must be taken out before it ends.
    auto oldPreview = TQuickRep::SetPreviewHandler([&](TQuickRep& r, QWidget*) {
        ++previews;
        r.ExportToPdf(OutputPath(QStringLiteral("handler.pdf")));
    });
    auto oldPrint = TQuickRep::SetPrintHandler([&](TQuickRep&, QWidget*) { ++prints; });
    l.report.Preview();
    l.report.Print();
    TQuickRep::SetPreviewHandler(oldPreview);
    TQuickRep::SetPrintHandler(oldPrint);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(prints, 1);
    // 60 rows at 50 a page need two pages; the handler is given the report itself and can export
    // it.
    EXPECT_EQ(PdfPageCount(OutputPath(QStringLiteral("handler.pdf"))), 2);
}

TEST(TQuickRep, PageHeaderAndFooterOptionsAndForcedPages)
{
    struct Row {
        const char* name;
        bool firstPageHeader, lastPageFooter, forceNewGroupPage;
        int pages;
        QStringList headerPages, footerPages;  // pages (1-based) that show them
    };
    // 25 rows of 5 mm and three group headers of 6 mm take 143 mm and fit one page. That page is
    // both first and last, so the second case shows neither band. With forced pages the three
    // groups give three pages, not four: the first group must not leave an empty page in front of
    // it.
    const std::vector<Row> rows = {
        {"defaults", true, true, false, 1, {"1"}, {"1"}},
        {"no header on page 1, no footer on the last", false, false, false, 1, {}, {}},
        {"each group on its own page", true, true, true, 3, {"1", "2", "3"}, {"1", "2", "3"}},
        {"own pages without the first header and last footer", false, false, true, 3, {"2", "3"}, {"1", "2"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TMemoryDataSource data(Rows(25));
        TQuickRep report;
        report.DataSet = &data;
        report.Options.FirstPageHeader = r.firstPageHeader;
        report.Options.LastPageFooter = r.lastPageFooter;
        Label(report.AddBand(rbPageHeader, 8), QStringLiteral("CABECALHO"), 0, 50);
        auto* page = report.AddBand(rbPageFooter, 8)->Add<TQRSysData>();
        page->Data = qrsPageNumber;
        page->Text = QStringLiteral("RODAPE ");
        TQRGroup* group = report.AddGroup(QStringLiteral("GRUPO"), 6);
        group->Header->ForceNewPage = r.forceNewGroupPage;
        Field(group->Header, QStringLiteral("GRUPO"), 0, 30);
        Field(report.AddBand(rbDetail, 5), QStringLiteral("NOME"), 0, 60);

        const QString pdf = OutputPath(QStringLiteral("opcoes.pdf"));
        report.ExportToPdf(pdf);
        ASSERT_EQ(report.PageCount(), r.pages);
        QStringList headers, footers;
        for (int p = 1; p <= r.pages; ++p) {
            const QString text = PdfText(pdf, p);
            if (text.contains(QStringLiteral("CABECALHO")))
                headers << QString::number(p);
            // The text includes the page's own number, so a footer numbered for another page does
            // not count.
            if (text.contains(QStringLiteral("RODAPE %1").arg(p)))
                footers << QString::number(p);
        }
        EXPECT_EQ(headers, r.headerPages);
        EXPECT_EQ(footers, r.footerPages);
    }
}

TEST(TQuickRep, ABandTallerThanAPageTakesAPageOfItsOwnAndTheReportGoesOn)
{
    TMemoryDataSource data(Rows(3));
    TQuickRep report;
    report.DataSet = &data;
    auto* detail = report.AddBand(rbDetail, 5);
    Field(detail, QStringLiteral("NOME"), 0, 60);
    // 400 mm is more than the 277 mm body. The band keeps the height it was given, so the other
    // rows have to set it back to 5, or row 3 would be tall as well.
    detail->BeforePrint = [&](TQRBand* band, bool&) {
        band->Height = data.FieldValue(QStringLiteral("CODIGO")).toInt() == 2 ? 400 : 5;
    };
    report.Prepare();
    // Row 2 does not fit below row 1 and moves to the second page, which it uses up, so row 3
    // starts the third.
    ASSERT_EQ(report.PageCount(), 3);
    const QString pdf = OutputPath(QStringLiteral("banda-alta.pdf"));
    report.ExportToPdf(pdf);
    EXPECT_EQ(NamesIn(PdfText(pdf, 1)), QStringList{QStringLiteral("001")});
    EXPECT_EQ(NamesIn(PdfText(pdf, 2)), QStringList{QStringLiteral("002")});
    EXPECT_EQ(NamesIn(PdfText(pdf, 3)), QStringList{QStringLiteral("003")});
}

namespace {

// A page in Arial: labels left, right and centred, a rule, a fill, a clipped text.
void ArialPage(TQuickRep& report, const QString& extra)
{
    // extra lets the caller choose the characters of the third line and, with them, which PDF
    // writer the export uses. The fixed texts have accents that Windows-1252 can hold.
    auto* title = report.AddBand(rbTitle, 60);
    auto* a = Label(title, QStringLiteral("Recibo do Pagador"), 0, 100);
    a->Font.Name = QStringLiteral("Arial");
    auto* b = Label(title, QStringLiteral("Ação à vista: R$ 1.234,56"), 0, 190, 10);
    b->Font.Name = QStringLiteral("Arial");
    b->Font.Bold = true;
    b->Alignment = taRightJustify;
    auto* c = Label(title, extra, 0, 190, 20);
    c->Font.Name = QStringLiteral("Arial");
    c->Alignment = taCenter;
    auto* line = title->Add<TQRShape>();
    line->Shape = qrsHorLine;
    line->Top = 30;
    line->Width = 190;
    line->Height = 0.2;
    line->Pen.Style = Qt::DotLine;
    auto* fill = title->Add<TQRShape>();
    fill->Top = 40;
    fill->Width = 20;
    fill->Height = 10;
    fill->BrushColor = Qt::black;
}

}  // namespace

// With all text in Arial and within Windows-1252, the PDF refers to the standard Helvetica faces
// by name instead of carrying a font.
TEST(TQuickRep, ArialPagesUseThePdfStandardFacesUnembedded)
{
    TQuickRep report;
    ArialPage(report, QStringLiteral("centro"));
    const QString pdf = OutputPath(QStringLiteral("arial.pdf"));
    report.ExportToPdf(pdf);
    const QString fonts = PdfFonts(pdf);
    EXPECT_TRUE(fonts.contains(QStringLiteral("Helvetica-Bold"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral("DejaVu"))) << fonts.toStdString();
    EXPECT_TRUE(PdfInfo(pdf).contains(QStringLiteral("595 x 842 pts (A4)"))) << PdfInfo(pdf).toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Recibo do Pagador")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ação à vista: R$ 1.234,56")));
    // The right-aligned line ends at the right margin, the left one starts at the left margin.
    const QStringList lines = text.split(u'\n');
    // Character columns of the extracted text stand for positions on the page: 0 at the left
    // margin, a larger index for the line pushed to the right. A text that is not found leaves -1,
    // which fails both checks.
    int right = -1, left = -1;
    for (const QString& l : lines) {
        if (l.contains(QStringLiteral("1.234,56")))
            right = int(l.trimmed().isEmpty() ? -1 : l.indexOf(QStringLiteral("Ação")));
        if (l.contains(QStringLiteral("Recibo do Pagador")))
            left = int(l.indexOf(QStringLiteral("Recibo")));
    }
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 20);
    // PdfBytes gives the document in memory; its first eight bytes name the PDF version.
    EXPECT_EQ(report.PdfBytes().left(8), QByteArray("%PDF-1.4"));
}

TEST(TQuickRep, TextOutsideWindows1252GoesToTheGeneralWriter)
{
    TQuickRep report;
    // Ω and → are not in Windows-1252. One such line moves the whole document to the other writer,
    // so the Arial lines without these characters lose Helvetica as well.
    ArialPage(report, QStringLiteral("Ωmega → seta"));
    const QString pdf = OutputPath(QStringLiteral("arial-unicode.pdf"));
    report.ExportToPdf(pdf);
    EXPECT_FALSE(PdfFonts(pdf).contains(QStringLiteral("Helvetica"))) << PdfFonts(pdf).toStdString();
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Ωmega → seta")));
}

TEST(TQuickRep, QrCodesOfDifferentDataDoNotShareModules)
{
    // a and b have the same length and differ in the last byte, so a difference in the modules
    // comes from the content and not from the size. a is encoded again after b to show that
    // nothing carries over between calls. Another correction level must change the result for the
    // same data too.
    int sa = 0, sb = 0, sa2 = 0;
    const QByteArray a("00020101021226580014br.gov.bcb.pix");
    const QByteArray b("00020101021226580014br.gov.bcb.pi!");
    const std::vector<bool> da = TQRQrCode::Encode(a, qrlMedium, sa);
    const std::vector<bool> db = TQRQrCode::Encode(b, qrlMedium, sb);
    const std::vector<bool> da2 = TQRQrCode::Encode(a, qrlMedium, sa2);
    EXPECT_NE(da, db);
    EXPECT_EQ(da, da2);
    EXPECT_EQ(sa, sa2);
    int sq = 0;
    EXPECT_NE(TQRQrCode::Encode(a, qrlHigh, sq), da);
}

TEST(TQuickRep, JustifiedMemoSpreadsTheWrappedLinesAndLeavesTheLastOneLeft)
{
    TQuickRep report;
    auto* title = report.AddBand(rbTitle, 40);
    auto* memo = title->Add<TQRMemo>();
    memo->Width = 80;
    memo->Height = 30;
    memo->Alignment = taJustify;
    memo->Lines << QString(QStringLiteral("palavra ")).repeated(20).trimmed() << QStringLiteral("curta linha");
    report.Prepare();
    const TQRRenderItems& items = report.PageItems(0);
    const double left = 10, right = 10 + 80;
    // The words of a stretched line are separate render items, so the line's end is the greatest
    // right edge among the items that share its top.
    double firstLineRight = 0;
    int onFirstLine = 0;
    double lastTop = 0;
    // lastTop needs a pass of its own, because the next loop compares items with it.
    for (const TQRRenderItem& i : items)
        if (i.Kind == TQRRenderItem::Text)
            lastTop = std::max(lastTop, i.Box.top());
    const double firstTop = items.front().Box.top();
    for (const TQRRenderItem& i : items) {
        if (i.Kind != TQRRenderItem::Text)
            continue;
        if (std::abs(i.Box.top() - firstTop) < 1e-6) {
            ++onFirstLine;
            firstLineRight = std::max(firstLineRight, i.Box.right());
            EXPECT_GE(i.Box.left(), left - 1e-6);
        }
        if (std::abs(i.Box.top() - lastTop) < 1e-6 && i.Value.startsWith(QStringLiteral("curta"))) {
            EXPECT_EQ(i.Value, QStringLiteral("curta linha"));  // the paragraph's last line: one piece, left
            EXPECT_NEAR(i.Box.left(), left, 1e-6);
        }
    }
    // More than three items show that the first line was split up for spreading, whereas the
    // unstretched last line stays one item.
    EXPECT_GT(onFirstLine, 3);
    EXPECT_NEAR(firstLineRight, right, 0.05);
    const QString pdf = OutputPath(QStringLiteral("justificado.pdf"));
    report.ExportToPdf(pdf);
    EXPECT_EQ(Occurrences(PdfText(pdf), QStringLiteral("palavra")), 20);
}

namespace {

TEST(TQuickRep, ARowThatWrapsIsKeptWholeOnItsPage)
{
    Listing l(60);
    auto* memo = l.detail->Add<TQRMemo>();
    // The memo starts below the 5 mm of fields and stretches the band, so a row is several lines
    // high. Unlike the 150-line memo above, which cannot fit one page and has to be split, such a
    // row must move to the next page as a whole.
    memo->Top = 5;
    memo->Width = 120;
    memo->AutoStretch = true;
    memo->Lines << QStringLiteral("Primeira linha da observação") << QStringLiteral("Segunda linha da observação")
                << QStringLiteral("Terceira linha da observação") << QStringLiteral("Última linha da observação");
    l.report.Prepare();
    ASSERT_GE(l.report.PageCount(), 2);
    int rows = 0;
    for (int p = 0; p < l.report.PageCount(); ++p) {
        int first = 0, last = 0;
        for (const TQRRenderItem& item : l.report.PageItems(p)) {
            // Each comparison adds 1 or 0, so the two counters give the rows begun and the rows
            // finished on this page.
            first += item.Kind == TQRRenderItem::Text && item.Value.startsWith(QStringLiteral("Primeira linha"));
            last += item.Kind == TQRRenderItem::Text && item.Value.startsWith(QStringLiteral("Última linha"));
        }
        // Each row that starts on a page ends on it.
        EXPECT_EQ(first, last) << "página " << p + 1;
        rows += first;
    }
    // Equal counts would also hold if no memo had been printed; the total rules that out.
    EXPECT_EQ(rows, 60);
}

}  // namespace
