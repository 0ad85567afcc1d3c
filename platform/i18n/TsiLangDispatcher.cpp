#include "platform/i18n/TsiLangDispatcher.h"

#include <QPointer>

namespace {

QPointer<TsiLangDispatcher>& defaultDispatcher()
{
    static QPointer<TsiLangDispatcher> dispatcher;
    return dispatcher;
}

}  // namespace

TsiLangDispatcher::TsiLangDispatcher(QObject* parent) : QObject(parent) {}

TsiLangDispatcher::~TsiLangDispatcher()
{
    if (defaultDispatcher() == this)
        defaultDispatcher() = nullptr;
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
        active_ = language;
        emit ActiveLanguageChanged(active_);
    }
    return true;
}

TsiLangDispatcher* TsiLangDispatcher::Default() { return defaultDispatcher(); }

void TsiLangDispatcher::SetDefault(TsiLangDispatcher* dispatcher) { defaultDispatcher() = dispatcher; }
