/*
 * Text, document, date and bar code routines that share a few small helpers. Padding goes through
 * preenche, numbers of fixed width through FormataNumeroEm, and accent folding through trocaAscii,
 * with a table in front for the common range. The bar code checks meet in
 * ConfereCodigoBarrasDigitado, which tells payment slips from collection documents by a leading 8
 * and answers with a failure code. The Valida functions answer false for a wrong length but raise
 * the conversion error for a character that is not a digit.
 */
#include "shared/Rotinas.h"

#include "platform/core/Exception.h"
#include "shared/U_KORVU.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <array>
#include <cstring>
#include <dlfcn.h>
#include <utility>

namespace {

// ASCII digits only, unlike QChar::isDigit, which takes digits of other scripts; subtracting u'0'
// from an accepted character therefore gives 0 to 9.
bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// The platform's conversion error, as StrToInt raises it.
[[noreturn]] void erroConversao(const QString& texto)
{
    throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
}

// The index must lie inside the text. The error names the single offending character, not the
// whole text.
int valorDigito(const QString& texto, int i)
{
    const QChar c = texto.at(i);
    if (!ehDigito(c))
        erroConversao(QString(c));
    return c.unicode() - u'0';
}

// The fill is counted on the text as it came, blanks included, and the blanks are trimmed
// afterwards; a caller that needs the exact width passes trimmed text. A text longer than the
// width is not cut.
QString preenche(const QString& texto, int largura, QChar caractere)
{
    return RepeteCaractere(caractere, largura - int(texto.size())) + RemoveEspacos(texto);
}

QString formataNumero(const QString& texto, int largura)
{
    QString r(largura, Qt::Uninitialized);
    if (FormataNumeroEm(texto, reinterpret_cast<char16_t*>(r.data()), largura))
        return r;
    // More digits than the place: the number keeps them all, without the zeros before it.
    r.resize(texto.size());
    // Cannot fail now, as a text has no more digits than characters. "1.234.567-89" at width 8
    // becomes "000123456789" over its 12 characters, and "123456789" once the zeros are gone.
    FormataNumeroEm(texto, reinterpret_cast<char16_t*>(r.data()), int(texto.size()));
    qsizetype zeros = 0;
    while (zeros < r.size() && r[zeros] == u'0')
        ++zeros;
    return r.mid(zeros);
}

// One ASCII character per code point. Bank files take ASCII only.
using Troca = std::pair<char32_t, char>;
// Keep the code points ascending, since trocaAscii searches by halves. An entry here wins over the
// decomposition, and a letter such as Æ becomes one character, so the folding does not lengthen a
// text.
constexpr std::array kTabelaAcentos = std::to_array<Troca>({
    {34, ' '},   {39, ' '},   {161, 'I'},  {162, 'c'},  {163, ' '},  {164, ' '},  {165, 'y'},  {166, 'a'},
    {167, 'o'},  {169, ' '},  {170, 'a'},  {172, ' '},  {176, 'o'},  {177, ' '},  {178, '2'},  {179, '3'},
    {181, 'u'},  {182, ' '},  {185, '1'},  {186, 'o'},  {188, ' '},  {189, ' '},  {190, ' '},  {191, ' '},
    {192, 'A'},  {193, 'A'},  {194, 'A'},  {195, 'A'},  {196, 'A'},  {197, 'A'},  {198, 'A'},  {199, 'C'},
    {200, 'E'},  {201, 'E'},  {202, 'E'},  {203, 'E'},  {204, 'I'},  {205, 'I'},  {206, 'I'},  {207, 'I'},
    {208, 'D'},  {209, 'N'},  {210, 'O'},  {211, 'O'},  {212, 'O'},  {213, 'O'},  {214, 'O'},  {216, 'O'},
    {217, 'U'},  {218, 'U'},  {219, 'U'},  {220, 'U'},  {221, 'Y'},  {222, ' '},  {223, 's'},  {224, 'a'},
    {225, 'a'},  {226, 'a'},  {227, 'a'},  {228, 'a'},  {229, 'a'},  {230, 'a'},  {231, 'c'},  {232, 'e'},
    {233, 'e'},  {234, 'e'},  {235, 'e'},  {236, 'i'},  {237, 'i'},  {238, 'i'},  {239, 'i'},  {240, 'd'},
    {241, 'n'},  {242, 'o'},  {243, 'o'},  {244, 'o'},  {245, 'o'},  {246, 'o'},  {247, ' '},  {248, 'o'},
    {249, 'u'},  {250, 'u'},  {251, 'u'},  {252, 'u'},  {253, 'y'},  {254, ' '},  {255, 'y'},
    {272, 'D'},  {273, 'd'},  {305, 'i'},  {321, 'L'},  {322, 'l'},
    {338, 'O'},  {339, 'o'},  {352, 'S'},  {353, 's'},  {376, 'Y'},  {381, 'Z'},  {382, 'z'},  {402, 'f'},
    {8211, '-'}, {8212, '-'}, {8216, ' '}, {8217, ' '}, {8218, ' '}, {8220, ' '}, {8221, ' '}, {8222, ' '},
    {8224, ' '}, {8225, ' '}, {8722, '-'},
});

// An entry out of order stops the build. A repeated code point would pass, and the search would
// use the first of the two.
static_assert(std::is_sorted(kTabelaAcentos.begin(), kTabelaAcentos.end()));

// Tries the table, then the decomposition, and gives a blank when neither yields an ASCII letter
// or digit. U+0101, which is not in the table, decomposes into "a" and a macron and gives 'a'; a
// Greek letter gives a blank.
char trocaAscii(char32_t c)
{
    const auto it = std::lower_bound(kTabelaAcentos.begin(), kTabelaAcentos.end(), c,
                                     [](const Troca& t, char32_t v) { return t.first < v; });
    if (it != kTabelaAcentos.end() && it->first == c)
        return it->second;
    // Other accented Latin letters: the base letter of the canonical decomposition.
    const QString decomposta = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    if (!decomposta.isEmpty() && decomposta.at(0).unicode() < 128 && decomposta.at(0).isLetterOrNumber()) {
        // The base letter stands for the character only when nothing but accents follows it.
        bool soMarcas = true;
        for (qsizetype i = 1; i < decomposta.size(); ++i)
            soMarcas = soMarcas && decomposta.at(i).isMark();
        if (soMarcas)
            return char(decomposta.at(0).unicode());
    }
    return ' ';
}

}  // namespace

QString SomenteDigitos(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && ehDigito(texto.at(i)))
        ++i;
    // The same string goes back without a new buffer; an empty text also leaves here.
    if (i == texto.size())
        return texto;  // digits only already
    QString r(texto.size(), Qt::Uninitialized);
    QChar* o = r.data();
    qsizetype n = 0;
    for (const QChar c : texto)
        if (ehDigito(c))
            o[n++] = c;
    r.truncate(n);
    return r;
}

// Only the space character counts, here and in RemoveEspacosDireita: tabs and line breaks stay.
QString RemoveEspacosEsquerda(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == u' ')
        ++i;
    return texto.mid(i);
}

QString RemoveEspacosDireita(const QString& texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == u' ')
        --n;
    return texto.left(n);
}

QString RemoveEspacos(const QString& texto)
{
    return RemoveEspacosEsquerda(RemoveEspacosDireita(texto));
}

QString AlinhaDireita(const QString& texto, int largura) { return preenche(texto, largura, u' '); }

QString ZerosEsquerda(const QString& texto, int largura) { return preenche(texto, largura, u'0'); }

QString Espacos(int n) { return RepeteCaractere(u' ', n); }

// Gives exactly the requested number of lines, the unused ones empty or made of filler, and raises
// an exception when words are left over. "ABCDEFGH IJ" at width 5 in 3 lines gives "ABCDE", "FGH"
// and "IJ". A null filler leaves the lines at their own length.
QStringList QuebraEmLinhas(const QString& texto, int largura, int linhas, QChar preenchimento)
{
    QStringList palavras = texto.split(u' ', Qt::SkipEmptyParts);
    QStringList r;
    for (int i = 0; i < linhas; ++i) {
        QString linha;
        while (!palavras.isEmpty()) {
            const QString& p = palavras.first();
            // A word wider than a line is cut only at the start of a line; otherwise it waits for
            // the next one. The piece is taken before the list entry is replaced, because p refers
            // to that entry.
            if (linha.isEmpty() && p.size() > largura) {
                linha = p.left(largura);
                palavras.first() = p.mid(largura);
                break;
            }
            // The extra 1 is the blank that would join the word to the line.
            if (!linha.isEmpty() && linha.size() + 1 + p.size() > largura)
                break;
            if (!linha.isEmpty())
                linha += u' ';
            linha += palavras.takeFirst();
        }
        if (!preenchimento.isNull()) {
            // One blank keeps the text apart from the filler if there is room: "ABC" at width 6
            // with '*' gives "ABC **", while a full line gets neither.
            if (!linha.isEmpty() && linha.size() < largura)
                linha += u' ';
            linha += QString(largura - linha.size(), preenchimento);
        }
        r << linha;
    }
    if (!palavras.isEmpty())
        throw Exception(QStringLiteral("O texto \"%1\" não cabe em %2 linhas de %3 caracteres.").arg(texto).arg(linhas).arg(largura));
    return r;
}

QString RepeteCaractere(QChar caractere, int n)
{
    // preenche relies on this guard: a text longer than its width gives a negative count, which
    // must mean no fill.
    return n > 0 ? QString(n, caractere) : QString();
}

QString RepeteTexto(const QString& texto, int n)
{
    return n > 0 ? texto.repeated(n) : QString();
}

QString NomeMes(int mes)
{
    static const char* const nomes[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                          "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Months run from 1 to 12; another number gives an empty name instead of reading outside the
    // array.
    if (mes < 1 || mes > 12)
        return QString();
    return QString::fromUtf8(nomes[mes - 1]);
}

namespace {

// Latin-1 letters and signs (U+0080 to U+00FF) folded once, read by index: bank names are mostly
// in this range, and the table search and decomposition stay for the rest.
const std::array<char, 128>& tabelaLatin1()
{
    // Built on the first call and kept, an initialisation the language makes safe between threads.
    // Index 0 stands for U+0080.
    static const std::array<char, 128> tabela = [] {
        std::array<char, 128> t{};
        for (char32_t c = 128; c < 256; ++c)
            t[c - 128] = trocaAscii(c);
        return t;
    }();
    return tabela;
}

}  // namespace

namespace {

// The folding from code point i of the text on, escritos places already written: the count written.
qsizetype removeAcentosDe(const char16_t* u, qsizetype n, qsizetype i, char16_t* destino, qsizetype escritos, qsizetype maximo)
{
    const std::array<char, 128>& latin1 = tabelaLatin1();
    while (i < n && escritos < maximo) {
        char32_t p = u[i++];
        // A surrogate pair is read as one code point, so its two units give one character.
        if (QChar::isHighSurrogate(p) && i < n && QChar::isLowSurrogate(u[i]))
            p = QChar::surrogateToUcs4(char16_t(p), u[i++]);
        else if (QChar::isSurrogate(p))
            p = QChar::ReplacementCharacter;  // as the code point reading of an unpaired half gives
        if (p < 128) {
            // The quotes become blanks as in the table, which plain ASCII does not pass through.
            destino[escritos++] = p != 34 && p != 39 ? char16_t(p) : u' ';
        } else if (p < 256) {
            destino[escritos++] = char16_t(uchar(latin1[p - 128]));
        } else {
            // A combining accent belongs to the letter before it, which has already lost its accents.
            if (escritos > 0 && QChar::isMark(p))
                continue;
            // An accent that opens the text has no letter to belong to and comes out as a blank.
            destino[escritos++] = char16_t(uchar(trocaAscii(p)));
        }
    }
    return escritos;
}

}  // namespace

// The destination needs room for maximo units, and only the returned count of them is valid. A
// maximo equal to the text's length is enough for the whole text.
qsizetype RemoveAcentos(QStringView texto, char16_t* destino, qsizetype maximo)
{
    return removeAcentosDe(reinterpret_cast<const char16_t*>(texto.utf16()), texto.size(), 0, destino, 0, maximo);
}

// Works in two stages: a direct loop up to the first character from U+0100 on, then the general
// folding from that point. Upper-casing comes after the folding, so that é becomes e and then E
// with plain ASCII arithmetic.
qsizetype RemoveAcentosMaiusculas(QStringView texto, char16_t* destino, qsizetype maximo)
{
    const char16_t* u = reinterpret_cast<const char16_t*>(texto.utf16());
    const qsizetype n = texto.size();
    const std::array<char, 128>& latin1 = tabelaLatin1();
    // Latin-1 (most names) is one character out for each in, folded and upper-cased as it is read.
    const qsizetype ate = qMin(n, maximo);
    qsizetype i = 0;
    for (; i < ate; ++i) {
        const char16_t c = u[i];
        if (c >= 256)
            break;
        char16_t o = c < 128 ? (c != 34 && c != 39 ? c : u' ') : char16_t(uchar(latin1[c - 128]));
        if (o >= u'a' && o <= u'z')
            o = char16_t(o - 32);
        destino[i] = o;
    }
    if (i == ate)
        return i;
    // The rest as RemoveAcentos folds it, then upper-cased.
    const qsizetype escritos = removeAcentosDe(u, n, i, destino, i, maximo);
    for (qsizetype k = i; k < escritos; ++k)
        if (destino[k] >= u'a' && destino[k] <= u'z')
            destino[k] = char16_t(destino[k] - 32);
    return escritos;
}

QString RemoveAcentos(const QString& texto)
{
    const char16_t* u = reinterpret_cast<const char16_t*>(texto.constData());
    const qsizetype n = texto.size();
    qsizetype i = 0;
    // The quotes stop the scan although they are ASCII, because the folding turns them into
    // blanks.
    while (i < n && u[i] < 128 && u[i] != 34 && u[i] != 39)
        ++i;
    if (i == n)
        return texto;  // plain ASCII: nothing to fold
    // One character out for each code point in: never more than the text's length.
    QString r(n, Qt::Uninitialized);
    r.truncate(RemoveAcentos(texto, reinterpret_cast<char16_t*>(r.data()), n));
    return r;
}

// Writes the digits from the left and then shifts them to the right edge: "12.345" at width 8
// gives "00012345". A text without digits gives zeros alone. On false the destination already
// holds the first digits, so its content must not be used.
bool FormataNumeroEm(QStringView texto, char16_t* destino, int largura)
{
    // Read as a number: leading zeros go, then the pattern's zeros come back.
    int digitos = 0;
    for (const QChar c : texto)
        if (ehDigito(c) && !(digitos == 0 && c == u'0')) {
            if (digitos == largura)
                return false;
            destino[digitos++] = c.unicode();
        }
    // The two ranges can overlap, as when 3 digits move 2 places, which memcpy does not allow.
    std::memmove(destino + (largura - digitos), destino, size_t(digitos) * sizeof(char16_t));
    std::fill_n(destino, largura - digitos, u'0');
    return true;
}

QString FormataNumero14(const QString& texto) { return formataNumero(texto, 14); }

QString FormataNumero8(const QString& texto) { return formataNumero(texto, 8); }

// Judges by the number of digits alone, without verifying check digits; a count other than 11 or
// 14 gets the joint label.
QString RotuloDocumento(const QString& documento)
{
    const qsizetype digitos = SomenteDigitos(documento).size();
    return digitos == 11 ? QStringLiteral("CPF") : digitos == 14 ? QStringLiteral("CNPJ") : QStringLiteral("CNPJ/CPF");
}

// "12345678901" becomes "123.456.789-01". With another number of digits the text returns as given,
// its own punctuation included.
QString FormataCnpjCpf(const QString& documento)
{
    const QString d = SomenteDigitos(documento);
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    return documento;
}

// The last four digits follow the hyphen, and with 10 or 11 digits the first two are the area
// code: "11987654321" becomes "(11) 98765-4321". Other lengths return the text unchanged.
QString FormataTelefone(const QString& texto)
{
    const QString d = SomenteDigitos(texto);
    const auto numero = [](const QString& n) { return n.left(n.size() - 4) + u'-' + n.right(4); };
    switch (d.size()) {
    case 8:
    case 9:
        return numero(d);
    case 10:
    case 11:
        return QStringLiteral("(%1) %2").arg(d.left(2), numero(d.mid(2)));
    default:
        return texto;
    }
}

QString SubstituiCaractere(const QString& texto, QChar caractere, QChar novoCaractere)
{
    QString r = texto;
    r.replace(caractere, novoCaractere, Qt::CaseSensitive);
    return r;
}

// Positions count from 1: removing 2 from position 3 of "abcdef" gives "abef". A quantity that
// runs past the end removes up to the end.
QString RemoveTrecho(const QString& texto, int posicao, int quantidade)
{
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0)
        return texto;
    QString r = texto;
    r.remove(posicao - 1, quantidade);
    return r;
}

TDataHoraDecodificada DecodificaDataHora(const QDateTime& dataHora)
{
    TDataHoraDecodificada r;
    // An invalid date-time decodes as day zero of Delphi's TDateTime, 30/12/1899 at midnight, so
    // the parts are defined values even then.
    const QDate data = dataHora.isValid() ? dataHora.date() : QDate(1899, 12, 30);
    const QTime hora = dataHora.isValid() ? dataHora.time() : QTime(0, 0);
    r.Ano = quint16(data.year());
    r.Mes = quint16(data.month());
    r.Dia = quint16(data.day());
    r.Hora = quint16(hora.hour());
    r.Minuto = quint16(hora.minute());
    r.Segundo = quint16(hora.second());
    r.Milissegundo = quint16(hora.msec());
    return r;
}

void DecodificaDataHora(const QDateTime& dataHora, quint16& ano, quint16& mes, quint16& dia, quint16& hora,
                        quint16& minuto, quint16& segundo, quint16& milissegundo)
{
    const TDataHoraDecodificada d = DecodificaDataHora(dataHora);
    ano = d.Ano;
    mes = d.Mes;
    dia = d.Dia;
    hora = d.Hora;
    minuto = d.Minuto;
    segundo = d.Segundo;
    milissegundo = d.Milissegundo;
}

QString CaminhoModulo()
{
    Dl_info info{};
    // The address of this very function leads to the library that contains it, which may differ
    // from the running program. The name found is used only if it exists as a file, since the
    // loader may report one that does not resolve from the current directory.
    if (dladdr(reinterpret_cast<const void*>(&CaminhoModulo), &info) != 0 && info.dli_fname
        && info.dli_fname[0] != '\0') {
        const QFileInfo arquivo(QFile::decodeName(info.dli_fname));
        if (arquivo.exists())
            return arquivo.absoluteFilePath();
    }
    // Linked into the program itself.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

bool ValidaCodigoBarras(const QString& codigo)
{
    if (codigo.size() != 44)
        return false;
    // Called for its exception: a character that is not a digit raises the error before the check
    // digit is computed.
    for (int i = 0; i < 44; ++i)
        valorDigito(codigo, i);
    return valorDigito(codigo, 4) == CalculaDigitoCodigoBarras(codigo);
}

// Verifies the three field digits only. The general digit at position 32 is checked by
// ConfereCodigoBarrasDigitado, after conversion to the bar code.
bool ValidaLinhaDigitavel(const QString& linha)
{
    if (linha.size() != 47)
        return false;
    int d[47];
    for (int i = 0; i < 47; ++i)
        d[i] = valorDigito(linha, i);
    // Field start, length (positions 0-based); its check digit follows it.
    const int campos[3][2] = {{0, 9}, {10, 10}, {21, 10}};
    for (const auto& campo : campos) {
        int soma = 0;
        int peso = 2;
        // Weights alternate 2 and 1 from the right, and a product of two digits counts as their
        // sum: 7 * 2 = 14 adds 5. A sum of 27 asks for the digit 3, a multiple of 10 for 0.
        for (int i = campo[0] + campo[1] - 1; i >= campo[0]; --i) {
            const int produto = d[i] * peso;
            soma += produto / 10 + produto % 10;
            peso = peso == 2 ? 1 : 2;
        }
        const int digito = soma % 10 == 0 ? 0 : 10 - soma % 10;
        if (digito != d[campo[0] + campo[1]])
            return false;
    }
    return true;
}

// The third digit chooses the modulus. 0 means there is none, and must be tested before
// CalculaDigitoModulo, which raises an exception for it.
int ModuloArrecadacao(const QString& digitos)
{
    if (digitos.size() < 3)
        return 0;
    const QChar tipo = digitos.at(2);
    if (tipo == u'6' || tipo == u'7')
        return 10;
    if (tipo == u'8' || tipo == u'9')
        return 11;
    return 0;
}

bool ValidaCodigoBarrasArrecadacao(const QString& codigo)
{
    if (codigo.size() != 44)
        return false;
    for (int i = 0; i < 44; ++i)
        valorDigito(codigo, i);
    // The leading 8 is required here because the shared check also accepts the 44 digits of a
    // payment slip.
    return codigo.startsWith(u'8') && ConfereCodigoBarrasDigitado(codigo, false) == TFalhaCodigoBarras::Nenhuma;
}

bool ValidaLinhaDigitavelArrecadacao(const QString& linha)
{
    if (linha.size() != 48)
        return false;
    for (int i = 0; i < 48; ++i)
        valorDigito(linha, i);
    return linha.startsWith(u'8') && ConfereCodigoBarrasDigitado(linha, true) == TFalhaCodigoBarras::Nenhuma;
}

// Rearranges without verifying. A line of 48 drops the last digit of each block of 12, leaving 4 *
// 11 = 44. Otherwise the field digits at 9, 20 and 31 drop out, the general digit at 32 moves to
// position 4, and 4 + 1 + 14 + 5 + 10 + 10 = 44.
QString LinhaDigitavelParaCodigoBarra(const QString& linha)
{
    if (linha.size() == 48 && linha.startsWith(u'8'))
        return linha.mid(0, 11) + linha.mid(12, 11) + linha.mid(24, 11) + linha.mid(36, 11);
    return linha.mid(0, 4) + linha.mid(32, 1) + linha.mid(33, 14) + linha.mid(4, 5) + linha.mid(10, 10) + linha.mid(21, 10);
}

TFalhaCodigoBarras ConfereCodigoBarrasDigitado(const QString& digitos, bool linhaDigitavel)
{
    using F = TFalhaCodigoBarras;
    // Besides giving its own answer, this keeps the functions called below from raising the
    // conversion error.
    for (const QChar c : digitos)
        if (!ehDigito(c))
            return F::Tamanho;
    if (digitos.startsWith(u'8')) {
        if (digitos.size() != (linhaDigitavel ? 48 : 44))
            return F::Tamanho;
        const int modulo = ModuloArrecadacao(digitos);
        if (modulo == 0)
            return F::IdentificadorValor;
        QString codigo = digitos;
        if (linhaDigitavel) {
            codigo.clear();
            // The block digits sit at 11, 23, 35 and 47. They are checked first, so a typing error
            // is reported as one of the fields before the general digit is tried.
            for (int bloco = 0; bloco < 4; ++bloco) {
                const QString onze = digitos.mid(bloco * 12, 11);
                if (CalculaDigitoModulo(onze, modulo) != digitos.at(bloco * 12 + 11).digitValue())
                    return F::DigitosCampos;
                codigo += onze;
            }
        }
        // The general digit at position 3 is left out of its own computation, which covers the
        // other 43.
        return CalculaDigitoModulo(codigo.left(3) + codigo.mid(4), modulo) == codigo.at(3).digitValue() ? F::Nenhuma : F::DigitoGeral;
    }
    if (digitos.size() != (linhaDigitavel ? 47 : 44))
        return F::Tamanho;
    if (linhaDigitavel && !ValidaLinhaDigitavel(digitos))
        return F::DigitosCampos;
    return ValidaCodigoBarras(linhaDigitavel ? LinhaDigitavelParaCodigoBarra(digitos) : digitos) ? F::Nenhuma : F::DigitoGeral;
}

// Weights run from the right: 2 and 1 in turn for modulus 10, 2 to 9 and round again for 11. For
// "1234", modulus 10 sums 8 + 3 + 4 + 1 = 16 and gives 4; modulus 11 sums 8 + 9 + 8 + 5 = 30,
// remainder 8, and gives 3. Characters that are not digits are skipped without using up a weight.
int CalculaDigitoModulo(const QString& digitos, int modulo)
{
    if (modulo != 10 && modulo != 11)
        throw Exception(QStringLiteral("Módulo %1 inválido para o dígito verificador.").arg(modulo));
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const QChar c = digitos.at(i);
        if (!ehDigito(c))
            continue;
        const int produto = (c.unicode() - u'0') * peso;
        if (modulo == 10) {
            soma += produto / 10 + produto % 10;
            peso = peso == 2 ? 1 : 2;
        } else {
            soma += produto;
            peso = peso == 9 ? 2 : peso + 1;
        }
    }
    const int resto = soma % modulo;
    if (modulo == 10)
        return resto == 0 ? 0 : 10 - resto;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
    return resto <= 1 ? 0 : 11 - resto;
}

QString DigitoModulo11Base7(const QString& numero)
{
    // Trimmed first: surrounding blanks must not shorten the seven positions.
    const QString d = ZerosEsquerda(RemoveEspacos(numero), 7);
    if (d.size() > 7)
        throw Exception(QStringLiteral("'%1' tem mais de 7 dígitos para o dígito verificador.").arg(RemoveEspacos(numero)));
    static const int pesos[7] = {2, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    // The weights apply from the left, hence the fixed seven positions: "12345" is read as
    // "0012345", sums 6 + 10 + 12 + 12 + 10 = 50, remainder 6, and gives "5".
    for (int i = 0; i < 7; ++i)
        soma += valorDigito(d, i) * pesos[i];
    const int resto = soma % 11;
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}
