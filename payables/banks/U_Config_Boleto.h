#pragma once

#include "framework/C_DetailGrid2.h"

class QToolButton;
class TDBEdit;
class TDBRadioGroup;
class TF_TipoCodBar;

// One field of a barcode type's layout ("Detalhes Pagamento Eletrônico"): the column of the
// payment-modality row that receives the piece, its caption, where the piece starts and how
// long it is, and which scanned text it is cut from (the barcode or the typeable line).
class TF_Config_Boleto : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Config_Boleto(TF_TipoCodBar* tipo);
    ~TF_Config_Boleto() override;

    TDBEdit* DBEdit1;  // ORDEM
    TDBEdit* DBEdit2;  // NOME_CAMPO
    QToolButton* B_Campo;
    TDBEdit* DBEdit3;  // DESCRICAO
    TDBEdit* DBEdit4;  // POSICAO
    TDBEdit* DBEdit5;  // TAMANHO
    TDBRadioGroup* DBRadioGroup1;  // TIPO

    void FormShow() override;
    void B_CampoClick();
    void DBEdit2Exit();
};
