#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

struct pg_conn;

// A fresh database on the run's throw-away PostgreSQL server (CTest fixture "postgresql"),
// made from its template and dropped when the object goes.
class BancoPostgresTeste {
public:
    // Modelo: a copy of the template, which holds the suite's schema (installed once per run);
    // Vazio: a database without it, for what creates the schema itself.
    enum class Origem { Modelo, Vazio };
    explicit BancoPostgresTeste(Origem origem = Origem::Modelo);
    // A copy of another database of the server (one a test filled once, copied for each case);
    // nobody may be connected to it meanwhile.
    explicit BancoPostgresTeste(const QString& modelo);
    ~BancoPostgresTeste();
    BancoPostgresTeste(const BancoPostgresTeste&) = delete;
    BancoPostgresTeste& operator=(const BancoPostgresTeste&) = delete;

    // The libpq connection string of this database.
    QString Conexao() const { return conexao_; }
    // The same as a postgresql:// address, as korvu-host takes it with --db.
    QString Url() const { return Url(conexao_); }
    // What the module's clients of a test take: this database, through the run's PgBouncer in
    // transaction mode when the run says KORVU_TESTE_POOLER=pgbouncer (fixture pgbouncer), else
    // the server itself.
    QString ConexaoCliente() const;
    QString UrlCliente() const { return Url(ConexaoCliente()); }
    static bool PeloPooler();
    // A login of the server in a group role (korvu_operador, korvu_administrador), made when the
    // server has none of that name, and this database's connection string as that login (the
    // throw-away server trusts its socket: no password). Logins are the server's, kept for the run.
    QString ConexaoComo(const QString& login, const QString& grupo) const;
    static QString Url(const QString& conexao);
    QString Nome() const { return nome_; }

    // The server's connection string (database "postgres"), from the fixture's state file.
    static QString ConexaoServidor();

private:
    void Cria(const QString& modelo);
    QString nome_;
    QString conexao_;
};

// A value as the server sent it: its text, whether it is null and its type (the type's OID).
struct ValorPostgres {
    QString Texto;
    bool Nulo = true;
    unsigned Tipo = 0;
};

// A libpq connection for a test, closed when it goes; every failure throws with the server's text.
class ConexaoPostgresTeste {
public:
    explicit ConexaoPostgresTeste(const QString& conexao);
    ~ConexaoPostgresTeste();
    ConexaoPostgresTeste(const ConexaoPostgresTeste&) = delete;
    ConexaoPostgresTeste& operator=(const ConexaoPostgresTeste&) = delete;

    void Exec(const QString& sql);
    // Makes the connection a session of the module (its id as korvu.sessao for the rest of the
    // connection, and its row on the server), as the engine's transactions are: its key lists,
    // work rows and state are then its own.
    void AbreSessao(const QString& id);
    // The first column of the first row ("" for null or no row).
    QString Valor(const QString& sql);
    // Every row of a statement with parameters $1, $2 ...: a qint64 or an int goes as bigint, a
    // double as numeric, a QDate or QDateTime as timestamp, a null QVariant as null, anything else
    // as text.
    QList<QList<ValorPostgres>> Consulta(const QString& sql, const QVariantList& parametros = {});

private:
    pg_conn* conn_ = nullptr;
};
