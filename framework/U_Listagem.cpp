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

void TF_Listagem::CriaRelatorio(TReportDataSource* dataSet, const QList<TColunaListagem>& colunas)
{
    DataSet = dataSet;
    if (!dataSet)
        return;
    for (const TColunaListagem& coluna : colunas) {
        if (!coluna.Visivel)
            continue;
        const double left = ColumnHeaderBand1->Controls().empty()
            ? PxToMm(kPrimeiraColuna)
            : ColumnHeaderBand1->RightmostControl() + PxToMm(kEspacoColunas);

        auto* label = ColumnHeaderBand1->Add<TQRLabel>();
        label->Caption = coluna.Titulo;
        label->Left = left;
        label->Top = PxToMm(2);
        label->Width = PxToMm(coluna.Largura);
        label->Height = ColumnHeaderBand1->Height - PxToMm(2);
        label->AutoSize = false;
        label->WordWrap = false;
        label->Font.Bold = true;
        label->Font.Size = 8;
        label->Transparent = true;
        label->Alignment = coluna.AlinhamentoTitulo;

        auto* text = DetailBand1->Add<TQRDBText>();
        text->DataSet = nullptr;  // the report's rows
        text->DataField = coluna.Campo;
        text->DisplayFormat = coluna.Formato;
        text->Left = label->Left;
        text->Width = label->Width;
        text->Height = DetailBand1->Height;
        text->AutoSize = false;
        text->WordWrap = false;
        text->Font.Size = 8;
        text->Alignment = coluna.Alinhamento;

        if (text->Right() > DetailBand1->Width() && Page.Orientation == poPortrait) {
            Page.Orientation = poLandscape;
            for (TQRPrintable* c : {static_cast<TQRPrintable*>(QRLabel5), static_cast<TQRPrintable*>(QRSysData1),
                                    static_cast<TQRPrintable*>(QRLabel6), static_cast<TQRPrintable*>(QRSysData2)})
                c->Left += PxToMm(kDeslocamentoPaisagem);
        }
        if (text->Right() > DetailBand1->Width()) {
            ColumnHeaderBand1->Remove(label);
            DetailBand1->Remove(text);
        }
    }
}
