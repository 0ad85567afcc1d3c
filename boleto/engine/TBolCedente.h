#pragma once

#include "boleto/engine/TBolPessoa.h"

#include <QString>

// The payee: a person with its agreement and codes at the bank.
class TBolCedente : public TBolPessoa {
public:
    // The person's copy, then the bank codes; IdentificacaoEmpresa and CodigoEmpresaBanco stay.
    void Assign(const TBolCedente& Source);
    using TBolPessoa::Assign;

    QString CodigoConvenio;
    QString IdentificacaoEmpresa;
    QString CodigoEmpresaBanco;
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;  // seven-position payee code (Caixa)
};
