#include "framework/cxGridDBBandedTableView.h"

#include <QHeaderView>

TcxGridDBBandedTableView::TcxGridDBBandedTableView(QWidget* parent) : TcxGridDBTableView(parent) {}

int TcxGridDBBandedTableView::AddBand(const QString& caption)
{
    bands_ << caption;
    ColumnsChanged();
    return int(bands_.size()) - 1;
}

void TcxGridDBBandedTableView::ColumnsChanged()
{
    // The header grows to two rows once there are bands.
    horizontalHeader()->updateGeometry();
    horizontalHeader()->viewport()->update();
    updateGeometries();
}
