#pragma once

#include "framework/C_DetailGrid5.h"

class QCheckBox;
class QDateEdit;
class QTextEdit;

// The collection follow-up of a title: a row of the detail form's comment query (comentario, a
// rich text, and DATA_PROX_OCORRENCIA, the next follow-up date), opened with NovoRegistro or
// AlteraRegistro. The box "Próximo Acompanhamento em" switches the date on and off.
class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Acompanhamento_Titulo_Receber(QWidget* parent = nullptr);
    ~TF_Acompanhamento_Titulo_Receber() override;

    QTextEdit* cxDBRichEdit1;       // comentario ("Comentários")
    QCheckBox* CheckBox1;           // "Próximo Acompanhamento em"
    QDateEdit* cxDBDateEdit1;       // DATA_PROX_OCORRENCIA

    void FormShow() override;
    void CheckBox1Click();
    void Grava() override;

private:
    void mostraData(bool habilitada);
};
