/*
 * Links an endpoint path to the PSP that carries its requests, and turns unusable answers into
 * exceptions. A subclass prepares the PSP, sets a body if it has one, calls Enviar and judges the
 * returned status itself. The PSP is held by plain pointer, so it must outlive the endpoint.
 */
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
    // The hook runs before DefinirCorpo, so the PSP sees the body before it is set for sending.
    psp_->AjustarCorpoRequisicao(Method, endPoint_, Body);
    psp_->DefinirCorpo(Body, QStringLiteral("application/json"));
}

// Declared noreturn: callers continue without a return after it, so LevantarComLog must throw.
void TPixEndPoint::RespostaInvalida(const QString& Operacao, const QString& Falta) const
{
    psp_->LevantarComLog(EPixHttpException(
        QStringLiteral("A resposta do servidor PIX %1 não pode ser usada: %2. Nada foi gravado; tente de novo e, se "
                       "persistir, fale com o banco.").arg(Operacao, Falta)));
}

void TPixEndPoint::ExigirLocation(const QString& Operacao, qint64 Id, const QString& Location, const QString& CopiaECola) const
{
    // An id of 0 or below counts as missing.
    if (Id <= 0)
        RespostaInvalida(Operacao, QStringLiteral("não trouxe o número da localização (campo \"id\" ausente ou não numérico)"));
    // Either text is enough: a blank location passes when the answer has its own payload.
    if (Location.trimmed().isEmpty() && CopiaECola.trimmed().isEmpty())
        RespostaInvalida(Operacao, QStringLiteral("não trouxe o endereço da localização (campo \"location\")"));
}
