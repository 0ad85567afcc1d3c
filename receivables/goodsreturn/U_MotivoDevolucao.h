#pragma once

#include "framework/C_EntryGrid2.h"

class QRadioButton;
class QGroupBox;
class TDBGrid;
class TQuery;
class TF_MotivoDevolucaoDetalhe;

// The register of sales-return reasons (KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA), active or inactive
// ones, with new, change and delete through its detail dialog.
class TF_MotivoDevolucao : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucao(QWidget* parent = nullptr);
    ~TF_MotivoDevolucao() override;

    TQuery* Q_MotivoDevolucao;
    TDBGrid* DBGrid1;
    QGroupBox* rdgAtivos;
    QRadioButton* rdgAtivosAtivo;    // value 1
    QRadioButton* rdgAtivosInativo;  // value 0
    TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe = nullptr;

    int ValorAtivos() const;
    void Reabre();
    void rdgAtivosClick();

    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
};
