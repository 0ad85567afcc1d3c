// KORVU_FIN.PKG_TITULO_RECEBER
#include "suitedb/packages/Packages.h"

#include "platform/core/Exception.h"
#include "suitedb/packages/NossoNumeroBanco.h"
#include "suitedb/packages/PkgFinanceiro.h"

#include <QDate>

namespace suitedb {

namespace {

// The printed number of a receivable: the title number, then the separator and the
// instalment. Without a separator or a format the call takes the company's
// (KORVU_FIN.PARAMETROS: SEPARADOR_SUFIXO_PARCELA, "-" when it has none, and
// FORMATO_SUFIXO_PARCELA); a format of zeros ("00") pads the instalment to its width. Without a
// number, the instalment alone.
QVariant formataNumeroTituloReceber(TEngine* db, const QVariantList& a)
{
    const QString numero = a.value(1).toString().trimmed();
    const QVariant parcela = a.value(2);
    QString separador = a.value(3).toString();
    QString formato = a.value(4).toString();
    if (parcela.isNull() || parcela.toString().trimmed().isEmpty())
        return numero;
    if (separador.isEmpty() || formato.isEmpty()) {
        const QVariantList p = QueryRow(db, QStringLiteral("SELECT SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA FROM KORVU_FIN.PARAMETROS"
                                                           " WHERE CODIGO_EMPRESA = ?1"), {a.value(0)});
        if (separador.isEmpty())
            separador = p.value(0).toString().isEmpty() ? QStringLiteral("-") : p.value(0).toString();
        if (formato.isEmpty())
            formato = p.value(1).toString();
    }
    QString texto = QString::number(parcela.toLongLong());
    if (!formato.isEmpty())
        texto = texto.rightJustified(formato.size(), u'0');
    // A number without a prefix is its instalment alone (1234 continues as 1235).
    return numero.isEmpty() ? texto : numero + separador + texto;
}

// A title keeps its nosso número; one without gets the next number of its bank (numbering
// 'B') or of its account ('C': the title's account, else the bank's default account), within the
// account's range, written in the bank's format (NossoNumeroBanco). A range used up, or a number
// the bank's format has no room for, is refused naming the account; nothing is drawn then.
QVariant geraNossoNumero(TEngine* db, const QVariantList& a)
{
    const QVariant seq = a.value(0);
    const QVariantList t = QueryRow(db, QStringLiteral(
        "SELECT T.NUMERO_TITULO_BANCO, T.CODIGO_BANCO, NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE),"
        " NVL(B.TIPO_NUMERACAO_BOLETO, 'B'), T.BANCO_CORRESPONDENTE, T.DATA_EMISSAO, T.DATA_VENCIMENTO,"
        " NVL(E.COBRANCA_REGISTRADA, 1), NVL(E.TIPO_IDENTIFICADOR_BOLETO, 4)"
        " FROM KORVU_FIN.TITULO_RECEBER T LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
        " LEFT JOIN KORVU_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1"), {seq});
    if (!t.value(0).toString().trimmed().isEmpty())
        return {};
    const QVariant banco = t.value(1);
    if (banco.isNull())
        throw Exception(QStringLiteral("O título %1 não tem banco: não há nosso número a gerar.").arg(seq.toString()));
    const QVariant conta = t.value(2);
    const bool porConta = t.value(3).toString() == u"C";
    if (porConta && conta.isNull())
        throw Exception(QStringLiteral("O título %1 não tem conta corrente para numerar o boleto.").arg(seq.toString()));
    const QVariantList c = QueryRow(db, QStringLiteral(
        "SELECT NUMERO_CONTA, DIGITO_CONTA, NOME, CODIGO_EMPRESA_BANCO, PREFIXO_BOLETO, CODIGO_CEDENTE, NOSSO_NUMERO_INI,"
        " NOSSO_NUMERO_FIM FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = ?1"), {conta});

    TDadosNossoNumero d;
    d.Banco = banco.toInt();
    d.BancoCorrespondente = t.value(4).isNull() ? QString() : QString::number(t.value(4).toLongLong());
    d.Convenio = c.value(3).toString();
    d.Prefixo = c.value(4).toString();
    d.CodigoCedente = c.value(5).toString();
    d.CobrancaRegistrada = t.value(7).toInt();
    d.TipoIdentificador = t.value(8).toInt();
    d.Emissao = DataDe(t.value(5));
    if (!d.Emissao.isValid())
        d.Emissao = DataServidorBanco(db);
    d.Vencimento = DataDe(t.value(6));

    const QString nomeConta = QStringLiteral("%1-%2 (%3)").arg(c.value(0).toString(), c.value(1).toString(), c.value(2).toString());
    const QString contador = porConta ? QStringLiteral("SELECT NVL(NUMERO_BOLETO, 0) FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = ?1")
                                      : QStringLiteral("SELECT NVL(NUMERO_BOLETO, 0) FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = ?1");
    qint64 proximo = QueryValue(db, contador, {porConta ? conta : banco}).toLongLong() + 1;
    // A range that begins above the counter starts at its first number.
    if (!c.value(6).isNull() && proximo < c.value(6).toLongLong())
        proximo = c.value(6).toLongLong();
    if (!c.value(7).isNull() && proximo > c.value(7).toLongLong())
        throw Exception(QStringLiteral("A faixa de nosso número da conta corrente %1 do banco %2 acabou: o próximo número seria %3 e o "
                                       "último da faixa é %4. Peça ao banco uma nova faixa e informe-a no cadastro da conta.")
                            .arg(nomeConta, banco.toString(), QString::number(proximo), QString::number(c.value(7).toLongLong())));
    const int largura = LarguraSequenciaNossoNumero(d);
    if (largura > 0 && QString::number(proximo).size() > largura)
        throw Exception(QStringLiteral("O nosso número %1 da conta corrente %2 não cabe nos %3 dígitos que o banco %4 lê: a faixa da "
                                       "conta passa do que o banco numera. Corrija a faixa no cadastro da conta.")
                            .arg(QString::number(proximo), nomeConta, QString::number(largura), banco.toString()));
    const QString nossoNumero = MontaNossoNumero(d, proximo);
    if (porConta)
        ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = ?1 WHERE SEQUENCIAL_CONTA_CORRENTE = ?2"), {proximo, conta});
    else
        ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.BANCO SET NUMERO_BOLETO = ?1 WHERE CODIGO_BANCO = ?2"), {proximo, banco});
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = ?1 WHERE SEQUENCIAL_TITULO_RECEBER = ?2"),
                  {nossoNumero, seq});
    return {};
}

// What the value routines read of a title, in one query.
struct TTituloValores {
    bool existe = false;
    Currency valor, abatimento, multa, moraDiaria, multaEspecie;
    bool multaInformada = false;
    QDate baixa, vencimento;
    QVariant empresa, indice;
};

struct TChaveTitulo {
    QVariant seq;
    bool operator==(const TChaveTitulo& o) const { return MesmoValor(seq, o.seq); }
};

TTituloValores leTituloDoBanco(TEngine* db, const QVariant& seq)
{
    const QVariantList r = QueryRow(db, QStringLiteral(
        "SELECT T.VALOR, T.ABATIMENTO, T.MULTA, T.MORA_DIARIA, E.MULTA, T.DATA_BAIXA, T.DATA_VENCIMENTO,"
        " IFNULL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA), T.CODIGO_INDICE"
        " FROM KORVU_FIN.TITULO_RECEBER T LEFT JOIN KORVU_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1"), {seq});
    TTituloValores t;
    if (r.isEmpty())
        return t;
    t.existe = true;
    t.valor = ValorMonetario(r.value(0));
    t.abatimento = ValorMonetario(r.value(1));
    t.multaInformada = !r.value(2).isNull();
    t.multa = ValorMonetario(r.value(2));
    t.moraDiaria = ValorMonetario(r.value(3));
    t.multaEspecie = ValorMonetario(r.value(4));
    t.baixa = DataDe(r.value(5));
    t.vencimento = DataDe(r.value(6));
    t.empresa = r.value(7);
    t.indice = r.value(8);
    return t;
}

// A row of a list asks for its title's values in several routines: read once per reading.
TTituloValores leTitulo(TEngine* db, const QVariant& seq)
{
    thread_local TLidoNaLeitura<TChaveTitulo, TTituloValores> lido;
    return lido.Le(db, {seq}, [&] { return leTituloDoBanco(db, seq); });
}

// The day a value routine is asked about: the argument, or the server's date without one.
QDate dataBase(TEngine* db, const QVariantList& a, int posicao)
{
    const QDate d = DataDe(a.value(posicao));
    return d.isValid() ? d : DataServidorBanco(db);
}

// The settlement rows of a title up to a day, in national currency (what was received): the
// gross values settled by cancellation (type 'N') and by any other type, whether the title has
// any row at all, and the day of its last receipt (a row of any type but cancellation) up to the
// day, from which a later fine and interest are reckoned.
struct TLiquidacoes {
    Currency liquidado, cancelado;
    bool algumaLinha = false;
    QDate ultimoRecebimento;
};

struct TChaveLiquidacoes {
    QVariant seq;
    QDate ate;
    bool operator==(const TChaveLiquidacoes& o) const { return MesmoValor(seq, o.seq) && ate == o.ate; }
};

TLiquidacoes liquidacoesDoBanco(TEngine* db, const QVariant& seq, const QDate& ate)
{
    // The three kinds of settlement row in one statement: the value routines read them for every
    // title of a list.
    const QVariantList r = QueryRow(db, QStringLiteral(
        "SELECT COUNT(*),"
        " TOTAL(CASE WHEN SUBSTR(R.DATA, 1, 10) <= ?2 AND IFNULL(B.TIPO, '') <> 'N' THEN R.VALOR_BRUTO END),"
        " TOTAL(CASE WHEN SUBSTR(R.DATA, 1, 10) <= ?2 AND B.TIPO = 'N' THEN R.VALOR_BRUTO END),"
        " MAX(CASE WHEN SUBSTR(R.DATA, 1, 10) <= ?2 AND IFNULL(B.TIPO, '') <> 'N' THEN SUBSTR(R.DATA, 1, 10) END)"
        " FROM (SELECT DATA, VALOR_BRUTO, CODIGO_TIPO_BAIXA FROM KORVU_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = ?1"
        "       UNION ALL SELECT DATA, VALOR_BRUTO, CODIGO_TIPO_BAIXA FROM KORVU_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = ?1"
        "       UNION ALL SELECT DATA, VALOR_BRUTO, CODIGO_TIPO_BAIXA FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE"
        "        WHERE SEQUENCIAL_TITULO_RECEBER = ?1) R"
        " LEFT JOIN KORVU_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA"), {seq, ate.toString(Qt::ISODate)});
    TLiquidacoes l;
    l.algumaLinha = r.value(0).toLongLong() > 0;
    l.liquidado = ValorMonetario(r.value(1));
    l.cancelado = ValorMonetario(r.value(2));
    l.ultimoRecebimento = DataDe(r.value(3));
    return l;
}

// The open, updated, cancelled and settled values of one row read the same settlements.
TLiquidacoes liquidacoes(TEngine* db, const QVariant& seq, const QDate& ate)
{
    thread_local TLidoNaLeitura<TChaveLiquidacoes, TLiquidacoes> lido;
    return lido.Le(db, {seq, ate}, [&] { return liquidacoesDoBanco(db, seq, ate); });
}

// The title's value less its rebate in national currency at a day's rate.
Currency valorNacional(TEngine* db, const TTituloValores& t, const QDate& data)
{
    return (t.valor - t.abatimento) * TaxaConversao(db, t.indice, data);
}

// Settled value up to a day, in national currency: the settlement rows; a title marked settled
// without any row (as imported) counts as settled in full from its settlement date.
Currency liquidadoAte(TEngine* db, const QVariant& seq, const TTituloValores& t, const QDate& ate)
{
    const TLiquidacoes l = liquidacoes(db, seq, ate);
    if (!l.algumaLinha && t.baixa.isValid() && t.baixa <= ate)
        return valorNacional(db, t, t.baixa);
    return l.liquidado;
}

// Open value at a day, in national currency: the value less the rebate, the settled and the
// cancelled values; nothing once the title is settled.
Currency abertoAte(TEngine* db, const QVariant& seq, const TTituloValores& t, const QDate& ate)
{
    if (!t.existe || (t.baixa.isValid() && t.baixa <= ate))
        return Currency();
    const TLiquidacoes l = liquidacoes(db, seq, ate);
    const Currency aberto = valorNacional(db, t, ate) - l.liquidado - l.cancelado;
    return aberto > Currency() ? aberto : Currency();
}

QString configuracao(TEngine* db, const char* coluna)
{
    return QueryValue(db, QStringLiteral("SELECT UPPER(TRIM(%1)) FROM KORVU.CONFIG_KORVU").arg(QLatin1String(coluna))).toString();
}

// Days late at a day: none up to the due date moved to the company's next valid day; once past
// it, counted from the due date itself. Up to the due date itself no calendar is read: the moved
// date is never before it.
qint64 diasAtraso(TEngine* db, const TTituloValores& t, const QDate& data)
{
    if (!t.vencimento.isValid() || !data.isValid() || data <= t.vencimento)
        return 0;
    if (data <= VencimentoProrrogado(db, t.empresa, t.vencimento))
        return 0;
    return t.vencimento.daysTo(data);
}

// A day's charges of a title: its open value, the days it is late (0 up to the moved due date)
// and what a receipt already took. The charges come off a receipt first (Código Civil art. 354):
// a receipt after the moved due date took the fine, and the interest up to its day, with what
// its line booked as increases; so the fine is charged once, and the interest on what remains
// runs from the last receipt, not again from the due date.
struct TAtraso {
    Currency aberto;
    Currency principal;       // the value less the rebate at the day's rate: what the open value is a part of
    qint64 dias = 0;          // days late
    qint64 diasJuros = 0;     // days of interest: from the due date, or from the last receipt when it was late
    bool multaCobrada = false;  // a receipt after the moved due date took the fine
};

TAtraso atrasoEm(TEngine* db, const QVariant& seq, const TTituloValores& t, const QDate& data)
{
    TAtraso a;
    a.aberto = abertoAte(db, seq, t, data);
    if (a.aberto <= Currency())
        return a;
    a.dias = diasAtraso(db, t, data);
    if (a.dias <= 0)
        return a;
    a.principal = valorNacional(db, t, data);
    const QDate ultimo = liquidacoes(db, seq, data).ultimoRecebimento;
    a.multaCobrada = ultimo.isValid() && diasAtraso(db, t, ultimo) > 0;
    a.diasJuros = (a.multaCobrada ? ultimo : t.vencimento).daysTo(data);
    return a;
}

// The fine at a day on the open value: the title's MULTA read as MultaReceberEmPercentual says;
// a title without MULTA takes its charge species' percentage. None once a receipt took it.
Currency multaSobre(TEngine* db, const TTituloValores& t, const TAtraso& a)
{
    if (a.aberto <= Currency() || a.dias <= 0 || a.multaCobrada)
        return Currency();
    if (!t.multaInformada)
        return a.aberto.PercentInCents(t.multaEspecie);
    if (MultaReceberEmPercentual(configuracao(db, "CALCULO_MULTA")))
        return a.aberto.PercentInCents(t.multa);
    return t.multa.RoundTo(2);
}

// The interest at a day: MORA_DIARIA read as MoraReceberEmPercentual says (a percentage of the
// open value per day, or an amount per day of the whole title, of which what is still open bears
// its part), times the days of interest; rounded once to cents.
Currency moraSobre(TEngine* db, const TTituloValores& t, const TAtraso& a)
{
    if (a.aberto <= Currency() || a.diasJuros <= 0)
        return Currency();
    if (MoraReceberEmPercentual(configuracao(db, "CALCULO_MORA")))
        return a.aberto.PercentInCents(t.moraDiaria, a.diasJuros);
    if (a.aberto < a.principal)
        return Currency::FromCents(Currency::DivideRounded(static_cast<__int128>(t.moraDiaria.Raw()) * a.diasJuros * a.aberto.Raw(),
                                                           static_cast<__int128>(a.principal.Raw()) * 100, RoundingMode::HalfAwayFromZero));
    return (t.moraDiaria * a.diasJuros).RoundTo(2);
}

QVariant valorAberto(TEngine* db, const QVariantList& a)
{
    const QVariant seq = a.value(0);
    return ResultadoMonetario(abertoAte(db, seq, leTitulo(db, seq), dataBase(db, a, 1)));
}

QVariant valorMulta(TEngine* db, const QVariantList& a)
{
    const QVariant seq = a.value(0);
    const TTituloValores t = leTitulo(db, seq);
    return ResultadoMonetario(multaSobre(db, t, atrasoEm(db, seq, t, dataBase(db, a, 1))));
}

QVariant valorMora(TEngine* db, const QVariantList& a)
{
    const QVariant seq = a.value(0);
    const TTituloValores t = leTitulo(db, seq);
    return ResultadoMonetario(moraSobre(db, t, atrasoEm(db, seq, t, dataBase(db, a, 1))));
}

// Updated value at a day (the server's date without one): open value, fine and interest, the open
// value and the days late worked out once.
QVariant valorAtualizado(TEngine* db, const QVariantList& a)
{
    const QVariant seq = a.value(0);
    const TTituloValores t = leTitulo(db, seq);
    const TAtraso atraso = atrasoEm(db, seq, t, dataBase(db, a, 1));
    return ResultadoMonetario(atraso.aberto + multaSobre(db, t, atraso) + moraSobre(db, t, atraso));
}

QVariant valorCancelado(TEngine* db, const QVariantList& a)
{
    return ResultadoMonetario(liquidacoes(db, a.value(0), DataServidorBanco(db)).cancelado);
}

// Settled value up to a day (the server's date without one) in the asked index: the national
// amounts received, divided by the index's rate of the day.
QVariant valorLiquidado(TEngine* db, const QVariantList& a)
{
    const QVariant seq = a.value(0);
    const TTituloValores t = leTitulo(db, seq);
    if (!t.existe)
        return ResultadoMonetario(Currency());
    const QDate ate = dataBase(db, a, 1);
    const Currency nacional = liquidadoAte(db, seq, t, ate);
    const QVariant indice = a.value(2).isNull() ? t.indice : a.value(2);
    return ResultadoMonetario(nacional / TaxaConversao(db, indice, ate));
}

// 1 when one of the title's instructions withdraws it from the bank.
QVariant possuiRetiradaBanco(TEngine* db, const QVariantList& a)
{
    return QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.INSTRUCAO_TITULO IT JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC"
                                         " ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO"
                                         " WHERE IT.SEQUENCIAL_TITULO_RECEBER = ?1 AND IC.RETIRADA_BANCO = 1"),
                      {a.value(0)}).toInt() > 0
               ? 1
               : 0;
}

// The settlement transaction of the title for a kind of settlement (TIPO of TIPO_BAIXA): the
// latest one made; none when the title had no settlement of that kind under a transaction.
QVariant codigoTransacao(TEngine* db, const QVariantList& a)
{
    return QueryValue(db, QStringLiteral("SELECT E.ID_TRANSACAO_TIPO_BAIXA FROM KORVU_FIN.TRANSACAO_BAIXAS_EFETUADAS E"
                                         " JOIN KORVU_FIN.TRANSACAO_TIPO_BAIXA T ON T.ID_TRANSACAO_TIPO_BAIXA = E.ID_TRANSACAO_TIPO_BAIXA"
                                         " WHERE E.SEQUENCIAL_TITULO_RECEBER = ?1 AND T.TIPO = ?2"
                                         " ORDER BY E.DATA DESC, E.ID_TRANSACAO_BAIXAS_EFETUADAS DESC LIMIT 1"),
                      {a.value(0), a.value(1)});
}

// The portfolio a title is collected in now: its charge species'.
QVariant carteiraAtual(TEngine* db, const QVariantList& a)
{
    return QueryValue(db, QStringLiteral("SELECT E.CODIGO_CARTEIRA FROM KORVU_FIN.TITULO_RECEBER T"
                                         " JOIN KORVU_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
                                         " WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1"),
                      {a.value(0)});
}

// Instalment of the title (1 when it has none).
QVariant parcela(TEngine* db, const QVariantList& a)
{
    const QVariant p = QueryValue(db, QStringLiteral("SELECT PARCELA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1"), {a.value(0)});
    return p.isNull() ? QVariant(1) : p;
}

// PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(p_id_serasa_pefin_item): a receivable title for the
// item's boleto: the customer, ledger account, bank and account of the first title the item
// communicates, the item's company, number, charge species, due date and value; its key is left in
// the item's SEQUENCIAL_TITULO_GERADO and answered.
QVariant geraBoletoPefin(TEngine* db, const QVariantList& a)
{
    const QVariant item = a.value(0);
    const QVariant origem = QueryValue(db, QStringLiteral(
        "SELECT COALESCE((SELECT MIN(D.SEQUENCIAL_TITULO_RECEBER) FROM KORVU_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D WHERE D.ID_SERASA_PEFIN_ITEM = I.ID_SERASA_PEFIN_ITEM),"
        " I.SEQUENCIAL_TITULO_RECEBER) FROM KORVU_FIN.SERASA_PEFIN_ITEM I WHERE I.ID_SERASA_PEFIN_ITEM = ?1"), {item});
    if (origem.isNull())
        throw Exception(QStringLiteral("O item PEFIN %1 não tem título.").arg(item.toString()));
    const QVariant novo = QueryValue(db, QStringLiteral("SELECT korvu_nextval('SQ_TITULO_RECEBER')"));
    ExecStatement(db, QStringLiteral(
        "INSERT INTO KORVU_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE,"
        " CODIGO_REPRESENTANTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_EMPENHO,"
        " ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_INDICE, SITUACAO_APROVACAO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM)"
        " SELECT ?1, COALESCE(I.CODIGO_EMPRESA, T.CODIGO_EMPRESA), T.CODIGO_EMPRESA_LOCAL, T.CODIGO_CLIENTE, T.CODIGO_REPRESENTANTE,"
        " COALESCE(I.NUMERO_TITULO, T.NUMERO_TITULO), DATE(korvu_sysdate()),"
        " COALESCE(DATE(I.DATA_VENCIMENTO), DATE(I.DATA_BASE), T.DATA_VENCIMENTO), COALESCE(DATE(I.DATA_VENCIMENTO), DATE(I.DATA_BASE), T.DATA_VENCIMENTO),"
        " COALESCE(I.VALOR_BOLETO, T.VALOR), T.CODIGO_EMPENHO, COALESCE(I.ID_ESPECIE_COBRANCA, T.ID_ESPECIE_COBRANCA), T.CODIGO_BANCO,"
        " T.SEQUENCIAL_CONTA_CORRENTE, T.CODIGO_INDICE, 'A', T.SEQUENCIAL_ESPECIE_TITULO, 'D'"
        "  FROM KORVU_FIN.SERASA_PEFIN_ITEM I, KORVU_FIN.TITULO_RECEBER T"
        " WHERE I.ID_SERASA_PEFIN_ITEM = ?2 AND T.SEQUENCIAL_TITULO_RECEBER = ?3"),
        {novo, item, origem});
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = ?1 WHERE ID_SERASA_PEFIN_ITEM = ?2"),
                  {novo, item});
    return novo;
}

// KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO(p_id_devolucao_pedido, p_sequencial_instrucao_receber):
// links a collection instruction to the goods return that gave it.
QVariant relacionaInstrucao(TEngine* db, const QVariantList& a)
{
    if (QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = ?1"), {a.value(1)}).toInt() == 0)
        throw Exception(QStringLiteral("A instrução %1 não existe.").arg(a.value(1).toString()));
    ExecStatement(db, QStringLiteral("INSERT OR IGNORE INTO KORVU_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_INSTRUCAO_RECEBER)"
                                     " VALUES (?1, ?2)"),
                  {a.value(0), a.value(1)});
    return {};
}

}  // namespace

void RegisterPkgTituloReceber(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO"), 2, relacionaInstrucao);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN"), 1, geraBoletoPefin);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER"), 5,
                  formataNumeroTituloReceber);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO"), 1, geraNossoNumero);
    // The value routines take the title's key and, optionally, the day (the server's date
    // without one).
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"), -1, valorAberto);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"), -1, valorAtualizado);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MULTA"), -1, valorMulta);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MORA"), -1, valorMora);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO"), 1, valorCancelado);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO"), 3, valorLiquidado);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO"), 1, possuiRetiradaBanco);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO"), 2, codigoTransacao);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PARCELA"), 1, parcela);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.CARTEIRA_ATUAL"), 1, carteiraAtual);
}

}  // namespace suitedb
