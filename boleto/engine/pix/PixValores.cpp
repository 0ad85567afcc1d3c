/*
 * Normalises the payee's data as it is set, and keeps query parameters as decoded name=value lines
 * that are percent-encoded only when the URL text is built.
 */
#include "boleto/engine/pix/PixValores.h"

#include "boleto/engine/pix/PixBRCode.h"
#include "boleto/engine/pix/PixTipos.h"

#include <QRegularExpression>
#include <QUrl>

void TPixRecebedor::SetNome(const QString& valor)
{
    // The stored text is already normalised, so setting it again needs no work.
    if (valor != nome_)
        nome_ = PixTextoBRCode(valor, 25);
}

void TPixRecebedor::SetCidade(const QString& valor)
{
    if (valor != cidade_)
        cidade_ = PixTextoBRCode(valor, 15);
}

void TPixRecebedor::SetUF(const QString& valor)
{
    if (valor == uf_)
        return;
    const QString uf = valor.trimmed().toUpper();
    static const QStringList estados = QStringLiteral(
        "AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO").split(u' ');
    // The check comes before the assignment, so a refused code leaves the old one in place.
    if (!uf.isEmpty() && !estados.contains(uf))
        throw EPixException(QStringLiteral("UF inválida: %1").arg(uf));
    uf_ = uf;
}

void TPixRecebedor::SetCEP(const QString& valor)
{
    // "01310-100" becomes "01310100"; the number of digits is not checked.
    QString cep = valor;
    cep.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    cep_ = cep;
}

void TPixRecebedor::SetCodCategoriaComerciante(int valor)
{
    if (valor != 0 && (valor < 100 || valor > 9999))
        throw EPixException(QStringLiteral("MCC fora da Faixa, 0100-9999"));
    mcc_ = valor;
}

void TQueryParams::SetValue(const QString& nome, const QString& valor)
{
    // Only the first line with this exact name is replaced; later duplicates stay.
    for (QString& linha : *this) {
        if (linha.section(u'=', 0, 0) == nome) {
            linha = nome + u'=' + valor;
            return;
        }
    }
    append(nome + u'=' + valor);
}

QString TQueryParams::AsURL() const
{
    QStringList pares;
    for (const QString& linha : *this) {
        // Only the first "=" separates, so the line "a=b=c" gives "a=b%3Dc". A line without one is
        // a name with an empty value.
        const qsizetype igual = linha.indexOf(u'=');
        const QString nome = igual < 0 ? linha : linha.left(igual);
        if (nome.isEmpty())
            continue;
        const QString valor = igual < 0 ? QString() : linha.mid(igual + 1);
        pares << QString::fromLatin1(QUrl::toPercentEncoding(nome)) + u'='
                     + QString::fromLatin1(QUrl::toPercentEncoding(valor));
    }
    return pares.join(u'&');
}

void TQueryParams::SetAsURL(const QString& texto)
{
    clear();
    QString t = texto.trimmed();
    if (t.startsWith(u'?'))
        t.remove(0, 1);
    if (t.isEmpty())
        return;
    // Splitting comes before decoding, so a "%26" inside a value does not start a new pair. A "+"
    // stays a plus sign.
    for (const QString& par : t.split(u'&'))
        append(QUrl::fromPercentEncoding(par.toUtf8()));
}
