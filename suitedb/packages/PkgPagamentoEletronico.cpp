// KORVU_FIN.PKG_PAGAMENTO_ELETRONICO: the derived columns behind the host's payment-file queries.
#include "suitedb/packages/Packages.h"

#include <QDate>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace suitedb {

namespace {

// The Julian day of a day of the calendar (QDate's numbering: a day's week day is its number
// modulo 7, plus one, from Monday); std::nullopt for a day the calendar does not have.
std::optional<qint64> diaJuliano(int ano, int mes, int dia)
{
    static constexpr int kDiasMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1 || dia > kDiasMes[mes - 1] + (mes == 2 && bissexto ? 1 : 0))
        return std::nullopt;
    const qint64 a = (14 - mes) / 12, y = ano + 4800 - a, m = mes + 12 * a - 3;
    return dia + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// 'YYYY-MM-DD...' with its eight digits: its day (none when the date is not one); false for any
// other text.
bool dataIso(std::string_view t, std::optional<qint64>& dia)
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
    dia = diaJuliano(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
    return true;
}

std::optional<qint64> asDate(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    const QString t = v.toString().left(10);
    // 'YYYY-MM-DD...' as the database keeps dates, read without a format parser per row.
    std::optional<qint64> dia;
    if (dataIso(t.toLatin1().toStdString(), dia))
        return dia;
    const QDate d = QDate::fromString(t, Qt::ISODate);
    return d.isValid() ? std::optional<qint64>(d.toJulianDay()) : std::nullopt;
}

// Days from the first due date to the payment date; 0 when either is missing. Paid on a
// Monday, a due date on the weekend before counts from that Monday.
qint64 diasEntre(std::optional<qint64> vencimento, std::optional<qint64> pagamento)
{
    if (!vencimento || !pagamento)
        return 0;
    const auto diaSemana = [](qint64 dia) { return int(dia % 7) + 1; };  // 1 Monday .. 7 Sunday
    if (diaSemana(*pagamento) == Qt::Monday) {
        const qint64 antes = *pagamento - *vencimento;
        if ((diaSemana(*vencimento) == Qt::Saturday && antes == 2) || (diaSemana(*vencimento) == Qt::Sunday && antes == 1))
            vencimento = pagamento;
    }
    return *pagamento - *vencimento;
}

QVariant diasAtraso(TEngine*, const QVariantList& a)
{
    return diasEntre(asDate(a.value(0)), asDate(a.value(1)));
}

// The ASCII digits of a text, into `saida` (room for `espaco`): their number, or -1 when they do
// not fit. The same whatever the text's other characters are.
int digitos(std::string_view t, char* saida, int espaco)
{
    int n = 0;
    for (const char c : t)
        if (c >= '0' && c <= '9') {
            if (n == espaco)
                return -1;
            saida[n++] = c;
        }
    return n;
}

// CPF or CNPJ as the Pag-For detail carries it: every digit but the last two, right-filled
// with "0" to 13, then the last two (15 characters). Its length, or -1 when it does not fit.
int cpfPagforDe(std::string_view valor, char* saida, int espaco)
{
    const int n = digitos(valor, saida, espaco);
    if (n < 2)
        return n;
    const int corpo = std::max(n - 2, 13);
    if (corpo + 2 > espaco)
        return -1;
    const char ultimos[2] = {saida[n - 2], saida[n - 1]};
    std::fill(saida + n - 2, saida + corpo, '0');
    saida[corpo] = ultimos[0];
    saida[corpo + 1] = ultimos[1];
    return corpo + 2;
}

// A text routine of one argument on its bytes, for the body of a value of any size.
QVariant textoDe(const QVariantList& a, int (*rotina)(std::string_view, char*, int))
{
    if (a.value(0).isNull())
        return QVariant();
    const std::string valor = a.value(0).toString().toStdString();
    std::string saida(valor.size() + 16, '\0');
    const int n = rotina(valor, saida.data(), int(saida.size()));
    return QString::fromLatin1(saida.data(), std::max(n, 0));
}

QVariant cpfPagfor(TEngine*, const QVariantList& a) { return textoDe(a, cpfPagforDe); }
QVariant somenteDigitos(TEngine*, const QVariantList& a) { return textoDe(a, digitos); }

// The payables query calls these on every row: the fast paths read the bytes of a text or a null
// as the engine holds them and leave every other value (numbers, dates not in ISO form) to the bodies.

bool diasAtrasoRapido(const TArgumentoRapido* argv, int, TResultadoRapido& r)
{
    std::optional<qint64> datas[2];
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
// that is not a text, or a result longer than the fast path holds.
bool textoRapido(const TArgumentoRapido& v, TResultadoRapido& r, int (*rotina)(std::string_view, char*, int))
{
    if (v.Tipo == TArgumentoRapido::TTipo::Nulo) {
        r.Tipo = TResultadoRapido::TTipo::Nulo;
        return true;
    }
    if (v.Tipo != TArgumentoRapido::TTipo::Texto)
        return false;
    r.Tipo = TResultadoRapido::TTipo::Texto;
    r.Tamanho = rotina(v.Texto, r.Texto, TResultadoRapido::kTexto);
    return r.Tamanho >= 0;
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
