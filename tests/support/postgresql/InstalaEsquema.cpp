// Installs the suite's schema into the template database of the run's throw-away server, once per
// run, so that each test's database (a copy of the template) starts with it.
//   korvu-pg-instala-esquema STATE_DIR
#include "suitedb/postgresql/EsquemaPostgres.h"

#include "platform/core/Exception.h"

#include <QCoreApplication>
#include <QFile>
#include <libpq-fe.h>

#include <cstdio>

int main(int argc, char** argv)
{
    // scripts/list-tests asks every test command for its cases: this one has none, and installs nothing.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--gtest_list_tests")
            return 1;
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvu-pg-instala-esquema STATE_DIR\n");
        return 2;
    }
    QFile arquivo(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/conexao"));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the throw-away PostgreSQL server is not running: %s\n", qPrintable(arquivo.fileName()));
        return 1;
    }
    QString conexao = QString::fromUtf8(arquivo.readAll()).trimmed();
    conexao.replace(QStringLiteral("dbname=postgres"), QStringLiteral("dbname=korvu_modelo"));
    PGconn* conn = PQconnectdb(conexao.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "PostgreSQL connection failed: %s\n", PQerrorMessage(conn));
        PQfinish(conn);
        return 1;
    }
    QStringList comandos;
    try {
        comandos = suitedb::postgresql::ComandosEsquema();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message));
        PQfinish(conn);
        return 1;
    }
    comandos.prepend(QStringLiteral("BEGIN"));
    comandos.append(QStringLiteral("COMMIT"));
    for (const QString& sql : comandos) {
        PGresult* r = PQexec(conn, sql.toUtf8().constData());
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sql.left(2000)), PQresultErrorMessage(r));
            PQclear(r);
            PQfinish(conn);
            return 1;
        }
        PQclear(r);
    }
    PQfinish(conn);
    std::printf("korvu-pg-instala-esquema: %lld statements into korvu_modelo\n", static_cast<long long>(comandos.size()));
    return 0;
}
