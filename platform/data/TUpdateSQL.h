#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>

class TDataSet;

// A change of a row about to be written by an update object: its kind and the values of its
// fields, as the user left them and as they were read.
class TAlteracaoAplicada {
public:
    virtual ~TAlteracaoAplicada() = default;
    virtual bool Inclusao() const = 0;
    virtual bool Exclusao() const = 0;
    // The value to be written (a delete: the row as read); null for a field the dataset lacks.
    virtual QVariant Valor(const QString& campo) const = 0;
    // The value as read (an insert: null).
    virtual QVariant Antigo(const QString& campo) const = 0;
    // The fields whose value differs from the one read (an insert: every field with a value).
    virtual QStringList Alterados() const = 0;
    // The name of the database component the change is written through.
    virtual QString Banco() const = 0;
};

// The update object of a cached-update dataset: one statement per kind of change.
// Parameters name fields (the new values) or OLD_ + field (the values as read).
class TUpdateSQL : public QObject {
    Q_OBJECT
public:
    explicit TUpdateSQL(QObject* owner = nullptr) : QObject(owner) {}
    QStringList ModifySQL;
    QStringList InsertSQL;
    QStringList DeleteSQL;
    QString DatabaseName = QStringLiteral("Data_Base");
    // Asked before each change is written, inside the transaction that writes it (a dataset
    // that writes at once opens one for it): the record's rules lock what they read and refuse
    // by raising, and nothing of the change is written.
    std::function<void(const TAlteracaoAplicada&)> AntesDeAplicar;
};
