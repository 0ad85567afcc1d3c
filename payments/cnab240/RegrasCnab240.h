#pragma once
// Small rules the CNAB 240 dialects share.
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

}  // namespace Cnab240
