#pragma once

#include <QList>
#include <QString>

struct sqlite3;

// The module writes its SQL as the suite writes it for Oracle; this adapter turns that text into
// what the embedded SQLite database runs, and registers the Oracle built-in functions on a
// connection. Constructs it cannot carry over faithfully are refused with an EDatabaseError that
// names them, never passed on with another meaning.
namespace OracleDialect {

struct Statement {
    enum class Kind { Sql, Commit, Rollback };
    Kind kind = Kind::Sql;
    QString sql;       // SQLite text; parameters stay as written (:name, :1 -- SQLite takes ":1" as a named parameter)
    QString assignTo;  // ":x := expr;" inside a block: sql is "SELECT expr" and its value goes to parameter x
    bool returnsRows = false;  // SELECT/WITH, and the "SELECT expr" of an assignment; false for DML and calls
};

// Turns one Oracle statement, or one anonymous block BEGIN ... END; of calls, assignments and DML,
// into the SQLite statements to run in order (an empty list when there is nothing to run, e.g.
// "BEGIN NULL; END;" or "SET ROLE ..."). Throws EDatabaseError naming an unsupported construct.
// NVL of a column becomes CASE WHEN c <> '' THEN c ELSE ... END: the same value, no function call.
QList<Statement> Translate(const QString& oracleSql);

// Database routines that the database stand-in implements as SQLite functions.
// "KORVU.PKG_KORVU.SET_EMPRESA" -> "korvu_pkg_korvu_set_empresa"; matched without regard to case;
// a short form with one dot ("pkg_erro.mensagem_erro") may be registered as well.
void RegisterRoutine(const QString& qualifiedName, const QString& sqliteFunctionName);
// Registers qualifiedName under its conventional name and returns that name.
QString RegisterRoutine(const QString& qualifiedName);
QString SqliteNameFor(const QString& qualifiedName);  // lower case, dots -> '_'
// A global temporary table of the suite ("KORVU.CLAUSULA_IN"): each session sees only the rows it
// wrote, and they go with the session. The embedded database keeps it as a TEMP table of the
// connection, so "KORVU.CLAUSULA_IN" in a statement becomes "temp.CLAUSULA_IN".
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
