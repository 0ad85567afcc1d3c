#include "platform/data/TField.h"

#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSet.h"

#include <cmath>

namespace {

bool isDateType(TFieldType t) { return t == ftDate || t == ftDateTime; }

}  // namespace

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
        const qint64 n = v.toLongLong();
        if (n >= INT32_MIN && n <= INT32_MAX)
            return int(n);
    }
    return v;
}

QVariant TField::OldValue() const { return dataset_->CurrentOldValue(index_); }

bool TField::IsNull() const
{
    const QVariant v = dataset_->CurrentValue(index_);
    return !v.isValid() || v.isNull();
}

QDateTime TField::VariantToDateTime(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QDateTime();
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                dt = QDateTime(d, QTime(0, 0));
        }
        if (!dt.isValid()) {
            QDate d;
            if (TryStrToDate(s.left(10), d))
                dt = QDateTime(d, QTime(0, 0));
        }
        if (!dt.isValid())
            throw EDatabaseError(QStringLiteral("'%1' não é uma data válida").arg(s));
        return dt;
    }
    default:
        throw EDatabaseError(QStringLiteral("'%1' não é uma data válida").arg(v.toString()));
    }
}

double TField::VariantToDouble(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return 0;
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

QString TField::AsString() const { return VariantToString(dataset_->CurrentValue(index_), DataType); }

int TField::AsInteger() const
{
    const double d = VariantToDouble(dataset_->CurrentValue(index_));
    return int(std::llround(d));
}

qint64 TField::AsLargeInt() const
{
    const QVariant v = dataset_->CurrentValue(index_);
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    return std::llround(VariantToDouble(v));
}

double TField::AsFloat() const { return VariantToDouble(dataset_->CurrentValue(index_)); }

Currency TField::AsCurrency() const
{
    const QVariant v = dataset_->CurrentValue(index_);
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

QString TField::DisplayText() const
{
    if (IsNull())
        return QString();
    if (!DisplayFormat.isEmpty()) {
        if (isDateType(DataType))
            return FormatDateTime(DisplayFormat, AsDateTime());
        if (DataType == ftFloat || DataType == ftCurrency || DataType == ftInteger)
            return FormatFloat(DisplayFormat, AsFloat());
    }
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
    Modified = true;
}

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

void TField::SetAsCurrency(Currency v) { SetValue(v.ToDouble()); }
