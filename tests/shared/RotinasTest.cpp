/*
 * Pins down the exact results of the shared text, document and check-digit routines. Many tests
 * are tables of a name, a call and an expected text, run row by row under a trace with the row's
 * name. The routines that write into a caller's buffer are compared with the ones that return a
 * QString, so both forms must change together. Several barcode and typeable-line tests start from
 * one published boleto and change single digits to see which ones the checks cover. The last test
 * repeats a sample under several locales, as none of its results may depend on the user's
 * language.
 */
#include "shared/Rotinas.h"

#include "platform/core/Exception.h"
#include "shared/U_KORVU.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <vector>

namespace {

// The literals hold accents and symbols as UTF-8 bytes; read as Latin-1, one accented letter would
// become two characters.
QString u(const char* s) { return QString::fromUtf8(s); }

struct Caso {
    const char* nome;
    std::function<QString()> chamada;
    const char* esperado;
};

void confere(const std::vector<Caso>& casos)
{
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.chamada(), u(c.esperado));
    }
}

}  // namespace

TEST(Rotinas, DigitosEspacosERepeticoes)
{
    // RemoveTrecho counts positions from 1: three characters from position 2 of abcdef leave aef.
    // A count past the end cuts up to the end, while a position of 0 or beyond the text changes
    // nothing. Only 0 to 9 count as digits, so the Arabic-Indic two is dropped although Unicode
    // calls it a digit.
    confere({
        {"somente digitos", [] { return SomenteDigitos(u("12.345.678/0001-90")); }, "12345678000190"},
        {"somente digitos sem digito", [] { return SomenteDigitos(u("abc-/ ")); }, ""},
        {"digitos de outras escritas ficam fora", [] { return SomenteDigitos(u("1٢3")); }, "13"},
        {"esquerda", [] { return RemoveEspacosEsquerda(u("   x")); }, "x"},
        {"esquerda guarda os da direita", [] { return RemoveEspacosEsquerda(u("  x  ")); }, "x  "},
        {"direita", [] { return RemoveEspacosDireita(u("  x  ")); }, "  x"},
        {"ambos", [] { return RemoveEspacos(u("  a b  ")); }, "a b"},
        {"so brancos", [] { return RemoveEspacos(u("    ")); }, ""},
        {"vazio", [] { return RemoveEspacos(QString()); }, ""},
        {"espacos", [] { return Espacos(3); }, "   "},
        {"espacos zero", [] { return Espacos(0); }, ""},
        {"espacos negativo", [] { return Espacos(-2); }, ""},
        {"repete caractere", [] { return RepeteCaractere(u'0', 5); }, "00000"},
        {"repete caractere negativo", [] { return RepeteCaractere(u'0', -1); }, ""},
        {"repete texto", [] { return RepeteTexto(u("ab"), 3); }, "ababab"},
        {"repete texto zero", [] { return RepeteTexto(u("ab"), 0); }, ""},
        {"substitui", [] { return SubstituiCaractere(u("a.b.c"), u'.', u','); }, "a,b,c"},
        {"substitui diferencia maiusculas", [] { return SubstituiCaractere(u("aAa"), u'a', u'x'); }, "xAx"},
        {"remove trecho", [] { return RemoveTrecho(u("abcdef"), 2, 3); }, "aef"},
        {"remove trecho alem do fim", [] { return RemoveTrecho(u("abcdef"), 5, 10); }, "abcd"},
        {"remove trecho posicao zero", [] { return RemoveTrecho(u("abc"), 0, 1); }, "abc"},
        {"remove trecho posicao fora", [] { return RemoveTrecho(u("abc"), 4, 1); }, "abc"},
        {"remove trecho quantidade zero", [] { return RemoveTrecho(u("abc"), 1, 0); }, "abc"},
    });
}

TEST(Rotinas, PreenchimentosNuncaCortam)
{
    // The width is a minimum. AlinhaDireita also counts the fill before trimming: ab with one
    // blank after it has 3 characters, so width 5 adds two blanks and the result has only 4.
    confere({
        {"zeros", [] { return ZerosEsquerda(u("123"), 6); }, "000123"},
        {"zeros mais longo nao corta", [] { return ZerosEsquerda(u("1234567"), 6); }, "1234567"},
        {"zeros largura exata", [] { return ZerosEsquerda(u("123456"), 6); }, "123456"},
        // The fill comes from the untrimmed length: surrounding blanks make the result shorter.
        {"zeros com brancos", [] { return ZerosEsquerda(u(" 12 "), 6); }, "0012"},
        {"zeros vazio", [] { return ZerosEsquerda(QString(), 3); }, "000"},
        {"alinha", [] { return AlinhaDireita(u("abc"), 6); }, "   abc"},
        {"alinha com brancos", [] { return AlinhaDireita(u("ab "), 5); }, "  ab"},
        {"alinha mais longo", [] { return AlinhaDireita(u("abcdefg"), 3); }, "abcdefg"},
        {"alinha largura negativa", [] { return AlinhaDireita(u("ab"), -4); }, "ab"},
    });
}

TEST(Rotinas, FormataNumeroCnpjCpfCep)
{
    // Marks and leading zeros go first, then zeros fill up to 14 or 8. The width is no maximum:
    // sixteen digits that begin with 0 come out as fifteen, so a caller with a fixed field must
    // check the size.
    confere({
        {"cnpj formatado", [] { return FormataNumero14(u("12.345.678/0001-90")); }, "12345678000190"},
        {"cpf", [] { return FormataNumero14(u("123.456.789-09")); }, "00012345678909"},
        {"vazio", [] { return FormataNumero14(QString()); }, "00000000000000"},
        {"sem digitos", [] { return FormataNumero14(u("--/")); }, "00000000000000"},
        {"zeros a esquerda", [] { return FormataNumero14(u("0000000000000000042")); }, "00000000000042"},
        {"mais longo guarda os digitos", [] { return FormataNumero14(u("123456789012345")); }, "123456789012345"},
        {"mais longo perde os zeros a esquerda", [] { return FormataNumero14(u("0123456789012345")); },
         "123456789012345"},
        // Read by text, so no overflow of a binary number.
        {"muito longo", [] { return FormataNumero14(u("123456789012345678901234567890")); },
         "123456789012345678901234567890"},
        {"cep", [] { return FormataNumero8(u("01310-100")); }, "01310100"},
        {"cep curto", [] { return FormataNumero8(u("1234")); }, "00001234"},
        {"cep vazio", [] { return FormataNumero8(u("")); }, "00000000"},
    });
}

TEST(Rotinas, FormataTelefone)
{
    // The number of digits picks the mask: 8 or 9 without area code, 10 or 11 with it, and the
    // last four follow the hyphen. With its extension the number has 12 digits and returns
    // unchanged.
    confere({
        {"fixo com ddd", [] { return FormataTelefone(u("1130000000")); }, "(11) 3000-0000"},
        {"celular com ddd", [] { return FormataTelefone(u("11987654321")); }, "(11) 98765-4321"},
        {"ja formatado", [] { return FormataTelefone(u("(19) 3421-5566")); }, "(19) 3421-5566"},
        {"sem ddd", [] { return FormataTelefone(u("34215566")); }, "3421-5566"},
        {"celular sem ddd", [] { return FormataTelefone(u("987654321")); }, "98765-4321"},
        {"ramal fica como esta", [] { return FormataTelefone(u("1130000000 r. 21")); }, "1130000000 r. 21"},
        {"vazio", [] { return FormataTelefone(QString()); }, ""},
    });
}

// The caption over a document: the CPF of a person has 11 digits, a company's CNPJ 14.
TEST(Rotinas, RotuloDocumento)
{
    confere({
        {"cpf formatado", [] { return RotuloDocumento(u("123.456.789-09")); }, "CPF"},
        {"cpf em digitos", [] { return RotuloDocumento(u("12345678909")); }, "CPF"},
        {"cnpj formatado", [] { return RotuloDocumento(u("28.491.563/0001-49")); }, "CNPJ"},
        {"cnpj em digitos", [] { return RotuloDocumento(u("28491563000149")); }, "CNPJ"},
        {"vazio", [] { return RotuloDocumento(QString()); }, "CNPJ/CPF"},
        {"outro tamanho", [] { return RotuloDocumento(u("12345")); }, "CNPJ/CPF"},
    });
}

// The masks of the two documents: CPF 999.999.999-99, CNPJ 99.999.999/9999-99.
TEST(Rotinas, FormataCnpjCpf)
{
    confere({
        {"cnpj em digitos", [] { return FormataCnpjCpf(u("11222333000181")); }, "11.222.333/0001-81"},
        {"cnpj ja formatado", [] { return FormataCnpjCpf(u("11.222.333/0001-81")); }, "11.222.333/0001-81"},
        {"cnpj com outras marcas", [] { return FormataCnpjCpf(u(" 11222333/0001-81")); }, "11.222.333/0001-81"},
        {"cpf em digitos", [] { return FormataCnpjCpf(u("12345678909")); }, "123.456.789-09"},
        {"cpf ja formatado", [] { return FormataCnpjCpf(u("123.456.789-09")); }, "123.456.789-09"},
        {"outro tamanho fica como esta", [] { return FormataCnpjCpf(u("12345")); }, "12345"},
        {"vazio", [] { return FormataCnpjCpf(QString()); }, ""},
    });
}

// Words laid on lines of a width: never cut between two lines, the rest of each line filled.
TEST(Rotinas, QuebraEmLinhasEntrePalavras)
{
    // The result has as many lines as asked for, the unused ones empty or all filler. With a
    // filler, one blank stands between the words and the stars: UM DOIS takes 7 of 8 places, the
    // blank takes the last and no star fits. A word longer than the line is the exception that is
    // cut: ABCDEFGH in 5 places gives ABCDE and FGH.
    confere({
        {"cabe em uma", [] { return QuebraEmLinhas(u("DOIS REAIS"), 12, 2).join(u("|")); }, "DOIS REAIS|"},
        {"quebra antes da palavra que nao cabe", [] { return QuebraEmLinhas(u("UM DOIS TRES"), 7, 2).join(u("|")); }, "UM DOIS|TRES"},
        {"largura exata", [] { return QuebraEmLinhas(u("ABC DEF"), 3, 2).join(u("|")); }, "ABC|DEF"},
        {"espacos repetidos", [] { return QuebraEmLinhas(u("  UM   DOIS "), 10, 1).join(u("|")); }, "UM DOIS"},
        {"com estrelas", [] { return QuebraEmLinhas(u("UM DOIS TRES"), 8, 3, u'*').join(u("|")); }, "UM DOIS |TRES ***|********"},
        {"palavra maior que a linha", [] { return QuebraEmLinhas(u("ABCDEFGH IJ"), 5, 3).join(u("|")); }, "ABCDE|FGH|IJ"},
    });
    // Four places hold one of these words each, so three lines are needed; with two, the call
    // throws rather than drop TRES.
    EXPECT_THROW(QuebraEmLinhas(u("UM DOIS TRES"), 4, 2), Exception);
}

TEST(Rotinas, NomeMes)
{
    const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(NomeMes(m), u(nomes[m - 1]));
    }
    EXPECT_EQ(NomeMes(3), u("Março"));
    // Outside 1 to 12 the name is empty, without an exception.
    EXPECT_EQ(NomeMes(0), QString());
    EXPECT_EQ(NomeMes(13), QString());
}

TEST(Rotinas, RemoveAcentosTabela)
{
    struct Linha {
        char32_t de;
        char para;
    };
    // One character for one: the AE ligature and the sharp s become a single A and s, so the
    // folding does not lengthen a text. The two quote marks are ASCII and still become blanks, and
    // so do the thorn letters 222 and 254.
    const Linha linhas[] = {
        {34, ' '},  {39, ' '},  {163, ' '}, {164, ' '}, {169, ' '}, {172, ' '}, {177, ' '}, {182, ' '}, {188, ' '},
        {189, ' '}, {190, ' '}, {191, ' '}, {222, ' '}, {247, ' '}, {254, ' '}, {8221, ' '}, {8224, ' '},
        {8225, ' '}, {192, 'A'}, {193, 'A'}, {194, 'A'}, {195, 'A'}, {196, 'A'}, {197, 'A'}, {198, 'A'},
        {199, 'C'}, {208, 'D'}, {200, 'E'}, {201, 'E'}, {202, 'E'}, {203, 'E'}, {161, 'I'}, {204, 'I'},
        {205, 'I'}, {206, 'I'}, {207, 'I'}, {209, 'N'}, {210, 'O'}, {211, 'O'}, {212, 'O'}, {213, 'O'},
        {214, 'O'}, {216, 'O'}, {352, 'S'}, {217, 'U'}, {218, 'U'}, {219, 'U'}, {221, 'Y'}, {376, 'Y'},
        {381, 'Z'}, {166, 'a'}, {170, 'a'}, {224, 'a'}, {225, 'a'}, {226, 'a'}, {227, 'a'}, {228, 'a'},
        {229, 'a'}, {230, 'a'}, {162, 'c'}, {231, 'c'}, {232, 'e'}, {233, 'e'}, {234, 'e'}, {235, 'e'},
        {402, 'f'}, {236, 'i'}, {237, 'i'}, {238, 'i'}, {239, 'i'}, {241, 'n'}, {167, 'o'}, {176, 'o'},
        {186, 'o'}, {242, 'o'}, {243, 'o'}, {244, 'o'}, {245, 'o'}, {246, 'o'}, {248, 'o'}, {181, 'u'},
        {249, 'u'}, {250, 'u'}, {251, 'u'}, {165, 'y'}, {253, 'y'}, {255, 'y'}, {382, 'z'}, {178, '2'},
        {179, '3'},
        // Letters left as they were, or given a wrong letter, would reach bank files.
        {220, 'U'}, {252, 'u'}, {240, 'd'}, {353, 's'}, {338, 'O'}, {339, 'o'}, {223, 's'},
    };
    for (const Linha& l : linhas) {
        const QString de{QChar(char16_t(l.de))};
        SCOPED_TRACE(de.toStdString() + " " + std::to_string(l.de));
        EXPECT_EQ(RemoveAcentos(de), QString(QLatin1Char(l.para)));
    }
}

TEST(Rotinas, RemoveAcentosTextos)
{
    // The length can shrink: an accent with a code of its own disappears into its letter, and a
    // character outside the basic plane, two UTF-16 units, becomes a single blank. Positions in
    // the folded text therefore need not match those in the source.
    confere({
        {"acao", [] { return RemoveAcentos(u("Ação")); }, "Acao"},
        {"aspas", [] { return RemoveAcentos(u("a\"b'c")); }, "a b c"},
        {"vazio", [] { return RemoveAcentos(QString()); }, ""},
        {"ascii intacto", [] { return RemoveAcentos(u("Rua 7, nº 12 - SÃO PAULO/SP")); }, "Rua 7, no 12 - SAO PAULO/SP"},
        {"trema", [] { return RemoveAcentos(u("Müller LINGÜIÇA")); }, "Muller LINGUICA"},
        {"acento combinado", [] { return RemoveAcentos(u("Jose\u0301 Joa\u0303o")); }, "Jose Joao"},
        {"outras letras latinas", [] { return RemoveAcentos(u("Łódź Ővár")); }, "Lodz Ovar"},
        {"travessao", [] { return RemoveAcentos(u("A – B")); }, "A - B"},
        {"simbolo fora da tabela", [] { return RemoveAcentos(u("10×2 ®")); }, "10 2  "},
        {"fora do plano basico um branco", [] { return RemoveAcentos(u("a😀b")); }, "a b"},
    });
}

// Written into a place of a few positions: the first characters of the folded text.
TEST(Rotinas, RemoveAcentosNumLugarSaoOsPrimeirosDoTexto)
{
    const char* textos[] = {"Ação", "a\"b'c", "", "Müller LINGÜIÇA", "Jose\u0301 Joa\u0303o", "a😀b", "Łódź Ővár", "ASCII puro"};
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        const QString inteiro = RemoveAcentos(texto);
        for (qsizetype maximo : {0, 1, 3, 4, 5, 40}) {
            SCOPED_TRACE(std::string(t) + " " + std::to_string(maximo));
            char16_t lugar[40];
            const qsizetype n = RemoveAcentos(texto, lugar, maximo);
            // The text is built from the returned count; the buffer starts uninitialised and no
            // closing zero is expected in it.
            EXPECT_EQ(QString(reinterpret_cast<const QChar*>(lugar), n), inteiro.left(maximo));
        }
    }
}

// Folded and upper-cased in one pass: the folded text with a-z upper-cased, cut at the place,
// whatever comes after a Latin-1 start (a combining accent, a character outside the plane).
TEST(Rotinas, RemoveAcentosMaiusculasEhODobradoEmMaiusculas)
{
    // Only a to z move, by the fixed distance of 32 (a is 97, A is 65). The folded text is ASCII,
    // so this is enough, and no locale rule for the letter i comes in.
    const auto maiusculas = [](QString t) {
        for (QChar& c : t)
            if (c >= u'a' && c <= u'z')
                c = QChar(char16_t(c.unicode() - 32));
        return t;
    };
    const char* textos[] = {"Ação", "a\"b'c", "", "Müller LINGÜIÇA", "Jose\u0301 Joa\u0303o", "é\u0301x", "a😀b",
                            "Łódź Ővár", "ASCII puro", "São João – Pça. nº 3"};
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        const QString esperado = maiusculas(RemoveAcentos(texto));
        for (qsizetype maximo : {0, 1, 2, 3, 4, 5, 40}) {
            SCOPED_TRACE(std::string(t) + " " + std::to_string(maximo));
            char16_t lugar[40];
            const qsizetype n = RemoveAcentosMaiusculas(texto, lugar, maximo);
            EXPECT_EQ(QString(reinterpret_cast<const QChar*>(lugar), n), esperado.left(maximo));
        }
    }
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        // The letter a after each code shows that a code with special treatment does not swallow
        // the next character or leave it in lower case.
        const QString texto = QString(QChar(char16_t(c))) + QStringLiteral("a");
        char16_t lugar[4];
        const qsizetype n = RemoveAcentosMaiusculas(texto, lugar, 4);
        ASSERT_EQ(QString(reinterpret_cast<const QChar*>(lugar), n), maiusculas(RemoveAcentos(texto))) << "code " << uint(c);
    }
}

// Written into its place: the text FormataNumero8/14 gives when it fits, refused when it does not.
TEST(Rotinas, FormataNumeroEmEhOTextoNoLugar)
{
    const char* textos[] = {"", "0", "00000", "01234-567", "12.345-678", "123456789", "000123456789", "ab", "1 2 3", "99999999"};
    for (const char* t : textos) {
        const QString texto = QString::fromUtf8(t);
        for (int largura : {8, 14}) {
            SCOPED_TRACE(std::string(t) + " " + std::to_string(largura));
            const QString esperado = largura == 8 ? FormataNumero8(texto) : FormataNumero14(texto);
            char16_t lugar[14];
            const bool cabe = FormataNumeroEm(texto, lugar, largura);
            // 123456789 has nine digits: refused for width 8, written as 00000123456789 for 14.
            // Leading zeros do not count, so 000123456789 gives the same two answers.
            EXPECT_EQ(cabe, esperado.size() == largura);
            if (cabe) {
                EXPECT_EQ(QString(reinterpret_cast<const QChar*>(lugar), largura), esperado);
            }
        }
    }
    EXPECT_EQ(FormataNumero8(QStringLiteral("1.234.567.890")), QStringLiteral("1234567890"));
    EXPECT_EQ(FormataNumero8(QStringLiteral("01234-56")), QStringLiteral("00123456"));
}

TEST(Rotinas, RemoveAcentosSoDeixaAscii)
{
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString r = RemoveAcentos(QString(QChar(char16_t(c))));
        // A code alone gives exactly one character, even a combining accent, which vanishes when
        // it follows its letter.
        ASSERT_EQ(r.size(), 1) << "code " << uint(c);
        ASSERT_LT(r.at(0).unicode(), 128) << "code " << uint(c);
        // 34 and 39 are the quote marks, the two ASCII codes that turn into blanks; the others,
        // control codes included, must pass unchanged.
        if (c < 128 && c != 34 && c != 39) {
            ASSERT_EQ(r.at(0).unicode(), c);
        }
    }
}

TEST(Rotinas, DecodificaDataHora)
{
    const TDataHoraDecodificada d = DecodificaDataHora(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 3, 42)));
    EXPECT_EQ(d.Ano, 2026);
    EXPECT_EQ(d.Mes, 12);
    EXPECT_EQ(d.Dia, 15);
    EXPECT_EQ(d.Hora, 9);
    EXPECT_EQ(d.Minuto, 5);
    EXPECT_EQ(d.Segundo, 3);
    EXPECT_EQ(d.Milissegundo, 42);

    quint16 a, m, di, h, mi, s, ms;
    // An invalid QDateTime has no parts of its own: 30/12/1899 at midnight is given for it, so a
    // caller that must know about a missing date has to test it beforehand.
    DecodificaDataHora(QDateTime(), a, m, di, h, mi, s, ms);
    EXPECT_EQ(a, 1899);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(di, 30);
    // None of the four can be negative, so a sum of 0 means that each is 0.
    EXPECT_EQ(h + mi + s + ms, 0);
}

TEST(Rotinas, CaminhoModuloEhOArquivoQueTrazOCodigo)
{
    // Linked statically here, so the module is this test program.
    const QString caminho = CaminhoModulo();
    EXPECT_TRUE(QFileInfo(caminho).isAbsolute());
    EXPECT_TRUE(QFileInfo::exists(caminho));
    // The /proc link belongs to Linux. Both sides are resolved to the canonical path, so a
    // symbolic link on the way to the program makes no difference.
    EXPECT_EQ(QFileInfo(caminho).canonicalFilePath(), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
}

// --- Check digits ---

namespace {
// A published Banco do Brasil boleto: its barcode and typeable line.
const char* const kCodigoBB = "00193373700000001000500940144816060680935031";
// Same content as the barcode in another order: fields of 9, 10 and 10 digits, each followed by
// its check digit (positions 10, 21 and 32), then the barcode's fifth digit (33) and the fourteen
// that follow it there.
const char* const kLinhaBB = "00190500954014481606906809350314337370000000100";

QString comDigito(const char* codigo, char digito)
{
    QString s = u(codigo);
    s[4] = QLatin1Char(digito);
    return s;
}
}  // namespace

TEST(Rotinas, CalculaDigitoCodigoBarras)
{
    struct Linha {
        const char* nome;
        QString codigo;
        int esperado;
    };
    const char* base = "23790987600000123451234567890123456789010000";
    // The last digit has weight 2, so each unit moves the sum by 2. With 0000 the remainder by 11
    // is 5; with 0003 it is 5 + 6 = 11, that is 0; with 0008, 5 + 16 = 21 leaves 10. The digit is
    // 11 minus the remainder, except that 0, 1 and 10 all give 1.
    auto fim = [&](const char* quatro) { return u(base).left(40) + u(quatro); };
    // Position 5 stays out of the sum because it holds the result itself. This routine trims, cuts
    // at 44 and reads a letter as 0, unlike ValidaCodigoBarras, which throws on one.
    const Linha linhas[] = {
        {"publicado", u(kCodigoBB), 3},
        {"resto 0 da 1", fim("0003"), 1},
        {"resto 1 da 1", fim("0009"), 1},
        {"resto 10 da 1", fim("0008"), 1},
        {"resto 2 da 9", fim("0004"), 9},
        {"resto 9 da 2", fim("0002"), 2},
        {"resto 5 da 6", fim("0000"), 6},
        {"posicao 5 nao entra", comDigito(kCodigoBB, '7'), 3},
        {"aparado", u("  ") + u(kCodigoBB) + u(" "), 3},
        {"so os 44 primeiros", u(kCodigoBB) + u("987"), 3},
        // Shorter: zeros on the right; a non-digit counts as 0.
        {"curto", u("0019"), CalculaDigitoCodigoBarras(u("00190000000000000000000000000000000000000000"))},
        {"nao digito vale zero", u(kCodigoBB).replace(0, 2, u("AB")),
         CalculaDigitoCodigoBarras(u(kCodigoBB).replace(0, 2, u("00")))},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.nome);
        EXPECT_EQ(CalculaDigitoCodigoBarras(l.codigo), l.esperado);
    }
}

TEST(Rotinas, ValidaCodigoBarras)
{
    EXPECT_TRUE(ValidaCodigoBarras(u(kCodigoBB)));
    EXPECT_TRUE(ValidaCodigoBarras(u("23790987600000123451234567890123456789010008").replace(4, 1, u("1"))));
    EXPECT_FALSE(ValidaCodigoBarras(comDigito(kCodigoBB, '4')));
    QString trocado = u(kCodigoBB);
    // Digit 5 becomes 9 under weight 9: the sum grows by 36, the remainder goes from 8 to 0 and
    // the expected digit from 3 to 1.
    trocado[20] = QLatin1Char('9');
    EXPECT_FALSE(ValidaCodigoBarras(trocado));
    // A wrong length is a plain false, while a character that is not a digit throws. The blank at
    // the end must throw too: if it were trimmed, 43 characters would be left and the answer would
    // be false.
    EXPECT_FALSE(ValidaCodigoBarras(u(kCodigoBB).left(43)));
    EXPECT_THROW(ValidaCodigoBarras(u(kCodigoBB).replace(10, 1, u("X"))), Exception);
    EXPECT_THROW(ValidaCodigoBarras(u(kCodigoBB).replace(43, 1, u(" "))), Exception);
}

TEST(Rotinas, ValidaLinhaDigitavel)
{
    struct Linha {
        const char* nome;
        int posicao;  // 1-based position changed, 0 for none
        char novo;
        bool esperado;
    };
    // Only the check digits of the three fields are verified. The general digit at 33 is the
    // barcode's own, so a wrong one, or a changed value, still gives true here; confirming the
    // value takes the barcode's check as well.
    const Linha linhas[] = {
        {"publicada", 0, 0, true},
        {"digito do campo 1", 10, '0', false},
        {"digito do campo 2", 21, '0', false},
        {"digito do campo 3", 32, '0', false},
        {"digito no campo 1", 3, '5', false},
        {"digito no campo 2", 15, '0', false},
        {"digito no campo 3", 25, '1', false},
        {"digito geral nao e conferido", 33, '9', true},
        {"valor nao e conferido", 47, '7', true},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.nome);
        QString linha = u(kLinhaBB);
        if (l.posicao > 0)
            linha[l.posicao - 1] = QLatin1Char(l.novo);
        EXPECT_EQ(ValidaLinhaDigitavel(linha), l.esperado);
    }
    EXPECT_FALSE(ValidaLinhaDigitavel(u(kLinhaBB).left(46)));
    EXPECT_THROW(ValidaLinhaDigitavel(u(kLinhaBB).replace(4, 1, u("."))), Exception);
    EXPECT_THROW(ValidaLinhaDigitavel(u(kLinhaBB).replace(40, 1, u("A"))), Exception);
}

// Bills and taxes: values worked out by hand with the modulo of their third digit.
TEST(Rotinas, ValidaCodigoBarrasEValidaLinhaDigitavelArrecadacao)
{
    // The third digit picks the modulo, 6 for 10 and 8 for 11; a code with 5 there is false, not
    // an exception. The general digit is the fourth, not the fifth as in a bank boleto.
    struct Caso {
        const char* nome;
        const char* codigo;
        bool esperado;
    } codigos[] = {
        {"modulo 10 (terceiro digito 6)", "83640000008421700481000123456789012345678901", true},
        {"modulo 10, digito geral trocado", "83660000008421700481000123456789012345678901", false},
        {"modulo 10, valor trocado", "83640000008421800481000123456789012345678901", false},
        {"modulo 11 (terceiro digito 8)", "85810000031205501791234567890123456789012345", true},
        {"modulo 11, digito geral trocado", "85890000031205501791234567890123456789012345", false},
        {"terceiro digito sem modulo", "83540000008421700481000123456789012345678901", false},
        {"nao e de arrecadacao", "23795166400000560003456090001234567800456780", false},
        {"curto", "8364000000842170048100012345678901234567890", false},
    };
    for (const Caso& c : codigos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValidaCodigoBarrasArrecadacao(u(c.codigo)), c.esperado);
    }
    // Four blocks of eleven digits and a check digit, 48 in all. Block 82690000002 by modulo 10: 2
    // x 2 = 4, 9, 6 x 2 = 12 counted as 3, 2, and 8 x 2 = 16 counted as 7 add up to 25, so its
    // digit is 5. The general digit is verified too, which is why the row with a remade block
    // digit still fails.
    const Caso linhas[] = {
        {"modulo 10", "826900000025146000970005000000000018234567890129", true},
        {"modulo 11", "858100000315205501791233456789012341567890123457", true},
        {"digito do campo 2", "826900000025146000970004000000000018234567890129", false},
        {"digito do campo 4", "826900000025146000970005000000000018234567890120", false},
        {"digito no campo 3 com o digito do campo refeito e o geral nao",
         "826900000025146000970005000000000026234567890129", false},
        {"47 digitos", "82690000002514600097000500000000001823456789012", false},
    };
    for (const Caso& c : linhas) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValidaLinhaDigitavelArrecadacao(u(c.codigo)), c.esperado);
    }
    EXPECT_THROW(ValidaLinhaDigitavelArrecadacao(u("8269000000-5146000970005000000000018234567890129")), Exception);
}

TEST(Rotinas, CalculaDigitoModulo)
{
    struct Linha {
        const char* digitos;
        int modulo;
        int esperado;
    };
    // Weights run from the right. Modulo 10 alternates 2 and 1 and adds the digits of each
    // product: 99 gives 9 + 9 = 18, digit 2. Modulo 11 uses 2 to 9: 261533 gives 6 + 9 + 20 + 5 +
    // 36 + 14 = 90, remainder 2, digit 9. Remainders 0 and 1 give 0 here but 1 in the barcode's
    // digit, so the two cannot share that step.
    const Linha linhas[] = {
        {"0000123456", 10, 6},
        {"3999", 10, 0},  // sum 30
        {"9", 10, 1},
        {"99", 10, 2},
        {"123456789012", 10, 8},
        {"1234567890123456789", 10, 4},
        {"01230067896", 10, 3},
        {"", 10, 0},
        {"6", 11, 0},      // remainder 1
        {"123456", 11, 0},  // remainder 0
        {"9", 11, 4},
        {"123456789012", 11, 3},
        {"1234567890123456789", 11, 8},
        {"261533", 11, 9},
        // Non-digits are skipped without moving the weight.
        {"12.345-6", 11, CalculaDigitoModulo(u("123456"), 11)},
        {"1.2-3/4 5", 10, CalculaDigitoModulo(u("12345"), 10)},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(std::string(l.digitos) + " mod " + std::to_string(l.modulo));
        EXPECT_EQ(CalculaDigitoModulo(u(l.digitos), l.modulo), l.esperado);
    }
    EXPECT_THROW(CalculaDigitoModulo(u("123"), 7), Exception);
}

TEST(Rotinas, DigitoModulo11Base7)
{
    // The weights go from 2 to 7 and start again at 2 on the seventh digit from the right. 1234
    // gives 8 + 9 + 8 + 5 = 30, remainder 8, digit 3; 1234567 gives 106, its 1 having weight 2,
    // remainder 7, digit 4. Remainders 0 and 1 give 0.
    confere({
        {"agencia", [] { return DigitoModulo11Base7(u("1234")); }, "3"},
        {"ja com zeros", [] { return DigitoModulo11Base7(u("0001234")); }, "3"},
        {"curto", [] { return DigitoModulo11Base7(u("12")); }, "4"},
        {"sete noves", [] { return DigitoModulo11Base7(u("9999999")); }, "3"},
        {"sete digitos", [] { return DigitoModulo11Base7(u("1234567")); }, "4"},
        {"3003", [] { return DigitoModulo11Base7(u("3003")); }, "1"},
        {"resto 1 da 0", [] { return DigitoModulo11Base7(u("6")); }, "0"},
        {"resto 0 da 0", [] { return DigitoModulo11Base7(u("14")); }, "0"},
        {"zero", [] { return DigitoModulo11Base7(u("0")); }, "0"},
        // Blanks around the number must not shorten the seven positions.
        {"com brancos", [] { return DigitoModulo11Base7(u(" 1234 ")); }, "3"},
    });
    EXPECT_THROW(DigitoModulo11Base7(u("12A4")), Exception);
    EXPECT_THROW(DigitoModulo11Base7(u("12345678")), Exception);
}

// --- Locale ---

TEST(Rotinas, MesmoResultadoEmQualquerLocale)
{
    const auto amostra = [] {
        QStringList r;
        r << SomenteDigitos(u("1.234,56")) << FormataNumero14(u("12.345.678/0001-90")) << FormataNumero8(u("1234"))
          << RemoveAcentos(u("İıIi ÇÜ Ação")) << NomeMes(3) << NomeMes(12) << ZerosEsquerda(u("12"), 5)
          << AlinhaDireita(u("x"), 3) << DigitoModulo11Base7(u("1234"))
          << QString::number(CalculaDigitoModulo(u("123456789012"), 10))
          << QString::number(CalculaDigitoModulo(u("123456789012"), 11))
          << QString::number(CalculaDigitoCodigoBarras(u(kCodigoBB)))
          << QString::number(ValidaLinhaDigitavel(u(kLinhaBB)))
          << SubstituiCaractere(u("iIıİ"), u'i', u'x');
        return r;
    };
    const QLocale anterior;
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
    const QStringList referencia = amostra();
    // Turkish has a dotless i with its own case rule, and Arabic and Persian can write numbers
    // with other digits: places where a locale could change these results.
    for (const char* nome : {"tr_TR", "de_DE", "pt_BR", "ar_EG", "fa_IR"}) {
        SCOPED_TRACE(nome);
        QLocale::setDefault(QLocale(QString::fromLatin1(nome)));
        // setlocale returns null and changes nothing when the system lacks that locale; the Qt
        // default set above does not depend on it, so the round still tests something.
        std::setlocale(LC_ALL, (std::string(nome) + ".UTF-8").c_str());
        EXPECT_EQ(amostra(), referencia);
    }
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(anterior);
    // Equal results could all be equally wrong, so the reference itself is checked at index 3, the
    // folded text with both Turkish letters.
    EXPECT_EQ(referencia.at(3), u("IiIi CU Acao"));
}
