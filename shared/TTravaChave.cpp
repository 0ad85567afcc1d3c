#include "shared/TTravaChave.h"

#include "platform/core/Ansi.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

QString TTravaChave::PastaDoBanco()
{
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!db || !db->Handle())
        return QString();
    const char* arquivo = sqlite3_db_filename(db->Handle(), "main");
    if (!arquivo || !*arquivo)
        return QString();
    return QFileInfo(QFile::decodeName(arquivo)).absolutePath();
}

TTravaChave::TTravaChave(const QString& conjunto, qint64 chave, const QString& oQue, int esperaMs)
{
    QString pasta = PastaDoBanco();
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    const QString arquivo = QDir(pasta).filePath(QStringLiteral(".korvu-%1.lock").arg(conjunto));
    fd_ = ::open(QFile::encodeName(arquivo).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw Exception(QStringLiteral("%1 não pôde ser reservado em %2: %3.").arg(oQue, arquivo, CausaErroArquivo(errno)));
    // A lock of the open file (not of the process): two locks of one process on one key wait
    // for each other too, and closing another descriptor of the file releases nothing.
    struct flock trava {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    trava.l_start = off_t(chave < 0 ? 0 : chave);
    trava.l_len = 1;
    QElapsedTimer relogio;
    relogio.start();
    while (::fcntl(fd_, F_OFD_SETLK, &trava) != 0) {
        const int erro = errno;
        if (erro != EAGAIN && erro != EACCES && erro != EINTR) {
            ::close(fd_);
            throw Exception(QStringLiteral("%1 não pôde ser reservado em %2: %3.").arg(oQue, arquivo, CausaErroArquivo(erro)));
        }
        if (relogio.elapsed() >= esperaMs) {
            ::close(fd_);
            throw Exception(QStringLiteral("%1 está em andamento em outro processo há mais de %2 segundos. Nada foi feito;"
                                           " tente novamente quando ele terminar.")
                                .arg(oQue)
                                .arg(esperaMs / 1000));
        }
        QThread::msleep(50);
    }
}

TTravaChave::~TTravaChave()
{
    if (fd_ >= 0)
        ::close(fd_);  // closing the file releases its locks
}
