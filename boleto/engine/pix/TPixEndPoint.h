#pragma once

#include "boleto/engine/pix/PixSchemas.h"

#include <QString>

class TPixCDPSP;
class TPixHttp;

// An endpoint of the PIX interface: its path and the problem of its last request.
class TPixEndPoint {
public:
    explicit TPixEndPoint(TPixCDPSP* AOwner, const QString& AEndPoint);
    virtual ~TPixEndPoint() = default;

    TPixCDPSP* PSP() const { return psp_; }
    TPixHttp& HTTP() const;
    QString EndPoint() const { return endPoint_; }
    TPIXProblema Problema;

    virtual void Clear() { Problema.Clear(); }

protected:
    // Sends the request already prepared on the PSP; the status and the body come back.
    int Enviar(const QString& Method, QByteArray& Resposta);
    // A JSON body for a PUT, POST or PATCH, through the PSP's body hook.
    void DefinirCorpoJson(const QString& Method, QByteArray Body);
    // An accepted answer that cannot be used (not JSON, an identifier missing) is an error,
    // so that nothing is taken from it: raised (and logged) with what the answer lacks.
    [[noreturn]] void RespostaInvalida(const QString& Operacao, const QString& Falta) const;
    // The checks of a created charge or location: its location id, and its URL when the
    // answer brings no payload of its own.
    void ExigirLocation(const QString& Operacao, qint64 Id, const QString& Location, const QString& CopiaECola) const;

private:
    TPixCDPSP* psp_;
    QString endPoint_;
};
