#pragma once

#include <QTableView>

class TDataSet;
class TDataSetModel;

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

signals:
    void TitleClick(int column);

private:
    TDataSetModel* model_ = nullptr;
};
