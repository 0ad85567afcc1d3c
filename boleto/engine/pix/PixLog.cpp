/*
 * Masks credentials in log text and appends timestamped lines to a log file. The two functions are
 * independent: PixGravarArquivoLog writes Linha as given, so masking has to come before it.
 */
#include "boleto/engine/pix/PixLog.h"

#include "platform/core/SysUtils.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

QString PixMascararSegredos(const QString& Linha, const QList<QByteArray>& Segredos)
{
    QString r = Linha;
    const QString asteriscos = QStringLiteral("********");
    for (const QByteArray& s : Segredos) {
        // An empty value would match at every position, and a very short one would blot out
        // ordinary text.
        if (s.size() < 4)
            continue;
        r.replace(QString::fromUtf8(s), asteriscos);
        // A secret "a+b/c" also appears in URLs and forms as "a%2Bb%2Fc", which the plain
        // replacement misses.
        r.replace(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(s))), asteriscos);
    }
    // Group 1 keeps the line break, so only the header's own line is replaced.
    static const QRegularExpression cabecalho(
        QStringLiteral("(^|[\\r\\n])[ \\t]*(Authorization|x-sandbox-token|Proxy-Authorization)[ \\t]*:[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption);
    r.replace(cabecalho, QStringLiteral("\\1\\2: ") + asteriscos);
    static const QRegularExpression formulario(
        QStringLiteral("(client_secret|access_token|refresh_token|password)=[^&\\s]*"), QRegularExpression::CaseInsensitiveOption);
    r.replace(formulario, QStringLiteral("\\1=") + asteriscos);
    // Escapes are consumed in pairs, so a \" inside a value does not end the match early.
    static const QRegularExpression json(
        QStringLiteral("\"(client_secret|access_token|refresh_token|id_token|password)\"\\s*:\\s*\"(?:[^\"\\\\]|\\\\.)*\""),
        QRegularExpression::CaseInsensitiveOption);
    r.replace(json, QStringLiteral("\"\\1\":\"") + asteriscos + u'"');
    return r;
}

void PixGravarArquivoLog(const QString& Arquivo, const QString& Linha)
{
    if (Arquivo.isEmpty())
        return;
    const QByteArray caminho = QFile::encodeName(Arquivo);
    // O_APPEND places each write at the current end of the file; the mode 0600 counts only on
    // creation.
    const int fd = ::open(caminho.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray linha = (FormatDateTime(QStringLiteral("dd/mm/yy hh:nn:ss:zzz"), QDateTime::currentDateTime())
                              + QStringLiteral(" - ") + Linha + QStringLiteral("\r\n")).toUtf8();
    qsizetype escrito = 0;
    // write() may take fewer bytes than asked, so the loop resumes at the remainder; an error
    // leaves the line cut.
    while (escrito < linha.size()) {
        const ssize_t n = ::write(fd, linha.constData() + escrito, size_t(linha.size() - escrito));
        if (n <= 0)
            break;
        escrito += n;
    }
    ::close(fd);
}
