#pragma once

#include "boleto/engine/pix/TPSPCertificate.h"
#include "boleto/engine/pix/TPixSSLUtils.h"

#include <functional>
#include <memory>

enum TTipoCredencial : quint8 { tcChavePublica, tcChavePrivada, tcPFX, tcCertificadoX509 };
using TQuandoNecessitarCredencial = std::function<void(TTipoCredencial TipoCredencial, QByteArray& Resposta)>;

// Banco Itaú's PIX interface. Its three hosts are deployment settings (full https:// bases):
// PIX_ITAU_AUTH_URL (production tokens and certificate services), PIX_ITAU_API_URL
// (production API) and PIX_ITAU_PORTAL_URL (sandbox tokens, certificates and API).
class TPixCDPSPItau : public TPSPCertificate {
    Q_OBJECT
public:
    explicit TPixCDPSPItau(QObject* AOwner = nullptr);
    ~TPixCDPSPItau() override;

    QString SandboxStatusCode;  // status_code of the sandbox; never sent in production
    QString xCorrelationID;     // empty: a new braced GUID per request
    TQuandoNecessitarCredencial QuandoNecessitarCredenciais;
    TPixSSLUtils& SSLUtils() { return *sslUtils_; }

    void Autenticar() override;
    // The certificate signed by the bank for the company's CSR.
    QString SolicitarCertificado(const QString& TokenTemporario);
    QString RenovarCertificado();
    // The CSR in PEM, signed with SHA-512 by the company's private key.
    QString GerarCertificadoCSR();

    // The service URLs of an environment.
    QString URLToken() const;
    QString URLSolicitacaoCertificado() const;
    QString URLRenovacaoCertificado() const;

    QList<QByteArray> Segredos() const override;

protected:
    QString ObterURLAmbiente(TPixCDAmbienteLoc Ambiente) override;
    void ConfigurarHeaders(const QString& Method, const QString& URL) override;
    void PreencherParametrosConsulta(const QString& Method, const QString& EndPoint) override;
    bool UsarPFX(const QString& Method, const QString& URL) override;
    bool UsarCertificado(const QString& Method, const QString& URL) override;
    bool UsarChavePrivada(const QString& Method, const QString& URL) override;

private:
    TPixCDAmbienteLoc AmbienteAtual() const;
    bool ApresentaCertificado(const QString& URL) const;
    QByteArray CarregarChavePrivadaCSR();
    QString EnviarCSR(const QString& URL);

    std::unique_ptr<TPixSSLUtils> sslUtils_;
};
