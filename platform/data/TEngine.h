#pragma once

#include "platform/core/Exception.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>

class TRowStore;
namespace OracleDialect {
class TSqlDialect;
}

// One prepared statement of an engine. Parameters and columns count from 1 and 0 as the engine's
// own API does; a failure throws EDatabaseError with its class.
class TEngineStatement {
public:
    virtual ~TEngineStatement();

    virtual int ParameterCount() const = 0;
    // The name of parameter i without its prefix (":NOME" -> "NOME", "?1" -> "1").
    virtual QString ParameterName(int i) const = 0;
    // An empty text binds null, as the suite's database takes it.
    virtual void Bind(int i, const QVariant& value) = 0;

    // The next row (true) or the end of the run (false).
    virtual bool Step() = 0;
    // Ready to run again, its parameters cleared; it holds no read lock after this.
    virtual void Reset() = 0;
    // True once when the engine prepared the statement again since the last call (its columns
    // are then those of the new schema).
    virtual bool Recompiled() = 0;
    // True when running it writes nothing.
    virtual bool ReadOnly() const = 0;
    // True when what it writes is only the connection's own work tables (TEMP tables), through
    // no routine of the suite: no other connection shares them, so it takes no database lock.
    virtual bool WritesOnlyOwnTables() const { return false; }

    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int i) const = 0;
    virtual QByteArray ColumnDeclaredType(int i) const = 0;  // null for an expression
    // qint64, double, QString, QByteArray or null.
    virtual QVariant Value(int i) const = 0;
    // The row's columns, in order, into the store's row being added (one call a row: a query
    // reads over a million cells a job).
    virtual void AddRow(TRowStore& store) const = 0;
};

// A lock of one key held across every process that works on the same database, until the object goes.
class TEngineLock {
public:
    virtual ~TEngineLock();
};

// The lock of a key as a byte of the set's lock file in a folder (".korvu-<conjunto>.lock"), held
// through the open file: a process killed while holding it lets it go with its files. Null when
// another holds it; throws Exception ("file: cause") when the file cannot be used. The embedded
// engine's locks, and those of a process without a database.
std::unique_ptr<TEngineLock> TravaEmArquivo(const QString& pasta, const QString& conjunto, qint64 chave);

// A connection to the suite's database on one engine: what the data layer, the database routines,
// the demo data and the tests ask of the database, whichever engine holds it. The database
// component (TDatabase) adopts one; the host passes it to the module as the connection's handle.
class TEngine {
public:
    virtual ~TEngine();

    // "sqlite" or "postgresql": the engine's name, as a test or a message shows it. What differs
    // between the engines is asked of the engine (below) and of its dialect, never of its name.
    virtual QString Kind() const = 0;
    // The SQL the engine runs of the suite's Oracle text (SqliteDialect.h, PostgresDialect.h).
    virtual const OracleDialect::TSqlDialect& Dialect() const = 0;

    virtual std::unique_ptr<TEngineStatement> Prepare(const QString& sql) = 0;
    // Runs text of one or more statements without rows (set-up scripts, BEGIN, SAVEPOINT ...).
    virtual void Execute(const QString& sql) = 0;
    // The rows the last statement that wrote changed; those of every statement of the connection.
    virtual qint64 Changes() const = 0;
    virtual qint64 TotalChanges() const = 0;

    virtual bool InTransaction() const = 0;
    // Begins a transaction; where the engine has one lock for every writer it is taken here,
    // where waiting for it cannot deadlock.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual void Savepoint(const QString& name) = 0;
    virtual void ReleaseSavepoint(const QString& name) = 0;
    virtual void RollbackToSavepoint(const QString& name) = 0;

    // The folder of the database's files ("" for a server or a database in memory).
    virtual QString Folder() const = 0;

    // A lock of key `chave` of set `conjunto` ("registro-boleto", "remessa") shared by every
    // process on the database; null when another holds it (the caller waits and asks again).
    // `pastaReserva` is where an engine that keeps its locks in files keeps them when the database
    // has no folder. Throws Exception when the lock cannot be asked for at all.
    virtual std::unique_ptr<TEngineLock> TryLock(const QString& conjunto, qint64 chave, const QString& pastaReserva) = 0;

    // The next value of a sequence of the suite ("SQ_PAGAMENTO", with or without its schema).
    virtual qint64 NextValue(const QString& sequence) = 0;
    // The sequence moved on so that it never gives `minimum` or less (keys given by hand, the
    // demo's); never back. Throws "ORA-02289" for a sequence the database has not.
    virtual void AdvanceSequence(const QString& sequence, qint64 minimum) = 0;

    // Whether a statement that writes outside a transaction is put in a transaction of its own,
    // which waits for the engine's one lock of every writer (SQLite); a server locks rows, and its
    // statement outside a transaction is a transaction already.
    virtual bool WritesInOwnTransaction() const = 0;
    // The clerk's text of a refusal because another connection holds what a write needs, from the
    // engine's own text and its class; `quemReserva` is what an announced long write of another
    // workstation says of itself ("" when none does).
    virtual QString LockedMessage(const QString& textoDoMotor, EDatabaseError::TClasse classe, const QString& quemReserva) const = 0;

    // Locks, until the transaction ends, the rows of `table` ("KORVU_FIN.TITULO_PAGAR") whose
    // `keyColumn` is one of `keys`, so that no other connection writes them, or locks them, until
    // then; a key without a row locks nothing. Only inside a transaction (EDatabaseError outside
    // one). An engine with one lock for every writer holds it from its transaction's start, and
    // that lock is every row's; a server locks the rows, in the keys' order, so that two clerks
    // who lock overlapping rows never wait for each other. Names are the suite's identifiers.
    virtual void LockRows(const QString& table, const QString& keyColumn, const QList<qint64>& keys) = 0;

    // The server's clock (SYSDATE, the routines' and triggers' dates): the machine's unless a
    // test set one; an empty function goes back to the machine's. To whole seconds.
    virtual void SetClock(std::function<QDateTime()> clock);
    virtual QDateTime Now() const;

    // A statement kept prepared on the connection for the routines that run one text many times.
    // `emUso` is set while one runs: a routine called inside its own statement prepares another.
    struct TMantida {
        std::unique_ptr<TEngineStatement> instrucao;
        bool emUso = false;
    };
    TMantida& Kept(const QString& sql);
    // Lets go of the kept statements (before the connection closes).
    void ForgetKept();

    // The reading the routines may keep what they read for: inside one step of a statement
    // nothing that step reads changes (no other connection commits meanwhile, and this one writes
    // only by a statement that writes, which begins another reading), so a routine called several
    // times for one row reads once. Every step begun outside another step, every step of a
    // statement that writes and every Execute begin another; 0 outside any step, where nothing
    // may be kept. Readings are unique in the process, whichever connection made them.
    quint64 Reading() const { return steps_ > 0 ? reading_ : 0; }
    // An engine's statements mark their steps (a step that throws still ends).
    void StepBegins(bool readOnly)
    {
        if (steps_ == 0 || !readOnly)
            NewReading();
        ++steps_;
    }
    void StepEnds(bool readOnly)
    {
        --steps_;
        if (!readOnly)
            NewReading();
    }
    void NewReading();

private:
    int steps_ = 0;
    quint64 reading_ = 0;
    std::function<QDateTime()> relogio_;
    std::unordered_map<QString, TMantida> mantidas_;  // references stay valid while others are added
};
