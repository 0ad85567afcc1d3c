#pragma once

// The host's side of the boletos printed on pre-printed bank forms: the dataset of the titles
// to print (one row per title, in print order, with every column the five forms read).

#include <QList>
#include <QString>
#include <memory>

class TQuery;

// Opens the dataset on the titles, in the order given, numbering from primeiroBoleto.
std::unique_ptr<TQuery> AbreBoletosNotaSaida(const QList<int>& titulos, double primeiroBoleto,
                                             const QString& databaseName = QStringLiteral("KORVU_HOST"));
