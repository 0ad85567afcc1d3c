#pragma once
// Santander payment remittance in the CNAB 240 layout (file name ending in ".TXT").
class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

void GeraPagamentoEletronicoSantander(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);
