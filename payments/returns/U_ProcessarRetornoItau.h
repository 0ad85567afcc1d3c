#pragma once

class TF_Processar_Retorno;

// Itaú's CNAB 240 payment return: a scheduling confirmation ("BD") or a payment confirmation
// ("00"), told apart by the records' codes.
void ProcessarRetornoItau(TF_Processar_Retorno** form);
