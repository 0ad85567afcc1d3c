#pragma once
// Payments held in memory for the CNAB 240 tests: the account, the payment and its rows, run
// through the batch frame of a dialect, with the structural check on what was written.
#include "payments/cnab240/DialetoCnab240.h"
#include "payments/cnab240/FrameCnab240.h"
#include "payments/remittance/LinhaRemessa.h"

#include <QStringList>
#include <cctype>
#include <vector>

#include "boleto/pix/LeitorBRCode.h"  // the tests' own CRC-16, written apart from the module's

struct TCenarioCnab240 {
    TLinhaValores Parametro;
    TLinhaValores Pagamento;
    std::vector<TLinhaValores> Linhas;
    TContextoCnab240 Contexto;

    TCenarioCnab240();
    // A payable of the modality with the purpose, supplier and payee filled; the item number is
    // the row's place in the payment (1, 2, 3 ...) plus 1000.
    TLinhaValores& Adiciona(const QString& modalidade, const QString& finalidade, const QString& valor);
    // A tax of the modality paid by the company itself: revenue code, contributor, period
    // "022026", fine 1.00, interest 2.00 and 0.50 for other entities.
    TLinhaValores& AdicionaTributo(const QString& modalidade, const QString& valor, const QString& receita);
    // Batches in the order their purpose and modality first appear.
    std::vector<TLoteCnab240> Lotes() const;
    TResultadoCnab240 Grava(const TDialetoCnab240& dialeto, QStringList& registros) const;
    QStringList Registros(const TDialetoCnab240& dialeto) const;
};

// A whole BR Code as a payer's app reads it, put together here field by field and closed with
// the tests' own CRC-16 over its UTF-8 bytes: the PIX account data with the key ("01") or the
// location ("25"), the amount (none when empty), the payee (a name or city may carry accents;
// lengths in characters), the txid.
inline QString BRCodeTeste(const char* idConta, const QString& conta, const QString& txid, const QString& valor = QStringLiteral("35.10"),
                           const QString& nome = QStringLiteral("Fornecedora Acao Ltda"), const QString& cidade = QStringLiteral("CAMPINAS"))
{
    auto campo = [](const QString& id, const QString& v) { return id + QString::number(v.size()).rightJustified(2, u'0') + v; };
    QString p = campo(QStringLiteral("00"), QStringLiteral("01"));
    if (QLatin1String(idConta) == QLatin1String("25"))
        p += campo(QStringLiteral("01"), QStringLiteral("12"));
    p += campo(QStringLiteral("26"), campo(QStringLiteral("00"), QStringLiteral("br.gov.bcb.pix")) + campo(QString::fromLatin1(idConta), conta))
       + campo(QStringLiteral("52"), QStringLiteral("0000")) + campo(QStringLiteral("53"), QStringLiteral("986"));
    if (!valor.isEmpty())
        p += campo(QStringLiteral("54"), valor);
    p += campo(QStringLiteral("58"), QStringLiteral("BR")) + campo(QStringLiteral("59"), nome) + campo(QStringLiteral("60"), cidade)
       + campo(QStringLiteral("62"), campo(QStringLiteral("05"), txid)) + QStringLiteral("6304");
    return p + QString::number(Crc16Teste(p.toUtf8()), 16).toUpper().rightJustified(4, u'0');
}

// Positions de..ate of a record.
inline QString Pos(const QString& registro, int de, int ate) { return registro.mid(de - 1, ate - de + 1); }

// The detail records of a segment letter (J-52 given as "J52").
QStringList Segmentos(const QStringList& registros, const QString& segmento);
// The records as the file's bytes: Windows-1252, every line ended by CR LF.
QByteArray Bytes(const QStringList& registros);
// Structural check of written records, as the file's bytes.
QStringList VerificaRegistros(const QStringList& registros, const TDialetoCnab240& dialeto);
// Compares with (or, with KORVU_REGRAVA_GOLDEN=1, writes) tests/payments/cnab240/data/<nome>.
void ConfereGolden(const QStringList& registros, const QString& nome);
