#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The module's own format settings: every date or number the module turns into text,
// or parses, without an explicit format uses them, whatever the machine's locale.
struct TFormatSettings {
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'/';
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
};

TFormatSettings& FormatSettings();

// Delphi-style format strings: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz,
// "/" and ":" take the separators, text in quotes is copied.
QString FormatDateTime(const QString& format, const QDateTime& value);
QString FormatDateTime(const QString& format, const QDate& value);
QString DateToStr(const QDate& value);
QString DateTimeToStr(const QDateTime& value);  // the time part only when it is not midnight
QDate StrToDate(const QString& text);           // throws Exception when not a date in the short format
bool TryStrToDate(const QString& text, QDate& out);

// Numbers
QString FloatToStr(double value);               // shortest text, module's decimal separator
QString FormatFloat(const QString& format, double value);  // '0', '#', '.', ',' and literal text
// An amount of money in its currency: the symbol, a space and the amount in the format; the amount
// alone when no symbol is given (the national currency's amounts are shown without one).
QString FormatMoney(const QString& format, double value, const QString& symbol);
// The symbol an amount of a row shows: none on a row in the national currency (or without one);
// on a row in another currency, that currency's symbol, or the national one for an amount
// converted into the national currency.
QString MoneySymbol(const QString& rowSymbol, const QString& nationalSymbol, bool convertedToNational);
double StrToFloat(const QString& text);         // module's decimal separator; throws Exception
bool TryStrToFloat(const QString& text, double& out);
int StrToInt(const QString& text);              // throws Exception
int StrToIntDef(const QString& text, int def);
QString IntToStr(qint64 value);
QString UpperCase(const QString& text);         // ASCII letters only, as the platform does
