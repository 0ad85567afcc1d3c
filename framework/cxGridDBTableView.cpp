/*
 * Shows a dataset as a grid through four cooperating parts: a model that reads rows from the
 * dataset on demand, a header that paints titles, sort marks and bands, a delegate that paints
 * check boxes and cell buttons, and the view that ties them together. Column settings live in the
 * view's columns_, and the other parts look them up there by index. The current row travels both
 * ways between view and dataset, with a comparison on each side to stop the echo. Title clicks
 * only change the stored sorting and emit a signal; the rows are not reordered here.
 */
#include "framework/cxGridDBTableView.h"

#include "framework/cxGridDBBandedTableView.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSet.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

bool ehNumero(TFieldType t) { return t == ftInteger || t == ftFloat || t == ftCurrency; }
bool ehData(TFieldType t) { return t == ftDate || t == ftDateTime; }

}  // namespace

// With "0.00;(0.00)", -5 is formatted as 5 by "(0.00)", so the section supplies its own sign. With
// "0.00" alone, or an empty second section, -5 goes to the first section with its sign kept.
// Sections after the second are ignored.
QString FormataNumeroSecoes(const QString& format, double value)
{
    const QStringList secoes = format.split(u';');
    if (value < 0 && secoes.size() > 1 && !secoes.at(1).isEmpty())
        return FormatFloat(secoes.at(1), -value);
    return FormatFloat(secoes.at(0), value);
}

// The view's rows: the dataset's, one column per view column.
class TcxGridDBDataModel : public QAbstractTableModel {
public:
    explicit TcxGridDBDataModel(TcxGridDBTableView* view) : QAbstractTableModel(view), view_(view) {}

    // Connections to the old dataset are dropped before the pointer changes, otherwise its changes
    // would go on resetting this model. Null is accepted and leaves a model without rows.
    void SetDataSet(TDataSet* dataset)
    {
        beginResetModel();
        if (dataset_)
            disconnect(dataset_, nullptr, this, nullptr);
        dataset_ = dataset;
        // Every data change is treated as a full reset, since the signal is not used to tell which
        // rows changed. A reset also clears the view's current index and selection.
        if (dataset_)
            connect(dataset_, &TDataSet::DataChanged, this, [this] {
                beginResetModel();
                endResetModel();
            });
        endResetModel();
    }
    TDataSet* DataSet() const { return dataset_; }
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

    // A valid parent means a cell, and cells of a flat table have no children. A closed dataset
    // counts as empty, so RecordCount is asked only while it is active.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() || !dataset_ || !dataset_->Active() ? 0 : dataset_->RecordCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : view_->ColumnCount();
    }

    // The field is looked up by name on each call and not cached, so a dataset reopened with other
    // fields can't leave a stale pointer here. An unknown name gives null, which callers turn into
    // an empty cell.
    const TField* Campo(int column) const
    {
        if (!dataset_ || column < 0 || column >= view_->ColumnCount())
            return nullptr;
        return dataset_->FindField(view_->Column(column).FieldName);
    }

    QVariant Valor(int row, int column) const
    {
        const TField* f = Campo(column);
        return f ? dataset_->RowValue(row, f->Index()) : QVariant();
    }

    // The column's format wins over the field's. Without either, a date shows its date part only,
    // even for ftDateTime, and a number falls through to the plain conversion at the end. Null
    // values give empty text, not zero.
    QString Texto(int row, int column) const
    {
        const TField* f = Campo(column);
        if (!f)
            return {};
        const QVariant v = dataset_->RowValue(row, f->Index());
        if (v.isNull() || !v.isValid())
            return {};
        const QString formato = view_->Column(column).DisplayFormat.isEmpty() ? f->DisplayFormat : view_->Column(column).DisplayFormat;
        if (ehData(f->DataType))
            return formato.isEmpty() ? DateToStr(TField::VariantToDateTime(v).date()) : FormatDateTime(formato, TField::VariantToDateTime(v));
        if (ehNumero(f->DataType) && !formato.isEmpty())
            return FormataNumeroSecoes(formato, TField::VariantToDouble(v));
        return TField::VariantToString(v, f->DataType);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !dataset_)
            return {};
        const TcxGridDBColumn& c = view_->Column(index.column());
        const TField* f = Campo(index.column());
        switch (role) {
        case Qt::DisplayRole:
            // A check box column returns no text, so its 1 or 0 isn't drawn beside the box.
            return c.CheckBox ? QVariant() : QVariant(Texto(index.row(), index.column()));
        case Qt::CheckStateRole:
            if (!c.CheckBox)
                return {};
            // A null value converts to 0 and so shows unchecked, as does a 2.
            return Valor(index.row(), index.column()).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            if (c.CheckBox)
                return int(Qt::AlignCenter);
            return f && ehNumero(f->DataType) ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (view_->OnRowTextColor) {
                const QColor cor = view_->OnRowTextColor(index.row());
                if (cor.isValid())
                    return cor;
            }
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= view_->ColumnCount())
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return view_->Column(section).Caption;
        return {};
    }

    // The flag only marks the cell as checkable. This model doesn't override setData, so the value
    // changes through the view's OnCheckClick.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && view_->Column(index.column()).CheckBox)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

private:
    TcxGridDBTableView* view_;
    QPointer<TDataSet> dataset_;
};

// Column titles with the sort direction and, in a banded view, the bands above them.
class TcxGridHeader : public QHeaderView {
public:
    explicit TcxGridHeader(TcxGridDBTableView* view) : QHeaderView(Qt::Horizontal, view), view_(view)
    {
        setSectionsClickable(true);
        setSectionsMovable(false);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    const TcxGridDBBandedTableView* Banded() const { return qobject_cast<const TcxGridDBBandedTableView*>(view_); }
    int AlturaLinha() const { return QHeaderView::sizeHint().height(); }

    // Doubling the height makes room for the band row; paintSection and paintEvent both rely on
    // this equal split.
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        if (Banded() && !Banded()->Bands().isEmpty())
            s.setHeight(s.height() * 2);
        return s;
    }

protected:
    // With bands, the title keeps to the lower half: in a header 40 pixels high it starts at 20.
    // The sort arrow is followed by the column's rank only when several columns are sorted, so the
    // second of two ascending columns ends in "▲2".
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        QRect r = rect;
        if (Banded() && !Banded()->Bands().isEmpty())
            r.setTop(rect.top() + rect.height() / 2);
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        opt.section = logicalIndex;
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QString texto = view_->Column(logicalIndex).Caption;
        const QList<TcxGridDBTableView::TOrdem> ordem = view_->Ordenacao();
        for (int i = 0; i < ordem.size(); ++i)
            if (ordem[i].Coluna == logicalIndex) {
                texto += ordem[i].Direcao == Qt::AscendingOrder ? QStringLiteral(" \u25B2") : QStringLiteral(" \u25BC");
                if (ordem.size() > 1)
                    texto += QString::number(i + 1);
            }
        opt.text = texto;
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    }

    // The base class paints the titles first, through paintSection, and the bands then go into the
    // upper half. Hidden columns are skipped, so they don't split a band. Unscrolled columns 50,
    // 30 and 40 wide in bands 0, 0 and 1 give one caption from 0 to 80 and another from 80 to 120.
    // A band whose columns are not adjacent gets a caption for each run.
    void paintEvent(QPaintEvent* event) override
    {
        QHeaderView::paintEvent(event);
        const TcxGridDBBandedTableView* b = Banded();
        if (!b || b->Bands().isEmpty())
            return;
        QPainter p(viewport());
        const int meio = height() / 2;
        // Runs of visible columns of one band, in visual order.
        int inicio = -1, fim = -1, banda = -1;
        auto desenha = [&] {
            if (banda < 0 || inicio < 0)
                return;
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = QRect(inicio, 0, fim - inicio, meio);
            // value() returns an empty string for an index beyond the list, so a column naming a
            // band not yet added gets a blank caption.
            opt.text = b->Bands().value(banda);
            opt.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        };
        for (int visual = 0; visual < count(); ++visual) {
            const int logico = logicalIndex(visual);
            if (isSectionHidden(logico))
                continue;
            const int x = sectionViewportPosition(logico);
            const int w = sectionSize(logico);
            const int bandaColuna = view_->Column(logico).Band;
            if (bandaColuna != banda) {
                desenha();
                banda = bandaColuna;
                inicio = x;
            }
            fim = x + w;
        }
        // A run is drawn when the next band begins, so the last one has to be closed here.
        desenha();
    }

private:
    TcxGridDBTableView* view_;
};

// Cells with a check box centred, and the button of the cells the view names.
class TcxGridDBCellDelegate : public QStyledItemDelegate {
public:
    explicit TcxGridDBCellDelegate(TcxGridDBTableView* view) : QStyledItemDelegate(view), view_(view) {}

    // Check box columns are tested first, as in mousePressEvent, so such a cell never shows a
    // button even if OnCellButton names it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (view_->Column(index.column()).CheckBox) {
            // The background and selection as any cell, the box centred.
            opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
            view_->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view_);
            QStyleOptionButton box;
            box.rect = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, view_);
            box.rect.moveCenter(option.rect.center());
            box.state = QStyle::State_Enabled | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
            view_->style()->drawControl(QStyle::CE_CheckBox, &box, painter, view_);
            return;
        }
        const bool botao = view_->OnCellButton && view_->OnCellButton(index.row(), index.column());
        if (!botao) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QRect r = view_->CellButtonRect(index);
        // The text area ends just before the button, so long text is cut there and doesn't run
        // underneath.
        opt.rect.setRight(r.left() - 1);
        view_->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view_);
        QStyleOptionButton b;
        b.rect = r;
        b.text = QStringLiteral("...");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        view_->style()->drawControl(QStyle::CE_PushButton, &b, painter, view_);
    }

private:
    TcxGridDBTableView* view_;
};

// The model receives the view while it is still being constructed, which works because its
// constructor only stores the pointer. Model, header and delegate are children of the view and are
// deleted with it.
TcxGridDBTableView::TcxGridDBTableView(QWidget* parent) : TcxGridSite(parent), model_(new TcxGridDBDataModel(this))
{
    setHorizontalHeader(new TcxGridHeader(this));
    setModel(model_);
    setItemDelegate(new TcxGridDBCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->hide();
    // Active and inactive groups get the same colours, so selected rows look alike whether or not
    // the grid has the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    setPalette(pal);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { CliqueTitulo(column, QApplication::keyboardModifiers()); });
    // Connected after setModel, because that call gives the view a new selection model. Rows count
    // from 0 and RecNo from 1, so row 4 is record 5; comparing first avoids moving a dataset that
    // is already there.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        TDataSet* ds = DataSet();
        if (ds && ds->Active() && current.isValid() && ds->RecNo() != current.row() + 1)
            ds->SetRecNo(current.row() + 1);
    });
}

TcxGridDBTableView::~TcxGridDBTableView() = default;

// Setting the dataset already in use does nothing. For another one, the view drops its own
// connections to the old dataset here, while the model handles its own in its SetDataSet.
void TcxGridDBTableView::SetDataSet(TDataSet* dataset)
{
    if (model_->DataSet() == dataset)
        return;
    if (TDataSet* antigo = model_->DataSet())
        disconnect(antigo, nullptr, this, nullptr);
    model_->SetDataSet(dataset);
    if (!dataset)
        return;
    // Moves the view to the dataset's record: RecNo 3 selects row 2. It keeps the current column,
    // or takes column 0 when there is no current index, as after a reset. Without rows or columns
    // there is no cell to select.
    auto segue = [this] {
        TDataSet* ds = DataSet();
        if (!ds || !ds->Active() || ds->IsEmpty() || model_->columnCount() == 0)
            return;
        const int row = ds->RecNo() - 1;
        if (currentIndex().row() != row)
            setCurrentIndex(model_->index(row, qMax(0, currentIndex().column())));
    };
    connect(dataset, &TDataSet::CurrentChanged, this, segue);
    connect(model_, &QAbstractItemModel::modelReset, this, [this, segue] {
        aplicaColunas();
        segue();
    });
    // The dataset may already stand on a record, so the view catches up without waiting for a
    // signal.
    segue();
}

TDataSet* TcxGridDBTableView::DataSet() const { return model_->DataSet(); }

QAbstractTableModel* TcxGridDBTableView::DataModel() const { return model_; }

// The column joins columns_ before the reset, because the model takes its column count from there.
// Widths and visibility are then applied explicitly, which also covers a view that has no dataset
// yet. The returned index is the one the other column methods expect.
int TcxGridDBTableView::AddColumn(const TcxGridDBColumn& column)
{
    columns_ << column;
    model_->Reset();
    aplicaColunas();
    ColumnsChanged();
    return int(columns_.size()) - 1;
}

// The header reads the caption from columns_ each time it paints, so a repaint is enough and the
// selection survives.
void TcxGridDBTableView::SetColumnCaption(int index, const QString& caption)
{
    if (index < 0 || index >= columns_.size())
        return;
    columns_[index].Caption = caption;
    horizontalHeader()->viewport()->update();
}

// The choice is also stored in columns_; without that, the next aplicaColunas would undo it.
void TcxGridDBTableView::SetColumnVisible(int index, bool visible)
{
    if (index < 0 || index >= columns_.size())
        return;
    columns_[index].Visible = visible;
    setColumnHidden(index, !visible);
}

// Ignores case and returns the first match when several columns show the same field.
int TcxGridDBTableView::ColumnByFieldName(const QString& fieldName) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TcxGridDBTableView::ColumnWidth(int index) const { return columnWidth(index); }

// Brings the header back in line with columns_, which keeps the declared widths and visibility
// across model resets.
void TcxGridDBTableView::aplicaColunas()
{
    for (int i = 0; i < columns_.size(); ++i) {
        setColumnHidden(i, !columns_[i].Visible);
        if (columnWidth(i) != columns_[i].Width)
            setColumnWidth(i, columns_[i].Width);
    }
}

// An identical list returns early, so owners that reopen a query on SortingChanged aren't made to
// do it for nothing. The new list is stored before the signal, so a slot calling Ordenacao sees
// it.
void TcxGridDBTableView::SetOrdenacao(const QList<TOrdem>& ordem)
{
    bool igual = ordem.size() == ordem_.size();
    for (int i = 0; igual && i < ordem.size(); ++i)
        igual = ordem[i].Coluna == ordem_[i].Coluna && ordem[i].Direcao == ordem_[i].Direcao;
    if (igual)
        return;
    ordem_ = ordem;
    horizontalHeader()->viewport()->update();
    emit SortingChanged();
}

// Works on a copy and leaves the comparison and the signal to SetOrdenacao. Ctrl is tested before
// Shift, so both together remove the column; Ctrl on an unsorted column changes nothing. A column
// turned with Shift keeps its rank.
void TcxGridDBTableView::CliqueTitulo(int column, Qt::KeyboardModifiers modifiers)
{
    if (column < 0 || column >= columns_.size() || !columns_[column].Sortable)
        return;
    QList<TOrdem> ordem = ordem_;
    qsizetype pos = -1;
    for (qsizetype i = 0; i < ordem.size(); ++i)
        if (ordem[i].Coluna == column)
            pos = i;
    if (modifiers & Qt::ControlModifier) {
        if (pos >= 0)
            ordem.removeAt(pos);
    } else if (modifiers & Qt::ShiftModifier) {
        if (pos >= 0)
            ordem[pos].Direcao = ordem[pos].Direcao == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        else
            ordem << TOrdem{column, Qt::AscendingOrder};
    } else {
        // Only a column that is already the sole one and ascending turns descending. With A
        // ascending and B sorted too, a plain click on A leaves A alone and still ascending.
        const Qt::SortOrder direcao =
            pos >= 0 && ordem.size() == 1 && ordem[pos].Direcao == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        ordem = {TOrdem{column, direcao}};
    }
    SetOrdenacao(ordem);
}

// A check box cell has no text of its own, so the raw value is returned for it, such as "1".
QString TcxGridDBTableView::DisplayText(int row, int column) const
{
    if (column >= 0 && column < columns_.size() && columns_[column].CheckBox)
        return model_->Valor(row, column).toString();
    return model_->Texto(row, column);
}

QList<int> TcxGridDBTableView::SelectedRows() const
{
    QList<int> linhas;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        linhas << i.row();
    // The selection model reports rows in the order of its selection ranges, not from top to
    // bottom.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// A row out of range is ignored. When the row is already current, setCurrentIndex emits no change,
// so the dataset is compared and moved separately.
void TcxGridDBTableView::FocusRow(int row)
{
    if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0)
        return;
    setCurrentIndex(model_->index(row, qMax(0, currentIndex().column())));
    if (TDataSet* ds = DataSet(); ds && ds->RecNo() != row + 1)
        ds->SetRecNo(row + 1);
}

// Painting, clicks and the hint share this rectangle, so the button reacts where it is drawn. A
// cell from x 100, 80 wide, has its right edge at 179, which puts the button at 158 to 178 with
// one pixel left free. In cells narrower than 22 pixels it shrinks with the cell.
QRect TcxGridDBTableView::CellButtonRect(const QModelIndex& index) const
{
    const QRect cell = visualRect(index);
    const int w = qMin(22, cell.width());
    return QRect(cell.right() - w + 1, cell.top() + 1, w - 1, cell.height() - 2);
}

void TcxGridDBTableView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
        if (columns_[index.column()].CheckBox) {
            // The dataset moves to the clicked row before OnCheckClick runs, so a handler can work
            // on the current record.
            FocusRow(index.row());
            if (OnCheckClick)
                OnCheckClick(index.row(), index.column());
            model_->Reset();
            // The reset above drops the current index, and the handler may have moved the dataset;
            // this returns both to the clicked row if it still exists.
            FocusRow(index.row());
            event->accept();
            return;
        }
        if (OnCellButton && OnCellButton(index.row(), index.column()) && CellButtonRect(index).contains(event->position().toPoint())) {
            FocusRow(index.row());
            emit CellButtonClicked(index.row(), index.column());
            event->accept();
            return;
        }
    }
    TcxGridSite::mousePressEvent(event);
}

// Check box cells are left to the base class, so they don't emit CellDoubleClicked.
void TcxGridDBTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && !columns_[index.column()].CheckBox) {
        FocusRow(index.row());
        emit CellDoubleClicked(index.row(), index.column());
        event->accept();
        return;
    }
    TcxGridSite::mouseDoubleClickEvent(event);
}

// The hint appears only over the button itself. Returning true ends the event there; elsewhere, or
// with an empty hint, the usual tooltip handling applies.
bool TcxGridDBTableView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !CellButtonHint.isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && OnCellButton && OnCellButton(index.row(), index.column()) && CellButtonRect(index).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), CellButtonHint, this);
            return true;
        }
    }
    return TcxGridSite::viewportEvent(event);
}
