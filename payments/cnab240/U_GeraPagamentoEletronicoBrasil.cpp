/*
 * Runs the shared CNAB 240 job with the Banco do Brasil dialect and with verificaCnpjCpf switched
 * off.
 */
#include "payments/cnab240/U_GeraPagamentoEletronicoBrasil.h"

#include "payments/cnab240/DialetoBrasilCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoCnab240.h"

void GeraPagamentoEletronicoBrasil(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    const TDialetoBrasilCnab240 dialeto;
    ExecutaRemessaCnab240(envio, senha, dialeto, QStringLiteral("/*PRG #7863*/"), false);
}
