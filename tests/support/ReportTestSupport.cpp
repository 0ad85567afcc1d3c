/*
 * Runs poppler's command line tools on a PDF and hands their output to the tests as text, a failed
 * run included, so that the caller's own comparison shows the reason.
 */
#include "support/ReportTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace ReportTest {

namespace {

// A program that does not start, passes 60 seconds or exits with a code other than 0 gives a "<...
// failed: ...>" text with its stderr instead of an empty string.
QString Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString OutputDir()
{
    const QString dir = QStringLiteral(KORVU_BINARY_DIR "/test-output/report");
    QDir().mkpath(dir);
    return dir;
}

QString OutputPath(const QString& name) { return OutputDir() + u'/' + name; }

QString PdfText(const QString& pdf, int page)
{
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The final "-" sends the text to stdout, where Run reads it, instead of to a file beside the
    // PDF.
    args << pdf << QStringLiteral("-");
    return Run(QStringLiteral("pdftotext"), args);
}

QString PdfInfo(const QString& pdf) { return Run(QStringLiteral("pdfinfo"), {pdf}); }
QString PdfFonts(const QString& pdf) { return Run(QStringLiteral("pdffonts"), {pdf}); }
QString PdfImages(const QString& pdf) { return Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}); }

int PdfPageCount(const QString& pdf)
{
    // When pdfinfo fails its text has no "Pages:" line to match, so the answer is -1 and not 0.
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfInfo(pdf));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

int Occurrences(const QString& text, const QString& what) { return int(text.count(what)); }

}  // namespace ReportTest
