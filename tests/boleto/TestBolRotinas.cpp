/*
 * Tables of hand-checked values for the low-level boleto routines: the modulo 10 and modulo 11
 * check digits, the due-date factor, fixed-width text fields, masks and number extraction. Each
 * table row runs under a SCOPED_TRACE, so a failure names its case. The check-digit routines take
 * different parameters, so small wrappers give them one signature and a single loop can run them
 * all. Bad characters and dates before the factor's first day must raise an Exception, not yield a
 * plausible result.
 */
#include "boleto/engine/BolRotinas.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

namespace {

// One row of the check-digit table. rotina is a plain function pointer, so a routine with extra
// parameters needs a wrapper that fixes them.
struct CasoDigito {
    const char* nome;
    QString (*rotina)(QStringView);
    const char* valor;
    const char* esperado;
};

// The second argument is the highest weight before the cycle returns to 2. The last one selects
// the bare remainder instead of the digit: "123" gives 3x2 + 2x3 + 1x4 = 16, remainder 5, so M11B9
// returns 6 and M11B9Resto returns 5.
QString M11B9(QStringView v) { return DigitoModulo11(v, 9, false); }
QString M11B9Resto(QStringView v) { return DigitoModulo11(v, 9, true); }
QString M11B7(QStringView v) { return DigitoModulo11(v, 7, false); }
// Differs from M11B9 when the remainder is 0: this one gives 1 where the other gives 0. Remainder
// 1 gives 0 in both.
QString M11Alt(QStringView v) { return DigitoModulo11Alternativo(v, 9, false); }

TEST(BolRotinas, DigitosDeVerificacao)
{
    // Modulo 10 weights run 2, 1, 2 from the right, and the digits of each product are added. For
    // 261533 that is 6 + 3 + 1 + 1 + 3 + 2 = 16, so the digit is 4. A bare remainder of 10 comes
    // back as two characters, which callers writing a one-character field must allow for.
    const CasoDigito casos[] = {
        {"m10 0", DigitoModulo10, "0", "0"},
        {"m10 1", DigitoModulo10, "1", "8"},
        {"m10 5 (10 counts 1+0)", DigitoModulo10, "5", "9"},
        {"m10 9", DigitoModulo10, "9", "1"},
        {"m10 123", DigitoModulo10, "123", "0"},
        {"m10 261533", DigitoModulo10, "261533", "4"},
        {"m10 empty", DigitoModulo10, "", "0"},
        {"m11 0", M11B9, "0", "0"},
        {"m11 1", M11B9, "1", "9"},
        {"m11 5 (remainder 10)", M11B9, "5", "1"},
        {"m11 123", M11B9, "123", "6"},
        {"m11 341", M11B9, "341", "7"},
        {"m11 237", M11B9, "237", "2"},
        {"m11 104 (remainder 1)", M11B9, "104", "0"},
        {"m11 12345", M11B9, "12345", "5"},
        {"m11 base9 routine", DigitoModulo11Base9, "12345", "5"},
        {"m11 resto 0", M11B9Resto, "0", "0"},
        {"m11 resto 1", M11B9Resto, "1", "2"},
        {"m11 resto 5 is two characters", M11B9Resto, "5", "10"},
        {"m11 resto 123", M11B9Resto, "123", "5"},
        {"m11 resto 104", M11B9Resto, "104", "1"},
        {"m11 base 7 12345", M11B7, "12345", "5"},
        {"m11 base 7 0000001", M11B7, "0000001", "9"},
        {"alt 0 (remainder 0 gives 1)", M11Alt, "0", "1"},
        {"alt 5 (remainder 10)", M11Alt, "5", "1"},
        {"alt 123", M11Alt, "123", "6"},
        {"alt 1", M11Alt, "1", "9"},
        {"alt 104 (remainder 1 gives 0)", M11Alt, "104", "0"},
        {"1973 123", DigitoModulo10Pesos1973, "123", "9"},
        {"1973 twenty zeros and 1", DigitoModulo10Pesos1973, "000000000000000000001", "3"},
    };
    for (const CasoDigito& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.rotina(QString::fromLatin1(c.valor)), QString::fromLatin1(c.esperado));
    }
}

TEST(BolRotinas, ModuloOnzeComBaseDez)
{
    // Weights 2..10 from the right: the ninth digit weighs 10, the tenth starts again at 2.
    EXPECT_EQ(DigitoModulo11(u"100000000", 10, true), QStringLiteral("10"));
    // The only non-zero digit is the leftmost, so the remainder is simply its weight.
    EXPECT_EQ(Modulo11Resto(u"1000000000", 10), 2);
}

TEST(BolRotinas, CaractereNaoNumericoFalhaComErroDeConversao)
{
    // The minus sign and the inner space fail too: the value is a string of digits, not a number
    // to be parsed as a whole.
    for (const char16_t* valor : {u"12a", u"1 2", u"-1"}) {
        SCOPED_TRACE(QString::fromUtf16(valor).toStdString());
        EXPECT_THROW(DigitoModulo10(valor), Exception);
        EXPECT_THROW(DigitoModulo11(valor, 9, false), Exception);
        EXPECT_THROW(DigitoModulo11Alternativo(valor, 9, false), Exception);
        EXPECT_THROW(DigitoModulo10Pesos1973(valor), Exception);
    }
    try {
        DigitoModulo10(u"12a");
        FAIL();
    } catch (const Exception& e) {
        // The message quotes only the offending character, not the whole value.
        EXPECT_EQ(e.Message, QStringLiteral("'a' não é um valor inteiro válido"));
    }
    // The table above has a value of 21 digits that is accepted; one more is refused.
    EXPECT_THROW(DigitoModulo10Pesos1973(u"0000000000000000000000"), Exception);  // 22 digits
}

TEST(BolRotinas, FatorVencimento)
{
    struct Caso { QDate data; const char* fator; };
    // Up to 9999 the factor is the number of days since 7 October 1997. After that it repeats
    // every 9000 days: day 10000 is 22 February 2025 and gives 1000, and day 18999 is 13 October
    // 2049 and gives 9999. The result is not zero-padded.
    const Caso casos[] = {
        {QDate(1997, 10, 7), "0"},
        {QDate(1997, 10, 8), "1"},
        {QDate(2000, 7, 2), "999"},
        {QDate(2000, 7, 3), "1000"},
        {QDate(2025, 2, 20), "9998"},
        {QDate(2025, 2, 21), "9999"},
        {QDate(2025, 2, 22), "1000"},
        {QDate(2025, 2, 23), "1001"},
        {QDate(2025, 3, 10), "1016"},
        {QDate(2025, 12, 31), "1312"},
        // The far end of the second cycle and the next restart, 9000 days later.
        {QDate(2049, 10, 12), "9998"},
        {QDate(2049, 10, 13), "9999"},
        {QDate(2049, 10, 14), "1000"},
        {QDate(2049, 10, 15), "1001"},
        // No due date: the boleto is payable on presentation.
        {QDate(), "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FatorVencimento(c.data), QString::fromLatin1(c.fator));
    }
    // The time of day must not count: one second before midnight still belongs to the same day.
    EXPECT_EQ(FatorVencimento(QDateTime(QDate(2025, 2, 22), QTime(23, 59, 59))), QStringLiteral("1000"));
    EXPECT_EQ(FatorVencimento(QDateTime(QDate(2025, 2, 21), QTime(12, 0))), QStringLiteral("9999"));
}

TEST(BolRotinas, DataAnteriorAoFatorFalha)
{
    // Valid dates before day zero fail, unlike a null date, which means no due date and gives "0".
    EXPECT_THROW(FatorVencimento(QDate(1997, 10, 6)), Exception);
    EXPECT_THROW(FatorVencimento(QDate(1899, 12, 30)), Exception);
}

TEST(BolRotinas, FormatarCampo)
{
    struct Caso { const char* nome; QString texto; int tamanho; bool esquerda; QChar fill; QString esperado; };
    // Text is trimmed before unsupported characters become blanks; the other way round, the six
    // blanks in front of the C would be lost. Text that is too long loses the end away from its
    // alignment, so right-aligned numbers keep their last digits. The fill character goes through
    // the same filter as the text.
    const Caso casos[] = {
        {"accent folded, blank fill", QStringLiteral("José"), 6, true, u' ', QStringLiteral("JOSE  ")},
        {"number zero-filled", QStringLiteral("123"), 5, false, u'0', QStringLiteral("00123")},
        {"cut at the right when left-aligned", QStringLiteral("ABCDEF"), 3, true, u' ', QStringLiteral("ABC")},
        {"cut at the left when right-aligned", QStringLiteral("ABCDEF"), 3, false, u'0', QStringLiteral("DEF")},
        {"question mark blanked, asterisk fill not allowed", QStringLiteral("a?b"), 4, true, u'*',
         QStringLiteral("A B ")},
        {"trimmed before filling", QStringLiteral(" São Paulo "), 12, true, u' ', QStringLiteral("SAO PAULO   ")},
        {"lower-case fill letter upper-cased", QStringLiteral("1"), 3, false, u'x', QStringLiteral("XX1")},
        {"signs kept", QStringLiteral("a-b/c.d,e"), 9, true, u' ', QStringLiteral("A-B/C.D,E")},
        {"other letters and line breaks blanked", QStringLiteral("ÅÆØªº\nç"), 7, true, u' ',
         QStringLiteral("      C")},
        {"all folded vowels", QStringLiteral("àáâãäèéêëìíîïòóôõöùúûüñ"), 23, true, u' ',
         QStringLiteral("AAAAAEEEEIIIIOOOOOUUUUN")},
        {"control characters trimmed", QStringLiteral("\t12\r\n"), 4, false, u'0', QStringLiteral("0012")},
        {"empty", QString(), 3, false, u'0', QStringLiteral("000")},
        {"width zero", QStringLiteral("123"), 0, false, u'0', QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FormatarCampo(c.texto, c.tamanho, c.esquerda, c.fill), c.esperado);
    }
}

TEST(BolRotinas, AplicarMascara)
{
    struct Caso { const char* mascara; const char* valor; const char* esperado; };
    // A mask has three parts: the pattern, whether the value already contains the literals (1) or
    // not (0), and the character for empty positions. A leading "!" fills from the right, so nine
    // digits in the eleven-digit mask leave two blanks in front; without it the blanks come at the
    // end.
    const Caso casos[] = {
        {"!000\\.000\\.000\\-00;0; ", "12345678901", "123.456.789-01"},
        {"!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195", "12.345.678/0001-95"},
        {"00000-000;0; ", "12345678", "12345-678"},
        {"!000\\.000\\.000\\-00;0; ", "345678901", "  3.456.789-01"},
        {"00000-000;0; ", "123", "123  -   "},
        {"00000-000;1; ", "12345-678", "12345-678"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mascara);
        EXPECT_EQ(AplicarMascara(QString::fromLatin1(c.mascara), QString::fromLatin1(c.valor)),
                  QString::fromLatin1(c.esperado));
    }
}

TEST(BolRotinas, ExtrairNumero)
{
    struct Caso { const char* texto; const char* esperado; };
    // Everything before the first minus sign or non-zero digit is dropped, while later zeros stay,
    // as in 0102. A text of zeros gives an empty string, not "0".
    const Caso casos[] = {
        {"000123", "123"}, {"00-5", "-5"}, {"000", ""}, {"", ""}, {"AB0012", "12"}, {"0102", "102"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ExtrairNumero(QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado));
    }
}

// CPF and CNPJ masks laid by hand: 529.982.247-25 and 11.222.333/0001-81 are valid documents.
TEST(BolRotinas, MascaraDocumentoPorQuantidadeDeDigitos)
{
    // The number of digits picks the mask: 11 for a CPF, 14 for a CNPJ. Existing punctuation and
    // outer blanks do not count, so masking twice changes nothing. Fourteen letters come back
    // untouched because they are not digits, and so does any other count shown here.
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"52998224725", "529.982.247-25"},          {"529.982.247-25", "529.982.247-25"},
        {"11222333000181", "11.222.333/0001-81"},   {" 11.222.333/0001-81 ", "11.222.333/0001-81"},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},       {"1234", "1234"},
        {"", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(MascaraDocumento(QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado));
    }
}

}  // namespace
