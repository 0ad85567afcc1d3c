/*
 * Computes the dependent values of a payable without touching a screen or the database. The
 * functions keep no state: each takes the values as typed and returns the result, so the caller
 * must write back what comes out. The amount due is left to suitedb::ValorDevidoPagar, for which
 * the row is only prepared here.
 */
#include "shared/RegrasValoresPagar.h"

#include "suitedb/packages/PkgTituloPagar.h"

#include <cmath>

TEncargosPagar EncargosTituloPagar(TEncargosPagar e, TCampoEncargoPagar saiu)
{
    const Currency zero;
    switch (saiu) {
    case ecMultaPercentual:
        // A value of 1000 at 2 percent gives a fine of 20. A percent of zero leaves a fine typed
        // by hand as it is.
        if (e.JurosMulta > zero)
            e.Multa = e.Valor * e.JurosMulta / Currency(100);
        break;
    case ecMoraPercentual:
        if (e.JurosMora > zero)
            e.MoraDiaria = e.Valor * e.JurosMora / Currency(100);
        if (!e.MoraDiaria.IsZero() && !e.ValorJuros.IsZero())
            e.ValorJuros = zero;
        break;
    case ecValorJuros:
        if (!e.ValorJuros.IsZero() && !e.MoraDiaria.IsZero()) {
            // The percent goes as well: if it stayed, leaving its field again would compute the
            // daily interest anew and clear the interest value just entered.
            e.MoraDiaria = zero;
            e.JurosMora = zero;
        }
        break;
    case ecDesconto:
        // A limit date means nothing without its discount, so a zero discount clears the date and
        // leaves the daily discount alone.
        if (!e.Desconto.IsZero())
            e.DescontoDiario = zero;
        else
            e.DataDesconto = QDate();
        break;
    case ecDescontoDiario:
        if (e.DescontoDiario > zero && e.Desconto > zero) {
            e.Desconto = zero;
            e.DataDesconto = QDate();
        }
        break;
    }
    return e;
}

Currency ValorAtualizadoPagar(const TTituloValorAtualizadoPagar& t, const QDate& hoje)
{
    if (t.Liquidado)
        return Currency();
    // The routine's formula on the row as typed: nothing settled is counted here.
    suitedb::TDevidoPagar d;
    // A negative abatement does not raise the open amount, and one above the value leaves 0: 100
    // less 120 is 0, not -20.
    const Currency aberto = t.Valor - (t.Abatimento > Currency() ? t.Abatimento : Currency());
    d.Aberto = aberto > Currency() ? aberto : Currency();
    d.Valor = t.Valor;
    d.Abatimento = t.Abatimento;
    d.Vencimento = t.VencimentoOriginal;
    d.Multa = t.Multa;
    d.MoraDiaria = t.MoraDiaria;
    d.ValorJuros = t.ValorJuros;
    d.DataDesconto = t.DataDesconto;
    d.Desconto = t.Desconto;
    d.DescontoPercentual = t.DescontoPercentual;
    d.DescontoDiario = t.DescontoDiario;
    d.TaxaBoleto = t.TaxaBoleto;
    return suitedb::ValorDevidoPagar(d, hoje);
}

TValoresMoedaPagar ValoresMoedaPagar(Currency valor, int codigoIndice, double cotacao)
{
    TValoresMoedaPagar v;
    // With 100 at a rate of 5.20, an index other than 1 gives a total of 100 and a title value of
    // 520; index 1 gives a total of 520 and a title value of 100. The updated value is 520 and the
    // open value 100 in both cases.
    const Currency convertido = Currency::FromDouble(valor.ToDouble() * cotacao);
    if (codigoIndice != 1) {
        v.ValorTotal = valor;
        v.ValorTitulo = convertido;
    } else {
        v.ValorTotal = convertido;
        v.ValorTitulo = valor;
    }
    v.ValorAtualizado = convertido;
    v.ValorAberto = valor;
    return v;
}

bool DescontoDepoisDoVencimento(const QDate& vencimento, const QDate& dataDesconto)
{
    if (!dataDesconto.isValid())
        return false;
    // A limit on the due date itself is accepted.
    return !vencimento.isValid() || vencimento < dataDesconto;
}

Currency ArredondaCentavos(Currency valor) { return valor.RoundTo(2, RoundingMode::HalfToEven); }

TLegendasPagar LegendasMoedaPagar(const TLegendasMoedaPagar& e)
{
    const QString liquidado = QStringLiteral("Liquidado");
    const auto cifra = [](const QString& c) { return QStringLiteral(" (") + c + QStringLiteral(") "); };
    TLegendasPagar l;
    l.MoedaNacional = QStringLiteral("Moeda Nacional") + cifra(e.CifraNacional);
    l.MoedaEstrangeira = e.CifraTitulo;
    l.Estrangeira1 = liquidado;
    l.Estrangeira2 = liquidado;
    // The payment currencies outrank the configured one: with either of them present, the legends
    // below come from the payments.
    const bool semPagamentos = e.CifraInternacional1.isEmpty() && e.CifraInternacional2.isEmpty();
    if (e.CifraEstrangeira1.isEmpty() && e.ContaMoedaInternacional == 0 && semPagamentos)
        return l;
    if (e.ContaMoedaInternacional != 1 && semPagamentos) {
        l.Estrangeira1 = liquidado + cifra(e.CifraEstrangeira1);
        l.Estrangeira1Visivel = true;
        return l;
    }
    l.MoedaEstrangeira = e.CifraTitulo + cifra(e.CifraInternacional1);
    l.Estrangeira1Visivel = !e.CifraInternacional1.isEmpty();
    if (l.Estrangeira1Visivel)
        l.Estrangeira1 = liquidado + cifra(e.CifraInternacional1);
    // Tested apart from the first, so the second legend can show while the first stays hidden.
    l.Estrangeira2Visivel = !e.CifraInternacional2.isEmpty();
    if (l.Estrangeira2Visivel)
        l.Estrangeira2 = liquidado + cifra(e.CifraInternacional2);
    return l;
}
