#pragma once

#include <QString>
#include <QVariant>

// What the tests that run one row on both engines share.

// A NULL argument.
inline const QVariant kNulo;

// A decimal text without trailing zeros ("1.50" -> "1.5", "2.00" -> "2"): numbers compared as
// values, whichever engine and type wrote them.
inline QString NumeroCanonico(QString s)
{
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s == u"-0" ? QStringLiteral("0") : s;
}
