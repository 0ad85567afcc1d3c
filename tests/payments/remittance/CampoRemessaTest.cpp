// Fields of the bank files read back from a line, and the record builder at widths other than 240.
#include "payments/remittance/CampoRemessa.h"
#include "payments/remittance/RegistroRemessa.h"
#include "platform/core/Exception.h"

#include <QDate>
#include <functional>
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

// A name for a bank field: accents folded, quotes blanked, cut, upper-cased, blank-filled; an
// accent past the cut does not matter.
TEST(CampoRemessa, ANameIsFoldedCutUpperCasedAndFilled)
{
    const struct {
        const char* texto;
        int largura;
        const char* esperado;
    } casos[] = {
        {"Ana Maria", 12, "ANA MARIA   "},     {"ana d'avila", 11, "ANA D AVILA"}, {"O \"Rei\" Ltda", 12, "O  REI  LTDA"},
        {"José", 3, "JOS"},                  {"Abcdefghé", 5, "ABCDE"},         {"João", 6, "JOAO  "},
        {"", 3, "   "},                      {"Açaí Ltda", 12, "ACAI LTDA   "}, {"Jose\xcc\x81 Silva", 10, "JOSE SILVA"},
        {"ÁGUA", 4, "AGUA"},                 {"zz", 2, "ZZ"},                   {"café", 4, "CAFE"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(Nome(QString::fromUtf8(c.texto), c.largura), QString::fromLatin1(c.esperado));
    }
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

// The fills written in place give the field the fill gives, and refuse what Campo refuses with
// the same message.
TEST(RegistroRemessa, FillsWrittenInPlaceAreTheFieldsOfTheFills)
{
    using Escreve = std::function<void(TRegistroRemessa&)>;
    struct Caso {
        const char* nome;
        Escreve direto;
        Escreve campo;          // the same field through Campo
        const char* esperado;   // positions 3..10 of the record; nullptr: refused
    } casos[] = {
        {"brancos", [](auto& r) { r.Brancos(3, 10); }, [](auto& r) { r.Campo(3, 10, Brancos(8)); }, "        "},
        {"zeros", [](auto& r) { r.Zeros(3, 10); }, [](auto& r) { r.Campo(3, 10, Zeros(8)); }, "00000000"},
        {"zeros à esquerda", [](auto& r) { r.Z(3, 10, "123"); }, [](auto& r) { r.Campo(3, 10, Z("123", 8)); }, "00000123"},
        {"brancos à direita", [](auto& r) { r.B(3, 10, "AB"); }, [](auto& r) { r.Campo(3, 10, B("AB", 8)); }, "AB      "},
        {"nome", [](auto& r) { r.Nome(3, 10, QString::fromUtf8("José da Conceição")); },
         [](auto& r) { r.Campo(3, 10, Nome(QString::fromUtf8("José da Conceição"), 8)); }, "JOSE DA "},
        {"centavos", [](auto& r) { r.Centavos(3, 10, Currency::Parse("1234.5")); },
         [](auto& r) { r.Campo(3, 10, Centavos(Currency::Parse("1234.5"), 8)); }, "00123450"},
        {"contador", [](auto& r) { r.Contador(3, 10, 42); }, [](auto& r) { r.Campo(3, 10, Contador(42, 8)); }, "00000042"},
        {"data", [](auto& r) { r.Data(3, 10, QDate(2026, 12, 18)); }, [](auto& r) { r.Campo(3, 10, Data(QDate(2026, 12, 18))); }, "18122026"},
        {"data ausente", [](auto& r) { r.Data(3, 10, QDate()); }, [](auto& r) { r.Campo(3, 10, Data(QDate())); }, "00000000"},
        {"data num campo", [](auto& r) { r.Data(TCampoArquivo{3, 8}, QDate(2026, 12, 18)); }, [](auto& r) { r.Campo(3, 10, Data(QDate(2026, 12, 18))); }, "18122026"},
        {"vista de um texto", [](auto& r) { r.Campo(3, 10, QStringView(u"ABCDEFGH")); }, [](auto& r) { r.Campo(3, 10, QStringLiteral("ABCDEFGH")); }, "ABCDEFGH"},
        {"dígitos", [](auto& r) { r.ZDigitos(3, 10, "12.345/6-7"); }, [](auto& r) { r.Campo(3, 10, Z(Digitos("12.345/6-7"), 8)); }, "01234567"},
        {"sem dígitos", [](auto& r) { r.ZDigitos(3, 10, "abc"); }, [](auto& r) { r.Campo(3, 10, Z(Digitos("abc"), 8)); }, "00000000"},
        {"dígitos com zeros além do campo", [](auto& r) { r.ZDigitos(3, 10, "00.123.456-78"); },
         [](auto& r) { r.Campo(3, 10, Z(Digitos("00.123.456-78"), 8)); }, "12345678"},
        {"dígitos longos", [](auto& r) { r.ZDigitos(3, 10, "123.456.789", "número"); },
         [](auto& r) { r.Campo(3, 10, Z(Digitos("123.456.789"), 8), "número"); }, nullptr},
        {"dígitos além de 64", [](auto& r) { r.ZDigitos(3, 10, QString(70, u'0') + "-12"); },
         [](auto& r) { r.Campo(3, 10, Z(Digitos(QString(70, u'0') + "-12"), 8)); }, "00000012"},
        {"texto longo", [](auto& r) { r.Z(3, 10, "123456789", "número"); }, [](auto& r) { r.Campo(3, 10, Z("123456789", 8), "número"); }, nullptr},
        // Leading zeros beyond the positions carry no digit: they go; a digit is never cut.
        {"zeros à esquerda além do campo", [](auto& r) { r.Z(3, 10, "000123456"); }, [](auto& r) { r.Campo(3, 10, Z("000123456", 8)); },
         "00123456"},
        {"número longo com zero à esquerda", [](auto& r) { r.Z(3, 10, "0123456789", "número"); },
         [](auto& r) { r.Campo(3, 10, Z("0123456789", 8), "número"); }, nullptr},
        {"valor longo", [](auto& r) { r.Centavos(3, 10, Currency::Parse("1234567.89"), "valor"); },
         [](auto& r) { r.Campo(3, 10, Centavos(Currency::Parse("1234567.89"), 8), "valor"); }, nullptr},
        {"valor negativo", [](auto& r) { r.Centavos(3, 10, Currency::Parse("-1")); }, [](auto& r) { r.Campo(3, 10, Centavos(Currency::Parse("-1"), 8)); }, nullptr},
        {"contador longo", [](auto& r) { r.Contador(3, 10, 123456789); }, [](auto& r) { r.Campo(3, 10, Contador(123456789, 8)); }, nullptr},
        {"data numa largura errada", [](auto& r) { r.Data(3, 9, QDate(2026, 12, 18)); }, [](auto& r) { r.Campo(3, 9, Data(QDate(2026, 12, 18))); }, nullptr},
        {"fora de ordem", [](auto& r) { r.Brancos(4, 10); }, [](auto& r) { r.Campo(4, 10, Brancos(7)); }, nullptr},
        {"além do registro", [](auto& r) { r.Zeros(3, 13); }, [](auto& r) { r.Campo(3, 13, Zeros(11)); }, nullptr},
    };
    auto mensagem = [](const Escreve& escreve, QString& texto) {
        TRegistroRemessa r({QStringLiteral("segmento %1 do lote %2 (registro %3)"), QStringLiteral("A"), 1, 2}, 12);
        r.Campo(1, 2, "XX");
        try {
            escreve(r);
        } catch (const Exception& e) {
            return e.Message;
        }
        if (r.Posicao() == 11)
            r.Campo(11, 12, "YY");
        texto = r.Texto().mid(2, 8);
        return QString();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString direto, campo;
        const QString erroDireto = mensagem(c.direto, direto);
        const QString erroCampo = mensagem(c.campo, campo);
        EXPECT_EQ(erroDireto, erroCampo);
        if (c.esperado) {
            EXPECT_TRUE(erroDireto.isEmpty()) << erroDireto.toStdString();
            EXPECT_EQ(direto, QString::fromUtf8(c.esperado));
        } else {
            EXPECT_FALSE(erroDireto.isEmpty());
        }
    }
}

// A number written into its place, at every width from its digits up: QString::number's digits,
// zero-filled on the left.
TEST(CampoRemessa, NumeroEscritoEhODoQString)
{
    const quint64 numeros[] = {0, 7, 9, 10, 99, 100, 999, 1000, 9999, 10000, 99999, 100000, 1234567, 12345678,
                               123456789012345ULL, 999999999999999ULL, 18446744073709551615ULL};
    for (const quint64 n : numeros) {
        const QString digitos = QString::number(n);
        ASSERT_EQ(Remessa::QuantidadeDigitos(n), digitos.size()) << n;
        for (int largura = int(digitos.size()); largura <= 22; ++largura) {
            char16_t lugar[22];
            Remessa::EscreveNumero(lugar, n, largura);
            EXPECT_EQ(QString(reinterpret_cast<const QChar*>(lugar), largura), digitos.rightJustified(largura, u'0')) << n << " " << largura;
        }
    }
}

// Dates one after another, repeated and changed (the last one's parts are kept between them).
TEST(CampoRemessa, DatasSeguidasSaoCadaUmaASua)
{
    const QDate datas[] = {QDate(2026, 12, 18), QDate(2026, 12, 18), QDate(2027, 1, 5), QDate(), QDate(2026, 12, 18),
                           QDate(1999, 2, 28), QDate(10000, 1, 1), QDate(1999, 2, 28)};
    for (const QDate& d : datas) {
        char16_t lugar[8];
        const bool escrita = Remessa::EscreveData(lugar, d, "dma");
        EXPECT_EQ(escrita, d.isValid() && d.year() <= 9999) << d.toString().toStdString();
        if (escrita) {
            EXPECT_EQ(QString(reinterpret_cast<const QChar*>(lugar), 8), d.toString(QStringLiteral("ddMMyyyy")));
        }
    }
}
