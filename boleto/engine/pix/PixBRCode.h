#pragma once

#include "boleto/engine/pix/PixTipos.h"
#include "platform/core/Currency.h"

#include <QByteArray>
#include <QString>

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial value 0xFFFF, no reflection, no final xor).
quint16 PixCRC16(const QByteArray& dados);

// A text as a BR Code field takes it: trimmed, accents folded, only printable ASCII kept,
// cut to Maximo characters (0: no cut).
QString PixTextoBRCode(const QString& texto, int Maximo = 0);

// The kind of a PIX key (tchNenhuma when it is none of them).
TPIXTipoChave PixDetectarTipoChave(const QString& chave);

// Empty when the txid has Minimo..Maximo letters and digits; else the message that says why.
QString PixValidarTxId(const QString& TxId, int Minimo, int Maximo);

// A new txid: 32 upper-case hexadecimal characters from a new GUID.
QString PixNovoTxId();

// The EMV merchant-presented payload of the PIX standard. Static payloads carry the key,
// dynamic ones the location URL (whose txid is always "***": the payer's bank reads the
// charge from the location).
class TPixBRCode {
public:
    bool Dinamico = false;
    QString ChavePix;       // static
    QString InfoAdicional;  // static
    QString Location;       // dynamic: the URL, with or without its https:// scheme
    QString TxId;           // static only; empty gives "***"
    QString NomeRecebedor;
    QString CidadeRecebedor;
    QString CEPRecebedor;
    Currency Valor;         // written only when above 0

    // The payload, closed by its CRC. Raises EPixException when a field does not fit.
    QString Gerar() const;
};
