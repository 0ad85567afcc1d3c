#include "payments/returns/U_ProcessarRetornoItau.h"

#include "payments/cnab240/DialetoItauCnab240.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/returns/ProcessamentoRetorno.h"
#include "payments/returns/RetornoCnab240.h"

using namespace Retorno;

namespace {

QList<TSegmentoRetorno> segmentosItau()
{
    TSegmentoRetorno a{u'A', Pos(74, 93), Pos(44, 73), Pos(21, 23), Pos(24, 28), Pos(29, 29), true, Pos(30, 41), Pos(42, 42), true, 0,
                       Cnab240Campos::ValorPagamentoA, Pos(163, 177), Pos(94, 101), Pos(155, 162)};
    TSegmentoRetorno j{u'J', Pos(183, 202), Pos(62, 91), Pos(18, 20), {}, {}, false, {}, {}, false, 0,
                       Pos(100, 114), Cnab240Campos::ValorPagamentoJ, Pos(92, 99), Pos(145, 152)};
    TSegmentoRetorno o{u'O', Pos(175, 194), Pos(66, 95), Pos(18, 20), Pos(38, 41), {}, true, Pos(42, 48), {}, true, 341,
                       Pos(122, 136), Pos(122, 136), Pos(96, 103), Pos(137, 144)};
    // Segment N: the amounts and dates stand where its tax form keeps them (set per record).
    TSegmentoRetorno n{u'N', Pos(196, 215), Pos(166, 195), Pos(1, 3), {}, {}, true, {}, {}, true, 0, {}, {}, {}, {}};
    return {a, j, o, n};
}

// The kind of return follows each record's codes: one with "00" confirms payments, one
// without it confirms scheduling ("BD" scheduled, any other code rejected).
class TRetornoItau : public TDialetoConfirmacaoCnab240 {
public:
    TRetornoItau()
        : TDialetoConfirmacaoCnab240(segmentosItau(), TChaveCnab240::Direta, TJ52::Ignorado)
    {
        banco_ = QStringLiteral("341");
    }
    int Cabecalho(TExecucaoRetorno&) override { return 1; }
    bool Detalhe(TExecucaoRetorno& e, const TRegistroRetorno& r) override
    {
        if (!TDialetoConfirmacaoCnab240::Detalhe(e, r))
            return false;
        if (Segmento().Segmento == u'N') {
            // Read where the Itaú writer puts them for the record's tax form; a code the layout
            // does not have leaves amounts and dates empty, and the payment without an outcome.
            tributo_ = *segmento_;
            if (const CamposItau::TCamposTributoN* t = CamposItau::CamposTributoN(r.Campo(CamposItau::CodigoTributoN))) {
                tributo_.ValorDocumento = t->Principal;
                tributo_.ValorPagamento = t->Pago;
                tributo_.Vencimento = t->Vencimento;
                tributo_.Pagamento = t->Pagamento;
            }
            segmento_ = &tributo_;
        }
        return true;
    }

protected:
    void DetalheLido(TExecucaoRetorno& e, const TRegistroRetorno& r) override
    {
        if (!ConfirmaPagamentos(e, r)) {
            e.Form.TipoRetorno = 1;
            e.Form.DefineLegenda(QStringLiteral("Confirmação de Agendamento"));
        }
    }

private:
    TSegmentoRetorno tributo_;
};

}  // namespace

void ProcessarRetornoItau(TProcessamentoRetorno** form)
{
    TRetornoItau dialeto;
    ProcessaRetorno(form, dialeto);
}
