#include "payments/returns/U_ProcessarRetornoItau.h"

#include "host/forms/U_Processar_Retorno.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/returns/LinhaRevisao.h"
#include "payments/returns/RetornoCnab240.h"

#include <QLabel>
#include <QToolButton>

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
class TRetornoItau : public TDialetoRetornoCnab240 {
public:
    TRetornoItau()
        : TDialetoRetornoCnab240(segmentosItau(), SqlItemPagamento(QStringLiteral("/*PRG# 7327*/")), TChaveCnab240::Direta, TJ52::Ignorado)
    {
        banco_ = QStringLiteral("341");
    }
    void Inicio(TExecucaoRetorno& e) override
    {
        e.Form.TipoRetorno = 1;
        pago_ = lido_ = false;
        rejeitados_ = 0;
    }
    int Cabecalho(TExecucaoRetorno&) override { return 1; }
    void Fim(TExecucaoRetorno& e) override
    {
        e.Form.TipoRetorno = pago_ ? 0 : 1;
        // The caption tells the file's final kind, not that of its last record.
        if (lido_)
            e.Form.Label8->setText(pago_ ? QStringLiteral("Confirmação de Pagamentos") : QStringLiteral("Confirmação de Agendamento"));
        e.Form.b_processa->setEnabled(pago_ || rejeitados_ > 0);
    }

protected:
    void DetalheLido(TExecucaoRetorno& e, const TRegistroRetorno& r) override
    {
        lido_ = true;
        pagoNoRegistro_ = Ocorrencias(r).contains(QStringLiteral("00"));
        if (pagoNoRegistro_) {
            e.Form.TipoRetorno = 0;
            e.Form.Label8->setText(QStringLiteral("Confirmação de Pagamentos"));
            pago_ = true;
        } else {
            e.Form.TipoRetorno = 1;
            e.Form.Label8->setText(QStringLiteral("Confirmação de Agendamento"));
        }
    }
    bool SemResultado(const QString& dataPagamento) const override { return dataPagamento == u"00000000"; }
    void Resultado(const TRegistroRetorno& r, const QStringList& ocorrencias, TLinhaRevisao& linha) override
    {
        if (pagoNoRegistro_ || ocorrencias.contains(QStringLiteral("BD"))) {
            linha.Texto("SITUACAO", QStringLiteral("OK"));
            linha.Data("DATA_PAGAMENTO", DataPagamento(r));
        } else {
            linha.Texto("SITUACAO", QStringLiteral("REJEITADO"));
            linha.Limpa("DATA_PAGAMENTO");
            ++rejeitados_;
        }
    }

private:
    bool pago_ = false;
    bool lido_ = false;
    bool pagoNoRegistro_ = false;
    int rejeitados_ = 0;
};

}  // namespace

void ProcessarRetornoItau(TF_Processar_Retorno** form)
{
    TRetornoItau dialeto;
    ProcessaRetorno(form, dialeto);
}
