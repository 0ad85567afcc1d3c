#pragma once

// The warning that a bank's or account's nosso-número range is used up or about to be.

#include "framework/C_Form5.h"

#include <QString>
#include <QVariant>

class QLabel;

// The window of the warning: the message in red, a note on how to stop it, "&Ok".
class TF_MensagemNossoNumero : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MensagemNossoNumero(QWidget* parent = nullptr);
    ~TF_MensagemNossoNumero() override;

    QLabel* lblMensagem;
    QLabel* Label1;
    QVariant SeqNumeroConta;  // the account the warning is about
};

// True when the range of the bank (numbering per bank) or account (per account) is exhausted;
// the user is warned in a window either way. Never raises.
bool VerificarFaixaNossoNumero(double codigoBanco, double seqNumeroConta);
// Shows the warning window modally; a run without a screen tells it through the dialog service.
void MostrarMensagemNossoNumero(const QString& texto, const QVariant& seqNumeroConta);
QVariant DecodeVariant(const QVariant& valor, const QVariant& comparado, const QVariant& igual, const QVariant& diferente);
