#pragma once

#include "boleto/engine/pix/TPixCDPSP.h"

// A PSP that presents a TLS client certificate: a PFX, or a certificate and its private key,
// each from memory or from a file. A file name and its in-memory twin exclude each other.
class TPSPCertificate : public TPixCDPSP {
    Q_OBJECT
public:
    explicit TPSPCertificate(QObject* AOwner = nullptr);

    QString ArquivoCertificado() const { return arqCertificado_; }
    void SetArquivoCertificado(const QString& Valor);
    QString ArquivoChavePrivada() const { return arqChavePrivada_; }
    void SetArquivoChavePrivada(const QString& Valor);
    QString ArquivoPFX() const { return arqPFX_; }
    void SetArquivoPFX(const QString& Valor);
    QByteArray Certificado() const { return certificado_; }
    void SetCertificado(const QByteArray& Valor);
    QByteArray ChavePrivada() const { return chavePrivada_.Get(); }
    void SetChavePrivada(const QByteArray& Valor);
    QByteArray PFX() const { return pfx_.Get(); }
    void SetPFX(const QByteArray& Valor);
    // Opens the PFX or the encrypted private key.
    QByteArray SenhaPFX() const { return senhaPFX_.Get(); }
    void SetSenhaPFX(const QByteArray& Valor);

    QList<QByteArray> Segredos() const override;

protected:
    void ConfigurarHeaders(const QString& Method, const QString& URL) override;
    void RegistrarCredenciaisTLS() override;
    virtual bool UsarPFX(const QString& Method, const QString& URL);
    virtual bool UsarCertificado(const QString& Method, const QString& URL);
    virtual bool UsarChavePrivada(const QString& Method, const QString& URL);

private:
    QString arqCertificado_, arqChavePrivada_, arqPFX_;
    QByteArray certificado_;
    TPixSegredo chavePrivada_, pfx_, senhaPFX_;
};
