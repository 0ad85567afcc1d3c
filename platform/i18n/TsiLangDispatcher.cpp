/*
 * Holds the active language and one optional Qt translator per language, keeping the active one's
 * installed in the application. A switch is announced by signal to the linked form translators.
 * The process-wide default is a guarded pointer, and replacing it relinks the form translators
 * that follow it.
 */
#include "platform/i18n/TsiLangDispatcher.h"

#include "platform/i18n/TsiLang.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

QPointer<TsiLangDispatcher>& defaultDispatcher()
{
    static QPointer<TsiLangDispatcher> dispatcher;
    return dispatcher;
}

}  // namespace

// Any number other than 2 or 3, even one out of range, gives Brazilian Portuguese.
QLocale LocaleDoIdioma(int language)
{
    switch (language) {
    case 2:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    case 3:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    default:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

TsiLangDispatcher::TsiLangDispatcher(QObject* parent) : QObject(parent) {}

TsiLangDispatcher::~TsiLangDispatcher()
{
    installTranslator(false);
    // Done while this object is still whole, so the followers unlink from a live dispatcher.
    if (defaultDispatcher() == this)
        SetDefault(nullptr);
}

QStringList TsiLangDispatcher::LangNames()
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

bool TsiLangDispatcher::SetActiveLanguage(int language)
{
    if (language < 1 || language > LanguageCount)
        return false;
    if (language != active_) {
        // installTranslator works on active_, so the removal comes before the assignment and the
        // installation after it: from 1 to 2, slot 0 is removed and slot 1 installed. The signal
        // goes last, so that forms looking up texts find the new translator in place.
        installTranslator(false);
        active_ = language;
        installTranslator(true);
        emit ActiveLanguageChanged(active_);
    }
    return true;
}

void TsiLangDispatcher::SetTranslator(int language, QTranslator* translator)
{
    if (language < 1 || language > LanguageCount)
        return;
    const bool active = language == active_;
    // The old translator must leave the application before its slot is overwritten, since the
    // removal finds it through that slot.
    if (active)
        installTranslator(false);
    translators_[language - 1] = translator;
    if (active) {
        installTranslator(true);
        emit ActiveLanguageChanged(active_);  // the linked forms take the new texts
    }
}

void TsiLangDispatcher::installTranslator(bool install)
{
    QTranslator* translator = translators_[active_ - 1];
    if (!translator || !QCoreApplication::instance())
        return;
    if (install)
        QCoreApplication::installTranslator(translator);
    else
        QCoreApplication::removeTranslator(translator);
}

TsiLangDispatcher* TsiLangDispatcher::Default() { return defaultDispatcher(); }

void TsiLangDispatcher::SetDefault(TsiLangDispatcher* dispatcher)
{
    if (defaultDispatcher() == dispatcher)
        return;
    // Replaced before the followers are told: SetDispatcher compares with Default(), and against
    // the old value it would take the new link for a caller's choice and end the following.
    defaultDispatcher() = dispatcher;
    TsiLang::DefaultDispatcherChanged(dispatcher);
}
