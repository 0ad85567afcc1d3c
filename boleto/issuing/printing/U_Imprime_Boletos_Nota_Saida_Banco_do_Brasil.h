#pragma once

class TDataSet;
class TRDprint;

// Boletos of the host's dataset on the Banco do Brasil pre-printed form (see BoletoPreImpresso.h).
void ImprimeBoletosNotaSaidaBancoDoBrasil(TDataSet** titulos, TRDprint** impressora);
