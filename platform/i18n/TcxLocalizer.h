#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// Stands for the grid components' localizer: an INI file whose sections are languages and
// whose keys are the components' resource names; while active, Translate gives the text of
// the active language.
class TcxLocalizer : public QObject {
    Q_OBJECT
public:
    explicit TcxLocalizer(QObject* owner = nullptr) : QObject(owner) {}

    void LoadFromFile(const QString& fileName);  // throws Exception when the file cannot be read
    int LanguageCount() const { return int(languages_.size()); }
    QStringList Languages() const { return languages_; }
    int LanguageIndex = -1;  // -1: none
    bool Active = false;

    QString Translate(const QString& key, const QString& builtIn) const;

private:
    QStringList languages_;
    QList<QHash<QString, QString>> texts_;
};
