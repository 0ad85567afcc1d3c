#pragma once

class TProcessamentoRetorno;

// Santander's CNAB 240 payment return (segments A, I, J, O and N); a remittance is refused.
void ProcessarRetornoSantander(TProcessamentoRetorno** form);
