#pragma once

#include "framework/C_DetailGrid2.h"

class QLabel;
class QToolButton;
class TDBEdit;

// One new title of a conversion, over the conversion dialog's list of new titles: number,
// branch and company, species, agent, collection species, commitment, bank, dates, value, fine,
// interest, discount, currency, expenses, bank number and remark. The coded fields have a search
// button (F3 in the field); the discount date is open while a discount is typed. Saving keeps
// the title in the conversion's list, written only with the conversion in its one transaction
// (a conversion given up or killed leaves no title behind); the commitment must belong to a group
// of revenues or non-operating items.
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
    QLabel* Label_Representante;
    TDBEdit* DBEdit8;   // collection species
    QLabel* Label_Especie_Cobranca;
    TDBEdit* DBEdit3;   // commitment
    QLabel* Label4;
    QLabel* Label_Empenho;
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
    QLabel* Label_Indice;
    TDBEdit* DBEdit9;     // expenses
    TDBEdit* DBEdit_Banco;  // bank number of the title
    TDBEdit* DBMemo1;     // remark
    QLabel* Label_Origem;

    QToolButton* b_Local;
    QToolButton* b_empresa;
    QToolButton* B_Especie;
    QToolButton* b_representante;
    QToolButton* b_empenho;
    QToolButton* b_Especie_Cobranca;
    QToolButton* b_banco;
    QToolButton* b_indice;

    void FormShow() override;
    void Grava() override;
    // Closing asks about this title's typing alone, never about the other new titles of the list.
    void FormClose(bool& CanClose) override;
    // Takes the current new title out of the list, after the question of every delete.
    void ExcluiNovoTitulo(TQuery* titulos);
    void DuvuviDBDateTimeEdit2Exit();
    void DBEdit11Exit();
    void DBEdit30Exit();
    void DBEdit12Exit();
    void DBEdit27Exit();
    void DBEdit16Exit();
    void DBEdit3Exit();
    void DBEdit8Exit();
    void DBEdit13Exit();
    // Entering the discount opens its date; entering the date without a discount clears it,
    // closes it and moves on to the expenses.
    void DBEdit7Enter();
    void DBDateEdit4Enter();

    void b_LocalClick();
    void b_empresaClick();
    void B_EspecieClick();
    void b_representanteClick();
    void b_empenhoClick();
    void b_Especie_CobrancaClick();
    void b_bancoClick();
    void b_indiceClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool emEdicao() const;
    // Runs the shared search over `sql` and puts the chosen row's column into the edit's field
    // (the row goes into edit first), then runs the field's exit handler.
    void pesquisaConversao(TDBEdit* edit, const QString& sql, bool palavra, int coluna, void (TF_Recebimento_Titulo_Conversao_Detalhe::*saida)());
};
