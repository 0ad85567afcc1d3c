#pragma once

#include <QString>

#include <memory>

class TEngineLock;

// A lock of one key (a receivable title, for instance) held across every process that works on
// the same database, from the moment a job reads the key's state until it has stored what it
// did: two jobs of one key run one after the other, jobs of other keys never wait. The lock is
// the database engine's lock of the key (on SQLite the byte of the key in a lock file of the
// database folder, ".korvu-<conjunto>.lock"; on a server its own); a process killed while holding
// it lets it go, so no stale lock outlives a job.
class TTravaChave {
public:
    // Waits up to `esperaMs` for the lock, then refuses: `oQue` names the job in the message
    // ("O registro do boleto do título 2408").
    TTravaChave(const QString& conjunto, qint64 chave, const QString& oQue, int esperaMs = 120000);
    ~TTravaChave();
    TTravaChave(const TTravaChave&) = delete;
    TTravaChave& operator=(const TTravaChave&) = delete;

    // The folder of the database the module works on ("" before DBSync or in memory).
    static QString PastaDoBanco();

private:
    std::unique_ptr<TEngineLock> trava_;
};
