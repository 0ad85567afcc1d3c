#pragma once

#include <QStringList>

class KorvuHost;

// Boletos of receivables: the demo receivables one per line, and the generation of a title's
// boleto through the module (stored with the title), with the stored PDFs' paths printed.
int CmdTitulos(KorvuHost& host);
int CmdBoleto(KorvuHost& host, const QStringList& args);
