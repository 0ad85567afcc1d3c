#pragma once

#include "framework/U_Relatorio_Default.h"

// Base band report of generation 5: the page of TF_Relatorio_Default with its line under the
// header named QRShape2 and the footer line ShapeRodape, the report title "Visualização", a
// page even without rows, and the logo loaded before the report and before each page header.
class TF_Relatorio_Default5 : public TF_Relatorio_Default {
public:
    explicit TF_Relatorio_Default5(QObject* owner = nullptr);
    ~TF_Relatorio_Default5() override;

    TQRShape* QRShape2;     // the line under the page header
    TQRShape* ShapeRodape;  // the footer's line

    virtual void QuickRepBeforePrint(TQuickRep* Sender, bool& PrintReport);
    virtual void QRBand2BeforePrint(TQRBand* Sender, bool& PrintBand);
};
