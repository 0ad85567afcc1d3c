#pragma once

#include <QColor>
#include <QString>

class QFont;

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

// Hundredths of a millimetre per millimetre.
inline constexpr double ReportUnitsPerMm = 100.0;
