/*
 * Creates a new electronic payment for a company at a bank, as a function other code can call and
 * as a command around it. The command takes the company from the host's options and prints the new
 * payment's key, number and item count.
 */
#include "host/HostPagamento.h"

#include "host/HostOpcoes.h"
#include "host/KorvuHost.h"
#include "platform/core/Exception.h"

TNovoPagamento NovoPagamentoDoBanco(const QString& database, int empresa, int banco)
{
    // NovoPagamento receives no database, so this object has to exist, under a name, until the
    // call is over.
    const CicloVida::TNoBanco noBanco(database);
    return CicloItemPagamento::NovoPagamento(empresa, banco);
}

int CmdNovoPagamento(KorvuHost& host, const QStringList& args)
{
    TOpcoes opcoes;
    if (!opcoes.Le(args, {{QStringLiteral("--banco"), TOpcao::Inteiro}})) {
        host.out(QStringLiteral("[Erro] ") + opcoes.Erro());
        return 2;
    }
    const int banco = opcoes.Inteiro(QStringLiteral("--banco"));
    if (banco <= 0) {
        host.out(QStringLiteral("[Erro] Informe o banco: novo-pagamento --banco 341"));
        return 2;
    }
    host.OpenDatabase();
    try {
        const TNovoPagamento r = NovoPagamentoDoBanco(host.Database()->DatabaseName, host.options().empresa, banco);
        host.out(QStringLiteral("[Pagamento %1] número %2 do banco %3, %4 título(s)").arg(r.Pagamento).arg(r.Numero).arg(banco).arg(r.Itens));
    } catch (const Exception& e) {
        host.out(QStringLiteral("[Erro] ") + e.Message);
        return 1;
    }
    return 0;
}
