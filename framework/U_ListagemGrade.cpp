// TF_Listagem built from a grid: apart from U_Listagem.cpp, so that the listing itself needs
// no widgets.
#include "framework/U_Listagem.h"

#include "framework/DBGrid.h"
#include "framework/U_Listagem5.h"
#include "framework/cxGridDBBandedTableView.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDataSetModel.h"
#include "platform/report/TDataSetSource.h"

#include <QHeaderView>

// Describes the grid's columns from left to right as they stand on screen, with titles from the
// model and formats from the dataset's fields. Without a model or a dataset the list is empty;
// Grid itself must not be null.
QList<TColunaListagem> TF_Listagem::ColunasDaGrade(const TDBGrid* Grid)
{
    QList<TColunaListagem> colunas;
    const TDataSetModel* model = Grid->Model();
    TDataSet* dataSet = Grid->DataSet();
    if (!model || !dataSet)
        return colunas;
    const QHeaderView* header = Grid->horizontalHeader();
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        // A header's sections can be in another order than the model's columns, so the screen
        // position is translated first: if column 2 stands at the front, visual 0 gives 2.
        const int column = header->logicalIndex(visual);
        TColunaListagem c;
        c.Campo = Grid->ColumnFieldName(column);
        c.Titulo = model->headerData(column, Qt::Horizontal).toString();
        c.Largura = Grid->columnWidth(column);
        c.Visivel = !Grid->isColumnHidden(column);
        const QVariant titleAlignment = model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
        // The role holds alignment flags, so single bits are tested; without a value the title
        // keeps its left default.
        if (titleAlignment.isValid()) {
            const int a = titleAlignment.toInt();
            c.AlinhamentoTitulo = (a & Qt::AlignRight) ? taRightJustify : (a & Qt::AlignHCenter) ? taCenter : taLeftJustify;
        }
        // A column without a matching field keeps an empty format and left alignment.
        if (const TField* f = dataSet->FindField(c.Campo)) {
            c.Formato = f->DisplayFormat;
            if (f->DataType == ftInteger || f->DataType == ftFloat || f->DataType == ftCurrency)
                c.Alinhamento = taRightJustify;
        }
        colunas << c;
    }
    return colunas;
}

void TF_Listagem::CriaRelatorio(TDBGrid* Grid)
{
    if (!Grid || !Grid->DataSet())
        return;
    // The member owns the source, so it outlives this call.
    fonteGrade_ = std::make_unique<TDataSetSource>(Grid->DataSet());
    CriaRelatorio(fonteGrade_.get(), ColunasDaGrade(Grid));
}

// The newer grid's views: every column in column order, hidden ones too; the listing of
// generation 5 right-aligns numbers, texts and dates of these views alike.
QList<TColunaListagem> TF_Listagem5::ColunasDaVisao(const TcxGridDBTableView* view)
{
    QList<TColunaListagem> colunas;
    TDataSet* dataSet = view ? view->DataSet() : nullptr;
    if (!dataSet)
        return colunas;
    for (int i = 0; i < view->ColumnCount(); ++i) {
        const TcxGridDBColumn& col = view->Column(i);
        TColunaListagem c;
        c.Campo = col.FieldName;
        c.Titulo = col.Caption;
        // A hidden header section measures 0, so the column's own width is used for it.
        c.Largura = view->isColumnHidden(i) ? col.Width : view->ColumnWidth(i);
        c.Visivel = col.Visible;
        if (const TField* f = dataSet->FindField(c.Campo)) {
            // Only the part before the first ';' of the view's format is used: "0.00;-0.00" gives
            // "0.00".
            c.Formato = col.DisplayFormat.isEmpty() ? f->DisplayFormat : col.DisplayFormat.section(u';', 0, 0);
            if (f->DataType == ftInteger || f->DataType == ftFloat || f->DataType == ftCurrency || f->DataType == ftString
                || f->DataType == ftDate || f->DataType == ftDateTime)
                c.Alinhamento = taRightJustify;
        }
        colunas << c;
    }
    return colunas;
}

void TF_Listagem5::CriaRelatorio(TcxGridDBTableView* cxGridTV)
{
    if (!cxGridTV || !cxGridTV->DataSet())
        return;
    fonteGrade_ = std::make_unique<TDataSetSource>(cxGridTV->DataSet());
    CriaRelatorio(fonteGrade_.get(), ColunasDaVisao(cxGridTV));
}

void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV)
{
    // The cast picks the overload for plain views; without it this method would call itself. A
    // null pointer stays null and is caught there.
    CriaRelatorio(static_cast<TcxGridDBTableView*>(cxGridBDTV));
}
