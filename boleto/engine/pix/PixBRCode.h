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

// What a payer's bank takes from a BR Code: the payee's key of a static payload or the charge's
// location of a dynamic one (the PIX account data, GUI "br.gov.bcb.pix"), the transaction
// identifier ("***" when the location gives it), the payee and the amount when there is one.
struct TPixBRCodeLido {
    QString ChavePix;   // ID 26, sub-field 01
    QString Location;   // ID 26, sub-field 25
    QString TxId;       // ID 62, sub-field 05
    QString NomeRecebedor;
    QString CidadeRecebedor;
    Currency Valor;     // 0 when the payload carries none
    bool Dinamico() const { return !Location.isEmpty(); }
};

// Reads a payload as the PIX standard writes it (EMV merchant-presented mode): text in UTF-8 (a
// payee's name or city may carry accents; no control characters), every data object with its
// two-digit id and its length (in characters, or in the UTF-8 bytes some payers' apps count),
// "01" first, the CRC-16 of the UTF-8 bytes last and right, the PIX account data with a key or a
// location, and a txid. False with the reason in `erro` when it is not such a payload.
bool PixLerBRCode(const QString& payload, TPixBRCodeLido& lido, QString& erro);
