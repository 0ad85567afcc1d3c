/*
 * Lists open receivables that have a bank and a collection kind, and generates boletos for chosen
 * titles through an export of the loaded module. The generation checks the title list, settles the
 * output folder, loads the module and passes its own variables to the export by address. The
 * export answers through those same variables, so they hold results and no longer the input once
 * it returns.
 */
#include "host/HostBoleto.h"

#include "host/HostOpcoes.h"
#include "host/HostSaida.h"
#include "host/KorvuHost.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"

#include <QDir>

namespace {

using GerarBoletoFn = void (*)(void*, void*, void*);

}  // namespace

QString PastaSaidaBoletos(KorvuHost& host, const TOpcoes& opcoes)
{
    // The host takes --saida wherever it stands; a command's own is the same folder.
    QString pasta = opcoes.Texto(QStringLiteral("--saida"));
    // The command's own option wins. An empty result stays empty because QDir would turn an empty
    // path into the current directory.
    if (pasta.isEmpty() && host.options().outputGiven)
        pasta = host.options().outputFolder;
    return pasta.isEmpty() ? pasta : QDir(pasta).absolutePath();
}

int CmdTitulos(KorvuHost& host)
{
    try {
        host.LoadModule();
        TQuery q;
        q.DatabaseName = host.Database()->DatabaseName;
        q.SetSQLText(QStringLiteral(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_BANCO, T.DATA_VENCIMENTO, T.VALOR, C.RAZAO_SOCIAL"
            " FROM KORVU_FIN.TITULO_RECEBER T JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
            " WHERE T.DATA_BAIXA IS NULL AND T.CODIGO_BANCO IS NOT NULL AND T.ID_ESPECIE_COBRANCA IS NOT NULL"
            " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
        q.Open();
        // One tab-separated line per title, with the bank code padded to three digits: bank 1 is
        // printed as 001.
        for (q.First(); !q.Eof(); q.Next())
            host.out(QStringList{q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString(),
                                 q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString().rightJustified(3, u'0'),
                                 q.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
                                 q.FieldByName(QStringLiteral("VALOR")).AsCurrency().ToPlain(2),
                                 q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString()}
                         .join(u'\t'));
        return 0;
    } catch (const Exception& e) {
        host.Erro(e.Message);
        return 1;
    }
}

int CmdBoleto(KorvuHost& host, const QStringList& args)
{
    TOpcoes opcoes;
    if (!opcoes.Le(args, {{QStringLiteral("--titulo")}, {QStringLiteral("--saida")}})) {
        host.out(QStringLiteral("[Erro] ") + opcoes.Erro());
        return 2;
    }
    QStringList titulos;
    // One bad entry discards the whole list: "901,abc" ends in the usage message and generates
    // nothing for 901. Empty entries are skipped, so "901,,902" gives two titles.
    for (const QString& t : opcoes.Texto(QStringLiteral("--titulo")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        if (t.trimmed().toLongLong(&ok) <= 0 || !ok) {
            titulos.clear();
            break;
        }
        titulos << t.trimmed();
    }
    if (titulos.isEmpty()) {
        host.out(QStringLiteral("[Erro] Informe o título (ou títulos separados por vírgula): boleto --titulo N [--saida PASTA]"));
        return 2;
    }
    try {
        // The folder was made ready before the command, so before the module stores anything
        // (boleto, nosso número, e-mail).
        QString pasta = PastaSaidaBoletos(host, opcoes);
        host.LoadModule();
        const auto fn = reinterpret_cast<GerarBoletoFn>(host.ResolveExport(QStringLiteral("korvu_gerar_boleto")));
        if (!fn)
            throw Exception(QStringLiteral("O módulo não tem a rotina \"korvu_gerar_boleto\"!"));
        // Starts false, so an export that returns without setting it counts as failed.
        bool ok = false;
        fn(&titulos, &pasta, &ok);
        // The list now holds the lines the export left in it; they are printed even when ok is
        // false.
        for (const QString& c : titulos)
            host.out(c);
        if (!ok) {
            // On failure the export leaves its message in the folder variable, which is why pasta
            // is not const.
            host.Erro(pasta);
            return 1;
        }
        return 0;
    } catch (const Exception& e) {
        host.Erro(e.Message);
        return 1;
    }
}
