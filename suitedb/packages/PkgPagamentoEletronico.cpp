// KORVU_FIN.PKG_PAGAMENTO_ELETRONICO: the derived columns behind the host's payment-file queries.
#include "suitedb/packages/Packages.h"

#include <QDate>

namespace suitedb {

namespace {

QDate asDate(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString t = v.toString();
    // 'YYYY-MM-DD...' as the database keeps dates, read without a format parser per row.
    if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-') {
        int n[8];
        int k = 0;
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                break;
            n[k++] = c - u'0';
        }
        if (k == 8)
            return QDate(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
    }
    return QDate::fromString(t.left(10), Qt::ISODate);
}

QString digits(const QString& s)
{
    QString d;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            d += c;
    return d;
}

// Days from the first due date to the payment date; 0 when either is missing. Paid on a
// Monday, a due date on the weekend before counts from that Monday.
QVariant diasAtraso(sqlite3*, const QVariantList& a)
{
    QDate vencimento = asDate(a.value(0));
    const QDate pagamento = asDate(a.value(1));
    if (!vencimento.isValid() || !pagamento.isValid())
        return 0;
    if (pagamento.dayOfWeek() == Qt::Monday) {
        const qint64 antes = vencimento.daysTo(pagamento);
        if ((vencimento.dayOfWeek() == Qt::Saturday && antes == 2) || (vencimento.dayOfWeek() == Qt::Sunday && antes == 1))
            vencimento = pagamento;
    }
    return qint64(vencimento.daysTo(pagamento));
}

// CPF or CNPJ as the Pag-For detail carries it: every digit but the last two, right-filled
// with "0" to 13, then the last two (15 characters).
QVariant cpfPagfor(sqlite3*, const QVariantList& a)
{
    if (a.value(0).isNull())
        return QVariant();
    const QString d = digits(a.value(0).toString());
    if (d.size() < 2)
        return d;
    QString corpo = d.left(d.size() - 2);
    while (corpo.size() < 13)
        corpo += u'0';
    return corpo + d.right(2);
}

QVariant somenteDigitos(sqlite3*, const QVariantList& a)
{
    if (a.value(0).isNull())
        return QVariant();
    return digits(a.value(0).toString());
}

}  // namespace

void RegisterPkgPagamentoEletronico(sqlite3* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO"), 2, diasAtraso);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR"), 1, cpfPagfor);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.SOMENTE_DIGITOS"), 1, somenteDigitos);
}

}  // namespace suitedb
