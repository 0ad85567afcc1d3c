#pragma once

#include "boleto/engine/pix/TPixEndPoint.h"

// Payload locations (/loc): create one, read one.
class TPixEndPointLoc : public TPixEndPoint {
public:
    explicit TPixEndPointLoc(TPixCDPSP* AOwner);

    TPIXLocationCobSolicitada LocSolicitada;
    TPIXLocationCompleta LocCompleta;
    QString CopiaECola;  // the dynamic payload of the created location

    // True when the location was created (HTTP 201). The txid only goes to the log.
    bool CriarLocation(const QString& TxId);
    // True when the location was read (HTTP 200); an empty id sends nothing.
    bool ConsultarLocation(const QString& idLocation);
    void Clear() override;
};
