// The e-mail of a boleto to the customer's financial addresses, queued with its PDF.
#include "boleto/issuing/edoc/U_EdocImpressaoBoleto.h"

#include "framework/U_Notify.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

// Gives the addresses as one text joined by ";", in the query's row order. The query object is
// shared by calls, so it is closed before the parameter changes and opened again to fetch the new
// entity. No rows give an empty text, on which GerarNotificacaoEnvioBoleto returns false without
// sending.
QString TF_eDocImpressaoBoleto::EmailsFinanceirosEntidade(const QVariant& idEntidade)
{
    qryEntidade->Close();
    qryEntidade->ParamByName(QStringLiteral("id_entidade")).Value = idEntidade;
    qryEntidade->Open();
    QStringList emails;
    for (qryEntidade->First(); !qryEntidade->Eof(); qryEntidade->Next())
        emails << qryEntidade->FieldByName(QStringLiteral("email")).AsString().trimmed();
    qryEntidade->Close();
    return emails.join(u';');
}

// True means either that notificar succeeded or that there was nothing to send: Enviar off, the
// company's setting off, or no notification data outside the receivable-title screen. False means
// a missing recipient or sender, or a failed notificar.
bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar)
{
    if (!Enviar)
        return true;
    {
        // The company's setting is read first, in a block of its own, so this query is gone before
        // the notification data is fetched. A title whose company does not have
        // ENVIAR_EMAIL_BOLETO = 1 ends here as a success.
        TQuery q;
        q.SetSQLText(QStringLiteral("SELECT 1 AS V FROM KORVU_FIN.TITULO_RECEBER T JOIN KORVU_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
                                    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQ AND P.ENVIAR_EMAIL_BOLETO = 1"));
        q.ParamByName(QStringLiteral("SEQ")).SetAsFloat(SequencialTitulo);
        q.Open();
        if (q.IsEmpty())
            return true;
    }
    TQuery& d = *qryDadosEmail;
    d.Close();
    d.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(SequencialTitulo);
    d.Open();
    // No row means no notification parameters for the title. From the receivable-title screen this
    // raises, so the caller's flow stops; elsewhere the user gets a warning and the method reports
    // success.
    if (d.IsEmpty()) {
        const QString m = QStringLiteral("ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
        if (ImpressaoBoletoPelaTelaTituloReceber)
            throw Exception(m);
        MessageDlg(m, mtWarning, TMsgDlgButtons(mbOK));
        return true;
    }
    const QString destinatarios = EmailsFinanceirosEntidade(d.FieldByName(QStringLiteral("ID_ENTIDADE")).Value());
    auto n = std::make_shared<TNotificacoes>();
    n->chave = SequencialTitulo;
    n->tabela = QStringLiteral("KORVU_FIN.TITULO_RECEBER");
    n->remetente = d.FieldByName(QStringLiteral("REMETENTE_DEFAULT")).AsString();
    n->destinatario = destinatarios;
    n->assunto = d.FieldByName(QStringLiteral("ASSUNTO")).AsString();
    n->mensagem = d.FieldByName(QStringLiteral("MENSAGEM")).AsString();
    n->nome = d.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    n->codigoEmpresa = d.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    n->idProcesso = d.FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).Value();
    n->Entidade->idEntidade = d.FieldByName(QStringLiteral("ID_ENTIDADE")).Value();
    // Fills one tag from a column of the open data row. A null column name gives the tag an empty
    // text without reading the query.
    const auto tag = [&n, &d](const char* t, const char* c) {
        n->Entidade->adicionarTag(QString::fromLatin1(t), c ? d.FieldByName(QLatin1String(c)).AsString() : QString());
    };
    tag("<EMPRESA_CNPJ>", "EMPRESA_CNPJ");
    tag("<EMPRESA_RAZAO_SOCIAL>", "EMPRESA_RAZAO_SOCIAL");
    tag("<EMPRESA_ENDERECO>", "EMPRESA_ENDERECO");
    tag("<EMPRESA_CEP>", "EMPRESA_CEP");
    tag("<EMPRESA_UF>", "EMPRESA_UF");
    tag("<EMPRESA_CIDADE>", "EMPRESA_CIDADE");
    tag("<CLIENTE_CNPJ>", "CLIENTE_CNPJ");
    tag("<CLIENTE_RAZAO_SOCIAL>", "RAZAO_SOCIAL");
    // These tags have no column behind them here, so they are registered with empty texts.
    for (const char* t : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>", "<CLIENTE_TOTAL_VENCER>",
                          "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>", "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        tag(t, nullptr);
    n->Entidade->adicionarTag(QStringLiteral("<TITULO_DATA_VENCIMENTO>"), d.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    tag("<TITULO_NUMERO_NOTA>", "NOTA_SAIDA");

    // A path given by the caller is used as it is; otherwise carregarBoleto supplies one. If that
    // is empty too, the notification goes on with neither an attachment nor the <LISTA_ANEXO> tag.
    const QString caminho = Caminho.isEmpty() ? carregarBoleto(SequencialTitulo) : Caminho;
    if (!caminho.isEmpty()) {
        auto anexo = std::make_shared<TAnexo>();
        anexo->nomeArquivo = QFileInfo(caminho).fileName();
        anexo->caminhoArquivo = caminho;
        anexo->tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(caminho);
        n->ListaAnexos << anexo;
        n->Entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QFileInfo(caminho).fileName());
    }
    // Tested only after the attachment step, so carregarBoleto may already have run when this
    // returns false.
    if (destinatarios.trimmed().isEmpty() || n->remetente.toString().trimmed().isEmpty())
        return false;
    TF_Notify notify(this);
    return notify.notificar({n});
}
