#pragma once

// The check digits of a bank account by its bank's published rule, and the refusal of an account
// row whose stored digits disagree with it. The account row is checked where it is written: the
// database refuses the insert or the change (a trigger on KORVU_FIN.CONTA_CORRENTE calls
// KORVU_FIN.VERIFICA_DIGITOS_CONTA, on both engines), and boleto issuing asks again before a
// boleto of the account is made.

#include <QString>

class TEngine;

namespace suitedb {

// Banco do Brasil (modulo 11, weights 2 to 9 from the right, 10 written X), Santander (agency,
// "00" and account of 8 under the weights 9731 0097 1319 73, units of each product), Caixa
// (agency, operation and account of 11 under 8765432 98765432, the sum times ten modulo 11),
// Bradesco (modulo 11, weights 2 to 7 for the account and 2 to 5 for the agency, P for a
// remainder of 1), Itaú (the modulo-10 digit of agency and account). Empty for a bank, or a
// part, that has no rule here.
struct TDigitosConta {
    QString Agencia;
    QString Conta;
    bool ContaAceitaZeroNoLugarDeP = false;  // Bradesco writes a remainder of 1 as P or as 0
};
TDigitosConta DigitosContaBanco(int banco, const QString& agencia, const QString& conta);

// The refusal of an account whose stored digits disagree with its bank's rule, naming the bank
// and the digit the rule gives; empty when they agree. An agency digit left empty is not checked
// (most banks print none); an account digit is.
QString DivergenciaDigitosConta(int banco, const QString& nomeBanco, const QString& agencia, const QString& digitoAgencia,
                                const QString& conta, const QString& digitoConta);

void RegisterDigitosConta(TEngine* db);

}  // namespace suitedb
