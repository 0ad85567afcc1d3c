/*
 * Creates charges with a due date and revises them, following the same sequence for both:
 * serialize the request, clear old results, prepare the PSP, add the txid, set the body and send.
 * Both operations write their answer to CobVGerada, so a revision replaces the data of the charge
 * created before it.
 */
#include "boleto/engine/pix/TPixEndPointCobV.h"

#include "boleto/engine/pix/TPixCDPSP.h"

#include <QJsonDocument>

TPixEndPointCobV::TPixEndPointCobV(TPixCDPSP* AOwner) : TPixEndPoint(AOwner, QStringLiteral("/cobv")) {}

// The two request objects are kept; the caller must refill them when the next charge or revision
// differs.
void TPixEndPointCobV::Clear()
{
    TPixEndPoint::Clear();
    CobVGerada.Clear();
}

bool TPixEndPointCobV::CriarCobranca(const QString& TxId)
{
    PSP()->RegistrarLog(QStringLiteral("CriarCobranca( ") + TxId + QStringLiteral(" )"), 1);
    const QByteArray corpo = QJsonDocument(CobVSolicitada).toJson(QJsonDocument::Compact);
    Clear();
    PSP()->PrepararHTTP();
    PSP()->URLPathParams.append(TxId.trimmed());
    DefinirCorpoJson(QStringLiteral("PUT"), corpo);
    QByteArray resposta;
    const int codigo = Enviar(QStringLiteral("PUT"), resposta);
    // Creation accepts 201 alone; even a 200 takes the error path.
    if (codigo != 201) {
        PSP()->TratarRetornoComErro(codigo, resposta, Problema);
        return false;
    }
    const QString operacao = QStringLiteral("à criação da cobrança com vencimento");
    if (!CobVGerada.LerJson(resposta))
        RespostaInvalida(operacao, QStringLiteral("não é um JSON válido"));
    // A charge without a usable location id, or with neither URL nor payload, raises here instead
    // of returning true.
    ExigirLocation(operacao, CobVGerada.idLocation, CobVGerada.location, CobVGerada.pixCopiaECola);
    return true;
}

bool TPixEndPointCobV::RevisarCobranca(const QString& TxId)
{
    PSP()->RegistrarLog(QStringLiteral("RevisarCobranca( ") + TxId + QStringLiteral(" )"), 1);
    const QByteArray corpo = QJsonDocument(CobVRevisada).toJson(QJsonDocument::Compact);
    Clear();
    PSP()->PrepararHTTP();
    PSP()->URLPathParams.append(TxId.trimmed());
    DefinirCorpoJson(QStringLiteral("PATCH"), corpo);
    QByteArray resposta;
    const int codigo = Enviar(QStringLiteral("PATCH"), resposta);
    // A revision changes an existing charge, so success here is 200 and not 201.
    if (codigo != 200) {
        PSP()->TratarRetornoComErro(codigo, resposta, Problema);
        return false;
    }
    CobVGerada.LerJson(resposta);
    return true;
}
