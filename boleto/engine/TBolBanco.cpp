/*
 * Keeps the bank code either empty or brought to three characters; the check digit and the name
 * are derived from it on demand.
 */
#include "boleto/engine/TBolBanco.h"

#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/BolRotinas.h"

void TBolBanco::SetCodigo(const QString& Value)
{
    const QString codigo = FormatarCampo(Value, 3, false, u'0');
    Codigo_ = codigo == QLatin1String("000") ? QString() : codigo;
}

QString TBolBanco::Digito() const
{
    return Codigo_.isEmpty() ? QString() : DigitoModulo11(Codigo_, 9, false);
}

QString TBolBanco::Nome() const { return BolNomeBanco(Codigo_); }
