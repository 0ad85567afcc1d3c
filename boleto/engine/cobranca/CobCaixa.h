#pragma once

// The collection files of Caixa Econômica Federal (104): the CNAB 240 and CNAB 400 remittances
// and the readers of both returns.

#include <QStringList>

class TBolCobranca;

namespace Cobranca {

bool GerarRemessaCaixaCnab240(TBolCobranca& ACobranca, QStringList& Remessa);
bool GerarRemessaCaixaCnab400(TBolCobranca& ACobranca, QStringList& Remessa);
bool LerRetornoCaixaCnab240(TBolCobranca& ACobranca, const QStringList& Retorno);
bool LerRetornoCaixaCnab400(TBolCobranca& ACobranca, const QStringList& Retorno);

}  // namespace Cobranca
