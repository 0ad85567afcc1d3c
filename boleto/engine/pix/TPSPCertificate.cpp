/*
 * Keeps the TLS client credentials of a PSP and passes them to the HTTP client. Setting a
 * non-empty file name drops the in-memory twin, and the reverse. ConfigurarHeaders then copies one
 * identity into Http().TLS, a PFX before a certificate with its key. RegistrarCredenciaisTLS logs
 * from that copy, so it reflects the last configuration and not later setter calls.
 */
#include "boleto/engine/pix/TPSPCertificate.h"

TPSPCertificate::TPSPCertificate(QObject* AOwner) : TPixCDPSP(AOwner) {}

void TPSPCertificate::SetArquivoCertificado(const QString& Valor)
{
    arqCertificado_ = Valor.trimmed();
    // An empty name clears only the name; content set in memory survives. The other setters follow
    // the same rule.
    if (!arqCertificado_.isEmpty())
        certificado_.clear();
}

void TPSPCertificate::SetArquivoChavePrivada(const QString& Valor)
{
    arqChavePrivada_ = Valor.trimmed();
    if (!arqChavePrivada_.isEmpty())
        chavePrivada_.Set({});
}

void TPSPCertificate::SetArquivoPFX(const QString& Valor)
{
    arqPFX_ = Valor.trimmed();
    if (!arqPFX_.isEmpty())
        pfx_.Set({});
}

void TPSPCertificate::SetCertificado(const QByteArray& Valor)
{
    certificado_ = Valor;
    if (!Valor.isEmpty())
        arqCertificado_.clear();
}

void TPSPCertificate::SetChavePrivada(const QByteArray& Valor)
{
    chavePrivada_.Set(Valor);
    if (!Valor.isEmpty())
        arqChavePrivada_.clear();
}

void TPSPCertificate::SetPFX(const QByteArray& Valor)
{
    pfx_.Set(Valor);
    if (!Valor.isEmpty())
        arqPFX_.clear();
}

void TPSPCertificate::SetSenhaPFX(const QByteArray& Valor)
{
    if (Valor != senhaPFX_.Get())
        senhaPFX_.Set(Valor);
}

// Adds the PFX password and the private key's path to the base list. Unset ones go in as empty
// entries, which PixMascararSegredos skips.
QList<QByteArray> TPSPCertificate::Segredos() const
{
    QList<QByteArray> r = TPixCDPSP::Segredos();
    r << senhaPFX_.Get() << arqChavePrivada_.toUtf8();
    return r;
}

// The method and URL are ignored here; they let a subclass decide per request.
bool TPSPCertificate::UsarPFX(const QString&, const QString&)
{
    return !pfx_.Vazio() || !arqPFX_.isEmpty();
}

bool TPSPCertificate::UsarCertificado(const QString&, const QString&)
{
    return !certificado_.isEmpty() || !arqCertificado_.isEmpty();
}

bool TPSPCertificate::UsarChavePrivada(const QString&, const QString&)
{
    return !chavePrivada_.Vazio() || !arqChavePrivada_.isEmpty();
}

void TPSPCertificate::ConfigurarHeaders(const QString& Method, const QString& URL)
{
    TPixCDPSP::ConfigurarHeaders(Method, URL);
    TPixCredenciaisTLS& tls = Http().TLS;
    // Starts from empty credentials, so switching from a PFX to a certificate leaves no remains of
    // the PFX.
    tls = TPixCredenciaisTLS();
    if (UsarPFX(Method, URL)) {
        tls.PFX = pfx_.Get();
        // The file name is passed only when there is no content in memory, so the client never
        // receives both.
        tls.ArquivoPFX = tls.PFX.isEmpty() ? arqPFX_ : QString();
        tls.Senha = senhaPFX_.Get();
    } else if (UsarCertificado(Method, URL)) {
        tls.Certificado = certificado_;
        tls.ArquivoCertificado = certificado_.isEmpty() ? arqCertificado_ : QString();
        // The password goes along only with a key, since here it opens the encrypted private key.
        if (UsarChavePrivada(Method, URL)) {
            tls.ChavePrivada = chavePrivada_.Get();
            tls.ArquivoChavePrivada = tls.ChavePrivada.isEmpty() ? arqChavePrivada_ : QString();
            tls.Senha = senhaPFX_.Get();
        }
    }
}

void TPSPCertificate::RegistrarCredenciaisTLS()
{
    // Uses the same level, 3, as the RegistrarLog call below.
    if (!LogAceita(3))
        return;
    const TPixCredenciaisTLS& tls = Http().TLS;
    QString linha;
    if (!tls.Certificado.isEmpty())
        linha += QStringLiteral("Http.Sock.SSL.Certificate: ") + QString::fromLatin1(tls.Certificado) + QStringLiteral("\r\n");
    // For the key and the PFX only their presence is logged, while the certificate, which is
    // public, is written out.
    if (!tls.ArquivoChavePrivada.isEmpty() || !tls.ChavePrivada.isEmpty())
        linha += QStringLiteral("Http.Sock.SSL.PrivateKeyFile: (definida)\r\n");
    if (!tls.ArquivoCertificado.isEmpty())
        linha += QStringLiteral("Http.Sock.SSL.CertificateFile: ") + tls.ArquivoCertificado + QStringLiteral("\r\n");
    if (!tls.PFX.isEmpty() || !tls.ArquivoPFX.isEmpty())
        linha += QStringLiteral("Http.Sock.SSL.PFX: (definido)\r\n");
    if (!linha.isEmpty())
        RegistrarLog(QStringLiteral("\r\n") + linha, 3);
}
