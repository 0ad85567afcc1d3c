#pragma once
// Itaú payment remittance in the CNAB 240 layout.
class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

void GeraPagamentoEletronicoItau(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);
