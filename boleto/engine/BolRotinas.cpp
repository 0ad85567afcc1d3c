/*
 * Computes check digits, due-date factors and fixed-width or masked text from plain strings,
 * keeping nothing between calls. The modulo 10 and 11 routines share integer cores that walk the
 * digits from the right; the text forms only map the result to characters. Digits are read
 * strictly, so anything but 0 to 9 raises. FormatarCampo is lenient instead: it blanks what it
 * can't keep and cuts what doesn't fit, so a blank left inside a field raises only when a check
 * digit is taken over it.
 */
#include "boleto/engine/BolRotinas.h"

#include "platform/core/Exception.h"

#include <QDateTime>

namespace {

[[noreturn]] void ErroConversao(QChar c)
{
    throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
}

// Compares with the ASCII range instead of using isDigit, so the subtraction can only give 0 to 9.
inline int Digito(QChar c)
{
    const char16_t u = c.unicode();
    if (u < u'0' || u > u'9')
        ErroConversao(c);
    return u - u'0';
}

// Takes 0 to 9 only: 10 would come out as ':', the character after '9'. Raw remainders, which can
// be 10, therefore go through QString::number.
inline QString Texto(int digito) { return QString(QChar(u'0' + digito)); }

// The factor counts days from this base; it first reached 1000 on 2000-07-03 and starts again
// at 1000 every 9000 days (the first restart fell on 2025-02-22).
const QDate kBaseFator(1997, 10, 7);
const QDate kInicioCiclo(2000, 7, 3);
constexpr int kDiasCiclo = 9000;

// Signs a bank field keeps besides blanks, digits and letters.
bool SinalPermitido(char16_t u)
{
    switch (u) {
    case u'`': case u'~': case u'\'': case u'"': case u'!': case u'@': case u'#': case u'$':
    case u'%': case u'^': case u'&': case u'*': case u'(': case u')': case u'_': case u'-':
    case u'+': case u'=': case u'|': case u'/': case u'\\': case u'{': case u'}': case u'[':
    case u']': case u':': case u';': case u',': case u'.': case u'<': case u'>':
        return true;
    default:
        return false;
    }
}

// Gives exactly one character for each one read, which keeps the field width. A sign outside the
// list, such as '?', becomes a blank.
inline QChar MapearCaractere(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128) {
        if (u >= u'a' && u <= u'z')
            return QChar(char16_t(u - 32));
        if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' ' || SinalPermitido(u))
            return c;
        return QChar(u' ');
    }
    // Upper-casing first lets one table serve both cases: 'ç' becomes 0xC7 and then 'C'.
    switch (c.toUpper().unicode()) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: return QChar(u'A');
    case 0xC7: return QChar(u'C');
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: return QChar(u'E');
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: return QChar(u'I');
    case 0xD1: return QChar(u'N');
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: return QChar(u'O');
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: return QChar(u'U');
    default: return QChar(u' ');
    }
}

// Marks a place that takes one character of the value. The kind is not checked: '0' and 'L' accept
// the same characters.
bool EspacoMascara(QChar c) { return c == u'0' || c == u'9' || c == u'#' || c == u'A' || c == u'a'
                                      || c == u'L' || c == u'l' || c == u'C' || c == u'c'; }

}  // namespace

int DigitoDe(QChar c) { return Digito(c); }

int Modulo10(QStringView Valor)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = Valor.size() - 1; i >= 0; --i) {
        const int p = Digito(Valor[i]) * peso;
        // A product is at most 18, so this adds its two digits. For "75", 5*2 = 10 adds 1 and 7*1
        // adds 7; the sum 8 gives digit 2.
        soma += p / 10 + p % 10;
        peso = 3 - peso;
    }
    // A sum ending in 0 gives 10 here, which is mapped to 0; empty text also ends as 0.
    const int d = 10 - soma % 10;
    return d == 10 ? 0 : d;
}

int Modulo11Resto(QStringView Valor, int Base)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = Valor.size() - 1; i >= 0; --i) {
        soma += Digito(Valor[i]) * peso;
        // The weight returns to 2 after Base. With Base 9, "1234" gives 4*2 + 3*3 + 2*4 + 1*5 =
        // 30, remainder 8.
        peso = peso >= Base ? 2 : peso + 1;
    }
    return soma % 11;
}

int Modulo11Digito(QStringView Valor, int Base)
{
    const int d = 11 - Modulo11Resto(Valor, Base);
    return d >= 10 ? 0 : d;
}

QString DigitoModulo10(QStringView Valor) { return Texto(Modulo10(Valor)); }

QString DigitoModulo11(QStringView Valor, int Base, bool Resto)
{
    if (Resto)
        return QString::number(Modulo11Resto(Valor, Base));
    return Texto(Modulo11Digito(Valor, Base));
}

QString DigitoModulo11Base9(QStringView Valor) { return DigitoModulo11(Valor, 9, false); }

QString DigitoModulo11Alternativo(QStringView Valor, int Base, bool Resto)
{
    const int r = Modulo11Resto(Valor, Base);
    if (Resto)
        return QString::number(r);
    // Remainders 0 and 1 need their own cases, as 11 - r would have two digits.
    if (r == 0)
        return Texto(1);
    if (r == 1)
        return Texto(0);
    return Texto(11 - r);
}

QString DigitoModulo10Pesos1973(QStringView Valor)
{
    // Weights count from the left, so a missing leading zero shifts them all; callers must pad to
    // the full width. "0125" gives 0*0 + 1*1 + 2*9 + 5*7 = 54, digit 4.
    static constexpr char16_t kPesos[] = u"019731973197319731973";
    // The array size includes the terminating zero, hence the - 1.
    constexpr qsizetype kMax = sizeof(kPesos) / sizeof(kPesos[0]) - 1;
    if (Valor.size() > kMax)
        throw Exception(QStringLiteral("O valor '%1' tem mais de %2 dígitos").arg(Valor).arg(kMax));
    int soma = 0;
    for (qsizetype i = 0; i < Valor.size(); ++i)
        soma += Digito(Valor[i]) * (kPesos[i] - u'0');
    return Texto(soma % 10);
}

int FatorVencimentoNumero(const QDate& Data)
{
    if (!Data.isValid())
        return 0;
    const qint64 dias = kBaseFator.daysTo(Data);
    if (dias < 0)
        throw Exception(QStringLiteral("A data de vencimento %1 é anterior a 07/10/1997 e não tem fator de vencimento")
                            .arg(Data.toString(QStringLiteral("dd/MM/yyyy"))));
    // Before the cycle the factor is the plain day count, 999 on 2000-07-02, so it joins the 1000
    // of the next day without a gap.
    if (Data < kInicioCiclo)
        return int(dias);
    // 2025-02-21 is 8999 days into the cycle and gives 9999; the next day 9000 % 9000 is 0 and
    // gives 1000. Factors repeat, so one alone doesn't identify a date.
    return 1000 + int(kInicioCiclo.daysTo(Data) % kDiasCiclo);
}

QString FatorVencimento(const QDate& Data) { return QString::number(FatorVencimentoNumero(Data)); }

QString FatorVencimento(const QDateTime& Data)
{
    return FatorVencimento(Data.isValid() ? Data.date() : QDate());
}

QString FormatarCampo(QStringView Texto, int Tamanho, bool AlinharEsquerda, QChar Preenchimento)
{
    if (Tamanho <= 0)
        return QString();
    const char16_t f = Preenchimento.unicode();
    QChar fill(u' ');
    if ((f >= u'0' && f <= u'9') || (f >= u'A' && f <= u'Z'))
        fill = Preenchimento;
    else if (f >= u'a' && f <= u'z')
        fill = QChar(char16_t(f - 32));

    // Trims blanks and control characters before cutting, so they don't use up the width.
    qsizetype b = 0;
    qsizetype e = Texto.size();
    while (b < e && Texto[b].unicode() <= u' ')
        ++b;
    while (e > b && Texto[e - 1].unicode() <= u' ')
        --e;
    const qsizetype n = e - b;
    const qsizetype k = qMin<qsizetype>(n, Tamanho);

    QString r(Tamanho, fill);
    QChar* out = r.data();
    if (AlinharEsquerda) {
        for (qsizetype i = 0; i < k; ++i)
            out[i] = MapearCaractere(Texto[b + i]);
    } else {
        // A right-aligned field keeps the end of a long text, a left-aligned one its beginning: in
        // width 3, "12345" gives "345" or "123".
        const qsizetype inicio = e - k;
        QChar* dst = out + (Tamanho - k);
        for (qsizetype i = 0; i < k; ++i)
            dst[i] = MapearCaractere(Texto[inicio + i]);
    }
    return r;
}

QString MascaraDocumento(const QString& numero)
{
    QString d;
    for (const QChar c : numero)
        if (c.isDigit())
            d += c;
    if (d.size() == 11)
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    if (d.size() == 14)
        return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    return numero;
}

QString AplicarMascara(QStringView Mascara, QStringView Valor)
{
    // Split "body;save;blank" where a backslash escapes the next character of the body.
    QString corpo;
    // Runs parallel to corpo: true marks a character printed as it stands, false a place to fill.
    // Both must grow together.
    QList<bool> literal;
    bool direita = false;
    qsizetype i = 0;
    if (i < Mascara.size() && Mascara[i] == u'!') {
        direita = true;
        ++i;
    }
    for (; i < Mascara.size(); ++i) {
        const QChar c = Mascara[i];
        if (c == u'\\' && i + 1 < Mascara.size()) {
            corpo += Mascara[++i];
            literal.append(true);
        } else if (c == u';') {
            break;
        } else {
            corpo += c;
            literal.append(!EspacoMascara(c));
        }
    }
    bool guardaLiterais = false;
    QChar branco(u' ');
    if (i < Mascara.size()) {
        const QStringView resto = Mascara.mid(i + 1);
        const qsizetype sep = resto.indexOf(u';');
        const QStringView guarda = sep < 0 ? resto : resto.left(sep);
        // Without a second part, or with '0' there, the value is taken to hold no literals.
        guardaLiterais = !guarda.isEmpty() && guarda[0] != u'0';
        if (sep >= 0 && sep + 1 < resto.size())
            branco = resto[sep + 1];
    }

    QString r(corpo.size(), branco);
    if (guardaLiterais) {
        qsizetype v = 0;
        for (qsizetype p = 0; p < corpo.size(); ++p) {
            if (literal[p]) {
                r[p] = corpo[p];
                // The value carries its own literals in this mode, so a matching one is skipped;
                // otherwise it would land in the next place.
                if (v < Valor.size() && Valor[v] == corpo[p])
                    ++v;
            } else if (v < Valor.size()) {
                r[p] = Valor[v++];
            }
        }
        return r;
    }
    for (qsizetype p = 0; p < corpo.size(); ++p)
        if (literal[p])
            r[p] = corpo[p];
    // With '!' the value fills from its end: "12345" in "!000\.000\.000\-00;0; " gives "   .
    // .123-45". Characters beyond the places are dropped, from the head here and from the tail in
    // the other branch.
    if (direita) {
        qsizetype v = Valor.size() - 1;
        for (qsizetype p = corpo.size() - 1; p >= 0 && v >= 0; --p)
            if (!literal[p])
                r[p] = Valor[v--];
    } else {
        qsizetype v = 0;
        for (qsizetype p = 0; p < corpo.size() && v < Valor.size(); ++p)
            if (!literal[p])
                r[p] = Valor[v++];
    }
    return r;
}

QString ExtrairNumero(QStringView Texto)
{
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto[i];
        // Only the start is searched, and what follows is kept whole: "00012A" gives "12A".
        if (c == u'-' || (c >= u'1' && c <= u'9'))
            return Texto.mid(i).toString();
    }
    return QString();
}
