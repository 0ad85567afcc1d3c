#pragma once

#include <QColor>
#include <QString>

class QFont;
class QFontMetricsF;

// Font of a report element. Any family is drawn with the DejaVu faces, loaded from the
// files of fonts-dejavu-core, so that pages look the same on every machine; Arial (and
// Helvetica) with Liberation Sans, whose widths are Arial's, when fonts-liberation2 is there.
struct TQRFont {
    QString Name = QStringLiteral("DejaVu Sans");
    double Size = 10;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = Qt::black;
};

// Loads the DejaVu faces into the application's font database once. Needs a QGuiApplication.
void LoadReportFonts();

// The QFont to draw with, sized in hundredths of a millimetre (the unit of report painting).
QFont ReportQFont(const TQRFont& font);
// Its metrics (in the same unit). Fonts and metrics are made once per name, size and style and
// kept for the thread: a page lays out hundreds of texts in a handful of fonts.
const QFontMetricsF& ReportFontMetrics(const TQRFont& font);
// ReportFontMetrics(font).horizontalAdvance(text), kept for the next call of the same text in the
// same font: pages repeat their captions and a batch of boletos its instructions.
double ReportTextAdvance(const TQRFont& font, const QString& text);
// The sum of the characters' advances, each kept per font: the width of a text placed glyph by
// glyph without kerning (a PDF's standard faces shown by Tj).
double ReportTextAdvanceUnkerned(const TQRFont& font, const QString& text);

// Hundredths of a millimetre per millimetre.
inline constexpr double ReportUnitsPerMm = 100.0;
