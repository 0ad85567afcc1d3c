#pragma once

#include <QByteArray>
#include <QString>

// The raw printer port: bytes that go to the printer as they are (control codes included).
// Where they go is a deployment setting, never a command line:
//   "impressora_porta"  a device or file path (/dev/usb/lp0, /dev/lp0, a file): written directly;
//   "impressora_fila"   else, a queue of the print spooler, sent with `lp -d <fila> -o raw`;
//   neither             the spooler's default printer, with `lp -o raw`.
// Throws Exception with a Portuguese text when the port or the spooler refuses the bytes; when
// it returns, the printer's side has accepted them.
void EnviaPortaImpressora(const QByteArray& dados);

// The user's private folder for print files (created with access for the user alone).
QString PastaPrivadaImpressao();

// Writes a print file there (replacing it) and returns its full path.
QString GravaArquivoImpressao(const QString& nome, const QByteArray& dados);
