#pragma once

#include <QList>
#include <QString>

// The tables a schema file creates, read from its text: each "CREATE TABLE [IF NOT EXISTS]
// SCHEMA.TABLE (...)" with its columns' names and definitions as written. An older database's
// table gets from them the columns it lacks, so the files stay the one description of every table.
namespace suitedb {

struct TColunaEsquema {
    QString Nome;       // upper case
    QString Definicao;  // the rest of the column's text: type, default, constraints
};

struct TTabelaEsquema {
    QString Schema;  // upper case; "MAIN" for the main file
    QString Tabela;  // upper case
    QList<TColunaEsquema> Colunas;
};

// Throws Exception when a CREATE TABLE statement has no closing parenthesis.
QList<TTabelaEsquema> TabelasDoArquivo(const QString& sql);

// A column whose name changed: an older database has it under the old name. Each engine's upgrade
// renames it, keeping its values, before the schema's columns, indexes and views are made on the
// new one (suitedb/sqlite/SuiteDatabase.cpp, suitedb/postgresql/EsquemaPostgres.cpp).
struct TColunaRenomeada {
    const char* schema;
    const char* tabela;
    const char* antiga;
    const char* nova;
};
const QList<TColunaRenomeada>& ColunasRenomeadas();

}  // namespace suitedb
