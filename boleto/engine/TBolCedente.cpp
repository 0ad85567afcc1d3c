/*
 * Copies a payee field by field, so a newly added field travels with Assign only when listed here.
 */
#include "boleto/engine/TBolCedente.h"

void TBolCedente::Assign(const TBolCedente& Source)
{
    TBolPessoa::Assign(Source);
    CodigoConvenio = Source.CodigoConvenio;
    CodigoCedente = Source.CodigoCedente;
    DigitoCodigoCedente = Source.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = Source.LinhaDigitavelRecibPagador;
    Cedente7posicoes = Source.Cedente7posicoes;
}
