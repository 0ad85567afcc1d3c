#pragma once

class TDataSet;
class TRDprint;

// Boletos of the host's dataset on the Banco Real pre-printed form (see BoletoPreImpresso.h).
void ImprimeBoletosNotaSaidaReal(TDataSet** titulos, TRDprint** impressora);
