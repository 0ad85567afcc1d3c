#pragma once

#include "framework/C_DetailGrid2.h"

class QCheckBox;
class QComboBox;
class TDBEdit;
class TF_MotivoDevolucao;

// One sales-return reason: its description, whether it is a weight loss (an existing weight-loss
// reason stays one), whether it must be confirmed at the physical reception, its sector and
// whether it is active. Saving commits through the register's list query; closing reopens the
// register's list with its filter.
class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao* registro);

    TDBEdit* DBEdit1;        // description
    QCheckBox* DBCheckBox1;  // "Quebra de Peso"
    QCheckBox* DBCheckBox2;  // "Confirmar Motivo na Recepção Física"
    QCheckBox* DBCheckBox3;  // "Ativo"
    QComboBox* DBLookupComboBox1;  // sector
    class TQuery* Q_Setor;

    void FormShow() override;
    void FormClose(bool& CanClose) override;

private:
    void ligaCaixa(QCheckBox* caixa, const char* campo);
    void mostraValores();
    TF_MotivoDevolucao* registro_;
    bool mostrando_ = false;
};
