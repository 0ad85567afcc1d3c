/*
 * Works out the numbers, due dates, values and cost shares of the installments generated from one
 * payable title. Sums are divided in whole cents, and the last share takes whatever rounding
 * leaves over, so nothing is gained or lost. The title number is first taken apart, and its parts
 * then give the first free installment number and the text of each new one. Values, costs and
 * abatement are separate calculations without shared state, and the caller must keep the
 * installments in the same order in all of them. An empty list or an invalid date is the answer to
 * input that cannot be used.
 */
#include "payables/register/RegrasParcelasPagar.h"

QList<Currency> PartesValorPagar(Currency total, int n)
{
    QList<Currency> partes;
    if (n < 1 || total < Currency())
        return partes;
    const int64_t centavos = total.ToCents();
    // Integer division drops the fraction: 100,00 in three is 10000 / 3 = 3333, giving 33,33,
    // 33,33 and, from the subtraction after the loop, 33,34.
    const int64_t parte = centavos / n;
    for (int i = 1; i < n; ++i)
        partes << Currency::FromCents(parte);
    partes << Currency::FromCents(centavos - parte * (n - 1));
    return partes;
}

QDate VencimentoParcelaPagar(TRegraVencimentoPagar regra, const QDate& inicio, int i, int intervaloDias, int diaFixo)
{
    if (!inicio.isValid())
        return {};
    switch (regra) {
    case rvDataFixa:
        return inicio;
    case rvProjecaoDias:
        // The cast widens the product before multiplying, so a long interval times many
        // installments does not overflow an int.
        return inicio.addDays(qint64(intervaloDias) * i);
    case rvDiaFixo: {
        // Each month is counted from the start and not from the previous installment, so a short
        // month does not pull later dates back. With day 31 and a start in January 2027, the first
        // falls on 28/02/2027 and the second on 31/03/2027. A day below 1 becomes 1.
        const QDate mes = QDate(inicio.year(), inicio.month(), 1).addMonths(i);
        return QDate(mes.year(), mes.month(), qBound(1, diaFixo, mes.daysInMonth()));
    }
    }
    return {};
}

TNumeroTituloPagar SeparaNumeroTituloPagar(const QString& numero)
{
    TNumeroTituloPagar n;
    QString lido = numero;
    // The replacement is one character for one, so positions found in the copy are valid in the
    // original, from which the parts are cut. For "NF100-1/3" the separators are at 5 and 7.
    // Separators after the second stay in the suffix as typed.
    lido.replace(u'/', u'-');
    const qsizetype s1 = lido.indexOf(u'-');
    if (s1 < 0) {
        n.Prefixo = numero.trimmed();
        n.Parte = QStringLiteral("1");
        return n;
    }
    const qsizetype s2 = lido.indexOf(u'-', s1 + 1);
    n.Prefixo = numero.left(s1);
    if (s2 >= 0) {
        n.Sufixo = numero.mid(s2 + 1);
        n.Parte = numero.mid(s1 + 1, s2 - s1 - 1);
    } else {
        n.Parte = numero.mid(s1 + 1);
    }
    n.Parte = n.Parte.trimmed();
    // A number that ends in its separator, such as "NF100-", counts as the first part.
    if (n.Parte.isEmpty())
        n.Parte = QStringLiteral("1");
    return n;
}

int PrimeiraParcelaPagar(const TNumeroTituloPagar& numero)
{
    bool ok = false;
    const int parte = numero.Parte.toInt(&ok);
    return ok && parte >= 0 ? parte + 1 : 1;
}

QString NumeroParcelaPagar(const TNumeroTituloPagar& numero, int k)
{
    // The suffix is always joined with "/", whichever separator was read: "NF100-1-3" continues as
    // "NF100-2/3".
    QString n = numero.Prefixo + u'-' + QString::number(k);
    if (!numero.Sufixo.isEmpty())
        n += u'/' + numero.Sufixo;
    return n;
}

QList<Currency> PartesCustoPagar(const QList<Currency>& custosTitulo, Currency alvo)
{
    QList<Currency> partes;
    if (custosTitulo.isEmpty())
        return partes;
    int64_t soma = 0;
    for (Currency c : custosTitulo)
        soma += c.ToCents();
    const int64_t alvoCentavos = alvo.ToCents();
    int64_t distribuido = 0;
    for (int i = 0; i < custosTitulo.size(); ++i) {
        int64_t parte;
        // The last row is settled before the zero test and takes what is left of the target. For
        // rows of 30,00 and 70,00 and a target of 33,33, the first gets 999,9 cents rounded to
        // 10,00 and the last 23,33. The product is held in 128 bits so that it cannot overflow
        // before the division, and the zero test avoids dividing by zero.
        if (i == custosTitulo.size() - 1)
            parte = alvoCentavos - distribuido;
        else if (soma == 0)
            parte = 0;
        else
            parte = Currency::DivideRounded(static_cast<__int128>(custosTitulo[i].ToCents()) * alvoCentavos, soma, RoundingMode::HalfAwayFromZero);
        distribuido += parte;
        partes << Currency::FromCents(parte);
    }
    return partes;
}

QList<QList<Currency>> RateioCustosParcelasPagar(const QList<Currency>& custosTitulo, const QList<Currency>& alvos)
{
    QList<QList<Currency>> rateio;
    if (alvos.isEmpty())
        return rateio;
    // Starts as the full rows and loses each share handed out, so what remains is the last
    // installment. The last target's amount is never read; its rows add up to it only if the
    // targets together equal the sum of the rows.
    QList<Currency> restos = custosTitulo;
    for (int k = 0; k + 1 < alvos.size(); ++k) {
        const QList<Currency> partes = PartesCustoPagar(custosTitulo, alvos[k]);
        for (int j = 0; j < partes.size(); ++j)
            restos[j] -= partes[j];
        rateio << partes;
    }
    rateio << restos;
    return rateio;
}

QList<Currency> ValoresParcelasPagar(Currency valor, int n, Currency restoNota)
{
    if (restoNota <= Currency())
        return PartesValorPagar(valor, n);
    if (n < 1 || valor <= Currency())
        return {};
    QList<Currency> valores;
    Currency ultima = restoNota;
    for (int k = 0; k < n - 1; ++k) {
        valores << valor;
        // The first value is the title's own, which restoNota already excludes. For 100,00 in
        // three with 150,00 remaining, only the second installment is subtracted, leaving 50,00
        // for the last.
        if (k > 0)
            ultima -= valor;
    }
    if (n == 1)
        return valores << valor;
    if (ultima <= Currency())
        return {};
    return valores << ultima;
}

QList<Currency> OcorrenciasAbatimentoParcelas(bool temOcorrencia, Currency somaOcorrencias, const QList<Currency>& partesAbatimento)
{
    QList<Currency> r;
    if (!temOcorrencia || partesAbatimento.isEmpty())
        return r;
    // If the occurrences sum to 30,00 and the shares are 10,00 each in three, this gives -20,00,
    // then 10,00 and 10,00. The new entries cancel out, so the total abatement stays 30,00.
    r << partesAbatimento.first() - somaOcorrencias;
    for (qsizetype k = 1; k < partesAbatimento.size(); ++k)
        r << partesAbatimento.at(k);
    return r;
}
