// KORVU_FIN.PKG_TITULO_RECEBER
#include "suitedb/packages/Packages.h"

#include "platform/core/Exception.h"

#include <QDate>

namespace suitedb {

namespace {

// The printed number of a receivable: the title number, then the separator and the
// instalment. A format of zeros ("00") pads the instalment to its width.
QVariant formataNumeroTituloReceber(sqlite3*, const QVariantList& a)
{
    const QString numero = a.value(1).toString().trimmed();
    const QVariant parcela = a.value(2);
    const QString separador = a.value(3).toString();
    const QString formato = a.value(4).toString();
    if (parcela.isNull() || parcela.toString().trimmed().isEmpty())
        return numero;
    QString p = QString::number(parcela.toLongLong());
    if (!formato.isEmpty())
        p = p.rightJustified(formato.size(), u'0');
    return numero + separador + p;
}

// Whole cents of a money value read from a column (kept exact: no binary rounding survives).
qint64 centavos(const QVariant& v) { return v.isNull() ? 0 : qRound64(v.toDouble() * 100.0); }
QVariant reais(qint64 c) { return QString::number(c / 100) + u'.' + QString::number(qAbs(c) % 100).rightJustified(2, u'0'); }

// A title keeps its nosso número; one without gets the next number of its bank (numbering
// 'B') or of its account ('C': the title's account, else the bank's default account).
QVariant geraNossoNumero(sqlite3* db, const QVariantList& a)
{
    const QVariant seq = a.value(0);
    const QString atual = QueryValue(db, QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KORVU_FIN.TITULO_RECEBER"
                                                        " WHERE SEQUENCIAL_TITULO_RECEBER = ?1"), {seq}).toString().trimmed();
    if (!atual.isEmpty())
        return {};
    const QVariant banco = QueryValue(db, QStringLiteral("SELECT CODIGO_BANCO FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1"), {seq});
    if (banco.isNull())
        throw Exception(QStringLiteral("O título %1 não tem banco: não há nosso número a gerar.").arg(seq.toString()));
    const QString tipo = QueryValue(db, QStringLiteral("SELECT NVL(TIPO_NUMERACAO_BOLETO, 'B') FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = ?1"), {banco}).toString();
    qint64 proximo = 0;
    if (tipo == u"C") {
        const QVariant conta = QueryValue(db, QStringLiteral(
            "SELECT NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) FROM KORVU_FIN.TITULO_RECEBER T"
            " JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1"), {seq});
        if (conta.isNull())
            throw Exception(QStringLiteral("O título %1 não tem conta corrente para numerar o boleto.").arg(seq.toString()));
        proximo = QueryValue(db, QStringLiteral("SELECT NVL(NUMERO_BOLETO, 0) + 1 FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = ?1"), {conta}).toLongLong();
        ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = ?1 WHERE SEQUENCIAL_CONTA_CORRENTE = ?2"), {proximo, conta});
    } else {
        proximo = QueryValue(db, QStringLiteral("SELECT NVL(NUMERO_BOLETO, 0) + 1 FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = ?1"), {banco}).toLongLong();
        ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.BANCO SET NUMERO_BOLETO = ?1 WHERE CODIGO_BANCO = ?2"), {proximo, banco});
    }
    ExecStatement(db, QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = ?1 WHERE SEQUENCIAL_TITULO_RECEBER = ?2"),
                  {QString::number(proximo), seq});
    return {};
}

// Open value: the title's value less its abatement; nothing once settled.
qint64 abertoCentavos(sqlite3* db, const QVariant& seq)
{
    const QVariant baixa = QueryValue(db, QStringLiteral("SELECT DATA_BAIXA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1"), {seq});
    if (!baixa.isNull())
        return 0;
    return centavos(QueryValue(db, QStringLiteral("SELECT VALOR FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1"), {seq})) -
           centavos(QueryValue(db, QStringLiteral("SELECT NVL(ABATIMENTO, 0) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1"), {seq}));
}

QVariant valorAberto(sqlite3* db, const QVariantList& a) { return reais(abertoCentavos(db, a.value(0))); }

// Updated value at a date: the open value, and after the due date the species' fine on the
// title's value plus the daily interest amount for each day late.
QVariant valorAtualizado(sqlite3* db, const QVariantList& a)
{
    const QVariant seq = a.value(0);
    const qint64 aberto = abertoCentavos(db, seq);
    const QDate base = QDate::fromString(a.value(1).toString().left(10), Qt::ISODate);
    const QDate venc = QDate::fromString(QueryValue(db, QStringLiteral("SELECT DATA_VENCIMENTO FROM KORVU_FIN.TITULO_RECEBER"
                                                                       " WHERE SEQUENCIAL_TITULO_RECEBER = ?1"), {seq}).toString().left(10), Qt::ISODate);
    if (aberto <= 0 || !base.isValid() || !venc.isValid() || base <= venc)
        return reais(aberto);
    const qint64 dias = venc.daysTo(base);
    const qint64 mora = centavos(QueryValue(db, QStringLiteral("SELECT NVL(MORA_DIARIA, 0) FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1"), {seq}));
    const double multa = QueryValue(db, QStringLiteral("SELECT NVL(E.MULTA, 0) FROM KORVU_FIN.TITULO_RECEBER T JOIN KORVU_FIN.ESPECIE_COBRANCA E"
                                                       " ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA WHERE T.SEQUENCIAL_TITULO_RECEBER = ?1"), {seq}).toDouble();
    return reais(aberto + qRound64(aberto * multa / 100.0) + mora * dias);
}

// Instalment of the title (1 when it has none).
QVariant parcela(sqlite3* db, const QVariantList& a)
{
    const QVariant p = QueryValue(db, QStringLiteral("SELECT PARCELA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1"), {a.value(0)});
    return p.isNull() ? QVariant(1) : p;
}

}  // namespace

void RegisterPkgTituloReceber(sqlite3* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER"), 5,
                  formataNumeroTituloReceber);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO"), 1, geraNossoNumero);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO"), 2, valorAberto);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"), 2, valorAtualizado);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PARCELA"), 1, parcela);
}

}  // namespace suitedb
