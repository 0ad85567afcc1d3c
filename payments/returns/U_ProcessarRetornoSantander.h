#pragma once

class TF_Processar_Retorno;

// Santander's CNAB 240 payment return (segments A, I, J, O and N); a remittance is refused.
void ProcessarRetornoSantander(TF_Processar_Retorno** form);
