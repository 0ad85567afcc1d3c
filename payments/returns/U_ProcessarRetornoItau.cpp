#include "payments/returns/U_ProcessarRetornoItau.h"

#include "host/forms/U_Processar_Retorno.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/returns/RetornoCnab240.h"

#include <QLabel>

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
    TSegmentoRetorno n{u'N', Pos(196, 215), Pos(166, 195), Pos(1, 3), {}, {}, true, {}, {}, true, 0,
                       Pos(44, 58), Pos(86, 100), Pos(100, 107), Pos(100, 107)};
    return {a, j, o, n};
}

// The kind of return follows each record's codes: one with "00" confirms payments, one
// without it confirms scheduling. Rejected rows of a scheduling confirmation are counted, so
// that the host may process them.
class TRetornoItau : public TDialetoConfirmacaoCnab240 {
public:
    TRetornoItau()
        : TDialetoConfirmacaoCnab240(segmentosItau(), SqlItemPagamento(QStringLiteral("/*PRG# 7327*/")), TChaveCnab240::Direta, TJ52::Ignorado)
    {
        banco_ = QStringLiteral("341");
    }
    void Inicio(TExecucaoRetorno& e) override
    {
        TDialetoConfirmacaoCnab240::Inicio(e);
        lido_ = false;
    }
    int Cabecalho(TExecucaoRetorno&) override { return 1; }
    void Fim(TExecucaoRetorno& e) override
    {
        TDialetoConfirmacaoCnab240::Fim(e);
        // The caption tells the file's final kind, not that of its last record.
        if (lido_)
            e.Form.Label8->setText(Pago() ? QStringLiteral("Confirmação de Pagamentos") : QStringLiteral("Confirmação de Agendamento"));
    }

protected:
    void DetalheLido(TExecucaoRetorno& e, const TRegistroRetorno& r) override
    {
        lido_ = true;
        pagoNoRegistro_ = ConfirmaPagamentos(e, r);
        if (!pagoNoRegistro_) {
            e.Form.TipoRetorno = 1;
            e.Form.Label8->setText(QStringLiteral("Confirmação de Agendamento"));
        }
    }
    // A record of the payments kind is paid; one of the scheduling kind when it carries "BD".
    bool Aceito(const QStringList& ocorrencias) const override { return pagoNoRegistro_ || ocorrencias.contains(QStringLiteral("BD")); }

private:
    bool lido_ = false;
    bool pagoNoRegistro_ = false;
};

}  // namespace

void ProcessarRetornoItau(TF_Processar_Retorno** form)
{
    TRetornoItau dialeto;
    ProcessaRetorno(form, dialeto);
}
