// KORVU_FIN.PKG_TITULO_PAGAR and the functions the payables side calls besides it:
// KORVU_FIN.VALOR_INDICE, KORVU_FIN.VALOR_LIQUIDO_PAGAR, KORVU_MAT.SITUACAO_FORNECEDOR,
// KORVU.PERMISSAO_EMPRESA and the document formatting of KORVU (FORMATA_CNPJ, FORMATA_CPF,
// FORMATA_RG_INSCRICAO). Money is worked out as Currency and answered as a number of two
// decimals, so that the statements compare it as a number.
#include "suitedb/packages/PkgTituloPagar.h"
#include "suitedb/packages/Packages.h"
#include "suitedb/packages/PkgFinanceiro.h"

#include "platform/core/Currency.h"
#include "platform/data/TField.h"
#include "suitedb/TemporaryTables.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

namespace suitedb {

namespace {

Currency moedaPagar(const QVariant& v) { return v.isNull() ? Currency() : TField::VariantToCurrency(v); }
QVariant numeroPagar(Currency c) { return c.RoundTo(2).ToDouble(); }
QDate diaPagar(const QVariant& v) { return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate); }
QString textoPagar(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The columns of a title the values below need, read once.
struct TTituloPagarValores {
    bool existe = false;
    Currency valor, abatimento, multa, moraDiaria, juros, desconto, descontoDiario, taxaBoleto;
    QString tipoDesconto;
    QDate baixa, vencimentoOriginal, dataDesconto;
};

// What the value routines know of a title up to a day: its columns, and of its payments the
// principal settled, what was paid net, and the day of the last one.
struct TLeituraPagar {
    TTituloPagarValores titulo;
    Currency liquidado;       // the gross part of the payments (VALOR_BRUTO), with the reversals
    Currency pago;            // their net part (VALOR_LIQUIDO), with the reversals
    QDate ultimoPagamento;    // a bank payment, an invoice settlement or an advance's compensation
};

struct TChaveLeituraPagar {
    QVariant chave;
    QString ate;
    bool operator==(const TChaveLeituraPagar& o) const { return MesmoValor(chave, o.chave) && ate == o.ate; }
};

// One statement for the title and its payments up to the day (no day: all of them). The payments
// by a bank movement are dated by their own date or their movement's, those on an invoice by
// theirs; a reversal takes back what it reverses (signed) by its date and is no payment of its
// own; an advance's compensation without a date counts in the sums, not as the last payment.
TLeituraPagar leituraPagarDoBanco(TEngine* db, const QVariant& chave, const QString& ate)
{
    const QVariantList l = QueryRow(db, QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.VALOR, T.ABATIMENTO, T.MULTA, T.MORA_DIARIA, T.VALOR_JUROS, T.DESCONTO, T.DESCONTO_DIARIO,"
        "       T.TAXA_BOLETO, T.TIPO_DESCONTO, T.DATA_BAIXA, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO, T.DATA_DESCONTO,"
        "       S.BRUTO, S.LIQUIDO, S.ULTIMO"
        "  FROM (SELECT TOTAL(CASE WHEN D <= ?2 OR SEM_DATA = 1 THEN B END) BRUTO,"
        "               TOTAL(CASE WHEN D <= ?2 OR SEM_DATA = 1 THEN L END) LIQUIDO,"
        "               MAX(CASE WHEN PAGAMENTO = 1 AND D <= ?2 THEN D END) ULTIMO"
        "          FROM (SELECT P.VALOR_BRUTO B, P.VALOR_LIQUIDO L, SUBSTR(COALESCE(P.DATA, M.DATA), 1, 10) D, 1 PAGAMENTO, 0 SEM_DATA"
        "                  FROM KORVU_FIN.PAGAMENTO_TITULO P"
        "                  LEFT JOIN KORVU_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO"
        "                 WHERE P.SEQUENCIAL_TITULO_PAGAR = ?1"
        "                UNION ALL SELECT F.VALOR_BRUTO, F.VALOR_LIQUIDO, SUBSTR(F.DATA, 1, 10), 1, 0 FROM KORVU_FIN.PAGAMENTO_FATURA F"
        "                 WHERE F.SEQUENCIAL_TITULO_PAGAR = ?1"
        "                UNION ALL SELECT X.VALOR_LIQUIDO, X.VALOR_LIQUIDO, SUBSTR(E.DATA, 1, 10), 0, 0 FROM KORVU_FIN.ESTORNO_PAGAMENTO_TITULO X"
        "                  JOIN KORVU_FIN.ESTORNO_PAGAMENTO E ON E.ID_ESTORNO_PAGAMENTO = X.ID_ESTORNO_PAGAMENTO"
        "                 WHERE X.SEQUENCIAL_TITULO_PAGAR = ?1"
        "                UNION ALL SELECT C.VALOR_PAGO, C.VALOR_PAGO, SUBSTR(C.DATA, 1, 10), 1, CASE WHEN C.DATA IS NULL THEN 1 ELSE 0 END"
        "                  FROM KORVU_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO C WHERE C.SEQUENCIAL_TITULO_PAGAR = ?1)) S"
        "  LEFT JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = ?1"), {chave, ate});
    TLeituraPagar r;
    r.liquidado = moedaPagar(l.value(14));
    r.pago = moedaPagar(l.value(15));
    r.ultimoPagamento = diaPagar(l.value(16));
    if (l.value(0).isNull())
        return r;
    TTituloPagarValores& t = r.titulo;
    t.existe = true;
    t.valor = moedaPagar(l[1]);
    t.abatimento = moedaPagar(l[2]);
    t.multa = moedaPagar(l[3]);
    t.moraDiaria = moedaPagar(l[4]);
    t.juros = moedaPagar(l[5]);
    t.desconto = moedaPagar(l[6]);
    t.descontoDiario = moedaPagar(l[7]);
    t.taxaBoleto = moedaPagar(l[8]);
    t.tipoDesconto = textoPagar(l[9]);
    t.baixa = diaPagar(l[10]);
    // A title migrated without an original due date is late from its current one.
    t.vencimentoOriginal = l[11].isNull() ? diaPagar(l[12]) : diaPagar(l[11]);
    t.dataDesconto = diaPagar(l[13]);
    return r;
}

// A row of a statement asks several routines of one title and day (the payment file both what
// was settled and what is due on the payment date): read once per reading.
// The day as the statements compare the suite's dates ("2026-12-18"); no day: every day. Put
// together by hand: QDate::toString goes through the locale's machinery, twice per payable of a
// payment file.
QString textoAte(const QDate& dia)
{
    if (!dia.isValid())
        return QStringLiteral("9999-12-31");
    if (dia.year() < 1 || dia.year() > 9999)
        return dia.toString(Qt::ISODate);
    int a = 0, m = 0, d = 0;
    dia.getDate(&a, &m, &d);
    const char t[10] = {char('0' + a / 1000), char('0' + a / 100 % 10), char('0' + a / 10 % 10), char('0' + a % 10), '-',
                        char('0' + m / 10), char('0' + m % 10), '-', char('0' + d / 10), char('0' + d % 10)};
    return QString::fromLatin1(t, 10);
}

TLeituraPagar leituraPagar(TEngine* db, const QVariant& chave, const QDate& dia)
{
    thread_local TLidoNaLeitura<TChaveLeituraPagar, TLeituraPagar> lido;
    const QString ate = textoAte(dia);
    return lido.Le(db, {chave, ate}, [&] { return leituraPagarDoBanco(db, chave, ate); });
}

Currency abertoEm(const TLeituraPagar& l)
{
    const TTituloPagarValores& t = l.titulo;
    if (!t.existe || t.baixa.isValid())
        return Currency();
    Currency aberto = t.valor - l.liquidado;
    if (t.abatimento > Currency())
        aberto -= t.abatimento;
    return aberto > Currency() ? aberto : Currency();
}

// The amount due on a day (README, "Accounts payable"): ValorDevidoPagar on the title as stored,
// from the reading of that day.
Currency atualizadoEm(const TLeituraPagar& l, const QDate& dia)
{
    const TTituloPagarValores& t = l.titulo;
    if (!t.existe || t.baixa.isValid() || !dia.isValid())
        return Currency();
    TDevidoPagar d;
    d.Aberto = abertoEm(l);
    d.Valor = t.valor;
    d.Abatimento = t.abatimento;
    d.Vencimento = t.vencimentoOriginal;
    d.Multa = t.multa;
    d.MoraDiaria = t.moraDiaria;
    d.ValorJuros = t.juros;
    d.DataDesconto = t.dataDesconto;
    d.Desconto = t.desconto;
    d.DescontoPercentual = t.tipoDesconto == u"P";
    d.DescontoDiario = t.descontoDiario;
    d.TaxaBoleto = t.taxaBoleto;
    d.UltimoPagamento = l.ultimoPagamento;
    return ValorDevidoPagar(d, dia);
}

// The receipt's additions and discounts of a title paid (or to be paid) on a day: the fine once
// and the daily charge per day late, with the interest value; the discount when the day is within
// its deadline and the title was not paid at its bare value, the abatement, and the daily
// discount per day before the due date.
struct TAjustesRecibo {
    Currency acrescimos, descontos;
};

TAjustesRecibo ajustesRecibo(TEngine* db, const QVariant& chave, const QDate& dia)
{
    TAjustesRecibo r;
    const TTituloPagarValores t = leituraPagar(db, chave, QDate()).titulo;
    if (!t.existe || !dia.isValid())
        return r;
    const QDate venc = t.vencimentoOriginal;
    const qint64 atraso = venc.isValid() ? venc.daysTo(dia) : 0;
    if (atraso > 0)
        r.acrescimos = t.multa + t.moraDiaria * atraso;
    r.acrescimos += t.juros;
    const QDate hoje = DataServidorBanco(db);
    const Currency liquido = leituraPagar(db, chave, QDate()).pago + atualizadoEm(leituraPagar(db, chave, hoje), hoje);
    if (t.dataDesconto.isValid() && dia <= t.dataDesconto && t.desconto > Currency() && liquido.RoundTo(2) != t.valor.RoundTo(2))
        r.descontos = t.tipoDesconto == u"P" ? (t.desconto * t.valor / Currency(100)).RoundTo(2) : t.desconto;
    r.descontos += t.abatimento;
    if (venc.isValid() && venc > dia)
        r.descontos += t.descontoDiario * dia.daysTo(venc);
    return r;
}

// The day the receipt speaks of: the settlement, or today for an open title.
QDate diaRecibo(TEngine* db, const QVariant& chave)
{
    const QDate baixa = diaPagar(QueryValue(db, QStringLiteral("SELECT DATA_BAIXA FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = ?1"), {chave}));
    return baixa.isValid() ? baixa : DataServidorBanco(db);
}

QVariant acrescimosRecibo(TEngine* db, const QVariantList& a) { return numeroPagar(ajustesRecibo(db, a.value(0), diaRecibo(db, a.value(0))).acrescimos); }
QVariant descontosRecibo(TEngine* db, const QVariantList& a) { return numeroPagar(ajustesRecibo(db, a.value(0), diaRecibo(db, a.value(0))).descontos); }

QVariant valorAtualizado(TEngine* db, const QVariantList& a)
{
    const QDate dia = diaPagar(a.value(1));
    return numeroPagar(atualizadoEm(leituraPagar(db, a.value(0), dia), dia));
}

QVariant valorAberto(TEngine* db, const QVariantList& a) { return numeroPagar(abertoEm(leituraPagar(db, a.value(0), diaPagar(a.value(1))))); }

// The principal settled up to the date. Payments are kept in the title's own currency; the
// index names it and changes nothing.
QVariant valorLiquidado(TEngine* db, const QVariantList& a) { return numeroPagar(leituraPagar(db, a.value(0), diaPagar(a.value(1))).liquidado); }

// What was paid, net of additions and discounts, up to the date.
QVariant valorPago(TEngine* db, const QVariantList& a) { return numeroPagar(leituraPagar(db, a.value(0), diaPagar(a.value(1))).pago); }

// The net value of a title for its receipt: what was paid, plus what is still due today.
QVariant valorLiquidoPagar(TEngine* db, const QVariantList& a)
{
    const QDate hoje = DataServidorBanco(db);
    const TLeituraPagar l = leituraPagar(db, a.value(0), hoje);
    return numeroPagar(l.pago + atualizadoEm(l, hoje));
}

// 1 when a release of this due date was granted to the user for the title; 0 otherwise.
QVariant liberacaoVencimentoPagar(TEngine* db, const QVariantList& a)
{
    const QVariant n = QueryValue(db,
        QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.LIBERACAO_VENCIMENTO_PAGAR"
                       " WHERE CODIGO_EMPRESA = ?1 AND CODIGO_FORNECEDOR = ?2 AND NUMERO_TITULO = ?3"
                       "   AND UPPER(USUARIO_LIBERADO) = UPPER(?4) AND DATE(DATA_VENCIMENTO) = DATE(?5)"),
        {a.value(0), a.value(1), a.value(2).toString(), a.value(3).toString(), a.value(4).toString().left(10)});
    return n.toLongLong() > 0 ? 1 : 0;
}

// --- The receipts' texts: the selected titles (key list 0) of one creditor ---

// The selection of the session's receipt.
QVariantList titulosSelecionados(TEngine* db) { return ChavesClausulaIn(db, 0); }

// The selected titles of the creditor (the customer when the title has one, else the supplier),
// in key order; with a date under the layouts that print by payment date ("LAYOUT_C",
// "LAYOUT_D"), only those paid on that date.
QList<QVariantList> titulosDoCredor(TEngine* db, const QVariant& credor, const QVariant& data, const QString& colunas)
{
    const QVariantList chaves = titulosSelecionados(db);
    if (chaves.isEmpty())
        return {};
    QStringList marcas;
    QVariantList binds{credor};
    for (const QVariant& c : chaves) {
        binds << c;
        marcas << QStringLiteral("?%1").arg(binds.size());
    }
    QString sql = QStringLiteral("SELECT %1 FROM KORVU_FIN.TITULO_PAGAR T WHERE COALESCE(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = ?1"
                                 "   AND T.SEQUENCIAL_TITULO_PAGAR IN (%2)").arg(colunas, marcas.join(u','));
    const QString leiaute = textoPagar(QueryValue(db, QStringLiteral("SELECT IMPRIME_RECIBO_PAGAR FROM KORVU.CONFIG_KORVU")));
    const QDate dia = diaPagar(data);
    if (dia.isValid() && (leiaute == u"LAYOUT_C" || leiaute == u"LAYOUT_D")) {
        binds << dia.toString(Qt::ISODate);
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM KORVU_FIN.PAGAMENTO_TITULO P"
                              "   LEFT JOIN KORVU_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO"
                              "  WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                              "    AND SUBSTR(COALESCE(P.DATA, M.DATA), 1, 10) = ?%1)").arg(binds.size());
    }
    return QueryRows(db, sql + QStringLiteral(" ORDER BY T.SEQUENCIAL_TITULO_PAGAR"), binds);
}

// The distinct values of the first column, joined.
QVariant juntaDistintos(const QList<QVariantList>& linhas, const QString& separador, bool data)
{
    QStringList textos;
    for (const QVariantList& l : linhas) {
        QString t = data ? diaPagar(l.value(0)).toString(QStringLiteral("dd/MM/yyyy")) : textoPagar(l.value(0));
        if (!t.isEmpty() && !textos.contains(t))
            textos << t;
    }
    return textos.join(separador);
}

QVariant concatenaNumeroTitulo(TEngine* db, const QVariantList& a)
{
    return juntaDistintos(titulosDoCredor(db, a.value(0), a.value(1), QStringLiteral("T.NUMERO_TITULO")), QStringLiteral(", "), false);
}

QVariant concatenaDataEmissao(TEngine* db, const QVariantList& a)
{
    return juntaDistintos(titulosDoCredor(db, a.value(0), a.value(1), QStringLiteral("T.DATA_EMISSAO")), QStringLiteral(", "), true);
}

QVariant concatenaDataVencimento(TEngine* db, const QVariantList& a)
{
    return juntaDistintos(titulosDoCredor(db, a.value(0), a.value(1), QStringLiteral("T.DATA_VENCIMENTO")), QStringLiteral(", "), true);
}

QVariant concatenaObsTituloRecibo(TEngine* db, const QVariantList& a)
{
    return juntaDistintos(titulosDoCredor(db, a.value(0), a.value(1), QStringLiteral("SUBSTR(T.OBSERVACAO, 1, 255)")), QStringLiteral("; "),
                          false);
}

// The sales orders behind a title, through its incoming invoice (or the invoices whose due
// dates it pays) and their export invoices: 'O' the orders, 'F' the meat packer's references,
// 'C' the customer's, distinct and joined with commas.
QVariant concatenaOrdemVenda(TEngine* db, const QVariantList& a)
{
    const QString tipo = textoPagar(a.value(1)).toUpper();
    const QString coluna = tipo == u"F" ? QStringLiteral("O.NUMERO_REFERENCIA_FRIGORIFICO")
                           : tipo == u"C" ? QStringLiteral("O.NUMERO_REFERENCIA_CLIENTE")
                                          : QStringLiteral("O.ID_ORDEM_VENDA");
    const int limite = tipo == u"F" ? 4000 : 100;
    // Most titles come from no incoming invoice with an export invoice: two look-ups by key say
    // so before the join of the orders runs (whose subqueries and sorts cost several times more).
    const QVariant comInvoice = QueryValue(db, QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM KORVU_MAT.VENCIMENTOS_NOTA V"
        "  JOIN KORVU_MAT.NOTA_ENTRADA_INVOICE NI ON NI.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA"
        " WHERE V.SEQUENCIAL_TITULO_PAGAR = ?1)"
        " OR EXISTS (SELECT 1 FROM KORVU_FIN.TITULO_PAGAR T"
        "  JOIN KORVU_MAT.NOTA_ENTRADA_INVOICE NI ON NI.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = ?1)"), {a.value(0)});
    if (comInvoice.toLongLong() == 0)
        return juntaDistintos({}, QStringLiteral(","), false).toString().left(limite);
    const QList<QVariantList> linhas = QueryRows(db, QStringLiteral(
        "SELECT DISTINCT %1 FROM KORVU_FIN.TITULO_PAGAR T"
        "  JOIN KORVU_MAT.NOTA_ENTRADA_INVOICE NI ON NI.SEQUENCIAL_NOTA_ENTRADA IN"
        "       (SELECT V.SEQUENCIAL_NOTA_ENTRADA FROM KORVU_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
        "         UNION SELECT T.SEQUENCIAL_NOTA_ENTRADA WHERE NOT EXISTS"
        "               (SELECT 1 FROM KORVU_MAT.VENCIMENTOS_NOTA V2 WHERE V2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"
        "  JOIN KORVU_VEN.INVOICE I ON I.ID_INVOICE = NI.ID_INVOICE"
        "  JOIN KORVU_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = ?1 ORDER BY 1").arg(coluna), {a.value(0)});
    const QString texto = juntaDistintos(linhas, QStringLiteral(","), false).toString();
    return texto.left(limite);
}

// --- Functions outside the package ---

// The index's rate on a day: its latest rate on or before it; the national currency counts 1
// when it has none; null otherwise.
QVariant valorIndice(TEngine* db, const QVariantList& a)
{
    const QDate dia = diaPagar(a.value(1));
    const QVariant v = QueryValue(db, QStringLiteral("SELECT VALOR FROM KORVU_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = ?1"
                                                     "   AND SUBSTR(DATA, 1, 10) <= ?2 ORDER BY DATA DESC LIMIT 1"),
                                  {a.value(0), (dia.isValid() ? dia : DataServidorBanco(db)).toString(Qt::ISODate)});
    if (!v.isNull())
        return v.toDouble();
    const QVariant nacional = QueryValue(db, QStringLiteral("SELECT MOEDA_NACIONAL FROM KORVU.CONFIG_KORVU"));
    if (!a.value(0).isNull() && !nacional.isNull() && a.value(0).toLongLong() == nacional.toLongLong())
        return 1.0;
    return {};
}

// The supplier's state: 'B' when blocked, else its SITUACAO ('A' active, 'I' inactive); null
// for a supplier that does not exist.
QVariant situacaoFornecedor(TEngine* db, const QVariantList& a)
{
    const QList<QVariantList> r = QueryRows(db, QStringLiteral("SELECT NVL(BLOQUEADO, 0), NVL(SITUACAO, 'A') FROM KORVU_MAT.FORNECEDOR"
                                                              " WHERE CODIGO_FORNECEDOR = ?1"), {a.value(0)});
    if (r.isEmpty())
        return {};
    return r.constFirst().value(0).toInt() == 1 ? QStringLiteral("B") : r.constFirst().value(1).toString();
}

// 1 when the session's user may work with the company.
QVariant permissaoEmpresa(TEngine* db, const QVariantList& a)
{
    return QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = ?1"), {a.value(0)}).toLongLong() > 0
               ? 1 : 0;
}

QString digitosPagar(const QVariant& v)
{
    QString d;
    for (QChar c : textoPagar(v))
        if (c.isDigit())
            d += c;
    return d;
}

// 99.999.999/9999-99; a text that is not 14 digits comes back as it was.
QVariant formataCnpj(TEngine*, const QVariantList& a)
{
    const QString d = digitosPagar(a.value(0));
    if (d.size() != 14)
        return textoPagar(a.value(0));
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

// 999.999.999-99; a text that is not 11 digits comes back as it was.
QVariant formataCpf(TEngine*, const QVariantList& a)
{
    const QString d = digitosPagar(a.value(0));
    if (d.size() != 11)
        return textoPagar(a.value(0));
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

// A state registration of a company in São Paulo as 999.999.999.999; "ISENTO" and the other
// states' numbers as they are.
QVariant formataRgInscricao(TEngine*, const QVariantList& a)
{
    const QString d = digitosPagar(a.value(0));
    if (textoPagar(a.value(1)) == u"J" && textoPagar(a.value(2)).toUpper() == u"SP" && d.size() == 12)
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'.' + d.mid(9, 3);
    return textoPagar(a.value(0));
}

}  // namespace

qint64 DiasAtrasoPagar(const QDate& vencimento, const QDate& dia)
{
    if (!vencimento.isValid() || !dia.isValid())
        return 0;
    if (dia.dayOfWeek() == Qt::Monday && (vencimento == dia.addDays(-2) || vencimento == dia.addDays(-1)))
        return 0;
    return std::max<qint64>(vencimento.daysTo(dia), 0);
}

Currency ValorDevidoPagar(const TDevidoPagar& t, const QDate& dia)
{
    const Currency zero;
    Currency base = t.Aberto;
    if (DiasAtrasoPagar(t.Vencimento, dia) > 0) {
        const bool pagoComAtraso = DiasAtrasoPagar(t.Vencimento, t.UltimoPagamento) > 0;
        if (t.Multa > zero && !pagoComAtraso)
            base += t.Multa;
        const QDate inicio = pagoComAtraso ? t.UltimoPagamento : t.Vencimento;
        const qint64 dias = inicio.daysTo(dia);
        Currency principal = t.Valor - (t.Abatimento > zero ? t.Abatimento : zero);
        if (t.MoraDiaria > zero && dias > 0) {
            if (t.Aberto < principal && principal > zero)
                base += Currency::FromCents(Currency::DivideRounded(static_cast<__int128>(t.MoraDiaria.Raw()) * dias * t.Aberto.Raw(),
                                                                    static_cast<__int128>(principal.Raw()) * 100, RoundingMode::HalfAwayFromZero));
            else
                base += t.MoraDiaria * dias;
        }
    }
    if (t.ValorJuros > zero)
        base += t.ValorJuros;
    Currency desconto;
    if (t.DataDesconto.isValid() && t.DataDesconto >= dia && t.Desconto > zero) {
        if (t.DescontoPercentual) {
            desconto = t.Valor.PercentInCents(t.Desconto);
        } else {
            desconto = t.Desconto;
        }
    }
    Currency antecipacao;
    if (t.Vencimento.isValid() && t.Vencimento > dia && t.DescontoDiario > zero)
        antecipacao = t.DescontoDiario * dia.daysTo(t.Vencimento);
    if (t.Abatimento > zero)
        base -= desconto > zero ? desconto : antecipacao;
    else
        base -= desconto + antecipacao;
    return (base + t.TaxaBoleto).RoundTo(2);
}

void RegisterPkgTituloPagar(TEngine* db)
{
    const QString pkg = QStringLiteral("KORVU_FIN.PKG_TITULO_PAGAR.");
    DefineRoutine(db, pkg + QStringLiteral("LIBERACAOVENCIMENTOPAGAR"), 5, liberacaoVencimentoPagar);
    DefineRoutine(db, pkg + QStringLiteral("VALOR_ATUALIZADO"), 2, valorAtualizado);
    DefineRoutine(db, pkg + QStringLiteral("VALOR_ABERTO"), 2, valorAberto);
    DefineRoutine(db, pkg + QStringLiteral("VALOR_LIQUIDADO"), 3, valorLiquidado);
    DefineRoutine(db, pkg + QStringLiteral("VALOR_PAGO"), 2, valorPago);
    DefineRoutine(db, pkg + QStringLiteral("CONCATENA_NUMERO_TITULO"), 2, concatenaNumeroTitulo);
    DefineRoutine(db, pkg + QStringLiteral("CONCATENA_DATA_EMISSAO"), 2, concatenaDataEmissao);
    DefineRoutine(db, pkg + QStringLiteral("CONCATENA_DATA_VENCIMENTO"), 2, concatenaDataVencimento);
    DefineRoutine(db, pkg + QStringLiteral("CONCATENA_OBS_TITULO_RECIBO"), 2, concatenaObsTituloRecibo);
    DefineRoutine(db, pkg + QStringLiteral("CONCATENA_ORDEM_VENDA"), 2, concatenaOrdemVenda);
    DefineRoutine(db, pkg + QStringLiteral("ACRESCIMOS_RECIBO"), 1, acrescimosRecibo);
    DefineRoutine(db, pkg + QStringLiteral("DESCONTOS_RECIBO"), 1, descontosRecibo);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.VALOR_LIQUIDO_PAGAR"), 1, valorLiquidoPagar);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.VALOR_INDICE"), 2, valorIndice);
    DefineRoutine(db, QStringLiteral("KORVU_MAT.SITUACAO_FORNECEDOR"), 1, situacaoFornecedor);
    DefineRoutine(db, QStringLiteral("KORVU.PERMISSAO_EMPRESA"), 1, permissaoEmpresa);
    DefineRoutine(db, QStringLiteral("KORVU.FORMATA_CNPJ"), 1, formataCnpj);
    DefineRoutine(db, QStringLiteral("KORVU.FORMATA_CPF"), 1, formataCpf);
    DefineRoutine(db, QStringLiteral("KORVU.FORMATA_RG_INSCRICAO"), 3, formataRgInscricao);
}

}  // namespace suitedb
