#include "platform/data/TEngine.h"

#include "platform/core/Ansi.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

class TTravaArquivo final : public TEngineLock {
public:
    explicit TTravaArquivo(int fd) : fd_(fd) {}
    ~TTravaArquivo() override { ::close(fd_); }  // closing the file releases its locks

private:
    int fd_;
};

}  // namespace

TEngineStatement::~TEngineStatement() = default;
TEngineLock::~TEngineLock() = default;
TEngine::~TEngine() = default;

void TEngine::SetClock(std::function<QDateTime()> clock) { relogio_ = std::move(clock); }

QDateTime TEngine::Now() const
{
    const QDateTime t = relogio_ ? relogio_() : QDateTime::currentDateTime();
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

TEngine::TMantida& TEngine::Kept(const QString& sql)
{
    // Texts made with values would keep growing: past a bound the idle ones go.
    if (mantidas_.size() > 2000 && mantidas_.find(sql) == mantidas_.end())
        std::erase_if(mantidas_, [](const auto& m) { return !m.second.emUso; });
    TMantida& m = mantidas_[sql];
    if (!m.instrucao)
        m.instrucao = Prepare(sql);
    return m;
}

void TEngine::ForgetKept() { mantidas_.clear(); }

void TEngine::NewReading()
{
    static std::atomic<quint64> leituras{0};
    reading_ = ++leituras;
}

std::unique_ptr<TEngineLock> TravaEmArquivo(const QString& pasta, const QString& conjunto, qint64 chave)
{
    const QString arquivo = QDir(pasta.isEmpty() ? QDir::tempPath() : pasta).filePath(QStringLiteral(".korvu-%1.lock").arg(conjunto));
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        throw Exception(QStringLiteral("%1: %2").arg(arquivo, CausaErroArquivo(errno)));
    // A lock of the open file (not of the process): two locks of one process on one key wait
    // for each other too, and closing another descriptor of the file releases nothing.
    struct flock trava {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    trava.l_start = off_t(chave < 0 ? 0 : chave);
    trava.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &trava) == 0)
        return std::make_unique<TTravaArquivo>(fd);
    const int erro = errno;
    ::close(fd);
    if (erro == EAGAIN || erro == EACCES || erro == EINTR)
        return nullptr;
    throw Exception(QStringLiteral("%1: %2").arg(arquivo, CausaErroArquivo(erro)));
}
