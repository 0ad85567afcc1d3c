#pragma once

#include "boleto/engine/pix/PixTipos.h"
#include "platform/core/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

class TPixCDLoc;
class TPixCDPSPItau;

// PIX settings of a title, copied for one operation.
struct TConfiguracaoPix {
    QString ChavePIX, RecebedorNome, RecebedorCEP, RecebedorCidade, RecebedorUF;
    int Ambiente = 0;  // 0 sandbox, 1 production, 2 pre-production
    int TimeOut = 0;   // milliseconds
    int CodigoBanco = 0;
    QString ClientID, ClientSecret, ArqChavePrivada, ArqCertificado;
};

// The charge of a title, and the identifiers of its last charge and location.
struct TCobranca {
    QString CompradorDocumento, CompradorNome;
    QDate Vencimento;
    int DiasPagarAposVenc = 0;
    Currency ValorOriginal;
    int MultaModaliade = 0;
    Currency MultaValorPerc;
    int JurosModaliade = 0;
    Currency JurosValorPerc;
    int DescontoModaliade = 0;
    Currency DescontoValorPerc;
    int TempoExpiracao = 0;  // seconds
    bool AlterarValor = false;
    QString QR_TXID, QR_IDLOCATION, QR_LOCATION;
};

struct TDadosQrCode {
    QString idLocation, Location, QrCode, IdTX;
    QString Erro;  // why the interface refused the request; empty otherwise
};

struct TDadosPagamento {
    QString endToEndId;
    Currency Valor;
    QDateTime DataHora;
    TStatusCobranca Status = stcNENHUM;
    QByteArray Retorno;  // the JSON of the consulted charge
};

// Only Itaú (341) has a PIX interface here; for another bank nothing is sent. The password of an
// encrypted private key comes from the deployment setting PIX_KEY_PASSWORD.
bool ConfigurarClientePixLocation(const TConfiguracaoPix& Config, TPixCDLoc& Cliente, TPixCDPSPItau& PSP);
bool ConfigurarClientePixCobranca(const TConfiguracaoPix& Config, TPixCDLoc& Cliente, TPixCDPSPItau& PSP);

TDadosQrCode CriarLocationPix(const TConfiguracaoPix& Config, const TCobranca& Cobranca);
TDadosQrCode RecomporQrCodeLocation(const TConfiguracaoPix& Config, const TCobranca& Cobranca);
TDadosQrCode ConsultarLocationPix(const TConfiguracaoPix& Config, const TCobranca& Cobranca);
TDadosQrCode CriarCobrancaVencimentoPix(const TConfiguracaoPix& Config, const TCobranca& Cobranca);
// Cancels the charge with due date QR_TXID. Motivo, when given, receives why it failed.
bool CancelarCobrancaVencimentoPix(const TConfiguracaoPix& Config, const TCobranca& Cobranca, QString* Motivo = nullptr);
TDadosQrCode CriarCobrancaImediataPix(const TConfiguracaoPix& Config, const TCobranca& Cobranca);
TDadosQrCode QrCodeCobrancaExistente(const TConfiguracaoPix& Config, const TCobranca& Cobranca, TPixCDLoc& Cliente);
bool ConsultarCobrancaImediataPix(const TConfiguracaoPix& Config, const TCobranca& Cobranca, TDadosPagamento& Pagamento,
                                  QJsonObject& CobCompleta);

// The payer of a charge: {"nome", "cpf"|"cnpj"}, or an empty object without a name.
QJsonObject DevedorPix(const TCobranca& Cobranca);
