#pragma once

#include <QStringList>

class KorvuHost;

// The printing exports run on the demo data: boletos on the banks' pre-printed forms and the
// duplicatas, each into a PDF (matrix-printer jobs) or a byte file (printer-port output) in the
// --saida folder.
int CmdBoletos(KorvuHost& host, const QStringList& args);
int CmdDuplicatas(KorvuHost& host, const QStringList& args);

// Opens the cheque-printing form (modal, after the clock check) in the window.
void AbreImpressaoCheques(KorvuHost& host);
