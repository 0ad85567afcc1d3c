#pragma once

// The part of a benchmark that a profiler counts (the register's set-up and the harness are
// left out):
//   valgrind --tool=callgrind --collect-atstart=no bench_x --benchmark_filter=...
// counts instructions, which hold on a shared machine where wall-clock figures do not;
//   exec 10<>ctl 11<>ack; KORVU_PERF_CTL=10 KORVU_PERF_ACK=11
//     perf record -D -1 --control fd:10,11 -g bench_x --benchmark_filter=...
// samples cycles, kernel time and cache misses included. Outside either it does nothing.
#include <cstdlib>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KORVU_COLETA_ALTERNA() CALLGRIND_TOGGLE_COLLECT
#else
#define KORVU_COLETA_ALTERNA() ((void)0)
#endif

namespace coleta_detalhe {
// perf's control descriptors given by the environment, or -1.
inline int Descritor(const char* nome)
{
    const char* v = std::getenv(nome);
    return v && *v ? std::atoi(v) : -1;
}
inline void Perf(const char* comando, unsigned tamanho)
{
    static const int ctl = Descritor("KORVU_PERF_CTL");
    static const int ack = Descritor("KORVU_PERF_ACK");
    if (ctl < 0)
        return;
    if (write(ctl, comando, tamanho) != ssize_t(tamanho))
        return;
    if (ack >= 0) {
        char resposta[5];
        (void)!read(ack, resposta, sizeof resposta);
    }
}
} // namespace coleta_detalhe

struct TColeta {
    TColeta()
    {
        KORVU_COLETA_ALTERNA();
        coleta_detalhe::Perf("enable\n", 7);
    }
    ~TColeta()
    {
        coleta_detalhe::Perf("disable\n", 8);
        KORVU_COLETA_ALTERNA();
    }
    TColeta(const TColeta&) = delete;
    TColeta& operator=(const TColeta&) = delete;
};
