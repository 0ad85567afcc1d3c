#include "payments/returns/U_ProcessarRetornoCNAB240.h"

#include "payments/returns/RetornoCnab240.h"

using namespace Retorno;

namespace {

// Standard positions; the own number by its digits; IR1 decides, "BD" a scheduled payment. The
// header's agreement as the generic writer or Banco do Brasil's writes it.
class TRetornoCnab240 : public TDialetoRetornoCnab240 {
public:
    TRetornoCnab240()
        : TDialetoRetornoCnab240(SegmentosCnab240Padrao(), TChaveCnab240::Digitos, TJ52::PosicaoBrancaE52)
    {
        identidade_ = IdentidadeCnab240({ConvenioCnab240()});
    }
    void TipoRetornoInicial(TExecucaoRetorno& e) override { TipoRetornoPagamentos(e.Form); }
};

}  // namespace

void ProcessarRetornoCNAB240(TProcessamentoRetorno** form)
{
    TRetornoCnab240 dialeto;
    ProcessaRetorno(form, dialeto);
}

void ProcessarRetornoBrasil(TProcessamentoRetorno** form) { ProcessarRetornoCNAB240(form); }
