/*
 * Answers Qt's requests for text first from a small built-in table and then from the loaded qtbase
 * catalogue. Carrega sets the language of both, so until it is called neither has anything to
 * give.
 */
#include "platform/i18n/TraducaoQt.h"

#include <QLibraryInfo>
#include <QLocale>

#include <cstring>

namespace {

struct TTextoQt {
    const char* contexto;
    const char* original;
    const char* portugues;
    const char* espanhol;
};

// Qt 6 asks these of its file-icon provider, a context the catalogues of Qt 6.4 still lack: the
// file chooser's "Type" column would read "Folder" beside "Nome" and "Tamanho".
const TTextoQt kComplemento[] = {
    {"QAbstractFileIconProvider", "Folder", "Pasta", "Carpeta"},
    {"QAbstractFileIconProvider", "File", "Arquivo", "Archivo"},
    {"QAbstractFileIconProvider", "%1 File", "Arquivo %1", "Archivo %1"},
    {"QAbstractFileIconProvider", "Drive", "Unidade", "Unidad"},
    {"QAbstractFileIconProvider", "Shortcut", "Atalho", "Acceso directo"},
    {"QAbstractFileIconProvider", "Alias", "Atalho", "Alias"},
    {"QAbstractFileIconProvider", "Unknown", "Desconhecido", "Desconocido"},
};

}  // namespace

TTraducaoQt::TTraducaoQt(QObject* parent) : QTranslator(parent) {}

bool TTraducaoQt::Carrega(const QLocale& locale)
{
    // Set before the load and kept whatever its result, so the table answers even without a
    // catalogue.
    idioma_ = locale.language() == QLocale::Portuguese ? 1 : locale.language() == QLocale::Spanish ? 2 : 0;
    return qtbase_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// A table match wins even if the catalogue has the text too, and ignores disambiguation and n. A
// %1 is returned as it stands, for the caller to fill.
QString TTraducaoQt::translate(const char* context, const char* sourceText, const char* disambiguation, int n) const
{
    if (idioma_ && context && sourceText)
        for (const TTextoQt& t : kComplemento)
            if (std::strcmp(context, t.contexto) == 0 && std::strcmp(sourceText, t.original) == 0)
                return QString::fromUtf8(idioma_ == 1 ? t.portugues : t.espanhol);
    return qtbase_.translate(context, sourceText, disambiguation, n);
}

// Qt announces no language change when an empty translator is installed, so a usable table column
// must count as content.
bool TTraducaoQt::isEmpty() const { return idioma_ == 0 && qtbase_.isEmpty(); }
