#pragma once

#include "platform/report/TReportDataSource.h"

class TDataSet;

// Lets a band report read its rows from a dataset (a query of the module or of the host).
class TDataSetSource : public TReportDataSource {
public:
    explicit TDataSetSource(TDataSet* dataset) : dataset_(dataset) {}

    void First() override;
    void Next() override;
    bool Eof() const override;
    QVariant FieldValue(const QString& name) const override;
    QStringList FieldNames() const override;
    QString FieldDisplayFormat(const QString& name) const override;
    bool IsEmpty() override;

private:
    TDataSet* dataset_;
};
