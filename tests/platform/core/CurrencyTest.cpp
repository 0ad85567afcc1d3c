/*
 * Pins down the behaviour of a fixed-point amount that counts ten-thousandths in an integer:
 * reading from text, arithmetic, conversion to cents, and rounding by five modes. Most tests walk
 * a table of hand-worked rows, with SCOPED_TRACE naming the row that fails. Many expected values
 * are themselves text read by Currency::Parse, so a fault in parsing would show up in the later
 * tests too; the first test compares raw integers and should be looked at first.
 */
#include "platform/core/Currency.h"

#include "platform/core/Exception.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(Currency, ParsesBothSeparatorsAndGrouping)
{
    // raw is the amount times 10,000, so 12.34 is 123400.
    struct Row { const char* text; int64_t raw; };
    // When both marks appear, the last one starts the decimals and the other only groups:
    // "1.234,56" and "1,234.56" are both 12345600. Digits past the fourth decimal are rounded:
    // 0.00005 is half a unit and becomes 1, 0.00004 becomes 0.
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
    // "1.2.3" and "1,2,3" repeat one mark with a single digit between, which fits neither
    // thousands nor decimals; "-" is a sign without digits.
    for (const char* bad : {"", "abc", "1.2.3", "12a", "-", "1,2,3"}) {
        SCOPED_TRACE(bad);
        Currency c;
        EXPECT_FALSE(Currency::TryParse(QString::fromUtf8(bad), c));
    }
    // The same refusal has two forms: TryParse returns false, Parse throws.
    EXPECT_THROW(Currency::Parse(QStringLiteral("x")), Exception);
}

TEST(Currency, CentsAreExactWhereADoubleWouldTruncate)
{
    // 1.15 * 100 as a double is 114.99999999999999: a truncating writer pays one cent less.
    EXPECT_EQ(Currency::FromDouble(1.15).ToCents(), 115);
    // Multiplied by 100 as doubles these fall short too: 0.29 gives 28.999999999999996 and 4.35
    // gives 434.99999999999994.
    EXPECT_EQ(Currency::FromDouble(0.29).ToCents(), 29);
    EXPECT_EQ(Currency::FromDouble(4.35).ToCents(), 435);
    EXPECT_EQ(Currency::FromDouble(123456789.99).ToCents(), 12345678999);
    EXPECT_EQ(Currency::FromRaw(12345).ToCents(), 123);   // 1.2345 -> 1.23
    EXPECT_EQ(Currency::FromRaw(12350).ToCents(), 124);   // half away from zero
    // Minus 123.5 cents: away from zero is downwards here, to -124.
    EXPECT_EQ(Currency::FromRaw(-12350).ToCents(), -124);
}

TEST(Currency, ArithmeticAndText)
{
    const Currency a = Currency::Parse(QStringLiteral("10,10"));
    const Currency b = Currency::Parse(QStringLiteral("0,20"));
    EXPECT_EQ((a + b).ToPlain(), QStringLiteral("10.30"));
    EXPECT_EQ((a - b).ToBR(), QStringLiteral("9,90"));
    // Each raw value carries a factor of 10,000, so the product must lose one of them: 101000 ×
    // 2000 / 10000 = 20200, which is 2.0200.
    EXPECT_EQ((a * b).ToPlain(4), QStringLiteral("2.0200"));
    EXPECT_EQ((Currency(10) / Currency(3)).ToPlain(4), QStringLiteral("3.3333"));
    EXPECT_EQ(Currency::Parse(QStringLiteral("1234567,891")).ToBR(), QStringLiteral("1.234.567,89"));
    // An amount that rounds to zero must print without the minus sign.
    EXPECT_EQ((-Currency::Parse(QStringLiteral("0,004"))).ToPlain(), QStringLiteral("0.00"));
    EXPECT_THROW(Currency(1) / Currency(0), Exception);
    EXPECT_TRUE(Currency(2) > Currency(1));
}

// The two roundings, each named for what it does. Expected values worked by hand: the digits
// after the kept ones decide; exactly half goes away from zero, or to the even neighbour.
TEST(Currency, RoundingModesOnHalvesNegativesAndFourDecimals)
{
    using M = RoundingMode;
    // Each row gives the value, the decimals to keep, and the result of half away from zero and of
    // half to even. 2.345 is an exact half: 2.35 away from zero, 2.34 to even because 4 is even.
    // 2.355 gives 2.36 both ways because 5 is odd. 2.6651 is past the half, so the mode makes no
    // difference.
    const struct {
        const char* valor;
        int casas;
        const char* longeDoZero;
        const char* aoPar;
    } casos[] = {
        {"0.125", 2, "0.13", "0.12"},      {"0.375", 2, "0.38", "0.38"},      {"2.345", 2, "2.35", "2.34"},
        {"2.355", 2, "2.36", "2.36"},      {"1.015", 2, "1.02", "1.02"},      {"10.005", 2, "10.01", "10.00"},
        {"-0.125", 2, "-0.13", "-0.12"},   {"-2.675", 2, "-2.68", "-2.68"},   {"-2.665", 2, "-2.67", "-2.66"},
        {"2.6651", 2, "2.67", "2.67"},     {"2.6649", 2, "2.66", "2.66"},     {"-2.6651", 2, "-2.67", "-2.67"},
        {"1.2345", 3, "1.235", "1.234"},   {"1.2355", 3, "1.236", "1.236"},   {"-1.2345", 3, "-1.235", "-1.234"},
        {"0.5", 0, "1", "0"},              {"1.5", 0, "2", "2"},              {"-0.5", 0, "-1", "0"},
        {"2.5", 0, "3", "2"},              {"0.0050", 2, "0.01", "0.00"},     {"0.0150", 2, "0.02", "0.02"},
        {"1234567.8950", 2, "1234567.90", "1234567.90"}, {"1234567.8850", 2, "1234567.89", "1234567.88"},
        {"7.1234", 4, "7.1234", "7.1234"}, {"0", 2, "0", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const Currency v = Currency::Parse(QString::fromLatin1(c.valor));
        EXPECT_EQ(v.RoundTo(c.casas, M::HalfAwayFromZero), Currency::Parse(QString::fromLatin1(c.longeDoZero)));
        EXPECT_EQ(v.RoundTo(c.casas, M::HalfToEven), Currency::Parse(QString::fromLatin1(c.aoPar)));
        // Rows of two decimals go through cents as well, so that ToCents and RoundTo cannot drift
        // apart: 2.345 is 235 or 234 cents by the mode.
        if (c.casas == 2) {
            EXPECT_EQ(Currency::FromCents(v.ToCents(M::HalfAwayFromZero)), Currency::Parse(QString::fromLatin1(c.longeDoZero)));
            EXPECT_EQ(Currency::FromCents(v.ToCents(M::HalfToEven)), Currency::Parse(QString::fromLatin1(c.aoPar)));
        }
    }
    // The default is half away from zero, as every conversion of the platform.
    EXPECT_EQ(Currency::Parse(QStringLiteral("0.125")).RoundTo(2), Currency::Parse(QStringLiteral("0.13")));
}

// The other three modes: half up (towards plus infinity), towards zero and down. Worked by hand.
TEST(Currency, HalfUpTowardZeroAndDownOnHalvesNegativesAndFourDecimals)
{
    using M = RoundingMode;
    // The signs tell the modes apart. 0.125 goes to 0.13 by half up and to 0.12 by the other two;
    // -0.125 goes to -0.12 by half up and towards zero, and to -0.13 only by Down. Amounts that
    // already fit the decimals kept, such as 7.1234 at four, stay unchanged in all three.
    const struct {
        const char* valor;
        int casas;
        const char* meioParaCima;
        const char* paraZero;
        const char* paraBaixo;
    } casos[] = {
        {"0.125", 2, "0.13", "0.12", "0.12"},    {"-0.125", 2, "-0.12", "-0.12", "-0.13"},
        {"2.6651", 2, "2.67", "2.66", "2.66"},   {"-2.6651", 2, "-2.67", "-2.66", "-2.67"},
        {"2.6649", 2, "2.66", "2.66", "2.66"},   {"-2.6649", 2, "-2.66", "-2.66", "-2.67"},
        {"1.2345", 3, "1.235", "1.234", "1.234"}, {"-1.2345", 3, "-1.234", "-1.234", "-1.235"},
        {"-0.5", 0, "0", "0", "-1"},             {"0.9999", 0, "1", "0", "0"},
        {"7.1234", 4, "7.1234", "7.1234", "7.1234"}, {"3", 2, "3", "3", "3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const Currency v = Currency::Parse(QString::fromLatin1(c.valor));
        EXPECT_EQ(v.RoundTo(c.casas, M::HalfUp), Currency::Parse(QString::fromLatin1(c.meioParaCima)));
        EXPECT_EQ(v.RoundTo(c.casas, M::TowardZero), Currency::Parse(QString::fromLatin1(c.paraZero)));
        EXPECT_EQ(v.RoundTo(c.casas, M::Down), Currency::Parse(QString::fromLatin1(c.paraBaixo)));
    }
    // Half up takes -2.5 to -2, the neighbour nearer plus infinity. Integer division in C++
    // truncates, so -7 / 2 is already -3 for TowardZero, while Down has to go on to -4.
    EXPECT_EQ(Currency::DivideRounded(-5, 2, M::HalfUp), -2);
    EXPECT_EQ(Currency::DivideRounded(-7, 2, M::Down), -4);
    EXPECT_EQ(Currency::DivideRounded(-7, 2, M::TowardZero), -3);
}

// A double's digits past the fourth decimal taken by the mode asked, from its decimal text.
TEST(Currency, FromDoubleTakesTheDigitsPastTheFourthByTheMode)
{
    using M = RoundingMode;
    // 0.29 is stored slightly below its decimal value, so Down applied to the binary number would
    // give 0.2899; working from the decimal text keeps 0.29. In the same way 1.23455 and 1.23465
    // count as exact halves and both go to the even 1.2346. With Down, even the small rest of
    // -0.00001 costs a whole unit, -0.0001.
    const struct {
        double valor;
        M modo;
        const char* esperado;
    } casos[] = {
        {1.23456, M::TowardZero, "1.2345"},  {1.23456, M::HalfAwayFromZero, "1.2346"}, {-1.23456, M::TowardZero, "-1.2345"},
        {-1.23456, M::Down, "-1.2346"},      {1.23455, M::HalfToEven, "1.2346"},       {1.23465, M::HalfToEven, "1.2346"},
        {200.01, M::TowardZero, "200.01"},   {0.29, M::Down, "0.29"},                  {-0.00001, M::Down, "-0.0001"},
        {1234567.89, M::TowardZero, "1234567.89"}, {2.5, M::Down, "2.5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(Currency::FromDouble(c.valor, c.modo), Currency::Parse(QString::fromLatin1(c.esperado)));
    }
}

// An amount of up to four decimals read as a double is that amount, small or large, either sign.
TEST(Currency, FromDoubleOfAnAmountOfFourDecimalsIsThatAmount)
{
    // The last two have five decimals and are no whole number of units, so the loop checks them
    // apart.
    const char* valores[] = {"0.0001", "0.01", "0.1", "1", "1.15", "4.35", "0.29", "1234.5678", "99999.9999", "123456789.99",
                             "7999999999.9999", "8000000000.01", "8000000001.5", "912345678901.23", "0.00005", "0.00015"};
    for (const char* v : valores) {
        SCOPED_TRACE(v);
        for (const double sinal : {1.0, -1.0}) {
            // strtod gives the double nearest to the text, and multiplying by -1 only flips its
            // sign, so both signs test the same digits.
            const double d = sinal * std::strtod(v, nullptr);
            const Currency esperado = sinal > 0 ? Currency::Parse(QString::fromLatin1(v)) : -Currency::Parse(QString::fromLatin1(v));
            if (QByteArray(v) == "0.00005")
                EXPECT_EQ(Currency::FromDouble(d), sinal > 0 ? Currency::FromRaw(1) : Currency::FromRaw(-1));  // half away from zero
            else if (QByteArray(v) == "0.00015")
                EXPECT_EQ(Currency::FromDouble(d, RoundingMode::HalfToEven), sinal > 0 ? Currency::FromRaw(2) : Currency::FromRaw(-2));
            else
                EXPECT_EQ(Currency::FromDouble(d), esperado);
        }
    }
}

// A share in percent rounded once to cents: 0,3333 × 1,5% is 0,00499995, below the half cent,
// which a rounding to four places first (0,0050) would carry to 0,01.
TEST(Currency, PercentInCentsRoundsOnceToCents)
{
    using M = RoundingMode;
    // vezes multiplies the share before the one rounding. 100.00 at 0.033% is 0.033, and 30 times
    // that is 0.99; rounding to 0.03 first would give 0.90. Likewise 1234.56 at 0.0333% is
    // 0.41110848, 17 times that is 6.98884416 and so 6.99, not 17 × 0.41 = 6.97. Half of 0.01 is
    // exactly half a cent, so there the two modes differ.
    const struct {
        const char* valor;
        const char* percentual;
        long long vezes;
        const char* longeDoZero;
        const char* aoPar;
    } casos[] = {
        {"1000.00", "2.5", 1, "25.00", "25.00"},
        {"0.3333", "1.5", 1, "0.00", "0.00"},
        {"333.33", "1.5", 1, "5.00", "5.00"},
        {"0.01", "50", 1, "0.01", "0.00"},
        {"-0.01", "50", 1, "-0.01", "0.00"},
        {"0.03", "50", 1, "0.02", "0.02"},
        {"100.00", "0.033", 30, "0.99", "0.99"},
        {"1234.56", "0.0333", 17, "6.99", "6.99"},
        {"10.10", "2", 0, "0.00", "0.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        SCOPED_TRACE(c.percentual);
        const Currency valor = Currency::Parse(QString::fromLatin1(c.valor));
        const Currency percentual = Currency::Parse(QString::fromLatin1(c.percentual));
        EXPECT_EQ(valor.PercentInCents(percentual, c.vezes), Currency::Parse(QString::fromLatin1(c.longeDoZero)));
        EXPECT_EQ(valor.PercentInCents(percentual, c.vezes, M::HalfToEven), Currency::Parse(QString::fromLatin1(c.aoPar)));
    }
}

// The rounding of a ratio (the percentage over revenue, the shares of a whole).
TEST(Currency, DivideRoundedInBothModes)
{
    using M = RoundingMode;
    // The sign may be on either side: 5 / -2 is -2.5 and gives -3 or -2, while -5 / -2 is 2.5 and
    // gives 3 or 2. The halves must be judged on the quotient, not on the sign of num alone.
    const struct {
        long long num, den, longeDoZero, aoPar;
    } casos[] = {
        {7, 2, 4, 4}, {5, 2, 3, 2}, {-5, 2, -3, -2}, {5, -2, -3, -2}, {-5, -2, 3, 2}, {10, 4, 3, 2}, {14, 4, 4, 4},
        {1, 3, 0, 0}, {2, 3, 1, 1}, {-2, 3, -1, -1}, {0, 7, 0, 0}, {150000, 1000000, 0, 0}, {1500000, 1000000, 2, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.num);
        SCOPED_TRACE(c.den);
        EXPECT_EQ(Currency::DivideRounded(c.num, c.den, M::HalfAwayFromZero), c.longeDoZero);
        EXPECT_EQ(Currency::DivideRounded(c.num, c.den, M::HalfToEven), c.aoPar);
    }
    // A zero denominator is reported as an Exception, before any integer division by zero can
    // happen.
    EXPECT_THROW(Currency::DivideRounded(1, 0, M::HalfToEven), Exception);
}
