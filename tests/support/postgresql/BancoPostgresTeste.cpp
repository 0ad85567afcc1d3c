#include "BancoPostgresTeste.h"

#include <QCoreApplication>
#include <QFile>
#include <QtGlobal>
#include <libpq-fe.h>

#include <atomic>
#include <stdexcept>

namespace {

std::string Texto(const QString& s) { return s.toStdString(); }

QString ComBanco(QString conexao, const QString& banco)
{
    conexao.replace(QStringLiteral("dbname=postgres"), QStringLiteral("dbname=") + banco);
    return conexao;
}

}  // namespace

QString BancoPostgresTeste::ConexaoServidor()
{
    const QByteArray estado = qgetenv("KORVU_PG_ESTADO");
    if (estado.isEmpty())
        throw std::runtime_error("KORVU_PG_ESTADO is not set: run this test through ctest (fixture postgresql)");
    QFile arquivo(QString::fromLocal8Bit(estado) + QStringLiteral("/conexao"));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("the throw-away PostgreSQL server is not running: " + Texto(arquivo.fileName()));
    return QString::fromUtf8(arquivo.readAll()).trimmed();
}

BancoPostgresTeste::BancoPostgresTeste()
{
    static std::atomic<int> contador{0};
    nome_ = QStringLiteral("korvu_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador);
    ConexaoPostgresTeste servidor(ConexaoServidor());
    servidor.Exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome_));
    servidor.Exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE korvu_modelo").arg(nome_));
    conexao_ = ComBanco(ConexaoServidor(), nome_);
}

BancoPostgresTeste::~BancoPostgresTeste()
{
    try {
        ConexaoPostgresTeste servidor(ConexaoServidor());
        servidor.Exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome_));
    } catch (...) {
        // the server is removed with its folder at the end of the run
    }
}

ConexaoPostgresTeste::ConexaoPostgresTeste(const QString& conexao)
{
    conn_ = PQconnectdb(Texto(conexao).c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string erro = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw std::runtime_error("PostgreSQL connection failed: " + erro);
    }
}

ConexaoPostgresTeste::~ConexaoPostgresTeste()
{
    if (conn_)
        PQfinish(conn_);
}

void ConexaoPostgresTeste::Exec(const QString& sql)
{
    PGresult* r = PQexec(conn_, Texto(sql).c_str());
    const ExecStatusType s = PQresultStatus(r);
    const std::string erro = PQresultErrorMessage(r);
    PQclear(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        throw std::runtime_error(Texto(sql) + ": " + erro);
}

QString ConexaoPostgresTeste::Valor(const QString& sql)
{
    PGresult* r = PQexec(conn_, Texto(sql).c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const std::string erro = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error(Texto(sql) + ": " + erro);
    }
    QString valor;
    if (PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return valor;
}
