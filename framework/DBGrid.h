#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

class TDataSet;
class TDataSetModel;

// A grid's cell painter that changes only colours and the selected state of a cell, never its
// font, icon, check or text: its cells are as wide as their texts, as the grid's own are.
class TPinturaSoDeCores : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
};

// The classic data grid: a read-only table over a dataset whose current row follows the
// grid's and the other way round. Title clicks come out as TitleClick(column).
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);

    void SetDataSet(TDataSet* dataset);
    TDataSet* DataSet() const;
    TDataSetModel* Model() const { return model_; }

    // The grid's selected column (0-based) in the current row; -1 when there is none.
    int SelectedIndex() const;
    void SetSelectedIndex(int column);
    // Columns as wide as their contents and titles, none wider than maxWidth pixels.
    void AjustaColunas(int maxWidth = 320);
    // The field shown in a column ("" when none).
    QString ColumnFieldName(int column) const;
    // The width a column's cells ask, as the table view finds it; when every row is measured and
    // a cell's width can only be its text's, each distinct text is measured once.
    int sizeHintForColumn(int column) const override;

signals:
    void TitleClick(int column);

private:
    TDataSetModel* model_ = nullptr;
};
