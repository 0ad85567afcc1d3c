#pragma once
// Small rules the CNAB 240 dialects share.
#include "payments/cnab240/DialetoCnab240.h"
#include "payments/remittance/ValoresTitulo.h"
#include "platform/core/Currency.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <tuple>

class TColunaLinha;
class TLinhaRemessa;

namespace Cnab240 {

// valor / receita x 10000, rounded to a whole number with halves to the even neighbour.
// The caller refuses a zero revenue beforehand; here it raises.
qint64 PercentualReceita(const Currency& valor, const Currency& receita);
// Empty when the column's text fits in `largura` positions; else the inconsistency message.
QString LimiteCampo(const TLinhaRemessa& linha, const TColunaLinha& coluna, int largura, const QString& descricao,
                    const QString& leiaute);

// A payment by PIX QR code: what the J-52 carries of the row's BR Code (PIX_QRCODE), as the
// payer's bank reads it: the payee's key or the charge's location, and the transaction id.
struct TQrCodePixCnab240 {
    QString ChaveOuLocation;
    QString TxId;
};
// Raises with the reader's reason when PIX_QRCODE is no BR Code (the check below refuses it first).
TQrCodePixCnab240 QrCodePix(const TLinhaRemessa& linha);
// Empty when PIX_QRCODE is a BR Code whose key or location and txid fit their positions; else
// the inconsistency messages.
QStringList ConfereQrCodePix(const TLinhaRemessa& linha, int larguraChave, int larguraTxId, const QString& leiaute);

// Empty when the layout has a record for the modality (or it is empty); else the refusal, so a
// row is refused, never left out of the file (the writer's check and the modality form's save).
QString ModalidadeSemRegistro(const TDialetoCnab240& dialeto, const QString& modalidade);

// Lines added to the payables query for a batch: modality, then the purpose or a null purpose;
// or purpose, then modality (a row without purpose is then in no batch).
QStringList FiltroModalidadeFinalidade(const TLoteCnab240& lote);
QStringList FiltroFinalidadeModalidade();

// A modality and purpose as those filters compare them: the text of each, or a null purpose.
struct TChaveLote {
    QString Modalidade;
    bool FinalidadeNula = false;
    QString Finalidade;
    bool operator<(const TChaveLote& o) const
    {
        return std::tie(Modalidade, FinalidadeNula, Finalidade) < std::tie(o.Modalidade, o.FinalidadeNula, o.Finalidade);
    }
};
// What a batch's filter selects, so that the payables query runs once and the batches take their
// rows from it: the key the rows must have; an empty key for a filter that selects no row (a
// parameter left empty is a null and equals nothing). None when the filter is not one of the two
// above: the query must then run with it.
struct TSelecaoLote {
    std::optional<TChaveLote> Chave;
};
std::optional<TSelecaoLote> SelecaoDoFiltro(const QStringList& filtro, const TLoteCnab240& lote);
// The key of a row with these column values; none when no such filter takes it (a null or
// non-text modality, a purpose that is neither null nor text).
std::optional<TChaveLote> ChaveDaLinha(const QVariant& modalidade, const QVariant& finalidade);
// The standard meaning of a CNAB 240 modality code for the checks of what a bank rejects.
TFamiliaModalidade FamiliaModalidadeCnab240(const QString& modalidade);
// VALOR_BRUTO with the additions and deductions the bank's rule gives.
TValoresLinha ValoresComRegra(const TContextoCnab240& ctx, const TLinhaRemessa& linha, const TRegraValoresTitulo& regra);

}  // namespace Cnab240

namespace Cnab240 {

// The title number of a credit with document type 01 or 03 must read as a number (its first
// 10 characters, one "-" and one "/" dropped); else the inconsistency message.
QString ConfereNumeroTitulo(const TLinhaRemessa& linha);
// A boleto of another bank (modality 31): what its barcode needs from the row.
QStringList ConfereBoletoOutroBanco(const TLinhaRemessa& linha);

}  // namespace Cnab240
