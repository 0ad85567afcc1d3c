#pragma once

namespace OracleDialect {

class TSqlDialect;

// The dialect of a PostgreSQL server holding the schema of suitedb/postgresql: the Oracle
// built-ins are functions of schema ora, a package routine a function of its package's schema,
// DECODE a CASE, a suite date a timestamp, every derived table named, the rows of FOR UPDATE locked.
const TSqlDialect& PostgresDialect();

}  // namespace OracleDialect
