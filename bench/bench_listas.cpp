// The receivables and the payables lists' first show (the form made and shown, its default filter:
// the open titles due from today, every permitted company) in registers of n varied titles, beside
// the same statement with its database routines answered in constant time, in the same run:
//   ListaReceber/<n>, LimiteListaReceber/<n>
//   ListaPagar/<n>,   LimiteListaPagar/<n>
// The lists' time over their limit is the cost of the routines; the goal is at most twice it. The
// real clock, as a clerk opens the lists (the register's dates spread on both sides of any day).
#include "Coleta.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TEngine.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/packages/Packages.h"
#include "support/RegistroGrande.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

struct TRegistroListas {
    QTemporaryDir pasta;
    TEngine* handle = nullptr;
    TDatabase database;

    TRegistroListas(int n, void (*preenche)(TEngine*, int))
    {
        handle = suitedb::Open(pasta.path());
        suitedb::LoadDemo(handle);
        database.DatabaseName = QStringLiteral("Data_Base");
        database.SetHandle(handle);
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

// A routine's body per constant (a body carries no data of its own).
template <int Centesimos>
QVariant constante(TEngine*, const QVariantList&)
{
    if constexpr (Centesimos < 0)
        return QVariant();
    else
        return double(Centesimos) / 100;
}

suitedb::RoutineBody corpoConstante(double v)
{
    if (v != v)
        return constante<-1>;
    if (v == 0)
        return constante<0>;
    if (v == 100)
        return constante<10000>;
    if (v == 5.25)
        return constante<525>;
    throw Exception(QStringLiteral("constante sem corpo: %1").arg(v));
}

void RotinasConstantes(TEngine* db, std::initializer_list<TRotinaConstante> rotinas)
{
    for (const TRotinaConstante& r : rotinas)
        suitedb::DefineRoutine(db, QString::fromLatin1(r.nome), r.argumentos, corpoConstante(r.valor));
}

constexpr double kNulo = __builtin_nan("");

void RotinasReceberConstantes(TEngine* db)
{
    RotinasConstantes(db, {{"KORVU_FIN.VALOR_INDICE", 2, 5.25},
                           {"KORVU_FIN.VALOR_TITULO_LUCRO_PERDA", 2, 100},
                           {"KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", -1, 100},
                           {"KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", -1, 100},
                           {"KORVU_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", 1, 0},
                           {"KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", 3, 0}});
}

void RotinasPagarConstantes(TEngine* db)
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
void Lista(benchmark::State& state, void (*preenche)(TEngine*, int), void (*constantes)(TEngine*), TQuery* TLista::*consulta)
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
