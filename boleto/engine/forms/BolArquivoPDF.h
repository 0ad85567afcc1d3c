#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Where boleto PDFs are written: a folder of the user's own (BOLETO_PDF_DIR, else
// ~/.cache/korvu/boletos), created 0700, never the shared temporary folder. Files are 0600.

// The folder, created when missing; raises when it cannot be made private (a link, another
// owner, no rights).
QString BolPastaPDF();
// "Tit" + nosso número + document number + the digits of the moment's text + ".pdf", the two
// numbers without the characters that cannot stand in a file name (separators, dots and the
// like), so that the file always lies in the folder.
QString BolNomeArquivoPDF(const QString& NossoNumero, const QString& NumeroDocumento, const QDateTime& Momento);
