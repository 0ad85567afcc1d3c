/*
 * Gives a test its own database on whichever engine the run asks for, and hides the difference
 * behind one handle. On the embedded engine it opens a folder and loads the demo there; on the
 * server it creates a database from a template, using a demo model built once per process. The
 * handle is then given to a database component, and the query helpers run directly on the handle.
 */
#include "support/TestDatabase.h"

#include "platform/data/TDatabase.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "support/postgresql/BancoPostgresTeste.h"
#include "support/postgresql/CopiaParaServidor.h"

#include <QTemporaryDir>

namespace {

// The demo on the server: made once per test program on the embedded engine and copied into a
// server database, of which each TestDatabase with the demo is a copy (the same rows on both
// engines, and a copy of a database is much quicker than loading the demo again).
QString modeloDemoNoServidor()
{
    // Assigned only after the copy succeeded, so a failed attempt leaves it empty and the next
    // call starts over.
    static std::unique_ptr<BancoPostgresTeste> modelo;
    if (!modelo) {
        QTemporaryDir pasta;
        TEngine* sqlite = suitedb::Open(pasta.path());
        auto novo = std::make_unique<BancoPostgresTeste>();
        TEngine* servidor = nullptr;
        try {
            suitedb::LoadDemo(sqlite);
            servidor = suitedb::postgresql::AbreServidor(novo->Conexao());
            CopiaParaOServidor(sqlite, servidor);
        } catch (...) {
            if (servidor)
                suitedb::Close(servidor);
            suitedb::Close(sqlite);
            throw;
        }
        // Must be closed before the name is used: PostgreSQL refuses to copy a template database
        // while another session is connected to it.
        suitedb::Close(servidor);
        suitedb::Close(sqlite);
        modelo = std::move(novo);
    }
    return modelo->Nome();
}

}  // namespace

QString TestDatabase::Motor()
{
    // A missing variable or another value selects SQLite.
    return qgetenv("KORVU_TESTE_MOTOR") == "postgresql" ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

TestDatabase::TestDatabase(bool withDemo, const QString& componentName)
{
    if (NoServidor()) {
        // The database has to exist before the next line connects to it; servidor_ stays null on
        // SQLite, which Endereco relies on.
        servidor_ = withDemo ? std::make_unique<BancoPostgresTeste>(modeloDemoNoServidor()) : std::make_unique<BancoPostgresTeste>();
        handle_ = suitedb::postgresql::AbreServidor(servidor_->ConexaoCliente());
    } else {
        handle_ = suitedb::Open(dir_.path());
        try {
            if (withDemo)
                suitedb::LoadDemo(handle_);
        } catch (...) {
            // A constructor that throws never reaches its destructor, so the handle is closed
            // here.
            suitedb::Close(handle_);
            throw;
        }
    }
    database_ = std::make_unique<TDatabase>();
    database_->DatabaseName = componentName;
    database_->SetHandle(handle_);
}

TestDatabase::~TestDatabase()
{
    // The component goes first, as it uses the handle, which is then closed.
    database_.reset();
    suitedb::Close(handle_);
    servidor_.reset();  // the server's database goes after the last connection to it
}

QString TestDatabase::Endereco() const { return servidor_ ? servidor_->UrlCliente() : dir_.path(); }

void TestDatabase::Exec(const QString& sql) const { suitedb::ExecScript(handle_, sql); }

QString TestDatabase::Lista(const QString& sql, const QString& separador) const
{
    QStringList valores;
    for (const QVariantList& linha : suitedb::QueryRows(handle_, sql))
        if (!linha.isEmpty() && !linha.first().isNull())
            valores << linha.first().toString();
    return valores.join(separador);
}

QByteArray TestDatabase::Bytes(const QString& sql) const { return suitedb::QueryValue(handle_, sql).toByteArray(); }

QString TestDatabase::Scalar(const QString& sql) const
{
    // Null, no row and an empty text all come back as an empty string; use Linhas to tell a null
    // apart.
    const QVariant v = suitedb::QueryValue(handle_, sql);
    return v.isNull() ? QString() : v.toString();
}

QStringList TestDatabase::Linhas(const QString& sql, const QString& separador, const QString& nulo) const
{
    QStringList out;
    for (const QVariantList& linha : suitedb::QueryRows(handle_, sql)) {
        QStringList colunas;
        // With the default separators a row of 1, null and "x" becomes "1|-|x".
        for (const QVariant& v : linha)
            colunas << (v.isNull() ? nulo : v.toString());
        out << colunas.join(separador);
    }
    return out;
}
