#pragma once

#include <QString>

class TImpressaoDuplicata;

// The chosen titles' duplicatas (key 2 of KORVU.CLAUSULA_IN), one matrix-printer job each; a
// title is marked printed once the printer has taken its job.
void ImpressaoDuplicataDorvelina(TImpressaoDuplicata** form);

// The digits of a text as a formatted CNPJ (99.999.999/9999-99) or CPF (999.999.999-99);
// empty when the text has no digit.
QString FormatarCNPJ(const QString& texto);
QString FormatarCPF(const QString& texto);
