/*
 * Prepares output folders and reserves output files by trying the operations on the file system
 * itself. A folder is made absolute, created when missing and proved writable with a short-lived
 * file. A reservation creates an empty file under a time-stamped name, and the guard object
 * deletes it on destruction unless the job marked it as kept. Failures are raised as Exception
 * with the cause in the text.
 */
#include "host/HostSaida.h"

#include "platform/core/Ansi.h"
#include "platform/core/Exception.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

QString PreparaPastaSaida(const QString& pasta, const QString& onde)
{
    const QString caminho = QDir::cleanPath(QDir(pasta.isEmpty() ? QDir::currentPath() : pasta).absolutePath());
    const QFileInfo info(caminho);
    if (info.exists() && !info.isDir())
        throw Exception(QStringLiteral("A pasta de saída %1 não é uma pasta (um arquivo está no lugar dela). Nada foi gravado;"
                                       " informe uma pasta em %2.")
                            .arg(caminho, onde));
    if (!info.exists() && !QDir().mkpath(caminho)) {
        // Saved at once, because the file checks below may change errno before the message is
        // built.
        const int erro = errno;
        QString acima = QFileInfo(caminho).absolutePath();
        // Climbs to the nearest ancestor that exists, to tell a file in the way from other causes.
        // For /a/b/c/d with /a/b a file, it passes /a/b/c and stops at /a/b, which the message
        // then names. The second condition ends the climb at the root, whose parent is itself.
        while (!QFileInfo::exists(acima) && acima != QFileInfo(acima).absolutePath())
            acima = QFileInfo(acima).absolutePath();
        throw Exception(QStringLiteral("Não foi possível criar a pasta de saída %1: %2. Nada foi gravado; informe uma pasta em %3.")
                            .arg(caminho,
                                 QFileInfo(acima).isDir() ? CausaErroArquivo(erro) : QStringLiteral("%1 é um arquivo, não uma pasta").arg(acima),
                                 onde));
    }
    // Only a file made in it tells whether this user can write there.
    QByteArray modelo = QFile::encodeName(QDir(caminho).filePath(QStringLiteral(".korvu-teste-XXXXXX")));
    // mkstemp writes the name it chose into this buffer, so the same buffer serves to unlink the
    // file afterwards.
    const int fd = ::mkstemp(modelo.data());
    if (fd < 0)
        throw Exception(QStringLiteral("Não é possível gravar na pasta de saída %1: %2. Nada foi gravado; informe outra pasta em %3.")
                            .arg(caminho, CausaErroArquivo(errno), onde));
    ::close(fd);
    ::unlink(modelo.constData());
    return caminho;
}

TUsoPastaSaida UsoPastaSaida(const QString& comando)
{
    if (comando == u"remessa" || comando == u"cobranca" || comando == u"boletos" || comando == u"duplicatas")
        return TUsoPastaSaida::AtualOuInformada;
    if (comando == u"boleto" || comando == u"registro")
        return TUsoPastaSaida::SoInformada;
    return TUsoPastaSaida::NaoUsa;
}

QString ReservaArquivoSaida(const QString& pasta, const QString& base, const QString& extensao)
{
    // Taken once, so that the attempts differ only in their number: base-20261215-201345, then the
    // same with -2, -3 and so on up to -9999.
    const QString carimbo = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n < 10000; ++n) {
        const QString nome = base + u'-' + carimbo + (n > 1 ? u'-' + QString::number(n) : QString()) + extensao;
        const QString caminho = QDir(pasta).filePath(nome);
        // Exclusive and without following a link: a name that anything holds is passed over.
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return caminho;
        }
        // Only a taken name is worth another attempt. A missing folder or a denied permission
        // would fail for every number, so it is raised at once.
        if (errno != EEXIST)
            throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2. Nada foi gravado.").arg(caminho, CausaErroArquivo(errno)));
    }
    throw Exception(QStringLiteral("Não há nome livre para o arquivo %1 na pasta %2.").arg(base + extensao, pasta));
}

TArquivoSaida::~TArquivoSaida()
{
    if (!mantido_)
        QFile::remove(caminho_);
}
