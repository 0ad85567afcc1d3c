/*
 * Prepares a listing with its own bands and a frame on the footer, then lets CriaColunasListagem
 * place the columns. The grid overload wraps the grid's dataset and passes on to the one that
 * takes a source.
 */
#include "framework/U_Listagem5.h"

#include "framework/DBGrid.h"
#include "platform/report/TDataSetSource.h"

TF_Listagem5::TF_Listagem5(QObject* owner) : TF_Relatorio_Default5(owner)
{
    ColumnHeaderBand1 = AddBand(rbColumnHeader, PxToMm(20), QStringLiteral("ColumnHeaderBand1"));
    DetailBand1 = AddBand(rbDetail, PxToMm(17), QStringLiteral("DetailBand1"));
    QRShape2->Enabled = false;
    ShapeRodape->Enabled = false;
    QRBand4->Frame.DrawTop = true;
}

TF_Listagem5::~TF_Listagem5() = default;

void TF_Listagem5::CriaRelatorio(TReportDataSource* dataSet, const QList<TColunaListagem>& colunas)
{
    DataSet = dataSet;
    if (!dataSet)
        return;
    // The copy is realigned: the caption follows its value, and centred values become
    // left-justified.
    QList<TColunaListagem> alinhadas = colunas;
    for (TColunaListagem& c : alinhadas)
        c.AlinhamentoTitulo = c.Alinhamento = c.Alinhamento == taRightJustify ? taRightJustify : taLeftJustify;
    CriaColunasListagem(*this, ColumnHeaderBand1, DetailBand1, {QRLabel5, QRSysData1, QRLabel6, QRSysData2}, alinhadas, true);
}

void TF_Listagem5::CriaRelatorio(TDBGrid* Grid)
{
    if (!Grid || !Grid->DataSet())
        return;
    // The member owns the source, since the report is given a plain pointer.
    fonteGrade_ = std::make_unique<TDataSetSource>(Grid->DataSet());
    CriaRelatorio(fonteGrade_.get(), TF_Listagem::ColunasDaGrade(Grid));
}
