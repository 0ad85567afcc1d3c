#pragma once

// The report's controls: labels, data texts, memos, system data, images and shapes.

#include "platform/report/TQRPrintable.h"

#include <QImage>
#include <QStringList>

#include <functional>

class QVariant;

// Text element: wraps, stretches, aligns; the printed text can be changed by OnPrint.
class TQRCustomLabel : public TQRPrintable {
public:
    TQRFont Font;
    TQRAlignment Alignment = taLeftJustify;
    bool AlignToBand = false;  // placed at the band's left, right or centre by Alignment
    bool AutoSize = false;     // width (and height) follow the text
    bool AutoStretch = false;  // height grows with the wrapped lines; the band grows and may break across pages
    bool WordWrap = true;
    bool Transparent = true;
    QColor Color = Qt::white;  // background when not transparent

    // Last word on the printed text (and, for a hidden value, an empty one).
    std::function<void(TQRCustomLabel* Sender, QString& Value)> OnPrint;

    void Print(TQRPrintContext& context, TQRBandOutput& output) override;

    // The lines the text takes in a box of the given width (mm), as printed.
    QStringList WrapText(const QString& text, double width) const;
    double LineHeight() const;  // mm

protected:
    virtual QString PrintText(const TQRPrintContext& context) const = 0;
    virtual TQRRenderItem::TVariable PrintVariable() const { return TQRRenderItem::NoVariable; }
};

class TQRLabel : public TQRCustomLabel {
public:
    QString Caption;

protected:
    QString PrintText(const TQRPrintContext&) const override { return Caption; }
};

// A one-line label on a band, placed in millimetres: how the module's reports lay out their
// captions.
TQRLabel* RotuloLinha(TQRBand* banda, double left, double top, double width, double height, const QString& texto,
                      double fonte, bool negrito = false);

// The value of a field of the band's rows (or of DataSet when set).
class TQRDBText : public TQRCustomLabel {
public:
    TReportDataSource* DataSet = nullptr;
    QString DataField;
    // Numbers: a FormatFloat format ("#,##0.00"); dates: a FormatDateTime format. Empty: the
    // field's own format from the data source, else dates as dd/mm/yyyy, money as #,##0.00,
    // other numbers as they are; always with the module's separators.
    QString DisplayFormat;

    static QString FormatValue(const QVariant& value, const QString& displayFormat);

protected:
    QString PrintText(const TQRPrintContext& context) const override;
};

// Lines of text; with AutoStretch the band grows to hold them all.
class TQRMemo : public TQRCustomLabel {
public:
    QStringList Lines;

protected:
    QString PrintText(const TQRPrintContext&) const override { return Lines.join(u'\n'); }
};

enum TQRSysDataType {
    qrsDate,
    qrsTime,
    qrsDateTime,
    qrsPageNumber,
    qrsPageCount,
    qrsPageNumberOfCount,  // "3 de 12"
    qrsReportTitle,
    qrsDetailNo,
};

// Data of the printing itself: Text followed by the date, the page number and so on.
class TQRSysData : public TQRCustomLabel {
public:
    TQRSysData() { WordWrap = false; }
    TQRSysDataType Data = qrsDate;
    QString Text;

protected:
    QString PrintText(const TQRPrintContext& context) const override;
    TQRRenderItem::TVariable PrintVariable() const override;
};

class TQRImage : public TQRPrintable {
public:
    QImage Picture;
    bool Stretch = false;       // fill the element's box
    bool Proportional = false;  // with Stretch: keep the picture's proportions
    bool Center = false;

    void Print(TQRPrintContext& context, TQRBandOutput& output) override;
};

enum TQRShapeType { qrsRectangle, qrsCircle, qrsHorLine, qrsVertLine, qrsTopAndBottom, qrsRightAndLeft };

struct TQRPen {
    QColor Color = Qt::black;
    double Width = PxToMm(1);  // mm
    Qt::PenStyle Style = Qt::SolidLine;
};

class TQRShape : public TQRPrintable {
public:
    TQRShapeType Shape = qrsRectangle;
    TQRPen Pen;
    QColor BrushColor;  // no fill when not valid

    void Print(TQRPrintContext& context, TQRBandOutput& output) override;
};
