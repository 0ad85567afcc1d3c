#include "receivables/settlement/GradeLiquidacao.h"

#include "framework/DBGrid.h"

#include <QItemSelectionModel>

TPinturaGradeLiquidacao::TPinturaGradeLiquidacao(TDBGrid* grade, QHash<QString, QColor> fundos)
    : TPinturaSoDeCores(grade), grade_(grade), fundos_(std::move(fundos))
{
    grade->setItemDelegate(this);
}

void TPinturaGradeLiquidacao::ajusta(QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    const QColor fundo = fundos_.value(grade_->ColumnFieldName(indice.column()));
    if (fundo.isValid())
        opcao.backgroundBrush = fundo;
    // The current row stands out as chosen while the clerk is in the grid.
    if (grade_->hasFocus() && grade_->currentIndex().isValid() && grade_->currentIndex().row() == indice.row())
        opcao.state |= QStyle::State_Selected;
    if (opcao.state & QStyle::State_Selected) {
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            opcao.palette.setColor(g, QPalette::HighlightedText, Qt::white);
    }
}

// The base paint fills the options again from the model (its background among them): the
// column's own background and the chosen row's colours go in there, after the model's.
void TPinturaGradeLiquidacao::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    ajusta(*option, index);
}

QStyleOptionViewItem TPinturaGradeLiquidacao::Opcao(int linha, int coluna) const
{
    const QModelIndex indice = grade_->model()->index(linha, coluna);
    QStyleOptionViewItem opcao;
    opcao.initFrom(grade_);
    if (grade_->selectionModel()->isSelected(indice))
        opcao.state |= QStyle::State_Selected;
    initStyleOption(&opcao, indice);
    return opcao;
}
