/*
 * Carries one PIX request at a time to the HTTPS client: the public fields are turned into a
 * request with its rules and credentials, and the answer is copied back into the fields.
 * Credentials are resolved anew for each request, from memory or from files, and checked before
 * anything is sent. Transport failures become false plus UltimoErro, while credential problems are
 * raised as EPixException.
 */
#include "boleto/engine/pix/TPixHttp.h"

#include "boleto/engine/pix/PixTipos.h"
#include "boleto/engine/pix/TPixSSLUtils.h"
#include "platform/net/ClienteHttps.h"

#include <QBuffer>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

// Senha is left out on purpose of the test: a password with no PFX, certificate or key gives
// nothing to present.
bool TPixCredenciaisTLS::Vazio() const
{
    return PFX.isEmpty() && ArquivoPFX.isEmpty() && Certificado.isEmpty() && ArquivoCertificado.isEmpty()
        && ChavePrivada.isEmpty() && ArquivoChavePrivada.isEmpty();
}

// Proxy, TimeOut and Mascarar survive, so they need setting only once.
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

// Tries PEM, then DER, and takes the first certificate found; the result is null when neither
// format fits.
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
    // A PFX takes precedence over a separate certificate and key, and within each kind the bytes
    // in memory take precedence over the file.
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
            // A certificate is public, so its file is read without the permission check that
            // LerArquivoPrivado applies to the PFX and the key.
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
            // The key goes through TPixSSLUtils first because QSslKey must be told the algorithm,
            // which the input does not state separately. This also removes the password, so
            // QSslKey receives plain PEM.
            TPixSSLUtils utils;
            utils.CarregarChavePrivada(chaveDados, tls.Senha);
            const QString alg = utils.AlgoritmoChave();
            // Other key types, for which AlgoritmoChave returns an empty string, are tried as RSA
            // and left to the null check below.
            const QSsl::KeyAlgorithm algoritmo = alg == QLatin1String("Ec") ? QSsl::Ec
                                               : alg == QLatin1String("Dsa") ? QSsl::Dsa : QSsl::Rsa;
            QByteArray pem = utils.ChavePrivadaPEM();
            chave = QSslKey(pem, algoritmo, QSsl::Pem, QSsl::PrivateKey);
            // Overwrites this unencrypted copy of the key once QSslKey has read it.
            pem.fill('\0');
            if (chave.isNull())
                throw EPixException(QStringLiteral("A chave privada do PIX não é de um tipo aceito na conexão segura."));
            // Catches a mismatched pair here, with a clear message, rather than as an obscure
            // handshake failure. A missing certificate is left to the next check.
            if (!certificado.isNull() && !utils.ChaveConfereComCertificado(certificado.toDer()))
                throw EPixException(QStringLiteral("A chave privada do PIX não corresponde ao certificado digital informado: "
                                                   "confira se os dois arquivos são do mesmo certificado da empresa."));
        }
        // Both or neither: a certificate cannot be used without its key, nor a key without its
        // certificate.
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
    // The previous answer is dropped first, so a failed request cannot be mistaken for the last
    // successful one.
    OutputStream.clear();
    ResponseHeaders.clear();
    ResultCode = 0;
    ResultString.clear();
    UltimoErro.clear();
    CertificadoApresentado = false;

    TPedidoHttps pedido;
    pedido.Metodo = Method.toLatin1();
    pedido.Url = URL;
    for (const QString& linha : Headers) {
        const qsizetype p = linha.indexOf(u':');
        // Lines without a colon, or with nothing before it, are skipped. For "Accept: text/plain"
        // p is 6, giving the name "Accept" and the value "text/plain".
        if (p <= 0)
            continue;
        pedido.Cabecalhos.append({linha.left(p).trimmed().toLatin1(), linha.mid(p + 1).trimmed().toUtf8()});
    }
    if (!MimeType.isEmpty())
        pedido.Cabecalhos.append({"Content-Type", MimeType.toLatin1()});
    pedido.Corpo = Document;
    TRegrasHttps& regras = pedido.Regras;
    regras.Servico = QStringLiteral("servidor PIX");
    regras.ConfiguracaoAutoridades = QStringLiteral("PIX_CA_FILE");
    regras.Conteudo = TConteudoHttps::Json;
    // Zero or a negative timeout falls back to 90000 ms.
    regras.TimeOut = TimeOut > 0 ? TimeOut : 90000;
    regras.ProxyHost = Proxy.Host;
    // The port is kept as text; an empty or non-numeric one becomes 0.
    regras.ProxyPorta = quint16(Proxy.Port.toUInt());
    regras.ProxyUsuario = Proxy.User;
    regras.ProxySenha = Proxy.Pass;
    regras.Mascarar = Mascarar;
    if (!TLS.Vazio()) {
        // This configuration only carries the certificate and key from the helper to the request
        // rules. An EPixException from the helper leaves HTTPMethod, since the catch below takes
        // EHttps alone.
        QSslConfiguration ssl;
        ConfigurarCredenciais(ssl, TLS);
        regras.CertificadoCliente = ssl.localCertificate();
        regras.ChaveCliente = ssl.privateKey();
    }
    try {
        const TRespostaHttps r = EnviarHttps(pedido);
        // True means that an answer arrived, not that it was a success: the caller must judge the
        // status in ResultCode.
        ResultCode = r.Status;
        ResultString = r.Motivo;
        // Rebuilds the "Name: value" form that CabecalhoResposta splits again.
        for (const auto& par : r.Cabecalhos)
            ResponseHeaders << QString::fromLatin1(par.first) + QStringLiteral(": ") + QString::fromUtf8(par.second);
        OutputStream = r.Corpo;
        CertificadoApresentado = r.CertificadoApresentado;
        return true;
    } catch (const EHttps& e) {
        UltimoErro = e.Message;
        return false;
    }
}
