#pragma once

// The warning that a bank's or account's nosso-número range is used up or about to be.

#include <QString>
#include <QVariant>

// True when the range of the bank (numbering per bank) or account (per account) is exhausted;
// the user is warned in a window either way. Never raises.
bool VerificarFaixaNossoNumero(double codigoBanco, double seqNumeroConta);
void MostrarMensagemNossoNumero(const QString& texto, double seqNumeroConta);
QVariant DecodeVariant(const QVariant& valor, const QVariant& comparado, const QVariant& igual, const QVariant& diferente);
