#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The module's failure: a message in the system's own words (Portuguese).
// The destructors live in the platform library, so that the exception types, their type
// information included, exist once for host, module and tests.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : Message(std::move(message)), utf8_(Message.toUtf8()) {}
    ~Exception() override;
    const char* what() const noexcept override { return utf8_.constData(); }

    QString Message;

private:
    QByteArray utf8_;
};

// The silent abort: the user has already been told; callers let it pass and show nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
    ~EAbort() override;
};

// Raised by the data layer; the message is the database's own text.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
    ~EDatabaseError() override;
};

[[noreturn]] inline void Abort() { throw EAbort(); }
