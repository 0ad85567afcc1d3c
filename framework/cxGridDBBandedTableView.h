#pragma once

#include "framework/cxGridDBTableView.h"

#include <QStringList>

// The banded table view of the newer grid: the table view with its columns grouped under
// bands, whose captions are drawn above the column titles (an empty caption is a band without
// a title).
class TcxGridDBBandedTableView : public TcxGridDBTableView {
    Q_OBJECT
public:
    explicit TcxGridDBBandedTableView(QWidget* parent = nullptr);

    int AddBand(const QString& caption);
    const QStringList& Bands() const { return bands_; }

protected:
    void ColumnsChanged() override;

private:
    QStringList bands_;
};
