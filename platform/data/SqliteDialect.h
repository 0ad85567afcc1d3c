#pragma once

namespace OracleDialect {

class TSqlDialect;

// The dialect of the embedded SQLite database: the Oracle built-ins and the database routines are
// functions registered on the connection, the schemas its attached files, KORVU_COOP, KORVU_PEC and the
// master database's tables its main file, a global temporary table the connection's TEMP table,
// NVL of a column a CASE; FOR UPDATE goes (the engine locks the whole database for a writer).
const TSqlDialect& SqliteDialect();

}  // namespace OracleDialect
