#pragma once

#include "framework/C_Form.h"

class QPlainTextEdit;

// The observation of one event of a payable ("Observação"), read-only, shown for one click on the
// occurrence list.
class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Ocorrencia() override;

    QPlainTextEdit* mObservacao;
};
