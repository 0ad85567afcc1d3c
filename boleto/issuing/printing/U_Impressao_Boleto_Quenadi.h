#pragma once

class TDataSet;
class TRDprint;

// Boletos of the host's dataset on the Quenadi pre-printed form (see BoletoPreImpresso.h).
void ImpressaoBoletoQuenadi(TDataSet** titulos, TRDprint** impressora);
