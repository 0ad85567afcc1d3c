#pragma once

// A list's first show as a clerk opens it (the form made and shown, its default filter), timed on
// the real clock, and the figures of a list beside its limit, shown in turns within one case
// (bench_listas on the embedded engine, bench_listas_servidor on the server):
//   lista_s, limite_s   the medians of the list's and of its limit's seconds; razao = lista_s /
//                       limite_s, meta = 2;
//   lista_cpu_s, limite_cpu_s  the same in this process's CPU seconds;
//   lista_por_titulo_us the list's time per title of the register (linear growth: the same at
//                       every size);
//   carga_1min          the machine's load average when the case ended (a shared machine).
#include "Coleta.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

class TEngine;

struct TTempoLista {
    double segundos = 0;
    double cpu = 0;
};

inline double CpuDoProcesso()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// One first show of the list on a database (its handle named as the forms find it): its time and
// its rows.
template <class TLista>
TTempoLista MostraLista(TEngine* handle, TQuery* TLista::*consulta, int& linhas)
{
    TDatabase database;
    database.DatabaseName = QStringLiteral("Data_Base");
    database.SetHandle(handle);
    QElapsedTimer relogio;
    const double cpu = CpuDoProcesso();
    relogio.start();
    {
        TColeta coleta;
        TLista lista;
        lista.show();
        QApplication::processEvents();
        linhas = (lista.*consulta)->RecordCount();
        lista.hide();
    }
    const TTempoLista tempo{double(relogio.nsecsElapsed()) / 1e9, CpuDoProcesso() - cpu};
    database.Close();
    return tempo;
}

inline double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

inline double Carga()
{
    double cargas[1] = {0};
    return getloadavg(cargas, 1) == 1 ? cargas[0] : -1;
}

// Shows the list and its limit in turns, once each outside the figures (caches warm for both
// alike), then once per iteration; the iteration's time is the list's.
template <class TLista>
void ListaELimite(benchmark::State& state, TEngine* lista, TEngine* limite, TQuery* TLista::*consulta)
{
    int linhas = 0, linhasLimite = 0;
    MostraLista(lista, consulta, linhas);
    MostraLista(limite, consulta, linhasLimite);
    std::vector<double> tempos, limites, cpus, cpusLimite;
    for (auto _ : state) {
        const TTempoLista t = MostraLista(lista, consulta, linhas);
        const TTempoLista l = MostraLista(limite, consulta, linhasLimite);
        tempos.push_back(t.segundos);
        cpus.push_back(t.cpu);
        limites.push_back(l.segundos);
        cpusLimite.push_back(l.cpu);
        state.SetIterationTime(t.segundos);
    }
    if (linhas == 0 || linhas != linhasLimite) {
        state.SkipWithError("a lista não mostrou os mesmos títulos que o seu limite");
        return;
    }
    const double t = Mediana(tempos), l = Mediana(limites);
    state.counters["linhas"] = linhas;
    state.counters["lista_s"] = t;
    state.counters["limite_s"] = l;
    state.counters["razao"] = l > 0 ? t / l : 0;
    state.counters["meta"] = 2;
    state.counters["lista_cpu_s"] = Mediana(cpus);
    state.counters["limite_cpu_s"] = Mediana(cpusLimite);
    state.counters["lista_por_titulo_us"] = t * 1e6 / double(state.range(0));
    state.counters["carga_1min"] = Carga();
}
