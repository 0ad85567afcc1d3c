/*
 * Creates and reads immediate charges through the PSP's shared HTTP state. Both calls clear the
 * old results, prepare the PSP, add the txid to the path, send, and parse the body only on the
 * expected status. Any other status fills Problema through the PSP and returns false, while an
 * accepted but unusable answer raises an exception.
 */
#include "boleto/engine/pix/TPixEndPointCob.h"

#include "boleto/engine/pix/TPixCDPSP.h"

#include <QJsonDocument>

TPixEndPointCob::TPixEndPointCob(TPixCDPSP* AOwner) : TPixEndPoint(AOwner, QStringLiteral("/cob")) {}

// CobSolicitada is kept, so the same request can be sent again.
void TPixEndPointCob::Clear()
{
    TPixEndPoint::Clear();
    CobGerada.Clear();
    CobCompleta.Clear();
}

bool TPixEndPointCob::CriarCobrancaImediata(const QString& TxId)
{
    PSP()->RegistrarLog(QStringLiteral("CriarCobrancaImediata( ") + TxId + QStringLiteral(" )"), 1);
    const QByteArray corpo = QJsonDocument(CobSolicitada).toJson(QJsonDocument::Compact);
    Clear();
    PSP()->PrepararHTTP();
    PSP()->URLPathParams.append(TxId.trimmed());
    DefinirCorpoJson(QStringLiteral("PUT"), corpo);
    QByteArray resposta;
    const int codigo = Enviar(QStringLiteral("PUT"), resposta);
    if (codigo != 201) {
        PSP()->TratarRetornoComErro(codigo, resposta, Problema);
        return false;
    }
    const QString operacao = QStringLiteral("à criação da cobrança imediata");
    if (!CobGerada.LerJson(resposta))
        RespostaInvalida(operacao, QStringLiteral("não é um JSON válido"));
    // By now CobGerada is filled, so it keeps the parsed data even if this check throws.
    ExigirLocation(operacao, CobGerada.idLocation, CobGerada.location, CobGerada.pixCopiaECola);
    return true;
}

bool TPixEndPointCob::ConsultarCobrancaImediata(const QString& TxId, int Revisao)
{
    PSP()->RegistrarLog(QStringLiteral("ConsultarCobrancaImediata( %1, %2 )").arg(TxId).arg(Revisao), 1);
    Clear();
    PSP()->PrepararHTTP();
    PSP()->URLPathParams.append(TxId.trimmed());
    // With the default 0 the parameter is left out; 3 sends revisao=3.
    if (Revisao > 0)
        PSP()->URLQueryParams.SetValue(QStringLiteral("revisao"), QString::number(Revisao));
    QByteArray resposta;
    const int codigo = Enviar(QStringLiteral("GET"), resposta);
    if (codigo != 200) {
        PSP()->TratarRetornoComErro(codigo, resposta, Problema);
        return false;
    }
    // Unlike creation, a consultation does not require a location in the answer.
    if (!CobCompleta.LerJson(resposta))
        RespostaInvalida(QStringLiteral("à consulta da cobrança imediata"), QStringLiteral("não é um JSON válido"));
    return true;
}
