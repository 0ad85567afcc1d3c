#pragma once

#include <QString>
#include <QStringList>

class KorvuHost;

// What the suite's host does before its sending form: a new electronic payment of the company's
// account at a bank, with every open payable whose modality goes through that bank and that no
// payment holds yet (approved or needing no approval), dated the server's day.
struct TNovoPagamento {
    int Pagamento = 0;  // SEQUENCIAL_PAGAMENTO of the new payment
    int Numero = 0;     // its number in the account
    int Itens = 0;
};
// Raises Exception (Portuguese) when the company has no account with electronic-payment
// parameters at the bank, or no open payable of the bank is left to pay.
TNovoPagamento NovoPagamentoDoBanco(const QString& database, int empresa, int banco);

// "novo-pagamento --banco N": the same from the command line.
int CmdNovoPagamento(KorvuHost& host, const QStringList& args);
