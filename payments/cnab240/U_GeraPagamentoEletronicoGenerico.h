#pragma once
// CNAB 240 payment remittance for a bank without a dialect of its own (layout from the bank register).
class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

void GeraPagamentoEletronicoCNAB240(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);
