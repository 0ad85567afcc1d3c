// Sequences (SQ_...): NEXTVAL and CURRVAL over the table KORVU.SEQUENCIA.
#include "platform/core/Exception.h"
#include "platform/data/TEngine.h"
#include "suitedb/Session.h"
#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

// Gives the key shared by SEQUENCIA and the session's currval map: " korvu.sq_x" becomes SQ_X, so
// CURRVAL finds what NEXTVAL stored under another spelling.
QString bareName(const QVariant& v)
{
    QString name = v.toString().trimmed().toUpper();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 ? name.mid(dot + 1) : name;
}

QVariant nextval(TEngine* db, const QVariantList& a)
{
    const QString name = bareName(a.value(0));
    // Increment and read are one statement, so the value returned is the one this call wrote:
    // VALOR 10 with INCREMENTO 5 gives 15.
    const QVariant v = QueryValue(db,
        QStringLiteral("UPDATE KORVU.SEQUENCIA SET VALOR = VALOR + INCREMENTO WHERE NOME = ?1 RETURNING VALOR"), {name});
    if (v.isNull())
        throw Exception(QStringLiteral("ORA-02289: a sequência %1 não existe").arg(name));
    // Stored only after the null check, so a failed NEXTVAL leaves the session's earlier CURRVAL
    // in place.
    Session(db).currval.insert(name, v.toLongLong());
    return v;
}

QVariant currval(TEngine* db, const QVariantList& a)
{
    const QString name = bareName(a.value(0));
    // Read from the session, not from the table, whose VALOR other sessions may have moved on.
    const auto& values = Session(db).currval;
    const auto it = values.constFind(name);
    if (it == values.constEnd())
        throw Exception(QStringLiteral("ORA-08002: a sequência %1.CURRVAL ainda não foi definida nesta sessão").arg(name));
    return QVariant::fromValue(*it);
}

// The embedded engine's sequence moved on (TEngine::AdvanceSequence): its row of KORVU.SEQUENCIA.
QVariant avanca(TEngine* db, const QVariantList& a)
{
    const QString name = bareName(a.value(0));
    // Checked apart because the UPDATE below also matches no row when VALOR is already high
    // enough, which is no error.
    if (QueryRow(db, QStringLiteral("SELECT VALOR FROM KORVU.SEQUENCIA WHERE NOME = ?1"), {name}).isEmpty())
        throw Exception(QStringLiteral("ORA-02289: a sequência %1 não existe").arg(name));
    // Only ever raises the value: from 10, a minimum of 15 stores 15 and one of 8 changes nothing.
    ExecStatement(db, QStringLiteral("UPDATE KORVU.SEQUENCIA SET VALOR = ?2 WHERE NOME = ?1 AND VALOR < ?2"), {name, a.value(1)});
    return QVariant();
}

}  // namespace

void AvancaSequencia(TEngine* db, const QString& sequencia, qint64 minimo) { db->AdvanceSequence(sequencia, minimo); }

void RegisterSequences(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("korvu_nextval"), 1, nextval);
    DefineRoutine(db, QStringLiteral("korvu_currval"), 1, currval);
    DefineRoutine(db, QStringLiteral("korvu_avanca_sequencia"), 2, avanca);
}

}  // namespace suitedb
