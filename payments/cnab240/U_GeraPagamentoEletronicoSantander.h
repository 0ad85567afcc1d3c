#pragma once
// Santander payment remittance in the CNAB 240 layout (file name ending in ".TXT").
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco** envio, TF_Enviar_Pagamento_Banco_Senha* senha);
