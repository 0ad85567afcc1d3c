#pragma once

#include "framework/C_DetailGrid2.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TDBEdit;
class TDataSet;

// The occurrence dialog of a payable ("Detalhes Ocorrências"): records one dated, typed event of
// the title in the detail form's occurrence list. The type decides the complement: a date, a text
// (prefilled with the title's number or bank number), or nothing to type. The dialog saves the
// event itself, through the record-detail protocol.
class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Ocorrencia() override;

    // The title row (the payables list's current row), set by the detail form.
    TDataSet* Titulo = nullptr;

    TDBEdit* DBDateEdit1;           // DATA
    TDBEdit* DBEdit1;               // ID_OCORRENCIA_PAGAR
    QToolButton* b_ocorrencia;
    QLabel* DBText1;                // DESCRICAO_OCORRENCIA
    QLineEdit* DuvuviMaskEdit1;     // the complement, copied into COMPLEMENTO
    QPlainTextEdit* DBMemo1;        // OBSERVACAO

    void FormShow() override;
    void B_NovoClick() override;
    void b_ocorrenciaClick();
    void DBEdit1Exit();
    void DuvuviMaskEdit1Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void gravaCampo(const char* campo, const QVariant& valor);
    void mostraDescricao();
    bool carregando_ = false;
};
