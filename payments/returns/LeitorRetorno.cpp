/*
 * Turns the bytes of a bank's return file into numbered text records, and the date fields of those
 * records into dates. Le obtains the bytes and hands them to DeBytes, which cuts off the tail,
 * splits at each line feed, refuses control characters and converts what is left to text. The date
 * functions stand apart from the file and share no state with it: they check the field's length
 * and digits first, then build the date, and answer a null date where the reader would throw.
 */
#include "payments/returns/LeitorRetorno.h"

#include "platform/core/Ansi.h"
#include "platform/core/Exception.h"
#include "platform/core/LeituraArquivo.h"

namespace Retorno {

TArquivoRetorno TArquivoRetorno::Le(const QString& caminho)
{
    if (caminho.trimmed().isEmpty())
        throw Exception(QStringLiteral("Informe o arquivo de retorno!"));
    // Only a regular file of a sound size: a device or a huge file is refused before it is read.
    const QByteArray conteudo = LeArquivoRegular(caminho, TamanhoMaximoArquivoRetorno(), QStringLiteral("de retorno"));
    try {
        return DeBytes(conteudo);
    } catch (const Exception& e) {
        // DeBytes knows only bytes and line numbers, so the path is put before its message here.
        throw Exception(QStringLiteral("%1: %2").arg(caminho, e.Message));
    }
}

TArquivoRetorno TArquivoRetorno::DeBytes(const QByteArray& conteudo)
{
    // The end-of-file mark and the line ends after the last record are no records.
    qsizetype fimUtil = conteudo.size();
    auto final = [&](qsizetype i) { return conteudo[i] == '\r' || conteudo[i] == '\n' || conteudo[i] == ' ' || conteudo[i] == '\x1A'; };
    // With "AB", two blanks, CR LF and Ctrl+Z, seven bytes in all, this goes back to 2 and the
    // next loop forward to 4, so the record keeps its blanks.
    while (fimUtil > 0 && final(fimUtil - 1))
        --fimUtil;
    // Trailing blanks belong to the last record when it ends on them: only whole blank lines go.
    while (fimUtil < conteudo.size() && conteudo[fimUtil] == ' ')
        ++fimUtil;

    TArquivoRetorno a;
    qsizetype inicio = 0;
    int linha = 0;
    while (inicio < fimUtil) {
        qsizetype fim = conteudo.indexOf('\n', inicio);
        // The line feed may be missing or lie in the tail cut off above: in "AB" CR LF the useful
        // end is 2 and the feed is at 3, so the record ends at 2.
        if (fim < 0 || fim > fimUtil)
            fim = fimUtil;
        const qsizetype proximo = fim + 1;
        qsizetype tamanho = fim - inicio;
        // One CR belongs to the line end; any other left in the line is refused below.
        if (tamanho > 0 && conteudo[inicio + tamanho - 1] == '\r')
            --tamanho;
        // Blank lines between records are counted and kept as empty records, so the number matches
        // the line in the file.
        ++linha;
        // A fixed-width text file has no control characters: this one is binary (or a document).
        for (qsizetype i = inicio; i < inicio + tamanho; ++i) {
            // Where char is signed, an accented letter's byte would be negative and pass for a
            // control character without this cast.
            const uchar c = uchar(conteudo[i]);
            if (c == '\r')
                throw Exception(QStringLiteral("o arquivo não é um arquivo de retorno: a linha %1 tem um CR na posição %2; as linhas de um "
                                               "arquivo de retorno terminam em CR LF ou LF.")
                                    .arg(linha).arg(i - inicio + 1));
            if (c < 0x20 || c == 0x7F)
                throw Exception(QStringLiteral("o arquivo não é um arquivo de retorno: a linha %1 tem um caractere de controle (código %2) na "
                                               "posição %3; um arquivo de retorno é texto, um registro por linha.")
                                    .arg(linha).arg(int(c)).arg(i - inicio + 1));
        }
        // Windows-1252 has one byte per character, so a position in the bytes is the same position
        // in the text.
        a.linhas_.emplace_back(FromWindows1252(conteudo.mid(inicio, tamanho)), linha);
        inicio = proximo;
    }
    return a;
}

// Expects doisDigitos from 0 to 99; anoAtual counts only for Janela50.
int AnoCompleto(int doisDigitos, TRegraAno regra, int anoAtual)
{
    switch (regra) {
    case TRegraAno::Seculo21:
        return 2000 + doisDigitos;
    case TRegraAno::Corte69:
        // 70 gives 1970 and 69 gives 2069.
        return doisDigitos > 69 ? 1900 + doisDigitos : 2000 + doisDigitos;
    case TRegraAno::Janela50:
        break;
    }
    const int inicio = anoAtual - 50;
    // With anoAtual 2025 the window runs from 1975 to 2074: 80 gives 1980 at once, while 30 gives
    // 1930, falls before 1975 and moves to 2030.
    int ano = inicio - inicio % 100 + doisDigitos;
    if (ano < inicio)
        ano += 100;
    return ano;
}

namespace {

// Offsets here start at 0, unlike the 1-based TCampoArquivo. Text that is no number would give 0,
// so callers check the digits first.
int numero(QStringView texto, qsizetype de, qsizetype n) { return texto.mid(de, n).toInt(); }

QDate data(QStringView texto, int ano, qsizetype dia, qsizetype mes)
{
    // QDate itself turns an impossible day or month, such as 31/02 or 00/00, into a null date.
    return QDate(ano, numero(texto, mes, 2), numero(texto, dia, 2));
}

// Read digit by digit: a return of 100,000 records has 200,000 dates.
QDate dataDe8(QStringView t, int dia, int mes, int ano)
{
    t = t.trimmed();
    qint64 d = 0, m = 0, a = 0;
    // Exactly eight characters are required, so a field cut short by the line's end gives no date
    // instead of a wrong one.
    if (t.size() != 8 || !TCampoArquivo{dia, 2}.Numero(t, d) || !TCampoArquivo{mes, 2}.Numero(t, m) || !TCampoArquivo{ano, 4}.Numero(t, a)
        || a == 0)
        return QDate();
    return QDate(int(a), int(m), int(d));
}

}  // namespace

QDate DataDDMMAAAA(const QString& texto) { return dataDe8(texto, 1, 3, 5); }

QDate DataAAAAMMDD(const QString& texto) { return dataDe8(texto, 7, 5, 1); }

QDate DataDDMMAA(QStringView texto, TRegraAno regra, int anoAtual)
{
    texto = texto.trimmed();
    if (texto.size() != 6 || !Remessa::SoDigitos(texto.toString()))
        return QDate();
    // In 251224 the year is read at offset 4, the day at 0 and the month at 2.
    return data(texto, AnoCompleto(numero(texto, 4, 2), regra, anoAtual), 0, 2);
}

QDate DataAAMMDD(QStringView texto, TRegraAno regra, int anoAtual)
{
    texto = texto.trimmed();
    if (texto.size() != 6 || !Remessa::SoDigitos(texto.toString()))
        return QDate();
    return data(texto, AnoCompleto(numero(texto, 0, 2), regra, anoAtual), 4, 2);
}

}  // namespace Retorno
