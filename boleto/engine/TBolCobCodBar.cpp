/*
 * Builds, checks and reads back the 44-digit boleto barcode and renders it as text or bars. Montar
 * lays out the fields and then fills in the general check digit; DeLinhaDigitavel undoes the field
 * order of MontarLinha and accepts the result only when CodigoValido does. Both text forms share
 * MontarLinha, and Imagem draws the element string from Elementos. Positions are 0-based: 0-2
 * bank, 3 the fixed 9, 4 general check digit, 5-8 due-date factor, 9-18 cents, 19-43 free field.
 */
#include "boleto/engine/TBolCobCodBar.h"

#include "boleto/engine/BolRotinas.h"
#include "platform/core/Exception.h"

#include <QDate>
#include <QImage>
#include <QPainter>

namespace {

// A run of digits of the typeable line (0-based start, length).
struct Trecho { int inicio; int tamanho; };

// Indexed by digit value; each pattern has exactly two wide elements out of five, so every digit
// takes the same width.
const char* const kPadroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                  "10100", "01100", "00011", "10010", "01010"};

constexpr int kAltura = 50;
constexpr qint64 kMaiorValorCentavos = 9999999999LL;  // ten digits in the barcode
constexpr int kLarguraErro = 50;

}  // namespace

namespace {

// Writes the 47 digits of the typeable line into out; sep adds the full stops and blanks (54).
qsizetype MontarLinha(QStringView c, char16_t* out, bool sep)
{
    char16_t campo[11];
    qsizetype o = 0;
    if (c.size() != 44)
        throw Exception(QStringLiteral("O código de barras \"%1\" não tem 44 posições").arg(c));
    auto copiar = [&](int inicio, int tamanho, int& k) {
        for (int i = 0; i < tamanho; ++i)
            campo[k++] = c[inicio + i].unicode();
    };
    auto emitir = [&](int k) {
        // Modulo10 covers the k digits copied so far and its result lands right behind them, so
        // the first field comes to 10 digits and the other two to 11.
        campo[k] = char16_t(u'0' + Modulo10(QStringView(campo, k)));
        for (int i = 0; i <= k; ++i) {
            if (sep && i == 5)
                out[o++] = u'.';
            out[o++] = campo[i];
        }
        if (sep)
            out[o++] = u' ';
    };
    int k = 0;
    copiar(0, 4, k);
    copiar(19, 5, k);
    emitir(k);
    k = 0;
    copiar(24, 10, k);
    emitir(k);
    k = 0;
    copiar(34, 10, k);
    emitir(k);
    // Positions 4 to 18 (general digit, factor, cents) go out without a field check digit. That
    // makes 10 + 11 + 11 + 15 = 47 digits; three full stops and four blanks bring it to 54.
    for (qsizetype p = 4; p < 19; ++p) {
        out[o++] = c[p].unicode();
        if (sep && p == 4)
            out[o++] = u' ';
    }
    return o;
}

}  // namespace

QString TBolCobCodBar::LinhaDigitavelNumerica() const
{
    char16_t buf[64];
    const qsizetype n = MontarLinha(Codigo, buf, false);
    return QString(reinterpret_cast<const QChar*>(buf), n);
}

QString TBolCobCodBar::LinhaDigitavel() const
{
    char16_t buf[64];
    const qsizetype n = MontarLinha(Codigo, buf, true);
    return QString(reinterpret_cast<const QChar*>(buf), n);
}

QString TBolCobCodBar::Elementos() const
{
    QByteArray digitos;
    digitos.reserve(Codigo.size() + 1);
    for (QChar ch : Codigo) {
        if (ch < u'0' || ch > u'9')
            return QStringLiteral("Erro");
        digitos.append(char(ch.unicode()));
    }
    // Digits are encoded in pairs, so an odd count gets a leading zero.
    if (digitos.size() % 2 != 0)
        digitos.prepend('0');
    QString r;
    r.reserve(4 + digitos.size() * 5 + 3);
    r += QLatin1String("0000");
    for (qsizetype i = 0; i + 1 < digitos.size(); i += 2) {
        // The first digit of a pair sets the bars and the second the spaces between them: 1
        // (10001) and 2 (01001) give 1001000011.
        const char* barras = kPadroes[digitos[i] - '0'];
        const char* espacos = kPadroes[digitos[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
            r += QLatin1Char(barras[k]);
            r += QLatin1Char(espacos[k]);
        }
    }
    r += QLatin1String("100");
    return r;
}

QImage TBolCobCodBar::Imagem() const
{
    const QString elementos = Elementos();
    if (elementos == QLatin1String("Erro")) {
        QImage img(kLarguraErro, kAltura, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, kLarguraErro, kAltura), Qt::AlignLeft | Qt::AlignTop, elementos);
        p.end();
        return img.convertToFormat(QImage::Format_Mono);
    }
    // With 44 digits of 9 pixels each, 4 pixels for the start and 5 for the stop, the width is
    // 405.
    int largura = 0;
    for (QChar e : elementos)
        largura += e == u'1' ? 3 : 1;
    QImage img(largura, kAltura, QImage::Format_Mono);
    img.setColorCount(2);
    img.setColor(0, qRgb(255, 255, 255));
    img.setColor(1, qRgb(0, 0, 0));
    img.fill(0);
    int x = 0;
    for (qsizetype i = 0; i < elementos.size(); ++i) {
        const int w = elementos[i] == u'1' ? 3 : 1;
        // Even elements are bars and odd ones spaces; the start (4) and each pair (10) have even
        // lengths, so the parity holds through the whole code.
        if (i % 2 == 0)
            for (int y = 0; y < kAltura; ++y)
                for (int k = 0; k < w; ++k)
                    img.setPixel(x + k, y, 1);
        x += w;
    }
    return img;
}

TBolCobCodBar TBolCobCodBar::Montar(const QString& Banco, const QDate& Vencimento, Currency Valor,
                                   const QString& CampoLivre)
{
    const int fator = FatorVencimentoNumero(Vencimento);
    const qint64 centavos = Valor.ToCents();
    if (centavos < 0 || centavos > kMaiorValorCentavos)
        throw Exception(QStringLiteral("O valor do documento %1 não cabe no código de barras").arg(Valor.ToBR()));
    if (CampoLivre.size() != 25)
        throw Exception(QStringLiteral("O campo livre do código de barras do banco %1 tem %2 posições em vez de 25: \"%3\"")
                            .arg(Banco).arg(CampoLivre.size()).arg(CampoLivre));
    if (Banco.size() != 3)
        throw Exception(QStringLiteral("O código do banco \"%1\" não tem 3 posições").arg(Banco));
    char16_t buf[44];
    for (int i = 0; i < 3; ++i)
        buf[i] = Banco[i].unicode();
    buf[3] = u'9';
    // Placeholder only: DigitoGeral skips position 4, and the real digit replaces it once the rest
    // is filled.
    buf[4] = u'0';
    int f = fator;
    for (int i = 8; i >= 5; --i, f /= 10)
        buf[i] = char16_t(u'0' + f % 10);
    // Filled from the right, which pads with zeros: 12345 cents become 0000012345.
    qint64 v = centavos;
    for (int i = 18; i >= 9; --i, v /= 10)
        buf[i] = char16_t(u'0' + v % 10);
    for (int i = 0; i < 25; ++i)
        buf[19 + i] = CampoLivre[i].unicode();
    // DigitoGeral also raises on a non-digit, which catches one in Banco or CampoLivre.
    buf[4] = char16_t(u'0' + DigitoGeral(QStringView(buf, 44)));
    QString codigo(reinterpret_cast<const QChar*>(buf), 44);
    return TBolCobCodBar(std::move(codigo));
}

int TBolCobCodBar::DigitoGeral(QStringView codigo44)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = codigo44.size() - 1; i >= 0; --i) {
        // Skipped before the weight advances, so position 3 takes the weight following that of
        // position 5.
        if (i == 4)
            continue;
        const QChar c = codigo44[i];
        if (c < u'0' || c > u'9')
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
        soma += (c.unicode() - u'0') * peso;
        peso = peso >= 9 ? 2 : peso + 1;
    }
    // The result stays within 1 to 9: remainder 4 gives 7, while 0 and 1 would give 11 and 10 and
    // become 1.
    const int r = soma % 11;
    return (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
}

bool TBolCobCodBar::CodigoValido(QStringView codigo)
{
    if (codigo.size() != 44)
        return false;
    // Checked here because DigitoGeral raises on a non-digit, whereas this method answers false.
    for (QChar c : codigo)
        if (c < u'0' || c > u'9')
            return false;
    return codigo[4].unicode() - u'0' == DigitoGeral(codigo);
}

TBolCobCodBar TBolCobCodBar::DeLinhaDigitavel(QStringView linha)
{
    QString d;
    d.reserve(47);
    for (QChar c : linha) {
        if (c >= u'0' && c <= u'9')
            d += c;
        else if (c != u' ' && c != u'.')
            throw Exception(QStringLiteral("A linha digitável \"%1\" contém caracteres inválidos").arg(linha));
    }
    if (d.size() != 47)
        throw Exception(QStringLiteral("A linha digitável \"%1\" não tem 47 dígitos").arg(linha));
    const QStringView v(d);
    // Each field is followed by its own check digit, at 9, 20 and 31; the general digit sits at
    // 32, then factor and cents.
    const Trecho campos[3] = {{0, 9}, {10, 10}, {21, 10}};
    for (int i = 0; i < 3; ++i) {
        const Trecho& t = campos[i];
        if (Modulo10(v.mid(t.inicio, t.tamanho)) != v[t.inicio + t.tamanho].unicode() - u'0')
            throw Exception(QStringLiteral("O dígito do campo %1 da linha digitável \"%2\" não confere")
                                .arg(i + 1).arg(linha));
    }
    QString codigo;
    codigo.reserve(44);
    // Back to barcode order without the three field digits: 4 + 1 + 14 + 5 + 10 + 10 = 44.
    codigo += v.mid(0, 4);
    codigo += v.mid(32, 1);
    codigo += v.mid(33, 14);
    codigo += v.mid(4, 5);
    codigo += v.mid(10, 10);
    codigo += v.mid(21, 10);
    if (!CodigoValido(codigo))
        throw Exception(QStringLiteral("O dígito geral da linha digitável \"%1\" não confere").arg(linha));
    return TBolCobCodBar(codigo);
}
