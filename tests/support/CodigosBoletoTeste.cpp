/*
 * Builds boleto and water-bill barcodes and their typeable lines from parts, with the check digits
 * computed here. One modulo-11 routine serves the boleto barcode, and one modulo-10 routine serves
 * the line's fields and the bill. The length of the parts is not checked, so a part that is too
 * short or too long shifts everything after it.
 */
#include "support/CodigosBoletoTeste.h"

#include <gtest/gtest.h>

namespace modalidadeteste_codigos {

int dv11Boleto(const QString& semDigito)
{
    int soma = 0, peso = 2;
    for (int i = int(semDigito.size()) - 1; i >= 0; --i) {
        soma += semDigito.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // The remainder is 0 to 10, so dv starts between 1 and 11: a sum of 24 leaves 2 and gives 9,
    // while 22 leaves 0, gives 11 and becomes 1.
    const int dv = 11 - soma % 11;
    return dv == 0 || dv > 9 ? 1 : dv;
}

int dv10Campo(const QString& d)
{
    int soma = 0, peso = 2;
    for (int i = int(d.size()) - 1; i >= 0; --i) {
        const int p = d.at(i).digitValue() * peso;
        // A two-digit product adds its own digits: 9 times 2 is 18 and counts 1 + 8 = 9.
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    return (10 - soma % 10) % 10;
}

}  // namespace modalidadeteste_codigos

QString BarrasBoletoTeste(const QString& banco, const QString& fator, const QString& valor10, const QString& campoLivre)
{
    const QString sem = banco + QStringLiteral("9") + fator + valor10 + campoLivre;
    return sem.left(4) + QString::number(modalidadeteste_codigos::dv11Boleto(sem)) + sem.mid(4);
}

QString BarrasBoletoTeste(const QString& banco, const QString& fator, qint64 centavos, const QString& campoLivre)
{
    return BarrasBoletoTeste(banco, fator, QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0')), campoLivre);
}

QString LinhaDigitavelTeste(const QString& barras)
{
    using modalidadeteste_codigos::dv10Campo;
    // The free field is the last 25 of the 44 digits, after bank, currency, check digit, factor
    // and amount (3 + 1 + 1 + 4 + 10 = 19).
    const QString livre = barras.mid(19, 25);
    const QString c1 = barras.left(4) + livre.left(5), c2 = livre.mid(5, 10), c3 = livre.mid(15, 10);
    return c1 + QString::number(dv10Campo(c1)) + c2 + QString::number(dv10Campo(c2)) + c3 + QString::number(dv10Campo(c3)) + barras.mid(4, 1)
         + barras.mid(5, 14);
}

int Dv10Teste(const QString& digitos) { return modalidadeteste_codigos::dv10Campo(digitos); }

QString BarrasContaTeste(qint64 centavos)
{
    const QString sem = QStringLiteral("826") + QStringLiteral("%1").arg(centavos, 11, 10, QLatin1Char('0')) + QStringLiteral("0097")
                      + QStringLiteral("2026121800123456789012345");
    return sem.left(3) + QString::number(Dv10Teste(sem)) + sem.mid(3);
}

QString LinhaContaTeste(const QString& barras)
{
    QString l;
    for (int i = 0; i < 4; ++i) {
        const QString bloco = barras.mid(i * 11, 11);
        l += bloco + QString::number(Dv10Teste(bloco));
    }
    return l;
}

QString FatorVencimentoTeste(const QDate& vencimento)
{
    // 21/02/2025 still gives 9999, 22/02/2025 gives 1000 and the day after gives 1001.
    const QDate reinicio(2025, 2, 22);
    return QString::number(vencimento >= reinicio ? 1000 + reinicio.daysTo(vencimento) : QDate(1997, 10, 7).daysTo(vencimento));
}

QString TrocaPosicoesTeste(QString linha, int de, int ate, const QString& texto)
{
    EXPECT_EQ(texto.size(), ate - de + 1);
    // Positions count from 1 and the string from 0: 5 to 8 replaces four characters from index 4.
    linha.replace(de - 1, ate - de + 1, texto);
    return linha;
}
