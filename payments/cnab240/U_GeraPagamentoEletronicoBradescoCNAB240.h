#pragma once
// Bradesco payment remittance in the CNAB 240 layout.
class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

void GeraPagamentoEletronicoBradescoCNAB240(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);
