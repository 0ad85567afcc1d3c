#pragma once

// The codes a test builds from their parts with check digits of its own (the FEBRABAN rules as
// published), apart from the code under test; no module code, so any test program takes them.

#include <QDate>
#include <QString>

// The FEBRABAN boleto barcode: bank, currency 9, the check digit (modulo 11, weights 2 to 9 from
// the right, 0, 10 and 11 giving 1), the due-date factor, the amount (10 digits) and free field.
QString BarrasBoletoTeste(const QString& banco, const QString& fator, const QString& valor10, const QString& campoLivre);
QString BarrasBoletoTeste(const QString& banco, const QString& fator, qint64 centavos, const QString& campoLivre);
// The boleto's typeable line of a barcode: three fields with their modulo-10 digits, the barcode's
// check digit, the factor and the amount.
QString LinhaDigitavelTeste(const QString& barras);
// The modulo-10 digit of a text of digits (weights 2 and 1 from the right, products' digits summed).
int Dv10Teste(const QString& digitos);
// The barcode of a water bill (product 8, segment 2, the value in cents with its modulo-10 digit
// at position 4) and its typeable line (four blocks of 11, each with its modulo-10 digit).
QString BarrasContaTeste(qint64 centavos);
QString LinhaContaTeste(const QString& barras);
// The due-date factor of a boleto: days since 07/10/1997, restarting at 1000 on 22/02/2025.
QString FatorVencimentoTeste(const QDate& vencimento);
// The text of a line with the positions de..ate (1-based, inclusive) replaced.
QString TrocaPosicoesTeste(QString linha, int de, int ate, const QString& texto);
