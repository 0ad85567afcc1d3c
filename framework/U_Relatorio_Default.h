#pragma once

#include "platform/report/QRCtrls.h"
#include "platform/report/TQuickRep.h"

#include <QImage>
#include <QString>

#include <functional>

// Base band report of the module: A4 portrait, 10 mm margins, a page header with the company's
// logo and name and the title, and a footer with the issue date and the page number.
// Derived reports add their bands and set QRLabel1's caption.
class TF_Relatorio_Default : public TQuickRep {
public:
    using TNomeEmpresa = std::function<QString()>;
    using TLogotipoEmpresa = std::function<QImage()>;

    explicit TF_Relatorio_Default(QObject* owner = nullptr);
    ~TF_Relatorio_Default() override;

    // Page header
    TQRBand* QRBand2;
    TQRImage* QRImage1;       // company logo, stretched
    TQRLabel* QRLabel1;       // title
    TQRLabel* QRLabelEmpresa; // company name, under the title
    TQRShape* QRShape1;
    // Page footer
    TQRBand* QRBand4;
    TQRShape* QRShape2;
    TQRLabel* QRLabel4;
    TQRLabel* QRLabel5;
    TQRSysData* QRSysData1;   // date and time of issue
    TQRLabel* QRLabel6;
    TQRSysData* QRSysData2;   // page number

    // Where the company's name and logo come from. New reports take the defaults set by
    // SetEmpresaPadrao, or else the session's company (NomeEmpresa(EmpresaAtual()) and
    // LogotipoEmpresa).
    TNomeEmpresa NomeEmpresaRelatorio;
    TLogotipoEmpresa LogotipoEmpresaRelatorio;
    static void SetEmpresaPadrao(TNomeEmpresa nome, TLogotipoEmpresa logotipo);

    // Puts the company's logo into QRImage1 once per report; a failure leaves it empty.
    void CarregaLogotipo();
    void CarregaNomeEmpresa();

    // The report's before-print handler. A derived report that sets its own BeforePrint
    // calls this one first.
    virtual void F_Relatorio_DefaultBeforePrint(TQuickRep* Sender, bool& PrintReport);
};
