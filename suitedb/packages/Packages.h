#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <string>
#include <string_view>

class TEngine;

// The suite's database routines (PL/SQL packages and functions), written in C++ and
// registered as SQL functions on each connection of the embedded engine (suitedb/sqlite/); a
// server engine has them installed with its schema (suitedb/postgresql/).
namespace suitedb {

// A routine body: arguments as the statement passed them; the result goes back as the value
// of the call. An Exception thrown here becomes the statement's error, with its text.
using RoutineBody = QVariant (*)(TEngine* db, const QVariantList& args);

// Registers a routine under its Oracle name (for example "KORVU.PKG_KORVU.SET_EMPRESA");
// nArgs -1 takes any number of arguments.
void DefineRoutine(TEngine* db, const QString& oracleName, int nArgs, RoutineBody body);

// For a routine that queries call on every row: the fast path reads the engine's values as they
// come (a text's bytes, a null) and answers the call (true), or leaves it to the body (false) for
// the values it does not take. Both must give the same result; the routine is deterministic.
struct TArgumentoRapido {
    enum class TTipo { Nulo, Texto, Outro };
    TTipo Tipo = TTipo::Outro;
    std::string_view Texto;  // UTF-8 bytes of a text
};
struct TResultadoRapido {
    enum class TTipo { Nulo, Inteiro, Texto };
    TTipo Tipo = TTipo::Nulo;
    qint64 Inteiro = 0;
    std::string Texto;  // an empty text is null
};
inline constexpr int kMaxArgumentosRapidos = 4;
using RoutineFastPath = bool (*)(const TArgumentoRapido* argv, int argc, TResultadoRapido& resultado);
void DefineRoutine(TEngine* db, const QString& oracleName, int nArgs, RoutineBody body, RoutineFastPath fastPath);

// Statements run by routines on the same connection; each text stays prepared on the connection.
QVariant QueryValue(TEngine* db, const QString& sql, const QVariantList& binds = {});
int ExecStatement(TEngine* db, const QString& sql, const QVariantList& binds = {});
// Every row of a statement, each as its columns' values.
QList<QVariantList> QueryRows(TEngine* db, const QString& sql, const QVariantList& binds = {});
// The first row's columns (an empty list when there is no row).
QVariantList QueryRow(TEngine* db, const QString& sql, const QVariantList& binds = {});

// The name a raw statement gives a table on this connection's engine, from its SQLite name
// ("main.PROPRIEDADE_RURAL" is korvu_coop.propriedade_rural on the server).
QString TabelaNoMotor(TEngine* db, const QString& nomeSqlite);

// One row of (column, value) pairs inserted into a table, values bound; for demo and test data.
using LinhaTabela = QList<QPair<QString, QVariant>>;
void InsereLinha(TEngine* db, const QString& tabela, const LinhaTabela& linha);

void RegisterPackages(TEngine* db);
int UserId(TEngine* db, const QString& user);

// One registration function per package file.
void RegisterPkgKorvu(TEngine* db);
void RegisterPkgErro(TEngine* db);
void RegisterSequences(TEngine* db);
// Moves a sequence of the suite ("SQ_X", with or without its schema) so that its next value is
// above `minimo` (past the keys rows were given by hand); a sequence is never moved back.
void AvancaSequencia(TEngine* db, const QString& sequencia, qint64 minimo);
void RegisterPkgTituloPagar(TEngine* db);
void RegisterPkgTituloReceber(TEngine* db);
void RegisterPkgRemessa(TEngine* db);
void RegisterPkgPagamentoEletronico(TEngine* db);
void RegisterFuncoesTituloPago(TEngine* db);
void RegisterPkgHistoricoPlugBoleto(TEngine* db);
void RegisterPkgTituloComplementar(TEngine* db);
void RegisterPkgContaContabil(TEngine* db);
void RegisterPkgFinanceiro(TEngine* db);
void RegisterPkgOcorrenciaPagar(TEngine* db);
void RegisterPkgBaixaReceber(TEngine* db);
void RegisterPkgExpedicao(TEngine* db);
void RegisterPkgTabelaPreco(TEngine* db);
void RegisterFuncoesPedido(TEngine* db);
void RegisterPkgDevolucaoPedido(TEngine* db);

}  // namespace suitedb
