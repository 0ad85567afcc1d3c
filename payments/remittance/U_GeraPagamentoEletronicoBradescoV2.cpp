/*
 * Runs the shared writer with TVersaoPagfor::Segunda, so validation, records and totals are the
 * same code.
 */
#include "payments/remittance/U_GeraPagamentoEletronicoBradescoV2.h"

#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"

void GeraPagamentoEletronicoBradescoV2(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    ExecutaRemessa(envio, senha, EscritorPagfor(TVersaoPagfor::Segunda));
}
