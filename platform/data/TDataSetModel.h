#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class TDataSet;

// Serves a dataset to Qt item views (the grids): one column per visible field, or the
// columns named; edits go through the dataset's Edit/Post.
class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TDataSet* dataset, QObject* parent = nullptr);

    void SetColumns(const QStringList& fieldNames);  // empty: every visible field
    QStringList Columns() const;
    TDataSet* DataSet() const { return dataset_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    bool ReadOnly = true;

private:
    int fieldIndex(int column) const;
    QPointer<TDataSet> dataset_;
    QStringList columns_;
};
