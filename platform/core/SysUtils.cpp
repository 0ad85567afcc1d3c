/*
 * Turns dates, times, numbers and money into text and back by one shared set of format settings.
 * The formatting functions walk a format string and fill in the fields it names; the parsing ones
 * come in pairs, where the Try form reports failure by its result and the plain form wraps it and
 * throws Exception. Since the settings are read at each call, a change to them reaches every later
 * conversion that uses them, so text written under one setting may not parse under another.
 */
#include "platform/core/SysUtils.h"

#include "platform/core/Exception.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

TFormatSettings& FormatSettings()
{
    // Built on first use and returned by reference, so callers can change the settings in place.
    static TFormatSettings settings;
    return settings;
}

namespace {

const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kLongMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                   "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
// Monday comes first because QDate::dayOfWeek() gives 1 for Monday to 7 for Sunday, and the index
// is that number less one.
const char* const kShortDays[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
const char* const kLongDays[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                 "sexta-feira", "sábado", "domingo"};

QString pad(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

// Counts how often the letter repeats from position i, in either case; c must already be lower
// case, or nothing matches.
int runLength(const QString& f, qsizetype i, QChar c)
{
    int n = 0;
    while (i + n < f.size() && f[i + n].toLower() == c)
        ++n;
    return n;
}

// The text of a date and a time by the format: a date alone never becomes a local date and time,
// whose making reads the time zone again (a review prints thousands of dates).
QString formataDataHora(const QString& format, const QDate& d, const QTime& t)
{
    const TFormatSettings& fs = FormatSettings();
    QString out;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            // Without a closing quote the rest of the format is taken as text, and the index then
            // lies past the end, which ends the loop.
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == u'/') { out += fs.DateSeparator; ++i; continue; }
        if (c == u':') { out += u':'; ++i; continue; }
        int n = runLength(format, i, lc);
        if (lc == u'd') {
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += pad(d.day(), 2);
            else if (n == 3) out += QString::fromUtf8(kShortDays[d.dayOfWeek() - 1]);
            else out += QString::fromUtf8(kLongDays[d.dayOfWeek() - 1]);
            lastWasHour = false;
        } else if (lc == u'm') {
            // An m right after an hour field means minutes. Separators and literal text leave the
            // flag alone, so "hh:mm" prints the minutes while "dd/mm" prints the month; three or
            // more letters always mean the month's name.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            } else if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += pad(d.month(), 2);
            else if (n == 3) out += QString::fromUtf8(kShortMonths[d.month() - 1]);
            else out += QString::fromUtf8(kLongMonths[d.month() - 1]);
            lastWasHour = false;
        } else if (lc == u'y') {
            // One or two letters give the year's last two digits, 2024 as "24"; more give at least
            // four digits.
            out += n <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
            lastWasHour = false;
        } else if (lc == u'h') {
            out += n == 1 ? QString::number(t.hour()) : pad(t.hour(), 2);
            lastWasHour = true;
        } else if (lc == u'n') {
            out += n == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            lastWasHour = false;
        } else if (lc == u's') {
            out += n == 1 ? QString::number(t.second()) : pad(t.second(), 2);
            lastWasHour = false;
        } else if (lc == u'z') {
            out += n >= 3 ? pad(t.msec(), 3) : QString::number(t.msec());
            lastWasHour = false;
        } else {
            // The original character is copied, not its lower-case form. Advancing by one rather
            // than by the run keeps repeated characters, such as two spaces, from being swallowed.
            out += c;
            n = 1;
        }
        i += n;
    }
    return out;
}

}  // namespace

QString FormatDateTime(const QString& format, const QDateTime& value) { return formataDataHora(format, value.date(), value.time()); }

// Time fields in the format print as midnight.
QString FormatDateTime(const QString& format, const QDate& value) { return formataDataHora(format, value, QTime(0, 0)); }

QString DateToStr(const QDate& value)
{
    return value.isValid() ? FormatDateTime(FormatSettings().ShortDateFormat, value) : QString();
}

QString DateTimeToStr(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    QString s = DateToStr(value.date());
    if (value.time() != QTime(0, 0))
        s += u' ' + FormatDateTime(FormatSettings().LongTimeFormat, value);
    return s;
}

bool TryStrToDate(const QString& text, QDate& out)
{
    // Day, month and year in the order of the short format; two-digit years are 20xx below 50.
    const QString fmt = FormatSettings().ShortDateFormat.toLower();
    // The fields are noted in the order they first appear: "dd/mm/yyyy" gives d, m, y, and part k
    // of the text then fills field k.
    QList<QChar> order;
    for (QChar c : fmt)
        if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c))
            order << c;
    const QStringList parts = text.trimmed().split(FormatSettings().DateSeparator);
    if (parts.size() != 3 || order.size() != 3)
        return false;
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        bool ok = false;
        const int v = parts[k].toInt(&ok);
        if (!ok || parts[k].isEmpty())
            return false;
        if (order[k] == u'd') day = v;
        else if (order[k] == u'm') month = v;
        else {
            year = v;
            // The written width decides, not the value: "49" is 2049 and "50" is 1950, but "0049"
            // stays the year 49.
            if (parts[k].size() <= 2)
                year += year < 50 ? 2000 : 1900;
        }
    }
    // QDate checks the calendar, so 31/02 fails here; out is written only on success.
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    out = d;
    return true;
}

QDate StrToDate(const QString& text)
{
    QDate d;
    if (!TryStrToDate(text, d))
        throw Exception(QStringLiteral("'%1' não é uma data válida").arg(text));
    return d;
}

QString FloatToStr(double value)
{
    // Fifteen significant digits hide the binary remainder: 0.1 + 0.2 prints as 0,3. Upper case
    // turns the exponent mark into E.
    QString s = QString::number(value, 'g', 15).toUpper();
    return s.replace(u'.', FormatSettings().DecimalSeparator);
}

QString MoneySymbol(const QString& rowSymbol, const QString& nationalSymbol, bool convertedToNational)
{
    const QString linha = rowSymbol.trimmed();
    const QString nacional = nationalSymbol.trimmed();
    // Both symbols are compared trimmed, so padding does not make a national row look foreign.
    if (linha.isEmpty() || linha == nacional)
        return QString();
    return convertedToNational ? nacional : linha;
}

QString FormatMoney(const QString& format, double value, const QString& symbol)
{
    const QString amount = FormatFloat(format.isEmpty() ? QStringLiteral(",0.00") : format, value);
    // An amount can be empty, as zero under "#" is; the symbol is then left out too instead of
    // standing alone.
    if (symbol.trimmed().isEmpty() || amount.isEmpty())
        return amount;
    return symbol.trimmed() + u' ' + amount;
}

QString FormatFloat(const QString& format, double value)
{
    // Sections "positive;negative;zero" are not used by the module: the first one serves all.
    QString fmt = format.section(u';', 0, 0);
    QString prefix, suffix, pattern;
    // Split literal prefix/suffix from the numeric pattern.
    qsizetype first = -1, last = -1;
    // The pattern runs from the first placeholder to the last. Other characters caught between
    // them do not print.
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            if (first < 0) first = i;
            last = i;
        }
    }
    // A format without placeholders is plain text and comes back as it is, without the number.
    if (first < 0)
        return fmt;
    prefix = fmt.left(first);
    pattern = fmt.mid(first, last - first + 1);
    suffix = fmt.mid(last + 1);
    prefix.remove(u'"');
    suffix.remove(u'"');

    const qsizetype dot = pattern.indexOf(u'.');
    const QString intPat = (dot >= 0 ? pattern.left(dot) : pattern);
    const QString fracPat = dot >= 0 ? pattern.mid(dot + 1) : QString();
    const bool grouping = intPat.contains(u',');
    const int minInt = int(intPat.count(u'0'));
    const int maxFrac = int(fracPat.count(u'0') + fracPat.count(u'#'));
    const int minFrac = int(fracPat.count(u'0'));

    // Round half away from zero in decimal, never through the binary digits.
    const QString fixed = QString::number(std::fabs(value), 'f', 12);
    const qsizetype p = fixed.indexOf(u'.');
    QString ip = fixed.left(p);
    QString fp = fixed.mid(p + 1);
    QString digits = ip + fp.left(maxFrac);
    // Only the first dropped digit decides.
    bool roundUp = fp.size() > maxFrac && fp[maxFrac] >= u'5';
    if (roundUp) {
        // The carry runs leftwards through the nines: 9.995 at two places has the digits 999,
        // which turn into 000 and, with the 1 put in front, 1000, that is 10.00.
        qsizetype k = digits.size() - 1;
        while (k >= 0) {
            if (digits[k] == u'9') { digits[k] = u'0'; --k; }
            else { digits[k] = QChar(digits[k].unicode() + 1); break; }
        }
        if (k < 0) digits.prepend(u'1');
    }
    // Split by counting from the right, because a carry may have made the whole part one digit
    // longer.
    ip = digits.left(digits.size() - maxFrac);
    fp = digits.right(maxFrac);
    // Decimals asked for with '#' vanish when they are trailing zeros: 1.5 under "0.##" prints
    // 1,5, under "0.00" 1,50.
    while (fp.size() > minFrac && fp.endsWith(u'0'))
        fp.chop(1);
    while (ip.size() > 1 && ip.startsWith(u'0'))
        ip.remove(0, 1);
    // Without a '0' before the point, a zero whole part is not shown: 0.5 under "#.00" prints ,50.
    if (ip == u"0" && minInt == 0)
        ip.clear();
    if (ip.size() < minInt)
        ip = ip.rightJustified(minInt, u'0');
    if (grouping)
        for (qsizetype i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, FormatSettings().ThousandSeparator);
    QString out = ip;
    if (!fp.isEmpty())
        out += FormatSettings().DecimalSeparator + fp;
    // Judged on the rounded digits, so -0.001 under "0.00" prints 0,00 and not -0,00.
    const bool isZero = std::none_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (value < 0 && !isZero)
        out.prepend(u'-');
    return prefix + out + suffix;
}

bool TryStrToFloat(const QString& text, double& out)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    if (FormatSettings().DecimalSeparator != u'.') {
        // A point is refused when it is not the decimal mark: "1.234" could mean thousands, and
        // reading it as 1.234 would be a silent error.
        if (s.contains(u'.'))
            return false;
        s.replace(FormatSettings().DecimalSeparator, u'.');
    }
    bool ok = false;
    // The C locale expects the point set above, whatever the machine's locale.
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok)
        return false;
    out = v;
    return true;
}

double StrToFloat(const QString& text)
{
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw Exception(QStringLiteral("'%1' não é um número válido").arg(text));
    return v;
}

int StrToInt(const QString& text)
{
    bool ok = false;
    // toInt also reports failure when the number does not fit an int.
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    return v;
}

int StrToIntDef(const QString& text, int def)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : def;
}

QString IntToStr(qint64 value) { return QString::number(value); }

QString UpperCase(const QString& text)
{
    QString s = text;
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return s;
}
