/*
 * Creates and reads payload locations, and after a creation tries to build the copy-and-paste
 * payload from the returned URL. That last step needs a PIX client with the receiver's name and
 * city, and its failure does not undo the creation. The request object is cleared by each call
 * that sends, so it must be filled again before another creation.
 */
#include "boleto/engine/pix/TPixEndPointLoc.h"

#include "boleto/engine/pix/TPixCDLoc.h"
#include "boleto/engine/pix/TPixCDPSP.h"

TPixEndPointLoc::TPixEndPointLoc(TPixCDPSP* AOwner) : TPixEndPoint(AOwner, QStringLiteral("/loc")) {}

// Unlike the charge endpoints, this also empties the request object.
void TPixEndPointLoc::Clear()
{
    TPixEndPoint::Clear();
    LocSolicitada.Clear();
    LocCompleta.Clear();
    CopiaECola.clear();
}

bool TPixEndPointLoc::CriarLocation(const QString& TxId)
{
    PSP()->RegistrarLog(QStringLiteral("CriarLocation( ") + TxId + QStringLiteral(" )"), 1);
    QByteArray corpo = LocSolicitada.AsJSON().trimmed();
    // A request with nothing but braces and spaces counts as empty: "{}" becomes "" and the
    // default body is used. The replacements alter corpo itself, so the other branch has to
    // serialize the request again.
    if (corpo.replace('{', "").replace('}', "").trimmed().isEmpty())
        corpo = QByteArrayLiteral("{\"tipoCob\" : \"cob\"}");
    else
        corpo = LocSolicitada.AsJSON().trimmed();
    PSP()->PrepararHTTP();
    DefinirCorpoJson(QStringLiteral("POST"), corpo);
    // Must come after the body is built, because Clear empties LocSolicitada.
    Clear();
    QByteArray resposta;
    const int codigo = Enviar(QStringLiteral("POST"), resposta);
    if (codigo != 201) {
        PSP()->TratarRetornoComErro(codigo, resposta, Problema);
        return false;
    }
    const QString operacao = QStringLiteral("à criação da localização");
    if (!LocCompleta.LerJson(resposta))
        RespostaInvalida(operacao, QStringLiteral("não é um JSON válido"));
    // No payload is passed, so the location URL is mandatory here.
    ExigirLocation(operacao, LocCompleta.id, LocCompleta.location, QString());
    TPixCDLoc* cliente = PSP()->PixCD();
    if (CopiaECola.isEmpty() && cliente && !LocCompleta.location.isEmpty() && !cliente->Recebedor.Nome().isEmpty()
        && !cliente->Recebedor.Cidade().isEmpty()) {
        try {
            CopiaECola = cliente->GerarQRCodeDinamico(LocCompleta.location, QString(), Currency());
        } catch (const Exception&) {
            // The location already exists at the bank, so a payload failure is swallowed: the
            // caller gets true with an empty CopiaECola.
            CopiaECola.clear();
        }
    }
    return true;
}

bool TPixEndPointLoc::ConsultarLocation(const QString& idLocation)
{
    // Returns before Clear, so the results and Problema of the previous call stay as they were.
    if (idLocation.trimmed().isEmpty())
        return false;
    PSP()->RegistrarLog(QStringLiteral("ConsultarLocation( ") + idLocation + QStringLiteral(" )"), 1);
    Clear();
    PSP()->PrepararHTTP();
    PSP()->URLPathParams.append(idLocation.trimmed());
    QByteArray resposta;
    const int codigo = Enviar(QStringLiteral("GET"), resposta);
    if (codigo != 200) {
        PSP()->TratarRetornoComErro(codigo, resposta, Problema);
        return false;
    }
    const QString operacao = QStringLiteral("à consulta da localização %1").arg(idLocation.trimmed());
    if (!LocCompleta.LerJson(resposta))
        RespostaInvalida(operacao, QStringLiteral("não é um JSON válido"));
    ExigirLocation(operacao, LocCompleta.id, LocCompleta.location, QString());
    return true;
}
