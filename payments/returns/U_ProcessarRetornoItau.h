#pragma once

class TProcessamentoRetorno;

// Itaú's CNAB 240 payment return: a scheduling confirmation ("BD") or a payment confirmation
// ("00"), told apart by the records' codes.
void ProcessarRetornoItau(TProcessamentoRetorno** form);
