#include "host/HostCobranca.h"

#include "boleto/engine/cobranca/TBolCobranca.h"
#include "host/HostSaida.h"
#include "host/KorvuHost.h"
#include "platform/core/Exception.h"

#include <QFileInfo>

int CmdCobranca(KorvuHost& host, const QStringList& args)
{
    const qsizetype i = args.indexOf(QStringLiteral("--retorno"));
    if (i < 0 || i + 1 >= args.size()) {
        host.out(QStringLiteral("uso: korvu-host [--saida PASTA] cobranca --retorno ARQUIVO"));
        return 2;
    }
    try {
        const QString& pasta = host.options().outputFolder;  // made ready before the command
        TBolCobranca cobranca;
        cobranca.NomeArquivo = QFileInfo(args[i + 1]).absoluteFilePath();
        if (!cobranca.LerRetorno()) {
            host.Erro(QStringLiteral("O arquivo %1 não traz títulos.").arg(cobranca.NomeArquivo));
            return 1;
        }
        for (const QString& linha : cobranca.GerarRelatorio())
            host.out(linha);
        // A name of this run: an earlier report of the same file stays as it was.
        TArquivoSaida pdf(pasta, QFileInfo(cobranca.NomeArquivo).completeBaseName() + QStringLiteral("-relatorio"), QStringLiteral(".pdf"));
        cobranca.GerarRelatorioPDF(pdf.Caminho());
        pdf.Mantem();
        host.out(QStringLiteral("[Relatório] %1 (%2 títulos)").arg(pdf.Caminho()).arg(cobranca.Titulos.Count()));
        // A record that was not read may be a title's settlement: the run does not end as a success.
        if (!cobranca.RegistrosNaoLidos.isEmpty()) {
            host.out(QStringLiteral("[Advertência] %1 registro(s) do arquivo não foram lidos; confira-os com o banco:")
                         .arg(cobranca.RegistrosNaoLidos.size()));
            for (const QString& registro : cobranca.RegistrosNaoLidos)
                host.out(registro);
            return 1;
        }
        return 0;
    } catch (const Exception& e) {
        host.Erro(e.Message);
        return 1;
    }
}
