#pragma once
// CNAB 240 payment remittance for a bank without a dialect of its own (layout from the bank register).
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco** envio, TF_Enviar_Pagamento_Banco_Senha* senha);
