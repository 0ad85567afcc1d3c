/*
 * Lists the electronic payments and sends one of them by calling the export named in its bank's
 * row. Sending opens the payment, checks the export's name, asks for confirmation if the payment
 * was sent before, runs the export and then reads the payment again to learn what happened. The
 * outcome comes back as a TEnvio value, which the command turns into a line of output and an exit
 * code.
 */
#include "host/HostRemessa.h"

#include "host/HostOpcoes.h"
#include "host/KorvuHost.h"
#include "host/forms/U_Enviar_Pagamento_Banco.h"
#include "payables/banks/RegrasBanco.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "suitedb/SuiteDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace {

using PaymentExportFn = void (*)(void*, void*, void*);

// A field of a tab-separated listing keeps to its column and its line: a backslash, tab or line
// break typed into it is shown escaped.
QString escapaCampo(QString texto)
{
    // The backslash has to be replaced first. Done last, it would double the backslash just
    // written for a tab, and a reader could no longer tell a real tab from a typed "\t".
    texto.replace(u'\\', QStringLiteral("\\\\"));
    texto.replace(u'\t', QStringLiteral("\\t"));
    texto.replace(u'\r', QStringLiteral("\\r"));
    texto.replace(u'\n', QStringLiteral("\\n"));
    return texto;
}

// Only the module's payment-file exports (the bank register's list) are called by the name a
// bank row holds.
bool exportDePagamento(const QString& nome) { return ExportacaoRemessaValida(nome); }

}  // namespace

int CmdPagamentos(KorvuHost& host)
{
    host.OpenDatabase();
    TQuery q;
    q.DatabaseName = host.Database()->DatabaseName;
    // The left join keeps payments whose bank has no row in the register; their layout column is
    // simply empty.
    q.SetSQLText(QStringLiteral(
        "/*PRG #7326*/\n"
        "SELECT P.SEQUENCIAL_PAGAMENTO, C.CODIGO_BANCO, B.LEIAUTE_PAGFOR, P.DATA_PAGAMENTO, P.SITUACAO, P.DESCRICAO\n"
        "  FROM KORVU_FIN.PAGAMENTO_ELETRONICO P\n"
        "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
        " ORDER BY P.SEQUENCIAL_PAGAMENTO"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList campos;
        campos << q.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsString()
               << q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString()
               << q.FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString()
               << DateToStr(q.FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate())
               << q.FieldByName(QStringLiteral("SITUACAO")).AsString()
               << q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        // Escaping comes before the join, so the tabs between the columns stay real ones.
        for (QString& campo : campos)
            campo = escapaCampo(campo);
        host.out(campos.join(u'\t'));
    }
    return 0;
}

// Sends one payment and reports the outcome in the result: an abort becomes Cancelado and an
// Exception becomes Falhou, so callers need not catch these for the send itself. The form is the
// caller's and is left open on the payment as last read.
TEnvio EnviaPagamento(KorvuHost& host, TF_Enviar_Pagamento_Banco& envio, int pagamento, const QString& saida)
{
    TEnvio r;
    // An empty folder stays empty; otherwise it becomes absolute and ends in a slash, as in
    // "/tmp/saida/".
    const QString diretorio = saida.isEmpty() ? QString() : QDir(saida).absolutePath() + u'/';
    try {
        host.LoadModule();
        TF_Enviar_Pagamento_Banco_Senha senha;
        envio.AbrePagamento(pagamento, diretorio);

        const QString rotina = envio.Q_Pagamento->FieldByName(QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO")).AsString().trimmed();
        if (rotina.isEmpty())
            throw Exception(QStringLiteral("O banco do pagamento %1 não tem rotina de remessa de pagamento eletrônico cadastrada!").arg(pagamento));
        // The name comes from a database row and decides which function is called, so it must be
        // one of the payment exports before it is resolved.
        if (!exportDePagamento(rotina))
            throw Exception(QStringLiteral("A rotina de remessa \"%1\" cadastrada no banco não é uma rotina de pagamento eletrônico!").arg(rotina));
        const auto fn = reinterpret_cast<PaymentExportFn>(host.ResolveExport(rotina));
        if (!fn)
            throw Exception(QStringLiteral("O módulo não tem a rotina de remessa \"%1\"!").arg(rotina));

        // State E before the call means a file was already registered for this payment.
        r.reenvio = envio.Q_Pagamento->FieldByName(QStringLiteral("SITUACAO")).AsString() == u"E";
        if (r.reenvio) {
            // A headless run says which of its options answered.
            const QString resposta = host.options().args.isEmpty() ? QString()
                                     : host.options().yes         ? QStringLiteral(" (--yes)")
                                                                  : QStringLiteral(" (--no)");
            // A refusal returns before the export is called, so the payment keeps its state and
            // file name.
            if (!envio.ConfirmaReenvio()) {
                r.desfecho = TEnvio::Recusado;
                r.mensagem = QStringLiteral("O pagamento %1 não foi enviado de novo: o reenvio não foi confirmado%2.").arg(pagamento).arg(resposta);
                return r;
            }
            host.out(QStringLiteral("[Remessa] Reenvio do pagamento %1 confirmado%2.").arg(pagamento).arg(resposta));
        }

        // Every job starts from zero counters; its inconsistency rows are its own (payment and
        // session), so another job's log is left alone.
        senha.ZeraContadores();
        // Kept for the comparison after the call. On a resend the state is E beforehand, so only a
        // changed file name shows that a new file was registered.
        const QString nomeAntes = envio.Q_Pagamento->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
        // The export takes both forms as the classes the module declares of them.
        TEnvioPagamentoBanco* variavel = &envio;
        // The parameters are void pointers, so the compiler converts nothing on the other side.
        // The cast to the base class has to happen here, because a base part need not start at the
        // same address as the whole object.
        fn(&variavel, static_cast<TSenhaPagamentoBanco*>(&senha), nullptr);

        // Opened again to read what the export stored; the earlier rows would still show the old
        // state and name.
        envio.AbrePagamento(pagamento, diretorio);
        const QString nome = envio.Q_Pagamento->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
        const QString pasta = envio.Q_Parametro->IsEmpty()
                                  ? QString()
                                  : envio.Q_Parametro->FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA")).AsString();
        // A resend that the export gave up on still has state E and a name, but the same name as
        // before, and so counts as failed.
        if (envio.Q_Pagamento->FieldByName(QStringLiteral("SITUACAO")).AsString() != u"E" || nome.isEmpty() || nome == nomeAntes) {
            r.desfecho = TEnvio::Falhou;
            r.mensagem = QStringLiteral("Nenhum arquivo foi registrado para o pagamento %1.").arg(pagamento);
            return r;
        }
        const QString caminho = QDir(pasta).filePath(nome + envio.ExtensaoArquivo());
        r.desfecho = TEnvio::Enviado;
        // The full path is reported only when the file is found there; otherwise just the
        // registered name is given.
        r.caminho = QFileInfo::exists(caminho) ? caminho : nome;
        return r;
    } catch (const EAbort&) {
        r.desfecho = TEnvio::Cancelado;
        r.mensagem = QStringLiteral("O envio do pagamento %1 foi cancelado.").arg(pagamento);
    } catch (const Exception& e) {
        r.desfecho = TEnvio::Falhou;
        r.mensagem = suitedb::MensagemErro(e.Message);
    }
    return r;
}

int CmdRemessa(KorvuHost& host, const QStringList& args)
{
    TOpcoes opcoes;
    if (!opcoes.Le(args, {{QStringLiteral("--pagamento"), TOpcao::Inteiro}})) {
        host.out(QStringLiteral("[Erro] ") + opcoes.Erro());
        return 2;
    }
    if (!opcoes.Tem(QStringLiteral("--pagamento"))) {
        host.out(QStringLiteral("[Erro] Informe o pagamento: remessa --pagamento N"));
        return 2;
    }
    const int pagamento = opcoes.Inteiro(QStringLiteral("--pagamento"));
    try {
        // The module is loaded before the form is built, since the form needs the host's database
        // name.
        host.LoadModule();
        TF_Enviar_Pagamento_Banco envio(nullptr, host.Database()->DatabaseName, TF_Enviar_Pagamento_Banco::SemTela);
        // The output folder of the host's options replaces no stored setting here; it is only
        // handed on for this send.
        const TEnvio r = EnviaPagamento(host, envio, pagamento, host.options().outputFolder);
        switch (r.desfecho) {
        case TEnvio::Enviado:
            // Success prints the path alone, without a tag, unlike the other outcomes.
            host.out(r.caminho);
            return 0;
        case TEnvio::Recusado:
            host.out(QStringLiteral("[Remessa] ") + r.mensagem);
            return 1;
        case TEnvio::Cancelado:
            host.out(QStringLiteral("[Cancelado] ") + r.mensagem);
            return 1;
        case TEnvio::Falhou:
            // Leaves the switch for the error line below, which ends with 1.
            break;
        }
        host.out(QStringLiteral("[Erro] ") + r.mensagem);
        return 1;
    } catch (const EAbort&) {
        return 1;
    } catch (const Exception& e) {
        host.out(QStringLiteral("[Erro] ") + suitedb::MensagemErro(e.Message));
        return 1;
    }
}
