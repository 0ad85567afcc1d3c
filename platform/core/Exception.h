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

// Raised by the data layer; the message is the database's own text. Its class is the same on
// every engine: a statement that met another connection's lock may run again, the others not.
class EDatabaseError : public Exception {
public:
    enum class TClasse { Outra, Bloqueado, Restricao, ObjetoAusente };
    explicit EDatabaseError(QString message, TClasse classe = TClasse::Outra) : Exception(std::move(message)), Classe(classe) {}
    ~EDatabaseError() override;

    TClasse Classe = TClasse::Outra;
};

[[noreturn]] inline void Abort() { throw EAbort(); }
