// Field fills and the record builder of the CNAB 240 files.
#include "payments/cnab240/CampoCnab240.h"
#include "payments/cnab240/RegrasCnab240.h"
#include "payments/cnab240/SegmentosCnab240.h"
#include "payments/remittance/LinhaRemessa.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Cnab240;

// The table pairs the result of each call with the text expected. Two behaviours stand apart: the
// fills with zeros and blanks return an overlong value whole, leaving the refusal to the record,
// while Nome cuts to its width, after removing accents. Centavos rounds a half up, 1234,565 giving
// 123457, unlike the half-to-even rule of the revenue percentage tested further down.
TEST(CampoCnab240, FillsNeverCutAndNamesComeOutPlainUpperCase)
{
    // The calls run while the table is being built, so an exception from one of them comes before
    // the loop and without the case name in the trace.
    struct Caso {
        const char* nome;
        QString obtido;
        QString esperado;
    } casos[] = {
        {"zeros", Z("12", 5), "00012"},
        {"zeros sem cortar", Z("123456", 5), "123456"},
        {"brancos", B("AB", 4), "AB  "},
        {"brancos sem cortar", B("ABCDE", 4), "ABCDE"},
        {"nome com acento minúsculo sai maiúsculo", Nome("Ação São João", 12), "ACAO SAO JOA"},
        {"nome curto", Nome("Zé", 5), "ZE   "},
        {"centavos exatos", Centavos(Currency::Parse("1234,565"), 10), "0000123457"},
        {"centavos de 0,1 + 0,2", Centavos(Currency::Parse("0.1") + Currency::Parse("0.2"), 5), "00030"},
        {"contador", Contador(7, 5), "00007"},
        {"data", Data(QDate(2026, 2, 3)), "03022026"},
        {"data ausente", Data(QDate()), "00000000"},
        {"pessoa física", TipoPessoa("F"), "1"},
        {"pessoa jurídica", TipoPessoa("J"), "2"},
        {"letras e dígitos", LetrasDigitos("12.345/6-a b"), "123456ab"},
        {"maiúsculas só a-z", Maiusculas("ação"), "AçãO"},
        {"maiúsculas sem minúsculas", Maiusculas("AB-12"), "AB-12"},
        {"nome cortado depois de tirar os acentos", Nome("Conceição Ltda", 9), "CONCEICAO"},
        {"nome com acento combinado e apóstrofo", Nome(QString::fromUtf8("Jose\u0301 d'Ávila"), 14), "JOSE D AVILA  "},
        {"nome vazio", Nome("", 3), "   "},
        {"brancos", Brancos(3), "   "},
        {"brancos além de um registro", Brancos(300), QString(300, u' ')},
        {"nenhum branco", Brancos(-2), ""},
        {"zeros", Zeros(4), "0000"},
        {"zeros de texto vazio", Z("", 3), "000"},
        {"contador sem cortar", Contador(123456, 4), "123456"},
        {"contador zero", Contador(0, 3), "000"},
        {"centavos sem cortar", Centavos(Currency::Parse("123456,78"), 5), "12345678"},
        {"data com o ano em dois dígitos", DataDDMMAA(QDate(2026, 2, 3)), "030226"},
        {"data com o ano primeiro", DataAAAAMMDD(QDate(2026, 2, 3)), "20260203"},
        {"data curta ausente", DataDDMMAA(QDate()), "000000"},
        {"data de ano com três dígitos", Data(QDate(999, 1, 2)), "02010999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.obtido, c.esperado);
    }
}

TEST(CampoCnab240, NegativeAmountStopsTheWritingInsteadOfASignedField)
{
    // A default amount is zero and is written as zeros; the refusal below concerns amounts under
    // zero.
    EXPECT_EQ(Centavos(Currency(), 5), "00000");
    try {
        // Fifteen positions would have room for the sign, so it is the sign itself that is
        // refused, not the width.
        Centavos(Currency::Parse("-0,01"), 15);
        FAIL() << "valor negativo gravado";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QString::fromUtf8("Valor negativo (-0,01) não pode ser gravado no arquivo de remessa!"));
    }
}

// TRegistroCnab240 takes the fields in order and accepts each one only when its text has exactly
// the width of its positions. That is what turns an overlong value passed on by the fills into an
// error instead of a shifted record.
TEST(CampoCnab240, RecordRefusesAFieldThatDoesNotFillItsPositions)
{
    // This description comes back in the exception text, where it tells the user which record
    // failed.
    TRegistroCnab240 r(QStringLiteral("segmento A do lote 1 (registro 1)"));
    r.Campo(1, 3, "341");
    try {
        // Five characters for the four positions 4 to 7.
        r.Campo(4, 7, "12345", "lote");
        FAIL() << "campo longo aceito";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains("posições 4 a 7")) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains("segmento A do lote 1")) << e.Message.toStdString();
    }
    // Only position 3 has been reached with an accepted field, so starting at 9 would leave
    // positions unfilled.
    EXPECT_THROW(r.Campo(9, 10, "00"), Exception);  // a gap in the positions
    EXPECT_THROW(r.Texto(), Exception);             // short of 240

    // A detail record's words and numbers as its messages give them.
    TRegistroCnab240 j({QStringLiteral("segmento %1 do lote %2 (registro %3)"), QStringLiteral("J-52"), 3, 12});
    EXPECT_EQ(j.Descricao(), QString::fromUtf8("segmento J-52 do lote 3 (registro 12)"));
    try {
        // Two characters for three positions: a short value is refused like a long one, and is not
        // filled on the quiet.
        j.Campo(1, 3, "34");
        FAIL() << "campo curto aceito";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QString::fromUtf8("O segmento J-52 do lote 3 (registro 12) não pode ser gravado"))) << e.Message.toStdString();
    }
}

// The result is in hundredths of a percent: 1500.00 of 100000.00 is 1.5 %, returned as 150. The
// pair 2.5 and 3.5 tells the rule apart from the usual one, since rounding halves up would give 3
// for the first.
TEST(CampoCnab240, RevenuePercentageRoundsHalvesToEven)
{
    struct Caso {
        const char* valor;
        const char* receita;
        qint64 esperado;
    } casos[] = {
        {"1500.00", "100000.00", 150},   // 1.5 %
        {"4500.00", "100000.00", 450},
        {"0.05", "10000.00", 0},         // 0.05 -> 0
        {"0.25", "2000.00", 1},          // 1.25 -> 1
        {"0.35", "2000.00", 2},          // 1.75 -> 2
        {"0.50", "2000.00", 2},          // 2.5 -> 2
        {"0.70", "2000.00", 4},          // 3.5 -> 4
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(PercentualReceita(Currency::Parse(c.valor), Currency::Parse(c.receita)), c.esperado);
    }
    // Zero revenue has no percentage, and the function throws instead of returning a number.
    EXPECT_THROW(PercentualReceita(Currency::Parse("10"), Currency()), Exception);
}

TEST(CampoCnab240, SupplierAddressOfSegmentBFillsPositions83To127)
{
    TLinhaValores l{{"BAIRRO_FORNECEDOR", QString::fromUtf8("Consolação")},
                    {"CIDADE_FORNECEDOR", QString::fromUtf8("São Paulo")},
                    {"CEP_FORNECEDOR", "01310-100"},
                    {"UF_FORNECEDOR", "sp"}};
    // The builder wants positions in order and a full 240, so 1-82 and 128-240 are filled with
    // blanks around the address; mid(82, 45) then takes 83-127 back out. The row is captured by
    // reference, which lets the later change of the state reach the second use.
    auto registro = [&l]() {
        TRegistroCnab240 r(QStringLiteral("segmento B do lote 1 (registro 2)"));
        r.Brancos(1, 82);
        EnderecoFornecedorB(r, l);
        return r.Brancos(128, 240).Texto().mid(82, 45);
    };
    //                                 bairro (15)      cidade (20)           CEP (8)   UF
    EXPECT_EQ(registro(), QStringLiteral("CONSOLACAO     " "SAO PAULO           " "01310100" "SP"));
    // The overload that takes the row alone must give the same 45 characters as the one that
    // writes into a record.
    EXPECT_EQ(registro(), EnderecoFornecedorB(l));
    // A state longer than its two positions is refused as the whole field.
    l.Define("UF_FORNECEDOR", "SPX");
    // The parts are 15 + 20 + 8 + 3 = 46 characters, and the message speaks of the four columns
    // together because they are written as one field.
    try {
        registro();
        FAIL() << "UF de três letras aceita";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QString::fromUtf8("posições 83 a 127 (bairro, cidade, CEP e UF) tem 45 posições e recebeu 46")))
            << e.Message.toStdString();
    }
}
