#pragma once

// The rules of a payable's attachment files, as functions of their inputs: the name a stored file
// takes when it is written to be opened, and which kinds of file open without a question.

#include <QString>
#include <QStringList>

// The extension of a stored file's name, with its dot ("nota.rev.pdf" -> ".pdf"); empty when the
// name has none or what follows its last dot is not a plain extension (letters and digits only).
QString ExtensaoAnexo(const QString& nomeArquivo);

// The name the file takes in the private folder: the stored name without its extension (every
// occurrence of it), each blank and each of " % * , . / : < > ? \ | and control characters made
// '_', then the extension: "nota fiscal.rev.pdf" -> "nota_fiscal_rev.pdf", "a.pdf.pdf" -> "a.pdf",
// "../../x.sh" -> "______x.sh". It never holds a separator or "..", so it stays inside the
// folder; an empty name becomes "anexo".
QString NomeArquivoAnexo(const QString& nomeArquivo);

// The kinds that open without a question: pdf, png, jpg, txt, xml, xlsx, docx, odt, csv.
const QStringList& TiposDocumentoAnexo();
bool AnexoDocumento(const QString& nomeArquivo);

// The question asked before a file of another kind is shown; the file is then never run, only
// its folder is opened.
QString PerguntaAnexoNaoDocumento(const QString& nomeArquivo);
