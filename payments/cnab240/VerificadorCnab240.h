#pragma once
// Structural check of a CNAB 240 file, record by record: every record 240 positions long, the
// types in the order file header, (batch header, details, batch trailer)..., file trailer; one
// bank code; batch numbers 1, 2, 3 ...; details numbered from 1 in each batch; the batch
// trailer's record count and total against its batch; the file trailer's batch and record counts.
#include "platform/core/Currency.h"

#include <QString>
#include <QStringList>

class QByteArray;
class TDialetoCnab240;

class TVerificadorCnab240 {
public:
    explicit TVerificadorCnab240(const TDialetoCnab240& dialeto);
    void Registro(const QString& registro);
    // Defects found, after the last record.
    QStringList Fim();

    // The whole file: also requires CR LF after every record.
    static QStringList Verifica(const QByteArray& conteudo, const TDialetoCnab240& dialeto);

private:
    void Defeito(const QString& texto);
    const TDialetoCnab240& dialeto_;
    QStringList defeitos_;
    int linha_ = 0;
    enum class Estado { Inicio, Arquivo, Lote, Fim } estado_ = Estado::Inicio;
    int lotes_ = 0;
    int registrosLote_ = 0;
    int detalhes_ = 0;
    QString modalidadeLote_;
    Currency totalLote_;
};
