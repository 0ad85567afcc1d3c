// The database routines behind the host's payment query: late days and the Pag-For CPF form.
#include "platform/data/TQuery.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Runs one SQL expression and gives back its single value. The call text is pasted into a SELECT
// on DUAL, and its arguments are bound by position, so it must name them :P1, :P2 and so on. It
// takes no database, so each test creates its TestDatabase before calling it.
QVariant rotina(const QString& chamada, const QVariantList& argumentos)
{
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT ") + chamada + QStringLiteral(" RESULTADO FROM DUAL"));
    // Parameter names count from 1: argumentos[0] goes to :P1. An empty list binds nothing, which
    // suits calls written with SQL literals.
    for (int i = 0; i < argumentos.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1)).Value = argumentos[i];
    q.Open();
    return q.FieldByName(QStringLiteral("RESULTADO")).Value();
}

TEST(PagamentoEletronicoRotinasTest, LateDaysCountAWeekendDueDateFromTheMonday)
{
    TestDatabase db(false);
    // By these rows a weekend due date paid on the following Monday is 0 days late. Paid any
    // later, the days run from the due date itself: Saturday the 19th to Tuesday the 22nd is 3,
    // not 1. An early payment gives a negative count.
    const struct {
        const char* vencimento;
        const char* pagamento;
        int dias;
    } casos[] = {
        {"2026-12-19", "2026-12-21", 0},  // Saturday, paid Monday
        {"2026-12-20", "2026-12-21", 0},  // Sunday, paid Monday
        {"2026-12-18", "2026-12-21", 3},  // Friday, paid Monday
        {"2026-12-19", "2026-12-22", 3},  // Saturday, paid Tuesday
        {"2026-12-12", "2026-12-21", 9},  // a Saturday of an earlier week
        {"2026-12-23", "2026-12-21", -2}, // paid before the due date
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vencimento);
        EXPECT_EQ(rotina(QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO(:P1, :P2)"),
                         {QString::fromLatin1(c.vencimento), QString::fromLatin1(c.pagamento)}).toInt(),
                  c.dias);
    }
    // Without a due date the result is expected to read as 0.
    EXPECT_EQ(rotina(QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO(:P1, :P2)"), {QVariant(), QStringLiteral("2026-12-21")}).toInt(), 0);
}

TEST(PagamentoEletronicoRotinasTest, CpfInTheFifteenCharacterForm)
{
    TestDatabase db(false);
    // The last two digits close the form and zeros fill the gap before them up to 15 characters:
    // 123456789, then 0000, then 09.
    EXPECT_EQ(rotina(QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR(:P1)"), {QStringLiteral("123.456.789-09")}).toString(),
              QStringLiteral("123456789000009"));
    // A CNPJ has 14 digits, so a single zero goes in: 112223330001, then 0, then 81.
    EXPECT_EQ(rotina(QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR(:P1)"), {QStringLiteral("11.222.333/0001-81")}).toString(),
              QStringLiteral("112223330001081"));
    EXPECT_TRUE(rotina(QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR(:P1)"), {QVariant()}).isNull());
}

// Texts as the payables query passes them, and the other values a caller may pass: numbers, dates
// with the time of day, texts that are no dates.
TEST(PagamentoEletronicoRotinasTest, RoutinesTakeEveryKindOfValue)
{
    TestDatabase db(false);
    // A default QVariant as the expected value stands for NULL. Only the calendar day counts, so
    // 10:30 on the 18th to the 21st is still 3; a lone digit comes back unpadded.
    const struct {
        const char* chamada;
        QVariant esperado;
    } casos[] = {
        {"DIAS_ATRASO('2026-12-18 10:30:00', '2026-12-21')", 3},  // Friday to Monday, with the time of day
        {"DIAS_ATRASO('2026-12-18', '2026-12-21 08:00:00')", 3},
        {"DIAS_ATRASO(TO_DATE('19/12/2026', 'DD/MM/YYYY'), TO_DATE('21/12/2026', 'DD/MM/YYYY'))", 0},
        {"DIAS_ATRASO('2026-02-30', '2026-03-02')", 0},  // no such day
        {"DIAS_ATRASO(20261218, '2026-12-21')", 0},      // a number is no date
        {"DIAS_ATRASO('18/12/2026', '2026-12-21')", 0},
        {"DIAS_ATRASO('2026-12-18', NULL)", 0},
        {"CPF_PAGFOR('CPF 123.456.789-09 (José)')", QStringLiteral("123456789000009")},
        {"CPF_PAGFOR(12345678909)", QStringLiteral("123456789000009")},
        {"CPF_PAGFOR('12')", QStringLiteral("000000000000012")},
        {"CPF_PAGFOR('7')", QStringLiteral("7")},
        {"CPF_PAGFOR('sem número')", QVariant()},
        {"SOMENTE_DIGITOS('11.222.333/0001-81')", QStringLiteral("11222333000181")},
        {"SOMENTE_DIGITOS(1234)", QStringLiteral("1234")},
        {"SOMENTE_DIGITOS(12.5)", QStringLiteral("125")},
        {"SOMENTE_DIGITOS('Três')", QVariant()},
        {"SOMENTE_DIGITOS(NULL)", QVariant()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chamada);
        // The arguments are SQL literals here, not parameters, so a number, a TO_DATE result or
        // NULL reaches the routine as such. The texts hold accented letters, hence fromUtf8.
        const QVariant v = rotina(QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.") + QString::fromUtf8(c.chamada), {});
        // NULL is checked apart because a null QVariant turns into an empty string, which would
        // also match an empty text.
        if (c.esperado.isNull())
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        else
            EXPECT_EQ(v.toString().toStdString(), c.esperado.toString().toStdString());
    }
}

// The payables query calls a routine two or three times a row, with the same arguments or other
// ones, row after row: each call gives its own arguments' result, whatever the call before gave.
TEST(PagamentoEletronicoRotinasTest, EachCallGivesItsOwnArgumentsResult)
{
    TestDatabase db(false);
    // The order of the rows matters: the second repeats the first, the fourth changes the date
    // alone, the fifth is all NULL, and the last returns to the arguments of the sixth after
    // others came between.
    const struct {
        const char* vencimento;  // null: NULL
        const char* documento;
        int dias;
        const char* cpf;  // null: NULL
    } linhas[] = {
        {"2026-12-18", "123.456.789-09", 3, "123456789000009"},
        {"2026-12-18", "123.456.789-09", 3, "123456789000009"},
        {"2026-12-19", "11.222.333/0001-81", 0, "112223330001081"},
        {"2026-12-12", "11.222.333/0001-81", 9, "112223330001081"},
        {nullptr, nullptr, 0, nullptr},
        {"2026-12-18", "12", 3, "000000000000012"},
        {"2026-12-18 10:30:00", "123", 3, "100000000000023"},
        {"2026-12-23", "7", -2, "7"},
        {"2026-12-18", "12", 3, "000000000000012"},
    };
    QStringList selects;
    for (size_t i = 0; i < std::size(linhas); ++i) {
        // A null pointer becomes the bare word NULL; other texts are put in quotes.
        const auto texto = [](const char* t) { return t ? QStringLiteral("'%1'").arg(QLatin1String(t)) : QStringLiteral("NULL"); };
        selects << QStringLiteral("SELECT %1 N, %2 VENCIMENTO, %3 DOCUMENTO FROM DUAL").arg(i).arg(texto(linhas[i].vencimento), texto(linhas[i].documento));
    }
    TQuery q;
    // Each routine is called twice per row with the same arguments, and DOBRO shows that the
    // second result is usable in arithmetic: 3 days give 6. Ordering by N keeps the rows in step
    // with linhas.
    q.SetSQLText(QStringLiteral("SELECT V.N, KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO(V.VENCIMENTO, '2026-12-21') DIAS,"
                                " KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO(V.VENCIMENTO, '2026-12-21') * 2 DOBRO,"
                                " KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR(V.DOCUMENTO) CPF,"
                                " KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR(V.DOCUMENTO) CPF_DE_NOVO"
                                "  FROM (")
                 + selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") V ORDER BY V.N"));
    q.Open();
    size_t i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        // Stops the test before an extra row would index past the end of linhas.
        ASSERT_LT(i, std::size(linhas));
        SCOPED_TRACE(i);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DIAS")).AsInteger(), linhas[i].dias);
        EXPECT_EQ(q.FieldByName(QStringLiteral("DOBRO")).AsInteger(), 2 * linhas[i].dias);
        for (const char* coluna : {"CPF", "CPF_DE_NOVO"}) {
            const TField& cpf = q.FieldByName(QLatin1String(coluna));
            if (linhas[i].cpf)
                EXPECT_EQ(cpf.AsString(), QLatin1String(linhas[i].cpf));
            else
                EXPECT_TRUE(cpf.IsNull());
        }
    }
    // Catches missing rows, since an empty result would skip the loop and its checks.
    EXPECT_EQ(i, std::size(linhas));
}

}  // namespace
