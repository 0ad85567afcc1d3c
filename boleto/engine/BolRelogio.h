#pragma once

#include <QDate>

#include <functional>

// The engine's clock: the one source of "today" for rules that put the current year into a
// number. Tests install a fixed clock; an empty function restores the system date.
using TBolRelogio = std::function<QDate()>;

QDate BolHoje();
void BolDefinirRelogio(TBolRelogio Relogio);
