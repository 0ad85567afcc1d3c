#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <compare>

// How a value between two steps is rounded. Halfway: away from zero (the platform's conversions
// and the cents of bank files), to the even neighbour (the processor's default, which some rules
// of the system name), or up (towards plus infinity, the instructions' rule). Not halves: towards
// zero (truncation) or down (towards minus infinity, as floor).
enum class RoundingMode { HalfAwayFromZero, HalfToEven, HalfUp, TowardZero, Down };

// Money as the original platform keeps it: a 64-bit integer of ten-thousandths.
// Conversions round half away from zero; nothing goes through a truncated double.
class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    constexpr Currency(int v) : raw_(int64_t(v) * Scale) {}

    static constexpr Currency FromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static constexpr Currency FromCents(int64_t cents) { return FromRaw(cents * 100); }
    static Currency FromDouble(double value);
    // The double's decimal, its digits beyond the fourth decimal taken by the given mode.
    static Currency FromDouble(double value, RoundingMode mode);
    // Accepts "1234.56", "1234,56", "-0,5" and "1.234,56" (the Brazilian grouping); throws Exception otherwise.
    static Currency Parse(const QString& text);
    static bool TryParse(const QString& text, Currency& out);

    constexpr int64_t Raw() const { return raw_; }
    int64_t ToCents(RoundingMode mode = RoundingMode::HalfAwayFromZero) const;  // exact rounding to whole cents
    // The double nearest to the value (a single division is correctly rounded while the raw value
    // is an exact double; beyond that the decimal text is converted).
    double ToDouble() const { return (raw_ < ExactRaw && raw_ > -ExactRaw) ? double(raw_) / Scale : ToDoubleWide(); }
    Currency RoundTo(int decimals, RoundingMode mode = RoundingMode::HalfAwayFromZero) const;  // decimals 0..4
    // num / den rounded to a whole number (den not 0), exactly: the one rounding of a ratio.
    static int64_t DivideRounded(__int128 num, __int128 den, RoundingMode mode);
    // The value × percent / 100 × times, rounded once to whole cents: a share in percent (a
    // discount, a fine, a daily interest over days) with no rounding to four places before it.
    Currency PercentInCents(Currency percent, int64_t times = 1, RoundingMode mode = RoundingMode::HalfAwayFromZero) const;

    // "1234.56" with the given decimals and '.' as separator, locale independent.
    QString ToPlain(int decimals = 2) const;
    // "1.234,56": the Brazilian way.
    QString ToBR(int decimals = 2) const;

    constexpr Currency operator-() const { return FromRaw(-raw_); }
    constexpr Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
    constexpr Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);
    friend constexpr Currency operator*(Currency a, int64_t n) { return FromRaw(a.raw_ * n); }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;
    friend constexpr bool operator==(Currency a, Currency b) = default;
    constexpr bool IsZero() const { return raw_ == 0; }

private:
    static constexpr int64_t ExactRaw = int64_t(1) << 53;
    double ToDoubleWide() const;
    int64_t raw_ = 0;
};

Q_DECLARE_METATYPE(Currency)
