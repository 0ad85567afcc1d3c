#pragma once

class TDataSet;
class TRDprint;

// Boletos of the host's dataset on the Bradesco pre-printed form (see BoletoPreImpresso.h).
void ImprimeBoletosNotaSaidaBradesco(TDataSet** titulos, TRDprint** impressora);
