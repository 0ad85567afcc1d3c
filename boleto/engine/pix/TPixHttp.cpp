#include "boleto/engine/pix/TPixHttp.h"

#include "boleto/engine/pix/PixTipos.h"
#include "boleto/engine/pix/TPixSSLUtils.h"
#include "platform/net/MotivoTLS.h"
#include "platform/core/DeploymentSettings.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslKey>
#include <QTimer>
#include <QUrl>

bool TPixCredenciaisTLS::Vazio() const
{
    return PFX.isEmpty() && ArquivoPFX.isEmpty() && Certificado.isEmpty() && ArquivoCertificado.isEmpty()
        && ChavePrivada.isEmpty() && ArquivoChavePrivada.isEmpty();
}

void TPixHttp::Clear()
{
    Headers.clear();
    Document.clear();
    MimeType.clear();
    OutputStream.clear();
    ResultCode = 0;
    ResultString.clear();
    ResponseHeaders.clear();
    UltimoErro.clear();
    TLS = TPixCredenciaisTLS();
    CertificadoApresentado = false;
}

QString TPixHttp::CabecalhoResposta(const QString& nome) const
{
    for (const QString& linha : ResponseHeaders) {
        if (linha.section(u':', 0, 0).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return linha.section(u':', 1).trimmed();
    }
    return {};
}

namespace {

QString Servidor(const QUrl& url)
{
    return url.port() > 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : url.host();
}

QSslCertificate LerCertificado(const QByteArray& dados)
{
    QList<QSslCertificate> lista = QSslCertificate::fromData(dados, QSsl::Pem);
    if (lista.isEmpty())
        lista = QSslCertificate::fromData(dados, QSsl::Der);
    return lista.isEmpty() ? QSslCertificate() : lista.first();
}

// The client certificate and key into the TLS configuration.
void ConfigurarCredenciais(QSslConfiguration& ssl, const TPixCredenciaisTLS& tls)
{
    QSslCertificate certificado;
    QSslKey chave;
    if (!tls.PFX.isEmpty() || !tls.ArquivoPFX.isEmpty()) {
        QByteArray pfx = tls.PFX.isEmpty() ? TPixSSLUtils::LerArquivoPrivado(tls.ArquivoPFX, QStringLiteral("PFX"))
                                           : tls.PFX;
        QBuffer buffer(&pfx);
        buffer.open(QIODevice::ReadOnly);
        QList<QSslCertificate> cadeia;
        if (!QSslCertificate::importPkcs12(&buffer, &chave, &certificado, &cadeia, tls.Senha))
            throw EPixException(QStringLiteral("O certificado PFX do PIX não pôde ser aberto: o arquivo não é um PFX "
                                               "ou a senha não confere."));
    } else {
        QByteArray dados = tls.Certificado;
        if (dados.isEmpty() && !tls.ArquivoCertificado.isEmpty()) {
            QFile f(tls.ArquivoCertificado);
            if (!f.open(QIODevice::ReadOnly))
                throw EPixException(QStringLiteral("O arquivo do certificado digital do PIX não pôde ser lido."));
            dados = f.readAll();
        }
        if (!dados.isEmpty()) {
            certificado = LerCertificado(dados);
            if (certificado.isNull())
                throw EPixException(QStringLiteral("O certificado digital do PIX não é um certificado válido."));
        }
        QByteArray chaveDados = tls.ChavePrivada;
        if (chaveDados.isEmpty() && !tls.ArquivoChavePrivada.isEmpty())
            chaveDados = TPixSSLUtils::LerArquivoPrivado(tls.ArquivoChavePrivada, QStringLiteral("da chave privada"));
        if (!chaveDados.isEmpty()) {
            TPixSSLUtils utils;
            utils.CarregarChavePrivada(chaveDados, tls.Senha);
            const QString alg = utils.AlgoritmoChave();
            const QSsl::KeyAlgorithm algoritmo = alg == QLatin1String("Ec") ? QSsl::Ec
                                               : alg == QLatin1String("Dsa") ? QSsl::Dsa : QSsl::Rsa;
            QByteArray pem = utils.ChavePrivadaPEM();
            chave = QSslKey(pem, algoritmo, QSsl::Pem, QSsl::PrivateKey);
            pem.fill('\0');
            if (chave.isNull())
                throw EPixException(QStringLiteral("A chave privada do PIX não é de um tipo aceito na conexão segura."));
        }
        if (certificado.isNull() != chave.isNull())
            throw EPixException(certificado.isNull()
                ? QStringLiteral("A chave privada do PIX foi informada sem o certificado digital.")
                : QStringLiteral("O certificado digital do PIX foi informado sem a chave privada."));
    }
    if (!certificado.isNull()) {
        ssl.setLocalCertificate(certificado);
        ssl.setPrivateKey(chave);
    }
}

}  // namespace

bool TPixHttp::HTTPMethod(const QString& Method, const QString& URL)
{
    OutputStream.clear();
    ResponseHeaders.clear();
    ResultCode = 0;
    ResultString.clear();
    UltimoErro.clear();
    CertificadoApresentado = false;

    const QUrl url(URL);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        UltimoErro = QStringLiteral("Endereço do servidor PIX recusado: só se usam endereços HTTPS (%1).")
                         .arg(url.scheme().isEmpty() ? QStringLiteral("sem esquema") : url.scheme() + QStringLiteral("://") + Servidor(url));
        return false;
    }

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString arquivoCA = DeploymentSetting(QStringLiteral("PIX_CA_FILE"));
    if (!arquivoCA.isEmpty()) {
        const QList<QSslCertificate> autoridades = QSslCertificate::fromPath(arquivoCA, QSsl::Pem);
        if (autoridades.isEmpty()) {
            UltimoErro = QStringLiteral("O arquivo de autoridades certificadoras do PIX (PIX_CA_FILE) não pôde ser lido.");
            return false;
        }
        ssl.addCaCertificates(autoridades);
    }
    if (!TLS.Vazio()) {
        ConfigurarCredenciais(ssl, TLS);
        CertificadoApresentado = !ssl.localCertificate().isNull();
    }

    QNetworkRequest req(url);
    req.setSslConfiguration(ssl);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const QString& linha : Headers) {
        const qsizetype p = linha.indexOf(u':');
        if (p <= 0)
            continue;
        req.setRawHeader(linha.left(p).trimmed().toLatin1(), linha.mid(p + 1).trimmed().toUtf8());
    }
    if (!MimeType.isEmpty())
        req.setHeader(QNetworkRequest::ContentTypeHeader, MimeType);

    QNetworkAccessManager nam;
    nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    nam.setCookieJar(nullptr);
    if (!Proxy.Host.isEmpty()) {
        nam.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, Proxy.Host, quint16(Proxy.Port.toUInt()), Proxy.User, Proxy.Pass));
    } else {
        nam.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    QNetworkReply* reply = nam.sendCustomRequest(req, Method.toLatin1(), Document);
    QList<QSslError> errosTLS;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&errosTLS](const QList<QSslError>& e) { errosTLS = e; });
    QEventLoop loop;
    QTimer relogio;
    relogio.setSingleShot(true);
    bool esgotado = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&relogio, &QTimer::timeout, &loop, [&] { esgotado = true; reply->abort(); });
    relogio.start(TimeOut > 0 ? TimeOut : 90000);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    relogio.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    bool ok = false;
    if (!esgotado && status.isValid()) {
        ResultCode = status.toInt();
        ResultString = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        for (const auto& par : reply->rawHeaderPairs())
            ResponseHeaders << QString::fromLatin1(par.first) + QStringLiteral(": ") + QString::fromUtf8(par.second);
        OutputStream = reply->readAll();
        ok = true;
    } else if (esgotado) {
        UltimoErro = QStringLiteral("O servidor PIX %1 não respondeu dentro do tempo limite de %2 ms.")
                         .arg(Servidor(url)).arg(TimeOut > 0 ? TimeOut : 90000);
    } else {
        switch (reply->error()) {
        case QNetworkReply::SslHandshakeFailedError:
            UltimoErro = errosTLS.isEmpty()
                ? QStringLiteral("A conexão segura com o servidor PIX %1 falhou: o servidor recusou a negociação "
                                 "(confira o certificado digital da empresa).").arg(Servidor(url))
                : QStringLiteral("Conexão com o servidor PIX %1 recusada: %2.").arg(Servidor(url), MotivoTLS(errosTLS));
            break;
        case QNetworkReply::RemoteHostClosedError:
            UltimoErro = QStringLiteral("O servidor PIX %1 encerrou a conexão sem responder "
                                        "(confira o certificado digital da empresa).").arg(Servidor(url));
            break;
        case QNetworkReply::ConnectionRefusedError:
            UltimoErro = QStringLiteral("O servidor PIX %1 recusou a conexão.").arg(Servidor(url));
            break;
        case QNetworkReply::HostNotFoundError:
            UltimoErro = QStringLiteral("O servidor PIX %1 não foi encontrado.").arg(Servidor(url));
            break;
        default:
            UltimoErro = QStringLiteral("Falha de comunicação com o servidor PIX %1: %2.").arg(Servidor(url), reply->errorString());
            break;
        }
    }
    delete reply;
    return ok;
}
