// KORVU_FIN.PKG_PAGAMENTO_ELETRONICO: the derived columns behind the host's payment-file queries.
#include "suitedb/packages/Packages.h"

#include <QDate>

#include <string_view>

namespace suitedb {

namespace {

// 'YYYY-MM-DD...' with its eight digits (the date may still be invalid); false for any other text.
bool dataIso(std::string_view t, QDate& data)
{
    if (t.size() < 10 || t[4] != '-' || t[7] != '-')
        return false;
    int n[8];
    int k = 0;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        n[k++] = t[i] - '0';
    }
    data = QDate(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
    return true;
}

QDate asDate(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString t = v.toString().left(10);
    // 'YYYY-MM-DD...' as the database keeps dates, read without a format parser per row.
    QDate d;
    if (dataIso(t.toLatin1().toStdString(), d))
        return d;
    return QDate::fromString(t, Qt::ISODate);
}

// Days from the first due date to the payment date; 0 when either is missing. Paid on a
// Monday, a due date on the weekend before counts from that Monday.
qint64 diasEntre(QDate vencimento, const QDate& pagamento)
{
    if (!vencimento.isValid() || !pagamento.isValid())
        return 0;
    if (pagamento.dayOfWeek() == Qt::Monday) {
        const qint64 antes = vencimento.daysTo(pagamento);
        if ((vencimento.dayOfWeek() == Qt::Saturday && antes == 2) || (vencimento.dayOfWeek() == Qt::Sunday && antes == 1))
            vencimento = pagamento;
    }
    return vencimento.daysTo(pagamento);
}

QVariant diasAtraso(TEngine*, const QVariantList& a)
{
    return diasEntre(asDate(a.value(0)), asDate(a.value(1)));
}

// The ASCII digits of a text: the same whatever its other characters are.
std::string digitos(std::string_view t)
{
    std::string d;  // a CPF's or CNPJ's digits fit in the string itself
    for (const char c : t)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// CPF or CNPJ as the Pag-For detail carries it: every digit but the last two, right-filled
// with "0" to 13, then the last two (15 characters).
std::string cpfPagforDe(std::string_view valor)
{
    const std::string d = digitos(valor);
    if (d.size() < 2)
        return d;
    std::string corpo = d.substr(0, d.size() - 2);
    if (corpo.size() < 13)
        corpo.append(13 - corpo.size(), '0');
    return corpo + d.substr(d.size() - 2);
}

QVariant cpfPagfor(TEngine*, const QVariantList& a)
{
    if (a.value(0).isNull())
        return QVariant();
    return QString::fromStdString(cpfPagforDe(a.value(0).toString().toStdString()));
}

QVariant somenteDigitos(TEngine*, const QVariantList& a)
{
    if (a.value(0).isNull())
        return QVariant();
    return QString::fromStdString(digitos(a.value(0).toString().toStdString()));
}

// The payables query calls these on every row: the fast paths read the bytes of a text or a null
// as the engine holds them and leave every other value (numbers, dates not in ISO form) to the bodies.

bool diasAtrasoRapido(const TArgumentoRapido* argv, int, TResultadoRapido& r)
{
    QDate datas[2];
    for (int i = 0; i < 2; ++i) {
        if (argv[i].Tipo == TArgumentoRapido::TTipo::Nulo) {
            r.Tipo = TResultadoRapido::TTipo::Inteiro;
            r.Inteiro = 0;
            return true;
        }
        if (argv[i].Tipo != TArgumentoRapido::TTipo::Texto || !dataIso(argv[i].Texto, datas[i]))
            return false;
    }
    r.Tipo = TResultadoRapido::TTipo::Inteiro;
    r.Inteiro = diasEntre(datas[0], datas[1]);
    return true;
}

// A text routine of one argument: null for null, an empty result is null; false for a value
// that is not a text.
bool textoRapido(const TArgumentoRapido& v, TResultadoRapido& r, std::string (*rotina)(std::string_view))
{
    if (v.Tipo == TArgumentoRapido::TTipo::Nulo) {
        r.Tipo = TResultadoRapido::TTipo::Nulo;
        return true;
    }
    if (v.Tipo != TArgumentoRapido::TTipo::Texto)
        return false;
    r.Tipo = TResultadoRapido::TTipo::Texto;
    r.Texto = rotina(v.Texto);
    return true;
}

bool cpfPagforRapido(const TArgumentoRapido* argv, int, TResultadoRapido& r) { return textoRapido(argv[0], r, cpfPagforDe); }
bool somenteDigitosRapido(const TArgumentoRapido* argv, int, TResultadoRapido& r) { return textoRapido(argv[0], r, digitos); }

}  // namespace

void RegisterPkgPagamentoEletronico(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.DIAS_ATRASO"), 2, diasAtraso, diasAtrasoRapido);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.CPF_PAGFOR"), 1, cpfPagfor, cpfPagforRapido);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_PAGAMENTO_ELETRONICO.SOMENTE_DIGITOS"), 1, somenteDigitos,
                  somenteDigitosRapido);
}

}  // namespace suitedb
