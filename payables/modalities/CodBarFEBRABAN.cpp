/*
 * Checks and splits the 44-digit code of bills and taxes, and joins typed blocks back into such a
 * code. The third digit steers the work: it selects the modulo of the check digits and tells
 * whether the value is in reais. DecompoeCodBarFEBRABAN tests length, identifier and general
 * digit, in that order, before it fills any field. CodigoDosBlocos tests nothing, so its result
 * still has to go through that decomposition.
 */
#include "payables/modalities/CodBarFEBRABAN.h"

#include "shared/Rotinas.h"

namespace {

// An empty text passes, so the callers here test the length first.
bool soDigitosFebraban(const QString& t)
{
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The date of eight digits written year, month, day; null when they are no date.
QDate dataAnoMesDiaFebraban(const QString& oito)
{
    if (oito.size() != 8 || !soDigitosFebraban(oito))
        return {};
    // Parts that form no date, such as month 13 in "20241301", give an invalid QDate, which the
    // caller tests for.
    return QDate(oito.left(4).toInt(), oito.mid(4, 2).toInt(), oito.mid(6, 2).toInt());
}

QDate vencimentoFebraban(const QString& codigo, const QDate& dataEmissao)
{
    if (codigo.size() != 44)
        return {};
    const int inicio = codigo.at(1) == u'6' ? 23 : 19;
    const QDate d = dataAnoMesDiaFebraban(codigo.mid(inicio, 8));
    // Without a valid issue date there is no lower limit. With one of 10 March 2024, "20240309" is
    // no due date and "20240310" is.
    if (!d.isValid() || (dataEmissao.isValid() && d < dataEmissao))
        return {};
    return d;
}

}  // namespace

QString TCodBarFEBRABAN::LinhaDigitavel() const
{
    return linhaDigitavelBloco1 + linhaDigitavelBloco2 + linhaDigitavelBloco3 + linhaDigitavelBloco4;
}

int ModuloCodBarFEBRABAN(const QString& digitos)
{
    return ModuloArrecadacao(digitos);
}

bool ValorEmReaisCodBarFEBRABAN(const QString& digitos)
{
    return digitos.size() >= 3 && (digitos.at(2) == u'6' || digitos.at(2) == u'8');
}

QString MensagemValorReferencia(const QString& digitos)
{
    // An unknown identifier also returns empty here, because it has a message of its own; an empty
    // answer alone does not prove that the value is in reais.
    if (ModuloArrecadacao(digitos) == 0 || ValorEmReaisCodBarFEBRABAN(digitos))
        return {};
    return QStringLiteral("Atenção! O identificador de valor deste código de barras é %1: o valor que ele traz é uma referência, "
                          "não um valor em reais.\rInforme o valor a pagar.")
        .arg(digitos.at(2));
}

QString MensagemIdentificadorValor()
{
    return QStringLiteral("Atenção! Código de Barra Incorreto!\rO terceiro dígito (identificador de valor) deve ser 6, 7, 8 ou 9!");
}

QString DecompoeCodBarFEBRABAN(const QString& texto, const QDate& dataEmissao, TCodBarFEBRABAN& codigo)
{
    codigo = TCodBarFEBRABAN();
    if (texto.size() != 44 || !soDigitosFebraban(texto))
        return QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    const int modulo = ModuloCodBarFEBRABAN(texto);
    if (modulo == 0)
        return MensagemIdentificadorValor();
    // The general digit, at index 3, is left out of its own calculation: it is computed over
    // digits 1-3 and 5-44, 43 in all.
    if (CalculaDigitoModulo(texto.left(3) + texto.mid(4), modulo) != texto.at(3).digitValue())
        return QStringLiteral("Atenção! Dígito Verificador não confere!");
    codigo.codigoBarra = texto;
    QString* blocos[] = {&codigo.linhaDigitavelBloco1, &codigo.linhaDigitavelBloco2, &codigo.linhaDigitavelBloco3,
                         &codigo.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i) {
        // Block i starts at index 11 * i: the third takes indexes 22 to 32, which are digits
        // 23-33, and its check digit follows them.
        const QString onze = texto.mid(i * 11, 11);
        *blocos[i] = onze + QString::number(CalculaDigitoModulo(onze, modulo));
    }
    codigo.ValorEmReais = ValorEmReaisCodBarFEBRABAN(texto);
    // The eleven digits are cents: "00000012345" gives 123.45. For a reference the amount stays at
    // its initial value.
    if (codigo.ValorEmReais)
        codigo.Valor = Currency::FromCents(texto.mid(4, 11).toLongLong());
    codigo.DataVencimento = vencimentoFebraban(texto, dataEmissao);
    return {};
}

bool PossuiVencimentoCodBar(const QString& codigo, const QDate& dataEmissao)
{
    return vencimentoFebraban(codigo, dataEmissao).isValid();
}

TFalhaBlocoLinha VerificaBlocoLinhaDigitavel(const QString& bloco, const QString& bloco1)
{
    if (bloco.size() != 12 || !soDigitosFebraban(bloco))
        return TFalhaBlocoLinha::Tamanho;
    // The modulo comes from the first block, so no other block can be judged before that one is
    // complete. When the first block itself is checked, it serves as both arguments.
    if (bloco1.size() < 12)
        return TFalhaBlocoLinha::Bloco1;
    const int modulo = ModuloCodBarFEBRABAN(bloco1);
    if (modulo == 0)
        return TFalhaBlocoLinha::Identificador;
    if (CalculaDigitoModulo(bloco.left(11), modulo) != bloco.at(11).digitValue())
        return TFalhaBlocoLinha::Digito;
    return TFalhaBlocoLinha::Nenhuma;
}

QString MensagemFalhaBloco(TFalhaBlocoLinha falha)
{
    switch (falha) {
    case TFalhaBlocoLinha::Nenhuma: return {};
    case TFalhaBlocoLinha::Tamanho: return QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
    case TFalhaBlocoLinha::Bloco1:
        return QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
    case TFalhaBlocoLinha::Identificador: return MensagemIdentificadorValor();
    case TFalhaBlocoLinha::Digito: return QStringLiteral("Atenção! Dígito Verificardo não confere!");
    }
    return {};
}

QString CodigoDosBlocos(const QString& b1, const QString& b2, const QString& b3, const QString& b4)
{
    // A short block pulls the following ones out of place, but also shortens the result: a first
    // block of 10 characters gives 43, which the decomposition refuses by its length.
    return b1.left(11) + b2.left(11) + b3.left(11) + b4.left(11);
}
