#pragma once

// One of our programs (korvu-host, a script) run as a user runs it: its exit code and the lines
// it printed.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct SaidaPrograma {
    int rc = -1;  // -1 when it did not end by itself within the limit or crashed
    QStringList linhas;
    QString erros;  // what it wrote to stderr, when not among the lines
};

struct ProgramaTeste {
    QString Programa;
    QString Pasta;  // working folder; empty: the test's own
    QProcessEnvironment Ambiente = QProcessEnvironment::systemEnvironment();
    bool JuntaErros = false;  // stderr's lines among stdout's; otherwise stdout alone
    int LimiteMs = 60000;

    SaidaPrograma Roda(const QStringList& argumentos) const;
};
