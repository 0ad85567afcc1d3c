/*
 * Prepares folders of mode 0700 and writes files through a temporary beside the target.
 * PastaPrivadaDoAjuste chooses a folder and PastaPrivada creates or checks it; the writers do not
 * check it themselves, so a caller that needs a private folder asks for it first. Both writers
 * share GravaTemporarioPrivado: GravaArquivoPrivado then renames over the target, while
 * GravaArquivoPrivadoNovo looks for a free name.
 */
#include "platform/core/ArquivoPrivado.h"

#include "platform/core/Ansi.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The cause of the last failed call, in the user's words ("disco cheio", "permissão negada").
QString Erro() { return CausaErroArquivo(errno); }

}  // namespace

QString PastaPrivadaDoAjuste(const QString& Ajuste, const QString& Subpasta, const QString& Nome)
{
    QString pasta = DeploymentSetting(Ajuste);
    if (pasta.isEmpty())
        pasta = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(QStringLiteral("korvu/") + Subpasta);
    return PastaPrivada(pasta, Nome);
}

QString PastaPrivada(const QString& Pasta, const QString& Nome)
{
    // Also drops a trailing slash, which would make lstat follow a link instead of showing it.
    const QString pasta = QDir::cleanPath(QDir(Pasta).absolutePath());
    const QByteArray nativo = QFile::encodeName(pasta);
    struct stat st {};
    if (::lstat(nativo.constData(), &st) != 0) {
        // Missing parents get the default permissions; just the last folder is made 0700. A
        // failure here shows up in the mkdir below.
        QDir().mkpath(QFileInfo(pasta).absolutePath());
        // EEXIST is accepted because another process may have made the folder since the first
        // lstat; the second one examines what is there now.
        if (::mkdir(nativo.constData(), 0700) != 0 && errno != EEXIST)
            throw Exception(QStringLiteral("Não foi possível criar a pasta %1 \"%2\": %3").arg(Nome, pasta, Erro()));
        if (::lstat(nativo.constData(), &st) != 0)
            throw Exception(QStringLiteral("Não foi possível criar a pasta %1 \"%2\": %3").arg(Nome, pasta, Erro()));
    }
    if (!S_ISDIR(st.st_mode))
        throw Exception(QStringLiteral("A pasta %1 \"%2\" não é uma pasta (um atalho ou um arquivo está no lugar dela).").arg(Nome, pasta));
    if (st.st_uid != ::geteuid())
        throw Exception(QStringLiteral("A pasta %1 \"%2\" pertence a outro usuário.").arg(Nome, pasta));
    // An existing folder of this user with wider rights, such as 0755, is narrowed rather than
    // refused.
    if ((st.st_mode & 0777) != 0700 && ::chmod(nativo.constData(), 0700) != 0)
        throw Exception(QStringLiteral("Não foi possível restringir a pasta %1 \"%2\": %3").arg(Nome, pasta, Erro()));
    return pasta;
}

namespace {

// The bytes in a new 0600 file beside `Caminho`; answers its name.
QByteArray GravaTemporarioPrivado(const QString& Caminho, const QByteArray& Conteudo)
{
    QByteArray modelo = QFile::encodeName(Caminho) + ".XXXXXX";
    // mkstemp replaces the X's in place, so from here on modelo holds the real name.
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
    // Taken before close and unlink can change errno.
    QString erro = ok ? QString() : Erro();
    // Some file systems report a delayed write error only at close, so it counts as a failed
    // write.
    if (::close(fd) != 0 && ok) {
        ok = false;
        erro = Erro();
    }
    if (!ok) {
        ::unlink(modelo.constData());
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(Caminho, erro));
    }
    return modelo;
}

}  // namespace

void GravaArquivoPrivado(const QString& Caminho, const QByteArray& Conteudo)
{
    const QByteArray modelo = GravaTemporarioPrivado(Caminho, Conteudo);
    if (::rename(modelo.constData(), QFile::encodeName(Caminho).constData()) != 0) {
        const QString erro = Erro();
        ::unlink(modelo.constData());
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(Caminho, erro));
    }
}

QString GravaArquivoPrivadoNovo(const QString& Pasta, const QString& Nome, const QByteArray& Conteudo)
{
    const QFileInfo info(Nome);
    // With "boleto.pdf" the suffix is ".pdf" and the base "boleto", so the second name tried is
    // "boleto-2.pdf".
    const QString sufixo = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString base = info.suffix().isEmpty() ? Nome : Nome.left(Nome.size() - sufixo.size());
    const QString primeiro = QDir(Pasta).filePath(Nome);
    // The bytes are written once, before the search; each try below is just a rename of the
    // finished file.
    const QByteArray modelo = GravaTemporarioPrivado(primeiro, Conteudo);
    const QString temporario = QFile::decodeName(modelo);
    try {
        for (int n = 1; n < 10000; ++n) {
            const QString caminho = n == 1 ? primeiro : QDir(Pasta).filePath(base + u'-' + QString::number(n) + sufixo);
            // False means the name is taken and the next number is tried; any other failure
            // throws, and the temporary is removed on the way out.
            if (RenomeiaSemSubstituir(temporario, caminho))
                return caminho;
        }
    } catch (...) {
        ::unlink(modelo.constData());
        throw;
    }
    ::unlink(modelo.constData());
    throw Exception(QStringLiteral("Não há nome livre para o arquivo \"%1\" na pasta \"%2\".").arg(Nome, Pasta));
}
