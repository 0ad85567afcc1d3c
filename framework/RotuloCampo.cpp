/*
 * Finds a control's visible name by searching its whole window for the label whose buddy it is.
 */
#include "framework/RotuloCampo.h"

#include <QLabel>
#include <QWidget>

QString RotuloCampo(const QWidget* campo)
{
    if (!campo)
        return QString();
    QString rotulo;
    for (const QLabel* l : campo->window()->findChildren<QLabel*>())
        if (l->buddy() == campo) {
            rotulo = l->text();
            break;
        }
    if (rotulo.isEmpty())
        rotulo = campo->accessibleName();
    // A doubled & is a literal one, parked while single ones are removed: "P&&D &total:" ends as
    // "P&D total".
    rotulo.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    rotulo.remove(u'&');
    rotulo.replace(u'\x01', u'&');
    rotulo = rotulo.trimmed();
    while (rotulo.endsWith(u':'))
        rotulo.chop(1);
    return rotulo.trimmed();
}
