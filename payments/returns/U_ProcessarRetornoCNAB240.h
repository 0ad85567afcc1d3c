#pragma once

class TProcessamentoRetorno;

// Payment returns in the generic FEBRABAN CNAB 240 layout; Banco do Brasil's is the same.
void ProcessarRetornoCNAB240(TProcessamentoRetorno** form);
void ProcessarRetornoBrasil(TProcessamentoRetorno** form);
