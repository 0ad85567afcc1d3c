#include "boleto/engine/pix/TPixEndPoint.h"

#include "boleto/engine/pix/TPixCDPSP.h"

TPixEndPoint::TPixEndPoint(TPixCDPSP* AOwner, const QString& AEndPoint) : psp_(AOwner), endPoint_(AEndPoint)
{
    if (!AOwner)
        throw EPixException(QStringLiteral("Componente PSP não atribuido"));
}

TPixHttp& TPixEndPoint::HTTP() const
{
    return psp_->Http();
}

int TPixEndPoint::Enviar(const QString& Method, QByteArray& Resposta)
{
    int codigo = 0;
    psp_->AcessarEndPoint(Method, endPoint_, codigo, Resposta);
    return codigo;
}

void TPixEndPoint::DefinirCorpoJson(const QString& Method, QByteArray Body)
{
    psp_->AjustarCorpoRequisicao(Method, endPoint_, Body);
    psp_->DefinirCorpo(Body, QStringLiteral("application/json"));
}
