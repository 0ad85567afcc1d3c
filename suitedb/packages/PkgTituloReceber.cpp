// KORVU_FIN.PKG_TITULO_RECEBER
#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

// The printed number of a receivable: the title number, then the separator and the
// instalment. A format of zeros ("00") pads the instalment to its width.
QVariant formataNumeroTituloReceber(sqlite3*, const QVariantList& a)
{
    const QString numero = a.value(1).toString().trimmed();
    const QVariant parcela = a.value(2);
    const QString separador = a.value(3).toString();
    const QString formato = a.value(4).toString();
    if (parcela.isNull() || parcela.toString().trimmed().isEmpty())
        return numero;
    QString p = QString::number(parcela.toLongLong());
    if (!formato.isEmpty())
        p = p.rightJustified(formato.size(), u'0');
    return numero + separador + p;
}

}  // namespace

void RegisterPkgTituloReceber(sqlite3* db)
{
    DefineRoutine(db, QStringLiteral("KORVU_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER"), 5,
                  formataNumeroTituloReceber);
}

}  // namespace suitedb
