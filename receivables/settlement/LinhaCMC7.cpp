/*
 * Cuts a stripped CMC7 line into its fixed parts and tests it in order: length, digits, then the
 * three check digits through the modulus-10 function. The first failure decides the message.
 */
#include "receivables/settlement/LinhaCMC7.h"

TCamposCMC7 CamposCMC7(const QString& l)
{
    return {l.mid(0, 3), l.mid(3, 4), l.mid(11, 6), l.mid(23, 6), l};
}

int DigitoModulo10CMC7(const QString& digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int p = digitos.at(i).digitValue() * peso;
        soma += p > 9 ? p - 9 : p;
        peso = peso == 2 ? 1 : 2;
    }
    // A sum ending in 0 would give 10, which the outer remainder turns into 0. For "18", 16 counts
    // as 7, plus 1 is 8, so the digit is 2.
    return (10 - soma % 10) % 10;
}

QString ConfereLinhaCMC7(const QString& l)
{
    if (l.size() != 30)
        return QStringLiteral("Quantidade de caracteres inválida para o código de barras !");
    for (QChar c : l)
        if (c < u'0' || c > u'9')
            return QStringLiteral("O código CMC7 do cheque deve ter somente dígitos !");
    // Positions are 1-based, as the layout counts them.
    const auto confere = [&](int posicaoDigito, int inicio, int tamanho) {
        return l.at(posicaoDigito - 1).digitValue() == DigitoModulo10CMC7(l.mid(inicio - 1, tamanho));
    };
    if (!confere(19, 1, 7))
        return QStringLiteral("Dígito verificador do campo 1 (banco e agência) do código CMC7 inválido !");
    if (!confere(8, 9, 10))
        return QStringLiteral("Dígito verificador do campo 2 (compensação, número do cheque e tipo) do código CMC7 inválido !");
    if (!confere(30, 20, 10))
        return QStringLiteral("Dígito verificador do campo 3 (conta) do código CMC7 inválido !");
    return {};
}
