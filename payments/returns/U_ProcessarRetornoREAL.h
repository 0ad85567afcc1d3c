#pragma once

class TF_Processar_Retorno;

// Banco Real's CNAB 240 payment return.
void ProcessarRetornoReal(TF_Processar_Retorno** form);
