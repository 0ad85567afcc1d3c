#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

TEST(DataSetModel, ShowsVisibleFieldsWithLabelsAndFormats)
{
    TestDatabase db(false);
    db.Exec(QStringLiteral("CREATE TABLE KORVU_FIN.T_GRADE (CHAVE INTEGER, NOME VARCHAR(20), VALOR NUMBER(15,2), DATA DATE);"
                           "INSERT INTO KORVU_FIN.T_GRADE VALUES (1, 'Alfa', 1234.5, '2026-03-05');"
                           "INSERT INTO KORVU_FIN.T_GRADE VALUES (2, 'Beta', NULL, NULL);"));
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.T_GRADE ORDER BY CHAVE"));
    TDataSetModel model(&q);
    EXPECT_EQ(model.rowCount(), 0);
    q.DefineField(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("#,##0.00");
    q.DefineField(QStringLiteral("CHAVE")).Visible = false;
    q.Open();
    q.FieldByName(QStringLiteral("NOME")).DisplayLabel = QStringLiteral("Nome");
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("05/03/2026"));
    EXPECT_FALSE(model.data(model.index(1, 1)).isValid());

    model.SetColumns({QStringLiteral("NOME")});
    EXPECT_EQ(model.columnCount(), 1);
    q.Close();
    EXPECT_EQ(model.rowCount(), 0);
}
