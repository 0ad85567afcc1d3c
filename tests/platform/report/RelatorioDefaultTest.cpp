/*
 * Checks the default report layout (company name, logo, title, issue time, page number) and the
 * column listing built from a data source. The tests fill in-memory rows, let the report lay them
 * out, and read the pages back through the PDF's text and image list or through the render items
 * in millimetres. The default company name and logo are shared static state: EmpresaDemo installs
 * them for the length of a test and clears them afterwards, so it has to be declared before the
 * report that uses them. Column widths are in pixels and are converted with PxToMm.
 */
#include "support/ReportTestSupport.h"

#include "framework/U_Listagem.h"
#include "framework/U_Relatorio_Default.h"
#include "platform/report/TMemoryDataSource.h"

#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ReportTest;

namespace {

// The painter is scaled by 0.04, so the rectangle is divided by the same factor: 7300 x 2350 units
// shrink back to the full 292 x 94 pixels and the text is centred on the whole picture.
QImage DemoLogo()
{
    QImage logo(292, 94, QImage::Format_RGB32);
    logo.fill(QColor(0, 70, 140));
    QPainter painter(&logo);
    painter.setPen(Qt::white);
    painter.setFont(ReportQFont(TQRFont{QStringLiteral("DejaVu Sans"), 9, true}));
    painter.scale(0.04, 0.04);
    painter.drawText(QRectF(0, 0, 292 / 0.04, 94 / 0.04), Qt::AlignCenter, QStringLiteral("ACME"));
    return logo;
}

// Values follow from the row number: row 300 is NF-0300, worth 250 * 300 = 75000. The remainder i
// % 28 runs from 0 to 27, so due dates stay within February 2026 whatever the count, and row 300
// falls on the 21st.
QList<QVariantMap> Titulos(int count)
{
    QList<QVariantMap> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({{QStringLiteral("NUMERO_TITULO"), QStringLiteral("NF-%1").arg(i, 4, 10, QChar(u'0'))},
                     {QStringLiteral("NOME_CLIENTE"), QStringLiteral("Cliente %1 Ltda").arg(i)},
                     {QStringLiteral("DATA_VENCIMENTO"), QDate(2026, 2, 1).addDays(i % 28)},
                     {QStringLiteral("VALOR_TITULO"), 250.0 * i},
                     {QStringLiteral("OBSERVACAO"), QStringLiteral("obs %1").arg(i)}});
    return rows;
}

// Every report of a test gets a company without a database.
struct EmpresaDemo {
    // Counts how often a logo is asked for, so a test can tell one load per report from one per
    // page.
    int logos = 0;
    // The logo callback keeps a pointer to this object, which must therefore stay in place and
    // outlive the reports that call it. Tests declare it first, so it is destroyed last.
    EmpresaDemo()
    {
        TF_Relatorio_Default::SetEmpresaPadrao([] { return QStringLiteral("ACME Indústria e Comércio S.A."); },
                                               [this] { ++logos; return DemoLogo(); });
    }
    // Empty callbacks replace the demo ones, so that later tests do not call into a destroyed
    // object.
    ~EmpresaDemo() { TF_Relatorio_Default::SetEmpresaPadrao({}, {}); }
};

// One alignment serves both the caption and the cells, which keeps a right-aligned amount under
// its heading.
TColunaListagem Coluna(const QString& titulo, const QString& campo, double largura,
                       TQRAlignment alinhamento = taLeftJustify, bool visivel = true, const QString& formato = {})
{
    TColunaListagem c;
    c.Titulo = titulo;
    c.Campo = campo;
    c.Largura = largura;
    c.AlinhamentoTitulo = c.Alinhamento = alinhamento;
    c.Visivel = visivel;
    c.Formato = formato;
    return c;
}

QList<TColunaListagem> Colunas()
{
    return {
        Coluna(QStringLiteral("Título"), QStringLiteral("NUMERO_TITULO"), 80),
        Coluna(QStringLiteral("Cliente"), QStringLiteral("NOME_CLIENTE"), 250),
        Coluna(QStringLiteral("Vencimento"), QStringLiteral("DATA_VENCIMENTO"), 80),
        Coluna(QStringLiteral("Valor"), QStringLiteral("VALOR_TITULO"), 90, taRightJustify, true,
               QStringLiteral("#,##0.00")),
    };
}

}  // namespace

TEST(TF_Relatorio_Default, ShowsTheCompanysNameAndLogoTitleIssueDateAndPage)
{
    EmpresaDemo empresa;
    TMemoryDataSource data(Titulos(80));
    TF_Relatorio_Default report;
    report.DataSet = &data;
    report.PrintDateTime = QDateTime(QDate(2026, 12, 15), QTime(19, 55, 7));
    report.QRLabel1->Caption = QStringLiteral("Títulos em Aberto");
    auto* detail = report.AddBand(rbDetail, 5);
    auto* numero = detail->Add<TQRDBText>();
    numero->DataField = QStringLiteral("NUMERO_TITULO");
    numero->Width = 40;

    const QString pdf = OutputPath(QStringLiteral("relatorio-default.pdf"));
    report.ExportToPdf(pdf);
    report.ExportToPng(OutputPath(QStringLiteral("relatorio-default-p1.png")), 0);
    // With a single page the loop could not show that headers repeat, so fewer than two pages ends
    // the test.
    ASSERT_GE(report.PageCount(), 2);
    ASSERT_EQ(PdfPageCount(pdf), report.PageCount());
    for (int p = 1; p <= report.PageCount(); ++p) {
        SCOPED_TRACE(p);
        const QString text = PdfText(pdf, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Títulos em Aberto")));
        EXPECT_TRUE(text.contains(QStringLiteral("ACME Indústria e Comércio S.A.")));
        EXPECT_TRUE(text.contains(QStringLiteral("KORVU - Sistemas Corporativos")));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Emissão:\\s+15/12/2026 19:55:07")).match(text).hasMatch());
        // The line break after the count keeps a longer number from matching, as "1 de 2" would
        // otherwise be found in "1 de 20".
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Página\\s+%1 de %2\\s*\\n").arg(p).arg(report.PageCount())).match(text).hasMatch())
            << text.toStdString();
    }
    // The logo is in every page header, loaded once per report.
    EXPECT_EQ(empresa.logos, 1);
    // mid(2) drops the two heading lines of the image list and leaves one line per picture.
    const QStringList images = PdfImages(pdf).split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(images.size(), report.PageCount()) << PdfImages(pdf).toStdString();
    for (const QString& line : images)
        EXPECT_TRUE(line.contains(QStringLiteral("292    94"))) << line.toStdString();
    // The logo starts at the 10 mm left margin and is 146 pixels wide, half the picture's 292. The
    // flag starts false, so a page without an image item fails too.
    bool logoAtLeft = false;
    for (const TQRRenderItem& item : report.PageItems(0))
        if (item.Kind == TQRRenderItem::Image)
            logoAtLeft = std::abs(item.Box.left() - 10) < 1e-6 && std::abs(item.Box.width() - PxToMm(146)) < 1e-6;
    EXPECT_TRUE(logoAtLeft);
}

// A null image and a throwing callback must give the same page. The exception must not leave
// ExportToPdf, or the test would end there. The callbacks are set on the report itself, not
// through the shared defaults.
TEST(TF_Relatorio_Default, PrintsWithoutALogoWhenThereIsNoneOrItFails)
{
    struct Row {
        const char* name;
        TF_Relatorio_Default::TLogotipoEmpresa logo;
    };
    const std::vector<Row> rows = {
        {"no logo", [] { return QImage(); }},
        {"logo fails", []() -> QImage { throw std::runtime_error("sem conexão"); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TMemoryDataSource data(Titulos(3));
        TF_Relatorio_Default report;
        report.NomeEmpresaRelatorio = [] { return QStringLiteral("Empresa Sem Logo"); };
        report.LogotipoEmpresaRelatorio = r.logo;
        report.DataSet = &data;
        report.AddBand(rbDetail, 5);
        const QString pdf = OutputPath(QStringLiteral("sem-logo.pdf"));
        report.ExportToPdf(pdf);
        EXPECT_EQ(PdfPageCount(pdf), 1);
        EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Empresa Sem Logo")));
        // No caption was set, so the title label still shows the text it starts with.
        EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Título do Relatório")));
        EXPECT_EQ(PdfImages(pdf).split(u'\n', Qt::SkipEmptyParts).size(), 2);  // the list's two heading lines
    }
}

TEST(TF_Relatorio_Default, AnEmptyReportHasNoPages)
{
    EmpresaDemo empresa;
    TMemoryDataSource data;
    TF_Relatorio_Default report;
    report.DataSet = &data;
    report.AddBand(rbDetail, 5);
    // PrintIfEmpty is left as the report has it, so this pins the starting behaviour: Prepare
    // succeeds and yields zero pages.
    report.Prepare();
    EXPECT_EQ(report.PageCount(), 0);
}

TEST(TF_Listagem, ListingOf300RowsWithHeadersOnEveryPage)
{
    EmpresaDemo empresa;
    TMemoryDataSource data(Titulos(300));
    TF_Listagem listagem;
    listagem.PrintDateTime = QDateTime(QDate(2026, 12, 15), QTime(20, 1, 0));
    listagem.CriaRelatorio(&data, Colunas());
    listagem.QRLabel1->Caption = QStringLiteral("Listagem Títulos a Receber");

    EXPECT_EQ(listagem.Page.Orientation, poPortrait);
    ASSERT_EQ(listagem.ColumnHeaderBand1->Controls().size(), 4u);
    ASSERT_EQ(listagem.DetailBand1->Controls().size(), 4u);
    // Side by side, 10 pixels apart, the first at 1.
    const auto& headers = listagem.ColumnHeaderBand1->Controls();
    EXPECT_NEAR(headers[0]->Left, PxToMm(1), 1e-9);
    EXPECT_NEAR(headers[1]->Left, PxToMm(1 + 80 + 10), 1e-9);
    // The sum puts the fourth column at pixel 441.
    EXPECT_NEAR(headers[3]->Left, PxToMm(1 + 80 + 10 + 250 + 10 + 80 + 10), 1e-9);
    EXPECT_EQ(listagem.DetailBand1->Controls()[1]->Left, headers[1]->Left);

    const QString pdf = OutputPath(QStringLiteral("listagem-titulos-300.pdf"));
    listagem.ExportToPdf(pdf);
    listagem.ExportToPng(OutputPath(QStringLiteral("listagem-titulos-p1.png")), 0);
    const int pages = listagem.PageCount();
    ASSERT_GT(pages, 1);
    ASSERT_EQ(PdfPageCount(pdf), pages);
    int rows = 0;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QString text = PdfText(pdf, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Listagem Títulos a Receber")));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Título\\s+Cliente\\s+Vencimento\\s+Valor")).match(text).hasMatch());
        EXPECT_TRUE(text.contains(QStringLiteral("ACME Indústria e Comércio S.A.")));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Página\\s+%1 de \\d+\\s*\\n").arg(p)).match(text).hasMatch());
        // The title number stands in one column of this listing, so each match is one row, and the
        // sum shows whether page breaks lost or repeated any.
        rows += int(text.count(QRegularExpression(QStringLiteral("NF-\\d{4}"))));
    }
    EXPECT_EQ(rows, 300);
    const QString last = PdfText(pdf, pages);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("NF-0300\\s+Cliente 300 Ltda\\s+\\d\\d/02/2026\\s+75.000,00"))
                    .match(last).hasMatch())
        << last.toStdString();
}

// Columns are placed from pixel 1 with gaps of 10. The four basic ones end at 531, so Observação
// runs from 541 to 841: too far for portrait's 718 but within landscape's 1046. Larga Demais would
// run from 851 to 1251 and is dropped without using up its space, so Cabe gets 851 to 951 and
// stays.
TEST(TF_Listagem, WideGridsTurnTheListingToLandscapeAndDropWhatStillDoesNotFit)
{
    EmpresaDemo empresa;
    TMemoryDataSource data(Titulos(5));
    TF_Listagem listagem;
    QList<TColunaListagem> colunas = Colunas();  // 520 px wide with gaps
    colunas.append(Coluna(QStringLiteral("Oculta"), QStringLiteral("OBSERVACAO"), 50, taLeftJustify, false));
    colunas.append(Coluna(QStringLiteral("Observação"), QStringLiteral("OBSERVACAO"), 300));  // ends past 718 px
    colunas.append(Coluna(QStringLiteral("Larga Demais"), QStringLiteral("OBSERVACAO"), 400));  // past 1046 px
    colunas.append(Coluna(QStringLiteral("Cabe"), QStringLiteral("NUMERO_TITULO"), 100));  // still fits after it
    // Read before CriaRelatorio, which moves the label when the page turns: the added width is
    // 1046 - 718 = 328 pixels.
    const double footerLeft = listagem.QRLabel6->Left;
    listagem.CriaRelatorio(&data, colunas);

    EXPECT_EQ(listagem.Page.Orientation, poLandscape);
    EXPECT_NEAR(listagem.QRLabel6->Left, footerLeft + PxToMm(328), 1e-9);
    QStringList captions;
    for (const auto& c : listagem.ColumnHeaderBand1->Controls())
        captions << static_cast<TQRLabel*>(c.get())->Caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Título"), QStringLiteral("Cliente"), QStringLiteral("Vencimento"),
                                     QStringLiteral("Valor"), QStringLiteral("Observação"), QStringLiteral("Cabe")}));
    EXPECT_EQ(listagem.DetailBand1->Controls().size(), 6u);

    const QString pdf = OutputPath(QStringLiteral("listagem-paisagem.pdf"));
    listagem.ExportToPdf(pdf);
    listagem.ExportToPng(OutputPath(QStringLiteral("listagem-paisagem.png")), 0);
    EXPECT_TRUE(PdfInfo(pdf).contains(QStringLiteral("842 x 595 pts (A4)")));
    const QString text = PdfText(pdf);
    EXPECT_FALSE(text.contains(QStringLiteral("Oculta")));
    EXPECT_FALSE(text.contains(QStringLiteral("Larga Demais")));
    // The dot does not match a line break, so the first column, obs 1 and the repeated number of
    // the Cabe column must stand on one line of text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("NF-0001.*obs 1\\s+NF-0001")).match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Página\\s+1 de 1\\s*\\n")).match(text).hasMatch());
}

TEST(TF_Listagem, WithoutADataSetNothingIsBuilt)
{
    TF_Listagem listagem;
    // Without a source the call must return with both bands still empty, even though columns are
    // given.
    listagem.CriaRelatorio(nullptr, Colunas());
    EXPECT_TRUE(listagem.ColumnHeaderBand1->Controls().empty());
    EXPECT_TRUE(listagem.DetailBand1->Controls().empty());
}
