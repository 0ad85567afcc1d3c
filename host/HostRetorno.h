#pragma once

#include <QStringList>

class KorvuHost;

// The return-file job of the host: reads a bank's payment return file through the export the
// bank row names, prints the review, and with --processar applies it.
int CmdRetorno(KorvuHost& host, const QStringList& args);
// The screen of the same job, for the window's menu.
void AbreTelaRetorno(KorvuHost& host, int codigoBanco);
