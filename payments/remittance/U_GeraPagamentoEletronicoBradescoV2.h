#pragma once

class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

// Bradesco Pag-For, second version: the same file, with the supplier always as the payee.
void GeraPagamentoEletronicoBradescoV2(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);
