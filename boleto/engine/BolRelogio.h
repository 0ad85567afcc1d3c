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
void BolDefinirRelogio(TBolRelogio Relogio);
