#pragma once

#include "boleto/engine/pix/PixValores.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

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

// The transport of the PIX client: its requests in the module's HTTPS client (platform/net)
// with the PIX's own rules: the company's client certificate, extra authorities from the
// deployment setting PIX_CA_FILE, JSON answers within their size limit. Redirects are the
// PSP's (it follows them itself).
class TPixHttp {
public:
    QStringList Headers;        // "Name: value" lines
    QByteArray Document;        // request body
    QString MimeType;
    QByteArray OutputStream;    // response body, whole and decompressed
    int ResultCode = 0;
    QString ResultString;
    QStringList ResponseHeaders;  // "Name: value" lines of the last response
    QString UltimoErro;         // the transport failure, in the user's words; empty after an exchange
    THttpProxy Proxy;
    int TimeOut = 90000;        // milliseconds for the whole exchange
    TPixCredenciaisTLS TLS;
    bool CertificadoApresentado = false;  // the last request offered a client certificate
    // Masks the credentials in texts taken from an answer (set by the PSP).
    std::function<QString(const QString&)> Mascarar;

    // Sends one request. False when no whole answer came (no exchange, a cut or oversized
    // answer, a header refused before sending): UltimoErro says why.
    bool HTTPMethod(const QString& Method, const QString& URL);
    // Empties headers, body, MIME type, the TLS credentials and the response.
    void Clear();

    // The value of the first response header with this name (case-insensitive), or empty.
    QString CabecalhoResposta(const QString& nome) const;
};
