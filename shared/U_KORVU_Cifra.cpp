// The module's reversible text cipher and the barcode check digit of U_KORVU.

#include "shared/U_KORVU.h"

#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"

#include <QRandomGenerator>

namespace {

// The deployment's key of the module's cipher: the homologation keys stored in the database were
// enciphered with it, so a deployment keeps the value it has. Never shown or logged.
QString chaveModulo()
{
    const QString chave = DeploymentSetting(QStringLiteral("CIPHER_KEY"));
    if (chave.isEmpty())
        throw Exception(QStringLiteral(
            "A chave de criptografia do módulo não está configurada. Defina CIPHER_KEY na seção [deployment] do arquivo de"
            " configurações (o arquivo de KORVU_SETTINGS, ou ~/.config/korvu/korvu-fin.ini) ou a variável de ambiente"
            " KORVU_CIPHER_KEY, com o mesmo valor das chaves já guardadas no banco de dados."));
    return chave;
}

int valorHexa(const QString& par)
{
    bool ok = false;
    const int v = par.toInt(&ok, 16);
    // toInt would take a sign or blanks; a pair is two hexadecimal digits, nothing else.
    for (const QChar c : par)
        ok = ok && ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'));
    if (!ok)
        throw Exception(QStringLiteral("'$%1' não é um valor inteiro válido").arg(par));
    return v;
}

// The platform's Trim: blanks and control characters at both ends.
QString apara(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio) <= u' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString hexa(int v)
{
    return QString::number(v, 16).toUpper().rightJustified(2, u'0');
}

}  // namespace

QString Criptografa(const QString& modo, const QString& texto, const QString& chave)
{
    const bool cifra = modo == QStringLiteral("E");
    if (!cifra && modo != QStringLiteral("D"))
        return QString();
    const QString k = chave + chaveModulo();

    qsizetype p = 0;
    const auto proximaChave = [&]() -> int {
        p = p < k.size() ? p + 1 : 1;
        return k.at(p - 1).unicode();
    };

    QString r;
    if (cifra) {
        int b = int(QRandomGenerator::global()->bounded(256));
        r.reserve(2 * texto.size() + 2);
        r += hexa(b);
        for (const QChar c : texto) {
            b = ((b + c.unicode()) % 255) ^ proximaChave();
            r += hexa(b);
        }
        return r;
    }

    if (texto.size() < 2)
        return QString();
    int b = valorHexa(texto.mid(0, 2));
    r.reserve(texto.size() / 2);
    for (qsizetype i = 2; i + 1 < texto.size(); i += 2) {
        const int v = valorHexa(texto.mid(i, 2));
        const int d = v ^ proximaChave();
        // Codes are 1 to 255, and 255 is 0 modulo 255: a difference of 0 (modulo 255) is 255,
        // also after a previous byte of 255.
        int codigo = ((d - b) % 255 + 255) % 255;
        if (codigo == 0)
            codigo = 255;
        r += QChar(char16_t(codigo));
        b = v;
    }
    return r;
}

int CalculaDigitoCodigoBarras(const QString& codigo)
{
    // First 44 characters of the trimmed text, zeros on the right; a non-digit counts as 0.
    const QString texto = apara(codigo).left(44);
    int soma = 0;
    int peso = 2;
    for (int posicao = 44; posicao >= 1; --posicao) {
        if (posicao == 5)
            continue;
        int d = 0;
        if (posicao <= texto.size()) {
            const QChar c = texto.at(posicao - 1);
            if (c >= u'0' && c <= u'9')
                d = c.unicode() - u'0';
        }
        soma += d * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return (resto == 0 || resto == 1 || resto == 10) ? 1 : 11 - resto;
}
