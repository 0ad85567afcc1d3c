#pragma once

#include "framework/C_Form.h"
#include "platform/core/Currency.h"

#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// "Detalhes Instrução": the complement and remark of the instruction being added to titles
// (the date is the server's and stays locked). OK checks the complement against the
// instruction's complement type and closes with mrOk; Cancel closes with mrCancel.
class TF_Instrucao_Titulo_Detalhe : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo_Detalhe(QWidget* parent = nullptr);
    ~TF_Instrucao_Titulo_Detalhe() override;

    QLineEdit* DBEdit_Complemento;
    QDateEdit* DBEdit_Data;
    QPlainTextEdit* DBMemo_Observacao;
    QToolButton* B_OK;
    QToolButton* B_Cancela;

    QVariant CodigoInstrucao;  // the instruction whose complement type the check reads
    QString TipoComplemento;   // read from the instruction on OK

    // Prepares the complement edit for an instruction: editable for one with complement ("D"
    // with a date mask), "." and locked without.
    void Prepara(const QVariant& codigoInstrucao, bool comComplemento, const QString& tipoComplemento);
    // A value complement given to titles of a goods return is a rebate: the smallest open value
    // of those titles (with the title's number) shows beside it, and OK refuses a rebate above it.
    void DefineAberto(Currency aberto, const QString& numeroTitulo);
    QLabel* lbAberto;
    QString Complemento() const;
    QString Observacao() const;

    void FormShow() override;
    void B_OKClick();
    void B_CancelaClick();

private:
    bool comAberto_ = false;
    Currency aberto_;
    QString numeroAberto_;
};
