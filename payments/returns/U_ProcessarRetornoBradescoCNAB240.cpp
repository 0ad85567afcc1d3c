/*
 * Reads Bradesco's CNAB 240 payment returns by setting up the shared dialect with the standard
 * segments and bank 237, and fixes the kind of return as payments.
 */
#include "payments/returns/U_ProcessarRetornoBradescoCNAB240.h"

#include "payments/returns/RetornoCnab240.h"
#include "shared/Rotinas.h"

using namespace Retorno;

namespace {

// Any J record with "52" at positions 18-19 is the J-52; the own number is its digits or 0.
class TRetornoBradescoCnab240 : public TDialetoRetornoCnab240 {
public:
    TRetornoBradescoCnab240()
        : TDialetoRetornoCnab240(SegmentosCnab240Padrao(), TChaveCnab240::DigitosOuZero, TJ52::So52)
    {
        banco_ = QStringLiteral("237");
        identidade_ = IdentidadeCnab240({ConvenioPagamento()});
    }
    void TipoRetornoInicial(TExecucaoRetorno& e) override { TipoRetornoPagamentos(e.Form); }
};

}  // namespace

// Decimal separators are dropped too, so "1.234,56" gives 123456. Beyond 2^53 a double cannot hold
// every whole number exactly.
double SoNumerosParaFloat(const QString& texto)
{
    const QString digitos = SomenteDigitos(texto);
    return digitos.isEmpty() ? 0.0 : digitos.toDouble();
}

void ProcessarRetornoBradescoCNAB240(TProcessamentoRetorno** form)
{
    TRetornoBradescoCnab240 dialeto;
    ProcessaRetorno(form, dialeto);
}
