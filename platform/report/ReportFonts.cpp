#include "platform/report/ReportFonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Liberation Sans has Arial's metrics: texts designed for Arial boxes keep their line breaks.
const char* const kLiberationDirs[] = {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"};
bool liberationLoaded = false;

QString FamilyFor(const QString& name)
{
    const QString n = name.toLower();
    if (liberationLoaded && (n.contains(u"arial") || n.contains(u"helvetica") || n.contains(u"liberation sans")))
        return QStringLiteral("Liberation Sans");
    if (n.contains(u"mono") || n.contains(u"courier") || n.contains(u"consol"))
        return QStringLiteral("DejaVu Sans Mono");
    if (n.contains(u"serif") && !n.contains(u"sans"))
        return QStringLiteral("DejaVu Serif");
    if (n.contains(u"times") || n.contains(u"roman"))
        return QStringLiteral("DejaVu Serif");
    return QStringLiteral("DejaVu Sans");
}

}  // namespace

void LoadReportFonts()
{
    static bool loaded = false;
    if (loaded || !QGuiApplication::instance())
        return;
    loaded = true;
    const QStringList files = {
        QStringLiteral("DejaVuSans.ttf"),       QStringLiteral("DejaVuSans-Bold.ttf"),
        QStringLiteral("DejaVuSans-Oblique.ttf"), QStringLiteral("DejaVuSans-BoldOblique.ttf"),
        QStringLiteral("DejaVuSansMono.ttf"),   QStringLiteral("DejaVuSansMono-Bold.ttf"),
        QStringLiteral("DejaVuSerif.ttf"),      QStringLiteral("DejaVuSerif-Bold.ttf"),
    };
    for (const QString& f : files)
        QFontDatabase::addApplicationFont(QString::fromLatin1(kFontDir) + f);
    for (const char* dir : kLiberationDirs) {
        const QString d = QString::fromLatin1(dir);
        if (QFontDatabase::addApplicationFont(d + QStringLiteral("LiberationSans-Regular.ttf")) < 0)
            continue;
        QFontDatabase::addApplicationFont(d + QStringLiteral("LiberationSans-Bold.ttf"));
        liberationLoaded = true;
        break;
    }
}

QFont ReportQFont(const TQRFont& font)
{
    LoadReportFonts();
    QFont f(FamilyFor(font.Name));
    // Points to hundredths of a millimetre: 1 pt = 25.4 / 72 mm.
    f.setPixelSize(qMax(1, qRound(font.Size * 25.4 / 72.0 * ReportUnitsPerMm)));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    // Any letter spacing makes the shaper leave ligatures out ("fi" stays two letters), so that the
    // text of a PDF is found as it was typed; 1/64 of a unit is too little to move anything.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return f;
}
