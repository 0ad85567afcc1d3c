#include "platform/report/ReportFonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>

#include <array>
#include <limits>
#include <memory>

namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Liberation Sans has Arial's metrics: texts designed for Arial boxes keep their line breaks.
const char* const kLiberationDirs[] = {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"};
bool liberationLoaded = false;
bool fontsLoaded = false;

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
    if (fontsLoaded || !QGuiApplication::instance())
        return;
    fontsLoaded = true;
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

namespace {

int tamanhoPixels(const TQRFont& font)
{
    // Points to hundredths of a millimetre: 1 pt = 25.4 / 72 mm.
    return qMax(1, qRound(font.Size * 25.4 / 72.0 * ReportUnitsPerMm));
}

QFont novaFonte(const TQRFont& font)
{
    QFont f(FamilyFor(font.Name));
    f.setPixelSize(tamanhoPixels(font));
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

struct TChaveFonte {
    QString nome;
    int tamanho = 0;  // pixels of the font, as it is made
    int estilo = 0;
    bool operator==(const TChaveFonte& o) const { return tamanho == o.tamanho && estilo == o.estilo && nome == o.nome; }
};

size_t qHash(const TChaveFonte& c, size_t semente = 0) { return qHashMulti(semente, c.nome, c.tamanho, c.estilo); }

struct TFonteFeita {
    QFont fonte;
    QFontMetricsF metricas;
    QHash<QString, double> larguras;
    // The advance of each Latin-1 character, NaN until asked.
    std::array<double, 256> avancos;
};

TFonteFeita& fonteFeita(const TQRFont& font)
{
    LoadReportFonts();
    // Made before the faces are loaded, a font would keep the wrong family: those are kept apart.
    thread_local QHash<TChaveFonte, std::shared_ptr<TFonteFeita>> feitas[2];
    QHash<TChaveFonte, std::shared_ptr<TFonteFeita>>& tabela = feitas[fontsLoaded ? 1 : 0];
    const TChaveFonte chave{font.Name, tamanhoPixels(font), (font.Bold ? 1 : 0) | (font.Italic ? 2 : 0) | (font.Underline ? 4 : 0)};
    // Texts in a row mostly share their font: the last one answers without hashing its name.
    thread_local TChaveFonte ultimaChave;
    thread_local TFonteFeita* ultima = nullptr;
    thread_local const void* ultimaTabela = nullptr;
    if (ultima && ultimaTabela == &tabela && chave == ultimaChave)
        return *ultima;
    auto it = tabela.find(chave);
    if (it == tabela.end()) {
        const QFont f = novaFonte(font);
        auto feita = std::make_shared<TFonteFeita>(TFonteFeita{f, QFontMetricsF(f), {}, {}});
        feita->avancos.fill(std::numeric_limits<double>::quiet_NaN());
        it = tabela.insert(chave, std::move(feita));
    }
    ultimaChave = chave;
    ultima = it->get();
    ultimaTabela = &tabela;
    return **it;
}

}  // namespace

QFont ReportQFont(const TQRFont& font) { return fonteFeita(font).fonte; }

const QFontMetricsF& ReportFontMetrics(const TQRFont& font) { return fonteFeita(font).metricas; }

double ReportTextAdvance(const TQRFont& font, const QString& text)
{
    TFonteFeita& f = fonteFeita(font);
    auto it = f.larguras.constFind(text);
    if (it != f.larguras.constEnd())
        return *it;
    // The values of a long run of different pages would only grow the table.
    if (f.larguras.size() >= 4096)
        f.larguras.clear();
    const double largura = f.metricas.horizontalAdvance(text);
    f.larguras.insert(text, largura);
    return largura;
}

double ReportTextAdvanceUnkerned(const TQRFont& font, const QString& text)
{
    TFonteFeita& f = fonteFeita(font);
    double soma = 0;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 256) {
            double& a = f.avancos[u];
            if (a != a)
                a = f.metricas.horizontalAdvance(c);
            soma += a;
        } else {
            soma += f.metricas.horizontalAdvance(c);
        }
    }
    return soma;
}
