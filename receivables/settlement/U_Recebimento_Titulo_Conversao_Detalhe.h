#pragma once

#include "framework/C_DetailGrid2.h"

class QLabel;
class TDBEdit;

// One new title of a conversion, over the conversion dialog's list of new titles: number,
// branch and company, species, agent, collection species, commitment, bank, dates, value, fine,
// interest, discount, currency, expenses, bank number and remark. Saving writes the title (its
// own transaction, or the goods return's); the commitment must belong to a group of revenues or
// non-operating items.
class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* parent = nullptr);

    int plano_contas_unificado = 0;

    TDBEdit* DBEdit1;   // number
    QLabel* DBText1;    // key
    TDBEdit* DBEdit2;   // customer
    QLabel* Label30;
    TDBEdit* DBEdit11;  // branch
    QLabel* Label_Local;
    TDBEdit* DBEdit30;  // company
    QLabel* Label42;
    TDBEdit* DBEdit12;  // species
    QLabel* Label_Especie;
    TDBEdit* DBEdit16;  // agent
    TDBEdit* DBEdit8;   // collection species
    TDBEdit* DBEdit3;   // commitment
    QLabel* Label4;
    TDBEdit* DBEdit27;  // bank
    QLabel* Label36;
    TDBEdit* DBEdit_Emissao;
    TDBEdit* DuvuviDBDateTimeEdit2;  // original due date
    TDBEdit* DuvuviDBDateTimeEdit3;  // due date
    TDBEdit* DBEdit_Valor;
    TDBEdit* DBEdit_Multa;
    TDBEdit* DBEdit_Mora;
    TDBEdit* DBEdit7;     // discount (percent)
    TDBEdit* DBDateEdit4; // discount until
    TDBEdit* DBEdit13;    // currency index
    TDBEdit* DBEdit9;     // expenses
    TDBEdit* DBEdit_Banco;  // bank number of the title
    TDBEdit* DBMemo1;     // remark
    QLabel* Label_Origem;

    void FormShow() override;
    void Grava() override;
    void DuvuviDBDateTimeEdit2Exit();
    void DBEdit11Exit();
    void DBEdit30Exit();
    void DBEdit12Exit();
    void DBEdit27Exit();
};
