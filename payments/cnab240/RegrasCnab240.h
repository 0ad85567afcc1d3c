#pragma once
// Small rules the CNAB 240 dialects share.
#include "payments/cnab240/DialetoCnab240.h"
#include "payments/remittance/ValoresTitulo.h"
#include "platform/core/Currency.h"

#include <QString>

class TLinhaRemessa;

namespace Cnab240 {

// valor / receita x 10000, rounded to a whole number with halves to the even neighbour.
// The caller refuses a zero revenue beforehand; here it raises.
qint64 PercentualReceita(const Currency& valor, const Currency& receita);
// Empty when the column's text fits in `largura` positions; else the inconsistency message.
QString LimiteCampo(const TLinhaRemessa& linha, const char* coluna, int largura, const QString& descricao,
                    const QString& leiaute);

// Lines added to the payables query for a batch: modality, then the purpose or a null purpose;
// or purpose, then modality (a row without purpose is then in no batch).
QStringList FiltroModalidadeFinalidade(const TLoteCnab240& lote);
QStringList FiltroFinalidadeModalidade();
// VALOR_BRUTO with the additions and deductions the bank's rule gives.
TValoresLinha ValoresComRegra(const TContextoCnab240& ctx, const TLinhaRemessa& linha, const TRegraValoresTitulo& regra);

}  // namespace Cnab240
