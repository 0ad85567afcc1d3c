// KORVU_FIN.VALOR_TITULO_LUCRO_PERDA, KORVU_FIN.PKG_FINANCEIRO and the user's rights on collection
// instructions and settlement types.
#include "suitedb/packages/PkgFinanceiro.h"

#include "platform/core/Exception.h"
#include "platform/data/TEngine.h"
#include "suitedb/packages/Packages.h"

namespace suitedb {

// Converts loosely typed column values to money and dates and builds the finance rules on top of
// them: index rates, due dates moved to working days, the value of a title after a gain or loss,
// and user permissions. The registered routines are thin: they unpack positional arguments, call
// the shared functions and pass money and dates back through ResultadoMonetario and ResultadoData,
// so rounding happens once, at the end. The only state kept between calls is the per-thread store
// of rates in TaxaConversao.
Currency ValorMonetario(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return Currency();
    // Whole numbers are scaled as integers without passing through a double, which could not hold
    // every digit of a value above 2^53.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return Currency::FromRaw(v.toLongLong() * Currency::Scale);
    // Text is parsed with a decimal point whatever the locale: "12.50" is read, while "12,50" or
    // blank text throws. Only a real null counts as zero.
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw Exception(QStringLiteral("Valor numérico inválido: \"%1\"").arg(v.toString()));
        return Currency::FromDouble(d);
    }
    return Currency::FromDouble(v.toDouble());
}

// Any text other than METODO_C, even an empty one, means a percentage here.
// MoraReceberEmPercentual tests the other way round, so the same empty setting there means an
// amount.
bool MultaReceberEmPercentual(const QString& calculoMulta) { return calculoMulta.trimmed().toUpper() != u"METODO_C"; }

bool MoraReceberEmPercentual(const QString& calculoMora) { return calculoMora.trimmed().toUpper() == u"METODO_C"; }

// Rounds to two places before leaving Currency, so 10.4567 is returned as 10.46.
QVariant ResultadoMonetario(Currency valor) { return valor.RoundTo(2).ToDouble(); }

QDate DataDe(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Cutting to ten characters drops a time part: "2024-03-15 10:20:00" gives 2024-03-15. Text in
    // another layout gives an invalid date, not an error.
    return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

// An invalid date becomes null, and the ISO text can be read back by DataDe.
QVariant ResultadoData(const QDate& d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); }

QDate DataServidorBanco(TEngine* db) { return db->Now().date(); }

namespace {

bool ehMoedaNacional(TEngine* db, const QVariant& indice)
{
    const QVariant nacional = QueryValue(db, QStringLiteral("SELECT MOEDA_NACIONAL FROM KORVU.CONFIG_KORVU"));
    // A null index counts as national currency. When the configuration names no currency, index 1
    // takes that role.
    return indice.isNull() || (nacional.isNull() ? indice.toLongLong() == 1 : nacional.toLongLong() == indice.toLongLong());
}

// Key under which TaxaConversao keeps a rate. Two invalid dates compare equal, so undated requests
// for one index share an entry.
struct TChaveTaxa {
    QVariant indice;
    QDate data;
    bool operator==(const TChaveTaxa& o) const { return MesmoValor(indice, o.indice) && data == o.data; }
};

Currency taxaDoBanco(TEngine* db, const QVariant& indice, const QDate& data)
{
    if (ehMoedaNacional(db, indice))
        return Currency(1);
    // ISO dates sort as text, so the comparison needs no date conversion. With rates dated
    // 2024-03-01 and 2024-03-08, a request for 2024-03-05 takes the first. An invalid date becomes
    // 9999-12-31 and so takes the latest rate.
    const QVariant taxa = QueryValue(db, QStringLiteral("SELECT VALOR FROM KORVU_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = ?1"
                                                        " AND SUBSTR(DATA, 1, 10) <= ?2 ORDER BY DATA DESC LIMIT 1"),
                                     {indice, (data.isValid() ? data : QDate(9999, 12, 31)).toString(Qt::ISODate)});
    const Currency t = ValorMonetario(taxa);
    // A zero or negative rate is treated like a missing one; the search does not go back to an
    // earlier positive rate.
    return t > Currency() ? t : Currency(1);
}

}  // namespace

// The values of one row of a list convert at the same rate: read once per reading.
Currency TaxaConversao(TEngine* db, const QVariant& indice, const QDate& data)
{
    // The store outlives the call and belongs to one thread. The key does not name the connection,
    // so db is passed beside it.
    thread_local TLidoNaLeitura<TChaveTaxa, Currency> lido;
    return lido.Le(db, {indice, data}, [&] { return taxaDoBanco(db, indice, data); });
}

QDate VencimentoProrrogado(TEngine* db, const QVariant& empresa, const QDate& vencimento)
{
    QDate d = vencimento;
    if (!d.isValid())
        return d;
    // A year of holidays in a row is a broken calendar, not a due date.
    for (int i = 0; i < 366; ++i) {
        // Qt numbers Saturday 6 and Sunday 7. Saturday 2024-03-16 moves to Monday 18, or to
        // Tuesday 19 if that Monday is a holiday.
        const bool fimDeSemana = d.dayOfWeek() >= 6;
        // Weekends skip the query. A holiday without a company applies to all of them; with a null
        // company only those general holidays count.
        const bool feriado = !fimDeSemana
                             && QueryValue(db, QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.FERIADO WHERE SUBSTR(DATA, 1, 10) = ?1"
                                                              " AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = ?2)"),
                                           {d.toString(Qt::ISODate), empresa}).toInt() > 0;
        if (!fimDeSemana && !feriado)
            return d;
        d = d.addDays(1);
    }
    throw Exception(QStringLiteral("Não há dia útil no ano seguinte a %1 para a empresa %2.")
                        .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy")), empresa.toString()));
}

namespace {

// The value of a title in national currency after an exchange gain or loss: the recorded
// value once the gain or loss is dated on or before the day; before, the face value at the
// index's conversion rate of the day.
QVariant valorTituloLucroPerda(TEngine* db, const QVariantList& a)
{
    const QVariantList t = QueryRow(db, QStringLiteral("SELECT VALOR, CODIGO_INDICE, DATA_LUCRO_PERDA, VALOR_LUCRO_PERDA"
                                                       " FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ?1"),
                                    {a.value(0)});
    if (t.isEmpty())
        return {};
    const QDate data = DataDe(a.value(1));
    const QDate dataLucroPerda = DataDe(t.value(2));
    // With either date invalid the recorded value is not used. A face value of 100 at a rate of
    // 5.20 then gives 520.00.
    if (dataLucroPerda.isValid() && data.isValid() && dataLucroPerda <= data)
        return ResultadoMonetario(ValorMonetario(t.value(3)));
    return ResultadoMonetario(ValorMonetario(t.value(0)) * TaxaConversao(db, t.value(1), data));
}

QVariant vencimentoProrrogado(TEngine* db, const QVariantList& a)
{
    return ResultadoData(VencimentoProrrogado(db, a.value(0), DataDe(a.value(1))));
}

// 1 when the session's user (or '*') has a row for the code in the permission table.
int permitido(TEngine* db, const char* tabela, const char* coluna, const QVariant& codigo)
{
    // Table and column names cannot be bound as parameters, so they are spliced in and must stay
    // literals from the callers; the code is bound. korvu_user() is defined by RegisterPkgKorvu,
    // which must have run on this connection before the query does.
    return QueryValue(db,
               QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?1 AND (NOME_USUARIO = '*' OR UPPER(NOME_USUARIO) = UPPER(korvu_user()))")
                   .arg(QLatin1String(tabela), QLatin1String(coluna)),
               {codigo})
                   .toInt()
               > 0
           ? 1
           : 0;
}

QVariant permissaoInstrucao(TEngine* db, const QVariantList& a)
{
    return permitido(db, "KORVU_FIN.PERMISSAO_INSTRUCAO_COBRANCA", "CODIGO_INSTRUCAO", a.value(0));
}

QVariant permissaoTipoBaixa(TEngine* db, const QVariantList& a)
{
    return permitido(db, "KORVU_FIN.PERMISSAO_TIPO_BAIXA", "CODIGO_TIPO_BAIXA", a.value(0));
}

}  // namespace

void RegisterPkgFinanceiro(TEngine* db)
{
    // The number is the argument count and must agree with the positions the routine reads from
    // its list.
    DefineRoutine(db, QStringLiteral("KORVU_FIN.VALOR_TITULO_LUCRO_PERDA"), 2, valorTituloLucroPerda);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO"), 2, vencimentoProrrogado);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO"), 1, permissaoInstrucao);
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO"), 1, permissaoTipoBaixa);
}

}  // namespace suitedb
