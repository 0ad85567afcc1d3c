/*
 * Checks the 44-digit boleto barcode against worked values. Montar builds the code from bank, due
 * date, amount and a 25-digit free field; LinhaDigitavel turns it into the typeable line,
 * DeLinhaDigitavel turns that back, and Elementos and Imagem produce the bar pattern and the
 * picture. The BolDespacho tests enter one level higher, through TBolTitulo, where the bank code
 * chooses the rules that supply the free field. Positions used throughout are 0-2 bank, 4 general
 * check digit, 5-8 due-date factor, 9-18 cents and 19-43 free field.
 */
#include "boleto/engine/BolDespacho.h"
#include "boleto/engine/TBolCobCodBar.h"
#include "boleto/engine/TBolTitulo.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Returns the text of the Exception that f throws, so a test can compare the exact wording. The
// marker returned when nothing is thrown turns a missing error into a readable mismatch. Other
// exception types pass through.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message;
    }
    return QStringLiteral("<sem erro>");
}

TEST(BolCodigoBarra, MontagemELinhaDigitavel)
{
    // The code reads 341, 9, check digit 2, factor 1016, 0000012345 cents, then the free field. 10
    // March 2025 is 16 days after the factor restarted at 1000, hence 1016. In the line the free
    // field moves forward in slices of 5, 10 and 10 digits, and the factor and amount go last.
    const TBolCobCodBar cb = TBolCobCodBar::Montar(QStringLiteral("341"), QDate(2025, 3, 10),
                                                   Currency::FromCents(12345),
                                                   QStringLiteral("1234567890123456789012345"));
    EXPECT_EQ(cb.Codigo, QStringLiteral("34192101600000123451234567890123456789012345"));
    EXPECT_EQ(cb.LinhaDigitavel(), QStringLiteral("34191.23454 67890.123457 67890.123457 2 10160000012345"));
    // 47 digits plus three dots and four spaces.
    EXPECT_EQ(cb.LinhaDigitavel().size(), 54);
    EXPECT_EQ(cb.LinhaDigitavelNumerica(), QStringLiteral("34191234546789012345767890123457210160000012345"));
    EXPECT_TRUE(TBolCobCodBar::CodigoValido(cb.Codigo));
}

TEST(BolCodigoBarra, FatorNaVirada)
{
    const QString livre(25, u'0');
    struct Caso { QDate venc; const char* fator; };
    // The factor climbs to 9999 and then restarts at 1000, not at 0000, so 21 and 22 February 2025
    // lie on either side of the jump. A null date gives 0000, and 8 October 1997 shows the padding
    // to four digits.
    const Caso casos[] = {
        {QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"}, {QDate(2049, 10, 13), "9999"},
        {QDate(2049, 10, 14), "1000"}, {QDate(), "0000"}, {QDate(1997, 10, 8), "0001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.venc.toString(Qt::ISODate).toStdString());
        const TBolCobCodBar cb = TBolCobCodBar::Montar(QStringLiteral("104"), c.venc, Currency(1), livre);
        EXPECT_EQ(cb.Codigo.mid(5, 4), QString::fromLatin1(c.fator));
        EXPECT_TRUE(TBolCobCodBar::CodigoValido(cb.Codigo));
    }
}

TEST(BolCodigoBarra, ValorArredondadoEmCentavosExatos)
{
    const QString livre(25, u'0');
    struct Caso { Currency valor; const char* campo; };
    // FromRaw counts ten-thousandths, so 12345 is 1,2345. The third row is the largest amount that
    // ten digits of cents can hold.
    const Caso casos[] = {
        {Currency::FromRaw(12345), "0000000123"},        // 1,2345 -> 1,23
        {Currency::FromRaw(12350), "0000000124"},        // 1,2350 -> 1,24 (half away from zero)
        {Currency::FromCents(9999999999LL), "9999999999"},
        {Currency::Parse(QStringLiteral("0,29")), "0000000029"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(TBolCobCodBar::Montar(QStringLiteral("104"), QDate(), c.valor, livre).Codigo.mid(9, 10),
                  QString::fromLatin1(c.campo));
    }
}

TEST(BolCodigoBarra, EntradasQueNaoCabemFalham)
{
    const QString livre(25, u'0');
    // One cent above the largest amount needs eleven digits. It must fail, because a longer or cut
    // amount would shift or falsify the rest of the code.
    EXPECT_EQ(Mensagem([&] {
                  TBolCobCodBar::Montar(QStringLiteral("104"), QDate(), Currency::FromCents(10000000000LL), livre);
              }),
              QStringLiteral("O valor do documento 100.000.000,00 não cabe no código de barras"));
    EXPECT_THROW(TBolCobCodBar::Montar(QStringLiteral("104"), QDate(), Currency::FromCents(-1), livre), Exception);
    // The free field must have exactly 25 digits, as 24 would leave the code one short of 44.
    EXPECT_THROW(TBolCobCodBar::Montar(QStringLiteral("104"), QDate(), Currency(1), QString(24, u'0')), Exception);
    EXPECT_THROW(TBolCobCodBar::Montar(QStringLiteral("104"), QDate(1990, 1, 1), Currency(1), livre), Exception);
}

TEST(BolCodigoBarra, DigitoGeralNuncaZero)
{
    // Remainders 0, 1 and 10 all give 1: search free fields that hit each of them.
    bool visto[11] = {};
    // Recomputes the general digit independently. The digit itself is removed first, then the
    // remaining 43 are weighted 2 to 9 from the right, starting again at 2. Subtracting remainder
    // 0 or 1 from 11 would give 11 or 10, which do not fit one position, so both become 1.
    for (int i = 0; i < 2000; ++i) {
        const QString livre = QString::number(i).rightJustified(25, u'0');
        const TBolCobCodBar cb = TBolCobCodBar::Montar(QStringLiteral("001"), QDate(2025, 3, 10), Currency(10), livre);
        QString sem = cb.Codigo;
        sem.remove(4, 1);
        int soma = 0, peso = 2;
        for (qsizetype k = sem.size() - 1; k >= 0; --k) {
            soma += (sem[k].unicode() - u'0') * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int r = soma % 11;
        visto[r] = true;
        EXPECT_EQ(cb.Codigo[4], (r == 0 || r == 1 || r == 10) ? QChar(u'1') : QChar(u'0' + 11 - r));
    }
    // Without this the loop could pass while never reaching the special remainders.
    EXPECT_TRUE(visto[0] && visto[1] && visto[10]);
}

TEST(BolCodigoBarra, Elementos2de5Intercalado)
{
    // In each pair the first digit sets the bars and the second the spaces, with 1 for wide. For
    // "12", 10001 and 01001 interleave to 1001000011, between start 0000 and stop 100. An odd
    // count gets a leading zero, so "1" is drawn as "01".
    EXPECT_EQ(TBolCobCodBar(QStringLiteral("12")).Elementos(), QStringLiteral("00001001000011100"));
    EXPECT_EQ(TBolCobCodBar(QStringLiteral("1")).Elementos(), QStringLiteral("00000100101001100"));
    EXPECT_EQ(TBolCobCodBar(QStringLiteral("12a4")).Elementos(), QStringLiteral("Erro"));
    const TBolCobCodBar cb(QStringLiteral("34192101600000123451234567890123456789012345"));
    // 22 pairs of ten elements, plus four for the start and three for the stop.
    EXPECT_EQ(cb.Elementos().size(), 227);
    EXPECT_EQ(cb.Elementos().left(6), QStringLiteral("000010"));  // start, then 3's wide bar, 4's narrow space
}

TEST(BolCodigoBarra, Imagem)
{
    const TBolCobCodBar cb(QStringLiteral("34192101600000123451234567890123456789012345"));
    const QImage img = cb.Imagem();
    // A narrow element is one pixel and a wide one three, so a digit takes 2 x 3 + 3 = 9 pixels.
    // 44 digits make 396, the start adds 4 and the stop 5.
    ASSERT_EQ(img.width(), 405);
    ASSERT_EQ(img.height(), 50);
    // Start: four narrow elements bar, space, bar, space; then the first pair starts with a bar.
    const QRgb preto = qRgb(0, 0, 0);
    const QRgb branco = qRgb(255, 255, 255);
    EXPECT_EQ(img.pixel(0, 0), preto);
    EXPECT_EQ(img.pixel(1, 49), branco);
    EXPECT_EQ(img.pixel(2, 25), preto);
    EXPECT_EQ(img.pixel(3, 25), branco);
    EXPECT_EQ(img.pixel(4, 25), preto);  // "3" then "4": first element of 3 is wide (3 pixels)
    EXPECT_EQ(img.pixel(6, 25), preto);
    EXPECT_EQ(img.pixel(404, 10), preto);  // stop ends with a narrow bar
    // Black pixels in a row equal the bar widths.
    int pretos = 0;
    const QString e = cb.Elementos();
    int esperado = 0;
    // Bars sit at the even indexes and spaces at the odd ones, hence the step of two.
    for (qsizetype i = 0; i < e.size(); i += 2)
        esperado += e[i] == u'1' ? 3 : 1;
    for (int x = 0; x < img.width(); ++x)
        pretos += img.pixel(x, 30) == preto;
    EXPECT_EQ(pretos, esperado);

    const QImage erro = TBolCobCodBar(QStringLiteral("X")).Imagem();
    EXPECT_EQ(erro.height(), 50);
    EXPECT_GT(erro.width(), 0);
}

TEST(BolCodigoBarra, LinhaDigitavelComNaoDigitoFalha)
{
    // The stray letter is tried in the bank and near the end of the free field, and a ten-digit
    // code covers the wrong length.
    EXPECT_THROW(TBolCobCodBar(QStringLiteral("34X92101600000123451234567890123456789012345")).LinhaDigitavel(),
                 Exception);
    EXPECT_THROW(TBolCobCodBar(QStringLiteral("3419210160")).LinhaDigitavel(), Exception);
    EXPECT_THROW(TBolCobCodBar(QStringLiteral("34192101600000123451234567890123456789012X45")).LinhaDigitavel(),
                 Exception);
}

TEST(BolCodigoBarra, DeLinhaDigitavel)
{
    EXPECT_EQ(TBolCobCodBar::DeLinhaDigitavel(u"34191.23454 67890.123457 67890.123457 2 10160000012345").Codigo,
              QStringLiteral("34192101600000123451234567890123456789012345"));
    EXPECT_EQ(TBolCobCodBar::DeLinhaDigitavel(u"34191234546789012345767890123457210160000012345").Codigo,
              QStringLiteral("34192101600000123451234567890123456789012345"));
    // A wrong field digit, a wrong general digit, a short line.
    EXPECT_THROW(TBolCobCodBar::DeLinhaDigitavel(u"34191.23455 67890.123457 67890.123457 2 10160000012345"), Exception);
    EXPECT_THROW(TBolCobCodBar::DeLinhaDigitavel(u"34191.23454 67890.123458 67890.123457 2 10160000012345"), Exception);
    EXPECT_THROW(TBolCobCodBar::DeLinhaDigitavel(u"34191.23454 67890.123457 67890.123457 3 10160000012345"), Exception);
    EXPECT_THROW(TBolCobCodBar::DeLinhaDigitavel(u"34191.23454 67890.123457 67890.123457 2 1016000001234"), Exception);
    // A dash where the dot belongs is refused, not skipped as a separator.
    EXPECT_THROW(TBolCobCodBar::DeLinhaDigitavel(u"34191-23454 67890.123457 67890.123457 2 10160000012345"), Exception);
}

TEST(BolDespacho, MensagensDeBancoSemClasse)
{
    TBolTitulo t;
    // A title whose bank was never set reports 000.
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }), QStringLiteral("Os boletos para o banco 000 não estão disponíveis"));
    EXPECT_EQ(Mensagem([&] { t.DigitoNossoNumero(); }),
              QStringLiteral("Os boletos para o banco 000 não estão disponíveis"));
    t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("999"));
    EXPECT_EQ(Mensagem([&] { t.CalcularDigitoNossoNumero(); }),
              QStringLiteral("Os boletos para o banco 999 não estão disponíveis"));
    EXPECT_EQ(Mensagem([&] { t.Cedente.ContaBancaria.Banco.Nome(); }),
              QStringLiteral("O banco 999 não está disponível"));
    // Bank 229 has no class of its own.
    t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("229"));
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }), QStringLiteral("Os boletos para o banco 229 não estão disponíveis"));

    QString a = QStringLiteral("a"), n = QStringLiteral("n"), c = QStringLiteral("c"), e = QStringLiteral("e"),
            u = QStringLiteral("u");
    // Formatting reports an unknown bank by returning false instead of throwing, and leaves all
    // five strings as they were.
    EXPECT_FALSE(BolFormatarBoleto(t, a, n, c, e, u));
    EXPECT_EQ(a + n + c + e + u, QStringLiteral("anceu"));
}

TEST(BolDespacho, ChaveAsbaceSoParaBanestes)
{
    TBolTitulo t;
    // A key left from earlier use must be cleared when the bank does not use one.
    t.ChaveASBACE = QStringLiteral("antiga");
    t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("104"));
    t.CodigoBarra();
    EXPECT_TRUE(t.ChaveASBACE.isEmpty());

    TBolTitulo b;
    b.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("21"));
    b.NossoNumero = QStringLiteral("123");
    b.Cedente.ContaBancaria.NumeroConta = QStringLiteral("1234567");
    b.Cedente.ContaBancaria.DigitoConta = QStringLiteral("8");
    const TBolCobCodBar cb = b.CodigoBarra();
    // The key is 00000123 from NossoNumero, 00012345678 from account and digit, then 4, the bank
    // as 021, and 78. It doubles as the free field.
    EXPECT_EQ(b.ChaveASBACE, QStringLiteral("0000012300012345678402178"));
    EXPECT_EQ(cb.Codigo.mid(19), b.ChaveASBACE);
}

TEST(BolDespacho, BancosDisponiveis)
{
    const QStringList bancos = BolBancosDisponiveis();
    EXPECT_TRUE(bancos.contains(QStringLiteral("104")));
    EXPECT_FALSE(bancos.contains(QStringLiteral("229")));
    // Codes that are not three digits get a null pointer, not an exception.
    EXPECT_EQ(BolRegrasBanco(u"10"), nullptr);
    EXPECT_EQ(BolRegrasBanco(u"1a4"), nullptr);
}

}  // namespace
