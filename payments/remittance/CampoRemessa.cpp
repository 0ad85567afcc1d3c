#include "payments/remittance/CampoRemessa.h"

#include "platform/core/Exception.h"
#include "shared/Rotinas.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

bool TCampoArquivo::Numero(QStringView linha, qint64& valor) const
{
    // A field cut short by the end of the line is no number: it would read as a smaller one.
    const QStringView texto = Vista(linha);
    if (texto.isEmpty() || texto.size() != Tamanho || Tamanho > 18)
        return false;
    qint64 n = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c.unicode() - u'0');
    }
    valor = n;
    return true;
}

bool TCampoArquivo::Centavos(const QString& linha, Currency& valor) const
{
    qint64 centavos = 0;
    if (!Numero(linha, centavos))
        return false;
    valor = Currency::FromCents(centavos);
    return true;
}

QDate TCampoArquivo::DataDDMMAAAA(const QString& linha) const
{
    const QString t = Em(linha);
    return Remessa::SoDigitos(t) && t.size() == 8 ? QDate::fromString(t, QStringLiteral("ddMMyyyy")) : QDate();
}

QDate TCampoArquivo::DataAAAAMMDD(const QString& linha) const
{
    const QString t = Em(linha);
    return Remessa::SoDigitos(t) && t.size() == 8 ? QDate::fromString(t, QStringLiteral("yyyyMMdd")) : QDate();
}

namespace Remessa {

bool SoDigitos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

namespace {

// Blanks and zeros as wide as a CNAB 240 record, made once and shared: most fields are filled
// with them.
constexpr int kMaiorRegistro = 240;

const QString& repetido(QChar c, int n)
{
    static const std::array<QString, kMaiorRegistro + 1> brancos = [] {
        std::array<QString, kMaiorRegistro + 1> t;
        for (int i = 0; i <= kMaiorRegistro; ++i)
            t[size_t(i)] = QString(i, u' ');
        return t;
    }();
    static const std::array<QString, kMaiorRegistro + 1> zeros = [] {
        std::array<QString, kMaiorRegistro + 1> t;
        for (int i = 0; i <= kMaiorRegistro; ++i)
            t[size_t(i)] = QString(i, u'0');
        return t;
    }();
    return (c == u' ' ? brancos : zeros)[size_t(n)];
}

QString preenche(int n, QChar c) { return n <= kMaiorRegistro ? repetido(c, n) : QString(n, c); }

// The text with c on the left (esquerda) or on the right up to largura, in one allocation.
QString completa(const QString& texto, int largura, QChar c, bool esquerda)
{
    const qsizetype tamanho = texto.size();
    if (tamanho >= largura)
        return texto;
    if (tamanho == 0)
        return preenche(largura, c);
    QString r(largura, Qt::Uninitialized);
    QChar* o = r.data();
    const qsizetype falta = largura - tamanho;
    QChar* inicioTexto = esquerda ? o + falta : o;
    QChar* inicioFalta = esquerda ? o : o + tamanho;
    std::copy_n(texto.constData(), tamanho, inicioTexto);
    std::fill_n(inicioFalta, falta, c);
    return r;
}

void doisDigitos(char16_t* o, int v)
{
    o[0] = char16_t(u'0' + v / 10);
    o[1] = char16_t(u'0' + v % 10);
}

QString numeroComZeros(quint64 numero, int largura)
{
    const int total = qMax(QuantidadeDigitos(numero), largura);
    QString r(total, Qt::Uninitialized);
    EscreveNumero(reinterpret_cast<char16_t*>(r.data()), numero, total);
    return r;
}

// The date in the order given; an empty text for a year Qt writes otherwise.
QString formataData(const QDate& data, const char* ordem)
{
    QString r(qsizetype(std::strlen(ordem)) * 2 + (std::strchr(ordem, 'a') ? 2 : 0), Qt::Uninitialized);
    return EscreveData(reinterpret_cast<char16_t*>(r.data()), data, ordem) ? r : QString();
}

}  // namespace

int QuantidadeDigitos(quint64 numero)
{
    int n = 1;
    // Four digits a step: an amount of 15 positions is counted in four steps, not fifteen.
    while (numero >= 10000) {
        numero /= 10000;
        n += 4;
    }
    return n + (numero >= 10) + (numero >= 100) + (numero >= 1000);
}

void EscreveNumero(char16_t* destino, quint64 numero, int n)
{
    // Two digits a step, from the table of 00-99.
    static constexpr char pares[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    int i = n - 1;
    for (; i >= 1; i -= 2) {
        const unsigned par = unsigned(numero % 100) * 2;
        numero /= 100;
        destino[i] = char16_t(pares[par + 1]);
        destino[i - 1] = char16_t(pares[par]);
    }
    if (i == 0)
        destino[0] = char16_t(u'0' + numero % 10);
}

void EscreveNome(char16_t* destino, const QString& texto, int n)
{
    // Folded straight into its place, cut there and upper-cased in the same pass, blank-filled.
    const qsizetype copiados = RemoveAcentosMaiusculas(texto, destino, n);
    std::fill_n(destino + copiados, n - copiados, u' ');
}

bool EscreveData(char16_t* destino, const QDate& data, const char* ordem)
{
    // The records of a file repeat a few dates (the payment's, the due dates): the last one's
    // day, month and year are kept rather than worked out from the day number again.
    thread_local qint64 ultimoDia = std::numeric_limits<qint64>::min();
    thread_local int ano = 0, mes = 0, dia = 0;
    if (const qint64 juliano = data.toJulianDay(); juliano != ultimoDia) {
        data.getDate(&ano, &mes, &dia);
        ultimoDia = juliano;
    }
    if (ano < 1 || ano > 9999)
        return false;
    for (const char* c = ordem; *c; ++c) {
        switch (*c) {
        case 'd': doisDigitos(destino, dia); destino += 2; break;
        case 'm': doisDigitos(destino, mes); destino += 2; break;
        case 'y': doisDigitos(destino, ano % 100); destino += 2; break;
        case 'a': doisDigitos(destino, ano / 100); doisDigitos(destino + 2, ano % 100); destino += 4; break;
        }
    }
    return true;
}

QString Z(const QString& texto, int largura)
{
    // A number typed with more leading zeros than the field has positions keeps its value in
    // them: only those zeros go. Any other longer text is given whole, for the record to refuse.
    const qsizetype sobra = texto.size() - largura;
    if (sobra > 0 && largura > 0) {
        for (qsizetype i = 0; i < sobra; ++i)
            if (texto[i] != u'0')
                return texto;
        return texto.mid(sobra);
    }
    return completa(texto, largura, u'0', true);
}
QString B(const QString& texto, int largura) { return completa(texto, largura, u' ', false); }

QString Brancos(int n) { return preenche(qMax(n, 0), u' '); }
QString Zeros(int n) { return preenche(qMax(n, 0), u'0'); }
QString Corta(const QString& texto, int n) { return texto.left(n); }

QString Maiusculas(const QString& texto)
{
    const QChar* d = texto.constData();
    qsizetype i = 0;
    while (i < texto.size() && !(d[i] >= u'a' && d[i] <= u'z'))
        ++i;
    if (i == texto.size())
        return texto;  // nothing to change: shared, not copied
    QString r = texto;
    for (QChar& c : r)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    return r;
}

QString SemAcentos(const QString& texto) { return RemoveAcentos(texto); }
QString Digitos(const QString& texto) { return SomenteDigitos(texto); }

QString LetrasDigitos(const QString& texto)
{
    QString r(texto.size(), Qt::Uninitialized);
    QChar* o = r.data();
    qsizetype n = 0;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            o[n++] = c;
    }
    r.truncate(n);
    return r;
}

QString SemPrimeiroHifenEBarra(const QString& texto)
{
    QString s = texto;
    const qsizetype hifen = s.indexOf(u'-');
    if (hifen >= 0)
        s.remove(hifen, 1);
    const qsizetype barra = s.indexOf(u'/');
    if (barra >= 0)
        s.remove(barra, 1);
    return s;
}

QString Nome(const QString& texto, int n)
{
    if (n <= 0)
        return QString();
    QString r(n, Qt::Uninitialized);
    EscreveNome(reinterpret_cast<char16_t*>(r.data()), texto, n);
    return r;
}

QString Centavos(const Currency& valor, int n)
{
    // A sign in a zero-filled amount field would be read by the bank as another number.
    if (valor < Currency())
        throw Exception(QStringLiteral("Valor negativo (%1) não pode ser gravado no arquivo de remessa!").arg(valor.ToBR()));
    return numeroComZeros(quint64(valor.ToCents()), n);
}

QString Contador(qint64 numero, int n) { return numero >= 0 ? numeroComZeros(quint64(numero), n) : Z(QString::number(numero), n); }

QString Data(const QDate& data)
{
    if (!data.isValid())
        return Zeros(8);
    const QString r = formataData(data, "dma");
    return r.isEmpty() ? data.toString(QStringLiteral("ddMMyyyy")) : r;
}

QString DataDDMMAA(const QDate& data)
{
    if (!data.isValid())
        return Zeros(6);
    const QString r = formataData(data, "dmy");
    return r.isEmpty() ? data.toString(QStringLiteral("ddMMyy")) : r;
}

QString DataAAAAMMDD(const QDate& data)
{
    if (!data.isValid())
        return Zeros(8);
    const QString r = formataData(data, "amd");
    return r.isEmpty() ? data.toString(QStringLiteral("yyyyMMdd")) : r;
}

QString Hora(const QDateTime& agora) { return agora.time().toString(QStringLiteral("HHmmss")); }

QString TipoPessoa(const QString& tipo) { return tipo == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2"); }

}  // namespace Remessa
