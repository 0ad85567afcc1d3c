#include "support/ProgramaTeste.h"

#include <QProcess>

#include <gtest/gtest.h>

SaidaPrograma ProgramaTeste::Roda(const QStringList& argumentos) const
{
    QProcess p;
    p.setProcessEnvironment(Ambiente);
    if (!Pasta.isEmpty())
        p.setWorkingDirectory(Pasta);
    p.setProcessChannelMode(JuntaErros ? QProcess::MergedChannels : QProcess::SeparateChannels);
    p.start(Programa, argumentos);
    const bool terminou = p.waitForFinished(LimiteMs);
    EXPECT_TRUE(terminou) << Programa.toStdString() << " " << argumentos.join(u' ').toStdString();
    if (!terminou) {
        // TERM first: a script's trap then stops the servers it started, which a KILL would leave
        // running (holding its ports and whatever it inherited).
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished();
        }
    }
    SaidaPrograma s;
    s.rc = terminou && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.linhas = QString::fromUtf8(JuntaErros ? p.readAll() : p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (!JuntaErros)
        s.erros = QString::fromUtf8(p.readAllStandardError());
    return s;
}
