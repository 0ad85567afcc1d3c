#pragma once

#include "framework/DBGrid.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStyledItemDelegate>
#include <initializer_list>

// The columns a settlement grid shows (in the order the query selects them), with their captions and display formats; the
// query's other fields are hidden.
struct TColunaLiquidacao {
    const char* campo;
    const char* titulo;
    const char* formato;  // "" for none
};

inline void MostraColunasLiquidacao(TQuery& q, std::initializer_list<TColunaLiquidacao> colunas)
{
    for (int i = 0; i < q.FieldCount(); ++i)
        q.Fields(i)->Visible = false;
    for (const TColunaLiquidacao& c : colunas) {
        TField& f = q.FieldByName(QString::fromLatin1(c.campo));
        f.Visible = true;
        f.DisplayLabel = QString::fromUtf8(c.titulo);
        if (*c.formato)
            f.DisplayFormat = QString::fromLatin1(c.formato);
    }
}

// How a settlement grid paints its cells: some columns on their own background, and the rows the
// clerk chose (selected, or the current one while the grid has the focus) in white text on the
// selection colour. Installed on the grid, owned by it. Colours and state alone: a cell is as
// wide as its text.
class TPinturaGradeLiquidacao : public TPinturaSoDeCores {
public:
    TPinturaGradeLiquidacao(TDBGrid* grade, QHash<QString, QColor> fundos);
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // The options a cell is painted with (row and column 0-based).
    QStyleOptionViewItem Opcao(int linha, int coluna) const;

private:
    void ajusta(QStyleOptionViewItem& opcao, const QModelIndex& indice) const;
    TDBGrid* grade_;
    QHash<QString, QColor> fundos_;
};
