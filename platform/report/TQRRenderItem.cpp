/*
 * Paints laid-out page items on a QPainter. PaintReportItems scales the painter once, so that an
 * item's millimetres, multiplied by U, come out at dotsPerMm device dots per millimetre, then
 * draws the items in list order, later ones over earlier ones. Page numbers are put into the texts
 * here and not at layout, since the page count is known only once the whole report is laid out.
 * Translate serves the layout, which moves items from band to page coordinates.
 */
#include "platform/report/TQRRenderItem.h"

#include <QPainter>
#include <QPen>

// An empty Clip means no clipping and is left alone; a set one has to move with the item it cuts.
void TQRRenderItem::Translate(double dx, double dy)
{
    Box.translate(dx, dy);
    Segment.translate(dx, dy);
    if (!Clip.isEmpty())
        Clip.translate(dx, dy);
}

QString ReportVariableText(TQRRenderItem::TVariable variable, int pageNumber, int pageCount)
{
    switch (variable) {
    case TQRRenderItem::PageNumber: return QString::number(pageNumber);
    case TQRRenderItem::PageCount: return QString::number(pageCount);
    case TQRRenderItem::PageNumberOfCount:
        return QString::number(pageNumber) + QStringLiteral(" de ") + QString::number(pageCount);
    case TQRRenderItem::NoVariable: break;
    }
    return {};
}

namespace {

constexpr double U = ReportUnitsPerMm;

QRectF ToUnits(const QRectF& r) { return QRectF(r.x() * U, r.y() * U, r.width() * U, r.height() * U); }

QPen PenOf(const TQRRenderItem& item)
{
    QPen pen(item.PenColor);
    // At least 0.05 mm, because Qt draws a pen of width 0 one device pixel wide at whatever scale.
    pen.setWidthF(qMax(0.05, item.PenWidth) * U);
    pen.setStyle(item.PenStyle);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

}  // namespace

void PaintReportItems(QPainter& painter, const TQRRenderItems& items, double dotsPerMm,
                      int pageNumber, int pageCount)
{
    painter.save();
    painter.scale(dotsPerMm / U, dotsPerMm / U);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TQRRenderItem& item : items) {
        // Saved for each item, so that its clip and render hints do not reach the next one.
        painter.save();
        if (!item.Clip.isEmpty())
            painter.setClipRect(ToUnits(item.Clip), Qt::IntersectClip);
        switch (item.Kind) {
        case TQRRenderItem::Text: {
            const QString text = item.Variable == TQRRenderItem::NoVariable
                ? item.Value
                : item.Value + ReportVariableText(item.Variable, pageNumber, pageCount);
            painter.setFont(ReportQFont(item.Font));
            painter.setPen(item.Font.Color);
            painter.drawText(ToUnits(item.Box), item.Flags | Qt::TextSingleLine | Qt::TextDontClip, text);
            break;
        }
        case TQRRenderItem::Fill:
            // Bars and modules: exact edges, no antialiasing seams.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(ToUnits(item.Box), item.BrushColor);
            break;
        case TQRRenderItem::Line:
            painter.setPen(PenOf(item));
            painter.drawLine(QLineF(item.Segment.p1() * U, item.Segment.p2() * U));
            break;
        case TQRRenderItem::Rect:
        case TQRRenderItem::Ellipse: {
            // A width of 0 drops the outline here, while PenOf alone would give the thinnest one.
            painter.setPen(item.PenWidth > 0 ? PenOf(item) : QPen(Qt::NoPen));
            painter.setBrush(item.BrushColor.isValid() ? QBrush(item.BrushColor) : QBrush(Qt::NoBrush));
            if (item.Kind == TQRRenderItem::Rect)
                painter.drawRect(ToUnits(item.Box));
            else
                painter.drawEllipse(ToUnits(item.Box));
            break;
        }
        case TQRRenderItem::Image:
            painter.setRenderHint(QPainter::SmoothPixmapTransform, item.Smooth);
            painter.drawImage(ToUnits(item.Box), item.Picture);
            break;
        case TQRRenderItem::Modules: {
            painter.setRenderHint(QPainter::Antialiasing, false);
            // The width of Box alone sets the module size: 21 modules in 42 mm are 2 mm each, and
            // a run from x 0 to end 7 is filled 14 mm wide and 2.04 mm tall.
            const double side = item.Picture.width() > 0 ? item.Box.width() / item.Picture.width() : 0;
            ForEachModuleRun(item.Picture, [&](int y, int x, int end) {
                painter.fillRect(ToUnits(QRectF(item.Box.left() + x * side, item.Box.top() + y * side, (end - x) * side,
                                                side * ModuleRowOverlap)),
                                 item.BrushColor);
            });
            break;
        }
        }
        painter.restore();
    }
    painter.restore();
}
