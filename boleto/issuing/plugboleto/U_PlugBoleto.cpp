/*
 * Registers boletos with a remote HTTPS service, stores the integration ids it returns on the
 * titles, and fetches, stores or prints the rendered PDFs. Each flow takes its environment and
 * request headers from the dataset and the deployment settings, and sends through one client that
 * turns a non-2xx answer into an exception. Inclusion has to come first, because the PDF and print
 * flows skip titles that have no integration id. What one run leaves for the next lives in the
 * title's row: the id, and the mark of an inclusion already sent. Inclusion reads both under a
 * per-title lock before it sends anything.
 */
#include "boleto/issuing/plugboleto/U_PlugBoleto.h"

#include "boleto/issuing/plugboleto/InclusaoPendente.h"
#include "boleto/issuing/plugboleto/U_DeDadosParaJSON.h"
#include "boleto/engine/forms/BolArquivoPDF.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/PontoDePausa.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "shared/TTravaChave.h"
#include "shared/U_KORVU.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

namespace {

// Holds the replaceable source of today's date. As a local static it is built on the first call,
// so it does not depend on the order in which other files' globals are initialised.
std::function<QDate()>& relogio()
{
    static std::function<QDate()> fn;
    return fn;
}

// An empty function means the system date, so passing an empty one to SetRelogioPlugBoleto goes
// back to the real clock. The certificate check and the PDF file names both take their day from
// here.
QDate Hoje() { return relogio() ? relogio()() : QDate::currentDate(); }

QString Configuracao(const char* nome) { return DeploymentSetting(QLatin1String(nome)).trimmed(); }

// Reads a base address at each call, so a missing setting shows up as an exception when a URL is
// first composed, before any request goes out.
QString Base(const char* nome)
{
    QString base = Configuracao(nome);
    if (base.isEmpty())
        throw Exception(QStringLiteral("O endereço do serviço de registro de boletos não está configurado (%1).")
                            .arg(QLatin1String(nome)));
    // The endpoint paths begin with a slash, so trailing ones are cut here: "host//" becomes
    // "host", and joining "/api/v1/boletos" gives a single slash between the two.
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

}  // namespace

void SetRelogioPlugBoleto(std::function<QDate()> fn) { relogio() = std::move(fn); }

// ---------------------------------------------------------------- endpoints

QString TServicosPlugBoleto::Registro(bool alterna) const
{
    // Production needs both conditions: the endpoint passes true and the environment is exactly
    // "1". An endpoint that passes false gets the sandbox address whatever the environment, and
    // any value other than "1" also selects the sandbox.
    return Base(alterna && FProducao == u"1" ? "PLUGBOLETO_URL_REGISTRO" : "PLUGBOLETO_URL_REGISTRO_SANDBOX");
}

QString TServicosPlugBoleto::Impressao(bool alterna) const
{
    return Base(alterna && FProducao == u"1" ? "PLUGBOLETO_URL_IMPRESSAO" : "PLUGBOLETO_URL_IMPRESSAO_SANDBOX");
}

QString TServicosPlugBoleto::UploadArquivoRetornoRemessa() const { return Registro(false) + QStringLiteral("/api/v1/retornos"); }
QString TServicosPlugBoleto::ConsultaArquivoRetornoRemessa() const { return Registro(false) + QStringLiteral("/api/v1/retornos/"); }
QString TServicosPlugBoleto::IncluiServicoBoleto() const { return Registro(true) + QStringLiteral("/api/v1/boletos/lote"); }
QString TServicosPlugBoleto::DescartaServicoBoleto() const { return Registro(true) + QStringLiteral("/api/v1/boletos/descarta/lote"); }
QString TServicosPlugBoleto::ConsultaBoleto() const { return Registro(true) + QStringLiteral("/api/v1/boletos"); }
QString TServicosPlugBoleto::SolicitandoPDF() const { return Registro(true) + QStringLiteral("/api/v1/boletos/impressao/lote"); }
// Ends in a slash because BuscarPDF appends the percent-encoded protocol directly to it.
QString TServicosPlugBoleto::ProtocoloPDF() const { return Impressao(true) + QStringLiteral("/api/v1/boletos/impressao/lote/"); }
QString TServicosPlugBoleto::GeraArquivoRemessa() const { return Registro(false) + QStringLiteral("/api/v1/remessas/lote"); }
QString TServicosPlugBoleto::GeraArquivoRemessaBaixa() const { return Registro(false) + QStringLiteral("/api/v1/boletos/baixa/lote"); }
QString TServicosPlugBoleto::ConsultaRemessaBaixa() const { return Registro(false) + QStringLiteral("/api/v1/boletos/baixa/lote/"); }
QString TServicosPlugBoleto::ConsultaRemessaAlteracao() const { return Registro(false) + QStringLiteral("/api/v1/boletos/altera/lote/"); }
QString TServicosPlugBoleto::GeraArquivoRemessaAlteracao() const { return Registro(false) + QStringLiteral("/api/v1/boletos/altera/lote"); }
QString TServicosPlugBoleto::IncluiContaCorrente() const { return Registro(false) + QStringLiteral("/api/v1/cedentes/contas"); }
QString TServicosPlugBoleto::AlteraContaCorrente() const { return Registro(false) + QStringLiteral("/api/v1/cedentes/contas/"); }
QString TServicosPlugBoleto::IncluiConvenioConta() const { return Registro(false) + QStringLiteral("/api/v1/cedentes/contas/convenios"); }
QString TServicosPlugBoleto::AlteraConvenioConta() const { return Impressao(false) + QStringLiteral("/api/v1/cedentes/contas/convenios/"); }

// ---------------------------------------------------------------- HTTPS client

namespace {

// The answer's text as stored in the history: the parsed JSON (escapes decoded by the parser),
// else the text.
QString TextoResposta(const QByteArray& corpo)
{
    QJsonParseError erro;
    // An object comes back from Qt with its keys sorted, so the stored text can differ in key
    // order and spacing from the bytes received. Text that does not parse is kept as it came,
    // which lets the history show an HTML error page, for example.
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error == QJsonParseError::NoError && !doc.isNull())
        return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
    return QString::fromUtf8(corpo);
}

}  // namespace

TRespostaPlugBoleto TClienteHTTPPlugBoleto::Get(const QString& url, TConteudoHttps conteudo) const
{
    return Enviar("GET", url, {}, conteudo);
}

TRespostaPlugBoleto TClienteHTTPPlugBoleto::Post(const QString& url, const QByteArray& corpo) const
{
    return Enviar("POST", url, corpo, TConteudoHttps::Json);
}

// Hides the token-sh header's value wherever it occurs in a text, for instance when the service
// echoes the request. The flows pass answers through it before storing them as the history's
// returned JSON.
QString TClienteHTTPPlugBoleto::Mascarar(const QString& texto) const
{
    QString r = texto;
    // A token under 4 characters, or one not configured, is left alone: replacing an empty or very
    // short string would scatter asterisks through unrelated text.
    for (const auto& c : Cabecalhos)
        if (c.first.compare("token-sh", Qt::CaseInsensitive) == 0 && c.second.size() >= 4)
            r.replace(QString::fromUtf8(c.second), QStringLiteral("********"));
    return r;
}

TRegrasHttps TClienteHTTPPlugBoleto::Regras(TConteudoHttps conteudo) const
{
    TRegrasHttps r;
    r.Servico = QStringLiteral("serviço de registro de boletos");
    r.ConfiguracaoAutoridades = QStringLiteral("PLUGBOLETO_CA_FILE");
    r.Conteudo = conteudo;
    // Zero or a negative limit falls back to 60000, so a client whose TimeOut was never given a
    // usable value still has a bounded wait.
    r.TimeOut = TimeOut > 0 ? TimeOut : 60000;
    // The lambda keeps a pointer to this client, so the rules must not be used after the client is
    // destroyed. Enviar and TextoParaMensagem use them only within their own call.
    r.Mascarar = [this](const QString& t) { return Mascarar(t); };
    return r;
}

QString TClienteHTTPPlugBoleto::TextoParaMensagem(const QByteArray& corpo) const
{
    // Small answers read as parsed JSON (escapes decoded); a large one only by its start.
    const QByteArray legivel = corpo.size() <= 65536 ? TextoResposta(corpo).toUtf8() : corpo;
    return TextoRespostaHttps(legivel, Regras(TConteudoHttps::Json));
}

// The single path for GET and POST. It returns only for a status from 200 to 299; anything else
// leaves as EPlugBoletoProtocolo carrying the status and the raw body, so callers can tell a
// refusal by the service from a transport failure.
TRespostaPlugBoleto TClienteHTTPPlugBoleto::Enviar(const QByteArray& metodo, const QString& endereco, const QByteArray& corpo,
                                                    TConteudoHttps conteudo) const
{
    TPedidoHttps pedido;
    pedido.Metodo = metodo;
    pedido.Url = endereco;
    pedido.Corpo = corpo;
    pedido.Cabecalhos = {{"Content-Type", "application/json; charset=utf-8"}, {"Accept", "application/json, application/pdf"}};
    // The client's own headers are added after the fixed ones, so Cabecalhos must be filled before
    // the first request, as CriarClienteHTTPPlugBoleto does.
    pedido.Cabecalhos += Cabecalhos;
    pedido.Regras = Regras(conteudo);
    const TRespostaHttps h = EnviarHttps(pedido);
    TRespostaPlugBoleto r;
    r.Status = h.Status;
    r.Corpo = h.Corpo;
    r.TipoConteudo = QString::fromLatin1(h.Cabecalho("Content-Type"));
    if (r.Status < 200 || r.Status > 299) {
        // Only the host goes into the message, not the path or the query with its identifiers. The
        // port is added when the address states one, since QUrl::port() gives -1 otherwise:
        // "host:8443" against plain "host".
        const QUrl url(endereco);
        QString mensagem = QStringLiteral("O serviço de registro de boletos %1 recusou a requisição (HTTP %2)")
                               .arg(url.port() > 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : url.host())
                               .arg(r.Status);
        const QString resposta = TextoParaMensagem(r.Corpo);
        if (!resposta.isEmpty())
            mensagem += QStringLiteral(": ") + resposta;
        throw EPlugBoletoProtocolo(r.Status, r.Corpo, mensagem);
    }
    return r;
}

// Builds a client for the dataset's current row. The assignor's CNPJ comes from the CNPJ column
// whenever that column exists, even if its value is blank; the setting is used only when there is
// no dataset or no such column.
std::unique_ptr<TClienteHTTPPlugBoleto> CriarClienteHTTPPlugBoleto(const TDataSet* dados)
{
    auto c = std::make_unique<TClienteHTTPPlugBoleto>();
    const TField* cnpj = dados ? dados->FindField(QStringLiteral("CNPJ")) : nullptr;
    c->Cabecalhos.append({"cnpj-sh", Configuracao("PLUGBOLETO_CNPJ_SH").toUtf8()});
    c->Cabecalhos.append({"token-sh", Configuracao("PLUGBOLETO_TOKEN_SH").toUtf8()});
    c->Cabecalhos.append({"cnpj-cedente", (cnpj ? cnpj->AsString().trimmed() : Configuracao("PLUGBOLETO_CNPJ_CEDENTE")).toUtf8()});
    // toInt() gives 0 for a missing or non-numeric setting, and then the client's default limit
    // stays.
    const int limite = Configuracao("PLUGBOLETO_TIMEOUT").toInt();
    if (limite > 0)
        c->TimeOut = limite;
    return c;
}

// Takes the environment from the current row only. Without a dataset or without the
// conta_homologada column it is "0", which leads to the sandbox addresses.
void ConfigurarAmbientePlugBoleto(const TDataSet* dados, TServicosPlugBoleto& servicos)
{
    const TField* f = dados ? dados->FindField(QStringLiteral("conta_homologada")) : nullptr;
    servicos.SetProducao(f ? f->AsString().trimmed() : QStringLiteral("0"));
}

// ---------------------------------------------------------------- answer readers

namespace {

// An answer the client must read: text that is not JSON is an error, not an empty answer.
QJsonDocument AnalisarResposta(const QByteArray& corpo, const QString& operacao)
{
    QJsonParseError erro;
    QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw Exception(QStringLiteral("A resposta do serviço de registro de boletos %1 não é um JSON válido e não foi usada; "
                                       "nada foi gravado. Tente de novo em alguns instantes.")
                            .arg(operacao));
    return doc;
}

// A missing or wrongly typed _dados gives an empty object, so the readers built on this return
// empty values instead of failing. Where its absence must be an error, the caller tests for it
// separately.
QJsonObject Dados(const QJsonDocument& r) { return r.object().value(QLatin1String("_dados")).toObject(); }

// An identifier the service gives (integration id, protocol) goes into the title, URLs and file
// names: one with a control character (a CR LF) is a malformed answer, never stored.
QString Identificador(const QJsonValue& valor, const char* qual)
{
    // The characters refused are those below 0x20 and 0x7F; accents and other printable text pass.
    // An empty identifier passes too, and the callers decide what that means.
    const QString texto = TextoValorJson(valor);
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw Exception(QStringLiteral("A resposta do serviço de registro de boletos traz %1 com caracteres de controle"
                                           " e não foi usada; nada foi gravado. Avise o suporte do serviço.")
                                .arg(QString::fromUtf8(qual)));
    return texto;
}

QJsonObject PrimeiraFalha(const QJsonDocument& r)
{
    // QJsonArray::at(0) on an empty array gives an undefined value, and toObject() turns that into
    // an empty object, so an answer without failures needs no test here.
    return Dados(r).value(QLatin1String("_falha")).toArray().at(0).toObject();
}

}  // namespace

// Success means at least one element in _sucesso. With that array empty or absent the result is
// "ERRO", even if _falha is empty as well, so an answer of unexpected shape is not taken for a
// registration.
QString LerResultadoInclusao(const QJsonDocument& r)
{
    return Dados(r).value(QLatin1String("_sucesso")).toArray().isEmpty() ? QStringLiteral("ERRO") : QStringLiteral("SUCESSO");
}

QString LerIdIntegracaoSucesso(const QJsonDocument& r)
{
    return Identificador(Dados(r).value(QLatin1String("_sucesso")).toArray().at(0).toObject().value(QLatin1String("idintegracao")),
                         "um identificador de integração");
}

QString LerIdIntegracaoFalha(const QJsonDocument& r)
{
    return Identificador(PrimeiraFalha(r).value(QLatin1String("_dados")).toObject().value(QLatin1String("idintegracao")),
                         "um identificador de integração");
}

// Gives the first failure's errors as text, whether the service sends a string, an object or an
// array. All braces are removed, nested ones included: {"campo":"inválido"} becomes
// "campo":"inválido". Any other type gives an empty text.
QString LerErrosFalha(const QJsonDocument& r)
{
    const QJsonValue erros = PrimeiraFalha(r).value(QLatin1String("_erro")).toObject().value(QLatin1String("erros"));
    QString texto;
    if (erros.isString())
        texto = erros.toString();
    else if (erros.isObject())
        texto = QString::fromUtf8(QJsonDocument(erros.toObject()).toJson(QJsonDocument::Compact));
    else if (erros.isArray())
        texto = QString::fromUtf8(QJsonDocument(erros.toArray()).toJson(QJsonDocument::Compact));
    return texto.remove(u'{').remove(u'}');
}

QString LerProtocoloPDF(const QJsonDocument& r)
{
    // Unlike the other readers it insists on an object in _dados. An empty protocol still passes,
    // and BuscarPDF is what rejects it.
    if (!r.isObject() || !r.object().value(QLatin1String("_dados")).isObject())
        throw Exception(QStringLiteral("Atenção boleto não processado! Objeto _dados não encontrado"));
    return Identificador(Dados(r).value(QLatin1String("protocolo")), "um protocolo de impressão");
}

// Keeps only ASCII letters, digits, point, underscore and hyphen, and drops the rest without a
// substitute: "ab/12 c" becomes "ab12c". GravarBoletoPDF compares stored names with this same
// result, so a change to the set of characters would stop it finding the PDFs already stored.
QString NomeArquivoSeguro(const QString& nome)
{
    QString out;
    for (QChar c : nome) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'_' || u == u'-')
            out += c;
    }
    return out;
}

// ---------------------------------------------------------------- database

void GravarIntegracaoTitulo(const QString& identificador, double titulo, const QString& tipoRemessa)
{
    auto q = std::make_unique<TQuery>();
    // The identifier and the end of the inclusion's mark in one statement.
    q->SetSQLText(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO,"
                                 " TIPO_REMESSA = :TIPO_REMESSA, INCLUSAO_PLUGBOLETO = NULL"
                                 " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    q->ParamByName(QStringLiteral("ID_INTEGRACAO")).SetAsString(identificador);
    q->ParamByName(QStringLiteral("TIPO_REMESSA")).SetAsString(tipoRemessa);
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(titulo);
    q->ExecSQL();
}

namespace {

// Clears only the id; the sent mark and TIPO_REMESSA stay as they are. Inclusion calls it once a
// consult has shown that the service does not hold the id, just before sending the title again.
void LimparIntegracaoTitulo(double titulo)
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL"
                                 " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(titulo);
    q->ExecSQL();
}

}  // namespace

QString TipoRemessaContaCorrente(double conta)
{
    // The key is written with format 'f' and no decimals because QString::number's default for a
    // double keeps six significant digits: 1234567 would become "1.23457e+06" and match no
    // account.
    return BuscaValor(QStringLiteral("KORVU_FIN.CONTA_CORRENTE"), QStringLiteral("TIPO_REMESSA"),
                      QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), QString::number(conta, 'f', 0))
        .toString();
}

// Writes one entry to the history through the database package. A database exception is swallowed
// here, so callers may log from inside their own catch blocks without replacing the error they are
// handling.
void RegistrarLogPlugBoleto(const tLogBoleto& log)
{
    try {
        auto q = std::make_unique<TQuery>();
        q->SetSQLText(QStringLiteral("BEGIN\n"
                                     "  KORVU_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG(:p_sequencial_titulo_receber, :p_json,"
                                     " :p_json_retorno, :p_resultado, :p_mensagem);\n"
                                     "END;"));
        q->ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(log.sequencial_ttulo_receber);
        q->ParamByName(QStringLiteral("p_json")).SetAsString(log.json_envio);
        q->ParamByName(QStringLiteral("p_json_retorno")).SetAsString(log.json_retorno);
        q->ParamByName(QStringLiteral("p_resultado")).SetAsString(log.resultado);
        q->ParamByName(QStringLiteral("p_mensagem")).SetAsString(log.mensagem);
        q->ExecSQL();
    } catch (const Exception&) {
        // The history never stops the flow it records.
    }
}

// Stores a PDF for the title, replacing the row of the same integration id if there is one. An
// Exception does not reach the caller: its message is shown and the result is false, so the caller
// must test the result.
bool GravarBoletoPDF(const TDadosBoleto& dados, const QString& justificativa)
{
    try {
        PontoDePausa("KORVU_PAUSA_REGISTRO", "pdf");
        auto q = std::make_unique<TQuery>();
        TTransactionGuard guarda(*q->Database());
        // One boleto, one row: a PDF asked again (a registration run twice, a second copy) takes
        // the place of the one stored for the same integration id. The title's row stays locked
        // from the look for that row to the commit, so two runs storing at once (on the server,
        // where a transaction does not take the write lock) never both find none and insert.
        q->Database()->LockRows(QStringLiteral("KORVU_FIN.TITULO_RECEBER"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                                {qint64(dados.sequencialTitulo)});
        qint64 existente = 0;
        // Without an identifier there is nothing to match on, so existente stays 0 and a new row
        // is inserted.
        if (!dados.identificador.isEmpty()) {
            auto l = std::make_unique<TQuery>();
            l->SetSQLText(QStringLiteral("SELECT ID_TITULO_RECEBER_BOLETO, NOME_ARQUIVO FROM KORVU_FIN.TITULO_RECEBER_BOLETO"
                                         " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER AND ORIGEM = 'M'"
                                         " ORDER BY ID_TITULO_RECEBER_BOLETO"));
            l->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(dados.sequencialTitulo);
            l->Open();
            // Stored names have the form pb_date_id.pdf, and the date is that of the day of
            // printing. Matching the prefix and the ending but not the date finds the same boleto
            // printed on another day: for id ABC the ending is "_ABC.pdf".
            const QString fim = QStringLiteral("_%1.pdf").arg(NomeArquivoSeguro(dados.identificador));
            // Stops at the first match, which the ORDER BY makes the one with the lowest key, so
            // repeated runs replace the same row.
            for (; !l->Eof() && existente == 0; l->Next()) {
                const QString nome = l->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString();
                if (nome.startsWith(QLatin1String("pb_")) && nome.endsWith(fim))
                    existente = l->FieldByName(QStringLiteral("ID_TITULO_RECEBER_BOLETO")).AsLargeInt();
            }
        }
        PontoDePausa("KORVU_PAUSA_REGISTRO", "gravando");
        if (existente != 0) {
            // The creation user and date are not in the SET list, so a replaced PDF keeps those of
            // the first one.
            q->SetSQLText(QStringLiteral(
                "UPDATE KORVU_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = :NOME_ARQUIVO, BOLETO_IMPRESSO = :BOLETO_IMPRESSO,"
                " VALOR_BOLETO = :VALOR_BOLETO, JUSTIFICATIVA = :JUSTIFICATIVA"
                " WHERE ID_TITULO_RECEBER_BOLETO = :ID_TITULO_RECEBER_BOLETO"));
            q->ParamByName(QStringLiteral("ID_TITULO_RECEBER_BOLETO")).SetAsInteger(existente);
        } else {
            q->SetSQLText(QStringLiteral(
                "INSERT INTO KORVU_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO,"
                " BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA)"
                " VALUES (KORVU_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO, :BOLETO_IMPRESSO,"
                " USER, SYSDATE, 'M', :VALOR_BOLETO, :JUSTIFICATIVA)"));
            q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(dados.sequencialTitulo);
        }
        // These four parameters appear in both statements under the same names. Only the row key
        // or the title key differs, and each branch sets its own.
        q->ParamByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(dados.nomeArquivo);
        q->ParamByName(QStringLiteral("BOLETO_IMPRESSO")).Value = dados.arquivoBoleto;
        q->ParamByName(QStringLiteral("VALOR_BOLETO")).SetAsFloat(dados.valorBoleto);
        q->ParamByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(justificativa);
        q->ExecSQL();
        // Reached only once the write has succeeded; an error before this point goes to the catch
        // with nothing committed.
        guarda.Commit();
        return true;
    } catch (const Exception& e) {
        ShowMessage(e.Message);
        return false;
    }
}

// ---------------------------------------------------------------- certificate

void VerificarCertificadoPlugBoleto(const TDataSet* inclusao)
{
    // Both columns must exist in the dataset, and a missing one stops the inclusion. An empty or
    // unreadable expiry date, on the other hand, means there is nothing to check.
    const TField* dias = inclusao->FindField(QStringLiteral("certificado_boleto_dias_aviso"));
    const TField* vencimento = inclusao->FindField(QStringLiteral("certificado_boleto_vencimento"));
    if (!dias)
        throw Exception(QStringLiteral("Atenção! Campo [certificado_boleto_dias_aviso] não informado no processo de Inclusão do PlugBoleto"));
    if (!vencimento)
        throw Exception(QStringLiteral("Atenção! Campo [certificado_boleto_vencimento] não informado no processo de Inclusão do PlugBoleto"));
    if (vencimento->IsNull() || vencimento->AsString().trimmed().isEmpty())
        return;
    const QDate data = vencimento->AsDate();
    if (!data.isValid())
        return;
    const QDate hoje = Hoje();
    const QString texto = data.toString(QStringLiteral("dd/MM/yyyy"));
    // The expiry day itself already counts as expired, so past this point at least one day
    // remains.
    if (hoje >= data)
        throw Exception(QStringLiteral("O Certificado está Vencido desde ") + texto
                        + QStringLiteral("! É necessário atualizá-lo na Plataforma PlugBoleto e também nos Parâmetros de Cobrança! "));
    const qint64 faltam = hoje.daysTo(data);
    // The warning does not stop the inclusion, and a notice period of zero or less turns it off.
    // With a period of 30, a certificate that expires in 30 days warns and one that expires in 31
    // does not.
    if (dias->AsInteger() > 0 && faltam <= dias->AsInteger())
        MessageDlg(QStringLiteral("Faltam %1 dias para o vencimento do Certificado! É necessário atualizá-lo na Plataforma PlugBoleto"
                                  " e também nos Parâmetros de Cobrança antes do vencimento que é %2 !")
                       .arg(faltam)
                       .arg(texto),
                   mtWarning, mbOK);
}

// ---------------------------------------------------------------- consult and discard

namespace {

QString UrlConsulta(const TServicosPlugBoleto& s, const QStringList& ids)
{
    // Each id is encoded by itself before the join, so the commas between ids stay literal
    // separators: "a b" and "c" give IdIntegracao=a%20b,c.
    QStringList codificados;
    for (const QString& id : ids)
        codificados << QString::fromLatin1(QUrl::toPercentEncoding(id.trimmed()));
    return s.ConsultaBoleto() + QStringLiteral("?IdIntegracao=") + codificados.join(u',');
}

// Reads the current row. A column the query does not have gives an empty text, and CampoNumero
// gives 0 in the same case, so a renamed column raises no error here.
QString Campo(const TDataSet* d, const char* nome)
{
    const TField* f = d->FindField(QLatin1String(nome));
    return f ? f->AsString() : QString();
}

double CampoNumero(const TDataSet* d, const char* nome)
{
    const TField* f = d->FindField(QLatin1String(nome));
    return f ? f->AsFloat() : 0.0;
}

// The boletos of a consult's answer; an answer without the array _dados is an error.
QJsonArray BoletosConsulta(const QByteArray& corpo)
{
    const QJsonDocument doc = AnalisarResposta(corpo, QStringLiteral("à consulta do boleto"));
    // An empty array is a valid answer, meaning that the service holds none of the ids asked for.
    // Inclusion depends on that difference: empty leads to a new registration, while an error must
    // not.
    if (!doc.isObject() || !doc.object().value(QLatin1String("_dados")).isArray())
        throw Exception(QStringLiteral("Atenção! A consulta do boleto ao serviço de registro não trouxe o objeto _dados."));
    return doc.object().value(QLatin1String("_dados")).toArray();
}

// Lets the window repaint between two rows of a long run. User input is held back so that a click
// cannot start another action in the middle of the loop.
void Bombear() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void Esperar(int ms)
{
    // A local event loop instead of a sleep keeps timers and repainting alive during the wait. The
    // loop is the timer's context object, so the timer cannot fire on a loop that no longer
    // exists.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool EhPDF(const TRespostaPlugBoleto& r) { return r.Corpo.startsWith("%PDF-"); }

// The rendered PDF by protocol: asked for again, a bounded number of times, while the service
// is still rendering it (any answer that is not a PDF).
QByteArray BuscarPDF(const TClienteHTTPPlugBoleto& cliente, const TServicosPlugBoleto& servicos, const QString& protocolo)
{
    if (protocolo.trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! O serviço de registro não informou o protocolo da impressão do boleto."));
    const QString url = servicos.ProtocoloPDF() + QString::fromLatin1(QUrl::toPercentEncoding(protocolo.trimmed()));
    // Missing, non-numeric or non-positive settings fall back to 10 attempts and 500 ms. There is
    // no wait after the last attempt, so the defaults add at most 9 x 500 ms = 4.5 s to the time
    // of the requests.
    int tentativas = Configuracao("PLUGBOLETO_PDF_TENTATIVAS").toInt();
    if (tentativas <= 0)
        tentativas = 10;
    int espera = Configuracao("PLUGBOLETO_PDF_ESPERA").toInt();
    if (espera <= 0)
        espera = 500;
    for (int i = 0; i < tentativas; ++i) {
        // A PDF answer is checked whole by the client (length, size limit, structure).
        const TRespostaPlugBoleto r = cliente.Get(url, TConteudoHttps::Pdf);
        // Any 2xx answer that is not a PDF counts as still rendering and uses up one attempt. A
        // non-2xx status throws out of Get and ends the search at once.
        if (EhPDF(r))
            return r.Corpo;
        if (i + 1 < tentativas)
            Esperar(espera);
    }
    throw Exception(QStringLiteral("Atenção! O PDF do boleto não ficou pronto no serviço de registro (protocolo %1). "
                                   "Tente imprimir novamente em alguns instantes.")
                        .arg(protocolo.trimmed()));
}

}  // namespace

// Returns an empty result both when the title has no id and when the service does not know it;
// id_integracao is filled only when the boleto was found. The situation is given as received,
// without the trimming and upper case the print flows apply.
tplugBoleto ConsultarSituacaoBoleto(const TDataSet* inclusao)
{
    tplugBoleto r;
    const QString id = Campo(inclusao, "ID_INTEGRACAO_PLUGBOLETO").trimmed();
    if (id.isEmpty())
        return r;
    TServicosPlugBoleto servicos;
    ConfigurarAmbientePlugBoleto(inclusao, servicos);
    const auto cliente = CriarClienteHTTPPlugBoleto(inclusao);
    const QJsonArray boletos = BoletosConsulta(cliente->Get(UrlConsulta(servicos, {id})).Corpo);
    if (!boletos.isEmpty()) {
        r.situacao = boletos.at(0).toObject().value(QLatin1String("situacao")).toString();
        r.id_integracao = id;
    }
    return r;
}

void DescartarBoletoPlugBoleto(const TDataSet* dados, const QString& identificador)
{
    TServicosPlugBoleto servicos;
    ConfigurarAmbientePlugBoleto(dados, servicos);
    const auto cliente = CriarClienteHTTPPlugBoleto(dados);
    // The service is asked first: if it refuses, Post throws and the title keeps its id. Swapping
    // the two steps could lose the id of a boleto the service still holds.
    cliente->Post(servicos.DescartaServicoBoleto(), QJsonDocument(QJsonArray{identificador}).toJson(QJsonDocument::Compact));
    auto q = std::make_unique<TQuery>();
    // The update goes by identifier, not by title, so every title that carries this id is cleared.
    q->SetSQLText(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL"
                                 " WHERE ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO"));
    q->ParamByName(QStringLiteral("ID_INTEGRACAO")).SetAsString(identificador);
    q->ExecSQL();
}

// ---------------------------------------------------------------- inclusion

void IncluirBoletosPlugBoleto(TDataSet* inclusao, TDataSet* mensagens)
{
    // Runs before anything is built or sent, so an expired certificate stops the whole batch with
    // no title marked or registered.
    VerificarCertificadoPlugBoleto(inclusao);
    const auto cliente = CriarClienteHTTPPlugBoleto(inclusao);
    // Built from each row as it stands, keys in the service's order.
    const QList<TJSONObjetoOrdenado> objetos = MontarObjetosJSONBoletos(inclusao, ListaCamposBoleto(), mensagens);
    // Building the objects has left the dataset on its last row. It must go back to the first,
    // because the loop pairs objetos[i] with the row it stands on.
    inclusao->First();
    TServicosPlugBoleto servicos;
    ConfigurarAmbientePlugBoleto(inclusao, servicos);
    QStringList erros;

    // A continue still runs the last part of the loop header, which moves the index and the
    // dataset together. A skipped title therefore does not shift later objects onto the wrong row.
    for (int i = 0; i < objetos.size() && !inclusao->Eof(); ++i, Bombear(), inclusao->Next()) {
        const double titulo = CampoNumero(inclusao, "SEQUENCIAL_TITULO_RECEBER");
        const QString nossoNumero = Campo(inclusao, "NUMERO_TITULO_BANCO");
        // One registration of a title at a time across processes: its state is read again under
        // the lock, so a run that waited sees what the other stored.
        const TTravaChave trava(QStringLiteral("registro-boleto"), qint64(titulo),
                                QStringLiteral("O registro do boleto do título %1").arg(QString::number(titulo, 'f', 0)));
        const TEstadoRegistroTitulo estado = LerEstadoRegistroTitulo(titulo);
        PontoDePausa("KORVU_PAUSA_REGISTRO", "travado");
        const QString idAtual = estado.IdIntegracao;
        // No id but a mark means that an earlier inclusion went out and its outcome was never
        // stored. Unless ConfirmaNovaInclusao allows another attempt, the title is skipped and the
        // reason joins the errors reported at the end.
        if (idAtual.isEmpty() && estado.InclusaoEnviada.isValid()) {
            QString erro;
            if (!ConfirmaNovaInclusao(nossoNumero, titulo, estado.InclusaoEnviada, &erro)) {
                erros << erro;
                continue;
            }
        }
        // An id already stored is checked with the service. If found, the title is done and is
        // skipped; if not found, the id is cleared and the title is sent again; if the consult
        // fails, the title is left as it is.
        if (!idAtual.isEmpty()) {
            tplugBoleto situacao;
            try {
                const QJsonArray boletos = BoletosConsulta(cliente->Get(UrlConsulta(servicos, {idAtual})).Corpo);
                if (!boletos.isEmpty())
                    situacao.id_integracao = idAtual;
            } catch (const Exception& e) {
                // Without knowing whether the service holds it, sending it again could register it twice.
                erros << QStringLiteral("Boleto %1 não enviado: não foi possível consultar o registro %2 (%3)")
                             .arg(nossoNumero, idAtual, e.Message);
                tLogBoleto log{titulo, UrlConsulta(servicos, {idAtual}), QString(), QStringLiteral("Erro"), e.Message};
                RegistrarLogPlugBoleto(log);
                continue;
            }
            if (!situacao.id_integracao.isEmpty())
                continue;
            LimparIntegracaoTitulo(titulo);
        }

        tLogBoleto log;
        log.sequencial_ttulo_receber = titulo;
        // Each title goes as a batch of one. That is why the readers may take element 0 of
        // _sucesso or _falha as the answer for this title.
        log.json_envio = QString::fromUtf8("[" + objetos[i].ToJson() + "]");
        // Marked before it goes out: a run killed before the identifier is stored leaves the mark.
        MarcarInclusaoEnviada(titulo);
        try {
            const TRespostaPlugBoleto r = cliente->Post(servicos.IncluiServicoBoleto(), log.json_envio.toUtf8());
            PontoDePausa("KORVU_PAUSA_REGISTRO", "incluido");
            log.json_retorno = cliente->Mascarar(TextoResposta(r.Corpo));
            // An answer that cannot be read, or that has no _dados object, throws into the last
            // catch with the mark still set. The title may have been registered, so the next run
            // has to pass through ConfirmaNovaInclusao.
            const QJsonDocument doc = AnalisarResposta(r.Corpo, QStringLiteral("à inclusão do boleto ") + nossoNumero);
            if (!doc.isObject() || !doc.object().value(QLatin1String("_dados")).isObject())
                throw Exception(QStringLiteral("Atenção boleto não processado! Objeto _dados não encontrado"));
            const QString tipo = TipoRemessaContaCorrente(CampoNumero(inclusao, "SEQ_CONTA_CORRENTE_DEFAULT"));
            if (LerResultadoInclusao(doc) == u"ERRO") {
                const QString id = LerIdIntegracaoFalha(doc).trimmed();
                log.resultado = QStringLiteral("Erro");
                log.mensagem = TextoRespostaHttps(LerErrosFalha(doc).toUtf8(), TRegrasHttps());
                // A failure can still carry an id. Storing it ends the mark and makes the next
                // inclusion consult that id; if the service then reports FALHA, SolicitarPDFBoleto
                // discards it.
                if (!id.isEmpty()) {
                    GravarIntegracaoTitulo(id, titulo, tipo);
                } else {
                    DesmarcarInclusaoEnviada(titulo);  // refused: the service holds nothing
                    erros << QStringLiteral("Ocorreu um erro:") + log.mensagem;
                }
            } else {
                const QString id = LerIdIntegracaoSucesso(doc).trimmed();
                // Accepted but without an id: nothing is stored and the mark is kept on purpose,
                // because the service may hold the boleto and a plain resend could register it
                // twice.
                if (id.isEmpty()) {
                    log.resultado = QStringLiteral("Erro");
                    log.mensagem = QStringLiteral("O serviço de registro aceitou o boleto sem informar o identificador de integração.");
                    erros << QStringLiteral("Boleto ") + nossoNumero + QStringLiteral(": ") + log.mensagem;
                } else {
                    GravarIntegracaoTitulo(id, titulo, tipo);
                    log.resultado = QStringLiteral("Sucesso");
                    log.mensagem = QStringLiteral("Boleto com título nosso número ") + nossoNumero + QStringLiteral(" foi incluído.");
                }
            }
        } catch (const EPlugBoletoProtocolo& e) {
            DesmarcarInclusaoEnviada(titulo);  // the service answered with a refusal
            log.json_retorno = cliente->Mascarar(TextoResposta(e.Corpo));
            log.resultado = QStringLiteral("Erro");
            log.mensagem = cliente->TextoParaMensagem(e.Corpo);
            // Statuses 400 and 403 are shown at once and are not added to erros, so by themselves
            // they do not make the method throw at the end. Other refusals are collected, and in
            // each case the loop goes on to the next title.
            if (e.Status == 400)
                MessageDlg(QStringLiteral(" Boleto ") + nossoNumero
                               + QStringLiteral(" não Gerado, Verifique os campos Cedente Conta Número, ")
                               + QStringLiteral("Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios."),
                           mtWarning, mbOK);
            else if (e.Status == 403)
                MessageDlg(QStringLiteral(" Boleto ") + nossoNumero
                               + QStringLiteral(" não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "),
                           mtWarning, mbOK);
            else
                erros << QStringLiteral("Boleto ") + nossoNumero + QStringLiteral(" não Gerado: ") + e.Message;
        } catch (const Exception& e) {
            // The mark stays unless the inclusion surely never reached the service.
            if (const auto* https = dynamic_cast<const EHttps*>(&e); https && https->NaoEnviado)
                DesmarcarInclusaoEnviada(titulo);
            log.resultado = QStringLiteral("Erro");
            log.mensagem = e.Message;
            // Logged here because the rethrow skips the call at the end of the loop body. The
            // rethrow also ends the run: later rows are not sent, while titles already handled
            // keep what was stored for them.
            RegistrarLogPlugBoleto(log);
            throw;
        }
        RegistrarLogPlugBoleto(log);
    }
    // Errors are gathered so that one title's problem does not hold up the others. An exception
    // from here therefore does not mean that nothing was registered; it lists, one per line, the
    // titles that need attention.
    if (!erros.isEmpty()) {
        QString texto;
        for (const QString& l : erros)
            texto += l + u'\n';
        throw Exception(texto);
    }
}

// ---------------------------------------------------------------- PDF of each title

void SolicitarPDFBoleto(TDataSet* pdf, const QString& justificativa)
{
    const auto cliente = CriarClienteHTTPPlugBoleto(pdf);
    TServicosPlugBoleto servicos;
    ConfigurarAmbientePlugBoleto(pdf, servicos);
    if (!pdf->Active())
        pdf->Open();
    // Handles each title on its own: a failure is shown and logged in the catch, and the loop
    // moves on to the next row. Titles without an id are passed over without a history entry.
    for (pdf->First(); !pdf->Eof(); Bombear(), pdf->Next()) {
        const QString id = Campo(pdf, "ID_INTEGRACAO_PLUGBOLETO").trimmed();
        if (id.isEmpty())
            continue;
        tLogBoleto log;
        log.sequencial_ttulo_receber = CampoNumero(pdf, "SEQUENCIAL_TITULO_RECEBER");
        log.json_envio = UrlConsulta(servicos, {id});
        try {
            const TRespostaPlugBoleto consulta = cliente->Get(log.json_envio);
            log.json_retorno = cliente->Mascarar(TextoResposta(consulta.Corpo));
            const QJsonArray boletos = BoletosConsulta(consulta.Corpo);
            if (boletos.isEmpty())
                throw Exception(QStringLiteral("Atenção! O boleto %1 não foi encontrado no serviço de registro.").arg(id));
            const QString situacao = boletos.at(0).toObject().value(QLatin1String("situacao")).toString().trimmed().toUpper();
            if (situacao == u"FALHA") {
                // The discard also clears the id on the title, so the next inclusion can send it
                // afresh. The entry is logged inside this branch because the continue skips the
                // common call at the end of the loop.
                DescartarBoletoPlugBoleto(pdf, id);
                MessageDlg(QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."), mtWarning, mbOK);
                log.resultado = QStringLiteral("erro");
                log.mensagem = QStringLiteral("Boleto em situação de Falha");
                RegistrarLogPlugBoleto(log);
                continue;
            }
            // This state does not stop the flow: the print is still requested, and BuscarPDF does
            // the waiting. What follows sets the result again.
            if (situacao == u"PROCESSANDO") {
                log.resultado = QStringLiteral("erro");
                log.mensagem = QStringLiteral("Impressão em processamento");
            }
            const TRespostaPlugBoleto impressao =
                cliente->Post(servicos.SolicitandoPDF(), MontarJSONImpressao(*pdf, ListaCamposImpressao(), {id}));
            // Replaces the consult's answer, so from here on the history entry holds the answer to
            // the print request. If that request fails, the consult's answer remains.
            log.json_retorno = cliente->Mascarar(TextoResposta(impressao.Corpo));
            const QByteArray arquivo = BuscarPDF(
                *cliente, servicos, LerProtocoloPDF(AnalisarResposta(impressao.Corpo, QStringLiteral("ao pedido de impressão"))));
            TDadosBoleto dados;
            dados.sequencialTitulo = log.sequencial_ttulo_receber;
            dados.valorBoleto = CampoNumero(pdf, "VALOR");
            // GravarBoletoPDF looks for this exact form, the pb_ prefix and the filtered id before
            // .pdf, when it searches for a row to replace. Change the two together.
            dados.nomeArquivo = QStringLiteral("pb_%1_%2.pdf").arg(Hoje().toString(QStringLiteral("dd-MM-yyyy")), NomeArquivoSeguro(id));
            dados.origem = QStringLiteral("M");
            dados.identificador = id;
            dados.arquivoBoleto = arquivo;
            // A storage failure comes back as false, not as an exception, and its message has
            // already been shown, so here it only goes into the history.
            if (GravarBoletoPDF(dados, justificativa)) {
                log.resultado = QStringLiteral("Sucesso");
            } else {
                log.resultado = QStringLiteral("Erro");
                log.mensagem = QStringLiteral("O PDF do boleto não pôde ser gravado no título.");
            }
        } catch (const Exception& e) {
            log.resultado = QStringLiteral("Erro");
            log.mensagem = e.Message;
            MessageDlg(e.Message, mtError, mbOK);
        }
        RegistrarLogPlugBoleto(log);
    }
}

// ---------------------------------------------------------------- print of a set

void ImprimirBoletosPlugBoleto(TDataSet* pdf)
{
    // Reopened even when already active, so that the ids are read from the database again and
    // include those stored since the dataset was first opened.
    if (pdf->Active())
        pdf->Close();
    pdf->Open();
    TServicosPlugBoleto servicos;
    // The environment and the client are set once, from the first row, and serve the whole set.
    // The titles printed together must therefore share the same environment and assignor.
    ConfigurarAmbientePlugBoleto(pdf, servicos);
    const auto cliente = CriarClienteHTTPPlugBoleto(pdf);
    QStringList ids;
    for (pdf->First(); !pdf->Eof(); pdf->Next()) {
        const QString id = Campo(pdf, "ID_INTEGRACAO_PLUGBOLETO").trimmed();
        if (!id.isEmpty())
            ids << id;
    }
    // Back to the first row because MontarJSONImpressao takes its mapped keys from the current
    // one, and the loop above has run to the end.
    pdf->First();
    if (ids.isEmpty())
        throw Exception(QStringLiteral("Atenção! Nenhum dos títulos tem boleto registrado no serviço de registro."));
    try {
        QStringList imprimir;
        // One consult covers all the ids, and the print list is built from the answer, not from
        // the dataset. A title whose boleto the service does not return is left out of the print
        // without a message.
        for (const QJsonValue& v : BoletosConsulta(cliente->Get(UrlConsulta(servicos, ids)).Corpo)) {
            const QJsonObject b = v.toObject();
            const QString situacao = b.value(QLatin1String("situacao")).toString().trimmed().toUpper();
            // A failed or rejected boleto has nothing to print.
            if (situacao == u"FALHA" || situacao == u"REJEITADO")
                continue;
            const QString id = Identificador(b.value(QLatin1String("idintegracao")), "um identificador de integração").trimmed();
            if (!id.isEmpty())
                imprimir << id;
        }
        if (imprimir.isEmpty())
            throw Exception(QStringLiteral("Atenção! Nenhum dos boletos está em situação de impressão no serviço de registro."));
        // One request for the whole list gives one protocol, and so a single PDF holding all the
        // boletos.
        const TRespostaPlugBoleto r = cliente->Post(servicos.SolicitandoPDF(), MontarJSONImpressao(*pdf, ListaCamposImpressao(), imprimir));
        const QByteArray arquivo =
            BuscarPDF(*cliente, servicos, LerProtocoloPDF(AnalisarResposta(r.Corpo, QStringLiteral("ao pedido de impressão"))));
        // The boletos carry the payers' data: the user's private boleto folder, not the shared /tmp.
        const QString caminho = QDir(BolPastaPDF()).filePath(QStringLiteral("VORLANZAPlugBoleto.pdf"));
        try {
            GravaArquivoPrivado(caminho, arquivo);
        } catch (const std::exception&) {
            throw Exception(QStringLiteral("O PDF dos boletos não pôde ser gravado em %1.").arg(caminho));
        }
        QString motivo;
        // The printing routine reports failure by its result and puts the reason in motivo, so the
        // result has to be tested for the user to learn of it.
        if (!ImprimeArquivo(caminho, &motivo))
            throw Exception(QStringLiteral("O PDF dos boletos não pôde ser enviado à impressora.\n") + motivo);
    } catch (const EPlugBoletoProtocolo&) {
        // Only a refusal by the service is replaced by this general message, and Abort then ends
        // the operation. Other exceptions, such as nothing to print or a PDF not ready, reach the
        // caller with their own text.
        MessageDlg(QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. "), mtWarning, mbOK);
        Abort();
    }
}
