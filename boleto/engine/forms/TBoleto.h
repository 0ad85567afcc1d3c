#pragma once

#include "boleto/engine/forms/TBolFormulario.h"

// The standard boleto form: every bank but the bank-own forms, with each bank's header and
// the PIX QR code beside the instructions.
class TBoleto : public TBolFormulario {
public:
    TBoleto();

protected:
    bool PosicaoLogo(const QString& Banco, TBolSecao Secao, TBolLogoPosicao& Posicao) const override;
};
