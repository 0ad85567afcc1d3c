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
    // A text's bytes, Tamanho of them in Texto (an empty text is null); a longer text than Texto
    // holds is left to the body.
    static constexpr int kTexto = 64;
    char Texto[kTexto];
    int Tamanho = 0;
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

// The connection's reading (TEngine::Reading) and the rows its statements changed so far.
quint64 LeituraDe(TEngine* db);
qint64 MudancasDe(TEngine* db);

// The same value of the same type (a key of what a routine keeps for a reading).
inline bool MesmoValor(const QVariant& a, const QVariant& b) { return a.typeId() == b.typeId() && a == b; }

// What a routine read of the database for a key, kept for the reading of the connection it was
// read in: the routines a list calls for one row ask the same of the database several times
// within the step that reads the row. Outside a step nothing is kept; a write, a step of another
// statement or a row changed by any means ends it. One key at a time (the calls of one row come
// together); one per thread, as a connection is.
template <class Chave, class Valor>
class TLidoNaLeitura {
public:
    template <class F>
    Valor Le(TEngine* db, const Chave& chave, F&& le)
    {
        const quint64 leitura = LeituraDe(db);
        if (leitura == 0)
            return le();
        const qint64 mudancas = MudancasDe(db);
        if (guardado_ && leitura_ == leitura && mudancas_ == mudancas && chave_ == chave)
            return valor_;
        Valor valor = le();
        // What was read while something wrote is not kept.
        guardado_ = LeituraDe(db) == leitura && MudancasDe(db) == mudancas;
        if (guardado_) {
            leitura_ = leitura;
            mudancas_ = mudancas;
            chave_ = chave;
            valor_ = valor;
        }
        return valor;
    }

private:
    bool guardado_ = false;
    quint64 leitura_ = 0;
    qint64 mudancas_ = 0;
    Chave chave_{};
    Valor valor_{};
};

// The name a raw statement gives a table of the suite on this connection's engine, as its dialect
// writes it ("KORVU_COOP.PROPRIEDADE_RURAL" is main.PROPRIEDADE_RURAL in the embedded database).
QString TabelaNoMotor(TEngine* db, const QString& nomeDaSuite);

// The digits 0 to 9 of a text (KORVU.SO_NUMERO without its empty-is-null).
QString SoNumero(const QString& texto);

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
void RegisterPkgOrdemCompraEntregue(TEngine* db);

}  // namespace suitedb
