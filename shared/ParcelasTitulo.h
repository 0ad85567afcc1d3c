#pragma once

// What the instalments of a title (receivable or payable) take of its amounts. An amount is
// shared: each instalment gets its share, the shares add up to the title's amount exactly, the
// remainder on the last, so that the series owes what the title owed. A percentage or a rate is
// copied whole: 2 % of each instalment is 2 % of the title.

#include "platform/core/Currency.h"

#include <QList>
#include <QMap>
#include <QString>

// An amount column that instalments share, and the places it is kept with (2 for money, 4 for
// the amounts per day shown with four places).
struct TColunaRateada {
    QString Coluna;
    int Casas = 2;
};

// The receivable's shared amounts: ABATIMENTO, DESPESAS, VALOR_LUCRO_PERDA, and MULTA and
// MORA_DIARIA when the configuration has them as amounts (suitedb::MultaReceberEmPercentual,
// MoraReceberEmPercentual). DESCONTO is a percentage and COMISSAO a commission rate: copied.
QList<TColunaRateada> ColunasRateadasReceber(bool multaPercentual, bool moraPercentual);

// The payable's shared amounts: MULTA, MORA_DIARIA, VALOR_JUROS, ABATIMENTO, DESPESAS,
// DESCONTO_DIARIO, and DESCONTO when TIPO_DESCONTO is "V" (an amount). JUROS_MULTA and
// JUROS_MORA are rates, and DESCONTO of type "P" a percentage: copied.
QList<TColunaRateada> ColunasRateadasPagar(const QString& tipoDesconto);

// The amounts of a title split into n instalments ([instalment][column]): every share the amount
// divided by n cut at the column's places, the remainder on the last. A column missing from the
// amounts counts as 0. Empty for n < 1.
QList<QMap<QString, Currency>> RateiaColunasParcelas(const QMap<QString, Currency>& valores, const QList<TColunaRateada>& colunas, int n);
