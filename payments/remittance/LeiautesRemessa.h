#pragma once
// The layout every payment file is checked against, chosen by the payment's bank and its
// LEIAUTE_PAGFOR. The table is fixed when the program is built: a rule in LeiautesRemessa.cpp
// gives the layout of the writer the bank register binds to its bank and layout (RegrasBanco.h's
// EscritoresPagamento, the one table of which bank has which writer), or a layout of its own;
// nothing registers or replaces a layout while jobs run.
#include "payments/remittance/U_LeiauteArquivoRemessa.h"

// The first matching rule wins: a bank with its layout text, a bank whatever its layout text,
// then a layout text whatever the bank. No match gives an unknown layout, which every line fails.
TLeiauteArquivoRemessa LeiauteArquivoRemessa(int codigoBanco, const QString& leiaute);
