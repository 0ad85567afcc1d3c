#include "payments/remittance/InconsistenciasRemessa.h"

#include "payments/remittance/CampoRemessa.h"
#include "payments/remittance/LinhaRemessa.h"
#include "shared/Rotinas.h"

using namespace Remessa;

namespace {

QString titulo(const TLinhaRemessa& l)
{
    const QString numero = l.Aparado("NUMERO_TITULO");
    return numero.isEmpty() ? l.Aparado("SEQUENCIAL_ITEM_PAGAMENTO") : numero;
}

}  // namespace

QStringList InconsistenciasComuns(const TLinhaRemessa& l)
{
    QStringList e;
    if (l.Valor("VALOR_BRUTO") <= Currency())
        e << QStringLiteral("Valor a pagar zerado: o título %1 não pode ser enviado ao banco!").arg(titulo(l));
    const QString codigo = l.Aparado("CODIGO_BARRA_BOLETO");
    if (!codigo.isEmpty())
        e << ConfereCodigoBarras(l, codigo);
    const QString linha = l.Aparado("LINHA_DIGITAVEL_BOLETO");
    if (!linha.isEmpty())
        e << ConfereLinhaDigitavel(l, linha);
    e.removeAll(QString());
    return e;
}

QStringList InconsistenciasFavorecido(const TLinhaRemessa& l, const TOpcoesInconsistencias& opcoes)
{
    QStringList e;
    const QString nomeFavorecido = opcoes.UsaFavorecido ? l.Aparado("RAZAO_SOCIAL_FAVORECIDO") : QString();
    const bool favorecido = !nomeFavorecido.isEmpty();
    const QString nome = favorecido ? nomeFavorecido : l.Aparado("RAZAO_SOCIAL_FORNECEDOR");
    if (nome.isEmpty())
        e << QStringLiteral("Nome do favorecido não preenchido!");
    const QString documento = favorecido ? l.Aparado("CNPJ_FAVORECIDO") : l.Aparado("CGC_FORNECEDOR");
    const QString tipo = favorecido ? l.Aparado("TIPO_PESSOA_FAVORECIDO") : l.Aparado("TIPO_PESSOA");
    const int digitos = int(Digitos(documento).size());
    if (favorecido && digitos == 0)
        e << QStringLiteral("O favorecido %1 não tem CNPJ/CPF informado!").arg(nome);
    else if (tipo == u"F" && digitos != 11)
        e << QStringLiteral("CPF %1 não tem 11 dígitos!").arg(documento);
    else if (tipo != u"F" && digitos != 14)
        e << QStringLiteral("CNPJ %1 não tem 14 dígitos!").arg(documento);
    return e;
}

QString ConfereCodigoBarrasDasPartes(const TLinhaRemessa& l)
{
    const QString digito = l.Aparado("DIGITO_CODIGO_BARRA");
    const QString fator = l.Aparado("FATOR_VENCIMENTO");
    const QString campoLivre = l.Aparado("CAMPO_LIVRE");
    // Missing parts have their own messages.
    if (digito.isEmpty() || fator.isEmpty() || campoLivre.isEmpty() || l.Valor("VALOR_DOCUMENTO") < Currency())
        return QString();
    const QString codigo = Z(l.Aparado("CODIGO_BANCO_FORNECEDOR"), 3) + u'9' + digito + Z(fator, 4)
                         + Centavos(l.Valor("VALOR_DOCUMENTO"), 10) + campoLivre;
    if (codigo.size() == 44 && SoDigitos(codigo) && ValidaCodigoBarras(codigo))
        return QString();
    return QStringLiteral("O código de barras %1 do título %2 não confere com o seu dígito verificador!").arg(codigo, titulo(l));
}

QString ConfereCodigoBarras(const TLinhaRemessa& l, const QString& texto)
{
    const QString codigo = Digitos(texto);
    if (codigo.size() != 44)
        return QStringLiteral("O código de barras %1 do título %2 deve ter 44 dígitos!").arg(texto.trimmed(), titulo(l));
    const bool valido = codigo.startsWith(u'8') ? ValidaCodigoBarrasArrecadacao(codigo) : ValidaCodigoBarras(codigo);
    if (valido)
        return QString();
    return QStringLiteral("O código de barras %1 do título %2 não confere com o seu dígito verificador!").arg(codigo, titulo(l));
}

QString ConfereLinhaDigitavel(const TLinhaRemessa& l, const QString& texto)
{
    const QString linha = Digitos(texto);
    const bool arrecadacao = linha.startsWith(u'8');
    if (linha.size() != (arrecadacao ? 48 : 47))
        return QStringLiteral("A linha digitável %1 do título %2 deve ter %3 dígitos!")
            .arg(texto.trimmed(), titulo(l))
            .arg(arrecadacao ? 48 : 47);
    const bool valido = arrecadacao ? ValidaLinhaDigitavelArrecadacao(linha) : ValidaLinhaDigitavel(linha);
    if (valido)
        return QString();
    return QStringLiteral("A linha digitável %1 do título %2 não confere com os seus dígitos verificadores!").arg(linha, titulo(l));
}
