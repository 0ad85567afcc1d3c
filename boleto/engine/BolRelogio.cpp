#include "boleto/engine/BolRelogio.h"

namespace {
TBolRelogio& Relogio()
{
    static TBolRelogio relogio;
    return relogio;
}
}  // namespace

QDate BolHoje()
{
    const TBolRelogio& r = Relogio();
    return r ? r() : QDate::currentDate();
}

void BolDefinirRelogio(TBolRelogio Relogio_) { Relogio() = std::move(Relogio_); }
