/*
 * Checks what the engine gives for bank 104: nosso número digit, free field, barcode, typeable
 * line, printed texts and the refusal of a nosso número that is not all digits. Titles take two
 * paths: Casos goes through BolVerificarCasos, which builds a new title for each case with due
 * date and value already set, while the text tests fill a bare TBolTitulo and read it with
 * BolFormatar. On both paths the bank code is set before a result is asked for, since it picks the
 * rules.
 */
#include "BolCasoBanco.h"

#include "platform/core/Exception.h"

namespace {

// Sets code, digit and flag together because the free field gives them seven places in all: six
// plus the digit (123456 and 7), or seven with no digit (1234567).
void Cedente(TBolTitulo& t, const char* codigo, const char* digito, bool sete)
{
    t.Cedente.CodigoCedente = QString::fromLatin1(codigo);
    t.Cedente.DigitoCodigoCedente = QString::fromLatin1(digito);
    t.Cedente.Cedente7posicoes = sete;
}

// After the payee's seven places the free field holds digits 3-5, 1, 6-8, 2 and 9-17 of the nosso
// número, then a digit over the 24 before it. Weights run 2 to 9 from the right. For
// 14000000000000123 the sum is 54, remainder 10, digit 1; for 24000000000000123 it is 56,
// remainder 1, digit 0.
TEST(BolBanco104, Casos)
{
    BolVerificarCasos("104", {
        {"short nosso numero",
         [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("123"); Cedente(t, "123456", "7", false); },
         QStringLiteral("6"), QStringLiteral("1234567000000000000001239"),
         QStringLiteral("10495101600000123451234567000000000000001239"),
         QStringLiteral("10491.23456 67000.000009 00000.012393 5 10160000012345")},
        {"17-digit nosso numero, remainder 0 or 1 gives 0",
         [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("14000000000000123"); Cedente(t, "123456", "7", false); },
         QStringLiteral("1"), QStringLiteral("1234567000100040000001231"),
         QStringLiteral("10498101600000123451234567000100040000001231"),
         QStringLiteral("10491.23456 67000.100049 00000.012310 8 10160000012345")},
        {"seven-position payee code",
         [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("24000000000000123"); Cedente(t, "1234567", "", true); },
         QStringLiteral("0"), QStringLiteral("1234567000200040000001235"),
         QStringLiteral("10493101600000123451234567000200040000001235"),
         QStringLiteral("10491.23456 67000.200047 00000.012351 3 10160000012345")},
        {"long nosso numero and payee code keep their last digits",
         [](TBolTitulo& t) { t.NossoNumero = QStringLiteral("9914000000000000123"); Cedente(t, "99123456", "7", false); },
         QStringLiteral("1"), QStringLiteral("1234567000100040000001231"), QString(), QString()},
    });
}

TEST(BolBanco104, Nome)
{
    TBolBanco b;
    b.SetCodigo(QStringLiteral("104"));
    EXPECT_EQ(b.Nome(), QStringLiteral("Caixa Econ. Federal"));
    EXPECT_EQ(b.Digito(), QStringLiteral("0"));
}

TEST(BolBanco104, TextosImpressos)
{
    TBolTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("104"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12");
    t.Cedente.ContaBancaria.UsoBanco = QStringLiteral("  USO  ");
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 0;  // the digit prints anyway
    t.NossoNumero = QStringLiteral("123");
    t.Carteira = QStringLiteral("1");
    Cedente(t, "123456", "7", false);
    BolTextosImpressos r = BolFormatar(t);
    EXPECT_EQ(r.agencia, QStringLiteral("0012/123456-7"));
    EXPECT_EQ(r.nosso, QStringLiteral("00000000000000123-6"));
    EXPECT_EQ(r.carteira, QStringLiteral("1 "));
    EXPECT_EQ(r.especie, QStringLiteral("RC"));
    EXPECT_EQ(r.uso, QStringLiteral("USO"));

    // With no digit the hyphen still prints, and edOutros must replace the "<es>" marker by an
    // empty text.
    Cedente(t, "1234567", "", true);
    t.EspecieDocumento = edOutros;
    r = BolFormatar(t);
    EXPECT_EQ(r.agencia, QStringLiteral("0012/1234567-"));
    EXPECT_EQ(r.especie, QString());
}

TEST(BolBanco104, Especies)
{
    struct Caso { TEspecieDocumento e; const char* texto; };
    const Caso casos[] = {
        {edAluguel, ""}, {edApoliceSeguro, "AP"}, {edCheque, "CH"}, {edContrato, ""}, {edDuplicataMercantil, "DM"},
        {edDuplicataMercantialIndicacao, "DMI"}, {edDuplicataRural, "DR"}, {edDuplicataServico, "DS"},
        {edDuplicataServicoIndicacao, "DSI"}, {edFatura, "FAT"}, {edLetraCambio, "LC"},
        {edMensalidadeEscolar, "ME"}, {edNotaCreditoComercial, "NCC"}, {edNotaCreditoExportacao, "NCE"},
        {edNotaCreditoIndustrial, "NCI"}, {edNotaCreditoRural, "NCR"}, {edNotaDebito, "ND"},
        {edNotaPromissoria, "NP"}, {edNotaPromissoriaRural, "NPR"}, {edNotaSeguro, "NS"}, {edOutros, ""},
        {edParcelaConsorcio, "PC"}, {edRecibo, "RC"}, {edTriplicataMercantil, "TM"},
        {edTriplicataServico, "TS"}, {edWarrant, ""}, {edDividaAtivaUniao, ""},
    };
    // One title serves all kinds, without a nosso número; formatting must work all the same.
    TBolTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("104"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        t.EspecieDocumento = c.e;
        EXPECT_EQ(BolFormatar(t).especie, QString::fromLatin1(c.texto));
    }
}

TEST(BolBanco104, NossoNumeroNaoNumericoFalha)
{
    auto t = BolTituloBase("104");
    t->NossoNumero = QStringLiteral("12A");
    EXPECT_THROW(t->DigitoNossoNumero(), Exception);
    EXPECT_THROW(t->CodigoBarra(), Exception);
    // A blank between digits must fail too, not be dropped to give 12.
    t->NossoNumero = QStringLiteral("1 2");
    EXPECT_THROW(t->DigitoNossoNumero(), Exception);
}

}  // namespace
