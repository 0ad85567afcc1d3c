#pragma once

class TF_Processar_Retorno;

// Unibanco's payment return of 500 positions: record types "1" and "2" with their sub-types,
// tax payments among them; the bank's status code marks the rows to process.
void ProcessarRetornoUnibanco(TF_Processar_Retorno** form);
