#pragma once

#include "framework/C_Form.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TQuery;

// The parts of a title number around the company's instalment separator: the formatted number
// F is the number with "/" read as "-" and "-" as the separator; the prefix is the text before
// the first separator, the instalment the text after it (up to a second one, after which comes
// the suffix), "1" when empty. A number without the separator is all instalment.
struct TPartesNumeroTitulo {
    QString Prefixo;
    QString Parcela;
    QString Sufixo;
};
TPartesNumeroTitulo PartesNumeroTitulo(const QString& numero, const QString& separador);

// The value split into n shares of whole cents, the remainder on the last; the shares sum to
// the value exactly.
QList<Currency> DivideEmParcelas(Currency valor, int n);

// Due dates of the instalments after the first: with a period, each one period after the one
// before (from the original due date); without ("Fixo"), every one on the original due date.
QList<QDate> VencimentosParcelas(const QDate& vencimentoOriginal, int quantidade, int diasPrazo, bool projecaoDias);

// A refusal of the series (a title settled, invoiced, awaiting approval, a number already used):
// told to the clerk as a warning, nothing written.
class EParcelamentoRecusado : public Exception {
public:
    using Exception::Exception;
};

// The series of the stored title chave: the title keeps the first share and quantidade - 1 new
// titles follow, diasPrazo apart from the original due date (projecaoDias) or all on it. Read,
// checked and written in one transaction, which the engine's write lock keeps whole against
// another workstation; a refusal raises EParcelamentoRecusado with nothing written. Returns the
// key of the last new title.
double GeraParcelasReceber(double chave, int quantidade, int diasPrazo, bool projecaoDias);

// Turns the title being edited into a series of instalments: the title itself is the first,
// with its share of the value, and each further instalment is a new title copying it, with the
// next instalment number, its own due date and its share; the shares sum to the title's value.
// The whole series is written in one transaction (nothing on a failure); the new keys go into
// key list 33.
class TF_GerarParcelasContasReceber : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasReceber(QWidget* parent = nullptr);
    ~TF_GerarParcelasContasReceber() override;

    QLabel* Label1;
    QLineEdit* Edit1;              // number of instalments ("Parcelas")
    QButtonGroup* DuvuviRadioGroup1;  // 0 "Fixo", 1 "Projeção Dias"
    QRadioButton* rbFixo;
    QRadioButton* rbProjecao;
    QLabel* Label2;
    QLineEdit* Edit2;              // days between instalments ("Prazo")
    QLabel* Label3;                // the original due date (mode "Fixo")
    QLabel* Label4;                // "Valor Parcela"
    QLabel* Label7;                // what each instalment carries for the quantity typed
    QToolButton* B_OK;

    // The title: the current row of the list record. When it is being edited or inserted it is
    // saved first through Grava (the detail form's save; without one, posted and applied).
    TQuery* MainTable = nullptr;
    std::function<void()> Grava;
    // The key of the last instalment created; 0 when shown and after a failure.
    double v_new_sequencial = 0;

    void FormShow() override;
    void DuvuviRadioGroup1Click();
    void Edit1Exit();
    void B_OKClick();
    void MostraValorParcela();

private:
    int quantidade();
    void geraSerie(int quantidade);
};
