#pragma once

// The CNAB 400 collection files of Itaú (341) and Banco Indusval (653): one layout, told apart
// by the bank code and name written and expected.

#include <QString>
#include <QStringList>

class TBolCobranca;

namespace Cobranca {

bool GerarRemessaCnab400Itau(TBolCobranca& ACobranca, QStringList& Remessa, const QString& Codigo,
                             const QString& NomeBanco);
bool LerRetornoCnab400Itau(TBolCobranca& ACobranca, const QStringList& Retorno, const QString& Codigo,
                           const QString& NomeBanco);

}  // namespace Cobranca
