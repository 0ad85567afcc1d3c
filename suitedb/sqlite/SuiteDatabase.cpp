/*
 * Opens the suite's database from one address, either a folder of SQLite files or a server, and
 * keeps a folder's schema current. A folder holds the main file SUITE.db and one file per attached
 * schema, all reached through a single connection. Open checks the set of files, attaches them,
 * registers the routines, compares the stored version with SchemaVersion and, when it is older,
 * reapplies the schema scripts in one transaction before filling in the session. The engine it
 * returns belongs to the caller and goes back through Close, which ends the session first.
 * AbreBanco chooses between folder and server, and the driver registered at the end goes through
 * the same pair.
 */
#include "suitedb/SuiteDatabase.h"

#include "platform/core/Exception.h"
#include "platform/data/Motores.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TSqliteEngine.h"
#include "suitedb/Session.h"
#include "suitedb/TabelasEsquema.h"
#include "suitedb/TemporaryTables.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/postgresql/BancoServidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

// Kept outside the namespace because Q_INIT_RESOURCE declares a function that must be found at
// global scope.
static void initSuitedbResources() { Q_INIT_RESOURCE(suitedb); }

namespace suitedb {

// Declared ahead of its definition because the schema helpers below already run scripts on the raw
// handle.
void ExecScript(sqlite3* db, const QString& sql);

// Each name serves as the file name, the ATTACH alias and the script's resource name: KORVU_FIN
// gives KORVU_FIN.db, the alias KORVU_FIN and KORVU_FIN.sql. The list has ten names, which is also
// SQLite's default limit of attached databases, so an eleventh needs a library built with a higher
// one.
const QStringList& Schemas()
{
    static const QStringList names = {QStringLiteral("KORVU"),    QStringLiteral("KORVU_FIN"), QStringLiteral("KORVU_VEN"),
                                      QStringLiteral("KORVU_FIS"), QStringLiteral("KORVU_MAT"), QStringLiteral("KORVU_GER"),
                                      QStringLiteral("KORVU_RH"),  QStringLiteral("KORVU_PCP"), QStringLiteral("KORVU_NFE"),
                                      QStringLiteral("KORVU_ACAD")};
    return names;
}

// Open attaches no file for these and confereArquivos expects none; applySchema still runs a
// script for each.
const QStringList& SchemasNoArquivoPrincipal()
{
    static const QStringList names = {QStringLiteral("KORVU_COOP"), QStringLiteral("KORVU_PEC")};
    return names;
}

namespace {

QString mainFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("SUITE.db")); }

// ROW and DONE count as success because results of sqlite3_step come here too. Callers finalize
// the statement before the check, so a throw leaks nothing; finalizing a failed statement leaves
// its error on the connection for sqlite3_errmsg.
void check(sqlite3* db, int rc, const QString& what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw Exception(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(db)), what));  // the step after the cause
}

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Arquivo de esquema %1 não encontrado").arg(path));
    return QString::fromUtf8(f.readAll());
}

bool temColuna(sqlite3* db, const QString& schema, const QString& tabela, const QString& coluna)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT 1 FROM pragma_table_xinfo(?1, ?2) WHERE UPPER(name) = ?3").toUtf8();
    check(db, sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), QStringLiteral("pragma_table_xinfo"));
    // Bound as SQLITE_STATIC, without a copy, so these arrays have to outlive the step.
    const QByteArray t = tabela.toUtf8(), s = schema.toUtf8(), c = coluna.toUtf8();
    sqlite3_bind_text(st, 1, t.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, s.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 3, c.constData(), -1, SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    check(db, rc, QStringLiteral("pragma_table_xinfo"));
    return rc == SQLITE_ROW;
}

bool temTabela(sqlite3* db, const QString& schema, const QString& tabela)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT 1 FROM pragma_table_xinfo(?1, ?2) LIMIT 1").toUtf8();
    check(db, sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), QStringLiteral("pragma_table_xinfo"));
    const QByteArray t = tabela.toUtf8(), s = schema.toUtf8();
    sqlite3_bind_text(st, 1, t.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, s.constData(), -1, SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    check(db, rc, QStringLiteral("pragma_table_xinfo"));
    return rc == SQLITE_ROW;
}

// "CREATE TABLE IF NOT EXISTS" leaves a table an older database holds as it was: each column the
// schema file gives the table and the table lacks is added to it, before the file's indexes,
// triggers and views are made on it.
void acrescentaColunas(sqlite3* db, const QString& arquivo)
{
    for (const TTabelaEsquema& t : TabelasDoArquivo(arquivo)) {
        // A table not there yet is left to the script's own CREATE TABLE, which makes it with its
        // columns complete.
        if (!temTabela(db, t.Schema, t.Tabela))
            continue;
        for (const TColunaEsquema& c : t.Colunas) {
            if (temColuna(db, t.Schema, t.Tabela, c.Nome))
                continue;
            // SQLite's ADD COLUMN takes no PRIMARY KEY or UNIQUE column, and a NOT NULL one needs
            // a default that is not null. A definition that breaks this stops the upgrade here,
            // with the column and table named in the message.
            try {
                ExecScript(db, QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4").arg(t.Schema, t.Tabela, c.Nome, c.Definicao));
            } catch (const Exception& e) {
                throw Exception(QStringLiteral("Não foi possível acrescentar a coluna %1 à tabela %2.%3 do banco de dados: %4")
                                    .arg(c.Nome, t.Schema, t.Tabela, e.Message));
            }
        }
    }
}

// Runs before acrescentaColunas: otherwise the new name would be added as a separate column, the
// old values would stay under the old name, and the rename would fail on the duplicate. Once
// renamed, the old name is no longer found, so repeating this does nothing.
void renomeiaColunas(sqlite3* db)
{
    for (const TColunaRenomeada& c : ColunasRenomeadas())
        if (temColuna(db, QLatin1String(c.schema), QLatin1String(c.tabela), QLatin1String(c.antiga)))
            ExecScript(db, QStringLiteral("ALTER TABLE %1.%2 RENAME COLUMN %3 TO %4")
                               .arg(QLatin1String(c.schema), QLatin1String(c.tabela), QLatin1String(c.antiga), QLatin1String(c.nova)));
}

// `arquivo` is the script's text, not its path; the same text yields the column list and is then
// executed.
void aplicaArquivo(sqlite3* db, const QString& arquivo)
{
    acrescentaColunas(db, arquivo);
    ExecScript(db, arquivo);
}

// There are no steps per version: an upgrade from whichever older version runs the scripts whole,
// so their statements must cope with objects that already exist. Renames, new columns, scripts and
// the version number share one transaction.
void applySchema(TEngine* motor)
{
    sqlite3* db = static_cast<TSqliteEngine*>(motor)->Handle();
    TDatabase conexao;
    conexao.SetHandle(motor);
    TTransactionGuard transacao(conexao);
    {
        renomeiaColunas(db);
        for (const QStringList* lista : {&Schemas(), &SchemasNoArquivoPrincipal()})
            for (const QString& schema : *lista)
                aplicaArquivo(db, readResource(QStringLiteral(":/suitedb/schema/%1.sql").arg(schema)));
        // The master database's tables that the database link MASTER reaches, in the main file.
        aplicaArquivo(db, readResource(QStringLiteral(":/suitedb/schema/MASTER.sql")));
        // Emptying the table before the insert keeps a single version row. It comes after the
        // scripts, so the number is written only once they have all run.
        ExecScript(db, QStringLiteral("CREATE TABLE IF NOT EXISTS main.SCHEMA_VERSION (VERSAO INTEGER NOT NULL);"
                                      "DELETE FROM main.SCHEMA_VERSION;"
                                      "INSERT INTO main.SCHEMA_VERSION (VERSAO) VALUES (%1);")
                           .arg(SchemaVersion));
        transacao.Commit();
    }
}

}  // namespace

bool Exists(const QString& folder) { return QFile::exists(mainFile(folder)); }

void ExecScript(TEngine* db, const QString& sql) { db->Execute(sql); }

// sqlite3_exec stops at the first failing statement, and those before it stay done unless a
// transaction encloses them. The message is copied before sqlite3_free releases it.
void ExecScript(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_exec(db, utf8.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        throw Exception(msg);
    }
}

// The engine must be an SQLite one, since the cast is unchecked. An existing but empty version
// table also gives 0: MAX returns one row holding NULL, which sqlite3_column_int reads as 0.
int StoredSchemaVersion(TEngine* motor)
{
    sqlite3* db = static_cast<TSqliteEngine*>(motor)->Handle();
    // A database without the version table is new (0); one that cannot be read is an error,
    // never taken for a new one.
    sqlite3_stmt* st = nullptr;
    check(db, sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table' AND name = 'SCHEMA_VERSION'", -1,
                                 &st, nullptr),
          QStringLiteral("SCHEMA_VERSION"));
    int rc = sqlite3_step(st);
    // The column is read before the finalize, which ends the row's life; the result code is
    // checked after it.
    const bool temTabela = rc == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
    sqlite3_finalize(st);
    check(db, rc, QStringLiteral("SCHEMA_VERSION"));
    if (!temTabela)
        return 0;
    check(db, sqlite3_prepare_v2(db, "SELECT MAX(VERSAO) FROM main.SCHEMA_VERSION", -1, &st, nullptr), QStringLiteral("SCHEMA_VERSION"));
    int v = 0;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    check(db, rc, QStringLiteral("SCHEMA_VERSION"));
    return v;
}

namespace {

// A folder holds a whole database or none: schema files missing beside existing data are never
// created again empty (the data they held would be taken for absent).
void confereArquivos(const QString& folder)
{
    QStringList presentes, ausentes;
    const QString principal = mainFile(folder);
    (QFile::exists(principal) ? presentes : ausentes) << QFileInfo(principal).fileName();
    for (const QString& schema : Schemas()) {
        const QString arquivo = QDir(folder).filePath(schema + QStringLiteral(".db"));
        (QFile::exists(arquivo) ? presentes : ausentes) << QFileInfo(arquivo).fileName();
    }
    // All present is an existing database, all absent a new one. SUITE.db with nine of the ten
    // schema files is refused, because ATTACH would silently create the tenth empty.
    if (presentes.isEmpty() || ausentes.isEmpty())
        return;
    throw Exception(QStringLiteral("O banco de dados em %1 está incompleto: falta(m) %2. Nada foi criado no lugar; restaure esses"
                                   " arquivos da cópia de segurança antes de usá-lo.")
                        .arg(folder, ausentes.join(QStringLiteral(", "))));
}

}  // namespace

TEngine* Open(const QString& folder, const QString& user)
{
    initSuitedbResources();
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Não foi possível criar a pasta do banco de dados %1").arg(folder));
    // Has to precede the opening and the ATTACH loop, since SQLite creates the files it does not
    // find.
    confereArquivos(folder);
    std::unique_ptr<TSqliteEngine> motorAberto;
    try {
        motorAberto = TSqliteEngine::Open(mainFile(folder));
    } catch (const EDatabaseError& e) {
        throw Exception(QStringLiteral("Não foi possível abrir o banco de dados em %1: %2").arg(folder, MensagemErro(e.Message)));
    }
    // From here the catch blocks own the engine, because the session must end before the engine is
    // deleted.
    TSqliteEngine* motor = motorAberto.release();
    sqlite3* db = motor->Handle();
    try {
        // The setting belongs to the connection, not the file, and SQLite ignores it inside a
        // transaction, so it is made before applySchema begins one.
        ExecScript(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        for (const QString& schema : Schemas()) {
            sqlite3_stmt* st = nullptr;
            // File and alias are bound as values, so a quote in the folder's path needs no
            // escaping.
            check(db, sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS ?2", -1, &st, nullptr), QStringLiteral("ATTACH"));
            const QByteArray file = QFile::encodeName(QDir(folder).filePath(schema + QStringLiteral(".db")));
            const QByteArray name = schema.toUtf8();
            sqlite3_bind_text(st, 1, file.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
            const int rc = sqlite3_step(st);
            sqlite3_finalize(st);
            check(db, rc, QStringLiteral("ATTACH %1").arg(schema));
        }
        // SQL functions and modules live on the connection, so they are registered at each
        // opening, whatever the version.
        RegisterPackages(motor);
        const int versao = StoredSchemaVersion(motor);
        // A newer database is refused before the schema is touched; an equal version skips the
        // scripts altogether.
        if (versao > SchemaVersion)
            throw Exception(QStringLiteral("O banco de dados em %1 é da versão %2 do esquema, mais nova que a versão %3 que este programa"
                                           " conhece. Nada foi alterado; use a versão do programa que o atualizou.")
                                .arg(folder)
                                .arg(versao)
                                .arg(SchemaVersion));
        if (versao < SchemaVersion)
            applySchema(motor);
        CreateTemporaryTables(motor);
        SessionState& s = Session(motor);
        // " korvu " becomes "KORVU", and the user's id is looked up by that form.
        s.usuario = user.trimmed().toUpper();
        s.codigoUsuario = UserId(motor, s.usuario);
    } catch (const Exception& e) {
        EndSession(motor);
        delete motor;
        // When MensagemErro leaves the text unchanged, the original exception goes on with its own
        // type; a text it changed is wrapped together with the folder.
        const QString texto = MensagemErro(e.Message);
        if (texto == e.Message)
            throw;
        throw Exception(QStringLiteral("Não foi possível abrir o banco de dados em %1: %2").arg(folder, texto));
    } catch (...) {
        EndSession(motor);
        delete motor;
        throw;
    }
    return motor;
}

// Only a folder falls back to the user KORVU when the name is blank; a server receives the name as
// given.
TEngine* AbreBanco(const QString& endereco, const QString& user)
{
    if (Motores::EnderecoDeServidor(endereco))
        return postgresql::AbreServidor(endereco, user);
    return Open(endereco, user.trimmed().isEmpty() ? QStringLiteral("KORVU") : user);
}

// A relative folder is resolved against the current directory at the time of the call: with /srv
// as current, "dados/../suite" gives "/srv/suite".
QString EnderecoCompleto(const QString& endereco)
{
    if (Motores::EnderecoDeServidor(endereco))
        return endereco;
    return QDir::cleanPath(QDir::current().absoluteFilePath(endereco));
}

QString EnderecoParaMostrar(const QString& endereco)
{
    return Motores::EnderecoDeServidor(endereco) ? postgresql::EnderecoSemSenha(endereco) : endereco;
}

// True when opening would start a new database in the folder; a server's address never counts as
// new.
bool AbreNovo(const QString& endereco) { return !Motores::EnderecoDeServidor(endereco) && !Exists(endereco); }

QStringList InstalaEsquema(const QString& endereco, const QString& user)
{
    if (!Motores::EnderecoDeServidor(endereco)) {
        // A folder's schema is made and brought up to date whenever it opens.
        Close(AbreBanco(endereco, user));
        return {QStringLiteral("Esquema do banco em %1: versão %2").arg(endereco).arg(SchemaVersion)};
    }
    const postgresql::TInstalacaoEsquema r = postgresql::InstalaEsquema(endereco);
    const QString mostrado = EnderecoParaMostrar(endereco);
    QStringList linhas;
    // A previous version of 0 means a first installation; 3 before and 5 now reads as an update, 5
    // and 5 as a mere check.
    if (r.VersaoAnterior == 0)
        linhas << QStringLiteral("Esquema do módulo instalado no servidor %1: versão %2").arg(mostrado).arg(r.Versao);
    else if (r.VersaoAnterior < r.Versao)
        linhas << QStringLiteral("Esquema do módulo no servidor %1 atualizado da versão %2 para a %3").arg(mostrado).arg(r.VersaoAnterior).arg(r.Versao);
    else
        linhas << QStringLiteral("Esquema do módulo no servidor %1 conferido: versão %2").arg(mostrado).arg(r.Versao);
    for (const QString& coluna : r.ColunasAlargadas)
        linhas << QStringLiteral("Coluna alargada: %1").arg(coluna);
    return linhas;
}

// Accepts null. The session is looked up by the engine, so it ends while the engine still exists.
void Close(TEngine* db)
{
    if (!db)
        return;
    EndSession(db);
    delete db;
}

void RegisterDriver()
{
    TDatabase::RegisterDriver(
        QStringLiteral("ORACLE"),
        [](const QStringList& params) {
            QString folder, user;
            for (const QString& line : params) {
                const QString name = line.section(u'=', 0, 0).trimmed().toUpper();
                // Takes all that follows the first '=', so a value may contain that sign: "SERVER
                // NAME=a=b" gives "a=b". The value is not trimmed, and a repeated name keeps its
                // last value.
                const QString value = line.section(u'=', 1);
                if (name == u"SERVER NAME")
                    folder = value;
                else if (name == u"USER NAME")
                    user = value;
            }
            if (folder.isEmpty())
                throw EDatabaseError(QStringLiteral("Parâmetro SERVER NAME não informado para a conexão"));
            // A server's address opens the server (its password from ~/.pgpass or PGPASSWORD), as
            // the login it authenticates: USER NAME, when given, must be that login.
            return AbreBanco(folder, user);
        },
        [](TEngine* db) { Close(db); });
}

}  // namespace suitedb
