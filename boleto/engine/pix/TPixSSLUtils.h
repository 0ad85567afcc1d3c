#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct evp_pkey_st;

// What the PIX client needs of OpenSSL: private keys (also encrypted ones), and the
// certificate signing request the bank signs.
class TPixSSLUtils {
public:
    TPixSSLUtils();
    ~TPixSSLUtils();
    TPixSSLUtils(const TPixSSLUtils&) = delete;
    TPixSSLUtils& operator=(const TPixSSLUtils&) = delete;

    // Reads a key or certificate file that must stay private: a file that other users may
    // read is refused (the message names no path). Raises EPixException.
    static QByteArray LerArquivoPrivado(const QString& arquivo, const QString& oQue);

    // Loads a PEM or DER private key, encrypted or not. Raises EPixException with a clear text
    // (wrong password, not a key); the password never appears in it.
    void CarregarChavePrivada(const QByteArray& dados, const QByteArray& senha = QByteArray());
    bool TemChave() const { return chave_ != nullptr; }
    // The loaded key as unencrypted PKCS#8 PEM, for the TLS layer only.
    QByteArray ChavePrivadaPEM() const;
    // "Rsa", "Ec" or "Dsa": the key's algorithm as the TLS layer names it.
    QString AlgoritmoChave() const;

    // Whether the loaded key is the private half of this certificate (DER).
    bool ChaveConfereComCertificado(const QByteArray& certificadoDer) const;

    // A PEM certificate request signed with SHA-512 by the loaded key.
    QByteArray GerarCSR(const QString& CN, const QString& O, const QString& OU, const QString& L,
                        const QString& ST, const QString& C) const;

private:
    evp_pkey_st* chave_ = nullptr;
};
