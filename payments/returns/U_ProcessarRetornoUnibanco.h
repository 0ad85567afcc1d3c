#pragma once

class TProcessamentoRetorno;

// Unibanco's payment return of 500 positions: record types "1" and "2" with their sub-types,
// tax payments among them; the bank's status code marks the rows to process.
void ProcessarRetornoUnibanco(TProcessamentoRetorno** form);
