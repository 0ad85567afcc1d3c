/*
 * Answers boleto requests over HTTPS from state kept in memory, following a scenario chosen per
 * title. A request is recorded, matched by port, method and path, logged and then sent its answer.
 * The inclusion finds the scenario by nosso número and files it under the identifier it hands out,
 * which is how the later print and PDF steps find it again. A print request yields a protocol, and
 * the PDF is then asked for by that protocol on the other port. Iniciar must come first, because
 * the port numbers it stores tell the two hosts apart.
 */
#include "support/FakePlugBoleto.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QSslSocket>
#include <QUrl>

// Names match without regard to case, and the first of repeated headers wins. An absent header
// gives an empty array, the same as a header with an empty value.
QByteArray PedidoPlugBoleto::Cabecalho(const QByteArray& nome) const
{
    for (const auto& c : CabecalhosBrutos)
        if (c.first.compare(nome, Qt::CaseInsensitive) == 0)
            return c.second;
    return {};
}

FakePlugBoleto::FakePlugBoleto() : servidor_([this](const PedidoHttpsTeste& p) { Receber(p); }) {}

FakePlugBoleto::~FakePlugBoleto() = default;

// A port of 0 from Abrir means failure. If only the second listener fails, PortaRegistro keeps its
// value, so callers should go by the returned bool.
bool FakePlugBoleto::Iniciar(const QString& certificado, const QString& chave, quint16 portaRegistro, quint16 portaImpressao)
{
    PortaRegistro = servidor_.Abrir(certificado, chave, QString(), QSslSocket::VerifyNone, portaRegistro);
    if (!PortaRegistro)
        return false;
    PortaImpressao = servidor_.Abrir(certificado, chave, QString(), QSslSocket::VerifyNone, portaImpressao);
    return PortaImpressao != 0;
}

namespace {

// The one list that ties names to scenarios, built on first use. NomesCenarios and CenarioPorNome
// both walk it, so a new scenario needs a row here to be reachable by name.
const QList<QPair<const char*, CenarioPlugBoleto>>& TabelaCenarios()
{
    static const QList<QPair<const char*, CenarioPlugBoleto>> t = {
        {"sucesso", CenarioPlugBoleto::Sucesso},
        {"falha-com-id", CenarioPlugBoleto::FalhaComId},
        {"falha-com-erros", CenarioPlugBoleto::FalhaComErros},
        {"status-400", CenarioPlugBoleto::Status400},
        {"status-403", CenarioPlugBoleto::Status403},
        {"sem-dados", CenarioPlugBoleto::SemDados},
        {"sem-id-sucesso", CenarioPlugBoleto::SemIdSucesso},
        {"falha", CenarioPlugBoleto::Falha},
        {"processando", CenarioPlugBoleto::Processando},
        {"impressao-sem-dados", CenarioPlugBoleto::ImpressaoSemDados},
        {"impressao-401", CenarioPlugBoleto::Impressao401},
        {"impressao-404", CenarioPlugBoleto::Impressao404},
        {"impressao-500", CenarioPlugBoleto::Impressao500},
        {"pdf-nunca", CenarioPlugBoleto::PdfNunca},
        {"id-estranho", CenarioPlugBoleto::IdEstranho},
        {"id-numerico", CenarioPlugBoleto::IdNumerico},
        {"id-com-controle", CenarioPlugBoleto::IdComControle},
        {"inclusao-cortada", CenarioPlugBoleto::InclusaoCortada},
        {"inclusao-excesso", CenarioPlugBoleto::InclusaoExcesso},
        {"inclusao-sem-tamanho", CenarioPlugBoleto::InclusaoSemTamanho},
        {"inclusao-bomba-gzip", CenarioPlugBoleto::InclusaoBombaGzip},
        {"inclusao-nao-json", CenarioPlugBoleto::InclusaoNaoJson},
        {"erro-com-token", CenarioPlugBoleto::ErroComToken},
        {"pdf-cortado", CenarioPlugBoleto::PdfCortado},
        {"pdf-excesso", CenarioPlugBoleto::PdfExcesso},
        {"pdf-bomba-gzip", CenarioPlugBoleto::PdfBombaGzip},
        {"pdf-corrompido", CenarioPlugBoleto::PdfCorrompido},
    };
    return t;
}

}  // namespace

QStringList FakePlugBoleto::NomesCenarios()
{
    QStringList l;
    for (const auto& c : TabelaCenarios())
        l << QLatin1String(c.first);
    return l;
}

// The match is exact, including case. On an unknown name *cenario is left as it was, so a default
// set by the caller survives.
bool FakePlugBoleto::CenarioPorNome(const QString& nome, CenarioPlugBoleto* cenario)
{
    for (const auto& c : TabelaCenarios())
        if (nome == QLatin1String(c.first)) {
            *cenario = c.second;
            return true;
        }
    return false;
}

QString FakePlugBoleto::BaseRegistro() const { return QStringLiteral("https://127.0.0.1:%1").arg(PortaRegistro); }
QString FakePlugBoleto::BaseImpressao() const { return QStringLiteral("https://localhost:%1/").arg(PortaImpressao); }

QStringList FakePlugBoleto::Ordem() const
{
    QStringList o;
    for (const auto& p : Pedidos)
        o << p.Rotulo();
    return o;
}

// The path is matched as a prefix: "/api/v1/boletos" also returns the inclusion, print and discard
// requests, so pass the longer path to single one out.
QList<PedidoPlugBoleto> FakePlugBoleto::PedidosPara(const QString& metodo, const QString& caminho) const
{
    QList<PedidoPlugBoleto> l;
    for (const auto& p : Pedidos)
        if (p.Metodo == metodo && p.Caminho.startsWith(caminho))
            l << p;
    return l;
}

void FakePlugBoleto::Receber(const PedidoHttpsTeste& pedido)
{
    PedidoPlugBoleto p;
    static_cast<LinhaPedidoHttps&>(p) = pedido;
    p.CabecalhosBrutos = pedido.Cabecalhos;
    p.Bruto = pedido.Bruto;
    // Recorded before it is answered, so Pedidos holds the request even when the scenario breaks
    // the answer.
    Pedidos.append(p);
    const Resposta r = Atender(p);
    if (Diario)
        Diario(p.Rotulo() + u' ' + QString::number(r.Status));
    Enviar(pedido.Socket, r);
}

void FakePlugBoleto::Enviar(QSslSocket* s, const Resposta& r)
{
    RespostaHttpsTeste h;
    h.Status = r.Status;
    h.Motivo = r.Status < 300 ? "OK" : "Erro";
    h.Cabecalhos = {{"Content-Type", r.Tipo}};
    h.Corpo = r.Corpo;
    // Atender only names the transport fault and leaves the body itself intact; the fault is
    // handed to the server along with the answer.
    h.Defeito = r.Defeito;
    TServidorHttpsTeste::Responder(s, h);
}

QByteArray FakePlugBoleto::PdfDe(const QStringList& ids)
{
    const QString chave = ids.join(u',');
    // Rendered once per list and kept, since a PDF carries its creation time and a second
    // rendering could differ. The key follows the order of the identifiers: "a,b" and "b,a" are
    // two documents.
    if (pdfs_.contains(chave))
        return pdfs_.value(chave);
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Servico de registro de teste"));
    QPainter p(&pdf);
    p.drawText(QPointF(200, 400), QStringLiteral("Boleto registrado ") + ids.join(QStringLiteral(", ")));
    // The painter must end before dados is read, because that is when the rest of the PDF is
    // written to the buffer.
    p.end();
    pdfs_.insert(chave, dados);
    return dados;
}

namespace {

// The doubled backslashes in the texts passed here keep accents as JSON escapes, so these bodies
// are plain ASCII and the reader has to decode them.
QByteArray Json(const char* texto) { return QByteArray(texto); }

}  // namespace

// Each branch fills r and returns; a request with the wrong port, method or path falls through to
// the 404 at the end.
FakePlugBoleto::Resposta FakePlugBoleto::Atender(const PedidoPlugBoleto& p)
{
    Resposta r;
    const bool registro = p.Porta == PortaRegistro;
    if (registro && p.Metodo == u"POST" && p.Caminho == u"/api/v1/boletos/lote") {
        // Only the first title of the batch is read. A body that is not a JSON array gives an
        // empty nosso número rather than an error.
        const QJsonObject b = QJsonDocument::fromJson(p.Corpo).array().at(0).toObject();
        const QString nn = b.value(QLatin1String("TituloNossoNumero")).toString();
        const CenarioPlugBoleto cenario = Cenarios.value(nn, CenarioPlugBoleto::Sucesso);
        // Nosso número 123 becomes "pb-123". Cases that leave the switch with break share the
        // normal inclusion below it; those that return skip its bookkeeping.
        QString id = QStringLiteral("pb-") + nn;
        switch (cenario) {
        case CenarioPlugBoleto::FalhaComId:
            // Although refused, the title is filed as held, so a consult or print request with the
            // identifier named in the refusal works.
            Situacoes.insert(id, QStringLiteral("EMITIDO"));
            CenarioId.insert(id, cenario);
            r.Corpo = "{\"_status\":\"erro\",\"_dados\":{\"_sucesso\":[],\"_falha\":[{\"_dados\":{\"idintegracao\":\"" + id.toUtf8()
                    + "\"},\"_erro\":{\"erros\":{\"TituloNossoNumero\":\"Boleto j\\u00e1 registrado\"}}}]}}";
            return r;
        case CenarioPlugBoleto::FalhaComErros:
            r.Corpo = Json("{\"_status\":\"erro\",\"_dados\":{\"_sucesso\":[],\"_falha\":[{\"_erro\":{\"erros\":"
                           "{\"SacadoCPFCNPJ\":\"CPF/CNPJ inv\\u00e1lido\",\"TituloValor\":\"Valor em \\u20ac n\\u00e3o aceito\"}}}]}}");
            return r;
        case CenarioPlugBoleto::Status400:
            r.Status = 400;
            r.Corpo = Json("{\"_status\":\"erro\",\"_mensagem\":\"Campos obrigat\\u00f3rios n\\u00e3o informados\"}");
            return r;
        case CenarioPlugBoleto::Status403:
            r.Status = 403;
            r.Corpo = Json("{\"_status\":\"erro\",\"_mensagem\":\"Conta inv\\u00e1lida\"}");
            return r;
        case CenarioPlugBoleto::SemDados:
            r.Corpo = Json("{\"_status\":\"sucesso\",\"_mensagem\":\"Lote recebido\"}");
            return r;
        case CenarioPlugBoleto::SemIdSucesso:
            r.Corpo = Json("{\"_status\":\"sucesso\",\"_dados\":{\"_sucesso\":[{\"situacao\":\"SALVO\"}],\"_falha\":[]}}");
            return r;
        case CenarioPlugBoleto::IdEstranho:
            // Blank, slashes, accent and "&" mean the identifier only survives in a URL when
            // percent-encoded; the consult decodes it before the lookup.
            id = QStringLiteral("pb ") + nn + QStringLiteral("/../ç&x=1");
            break;
        case CenarioPlugBoleto::IdComControle:
            id = QStringLiteral("pb-") + nn + QStringLiteral("\r\nX-Injetado: 1");
            break;
        case CenarioPlugBoleto::IdNumerico: {
            // The leading 9 keeps the number valid JSON when nosso número starts with zeros: 00012
            // gives 900012. The maps still hold it as text.
            id = QStringLiteral("9") + nn;
            Situacoes.insert(id, QStringLiteral("EMITIDO"));
            CenarioId.insert(id, cenario);
            r.Corpo = "{\"_status\":\"sucesso\",\"_dados\":{\"_sucesso\":[{\"idintegracao\":" + id.toUtf8()
                    + ",\"situacao\":\"SALVO\",\"TituloNossoNumero\":\"" + nn.toUtf8() + "\"}],\"_falha\":[]}}";
            return r;
        }
        case CenarioPlugBoleto::InclusaoCortada:
        case CenarioPlugBoleto::InclusaoExcesso:
        case CenarioPlugBoleto::InclusaoSemTamanho:
        case CenarioPlugBoleto::InclusaoBombaGzip:
            // The JSON is complete and only the delivery differs. Nothing is filed, so a later
            // consult does not list this identifier.
            r.Corpo = "{\"_status\":\"sucesso\",\"_dados\":{\"_sucesso\":[{\"idintegracao\":\"pb-" + nn.toUtf8()
                    + "\",\"situacao\":\"SALVO\"}],\"_falha\":[]}}";
            r.Defeito = cenario == CenarioPlugBoleto::InclusaoCortada      ? DefeitoHttps::Cortada
                      : cenario == CenarioPlugBoleto::InclusaoExcesso      ? DefeitoHttps::ExcessoDeclarado
                      : cenario == CenarioPlugBoleto::InclusaoSemTamanho   ? DefeitoHttps::ExcessoSemTamanho
                                                                           : DefeitoHttps::BombaGzip;
            return r;
        case CenarioPlugBoleto::InclusaoNaoJson:
            r.Tipo = "text/html";
            r.Corpo = "<html><body>Servi\xc3\xa7o em manuten\xc3\xa7\xc3\xa3o</body></html>";
            return r;
        case CenarioPlugBoleto::ErroComToken: {
            r.Status = 500;
            r.Tipo = "text/plain";
            const QByteArray token = p.Cabecalho("token-sh");
            // The token is echoed as received, near the start, and followed by 307200 filler
            // bytes, so even a shortened copy of the text may contain it.
            r.Corpo = "Falha interna ao validar token-sh=" + token + " da software house. " + QByteArray(300 * 1024, 'z');
            return r;
        }
        default:
            break;
        }
        // This is what the consult reports, while the inclusion itself answers "SALVO". Print and
        // PDF scenarios are included as "EMITIDO" and differ only in later steps.
        Situacoes.insert(id, cenario == CenarioPlugBoleto::Falha ? QStringLiteral("FALHA")
                             : cenario == CenarioPlugBoleto::Processando ? QStringLiteral("PROCESSANDO")
                                                                          : QStringLiteral("EMITIDO"));
        // Later requests carry only the identifier, so the scenario is filed under it here.
        CenarioId.insert(id, cenario);
        QJsonObject ok{{QStringLiteral("idintegracao"), id}, {QStringLiteral("situacao"), QStringLiteral("SALVO")},
                       {QStringLiteral("TituloNossoNumero"), nn}};
        QJsonObject dados{{QStringLiteral("_sucesso"), QJsonArray{ok}}, {QStringLiteral("_falha"), QJsonArray{}}};
        r.Corpo = QJsonDocument(QJsonObject{{QStringLiteral("_status"), QStringLiteral("sucesso")}, {QStringLiteral("_dados"), dados}})
                      .toJson(QJsonDocument::Compact);
        return r;
    }
    if (registro && p.Metodo == u"GET" && p.Caminho == u"/api/v1/boletos") {
        if (ConsultaFalha) {
            r.Status = 500;
            r.Corpo = Json("{\"_status\":\"erro\",\"_mensagem\":\"Indispon\\u00edvel\"}");
            return r;
        }
        QJsonArray lista;
        const QString consulta = p.Consulta;
        // Takes everything after the first "=", whatever the parameter is called. The split on
        // commas comes before decoding, so an encoded comma stays inside its identifier.
        const QString valor = consulta.section(u'=', 1);
        for (const QString& parte : valor.split(u',', Qt::SkipEmptyParts)) {
            const QString id = QUrl::fromPercentEncoding(parte.toLatin1());
            // Identifiers not held are left out, so the list can be empty in a successful answer.
            if (Situacoes.contains(id))
                lista.append(QJsonObject{{QStringLiteral("idintegracao"), id}, {QStringLiteral("situacao"), Situacoes.value(id)}});
        }
        r.Corpo = QJsonDocument(QJsonObject{{QStringLiteral("_status"), QStringLiteral("sucesso")}, {QStringLiteral("_dados"), lista}})
                      .toJson(QJsonDocument::Compact);
        return r;
    }
    if (registro && p.Metodo == u"POST" && p.Caminho == u"/api/v1/boletos/impressao/lote") {
        QStringList ids;
        // An identifier sent as a JSON number reads as empty text here, so its scenario would not
        // be found.
        for (const QJsonValue& v : QJsonDocument::fromJson(p.Corpo).object().value(QLatin1String("Boletos")).toArray())
            ids << v.toString();
        // The first identifier decides for the whole batch. An empty list or an unknown identifier
        // counts as Sucesso and still gets a protocol.
        const CenarioPlugBoleto cenario = CenarioId.value(ids.value(0), CenarioPlugBoleto::Sucesso);
        if (cenario == CenarioPlugBoleto::ImpressaoSemDados) {
            r.Corpo = Json("{\"_status\":\"sucesso\",\"_mensagem\":\"Solicita\\u00e7\\u00e3o recebida\"}");
            return r;
        }
        if (cenario == CenarioPlugBoleto::Impressao401 || cenario == CenarioPlugBoleto::Impressao404
            || cenario == CenarioPlugBoleto::Impressao500) {
            r.Status = cenario == CenarioPlugBoleto::Impressao401 ? 401 : cenario == CenarioPlugBoleto::Impressao404 ? 404 : 500;
            r.Corpo = Json("{\"_status\":\"erro\",\"_mensagem\":\"N\\u00e3o autorizado\"}");
            return r;
        }
        // Every accepted print request gets a new protocol (prot-1, prot-2), so its count of PDF
        // asks starts afresh.
        const QString protocolo = QStringLiteral("prot-%1").arg(proximoProtocolo_++);
        protocolos_.insert(protocolo, ids);
        r.Corpo = "{\"_status\":\"sucesso\",\"_dados\":{\"situacao\":\"PROCESSANDO\",\"protocolo\":\"" + protocolo.toUtf8() + "\"}}";
        return r;
    }
    if (!registro && p.Metodo == u"GET" && p.Caminho.startsWith(u"/api/v1/boletos/impressao/lote/")) {
        // 31 is the length of the path prefix tested above; the two must change together.
        const QString protocolo = QUrl::fromPercentEncoding(p.Caminho.mid(31).toLatin1());
        if (!protocolos_.contains(protocolo)) {
            r.Status = 404;
            r.Corpo = Json("{\"_status\":\"erro\",\"_mensagem\":\"Protocolo desconhecido\"}");
            return r;
        }
        const QStringList ids = protocolos_.value(protocolo);
        const CenarioPlugBoleto cenario = CenarioId.value(ids.value(0), CenarioPlugBoleto::Sucesso);
        // A protocol not yet counted starts at 0, so the first ask is 1. Under Processando asks 1
        // and 2 answer "PROCESSANDO" and the third brings the PDF.
        const int vez = ++pedidosPdf_[protocolo];
        if (cenario == CenarioPlugBoleto::PdfNunca || (cenario == CenarioPlugBoleto::Processando && vez <= 2)) {
            r.Corpo = Json("{\"_status\":\"sucesso\",\"_dados\":{\"situacao\":\"PROCESSANDO\"}}");
            return r;
        }
        // The waiting answer and the PDF both have status 200, so the content type and the body
        // are what tell them apart.
        r.Tipo = "application/pdf";
        r.Corpo = PdfDe(ids);
        // Keeps the first three fifths: 6000 of 10000 bytes, losing the cross-reference table at
        // the end. The cut is made on a copy, so the kept PDF stays whole.
        if (cenario == CenarioPlugBoleto::PdfCorrompido)
            r.Corpo = r.Corpo.left(r.Corpo.size() * 3 / 5);  // whole as sent, broken as a PDF
        r.Defeito = cenario == CenarioPlugBoleto::PdfCortado     ? DefeitoHttps::Cortada
                  : cenario == CenarioPlugBoleto::PdfExcesso     ? DefeitoHttps::ExcessoDeclarado
                  : cenario == CenarioPlugBoleto::PdfBombaGzip   ? DefeitoHttps::BombaGzip
                                                                 : DefeitoHttps::Nenhum;
        return r;
    }
    if (registro && p.Metodo == u"POST" && p.Caminho == u"/api/v1/boletos/descarta/lote") {
        // The body is a bare array, unlike the print request's "Boletos" object. Only the
        // situation is dropped: the consult stops listing the title, but protocols already given
        // still serve their PDF. Unknown identifiers are ignored.
        for (const QJsonValue& v : QJsonDocument::fromJson(p.Corpo).array())
            Situacoes.remove(v.toString());
        r.Corpo = Json("{\"_status\":\"sucesso\"}");
        return r;
    }
    r.Status = 404;
    r.Corpo = Json("{\"_status\":\"erro\",\"_mensagem\":\"Recurso inexistente\"}");
    return r;
}
