#pragma once

#include "boleto/engine/TBolBanco.h"

#include <QString>

// A bank account of the payee or payer; owns its bank.
class TBolContaBancaria {
public:
    TBolContaBancaria() = default;
    TBolContaBancaria(const TBolContaBancaria&) = delete;
    TBolContaBancaria& operator=(const TBolContaBancaria&) = delete;

    // Copies the bank code and the account data; the correspondent fields, CIP,
    // BoletoResponsabilidade, ImprimirDigitoBoleto and NossoNumeroRegraPadrao stay.
    void Assign(const TBolContaBancaria& Source);

    TBolBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString BancoCorrespondente;
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;
    QString UsoBanco;
    QString TipoContrato;
    QString NumeroContrato;
    QString DigitoContrato;
    qint32 ImprimirDigitoBoleto = 0;    // 1: print the nosso número with its check digit
    qint32 NossoNumeroRegraPadrao = 0;  // chooses a bank's alternative nosso número layout
    QString BoletoResponsabilidade;
};
