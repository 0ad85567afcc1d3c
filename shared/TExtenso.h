#pragma once

#include "platform/core/Currency.h"

#include <QString>

// Amounts and numbers in Portuguese words ("mil duzentos e trinta e quatro reais e cinco
// centavos"). With the four currency names blank the component writes plain numbers (a day,
// a year): "dois mil e vinte e seis". Amounts up to 999.999.999.999,99; negative amounts are
// refused.
class TExtenso {
public:
    TExtenso() = default;
    TExtenso(QString moedaSingular, QString moedaPlural, QString centavoSingular, QString centavoPlural);

    // The usual currency names of the module: "real", "reais", "centavo", "centavos".
    static TExtenso Reais();
    // Blank names: plain numbers.
    static TExtenso Numeros();

    QString MoedaSingular = QStringLiteral("real");
    QString MoedaPlural = QStringLiteral("reais");
    QString CentavoSingular = QStringLiteral("centavo");
    QString CentavoPlural = QStringLiteral("centavos");

    void SetValor(Currency valor) { valor_ = valor; }
    Currency Valor() const { return valor_; }
    QString Texto() const;  // the words of the value; throws Exception for a negative value

    // Words of a whole number from 0 to 999.999.999.999 ("zero" for 0).
    static QString Inteiro(qint64 numero);

private:
    Currency valor_;
};
