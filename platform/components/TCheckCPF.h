#pragma once

#include <QObject>
#include <QString>

// CPF validator component: assign Number (digits, with or without the usual mask) and read
// Valid. Eleven digits, not all alike, both check digits right.
class TCheckCPF : public QObject {
public:
    explicit TCheckCPF(QObject* owner = nullptr) : QObject(owner) {}

    QString Number;
    bool Valid() const;

    static bool IsValid(const QString& number);
};
