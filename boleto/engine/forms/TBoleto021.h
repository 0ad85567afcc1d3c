#pragma once

#include "boleto/engine/forms/TBolFormulario.h"

// The boleto of Banestes (bank 021): the logo alone in the header, the CIP and the ASBACE key, no PIX QR code.
class TBoleto021 : public TBolFormulario {
public:
    TBoleto021();
};
