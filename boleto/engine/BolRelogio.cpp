/*
 * Keeps one replaceable clock for the whole process and derives two-digit years from dates; while
 * no function is installed, the system date is used.
 */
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

// The padding keeps two characters: 2005 gives "05", not "5".
QString BolAnoCorrente2() { return QString::number(BolHoje().year() % 100).rightJustified(2, u'0'); }

QString BolAnoTitulo2(const QDate& emissao, const QDate& processamento)
{
    const QDate data = emissao.isValid() ? emissao : processamento.isValid() ? processamento : BolHoje();
    return QString::number(data.year() % 100).rightJustified(2, u'0');
}

void BolDefinirRelogio(TBolRelogio Relogio_) { Relogio() = std::move(Relogio_); }
