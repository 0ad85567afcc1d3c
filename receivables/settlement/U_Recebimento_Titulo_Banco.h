#pragma once

#include "framework/C_Filter.h"

#include <QDate>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TDBGrid;
class TQuery;
class TF_Recebimento_Titulo_Banco_Detalhe;
class TContaRecebimentoLiquidacao;

// Books the money of the prepared work lines (settlement types of kind 'B') as one movement of a
// bank account: the account, the bank history, the movement species, the document and the date;
// one MOVIMENTO_BANCARIO row and one RECEBIMENTO_TITULO row per title, committed together by OK
// (left in the goods return's transaction in return mode).
class TF_Recebimento_Titulo_Banco : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco(QWidget* parent = nullptr);

    QLineEdit* Edit3;  // account number
    QToolButton* b_conta;
    QLabel* Label12;  // account name
    QLabel* Label6;   // bank code
    QLabel* Label22;  // bank name
    QLabel* Label16;  // agency and account
    QLabel* Label11;  // agency name
    TContaRecebimentoLiquidacao* Conta;  // the account in Edit3
    QLineEdit* Edit5;  // bank history
    QToolButton* b_historico;
    QLabel* Label13;
    QLineEdit* Edit6;  // movement species
    QToolButton* b_especie;
    QLineEdit* Edit7;  // document
    QDateEdit* DateEdit1;
    QLabel* Label9;   // total
    QLabel* Label14;  // currency index
    QGroupBox* GroupBox1;
    TDBGrid* DBGrid1;
    QToolButton* b_modifica;
    QToolButton* b_exclui;
    TQuery* Q_Work_Recebimento;
    TF_Recebimento_Titulo_Banco_Detalhe* F_Detalhe;

    double seq_conta = 0;
    double seq_movimento_bancario = 0;
    QString operacao = QStringLiteral("N");
    // Set by the settlement form before it shows the dialog.
    bool devolucao = false;
    int filial = 0;
    int tipoBaixa = 0;
    bool gravado = false;  // OK booked the movement

    // Reads the type's account and history, reserves the key with generated numbering and lists
    // the lines; the settlement form calls it before it shows the dialog.
    void Prepara(const QDate& data, int historicoEmpresa, const QString& indice);
    bool Edit3Exit(bool doUsuario);
    void Edit5Exit(bool doUsuario);
    bool Edit7Exit();
    void b_contaClick();
    void b_historicoClick();
    void b_especieClick();
    void b_modificaClick();
    void b_excluiClick();
    void AtualizaTotal();
    void B_OKClick() override;

private:
    void reabreLinhas();
    bool geraDocSequencial() const;
};
