#pragma once

// Qt's own texts (file chooser, standard buttons) in a language of the module: the machine's
// qtbase catalogue of that language, and the few texts the module's dialogs show that the
// catalogue does not translate (the file chooser's kind of each entry: "Folder", "%1 File").

#include <QString>
#include <QTranslator>

class QLocale;

class TTraducaoQt : public QTranslator {
public:
    explicit TTraducaoQt(QObject* parent = nullptr);
    // The catalogue of the locale's language; false when the machine has none (the texts of the
    // complement are still given).
    bool Carrega(const QLocale& locale);
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

private:
    QTranslator qtbase_;
    int idioma_ = 0;  // the complement's column: 1 Portuguese, 2 Spanish, 0 none
};
