#pragma once

#include "boleto/engine/pix/TPixEndPoint.h"

#include <QJsonObject>

// Immediate charges (/cob/{txid}): create one, read one with its payments.
class TPixEndPointCob : public TPixEndPoint {
public:
    explicit TPixEndPointCob(TPixCDPSP* AOwner);

    QJsonObject CobSolicitada;  // the request: chave, calendario, devedor, valor
    TPIXCobranca CobGerada;     // the created charge
    TPIXCobranca CobCompleta;   // the consulted charge, with its "pix" payments

    // PUT /cob/{txid}; true on 201.
    bool CriarCobrancaImediata(const QString& TxId);
    // GET /cob/{txid}; true on 200. A revision above 0 asks for that revision.
    bool ConsultarCobrancaImediata(const QString& TxId, int Revisao = 0);
    void Clear() override;
};
