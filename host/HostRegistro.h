#pragma once

#include <QStringList>

class KorvuHost;

// Registration of a receivable's boleto with the registration service through the module (the
// receivables' path): the service's identifier, its state and the stored PDF's path are printed.
int CmdRegistro(KorvuHost& host, const QStringList& args);
