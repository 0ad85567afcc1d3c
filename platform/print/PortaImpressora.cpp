#include "platform/print/PortaImpressora.h"

#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

QString PastaPrivadaImpressao()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/share/korvu"));
    const QString pasta = QDir(base).filePath(QStringLiteral("impressao"));
    if (!QDir().mkpath(pasta))
        throw Exception(QStringLiteral("Não foi possível criar a pasta de impressão %1.").arg(pasta));
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

QString GravaArquivoImpressao(const QString& nome, const QByteArray& dados)
{
    const QString caminho = QDir(PastaPrivadaImpressao()).filePath(nome);
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo de impressão %1: %2").arg(caminho, f.errorString()));
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return caminho;
}

void EnviaPortaImpressora(const QByteArray& dados)
{
    const QString porta = DeploymentSetting(QStringLiteral("impressora_porta")).trimmed();
    if (!porta.isEmpty()) {
        QFile f(porta);
        // A device is written as it is; a plain file receives the bytes of this job alone.
        const QIODevice::OpenMode modo = QFileInfo(porta).exists() && !QFileInfo(porta).isFile()
                                             ? QIODevice::WriteOnly
                                             : QIODevice::WriteOnly | QIODevice::Truncate;
        if (!f.open(modo))
            throw Exception(QStringLiteral("A porta da impressora %1 não pôde ser aberta: %2").arg(porta, f.errorString()));
        if (f.write(dados) != dados.size() || !f.flush())
            throw Exception(QStringLiteral("A porta da impressora %1 não aceitou os dados: %2").arg(porta, f.errorString()));
        f.close();
        return;
    }
    const QString fila = DeploymentSetting(QStringLiteral("impressora_fila")).trimmed();
    QStringList argumentos;
    if (!fila.isEmpty())
        argumentos << QStringLiteral("-d") << fila;
    argumentos << QStringLiteral("-o") << QStringLiteral("raw") << QStringLiteral("--");
    QProcess lp;
    lp.setProgram(QStringLiteral("lp"));
    lp.setArguments(argumentos);
    lp.start();
    if (!lp.waitForStarted(10000))
        throw Exception(QStringLiteral("O programa de impressão \"lp\" não pôde ser iniciado: %1").arg(lp.errorString()));
    lp.write(dados);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        lp.waitForFinished(2000);
        throw Exception(QStringLiteral("O programa de impressão \"lp\" não respondeu."));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw Exception(QStringLiteral("A fila de impressão recusou os dados: %1")
                            .arg(QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
}
