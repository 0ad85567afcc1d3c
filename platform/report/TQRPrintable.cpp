/*
 * Turns the enabled edges of a frame into separate line items, appended to the band's output with
 * the frame's pen.
 */
#include "platform/report/TQRPrintable.h"

void TQRPrintable::PrintFrame(const TQRFrame& frame, const QRectF& box, TQRBandOutput& output)
{
    if (!frame.Any())
        return;
    auto line = [&](QPointF a, QPointF b) {
        TQRRenderItem item;
        item.Kind = TQRRenderItem::Line;
        item.Segment = QLineF(a, b);
        item.PenColor = frame.Color;
        item.PenWidth = frame.Width;
        item.PenStyle = frame.Style;
        output.Items.push_back(std::move(item));
    };
    // QRectF corners are exact: a box of 50 by 10 at the origin has its bottom line from (0, 10)
    // to (50, 10).
    if (frame.DrawTop) line(box.topLeft(), box.topRight());
    if (frame.DrawBottom) line(box.bottomLeft(), box.bottomRight());
    if (frame.DrawLeft) line(box.topLeft(), box.bottomLeft());
    if (frame.DrawRight) line(box.topRight(), box.bottomRight());
}
