// Property: for many generated titles of every bank, the barcode has 44 digits whose check digits
// verify, and the typeable line turned back into a barcode gives the same barcode.
#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/BolRotinas.h"
#include "boleto/engine/TBolTitulo.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Draws the length first, between min and max inclusive, then one draw per digit, so leading zeros
// occur. The generator is taken by reference because its state must advance from call to call.
QString Digitos(std::mt19937& g, int min, int max)
{
    std::uniform_int_distribution<int> tam(min, max), dig(0, 9);
    QString s;
    for (int i = tam(g); i > 0; --i)
        s += QChar(u'0' + dig(g));
    return s;
}

// Fills a title with random data whose lengths vary, so the padding and cutting done by each
// bank's rules are exercised. The order of the draws is part of the sequence: adding or moving one
// changes every title generated after it.
void Gerar(std::mt19937& g, const QString& banco, TBolTitulo& t)
{
    std::uniform_int_distribution<int> dias(0, 20000), moeda(0, 3);
    std::uniform_int_distribution<qint64> centavos(0, 9999999999LL);
    t.Cedente.ContaBancaria.Banco.SetCodigo(banco);
    // Unibanco puts the due date into the free field, so its titles always have one.
    const bool semVencimento = banco != QLatin1String("409") && std::uniform_int_distribution<int>(0, 9)(g) == 0;
    // About one title in ten has no due date. The others run from 1998 to October 2052, which
    // crosses the factor restarts of February 2025 and October 2049.
    t.DataVencimento = semVencimento ? QDate() : QDate(1998, 1, 1).addDays(dias(g));
    // One amount in four spans the whole ten-digit range; the rest stay below 10.000,00.
    t.ValorDocumento = Currency::FromCents(moeda(g) == 0 ? centavos(g) : centavos(g) % 1000000);
    t.NossoNumero = Digitos(g, 1, 17);
    t.Carteira = Digitos(g, 1, 3);
    t.Parcela = Digitos(g, 1, 3);
    t.DataJuliana = Digitos(g, 4, 4);
    t.CobrancaRegistrada = std::uniform_int_distribution<int>(0, 2)(g);
    t.TipoImpressaoBoleto = std::uniform_int_distribution<int>(0, 1)(g);
    TBolCedente& c = t.Cedente;
    c.CodigoCedente = Digitos(g, 1, 12);
    c.DigitoCodigoCedente = Digitos(g, 1, 1);
    c.CodigoConvenio = Digitos(g, 6, 8);
    c.CodigoEmpresaBanco = Digitos(g, 1, 8);
    c.Cedente7posicoes = std::uniform_int_distribution<int>(0, 1)(g) == 1;
    TBolContaBancaria& a = c.ContaBancaria;
    a.CodigoAgencia = Digitos(g, 1, 5);
    a.DigitoAgencia = Digitos(g, 1, 1);
    a.PostoAgencia = Digitos(g, 1, 2);
    a.NumeroConta = Digitos(g, 1, 8);
    a.DigitoConta = Digitos(g, 1, 1);
    a.TipoConta = Digitos(g, 1, 2);
    a.TipoContrato = Digitos(g, 1, 2);
    a.NumeroContrato = Digitos(g, 1, 7);
    a.DigitoContrato = Digitos(g, 1, 1);
    a.CodigoAgenciaCorrespondente = Digitos(g, 1, 4);
    static const char* const correspondentes[] = {"", "320", "422", "229", "707", "637"};
    // The bounds 0 and 5 must follow the length of the array above.
    a.BancoCorrespondente = QString::fromLatin1(correspondentes[std::uniform_int_distribution<int>(0, 5)(g)]);
}

TEST(BolIdaVolta, LinhaDigitavelVoltaAoMesmoCodigo)
{
    // A fixed seed makes a failure repeatable with the same standard library; the distributions
    // may give other values in another one. All banks share the generator, so a new bank shifts
    // the titles of those after it.
    std::mt19937 g(20250222);
    const QStringList bancos = BolBancosDisponiveis();
    ASSERT_FALSE(bancos.isEmpty());
    for (const QString& banco : bancos) {
        SCOPED_TRACE(banco.toStdString());
        for (int i = 0; i < 2000; ++i) {
            TBolTitulo t;
            Gerar(g, banco, t);
            const TBolCobCodBar cb = t.CodigoBarra();
            ASSERT_EQ(cb.Codigo.size(), 44);
            ASSERT_TRUE(TBolCobCodBar::CodigoValido(cb.Codigo)) << cb.Codigo.toStdString();
            ASSERT_EQ(cb.Codigo.left(3), banco);
            // The factor comes back unpadded, so a missing date gives "0" here and "0000" in the
            // code.
            ASSERT_EQ(cb.Codigo.mid(5, 4), FatorVencimento(t.DataVencimento).rightJustified(4, u'0'));
            ASSERT_EQ(cb.Codigo.mid(9, 10), QString::number(t.ValorDocumento.ToCents()).rightJustified(10, u'0'));
            ASSERT_EQ(cb.Codigo.mid(19), BolCampoLivreCodigoBarra(t));

            const QString linha = cb.LinhaDigitavel();
            ASSERT_EQ(linha.size(), 54);
            const QString n = cb.LinhaDigitavelNumerica();
            ASSERT_EQ(n.size(), 47);
            ASSERT_EQ(QString(linha).remove(u' ').remove(u'.'), n);
            // Digits 9, 20 and 31 of the bare line close its three fields, which hold 9, 10 and 10
            // digits. The general digit follows at 32.
            ASSERT_EQ(DigitoModulo10(QStringView(n).mid(0, 9)), n.mid(9, 1));
            ASSERT_EQ(DigitoModulo10(QStringView(n).mid(10, 10)), n.mid(20, 1));
            ASSERT_EQ(DigitoModulo10(QStringView(n).mid(21, 10)), n.mid(31, 1));
            ASSERT_EQ(TBolCobCodBar::DeLinhaDigitavel(linha).Codigo, cb.Codigo);
            ASSERT_EQ(TBolCobCodBar::DeLinhaDigitavel(n).Codigo, cb.Codigo);
        }
    }
}

}  // namespace
