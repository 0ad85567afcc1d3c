#pragma once

// Citibank payment file: one "PAY" record of 600 positions per item, one "TRL" of 100.

#include <QString>

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco** envio, TF_Enviar_Pagamento_Banco_Senha* senha);

QString RegistroPayCitiBank(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha, int numeroRegistro);
QString RegistroTrlCitiBank(TF_Enviar_Pagamento_Banco& envio, TF_Enviar_Pagamento_Banco_Senha& senha);
