/*
 * Delivers raw bytes to the printer and stores print files in a private folder.
 * EnviaPortaImpressora writes straight to the path in impressora_porta when that is set; otherwise
 * it feeds the bytes to the lp program, for the queue in impressora_fila or lp's default one. Both
 * routes block until done and report failure by exception.
 */
#include "platform/print/PortaImpressora.h"

#include "platform/core/ArquivoPrivado.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

QString PastaPrivadaImpressao()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/share/korvu"));
    return PastaPrivada(QDir(base).filePath(QStringLiteral("impressao")), QStringLiteral("de impressão"));
}

// Returns the full path, so the caller can open the file without knowing the folder.
QString GravaArquivoImpressao(const QString& nome, const QByteArray& dados)
{
    const QString caminho = QDir(PastaPrivadaImpressao()).filePath(nome);
    GravaArquivoPrivado(caminho, dados);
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
        // QFile buffers what it is given, so a device's refusal may show only at flush; without it
        // the error would be missed.
        if (f.write(dados) != dados.size() || !f.flush())
            throw Exception(QStringLiteral("A porta da impressora %1 não aceitou os dados: %2").arg(porta, f.errorString()));
        f.close();
        return;
    }
    const QString fila = DeploymentSetting(QStringLiteral("impressora_fila")).trimmed();
    QStringList argumentos;
    if (!fila.isEmpty())
        argumentos << QStringLiteral("-d") << fila;
    // "raw" asks for the bytes to go through unconverted. "--" ends the options and no file name
    // follows, so lp reads its standard input.
    argumentos << QStringLiteral("-o") << QStringLiteral("raw") << QStringLiteral("--");
    QProcess lp;
    lp.setProgram(QStringLiteral("lp"));
    lp.setArguments(argumentos);
    lp.start();
    if (!lp.waitForStarted(10000))
        throw Exception(QStringLiteral("O programa de impressão \"lp\" não pôde ser iniciado: %1").arg(lp.errorString()));
    lp.write(dados);
    // Closing the channel marks the end of the data; otherwise lp would keep waiting for more
    // until the time limit.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        // The short wait lets the killed process end before its QProcess object is destroyed.
        lp.waitForFinished(2000);
        throw Exception(QStringLiteral("O programa de impressão \"lp\" não respondeu."));
    }
    // A crash and a non-zero exit code both count as a refusal.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw Exception(QStringLiteral("A fila de impressão recusou os dados: %1")
                            .arg(QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
}
