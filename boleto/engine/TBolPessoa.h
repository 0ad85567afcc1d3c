#pragma once

#include "boleto/engine/BolTipos.h"
#include "boleto/engine/TBolContaBancaria.h"
#include "boleto/engine/TBolEndereco.h"

#include <QString>

// Payer, guarantor or (as TBolCedente) payee of a boleto; owns its address and account.
class TBolPessoa {
public:
    TBolPessoa() = default;
    TBolPessoa(const TBolPessoa&) = delete;
    TBolPessoa& operator=(const TBolPessoa&) = delete;
    virtual ~TBolPessoa() = default;

    void Assign(const TBolPessoa& Source);

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente;
    QString RazaoSocial;
    TBolEndereco Endereco;
    TBolContaBancaria ContaBancaria;
};
