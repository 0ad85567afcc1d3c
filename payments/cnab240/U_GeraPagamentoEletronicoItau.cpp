#include "payments/cnab240/U_GeraPagamentoEletronicoItau.h"

#include "payments/cnab240/DialetoItauCnab240.h"
#include "payments/cnab240/U_GeraPagamentoEletronicoCnab240.h"

void GeraPagamentoEletronicoItau(TF_Enviar_Pagamento_Banco** envio, TF_Enviar_Pagamento_Banco_Senha* senha)
{
    const TDialetoItauCnab240 dialeto;
    ExecutaRemessaCnab240(envio, senha, dialeto, QStringLiteral("/*PRG #7990*/"), true);
}
