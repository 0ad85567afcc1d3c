#pragma once

#include "platform/report/TQuickRep.h"

#include <QStringList>

// The texts a prepared report prints on a page (0-based), in layout order.
inline QStringList PageTexts(TQuickRep& report, int page)
{
    report.Prepare();
    QStringList texts;
    for (const TQRRenderItem& item : report.PageItems(page))
        if (item.Kind == TQRRenderItem::Text && !item.Value.isEmpty())
            texts << item.Value;
    return texts;
}
