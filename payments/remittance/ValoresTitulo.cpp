#include "payments/remittance/ValoresTitulo.h"

#include "payments/remittance/LinhaRemessa.h"

Currency DescontoDoTitulo(const TLinhaRemessa& l)
{
    const Currency desconto = l.Valor("DESCONTO");
    if (l.Texto("TIPO_DESCONTO") == QLatin1String("P"))
        return l.Valor("VALOR_BRUTO") * desconto / Currency(100);
    return desconto;
}

namespace {

Currency AcrescimosPorAtraso(const TLinhaRemessa& l)
{
    Currency despesas = l.Valor("DESPESAS");
    Currency juros;
    const Currency multa = l.Valor("MULTA");
    if (l.Inteiro("DIAS_ATRASO") > 0) {
        if (despesas.IsZero()) {
            despesas = multa;
            juros = l.Valor("VALOR_MORA");
        } else if (multa > Currency()) {
            juros = multa;
        } else if (l.Valor("MORA_DIARIA") > Currency()) {
            juros = l.Valor("VALOR_MORA");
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

TValoresTitulo CalculaValoresTitulo(const TLinhaRemessa& l, const QDate& dataPagamento, const QDate& hoje,
                                    const TRegraValoresTitulo& regra)
{
    TValoresTitulo v;
    if (l.Texto("TIPO") != QLatin1String("D"))
        return v;
    if (regra.BoletoSemValorSemAjustes && regra.ModalidadesBoleto.contains(l.Aparado("MODALIDADE_PAGAMENTO"))
        && l.Valor("VALOR_DOCUMENTO").IsZero())
        return v;

    const QDate dataDesconto = l.Data("DATA_DESCONTO1");
    const bool descontoEmDia = dataDesconto.isValid() && dataDesconto >= dataPagamento;
    const QDate vencimento = l.Data("DATA_VENCIMENTO_ORIGINAL");
    const bool antesDoVencimento = vencimento.isValid() && vencimento >= dataPagamento;
    const Currency diario = l.Valor("DESCONTO_DIARIO");

    if (regra.Acrescimos == TRegraValoresTitulo::TAcrescimos::Somados) {
        v.Acrescimos = l.Valor("DESPESAS") + l.Valor("TAXA_BOLETO") + l.Valor("VALOR_MORA") + l.Valor("MULTA");
    } else {
        v.Acrescimos = AcrescimosPorAtraso(l);
    }

    if (regra.Deducoes == TRegraValoresTitulo::TDeducoes::Somadas) {
        v.Deducoes = l.Valor("ABATIMENTO");
        if (descontoEmDia)
            v.Deducoes += DescontoDoTitulo(l);
        if (antesDoVencimento)
            v.Deducoes += DescontoDiarioAteVencimento(diario, hoje, vencimento);
        return v;
    }

    Currency abatimento = l.Valor("ABATIMENTO");
    if (abatimento < Currency())
        abatimento = Currency();
    const bool comDiario = antesDoVencimento && diario > Currency();
    Currency desconto;
    if (abatimento.IsZero()) {
        if (descontoEmDia)
            abatimento = DescontoDoTitulo(l);
        if (comDiario)
            desconto = DescontoDiarioAteVencimento(diario, hoje, vencimento);
    } else if (descontoEmDia && l.Valor("DESCONTO") > Currency()) {
        desconto = DescontoDoTitulo(l);
    } else if (comDiario) {
        desconto = DescontoDiarioAteVencimento(diario, hoje, vencimento);
    }
    v.Deducoes = abatimento + desconto;
    return v;
}
