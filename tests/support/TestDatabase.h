#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TEngine;
class TDatabase;
class BancoPostgresTeste;

// A fresh suite database, opened and adopted by a database component named "Data_Base" (the
// name every module query uses), as the host's handle would be. The engine is the test run's
// (Motor()): SQLite in a temporary folder, or a database of the run's throw-away PostgreSQL
// server made from its template (with the demo: from a copy of the embedded engine's demo).
class TestDatabase {
public:
    explicit TestDatabase(bool withDemo = true, const QString& componentName = QStringLiteral("Data_Base"));
    ~TestDatabase();

    TEngine* Handle() const { return handle_; }
    TDatabase& Database() const { return *database_; }
    // A temporary folder of the test's own, on either engine (the database's files on SQLite).
    QString Folder() const { return dir_.path(); }
    // What korvu-host and the tests' own processes take as --db: the folder, or the server
    // database's postgresql:// address (through the run's PgBouncer in a pooler run).
    QString Endereco() const;

    // Runs the engine's text directly (set-up of a test's rows).
    void Exec(const QString& sql) const;
    // The first column of the first row of a statement, as text ("" for null or no row).
    QString Scalar(const QString& sql) const;
    // The first column of every row, as text, joined by `separador` in the rows' order: what
    // SQLite's GROUP_CONCAT gives, on either engine (a null row is left out, as there).
    QString Lista(const QString& sql, const QString& separador = QStringLiteral(",")) const;
    // The first column of the first row as its bytes (a BLOB on SQLite, a bytea on the server).
    QByteArray Bytes(const QString& sql) const;
    // Every row of a statement, its columns' texts joined by `separador`, a null as `nulo`: what
    // both engines give alike (no GROUP_CONCAT, IFNULL or rowid of one engine in the text).
    QStringList Linhas(const QString& sql, const QString& separador = QStringLiteral("|"), const QString& nulo = QStringLiteral("-")) const;

    // The engine of the test run: "postgresql" when the run's environment says KORVU_TESTE_MOTOR=
    // postgresql (the second registration of a program, cmake/Korvu.cmake), else "sqlite".
    static QString Motor();
    static bool NoServidor() { return Motor() == u"postgresql"; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<BancoPostgresTeste> servidor_;
    TEngine* handle_ = nullptr;
    std::unique_ptr<TDatabase> database_;
};

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
