/*
 * Runs the shared CNAB 240 payment job with the Itaú dialect; the dialect object lives until the
 * job returns.
 */
#include "payments/cnab240/U_GeraPagamentoEletronicoItau.h"

#include "payments/cnab240/DialetoItauCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoCnab240.h"

void GeraPagamentoEletronicoItau(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    const TDialetoItauCnab240 dialeto;
    ExecutaRemessaCnab240(envio, senha, dialeto, QStringLiteral("/*PRG #7990*/"), true);
}
