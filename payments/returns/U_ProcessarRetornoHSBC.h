#pragma once

class TProcessamentoRetorno;

// HSBC's CNAB 240 payment confirmation or consistency file; batches of service type "50"
// are transfers between the company's accounts.
void ProcessarRetornoHSBC(TProcessamentoRetorno** form);
