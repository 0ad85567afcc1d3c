#pragma once

class TF_Processar_Retorno;

// HSBC's CNAB 240 payment confirmation or consistency file; batches of service type "50"
// are transfers between the company's accounts.
void ProcessarRetornoHSBC(TF_Processar_Retorno** form);
