#pragma once

#include <QStringList>

class KorvuHost;

// The payment-file jobs of the host: the list of electronic payments, and the remittance of
// one payment through the export its bank names.
int CmdPagamentos(KorvuHost& host);
int CmdRemessa(KorvuHost& host, const QStringList& args);
