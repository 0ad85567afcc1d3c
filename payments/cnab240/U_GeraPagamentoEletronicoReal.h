#pragma once
// Banco Real payment remittance in the CNAB 240 layout.
class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

void GeraPagamentoEletronicoReal(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);
