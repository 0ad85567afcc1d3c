#pragma once

#include "framework/C_Filter.h"

class QPlainTextEdit;
class TDataSet;

// The remark of the current instruction row (OBSERVACAO of Instrucao), shown read-only; a remark
// longer than 500 characters gets a vertical scroll bar.
class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo_Observacao_Instrucao() override;

    QPlainTextEdit* DBMemo1;
    TDataSet* Instrucao = nullptr;  // the detail form's instruction query

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};
