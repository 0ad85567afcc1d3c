#pragma once

#include "framework/C_Detail_Grid.h"

class TDBEdit;

// Changes the payee of the cheque list's current row; number and amount are shown, not edited.
class TF_Impressao_Cheque_Modifica_Ostravi : public TF_Detail_Grid {
public:
    explicit TF_Impressao_Cheque_Modifica_Ostravi(QWidget* parent = nullptr);
    ~TF_Impressao_Cheque_Modifica_Ostravi() override;

    // Binds the edits to the list's dataset (reopened datasets rebuild their fields).
    void Liga(TDataSet* lista);

    TDBEdit* DBEditDocumento;  // "Nº"
    TDBEdit* DBEditValor;      // "Valor"
    TDBEdit* DBEditNominal;    // "Nominal"
};
