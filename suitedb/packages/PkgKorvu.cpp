// KORVU.PKG_KORVU and the session routines of schema KORVU.
#include "platform/core/Exception.h"
#include "suitedb/Session.h"
#include "suitedb/packages/Packages.h"

#include <QCryptographicHash>

namespace suitedb {

namespace {

// Holds the session's company, user and current form per connection and answers questions about
// the user's rights from them. All routines share the state returned by Session(db), so a value
// set on one connection is read back on that same connection. SET_FORMULARIO has to run before the
// GET_NO_ routines, which look up rights for the form it stored; VERIFICA_PERMISSAO_ACAO takes its
// form as an argument instead. A company that is null or not numeric is stored as 1.
QVariant setEmpresa(TEngine* db, const QVariantList& a)
{
    bool ok = false;
    const double v = a.value(0).toDouble(&ok);
    Session(db).empresa = ok ? v : 1;
    return QVariant();
}

QVariant getEmpresa(TEngine* db, const QVariantList&)
{
    const double e = Session(db).empresa;
    // A whole number goes back as an integer, so 3.0 reads as 3 while 2.5 stays a real.
    return e == qint64(e) ? QVariant::fromValue(qint64(e)) : QVariant(e);
}

QVariant setNls(TEngine* db, const QVariantList&)
{
    // No format is applied here; the call is only recorded in the session.
    Session(db).nlsDefinido = true;
    return QVariant();
}

QVariant user(TEngine* db, const QVariantList&) { return Session(db).usuario; }

QVariant uid(TEngine* db, const QVariantList&)
{
    // Taken by reference so that the code found is kept in the session. Zero means not yet known,
    // and the lookup is repeated on each call while it stays so.
    SessionState& s = Session(db);
    if (s.codigoUsuario == 0)  // the user may have been registered after the connection opened
        s.codigoUsuario = UserId(db, s.usuario);
    return s.codigoUsuario;
}

// 1 when the session's user holds the right to the action on the form ('*' matches any).
QVariant verificaPermissaoAcao(TEngine* db, const QVariantList& a)
{
    // The arguments arrive as action, form, but the query binds form as ?2 and action as ?3, hence
    // the swapped indexes.
    const QVariant hit = QueryValue(db,
        QStringLiteral("SELECT COUNT(*) FROM KORVU.PERMISSAO_ACAO"
                       " WHERE (UPPER(NOME_USUARIO) = ?1 OR NOME_USUARIO = '*')"
                       "   AND (UPPER(FORMULARIO) = UPPER(?2) OR FORMULARIO = '*')"
                       "   AND (UPPER(ACAO) = UPPER(?3) OR ACAO = '*')"),
        {Session(db).usuario.toUpper(), a.value(1).toString(), a.value(0).toString()});
    return hit.toLongLong() > 0 ? 1 : 0;
}

// SET ROLE <role> IDENTIFIED BY <password>: the password is checked against its stored digest.
QVariant setRole(TEngine* db, const QVariantList& a)
{
    const QString role = a.value(0).toString().trimmed().toUpper();
    // The role is trimmed and upper-cased, but the password is hashed exactly as given. toHex
    // writes lower case and the comparison below is exact, so the stored digest must be lower-case
    // hex.
    const QByteArray digest =
        QCryptographicHash::hash(a.value(1).toString().toUtf8(), QCryptographicHash::Sha256).toHex();
    const QVariant stored = QueryValue(db, QStringLiteral("SELECT SENHA_HASH FROM KORVU.PAPEL WHERE UPPER(NOME) = ?1"), {role});
    // A role whose stored digest is null also ends here. MensagemErro gives this code and
    // ORA-01979 the same wording, so the user does not see which check failed.
    if (stored.isNull())
        throw Exception(QStringLiteral("ORA-01919: a função '%1' não existe").arg(role));
    if (stored.toString().toLatin1() != digest)
        throw Exception(QStringLiteral("ORA-01979: senha ausente ou inválida para a função '%1'").arg(role));
    return QVariant();
}

QVariant setFormulario(TEngine* db, const QVariantList& a)
{
    // Case is kept because the queries compare in upper case.
    Session(db).formulario = a.value(0).toString().trimmed();
    return QVariant();
}

// The stored right of the session's user on the session's form: the user's own row before a
// '*' row, the form's own row before a '*' row; null when no row applies.
QVariant direito(TEngine* db, const char* coluna)
{
    const SessionState& s = Session(db);
    // The user is ranked before the form. If USER1 has a row for form '*' and user '*' has one for
    // PEDIDO, USER1 on PEDIDO gets the first. The column name is spliced in, so callers must pass
    // a literal.
    return QueryValue(db,
        QStringLiteral("SELECT %1 FROM KORVU.DIREITO_FORMULARIO"
                       " WHERE (UPPER(NOME_USUARIO) = ?1 OR NOME_USUARIO = '*')"
                       "   AND (UPPER(FORMULARIO) = UPPER(?2) OR FORMULARIO = '*')"
                       " ORDER BY CASE WHEN NOME_USUARIO = '*' THEN 1 ELSE 0 END,"
                       "          CASE WHEN FORMULARIO = '*' THEN 1 ELSE 0 END LIMIT 1")
            .arg(QLatin1String(coluna)),
        {s.usuario.toUpper(), s.formulario});
}

// The three getters return the column as stored, so a caller must handle null for the case where
// no row applies.
QVariant getNoInsert(TEngine* db, const QVariantList&) { return direito(db, "NO_INSERT"); }
QVariant getNoUpdate(TEngine* db, const QVariantList&) { return direito(db, "NO_UPDATE"); }
QVariant getNoDelete(TEngine* db, const QVariantList&) { return direito(db, "NO_DELETE"); }

}  // namespace

void RegisterPkgKorvu(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU.PKG_KORVU.SET_EMPRESA"), 1, setEmpresa);
    DefineRoutine(db, QStringLiteral("KORVU.PKG_KORVU.GET_EMPRESA"), 0, getEmpresa);
    DefineRoutine(db, QStringLiteral("KORVU.PKG_KORVU.VERIFICA_PERMISSAO_ACAO"), 2, verificaPermissaoAcao);
    DefineRoutine(db, QStringLiteral("KORVU.PKG_KORVU.SET_FORMULARIO"), 1, setFormulario);
    DefineRoutine(db, QStringLiteral("KORVU.PKG_KORVU.GET_NO_INSERT"), 0, getNoInsert);
    DefineRoutine(db, QStringLiteral("KORVU.PKG_KORVU.GET_NO_UPDATE"), 0, getNoUpdate);
    DefineRoutine(db, QStringLiteral("KORVU.PKG_KORVU.GET_NO_DELETE"), 0, getNoDelete);
    DefineRoutine(db, QStringLiteral("KORVU.SET_NLS_PARAMETERS"), 0, setNls);
    DefineRoutine(db, QStringLiteral("KORVU.SET_ROLE"), 2, setRole);
    // Registered without a schema prefix, as other packages call it inside their own SQL, for
    // example the permission checks in PkgFinanceiro.cpp.
    DefineRoutine(db, QStringLiteral("korvu_user"), 0, user);
    DefineRoutine(db, QStringLiteral("korvu_uid"), 0, uid);
}

}  // namespace suitedb
