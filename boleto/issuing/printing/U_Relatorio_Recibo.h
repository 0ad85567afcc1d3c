#pragma once

#include "framework/C_Print_Form.h"

class TF_Impressao_Cheque_Ostravi;

// The launcher of the cheque receipts: "&Visualiza" previews and "&Imprime" prints the receipts
// of the cheques selected in the cheque form's list, each after the print dialog.
class TF_Relatorio_Recibo : public TF_Print_Form {
public:
    explicit TF_Relatorio_Recibo(TF_Impressao_Cheque_Ostravi* cheques);
    ~TF_Relatorio_Recibo() override;

    void B_VisualizaClick() override { Executa(false); }
    void B_ImprimeClick() override { Executa(true); }
    void FormShow() override;

private:
    void Executa(bool imprime);
    TF_Impressao_Cheque_Ostravi* cheques_;
};
