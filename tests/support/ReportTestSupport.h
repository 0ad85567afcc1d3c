#pragma once

#include <QString>
#include <QStringList>

// Report output checks: PDFs are read back with poppler's tools, pictures land in the build
// tree for a look by eye.
namespace ReportTest {

QString OutputDir();                       // <build>/test-output/report, created
QString OutputPath(const QString& name);   // a file in it
QString PdfText(const QString& pdf, int page = 0);  // pdftotext -layout; page 0: all pages
int PdfPageCount(const QString& pdf);      // from pdfinfo
QString PdfInfo(const QString& pdf);
QString PdfFonts(const QString& pdf);
QString PdfImages(const QString& pdf);     // pdfimages -list
int Occurrences(const QString& text, const QString& what);

}  // namespace ReportTest
