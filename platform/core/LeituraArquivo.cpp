/*
 * Loads a whole file into memory, but only after checks made on the opened descriptor: the kind
 * first, then the size against the caller's limit. The read loop keeps to the same limit if the
 * file grows meanwhile. Failures leave as Exception, and the descriptor is closed before each
 * throw that follows a successful open.
 */
#include "platform/core/LeituraArquivo.h"

#include "platform/core/Ansi.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString causaLeitura(int erro) { return erro == ENOENT ? QStringLiteral("arquivo inexistente") : CausaErroArquivo(erro); }

QString tamanhoTexto(qint64 bytes)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

}  // namespace

qint64 TamanhoMaximoArquivoRetorno()
{
    bool ok = false;
    const qint64 mb = DeploymentSetting(QStringLiteral("RETORNO_TAMANHO_MAXIMO_MB")).trimmed().toLongLong(&ok);
    // Text that is no number, zero, a negative or more than 1048576 MB falls back to 256, which
    // gives 268435456 bytes.
    return (ok && mb > 0 && mb <= 1024 * 1024 ? mb : 256) * 1024 * 1024;
}

QByteArray LeArquivoRegular(const QString& caminho, qint64 limite, const QString& descricao)
{
    const QString nome = QStringLiteral("o arquivo %1 %2").arg(descricao, caminho);
    // Non-blocking, so that opening a pipe never waits for a writer; nothing is read before the
    // kind of the file is known.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw Exception(QStringLiteral("Não foi possível abrir %1: %2").arg(nome, causaLeitura(errno)));
    // Asking the descriptor rather than the path makes the answer hold for the very file that is
    // read below.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Kept before close, which may overwrite errno.
        const int erro = errno;
        ::close(fd);
        throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(nome, CausaErroArquivo(erro)));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        const QString tipo = S_ISDIR(st.st_mode)    ? QStringLiteral("é uma pasta")
                             : S_ISFIFO(st.st_mode) ? QStringLiteral("é um pipe")
                             : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? QStringLiteral("é um dispositivo")
                                                                          : QStringLiteral("não é um arquivo comum");
        throw Exception(QStringLiteral("O arquivo %1 %2 não pode ser lido: %3, não um arquivo. Informe o arquivo que o banco enviou.")
                            .arg(descricao, caminho, tipo));
    }
    // Only builds the exception, so that each caller can close the descriptor before throwing it.
    const auto grande = [&](qint64 tamanho) {
        return Exception(QStringLiteral("O arquivo %1 %2 tem %3, mais que os %4 que um arquivo desse tipo pode ter: não é um arquivo"
                                        " do banco. Nada foi lido (o limite é a configuração RETORNO_TAMANHO_MAXIMO_MB).")
                             .arg(descricao, caminho, tamanhoTexto(tamanho), tamanhoTexto(limite)));
    };
    if (st.st_size > limite) {
        ::close(fd);
        throw grande(st.st_size);
    }
    QByteArray bytes;
    // The spare byte leaves room for the read that reports the end: a 10-byte file gets 11, the
    // first read fills 10 and the next returns 0 without the buffer having to grow.
    bytes.resize(qsizetype(st.st_size) + 1);
    qint64 lidos = 0;
    for (;;) {
        if (lidos == bytes.size()) {
            // The file grew while it was read: still bounded by the limit.
            if (lidos > limite) {
                ::close(fd);
                throw grande(lidos);
            }
            // At least one byte is gained, since lidos is at most the limit here. The cap of limit
            // + 1 is enough to prove an excess without holding more of it.
            bytes.resize(qsizetype(qMin<qint64>(limite + 1, lidos * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, bytes.data() + lidos, size_t(bytes.size() - lidos));
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0) {
            const int erro = errno;
            ::close(fd);
            throw Exception(QStringLiteral("Não foi possível ler %1: %2").arg(nome, CausaErroArquivo(erro)));
        }
        if (n == 0)
            break;
        lidos += n;
    }
    ::close(fd);
    if (lidos > limite)
        throw grande(lidos);
    // Drops the unused tail, so the caller sees just the bytes that were read.
    bytes.resize(qsizetype(lidos));
    return bytes;
}
