// The receivables and the payables lists' first show (the form made and shown, its default filter:
// the open titles due from today, every permitted company) in registers of n varied titles, beside
// the same statement with its database routines answered in constant time, in the same run:
//   ListaReceber/<n>, LimiteListaReceber/<n>
//   ListaPagar/<n>,   LimiteListaPagar/<n>
// The lists' time over their limit is the cost of the routines; the goal is at most twice it.
#include "Coleta.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "support/RegistroGrande.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

QDateTime relogioListas() { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); }

struct TRegistroListas {
    QTemporaryDir pasta;
    sqlite3* handle = nullptr;
    TDatabase database;

    TRegistroListas(int n, void (*preenche)(sqlite3*, int))
    {
        handle = suitedb::Open(pasta.path());
        suitedb::LoadDemo(handle);
        database.DatabaseName = QStringLiteral("Data_Base");
        database.SetHandle(handle);
        database.SetServerClock(relogioListas);
        preenche(handle, n);
    }
    ~TRegistroListas()
    {
        database.Close();
        suitedb::Close(handle);
    }
};

// The routines the lists' statements call, each answered with a constant.
struct TRotinaConstante {
    const char* nome;
    int argumentos;
    double valor;  // NaN: an empty text
};

void constante(sqlite3_context* ctx, int, sqlite3_value**)
{
    const double v = *static_cast<const double*>(sqlite3_user_data(ctx));
    if (v != v)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, v);
}

void RotinasConstantes(sqlite3* db, std::initializer_list<TRotinaConstante> rotinas)
{
    static std::vector<double> valores;
    valores.reserve(64);
    for (const TRotinaConstante& r : rotinas) {
        valores.push_back(r.valor);
        const QByteArray nome = OracleDialect::SqliteNameFor(QString::fromLatin1(r.nome)).toUtf8();
        sqlite3_create_function_v2(db, nome.constData(), r.argumentos, SQLITE_UTF8, &valores.back(), constante, nullptr, nullptr, nullptr);
    }
}

constexpr double kNulo = __builtin_nan("");

void RotinasReceberConstantes(sqlite3* db)
{
    RotinasConstantes(db, {{"KORVU_FIN.VALOR_INDICE", 2, 5.25},
                           {"KORVU_FIN.VALOR_TITULO_LUCRO_PERDA", 2, 100},
                           {"KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", -1, 100},
                           {"KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", -1, 100},
                           {"KORVU_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", 1, 0},
                           {"KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", 3, 0}});
}

void RotinasPagarConstantes(sqlite3* db)
{
    RotinasConstantes(db, {{"KORVU_FIN.VALOR_INDICE", 2, 5.25},
                           {"KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", 2, 100},
                           {"KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 2, 100},
                           {"KORVU_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", 3, 0},
                           {"KORVU_FIN.PKG_TITULO_PAGAR.CONCATENA_ORDEM_VENDA", 2, kNulo}});
}

template <class TLista>
int MostraLista(TQuery* TLista::*consulta)
{
    TLista lista;
    lista.show();
    QApplication::processEvents();
    const int linhas = (lista.*consulta)->RecordCount();
    lista.hide();
    return linhas;
}

void PorLinha(benchmark::State& state, int linhas)
{
    state.SetComplexityN(state.range(0));
    state.counters["linhas"] = linhas;
    state.counters["tempo_por_titulo"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <class TLista>
void Lista(benchmark::State& state, void (*preenche)(sqlite3*, int), void (*constantes)(sqlite3*), TQuery* TLista::*consulta)
{
    TRegistroListas registro(int(state.range(0)), preenche);
    if (constantes)
        constantes(registro.handle);
    ScriptedDialogService dialogos;
    ScopedDialogService escopo(dialogos);
    int linhas = 0;
    for (auto _ : state) {
        TColeta coleta;
        linhas = MostraLista(consulta);
    }
    if (linhas == 0)
        state.SkipWithError("a lista não mostrou título algum");
    PorLinha(state, linhas);
}

void BM_ListaReceber(benchmark::State& state)
{
    Lista(state, RegistroGrande::Receber, nullptr, &TF_Titulo_Receber_Novo::Q_Titulo_Receber);
}
void BM_LimiteListaReceber(benchmark::State& state)
{
    Lista(state, RegistroGrande::Receber, RotinasReceberConstantes, &TF_Titulo_Receber_Novo::Q_Titulo_Receber);
}
void BM_ListaPagar(benchmark::State& state) { Lista(state, RegistroGrande::Pagar, nullptr, &TF_Titulo_Pagar::Q_TituloPagar); }
void BM_LimiteListaPagar(benchmark::State& state)
{
    Lista(state, RegistroGrande::Pagar, RotinasPagarConstantes, &TF_Titulo_Pagar::Q_TituloPagar);
}

}  // namespace

// On a shared machine the least of the runs is the one least disturbed (--benchmark_repetitions=N).
double MenorListas(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_LimiteListaReceber)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->ComputeStatistics("min", MenorListas);
BENCHMARK(BM_ListaReceber)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->ComputeStatistics("min", MenorListas);
BENCHMARK(BM_LimiteListaPagar)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->ComputeStatistics("min", MenorListas);
BENCHMARK(BM_ListaPagar)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->ComputeStatistics("min", MenorListas);
