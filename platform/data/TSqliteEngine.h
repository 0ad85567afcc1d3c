#pragma once

#include "platform/data/TEngine.h"

#include <memory>
#include <optional>

struct sqlite3;

// The embedded engine: one SQLite connection (the suite's schemas are files attached to it).
class TSqliteEngine : public TEngine {
public:
    // Opens (creating) the file as a connection used by one thread at a time, with the Oracle
    // built-ins of the dialect registered on it. Throws EDatabaseError with SQLite's text.
    static std::unique_ptr<TSqliteEngine> Open(const QString& file);
    // Takes over a connection opened elsewhere (it closes it).
    explicit TSqliteEngine(sqlite3* handle);
    ~TSqliteEngine() override;

    // The engine of a connection that one of these holds (a routine's call on it), or null.
    static TSqliteEngine* Of(sqlite3* handle);
    sqlite3* Handle() const { return db_; }
    // Calls `handler` every `steps` steps of a statement (a test slows statements down to widen a
    // race); a handler that returns non-zero interrupts it. A null handler removes it.
    void SetProgressHandler(int steps, int (*handler)(void*));
    // Steps a statement as a plain C program reads it, each column's bytes taken and no value made
    // of them: the floor a benchmark measures the module's reads against. Returns the rows read.
    int ReadRaw(const QByteArray& sql, qint64& bytes);

    QString Kind() const override { return QStringLiteral("sqlite"); }
    const OracleDialect::TSqlDialect& Dialect() const override;
    std::unique_ptr<TEngineStatement> Prepare(const QString& sql) override;
    void Execute(const QString& sql) override;
    qint64 Changes() const override;
    qint64 TotalChanges() const override;
    bool InTransaction() const override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    void Savepoint(const QString& name) override;
    void ReleaseSavepoint(const QString& name) override;
    void RollbackToSavepoint(const QString& name) override;
    QString Folder() const override;
    std::unique_ptr<TEngineLock> TryLock(const QString& conjunto, qint64 chave, const QString& pastaReserva) override;
    qint64 NextValue(const QString& sequence) override;
    void LockRows(const QString& table, const QString& keyColumn, const QList<qint64>& keys) override;
    void AdvanceSequence(const QString& sequence, qint64 minimum) override;
    bool WritesInOwnTransaction() const override { return true; }
    QString LockedMessage(const QString& textoDoMotor, EDatabaseError::TClasse classe, const QString& quemReserva) const override;
    void SetClock(std::function<QDateTime()> clock) override;
    // Inside a step of a statement, the time that statement's run took from the clock when it
    // first asked (every row of one run, and the routines it calls, see one time, as SYSDATE is
    // on the suite's server); elsewhere the clock.
    QDateTime Now() const override;

    // The time slot of the run whose step is under way (null between steps): a statement's step
    // begun outside any other lends its own, which its run keeps until it runs again.
    struct THoraDoPasso {
        explicit THoraDoPasso(const TSqliteEngine& motor, std::optional<QDateTime>& hora);
        ~THoraDoPasso();
        THoraDoPasso(const THoraDoPasso&) = delete;
        THoraDoPasso& operator=(const THoraDoPasso&) = delete;
        const TSqliteEngine& motor;
        bool externo;
    };

    struct TEscritas;
    // The statements put aside, ready to run again (see Prepare); a statement that outlives the
    // engine finds them gone.
    struct TGuardadas;

private:
    sqlite3* db_;
    TEscritas* escritas_ = nullptr;  // what the statement being prepared writes
    mutable std::optional<QDateTime>* horaDoPasso_ = nullptr;
    std::shared_ptr<TGuardadas> guardadas_;
};
