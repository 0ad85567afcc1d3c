#pragma once

#include <QString>
#include <QStringList>

class TEngine;

// The suite's database on SQLite: a folder with one file per schema, attached to one
// connection under the schema's name, with the database routines registered on it.
namespace suitedb {

// Raise when a schema file changes (the server's too); a database of an older version gets the
// files applied again. 41: the sequences' advance routine, a renamed column renamed on the server.
// 43: the server's value routines read by bigint keys, in one pass per title.
// 44: the livestock settlements (KORVU_PEC), the incoming invoices' category and purchase orders.
// 45: a receivable's reading kept for the values asked after it on the server.
// 46: a payable's reading (a title at a day) kept likewise.
// 47: a payable's advances and compensations read by key (the payment job's check).
// 48: the payable's reading on the server in one statement, with its incoming invoice; a
// payable's sales orders kept for the three texts a list asks.
inline constexpr int SchemaVersion = 48;

// The schemas kept in files of their own, attached under their names.
const QStringList& Schemas();
// The schemas whose tables live in the main file (read as main.X through the data layer).
const QStringList& SchemasNoArquivoPrincipal();

bool Exists(const QString& folder);

// Opens (creating schema files and tables when absent) the database in the folder, as the given
// database user. The caller closes it with Close. Throws Exception with the database's text.
TEngine* Open(const QString& folder, const QString& user = QStringLiteral("KORVU"));
// The suite's database at an address, on its engine (Motores::EnderecoDeServidor): a server's
// (postgresql://...), as the login the server authenticates (a `user` given must be that login),
// or the folder of the embedded one (as `user`, KORVU when empty). What the host, the connection
// driver and the tools open a database with.
TEngine* AbreBanco(const QString& endereco, const QString& user = QString());
// What the host asks of the address it was given, on the address's engine as AbreBanco: the
// address as it is kept (a folder made absolute, a server's as given); as it may be shown and kept
// in the session's rows (a server's without its password); whether opening it makes a new database,
// which the host fills with the demo data (a folder without one: a server's database is made by
// InstalaEsquema, never by an opening); and its schema made or brought up to date, in the lines
// that say so.
QString EnderecoCompleto(const QString& endereco);
QString EnderecoParaMostrar(const QString& endereco);
bool AbreNovo(const QString& endereco);
QStringList InstalaEsquema(const QString& endereco, const QString& user = QString());
void Close(TEngine* db);

// Makes "ORACLE" a driver of the data layer: a database component that connects with its own
// parameters opens the folder (or the postgresql:// server) named by "SERVER NAME" as "USER NAME".
void RegisterDriver();

// Runs the engine's text (several statements) directly; for schema files, demo data and tests.
void ExecScript(TEngine* db, const QString& sql);

// 0 for a new database; throws when the database cannot be read.
int StoredSchemaVersion(TEngine* db);

// The user's wording of a raw database error (the table behind KORVU.PKG_ERRO.MENSAGEM_ERRO);
// the raw text itself when the table has none.
QString MensagemErro(const QString& raw);

// The wordings MensagemErro applies, in order: a pattern matched against the raw text without
// regard to case, and the text (\1 .. \9 take the pattern's groups). The server's
// PKG_ERRO.MENSAGEM_ERRO is made from the same table.
struct TTextoErro {
    QString Padrao;
    QString Texto;
};
QList<TTextoErro> TextosMensagemErro();

}  // namespace suitedb
