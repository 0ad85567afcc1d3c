/*
 * Chooses which amount columns of a title are divided among its instalments and divides them. The
 * two column lists feed RateiaColunasParcelas, which works on raw integer units so that no
 * fraction is lost.
 */
#include "shared/ParcelasTitulo.h"

QList<TColunaRateada> ColunasRateadasReceber(bool multaPercentual, bool moraPercentual)
{
    QList<TColunaRateada> c = {{QStringLiteral("ABATIMENTO"), 2}, {QStringLiteral("DESPESAS"), 2}, {QStringLiteral("VALOR_LUCRO_PERDA"), 2}};
    if (!multaPercentual)
        c.append({QStringLiteral("MULTA"), 2});
    if (!moraPercentual)
        c.append({QStringLiteral("MORA_DIARIA"), 4});
    return c;
}

QList<TColunaRateada> ColunasRateadasPagar(const QString& tipoDesconto)
{
    QList<TColunaRateada> c = {{QStringLiteral("MULTA"), 2},      {QStringLiteral("MORA_DIARIA"), 4}, {QStringLiteral("VALOR_JUROS"), 2},
                               {QStringLiteral("ABATIMENTO"), 2}, {QStringLiteral("DESPESAS"), 2},    {QStringLiteral("DESCONTO_DIARIO"), 2}};
    if (tipoDesconto.trimmed().toUpper() == u"V")
        c.append({QStringLiteral("DESCONTO"), 2});
    return c;
}

QList<QMap<QString, Currency>> RateiaColunasParcelas(const QMap<QString, Currency>& valores, const QList<TColunaRateada>& colunas, int n)
{
    QList<QMap<QString, Currency>> parcelas;
    if (n < 1)
        return parcelas;
    parcelas.resize(n);
    for (const TColunaRateada& c : colunas) {
        // A Currency has four places: a column kept with 2 steps by 100 raw units, one kept with 4
        // by 1.
        int64_t unidade = 1;  // raw units of one step at the column's places
        for (int i = c.Casas; i < 4; ++i)
            unidade *= 10;
        const Currency total = valores.value(c.Coluna);
        // 100.00 in 3 is raw 1000000: 10000 steps, 3333 for a share, so 33.33; the last instalment
        // gets 100.00 - 66.66 = 33.34. With n = 1 the last is also the first and takes the whole
        // amount.
        const Currency parte = Currency::FromRaw(total.Raw() / unidade / n * unidade);
        for (int i = 0; i < n - 1; ++i)
            parcelas[i].insert(c.Coluna, parte);
        parcelas[n - 1].insert(c.Coluna, total - parte * (n - 1));
    }
    return parcelas;
}
