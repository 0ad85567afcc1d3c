#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Check digits, due-date factor and field formatting shared by the barcode, the bank rules,
// the boleto forms and the collection files. Every check-digit routine takes digits as text; a
// character that is not a decimal digit raises Exception with the integer-conversion message.

// Modulo 10, weights 2, 1, 2, ... from the right, digits of the products added.
QString DigitoModulo10(QStringView Valor);
// Modulo 11, weights 2 .. Base from the right. Resto: the raw remainder "0".."10" instead of the digit.
QString DigitoModulo11(QStringView Valor, int Base = 9, bool Resto = false);
QString DigitoModulo11Base9(QStringView Valor);
// As DigitoModulo11, but remainder 0 gives 1 and remainder 1 gives 0.
QString DigitoModulo11Alternativo(QStringView Valor, int Base = 9, bool Resto = false);
// Weights 0, 1, 9, 7, 3, 1, 9, 7, ... from the left; at most 21 digits; the sum mod 10.
QString DigitoModulo10Pesos1973(QStringView Valor);

// The value of one decimal digit; any other character raises the integer-conversion error.
int DigitoDe(QChar c);

// Integer forms of the same arithmetic, for callers that go on computing with the result.
int Modulo10(QStringView Valor);                  // the check digit 0..9
int Modulo11Resto(QStringView Valor, int Base);   // the remainder 0..10
int Modulo11Digito(QStringView Valor, int Base);  // the check digit, 0 for remainders 0 and 1

// The due-date factor as plain decimal text. A null date (no due date) gives "0", which the
// barcode writes as 0000. From 2000-07-03 the factor runs from 1000 to 9999 and then starts again
// at 1000 (first restart 2025-02-22). A date before 1997-10-07 raises Exception.
QString FatorVencimento(const QDate& Data);
QString FatorVencimento(const QDateTime& Data);
int FatorVencimentoNumero(const QDate& Data);

// Fixed-width field: upper case, trimmed, accents folded, other signs blanked; numbers are
// normally right-aligned with '0', texts left-aligned with blanks. A fill character that is not
// a letter or digit becomes a blank.
QString FormatarCampo(QStringView Texto, int Tamanho, bool AlinharEsquerda, QChar Preenchimento);

// Edit-mask layout ("!000\.000\.000\-00;0; ", "00000-000;0; ").
QString AplicarMascara(QStringView Mascara, QStringView Valor);

// A number of 11 digits as a CPF (000.000.000-00), of 14 as a CNPJ (00.000.000/0000-00), whatever
// marks it was typed with; any other text as it stands.
QString MascaraDocumento(const QString& numero);

// Texto from its first "-" or non-zero digit to its end; empty when there is none.
QString ExtrairNumero(QStringView Texto);
