#include "host/HostCobranca.h"

#include "boleto/engine/cobranca/TBolCobranca.h"
#include "host/KorvuHost.h"

#include <QDir>
#include <QFileInfo>

int CmdCobranca(KorvuHost& host, const QStringList& args)
{
    const qsizetype i = args.indexOf(QStringLiteral("--retorno"));
    if (i < 0 || i + 1 >= args.size()) {
        host.out(QStringLiteral("uso: korvu-host [--saida PASTA] cobranca --retorno ARQUIVO"));
        return 2;
    }
    TBolCobranca cobranca;
    cobranca.NomeArquivo = QFileInfo(args[i + 1]).absoluteFilePath();
    if (!cobranca.LerRetorno()) {
        host.out(QStringLiteral("O arquivo %1 não traz títulos.").arg(cobranca.NomeArquivo));
        return 1;
    }
    for (const QString& linha : cobranca.GerarRelatorio())
        host.out(linha);
    QDir().mkpath(host.options().outputFolder);
    const QString pdf = QDir(host.options().outputFolder)
                            .filePath(QFileInfo(cobranca.NomeArquivo).completeBaseName() + QStringLiteral("-relatorio.pdf"));
    cobranca.GerarRelatorioPDF(pdf);
    host.out(QStringLiteral("[Relatório] %1 (%2 títulos)").arg(pdf).arg(cobranca.Titulos.Count()));
    // A record that was not read may be a title's settlement: the run does not end as a success.
    if (!cobranca.RegistrosNaoLidos.isEmpty()) {
        host.out(QStringLiteral("[Advertência] %1 registro(s) do arquivo não foram lidos; confira-os com o banco:")
                     .arg(cobranca.RegistrosNaoLidos.size()));
        for (const QString& registro : cobranca.RegistrosNaoLidos)
            host.out(registro);
        return 1;
    }
    return 0;
}
