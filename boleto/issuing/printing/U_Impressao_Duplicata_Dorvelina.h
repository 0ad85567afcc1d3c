#pragma once

#include <QString>

class TF_Impressao_Duplicata;

// The chosen titles' duplicatas (key 2 of KORVU.CLAUSULA_IN), one matrix-printer job each; a
// title is marked printed once the printer has taken its job.
void ImpressaoDuplicataDorvelina(TF_Impressao_Duplicata** form);

// The digits of a text as a formatted CNPJ (99.999.999/9999-99) or CPF (999.999.999-99);
// empty when the text has no digit.
QString FormatarCNPJ(const QString& texto);
QString FormatarCPF(const QString& texto);
