#pragma once

#include <QString>

struct pg_conn;

// A fresh database on the run's throw-away PostgreSQL server (CTest fixture "postgresql"),
// made from its template and dropped when the object goes.
class BancoPostgresTeste {
public:
    BancoPostgresTeste();
    ~BancoPostgresTeste();
    BancoPostgresTeste(const BancoPostgresTeste&) = delete;
    BancoPostgresTeste& operator=(const BancoPostgresTeste&) = delete;

    // The libpq connection string of this database.
    QString Conexao() const { return conexao_; }
    QString Nome() const { return nome_; }

    // The server's connection string (database "postgres"), from the fixture's state file.
    static QString ConexaoServidor();

private:
    QString nome_;
    QString conexao_;
};

// A libpq connection for a test, closed when it goes; every failure throws with the server's text.
class ConexaoPostgresTeste {
public:
    explicit ConexaoPostgresTeste(const QString& conexao);
    ~ConexaoPostgresTeste();
    ConexaoPostgresTeste(const ConexaoPostgresTeste&) = delete;
    ConexaoPostgresTeste& operator=(const ConexaoPostgresTeste&) = delete;

    void Exec(const QString& sql);
    // The first column of the first row ("" for null or no row).
    QString Valor(const QString& sql);

private:
    pg_conn* conn_ = nullptr;
};
