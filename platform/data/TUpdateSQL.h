#pragma once

#include <QObject>
#include <QStringList>

class TDataSet;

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
};
