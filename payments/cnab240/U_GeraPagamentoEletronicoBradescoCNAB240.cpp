/*
 * Runs the shared CNAB 240 job with the Bradesco dialect, a local object that lives until the job
 * returns.
 */
#include "payments/cnab240/U_GeraPagamentoEletronicoBradescoCNAB240.h"

#include "payments/cnab240/DialetoBradescoCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoCnab240.h"

void GeraPagamentoEletronicoBradescoCNAB240(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    const TDialetoBradescoCnab240 dialeto;
    ExecutaRemessaCnab240(envio, senha, dialeto, QStringLiteral("/*PRG #7863*/"), false);
}
