/*
 * Adapts the base page to other names and defaults, reusing its two line shapes, and routes
 * before-print handling through its own virtual methods.
 */
#include "framework/U_Relatorio_Default5.h"

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject* owner) : TF_Relatorio_Default(owner)
{
    // This QRShape2 hides the base's member of that name, so the footer line needs the qualified
    // name below.
    QRShape2 = QRShape1;
    QRShape2->Name = QStringLiteral("QRShape2");
    ShapeRodape = TF_Relatorio_Default::QRShape2;
    ShapeRodape->Name = QStringLiteral("ShapeRodape");
    QRLabel4->Caption = QStringLiteral(" KORVU - Sistemas Corporativos");
    ReportTitle = QStringLiteral("Visualização");
    PrintIfEmpty = true;
    BeforePrint = [this](TQuickRep* sender, bool& print) { QuickRepBeforePrint(sender, print); };
    QRBand2->BeforePrint = [this](TQRBand* sender, bool& print) { QRBand2BeforePrint(sender, print); };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::QuickRepBeforePrint(TQuickRep* Sender, bool& PrintReport)
{
    F_Relatorio_DefaultBeforePrint(Sender, PrintReport);
}

// Runs for the header band; the Tag marks make repeated calls do nothing.
void TF_Relatorio_Default5::QRBand2BeforePrint(TQRBand*, bool&)
{
    CarregaLogotipo();
    CarregaNomeEmpresa();
}
