#pragma once

#include <QObject>
#include <QStringList>

// The module's language switch: 1 "Portuguese", 2 "Spanish", 3 "English"; 1 at creation.
// Translators (TsiLang) linked to it follow every change of ActiveLanguage.
class TsiLangDispatcher : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ActiveLanguage READ ActiveLanguage WRITE SetActiveLanguage NOTIFY ActiveLanguageChanged)

public:
    explicit TsiLangDispatcher(QObject* parent = nullptr);
    ~TsiLangDispatcher() override;

    static constexpr int LanguageCount = 3;
    static QStringList LangNames();  // "Portuguese", "Spanish", "English"

    int ActiveLanguage() const { return active_; }
    // A number outside 1..LanguageCount is refused and the language stays; returns whether it was taken.
    bool SetActiveLanguage(int language);

    // The dispatcher new translators link to when none is given (the module's main one).
    static TsiLangDispatcher* Default();
    static void SetDefault(TsiLangDispatcher* dispatcher);

signals:
    void ActiveLanguageChanged(int language);

private:
    int active_ = 1;
};
