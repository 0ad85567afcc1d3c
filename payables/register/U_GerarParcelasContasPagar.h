#pragma once

#include "framework/C_Form.h"
#include "payables/register/RegrasParcelasPagar.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QGroupBox;
class QToolButton;
class TF_Titulo_Pagar_Detalhe;

// What a split of a payable asks: the title (saved), how many instalments (its own included),
// the rule of their due dates and whether they are forecasts of a local company.
struct TParcelamentoPagar {
    QVariant Titulo;  // SEQUENCIAL_TITULO_PAGAR
    int Parcelas = 0;
    TRegraVencimentoPagar Regra = rvProjecaoDias;
    QDate Inicio;       // the due date the rule counts from
    int Intervalo = 0;  // days between instalments ("Projeção Dias")
    int Dia = 0;        // day of the month ("Dia Fixo")
    bool Previsao = false;
    QString Local;  // the forecasts' local company, as typed
    QDate Emissao;  // the forecasts' issue date
    // The detail's check of the title's cost distribution, asked once the value is known.
    std::function<void()> ConfereDistribuicao;
};

// The box a refusal of the split sends the clerk back to.
enum class TCampoParcelamentoPagar { Parcelas, Local, Emissao, Inicio, Intervalo, Dia };

// A split refused before anything is written: the text, its kind of message and the box.
class EParcelamentoPagarRecusado : public Exception {
public:
    EParcelamentoPagarRecusado(const QString& texto, TMsgDlgType tipo, TCampoParcelamentoPagar campo);
    TMsgDlgType Tipo;
    TCampoParcelamentoPagar Campo;
};

struct TParcelasPagarGeradas {
    double Ultima = 0;     // the key of the last new instalment
    QString UltimoNumero;  // and its number
    Currency Primeira;     // the title's own share
};

// Splits the title into instalments: the title keeps the first share, the others are copies of
// it numbered on from its number, due by the rule, each with its share of the value (or, for a
// title of an incoming invoice, copies up to what the invoice still lacks), of its charges and
// of its cost rows. The title's life cycle is asked first, and again inside the one transaction
// with the title locked (ERecusaMovimento, nothing written); what the request or the title
// refuses raises EParcelamentoPagarRecusado.
TParcelasPagarGeradas GeraParcelasPagar(const TParcelamentoPagar& pedido);

// "Gerar Parcelas Contas Pagar": splits the title open in the payable detail into installments.
// The title itself is the first installment; the others are copies of it numbered on from its
// number, due by the chosen rule, each with its share of the value (the shares add up to the
// title's value, the remainder on the last) and its share of each cost row. Everything (the
// title's new value, the copies and the cost rows) is written in one transaction: nothing on a
// failure or a refusal.
class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(QWidget* parent = nullptr);
    ~TF_GerarParcelasContasPagar() override;

    // The detail whose title is split (set by the detail that creates the generator).
    TF_Titulo_Pagar_Detalhe* Detalhe = nullptr;

    QLineEdit* Edit1;           // "Parcelas": the number of installments, the title's own included
    QLabel* Label4;             // "Valor Parcela"
    QLabel* Label7;             // the value of an installment
    QGroupBox* DuvuviRadioGroup1;  // due-date rule
    QList<QRadioButton*> RegrasVencimento;  // "Data Fixa", "Dia Fixo", "Projeção Dias"
    QLineEdit* cxDateEdit1;     // start date ("Data Fixa")
    QLabel* Label2;
    QLineEdit* edtDiaFixo;      // day of the month ("Dia Fixo")
    QLabel* Label3;
    QLineEdit* Edit2;           // interval in days ("Projeção Dias", default "30")
    QLabel* Label9;
    QGroupBox* cxRadioGroup1;   // origin of the installments
    QRadioButton* rbManterOrigem;  // "Manter Origem"
    QRadioButton* rbPrevisao;      // "Previsão"
    QFrame* Panel2;
    QLineEdit* EditEmpresaLocal;   // "Local"
    QToolButton* B_Local;
    QLabel* Label10;
    QLineEdit* cxDateEdit2;        // "Emissão" of forecast installments
    QLabel* Label5;                // the contract-value block (hidden from the detail)
    QLabel* Label6;
    QLabel* Label8;
    QLabel* DBText1;
    QToolButton* B_OK;             // "&OK": generates

    QString v_numero_titulo;       // number of the installment being generated
    double v_new_sequencial = 0;   // key of the last installment generated; 0 after a failure

    void FormShow() override;
    void Edit1Exit();
    // "Valor Parcela": the share of each installment for the number typed (the last one's when
    // it takes the remainder).
    void MostraValorParcela();
    // What the incoming invoice still lacks: its total less all its titles (0 without an invoice).
    static Currency RestoNotaEntrada(const QVariant& nota);
    void DuvuviRadioGroup1Click();
    void cxRadioGroup1Click();
    void B_LocalClick();
    void EditEmpresaLocalExit();
    void B_OKClick();

    // The chosen due-date rule (0 "Data Fixa", 1 "Dia Fixo", 2 "Projeção Dias").
    int RegraVencimento() const;
    void SetRegraVencimento(int regra);

private:
    QDate DataDigitada(QLineEdit* edit) const;
};
