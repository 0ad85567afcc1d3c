// The receivables and the payables lists' first show (the form made and shown, its default filter:
// the open titles due from today, every permitted company) in registers of 10,000, 100,000 and
// 1,000,000 varied titles, beside their limit in the same run: the same form and statement on a
// second connection to the same database files whose routines answer a constant, so the limit is
// the statement's bare SQL. The lists' time over their limit is the cost of the routines; the goal
// is at most twice it. The real clock, as a clerk opens the lists (the register's dates spread on
// both sides of any day).
//   ListaReceber/<n>, ListaPagar/<n>
// Each iteration shows the list and its limit in turn (interleaved, so that a change of the
// machine's load falls on both); the figures are the medians of the repetitions (MostraLista.h).
// The register is made in a folder under TMPDIR (1,000,000 payables: about 0.5 GB).
#include "MostraLista.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "platform/core/Exception.h"
#include "platform/data/OracleDialect.h"
#include "platform/data/TEngine.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/packages/Packages.h"
#include "support/RegistroGrande.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>


namespace {

// A register of n varied titles, and a second connection to it whose routines answer a constant.
struct TRegistroListas {
    QTemporaryDir pasta;
    TEngine* lista = nullptr;
    TEngine* limite = nullptr;

    TRegistroListas(int n, void (*preenche)(TEngine*, int), void (*constantes)(TEngine*))
    {
        lista = suitedb::Open(pasta.path());
        suitedb::LoadDemo(lista);
        preenche(lista, n);
        limite = suitedb::Open(pasta.path());
        constantes(limite);
    }
    ~TRegistroListas()
    {
        suitedb::Close(limite);
        suitedb::Close(lista);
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
void Lista(benchmark::State& state, void (*preenche)(TEngine*, int), void (*constantes)(TEngine*), TQuery* TLista::*consulta)
{
    TRegistroListas registro(int(state.range(0)), preenche, constantes);
    ScriptedDialogService dialogos;
    ScopedDialogService escopo(dialogos);
    ListaELimite(state, registro.lista, registro.limite, consulta);
}

void BM_ListaReceber(benchmark::State& state)
{
    Lista(state, RegistroGrande::Receber, RotinasReceberConstantes, &TF_Titulo_Receber_Novo::Q_Titulo_Receber);
}
void BM_ListaPagar(benchmark::State& state)
{
    Lista(state, RegistroGrande::Pagar, RotinasPagarConstantes, &TF_Titulo_Pagar::Q_TituloPagar);
}

}  // namespace

BENCHMARK(BM_ListaReceber)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ListaPagar)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
