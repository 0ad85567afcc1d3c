/*
 * Runs the shared CNAB 240 payment job with the HSBC dialect, verificaCnpjCpf on and the default
 * ".REM" extension.
 */
#include "payments/cnab240/U_GeraPagamentoEletronicoHSBC.h"

#include "payments/cnab240/DialetoHsbcCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoCnab240.h"

void GeraPagamentoEletronicoHSBC(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    const TDialetoHsbcCnab240 dialeto;
    ExecutaRemessaCnab240(envio, senha, dialeto, QStringLiteral("/*PRG #7325*/"), true);
}
