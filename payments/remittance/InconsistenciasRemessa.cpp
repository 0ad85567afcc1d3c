/*
 * Checks one row of the payables query for what a bank refuses and returns the findings as
 * messages, an empty result meaning that nothing was found. InconsistenciasDoBanco puts the checks
 * together: first those common to all rows, then those that the family and the writer's options
 * call for. The single checks return one text, empty when the row passes; the lists take these
 * texts untested and drop the empty ones at the end. ConfereValorDevido is not part of that list,
 * so a caller has to ask it separately. The row is only read and nothing is kept between calls.
 */
#include "payments/remittance/InconsistenciasRemessa.h"

#include "payments/remittance/CampoRemessa.h"
#include "payments/remittance/LinhaRemessa.h"
#include "shared/ChavePix.h"
#include "shared/Rotinas.h"

using namespace Remessa;

namespace {

// A bank, agency or account given as zeros is no more given than an empty one.
bool semNumero(const QString& texto)
{
    // Text without digits skips the loop and counts as not given, like "000-0"; "0001" stops at
    // its 1 and counts as given.
    for (const QChar c : Digitos(texto))
        if (c != u'0')
            return false;
    return true;
}

}  // namespace

QString TituloInconsistencia(const TLinhaRemessa& l)
{
    const QString numero = l.Aparado("NUMERO_TITULO"_col);
    return numero.isEmpty() ? l.Aparado("SEQUENCIAL_ITEM_PAGAMENTO"_col) : numero;
}

bool PagaFavorecido(TFamiliaModalidade f)
{
    // Each family is listed and there is no default, so a compiler that warns about unhandled enum
    // values points here when a family is added.
    switch (f) {
    case TFamiliaModalidade::Credito:
    case TFamiliaModalidade::Ted:
    case TFamiliaModalidade::Doc:
    case TFamiliaModalidade::Pix:
    case TFamiliaModalidade::Ordem:
    case TFamiliaModalidade::Boleto: return true;
    case TFamiliaModalidade::Conta:
    case TFamiliaModalidade::Tributo:
    case TFamiliaModalidade::DarfSimples: return false;
    }
    // Reached only by a value outside the enum.
    return false;
}

// Pix and Ordem are paid to a payee but left out here, so no bank, agency or account is asked of
// them. Doc is in, so a DOC row can get the account message besides its refusal.
bool PagaEmConta(TFamiliaModalidade f)
{
    return f == TFamiliaModalidade::Credito || f == TFamiliaModalidade::Ted || f == TFamiliaModalidade::Doc;
}

QString MensagemDoc(const TLinhaRemessa& l)
{
    return QStringLiteral("O título %1 está para ser pago por DOC, que os bancos não aceitam mais desde 2024:"
                          " escolha TED ou PIX na modalidade de pagamento do título.")
        .arg(TituloInconsistencia(l));
}

QString MensagemDarfSimplesSemReceita(const TLinhaRemessa& l)
{
    return QStringLiteral("Informe a receita bruta acumulada do DARF Simples do título %1 na modalidade de pagamento: sem ela o"
                          " percentual sobre a receita não pode ser calculado!")
        .arg(TituloInconsistencia(l));
}

TFavorecidoRemessa FavorecidoRemessa(const TLinhaRemessa& l, bool usaFavorecido)
{
    const QString favorecido = usaFavorecido ? l.Aparado("RAZAO_SOCIAL_FAVORECIDO"_col) : QString();
    // The name alone decides. Once it is filled, type and document come from the favoured party
    // even when they are empty, and the true flag lets InconsistenciasFavorecido report that
    // missing number as the favoured party's.
    if (!favorecido.isEmpty())
        return {favorecido, l.Aparado("TIPO_PESSOA_FAVORECIDO"_col), l.Aparado("CNPJ_FAVORECIDO"_col), true};
    return {l.Aparado("RAZAO_SOCIAL_FORNECEDOR"_col), l.Aparado("TIPO_PESSOA"_col), l.Aparado("CGC_FORNECEDOR"_col), false};
}

QStringList InconsistenciasDoBanco(const TLinhaRemessa& l, TFamiliaModalidade familia, const TOpcoesInconsistencias& opcoes)
{
    QStringList e = InconsistenciasComuns(l);
    if (familia == TFamiliaModalidade::Doc)
        e << MensagemDoc(l);
    // Currency() is zero, so a negative revenue is refused like a missing one.
    if (familia == TFamiliaModalidade::DarfSimples && l.Valor("VALOR_RECEITA_BRUTA_ACUMULADA"_col) <= Currency())
        e << MensagemDarfSimplesSemReceita(l);
    // This case must come before the general payee check, because PagaFavorecido is also true for
    // a boleto. With BoletoComInscricao false, a named supplier without CNPJ passes; with it true,
    // the same row goes to InconsistenciasFavorecido and is refused for not having 14 digits.
    if (familia == TFamiliaModalidade::Boleto && !opcoes.BoletoComInscricao) {
        if (FavorecidoRemessa(l, opcoes.UsaFavorecido).Nome.isEmpty())
            e << QStringLiteral("Nome do favorecido não preenchido!");
    } else if (PagaFavorecido(familia)) {
        e << InconsistenciasFavorecido(l, opcoes);
    }
    if (PagaEmConta(familia))
        e << ConfereContaFavorecido(l);
    // A PIX by QR code pays the code's key (read and checked with the code); the row's key is
    // checked where a writer sends it beside the code (Bradesco's segment B).
    if (familia == TFamiliaModalidade::Pix && l.Aparado("PIX_QRCODE"_col).isEmpty())
        e << ConfereChavePix(l);
    // A document value of zero skips the check only for a writer that rebuilds the barcode. For
    // the others the parts are checked with the zero amount in them.
    if (familia == TFamiliaModalidade::Boleto && !(opcoes.RefazCodigoBarrasSemValor && l.Valor("VALOR_DOCUMENTO"_col).IsZero()))
        e << ConfereCodigoBarrasDasPartes(l);
    // Checks that passed left empty texts in the list; if they stayed, a good row would look like
    // one with inconsistencies.
    e.removeAll(QString());
    return e;
}

QString ConfereValorDevido(const TLinhaRemessa& l)
{
    if (l.Texto("TIPO"_col) != u"D" || l.Nulo("VALOR_DEVIDO"_col))
        return QString();
    // The amounts are compared exactly, and a difference in either direction counts: 100,00 to pay
    // against 102,00 due gives the message, 102,00 against 102,00 gives none.
    const Currency valor = l.Valor("VALOR_BRUTO"_col);
    const Currency devido = l.Valor("VALOR_DEVIDO"_col);
    // An amount of nothing has its own message.
    if (valor == devido || valor <= Currency())
        return QString();
    return QStringLiteral("O título %1 está para ser pago por %2, mas deve %3 em %4 (multa, juros, descontos e abatimento até a data do"
                          " pagamento): atualize o valor da modalidade de pagamento do título.")
        .arg(TituloInconsistencia(l), valor.ToBR(), devido.ToBR(), l.Data("DATA_PAGAMENTO_SEM_FORMATO"_col).toString(QStringLiteral("dd/MM/yyyy")));
}

QStringList InconsistenciasComuns(const TLinhaRemessa& l)
{
    QStringList e;
    if (l.Valor("VALOR_BRUTO"_col) <= Currency())
        e << QStringLiteral("Valor a pagar zerado: o título %1 não pode ser enviado ao banco!").arg(TituloInconsistencia(l));
    const QString codigo = l.Aparado("CODIGO_BARRA_BOLETO"_col);
    // An empty column is no inconsistency. A row with both a barcode and a typeable line has each
    // checked on its own and can get two messages.
    if (!codigo.isEmpty())
        e << ConfereCodigoBarras(l, codigo);
    const QString linha = l.Aparado("LINHA_DIGITAVEL_BOLETO"_col);
    if (!linha.isEmpty())
        e << ConfereLinhaDigitavel(l, linha);
    e.removeAll(QString());
    return e;
}

QStringList InconsistenciasFavorecido(const TLinhaRemessa& l, const TOpcoesInconsistencias& opcoes)
{
    QStringList e;
    const TFavorecidoRemessa f = FavorecidoRemessa(l, opcoes.UsaFavorecido);
    if (f.Nome.isEmpty())
        e << QStringLiteral("Nome do favorecido não preenchido!");
    // Only digits count, so 12.345.678/0001-95 has 14. The check digits are not verified here.
    const int digitos = int(Digitos(f.Documento).size());
    // The order gives at most one message about the document. A favoured party without any digit
    // is caught first; a supplier without one falls to the length tests. A person type other than
    // "F", even an empty one, is held to the 14 digits of a CNPJ.
    if (f.Favorecido && digitos == 0)
        e << QStringLiteral("O favorecido %1 não tem CNPJ/CPF informado!").arg(f.Nome);
    else if (f.TipoPessoa == u"F" && digitos != 11)
        e << QStringLiteral("CPF %1 não tem 11 dígitos!").arg(f.Documento);
    else if (f.TipoPessoa != u"F" && digitos != 14)
        e << QStringLiteral("CNPJ %1 não tem 14 dígitos!").arg(f.Documento);
    return e;
}

QString ConfereContaFavorecido(const TLinhaRemessa& l)
{
    QStringList falta;
    if (semNumero(l.Texto("CODIGO_BANCO_FORNECEDOR"_col)))
        falta << QStringLiteral("banco");
    if (semNumero(l.Texto("CODIGO_AGENCIA_FORNECEDOR"_col)))
        falta << QStringLiteral("agência");
    if (semNumero(l.Texto("CONTA_CORRENTE"_col)))
        falta << QStringLiteral("conta");
    if (falta.isEmpty())
        return QString();
    // takeLast needs a list that is not empty, which the return above ensures. The last name is
    // set apart to be joined with "e": three missing parts give "banco, agência e conta", two give
    // "banco e conta", one stands alone.
    const QString ultimo = falta.takeLast();
    const QString partes = falta.isEmpty() ? ultimo : falta.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
    return QStringLiteral("O favorecido do título %1 está sem %2: o crédito em conta não pode ser enviado ao banco!")
        .arg(TituloInconsistencia(l), partes);
}

QString ConfereChavePix(const TLinhaRemessa& l)
{
    const QString chave = l.Aparado("CHAVE_PIX"_col);
    const QString falha = FalhaChavePix(l.Aparado("TIPO_CHAVE"_col), chave);
    if (falha.isEmpty())
        return QString();
    // The three texts go in through one arg call, so a percent sign typed in the key is not taken
    // for a placeholder.
    return QStringLiteral("A chave PIX %1 do título %2 não é uma chave que o banco aceite: %3").arg(chave, TituloInconsistencia(l), falha);
}

QString ConfereCodigoBarrasDasPartes(const TLinhaRemessa& l)
{
    const QString digito = l.Aparado("DIGITO_CODIGO_BARRA"_col);
    const QString fator = l.Aparado("FATOR_VENCIMENTO"_col);
    const QString campoLivre = l.Aparado("CAMPO_LIVRE"_col);
    // Missing parts have their own messages.
    if (digito.isEmpty() || fator.isEmpty() || campoLivre.isEmpty() || l.Valor("VALOR_DOCUMENTO"_col) < Currency())
        return QString();
    // The widths are 3 + 1 + 1 + 4 + 10 + 25 = 44. Bank 237, digit 5, factor 1234 and value 150,00
    // give 2379, 5, 1234 and 0000015000, followed by the free field. That field is joined as
    // stored, so one of 24 digits leaves 43 and fails the length test below.
    const QString codigo = Z(l.Aparado("CODIGO_BANCO_FORNECEDOR"_col), 3) + u'9' + digito + Z(fator, 4)
                         + Centavos(l.Valor("VALOR_DOCUMENTO"_col), 10) + campoLivre;
    // Tested first, so that the check digit is worked out only on 44 digits and a wrong length
    // gets its own message.
    if (codigo.size() != 44 || !SoDigitos(codigo))
        return QStringLiteral("O código de barras %1 do título %2, montado das suas partes, deve ter 44 dígitos!")
            .arg(codigo, TituloInconsistencia(l));
    if (ValidaCodigoBarras(codigo))
        return QString();
    return QStringLiteral("O código de barras %1 do título %2 não confere com o seu dígito verificador!")
        .arg(codigo, TituloInconsistencia(l));
}

QString ConfereCodigoBarras(const TLinhaRemessa& l, const QString& texto)
{
    const QString codigo = Digitos(texto);
    // The message shows the text as typed, so that the clerk recognises it; the one about the
    // check digit shows the digits alone.
    if (codigo.size() != 44)
        return QStringLiteral("O código de barras %1 do título %2 deve ter 44 dígitos!").arg(texto.trimmed(), TituloInconsistencia(l));
    // The flag tells the shared check what it gets: false for a barcode, true for a typeable line.
    if (ConfereCodigoBarrasDigitado(codigo, false) == TFalhaCodigoBarras::Nenhuma)
        return QString();
    return QStringLiteral("O código de barras %1 do título %2 não confere com o seu dígito verificador!")
        .arg(codigo, TituloInconsistencia(l));
}

QString ConfereLinhaDigitavel(const TLinhaRemessa& l, const QString& texto)
{
    const QString linha = Digitos(texto);
    // The first digit sets the expected length: a line starting with 8 needs 48 digits, so one of
    // 47 is refused, while a line starting with 2 needs exactly 47.
    const bool arrecadacao = linha.startsWith(u'8');
    if (linha.size() != (arrecadacao ? 48 : 47))
        return QStringLiteral("A linha digitável %1 do título %2 deve ter %3 dígitos!")
            .arg(texto.trimmed(), TituloInconsistencia(l))
            .arg(arrecadacao ? 48 : 47);
    if (ConfereCodigoBarrasDigitado(linha, true) == TFalhaCodigoBarras::Nenhuma)
        return QString();
    return QStringLiteral("A linha digitável %1 do título %2 não confere com os seus dígitos verificadores!")
        .arg(linha, TituloInconsistencia(l));
}
