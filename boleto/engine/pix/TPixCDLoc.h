#pragma once

#include "boleto/engine/pix/PixTipos.h"
#include "boleto/engine/pix/PixValores.h"
#include "platform/core/Currency.h"

#include <QObject>
#include <QString>

#include <functional>

class TPixCDPSP;

using TGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;

// The PIX location client: environment, time-out, proxy, log, the receiver and one PSP;
// it also builds the static and dynamic BR Codes.
class TPixCDLoc : public QObject {
    Q_OBJECT
public:
    explicit TPixCDLoc(QObject* AOwner = nullptr);
    ~TPixCDLoc() override;

    TPixRecebedor Recebedor;
    TPixDadosAutomacao DadosAutomacao;
    THttpProxy Proxy;
    int TimeOut = 90000;  // milliseconds
    TPixCDAmbienteLoc Ambiente = ambTeste;
    QString ArqLOG;       // empty: no file log; created readable by its owner only
    quint8 NivelLog = 1;
    TGravarLog QuandoGravarLog;

    TPixCDPSP* PSP() const { return psp_; }
    void SetPSP(TPixCDPSP* Valor);

    // Writes the line (credentials masked) when NivelLog >= aNivelLog.
    void RegistrarLog(const QString& ALinha, int aNivelLog = 1);
    // Whether a line of this level goes anywhere (the hook, or the file at this level): lines
    // that go nowhere are neither built nor masked.
    bool GravaLog(int aNivelLog = 1) const { return QuandoGravarLog || (NivelLog >= aNivelLog && !ArqLOG.isEmpty()); }

    QString GerarQRCodeEstatico(Currency Valor, const QString& infoAdicional = QString(), const QString& TxId = QString());
    QString GerarQRCodeEstatico(const QString& ChavePix, Currency Valor, const QString& infoAdicional = QString(),
                                const QString& TxId = QString());
    // The location's payload: the txid, when given, must be a valid one; the payload carries "***".
    QString GerarQRCodeDinamico(const QString& Location, const QString& TxID = QString(), Currency Valor = Currency());

private:
    friend class TPixCDPSP;
    void RemoverPSP(TPixCDPSP* Valor);
    [[noreturn]] void Levantar(const QString& Mensagem);

    TPixCDPSP* psp_ = nullptr;
};
