#pragma once

// The fake registration service as a program (korvu-plugboleto-fake), behind a throw-away
// authority made with openssl in a folder, as scripts/demo-registro runs it: the addresses and
// settings korvu-host needs to reach it, and the log of what it answered.

#include <QMap>
#include <QProcess>
#include <QString>

class ServicoRegistroTeste {
public:
    // Starts the service from `programa` with its certificates in `pasta`; Erro() says why not.
    ServicoRegistroTeste(const QString& programa, const QString& pasta);
    ~ServicoRegistroTeste();
    ServicoRegistroTeste(const ServicoRegistroTeste&) = delete;
    ServicoRegistroTeste& operator=(const ServicoRegistroTeste&) = delete;

    QString Erro() const { return erro_; }
    // The settings of korvu-host's environment that point it at this service.
    QMap<QString, QString> Ambiente() const;
    // How many inclusions the service answered so far.
    int Inclusoes();

private:
    QString pasta_, erro_, registro_, impressao_, log_;
    QProcess fake_;
};
