#pragma once

class TF_Processar_Retorno;

// Payment returns in the generic FEBRABAN CNAB 240 layout; Banco do Brasil's is the same.
void ProcessarRetornoCNAB240(TF_Processar_Retorno** form);
void ProcessarRetornoBrasil(TF_Processar_Retorno** form);
