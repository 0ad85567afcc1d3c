#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TEngine;

// What the finance routines share: money and dates as the database holds them, index rates and
// the company's valid days.
namespace suitedb {

// A money or rate value as read from a column (null is 0), kept exact to four places.
Currency ValorMonetario(const QVariant& v);
// A routine's money result: rounded to cents, as a number.
QVariant ResultadoMonetario(Currency valor);
// A date argument or column ('YYYY-MM-DD', with or without a time); invalid when empty.
QDate DataDe(const QVariant& v);
QVariant ResultadoData(const QDate& d);
// The server's current date (SYSDATE without the time).
QDate DataServidorBanco(TEngine* db);
// The rate an amount of the index is converted at on a day: 1 for the national currency, else
// the last rate known on or before the day (1 when none is known: the amount stays as it is).
Currency TaxaConversao(TEngine* db, const QVariant& indice, const QDate& data);
// The due date moved past weekends and the company's holidays (KORVU_FIN.FERIADO).
QDate VencimentoProrrogado(TEngine* db, const QVariant& empresa, const QDate& vencimento);

// How a receivable's charges are read, one reading for the detail that stores them, the routines
// that charge them and the title report that shows them (CALCULO_MULTA and CALCULO_MORA of
// KORVU.CONFIG_KORVU, any case and blanks): MULTA is a percentage of the value unless
// CALCULO_MULTA is "METODO_C", which stores the amount; MORA_DIARIA is an amount per day unless
// CALCULO_MORA is "METODO_C", which keeps the percentage per day.
bool MultaReceberEmPercentual(const QString& calculoMulta);
bool MoraReceberEmPercentual(const QString& calculoMora);

}  // namespace suitedb
