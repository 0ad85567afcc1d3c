#pragma once

// Safra supplier-payment file: 400 positions, one header, one detail per item, one trailer.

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

// The Safra fields the writer places, the read-back check reads and a return reader may reuse.
namespace Safra {
constexpr int TamanhoRegistro = 400;
constexpr TCampoArquivo TipoRegistro{1, 1};
constexpr TCampoArquivo NumeroRegistro{395, 6};
constexpr TCampoArquivo NumeroPagamento{389, 6};       // of the header
constexpr TCampoArquivo TipoItem{38, 1};               // of a detail: "D" payable, "T" transfer
constexpr TCampoArquivo NumeroItem{39, 24};            // SEQUENCIAL_ITEM_PAGAMENTO
constexpr TCampoArquivo InscricaoFavorecido{63, 14};   // CNPJ, or CPF right-aligned
constexpr TCampoArquivo ValorNominal{127, 13};
constexpr TCampoArquivo Modalidade{140, 3};
constexpr TCampoArquivo DeducoesBoleto{251, 13};       // zeros outside a boleto payment
constexpr TCampoArquivo AcrescimosBoleto{348, 13};     // zeros outside a boleto payment
constexpr TCampoArquivo ValorPagamento{367, 13};       // the amount the bank moves
constexpr TCampoArquivo ValorTotal{125, 15};           // of the trailer
constexpr TCampoArquivo TotalAcrescimos{249, 15};      // of the trailer
constexpr TCampoArquivo TotalDeducoes{346, 15};        // of the trailer
constexpr TCampoArquivo ValorTotalPagamentos{365, 15}; // of the trailer
}  // namespace Safra

// The record a modality code writes; Nenhum for a code the layout has no record for.
enum class TGrupoSafra { Credito, Cheque, Boleto, Nenhum };
TGrupoSafra GrupoModalidadeSafra(const QString& modalidade);
// The family of a modality code for the checks of what a bank rejects.
TFamiliaModalidade FamiliaSafra(const QString& modalidade);

// The writer's own checks of a row, as the messages to log (empty: nothing to tell).
QStringList InconsistenciasSafra(const TLinhaRemessa& item);

// Additions and deductions of a payable row as Safra shows them.
TValoresTitulo ValoresItemSafra(const TLinhaRemessa& item, const QDate& dataPagamento, const QDate& hoje);

// What the read-back check knows of a Safra file.
TLeiauteArquivoRemessa LeiauteSafra();

// The writer as the job runs it: its families, options, checks and records.
struct TEscritorRemessa;
TEscritorRemessa EscritorSafra();

void GeraPagamentoEletronicoSafra(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha);

QString RegistroHeaderSafra(const TLinhaRemessa& parametro, const TLinhaRemessa& pagamento, const QDate& hoje);
QString RegistroDetalheSafra(const TLinhaRemessa& item, const TLinhaRemessa& parametro, const TValoresTitulo& valores,
                             int numeroRegistro);
// Total of the payment values, and the sums of the boleto payments' additions and deductions.
QString RegistroTrailerSafra(const Currency& total, const TValoresTitulo& somasBoletos, int numeroRegistro);
