/*
 * Points one bank's row at a payment-file layout and at the export that writes it. The options are
 * checked first; then either the writer is looked up from bank and layout, or a typed export is
 * taken together with a known layout. Only after that is the database opened, the row found
 * through the register's own query and the fields stored in a transaction. Misused options end
 * with 2, a failed lookup or write with 1.
 */
#include "host/HostBanco.h"

#include "host/HostOpcoes.h"
#include "host/KorvuHost.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"

int CmdLeiaute(KorvuHost& host, const QStringList& args)
{
    TOpcoes opcoes;
    if (!opcoes.Le(args, {{QStringLiteral("--banco"), TOpcao::Inteiro}, {QStringLiteral("--leiaute")}, {QStringLiteral("--exportacao")}})) {
        host.out(QStringLiteral("[Erro] ") + opcoes.Erro());
        return 2;
    }
    // An absent --banco reads as 0 here, so the usage check below covers it too.
    const int banco = opcoes.Inteiro(QStringLiteral("--banco"));
    const QString leiaute = opcoes.Texto(QStringLiteral("--leiaute")).trimmed().toUpper();
    QString exportacao = opcoes.Texto(QStringLiteral("--exportacao")).trimmed(), retorno;
    if (banco <= 0 || leiaute.isEmpty()) {
        host.out(QStringLiteral("uso: korvu-host leiaute --banco N --leiaute \"CNAB 240\" [--exportacao ex_gera_pagamento_eletronico_...]"));
        return 2;
    }
    if (!exportacao.isEmpty() && !ExportacaoRemessaValida(exportacao)) {
        host.out(QStringLiteral("[Erro] Valor inválido para a opção --exportacao: \"%1\" (informe uma rotina ex_gera_pagamento_eletronico_...)")
                     .arg(exportacao));
        return 2;
    }
    if (exportacao.isEmpty()) {
        // The layout's writer, and the export that reads its return files.
        const std::optional<TEscritorPagamento> escritor = EscritorDoBanco(banco, leiaute);
        if (!escritor) {
            host.out(QStringLiteral("[Erro] Não há arquivo de pagamento %1 para o banco %2.").arg(leiaute).arg(banco));
            return 1;
        }
        exportacao = escritor->Exportacao;
        retorno = escritor->Retorno;
    } else if (!LeiautesPagFor().contains(leiaute)) {
        // The two-argument arg() fills both places in one pass, so a % typed in the layout is not
        // taken for a placeholder.
        host.out(QStringLiteral("[Erro] Valor inválido para a opção --leiaute: \"%1\" (informe %2)")
                     .arg(opcoes.Texto(QStringLiteral("--leiaute")), LeiautesPagFor().join(QStringLiteral(", "))));
        return 2;
    }
    host.OpenDatabase();
    TQuery q;
    q.DatabaseName = host.Database()->DatabaseName;
    PreparaQueryBanco(q);
    // The register's query carries this marker where a condition may stand; replacing it narrows
    // the result to one bank and brings in the :BANCO parameter that is set next.
    q.SetSQLText(q.SQLText().replace(QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE CODIGO_BANCO = :BANCO")));
    q.ParamByName(QStringLiteral("BANCO")).SetAsInteger(banco);
    q.Open();
    if (q.IsEmpty()) {
        host.out(QStringLiteral("[Erro] Banco %1 não cadastrado.").arg(banco));
        return 1;
    }
    try {
        q.Edit();
        q.FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).SetAsString(leiaute);
        q.FieldByName(QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO")).SetAsString(exportacao);
        // A layout without a return reader keeps the row's.
        if (!retorno.isEmpty())
            q.FieldByName(QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO")).SetAsString(retorno);
        TTransactionGuard transacao(*host.Database());
        q.Post();
        q.ApplyUpdates();
        // Reached only when Post and ApplyUpdates both returned without raising.
        transacao.Commit();
    } catch (const Exception& e) {
        host.out(QStringLiteral("[Erro] ") + e.Message);
        return 1;
    }
    host.out(QStringLiteral("[Banco %1] leiaute %2, exportação %3").arg(banco).arg(leiaute, exportacao));
    return 0;
}
