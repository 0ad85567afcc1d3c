#pragma once

#include "boleto/engine/pix/PixValores.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The TLS client credentials of a request: a PFX, or a certificate and its private key, each
// from memory or from a file. Senha opens the PFX or the encrypted key.
struct TPixCredenciaisTLS {
    QByteArray PFX;
    QString ArquivoPFX;
    QByteArray Certificado;
    QString ArquivoCertificado;
    QByteArray ChavePrivada;
    QString ArquivoChavePrivada;
    QByteArray Senha;

    bool Vazio() const;
};

// The synchronous HTTPS transport of the PIX client, on Qt Network. The server's certificate
// and host name are always verified; extra authorities to trust come from the deployment
// setting PIX_CA_FILE. Plain http is refused.
class TPixHttp {
public:
    QStringList Headers;        // "Name: value" lines
    QByteArray Document;        // request body
    QString MimeType;
    QByteArray OutputStream;    // response body, as received
    int ResultCode = 0;
    QString ResultString;
    QStringList ResponseHeaders;  // "Name: value" lines of the last response
    QString UltimoErro;         // the transport failure, in the user's words; empty after an exchange
    THttpProxy Proxy;
    int TimeOut = 90000;        // milliseconds for the whole exchange
    TPixCredenciaisTLS TLS;
    bool CertificadoApresentado = false;  // the last request offered a client certificate

    // Sends one request. False when no HTTP exchange took place (UltimoErro says why).
    bool HTTPMethod(const QString& Method, const QString& URL);
    // Empties headers, body, MIME type, the TLS credentials and the response.
    void Clear();

    // The value of the first response header with this name (case-insensitive), or empty.
    QString CabecalhoResposta(const QString& nome) const;
};
