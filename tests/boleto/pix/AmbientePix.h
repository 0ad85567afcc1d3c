#pragma once

// A fake PSP with its three hosts (bank authorization, production API, developer portal)
// written into the deployment settings, the test authority trusted, and helpers to set up the
// client and the Itaú PSP as the engine does.

#include "boleto/engine/pix/TPixCDLoc.h"
#include "boleto/engine/pix/TPixCDPSPItau.h"
#include "boleto/pix/FakePsp.h"
#include "platform/core/DeploymentSettings.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

class AmbientePix : public ::testing::Test {
protected:
    void SetUp() override
    {
        const PkiTeste& pki = PkiTeste::Instancia();
        PortaAuth = Psp.Abrir(FakePsp::AceitaCertificado);
        PortaApi = Psp.Abrir(FakePsp::ExigeCertificado);
        PortaPortal = Psp.Abrir(FakePsp::SemCertificado);
        SetDeploymentSetting(QStringLiteral("PIX_CA_FILE"), pki.CA);
        SetDeploymentSetting(QStringLiteral("PIX_ITAU_AUTH_URL"), Base(PortaAuth));
        SetDeploymentSetting(QStringLiteral("PIX_ITAU_API_URL"), Base(PortaApi) + u'/');
        SetDeploymentSetting(QStringLiteral("PIX_ITAU_PORTAL_URL"), Base(PortaPortal));
    }
    void TearDown() override
    {
        for (const char* n : {"PIX_CA_FILE", "PIX_ITAU_AUTH_URL", "PIX_ITAU_API_URL", "PIX_ITAU_PORTAL_URL"})
            SetDeploymentSetting(QLatin1String(n), QString());
    }

    static QString Base(quint16 porta) { return QStringLiteral("https://127.0.0.1:%1").arg(porta); }

    // The client and PSP of one operation, as the engine sets them up.
    void Configurar(TPixCDLoc& c, TPixCDPSPItau& p, TPixCDAmbienteLoc ambiente, bool certificado = true)
    {
        const PkiTeste& pki = PkiTeste::Instancia();
        c.Recebedor.SetNome(QStringLiteral("Korvu Comércio Ltda"));
        c.Recebedor.SetCidade(QStringLiteral("São Paulo"));
        c.Recebedor.SetUF(QStringLiteral("SP"));
        c.Recebedor.SetCEP(QStringLiteral("01310-100"));
        c.Ambiente = ambiente;
        c.TimeOut = 5000;
        c.SetPSP(&p);
        p.SetChavePIX(QStringLiteral("11222333000181"));
        p.SetClientID(ClientID);
        p.SetClientSecret(ClientSecret);
        if (certificado) {
            p.SetArquivoCertificado(pki.Cliente);
            p.SetArquivoChavePrivada(pki.ChaveCliente);
        }
    }

    static bool GuidComChaves(const QString& s)
    {
        static const QRegularExpression guid(
            QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"),
            QRegularExpression::CaseInsensitiveOption);
        return guid.match(s).hasMatch();
    }

    FakePsp Psp;
    quint16 PortaAuth = 0, PortaApi = 0, PortaPortal = 0;
    QByteArray ClientID = "korvu-cliente-01";
    QByteArray ClientSecret = "segredo+do/cliente=&42";
};
