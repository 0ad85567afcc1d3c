#pragma once

class TProcessamentoRetorno;

// Banco Real's CNAB 240 payment return.
void ProcessarRetornoReal(TProcessamentoRetorno** form);
