#pragma once

#include "platform/data/TEngine.h"

struct pg_conn;

// The server engine: one libpq connection to a PostgreSQL database that holds the suite's schemas
// (suitedb/postgresql). Parameters are written as the module writes them (":NOME", "?1") and sent
// as the server's $1, $2 ...; values come back as the embedded engine gives them (qint64, double,
// text, dates as ISO text, bytes), so that the layers above see no difference.
class TPostgresEngine : public TEngine {
public:
    // Opens a connection ("postgresql://user@host/db" or "host=... dbname=..."); throws
    // EDatabaseError with the server's text.
    static std::unique_ptr<TPostgresEngine> Open(const QString& conexao);
    ~TPostgresEngine() override;

    pg_conn* Handle() const { return conn_; }

    QString Kind() const override { return QStringLiteral("postgresql"); }
    std::unique_ptr<TEngineStatement> Prepare(const QString& sql) override;
    void Execute(const QString& sql) override;
    qint64 Changes() const override { return alteradas_; }
    qint64 TotalChanges() const override { return totalAlteradas_; }
    bool InTransaction() const override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    void Savepoint(const QString& name) override;
    void ReleaseSavepoint(const QString& name) override;
    void RollbackToSavepoint(const QString& name) override;
    QString Folder() const override { return QString(); }
    // Advisory locks of the session: no shared folder, and a killed process lets them go.
    std::unique_ptr<TEngineLock> TryLock(const QString& conjunto, qint64 chave, const QString& pastaReserva) override;
    qint64 NextValue(const QString& sequence) override;
    // The session's setting korvu.relogio, which ora.korvu_sysdate() reads: the clock's time when
    // it is set (the server cannot call back; tests set fixed clocks); an empty one gives the
    // server's own back.
    void SetClock(std::function<QDateTime()> clock) override;
    QDateTime Now() const override;

    // The server's text of a statement with $n parameters: ":NOME" outside quotes and comments
    // becomes $1, $2 ... in order of first use, "?N" is parameter N; `nomes` gets each one's name. With
    // `ocorrencias`, each use is a $n of its own and `ocorrencias` gets, for each, the index in
    // `nomes` of its name: the server deduces a parameter's type from where it stands, and one
    // name used as a date and as a column of its own would be two types of one parameter.
    static QString Parametros(const QString& sql, QStringList* nomes, QList<int>* ocorrencias = nullptr);
    // The rows a statement of the engine changed.
    void Registra(qint64 alteradas);

private:
    explicit TPostgresEngine(pg_conn* conn) : conn_(conn) {}
    pg_conn* conn_;
    qint64 alteradas_ = 0;
    qint64 totalAlteradas_ = 0;
};
