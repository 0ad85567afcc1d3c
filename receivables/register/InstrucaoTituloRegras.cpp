/*
 * Decides, without database or screen, which instruction and which amount a goods return gives a
 * title, and checks what the user types as a complement. Amounts are worked out as Currency; the
 * return's doubles are rounded to cents before they are compared. The refusal functions return the
 * message to show, or an empty text when the input passes.
 */
#include "receivables/register/InstrucaoTituloRegras.h"

#include "platform/core/Currency.h"
#include "shared/PadraoLike.h"

#include <QDate>
#include <QLocale>


namespace InstrucaoTitulo {

// Type 6, or type 0 with the weight break, comes before the partial and integral cases, so an
// integral type 0 with a weight break gets the classification code. For type 1 the weight break
// has no effect. Types other than 0, 1, 6 and 8 leave the code null.
QVariant InstrucaoDaDevolucao(const TDevolucao& d, const TParametrosDevolucao& p, bool cobrancaEletronica)
{
    const auto par = [cobrancaEletronica](const QVariant& semEnvio, const QVariant& comEnvio) {
        return cobrancaEletronica ? comEnvio : semEnvio;
    };
    QVariant codigo;
    if (d.Tipo == 6 || (d.Tipo == 0 && d.QuebraPeso))
        codigo = par(p.ClassificacaoSemEnvio, p.ClassificacaoComEnvio);
    else if ((d.Tipo == 0 || d.Tipo == 1) && !d.Integral)
        codigo = par(p.InstrucaoParcialDeposito, p.CodigoInstrucaoParcial);
    else if (d.Tipo == 0 || d.Tipo == 1)
        codigo = par(p.InstrucaoIntegralDeposito, p.CodigoInstrucaoIntegral);
    if (d.Tipo == 8)
        codigo = par(p.DevolucaoOutraVendaSemEnvio, p.DevolucaoOutraVendaComEnvio);
    return codigo;
}

// The first matching case wins: over-price, grouped order, integral or types 3 and 6, then the
// rest. For a grouped order with value 100, rebate 30 and total discount 80, 100 is below 110, so
// 70 is proposed. If only 50 is open the result is 50, and with a negative open value it is 0.
Currency ComplementoDaDevolucao(const TDevolucao& d, Currency valorAberto, Currency valor, Currency abatimento)
{
    const auto dinheiro = [](double v) { return Currency::FromDouble(v).RoundTo(2); };
    Currency c;
    if (d.Composicao == u"O")
        c = dinheiro(Truncar(d.DescontoSobrepreco));
    else if (d.PedidoAgrupado)
        c = valor < abatimento + dinheiro(d.TotalDesconto) ? valor - abatimento : dinheiro(d.TotalDesconto);
    else if (d.Integral || d.Tipo == 3 || d.Tipo == 6)
        c = dinheiro(d.TotalDesconto2) + dinheiro(d.TotalValorIcmsSt);
    else
        c = dinheiro(d.TotalGeral);
    // No rebate beyond what the title owes, a partial return's included: a bank refuses it, and
    // what the customer returned beyond it is the customer's credit, not the title's.
    return c > valorAberto ? (valorAberto > Currency() ? valorAberto : Currency()) : c;
}

// With a rebate of 120 and 100 open, the message names 100 as the limit and 20 as credit. A
// negative open value counts as a limit of zero.
QString RecusaAbatimentoAcimaDoAberto(Currency abatimento, Currency aberto, const QString& numeroTitulo)
{
    if (abatimento <= aberto)
        return {};
    const Currency limite = aberto > Currency() ? aberto : Currency();
    return QStringLiteral("O abatimento de %1 passa do que o título %2 ainda deve (%3): informe no máximo %3. O restante (%4) é crédito"
                          " do cliente, a lançar no título a pagar da devolução.")
        .arg(abatimento.ToBR(), numeroTitulo, limite.ToBR(), (abatimento - limite).ToBR());
}

double Truncar(double Valor)
{
    // Two places, half up on the third decimal; the digits past the third do not count.
    const Currency milesimos = Currency::FromDouble(Valor, RoundingMode::Down).RoundTo(3, RoundingMode::Down);
    return milesimos.RoundTo(2, RoundingMode::HalfUp).ToDouble();
}

// The output is written only on success. Negative amounts pass here; RecusaComplemento refuses
// them.
bool ValorDoComplemento(const QString& complemento, Currency& valor)
{
    const QString texto = complemento.trimmed();
    if (texto.isEmpty() || texto == u".")
        return false;
    // Money: whole cents (1.250,00, 120,50 or 120.50; 1,005 is no amount).
    Currency v;
    if (!Currency::TryParse(texto, v) || v.RoundTo(2) != v)
        return false;
    valor = v;
    return true;
}

// Blank or "." is refused for "V" but accepted for "N". Types other than "D", "V" and "N" are not
// checked.
QString RecusaComplemento(const QString& tipoComplemento, const QString& complemento)
{
    const QString texto = complemento.trimmed();
    if (tipoComplemento == u"D") {
        if (!QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid())
            return QStringLiteral("Data inválida. Por favor, verifique!");
        return {};
    }
    if (tipoComplemento == u"V") {
        Currency v;
        if (!ValorDoComplemento(texto, v))
            return QStringLiteral("Valor inválido. Por favor, verifique!");
        if (v < Currency())
            return QStringLiteral("Não são permitidos valores negativos!");
        return {};
    }
    if (tipoComplemento == u"N") {
        if (texto.isEmpty() || texto == u".")
            return QString();
        bool ok = false;
        QString numero = texto;
        // With a comma present, dots are thousands separators: "1.250,5" becomes 1250.5. Without
        // one the dot is the decimal point, so "1.250" is read as 1.25.
        if (numero.contains(u','))
            numero = numero.remove(u'.').replace(u',', u'.');
        const double v = numero.toDouble(&ok);
        if (!ok)
            return QStringLiteral("Valor inválido. Por favor, verifique!");
        if (v < 0)
            return QStringLiteral("Não são permitidos valores negativos!");
    }
    return {};
}

bool ConfereTotalAoFechar(const TDevolucao& d)
{
    return !d.PedidoAgrupado && (d.Tipo == 0 || d.Tipo == 1) && d.Integral && d.Composicao != u"O";
}

TPredicado Predicado(const QString& operador, const QString& valor)
{
    return {PadraoLike::OperadorSql(operador), PadraoLike::Valor(operador, valor)};
}

QString TextoComplemento(Currency valor) { return valor.ToPlain(2).replace(u'.', u','); }

// The Brazilian format groups thousands with dots, which are removed to match the Currency
// version: "1.250,00" becomes "1250,00".
QString TextoComplemento(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2).remove(u'.'); }

}  // namespace InstrucaoTitulo
