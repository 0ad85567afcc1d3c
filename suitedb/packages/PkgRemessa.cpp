// KORVU_FIN.PKG_REMESSA and the text helpers KORVU.SO_NUMERO and KORVU.RETIRA_ESPACOS.
#include "suitedb/packages/Packages.h"

namespace suitedb {

// The digits 0 to 9 of a text, as the server's korvu.so_numero keeps them.
QString SoNumero(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

namespace {

// The payee code as the bank's files carry it: its digits, zero-filled to the bank's width
// (Caixa and Santander 7 without the digit, the others 9 with it).
QVariant formataCodigoCedente(TEngine*, const QVariantList& a)
{
    const int banco = a.value(0).toInt();
    const QString digitos = SoNumero(a.value(1).toString());
    if (digitos.isEmpty())
        return QString();
    if (banco == 104 || banco == 33)
        return digitos.left(qMax<qsizetype>(1, digitos.size() - 1)).right(7).rightJustified(7, u'0');
    return digitos.right(9).rightJustified(9, u'0');
}

QVariant soNumeroSql(TEngine*, const QVariantList& a) { return a.value(0).isNull() ? QVariant() : QVariant(SoNumero(a.value(0).toString())); }

QVariant retiraEspacos(TEngine*, const QVariantList& a)
{
    if (a.value(0).isNull())
        return {};
    QString s = a.value(0).toString();
    s.remove(u' ');
    return s;
}

}  // namespace

void RegisterPkgRemessa(TEngine* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE"), 2, formataCodigoCedente);
    DefineRoutine(db, QStringLiteral("KORVU.SO_NUMERO"), 1, soNumeroSql);
    DefineRoutine(db, QStringLiteral("KORVU.RETIRA_ESPACOS"), 1, retiraEspacos);
}

}  // namespace suitedb
