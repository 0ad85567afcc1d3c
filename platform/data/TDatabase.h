#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>

class TDataSet;
class TEngine;

// A database component: a named connection that queries find by DatabaseName
// (matched without regard to case). It either opens a connection of its own from its
// parameters, through the driver registered under DriverName, or adopts an open handle
// that another component owns (the host's connection). The handle is the connection's engine
// (TEngine): SQLite or a server, the component and its queries work the same.
class TDatabase : public QObject {
    Q_OBJECT
public:
    using TDriverOpen = std::function<TEngine*(const QStringList& params)>;
    using TDriverClose = std::function<void(TEngine*)>;

    explicit TDatabase(QObject* owner = nullptr);
    ~TDatabase() override;

    QString DatabaseName;
    QString DriverName = QStringLiteral("ORACLE");
    QStringList Params;  // name=value lines
    bool LoginPrompt = false;
    QString SessionName = QStringLiteral("Default");
    std::function<void(TDatabase* sender)> AfterConnect;

    bool Connected() const { return handle_ != nullptr; }
    void Open();    // connects with its own parameters when it has no handle
    void Close();   // closes its datasets; lets go of an adopted handle, closes an own one

    // Adopting a handle is not a connect: AfterConnect does not run.
    void SetHandle(TEngine* handle);
    TEngine* Handle() const { return handle_; }

    // Parameter value of a name=value line, matched without regard to case.
    QString ParamValue(const QString& name) const;

    // A transaction of the caller's own. Commit and Rollback refuse while a TTransactionGuard of
    // the connection is open: that transaction is the guard's opener's to end.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    int OpenGuards() const;  // guards of this connection not yet ended

    void CloseDataSets();

    // The server's clock on this connection (SYSDATE, the routines' and triggers' dates), shared
    // by every component on the handle; a test sets a fixed or shifted one, an empty function
    // goes back to the machine's. Throws EDatabaseError when not connected.
    void SetServerClock(std::function<QDateTime()> clock);
    QDateTime ServerNow() const;

    static TDatabase* FindDatabase(const QString& name);
    static void RegisterDriver(const QString& driverName, TDriverOpen open, TDriverClose close);

    // Used by datasets to register themselves.
    void AttachDataSet(TDataSet* ds);
    void DetachDataSet(TDataSet* ds);

    // Runs one statement of the engine without results; throws EDatabaseError.
    void ExecDirect(const QString& sql);

    // Locks rows of a table for the rest of the caller's transaction (TEngine::LockRows): what a
    // check reads after it, its write changes, and no other clerk comes between. A transaction
    // that waits for its first write takes the write lock first. Refused outside a transaction.
    void LockRows(const QString& table, const QString& keyColumn, const QList<qint64>& keys);

private:
    TEngine* handle_ = nullptr;
    bool ownsHandle_ = false;
    QList<TDataSet*> datasets_;
};

// The one transaction guard. Outside a transaction it begins one; inside an open one it takes a
// savepoint, so that its failure undoes only its own writes. Commit ends what this guard opened
// (the transaction, or its savepoint, whose writes then belong to the enclosing transaction);
// destroyed without Commit it rolls that back. Guards end in the reverse order of their opening.
// While a guard is open the transaction is its opener's: TDatabase::Commit and Rollback, and a
// COMMIT or ROLLBACK statement of a query, cannot end it (a statement's ends its own savepoint).
class TTransactionGuard {
public:
    explicit TTransactionGuard(TDatabase& db);
    ~TTransactionGuard();
    TTransactionGuard(const TTransactionGuard&) = delete;
    TTransactionGuard& operator=(const TTransactionGuard&) = delete;
    void Commit();
    // True when this guard began the transaction, false when it is a savepoint in another's.
    bool Owner() const { return nivel_ == 0; }

private:
    TDatabase& db_;
    TEngine* handle_;
    int nivel_ = 0;  // 0: the guard began the transaction; n: savepoint n of the connection
    bool done_ = false;
};
