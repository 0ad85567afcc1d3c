/*
 * A report prints the rows of a query: TDataSetSource passes them from TQuery to TQuickRep, whose
 * detail band prints one formatted field for each. The texts are gathered as they are printed, so
 * the test can count them over several pages.
 */
#include "platform/data/TQuery.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/TDataSetSource.h"
#include "platform/report/TQuickRep.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(DataSetSource, ReportWalksTheQueryRowsWithFieldFormats)
{
    TestDatabase db(false);
    // The recursive part yields 1 to 120, so VALOR runs from 10.5 to 120 * 10.5 = 1260.
    db.Exec(QStringLiteral("CREATE TABLE KORVU_FIN.T_REL (N INTEGER, VALOR NUMBER(15,2));"
                           "WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S WHERE I < 120)"
                           " INSERT INTO KORVU_FIN.T_REL SELECT I, I * 10.5 FROM S;"));
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.T_REL ORDER BY N"));
    q.DefineField(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("#,##0.00");
    TDataSetSource source(&q);
    EXPECT_FALSE(source.IsEmpty());  // opens the query
    TQuickRep rep;
    rep.DataSet = &source;
    TQRBand* detail = rep.AddBand(rbDetail, 6);
    auto* valor = detail->Add<TQRDBText>(QStringLiteral("QRDBText1"));
    valor->DataField = QStringLiteral("VALOR");
    valor->Width = 40;
    QStringList printed;
    // Called for each printed text; it holds printed by reference, so the list must live until
    // Prepare is done.
    valor->OnPrint = [&](TQRCustomLabel*, QString& text) { printed << text; };
    rep.Prepare();
    EXPECT_GT(rep.PageCount(), 1);
    ASSERT_EQ(printed.size(), 120);
    EXPECT_EQ(printed.first(), QStringLiteral("10,50"));
    EXPECT_EQ(printed.last(), QStringLiteral("1.260,00"));
    // An unknown field gives an empty value here, where the query's own FieldByName raises
    // EDatabaseError.
    EXPECT_EQ(source.FieldValue(QStringLiteral("nao_existe")), QVariant());
}
