#pragma once
// Payments held in memory for the CNAB 240 tests: the account, the payment and its rows, run
// through the batch frame of a dialect, with the structural check on what was written.
#include "payments/cnab240/DialetoCnab240.h"
#include "payments/cnab240/FrameCnab240.h"
#include "payments/remittance/LinhaRemessa.h"

#include <QStringList>
#include <vector>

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
