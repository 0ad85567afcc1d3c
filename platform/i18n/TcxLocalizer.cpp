/*
 * Loads translations into two parallel lists, section names and key tables, and LanguageIndex
 * picks the table that Translate reads. One localizer at a time is the current one, which the
 * static title lookup consults, and a single shared notifier announces changes. Load the file
 * before selecting a language, since the selection searches the loaded names. Writing Active or
 * LanguageIndex directly sends no signal; NotifyChanged must then be called.
 */
#include "platform/i18n/TcxLocalizer.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <QPointer>

namespace {

QPointer<TcxLocalizer>& current()
{
    static QPointer<TcxLocalizer> localizer;
    return localizer;
}

// Section names of each language, in the order they are looked for.
QStringList sectionNames(int language)
{
    switch (language) {
    case 1: return {QStringLiteral("1046"), QStringLiteral("pt-BR"), QStringLiteral("Portuguese")};
    case 2: return {QStringLiteral("1034"), QStringLiteral("3082"), QStringLiteral("es"), QStringLiteral("Spanish")};
    case 3: return {QStringLiteral("1033"), QStringLiteral("en-US"), QStringLiteral("English")};
    default: return {};
    }
}

}  // namespace

TcxLocalizer::~TcxLocalizer()
{
    // The pointer is cleared before the signal, so a listener that asks for its titles at once
    // gets the built-in ones and not this half-destroyed object.
    if (current() == this) {
        current() = nullptr;
        NotifyChanged();
    }
}

void TcxLocalizer::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de tradução %1: %2").arg(fileName, f.errorString()));
    // Dropped only once the file is open: a failed load keeps the former texts. LanguageIndex is
    // not reset and counts the sections of the new file until a language is selected again.
    languages_.clear();
    texts_.clear();
    const QString content = QString::fromUtf8(f.readAll());
    for (const QString& raw : content.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages_ << line.mid(1, line.size() - 2).trimmed();
            // Name and table are appended together, which keeps position i of both lists on the
            // same section.
            texts_.append(QHash<QString, QString>());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines with no equals sign or no key, and pairs above the first section, which have
        // no table to go to.
        if (eq <= 0 || texts_.isEmpty())
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // Takes off one surrounding pair of quotes; the size test keeps a lone quote from counting
        // as both ends.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        texts_.last().insert(line.left(eq).trimmed(), value);
    }
    if (current() == this)
        NotifyChanged();
}

QString TcxLocalizer::Translate(const QString& key, const QString& builtIn) const
{
    // The range test covers -1 as well as an index left over from a file with more sections.
    if (!Active || LanguageIndex < 0 || LanguageIndex >= texts_.size())
        return builtIn;
    return texts_[LanguageIndex].value(key, builtIn);
}

bool TcxLocalizer::SelectLanguage(int language)
{
    // The first name found wins, compared with case. A language outside 1 to 3 has no names and
    // ends in false.
    for (const QString& name : sectionNames(language)) {
        const qsizetype index = languages_.indexOf(name);
        if (index >= 0) {
            LanguageIndex = int(index);
            if (current() == this)
                NotifyChanged();
            return true;
        }
    }
    return false;
}

TcxLocalizer* TcxLocalizer::Current() { return current(); }

void TcxLocalizer::SetCurrent(TcxLocalizer* localizer)
{
    current() = localizer;
    NotifyChanged();
}

QString TcxLocalizer::ColumnTitle(const QString& fieldName, const QString& builtIn)
{
    const TcxLocalizer* localizer = current();
    return localizer ? localizer->Translate(fieldName, builtIn) : builtIn;
}

QObject* TcxLocalizer::Notifier()
{
    // Belongs to no localizer, so connections to it survive a change of the current one.
    static TcxLocalizerNotifier notifier;
    return &notifier;
}

void TcxLocalizer::NotifyChanged() { emit static_cast<TcxLocalizerNotifier*>(Notifier())->Changed(); }
