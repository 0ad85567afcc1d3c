#pragma once

#include "framework/C_Form.h"

class QDateEdit;
class QRadioButton;
class QToolButton;
class TDBGrid;
class TQuery;
class TF_Impressao_Cheque_Ostravi;

// Adds cheques of the form's account to its list: those not printed yet, or those printed in a
// period (for a reprint).
class TF_Impressao_Cheque_Adiciona_Ostravi : public TF_Single_Form {
public:
    explicit TF_Impressao_Cheque_Adiciona_Ostravi(TF_Impressao_Cheque_Ostravi* cheques);
    ~TF_Impressao_Cheque_Adiciona_Ostravi() override;

    QRadioButton* RB_NaoImpressos;
    QRadioButton* RB_Impressos;
    QDateEdit* DataInicial;
    QDateEdit* DataFinal;
    QToolButton* b_executa;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    TDBGrid* DBGrid1;
    TQuery* Q_Movimento;

    void TipoClick();
    void b_executaClick();
    void B_OKClick();

private:
    TF_Impressao_Cheque_Ostravi* cheques_;
};
