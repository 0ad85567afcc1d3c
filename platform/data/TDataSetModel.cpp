/*
 * Serves a dataset's records to Qt views as a table: a row is a record, a column is a named field
 * or, with no names set, a visible one. Requests about a cell or a title first turn the view's
 * column into the field's index through fieldIndex, where a negative result means there is nothing
 * to show or edit. Cell values are read from the dataset at each request, so a change in it
 * becomes a full model reset. An edit moves the dataset to the row, then edits and posts there.
 */
#include "platform/data/TDataSetModel.h"

#include "platform/core/SysUtils.h"
#include "platform/data/TDataSet.h"
#include "platform/i18n/TcxLocalizer.h"

TDataSetModel::TDataSetModel(TDataSet* dataset, QObject* parent) : QAbstractTableModel(parent), dataset_(dataset)
{
    // Column titles come through the grid localizer: a change of its language retitles the grid.
    connect(static_cast<TcxLocalizerNotifier*>(TcxLocalizer::Notifier()), &TcxLocalizerNotifier::Changed, this, [this] {
        // With no columns the last section would be -1, which is not a valid range to announce.
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    });
    connect(dataset, &TDataSet::DataChanged, this, [this] {
        // The handler gets no detail of what changed, so views are told to read everything again.
        beginResetModel();
        endResetModel();
    });
}

void TDataSetModel::SetColumns(const QStringList& fieldNames)
{
    beginResetModel();
    columns_ = fieldNames;
    endResetModel();
}

QStringList TDataSetModel::Columns() const
{
    // Names that were set are returned as they stand, even if the dataset lacks one; once the
    // dataset is destroyed and no names are set, the list is empty.
    if (!columns_.isEmpty() || !dataset_)
        return columns_;
    QStringList visible;
    for (int i = 0; i < dataset_->FieldCount(); ++i)
        if (dataset_->Fields(i)->Visible)
            visible << dataset_->Fields(i)->FieldName;
    return visible;
}

int TDataSetModel::fieldIndex(int column) const
{
    if (!dataset_ || column < 0)
        return -1;
    // Asked for every cell a grid paints or sizes: the column's name found without making the
    // list of columns.
    const QString* nome = nullptr;
    if (!columns_.isEmpty()) {
        if (column >= columns_.size())
            return -1;
        nome = &columns_.at(column);
    } else {
        // Hidden fields don't advance the count. With A visible, B hidden and C visible, column 1
        // passes A (0 is not 1), skips B and stops at C.
        for (int i = 0, visiveis = 0; i < dataset_->FieldCount() && !nome; ++i)
            if (dataset_->Fields(i)->Visible && visiveis++ == column)
                nome = &dataset_->Fields(i)->FieldName;
        if (!nome)
            return -1;
    }
    // A set name the dataset lacks gives -1: the column stays in the grid, but its cells and title
    // are blank.
    const TField* f = dataset_->FindField(*nome);
    return f ? f->Index() : -1;
}

int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a cell, and a table's cells have none.
    if (parent.isValid() || !dataset_ || !dataset_->Active())
        return 0;
    return dataset_->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Columns().size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    // The roles a cell has; a view asks for several more (font, colours, check, decoration) for
    // every cell it paints or sizes.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole)
        return QVariant();
    const int fi = fieldIndex(index.column());
    if (fi < 0 || !index.isValid())
        return QVariant();
    const TField* f = dataset_->Fields(fi);
    const QVariant v = dataset_->RowValue(index.row(), fi);
    // Editors get the raw value, before any display format is applied.
    if (role == Qt::EditRole)
        return v;
    if (role == Qt::TextAlignmentRole)
        return (f->DataType == ftFloat || f->DataType == ftCurrency || f->DataType == ftInteger)
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    // Tested after alignment, so a null cell is still aligned like the rest of its column.
    if (role != Qt::DisplayRole || v.isNull())
        return QVariant();
    if (f->ShowsSymbol()) {
        // The symbol comes from the same row as the amount, so each record can show its own;
        // without that field an empty value is passed.
        const TField* simbolo = dataset_->FindField(f->SymbolField);
        return f->MoneyText(v, simbolo ? dataset_->RowValue(index.row(), simbolo->Index()) : QVariant());
    }
    // A format on a field of another type is passed over, and the value falls to the plain
    // conversions below.
    if (!f->DisplayFormat.isEmpty()) {
        if (f->DataType == ftDate || f->DataType == ftDateTime)
            return FormatDateTime(f->DisplayFormat, TField::VariantToDateTime(v));
        if (f->DataType == ftFloat || f->DataType == ftCurrency || f->DataType == ftInteger)
            return FormatFloat(f->DisplayFormat, TField::VariantToDouble(v));
    }
    if (f->DataType == ftDate)
        return DateToStr(TField::VariantToDateTime(v).date());
    return TField::VariantToString(v, f->DataType);
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int fi = fieldIndex(section);
    if (fi < 0)
        return QVariant();
    const TField* f = dataset_->Fields(fi);
    return TcxLocalizer::ColumnTitle(f->FieldName, f->DisplayLabel);
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int fi = fieldIndex(index.column());
    // An index of 0 or more also proves the dataset still exists, since fieldIndex gives -1
    // without one.
    if (!ReadOnly && fi >= 0 && !dataset_->Fields(fi)->ReadOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int fi = fieldIndex(index.column());
    if (role != Qt::EditRole || fi < 0 || ReadOnly)
        return false;
    // Record numbers start at 1 and model rows at 0, so row 0 is record 1. The move comes before
    // Edit so that the edit falls on the row the view asked for.
    dataset_->SetRecNo(index.row() + 1);
    dataset_->Edit();
    TField* f = dataset_->Fields(fi);
    if (value.typeId() == QMetaType::QString)
        f->SetAsString(value.toString());
    else
        f->SetValue(value);
    dataset_->Post();
    emit dataChanged(index, index);
    return true;
}
