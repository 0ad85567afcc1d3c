#pragma once

#include <QStringList>

class KorvuHost;
class TOpcoes;

// Boletos of receivables: the demo receivables one per line, and the generation of a title's
// boleto through the module (stored with the title), with the stored PDFs' paths printed.
int CmdTitulos(KorvuHost& host);
int CmdBoleto(KorvuHost& host, const QStringList& args);

// The folder the boletos are copied into: --saida wherever it stands (the host's option parser
// reads it), absolute; empty when not given.
QString PastaSaidaBoletos(KorvuHost& host, const TOpcoes& opcoes);
