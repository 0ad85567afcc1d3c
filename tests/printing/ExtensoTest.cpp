/*
 * Checks how TExtenso turns an amount into Portuguese words, with and without the names of the
 * currency. The tables hold amounts as they are typed; valorDe turns each into whole cents,
 * SetValor stores it and Texto gives the words to compare. One TExtenso serves a whole table, so
 * words left over from the previous amount would show up as a failure. Separate tests cover the
 * text length and the refusal of negative amounts.
 */
#include "shared/TExtenso.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>



namespace {


struct Caso {
    const char* valor;  // as typed: "1.234,56"
    const char* palavras;
};

// The points go first, then the comma becomes the decimal point; the other way round the decimal
// point would be removed too and "1.234,56" would read as 123456. Rounding matters because a
// product such as 0.29 * 100 falls just below 29 in binary, and truncation would lose a cent.
Currency valorDe(const char* texto)
{
    QString t = QString::fromUtf8(texto);
    t.remove(u'.');
    t.replace(u',', u'.');
    return Currency::FromCents(qint64(std::llround(t.toDouble() * 100)));
}

// Amounts with the currency names of cheques, duplicatas and receipts.
const Caso reais[] = {
    {"0,01", "um centavo"},
    {"0,02", "dois centavos"},
    {"0,10", "dez centavos"},
    {"0,15", "quinze centavos"},
    {"0,99", "noventa e nove centavos"},
    {"1,00", "um real"},
    {"1,01", "um real e um centavo"},
    {"2,00", "dois reais"},
    {"3,00", "três reais"},
    {"10,50", "dez reais e cinquenta centavos"},
    {"16,00", "dezesseis reais"},
    {"21,00", "vinte e um reais"},
    {"100,00", "cem reais"},
    {"101,00", "cento e um reais"},
    {"110,00", "cento e dez reais"},
    {"199,99", "cento e noventa e nove reais e noventa e nove centavos"},
    {"200,00", "duzentos reais"},
    {"555,55", "quinhentos e cinquenta e cinco reais e cinquenta e cinco centavos"},
    {"1.000,00", "mil reais"},
    {"1.001,00", "mil e um reais"},
    {"1.050,00", "mil e cinquenta reais"},
    {"1.100,00", "mil e cem reais"},
    {"1.234,56", "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
    {"2.000,00", "dois mil reais"},
    {"10.000,00", "dez mil reais"},
    {"13.800,00", "treze mil e oitocentos reais"},
    {"100.000,00", "cem mil reais"},
    {"101.000,00", "cento e um mil reais"},
    {"999.999,00", "novecentos e noventa e nove mil novecentos e noventa e nove reais"},
    {"1.000.000,00", "um milhão de reais"},
    {"1.000.001,00", "um milhão e um reais"},
    {"1.200.000,00", "um milhão e duzentos mil reais"},
    {"1.234.567,89", "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e nove centavos"},
    {"2.000.000,00", "dois milhões de reais"},
    {"2.000.000,01", "dois milhões de reais e um centavo"},
    {"100.000.000,00", "cem milhões de reais"},
    {"999.999.999,99", "novecentos e noventa e nove milhões novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos"},
};

// The table fixes the less regular rules: 1.000 is "mil" without "um", "de" stands before "reais"
// only when nothing follows the millions, and "e" joins the last group when it is below 100 or a
// round hundred, as in "mil e cem" against "mil duzentos e trinta e quatro".
TEST(Extenso, ValoresEmReais)
{
    TExtenso e = TExtenso::Reais();
    for (const Caso& c : reais) {
        // Names the amount in the failure message, since all rows share the same assertion.
        SCOPED_TRACE(c.valor);
        e.SetValor(valorDe(c.valor));
        EXPECT_EQ(e.Texto(), QString::fromUtf8(c.palavras));
    }
}

// Blank currency names: the day and the year of a promissory note.
const Caso numeros[] = {
    {"1,00", "um"},
    {"5,00", "cinco"},
    {"31,00", "trinta e um"},
    {"1.999,00", "mil novecentos e noventa e nove"},
    {"2.000,00", "dois mil"},
    {"2.026,00", "dois mil e vinte e seis"},
    {"1.000.000,00", "um milhão"},
};

TEST(Extenso, NumerosSemMoeda)
{
    // Without currency names the "de" after whole millions goes as well: "um milhão", not "um
    // milhão de".
    TExtenso e = TExtenso::Numeros();
    for (const Caso& c : numeros) {
        SCOPED_TRACE(c.valor);
        e.SetValor(valorDe(c.valor));
        EXPECT_EQ(e.Texto(), QString::fromUtf8(c.palavras));
    }
}

// The cheque and duplicata layouts cut the words at fixed lengths: the lengths of the
// words must be those of the text, accents counted as one character.
TEST(Extenso, ComprimentoContaLetrasAcentuadasUmaVez)
{
    // A default-constructed object must already use the names of the real.
    TExtenso e;
    e.SetValor(Currency::FromCents(300));
    // Four letters, a blank and five letters; counted in UTF-8 bytes it would be 11.
    EXPECT_EQ(e.Texto().size(), 10);  // "três reais"
    EXPECT_EQ(e.Texto().toUpper(), QStringLiteral("TRÊS REAIS"));
}

TEST(Extenso, ValorNegativoRecusado)
{
    TExtenso e;
    // SetValor accepts the negative amount; the refusal comes only when the words are asked for,
    // so this call stands outside EXPECT_THROW.
    e.SetValor(Currency::FromCents(-1));
    EXPECT_THROW(e.Texto(), Exception);
}

}  // namespace
