/*
 * Steps through rows held in a list and reads fields from the row at position_, which stops one
 * past the last row.
 */
#include "platform/report/TMemoryDataSource.h"

void TMemoryDataSource::Next()
{
    if (position_ < Rows.size())
        ++position_;
}

QVariant TMemoryDataSource::FieldValue(const QString& name) const
{
    if (Rows.isEmpty())
        return {};
    // After the last row the fields keep its values, as a dataset does.
    const QVariantMap& row = Rows.at(position_ < Rows.size() ? position_ : Rows.size() - 1);
    auto it = row.constFind(name);
    if (it != row.constEnd())
        return it.value();
    // The exact lookup failed, so keys are compared without case: "total" finds "Total", the first
    // such key in key order.
    for (auto i = row.constBegin(); i != row.constEnd(); ++i)
        if (i.key().compare(name, Qt::CaseInsensitive) == 0)
            return i.value();
    return {};
}

QStringList TMemoryDataSource::FieldNames() const
{
    if (Rows.isEmpty())
        return {};
    return Rows.at(position_ < Rows.size() ? position_ : Rows.size() - 1).keys();
}
