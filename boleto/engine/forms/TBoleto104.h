#pragma once

#include "boleto/engine/forms/TBolFormulario.h"

// The boleto of Caixa (bank 104): the logo in the header, the typeable line also on the payer's
// receipt, Caixa's service channels under it, no PIX QR code.
class TBoleto104 : public TBolFormulario {
public:
    TBoleto104();
};
