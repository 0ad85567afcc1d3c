#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <QLocale>

class QTranslator;

// The locale of a language of the switch (1 Brazilian Portuguese, 2 Spanish, 3 English; any other
// number: Portuguese): Qt's own dialogs and the dates they show follow it.
QLocale LocaleDoIdioma(int language);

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

    // Texts a form leaves empty for a language may come from a Qt translator (context: the
    // form's class name; source: the Portuguese text). It is installed on the application while
    // its language is active. Not owned; nullptr removes it.
    void SetTranslator(int language, QTranslator* translator);

    // The dispatcher new translators link to when none is given (the module's main one).
    static TsiLangDispatcher* Default();
    static void SetDefault(TsiLangDispatcher* dispatcher);

signals:
    void ActiveLanguageChanged(int language);

private:
    void installTranslator(bool install);

    int active_ = 1;
    QPointer<QTranslator> translators_[LanguageCount];
};
