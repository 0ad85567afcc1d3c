/*
 * TDataSetModel presents a query's rows and visible fields to a Qt view, and these tests read it
 * as a view would, by row, column and header. The first follows one model from a closed query
 * through Open, a choice of columns and Close, with no call that tells the model of the change.
 * The second sets the text of each cell beside the DisplayText of the same field, since both have
 * to apply the same format and currency symbol.
 */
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
    // Settings given before Open belong to the field and still hold once the query is open.
    q.DefineField(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("#,##0.00");
    // Of the table's four columns this leaves three, so NOME is column 0, VALOR column 1 and DATA
    // column 2.
    q.DefineField(QStringLiteral("CHAVE")).Visible = false;
    q.Open();
    q.FieldByName(QStringLiteral("NOME")).DisplayLabel = QStringLiteral("Nome");
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    // In the format the comma marks the groups and the dot the decimals; the text comes out the
    // Brazilian way, so 1234.5 gives 1.234,50.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("05/03/2026"));
    // A null gives no value at all, so the cell is blank and not "0,00".
    EXPECT_FALSE(model.data(model.index(1, 1)).isValid());

    model.SetColumns({QStringLiteral("NOME")});
    EXPECT_EQ(model.columnCount(), 1);
    q.Close();
    EXPECT_EQ(model.rowCount(), 0);
}

// Money in its row's currency: the grid cell and the field's display text of the same row agree,
// a dollar row's own amount with "US$", its amount in reais with "R$", a real row without one.
TEST(DataSetModel, MoneyShowsItsRowsCurrencyInTheGridAndInTheField)
{
    TestDatabase db(false);
    db.Exec(QStringLiteral("CREATE TABLE KORVU_FIN.T_MOEDA (CHAVE INTEGER, CIFRA VARCHAR(5), VALOR NUMBER(15,2), CONVERTIDO NUMBER(15,2));"
                           "INSERT INTO KORVU_FIN.T_MOEDA VALUES (1, 'R$', 1000, 1000);"
                           "INSERT INTO KORVU_FIN.T_MOEDA VALUES (2, 'US$', 1500, 7800);"
                           "INSERT INTO KORVU_FIN.T_MOEDA VALUES (3, NULL, 20, 20);"));
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT * FROM KORVU_FIN.T_MOEDA ORDER BY CHAVE"));
    for (const char* c : {"VALOR", "CONVERTIDO"}) {
        TField& f = q.DefineField(QString::fromLatin1(c), ftCurrency);
        f.DisplayFormat = QStringLiteral(",0.00");
        f.SymbolField = QStringLiteral("CIFRA");
        f.NationalSymbol = QStringLiteral("R$");
        // QByteArray compares the characters; == between two char pointers would compare
        // addresses.
        f.InNationalCurrency = QByteArray(c) == "CONVERTIDO";
    }
    q.Open();
    TDataSetModel model(&q);
    model.SetColumns({QStringLiteral("VALOR"), QStringLiteral("CONVERTIDO")});
    // Row 1's symbol equals NationalSymbol and row 3's is null, so neither shows one. In row 2
    // VALOR takes the row's own US$ and CONVERTIDO takes R$.
    const QStringList esperado[] = {{QStringLiteral("1.000,00"), QStringLiteral("1.000,00")},
                                    {QStringLiteral("US$ 1.500,00"), QStringLiteral("R$ 7.800,00")},
                                    {QStringLiteral("20,00"), QStringLiteral("20,00")}};
    for (int linha = 0; linha < 3; ++linha) {
        SCOPED_TRACE(linha);
        // Record numbers start at 1 and model rows at 0. DisplayText reads the current record, so
        // the query has to stand on the row whose cells are compared.
        q.SetRecNo(linha + 1);
        EXPECT_EQ(QStringList({model.data(model.index(linha, 0)).toString(), model.data(model.index(linha, 1)).toString()}), esperado[linha]);
        EXPECT_EQ(QStringList({q.FieldByName(QStringLiteral("VALOR")).DisplayText(), q.FieldByName(QStringLiteral("CONVERTIDO")).DisplayText()}),
                  esperado[linha]);
    }
}
