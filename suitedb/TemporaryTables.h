#pragma once

#include <QString>
#include <QVariantList>

class TEngine;

// The suite's global temporary tables: each session sees only the rows it wrote, and they go
// with the session. The embedded database keeps each as a TEMP table of the connection, created
// when the connection opens; statements name it as the suite does ("KORVU.CLAUSULA_IN") and the
// dialect adapter sends them to the connection's table. See suitedb/README.md.
namespace suitedb {

struct TTabelaTemporaria {
    const char* schema;   // "KORVU"; "" for a work table named without a schema
    const char* tabela;   // "CLAUSULA_IN"
    const char* colunas;  // the column list of CREATE TABLE
    const char* indice;   // indexed columns, or nullptr
};

// Every global temporary table of the suite.
const QList<TTabelaTemporaria>& TabelasTemporarias();

// Creates the tables in the connection's temp schema and tells the dialect adapter their names.
void CreateTemporaryTables(TEngine* db);

// The keys of list `chave` of this connection's KORVU.CLAUSULA_IN (column NUMERO, DATA or
// CARACTER), in the order they were put in: for the database routines that read a key list.
QVariantList ChavesClausulaIn(TEngine* db, int chave, const QString& coluna = QStringLiteral("NUMERO"));

}  // namespace suitedb
