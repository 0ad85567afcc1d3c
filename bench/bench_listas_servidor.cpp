// The receivables and the payables lists' first show on a PostgreSQL server (the one scripts/bench
// starts, KORVU_PG_ESTADO), in registers of 1,000, 10,000 and 100,000 varied titles, each beside
// its limit in the same run: the same form and statement on a copy of the same register whose
// routines answer a constant (IMMUTABLE SQL functions the server folds into the statement, so
// the limit is the statement's bare SQL). The clock is the real one.
//   ServidorListaReceber/<n>, ServidorListaPagar/<n>
// Each iteration shows the list and its limit in turn (interleaved, so that a change of the
// machine's load falls on both); the figures are the medians of the repetitions (MostraLista.h).
#include "MostraLista.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "platform/data/TEngine.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/demo/DemoData.h"
#include "suitedb/postgresql/BancoServidor.h"
#include "support/RegistroGrande.h"
#include "tests/support/postgresql/BancoPostgresTeste.h"
#include "tests/support/postgresql/CopiaParaServidor.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The routines the lists' statements call, each a constant: the same values the embedded
// engine's limit takes (bench_listas).
const char* const kConstantesReceber[] = {
    "CREATE OR REPLACE FUNCTION korvu_fin.valor_indice(indice numeric, dia timestamp) RETURNS numeric"
    " LANGUAGE sql IMMUTABLE AS $$ SELECT 5.25::numeric $$",
    "CREATE OR REPLACE FUNCTION korvu_fin.valor_titulo_lucro_perda(seq numeric, dia timestamp) RETURNS numeric"
    " LANGUAGE sql IMMUTABLE AS $$ SELECT 100::numeric $$",
    "CREATE OR REPLACE FUNCTION pkg_titulo_receber.valor_aberto(seq numeric, dia timestamp DEFAULT NULL) RETURNS numeric"
    " LANGUAGE sql IMMUTABLE AS $$ SELECT 100::numeric $$",
    "CREATE OR REPLACE FUNCTION pkg_titulo_receber.valor_atualizado(seq numeric, dia timestamp DEFAULT NULL) RETURNS numeric"
    " LANGUAGE sql IMMUTABLE AS $$ SELECT 100::numeric $$",
    "CREATE OR REPLACE FUNCTION pkg_titulo_receber.valor_cancelado(seq numeric) RETURNS numeric"
    " LANGUAGE sql IMMUTABLE AS $$ SELECT 0::numeric $$",
    "CREATE OR REPLACE FUNCTION pkg_titulo_receber.valor_liquidado(seq numeric, dia timestamp, indice numeric) RETURNS numeric"
    " LANGUAGE sql IMMUTABLE AS $$ SELECT 0::numeric $$",
};
const char* const kConstantesPagar[] = {
    "CREATE OR REPLACE FUNCTION korvu_fin.valor_indice(indice numeric, dia timestamp) RETURNS numeric"
    " LANGUAGE sql IMMUTABLE AS $$ SELECT 5.25::numeric $$",
    "CREATE OR REPLACE FUNCTION pkg_titulo_pagar.valor_atualizado(seq numeric, dia timestamp) RETURNS numeric"
    " LANGUAGE sql IMMUTABLE AS $$ SELECT 100::numeric $$",
    "CREATE OR REPLACE FUNCTION pkg_titulo_pagar.valor_aberto(seq numeric, dia timestamp) RETURNS numeric"
    " LANGUAGE sql IMMUTABLE AS $$ SELECT 100::numeric $$",
    "CREATE OR REPLACE FUNCTION pkg_titulo_pagar.valor_liquidado(seq numeric, dia timestamp, indice numeric) RETURNS numeric"
    " LANGUAGE sql IMMUTABLE AS $$ SELECT 0::numeric $$",
    "CREATE OR REPLACE FUNCTION pkg_titulo_pagar.concatena_ordem_venda(p_titulo numeric, p_tipo text) RETURNS text"
    " LANGUAGE sql IMMUTABLE AS $$ SELECT NULL::text $$",
};

// A register of n varied titles (RegistroGrande, on the embedded engine) copied to a database of
// the server, and a copy of that one with the routines made constant.
struct TRegistroServidor {
    std::unique_ptr<BancoPostgresTeste> lista;
    std::unique_ptr<BancoPostgresTeste> limite;

    TRegistroServidor(int n, void (*preenche)(TEngine*, int), const char* const* constantes, size_t quantas)
    {
        QTemporaryDir pasta;
        TEngine* sqlite = suitedb::Open(pasta.path());
        suitedb::LoadDemo(sqlite);
        preenche(sqlite, n);
        lista = std::make_unique<BancoPostgresTeste>();
        TEngine* servidor = suitedb::postgresql::AbreServidor(lista->Conexao());
        CopiaParaOServidor(sqlite, servidor);
        servidor->Execute(QStringLiteral("ANALYZE"));
        suitedb::Close(servidor);
        suitedb::Close(sqlite);
        limite = std::make_unique<BancoPostgresTeste>(lista->Nome());
        ConexaoPostgresTeste c(limite->Conexao());
        for (size_t i = 0; i < quantas; ++i)
            c.Exec(QString::fromLatin1(constantes[i]));
    }
};

template <class TLista>
void ListaServidor(benchmark::State& state, void (*preenche)(TEngine*, int), const char* const* constantes, size_t quantas,
                   TQuery* TLista::*consulta)
{
    if (qEnvironmentVariableIsEmpty("KORVU_PG_ESTADO")) {
        state.SkipWithError("sem servidor PostgreSQL (scripts/bench o inicia: KORVU_PG_ESTADO)");
        return;
    }
    const int n = int(state.range(0));
    TRegistroServidor registro(n, preenche, constantes, quantas);
    TEngine* lista = suitedb::postgresql::AbreServidor(registro.lista->Conexao());
    TEngine* limite = suitedb::postgresql::AbreServidor(registro.limite->Conexao());
    ScriptedDialogService dialogos;
    ScopedDialogService escopo(dialogos);
    ListaELimite(state, lista, limite, consulta);
    suitedb::Close(lista);
    suitedb::Close(limite);
}

void BM_ServidorListaReceber(benchmark::State& state)
{
    ListaServidor(state, RegistroGrande::Receber, kConstantesReceber, std::size(kConstantesReceber),
                  &TF_Titulo_Receber_Novo::Q_Titulo_Receber);
}
void BM_ServidorListaPagar(benchmark::State& state)
{
    ListaServidor(state, RegistroGrande::Pagar, kConstantesPagar, std::size(kConstantesPagar), &TF_Titulo_Pagar::Q_TituloPagar);
}

}  // namespace

BENCHMARK(BM_ServidorListaReceber)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_ServidorListaPagar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(5);
