/*
 * Copies an account in place; the bank goes through its own Assign, which normalises the code
 * again, because TBolBanco has no assignment operator. Fields not listed keep the target's values.
 */
#include "boleto/engine/TBolContaBancaria.h"

void TBolContaBancaria::Assign(const TBolContaBancaria& Source)
{
    Banco.Assign(Source.Banco);
    CodigoAgencia = Source.CodigoAgencia;
    DigitoAgencia = Source.DigitoAgencia;
    PostoAgencia = Source.PostoAgencia;
    NumeroConta = Source.NumeroConta;
    DigitoConta = Source.DigitoConta;
    NomeCliente = Source.NomeCliente;
    TipoConta = Source.TipoConta;
    UsoBanco = Source.UsoBanco;
    TipoContrato = Source.TipoContrato;
    NumeroContrato = Source.NumeroContrato;
    DigitoContrato = Source.DigitoContrato;
}
