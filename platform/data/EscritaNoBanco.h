#pragma once

#include "platform/data/OracleDialect.h"

class TEngine;
class TEngineStatement;

// Which statements write, and how a write outside a transaction takes the lock.
//
// The embedded database is one file per schema, locked file by file. A statement that writes one
// file and, through a routine, another (an INSERT into KORVU_FIN whose key comes from a sequence
// of KORVU) takes their locks in its own order, while a transaction takes them in the files' order
// at its start: two workstations can then wait for each other until one gives up with "database
// is locked". So every write outside a transaction runs in a transaction of its own, begun as
// every transaction is, taking the locks in the one order and waiting for them.

// True when the statement only reads: it returns rows, assigns no parameter, the engine says it
// changes nothing, and it draws no sequence value (NEXTVAL writes the sequence's row).
bool InstrucaoSoLe(const OracleDialect::Statement& instrucao, bool motorDizQueSoLe);

// True when the statement, a write outside a transaction, runs in a transaction of its own: on
// an engine that takes its locks file by file, unless it writes only the connection's own work
// tables (no other connection waits for them, and a transaction would take every file's lock).
bool GravacaoEmTransacaoPropria(const TEngine& motor, const TEngineStatement& instrucao);
