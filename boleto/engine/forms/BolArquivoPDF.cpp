#include "boleto/engine/forms/BolArquivoPDF.h"

#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Erro() { return QString::fromLocal8Bit(std::strerror(errno)); }

bool Permitido(QChar c)
{
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return false;
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|.");
    return !proibidos.contains(c);
}

QString SemProibidos(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (Permitido(c))
            r += c;
    return r;
}

}  // namespace

QString BolPastaPDF()
{
    QString pasta = DeploymentSetting(QStringLiteral("BOLETO_PDF_DIR"));
    if (pasta.isEmpty())
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/korvu/boletos");
    pasta = QDir::cleanPath(QDir(pasta).absolutePath());
    const QByteArray nativo = QFile::encodeName(pasta);
    struct stat st {};
    if (::lstat(nativo.constData(), &st) != 0) {
        QDir().mkpath(QFileInfo(pasta).absolutePath());
        if (::mkdir(nativo.constData(), 0700) != 0 && errno != EEXIST)
            throw Exception(QStringLiteral("Não foi possível criar a pasta dos boletos \"%1\": %2").arg(pasta, Erro()));
        if (::lstat(nativo.constData(), &st) != 0)
            throw Exception(QStringLiteral("Não foi possível criar a pasta dos boletos \"%1\": %2").arg(pasta, Erro()));
    }
    if (!S_ISDIR(st.st_mode))
        throw Exception(QStringLiteral("A pasta dos boletos \"%1\" não é uma pasta (um atalho ou um arquivo está no lugar dela).").arg(pasta));
    if (st.st_uid != ::geteuid())
        throw Exception(QStringLiteral("A pasta dos boletos \"%1\" pertence a outro usuário.").arg(pasta));
    if ((st.st_mode & 0777) != 0700 && ::chmod(nativo.constData(), 0700) != 0)
        throw Exception(QStringLiteral("Não foi possível restringir a pasta dos boletos \"%1\": %2").arg(pasta, Erro()));
    return pasta;
}

QString BolNomeArquivoPDF(const QString& NossoNumero, const QString& NumeroDocumento, const QDateTime& Momento)
{
    QString digitos;
    for (QChar c : DateTimeToStr(Momento))
        if (c.isDigit())
            digitos += c;
    return QStringLiteral("Tit") + SemProibidos(NossoNumero) + SemProibidos(NumeroDocumento) + digitos + QStringLiteral(".pdf");
}

void BolGravarArquivoPrivado(const QString& Caminho, const QByteArray& Conteudo)
{
    const QByteArray destino = QFile::encodeName(Caminho);
    QByteArray modelo = destino + ".XXXXXX";
    const int fd = ::mkstemp(modelo.data());  // created 0600
    if (fd < 0)
        throw Exception(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(Caminho, Erro()));
    bool ok = true;
    qsizetype escrito = 0;
    while (ok && escrito < Conteudo.size()) {
        const ssize_t n = ::write(fd, Conteudo.constData() + escrito, size_t(Conteudo.size() - escrito));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            escrito += n;
    }
    QString erro = ok ? QString() : Erro();
    if (::close(fd) != 0 && ok) {
        ok = false;
        erro = Erro();
    }
    if (ok && ::rename(modelo.constData(), destino.constData()) != 0) {
        ok = false;
        erro = Erro();
    }
    if (!ok) {
        ::unlink(modelo.constData());
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(Caminho, erro));
    }
}
