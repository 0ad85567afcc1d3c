#pragma once

// Bradesco Pag-For payment file: 500 positions, one header, one detail per item, one trailer.

#include "payments/remittance/CampoRemessa.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

class TQuery;
class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

// The Pag-For fields the writer places and the read-back check reads.
namespace Pagfor {
constexpr int TamanhoRegistro = 500;
constexpr TCampoArquivo TipoRegistro{1, 1};
constexpr TCampoArquivo NumeroRegistro{495, 6};
constexpr TCampoArquivo QuantidadeRegistros{2, 6};  // of the trailer
constexpr TCampoArquivo ValorTotal{8, 17};          // of the trailer
constexpr TCampoArquivo ValorPagamento{205, 15};    // of a detail
}  // namespace Pagfor

// What the read-back check knows of a Pag-For file.
TLeiauteArquivoRemessa LeiautePagfor();

void GeraPagamentoEletronicoBradesco(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);

// Shared with the second version and with the Citibank writer.
enum class TVersaoPagfor { Primeira, Segunda };

// Deductions (rebate and discounts in time) and additions (expenses, fine, interest) of the
// current row of Q_Arquivo; all zero for a transfer.
struct TValoresItemPagfor {
    Currency Deducoes;
    Currency Acrescimos;
};
TValoresItemPagfor CalculaValoresItemPagfor(TQuery& arquivo, const QDate& dataPagamento, const QDate& hoje,
                                            bool regraModalidade31);

// The modalities the Pag-For detail has a record for, and the family of each.
bool ModalidadeAceitaPagfor(const QString& modalidade);
TFamiliaModalidade FamiliaPagfor(const QString& modalidade);

TEscritorRemessa EscritorPagfor(TVersaoPagfor versao);
QString RegistroHeaderPagfor(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha, const QDateTime& agora);
QString RegistroDetalhePagfor(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha,
                              TVersaoPagfor versao, int numeroRegistro, const QDate& hoje);
QString RegistroTrailerPagfor(TSenhaPagamentoBanco& senha, int numeroRegistro);
