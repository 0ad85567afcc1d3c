/*
 * Turns report controls into render items for a band. A label takes its text from PrintText, lets
 * OnPrint change it, wraps it and emits one item per line, or one per word where a line is
 * justified; TQRDBText and TQRSysData supply text through PrintText. Page numbers go out as
 * variables to be filled in later. Images and shapes convert their boxes straight into items.
 * Positions are in millimetres, while font measures come in report units and are converted with U.
 */
#include "platform/report/QRCtrls.h"

#include "platform/core/Currency.h"
#include "platform/core/SysUtils.h"
#include "platform/report/TQRBand.h"
#include "platform/report/TQuickRep.h"
#include "platform/report/TReportDataSource.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double U = ReportUnitsPerMm;

int FlagsOf(TQRAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    // Justified text counts as left-aligned here: Print places the spread words itself, and the
    // last line of a paragraph stays at the left.
    case taLeftJustify:
    case taJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Tries the exact name first, then scans without regard to case; among keys differing only in
// case, the first in map order wins. An unknown name gives an invalid value, which FormatValue
// turns into empty text.
QVariant ClosedRowValue(const QVariantMap& row, const QString& name)
{
    auto it = row.constFind(name);
    if (it != row.constEnd())
        return it.value();
    for (auto i = row.constBegin(); i != row.constEnd(); ++i)
        if (i.key().compare(name, Qt::CaseInsensitive) == 0)
            return i.value();
    return {};
}

}  // namespace

TQRLabel* RotuloLinha(TQRBand* banda, double left, double top, double width, double height, const QString& texto,
                      double fonte, bool negrito)
{
    TQRLabel* l = banda->Add<TQRLabel>();
    l->Left = left;
    l->Top = top;
    l->Width = width;
    l->Height = height;
    l->Font.Size = fonte;
    l->Font.Bold = negrito;
    // With wrapping off, the text is split only at its own line breaks.
    l->WordWrap = false;
    l->Caption = texto;
    return l;
}

// ---------------------------------------------------------------- TQRCustomLabel

double TQRCustomLabel::LineHeight() const
{
    return ReportFontMetrics(Font).lineSpacing() / U;
}

QStringList TQRCustomLabel::WrapText(const QString& text, double width) const
{
    QString plain = text;
    // The pair must be replaced before the lone \r, or each Windows line break would count as two.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList paragraphs = plain.split(u'\n');
    // An auto-sized box takes its width from the text, so there is no width to wrap to. The split
    // yields at least one entry, so even an empty text has one line.
    if (!WordWrap || AutoSize || width <= 0)
        return paragraphs;

    const QFont font = ReportQFont(Font);
    const QFontMetricsF& metrics = ReportFontMetrics(Font);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        // A blank paragraph keeps its line, or the text after it would move up.
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        // A paragraph well inside the width is one line: no line breaking to run.
        if (ReportTextAdvance(Font, paragraph) < width * U - metrics.averageCharWidth()) {
            // Trailing spaces are cut here and in the loop below, as they would shift
            // right-aligned and centred lines.
            QString piece = paragraph;
            while (piece.endsWith(u' '))
                piece.chop(1);
            lines << piece;
            continue;
        }
        // Paragraphs within one average character of the width also come here, leaving the close
        // cases to QTextLayout.
        QTextLayout layout(paragraph, font);
        QTextOption option;
        // Breaks between words, and inside a word only when it cannot fit on a line by itself.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The width must be set before textLength is read, because it decides how many
            // characters the line takes.
            line.setLineWidth(width * U);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(u' '))
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

// Settles the text, its lines and the box before emitting anything, because the background, the
// line positions, the clip and the frame are all measured from the final box.
void TQRCustomLabel::Print(TQRPrintContext& context, TQRBandOutput& output)
{
    QString text = PrintText(context);
    if (OnPrint)
        OnPrint(this, text);
    // For a page number the text holds just the prefix, and this tells which number is to follow
    // it.
    const TQRRenderItem::TVariable variable = PrintVariable();

    const QFontMetricsF& metrics = ReportFontMetrics(Font);
    const double lineHeight = metrics.lineSpacing() / U;

    QRectF box(Left, Top, Width, Height);
    QStringList lines = WrapText(text, Width);
    if (AutoSize) {
        double widest = 0;
        for (const QString& line : lines) {
            // Page numbers are only known later: room for a few digits.
            const QString sample = variable == TQRRenderItem::NoVariable ? line : line + QStringLiteral("888");
            widest = std::max(widest, ReportTextAdvance(Font, sample) / U);
        }
        box.setWidth(widest + 0.2);
        // Height is a minimum: three lines of 4 mm in a 5 mm box make it 12 mm high.
        box.setHeight(std::max<double>(Height, lines.size() * lineHeight));
    }
    // Comes after the auto-sizing because it needs the final width, and replaces the element's own
    // Left. In a band of 190 mm, a 40 mm box starts at 150 when right-justified and at 75 when
    // centred.
    if (AlignToBand) {
        if (Alignment == taRightJustify)
            box.moveLeft(context.BandWidth - box.width());
        else if (Alignment == taCenter)
            box.moveLeft((context.BandWidth - box.width()) / 2);
        else
            box.moveLeft(0);
    }

    // How many lines are drawn. A fixed box of 10 mm with 4 mm lines shows two; the added 0.01 mm
    // keeps rounding from dropping the third line of a 12 mm box.
    int shown = int(lines.size());
    // Stretching makes room for all the lines and never shrinks the box below Height.
    if (AutoStretch) {
        box.setHeight(std::max(Height, lines.size() * lineHeight));
    } else if (!AutoSize) {
        // A fixed box shows the lines that fit, and at least the first one.
        shown = std::clamp(int(std::floor((box.height() + 0.01) / lineHeight)), 1, std::max<int>(1, lines.size()));
    }

    if (!Transparent) {
        TQRRenderItem back;
        back.Kind = TQRRenderItem::Fill;
        back.Box = box;
        back.BrushColor = Color;
        output.Items.push_back(std::move(back));
    }
    const int flags = FlagsOf(Alignment);
    // Justified text: the lines that wrap (not the last of a paragraph) spread their words.
    std::vector<bool> spread(size_t(lines.size()), false);
    if (Alignment == taJustify && WordWrap && !AutoSize) {
        qsizetype k = 0;
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        for (const QString& paragraph : plain.split(u'\n')) {
            // An empty paragraph counts as one line, matching the blank line WrapText gives for
            // it.
            const qsizetype n = paragraph.isEmpty() ? 1 : WrapText(paragraph, box.width()).size();
            for (qsizetype j = 0; j + 1 < n && k + j < lines.size(); ++j)
                spread[size_t(k + j)] = true;
            k += n;
        }
    }
    for (int i = 0; i < shown && i < lines.size(); ++i) {
        // A blank line emits nothing but still takes its height, since positions are computed from
        // i. A variable is kept even without a prefix, because its number is added later.
        if (lines.at(i).isEmpty() && variable == TQRRenderItem::NoVariable)
            continue;
        // A line of a single word has no gap to widen and falls through to the ordinary item
        // below.
        const QStringList words = spread[size_t(i)] ? lines.at(i).split(u' ', Qt::SkipEmptyParts) : QStringList();
        if (words.size() > 1) {
            double used = 0;
            std::vector<double> widths;
            for (const QString& w : words) {
                widths.push_back(ReportTextAdvance(Font, w) / U);
                used += widths.back();
            }
            // The free space is shared among the gaps: words of 20, 30 and 10 mm in a 100 mm box
            // are set 20 mm apart. The floor of zero keeps words from overlapping when they
            // measure wider than the box.
            const double gap = std::max(0.0, (box.width() - used) / double(words.size() - 1));
            double x = box.left();
            for (qsizetype w = 0; w < words.size(); ++w) {
                TQRRenderItem item;
                item.Kind = TQRRenderItem::Text;
                item.Box = QRectF(x, box.top() + i * lineHeight, widths[size_t(w)] + 0.01, lineHeight);
                item.Value = words.at(w);
                item.Font = Font;
                item.Flags = Qt::AlignLeft | Qt::AlignTop;
                if (!AutoStretch)
                    item.Clip = box;
                output.Items.push_back(std::move(item));
                x += widths[size_t(w)] + gap;
            }
            continue;
        }
        TQRRenderItem item;
        item.Kind = TQRRenderItem::Text;
        item.Box = QRectF(box.left(), box.top() + i * lineHeight, box.width(), lineHeight);
        item.Value = lines.at(i);
        item.Font = Font;
        item.Flags = flags;
        item.Variable = variable;
        // Only a fixed box can be smaller than its text; the others were sized to hold it.
        if (!AutoStretch && !AutoSize)
            item.Clip = box;
        output.Items.push_back(std::move(item));
    }
    PrintFrame(Frame, box, output);

    // Reports the boundaries between lines as break positions: a box at 10 mm with three lines of
    // 4 mm gives 14 and 18.
    if (AutoStretch) {
        for (int i = 1; i < shown; ++i)
            output.Breaks.push_back(box.top() + i * lineHeight);
        // Only ever raises the band's height, so a taller element handled earlier keeps its room.
        output.Height = std::max(output.Height, box.bottom());
    }
}

// ---------------------------------------------------------------- TQRDBText

QString TQRDBText::FormatValue(const QVariant& value, const QString& displayFormat)
{
    // A null field prints as nothing rather than as zero or a default date.
    if (!value.isValid() || value.isNull())
        return {};
    // Currency is a custom type whose id is assigned at run time, so it cannot be a case label and
    // is tested before the switch.
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        const double amount = value.value<Currency>().ToDouble();
        return FormatFloat(displayFormat.isEmpty() ? QStringLiteral("#,##0.00") : displayFormat, amount);
    }
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return FormatDateTime(displayFormat.isEmpty() ? FormatSettings().ShortDateFormat : displayFormat,
                              value.toDate());
    case QMetaType::QDateTime:
        return displayFormat.isEmpty() ? DateTimeToStr(value.toDateTime())
                                       : FormatDateTime(displayFormat, value.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return displayFormat.isEmpty() ? FloatToStr(value.toDouble()) : FormatFloat(displayFormat, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return displayFormat.isEmpty() ? QString::number(value.toLongLong())
                                       : FormatFloat(displayFormat, double(value.toLongLong()));
    // Booleans print as fixed words, whatever the display format.
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        break;
    }
    return value.toString();
}

QString TQRDBText::PrintText(const TQRPrintContext& context) const
{
    // The element's own DataSet takes precedence over the band's source; with neither, or with no
    // field name, it prints nothing.
    const TReportDataSource* source = DataSet ? DataSet : context.BandSource;
    if (!source || DataField.isEmpty())
        return {};
    // A format set on the element overrides the one the source gives for the field.
    const QString format = DisplayFormat.isEmpty() ? source->FieldDisplayFormat(DataField) : DisplayFormat;
    // When a closed row is supplied, the main source's fields are read from that saved row instead
    // of the source's current record. Fields of other sources are still read live.
    if (context.ClosedRow && source == context.MainSource)
        return FormatValue(ClosedRowValue(*context.ClosedRow, DataField), format);
    return FormatValue(source->FieldValue(DataField), format);
}

// ---------------------------------------------------------------- TQRSysData

QString TQRSysData::PrintText(const TQRPrintContext& context) const
{
    // The clock is read only when there is no report to give its timestamp.
    const QDateTime now = context.Report ? context.Report->PrintTimestamp() : QDateTime::currentDateTime();
    const TFormatSettings& fs = FormatSettings();
    switch (Data) {
    case qrsDate: return Text + FormatDateTime(fs.ShortDateFormat, now);
    case qrsTime: return Text + FormatDateTime(fs.LongTimeFormat, now);
    case qrsDateTime: return Text + FormatDateTime(fs.ShortDateFormat + u' ' + fs.LongTimeFormat, now);
    case qrsReportTitle: return Text + (context.Report ? context.Report->ReportTitle : QString());
    case qrsDetailNo: return Text + QString::number(context.Report ? context.Report->RecordNumber() : 0);
    // Only the prefix is returned for these; PrintVariable names the number that goes with it.
    case qrsPageNumber:
    case qrsPageCount:
    case qrsPageNumberOfCount: return Text;
    }
    return Text;
}

TQRRenderItem::TVariable TQRSysData::PrintVariable() const
{
    switch (Data) {
    case qrsPageNumber: return TQRRenderItem::PageNumber;
    case qrsPageCount: return TQRRenderItem::PageCount;
    case qrsPageNumberOfCount: return TQRRenderItem::PageNumberOfCount;
    default: return TQRRenderItem::NoVariable;
    }
}

// ---------------------------------------------------------------- TQRImage

void TQRImage::Print(TQRPrintContext&, TQRBandOutput& output)
{
    const QRectF box(Left, Top, Width, Height);
    // Without a picture the frame is still printed.
    if (!Picture.isNull()) {
        QSizeF size;
        // Stretch alone fills the box and may distort the picture; with Proportional the natural
        // size is scaled instead.
        if (Stretch && !Proportional) {
            size = box.size();
        } else {
            // Natural size from the picture's resolution, 96 per inch when it has none.
            const double dpmX = Picture.dotsPerMeterX() > 0 ? Picture.dotsPerMeterX() : 96 / 0.0254;
            const double dpmY = Picture.dotsPerMeterY() > 0 ? Picture.dotsPerMeterY() : 96 / 0.0254;
            // Pixels over dots per metre, times 1000, are millimetres: 960 pixels at 96 per inch
            // measure 254 mm.
            size = QSizeF(Picture.width() * 1000.0 / dpmX, Picture.height() * 1000.0 / dpmY);
            // Enlarges as well as reduces, until the picture touches the box in one direction.
            if (Stretch)
                size.scale(box.size(), Qt::KeepAspectRatio);
        }
        QRectF target(box.topLeft(), size);
        if (Center)
            target.moveCenter(box.center());
        TQRRenderItem item;
        item.Kind = TQRRenderItem::Image;
        item.Box = target;
        // A picture left at its natural size can be larger than the box, and when centred can
        // start before it; the clip cuts it at the edges.
        item.Clip = box;
        item.Picture = Picture;
        output.Items.push_back(std::move(item));
    }
    PrintFrame(Frame, box, output);
}

// ---------------------------------------------------------------- TQRShape

void TQRShape::Print(TQRPrintContext&, TQRBandOutput& output)
{
    const QRectF box(Left, Top, Width, Height);
    auto line = [&](QPointF a, QPointF b) {
        TQRRenderItem item;
        item.Kind = TQRRenderItem::Line;
        item.Segment = QLineF(a, b);
        item.PenColor = Pen.Color;
        item.PenWidth = Pen.Width;
        item.PenStyle = Pen.Style;
        output.Items.push_back(std::move(item));
    };
    switch (Shape) {
    case qrsHorLine: {
        // The line runs through the middle of the box, so the height of the box moves it without
        // making it thicker.
        const double y = box.center().y();
        line(QPointF(box.left(), y), QPointF(box.right(), y));
        break;
    }
    case qrsVertLine: {
        const double x = box.center().x();
        line(QPointF(x, box.top()), QPointF(x, box.bottom()));
        break;
    }
    case qrsTopAndBottom:
        line(box.topLeft(), box.topRight());
        line(box.bottomLeft(), box.bottomRight());
        break;
    case qrsRightAndLeft:
        line(box.topLeft(), box.bottomLeft());
        line(box.topRight(), box.bottomRight());
        break;
    case qrsRectangle:
    case qrsCircle: {
        TQRRenderItem item;
        item.Kind = Shape == qrsRectangle ? TQRRenderItem::Rect : TQRRenderItem::Ellipse;
        // The outline lies inside the box.
        const double half = Pen.Width / 2;
        // Half the pen falls on each side of the outline: a 1 mm pen in a 20 by 10 mm box needs an
        // outline of 19 by 9 for its outer edge to meet the box.
        item.Box = box.adjusted(half, half, -half, -half);
        item.PenColor = Pen.Color;
        item.PenWidth = Pen.Style == Qt::NoPen ? 0 : Pen.Width;
        item.PenStyle = Pen.Style;
        item.BrushColor = BrushColor;
        output.Items.push_back(std::move(item));
        break;
    }
    }
    // The frame surrounds the whole box, whichever shape was drawn inside.
    PrintFrame(Frame, box, output);
}
