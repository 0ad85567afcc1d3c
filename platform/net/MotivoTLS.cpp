/*
 * Picks the one message shown for a list of TLS errors. The list is read in Qt's order and the
 * first error with a case of its own decides.
 */
#include "platform/net/MotivoTLS.h"

QString MotivoTLS(const QList<QSslError>& erros)
{
    for (const QSslError& e : erros) {
        switch (e.error()) {
        case QSslError::HostNameMismatch:
            return QStringLiteral("o certificado do servidor não pertence a este endereço");
        case QSslError::CertificateExpired:
            return QStringLiteral("o certificado do servidor expirou");
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
            return QStringLiteral("o certificado do servidor não foi emitido por uma autoridade confiável");
        // An error without a case does not end the search: an unlisted one followed by
        // CertificateExpired still gives the expiry text. Only when none matches is the first
        // error's own text used.
        default:
            break;
        }
    }
    return erros.isEmpty() ? QStringLiteral("a negociação da conexão segura falhou")
                           : QStringLiteral("o certificado do servidor não pôde ser verificado (%1)").arg(erros.first().errorString());
}
