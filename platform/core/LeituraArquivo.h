#pragma once

#include <QByteArray>
#include <QString>

// Reading a whole file that a user names as input (a bank's return file): what every such reader
// refuses lives here, so that each refuses the same way.

// The bytes of the file at `caminho`, refused with a message in Portuguese when it is not a
// regular file (a folder, a device such as /dev/zero, a pipe: nothing is read from it, and a pipe
// is not waited on) or holds more than `limite` bytes. `descricao` names the file in the
// messages: "de retorno" gives "O arquivo de retorno X ...".
QByteArray LeArquivoRegular(const QString& caminho, qint64 limite, const QString& descricao);

// The largest return or collection file a reader takes, in bytes: the deployment setting
// RETORNO_TAMANHO_MAXIMO_MB (megabytes), by default 256 MB, far above any real return
// (a return of 100,000 payments of 240 positions has 24 MB).
qint64 TamanhoMaximoArquivoRetorno();
