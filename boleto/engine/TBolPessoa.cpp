/*
 * Copies a person member by member; the account needs its own Assign because its assignment
 * operator is deleted.
 */
#include "boleto/engine/TBolPessoa.h"

void TBolPessoa::Assign(const TBolPessoa& Source)
{
    TipoInscricao = Source.TipoInscricao;
    NumeroCPFCGC = Source.NumeroCPFCGC;
    Nome = Source.Nome;
    EnderecoCedente = Source.EnderecoCedente;
    RazaoSocial = Source.RazaoSocial;
    Endereco.Assign(Source.Endereco);
    ContaBancaria.Assign(Source.ContaBancaria);
}
