#pragma once
// HSBC payment remittance in the CNAB 240 layout.
class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

void GeraPagamentoEletronicoHSBC(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);
