// TF_Listagem built from a grid: apart from U_Listagem.cpp, so that the listing itself needs
// no widgets.
#include "framework/U_Listagem.h"

#include "framework/DBGrid.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDataSetModel.h"
#include "platform/report/TDataSetSource.h"

#include <QHeaderView>

QList<TColunaListagem> TF_Listagem::ColunasDaGrade(const TDBGrid* Grid)
{
    QList<TColunaListagem> colunas;
    const TDataSetModel* model = Grid->Model();
    TDataSet* dataSet = Grid->DataSet();
    if (!model || !dataSet)
        return colunas;
    const QHeaderView* header = Grid->horizontalHeader();
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        const int column = header->logicalIndex(visual);
        TColunaListagem c;
        c.Campo = Grid->ColumnFieldName(column);
        c.Titulo = model->headerData(column, Qt::Horizontal).toString();
        c.Largura = Grid->columnWidth(column);
        c.Visivel = !Grid->isColumnHidden(column);
        const QVariant titleAlignment = model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
        if (titleAlignment.isValid()) {
            const int a = titleAlignment.toInt();
            c.AlinhamentoTitulo = (a & Qt::AlignRight) ? taRightJustify : (a & Qt::AlignHCenter) ? taCenter : taLeftJustify;
        }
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
    fonteGrade_ = std::make_unique<TDataSetSource>(Grid->DataSet());
    CriaRelatorio(fonteGrade_.get(), ColunasDaGrade(Grid));
}
