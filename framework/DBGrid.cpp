#include "framework/DBGrid.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSetModel.h"

#include <QHeaderView>
#include <QSet>

#include <typeinfo>
#include <utility>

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

int TDBGrid::sizeHintForColumn(int column) const
{
    // The grid's dataset gives a cell its text and alignment alone (no font, colour, icon or
    // check of its own), so the cells of one text in a column ask one width. Sizing a list of a
    // thousand titles asked the style to lay out every cell's text again; when the view measures
    // every row (no more rows than its precision, none hidden, no editor open) each distinct text
    // is measured once. Any other case is the view's own.
    QAbstractItemDelegate* pintura = itemDelegateForColumn(column) ? itemDelegateForColumn(column) : itemDelegate();
    const bool soTexto = pintura && (typeid(*pintura) == typeid(QStyledItemDelegate) || dynamic_cast<TPinturaSoDeCores*>(pintura));
    const int linhas = model_ && model() == model_ ? model_->rowCount() : 0;
    const int precisao = verticalHeader()->resizeContentsPrecision();
    if (!soTexto || linhas == 0 || precisao == 0 || (precisao > 0 && linhas > precisao) || verticalHeader()->hiddenSectionCount() > 0
        || column < 0 || column >= model_->columnCount())
        return QTableView::sizeHintForColumn(column);
    ensurePolished();
    QStyleOptionViewItem opcao;
    initViewItemOption(&opcao);
    QSet<QString> medidos;
    bool nuloMedido = false;
    int largura = 0;
    for (int linha = 0; linha < linhas; ++linha) {
        const QModelIndex indice = model_->index(linha, column);
        if (isPersistentEditorOpen(indice))
            return QTableView::sizeHintForColumn(column);
        // A cell without a value has no text at all, narrower than an empty one.
        const QVariant texto = model_->data(indice, Qt::DisplayRole);
        if (texto.isNull()) {
            if (std::exchange(nuloMedido, true))
                continue;
        } else {
            const QString t = texto.toString();
            if (medidos.contains(t))
                continue;
            medidos.insert(t);
        }
        largura = qMax(largura, pintura->sizeHint(opcao, indice).width());
    }
    return showGrid() ? largura + 1 : largura;
}

QString TDBGrid::ColumnFieldName(int column) const
{
    if (!model_)
        return {};
    return model_->Columns().value(column);
}
