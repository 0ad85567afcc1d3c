#pragma once

class TDataSet;
class TRDprint;

// Boletos of the host's dataset on the Credinosp pre-printed form (see BoletoPreImpresso.h).
void ImprimeBoletosNotaSaidaCredinosp(TDataSet** titulos, TRDprint** impressora);
