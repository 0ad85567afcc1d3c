#pragma once

#include "framework/C_DetailGrid2.h"

class QToolButton;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBText;
class TF_Banco_Detalhe;
class TF_Config_Boleto;
class TQuery;

// The barcode type dialog ("Tipo de CodBar"): the current type of the bank record form's list,
// and its field layout (the fields cut from the barcode and from the typeable line), each field
// saved on its own by the field dialog. The first field of a new type saves the type.
class TF_TipoCodBar : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_TipoCodBar(TF_Banco_Detalhe* detalhe);
    ~TF_TipoCodBar() override;

    TF_Banco_Detalhe* Detalhe;
    TDBText* DBText3;           // ID_TIPO_CODBAR
    TDBEdit* dbDescricaoTipo;   // DESCRICAO
    TDBCheckBox* Chk_Padrao;    // CODIGO_BARRA_PADRAO
    TDBGrid* grdCfgBoleto;
    QToolButton* bt_Adiciona;
    QToolButton* bt_Modifica;
    QToolButton* bt_Excluir;
    TQuery* Q_Config_Boleto;
    TF_Config_Boleto* F_Config_Boleto;

    void FormShow() override;
    // The three buttons of the field grid.
    void ChamaCadastroConfigBoleto(QToolButton* botao);
    // The next ORDEM of a barcode field of the type (the fields of TIPO 0 stored: max + 1).
    static int ProximaOrdem(const QVariant& idTipoCodBar);
};
