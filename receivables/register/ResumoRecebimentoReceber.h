#pragma once

#include "platform/core/Currency.h"

// What the settlement rows of a receivable add up to in national currency, for the summary of
// its receipt history: the rows of a bank movement and of pre-dated cheques in the national
// currency (or none) and every settlement without money movement. Each row's gross value is its
// net less its increases plus its discounts; what a row settled beyond that (a cancellation: its
// gross, nothing received) is written off. So the title's value is what was received, less the
// increases, plus the discounts, the rebate and what was written off, plus what is still open.
struct TResumoRecebimentoReceber {
    Currency Liquidado;   // the nets received
    Currency Acrescimos;  // the increases (fine, interest) of the rows
    Currency Descontos;   // the discounts of the rows
    Currency Baixado;     // written off without being received (cancellations)
    int Linhas = 0;
};

TResumoRecebimentoReceber ResumoRecebimentoReceber(qint64 titulo);
