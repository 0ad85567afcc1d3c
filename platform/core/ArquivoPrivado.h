#pragma once

#include <QByteArray>
#include <QString>

// Folders and files of the user's own: boleto PDFs, printer-port files, merged PDFs.

// Creates the folder when missing (0700) and makes sure it is private: a folder, not a link
// or a file, owned by this user, 0700. `Nome` names it in the messages ("dos boletos",
// "de impressão"). Raises when it cannot be made private.
QString PastaPrivada(const QString& Pasta, const QString& Nome);
// The private folder of one kind of the user's files: the deployment setting `Ajuste` (KORVU_<Ajuste>)
// when set, else korvu/<Subpasta> in the user's cache folder; made private as PastaPrivada does.
QString PastaPrivadaDoAjuste(const QString& Ajuste, const QString& Subpasta, const QString& Nome);

// Writes the bytes to Caminho through a temporary file of the same folder, created 0600 and
// renamed over it: a reader sees the old file or the whole new one, never a part of it.
void GravaArquivoPrivado(const QString& Caminho, const QByteArray& Conteudo);

// Writes the bytes as a new file of the folder (0600) named `Nome`, or "nome-2.ext", "nome-3.ext"
// ... when the name is taken: an existing file (or a link) is never replaced. Answers the path.
QString GravaArquivoPrivadoNovo(const QString& Pasta, const QString& Nome, const QByteArray& Conteudo);
