#include "payments/remittance/U_GeraPagamentoEletronicoBradescoV2.h"

#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"

void GeraPagamentoEletronicoBradescoV2(TF_Enviar_Pagamento_Banco** envio, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    ExecutaRemessa(envio, senha, EscritorPagfor(TVersaoPagfor::Segunda));
}
