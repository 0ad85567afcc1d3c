#pragma once
// Banco do Brasil payment remittance in the CNAB 240 layout.
class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

void GeraPagamentoEletronicoBrasil(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);
