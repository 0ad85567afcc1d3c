#pragma once

#include "framework/TcxGridSite.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractTableModel;
class TDataSet;
class TcxGridDBDataModel;

// A column of the newer grid's views: the field it shows, its caption and width, how it is
// displayed and whether it takes part in sorting.
struct TcxGridDBColumn {
    QString Caption;
    QString FieldName;
    int Width = 80;
    bool Visible = true;
    bool Sortable = true;
    // A check box: 1 checked, anything else unchecked; a click hands the row to OnCheckClick.
    bool CheckBox = false;
    // Display format of the column, in place of the field's; "positive;negative" sections.
    QString DisplayFormat;
    int Band = 0;  // the band of a banded view (index into its bands)
};

// A column of a field with its caption and width, the other settings as they come.
inline TcxGridDBColumn ColunaGrade(const QString& caption, const QString& fieldName, int width, int band = 0)
{
    TcxGridDBColumn c;
    c.Caption = caption;
    c.FieldName = fieldName;
    c.Width = width;
    c.Band = band;
    return c;
}

// The table view of the newer grid over a dataset: columns declared by the form, the current
// row following the dataset's and the other way round, several rows may be selected, a row's
// text colour from OnRowTextColor (a selected row is white on navy), alternating row styles,
// sorting by column titles (a click sorts by that column alone and turns its direction on the
// next click; Shift+click adds the column to the sorting or turns it; Ctrl+click takes it off),
// and a button in the cells that OnCellButton names. The view keeps the sorting; its owner
// orders the rows (SortingChanged), usually by reopening the query.
class TcxGridDBTableView : public TcxGridSite {
    Q_OBJECT
public:
    explicit TcxGridDBTableView(QWidget* parent = nullptr);
    ~TcxGridDBTableView() override;

    void SetDataSet(TDataSet* dataset);
    TDataSet* DataSet() const;

    int AddColumn(const TcxGridDBColumn& column);
    int ColumnCount() const { return int(columns_.size()); }
    const TcxGridDBColumn& Column(int index) const { return columns_.at(index); }
    void SetColumnCaption(int index, const QString& caption);
    void SetColumnVisible(int index, bool visible);
    int ColumnByFieldName(const QString& fieldName) const;  // -1 when none
    int ColumnWidth(int index) const;

    // The sorted columns in sort order, each with its direction.
    struct TOrdem {
        int Coluna;
        Qt::SortOrder Direcao;
    };
    QList<TOrdem> Ordenacao() const { return ordem_; }
    void SetOrdenacao(const QList<TOrdem>& ordem);  // emits SortingChanged when it changes
    // What a title click does (also with the keyboard modifiers of a click).
    void CliqueTitulo(int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The text a cell shows.
    QString DisplayText(int row, int column) const;
    // Dataset rows selected in the view, in row order.
    QList<int> SelectedRows() const;
    void FocusRow(int row);

    std::function<QColor(int row)> OnRowTextColor;
    std::function<bool(int row, int column)> OnCellButton;
    std::function<void(int row, int column)> OnCheckClick;
    QString CellButtonHint;

    QAbstractTableModel* DataModel() const;

signals:
    void SortingChanged();
    void CellButtonClicked(int row, int column);
    void CellDoubleClicked(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Band headers of a banded view draw above the column titles.
    virtual void ColumnsChanged() {}
    QRect CellButtonRect(const QModelIndex& index) const;
    QList<TcxGridDBColumn> columns_;

private:
    friend class TcxGridDBDataModel;
    friend class TcxGridDBCellDelegate;
    void aplicaColunas();
    TcxGridDBDataModel* model_;
    QList<TOrdem> ordem_;
};

// Display text of a number in a format with sections "positive;negative" (the negative section
// shows the absolute value), or in the first section alone.
QString FormataNumeroSecoes(const QString& format, double value);
