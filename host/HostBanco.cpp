#include "host/HostBanco.h"

#include "host/HostOpcoes.h"
#include "host/KorvuHost.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"

#include <QRegularExpression>

namespace {

struct Writer {
    int banco;
    const char* leiaute;
    const char* exportacao;
    const char* retorno;  // the export that reads the bank's return files of that layout ("": none)
};

// The payment-file writers of this module, by bank and layout.
const Writer kWriters[] = {
    {237, "CNAB 500", "ex_gera_pagamento_eletronico_bradesco", "ex_processar_retorno_bradesco"},
    {237, "CNAB 240", "ex_gera_pagamento_eletronico_bradescocnab240", "ex_processar_retorno_bradescocnab240"},
    {341, "CNAB 240", "ex_gera_pagamento_eletronico_itau", "ex_processar_retorno_itau"},
    {1, "CNAB 240", "ex_gera_pagamento_eletronico_brasil", "ex_processar_retorno_brasil"},
    {356, "CNAB 240", "ex_gera_pagamento_eletronico_real", "ex_processar_retorno_real"},
    {399, "CNAB 240", "ex_gera_pagamento_eletronico_hsbc", "ex_processar_retorno_hsbc"},
    {745, "CNAB 600", "ex_gera_pagamento_eletronico_citibank", ""},
    {409, "CNAB 320", "ex_gera_pagamento_eletronico_unibanco", "ex_processar_retorno_unibanco"},
    {422, "CNAB 400", "ex_gera_pagamento_eletronico_safra", "ex_processar_retorno_safra"},
};

}  // namespace

QStringList LeiautesDoBanco(int banco)
{
    QStringList leiautes;
    for (const Writer& w : kWriters)
        if (w.banco == banco)
            leiautes << QString::fromLatin1(w.leiaute);
    return leiautes;
}

int CmdLeiaute(KorvuHost& host, const QStringList& args)
{
    TOpcoes opcoes;
    if (!opcoes.Le(args, {{QStringLiteral("--banco"), TOpcao::Inteiro}, {QStringLiteral("--leiaute")}, {QStringLiteral("--exportacao")}})) {
        host.out(QStringLiteral("[Erro] ") + opcoes.Erro());
        return 2;
    }
    const int banco = opcoes.Inteiro(QStringLiteral("--banco"));
    const QString leiaute = opcoes.Texto(QStringLiteral("--leiaute")).trimmed().toUpper();
    QString exportacao = opcoes.Texto(QStringLiteral("--exportacao")).trimmed(), retorno;
    if (banco <= 0 || leiaute.isEmpty()) {
        host.out(QStringLiteral("uso: korvu-host leiaute --banco N --leiaute \"CNAB 240\" [--exportacao ex_gera_pagamento_eletronico_...]"));
        return 2;
    }
    static const QRegularExpression family(QStringLiteral("^ex_gera_pagamento_eletronico_[a-z0-9_]+$"));
    if (!exportacao.isEmpty() && !family.match(exportacao).hasMatch()) {
        host.out(QStringLiteral("[Erro] Valor inválido para a opção --exportacao: \"%1\" (informe uma rotina ex_gera_pagamento_eletronico_...)")
                     .arg(exportacao));
        return 2;
    }
    if (exportacao.isEmpty()) {
        for (const Writer& w : kWriters)
            if (w.banco == banco && leiaute == QLatin1String(w.leiaute)) {
                exportacao = QString::fromLatin1(w.exportacao);
                retorno = QString::fromLatin1(w.retorno);
            }
    }
    if (exportacao.isEmpty()) {
        host.out(QStringLiteral("[Erro] Não há arquivo de pagamento %1 para o banco %2.").arg(leiaute).arg(banco));
        return 1;
    }
    host.OpenDatabase();
    TQuery q;
    q.DatabaseName = host.Database()->DatabaseName;
    // The return files of the layout are read by its own export; a layout without one keeps the row's.
    q.SetSQLText(QStringLiteral("/*PRG #7326*/ UPDATE KORVU_FIN.BANCO SET LEIAUTE_PAGFOR = :LEIAUTE,"
                                " REMESSA_PAGAMENTO_ELETRONICO = :EXPORTACAO,"
                                " RETORNO_PAGAMENTO_ELETRONICO = NVL(:RETORNO, RETORNO_PAGAMENTO_ELETRONICO) WHERE CODIGO_BANCO = :BANCO"));
    if (retorno.isEmpty())
        q.ParamByName(QStringLiteral("RETORNO")).Clear();
    else
        q.ParamByName(QStringLiteral("RETORNO")).SetAsString(retorno);
    q.ParamByName(QStringLiteral("LEIAUTE")).SetAsString(leiaute);
    q.ParamByName(QStringLiteral("EXPORTACAO")).SetAsString(exportacao);
    q.ParamByName(QStringLiteral("BANCO")).SetAsInteger(banco);
    q.ExecSQL();
    if (q.RowsAffected() == 0) {
        host.out(QStringLiteral("[Erro] Banco %1 não cadastrado.").arg(banco));
        return 1;
    }
    host.out(QStringLiteral("[Banco %1] leiaute %2, exportação %3").arg(banco).arg(leiaute, exportacao));
    return 0;
}
