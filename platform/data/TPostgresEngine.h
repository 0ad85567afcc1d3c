#pragma once

#include "platform/data/TEngine.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <memory>
#include <string>
#include <unordered_map>

struct pg_conn;
struct pg_result;
class TConexaoTravas;

// The server engine: one libpq connection to a PostgreSQL database that holds the suite's schemas
// (suitedb/postgresql). Parameters are written as the module writes them (":NOME", "?1") and sent
// as the server's $1, $2 ...; values come back as the embedded engine gives them (qint64, double,
// text, dates as ISO text, bytes), so that the layers above see no difference.
//
// The connection keeps no state that must outlive a transaction, so that it may reach the server
// through a pooler in transaction mode (PgBouncer), which hands each transaction to any of its
// server connections: every transaction begins with the session's settings (SetTransactionSetting:
// the session's id korvu.sessao, the search path, the lock time-out, the clock), statements are
// unnamed behind a pooler (prepared by name only on a connection of its own), and what a session keeps longer (its company, key lists and work rows, the locks of a
// job) are rows of the server keyed by the session's id (suitedb/postgresql/sql/sessao.sql).
//
// A lost connection (the server restarted, the network went) is reported in Portuguese. Outside a
// transaction the engine connects again and runs the statement again; inside one, every statement
// and the commit are refused, saying nothing of the unfinished work was saved, until the rollback,
// which connects again.
class TPostgresEngine : public TEngine {
public:
    // Opens a connection ("postgresql://user@host/db" or "host=... dbname=..."); throws
    // EDatabaseError with the server's text.
    static std::unique_ptr<TPostgresEngine> Open(const QString& conexao);
    ~TPostgresEngine() override;

    pg_conn* Handle() const { return conn_; }

    // The session's own id: the key of its rows on the server, the same after a reconnection.
    QString SessionId() const { return QString::fromLatin1(sessao_); }
    // True when the connection reaches the server through a pooler: the backend the client was
    // told of at connect is not the server's own (PgBouncer gives its own). Behind a pooler in
    // transaction mode a statement prepared by name in one transaction may be missing in the
    // next, so there every statement of this engine is unnamed.
    bool BehindPooler() const { return pooler_; }
    // The statements prepared by name on this connection: a query or a write run a second time
    // with the same parameter types is prepared then and runs by its name from then on (planned
    // once per connection instead of at every run). Never behind a pooler; forgotten when the
    // connection is made again, and after a statement that changes the schema.
    int NamedStatements() const;
    // A setting every transaction runs with (set_config(nome, valor, true) at its start); an empty
    // value takes it away. korvu.sessao, DateStyle and client_min_messages are the engine's own.
    void SetTransactionSetting(const QString& nome, const QString& valor);
    // A statement the engine runs before it closes the connection (the end of the session's rows).
    void SetClosingStatement(const QString& sql) { encerramento_ = sql; }
    // The libpq connection string the engine connects with (again, after a lost connection).
    QString Conexao() const { return conexao_; }

    QString Kind() const override { return QStringLiteral("postgresql"); }
    const OracleDialect::TSqlDialect& Dialect() const override;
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
    // A row of the server with its owner and a lease (korvu_sessao.trava): no shared folder, it
    // outlives no job (a killed process stops renewing it) and no pooler's connection holds it.
    std::unique_ptr<TEngineLock> TryLock(const QString& conjunto, qint64 chave, const QString& pastaReserva) override;
    qint64 NextValue(const QString& sequence) override;
    void LockRows(const QString& table, const QString& keyColumn, const QList<qint64>& keys) override;
    void AdvanceSequence(const QString& sequence, qint64 minimum) override;
    bool WritesInOwnTransaction() const override { return false; }
    QString LockedMessage(const QString& textoDoMotor, EDatabaseError::TClasse classe, const QString& quemReserva) const override;
    // The transactions' setting korvu.relogio, which ora.korvu_sysdate() reads: the clock's time
    // when it is set (the server cannot call back; tests set fixed clocks); an empty one gives the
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
    // Runs a statement with $n parameters (PQexecParams' arguments) in this session: outside a
    // transaction in one of its own that begins with the session's settings. The result, or
    // EDatabaseError with the server's text and class.
    pg_result* Run(const QByteArray& texto, int n, const unsigned* tipos, const char* const* valores, const int* tamanhos,
                   const int* binarios);

private:
    TPostgresEngine(pg_conn* conn, QString conexao);
    void detectaPooler();
    QByteArray prologoTexto() const;
    // The connection was lost: outside a transaction it is made again (or the failure thrown),
    // inside one the transaction is marked lost and the failure thrown.
    void conexaoPerdida(bool emTransacao);
    void reconecta();
    // Whether the server has ended the session meanwhile (a restart): read without waiting.
    bool encerradaPeloServidor();
    [[noreturn]] void recusaTransacaoPerdida() const;
    // The settings of every transaction: the engine's own, then SetTransactionSetting's.
    QList<QPair<QByteArray, QByteArray>> ajustesDaTransacao() const;
    // The name a statement runs by (null: unnamed), and whether it is still to be prepared.
    struct TNomeada {
        QByteArray nome;
        int usos = 0;
        bool preparada = false;
    };
    // A statement outside a transaction (by its name when `nomeada` is given).
    pg_result* comAjustes(const QByteArray& texto, int n, const unsigned* tipos, const char* const* valores, const int* tamanhos,
                          const int* binarios, TNomeada* nomeada);
    TNomeada* nomeada(const QByteArray& texto, int n, const unsigned* tipos);
    void esqueceNomeadas();
    // Runs the statement by its name (preparing it first when it is not yet): inside a transaction.
    pg_result* porNome(TNomeada& nomeada, const QByteArray& texto, int n, const unsigned* tipos, const char* const* valores,
                       const int* tamanhos, const int* binarios);
    pg_conn* conn_;
    QString conexao_;
    QByteArray sessao_;
    bool pooler_ = false;
    bool transacao_ = false;      // a transaction begun by Begin and not yet ended
    bool perdida_ = false;        // ... whose connection was lost
    QList<QPair<QByteArray, QByteArray>> ajustes_;
    std::shared_ptr<TConexaoTravas> travas_;
    QString encerramento_;  // the connection of the job locks, made when one is first asked for
    qint64 alteradas_ = 0;
    qint64 totalAlteradas_ = 0;
    std::unordered_map<std::string, TNomeada> nomeadas_;  // by the text and its parameters' types
    quint64 ultimaNomeada_ = 0;
};
