#include "platform/data/TransacaoNaPrimeiraGravacao.h"

#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct TPendente {
    QString oQue;
    bool esperando = false;  // begun, the write lock not yet taken
    int aviso = -1;          // the announcement's file while the lock is held
};

QHash<const TDatabase*, TPendente>& pendentes()
{
    static QHash<const TDatabase*, TPendente> p;
    return p;
}

// A server engine blocks no other clerk for a long transaction: it has no folder and no announcement.
QString arquivoAviso(TEngine* handle)
{
    const QString pasta = handle ? handle->Folder() : QString();
    if (pasta.isEmpty())
        return {};
    return QDir(pasta).filePath(QStringLiteral(".korvu-gravacao-longa.lock"));
}

// The announcement: the text in the file and a lock of its first byte, held through the open
// file (a killed process lets it go with its files).
int anuncia(TEngine* handle, const QString& oQue)
{
    const QString caminho = arquivoAviso(handle);
    if (caminho.isEmpty())
        return -1;
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    struct flock trava {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    trava.l_start = 0;
    trava.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &trava) != 0) {
        ::close(fd);
        return -1;
    }
    const QByteArray texto = oQue.toUtf8();
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, texto.constData(), size_t(texto.size()), 0) != texto.size()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

void IniciaTransacaoNaPrimeiraGravacao(TDatabase& db, const QString& oQue)
{
    db.Open();
    if (db.InTransaction())
        db.StartTransaction();  // refuses as any second transaction
    TPendente& p = pendentes()[&db];
    p.oQue = oQue;
    p.esperando = true;
}

bool TransacaoPendente(const TDatabase& db)
{
    const auto it = pendentes().constFind(&db);
    return it != pendentes().constEnd() && it->esperando;
}

void ComecaTransacaoPendente(TDatabase& db)
{
    const auto it = pendentes().find(&db);
    if (it == pendentes().end() || !it->esperando)
        return;
    it->esperando = false;
    try {
        db.Handle()->Begin();
    } catch (...) {
        it->esperando = true;  // the screen's transaction still waits for a write that can be made
        throw;
    }
    it->aviso = anuncia(db.Handle(), it->oQue);
}

bool TransacaoNaPrimeiraGravacaoAberta(const TDatabase& db) { return pendentes().contains(&db); }

void ConcluiTransacaoNaPrimeiraGravacao(TDatabase& db)
{
    if (!pendentes().contains(&db))
        return;
    if (!TransacaoPendente(db) && db.Handle() && db.Handle()->InTransaction()) {
        // The entry goes first: the database's own commit is refused while it is there.
        const TPendente p = pendentes().take(&db);
        try {
            db.Handle()->Commit();
        } catch (...) {
            pendentes().insert(&db, p);
            throw;
        }
        if (p.aviso >= 0)
            ::close(p.aviso);
        return;
    }
    EncerraTransacaoPendente(db);
}

void DesfazTransacaoNaPrimeiraGravacao(TDatabase& db)
{
    if (!pendentes().contains(&db))
        return;
    const TPendente p = pendentes().take(&db);
    if (!p.esperando && db.Handle() && db.Handle()->InTransaction()) {
        try {
            db.Handle()->Rollback();
        } catch (...) {
        }
    }
    if (p.aviso >= 0)
        ::close(p.aviso);
}

void EncerraTransacaoPendente(TDatabase& db)
{
    const auto it = pendentes().find(&db);
    if (it == pendentes().end())
        return;
    if (it->aviso >= 0)
        ::close(it->aviso);
    pendentes().erase(it);
}

QString QuemReservaBanco(TEngine* handle)
{
    const QString caminho = arquivoAviso(handle);
    if (caminho.isEmpty())
        return {};
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct flock trava {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    trava.l_start = 0;
    trava.l_len = 1;
    QString oQue;
    if (::fcntl(fd, F_OFD_GETLK, &trava) == 0 && trava.l_type != F_UNLCK) {
        char texto[256];
        const ssize_t n = ::pread(fd, texto, sizeof texto, 0);
        oQue = n > 0 ? QString::fromUtf8(texto, int(n)).trimmed() : QString();
    }
    ::close(fd);
    return oQue;
}

QString MensagemBancoReservado(TEngine* handle, const QString& textoDoMotor, EDatabaseError::TClasse classe)
{
    // each engine words its own refusal (what it locks differs); an announced long write names itself
    return handle ? handle->LockedMessage(textoDoMotor, classe, QuemReservaBanco(handle)) : textoDoMotor;
}
