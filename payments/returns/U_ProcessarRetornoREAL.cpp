#include "payments/returns/U_ProcessarRetornoREAL.h"

#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/returns/LinhaRevisao.h"
#include "payments/returns/RetornoCnab240.h"

using namespace Retorno;

namespace {

QList<TSegmentoRetorno> segmentosReal()
{
    QList<TSegmentoRetorno> s = SegmentosCnab240Padrao();
    // Segment A: the amount of positions 120-134, and the date of positions 94-101.
    s[0].ValorDocumento = s[0].ValorPagamento = Cnab240Campos::ValorPagamentoA;
    s[0].Pagamento = Pos(94, 101);
    return s;
}

// The header is read first; every J record is taken up; the own number converts as it
// stands; "00" in IR1 is paid and "BD" scheduled (the bank's later confirmation answers it),
// and only zeros leave the outcome unset. Segment A decides by the date of positions 94-101, the title's due date
// as the remittance wrote it; the date the bank paid on is the actual date of 155-162, which
// the payment date takes when the bank filled it in.
class TRetornoReal : public TDialetoRetornoCnab240 {
public:
    TRetornoReal()
        : TDialetoRetornoCnab240(segmentosReal(), TChaveCnab240::Direta, TJ52::Ignorado)
    {
        banco_ = QStringLiteral("356");
    }
    void TipoRetornoInicial(TExecucaoRetorno& e) override { TipoRetornoPagamentos(e.Form); }
    int Cabecalho(TExecucaoRetorno&) override { return 1; }

protected:
    QDate DataEfetiva(const TRegistroRetorno& r) const
    {
        if (Segmento().Segmento == u'A') {
            const QDate real = DataDDMMAAAA(r.Campo(155, 162));
            if (real.isValid())
                return real;
        }
        return DataPagamento(r);
    }
    bool SemResultado(const QString& dataPagamento) const override { return dataPagamento == u"00000000"; }
    void Resultado(const TRegistroRetorno& r, const QStringList& ocorrencias, TLinhaRevisao& linha) override
    {
        if (ocorrencias.first() == u"00")
            linha.Aceita(DataEfetiva(r));
        else if (ocorrencias.first() == u"BD")
            linha.Agenda(DataEfetiva(r));
        else
            linha.Rejeita();
    }
};

}  // namespace

void ProcessarRetornoReal(TProcessamentoRetorno** form)
{
    TRetornoReal dialeto;
    ProcessaRetorno(form, dialeto);
}
