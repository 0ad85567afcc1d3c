#include "platform/core/Currency.h"

#include "platform/core/Exception.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

int64_t divRound(int64_t num, int64_t den, RoundingMode mode = RoundingMode::HalfAwayFromZero)
{
    return Currency::DivideRounded(num, den, mode);
}

int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

}  // namespace

Currency Currency::FromDouble(double value)
{
    return FromDouble(value, RoundingMode::HalfAwayFromZero);
}

Currency Currency::FromDouble(double value, RoundingMode mode)
{
    if (!std::isfinite(value) || std::fabs(value) > 9.2e14)
        throw Exception(QStringLiteral("Valor monetário fora do intervalo: %1").arg(value));
    if (std::fabs(value) < 1e-6)
        return Currency();
    // An amount of at most four decimals, nearly every one read, is the double nearest raw / 10^4:
    // below 2^33 no other decimal of four places reads back as it, so it is the decimal below.
    if (std::fabs(value) < 8.0e9) {
        const double raw = std::nearbyint(value * double(Scale));
        if (raw / double(Scale) == value)
            return FromRaw(int64_t(raw));
    }
    // The shortest decimal that reads back as this double is the amount the database was given
    // (every amount of up to 15 significant digits); it is rounded at the fourth decimal as a
    // decimal, never through value * Scale, which loses the last digits of large amounts.
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (ec != std::errc())
        throw Exception(QStringLiteral("Valor monetário fora do intervalo: %1").arg(value));
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    int64_t raw = 0;
    for (; p < end && *p != '.'; ++p)
        raw = raw * 10 + (*p - '0');
    int decimals = 0;
    if (p < end)
        ++p;
    for (; p < end && decimals < 4; ++p, ++decimals)
        raw = raw * 10 + (*p - '0');
    for (; decimals < 4; ++decimals)
        raw *= 10;
    // The rest as a ratio of the fifth decimal's unit: the one rounding decides on it.
    __int128 num = raw, den = 1;
    for (int digitos = 0; p < end && digitos < 18; ++p, ++digitos) {
        num = num * 10 + (*p - '0');
        den *= 10;
    }
    for (; p < end; ++p)
        if (*p != '0') {  // a rest beyond the digits kept: a hair above them
            num = num * 2 + 1;
            den *= 2;
            break;
        }
    if (negative)
        num = -num;
    return FromRaw(DivideRounded(num, den, mode));
}

int64_t Currency::DivideRounded(__int128 num, __int128 den, RoundingMode mode)
{
    if (den == 0)
        throw Exception(QStringLiteral("Divisão por zero"));
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;  // towards zero
    const __int128 r = num % den;
    if (r == 0 || mode == RoundingMode::TowardZero)
        return int64_t(q);
    if (mode == RoundingMode::Down)
        return int64_t(r < 0 ? q - 1 : q);
    const __int128 dobro = 2 * (r < 0 ? -r : r);
    bool passa = dobro > den;
    if (dobro == den) {
        switch (mode) {
        case RoundingMode::HalfAwayFromZero: passa = true; break;
        case RoundingMode::HalfToEven: passa = q % 2 != 0; break;
        case RoundingMode::HalfUp: passa = r > 0; break;
        default: break;
        }
    }
    if (passa)
        q += r < 0 ? -1 : 1;
    return int64_t(q);
}

double Currency::ToDoubleWide() const
{
    const std::string text = ToPlain(4).toStdString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool Currency::TryParse(const QString& input, Currency& out)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return false;
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        text.remove(0, 1);
    }
    // The decimal separator is the last ',' or '.', unless the text has only '.' groups
    // of three ("1.234"), which is read as thousands only when a ',' is also present.
    const qsizetype lastComma = text.lastIndexOf(u',');
    const qsizetype lastDot = text.lastIndexOf(u'.');
    qsizetype sep = -1;
    if (lastComma >= 0 && lastDot >= 0)
        sep = std::max(lastComma, lastDot);
    else if (lastComma >= 0)
        sep = lastComma;
    else if (lastDot >= 0 && text.count(u'.') == 1)
        sep = lastDot;
    else if (lastDot >= 0)
        return false;
    QString intPart = sep >= 0 ? text.left(sep) : text;
    QString fracPart = sep >= 0 ? text.mid(sep + 1) : QString();
    const QChar groupSep = (sep >= 0 && text[sep] == u',') ? u'.' : u',';
    intPart.remove(groupSep);
    if (intPart.isEmpty() && fracPart.isEmpty())
        return false;
    int64_t raw = 0;
    for (QChar ch : intPart) {
        if (ch < u'0' || ch > u'9')
            return false;
        if (raw > 92233720368547LL)
            return false;
        raw = raw * 10 + (ch.unicode() - '0');
    }
    raw *= Scale;
    int64_t frac = 0;
    int digits = 0;
    for (QChar ch : fracPart) {
        if (ch < u'0' || ch > u'9')
            return false;
        if (digits < 4) {
            frac = frac * 10 + (ch.unicode() - '0');
            ++digits;
        } else if (digits == 4) {
            if (ch.unicode() >= '5')
                frac += 1;
            ++digits;
        }
    }
    // A fifth decimal rounds the fourth; further ones are ignored.
    if (digits < 4)
        frac *= pow10(4 - digits);
    raw += frac;
    out = FromRaw(negative ? -raw : raw);
    return true;
}

Currency Currency::Parse(const QString& text)
{
    Currency c;
    if (!TryParse(text, c))
        throw Exception(QStringLiteral("'%1' não é um valor válido").arg(text));
    return c;
}

int64_t Currency::ToCents(RoundingMode mode) const { return divRound(raw_, 100, mode); }

Currency Currency::RoundTo(int decimals, RoundingMode mode) const
{
    if (decimals >= 4)
        return *this;
    const int64_t unit = pow10(4 - std::max(decimals, 0));
    return FromRaw(divRound(raw_, unit, mode) * unit);
}

QString Currency::ToPlain(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const int64_t unit = pow10(4 - decimals);
    const int64_t scaled = divRound(raw_, unit);
    const int64_t absScaled = scaled < 0 ? -scaled : scaled;
    const int64_t p = pow10(decimals);
    QString s = QString::number(absScaled / p);
    if (decimals > 0)
        s += u'.' + QString::number(absScaled % p).rightJustified(decimals, u'0');
    return scaled < 0 ? u'-' + s : s;
}

QString Currency::ToBR(int decimals) const
{
    QString plain = ToPlain(decimals);
    const bool negative = plain.startsWith(u'-');
    if (negative)
        plain.remove(0, 1);
    const qsizetype dot = plain.indexOf(u'.');
    QString intPart = dot >= 0 ? plain.left(dot) : plain;
    const QString frac = dot >= 0 ? plain.mid(dot + 1) : QString();
    for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
        intPart.insert(i, u'.');
    QString s = frac.isEmpty() ? intPart : intPart + u',' + frac;
    return negative ? u'-' + s : s;
}

Currency Currency::PercentInCents(Currency percent, int64_t times, RoundingMode mode) const
{
    // Both raw values carry four places: value × percent / 100 in cents is raw × raw / 10^8.
    return FromCents(DivideRounded(static_cast<__int128>(raw_) * percent.raw_ * times, static_cast<__int128>(Scale) * Scale, mode));
}

Currency operator*(Currency a, Currency b)
{
    return Currency::FromRaw(Currency::DivideRounded(static_cast<__int128>(a.raw_) * b.raw_, Currency::Scale, RoundingMode::HalfAwayFromZero));
}

Currency operator/(Currency a, Currency b)
{
    if (b.raw_ == 0)
        throw Exception(QStringLiteral("Divisão por zero"));
    return Currency::FromRaw(
        Currency::DivideRounded(static_cast<__int128>(a.raw_) * Currency::Scale, b.raw_, RoundingMode::HalfAwayFromZero));
}
