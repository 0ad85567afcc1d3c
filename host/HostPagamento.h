#pragma once

#include "shared/CicloItemPagamento.h"

#include <QString>
#include <QStringList>

class KorvuHost;

// What the suite's host does before its sending form: a new electronic payment of the company's
// account at a bank, with every modality row of the bank that may go into it (an open payable,
// approved or needing no approval, whose row no payment holds), dated the server's day. The
// payment item's life cycle makes it (CicloItemPagamento::NovoPagamento) on the host's database.
using TNovoPagamento = CicloItemPagamento::TNovoPagamento;
// Raises Exception (Portuguese) when the company has no account with electronic-payment
// parameters at the bank, or no open payable of the bank is left to pay.
TNovoPagamento NovoPagamentoDoBanco(const QString& database, int empresa, int banco);

// "novo-pagamento --banco N": the same from the command line.
int CmdNovoPagamento(KorvuHost& host, const QStringList& args);
