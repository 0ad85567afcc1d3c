#pragma once

#include "platform/report/TQRRenderItem.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <vector>

class TQRBand;
class TQuickRep;
class TReportDataSource;

// Screen pixels at 96 per inch, the unit in which band forms are usually measured, to millimetres.
constexpr double PxToMm(double px) { return px * 25.4 / 96.0; }
constexpr double MmToPx(double mm) { return mm * 96.0 / 25.4; }

// taJustify: wrapped lines fill the box's width, the last line of a paragraph stays left.
enum TQRAlignment { taLeftJustify, taRightJustify, taCenter, taJustify };

// Lines drawn on the edges of an element or a band.
struct TQRFrame {
    bool DrawTop = false;
    bool DrawBottom = false;
    bool DrawLeft = false;
    bool DrawRight = false;
    QColor Color = Qt::black;
    double Width = PxToMm(1);  // mm
    Qt::PenStyle Style = Qt::SolidLine;

    bool Any() const { return DrawTop || DrawBottom || DrawLeft || DrawRight; }
    void SetAll(bool on) { DrawTop = DrawBottom = DrawLeft = DrawRight = on; }
};

// What an element sees while its band is laid out.
struct TQRPrintContext {
    TQuickRep* Report = nullptr;
    TQRBand* Band = nullptr;
    double BandWidth = 0;                         // mm
    const TReportDataSource* BandSource = nullptr;  // the rows the band prints
    const TReportDataSource* MainSource = nullptr;  // the report's rows
    const QVariantMap* ClosedRow = nullptr;         // group footers: the last row of the group
};

// A band laid out: its items in band coordinates, its height after stretching, and the heights
// at which it may be cut to continue on the next page (between lines of growing texts).
struct TQRBandOutput {
    TQRRenderItems Items;
    double Height = 0;
    std::vector<double> Breaks;
};

// Base of everything placed on a band. Positions and sizes in millimetres, relative to the band.
class TQRPrintable {
public:
    TQRPrintable() = default;
    virtual ~TQRPrintable() = default;
    TQRPrintable(const TQRPrintable&) = delete;
    TQRPrintable& operator=(const TQRPrintable&) = delete;

    QString Name;
    double Left = 0;
    double Top = 0;
    double Width = 20;
    double Height = 5;
    bool Enabled = true;
    int Tag = 0;
    TQRFrame Frame;

    TQRBand* Parent() const { return parent_; }
    double Right() const { return Left + Width; }

    // Appends this element's items to the band's output.
    virtual void Print(TQRPrintContext& context, TQRBandOutput& output) = 0;

    // Lines of a frame around box.
    static void PrintFrame(const TQRFrame& frame, const QRectF& box, TQRBandOutput& output);

private:
    friend class TQRBand;
    TQRBand* parent_ = nullptr;
};
