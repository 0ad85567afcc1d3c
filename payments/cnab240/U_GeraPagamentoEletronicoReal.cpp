/*
 * Hands the Banco Real dialect to the shared CNAB 240 payment job, with verificaCnpjCpf on, unlike
 * the generic entry point.
 */
#include "payments/cnab240/U_GeraPagamentoEletronicoReal.h"

#include "payments/cnab240/DialetoRealCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoCnab240.h"

void GeraPagamentoEletronicoReal(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    const TDialetoRealCnab240 dialeto;
    ExecutaRemessaCnab240(envio, senha, dialeto, QStringLiteral("/*PRG #7863*/"), true);
}
