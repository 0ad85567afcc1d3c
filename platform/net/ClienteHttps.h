#pragma once

// The one synchronous HTTPS client of the module: the PIX client and the boleto-registration
// client send every request through EnviarHttps. What differs between them (which authorities
// to trust besides the system's, the client certificate, what an answer may hold, how their
// texts are masked) are settings of the request; what is the same for both lives here:
//   - only https; the server's certificate and host name are always verified; TLS 1.2 at least;
//   - a header name or value with a control character (CR, LF, ...) is refused before sending;
//   - an answer that ends with a network error or with fewer bytes than its Content-Length is
//     a failure, never an answer;
//   - an answer over the size limit of its kind, also once decompressed, is refused while it
//     arrives (memory stays bounded); gzip and deflate are inflated here, within the limit;
//   - a PDF is taken only when its structure parses (header, cross-reference table, trailer);
//   - no redirect is followed here: a caller that follows one asks RedirecionamentoHttps.
// Failures are EHttps with a Portuguese message naming the server and what to check.
//
// Deployment settings: HTTPS_LIMITE_JSON_MB (default 4) and HTTPS_LIMITE_PDF_MB (default 32),
// the largest answer of each kind, in megabytes.

#include "platform/core/Exception.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QUrl>

#include <functional>

// What a request expects back: it picks the size limit and the checks of the answer.
enum class TConteudoHttps { Json, Pdf };

struct TRegrasHttps {
    QString Servico;                  // how the messages name the server: "servidor PIX", ...
    QString ConfiguracaoAutoridades;  // deployment setting naming a PEM file of further authorities
    QSslCertificate CertificadoCliente;  // presented, with ChaveCliente, when not null
    QSslKey ChaveCliente;
    TConteudoHttps Conteudo = TConteudoHttps::Json;
    qint64 Limite = 0;                // largest answer in bytes, raw and decompressed; 0: its kind's setting
    int TimeOut = 60000;              // milliseconds for the whole exchange
    QString ProxyHost, ProxyUsuario, ProxySenha;
    quint16 ProxyPorta = 0;
    // Masks what a text taken from the exchange must not show (tokens, secrets); applied to
    // every such text that reaches a message or a log.
    std::function<QString(const QString&)> Mascarar;
};

struct TPedidoHttps {
    QByteArray Metodo = "GET";
    QString Url;
    QList<QPair<QByteArray, QByteArray>> Cabecalhos;  // sent in this order
    QByteArray Corpo;
    TRegrasHttps Regras;
};

struct TRespostaHttps {
    int Status = 0;
    QString Motivo;                                   // the status text
    QList<QPair<QByteArray, QByteArray>> Cabecalhos;  // as received
    QByteArray Corpo;                                 // whole, decompressed
    bool CertificadoApresentado = false;              // a client certificate went with the request

    // The value of the first header of this name (case-insensitive), or empty.
    QByteArray Cabecalho(const QByteArray& nome) const;
};

// A request that got no whole, acceptable answer.
class EHttps : public Exception {
public:
    using Exception::Exception;
    EHttps(QString message, bool naoEnviado) : Exception(std::move(message)), NaoEnviado(naoEnviado) {}
    ~EHttps() override;
    // The request never reached the server (refused address or header, no connection, TLS
    // refused): a caller that marked it as sent may take the mark back.
    bool NaoEnviado = false;
};

// Sends the request and waits for its answer (running a local event loop without user input).
// Any HTTP status is an answer; what the status means is the caller's.
TRespostaHttps EnviarHttps(const TPedidoHttps& pedido);

// The size limit of a kind of answer, from the deployment settings.
qint64 LimiteRespostaHttps(TConteudoHttps conteudo);

// A text from an answer, fit for a message: decoded as UTF-8, masked by the request's rule,
// control characters made blanks, at most maximo characters (an ellipsis marks the cut).
QString TextoRespostaHttps(const QByteArray& corpo, const TRegrasHttps& regras, int maximo = 500);

// The target of a 30x answer to atual, when it may be followed: https on the host and port of
// origem (a token or a client certificate goes nowhere else). Otherwise an invalid QUrl and the
// reason in motivo.
QUrl RedirecionamentoHttps(const QUrl& atual, const QUrl& origem, const QString& location, QString* motivo = nullptr);

// Why a PDF cannot be taken ("" when its structure parses): not a PDF, cut, damaged.
QString ProblemaEstruturaPDF(const QByteArray& pdf);

// A JSON value read as text whatever its type: a string as it is, a whole number without
// exponent or decimals ("123"), another number as its shortest text; empty for null, a
// missing value, true/false, an array or an object.
QString TextoValorJson(const QJsonValue& valor);
