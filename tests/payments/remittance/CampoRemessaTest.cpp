// Fields of the bank files read back from a line, and the record builder at widths other than 240.
#include "payments/remittance/CampoRemessa.h"
#include "payments/remittance/RegistroRemessa.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

using namespace Remessa;

TEST(CampoRemessa, FieldsAreReadBackAsTextNumberAmountAndDate)
{
    // type, batch, a blank, an amount, a date DDMMYYYY, a date YYYYMMDD
    const QString linha = QStringLiteral("J" "001" " " "0000012345" "18122026" "20261219");
    EXPECT_EQ((TCampoArquivo{1, 1}.Em(linha)), "J");
    qint64 n = 0;
    EXPECT_TRUE((TCampoArquivo{2, 3}.Numero(linha, n)));
    EXPECT_EQ(n, 1);
    EXPECT_FALSE((TCampoArquivo{5, 1}.Numero(linha, n))) << "a blank is no digit";
    EXPECT_FALSE((TCampoArquivo{30, 5}.Numero(linha, n))) << "past the end of the line";
    Currency valor;
    EXPECT_TRUE((TCampoArquivo{6, 10}.Centavos(linha, valor)));
    EXPECT_EQ(valor, Currency::Parse("123.45"));
    EXPECT_EQ((TCampoArquivo{16, 8}.DataDDMMAAAA(linha)), QDate(2026, 12, 18));
    EXPECT_EQ((TCampoArquivo{24, 8}.DataAAAAMMDD(linha)), QDate(2026, 12, 19));
    EXPECT_FALSE((TCampoArquivo{10, 8}.DataDDMMAAAA(QString(20, u'0'))).isValid());
    EXPECT_EQ(TCampoArquivo::Posicoes(18, 61).Tamanho, 44);
    EXPECT_EQ((TCampoArquivo{153, 15}.Ate()), 167);
}

TEST(CampoRemessa, OneDigitsTest)
{
    EXPECT_TRUE(SoDigitos("0123"));
    EXPECT_FALSE(SoDigitos(""));
    EXPECT_FALSE(SoDigitos("12 3"));
    EXPECT_FALSE(SoDigitos("-12"));
    EXPECT_FALSE(SoDigitos(QString::fromUtf8("١٢")));  // other scripts' digits are not 0-9
}

TEST(RegistroRemessa, AnyWidthIsFilledExactlyOrRefused)
{
    for (int largura : {100, 320, 400, 500, 600}) {
        SCOPED_TRACE(largura);
        TRegistroRemessa r(QStringLiteral("registro de teste"), largura);
        r.Campo(1, 3, "PAY").Campo(TCampoArquivo{4, 5}, Z("12", 5), "número");
        EXPECT_THROW(r.Texto(), Exception) << "short of its width";
        r.Campo(9, largura, Brancos(largura - 8));
        EXPECT_EQ(r.Texto().size(), largura);
        EXPECT_THROW(r.Campo(largura + 1, largura + 1, "X"), Exception) << "past its width";
    }
    TRegistroRemessa r(QStringLiteral("trailer"), 100);
    try {
        r.Campo(1, 3, "TRLX", "tipo");
        FAIL() << "campo longo aceito";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QString::fromUtf8("O trailer não pode ser gravado: o campo das posições 1 a 3 (tipo) tem 3 posições "
                                               "e recebeu 4 caracteres (\"TRLX\")."));
    }
    EXPECT_THROW(r.Campo(2, 3, "RL"), Exception) << "a gap before position 2";
}
