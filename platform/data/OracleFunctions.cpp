// The Oracle built-in functions the module's SQL uses, as SQLite functions. Dates are ISO-8601
// text ('YYYY-MM-DD' at midnight, 'YYYY-MM-DD HH:MM:SS' otherwise); the session's numeric
// characters are the Brazilian ones: decimal ',' and group '.'.

#include "platform/data/OracleDialect.h"
#include "platform/data/ServerClock.h"
#include "platform/data/TSqliteEngine.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <charconv>
#include <string>
#include <string_view>

namespace OracleDialect {

namespace {

// Dates in the database are calendar values without a zone: computing them as UTC keeps the
// machine's zone (and its daylight-saving gaps) out of the arithmetic, and is cheaper.
QDateTime NaiveDateTime(const QDate& d, const QTime& t) { return QDateTime(d, t, Qt::UTC); }

// ---------------------------------------------------------------------------------------------
// Exact decimals: value = 0.d1d2...dn x 10^point, digits without trailing zeros ("" is zero).

struct Dec {
    bool neg = false;
    std::string digits;
    int point = 0;

    bool IsZero() const { return digits.empty(); }

    void Normalize()
    {
        size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0')
            ++lead;
        digits.erase(0, lead);
        point -= int(lead);
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (digits.empty()) {
            point = 0;
            neg = false;
        }
    }

    static Dec FromInt(sqlite3_int64 v)
    {
        Dec d;
        d.neg = v < 0;
        const unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        d.digits = std::to_string(u);
        d.point = int(d.digits.size());
        d.Normalize();
        return d;
    }

    // 15 significant digits: what a double holds of a decimal amount.
    static Dec FromDouble(double v)
    {
        Dec d;
        if (v == 0 || !std::isfinite(v))
            return d;
        d.neg = v < 0;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
        const char* e = std::strchr(buf, 'e');
        d.digits.push_back(buf[0]);
        d.digits.append(buf + 2, size_t(e - (buf + 2)));
        d.point = std::atoi(e + 1) + 1;
        d.Normalize();
        return d;
    }

    // Keeps n digits after the decimal point (n may be negative), rounding half away from zero.
    void Round(int n, bool truncate = false)
    {
        const int keep = point + n;
        if (keep >= int(digits.size()))
            return;
        if (keep < 0) {
            *this = Dec();
            return;
        }
        const bool up = !truncate && digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') {
                digits[i] = '0';
                --i;
            }
            if (i >= 0)
                ++digits[i];
            else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
        Normalize();
    }

    std::string IntPart() const
    {
        if (point <= 0)
            return {};
        std::string s = digits.substr(0, std::min<size_t>(digits.size(), point));
        s.append(point - s.size(), '0');
        return s;
    }

    std::string FracPart() const
    {
        if (point >= int(digits.size()))
            return {};
        if (point >= 0)
            return digits.substr(point);
        return std::string(-point, '0') + digits;
    }

    // Plain text with the given decimal character; Oracle writes no zero before the point.
    QString Text(char decimal, bool leadingZero) const
    {
        if (IsZero())
            return QStringLiteral("0");
        const std::string ip = IntPart();
        const std::string fp = FracPart();
        QString s;
        if (neg)
            s += u'-';
        if (ip.empty() && (leadingZero || fp.empty()))
            s += u'0';
        s += QLatin1String(ip.data(), qsizetype(ip.size()));
        if (!fp.empty()) {
            s += QLatin1Char(decimal);
            s += QLatin1String(fp.data(), qsizetype(fp.size()));
        }
        return s;
    }

    double ToDouble() const { return std::strtod(Text('.', true).toStdString().c_str(), nullptr); }

    void Result(sqlite3_context* ctx) const
    {
        const std::string ip = IntPart();
        if (FracPart().empty() && ip.size() <= 18) {
            sqlite3_int64 v = ip.empty() ? 0 : std::stoll(ip);
            sqlite3_result_int64(ctx, neg ? -v : v);
        } else {
            sqlite3_result_double(ctx, ToDouble());
        }
    }

    int Compare(const Dec& o) const
    {
        if (neg != o.neg)
            return neg ? -1 : 1;
        int c = 0;
        if (IsZero() || o.IsZero())
            c = IsZero() ? (o.IsZero() ? 0 : -1) : 1;
        else if (point != o.point)
            c = point < o.point ? -1 : 1;
        else
            c = digits.compare(o.digits) < 0 ? -1 : (digits == o.digits ? 0 : 1);
        return neg ? -c : c;
    }
};

// Magnitudes as decimal digit strings.
int CompareMagnitude(const std::string& x, const std::string& y)
{
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

std::string AddMagnitude(const std::string& x, const std::string& y)
{
    std::string r(std::max(x.size(), y.size()) + 1, '0');
    int carry = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const int a = i < x.size() ? x[x.size() - 1 - i] - '0' : 0;
        const int b = i < y.size() ? y[y.size() - 1 - i] - '0' : 0;
        const int v = a + b + carry;
        r[r.size() - 1 - i] = char('0' + v % 10);
        carry = v / 10;
    }
    return r;
}

std::string SubtractMagnitude(const std::string& x, const std::string& y)  // x >= y
{
    std::string r(x.size(), '0');
    int borrow = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        int v = (x[x.size() - 1 - i] - '0') - (i < y.size() ? y[y.size() - 1 - i] - '0' : 0) - borrow;
        borrow = v < 0;
        if (v < 0)
            v += 10;
        r[r.size() - 1 - i] = char('0' + v);
    }
    return r;
}

// a + b exactly, as Oracle's decimal numbers add.
Dec Add(const Dec& a, const Dec& b)
{
    if (a.IsZero())
        return b;
    if (b.IsZero())
        return a;
    // value = digits x 10^(point - size): bring both to the smaller exponent
    const int ea = a.point - int(a.digits.size()), eb = b.point - int(b.digits.size());
    const int e = std::min(ea, eb);
    const std::string ma = a.digits + std::string(ea - e, '0');
    const std::string mb = b.digits + std::string(eb - e, '0');
    Dec r;
    if (a.neg == b.neg) {
        r.digits = AddMagnitude(ma, mb);
        r.neg = a.neg;
    } else {
        std::string x = ma, y = mb;
        x.erase(0, std::min(x.find_first_not_of('0'), x.size()));
        y.erase(0, std::min(y.find_first_not_of('0'), y.size()));
        const int c = CompareMagnitude(x, y);
        if (c == 0)
            return Dec();
        r.digits = c > 0 ? SubtractMagnitude(x, y) : SubtractMagnitude(y, x);
        r.neg = c > 0 ? a.neg : b.neg;
    }
    r.point = int(r.digits.size()) + e;
    r.Normalize();
    return r;
}

Dec Negate(Dec d)
{
    if (!d.IsZero())
        d.neg = !d.neg;
    return d;
}

// Decimal text with '.' or ',' as the decimal character (never both), or an exponent.
bool ParseDec(const QString& raw, Dec& out)
{
    const QString s = raw.trimmed();
    if (s.isEmpty())
        return false;
    Dec d;
    int i = 0;
    if (s[0] == u'-' || s[0] == u'+') {
        d.neg = s[0] == u'-';
        ++i;
    }
    std::string ip, fp;
    bool sep = false, any = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128) {
            (sep ? fp : ip).push_back(char(c.unicode()));
            any = true;
        } else if ((c == u'.' || c == u',') && !sep) {
            sep = true;
        } else if ((c == u'e' || c == u'E') && any) {
            bool ok = false;
            QString t = s;
            t.replace(u',', u'.');
            const double v = t.toDouble(&ok);
            if (!ok)
                return false;
            out = Dec::FromDouble(v);
            return true;
        } else {
            return false;
        }
    }
    if (!any)
        return false;
    d.digits = ip + fp;
    d.point = int(ip.size());
    d.Normalize();
    out = d;
    return true;
}

bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// NULL, or the empty text that Oracle cannot hold.
bool IsNullish(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL || (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

bool IsNumericType(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// The bytes of a text as SQLite holds them: no copy to end them with a zero, as
// sqlite3_value_text would make of a value read from a table.
std::string_view Bytes(sqlite3_value* v)
{
    const char* p = static_cast<const char*>(sqlite3_value_blob(v));
    const int n = sqlite3_value_bytes(v);
    return p ? std::string_view(p, size_t(n)) : std::string_view();
}

// The fast paths below work on the bytes of texts whose bytes are what the general paths (through
// QString) would give back: plain ASCII (each byte one character, as lengths need), or, where
// only whole texts are joined or compared, valid UTF-8 that does not begin with a byte-order
// mark. Other texts take the general paths.
bool IsAscii(std::string_view s)
{
    const char* p = s.data();
    size_t n = s.size();
    uint64_t altos = 0;  // the top bits of the bytes, eight at a time
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        altos |= w;
    }
    for (; n > 0; ++p, --n)
        altos |= uint8_t(*p);
    return (altos & 0x8080808080808080ull) == 0;
}

bool IsPlainUtf8(std::string_view s)
{
    return IsAscii(s) || (QByteArrayView(s.data(), qsizetype(s.size())).isValidUtf8() && s.substr(0, 3) != "\xEF\xBB\xBF");
}

enum class Bytewise { Ascii, Utf8 };

// A text of that kind or an integer as the bytes Oracle's text of it has; false for any other value.
bool TextBytes(sqlite3_value* v, std::string& out, Bytewise kind)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT: {
        const std::string_view b = Bytes(v);
        if (kind == Bytewise::Ascii ? !IsAscii(b) : !IsPlainUtf8(b))
            return false;
        out.append(b);
        return true;
    }
    case SQLITE_INTEGER: {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_value_int64(v));
        out.append(buf, r.ptr);
        return true;
    }
    default:
        return false;
    }
}

// A value as a function's result, its bytes copied into the result's own buffer, which the next
// row reuses: SQLite's copy of a whole value allocates a new buffer for a text every time.
void ResultCopy(sqlite3_context* ctx, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(v));
        break;
    case SQLITE_TEXT: {
        const std::string_view b = Bytes(v);
        sqlite3_result_text(ctx, b.data() ? b.data() : "", int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case SQLITE_BLOB: {
        const void* p = sqlite3_value_blob(v);
        sqlite3_result_blob(ctx, p ? p : "", sqlite3_value_bytes(v), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_result_null(ctx);
    }
}

void ResultBytes(sqlite3_context* ctx, std::string_view s)
{
    if (s.empty())  // Oracle: an empty text is NULL
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

QString RawText(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const std::string_view b = Bytes(v);
        return QString::fromUtf8(b.data(), qsizetype(b.size()));
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

bool ReadNumber(sqlite3_value* v, Dec& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out = Dec::FromInt(sqlite3_value_int64(v));
        return true;
    case SQLITE_FLOAT:
        out = Dec::FromDouble(sqlite3_value_double(v));
        return true;
    case SQLITE_TEXT:
        return ParseDec(RawText(v), out);
    default:
        return false;
    }
}

// The text Oracle gives a value where it needs one (concatenation, SUBSTR of a number ...).
QString OracleText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return Dec::FromDouble(sqlite3_value_double(v)).Text(',', false);
    default:
        return RawText(v);
    }
}

void ResultText(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty()) {  // Oracle: an empty text is NULL
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void ResultError(sqlite3_context* ctx, const QString& msg)
{
    const QByteArray u = msg.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

// ---------------------------------------------------------------------------------------------
// Dates

int Digits(const QString& s, int at, int n)
{
    if (at + n > s.size())
        return -1;
    int v = 0;
    for (int i = at; i < at + n; ++i) {
        if (!s[i].isDigit())
            return -1;
        v = v * 10 + s[i].digitValue();
    }
    return v;
}

// 'YYYY-MM-DD', 'YYYY-MM-DD HH:MM[:SS[.fff]]' (also with 'T').
bool ParseIso(const QString& s, QDateTime& out)
{
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return false;
    const int y = Digits(s, 0, 4), m = Digits(s, 5, 2), d = Digits(s, 8, 2);
    if (y < 0 || m < 0 || d < 0)
        return false;
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    int hh = 0, mi = 0, ss = 0;
    if (s.size() > 10) {
        if ((s[10] != u' ' && s[10] != u'T') || s.size() < 16 || s[13] != u':')
            return false;
        hh = Digits(s, 11, 2);
        mi = Digits(s, 14, 2);
        if (s.size() > 16) {
            if (s[16] != u':' || s.size() < 19)
                return false;
            ss = Digits(s, 17, 2);
            if (s.size() > 19 && s[19] != u'.')
                return false;
        }
        if (hh < 0 || mi < 0 || ss < 0 || hh > 23 || mi > 59 || ss > 59)
            return false;
    }
    out = NaiveDateTime(date, QTime(hh, mi, ss));
    return true;
}

bool ReadDate(sqlite3_value* v, QDateTime& out)
{
    return sqlite3_value_type(v) == SQLITE_TEXT && ParseIso(RawText(v), out);
}

QString IsoText(const QDateTime& dt)
{
    const QTime t = dt.time();
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void ResultDate(sqlite3_context* ctx, const QDateTime& dt) { ResultText(ctx, IsoText(dt)); }

QDateTime AddDays(const QDateTime& dt, const Dec& days)
{
    const qint64 secs = std::llround(days.ToDouble() * 86400.0);
    return dt.addSecs(secs);
}

const char* const kMonths[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                               "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kMonthsShort[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                    "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char* const kMonthsEnglish[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Sunday first, as the Brazilian territory counts the week.
const char* const kDays[] = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                             "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"};
const char* const kDaysShort[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

// Format elements, longest first.
const char* const kDateElements[] = {"SSSSS", "MONTH", "RRRR", "YYYY", "HH24", "HH12", "A.M.", "P.M.", "YYY",
                                     "MON",   "DDD",   "DAY",  "YY",   "RR",   "MM",   "DD",   "DY",   "HH",
                                     "MI",    "SS",    "AM",   "PM",   "WW",   "FM",   "Y",    "D",    "Q",
                                     "J"};

struct FormatElement {
    QString name;   // upper case; empty for literal text
    QString as;     // as written (its case gives the case of names)
    QString literal;
};

bool SplitDateFormat(const QString& fmt, QList<FormatElement>& out, QString& bad)
{
    int i = 0;
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        if (c == u'"') {
            const int close = fmt.indexOf(u'"', i + 1);
            if (close < 0) {
                bad = fmt.mid(i);
                return false;
            }
            out.append({QString(), QString(), fmt.mid(i + 1, close - i - 1)});
            i = close + 1;
            continue;
        }
        if (QStringLiteral("/-,.;: ").contains(c)) {
            // "A.M." starts with a letter, so a '.' here is always punctuation
            out.append({QString(), QString(), QString(c)});
            ++i;
            continue;
        }
        bool found = false;
        for (const char* e : kDateElements) {
            const int n = int(std::strlen(e));
            if (fmt.mid(i, n).compare(QLatin1String(e), Qt::CaseInsensitive) == 0) {
                out.append({QString::fromLatin1(e), fmt.mid(i, n), QString()});
                i += n;
                found = true;
                break;
            }
        }
        if (!found) {
            bad = fmt.mid(i);
            return false;
        }
    }
    return true;
}

QString CaseAs(const QString& name, const QString& as)
{
    if (as.isEmpty() || as[0].isLower())
        return name.toLower();
    if (as.size() > 1 && as[1].isLower())
        return name.left(1) + name.mid(1).toLower();
    return name;
}

// The same few formats come back on every row: split each once.
bool SplitDateFormatCached(const QString& fmt, QList<FormatElement>& out, QString& bad)
{
    struct Split {
        bool ok;
        QList<FormatElement> elements;
        QString bad;
    };
    thread_local QHash<QString, Split> cache;
    auto it = cache.constFind(fmt);
    if (it == cache.constEnd()) {
        if (cache.size() > 256)
            cache.clear();
        Split sp;
        sp.ok = SplitDateFormat(fmt, sp.elements, sp.bad);
        it = cache.insert(fmt, sp);
    }
    out = it->elements;
    bad = it->bad;
    return it->ok;
}

bool FormatDate(const QDateTime& dt, const QString& fmt, QString& out, QString& error)
{
    QList<FormatElement> els;
    QString bad;
    if (!SplitDateFormatCached(fmt, els, bad)) {
        error = QStringLiteral("TO_CHAR: formato de data não suportado: %1").arg(fmt);
        return false;
    }
    const QDate d = dt.date();
    const QTime t = dt.time();
    bool fm = false;
    auto num = [&](qint64 v, int width) {
        return fm ? QString::number(v) : QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
    };
    auto name = [&](const char* n, const QString& as, int width) {
        QString s = CaseAs(QString::fromUtf8(n), as);
        if (!fm && width > 0)
            s = s.leftJustified(width, u' ');
        return s;
    };
    for (const FormatElement& e : els) {
        const QString& n = e.name;
        if (n.isEmpty())
            out += e.literal;
        else if (n == QLatin1String("FM"))
            fm = !fm;
        else if (n == QLatin1String("YYYY") || n == QLatin1String("RRRR"))
            out += num(d.year(), 4);
        else if (n == QLatin1String("YYY"))
            out += num(d.year() % 1000, 3);
        else if (n == QLatin1String("YY") || n == QLatin1String("RR"))
            out += num(d.year() % 100, 2);
        else if (n == QLatin1String("Y"))
            out += QString::number(d.year() % 10);
        else if (n == QLatin1String("MM"))
            out += num(d.month(), 2);
        else if (n == QLatin1String("MONTH"))
            out += name(kMonths[d.month() - 1], e.as, 9);
        else if (n == QLatin1String("MON"))
            out += name(kMonthsShort[d.month() - 1], e.as, 0);
        else if (n == QLatin1String("DD"))
            out += num(d.day(), 2);
        else if (n == QLatin1String("DDD"))
            out += num(d.dayOfYear(), 3);
        else if (n == QLatin1String("D"))
            out += QString::number(d.dayOfWeek() % 7 + 1);
        else if (n == QLatin1String("DAY"))
            out += name(kDays[d.dayOfWeek() % 7], e.as, 13);
        else if (n == QLatin1String("DY"))
            out += name(kDaysShort[d.dayOfWeek() % 7], e.as, 0);
        else if (n == QLatin1String("HH24"))
            out += num(t.hour(), 2);
        else if (n == QLatin1String("HH") || n == QLatin1String("HH12"))
            out += num(t.hour() % 12 == 0 ? 12 : t.hour() % 12, 2);
        else if (n == QLatin1String("MI"))
            out += num(t.minute(), 2);
        else if (n == QLatin1String("SS"))
            out += num(t.second(), 2);
        else if (n == QLatin1String("SSSSS"))
            out += num(t.msecsSinceStartOfDay() / 1000, 5);
        else if (n == QLatin1String("AM") || n == QLatin1String("PM"))
            out += CaseAs(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), e.as);
        else if (n == QLatin1String("A.M.") || n == QLatin1String("P.M."))
            out += CaseAs(t.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), e.as);
        else if (n == QLatin1String("Q"))
            out += QString::number((d.month() - 1) / 3 + 1);
        else if (n == QLatin1String("WW"))
            out += num((d.dayOfYear() - 1) / 7 + 1, 2);
        else if (n == QLatin1String("J"))
            out += num(d.toJulianDay(), 7);
    }
    return true;
}

bool ParseDateWithFormat(const QString& text, const QString& fmt, QDateTime& out, QString& error)
{
    QList<FormatElement> els;
    QString bad;
    if (!SplitDateFormatCached(fmt, els, bad)) {
        error = QStringLiteral("TO_DATE: formato de data não suportado: %1").arg(fmt);
        return false;
    }
    const QDate today = QDate::currentDate();
    int year = today.year(), month = today.month(), day = 1, hour = 0, minute = 0, second = 0;
    int pm = -1;
    bool hour12 = false;
    int i = 0;
    const QString s = text;
    auto fail = [&]() {
        error = QStringLiteral("TO_DATE: '%1' não é uma data no formato '%2'").arg(text, fmt);
        return false;
    };
    auto readNum = [&](int maxLen, int& v) {
        while (i < s.size() && s[i] == u' ')
            ++i;
        int n = 0;
        v = 0;
        while (i < s.size() && n < maxLen && s[i].isDigit()) {
            v = v * 10 + s[i].digitValue();
            ++i;
            ++n;
        }
        return n;
    };
    for (const FormatElement& e : els) {
        const QString& n = e.name;
        int v = 0;
        if (n.isEmpty()) {
            // Oracle takes any punctuation for the format's punctuation.
            if (i < s.size() && !s[i].isLetterOrNumber())
                ++i;
            continue;
        }
        if (n == QLatin1String("FM"))
            continue;
        if (n == QLatin1String("YYYY") || n == QLatin1String("RRRR")) {
            const int len = readNum(4, v);
            if (len == 0)
                return fail();
            year = (len <= 2 && n == QLatin1String("RRRR")) ? (v < 50 ? 2000 + v : 1900 + v) : v;
        } else if (n == QLatin1String("YY") || n == QLatin1String("RR")) {
            const int len = readNum(4, v);
            if (len == 0)
                return fail();
            if (len > 2)
                year = v;
            else if (n == QLatin1String("RR"))
                year = v < 50 ? 2000 + v : 1900 + v;
            else
                year = today.year() / 100 * 100 + v;
        } else if (n == QLatin1String("MM")) {
            if (readNum(2, v) == 0)
                return fail();
            month = v;
        } else if (n == QLatin1String("MON") || n == QLatin1String("MONTH")) {
            while (i < s.size() && s[i] == u' ')
                ++i;
            int found = -1;
            int len = 0;
            for (int m = 0; m < 12 && found < 0; ++m) {
                for (const char* cand : {kMonths[m], kMonthsShort[m], kMonthsEnglish[m]}) {
                    const QString c = QString::fromUtf8(cand);
                    if (s.mid(i, c.size()).compare(c, Qt::CaseInsensitive) == 0) {
                        found = m;
                        len = c.size();
                        break;
                    }
                }
            }
            if (found < 0)
                return fail();
            month = found + 1;
            i += len;
            while (n == QLatin1String("MONTH") && i < s.size() && s[i].isLetter())
                ++i;
        } else if (n == QLatin1String("DD")) {
            if (readNum(2, v) == 0)
                return fail();
            day = v;
        } else if (n == QLatin1String("HH24")) {
            if (readNum(2, v) == 0)
                return fail();
            hour = v;
        } else if (n == QLatin1String("HH") || n == QLatin1String("HH12")) {
            if (readNum(2, v) == 0 || v < 1 || v > 12)
                return fail();
            hour = v;
            hour12 = true;
        } else if (n == QLatin1String("MI")) {
            if (readNum(2, v) == 0)
                return fail();
            minute = v;
        } else if (n == QLatin1String("SS")) {
            if (readNum(2, v) == 0)
                return fail();
            second = v;
        } else if (n == QLatin1String("AM") || n == QLatin1String("PM") || n == QLatin1String("A.M.")
                   || n == QLatin1String("P.M.")) {
            const QString rest = s.mid(i, 4).toUpper();
            if (rest.startsWith(QLatin1String("AM")) || rest.startsWith(QLatin1String("PM"))) {
                pm = rest[0] == u'P';
                i += 2;
            } else if (rest.startsWith(QLatin1String("A.M.")) || rest.startsWith(QLatin1String("P.M."))) {
                pm = rest[0] == u'P';
                i += 4;
            } else {
                return fail();
            }
        } else if (n == QLatin1String("DY") || n == QLatin1String("DAY")) {
            while (i < s.size() && (s[i].isLetter() || s[i] == u'-'))
                ++i;
        } else {
            error = QStringLiteral("TO_DATE: elemento de formato não suportado: %1").arg(e.as);
            return false;
        }
    }
    while (i < s.size() && s[i].isSpace())
        ++i;
    if (i < s.size())
        return fail();
    if (hour12 && pm >= 0)
        hour = hour % 12 + (pm ? 12 : 0);
    const QDate date(year, month, day);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return fail();
    out = NaiveDateTime(date, QTime(hour, minute, second));
    return true;
}

// Without a format: the ISO form the database keeps, or the session's DD/MM/YYYY [HH24:MI:SS].
bool ParseDateDefault(const QString& text, QDateTime& out, QString& error)
{
    const QString s = text.trimmed();
    if (ParseIso(s, out))
        return true;
    QString ignored;
    if (ParseDateWithFormat(s, QStringLiteral("DD/MM/YYYY HH24:MI:SS"), out, ignored)
        || ParseDateWithFormat(s, QStringLiteral("DD/MM/YYYY HH24:MI"), out, ignored)
        || ParseDateWithFormat(s, QStringLiteral("DD/MM/YYYY"), out, ignored))
        return true;
    error = QStringLiteral("TO_DATE: '%1' não é uma data").arg(text);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Number format models: 9 0 D G , . and FM.

bool FormatNumber(const Dec& value, const QString& rawFmt, QChar decimalChar, QChar groupChar, QString& out,
                  QString& error)
{
    QString fmt = rawFmt.toUpper();
    bool fm = false;
    if (fmt.startsWith(QLatin1String("FM"))) {
        fm = true;
        fmt = fmt.mid(2);
    }
    QString intEls, fracEls;
    bool inFrac = false;
    QChar pointChar;
    for (const QChar c : fmt) {
        if (c == u'9' || c == u'0') {
            (inFrac ? fracEls : intEls) += c;
        } else if ((c == u'G' || c == u',') && !inFrac) {
            intEls += c;
        } else if ((c == u'D' || c == u'.') && !inFrac) {
            inFrac = true;
            pointChar = c == u'D' ? decimalChar : QChar(u'.');
        } else {
            error = QStringLiteral("TO_CHAR: formato de número não suportado: %1").arg(rawFmt);
            return false;
        }
    }
    Dec v = value;
    v.Round(int(fracEls.size()));
    const std::string ip = v.IntPart();
    int intPositions = 0;
    for (const QChar c : intEls)
        if (c == u'9' || c == u'0')
            ++intPositions;
    if (int(ip.size()) > intPositions) {
        out = QString(fmt.size() + 1, u'#');
        return true;
    }
    // Digit positions right to left.
    const int firstZero = intEls.indexOf(u'0');
    QString intText;
    std::vector<QChar> chars(intEls.size(), QChar());  // null = blank
    int k = int(ip.size()) - 1;
    for (int e = int(intEls.size()) - 1; e >= 0; --e) {
        const QChar c = intEls[e];
        if (c != u'9' && c != u'0')
            continue;
        if (k >= 0)
            chars[e] = QChar(ip[k--]);
        else if (firstZero >= 0 && e >= firstZero)
            chars[e] = u'0';
    }
    bool anyDigit = false;
    for (const QChar c : chars)
        anyDigit = anyDigit || !c.isNull();
    // A value whose integer part is zero shows it only when the format has no decimals.
    if (!anyDigit && fracEls.isEmpty() && !inFrac) {
        for (int e = int(intEls.size()) - 1; e >= 0; --e)
            if (intEls[e] == u'9' || intEls[e] == u'0') {
                chars[e] = u'0';
                break;
            }
    }
    bool started = false;
    int blanks = 0;
    for (int e = 0; e < int(intEls.size()); ++e) {
        const QChar c = intEls[e];
        if (c == u'9' || c == u'0') {
            if (chars[e].isNull()) {
                ++blanks;
            } else {
                started = true;
                intText += chars[e];
            }
        } else if (started) {
            intText += c == u'G' ? groupChar : QChar(u',');
        } else {
            ++blanks;
        }
    }
    QString fracText;
    if (inFrac) {
        std::string fp = v.FracPart();
        fp.resize(fracEls.size(), '0');
        int keep = int(fp.size());
        if (fm)
            while (keep > 0 && fracEls[keep - 1] == u'9' && fp[keep - 1] == '0')
                --keep;
        fracText = pointChar + QString::fromStdString(fp.substr(0, keep));
    }
    const QString sign = v.neg ? QStringLiteral("-") : (fm ? QString() : QStringLiteral(" "));
    out = (fm ? QString() : QString(blanks, u' ')) + sign + intText + fracText;
    return true;
}

// NLS_NUMERIC_CHARACTERS = 'dg' in the third argument of TO_CHAR / TO_NUMBER.
void NlsNumeric(int argc, sqlite3_value** argv, int at, QChar& decimalChar, QChar& groupChar)
{
    if (argc <= at || IsNull(argv[at]))
        return;
    const QString nls = RawText(argv[at]);
    const int k = nls.indexOf(QLatin1String("NLS_NUMERIC_CHARACTERS"), 0, Qt::CaseInsensitive);
    if (k < 0)
        return;
    const int q = nls.indexOf(u'\'', k);
    if (q >= 0 && q + 2 < nls.size()) {
        decimalChar = nls[q + 1];
        groupChar = nls[q + 2];
    }
}

// ---------------------------------------------------------------------------------------------
// The functions

void FnNvl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    ResultCopy(ctx, IsNullish(argv[0]) ? argv[1] : argv[0]);
}

void FnNvl2(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    ResultCopy(ctx, IsNullish(argv[0]) ? argv[2] : argv[1]);
}

// DECODE compares the way Oracle converts: to a number when the search value is one, else as text.
bool DecodeEquals(sqlite3_value* e, sqlite3_value* s)
{
    const bool en = IsNullish(e), sn = IsNullish(s);
    if (en || sn)
        return en && sn;
    const int te = sqlite3_value_type(e), ts = sqlite3_value_type(s);
    if (te == SQLITE_INTEGER && ts == SQLITE_INTEGER)
        return sqlite3_value_int64(e) == sqlite3_value_int64(s);
    if (te == SQLITE_TEXT && ts == SQLITE_TEXT) {
        const std::string_view a = Bytes(e), b = Bytes(s);
        if (IsPlainUtf8(a) && IsPlainUtf8(b))
            return a == b;
    }
    if (IsNumericType(s)) {
        Dec a, b;
        return ReadNumber(e, a) && ReadNumber(s, b) && a.Compare(b) == 0;
    }
    return OracleText(e) == OracleText(s);
}

void FnDecode(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 3) {
        ResultError(ctx, QStringLiteral("DECODE: número de argumentos inválido"));
        return;
    }
    int i = 1;
    for (; i + 1 < argc; i += 2)
        if (DecodeEquals(argv[0], argv[i])) {
            ResultCopy(ctx, argv[i + 1]);
            return;
        }
    if (i < argc)
        ResultCopy(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

bool IntArg(sqlite3_context* ctx, sqlite3_value* v, const char* fn, qint64& out)
{
    Dec d;
    if (!ReadNumber(v, d)) {
        ResultError(ctx, QStringLiteral("%1: número inválido").arg(QLatin1String(fn)));
        return false;
    }
    d.Round(0, true);
    const std::string ip = d.IntPart();
    if (ip.size() > 15) {
        ResultError(ctx, QStringLiteral("%1: número fora do limite").arg(QLatin1String(fn)));
        return false;
    }
    out = ip.empty() ? 0 : std::stoll(ip);
    if (d.neg)
        out = -out;
    return true;
}

QDateTime TruncDate(const QDateTime& dt, const QString& rawFmt, bool& ok)
{
    const QString f = rawFmt.trimmed().toUpper();
    const QDate d = dt.date();
    const QTime t = dt.time();
    ok = true;
    if (f.isEmpty() || f == QLatin1String("DD") || f == QLatin1String("DDD") || f == QLatin1String("J"))
        return NaiveDateTime(d, QTime(0, 0));
    if (f == QLatin1String("MM") || f == QLatin1String("MON") || f == QLatin1String("MONTH") || f == QLatin1String("RM"))
        return NaiveDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
    if (f == QLatin1String("YYYY") || f == QLatin1String("YYY") || f == QLatin1String("YY") || f == QLatin1String("Y")
        || f == QLatin1String("YEAR") || f == QLatin1String("RRRR") || f == QLatin1String("RR")
        || f == QLatin1String("SYYYY"))
        return NaiveDateTime(QDate(d.year(), 1, 1), QTime(0, 0));
    if (f == QLatin1String("Q"))
        return NaiveDateTime(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1), QTime(0, 0));
    if (f == QLatin1String("HH") || f == QLatin1String("HH12") || f == QLatin1String("HH24"))
        return NaiveDateTime(d, QTime(t.hour(), 0));
    if (f == QLatin1String("MI"))
        return NaiveDateTime(d, QTime(t.hour(), t.minute()));
    if (f == QLatin1String("D") || f == QLatin1String("DY") || f == QLatin1String("DAY"))
        return NaiveDateTime(d.addDays(-(d.dayOfWeek() % 7)), QTime(0, 0));
    ok = false;
    return dt;
}

void FnTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    QDateTime dt;
    if (ReadDate(argv[0], dt)) {
        bool ok = false;
        const QDateTime r = TruncDate(dt, argc > 1 ? RawText(argv[1]) : QString(), ok);
        if (!ok)
            ResultError(ctx, QStringLiteral("TRUNC: formato de data não suportado: %1").arg(RawText(argv[1])));
        else
            ResultDate(ctx, r);
        return;
    }
    Dec d;
    if (!ReadNumber(argv[0], d)) {
        ResultError(ctx, QStringLiteral("TRUNC: '%1' não é número nem data").arg(RawText(argv[0])));
        return;
    }
    qint64 n = 0;
    if (argc > 1 && !IntArg(ctx, argv[1], "TRUNC", n))
        return;
    d.Round(int(n), true);
    d.Result(ctx);
}

void FnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    QDateTime dt;
    if (ReadDate(argv[0], dt)) {
        if (argc > 1) {
            ResultError(ctx, QStringLiteral("ROUND: formato de data não suportado"));
            return;
        }
        QDateTime r(dt.date(), QTime(0, 0));
        if (dt.time().hour() >= 12)
            r = r.addDays(1);
        ResultDate(ctx, r);
        return;
    }
    Dec d;
    if (!ReadNumber(argv[0], d)) {
        ResultError(ctx, QStringLiteral("ROUND: '%1' não é número nem data").arg(RawText(argv[0])));
        return;
    }
    qint64 n = 0;
    if (argc > 1 && !IntArg(ctx, argv[1], "ROUND", n))
        return;
    d.Round(int(n));
    d.Result(ctx);
}

// Two digits at s[i] (ASCII); -1 when either is no digit.
int Digitos2(const char* s, int i)
{
    const unsigned a = unsigned(s[i] - '0'), b = unsigned(s[i + 1] - '0');
    return a < 10 && b < 10 ? int(a * 10 + b) : -1;
}

// TO_CHAR of a date kept as ISO text ('YYYY-MM-DD' or 'YYYY-MM-DD HH:MM:SS') in the formats the
// payment files ask for row by row, straight from the bytes; false: the general path decides.
bool ToCharIsoRapido(sqlite3_context* ctx, sqlite3_value* data, sqlite3_value* formato)
{
    if (sqlite3_value_type(data) != SQLITE_TEXT || sqlite3_value_type(formato) != SQLITE_TEXT)
        return false;
    const std::string_view texto = Bytes(data);
    const char* s = texto.data();
    const int n = int(texto.size());
    if ((n != 10 && n != 19) || s[4] != '-' || s[7] != '-')
        return false;
    const int sec = Digitos2(s, 0), ano = Digitos2(s, 2), mes = Digitos2(s, 5), dia = Digitos2(s, 8);
    if (sec < 0 || ano < 0 || mes < 0 || dia < 0 || !QDate::isValid(sec * 100 + ano, mes, dia))
        return false;
    if (n == 19) {
        if ((s[10] != ' ' && s[10] != 'T') || s[13] != ':' || s[16] != ':')
            return false;
        const int hh = Digitos2(s, 11), mi = Digitos2(s, 14), ss = Digitos2(s, 17);
        if (hh < 0 || mi < 0 || ss < 0 || hh > 23 || mi > 59 || ss > 59)
            return false;
    }
    const std::string_view f = Bytes(formato);
    char out[8];
    if (f == "YYYYMMDD") {
        const char v[8] = {s[0], s[1], s[2], s[3], s[5], s[6], s[8], s[9]};
        std::copy(v, v + 8, out);
    } else if (f == "DDMMYYYY") {
        const char v[8] = {s[8], s[9], s[5], s[6], s[0], s[1], s[2], s[3]};
        std::copy(v, v + 8, out);
    } else if (f == "HH24MI") {
        const char v[4] = {n == 19 ? s[11] : '0', n == 19 ? s[12] : '0', n == 19 ? s[14] : '0', n == 19 ? s[15] : '0'};
        std::copy(v, v + 4, out);
        sqlite3_result_text(ctx, out, 4, SQLITE_TRANSIENT);
        return true;
    } else {
        return false;
    }
    sqlite3_result_text(ctx, out, 8, SQLITE_TRANSIENT);
    return true;
}

void FnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc == 2 && ToCharIsoRapido(ctx, argv[0], argv[1]))
        return;
    // A whole number, or a text of digits alone (a code such as '20' or '0001'), as text: its digits.
    if (argc == 1) {
        thread_local std::string digitos;
        digitos.clear();
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && TextBytes(argv[0], digitos, Bytewise::Ascii)) {
            ResultBytes(ctx, digitos);
            return;
        }
        if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
            const std::string_view t = Bytes(argv[0]);
            if (!t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                ResultBytes(ctx, t);
                return;
            }
        }
    }
    const QString fmt = argc > 1 ? RawText(argv[1]) : QString();
    QString out, error;
    QDateTime dt;
    if (ReadDate(argv[0], dt)) {
        if (!FormatDate(dt, fmt.isEmpty() ? QStringLiteral("DD/MM/YYYY") : fmt, out, error))
            ResultError(ctx, error);
        else
            ResultText(ctx, out);
        return;
    }
    // TO_CHAR of a text is the text; a code with leading zeros ('0001') is such a text, not a number.
    if (argc == 1 && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const QString t = RawText(argv[0]).trimmed();
        if (t.size() > 1 && t[0] == u'0' && t[1].isDigit()) {
            ResultCopy(ctx, argv[0]);
            return;
        }
    }
    Dec d;
    if (!ReadNumber(argv[0], d)) {
        if (argc == 1) {
            ResultCopy(ctx, argv[0]);
            return;
        }
        ResultError(ctx, QStringLiteral("TO_CHAR: '%1' não é número nem data").arg(RawText(argv[0])));
        return;
    }
    QChar decimalChar = u',', groupChar = u'.';
    NlsNumeric(argc, argv, 2, decimalChar, groupChar);
    if (argc == 1) {
        ResultText(ctx, d.Text(char(decimalChar.unicode()), false));
        return;
    }
    if (!FormatNumber(d, fmt, decimalChar, groupChar, out, error))
        ResultError(ctx, error);
    else
        ResultText(ctx, out);
}

void FnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNullish(argv[0]) || (argc > 1 && IsNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = OracleText(argv[0]);
    QDateTime dt;
    QString error;
    const bool ok = argc > 1 ? (ParseIso(text, dt) || ParseDateWithFormat(text, RawText(argv[1]), dt, error))
                             : ParseDateDefault(text, dt, error);
    if (!ok)
        ResultError(ctx, error);
    else
        ResultDate(ctx, dt);
}

void FnToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNullish(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (IsNumericType(argv[0])) {
        ResultCopy(ctx, argv[0]);
        return;
    }
    QString text = RawText(argv[0]).trimmed();
    if (argc > 1 && !IsNull(argv[1])) {
        QChar decimalChar = u',', groupChar = u'.';
        NlsNumeric(argc, argv, 2, decimalChar, groupChar);
        const QString fmt = RawText(argv[1]).toUpper();
        if (fmt.contains(u'G'))
            text.remove(groupChar);
        if (fmt.contains(u','))
            text.remove(u',');
        if (fmt.contains(u'D') && decimalChar != u'.')
            text.replace(decimalChar, u'.');
    }
    Dec d;
    if (!ParseDec(text, d)) {
        ResultError(ctx, QStringLiteral("TO_NUMBER: '%1' não é um número válido").arg(RawText(argv[0])));
        return;
    }
    d.Result(ctx);
}

void FnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (IsNull(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    const QString s = OracleText(argv[0]);
    qint64 start = 0, len = 0;
    if (!IntArg(ctx, argv[1], "SUBSTR", start) || (argc > 2 && !IntArg(ctx, argv[2], "SUBSTR", len)))
        return;
    const qint64 size = s.size();
    if (start == 0)
        start = 1;
    if (start < 0)
        start = size + start + 1;
    if (start < 1 || start > size || (argc > 2 && len < 1)) {
        sqlite3_result_null(ctx);
        return;
    }
    ResultText(ctx, argc > 2 ? s.mid(int(start - 1), int(std::min(len, size))) : s.mid(int(start - 1)));
}

void FnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (IsNullish(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    const QString s = OracleText(argv[0]);
    const QString sub = OracleText(argv[1]);
    qint64 pos = 1, occ = 1;
    if ((argc > 2 && !IntArg(ctx, argv[2], "INSTR", pos)) || (argc > 3 && !IntArg(ctx, argv[3], "INSTR", occ)))
        return;
    if (occ < 1) {
        ResultError(ctx, QStringLiteral("INSTR: ocorrência deve ser maior que zero"));
        return;
    }
    qint64 found = -1;
    if (pos > 0) {
        int from = int(pos - 1);
        for (qint64 k = 0; k < occ; ++k) {
            found = from <= s.size() ? s.indexOf(sub, from) : -1;
            if (found < 0)
                break;
            from = int(found + 1);
        }
    } else if (pos < 0) {
        qint64 from = s.size() + pos;  // 0-based start of the last candidate
        for (qint64 k = 0; k < occ; ++k) {
            found = from >= 0 ? s.lastIndexOf(sub, int(from)) : -1;
            if (found < 0)
                break;
            from = found - 1;
        }
    }
    sqlite3_result_int64(ctx, found < 0 ? 0 : found + 1);
}

// LPAD and RPAD of an ASCII text or an integer to a whole length with an ASCII fill, on the bytes;
// false: the general path decides.
bool PadAscii(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    thread_local std::string texto, fill;
    texto.clear();
    fill.clear();
    if (sqlite3_value_type(argv[1]) != SQLITE_INTEGER || !TextBytes(argv[0], texto, Bytewise::Ascii)
        || (argc > 2 && (sqlite3_value_type(argv[2]) != SQLITE_TEXT || !TextBytes(argv[2], fill, Bytewise::Ascii))))
        return false;
    if (argc <= 2)
        fill = " ";
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n <= -1000000000000000LL || n >= 1000000000000000LL)
        return false;  // out of the general path's range: its error
    if (n < 1 || n > 32767) {
        sqlite3_result_null(ctx);
        return true;
    }
    const size_t largura = size_t(n);
    if (texto.size() >= largura) {
        ResultBytes(ctx, std::string_view(texto).substr(0, largura));
        return true;
    }
    // The result in a buffer of the stack when it fits (a document number to 14 digits).
    char curto[256];
    std::string longo;
    char* r = curto;
    if (largura > sizeof curto) {
        longo.resize(largura);
        r = longo.data();
    }
    const size_t preenche = largura - texto.size();
    char* const enche = left ? r : r + texto.size();
    std::memcpy(left ? r + preenche : r, texto.data(), texto.size());
    if (fill.size() == 1)
        std::memset(enche, fill[0], preenche);
    else
        for (size_t k = 0; k < preenche; ++k)
            enche[k] = fill[k % fill.size()];
    ResultBytes(ctx, std::string_view(r, largura));
    return true;
}

void Pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    for (int i = 0; i < argc; ++i)
        if (IsNullish(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    if (PadAscii(ctx, argc, argv, left))
        return;
    const QString s = OracleText(argv[0]);
    qint64 n = 0;
    if (!IntArg(ctx, argv[1], left ? "LPAD" : "RPAD", n))
        return;
    const QString pad = argc > 2 ? OracleText(argv[2]) : QStringLiteral(" ");
    if (n < 1 || n > 32767) {
        sqlite3_result_null(ctx);
        return;
    }
    if (s.size() >= n) {
        ResultText(ctx, s.left(int(n)));
        return;
    }
    QString fill;
    while (fill.size() < n - s.size())
        fill += pad;
    fill.truncate(int(n - s.size()));
    ResultText(ctx, left ? fill + s : s + fill);
}

void FnLpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Pad(ctx, argc, argv, true); }
void FnRpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Pad(ctx, argc, argv, false); }

void FnUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        ResultText(ctx, OracleText(argv[0]).toUpper());
}

void FnLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]))
        sqlite3_result_null(ctx);
    else
        ResultText(ctx, OracleText(argv[0]).toLower());
}

void Extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest)
{
    for (int i = 0; i < argc; ++i)
        if (IsNullish(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    // The first argument decides how they compare, as in Oracle.
    Dec best;
    int at = 0;
    if (IsNumericType(argv[0])) {
        ReadNumber(argv[0], best);
        for (int i = 1; i < argc; ++i) {
            Dec d;
            if (!ReadNumber(argv[i], d)) {
                ResultError(ctx, QStringLiteral("%1: número inválido").arg(greatest ? "GREATEST" : "LEAST"));
                return;
            }
            if (greatest ? d.Compare(best) > 0 : d.Compare(best) < 0) {
                best = d;
                at = i;
            }
        }
    } else {
        QString bestText = OracleText(argv[0]);
        for (int i = 1; i < argc; ++i) {
            const QString t = OracleText(argv[i]);
            const int c = QString::compare(t, bestText);
            if (greatest ? c > 0 : c < 0) {
                bestText = t;
                at = i;
            }
        }
    }
    ResultCopy(ctx, argv[at]);
}

void FnGreatest(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Extreme(ctx, argc, argv, true); }
void FnLeast(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Extreme(ctx, argc, argv, false); }

void FnChr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    qint64 n = 0;
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!IntArg(ctx, argv[0], "CHR", n))
        return;
    if (n < 0 || n > 0x10FFFF) {
        ResultError(ctx, QStringLiteral("CHR: código inválido"));
        return;
    }
    const char32_t c = char32_t(n);
    ResultText(ctx, QString::fromUcs4(&c, 1));
}

void FnMod(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const sqlite3_int64 a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
        sqlite3_result_int64(ctx, b == 0 ? a : a % b);
        return;
    }
    Dec da, db;
    if (!ReadNumber(argv[0], da) || !ReadNumber(argv[1], db)) {
        ResultError(ctx, QStringLiteral("MOD: número inválido"));
        return;
    }
    const double a = da.ToDouble(), b = db.ToDouble();
    Dec r = Dec::FromDouble(b == 0 ? a : std::fmod(a, b));
    r.Result(ctx);
}

bool DateArg(sqlite3_context* ctx, sqlite3_value* v, const char* fn, QDateTime& out)
{
    if (ReadDate(v, out))
        return true;
    ResultError(ctx, QStringLiteral("%1: '%2' não é uma data").arg(QLatin1String(fn), OracleText(v)));
    return false;
}

void FnAddMonths(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0]) || IsNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    QDateTime dt;
    qint64 n = 0;
    if (!DateArg(ctx, argv[0], "ADD_MONTHS", dt) || !IntArg(ctx, argv[1], "ADD_MONTHS", n))
        return;
    const QDate d = dt.date();
    QDate r = d.addMonths(int(n));
    if (d.day() == d.daysInMonth())  // the last day stays the last day
        r = QDate(r.year(), r.month(), r.daysInMonth());
    ResultDate(ctx, NaiveDateTime(r, dt.time()));
}

void FnLastDay(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QDateTime dt;
    if (!DateArg(ctx, argv[0], "LAST_DAY", dt))
        return;
    const QDate d = dt.date();
    ResultDate(ctx, NaiveDateTime(QDate(d.year(), d.month(), d.daysInMonth()), dt.time()));
}

void FnSysdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    const TSqliteEngine* motor = TSqliteEngine::Of(db);
    const QDateTime now = motor ? motor->Now() : ServerClock::Now(db);
    ResultDate(ctx, NaiveDateTime(now.date(), now.time()));
}

// The texts of a row's columns joined (an address and its number): their bytes into a buffer of
// the stack when they fit in it.
bool ConcatBytes(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    char curto[256];
    size_t usados = 0;
    std::string longo;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL:
            continue;
        case SQLITE_TEXT: {
            const std::string_view b = Bytes(argv[i]);
            if (!IsPlainUtf8(b))
                return false;
            if (longo.empty() && usados + b.size() <= sizeof curto) {
                if (!b.empty())
                    std::memcpy(curto + usados, b.data(), b.size());
                usados += b.size();
            } else {
                if (longo.empty())
                    longo.assign(curto, usados);
                longo.append(b);
            }
            break;
        }
        case SQLITE_INTEGER:
            if (longo.empty() && usados + 24 <= sizeof curto) {
                usados = size_t(std::to_chars(curto + usados, curto + sizeof curto, sqlite3_value_int64(argv[i])).ptr - curto);
            } else {
                if (longo.empty())
                    longo.assign(curto, usados);
                if (!TextBytes(argv[i], longo, Bytewise::Utf8))
                    return false;
            }
            break;
        default:
            return false;
        }
    }
    ResultBytes(ctx, longo.empty() ? std::string_view(curto, usados) : std::string_view(longo));
    return true;
}

void FnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (ConcatBytes(ctx, argc, argv))
        return;
    QString s;
    for (int i = 0; i < argc; ++i)
        s += OracleText(argv[i]);
    ResultText(ctx, s);
}

// Binary + of the translated SQL: date + n, n + date, or two numbers (exact, in decimal).
void FnDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNullish(argv[0]) || IsNullish(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    QDateTime a, b;
    const bool da = ReadDate(argv[0], a), db = ReadDate(argv[1], b);
    if (da && db) {
        ResultError(ctx, QStringLiteral("Não é possível somar duas datas"));
        return;
    }
    Dec x, y;
    if (da || db) {
        if (!ReadNumber(argv[da ? 1 : 0], x)) {
            ResultError(ctx, QStringLiteral("Data somada a um valor que não é número"));
            return;
        }
        ResultDate(ctx, AddDays(da ? a : b, x));
        return;
    }
    if (!ReadNumber(argv[0], x) || !ReadNumber(argv[1], y)) {
        ResultError(ctx, QStringLiteral("Soma de valores que não são números nem datas"));
        return;
    }
    Add(x, y).Result(ctx);
}

// Binary - of the translated SQL: date - n (a date), date - date (days), or two numbers.
void FnDateSub(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNullish(argv[0]) || IsNullish(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    QDateTime a, b;
    const bool da = ReadDate(argv[0], a), db = ReadDate(argv[1], b);
    Dec x, y;
    if (da && db) {
        const qint64 secs = b.secsTo(a);
        if (secs % 86400 == 0)
            sqlite3_result_int64(ctx, secs / 86400);
        else
            Dec::FromDouble(double(secs) / 86400.0).Result(ctx);
        return;
    }
    if (da) {
        if (!ReadNumber(argv[1], y)) {
            ResultError(ctx, QStringLiteral("Data subtraída de um valor que não é número"));
            return;
        }
        ResultDate(ctx, AddDays(a, Negate(y)));
        return;
    }
    if (db || !ReadNumber(argv[0], x) || !ReadNumber(argv[1], y)) {
        ResultError(ctx, QStringLiteral("Subtração de valores que não são números nem datas"));
        return;
    }
    Add(x, Negate(y)).Result(ctx);
}

// Oracle's REPLACE: a NULL or missing replacement removes the searched text.
void FnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (IsNullish(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = OracleText(argv[0]);
    if (!IsNullish(argv[1]))
        s.replace(OracleText(argv[1]), argc > 2 ? OracleText(argv[2]) : QString());
    ResultText(ctx, s);
}

void FnTranslate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNullish(argv[0]) || IsNullish(argv[1]) || IsNullish(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = OracleText(argv[0]), from = OracleText(argv[1]), to = OracleText(argv[2]);
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const int k = from.indexOf(c);
        if (k < 0)
            out += c;
        else if (k < to.size())
            out += to[k];  // characters of from without a counterpart in to are removed
    }
    ResultText(ctx, out);
}

void FnInitcap(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = OracleText(argv[0]).toLower();
    bool start = true;
    for (QChar& c : s) {
        if (c.isLetterOrNumber()) {
            if (start)
                c = c.toUpper();
            start = false;
        } else {
            start = true;
        }
    }
    ResultText(ctx, s);
}

// TRIM, LTRIM, RTRIM (optional set of characters) and LENGTH: an empty result is NULL, as in Oracle.
void Trim(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right)
{
    if (IsNullish(argv[0]) || (argc > 1 && IsNullish(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = OracleText(argv[0]);
    const QString set = argc > 1 ? OracleText(argv[1]) : QStringLiteral(" ");
    int a = 0, b = int(s.size());
    while (left && a < b && set.contains(s[a]))
        ++a;
    while (right && b > a && set.contains(s[b - 1]))
        --b;
    ResultText(ctx, s.mid(a, b - a));
}

void FnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Trim(ctx, argc, argv, true, true); }
void FnLtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Trim(ctx, argc, argv, true, false); }
void FnRtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Trim(ctx, argc, argv, false, true); }

void FnLength(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNullish(argv[0]) || sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        if (IsNullish(argv[0]))
            sqlite3_result_null(ctx);
        else
            sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && IsAscii(Bytes(argv[0]))) {
        sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
        return;
    }
    sqlite3_result_int64(ctx, OracleText(argv[0]).size());
}

// Binary / of the translated SQL.
void FnDiv(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (IsNullish(argv[0]) || IsNullish(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    Dec x, y;
    if (!ReadNumber(argv[0], x) || !ReadNumber(argv[1], y)) {
        ResultError(ctx, QStringLiteral("Divisão de valores que não são números"));
        return;
    }
    if (y.IsZero()) {
        ResultError(ctx, QStringLiteral("Divisor igual a zero"));
        return;
    }
    Dec::FromDouble(x.ToDouble() / y.ToDouble()).Result(ctx);
}

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

void Register(sqlite3* db, const char* name, int nArg, Fn fn, bool deterministic = true)
{
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, nArg, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

}  // namespace

void RegisterFunctions(sqlite3* db)
{
    Register(db, "nvl", 2, FnNvl);
    Register(db, "nvl2", 3, FnNvl2);
    Register(db, "decode", -1, FnDecode);
    for (int n : {1, 2}) {
        Register(db, "trunc", n, FnTrunc);
        Register(db, "round", n, FnRound);
        Register(db, "to_date", n, FnToDate);
    }
    for (int n : {1, 2, 3}) {
        Register(db, "to_char", n, FnToChar);
        Register(db, "to_number", n, FnToNumber);
    }
    Register(db, "substr", 2, FnSubstr);
    Register(db, "substr", 3, FnSubstr);
    for (int n : {2, 3, 4})
        Register(db, "instr", n, FnInstr);
    for (int n : {2, 3}) {
        Register(db, "lpad", n, FnLpad);
        Register(db, "rpad", n, FnRpad);
    }
    Register(db, "replace", 2, FnReplace);
    Register(db, "replace", 3, FnReplace);
    Register(db, "translate", 3, FnTranslate);
    Register(db, "initcap", 1, FnInitcap);
    Register(db, "trim", 1, FnTrim);
    for (int n : {1, 2}) {
        Register(db, "ltrim", n, FnLtrim);
        Register(db, "rtrim", n, FnRtrim);
    }
    Register(db, "length", 1, FnLength);
    Register(db, "upper", 1, FnUpper);
    Register(db, "lower", 1, FnLower);
    Register(db, "greatest", -1, FnGreatest);
    Register(db, "least", -1, FnLeast);
    Register(db, "chr", 1, FnChr);
    Register(db, "mod", 2, FnMod);
    Register(db, "add_months", 2, FnAddMonths);
    Register(db, "last_day", 1, FnLastDay);
    // The connection's clock is forgotten with the function, when the connection closes.
    sqlite3_create_function_v2(db, "korvu_sysdate", 0, SQLITE_UTF8, db, FnSysdate, nullptr, nullptr,
                               [](void* conexao) { ServerClock::Forget(static_cast<sqlite3*>(conexao)); });
    Register(db, "korvu_concat", -1, FnConcat);
    Register(db, "korvu_add", 2, FnDateAdd);
    Register(db, "korvu_sub", 2, FnDateSub);
    Register(db, "korvu_div", 2, FnDiv);
    // Oracle's LIKE tells capitals from small letters.
    sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
}

}  // namespace OracleDialect
