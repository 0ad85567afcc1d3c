#pragma once

// Citibank payment file: one "PAY" record of 600 positions per item, one "TRL" of 100.

#include "payments/remittance/CampoRemessa.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"

#include <QString>

class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

// The Citibank fields the writer places and the read-back check reads.
namespace Citibank {
constexpr int TamanhoPay = 600;
constexpr int TamanhoTrl = 100;
constexpr TCampoArquivo TipoRegistro{1, 3};
constexpr TCampoArquivo ValorPagamento{76, 15};        // of a PAY
constexpr TCampoArquivo QuantidadePagamentos{4, 15};   // of the TRL
constexpr TCampoArquivo ValorTotal{19, 15};            // of the TRL
constexpr TCampoArquivo QuantidadeRegistros{49, 15};   // of the TRL
}  // namespace Citibank

// What the read-back check knows of a Citibank file.
TLeiauteArquivoRemessa LeiauteCitibank();

// The writer as the job runs it: its families, options, checks and records.
struct TEscritorRemessa;
TEscritorRemessa EscritorCitiBank();

void GeraPagamentoEletronicoCitiBank(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);

QString RegistroPayCitiBank(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha, int numeroRegistro);
QString RegistroTrlCitiBank(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha);
