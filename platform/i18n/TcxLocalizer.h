#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// Stands for the grid components' localizer: an INI file whose sections are languages and
// whose keys are the components' resource names; while active, Translate gives the text of
// the active language. The grids take their column titles from the current localizer too: the
// key is the column's field name.
class TcxLocalizer : public QObject {
    Q_OBJECT
public:
    explicit TcxLocalizer(QObject* owner = nullptr) : QObject(owner) {}
    ~TcxLocalizer() override;

    void LoadFromFile(const QString& fileName);  // throws Exception when the file cannot be read
    int LanguageCount() const { return int(languages_.size()); }
    int LanguageIndex = -1;  // -1: none
    bool Active = false;

    QString Translate(const QString& key, const QString& builtIn) const;

    // Makes the file's section of language 1 Portuguese, 2 Spanish or 3 English the active one
    // (a section named by its locale id, 1046, 1034 or 3082, 1033, or by the language's name);
    // false, and the language kept, when the file has no such section.
    bool SelectLanguage(int language);

    // The localizer the grids ask (the module's); nullptr: none, the grids keep their titles.
    static TcxLocalizer* Current();
    static void SetCurrent(TcxLocalizer* localizer);
    // A grid's title of a field: the current localizer's text of the field name, else builtIn.
    static QString ColumnTitle(const QString& fieldName, const QString& builtIn);
    // Tells the grids to take their titles again (language, file or current localizer changed).
    static void NotifyChanged();
    static QObject* Notifier();  // emits TcxLocalizerNotifier::Changed

private:
    QStringList languages_;
    QList<QHash<QString, QString>> texts_;
};

class TcxLocalizerNotifier : public QObject {
    Q_OBJECT
signals:
    void Changed();
};
