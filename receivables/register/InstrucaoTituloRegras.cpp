#include "receivables/register/InstrucaoTituloRegras.h"

#include "platform/core/Currency.h"

#include <QDate>
#include <QLocale>


namespace InstrucaoTitulo {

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

double ComplementoDaDevolucao(const TDevolucao& d, double valorAberto, double valor, double abatimento)
{
    if (d.Composicao == u"O")
        return Truncar(d.DescontoSobrepreco);
    if (d.PedidoAgrupado)
        return valor < abatimento + d.TotalDesconto ? valor - abatimento : d.TotalDesconto;
    if (d.Integral || d.Tipo == 3 || d.Tipo == 6) {
        const double v = d.TotalDesconto2 + d.TotalValorIcmsSt;
        return valorAberto >= v ? v : valorAberto;
    }
    return d.TotalGeral;
}

double Truncar(double Valor)
{
    // Two places, half up on the third decimal; the digits past the third do not count.
    const Currency milesimos = Currency::FromDouble(Valor, RoundingMode::Down).RoundTo(3, RoundingMode::Down);
    return milesimos.RoundTo(2, RoundingMode::HalfUp).ToDouble();
}

QString RecusaComplemento(const QString& tipoComplemento, const QString& complemento)
{
    const QString texto = complemento.trimmed();
    if (tipoComplemento == u"D") {
        if (!QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid())
            return QStringLiteral("Data inválida. Por favor, verifique!");
        return {};
    }
    if (tipoComplemento == u"V" || tipoComplemento == u"N") {
        if (texto.isEmpty() || texto == u".")
            return tipoComplemento == u"V" ? QStringLiteral("Valor inválido. Por favor, verifique!") : QString();
        bool ok = false;
        QString numero = texto;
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
    if (operador == u"Contendo")
        return {QStringLiteral("LIKE"), QStringLiteral("%") + valor + QStringLiteral("%")};
    if (operador == u"Iniciado")
        return {QStringLiteral("LIKE"), valor + QStringLiteral("%")};
    if (operador == u"Finalizado")
        return {QStringLiteral("LIKE"), QStringLiteral("%") + valor};
    return {operador, valor};
}

QString TextoComplemento(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2).remove(u'.'); }

}  // namespace InstrucaoTitulo
