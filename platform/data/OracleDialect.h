#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

// The module writes its SQL as the suite writes it for Oracle; this adapter turns that text into
// what the engine of the database runs (the embedded SQLite database or a PostgreSQL server holding
// the schema of suitedb/postgresql), and registers the Oracle built-in functions on a SQLite
// connection. Constructs it cannot carry over faithfully are refused with an EDatabaseError that
// names them, never passed on with another meaning.
namespace OracleDialect {

// The engine a translation is written for, by name (the tests, the tools): Motores::Dialeto gives
// its dialect. The data layer writes for its database's engine (TEngine::Dialect()).
enum class Target { Sqlite, Postgresql };
class TSqlDialect;  // SqlDialect.h: what one engine writes its own way

struct Statement {
    enum class Kind { Sql, Commit, Rollback };
    Kind kind = Kind::Sql;
    QString sql;       // the engine's text; parameters stay as written (:name, :1 -- SQLite takes ":1" as a named
                       // parameter, the server engine sends them as $1, $2 ...)
    QString assignTo;  // ":x := expr;" inside a block: sql is "SELECT expr" and its value goes to parameter x
    bool returnsRows = false;  // SELECT/WITH, and the "SELECT expr" of an assignment; false for DML and calls
};

// Turns one Oracle statement, or one anonymous block BEGIN ... END; of calls, assignments and DML,
// into the statements of the engine to run in order (an empty list when there is nothing to run,
// e.g. "BEGIN NULL; END;" or "SET ROLE ..."). Throws EDatabaseError naming an unsupported construct.
// What each engine writes its own way is its dialect's (SqliteDialect.cpp, PostgresDialect.cpp).
QList<Statement> Translate(const QString& oracleSql, const TSqlDialect& dialeto);
QList<Statement> Translate(const QString& oracleSql, Target target = Target::Sqlite);

// The Oracle built-ins the PostgreSQL target calls in schema ora, by their Oracle names.
const QStringList& ServerBuiltins();
// A routine the server holds, by the name the module writes ("KORVU.PKG_KORVU.GET_EMPRESA" or
// its short form "PKG_KORVU.GET_EMPRESA"), and its function there ("pkg_korvu.get_empresa"): the
// PostgreSQL target then takes the name for a call also where it has no parentheses.
void RegisterServerRoutine(const QString& qualifiedName, const QString& serverFunctionName);
// The server's function of a routine name: a package is a schema of its own, without its owner
// ("KORVU_FIN.PKG_X.R" -> "pkg_x.r"); a standalone function stays in its schema; a package of the
// master database is master_<package> ("MASTER_KORVU.PKG_RPL.R" -> "master_pkg_rpl.r").
QString ServerNameFor(const QString& qualifiedName);

// Database routines that the database stand-in implements as SQLite functions.
// "KORVU.PKG_KORVU.SET_EMPRESA" -> "korvu_pkg_korvu_set_empresa"; matched without regard to case;
// a short form with one dot ("pkg_erro.mensagem_erro") may be registered as well.
void RegisterRoutine(const QString& qualifiedName, const QString& sqliteFunctionName);
// Registers qualifiedName under its conventional name and returns that name.
QString RegisterRoutine(const QString& qualifiedName);
QString SqliteNameFor(const QString& qualifiedName);  // lower case, dots -> '_'
// A global temporary table of the suite ("KORVU.CLAUSULA_IN"): each session sees only the rows it
// wrote, and they go with the session. The embedded database keeps it as a TEMP table of the
// connection, so "KORVU.CLAUSULA_IN" in a statement becomes "temp.CLAUSULA_IN"; the server keeps it
// as a view of the session's rows under the suite's name (a pooler hands a connection's temporary
// table to another client), so the name stays as written.
void RegisterTemporaryTable(const QString& qualifiedName);
// The registered function for a routine name, or an empty text.
QString RegisteredRoutine(const QString& qualifiedName);

// Registers NVL, NVL2, DECODE, TRUNC, ROUND, TO_CHAR, TO_DATE, TO_NUMBER, SUBSTR, INSTR, LPAD, RPAD,
// UPPER, LOWER, INITCAP, REPLACE, TRANSLATE, TRIM, LTRIM, RTRIM, LENGTH, GREATEST, LEAST, CHR, MOD,
// ADD_MONTHS, LAST_DAY on a connection (an empty text result is NULL, as in Oracle), and the functions the
// translated text calls: korvu_sysdate(), korvu_concat(...) for ||, korvu_add / korvu_sub for binary
// + and - (date arithmetic, exact decimal sums), korvu_div for /. Makes LIKE case-sensitive as in Oracle.
// Dates are ISO-8601 text: 'YYYY-MM-DD' at midnight, 'YYYY-MM-DD HH:MM:SS' otherwise.
void RegisterFunctions(sqlite3* db);

}  // namespace OracleDialect
