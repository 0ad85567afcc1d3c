#include "platform/core/Currency.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

TEST(Currency, ParsesBothSeparatorsAndGrouping)
{
    struct Row { const char* text; int64_t raw; };
    const Row rows[] = {
        {"0", 0}, {"12.34", 123400}, {"12,34", 123400}, {"1.234,56", 12345600}, {"1,234.56", 12345600},
        {"-0,5", -5000}, {"  7 ", 70000}, {"0.00005", 1}, {"0.00004", 0}, {"1234567890.12", 12345678901200},
        {",5", 5000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(Currency::Parse(QString::fromUtf8(r.text)).Raw(), r.raw);
    }
}

TEST(Currency, RejectsWhatIsNoAmount)
{
    for (const char* bad : {"", "abc", "1.2.3", "12a", "-", "1,2,3"}) {
        SCOPED_TRACE(bad);
        Currency c;
        EXPECT_FALSE(Currency::TryParse(QString::fromUtf8(bad), c));
    }
    EXPECT_THROW(Currency::Parse(QStringLiteral("x")), Exception);
}

TEST(Currency, CentsAreExactWhereADoubleWouldTruncate)
{
    // 1.15 * 100 as a double is 114.99999999999999: a truncating writer pays one cent less.
    EXPECT_EQ(Currency::FromDouble(1.15).ToCents(), 115);
    EXPECT_EQ(Currency::FromDouble(0.29).ToCents(), 29);
    EXPECT_EQ(Currency::FromDouble(4.35).ToCents(), 435);
    EXPECT_EQ(Currency::FromDouble(123456789.99).ToCents(), 12345678999);
    EXPECT_EQ(Currency::FromRaw(12345).ToCents(), 123);   // 1.2345 -> 1.23
    EXPECT_EQ(Currency::FromRaw(12350).ToCents(), 124);   // half away from zero
    EXPECT_EQ(Currency::FromRaw(-12350).ToCents(), -124);
}

TEST(Currency, ArithmeticAndText)
{
    const Currency a = Currency::Parse(QStringLiteral("10,10"));
    const Currency b = Currency::Parse(QStringLiteral("0,20"));
    EXPECT_EQ((a + b).ToPlain(), QStringLiteral("10.30"));
    EXPECT_EQ((a - b).ToBR(), QStringLiteral("9,90"));
    EXPECT_EQ((a * b).ToPlain(4), QStringLiteral("2.0200"));
    EXPECT_EQ((Currency(10) / Currency(3)).ToPlain(4), QStringLiteral("3.3333"));
    EXPECT_EQ(Currency::Parse(QStringLiteral("1234567,891")).ToBR(), QStringLiteral("1.234.567,89"));
    EXPECT_EQ((-Currency::Parse(QStringLiteral("0,004"))).ToPlain(), QStringLiteral("0.00"));
    EXPECT_THROW(Currency(1) / Currency(0), Exception);
    EXPECT_TRUE(Currency(2) > Currency(1));
}
