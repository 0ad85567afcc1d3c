#pragma once

// Fields of the collection files. Records are built with the bank files' record builder
// (TRegistroRemessa: every field at its positions, nothing shifted) and the payment files'
// blanks, zeros, cents and dates; the text and number fields are the engine's FormatarCampo
// (trimmed, upper case, accents folded, cut to the field), as the banks' collection layouts
// ask. A return line is read field by field with messages that name the line and positions.

#include "payments/remittance/CampoRemessa.h"
#include "payments/remittance/RegistroRemessa.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

namespace Cobranca {

using Remessa::Brancos;
using Remessa::Centavos;
using Remessa::Zeros;

QString Z(QStringView x, int n);   // right-aligned, "0" on the left, the last n kept
QString L(QStringView x, int n);   // left-aligned, blanks on the right, the first n kept
QString LZ(QStringView x, int n);  // left-aligned, "0" on the right
QString R(QStringView x, int n);   // right-aligned, blanks on the left
// Dates and times; an unset one is written as zeros.
QString DataDDMMAAAA(const QDate& data);
QString DataDDMMAA(const QDate& data);
QString HoraHHMMSS(const QDateTime& momento);
// Whole days from de to ate in n digits; a count with more digits than the field is refused.
QString Dias(const QDate& de, const QDate& ate, int n, const QString& campo);

// A record of a return file that no reader takes, as the component lists it: its line number,
// what it is, and its text without the trailing blanks.
QString RegistroNaoLido(int numero, const QString& oque, const QString& linha);

// One line of a return file, for reading its fields.
class TCobLinha {
public:
    TCobLinha(const QString& linha, int numero) : linha_(linha), numero_(numero) {}

    QString Campo(int de, int ate) const;         // as it stands
    QString Aparado(int de, int ate) const;       // blanks trimmed
    int Inteiro(int de, int ate) const;           // digits; blank or other signs refused
    int InteiroOuZero(int de, int ate) const;     // a blank field is 0
    Currency Valor(int de, int ate) const;        // cents with two implied decimals
    Currency ValorOuZero(int de, int ate) const;  // blanks trimmed first; a blank field is 0
    QDate DataDDMMAAAA(int de, int ate) const;    // zeros or blanks: no date
    QDate DataDDMMAA(int de, int ate) const;      // yy above 69 is 19yy, else 20yy

private:
    [[noreturn]] void Invalido(int de, int ate, const QString& oque) const;
    QString linha_;
    int numero_;
};

}  // namespace Cobranca
