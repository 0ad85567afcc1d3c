#pragma once

#include "platform/core/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <memory>

// PIX settings and results carried by a title. Amounts are exact Currency values.
class TEmissaoQrCode {
public:
    void Assign(const TEmissaoQrCode& Source) { *this = Source; }

    qint32 Gerar = 0;  // 1: the title carries a PIX charge
    QString ChavePIX;
    QString RecebedorNome;
    QString RecebedorCEP;
    QString RecebedorCidade;
    QString RecebedorUF;
    qint32 Ambiente = 0;
    qint32 TimeOut = 0;
    qint32 CodigoBanco = 0;
    QString ClientID;
    QString ClientSecret;
    QString ArqChavePrivada;
    QString ArqCertificado;
    QString CompradorDocumento;
    QString CompradorNome;
    QDate Vencimento;
    qint32 DiasPagarAposVenc = 0;
    Currency ValorOriginal;
    Currency ValorAbatimento;
    qint32 MultaModaliade = 0;
    Currency MultaValorPerc;
    qint32 JurosModaliade = 0;
    Currency JurosValorPerc;
    qint32 DescontoModaliade = 0;
    Currency DescontoValorPerc;
    qint32 TempoExpiracao = 0;
    bool AlterarValor = false;
    QString TXID;
    QString idLocation;
    QString Location;
    QString QrCode;  // the payload text obtained for the title
};

class TQrCodePIX {
public:
    QString idLocation;
    QString Location;
    QString QrCode;  // the PIX copy-and-paste payload (no byte-order mark): the text of the QR code
    QString IdTX;
    QString Erro;    // why the bank refused the last request; empty when it did not
};

class TPagamentoPix {
public:
    QString endToEndId;
    Currency Valor;
    QDateTime DataHora;
    QString Status;  // charge status as the PIX interface names it
    QByteArray Retorno;
};

class TConsultaImediata {
public:
    TConsultaImediata() : QrCodePIX(std::make_unique<TQrCodePIX>()), DadosPagamento(std::make_unique<TPagamentoPix>()) {}

    std::unique_ptr<TQrCodePIX> QrCodePIX;
    QJsonObject CobCompleta;  // the complete charge as the PIX interface returned it
    std::unique_ptr<TPagamentoPix> DadosPagamento;
    QString ConsultaJson;
    QString RetornoJson;
};
