#pragma once

#include "platform/report/TQRRenderItem.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <functional>

// A PDF of report pages drawn with the PDF's standard faces (Helvetica and its bold and oblique
// cuts, whose widths are Arial's), which every PDF reader carries: nothing is embedded, so a
// page of forms and figures is written in a fraction of a millisecond. It serves pages whose
// texts are all in Arial (or Helvetica, Liberation Sans) and in Windows-1252; for any other page
// it writes nothing and returns false, and the caller uses the general PDF writer.
//
// pageItems(i) gives the items of page i (0-based); pageSize is in millimetres.
bool WriteStandardFontPdf(QByteArray& out, int pageCount, const std::function<const TQRRenderItems&(int)>& pageItems,
                          QSizeF pageSize, const QString& title);
