/*
 * Registers one receivable's boleto through an export of the module. Options are checked before
 * the export is resolved, and the request and its answer then share a single string list whose
 * entries change meaning during the call.
 */
#include "host/HostRegistro.h"

#include "host/HostBoleto.h"
#include "host/HostOpcoes.h"
#include "host/HostSaida.h"
#include "host/KorvuHost.h"
#include "platform/core/Exception.h"

namespace {

using RegistrarBoletoFn = void (*)(void*, void*, void*);

}  // namespace

int CmdRegistro(KorvuHost& host, const QStringList& args)
{
    TOpcoes opcoes;
    if (!opcoes.Le(args, {{QStringLiteral("--titulo"), TOpcao::Inteiro}, {QStringLiteral("--justificativa")}, {QStringLiteral("--saida")}})) {
        host.out(QStringLiteral("[Erro] ") + opcoes.Erro());
        return 2;
    }
    if (!opcoes.Tem(QStringLiteral("--titulo"))) {
        host.out(QStringLiteral("[Erro] Informe o título: registro --titulo N [--justificativa TEXTO] [--saida PASTA]"));
        return 2;
    }
    const QString justificativa = opcoes.Texto(QStringLiteral("--justificativa")).trimmed();
    // Measured after trimming, so blanks do not count: "  teste  " has five characters and is
    // refused. Leaving the option out is allowed and sends an empty text.
    if (opcoes.Tem(QStringLiteral("--justificativa")) && justificativa.size() < 10) {
        host.out(QStringLiteral("[Erro] A justificativa deverá conter ao menos dez (10) caracteres."));
        return 2;
    }
    try {
        // The folder was made ready before the command, so before anything is sent or stored.
        QString pasta = PastaSaidaBoletos(host, opcoes);
        const auto fn = reinterpret_cast<RegistrarBoletoFn>(host.ResolveExport(QStringLiteral("korvu_registrar_boleto")));
        if (!fn)
            throw Exception(QStringLiteral("O módulo não tem a rotina \"korvu_registrar_boleto\"!"));
        // Goes in as title, justification and folder; comes back as identifier, state and the line
        // printed on success.
        QStringList dados{QString::number(opcoes.Inteiro(QStringLiteral("--titulo"))), justificativa, pasta};
        QString mensagem;
        // Starts as a failure, so an export that never sets it does not pass for a success.
        int resultado = 1;
        fn(&dados, &mensagem, &resultado);
        // Printed before the result is looked at, so an identifier already given is shown even
        // when a later step failed. value() yields an empty string if the list came back shorter.
        if (!dados.value(0).isEmpty())
            host.out(QStringLiteral("Identificador do boleto no serviço: ") + dados.value(0));
        if (!dados.value(1).isEmpty())
            host.out(QStringLiteral("Situação: ") + dados.value(1));
        if (resultado != 0) {
            host.Erro(mensagem);
            // Only 2 is passed on as it is; any other non-zero result, such as 5, ends with 1.
            return resultado == 2 ? 2 : 1;
        }
        host.out(dados.value(2));
        return 0;
    } catch (const Exception& e) {
        host.Erro(e.Message);
        return 1;
    }
}
