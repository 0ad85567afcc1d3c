#pragma once

// The line-and-column dialogs of the cheque layout: each edits, in the bank row of the list
// (nothing is saved here: the bank record form's save stores the row), the printer line and
// column where one item of the cheque starts; the year's also the digits of the year, the due
// date's also its caption.

#include "framework/C_Form.h"

class TDBComboBox;
class TDBEdit;
class TDBSpinEdit;
class TQuery;

class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
    Q_OBJECT
public:
    TDBSpinEdit* DuvuviDBSpinEdit1;  // "Linha"
    TDBSpinEdit* DuvuviDBSpinEdit2;  // "Coluna"

    void FormShow() override;
    // The value still being typed goes into the row before the dialog closes.
    void B_SairClick() override;

protected:
    TF_Detalhe_Banco_Cheque(QWidget* parent, TQuery* banco, const char* nome, const QString& titulo, const char* linha,
                            const char* coluna);
    QWidget* areaExtra_;  // under the two spin edits, for the dialogs with one more setting
    bool focaLinha_ = true;
};

class TF_Detalhe_Banco_Cheque_Valores : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Valores(QWidget* parent, TQuery* banco);
};

class TF_Detalhe_Banco_Cheque_Extenso : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Extenso(QWidget* parent, TQuery* banco);
};

class TF_Detalhe_Banco_Cheque_Extenso2 : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Extenso2(QWidget* parent, TQuery* banco);
};

class TF_Detalhe_Banco_Cheque_Nominal : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Nominal(QWidget* parent, TQuery* banco);
};

class TF_Detalhe_Banco_Cheque_Data : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Data(QWidget* parent, TQuery* banco);
};

class TF_Detalhe_Banco_Cheque_Ano : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Ano(QWidget* parent, TQuery* banco);
    TDBComboBox* DBLookupComboBox1;  // ANO_QUANTIDADE_CASAS, from Q_Caracteres
    TQuery* Q_Caracteres;
    void FormShow() override;
};

class TF_Detalhe_Banco_Cheque_Vencimento : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque_Vencimento(QWidget* parent, TQuery* banco);
    TDBEdit* DbDescricao;  // DESCRICAO_VENCIMENTO
};
