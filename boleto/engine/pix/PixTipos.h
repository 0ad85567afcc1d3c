#pragma once

#include "platform/core/Exception.h"

#include <QString>

#include <set>

// Environments of a PIX interface, in their stored order.
enum TPixCDAmbienteLoc : quint8 { ambTeste, ambProducao, ambPreProducao };

enum TPSPScope : quint8 {
    scCobWrite, scCobRead, scCobVWrite, scCobVRead, scLoteCobVWrite, scLoteCobVRead,
    scPixWrite, scPixRead, scWebhookWrite, scWebhookRead, scPayloadLocationWrite, scPayloadLocationRead
};
using TPSPScopes = std::set<TPSPScope>;

enum TPIXTipoChave : quint8 { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

enum TPIXAPIVersion : quint8 { ver262 };

// Status of a charge as the PIX interface names it.
enum TStatusCobranca : quint8 {
    stcNENHUM, stcATIVA, stcCONCLUIDA, stcREMOVIDA_PELO_USUARIO_RECEBEDOR, stcREMOVIDA_PELO_PSP
};
TStatusCobranca StatusCobrancaDeTexto(const QString& texto);
QString StatusCobrancaParaTexto(TStatusCobranca status);

// Failures of the PIX client. The message is shown to the user: it never carries a credential.
class EPixException : public Exception {
public:
    using Exception::Exception;
    virtual const char* ClassName() const { return "EPixException"; }
};

// HTTP, TLS and authentication failures.
class EPixHttpException : public EPixException {
public:
    using EPixException::EPixException;
    const char* ClassName() const override { return "EPixHttpException"; }
};

// Missing settings of the PSP.
class EPSPException : public EPixException {
public:
    using EPixException::EPixException;
    const char* ClassName() const override { return "EPSPException"; }
};
