// Rows of an open query read by column name: every reader of a dataset shares the fields it
// found, and each name reads its own column whatever the dataset went through.
#include "payments/remittance/LinhaRemessa.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "support/TestDatabase.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(LinhaDataSet, ReadersOfADatasetReadItsCurrentRowByName)
{
    TestDatabase db(false);
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT 'um' A, 10.5 B, '2026-12-18' C FROM DUAL UNION ALL SELECT 'dois', 20, NULL FROM DUAL"));
    q.Open();
    const TLinhaDataSet primeira(q);
    EXPECT_EQ(primeira.Texto("A"), "um");
    EXPECT_EQ(primeira.Valor("B"), Currency::Parse("10.5"));
    EXPECT_EQ(primeira.Data("C"), QDate(2026, 12, 18));
    q.Next();
    const TLinhaDataSet segunda(q);  // another reader, made for the next row
    EXPECT_EQ(segunda.Texto("A"), "dois");
    EXPECT_EQ(primeira.Texto("A"), "dois") << "a reader reads the current row";
    EXPECT_EQ(segunda.Valor("B"), Currency::Parse("20"));
    EXPECT_TRUE(segunda.Nulo("C"));
    EXPECT_FALSE(segunda.Data("C").isValid());

    // Reopened with its columns in another order: each name still reads its own column.
    q.Close();
    q.SetSQLText(QStringLiteral("SELECT NULL C, 5 B, 'tres' A FROM DUAL"));
    q.Open();
    EXPECT_EQ(primeira.Texto("A"), "tres");
    EXPECT_EQ(segunda.Valor("B"), Currency::Parse("5"));
    EXPECT_TRUE(primeira.Nulo("C"));

    // A name that is no literal, at an address that held another name before.
    char nome[4];
    std::strcpy(nome, "A");
    EXPECT_EQ(primeira.Texto(nome), "tres");
    std::strcpy(nome, "B");
    EXPECT_EQ(primeira.Texto(nome), "5");

    try {
        primeira.Texto("D");
        FAIL() << "coluna inexistente lida";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains("'D'")) << e.Message.toStdString();
    }
}

// A column named once (_col) reads what its name reads, whatever the dataset went through, and
// a row of values answers it by the name.
TEST(LinhaDataSet, AColumnNamedOnceReadsWhatItsNameReads)
{
    TestDatabase db(false);
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT 'um' A, 10.5 B, '2026-12-18' C FROM DUAL UNION ALL SELECT 'dois', 20, NULL FROM DUAL"));
    q.Open();
    const TLinhaDataSet linha(q);
    EXPECT_EQ(&"A"_col, &"A"_col) << "one object per name";
    EXPECT_NE("A"_col.Numero(), "B"_col.Numero());
    EXPECT_EQ(linha.Texto("A"_col), "um");
    EXPECT_EQ(linha.Valor("B"_col), Currency::Parse("10.5"));
    EXPECT_EQ(linha.Data("C"_col), QDate(2026, 12, 18));
    EXPECT_EQ(linha.Inteiro("B"_col), 0) << "10.5 is no whole number";
    q.Next();
    EXPECT_EQ(linha.Texto("A"_col), linha.Texto("A"));
    EXPECT_TRUE(linha.Nulo("C"_col));

    // Reopened with its columns in another order, and with another set of columns.
    q.Close();
    q.SetSQLText(QStringLiteral("SELECT NULL C, 5 B, ' tres ' A FROM DUAL"));
    q.Open();
    EXPECT_EQ(linha.Aparado("A"_col), "tres");
    EXPECT_EQ(linha.Inteiro("B"_col), 5);
    EXPECT_TRUE(linha.Nulo("C"_col));
    q.Close();
    q.SetSQLText(QStringLiteral("SELECT 'quatro' A FROM DUAL"));
    q.Open();
    EXPECT_EQ(linha.Texto("A"_col), "quatro");
    EXPECT_THROW(linha.Texto("B"_col), Exception);

    const TLinhaValores valores{{QStringLiteral("A"), QStringLiteral("cinco")}, {QStringLiteral("B"), 7}};
    EXPECT_EQ(valores.Texto("A"_col), "cinco");
    EXPECT_EQ(valores.Valor("B"_col), Currency::FromCents(700));
    EXPECT_TRUE(valores.Nulo("C"_col));
}

// A column read again on a row gives the text it gave before; the next row, a row of the query
// opened again (whose rows may be stored where the rows before were) and a row being edited or
// edited give their own. A whole number reads as the field's AsLargeInt does.
TEST(LinhaDataSet, AColumnReadAgainReadsItsOwnRow)
{
    TestDatabase db(false);
    TQuery q;
    q.CachedUpdates = true;  // edited in memory alone
    const TLinhaDataSet linha(q);
    q.SetSQLText(QStringLiteral("SELECT 'a' || :N A, :N B, :N + 0.5 C, '' || :N D, NULL E FROM DUAL"
                                " UNION ALL SELECT 'b' || :N, -:N, -:N - 0.5, ' 0' || :N, NULL FROM DUAL"));
    for (int vez = 1; vez <= 4; ++vez) {
        SCOPED_TRACE(vez);
        q.Close();
        q.ParamByName(QStringLiteral("N")).SetAsInteger(vez);
        q.Open();
        for (const char* esperado : {"a", "b"}) {
            const QString a = QString::fromLatin1(esperado) + QString::number(vez);
            EXPECT_EQ(linha.Texto("A"_col), a);
            EXPECT_EQ(linha.Texto("A"_col), a) << "read again";
            EXPECT_EQ(linha.Texto("B"_col), q.FieldByName(QStringLiteral("B")).AsString());
            for (const char* coluna : {"B", "C", "D", "E"})
                EXPECT_EQ(linha.InteiroDoCampo(TColunaLinha(coluna)), q.FieldByName(QString::fromLatin1(coluna)).AsLargeInt()) << coluna;
            q.Next();
        }
        q.First();  // the first row read last, before the query is opened again
        EXPECT_EQ(linha.Texto("A"_col), QStringLiteral("a%1").arg(vez));
    }
    q.Edit();
    q.FieldByName(QStringLiteral("A")).SetAsString(QStringLiteral("editado"));
    EXPECT_EQ(linha.Texto("A"_col), "editado") << "being edited";
    q.Post();
    EXPECT_EQ(linha.Texto("A"_col), "editado") << "edited";
    q.Next();
    EXPECT_EQ(linha.Texto("A"_col), "b4");
}

}  // namespace
