#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The suite's database on a PostgreSQL server: the schema files (suitedb/schema) stay the one
// description of every table; this turns them into PostgreSQL's DDL and adds what the server holds
// beside them (the Oracle built-ins, the package routines, the triggers). See README.md here.
namespace suitedb::postgresql {

// The PostgreSQL schema of a suite schema ("KORVU_FIN" -> "korvu_fin").
QString SchemaPostgres(const QString& schemaSuite);

// The group roles the schema command makes: a clerk's login is a member of korvu_operador, an
// administrator's of korvu_administrador (a clerk too); the module's user is the login.
inline constexpr char kPapelOperador[] = "korvu_operador";
inline constexpr char kPapelAdministrador[] = "korvu_administrador";
// The tables of the users' rights (who they are, their forms' rights, actions, companies and
// settlement kinds), which only an administrator writes; a clerk reads them.
const QStringList& TabelasDeDireitos();

// The schema of the module's = and <> of a text and an integer (sql/ora.sql): on the search path
// of the module's connections only, so that another module of the suite on the same database never
// meets them.
inline constexpr char kSchemaOperadores[] = "ora_operadores";

// The PostgreSQL name ("schema.table", lower case) of a table as the SQLite database names it:
// schema "MAIN" holds KORVU_COOP's and KORVU_PEC's tables, the master database's MASTER_<SCHEMA>_<TABLE> and the
// schema version.
QString TabelaPostgres(const QString& schemaSqlite, const QString& tabela);

// A column's type and constraints as a schema file writes them ("NUMBER(15,2) NOT NULL DEFAULT 0")
// in PostgreSQL's words ("NUMERIC(15,2) NOT NULL DEFAULT 0"); `schema` qualifies a REFERENCES.
// Throws Exception on a type it does not know.
QString DefinicaoPostgres(const QString& definicao, const QString& schema = QString());

// The statements of one schema file, translated ("KORVU_FIN", its text). Triggers are left out:
// their PostgreSQL form is written apart (sql/gatilhos.sql).
QStringList TraduzArquivo(const QString& schemaArquivo, const QString& texto);

// Everything that makes a new database (or brings an older one up to the schema version), in order,
// for one transaction: schemas, tables and their columns, indexes, sequences, views, the Oracle
// built-ins (schema ora), the routines, the triggers and the version row. Every statement may run
// again on a database that has it.
QStringList ComandosEsquema();

// Every column the schema files give a table, as the server names them, with its definition in
// the server's words (DefinicaoPostgres): what an existing column's type is compared with.
struct TColunaPostgres {
    QString Tabela;     // "korvu_fin.titulo_receber"
    QString Coluna;     // "mora_diaria"
    QString Definicao;  // "NUMERIC(15,4) DEFAULT 0"
};
QList<TColunaPostgres> ColunasEsquema();
// The views the schema files make ("korvu_fin.v_titulo_pagar"), in the order they are made.
QStringList VisoesEsquema();

// The suite's global temporary tables (key lists, the host's parameters, work tables) on the
// server: one table of every session's rows in schema korvu_sessao, keyed by the session's id, and
// a view under the suite's name that holds the rows of the transaction's session alone (a
// connection keeps no temporary table: a pooler hands the next transaction to another client).
// Each has a column ORDEM that keeps the order the rows went in. Part of ComandosEsquema.
QStringList ComandosTabelasDeSessao();

// A routine the server holds, by the name the module writes ("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO").
struct TRotinaPostgres {
    QString NomeOracle;    // as the module writes it, upper case
    QString NomePostgres;  // the function: "pkg_titulo_receber.valor_aberto"
};
// The package routines and functions the server's files define (sql/rotinas_*.sql).
QList<TRotinaPostgres> Rotinas();
// The function a routine call is on PostgreSQL: a package is a schema of its own, without its
// owner ("KORVU_FIN.PKG_X.R" -> "pkg_x.r"); a standalone function stays in its schema; a package of
// the master database is master_<package> ("MASTER_KORVU.PKG_RPL.R" -> "master_pkg_rpl.r").
QString RotinaPostgres(const QString& nomeOracle);

}  // namespace suitedb::postgresql
