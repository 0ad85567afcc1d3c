// Sequences (SQ_...): NEXTVAL and CURRVAL over the table KORVU.SEQUENCIA.
#include "platform/core/Exception.h"
#include "platform/data/TEngine.h"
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

void AvancaSequencia(TEngine* db, const QString& sequencia, qint64 minimo)
{
    const QString nome = bareName(sequencia);
    if (db->Kind() != u"postgresql") {
        if (QueryRow(db, QStringLiteral("SELECT VALOR FROM KORVU.SEQUENCIA WHERE NOME = ?1"), {nome}).isEmpty())
            throw Exception(QStringLiteral("ORA-02289: a sequência %1 não existe").arg(nome));
        ExecStatement(db, QStringLiteral("UPDATE KORVU.SEQUENCIA SET VALOR = ?2 WHERE NOME = ?1 AND VALOR < ?2"), {nome, minimo});
        return;
    }
    // The server's native sequence: its last value given, or the one before its start while none was.
    const QVariantList atual = QueryRow(db,
        QStringLiteral("SELECT COALESCE(last_value, start_value - 1) FROM pg_sequences WHERE schemaname = 'korvu' AND sequencename = ?1"),
        {nome.toLower()});
    if (atual.isEmpty())
        throw Exception(QStringLiteral("ORA-02289: a sequência %1 não existe").arg(nome));
    if (atual.value(0).toLongLong() < minimo)
        QueryValue(db, QStringLiteral("SELECT setval(?1::regclass, ?2::bigint, true)"), {QStringLiteral("korvu.") + nome.toLower(), minimo});
}

void RegisterSequences(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("korvu_nextval"), 1, nextval);
    DefineRoutine(db, QStringLiteral("korvu_currval"), 1, currval);
}

}  // namespace suitedb
