/*
 * Keeps the named parameters of an SQL statement and finds their names in its text. ParseSQL
 * rebuilds the list from what NamesInSQL finds, and the typed getters lean on TField's
 * conversions, so nulls and unreadable texts behave as they do there. Names match without regard
 * to case throughout.
 */
#include "platform/data/TParams.h"

#include "platform/core/Exception.h"
#include "platform/data/TField.h"
#include "platform/data/TrechoSql.h"

QString TParam::AsString() const { return TField::VariantToString(Value, ftUnknown); }
int TParam::AsInteger() const { return int(TField::VariantToDouble(Value)); }
double TParam::AsFloat() const { return TField::VariantToDouble(Value); }
Currency TParam::AsCurrency() const { return TField::VariantToCurrency(Value); }
QDateTime TParam::AsDateTime() const { return TField::VariantToDateTime(Value); }

TParams::TParams(const TParams& other)
{
    *this = other;
}

TParams& TParams::operator=(const TParams& other)
{
    // Each parameter is cloned, since copying the list would share the pointers and a value set in
    // one copy would show in the other. Without the self test, clear() would empty the source.
    if (this != &other) {
        items_.clear();
        for (const auto& p : other.items_)
            items_.append(std::make_shared<TParam>(*p));
    }
    return *this;
}

TParam* TParams::FindParam(const QString& name) const
{
    for (const auto& p : items_)
        if (p->Name.compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const
{
    if (TParam* p = FindParam(name))
        return *p;
    throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

TParam& TParams::CreateParam(const QString& name)
{
    if (TParam* p = FindParam(name))
        return *p;
    // The list holds pointers, so references handed out earlier stay valid as it grows.
    items_.append(std::make_shared<TParam>(name));
    return *items_.last();
}

QStringList TParams::NamesInSQL(const QString& sql)
{
    QStringList names;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto isIdent = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; };
    while (i < n) {
        const QChar c = sql[i];
        if (const qsizetype fim = TrechoSql::Fim(sql, i); fim > i) {
            i = fim;
        } else if (c == u':') {
            // Both characters are skipped together; otherwise the second colon of "x::text" would
            // start a parameter named text.
            if (i + 1 < n && (sql[i + 1] == u':' || sql[i + 1] == u'=')) {
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isIdent(sql[j]))
                ++j;
            if (j > i + 1) {
                const QString name = sql.mid(i + 1, j - i - 1);
                bool seen = false;
                for (const QString& s : names)
                    if (s.compare(name, Qt::CaseInsensitive) == 0)
                        seen = true;
                if (!seen)
                    names << name;
            }
            // j is at least i + 1, so a lone colon still moves the scan forward.
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}

void TParams::ParseSQL(const QString& sql)
{
    QList<std::shared_ptr<TParam>> next;
    for (const QString& name : NamesInSQL(sql)) {
        std::shared_ptr<TParam> keep;
        for (const auto& p : items_)
            if (p->Name.compare(name, Qt::CaseInsensitive) == 0)
                keep = p;
        // A name that stays keeps its very object, with value and type, so pointers to it survive
        // the rebuild.
        next.append(keep ? keep : std::make_shared<TParam>(name));
    }
    items_ = next;
}
