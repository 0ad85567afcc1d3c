#pragma once
// Small rules the CNAB 240 dialects share.
#include "platform/core/Currency.h"

#include <QString>

class TLinhaCnab240;

namespace Cnab240 {

// The title's discount: DESCONTO percent of VALOR_BRUTO when TIPO_DESCONTO is "P", else DESCONTO.
Currency DescontoDoTitulo(const TLinhaCnab240& linha);
// valor / receita x 10000, rounded to a whole number with halves to the even neighbour.
// The caller refuses a zero revenue beforehand; here it raises.
qint64 PercentualReceita(const Currency& valor, const Currency& receita);
// Empty when the column's text fits in `largura` positions; else the inconsistency message.
QString LimiteCampo(const TLinhaCnab240& linha, const char* coluna, int largura, const QString& descricao,
                    const QString& leiaute);

// Where the amount paid stands in the standard segments: A 120-134, and a boleto's J 153-167
// (not a J-52, nor a PIX J, whose 44 zeros in place of the barcode repeat its segment A's value).
// False for every other segment: the dialect decides those.
bool CampoValorPadrao(const QString& registro, int& posicao, int& tamanho);

}  // namespace Cnab240
