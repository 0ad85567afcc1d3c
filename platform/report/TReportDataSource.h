#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// What a band report reads its rows from. The report walks it with First/Next/Eof and
// its data texts read the current row by field name (without regard to case).
class TReportDataSource {
public:
    virtual ~TReportDataSource() = default;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual QVariant FieldValue(const QString& name) const = 0;

    // Names of the fields of a row. Lets the report keep a copy of the row just printed, so
    // that a group footer shows the group's last row instead of the next group's first.
    // An empty list means "not known": footers then read the current row.
    virtual QStringList FieldNames() const { return {}; }
    // The field's own display format (a dataset field's DisplayFormat), used by data texts
    // that have none of their own.
    virtual QString FieldDisplayFormat(const QString& name) const { return {}; }
    virtual bool IsEmpty();  // default: First() and Eof()
};
