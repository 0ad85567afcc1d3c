/*
 * Sends one HTTPS request and hands back its answer whole, or throws EHttps. EnviarHttps checks
 * the address and headers, sets up TLS and the proxy, then runs a local event loop while its
 * handlers collect the body under a byte limit. Once the loop ends, the outcome is sorted in a
 * fixed order: over the limit, out of time, no status, cut short. What is left is inflated and,
 * for a PDF, parsed. The other functions build limits, message texts, redirect targets and JSON
 * texts, and keep no state between calls.
 */
#include "platform/net/ClienteHttps.h"

#include "platform/core/DeploymentSettings.h"
#include "platform/net/MotivoTLS.h"

#include <QEventLoop>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

// The qpdf headers ask which smart-pointer transition the caller is at: the new API only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <memory>

// Defined here rather than in the header, which gives the class's virtual table one home on
// compilers that place it with the first non-inline virtual method.
EHttps::~EHttps() = default;

// An absent header and one with an empty value look the same to the caller. EnviarHttps reads
// Content-Encoding through this, so the spelling a server chooses for the name does not matter.
QByteArray TRespostaHttps::Cabecalho(const QByteArray& nome) const
{
    for (const auto& c : Cabecalhos)
        if (c.first.compare(nome, Qt::CaseInsensitive) == 0)
            return c.second;
    return {};
}

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

// QUrl::port() gives -1 when the address names no port, so the port shows in messages only when it
// was written out.
QString ServidorHttps(const QUrl& url)
{
    return url.port() > 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : url.host();
}

// Shared by LimiteRespostaHttps, which reads the setting, and the limit messages of EnviarHttps,
// so the name a user is told to raise is the one that was read.
QString NomeConfiguracaoLimite(TConteudoHttps conteudo)
{
    return conteudo == TConteudoHttps::Pdf ? QStringLiteral("HTTPS_LIMITE_PDF_MB") : QStringLiteral("HTTPS_LIMITE_JSON_MB");
}

// Whole megabytes lose their decimals: 4194304 gives "4 MB", 1572864 gives "1.5 MB", and 1000,
// below one megabyte, gives "1000 bytes".
QString TamanhoLegivel(qint64 bytes)
{
    if (bytes % kMegabyte == 0)
        return QStringLiteral("%1 MB").arg(bytes / kMegabyte);
    if (bytes >= kMegabyte)
        return QStringLiteral("%1 MB").arg(QString::number(double(bytes) / double(kMegabyte), 'f', 1));
    return QStringLiteral("%1 bytes").arg(bytes);
}

bool ByteDeControle(char c)
{
    // Where char is signed, a byte from 0x80 up is negative and would pass for one below 0x20. The
    // unsigned copy keeps accented text in a header value from being refused. Tab is allowed.
    const auto u = quint8(c);
    return (u < 0x20 && u != '\t') || u == 0x7F;
}

// The characters HTTP allows in a header name; a space, a colon or an accented letter is not among
// them.
bool CaractereDeToken(char c)
{
    // strchr also finds the terminator of its list, so '\0' has to be ruled out first or it would
    // count as a valid character.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || (c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

// A header that would change what the request says (a line break starts a new header) is
// refused before anything is sent; the message names the header, never its value.
void VerificarCabecalhos(const TPedidoHttps& p)
{
    for (const auto& c : p.Cabecalhos) {
        // An empty name is refused too. Names follow the narrow token rule, while values need only
        // be free of control characters, and may be empty.
        bool nomeValido = !c.first.isEmpty();
        for (char ch : c.first)
            nomeValido = nomeValido && CaractereDeToken(ch);
        bool valorValido = true;
        for (char ch : c.second)
            valorValido = valorValido && !ByteDeControle(ch);
        if (nomeValido && valorValido)
            continue;
        QString nome;
        for (char ch : c.first)
            nome += ByteDeControle(ch) ? QChar(u'?') : QChar::fromLatin1(ch);
        throw EHttps(QStringLiteral("O cabeçalho \"%1\" da requisição ao %2 contém uma quebra de linha ou outro caractere de "
                                    "controle e a requisição não foi enviada. Confira o valor de onde ele vem (cadastro ou "
                                    "configuração).")
                         .arg(nome, p.Regras.Servico),
                     true);
    }
}

// Errors Qt reports for an HTTP status it received: the answer itself, not a failure to get it.
bool ErroDeStatusHttp(QNetworkReply::NetworkError e)
{
    // The range tests rely on the order of Qt's enum. A 404 arrives as ContentNotFoundError,
    // inside the first range, and a 503 as ServiceUnavailableError, inside the second; a 400 is
    // reported as ProtocolInvalidOperationError, which lies outside both and is named alone.
    return (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError)
        || e == QNetworkReply::ProtocolInvalidOperationError
        || (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError)
        || e == QNetworkReply::ProxyAuthenticationRequiredError;
}

// Why the exchange failed before any answer, in words a user can act on.
QString FalhaDeConexao(const TRegrasHttps& r, const QUrl& url, QNetworkReply::NetworkError erro, const QString& textoErro,
                       const QList<QSslError>& errosTLS, bool certificado)
{
    // The tests run from the most exact evidence to the least: the certificate errors Qt
    // collected, then phrases in the TLS library's text, then the bare error code. Moving the
    // switch up would hide the phrase tests, since handshake failures of several kinds share one
    // code.
    const QString servidor = ServidorHttps(url);
    const QString texto = textoErro.toLower();
    // These phrases are matched in lower case against the error text, so they depend on the TLS
    // library's wording. A text that matches none falls through to the code-based messages below.
    const bool versao = texto.contains(QLatin1String("protocol version")) || texto.contains(QLatin1String("unsupported protocol"))
                     || texto.contains(QLatin1String("wrong version number")) || texto.contains(QLatin1String("no protocols available"))
                     || texto.contains(QLatin1String("version too low"));
    const bool exigeCertificado = texto.contains(QLatin1String("certificate required"))
                               || texto.contains(QLatin1String("peer did not return a certificate"));
    if (erro == QNetworkReply::SslHandshakeFailedError && !errosTLS.isEmpty())
        return QStringLiteral("Conexão com o %1 %2 recusada: %3.").arg(r.Servico, servidor, MotivoTLS(errosTLS));
    if (versao)
        return QStringLiteral("Conexão com o %1 %2 recusada: o servidor só aceita versões antigas do protocolo TLS "
                              "(anteriores à 1.2), que este sistema não usa por segurança. Peça ao responsável pelo servidor "
                              "que habilite o TLS 1.2 ou mais recente.")
            .arg(r.Servico, servidor);
    // "bad certificate" and "unknown ca" count as the server refusing our certificate only if one
    // was presented. "certificate required" counts either way, and the choice below then tells a
    // refused certificate from a missing one.
    if (exigeCertificado || (texto.contains(QLatin1String("bad certificate")) && certificado)
        || (texto.contains(QLatin1String("unknown ca")) && certificado))
        return certificado
            ? QStringLiteral("O %1 %2 recusou o certificado digital da empresa apresentado na conexão. Confira se o "
                             "certificado e a chave configurados são os cadastrados no banco e estão dentro da validade.")
                  .arg(r.Servico, servidor)
            : QStringLiteral("O %1 %2 exige um certificado digital de cliente, que não foi apresentado. Confira o "
                             "endereço configurado e, se o serviço pede certificado, o certificado digital da empresa.")
                  .arg(r.Servico, servidor);
    // No phrase matched, so the code decides. Where certificado is false, the handshake and
    // closed-connection messages add a hint that a client certificate may be needed.
    switch (erro) {
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("A negociação da conexão segura com o %1 %2 falhou: o servidor recusou as versões ou cifras "
                              "deste sistema%3.")
            .arg(r.Servico, servidor,
                 certificado ? QString() : QStringLiteral(", ou exige um certificado digital de cliente (confira o "
                                                          "certificado digital da empresa)"));
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("O %1 %2 encerrou a conexão sem responder%3.")
            .arg(r.Servico, servidor,
                 certificado ? QString() : QStringLiteral(" (se ele exigir certificado de cliente, confira o certificado "
                                                          "digital da empresa)"));
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("O %1 %2 recusou a conexão.").arg(r.Servico, servidor);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("O %1 %2 não foi encontrado.").arg(r.Servico, servidor);
    case QNetworkReply::TimeoutError:
        return QStringLiteral("O %1 %2 não respondeu a tempo.").arg(r.Servico, servidor);
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("O proxy configurado para o %1 não deixou a conexão com %2 passar. Confira o endereço, a porta, "
                              "o usuário e a senha do proxy.")
            .arg(r.Servico, servidor);
    // Qt's own text is the last resort, for codes with no message of their own here.
    default:
        return QStringLiteral("Falha de comunicação com o %1 %2: %3.").arg(r.Servico, servidor, textoErro);
    }
}

// Grande and Invalido are kept apart because EnviarHttps answers them differently: the first names
// the setting to raise, the second reports corrupted or incomplete data.
enum class ResultadoInflar { Ok, Grande, Invalido };

// gzip, zlib or raw deflate, told apart by their first bytes; never more than limite bytes out.
ResultadoInflar InflarLimitado(const QByteArray& entrada, qint64 limite, QByteArray& saida)
{
    // On Grande and Invalido saida is left empty, so a caller cannot pick up part of a body. Empty
    // input is Ok with empty output, which covers an answer that declares an encoding but has no
    // body.
    saida.clear();
    if (entrada.isEmpty())
        return ResultadoInflar::Ok;
    const auto b0 = quint8(entrada[0]);
    // The window argument also tells zlib which wrapper to expect: negative for raw deflate, plain
    // for zlib, plus 16 for gzip. Raw is the fallback because it has no header to recognise. A
    // zlib header has 8 in its low four bits and, read as a 16-bit number, divides by 31: 0x78
    // 0x9C is 30876, which is 31 times 996.
    int janela = -MAX_WBITS;
    if (b0 == 0x1F && entrada.size() > 1 && quint8(entrada[1]) == 0x8B)
        janela = 16 + MAX_WBITS;
    else if ((b0 & 0x0F) == 8 && entrada.size() > 1 && ((b0 << 8) | quint8(entrada[1])) % 31 == 0)
        janela = MAX_WBITS;
    // Zeroed so that zlib uses its default allocators.
    z_stream z{};
    if (inflateInit2(&z, janela) != Z_OK)
        return ResultadoInflar::Invalido;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entrada.constData()));
    z.avail_in = uInt(entrada.size());
    char bloco[65536];
    int rc = Z_OK;
    // Each turn yields at most 64 KB, so the limit is tested before a block is kept and a small
    // input that expands enormously stops early.
    do {
        z.next_out = reinterpret_cast<Bytef*>(bloco);
        z.avail_out = sizeof bloco;
        rc = inflate(&z, Z_NO_FLUSH);
        // Input that runs out before the end mark gives Z_BUF_ERROR here, so a cut stream leaves
        // the loop and is reported as Invalido below.
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const qint64 n = qint64(sizeof bloco - z.avail_out);
        // Exactly limite bytes are accepted; one more is refused. The zlib state must be released
        // on this early return as well.
        if (saida.size() + n > limite) {
            inflateEnd(&z);
            saida.clear();
            return ResultadoInflar::Grande;
        }
        saida.append(bloco, qsizetype(n));
    } while (rc != Z_STREAM_END);
    inflateEnd(&z);
    if (rc != Z_STREAM_END) {
        saida.clear();
        return ResultadoInflar::Invalido;
    }
    return ResultadoInflar::Ok;
}

}  // namespace

qint64 LimiteRespostaHttps(TConteudoHttps conteudo)
{
    // A setting that is not a whole number, or is zero or negative, falls back to the default. "8"
    // gives 8388608 bytes; "abc" or "0" gives 4194304 for JSON.
    const qint64 padrao = conteudo == TConteudoHttps::Pdf ? 32 : 4;
    bool ok = false;
    const qint64 mb = DeploymentSetting(NomeConfiguracaoLimite(conteudo)).trimmed().toLongLong(&ok);
    return (ok && mb > 0 ? mb : padrao) * kMegabyte;
}

QString TextoRespostaHttps(const QByteArray& corpo, const TRegrasHttps& regras, int maximo)
{
    // Only what can be shown is decoded: a huge answer is not copied whole into a text.
    QString t = QString::fromUtf8(corpo.left(qsizetype(maximo) * 4 + 64));
    // Masking comes before the blanks are merged and the text is cut to maximo, so the rule meets
    // values in their received form and not already shortened by that cut.
    if (regras.Mascarar)
        t = regras.Mascarar(t);
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    t = t.simplified();
    // A UTF-8 character takes at most 4 bytes, so 4 times maximo bytes are enough to fill the
    // text. With maximo 500, a body over 2064 bytes gets the ellipsis even if its decoded start
    // shrank below 500, because the rest was not decoded.
    if (t.size() > maximo || corpo.size() > qsizetype(maximo) * 4 + 64)
        t = t.left(maximo).trimmed() + QStringLiteral("…");
    return t;
}

QUrl RedirecionamentoHttps(const QUrl& atual, const QUrl& origem, const QString& location, QString* motivo)
{
    // What follows a semicolon in the header is dropped before the target is read.
    const QString destino = location.section(u';', 0, 0).trimmed();
    const QString lower = destino.toLower();
    QUrl alvo;
    if (lower.startsWith(QLatin1String("//")))
        alvo = QUrl(QStringLiteral("https:") + destino);
    else if (lower.startsWith(QLatin1String("www.")))
        alvo = QUrl(QStringLiteral("http://") + destino);
    else if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")) || lower.startsWith(QLatin1String("ftp://")))
        alvo = QUrl(destino);
    else
        alvo = atual.resolved(QUrl(destino));
    // The comparison is with origem, the first request, and not with atual, so a chain of
    // redirects cannot drift away step by step. port(443) makes an address without a port equal to
    // one that spells out 443.
    const auto mesmaOrigem = [&origem](const QUrl& u) {
        return u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && u.host().compare(origem.host(), Qt::CaseInsensitive) == 0
            && u.port(443) == origem.port(443);
    };
    if (destino.isEmpty() || !alvo.isValid() || alvo.host().isEmpty() || !mesmaOrigem(alvo)) {
        // The reason names only scheme, host and port, leaving out the path and query of the
        // target.
        if (motivo)
            *motivo = QStringLiteral("o endereço %1, que não é HTTPS no mesmo servidor da requisição (%2)")
                          .arg(alvo.isValid() && !alvo.host().isEmpty() ? alvo.scheme() + QStringLiteral("://") + alvo.authority()
                                                                        : QStringLiteral("inválido"),
                               origem.authority());
        return QUrl();
    }
    return alvo;
}

QString ProblemaEstruturaPDF(const QByteArray& pdf)
{
    if (!pdf.startsWith("%PDF-"))
        return QStringLiteral("o conteúdo não é um PDF");
    try {
        QPDF documento;
        // Warnings are kept quiet on the error stream but still counted, which is what anyWarnings
        // reads below.
        documento.setSuppressWarnings(true);
        // A damaged file is refused, not rebuilt: what is stored must be what the service rendered.
        documento.setAttemptRecovery(false);
        documento.processMemoryFile("resposta", pdf.constData(), size_t(pdf.size()));
        // Asking for the pages walks the page tree, so damage there surfaces too. It has to come
        // before anyWarnings, which knows only of problems met so far.
        if (QPDFPageDocumentHelper(documento).getAllPages().empty())
            return QStringLiteral("o PDF não tem nenhuma página");
        if (documento.anyWarnings())
            return QStringLiteral("a estrutura do PDF está danificada");
    } catch (const std::exception&) {
        return QStringLiteral("a estrutura do PDF está danificada ou incompleta (tabela de referências ou trailer ilegível)");
    }
    return {};
}

QString TextoValorJson(const QJsonValue& valor)
{
    if (valor.isString())
        return valor.toString();
    if (!valor.isDouble())
        return {};
    const double d = valor.toDouble();
    // Below 2 to the 53rd a double holds each whole number exactly, so the integer conversion
    // loses nothing and 123.0 becomes "123". Larger and fractional numbers take the general
    // format.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 17);
}

TRespostaHttps EnviarHttps(const TPedidoHttps& p)
{
    const TRegrasHttps& r = p.Regras;
    const QUrl url(p.Url);
    // Checked before anything is opened, so the exception carries NaoEnviado true, as do the
    // header and authority-file refusals below.
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        throw EHttps(QStringLiteral("Endereço do %1 recusado: só se usam endereços HTTPS (%2).")
                         .arg(r.Servico, url.scheme().isEmpty() ? QStringLiteral("sem esquema")
                                                                : url.scheme() + QStringLiteral("://") + ServidorHttps(url)),
                     true);
    VerificarCabecalhos(p);

    // A copy of the default configuration: the changes below hold for this request and do not
    // touch other connections of the application.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    if (!r.ConfiguracaoAutoridades.isEmpty()) {
        const QString arquivo = DeploymentSetting(r.ConfiguracaoAutoridades).trimmed();
        if (!arquivo.isEmpty()) {
            const QList<QSslCertificate> autoridades = QSslCertificate::fromPath(arquivo, QSsl::Pem);
            // A setting that is filled in but yields no certificate stops the request here, with
            // the setting's name, rather than later as an unexplained TLS refusal.
            if (autoridades.isEmpty())
                throw EHttps(QStringLiteral("O arquivo de autoridades certificadoras do %1 (%2) não pôde ser lido.")
                                 .arg(r.Servico, r.ConfiguracaoAutoridades),
                             true);
            // Added to the system's authorities, not put in their place.
            ssl.addCaCertificates(autoridades);
        }
    }
    const bool certificado = !r.CertificadoCliente.isNull();
    if (certificado) {
        ssl.setLocalCertificate(r.CertificadoCliente);
        ssl.setPrivateKey(r.ChaveCliente);
    }

    QNetworkRequest req(url);
    req.setSslConfiguration(ssl);
    // A 30x answer therefore comes back like any other, with its Location header, for the caller
    // to judge.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    bool temCodificacao = false;
    for (const auto& c : p.Cabecalhos) {
        req.setRawHeader(c.first, c.second);
        temCodificacao = temCodificacao || c.first.compare("Accept-Encoding", Qt::CaseInsensitive) == 0;
    }
    // Named here, so that Qt leaves the body as it came and the limit below holds after inflating.
    if (!temCodificacao)
        req.setRawHeader("Accept-Encoding", "gzip, deflate");

    // Declared before the reply so that it is destroyed after it: the manager is the reply's
    // parent and would otherwise delete an object the unique_ptr still owns.
    QNetworkAccessManager nam;
    nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    nam.setCookieJar(nullptr);
    // NoProxy is set explicitly; left unset, the manager would use the application's proxy.
    nam.setProxy(r.ProxyHost.isEmpty()
                     ? QNetworkProxy(QNetworkProxy::NoProxy)
                     : QNetworkProxy(QNetworkProxy::HttpProxy, r.ProxyHost, r.ProxyPorta, r.ProxyUsuario, r.ProxySenha));

    const qint64 limite = r.Limite > 0 ? r.Limite : LimiteRespostaHttps(r.Conteudo);
    std::unique_ptr<QNetworkReply> reply(p.Metodo == "GET" && p.Corpo.isEmpty() ? nam.get(req)
                                                                                 : nam.sendCustomRequest(req, p.Metodo, p.Corpo));
    // With a bounded buffer Qt stops reading from the socket until the buffer is drained, so a
    // large body arrives in pieces that ler can count.
    reply->setReadBufferSize(256 * 1024);
    QList<QSslError> errosTLS;
    QByteArray bruto;
    bool grande = false, esgotado = false;
    QNetworkReply* rp = reply.get();
    // The one refusal of a body over the limit, by its declared size or by what has been read:
    // what came is dropped and the transfer stopped. Qt's own download count is no earlier stop:
    // it is sent just after readyRead, from the same delivery, with the bytes read here.
    const auto passaDoLimite = [&](qint64 tamanho) {
        if (!grande && tamanho > limite) {
            // Set before abort(), which emits finished while still running: handlers entered from
            // it must already see the refusal, and ler then returns without reading. With a limit
            // of 4194304, a body of exactly that size passes and 4194305 does not.
            grande = true;
            bruto.clear();
            rp->abort();
        }
        return grande;
    };
    const auto ler = [&] {
        if (grande)
            return;
        const QByteArray parte = rp->readAll();
        if (!passaDoLimite(bruto.size() + parte.size()))
            bruto += parte;
    };
    QObject::connect(rp, &QNetworkReply::sslErrors, rp, [&errosTLS](const QList<QSslError>& e) { errosTLS = e; });
    // The headers arrive before the body, so an answer that declares too large a size is stopped
    // without reading it. Without a Content-Length ok stays false and the count in ler does the
    // work.
    QObject::connect(rp, &QNetworkReply::metaDataChanged, rp, [&] {
        bool ok = false;
        const qint64 declarado = rp->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok)
            passaDoLimite(declarado);
    });
    QObject::connect(rp, &QNetworkReply::readyRead, rp, ler);
    QEventLoop loop;
    QTimer relogio;
    relogio.setSingleShot(true);
    QObject::connect(rp, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // abort() makes the reply emit finished, which ends the loop; the flag tells this stop from a
    // failure of the connection.
    QObject::connect(&relogio, &QTimer::timeout, &loop, [&] {
        esgotado = true;
        rp->abort();
    });
    const int tempo = r.TimeOut > 0 ? r.TimeOut : 60000;
    relogio.start(tempo);
    // If the reply has already finished, its quit came before the loop ran and had no effect, so
    // entering the loop would wait for a signal that is not coming again.
    if (!rp->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    relogio.stop();
    // Picks up bytes still buffered when finished arrived; without it the length test below could
    // take a whole answer for a cut one.
    ler();

    const QString servidor = ServidorHttps(url);
    // These two tests come first because both stops leave the reply with a cancelled error, which
    // the tests below would report as a broken connection.
    if (grande)
        throw EHttps(QStringLiteral("A resposta do %1 %2 passa do limite de %3 e foi recusada; nada dela foi usado. "
                                    "Se o tamanho for legítimo, aumente a configuração %4.")
                         .arg(r.Servico, servidor, TamanhoLegivel(limite), NomeConfiguracaoLimite(r.Conteudo)));
    if (esgotado)
        throw EHttps(QStringLiteral("O %1 %2 não respondeu dentro do tempo limite de %3 ms.").arg(r.Servico, servidor).arg(tempo));
    const QVariant status = rp->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no answer. NaoEnviado is set only for failures that come before the request
    // is written; after a closed connection the server may have acted on it, so the flag stays
    // false, as it does after a timeout.
    if (!status.isValid()) {
        // Refused before the request went out: no connection, no host, the secure channel refused.
        const QNetworkReply::NetworkError e = rp->error();
        const bool naoEnviado = e == QNetworkReply::ConnectionRefusedError || e == QNetworkReply::HostNotFoundError
                             || e == QNetworkReply::SslHandshakeFailedError || e == QNetworkReply::ProxyConnectionRefusedError
                             || e == QNetworkReply::ProxyNotFoundError || !errosTLS.isEmpty();
        throw EHttps(FalhaDeConexao(r, url, e, rp->errorString(), errosTLS, certificado), naoEnviado);
    }

    bool comTamanho = false;
    const qint64 declarado = rp->header(QNetworkRequest::ContentLengthHeader).toLongLong(&comTamanho);
    const bool erroDeTransporte = rp->error() != QNetworkReply::NoError && !ErroDeStatusHttp(rp->error());
    // Content-Length counts the bytes as sent, so it is compared with the body before inflating:
    // 800 bytes of a declared 1000 fail even when Qt reports no error.
    if (erroDeTransporte || (comTamanho && bruto.size() != declarado))
        throw EHttps(comTamanho
                         ? QStringLiteral("A resposta do %1 %2 chegou incompleta (%3 de %4 bytes): a conexão terminou antes do "
                                          "fim e a resposta não foi usada. Tente de novo.")
                               .arg(r.Servico, servidor).arg(bruto.size()).arg(declarado)
                         : QStringLiteral("A resposta do %1 %2 chegou incompleta: a conexão terminou com erro antes do fim e a "
                                          "resposta não foi usada. Tente de novo.")
                               .arg(r.Servico, servidor));

    TRespostaHttps resposta;
    resposta.Status = status.toInt();
    resposta.Motivo = rp->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    resposta.Cabecalhos = rp->rawHeaderPairs();
    resposta.CertificadoApresentado = certificado;
    const QByteArray codificacao = resposta.Cabecalho("Content-Encoding").trimmed().toLower();
    if (codificacao.contains("gzip") || codificacao.contains("deflate") || codificacao.contains("compress")) {
        // The limit applies a second time here, to the inflated size: a compressed body well under
        // it can still expand past it.
        switch (InflarLimitado(bruto, limite, resposta.Corpo)) {
        case ResultadoInflar::Ok:
            break;
        case ResultadoInflar::Grande:
            throw EHttps(QStringLiteral("A resposta do %1 %2, descompactada, passa do limite de %3 e foi recusada; nada dela foi "
                                        "usado. Se o tamanho for legítimo, aumente a configuração %4.")
                             .arg(r.Servico, servidor, TamanhoLegivel(limite), NomeConfiguracaoLimite(r.Conteudo)));
        case ResultadoInflar::Invalido:
            throw EHttps(QStringLiteral("A resposta do %1 %2 veio compactada e não pôde ser descompactada (dados corrompidos "
                                        "ou incompletos); ela não foi usada.")
                             .arg(r.Servico, servidor));
        }
    } else {
        resposta.Corpo = std::move(bruto);
    }
    // A body without the PDF mark is passed on unparsed even when a PDF was expected, since it may
    // be the service's error text; the caller has to look at the status and content.
    if (r.Conteudo == TConteudoHttps::Pdf && resposta.Corpo.startsWith("%PDF-")) {
        const QString problema = ProblemaEstruturaPDF(resposta.Corpo);
        if (!problema.isEmpty())
            throw EHttps(QStringLiteral("O PDF recebido do %1 %2 não pode ser usado: %3. Nada foi gravado; peça o boleto de novo.")
                             .arg(r.Servico, servidor, problema));
    }
    return resposta;
}
