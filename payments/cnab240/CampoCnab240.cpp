/*
 * Turns values into fixed-width text and joins the pieces into records of 240 characters. The
 * fills pad but do not cut, so a value that is too long keeps its wrong length and is refused by
 * Campo instead of shifting the fields after it. A record is built left to right and taken out
 * through Texto, which refuses an incomplete one.
 */
#include "payments/cnab240/CampoCnab240.h"

#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "shared/Rotinas.h"

#include <QDate>
#include <QDateTime>

namespace Cnab240 {

// Zeros go on the left: Z("123", 5) gives "00123", while Z("123456", 5) comes back whole, with six
// characters.
QString Z(const QString& texto, int largura)
{
    const int falta = largura - int(texto.size());
    return falta > 0 ? QString(falta, u'0') + texto : texto;
}

QString B(const QString& texto, int largura)
{
    const int falta = largura - int(texto.size());
    return falta > 0 ? texto + QString(falta, u' ') : texto;
}

QString Brancos(int n) { return QString(qMax(n, 0), u' '); }
QString Zeros(int n) { return QString(qMax(n, 0), u'0'); }
QString Corta(const QString& texto, int n) { return texto.left(n); }

// Only a to z are raised; an accented letter would stay as it is, which is why Nome removes
// accents first.
QString Maiusculas(const QString& texto)
{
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
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            r += c;
    }
    return r;
}

QString Nome(const QString& texto, int n) { return B(Maiusculas(Corta(SemAcentos(texto), n)), n); }

// The amount is written in cents without a separator: 12.34 in 15 positions gives
// "000000000001234".
QString Centavos(const Currency& valor, int n)
{
    // A sign in a zero-filled amount field would be read by the bank as another number.
    if (valor < Currency())
        throw Exception(QStringLiteral("Valor negativo (%1) não pode ser gravado no arquivo de remessa!").arg(valor.ToBR()));
    return Z(QString::number(valor.ToCents()), n);
}
QString Contador(qint64 numero, int n) { return Z(QString::number(numero), n); }

// A missing date fills its eight positions with zeros.
QString Data(const QDate& data)
{
    if (!data.isValid())
        return Zeros(8);
    return data.toString(QStringLiteral("ddMMyyyy"));
}

QString Hora(const QDateTime& agora) { return agora.time().toString(QStringLiteral("HHmmss")); }

// Anything but "F", an empty type included, gives "2".
QString TipoPessoa(const QString& tipo) { return tipo == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2"); }

TRegistroCnab240::TRegistroCnab240(QString descricao) : descricao_(std::move(descricao)) { texto_.reserve(TamanhoRegistro); }

// Positions count from 1 and include both ends, so 18 to 20 is a width of 3. A gap, an overlap or
// a wrong length throws before anything is appended.
TRegistroCnab240& TRegistroCnab240::Campo(int de, int ate, const QString& texto, const char* nome)
{
    if (Posicao() != de)
        throw Exception(QStringLiteral("Leiaute do %1: o campo das posições %2 a %3 começaria na posição %4.")
                            .arg(descricao_).arg(de).arg(ate).arg(Posicao()));
    const int largura = ate - de + 1;
    if (texto.size() != largura) {
        const QString campo = nome ? QStringLiteral(" (%1)").arg(QString::fromUtf8(nome)) : QString();
        throw Exception(QStringLiteral("O %1 não pode ser gravado: o campo das posições %2 a %3%4 tem %5 posições "
                                       "e recebeu %6 caracteres (\"%7\").")
                            .arg(descricao_).arg(de).arg(ate).arg(campo).arg(largura).arg(texto.size()).arg(texto));
    }
    texto_ += texto;
    return *this;
}

QString TRegistroCnab240::Texto() const
{
    if (texto_.size() != TamanhoRegistro)
        throw Exception(QStringLiteral("O %1 tem %2 posições em vez de 240.").arg(descricao_).arg(texto_.size()));
    return texto_;
}

}  // namespace Cnab240
