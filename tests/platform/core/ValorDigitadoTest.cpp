/*
 * Checks the reading of amounts and dates typed by a user, where doubtful text is refused instead
 * of guessed. There are two layers: LeValor and LeData return a result that says whether the text
 * was read, was blank, or was refused with a Motivo, while Valor and Data return the value or
 * throw an Exception naming the field and showing the expected format. The tables cover the
 * accepted spellings first and then the refusals.
 */
#include "platform/core/ValorDigitado.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace {

// Expected amounts in ten-thousandths, written from the Brazilian way of writing amounts
// (point between thousands, comma before the cents), not from the reader.
struct LinhaValor {
    const char* texto;
    int casas;
    // When false, raw is not compared; the test asks for a Motivo instead.
    bool lido;
    int64_t raw;
};

}  // namespace

TEST(ValorDigitado, ReadsAmountsAsAClerkTypesThem)
{
    // The digit separator splits raw into whole units and four decimals, so 1234'5600 is 1234.56.
    // A lone point followed by three digits groups thousands, so "1.850" is 1850, while "1.5" and
    // "48.50" are refused. "0.500" is refused too, although three digits follow its point. The
    // largest accepted row is about 1.0e18 in raw units; 999.999.999.999.999,00 would need about
    // 1.0e19, more than an int64_t holds.
    const LinhaValor linhas[] = {
        {"1.000", 2, true, 1000'0000},
        {"1.000,5", 2, true, 1000'5000},
        {"1000,50", 2, true, 1000'5000},
        {"1.000,00", 2, true, 1000'0000},
        {"1.850", 2, true, 1850'0000},
        {"1.850,5", 2, true, 1850'5000},
        {"48,00", 2, true, 48'0000},
        {"1.234.567,89", 2, true, 1234567'8900},
        {"  7 ", 2, true, 7'0000},
        {",5", 2, true, 5000},
        {"0,01", 2, true, 100},
        {"R$ 1.500,00", 2, true, 1500'0000},
        {"R$ -1.500,00", 2, true, -1500'0000},
        {"-R$ 1.500,00", 2, true, -1500'0000},
        {"-1.500,00", 2, true, -1500'0000},
        {"+12", 2, true, 12'0000},
        {"1,234.56", 2, true, 1234'5600},   // both marks: the last one before the decimals
        {"10,990", 2, true, 10'9900},       // a zero beyond the cents changes nothing
        {"1,2345", 4, true, 1'2345},
        {"12", 0, true, 12'0000},
        {"1.000", 0, true, 1000'0000},
        {"99.999.999.999.999,99", 2, true, 99999999999999'9900},
        // refused: what is no number, what could be two amounts, decimals the field does not keep
        {"10,999", 2, false, 0},
        {"1,5", 0, false, 0},
        {"1.5", 2, false, 0},
        {"48.50", 2, false, 0},
        {"0.500", 2, false, 0},
        {"1.00,00", 2, false, 0},
        {"1,000,000", 2, false, 0},
        {"1.234,56.7", 2, false, 0},
        {"1.234.56", 2, false, 0},
        {"1,234,56", 2, false, 0},
        {"abc", 2, false, 0},
        {"12a", 2, false, 0},
        {"1 000,00", 2, false, 0},
        {"-", 2, false, 0},
        {"R$", 2, false, 0},
        {"--5", 2, false, 0},
        {"1e3", 2, false, 0},
        {"999.999.999.999.999,00", 2, false, 0},
    };
    for (const LinhaValor& l : linhas) {
        SCOPED_TRACE(l.texto);
        const ValorDigitado::Leitura r = ValorDigitado::LeValor(QString::fromUtf8(l.texto), l.casas);
        EXPECT_EQ(r.Lido, l.lido);
        // A refusal must not pass for a blank field, so Vazio stays false for both read and
        // refused rows.
        EXPECT_FALSE(r.Vazio);
        if (l.lido)
            EXPECT_EQ(r.Valor.Raw(), l.raw);
        else
            EXPECT_FALSE(r.Motivo.isEmpty());
    }
}

TEST(ValorDigitado, EmptyIsNothingTyped)
{
    // Blanks alone count as empty. Such a text is not read either, so a caller has to look at
    // Vazio to tell it from a refusal.
    for (const char* texto : {"", "   "}) {
        SCOPED_TRACE(texto);
        const auto r = ValorDigitado::LeValor(QString::fromUtf8(texto));
        EXPECT_TRUE(r.Vazio);
        EXPECT_FALSE(r.Lido);
        EXPECT_TRUE(ValorDigitado::LeData(QString::fromUtf8(texto)).Vazio);
    }
}

TEST(ValorDigitado, RefusalNamesTheFieldAndShowsTheFormat)
{
    struct Linha {
        const char* texto;
        const char* campo;
        int casas;
        const char* mensagem;
    };
    // The label is tidied for the message: "&Valor:" appears as Valor, without the ampersand and
    // the colon. With zero decimals the sample format changes to 1.234. The blank row shows that
    // Valor throws where LeValor only reports Vazio.
    const Linha linhas[] = {
        {"1.5", "&Valor:", 2,
         "Valor inválido em \"Valor\": \"1.5\" pode ser lido de mais de um jeito.\n"
         "Digite o valor como 1.234,56 (ponto nos milhares, vírgula antes dos decimais)."},
        {"10,999", "Valor Juros", 2,
         "Valor inválido em \"Valor Juros\": \"10,999\" tem mais de 2 casas decimais.\n"
         "Digite o valor como 1.234,56 (ponto nos milhares, vírgula antes dos decimais)."},
        {"dez", "Parcelas", 0,
         "Valor inválido em \"Parcelas\": \"dez\" não é um número.\n"
         "Digite o valor como 1.234 (ponto nos milhares)."},
        {"", "Valor", 2,
         "Valor inválido em \"Valor\": o valor está em branco.\n"
         "Digite o valor como 1.234,56 (ponto nos milhares, vírgula antes dos decimais)."},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.texto);
        try {
            ValorDigitado::Valor(QString::fromUtf8(l.texto), QString::fromUtf8(l.campo), l.casas);
            // ADD_FAILURE records the failure without leaving the test, so the remaining rows
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(l.mensagem));
        }
    }
    // The point groups thousands, so this is 1850,00, or 185000 cents.
    EXPECT_EQ(ValorDigitado::Valor(QStringLiteral("1.850"), QStringLiteral("Valor")), Currency::FromCents(185000));
}

TEST(ValorDigitado, ReadsDatesWithOrWithoutSlashes)
{
    struct Linha {
        const char* texto;
        QDate data;  // invalid: refused
        const char* motivo;
    };
    // Without slashes, eight digits are ddmmyyyy and six are ddmmyy; the seven of "1612202" fit
    // neither. The reason depends on how far the text gets: "32/01/2026" has the shape of a date
    // and fails on the calendar, whereas "16/12/202" is no date at all. 2028 is a leap year and
    // 2027 is not, hence the two results for 29/02. The year 0026 has four digits and is not
    // turned into 2026, but refused as out of range.
    const Linha linhas[] = {
        {"16/12/2026", QDate(2026, 12, 16), ""},
        {"16122026", QDate(2026, 12, 16), ""},
        {"161226", QDate(2026, 12, 16), ""},
        {"1/2/2026", QDate(2026, 2, 1), ""},
        {"16/12/26", QDate(2026, 12, 16), ""},
        {"29/02/2028", QDate(2028, 2, 29), ""},
        {" 05/01/1999 ", QDate(1999, 1, 5), ""},
        {"31/02/2026", QDate(), "não existe no calendário"},
        {"29/02/2027", QDate(), "não existe no calendário"},
        {"31022026", QDate(), "não existe no calendário"},
        {"32/01/2026", QDate(), "não existe no calendário"},
        {"16/13/2026", QDate(), "não existe no calendário"},
        {"1612202", QDate(), "não é uma data"},
        {"16-12-2026", QDate(), "não é uma data"},
        {"16/12/202", QDate(), "não é uma data"},
        {"16/12", QDate(), "não é uma data"},
        {"ontem", QDate(), "não é uma data"},
        {"16/12/0026", QDate(), "tem um ano fora do calendário de trabalho"},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.texto);
        const auto r = ValorDigitado::LeData(QString::fromUtf8(l.texto));
        // The validity of the expected date doubles as the expected Lido.
        EXPECT_EQ(r.Lido, l.data.isValid());
        if (l.data.isValid())
            EXPECT_EQ(r.Data, l.data);
        else
            EXPECT_EQ(r.Motivo, QString::fromUtf8(l.motivo));
    }
}

TEST(ValorDigitado, DateRefusalNamesTheFieldAndShowsTheFormat)
{
    try {
        // The ampersand of the label must be gone from the message here as well.
        ValorDigitado::Data(QStringLiteral("31/02/2026"), QStringLiteral("&Vencimento"));
        ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Data inválida em \"Vencimento\": \"31/02/2026\" não existe no calendário.\n"
                                            "Digite a data como dd/mm/aaaa."));
    }
}
