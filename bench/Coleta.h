#pragma once

// The part of a benchmark that callgrind counts when the program runs under
//   valgrind --tool=callgrind --collect-atstart=no bench_x --benchmark_filter=...
// (the register's set-up and the harness are left out): instruction counts hold on a shared
// machine where wall-clock figures do not. Outside valgrind it does nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KORVU_COLETA_ALTERNA() CALLGRIND_TOGGLE_COLLECT
#else
#define KORVU_COLETA_ALTERNA() ((void)0)
#endif

struct TColeta {
    TColeta() { KORVU_COLETA_ALTERNA(); }
    ~TColeta() { KORVU_COLETA_ALTERNA(); }
    TColeta(const TColeta&) = delete;
    TColeta& operator=(const TColeta&) = delete;
};
