#pragma once

class TF_Processar_Retorno;

// Safra's payment return: payment items and transfers, one occurrence code of the line and a
// list of further codes.
void ProcessarRetornoSafra(TF_Processar_Retorno** form);
