#pragma once
// Fields and records of the CNAB 240 payment files: fixed positions, one record of 240 characters,
// assembled with the record builder and the fills every payment file shares.
#include "payments/remittance/CampoRemessa.h"
#include "payments/remittance/RegistroRemessa.h"

namespace Cnab240 {

using namespace Remessa;

constexpr int TamanhoRegistro = 240;

class TRegistroCnab240 : public TRegistroRemessa {
public:
    explicit TRegistroCnab240(TDescricaoRegistro descricao) : TRegistroRemessa(std::move(descricao), TamanhoRegistro) {}
};

}  // namespace Cnab240
