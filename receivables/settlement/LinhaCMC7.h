#pragma once

#include <QString>

// The CMC7 line printed at the foot of a Brazilian cheque, as the cheque reader delivers it:
// three fields between the separators < > : (and Ç ç from some readers),
//   <BBBAAAAD<CCCNNNNNNT>DKKKKKKKKKKD:
// 30 digits once stripped: bank (1-3), agency (4-7), clearing code (9-11), cheque number (12-17),
// type (18), account (20-29). The FEBRABAN layout places the three modulus-10 check digits
// across the groups: position 8 (the end of the first group) checks positions 9-18, position 19
// (the start of the third group) checks positions 1-7 and position 30 checks positions 20-29.
// The separators go with RemoveSeparadoresCMC7 (shared/U_KORVU.h).

// The parts the cheque takes, by fixed positions; a shorter line gives shorter or empty parts.
struct TCamposCMC7 {
    QString Banco;         // 1-3
    QString Agencia;       // 4-7
    QString NumeroCheque;  // 12-17
    QString Conta;         // 24-29, the account's last six digits
    QString Linha;         // the whole stripped line
};
TCamposCMC7 CamposCMC7(const QString& linhaSemSeparadores);

// Why a stripped line is not a cheque's CMC7 (the message names the field), empty when it is.
QString ConfereLinhaCMC7(const QString& linhaSemSeparadores);

// The modulus-10 check digit of a text of digits (weights 2, 1, 2 … from the right, the digits
// of each product added).
int DigitoModulo10CMC7(const QString& digitos);
