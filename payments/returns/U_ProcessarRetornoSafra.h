#pragma once

class TProcessamentoRetorno;

// Safra's payment return: payment items and transfers, one occurrence code of the line and a
// list of further codes.
void ProcessarRetornoSafra(TProcessamentoRetorno** form);
