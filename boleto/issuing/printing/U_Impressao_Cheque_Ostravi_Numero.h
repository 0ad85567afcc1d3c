#pragma once

#include "framework/C_Filter.h"

class QSpinBox;

// Asks the number of the first text copy of the cheques.
class TF_Impressao_Cheque_Ostravi_Numero : public TFilter {
public:
    explicit TF_Impressao_Cheque_Ostravi_Numero(QWidget* parent = nullptr);
    ~TF_Impressao_Cheque_Ostravi_Numero() override;

    QSpinBox* DuvuviSpinEdit1;  // "Cópia"
};
