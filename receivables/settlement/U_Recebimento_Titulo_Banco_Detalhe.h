#pragma once

#include "framework/C_Filter.h"
#include "receivables/settlement/LiquidacaoReceber.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class TNumEdit;

// One settlement line of one title: gross or net typed, the two increases and two discounts
// with their ledger accounts, the date and a remark, net = gross + increases − discounts. Its Tag
// tells the opener the outcome: 1 after "&Grava", 0 after "&Sair". Saving writes the work line
// back (AtualizaLinhaTrabalho); nothing is committed here.
class TF_Recebimento_Titulo_Banco_Detalhe : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(QWidget* parent = nullptr);

    QLabel* DBText1;  // species
    QLabel* DBText2;  // title number
    QLabel* DBText3;  // due date
    QLabel* DBText4;  // value
    QLabel* DBText5;  // open value
    QDateEdit* DuvuviDBDateTimeEdit1;
    QRadioButton* Radio_Bruto;
    QRadioButton* Radio_Liquido;
    TNumEdit* DBEdit1;   // gross
    TNumEdit* DBEdit6;   // net
    TNumEdit* DBEdit7;   // increase 1
    TNumEdit* DBEdit8;   // increase 2
    TNumEdit* DBEdit9;   // discount 1
    TNumEdit* DBEdit10;  // discount 2
    QLineEdit* DBEdit11;  // accounts of the four amounts
    QLineEdit* DBEdit12;
    QLineEdit* DBEdit13;
    QLineEdit* DBEdit14;
    QToolButton* b_ca1;  // their searches
    QToolButton* b_ca2;
    QToolButton* b_cd1;
    QToolButton* b_cd2;
    QLabel* Label22;  // their descriptions
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPlainTextEdit* DBMemo1;
    int Tag = 0;
    // Return mode (set by the opener): leaving discards a change without asking.
    bool devolucao = false;

    // Opens the dialog on the work line of a title; the branch gives the accounts and the
    // edit rights. Answers the Tag.
    int AlteraLinha(qint64 titulo, int filial, bool dataHabilitada);
    // Opens the dialog on a stored settlement row to change its ledger accounts only (the values
    // read-only); Grava writes them (committed in normal mode). Answers the Tag.
    int AlteraContas(const LiquidacaoReceber::TLiquidacaoGravada& gravada, int filial, bool devolucao);
    // The account search of one of the four fields (0 to 3: A1, A2, D1, D2).
    void PesquisaConta(int indice);

    void Atualiza_Valor();
    void B_OKClick() override;       // Grava
    void B_CancelaClick() override;  // Sair

private:
    LiquidacaoReceber::TLinhaBaixa linha() const;
    void mostraContas();
    bool alterada() const;
    int abre(const LiquidacaoReceber::TLinhaTrabalhoLida& lida, int filial);
    qint64 titulo_ = 0;
    int filial_ = 0;
    // Set while the dialog changes the accounts of a stored row.
    bool contas_ = false;
    bool devolucao_ = false;
    LiquidacaoReceber::TLiquidacaoGravada gravada_;
    // The line as it was opened, to tell whether leaving loses a change.
    LiquidacaoReceber::TLinhaBaixa aberta_;
    QDate dataAberta_;
    QString observacaoAberta_;
};
