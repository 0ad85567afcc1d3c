/*
 * Checks the conversions between text and dates, numbers and money in the Brazilian style: day
 * before month, comma before the decimals, point between thousands. Text that cannot be read
 * throws an Exception, except in StrToIntDef, which returns the given default. For money two calls
 * work in sequence: MoneySymbol picks the symbol for a row, possibly none, and FormatMoney writes
 * it before the amount.
 */
#include "platform/core/SysUtils.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

TEST(SysUtils, DatesUseTheModuleShortFormat)
{
    EXPECT_EQ(DateToStr(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
    EXPECT_EQ(StrToDate(QStringLiteral("05/03/2026")), QDate(2026, 3, 5));
    // Day and month may have one digit, and the year 26 is read as 2026.
    EXPECT_EQ(StrToDate(QStringLiteral("5/3/26")), QDate(2026, 3, 5));
    // This has the right shape but is no calendar day; the next one is refused for its shape.
    EXPECT_THROW(StrToDate(QStringLiteral("31/02/2026")), Exception);
    EXPECT_THROW(StrToDate(QStringLiteral("2026-03-05")), Exception);
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))), QStringLiteral("05/03/2026 14:07:09"));
}

TEST(SysUtils, FormatDateTimeCodes)
{
    const QDateTime dt(QDate(2026, 12, 15), QTime(9, 5, 3, 42));
    struct Row { const char* fmt; const char* out; };
    // mm means the month in a date but the minutes after hh: "hh:mm" gives 09:05, not 09:12. Text
    // in quotes is copied, so the D of "Dia" is not taken for a day code.
    const Row rows[] = {
        {"ddmmyyyy", "15122026"}, {"yyyymmdd", "20261215"}, {"ddmmyy", "151226"}, {"hhnnss", "090503"},
        {"hh:mm", "09:05"}, {"dd/mm/yyyy hh:nn", "15/12/2026 09:05"}, {"d/m/yy", "15/12/26"},
        {"mmmm", "dezembro"}, {"\"Dia\" dd", "Dia 15"}, {"zzz", "042"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fmt);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(r.fmt), dt), QString::fromUtf8(r.out));
    }
}

TEST(SysUtils, FormatFloatRoundsInDecimal)
{
    struct Row { const char* fmt; double v; const char* out; };
    // As doubles, 1.005 and 2.675 lie slightly below the half, so rounding the binary value would
    // give 1,00 and 2,67. A result of zero loses its minus sign, and "#" writes nothing for zero.
    const Row rows[] = {
        {"0.00", 1.005, "1,01"}, {"0.00", 2.675, "2,68"}, {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"000000000000000", 12345.0, "000000000012345"}, {"0", 0.5, "1"}, {"0.##", 1.5, "1,5"},
        {"0.00", -0.001, "0,00"}, {"0.00", -3.456, "-3,46"}, {"R$ #,##0.00", 10.0, "R$ 10,00"},
        {"00000", 7.0, "00007"}, {"#", 0.0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fmt);
        EXPECT_EQ(FormatFloat(QString::fromUtf8(r.fmt), r.v), QString::fromUtf8(r.out));
    }
}

TEST(SysUtils, NumbersFromText)
{
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("12,5")), 12.5);
    // The point is no decimal mark here, so it is refused rather than read as 12,5.
    EXPECT_THROW(StrToFloat(QStringLiteral("12.5")), Exception);
    EXPECT_EQ(FloatToStr(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(FloatToStr(3.0), QStringLiteral("3"));
    EXPECT_EQ(StrToIntDef(QStringLiteral("abc"), 1), 1);
    EXPECT_EQ(StrToIntDef(QStringLiteral(" 3 "), 1), 3);
    EXPECT_THROW(StrToInt(QString()), Exception);
    // Only the letters a to z change; ç and ã stay as they are.
    EXPECT_EQ(UpperCase(QStringLiteral("ação x")), QStringLiteral("AçãO X"));
}

// An amount shows the symbol of the currency it is in, only on a row in a foreign currency.
TEST(SysUtils, MoneyShowsTheSymbolOfItsCurrencyOnAForeignRow)
{
    // converted says that the amount is already in the national currency, so a dollar row then
    // shows R$. On a national row, or one without a currency, no symbol appears either way.
    struct Row { const char* name; const char* row; const char* national; bool converted; double v; const char* out; };
    const Row rows[] = {
        {"national row", "R$", "R$", false, 1000.0, "1.000,00"},
        {"national row, converted amount", "R$", "R$", true, 1000.0, "1.000,00"},
        {"row without a currency", "", "R$", false, 1000.0, "1.000,00"},
        {"dollar row, the title's amount", "US$", "R$", false, 1500.0, "US$ 1.500,00"},
        {"dollar row, amount in reais", "US$", "R$", true, 7800.0, "R$ 7.800,00"},
        {"symbol with blanks around it", " US$ ", "R$", false, 0.5, "US$ 0,50"},
        {"negative amount", "US$", "R$", false, -12.345, "US$ -12,35"},
        {"euro row", "€", "R$", false, 2.0, "€ 2,00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString simbolo = MoneySymbol(QString::fromUtf8(r.row), QString::fromUtf8(r.national), r.converted);
        // The leading comma in the format asks for thousands grouping; the minus sign comes after
        // the symbol, as in "US$ -12,35".
        EXPECT_EQ(FormatMoney(QStringLiteral(",0.00"), r.v, simbolo), QString::fromUtf8(r.out));
    }
}
