/*
 * Reads and writes one column of a dataset's current row, converting between what the dataset
 * holds and the type the caller asks for. A field keeps no cell value itself: the getters fetch
 * the cell at index_ and pass it through the static VariantTo conversions, which parameters use
 * too. Writes converge on SetValue, which hands the value to the dataset and marks the field as
 * modified. The dataset pointer is used unchecked, so the dataset must outlive any use of the
 * field.
 */
#include "platform/data/TField.h"

#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSet.h"

#include <QHash>

#include <cmath>

namespace {

bool isDateType(TFieldType t) { return t == ftDate || t == ftDateTime; }

// Gives -1 at the first character outside 0 to 9, so signs and blanks are refused. The caller must
// have checked that from + count lies within the text. For "2024-03-15" with from 5 and count 2, v
// goes 0, then 3.
int digits(const QString& s, int from, int count)
{
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" (or with 'T'), as the database keeps dates.
bool parseIso(const QString& s, QDate& d, QTime& t)
{
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return false;
    const int y = digits(s, 0, 4), m = digits(s, 5, 2), dd = digits(s, 8, 2);
    if (y < 0 || m < 0 || dd < 0)
        return false;
    // Digits alone do not make a date: 2024-02-30 gets this far and is refused by isValid.
    d = QDate(y, m, dd);
    if (!d.isValid())
        return false;
    t = QTime(0, 0);
    if (s.size() == 10)
        return true;
    // The length test comes first so that positions 10, 13 and 16 exist. Whatever follows the 19th
    // character, such as fractions of a second, is ignored.
    if (s.size() < 19 || (s[10] != u' ' && s[10] != u'T') || s[13] != u':' || s[16] != u':')
        return false;
    const int h = digits(s, 11, 2), mi = digits(s, 14, 2), se = digits(s, 17, 2);
    if (h < 0 || mi < 0 || se < 0)
        return false;
    t = QTime(h, mi, se);
    return t.isValid();
}

}  // namespace

// DisplayLabel copies FieldName, not the moved-from name. This relies on FieldName being declared
// before DisplayLabel in the class, since members are initialised in declaration order.
TField::TField(TDataSet* dataset, QString name, TFieldType type, int index)
    : FieldName(std::move(name)), DataType(type), DisplayLabel(FieldName), dataset_(dataset), index_(index)
{
}

QVariant TField::Value() const
{
    QVariant v = dataset_->CurrentValue(index_);
    if (isDateType(DataType) && !v.isNull() && v.typeId() == QMetaType::QString)
        return VariantToDateTime(v);
    // Whole numbers that fit read as integers, as the original driver gives them.
    if (v.typeId() == QMetaType::LongLong) {
        // 2147483647 comes back as int, 2147483648 stays qint64, so a caller that tests the
        // variant's type must expect both.
        const qint64 n = v.toLongLong();
        if (n >= INT32_MIN && n <= INT32_MAX)
            return int(n);
    }
    return v;
}

QVariant TField::OldValue() const { return dataset_->CurrentOldValue(index_); }

bool TField::IsNull() const { return dataset_->CurrentIsNull(index_); }

// Null gives an invalid QDateTime rather than an error; a type other than date, date-time or text
// throws EDatabaseError.
QDateTime TField::VariantToDateTime(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QDateTime();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate: {
        // Making a local date and time reads the time zone; the same dates come back row after row.
        thread_local QDate ultima;
        thread_local QDateTime feita;
        const QDate d = v.toDate();
        // feita starts out invalid, so the first call on each thread builds it. Being
        // thread_local, the pair needs no lock.
        if (d != ultima || !feita.isValid()) {
            feita = QDateTime(d, QTime(0, 0));
            ultima = d;
        }
        return feita;
    }
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        // The same dates come back on every row: parse each text once.
        thread_local QHash<QString, QDateTime> cache;
        // The key is the trimmed text, so the same date with and without outer blanks shares one
        // entry. A text that fails to parse is not stored and throws again each time.
        const auto hit = cache.constFind(s);
        if (hit != cache.constEnd())
            return *hit;
        QDate d;
        QTime t(0, 0);
        if (!parseIso(s, d, t) && !TryStrToDate(s.left(10), d))
            throw EDatabaseError(QStringLiteral("'%1' não é uma data válida").arg(s));
        // The size is tested before the insert, so the cache peaks at 4097 entries and is then
        // emptied whole.
        if (cache.size() > 4096)
            cache.clear();
        return *cache.insert(s, QDateTime(d, t));
    }
    default:
        throw EDatabaseError(QStringLiteral("'%1' não é uma data válida").arg(v.toString()));
    }
}

double TField::VariantToDouble(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    // Currency is a registered type whose id is known only at run time, so it cannot be a case
    // label and is tested ahead of the switch.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().ToDouble();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return v.toDouble();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        double d = 0;
        // Where both readings accept a text, this one wins; C notation is tried only after it
        // fails.
        if (TryStrToFloat(s, d))
            return d;
        bool ok = false;
        d = s.toDouble(&ok);  // database text in C notation
        if (ok)
            return d;
        throw EDatabaseError(QStringLiteral("'%1' não é um valor numérico válido").arg(s));
    }
    default:
        throw EDatabaseError(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
    }
}

// The hint matters only for text values: with a date type the text is parsed and reformatted, and
// so can throw as VariantToDateTime does.
QString TField::VariantToString(const QVariant& v, TFieldType hint)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return FloatToStr(v.value<Currency>().ToDouble());
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(v.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(v.toLongLong());
    case QMetaType::QDate:
        return DateToStr(v.toDate());
    case QMetaType::QDateTime:
        return DateTimeToStr(v.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    case QMetaType::QString:
        if (isDateType(hint))
            return DateTimeToStr(VariantToDateTime(v));
        return v.toString();
    default:
        return v.toString();
    }
}

QString TField::AsString() const
{
    // A text as read needs no variant (the payment files read a hundred of them per row).
    QString texto;
    if (!isDateType(DataType) && dataset_->CurrentText(index_, texto))
        return texto;
    return VariantToString(dataset_->CurrentValue(index_), DataType);
}

int TField::AsInteger() const
{
    const double d = VariantToDouble(dataset_->CurrentValue(index_));
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return int(std::llround(d));
}

qint64 TField::AsLargeInt() const
{
    const QVariant v = dataset_->CurrentValue(index_);
    // A 64-bit integer must not pass through double, which is exact only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    return std::llround(VariantToDouble(v));
}

double TField::AsFloat() const
{
    double numero = 0;
    if (dataset_->CurrentNumber(index_, numero))
        return numero;
    return VariantToDouble(dataset_->CurrentValue(index_));
}

Currency TField::AsCurrency() const
{
    double numero = 0;
    if (dataset_->CurrentNumber(index_, numero))
        return Currency::FromDouble(numero);
    return VariantToCurrency(dataset_->CurrentValue(index_));
}

Currency TField::VariantToCurrency(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    // Text is tried as an amount before the detour through double. A text TryParse refuses still
    // gets VariantToDouble's readings, and throws if those fail too.
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        if (Currency::TryParse(v.toString(), c))
            return c;
    }
    return Currency::FromDouble(VariantToDouble(v));
}

QDateTime TField::AsDateTime() const { return VariantToDateTime(dataset_->CurrentValue(index_)); }

bool TField::AsBoolean() const
{
    const QVariant v = dataset_->CurrentValue(index_);
    // Text outside this list is false, without an error: "2" is false although the number 2 is
    // true. Null reaches VariantToDouble and gives false.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == u"S" || s == u"T" || s == u"TRUE" || s == u"1" || s == u"Y";
    }
    return VariantToDouble(v) != 0;
}

QByteArray TField::AsBytes() const
{
    const QVariant v = dataset_->CurrentValue(index_);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return v.toString().toUtf8();
}

bool TField::ShowsSymbol() const
{
    return !SymbolField.isEmpty() && (DataType == ftFloat || DataType == ftCurrency || DataType == ftInteger);
}

QString TField::MoneyText(const QVariant& value, const QVariant& symbol) const
{
    if (value.isNull() || !value.isValid())
        return QString();
    return FormatMoney(DisplayFormat, VariantToDouble(value), MoneySymbol(symbol.toString(), NationalSymbol, InNationalCurrency));
}

QString TField::DisplayText() const
{
    if (IsNull())
        return QString();
    if (ShowsSymbol()) {
        // The symbol comes from the same current row. If no field has that name, an invalid
        // variant stands in and MoneySymbol receives an empty text.
        const TField* simbolo = dataset_->FindField(SymbolField);
        return MoneyText(dataset_->CurrentValue(index_), simbolo ? simbolo->Value() : QVariant());
    }
    if (!DisplayFormat.isEmpty()) {
        if (isDateType(DataType))
            return FormatDateTime(DisplayFormat, AsDateTime());
        if (DataType == ftFloat || DataType == ftCurrency || DataType == ftInteger)
            return FormatFloat(DisplayFormat, AsFloat());
    }
    // Without a format, a date column shows the day alone; AsString would go through DateTimeToStr
    // for a date held as text or QDateTime.
    if (DataType == ftDate)
        return DateToStr(AsDate());
    return AsString();
}

void TField::SetValue(const QVariant& v)
{
    QVariant stored = v;
    // Oracle keeps no empty text: an empty string is a null.
    if (stored.typeId() == QMetaType::QString && stored.toString().isEmpty())
        stored = QVariant();
    dataset_->SetCurrentValue(index_, stored);
    // Set after the dataset has taken the value, so an exception from SetCurrentValue leaves the
    // flag as it was.
    Modified = true;
}

// Converts the text to the column's type before SetValue is reached, so a conversion that throws
// leaves the cell untouched. Empty text clears the field whatever its type.
void TField::SetAsString(const QString& v)
{
    if (v.isEmpty()) {
        SetValue(QVariant());
        return;
    }
    switch (DataType) {
    case ftInteger:
        SetValue(QVariant::fromValue(qint64(StrToInt(v))));
        break;
    case ftFloat:
    case ftCurrency:
        SetValue(StrToFloat(v));
        break;
    case ftDate:
        SetValue(StrToDate(v));
        break;
    case ftDateTime: {
        const QString datePart = v.section(u' ', 0, 0);
        const QString timePart = v.section(u' ', 1, 1);
        // For a text ending in " 14:30" the time part is "14:30": the pattern with seconds fails,
        // and the one without them below gives 14:30:00. No time part means midnight.
        QTime t = timePart.isEmpty() ? QTime(0, 0) : QTime::fromString(timePart, QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(timePart, QStringLiteral("HH:mm"));
        if (!t.isValid())
            throw EDatabaseError(QStringLiteral("'%1' não é uma data e hora válida").arg(v));
        SetValue(QDateTime(StrToDate(datePart), t));
        break;
    }
    default:
        SetValue(v);
    }
}

// The dataset receives a double, not a Currency.
void TField::SetAsCurrency(Currency v) { SetValue(v.ToDouble()); }
