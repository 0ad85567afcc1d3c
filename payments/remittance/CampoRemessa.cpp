#include "payments/remittance/CampoRemessa.h"

#include "platform/core/Exception.h"
#include "shared/Rotinas.h"

#include <QDateTime>

bool TCampoArquivo::Numero(const QString& linha, qint64& valor) const
{
    // A field cut short by the end of the line is no number: it would read as a smaller one.
    const QString texto = Em(linha);
    if (texto.size() != Tamanho || Tamanho > 18 || !Remessa::SoDigitos(texto))
        return false;
    valor = texto.toLongLong();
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

QString Nome(const QString& texto, int n) { return B(Maiusculas(Corta(SemAcentos(texto), n)), n); }

QString Centavos(const Currency& valor, int n)
{
    // A sign in a zero-filled amount field would be read by the bank as another number.
    if (valor < Currency())
        throw Exception(QStringLiteral("Valor negativo (%1) não pode ser gravado no arquivo de remessa!").arg(valor.ToBR()));
    return Z(QString::number(valor.ToCents()), n);
}

QString Contador(qint64 numero, int n) { return Z(QString::number(numero), n); }

QString Data(const QDate& data)
{
    if (!data.isValid())
        return Zeros(8);
    return data.toString(QStringLiteral("ddMMyyyy"));
}

QString DataDDMMAA(const QDate& data)
{
    if (!data.isValid())
        return Zeros(6);
    return data.toString(QStringLiteral("ddMMyy"));
}

QString DataAAAAMMDD(const QDate& data)
{
    if (!data.isValid())
        return Zeros(8);
    return data.toString(QStringLiteral("yyyyMMdd"));
}

QString Hora(const QDateTime& agora) { return agora.time().toString(QStringLiteral("HHmmss")); }

QString TipoPessoa(const QString& tipo) { return tipo == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2"); }

}  // namespace Remessa
