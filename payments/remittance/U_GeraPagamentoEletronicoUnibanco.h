#pragma once

// Unibanco accounts-payable file: 320 positions, one header, one detail per item (type "2",
// type "1" for a boleto of the bank itself), one trailer.

#include "payments/remittance/CampoRemessa.h"
#include "payments/remittance/InconsistenciasRemessa.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/remittance/ValoresTitulo.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TLinhaRemessa;
class TEnvioPagamentoBanco;
class TSenhaPagamentoBanco;

// The Unibanco fields the writer places and the read-back check reads.
namespace Unibanco {
constexpr int TamanhoRegistro = 320;
constexpr TCampoArquivo TipoRegistro{1, 1};
constexpr TCampoArquivo NumeroRegistro{315, 6};
constexpr TCampoArquivo OperacaoDetalhe{51, 4};        // of a type "2" detail
constexpr TCampoArquivo ValorPagamento{55, 13};        // of a type "2" detail: the amount the bank moves
constexpr TCampoArquivo ReferenciaItem{68, 15};        // of most type "2" details
constexpr TCampoArquivo NumeroControle{263, 18};       // of a type "2" detail
constexpr TCampoArquivo ValorPagamentoBoleto{142, 13}; // of a type "1" detail
constexpr TCampoArquivo QuantidadePagamentos{2, 6};    // of the trailer
constexpr TCampoArquivo ValorTotal{8, 13};             // of the trailer
constexpr TCampoArquivo RegistrosTrailer{21, 6};       // of the trailer
}  // namespace Unibanco

// The modality codes the layout has a detail record for.
bool ModalidadeAceitaUnibanco(const QString& modalidade);
// The family of a modality code for the checks of what a bank rejects.
TFamiliaModalidade FamiliaUnibanco(const QString& modalidade);
// The family of a row: a DOC (CODIGO_COMPENSACAO 5) apart from the modality's family.
TFamiliaModalidade FamiliaLinhaUnibanco(const TLinhaRemessa& linha);

// The writer's own checks of a row, as the messages to log (empty: nothing to tell).
QStringList InconsistenciasUnibanco(const TLinhaRemessa& item);

// The control number of a detail: (payee data + amount in cents) × operation type, its
// rightmost 18 digits. Exact for any operands the record can carry (the product needs more than
// 64 bits); empty payee data give eighteen zeros. Throws when an operand is not a number.
QString NumeroControleUnibanco(const QString& dadosFavorecido, const QString& valorCentavos, const QString& tipoOperacao);

// The payee data of a row's control number (18 digits, or empty for a record without one).
QString DadosFavorecidoUnibanco(const TLinhaRemessa& item);

// Additions and deductions of a payable row; the document's (nominal) value, a tax's principal:
// the amount paid less the additions plus the deductions.
TValoresTitulo ValoresItemUnibanco(const TLinhaRemessa& item, const QDate& dataPagamento, const QDate& hoje);
Currency ValorNominalUnibanco(const TLinhaRemessa& item, const TValoresTitulo& valores);

// What the read-back check knows of a Unibanco file.
TLeiauteArquivoRemessa LeiauteUnibancoRemessa();

// The writer as the job runs it: its families, options, checks and records.
struct TEscritorRemessa;
TEscritorRemessa EscritorUnibanco();

void GeraPagamentoEletronicoUnibanco(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);

QString RegistroHeaderUnibanco(const TLinhaRemessa& parametro, const QDate& hoje);
QString RegistroDetalheUnibanco(const TLinhaRemessa& item, const TLinhaRemessa& parametro, const QDate& dataPagamento,
                                const QDate& hoje, const TValoresTitulo& valores, int numeroRegistro);
QString RegistroTrailerUnibanco(const QString& quantidadePagamentos, const Currency& total, int numeroRegistro);
