// Sequences (SQ_...): NEXTVAL and CURRVAL over the table KORVU.SEQUENCIA.
#include "platform/core/Exception.h"
#include "suitedb/Session.h"
#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

QString bareName(const QVariant& v)
{
    QString name = v.toString().trimmed().toUpper();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 ? name.mid(dot + 1) : name;
}

QVariant nextval(TEngine* db, const QVariantList& a)
{
    const QString name = bareName(a.value(0));
    const QVariant v = QueryValue(db,
        QStringLiteral("UPDATE KORVU.SEQUENCIA SET VALOR = VALOR + INCREMENTO WHERE NOME = ?1 RETURNING VALOR"), {name});
    if (v.isNull())
        throw Exception(QStringLiteral("ORA-02289: a sequência %1 não existe").arg(name));
    Session(db).currval.insert(name, v.toLongLong());
    return v;
}

QVariant currval(TEngine* db, const QVariantList& a)
{
    const QString name = bareName(a.value(0));
    const auto& values = Session(db).currval;
    const auto it = values.constFind(name);
    if (it == values.constEnd())
        throw Exception(QStringLiteral("ORA-08002: a sequência %1.CURRVAL ainda não foi definida nesta sessão").arg(name));
    return QVariant::fromValue(*it);
}

}  // namespace

void RegisterSequences(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("korvu_nextval"), 1, nextval);
    DefineRoutine(db, QStringLiteral("korvu_currval"), 1, currval);
}

}  // namespace suitedb
