// Reading return files: lines, positions, short lines, code page, dates and two-digit years.
#include "payments/returns/LeitorRetorno.h"
#include "platform/core/Exception.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace Retorno;

// Each case gives the raw bytes of a whole file and the records expected from them. Both line ends
// may occur in one file, and an empty line between records keeps its place, so in
// "AB\r\n\r\nCD\r\n" the record CD is the third and not the second.
TEST(LeitorRetorno, SplitsAtCrLfOrLfAndCountsALastLineWithoutEnd)
{
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"crlf", "AB\r\nCD\r\n", {"AB", "CD"}},
        {"lf", "AB\nCD\n", {"AB", "CD"}},
        {"mixed, last without end", "AB\r\nCD\nEF", {"AB", "CD", "EF"}},
        {"empty line kept", "AB\r\n\r\nCD\r\n", {"AB", "", "CD"}},
        {"empty file", "", {}},
        // Blank lines and the end-of-file mark after the last record are no records; the blanks
        // that end the last record are its own.
        {"blank lines and Ctrl+Z at the end", "AB  \r\n\r\n   \r\n\x1A", {"AB  "}},
        {"the last record's blanks without a line end", "AB  ", {"AB  "}},
        {"nothing but line ends", "\r\n\n  \r\n", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TArquivoRetorno a = TArquivoRetorno::DeBytes(c.conteudo);
        // The count is asserted, not just expected, because the loop below indexes c.linhas by the
        // reader's count and a surplus record would run past the end of that list.
        ASSERT_EQ(a.QuantidadeLinhas(), c.linhas.size());
        for (int i = 0; i < a.QuantidadeLinhas(); ++i) {
            EXPECT_EQ(a.Registro(i).Texto(), c.linhas[i]);
            EXPECT_EQ(a.Registro(i).Linha(), i + 1);
        }
    }
}

TEST(LeitorRetorno, ControlCharactersMakeTheFileNoReturnFile)
{
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        QString mensagem;
    };
    // The zero byte case passes its length, 9, because a QByteArray built from the bare literal
    // would stop at the \0 and hold only "AB\r\nC". The \x1A that is dropped after the last record
    // is refused here, since CD follows it.
    const Caso casos[] = {
        {"a zero byte", QByteArray("AB\r\nC\0D\r\n", 9),
         "o arquivo não é um arquivo de retorno: a linha 2 tem um caractere de controle (código 0) na posição 2; um arquivo de "
         "retorno é texto, um registro por linha."},
        {"a tab", "A\tB\r\n",
         "o arquivo não é um arquivo de retorno: a linha 1 tem um caractere de controle (código 9) na posição 2; um arquivo de "
         "retorno é texto, um registro por linha."},
        {"a CR inside a line", "A\rB\n",
         "o arquivo não é um arquivo de retorno: a linha 1 tem um CR na posição 2; as linhas de um arquivo de retorno terminam em "
         "CR LF ou LF."},
        {"Ctrl+Z before the end", "AB\r\n\x1A\r\nCD\r\n",
         "o arquivo não é um arquivo de retorno: a linha 2 tem um caractere de controle (código 26) na posição 1; um arquivo de "
         "retorno é texto, um registro por linha."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            // Only the exception matters, so the result is dropped. ADD_FAILURE does not leave the
            // test, and the remaining cases still run.
            TArquivoRetorno::DeBytes(c.conteudo);
            ADD_FAILURE() << "no refusal";
        } catch (const Exception& e) {
            // The whole text is compared, which fixes the line and position it names as one-based:
            // in the first case the zero byte is the second byte of the second line.
            EXPECT_EQ(e.Message, c.mensagem);
        }
    }
}

TEST(LeitorRetorno, ReadsWindows1252Bytes)
{
    // The byte \x80 is what tells Windows-1252 from Latin-1: the accented letters have the same
    // codes in both, but in Latin-1 \x80 is a control character and not the euro sign.
    const TArquivoRetorno a = TArquivoRetorno::DeBytes(QByteArray("JOS\xc9 CONCEI\xc7\xc3O \x80\r\n"));
    EXPECT_EQ(a.Registro(0).Texto(), QStringLiteral("JOSÉ CONCEIÇÃO €"));
}

TEST(LeitorRetorno, FieldsAreOneBasedAndCutAtTheEndOfAShortLine)
{
    // Each digit is its position less one, so a cut that is off by one shows at once: positions 1
    // to 3 must give 012. Both ends of a field are included.
    const TRegistroRetorno r(QStringLiteral("0123456789"), 7);
    EXPECT_EQ(r.Campo(1, 3), QStringLiteral("012"));
    EXPECT_EQ(r.Campo(10, 10), QStringLiteral("9"));
    EXPECT_EQ(r.Campo(9, 14), QStringLiteral("89"));   // partly beyond the end
    EXPECT_EQ(r.Campo(11, 20), QString());              // wholly beyond it
    // A null and an empty QString compare equal, so this asks only that no text comes back, not
    // which of the two it is.
    EXPECT_EQ(r.Posicao(240), QString());
    EXPECT_EQ(TRegistroRetorno(QStringLiteral("  ab  "), 1).Aparado(1, 6), QStringLiteral("ab"));
}

TEST(LeitorRetorno, AFileThatCannotBeOpenedNamesItAndTheReason)
{
    try {
        TArquivoRetorno::Le(QStringLiteral("/nao/existe/RETORNO.RET"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        // Only the start, up to the path and the colon, is compared; the wording of the reason
        // after it is left open.
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Não foi possível abrir o arquivo de retorno /nao/existe/RETORNO.RET: ")))
            << e.Message.toStdString();
    }
}

// Each text goes through both eight-digit readers, so a date in one order must be null in the
// other: 15012024 read year first has month 20, and 20240115 read day first has month 24.
TEST(LeitorRetorno, DatesOfEveryOrderAreNullWhenZeroBlankOrNoRealDay)
{
    struct Caso {
        const char* texto;
        QDate ddmmaaaa;
        QDate aaaammdd;
    };
    const Caso casos[] = {
        {"15012024", QDate(2024, 1, 15), QDate()},
        {"20240115", QDate(), QDate(2024, 1, 15)},
        {"00000000", QDate(), QDate()},
        {"        ", QDate(), QDate()},
        {"31022024", QDate(), QDate()},
        {"29022024", QDate(2024, 2, 29), QDate()},
        {"1501202A", QDate(), QDate()},
        {"150124", QDate(), QDate()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Two null QDate values are equal, so the same comparison serves the dates that must be
        // read and those that must not.
        EXPECT_EQ(DataDDMMAAAA(QString::fromLatin1(c.texto)), c.ddmmaaaa);
        EXPECT_EQ(DataAAAAMMDD(QString::fromLatin1(c.texto)), c.aaaammdd);
    }
    // With Seculo21 the current year plays no part, so 0 can be passed for it: 24 becomes 2024.
    EXPECT_EQ(DataDDMMAA(QStringLiteral("150124"), TRegraAno::Seculo21, 0), QDate(2024, 1, 15));
    EXPECT_EQ(DataAAMMDD(QStringLiteral("240115"), TRegraAno::Janela50, 2026), QDate(2024, 1, 15));
    // Year 00 alone would be a good year, 2000 in this window; it is day 00 and month 00 that
    // leave the date null.
    EXPECT_FALSE(DataDDMMAA(QStringLiteral("000000"), TRegraAno::Janela50, 2026).isValid());
    EXPECT_FALSE(DataDDMMAA(QStringLiteral("310424"), TRegraAno::Seculo21, 0).isValid());
}

// The current year is an argument and not read from the clock, so these edges hold in whatever
// year the tests run.
TEST(LeitorRetorno, TwoDigitYearsAtTheEdgesOfEachRule)
{
    struct Caso {
        const char* nome;
        int doisDigitos;
        TRegraAno regra;
        int anoAtual;
        int ano;
    };
    // The same two digits part by rule: 70 is 2070 under Seculo21 and 1970 under Corte69. The
    // window moves with the current year: in 2000 it is 1950..2049, so 49 and 50 lie a hundred
    // years less one apart.
    const Caso casos[] = {
        // The hundred years that begin 50 years before the current year: 1976..2075 in 2026.
        {"window: first year", 76, TRegraAno::Janela50, 2026, 1976},
        {"window: last year", 75, TRegraAno::Janela50, 2026, 2075},
        {"window: current", 26, TRegraAno::Janela50, 2026, 2026},
        {"window: 24 in 2026", 24, TRegraAno::Janela50, 2026, 2024},
        {"window: 00 in 2026", 0, TRegraAno::Janela50, 2026, 2000},
        {"window: 99 in 2026", 99, TRegraAno::Janela50, 2026, 1999},
        {"window: 49 in 2000 is the last year", 49, TRegraAno::Janela50, 2000, 2049},
        {"window: 50 in 2000 is the first year", 50, TRegraAno::Janela50, 2000, 1950},
        {"window: 00 in 2050 is the first year", 0, TRegraAno::Janela50, 2050, 2000},
        {"window: 99 in 2050 is the last year", 99, TRegraAno::Janela50, 2050, 2099},
        {"20YY: 00", 0, TRegraAno::Seculo21, 2026, 2000},
        {"20YY: 99", 99, TRegraAno::Seculo21, 2026, 2099},
        {"20YY: 70", 70, TRegraAno::Seculo21, 2026, 2070},
        {"cut at 69: 69 is 2069", 69, TRegraAno::Corte69, 2026, 2069},
        {"cut at 69: 70 is 1970", 70, TRegraAno::Corte69, 2026, 1970},
        {"cut at 69: 00 is 2000", 0, TRegraAno::Corte69, 2026, 2000},
        {"cut at 69: 99 is 1999", 99, TRegraAno::Corte69, 2026, 1999},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(AnoCompleto(c.doisDigitos, c.regra, c.anoAtual), c.ano);
    }
}
