#pragma once

#include "platform/data/OracleDialect.h"

#include <QString>

// The engines there are, in one place: which one an address of a database is, and the dialect of
// a target. An engine is its engine class (TSqliteEngine, TPostgresEngine: statements, types,
// transactions, locks, the clock, sequences), its dialect class (SqliteDialect, PostgresDialect:
// the SQL it writes) and its schema folder (suitedb/sqlite, suitedb/postgresql: the opening, the
// schema and its upgrades, the routines); a new engine adds its line here.
namespace Motores {

// A server's address (postgresql://..., postgres://...): the server's engine; anything else is
// the folder of the embedded database.
bool EnderecoDeServidor(const QString& endereco);

const OracleDialect::TSqlDialect& Dialeto(OracleDialect::Target alvo);

}  // namespace Motores
