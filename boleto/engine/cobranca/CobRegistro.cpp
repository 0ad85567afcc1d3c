/*
 * Formats values into fixed-width fields for outgoing records and reads typed values from return
 * lines. TCobLinha keeps one line with its number and takes first and last positions, counted from
 * 1; a typed reader hands a field it cannot parse to Invalido, which throws with the line, the
 * positions and the text found. Blank or zero fields are told apart from bad ones before parsing.
 */
#include "boleto/engine/cobranca/CobRegistro.h"

#include "boleto/engine/BolRotinas.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"

namespace Cobranca {

QString Z(QStringView x, int n) { return FormatarCampo(x, n, false, u'0'); }
QString L(QStringView x, int n) { return FormatarCampo(x, n, true, u' '); }
QString LZ(QStringView x, int n) { return FormatarCampo(x, n, true, u'0'); }
QString R(QStringView x, int n) { return FormatarCampo(x, n, false, u' '); }

QString DataDDMMAAAA(const QDate& data) { return Remessa::Data(data); }

QString DataDDMMAA(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("ddMMyy")) : Zeros(6);
}

QString HoraHHMMSS(const QDateTime& momento) { return momento.isValid() ? Remessa::Hora(momento) : Zeros(6); }

// From 10 to 15 March is 5 days, written as 05 when n is 2. A date before de is refused as well.
// Qt counts 0 days when either date is invalid, so an unset date must be ruled out by the caller.
QString Dias(const QDate& de, const QDate& ate, int n, const QString& campo)
{
    const qint64 dias = de.daysTo(ate);
    const QString t = QString::number(dias);
    if (dias < 0 || t.size() > n)
        throw Exception(QStringLiteral("O prazo de %1 (%2 dias após o vencimento) não cabe nos %3 dígitos "
                                       "do arquivo; informe um prazo de até %4 dias")
                            .arg(campo)
                            .arg(dias)
                            .arg(n)
                            .arg(QString(n, u'9')));
    return Remessa::Z(t, n);
}

QString TCobLinha::Campo(int de, int ate) const { return TCampoArquivo::Posicoes(de, ate).Em(linha_); }

QString TCobLinha::Aparado(int de, int ate) const { return Campo(de, ate).trimmed(); }

void TCobLinha::Invalido(int de, int ate, const QString& oque) const
{
    throw Exception(QStringLiteral("Linha %1 do arquivo retorno, posições %2 a %3: \"%4\" não é %5")
                        .arg(numero_)
                        .arg(de)
                        .arg(ate)
                        .arg(Campo(de, ate), oque));
}

int TCobLinha::Inteiro(int de, int ate) const
{
    qint64 v = 0;
    if (!TCampoArquivo::Posicoes(de, ate).Numero(linha_, v))
        Invalido(de, ate, QStringLiteral("um número"));
    // Narrowed to int, which holds any field of up to nine digits.
    return int(v);
}

int TCobLinha::InteiroOuZero(int de, int ate) const
{
    return Aparado(de, ate).isEmpty() ? 0 : Inteiro(de, ate);
}

QString RegistroNaoLido(int numero, const QString& oque, const QString& linha)
{
    QString texto = linha;
    // Only the end is trimmed; leading blanks stay, so positions in the listed text still match
    // the file.
    while (texto.endsWith(u' '))
        texto.chop(1);
    // oque and texto go into a single arg call, so a "%1" inside the file's own text is not taken
    // as a place marker.
    return QStringLiteral("Linha %1 (%2): \"%3\"").arg(numero).arg(oque, texto);
}

Currency TCobLinha::Valor(int de, int ate) const
{
    Currency v;
    if (!TCampoArquivo::Posicoes(de, ate).Centavos(linha_, v))
        Invalido(de, ate, QStringLiteral("um valor"));
    return v;
}

Currency TCobLinha::ValorOuZero(int de, int ate) const
{
    const QString t = Aparado(de, ate);
    if (t.isEmpty())
        return Currency();
    // Blanks around the digits are allowed, so "  1500 " reads as 15.00, but a sign or an inner
    // blank is refused.
    if (!Remessa::SoDigitos(t))
        Invalido(de, ate, QStringLiteral("um valor"));
    return Currency::FromCents(t.toLongLong());
}

QDate TCobLinha::DataDDMMAAAA(int de, int ate) const
{
    const QString t = Campo(de, ate);
    // Tested before parsing, since 00000000 means no date and would otherwise be refused as an
    // invalid one.
    if (t.trimmed().isEmpty() || t == Zeros(int(t.size())))
        return {};
    const QDate d = TCampoArquivo::Posicoes(de, ate).DataDDMMAAAA(linha_);
    if (!d.isValid())
        Invalido(de, ate, QStringLiteral("uma data"));
    return d;
}

QDate TCobLinha::DataDDMMAA(int de, int ate) const
{
    const QString t = Campo(de, ate);
    if (t.trimmed().isEmpty() || t == Zeros(int(t.size())))
        return {};
    if (t.size() != 6 || !Remessa::SoDigitos(t))
        Invalido(de, ate, QStringLiteral("uma data"));
    // 311269 is read as 31 December 2069 and 311270 as 31 December 1970. A day that does not
    // exist, such as 310224, gives an invalid QDate and is refused below.
    const int aa = t.mid(4, 2).toInt();
    const QDate d(aa > 69 ? 1900 + aa : 2000 + aa, t.mid(2, 2).toInt(), t.left(2).toInt());
    if (!d.isValid())
        Invalido(de, ate, QStringLiteral("uma data"));
    return d;
}

}  // namespace Cobranca
