/*
 * Serves a list of maps as report rows: position_ picks the current row, First resets it, and Eof
 * is true once it reaches the row count, at once for an empty list.
 */
#pragma once

#include "platform/report/TReportDataSource.h"

#include <QHash>
#include <QList>
#include <QVariantMap>

// Rows kept in memory: for reports built from lists, and for tests.
class TMemoryDataSource : public TReportDataSource {
public:
    TMemoryDataSource() = default;
    explicit TMemoryDataSource(QList<QVariantMap> rows) : Rows(std::move(rows)) {}

    void First() override { position_ = 0; }
    void Next() override;
    bool Eof() const override { return position_ >= Rows.size(); }
    QVariant FieldValue(const QString& name) const override;
    QStringList FieldNames() const override;
    QString FieldDisplayFormat(const QString& name) const override { return DisplayFormats.value(name.toUpper()); }

    void Append(const QVariantMap& row) { Rows.append(row); }
    int RecordCount() const { return int(Rows.size()); }
    // 1-based: the first of three rows gives 1, and after the last it gives 4.
    int RecNo() const { return int(position_) + 1; }

    QList<QVariantMap> Rows;
    QHash<QString, QString> DisplayFormats;  // by field name in upper case

private:
    qsizetype position_ = 0;
};
