#pragma once

// The cheque-printing form made for Ostravi: the account's cheques (bank movements of species
// 'CHE') listed from a work table of the form, numbered, printed on the bank's continuous cheque
// form in a matrix printer (fronts and backs), copied as text to the printer port, with the
// issued-cheques list and the payees' receipts.

#include "framework/C_Form.h"
#include "shared/TExtenso.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

class QLineEdit;
class QSpinBox;
class QToolButton;
class TDBGrid;
class TF_Impressao_Cheque_Modifica_Ostravi;
class TQuery;
class TRDprint;
class TRDprintSaida;

class TF_Impressao_Cheque_Ostravi : public TF_Single_Form {
public:
    explicit TF_Impressao_Cheque_Ostravi(QWidget* parent = nullptr);
    ~TF_Impressao_Cheque_Ostravi() override;

    QSpinBox* DuvuviSpinEdit1;   // bank code
    QToolButton* b_conta;
    QLineEdit* Edit2;            // bank name
    QLineEdit* Edit1;            // agency code
    QToolButton* SpeedButton3;
    QLineEdit* Edit3;            // agency name
    QLineEdit* DuvuviSpinEdit2;  // account number
    QToolButton* SpeedButton4;
    QLineEdit* Edit4;            // account name
    QToolButton* b_executa;
    QSpinBox* DuvuviSpinEdit3;   // "Inicial"
    QSpinBox* DuvuviSpinEdit4;   // "Final"
    TDBGrid* DBGrid1;
    QLineEdit* DBEdit1;          // "Valor Total"
    QToolButton* b_adiciona;
    QToolButton* b_modifica;
    QToolButton* b_exclui;
    QToolButton* B_Print;
    QToolButton* b_verso;
    QToolButton* SpeedButton1;   // copies
    QToolButton* b_relacao;
    QToolButton* SpeedButton2;   // receipts
    QToolButton* B_selecionar;

    TQuery* TB_Work_Cheque;      // the account's rows still to print, ordered
    TRDprint* RDprint1;
    TExtenso Extenso1;
    TF_Impressao_Cheque_Modifica_Ostravi* F_Modifica;  // the change dialog, owned by the form

    // Where the matrix printer's jobs go (default: the system's printer). Not owned.
    void SetSaidaImpressora(TRDprintSaida* saida);
    // The work table of this form, as a table of a FROM: its rows of the session's WORK_CHEQUE,
    // its own per form.
    const QString& TabelaTrabalho() const { return tabela_; }

    // State of the form.
    double SequencialContaCorrente = 0;
    double SequencialAgencia = 0;
    double NumeroCheque = 0;     // the running cheque number
    QString ChavesImpressas;     // movement keys handled by the last print, joined by ","

    // Handlers.
    void DuvuviSpinEdit1Exit();
    void Edit1Exit();
    void DuvuviSpinEdit2Exit();
    void b_contaClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void b_executaClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void B_selecionarClick();
    void B_PrintClick();
    void b_versoClick();
    void SpeedButton1Click();
    void b_relacaoClick();
    void SpeedButton2Click();

    void Imprime_Cheque();
    void Impressao_Verso();

    // Adds a movement of the account to the list (the add dialog's OK); false with the
    // message shown when it is listed already.
    bool AdicionaMovimento(double sequencialMovimento);

    struct TCheque {
        double SequencialMovimento = 0;
        QString Nominal;
        double Valor = 0;
        QDate Data;
    };
    // The cheques the print takes: the account's listed rows in list order, at most
    // "Final" - "Inicial" + 1 of them.
    QList<TCheque> SelecionaCheques() const;
    // The movement keys of the rows selected in the grid, in list order.
    QList<double> ChavesSelecionadas() const;

private:
    void criaTabelaTrabalho();
    void habilitaBotoes();
    void reabreLista();
    QString nomeBanco() const;

    int formulario_ = 0;  // the form's number in WORK_CHEQUE
    QString tabela_;
    QList<TCheque> selecionados_;  // the rows of the running print flow
    bool emFluxo_ = false;
    TRDprintSaida* saida_ = nullptr;
    std::unique_ptr<TRDprintSaida> saidaPadrao_;
};

// The form the last call of the export created (null once it is freed).
extern QPointer<TF_Impressao_Cheque_Ostravi> F_Impressao_Cheque_Ostravi;
