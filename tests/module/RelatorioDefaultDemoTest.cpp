// The base report over the demo database: the session company's name and logo head every page.
#include "framework/U_Relatorio_Default.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/TMemoryDataSource.h"
#include "support/ReportTestSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(RelatorioDefaultDemo, HeadsEveryPageWithTheDemoCompanyNameAndLogo)
{
    // Declared first and so destroyed last: the report and its data source go away while the
    // database still exists.
    TestDatabase db;
    QList<QVariantMap> rows;
    // Enough rows to run past one page. The ASSERT_GT below confirms it, since on a single page
    // the counts could not tell a heading on every page from one on the first page.
    for (int i = 1; i <= 150; ++i)
        rows << QVariantMap{{QStringLiteral("N"), i}};
    TMemoryDataSource source(rows);
    TF_Relatorio_Default rep;
    rep.QRLabel1->Caption = QStringLiteral("Relatório de teste");
    rep.DataSet = &source;
    TQRBand* detail = rep.AddBand(rbDetail, 5);
    detail->Add<TQRDBText>(QStringLiteral("QRDBText1"))->DataField = QStringLiteral("N");
    const QString pdf = ReportTest::OutputPath(QStringLiteral("relatorio-default-demo.pdf"));
    rep.ExportToPdf(pdf);
    const int pages = ReportTest::PdfPageCount(pdf);
    ASSERT_GT(pages, 1);
    const QString text = ReportTest::PdfText(pdf);
    // Comparing with the exact page count catches a page without its heading as well as a page
    // that prints it twice.
    EXPECT_EQ(ReportTest::Occurrences(text, QStringLiteral("KORVU DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA")), pages);
    EXPECT_EQ(ReportTest::Occurrences(text, QStringLiteral("Relatório de teste")), pages);
    // One logo image per page, from KORVU_FIS.EMPRESA.LOGOTIPO.
    EXPECT_EQ(ReportTest::PdfImages(pdf).split(u'\n', Qt::SkipEmptyParts).size() - 2, pages);
}
