#pragma once

#include "platform/report/ReportFonts.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

// One thing drawn on a page, in millimetres from the page's top-left corner (from the band's
// top-left corner while a band is being laid out). Pages are lists of these, so the same
// page can be painted on the screen, a printer, a PDF or an image.
struct TQRRenderItem {
    // Modules: the dark modules of a QR code, one bit each in Picture (a side x side mono image,
    // 1 dark), filling Box in BrushColor; each row's runs drawn a hair taller, so that rows join.
    enum TKind { Text, Fill, Line, Rect, Ellipse, Image, Modules };
    // Texts only known when the whole report is laid out.
    enum TVariable { NoVariable, PageNumber, PageCount, PageNumberOfCount };

    TKind Kind = Text;
    QRectF Box;       // Text, Fill, Rect, Ellipse, Image
    QLineF Segment;   // Line
    QRectF Clip;      // empty: no clipping

    // Text
    QString Value;
    TQRFont Font;
    int Flags = 0;    // Qt::Alignment flags
    TVariable Variable = NoVariable;

    // Lines and outlines
    QColor PenColor = Qt::black;
    double PenWidth = 0.2;  // mm
    Qt::PenStyle PenStyle = Qt::SolidLine;
    // Fill, Rect, Ellipse: no fill when not valid
    QColor BrushColor;

    QImage Picture;
    bool Smooth = true;

    void Translate(double dx, double dy);
};

using TQRRenderItems = std::vector<TQRRenderItem>;

// The runs of dark modules of a Modules item: for each row, the first module and the one past the
// last of each run.
template <class F>
void ForEachModuleRun(const QImage& modules, F&& run)
{
    const int side = modules.width();
    for (int y = 0; y < modules.height(); ++y) {
        const uchar* bits = modules.constScanLine(y);
        const auto dark = [bits](int x) { return (bits[x >> 3] >> (7 - (x & 7))) & 1; };
        int x = 0;
        while (x < side) {
            if (!dark(x)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < side && dark(end))
                ++end;
            run(y, x, end);
            x = end;
        }
    }
}

// The height of a row of modules over the module's side.
inline constexpr double ModuleRowOverlap = 1.02;

class QPainter;

// Paints items with the painter's origin at the page's top-left corner and dotsPerMm device
// dots per millimetre. pageNumber is 1-based.
void PaintReportItems(QPainter& painter, const TQRRenderItems& items, double dotsPerMm,
                      int pageNumber, int pageCount);

// Text of a page variable.
QString ReportVariableText(TQRRenderItem::TVariable variable, int pageNumber, int pageCount);
