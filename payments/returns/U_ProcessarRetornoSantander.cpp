/*
 * Describes Santander's payment return as a table of segment positions and a thin dialect over the
 * shared CNAB 240 confirmation class. The constructor hands the table to the base together with
 * the key and J52 rules, and each detail read then goes to ConfirmaPagamentos.
 */
#include "payments/returns/U_ProcessarRetornoSantander.h"

#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/returns/RetornoCnab240.h"

using namespace Retorno;

namespace {

QList<TSegmentoRetorno> segmentosSantander()
{
    // The ranges are matched by order alone: two swapped ones still compile but read the wrong
    // columns.
    TSegmentoRetorno a{u'A', Pos(74, 93), Pos(44, 73), Pos(21, 23), Pos(24, 28), Pos(29, 29), true, Pos(30, 41), Pos(42, 42), true, 0,
                       Cnab240Campos::ValorPagamentoA, Pos(163, 177), Pos(94, 101), Pos(155, 162)};
    // From here on the bank comes from positions 1-3, the file's own bank code in CNAB 240, while
    // segment A names the payee's bank at 21-23.
    TSegmentoRetorno i{u'I', Pos(136, 155), Pos(33, 72), Pos(1, 3), {}, {}, false, {}, {}, false, 0,
                       Pos(113, 127), Pos(113, 127), Pos(128, 135), Pos(128, 135)};
    TSegmentoRetorno j{u'J', Pos(183, 202), Pos(62, 91), Pos(1, 3), {}, {}, false, {}, {}, false, 0,
                       Pos(100, 114), Cnab240Campos::ValorPagamentoJ, Pos(92, 99), Pos(145, 152)};
    // One amount range serves twice, but the two dates differ: 92-99 and 100-107.
    TSegmentoRetorno o{u'O', Pos(123, 142), Pos(62, 91), Pos(1, 3), {}, {}, true, {}, {}, false, 0,
                       Pos(108, 122), Pos(108, 122), Pos(92, 99), Pos(100, 107)};
    TSegmentoRetorno n{u'N', Pos(18, 37), Pos(58, 87), Pos(1, 3), {}, {}, true, {}, {}, true, 0,
                       Pos(96, 110), Pos(96, 110), Pos(88, 95), Pos(88, 95)};
    return {a, i, j, o, n};
}

// A record with "00" among its codes is paid and makes the file a payment confirmation; one
// with "BD" and no "00" is scheduled, as the bank's text of "BD" says.
class TRetornoSantander : public TDialetoConfirmacaoCnab240 {
public:
    TRetornoSantander() : TDialetoConfirmacaoCnab240(segmentosSantander(), TChaveCnab240::Digitos, TJ52::PosicaoBrancaE52)
    {
        banco_ = QStringLiteral("033");
        identidade_ = IdentidadeCnab240({ConvenioSantander()});
    }
    int Cabecalho(TExecucaoRetorno&) override { return 1; }

protected:
    void DetalheLido(TExecucaoRetorno& e, const TRegistroRetorno& r) override { ConfirmaPagamentos(e, r); }
};

}  // namespace

void ProcessarRetornoSantander(TProcessamentoRetorno** form)
{
    TRetornoSantander dialeto;
    ProcessaRetorno(form, dialeto);
}
