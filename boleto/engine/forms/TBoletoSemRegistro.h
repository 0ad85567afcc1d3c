#pragma once

#include "boleto/engine/forms/TBolFormulario.h"

// The boleto of HSBC (bank 399) without registration: "CNR - COBRANÇA NÃO REGISTRADA", the words Cedente and Sacado, no PIX QR code.
class TBoletoSemRegistro : public TBolFormulario {
public:
    TBoletoSemRegistro();
};
