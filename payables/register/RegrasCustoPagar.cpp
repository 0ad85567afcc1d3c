/*
 * Decides the rules of a payable's cost distribution without keeping state: each function works
 * only on its arguments. Checks that can refuse an operation return the message to show, and an
 * empty string means it may proceed. TotaisCusto runs first for the amount a new row proposes and
 * for the warning of what is left, since both read its result. The minimum-term functions build on
 * one another in the same way, and RateiaValor stands alone.
 */
#include "payables/register/RegrasCustoPagar.h"

QString VerboDistribuicao(TOperacaoDistribuicao operacao)
{
    switch (operacao) {
    case odAdicionar:
        return QStringLiteral("adicionar");
    case odAlterar:
        return QStringLiteral("alterar");
    case odExcluir:
        return QStringLiteral("excluir");
    }
    // Reached only by a value outside the three enumerators; the verb is then empty.
    return QString();
}

QString RecusaPermissaoDistribuicao(const TEntradaPermissaoDistribuicao& e)
{
    const QString verbo = VerboDistribuicao(e.Operacao);
    // Deleting needs an explicit nonzero right: a missing employee row, a null or a 0 refuses.
    // This comes before the approval tests, so it holds for titles in any situation.
    if (e.Operacao == odExcluir && (!e.TemFuncionario || e.PermiteExcluir.isNull() || e.PermiteExcluir.toInt() == 0))
        return QStringLiteral("Usuário não possui permissão para ") + verbo + QStringLiteral(" a Distribuição Financeira !");
    if (!e.AprovacaoPagamento)
        return QString();
    if (e.SituacaoAprovacao != u"A" && e.SituacaoAprovacao != u"V")
        return QString();
    if (e.Origem == u"P")
        return QString();
    // The default is the reverse of the delete right: only an explicit 0 refuses, while null
    // passes.
    if (e.TemFuncionario && !e.AlterarDistribuicao.isNull() && e.AlterarDistribuicao.toInt() == 0)
        return QStringLiteral("Usuário não possui permissão para ") + verbo +
               QStringLiteral(" a Distribuição Financeira de Títulos Aprovados ou Vistados !");
    return QString();
}

TTotaisCusto TotaisCusto(Currency valorTitulo, const QList<Currency>& linhas)
{
    TTotaisCusto t;
    t.TemLinhas = !linhas.isEmpty();
    for (Currency v : linhas)
        t.Distribuido += v;
    t.ADistribuir = valorTitulo - t.Distribuido;
    return t;
}

// With rows that exceed the title the proposal is negative: 100,00 against rows of 120,00 gives
// -20,00.
Currency ValorNovaLinhaCusto(const TTotaisCusto& totais, Currency valorTitulo) { return totais.TemLinhas ? totais.ADistribuir : valorTitulo; }

QString AvisoFaltaDistribuir(const TTotaisCusto& totais, Currency valorTitulo)
{
    Currency falta;
    if (!totais.TemLinhas)
        falta = valorTitulo;
    else if (totais.ADistribuir > Currency())
        falta = totais.ADistribuir;
    else
        return QString();
    return QStringLiteral("Atenção! Faltam ") + FormataValorCusto(falta) + QStringLiteral(" a serem distribuídos na apuração dos custos!!!");
}

QString FormataValorCusto(Currency valor) { return valor.ToBR(2); }

QString RecusaRateio(bool ativaOuDesativa, bool especieObrigatoria, Currency valorTitulo, Currency totalRateio)
{
    if (!ativaOuDesativa || valorTitulo.IsZero() || !especieObrigatoria)
        return QString();
    // Both sides are rounded first, so 100,004 matches 100,00 and a difference below the cent does
    // not refuse.
    if (valorTitulo.RoundTo(2) == totalRateio.RoundTo(2))
        return QString();
    return QStringLiteral("O total do rateio custo ( ") + FormataValorCusto(totalRateio) + QStringLiteral(" ) não confere com o \n") +
           QStringLiteral("valor do título ( ") + FormataValorCusto(valorTitulo) + QStringLiteral(" ) !");
}

QString RecusaExcessoRateio(Currency valorTitulo, Currency totalComLinha)
{
    if (totalComLinha.RoundTo(2) <= valorTitulo.RoundTo(2))
        return QString();
    return QStringLiteral("O total do rateio custo ( ") + FormataValorCusto(totalComLinha) + QStringLiteral(" ) ultrapassa o \n") +
           QStringLiteral("valor do título ( ") + FormataValorCusto(valorTitulo) + QStringLiteral(" ) !");
}

int PrazoMinimoExigido(const TPrazoMinimoCusto& p)
{
    int minimo = p.Liquidado ? 0 : (p.TemParametros ? p.DiasMinimoEmpresa : 0);
    // Zero or more replaces the company's minimum, even for a settled title: company 10 and
    // commitment 5 give 5, commitment 0 gives 0, and -1 leaves 10.
    if (p.DiasMinimoEmpenho >= 0)
        minimo = p.DiasMinimoEmpenho;
    return minimo;
}

int DiasPrazoTitulo(const TPrazoMinimoCusto& p)
{
    if (!p.TemParametros || !p.Emissao.isValid() || !p.Vencimento.isValid())
        return 0;
    return int(p.Emissao.daysTo(p.Vencimento));
}

bool PrazoAbaixoDoMinimo(const TPrazoMinimoCusto& p)
{
    const int minimo = PrazoMinimoExigido(p);
    // Without the test for a positive minimum, a due date before the issue (negative days) would
    // fall short of 0. A term equal to the minimum passes.
    return minimo > 0 && DiasPrazoTitulo(p) < minimo;
}

QString MensagemPrazoMinimo(int minimo)
{
    return QStringLiteral("O prazo de vencimento deve ser maior que ") + QString::number(minimo) + QStringLiteral(" dias!");
}

bool CustoTravadoPelaNota(const TNotaCustoPagar& n)
{
    // The validity tests matter because an invalid QDate sorts before valid ones, so an unset
    // start date would otherwise pass the comparison. The start day itself counts.
    return n.TemNota && n.OrigemTitulo == u"M" && n.OrigemNota == u"M" && n.DataEntradaNota.isValid() && n.DataSistemaCustoNE.isValid() &&
           n.DataSistemaCustoNE <= n.DataEntradaNota;
}

QString MensagemCustoTravadoPelaNota()
{
    return QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, "
                          "é necessário ajustar a Distribuição Financeira da Nota!");
}

bool GeraCustoDaNota(const TGeraCustoNota& e)
{
    if (!e.TemNota)
        return false;
    // Existing rows are kept unless the title's value changed.
    if (e.TemLinhas && !e.ValorAlterado)
        return false;
    return e.DataSistemaCustoNE.isValid() && e.Emissao.isValid() && e.DataSistemaCustoNE <= e.Emissao;
}

TModoObjetoCusto ModoObjetoCusto(int possuiCentroCusto, int possuiObjetoCusto)
{
    if (possuiCentroCusto == 1 && possuiObjetoCusto == 1)
        return moFixo;
    // Also catches a cost-centre flag of 1 with an object count other than 1.
    if (possuiCentroCusto != 0)
        return moLivre;
    return moSemObjeto;
}

QList<Currency> RateiaValor(Currency total, const QList<Currency>& pesos)
{
    QList<Currency> partes;
    Currency soma;
    for (Currency p : pesos)
        soma += p;
    if (pesos.isEmpty())
        return partes;
    // Avoids dividing by zero, yet still returns one share per weight so positions match.
    if (soma.IsZero()) {
        for (qsizetype i = 0; i < pesos.size(); ++i)
            partes << Currency();
        return partes;
    }
    Currency distribuido;
    for (qsizetype i = 0; i + 1 < pesos.size(); ++i) {
        const Currency parte = (total * pesos[i] / soma).RoundTo(2);
        partes << parte;
        distribuido += parte;
    }
    // The last share absorbs the rounding: 100,00 by weights 1, 1, 1 gives 33,33, 33,33 and 33,34.
    partes << total.RoundTo(2) - distribuido;
    return partes;
}
