#pragma once
// Banco Real payment remittance in the CNAB 240 layout.
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

void GeraPagamentoEletronicoReal(TF_Enviar_Pagamento_Banco** envio, TF_Enviar_Pagamento_Banco_Senha* senha);
