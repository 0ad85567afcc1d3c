/*
 * Polls for the lock of a key until it is won or the wait runs out, then holds it for the life of
 * the object. The engine of the database takes the lock; when there is no engine, a lock file in
 * the temporary folder stands in.
 */
#include "shared/TTravaChave.h"

#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace {

TEngine* motorDoBanco()
{
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    return db ? db->Handle() : nullptr;
}

}  // namespace

QString TTravaChave::PastaDoBanco()
{
    TEngine* motor = motorDoBanco();
    return motor ? motor->Folder() : QString();
}

TTravaChave::TTravaChave(const QString& conjunto, qint64 chave, const QString& oQue, int esperaMs)
{
    TEngine* motor = motorDoBanco();
    auto tenta = [&] { return motor ? motor->TryLock(conjunto, chave, QDir::tempPath()) : TravaEmArquivo(QDir::tempPath(), conjunto, chave); };
    QElapsedTimer relogio;
    relogio.start();
    // The lock is tried before the clock is read, so even a wait of 0 makes one attempt. Only a
    // busy key is tried again; an Exception ends the wait at once.
    for (;;) {
        try {
            trava_ = tenta();
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("%1 não pôde ser reservado em %2.").arg(oQue, e.Message));
        }
        if (trava_)
            return;
        if (relogio.elapsed() >= esperaMs)
            throw Exception(QStringLiteral("%1 está em andamento em outro processo há mais de %2 segundos. Nada foi feito;"
                                           " tente novamente quando ele terminar.")
                                .arg(oQue)
                                .arg(esperaMs / 1000));
        QThread::msleep(50);
    }
}

// Defined here because unique_ptr needs the complete TEngineLock type to delete it.
TTravaChave::~TTravaChave() = default;  // the engine lets the lock go
