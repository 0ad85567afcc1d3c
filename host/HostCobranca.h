#pragma once

#include <QStringList>

class KorvuHost;

// The collection files of the boleto engine: a collection return file read into titles, with
// the collection report printed and saved as PDF in the --saida folder.
int CmdCobranca(KorvuHost& host, const QStringList& args);
