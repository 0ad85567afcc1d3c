/*
 * Works out what a title's record shows as additions and deductions beside the amount paid.
 * CalculaValoresTitulo reckons both from the row's own amounts, by the bank's rule;
 * AjustaAoDocumento then takes that result and replaces it when it does not explain the difference
 * between the amount due and the document value. Both leave a boleto without value alone through
 * the same test, so the second step cannot put back what the first left out.
 */
#include "payments/remittance/ValoresTitulo.h"

#include "payments/remittance/LinhaRemessa.h"

Currency DescontoDoTitulo(const TLinhaRemessa& l)
{
    const Currency desconto = l.Valor("DESCONTO"_col);
    // A percentage of 5 on a gross value of 200 gives 10; with another type the 5 is itself the
    // amount.
    if (l.Texto("TIPO_DESCONTO"_col) == QLatin1String("P"))
        return l.Valor("VALOR_BRUTO"_col) * desconto / Currency(100);
    return desconto;
}

namespace {

// Adds at most two of the three amounts. Late with expenses 10, fine 5 and interest 3 it gives 15;
// with no expenses, 5 + 3 = 8; not late, the expenses alone.
Currency AcrescimosPorAtraso(const TLinhaRemessa& l)
{
    Currency despesas = l.Valor("DESPESAS"_col);
    Currency juros;
    const Currency multa = l.Valor("MULTA"_col);
    if (l.Inteiro("DIAS_ATRASO"_col) > 0) {
        if (despesas.IsZero()) {
            despesas = multa;
            juros = l.Valor("VALOR_MORA"_col);
        } else if (multa > Currency()) {
            // The fine takes the single place left beside the expenses, so the interest counts
            // only when there is no fine.
            juros = multa;
        } else if (l.Valor("MORA_DIARIA"_col) > Currency()) {
            juros = l.Valor("VALOR_MORA"_col);
        }
    }
    return despesas + juros;
}

// The daily discount from today to the due date; none from the due date on.
Currency DescontoDiarioAteVencimento(const Currency& diario, const QDate& hoje, const QDate& vencimento)
{
    return hoje < vencimento ? diario * hoje.daysTo(vencimento) : Currency();
}

}  // namespace

namespace {

bool boletoSemValor(const TLinhaRemessa& l, const TRegraValoresTitulo& regra)
{
    return regra.BoletoSemValorSemAjustes && regra.ModalidadesBoleto.contains(l.Aparado("MODALIDADE_PAGAMENTO"_col))
        && l.Valor("VALOR_DOCUMENTO"_col).IsZero();
}

}  // namespace

TValoresTitulo CalculaValoresTitulo(const TLinhaRemessa& l, const QDate& dataPagamento, const QDate& hoje,
                                    const TRegraValoresTitulo& regra)
{
    TValoresTitulo v;
    if (l.Texto("TIPO"_col) != QLatin1String("D"))
        return v;
    if (boletoSemValor(l, regra))
        return v;

    const QDate dataDesconto = l.Data("DATA_DESCONTO1"_col);
    // The last day of the discount still counts, and it is the payment date that must meet it, not
    // today.
    const bool descontoEmDia = dataDesconto.isValid() && dataDesconto >= dataPagamento;
    const QDate vencimento = l.Data("DATA_VENCIMENTO_ORIGINAL"_col);
    const bool antesDoVencimento = vencimento.isValid() && vencimento >= dataPagamento;
    const Currency diario = l.Valor("DESCONTO_DIARIO"_col);

    if (regra.Acrescimos == TRegraValoresTitulo::TAcrescimos::Somados) {
        v.Acrescimos = l.Valor("DESPESAS"_col) + l.Valor("TAXA_BOLETO"_col) + l.Valor("VALOR_MORA"_col) + l.Valor("MULTA"_col);
    } else {
        v.Acrescimos = AcrescimosPorAtraso(l);
    }

    if (regra.Deducoes == TRegraValoresTitulo::TDeducoes::Somadas) {
        v.Deducoes = l.Valor("ABATIMENTO"_col);
        if (descontoEmDia)
            v.Deducoes += DescontoDoTitulo(l);
        if (antesDoVencimento)
            v.Deducoes += DescontoDiarioAteVencimento(diario, hoje, vencimento);
        return v;
    }

    Currency abatimento = l.Valor("ABATIMENTO"_col);
    // A negative rebate counts as none, which also opens the branch where the discount takes its
    // place.
    if (abatimento < Currency())
        abatimento = Currency();
    const bool comDiario = antesDoVencimento && diario > Currency();
    Currency desconto;
    // Without a rebate both discounts may count: 10 in time and 2 a day for 5 days give 20. With a
    // rebate of 30 only one joins it, the one in time first, giving 40.
    if (abatimento.IsZero()) {
        if (descontoEmDia)
            abatimento = DescontoDoTitulo(l);
        if (comDiario)
            desconto = DescontoDiarioAteVencimento(diario, hoje, vencimento);
    } else if (descontoEmDia && l.Valor("DESCONTO"_col) > Currency()) {
        desconto = DescontoDoTitulo(l);
    } else if (comDiario) {
        desconto = DescontoDiarioAteVencimento(diario, hoje, vencimento);
    }
    v.Deducoes = abatimento + desconto;
    return v;
}

Currency ValorDocumentoTitulo(const TLinhaRemessa& l)
{
    const Currency barras = l.Valor("VALOR_DOCUMENTO"_col);
    return barras > Currency() ? barras : l.Valor("VALOR_NOMINAL_TITULO"_col);
}

TValoresTitulo AjustaAoDocumento(const TValoresTitulo& v, const TLinhaRemessa& l, const TRegraValoresTitulo& regra)
{
    if (l.Texto("TIPO"_col) != QLatin1String("D") || l.Nulo("VALOR_NOMINAL_TITULO"_col) || boletoSemValor(l, regra))
        return v;
    const Currency diferenca = l.Valor("VALOR_BRUTO"_col) - ValorDocumentoTitulo(l);
    // With 105 due on a document of 100, additions of 8 and deductions of 3 stand; zeros would
    // become additions of 5.
    if (v.Acrescimos - v.Deducoes == diferenca)
        return v;
    TValoresTitulo r;
    if (diferenca > Currency())
        r.Acrescimos = diferenca;
    else
        r.Deducoes = -diferenca;
    return r;
}
