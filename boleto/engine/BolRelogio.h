#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The engine's clock: the one source of "today" for rules that put the current year into a
// number. Tests install a fixed clock; an empty function restores the system date.
using TBolRelogio = std::function<QDate()>;

QDate BolHoje();
// Last two digits of the current year, "25" in 2025.
QString BolAnoCorrente2();
// Last two digits of a title's year: of its issue date, else of its processing date, else the
// current year. A number that carries a year takes the title's, so a reprint is the same boleto.
QString BolAnoTitulo2(const QDate& emissao, const QDate& processamento);
void BolDefinirRelogio(TBolRelogio Relogio);
