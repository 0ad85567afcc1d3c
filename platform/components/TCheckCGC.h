#pragma once

#include <QObject>
#include <QString>

// CNPJ validator component: assign Number (digits, with or without the usual mask) and read
// Valid. Fourteen digits, not all alike, both check digits right.
class TCheckCGC : public QObject {
public:
    explicit TCheckCGC(QObject* owner = nullptr) : QObject(owner) {}

    QString Number;
    bool Valid() const;

    static bool IsValid(const QString& number);
};
