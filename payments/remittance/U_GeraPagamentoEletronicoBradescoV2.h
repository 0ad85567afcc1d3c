#pragma once

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// Bradesco Pag-For, second version: the same file, with the supplier always as the payee.
void GeraPagamentoEletronicoBradescoV2(TF_Enviar_Pagamento_Banco** envio, TF_Enviar_Pagamento_Banco_Senha* senha);
