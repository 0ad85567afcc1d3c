/*
 * Builds a listing from column descriptions: each column kept becomes a bold caption on the header
 * band and a data field under it on the detail band. CriaRelatorio sets the report's data source,
 * then hands the two bands made in the constructor and the footer's controls to
 * CriaColunasListagem. That function places the columns from left to right, and the right edge of
 * each new field decides whether the page turns or the column is dropped.
 */
#include "framework/U_Listagem.h"

#include "platform/report/TReportDataSource.h"

namespace {

// Distance between columns, and the first column's left edge, in screen pixels.
constexpr double kEspacoColunas = 10;
constexpr double kPrimeiraColuna = 1;
// What the footer's date and page texts move when the page turns to landscape.
constexpr double kDeslocamentoPaisagem = 328;

}  // namespace

TF_Listagem::TF_Listagem(QObject* owner) : TF_Relatorio_Default(owner)
{
    ColumnHeaderBand1 = AddBand(rbColumnHeader, PxToMm(18), QStringLiteral("ColumnHeaderBand1"));
    DetailBand1 = AddBand(rbDetail, PxToMm(14), QStringLiteral("DetailBand1"));
    QRShape1->Enabled = false;
    QRShape2->Enabled = false;
}

TF_Listagem::~TF_Listagem() = default;

void CriaColunasListagem(TQuickRep& relatorio, TQRBand* cabecalho, TQRBand* detalhe, const QList<TQRPrintable*>& rodape,
                         const QList<TColunaListagem>& colunas, bool todasColunas)
{
    for (const TColunaListagem& coluna : colunas) {
        if (!coluna.Visivel && !todasColunas)
            continue;
        // Each column starts 10 pixels after the last caption still on the header band: with a
        // first width of 64 the lefts are 1 and 75 (1 + 64 + 10). A removed column leaves no gap.
        const double left = cabecalho->Controls().empty() ? PxToMm(kPrimeiraColuna)
                                                          : cabecalho->RightmostControl() + PxToMm(kEspacoColunas);

        auto* label = cabecalho->Add<TQRLabel>();
        label->Caption = coluna.Titulo;
        label->Left = left;
        label->Top = PxToMm(2);
        label->Width = PxToMm(coluna.Largura);
        label->Height = cabecalho->Height - PxToMm(2);
        label->AutoSize = false;
        label->WordWrap = false;
        label->Font.Bold = true;
        label->Font.Size = 8;
        label->Transparent = true;
        label->Alignment = coluna.AlinhamentoTitulo;

        auto* text = detalhe->Add<TQRDBText>();
        text->DataSet = nullptr;  // the report's rows
        text->DataField = coluna.Campo;
        text->DisplayFormat = coluna.Formato;
        text->Left = label->Left;
        text->Width = label->Width;
        text->Height = detalhe->Height;
        text->AutoSize = false;
        text->WordWrap = false;
        text->Font.Size = 8;
        text->Alignment = coluna.Alinhamento;

        // The orientation test keeps the footer from being moved twice; the width is read again
        // below, after the turn.
        if (text->Right() > detalhe->Width() && relatorio.Page.Orientation == poPortrait) {
            relatorio.Page.Orientation = poLandscape;
            for (TQRPrintable* c : rodape)
                c->Left += PxToMm(kDeslocamentoPaisagem);
        }
        // Caption and field go together, so the bands stay paired; a narrower column later in the
        // list may still fit.
        if (text->Right() > detalhe->Width()) {
            cabecalho->Remove(label);
            detalhe->Remove(text);
        }
    }
}

void TF_Listagem::CriaRelatorio(TReportDataSource* dataSet, const QList<TColunaListagem>& colunas)
{
    // A null source is still stored, but no columns are added.
    DataSet = dataSet;
    if (!dataSet)
        return;
    CriaColunasListagem(*this, ColumnHeaderBand1, DetailBand1, {QRLabel5, QRSysData1, QRLabel6, QRSysData2}, colunas, false);
}
