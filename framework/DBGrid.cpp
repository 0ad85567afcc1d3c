#include "framework/DBGrid.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSetModel.h"

#include <QHeaderView>

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::TitleClick);
}

void TDBGrid::SetDataSet(TDataSet* dataset)
{
    if (model_ && model_->DataSet() == dataset)
        return;
    delete model_;
    model_ = nullptr;
    if (!dataset) {
        setModel(nullptr);
        return;
    }
    model_ = new TDataSetModel(dataset, this);
    setModel(model_);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        TDataSet* ds = DataSet();
        if (ds && ds->Active() && current.isValid() && ds->RecNo() != current.row() + 1)
            ds->SetRecNo(current.row() + 1);
    });
    auto follow = [this] {
        TDataSet* ds = DataSet();
        if (!ds || !ds->Active() || ds->IsEmpty())
            return;
        const int row = ds->RecNo() - 1;
        const int column = qMax(0, currentIndex().column());
        if (currentIndex().row() != row && model_->columnCount() > 0)
            setCurrentIndex(model_->index(row, qMin(column, model_->columnCount() - 1)));
    };
    connect(dataset, &TDataSet::CurrentChanged, this, follow);
    connect(model_, &QAbstractItemModel::modelReset, this, follow);
    follow();
}

TDataSet* TDBGrid::DataSet() const { return model_ ? model_->DataSet() : nullptr; }

int TDBGrid::SelectedIndex() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void TDBGrid::SetSelectedIndex(int column)
{
    const QAbstractItemModel* m = model();
    if (!m || column < 0 || column >= m->columnCount())
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (row < m->rowCount())
        setCurrentIndex(m->index(row, column));
}

void TDBGrid::AjustaColunas(int maxWidth)
{
    if (!model())
        return;
    resizeColumnsToContents();
    for (int c = 0; c < model()->columnCount(); ++c)
        if (columnWidth(c) > maxWidth)
            setColumnWidth(c, maxWidth);
}

QString TDBGrid::ColumnFieldName(int column) const
{
    if (!model_)
        return {};
    return model_->Columns().value(column);
}
