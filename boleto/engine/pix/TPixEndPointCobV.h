#pragma once

#include "boleto/engine/pix/TPixEndPoint.h"

#include <QJsonObject>

// Charges with due date (/cobv/{txid}): create one, revise (cancel) one.
class TPixEndPointCobV : public TPixEndPoint {
public:
    explicit TPixEndPointCobV(TPixCDPSP* AOwner);

    QJsonObject CobVSolicitada;  // the request: chave, calendario, devedor, valor
    QJsonObject CobVRevisada;    // the revision: status
    TPIXCobranca CobVGerada;     // the created or revised charge

    // PUT /cobv/{txid}; true on 201.
    bool CriarCobranca(const QString& TxId);
    // PATCH /cobv/{txid}; true on 200.
    bool RevisarCobranca(const QString& TxId);
    void Clear() override;
};
