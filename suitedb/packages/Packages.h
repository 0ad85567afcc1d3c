#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

// The suite's database routines (PL/SQL packages and functions), written in C++ and
// registered as SQL functions on each connection.
namespace suitedb {

// A routine body: arguments as the statement passed them; the result goes back as the value
// of the call. An Exception thrown here becomes the statement's error, with its text.
using RoutineBody = QVariant (*)(sqlite3* db, const QVariantList& args);

// Registers a routine under its Oracle name (for example "KORVU.PKG_KORVU.SET_EMPRESA");
// nArgs -1 takes any number of arguments.
void DefineRoutine(sqlite3* db, const QString& oracleName, int nArgs, RoutineBody body);

// For a routine that queries call on every row: the fast path reads SQLite's values as they come
// and answers the call (true), or leaves it to the body (false) for the values it does not take.
// Both must give the same result; the routine is registered as deterministic.
using RoutineFastPath = bool (*)(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void DefineRoutine(sqlite3* db, const QString& oracleName, int nArgs, RoutineBody body, RoutineFastPath fastPath);

// Statements run by routines on the same connection.
QVariant QueryValue(sqlite3* db, const QString& sql, const QVariantList& binds = {});
int ExecStatement(sqlite3* db, const QString& sql, const QVariantList& binds = {});
// Every row of a statement, each as its columns' values.
QList<QVariantList> QueryRows(sqlite3* db, const QString& sql, const QVariantList& binds = {});
// The first row's columns (an empty list when there is no row).
QVariantList QueryRow(sqlite3* db, const QString& sql, const QVariantList& binds = {});

// One row of (column, value) pairs inserted into a table, values bound; for demo and test data.
using LinhaTabela = QList<QPair<QString, QVariant>>;
void InsereLinha(sqlite3* db, const QString& tabela, const LinhaTabela& linha);

void RegisterPackages(sqlite3* db);
int UserId(sqlite3* db, const QString& user);

// One registration function per package file.
void RegisterPkgKorvu(sqlite3* db);
void RegisterPkgErro(sqlite3* db);
void RegisterSequences(sqlite3* db);
void RegisterPkgTituloPagar(sqlite3* db);
void RegisterPkgTituloReceber(sqlite3* db);
void RegisterPkgRemessa(sqlite3* db);
void RegisterPkgPagamentoEletronico(sqlite3* db);
void RegisterFuncoesTituloPago(sqlite3* db);
void RegisterPkgHistoricoPlugBoleto(sqlite3* db);
void RegisterPkgTituloComplementar(sqlite3* db);
void RegisterPkgContaContabil(sqlite3* db);
void RegisterPkgFinanceiro(sqlite3* db);
void RegisterPkgOcorrenciaPagar(sqlite3* db);
void RegisterPkgBaixaReceber(sqlite3* db);
void RegisterPkgExpedicao(sqlite3* db);
void RegisterPkgTabelaPreco(sqlite3* db);
void RegisterFuncoesPedido(sqlite3* db);
void RegisterPkgDevolucaoPedido(sqlite3* db);

}  // namespace suitedb
