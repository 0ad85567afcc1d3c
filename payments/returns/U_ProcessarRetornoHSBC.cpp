/*
 * Adapts the shared CNAB 240 reading to HSBC's returns, where the file header and the batch header
 * both change how a detail is read. The file header sets the kind of return, which decides whether
 * "BD" or "00" is the good code. The batch header sets the service type, which decides whether
 * details are looked up as transfers or as payment items. Both are kept as state, so the headers
 * must be read before the details they govern.
 */
#include "payments/returns/U_ProcessarRetornoHSBC.h"

#include "payments/returns/LinhaRevisao.h"
#include "payments/returns/ProcessamentoRetorno.h"
#include "payments/returns/RetornoCnab240.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"

using namespace Retorno;

namespace {

// Only segments A and J are listed, so details of other segments are skipped. In A one amount
// field feeds both value columns, and 94-101 serves as both due date and payment date.
QList<TSegmentoRetorno> segmentosHsbc()
{
    // Amounts: whole part and cents side by side, read as one field.
    TSegmentoRetorno a{u'A', Pos(74, 89), Pos(44, 73), Pos(21, 23), Pos(24, 28), {}, false, Pos(30, 41), Pos(42, 42), true, 0,
                       Pos(122, 134), Pos(122, 134), Pos(94, 101), Pos(94, 101)};
    TSegmentoRetorno j{u'J', Pos(183, 202), Pos(62, 91), Pos(18, 20), {}, {}, false, {}, {}, false, 0,
                       Pos(155, 167), Pos(155, 167), Pos(92, 99), Pos(145, 152)};
    return {a, j};
}

// The header says whether the file checks consistency (a payment accepted, "BD", is scheduled)
// or confirms payments ("00" paid); IR1 alone decides.
class TRetornoHsbc : public TDialetoRetornoCnab240 {
public:
    TRetornoHsbc()
        : TDialetoRetornoCnab240(segmentosHsbc(), TChaveCnab240::Direta, TJ52::Ignorado)
    {
        banco_ = QStringLiteral("399");
        identidade_ = IdentidadeHsbc();
    }
    int Cabecalho(TExecucaoRetorno& e) override
    {
        if (e.Arquivo.QuantidadeLinhas() == 0)
            return 0;
        e.Form.TipoRetorno = StrToInt(e.Arquivo.Registro(0).Posicao(181));
        e.Form.DefineLegenda(e.Form.TipoRetorno == 1 ? QStringLiteral("Consistência de Arquivo")
                                                       : QStringLiteral("Confirmação de Pagamentos"));
        return 1;
    }
    // Depends on the last batch header read. Payment items keep the shared rule, while transfers
    // take the number at 74-89 directly and search among transfers.
    void NomeiaItem(TExecucaoRetorno& e, const TRegistroRetorno& r, TItemRetorno& item) override
    {
        if (!transferencia_) {
            TDialetoRetornoCnab240::NomeiaItem(e, r, item);
            return;
        }
        numero_ = r.Aparado(74, 89);
        item.Busca = TBuscaItem::Transferencia;
        item.Numero = numero_;
        qint64 chave = 0;
        // A number that does not convert leaves the key unset but is still shown.
        if (ChaveNumerica(numero_, chave))
            item.Chave = chave;
    }

protected:
    // Both values last until the next batch header, so they hold for every detail of the batch.
    void LoteLido(TExecucaoRetorno&, const TRegistroRetorno& r) override
    {
        servico_ = r.Aparado(10, 11);
        transferencia_ = servico_ == u"50";
    }
    // Only IR1 is written; the columns IR2 to IR5 are not touched.
    int OcorrenciasLidas() const override { return 1; }
    void PreencheItem(TExecucaoRetorno& e, const TItemRetorno& item, TLinhaRevisao& linha) override
    {
        linha.Texto("TIPO", transferencia_ ? QStringLiteral("T") : QStringLiteral("D"));
        linha.Numero("TIPO_DOCUMENTO", servico_);
        linha.Numero("FORMA_PAGAMENTO", e.FormaPagamento);
        if (transferencia_) {
            linha.Texto("NUMERO_TITULO", QString::number(item.IdTransferencia.toLongLong()));
            linha.Limpa("ID_TITULO_PAGAR_MODALIDADE");
        } else {
            linha.Texto("NUMERO_TITULO", QString::number(item.SequencialTituloPagar.toLongLong()));
            linha.Numero("ID_TITULO_PAGAR_MODALIDADE", item.IdModalidade.toString());
        }
        // Segment J has no agency or account fields. Preenche has already written both columns
        // from them, so they are cleared here, after that step.
        if (Segmento().Segmento == u'J') {
            linha.Limpa("AGENCIA");
            linha.Limpa("CONTA_CORRENTE");
        }
    }
    // Narrower than the default: a blank date does not stop the outcome, only zeros do.
    bool SemResultado(const QString& dataPagamento) const override { return dataPagamento == u"00000000"; }
    // Each kind has one good code: "00" in a consistency file and "BD" in a payment file are both
    // rejected.
    void Resultado(const TRegistroRetorno& r, const QStringList& ocorrencias, TLinhaRevisao& linha) override
    {
        if (formConsistencia_ && ocorrencias.first() == u"BD")
            linha.Agenda(DataPagamento(r));
        else if (!formConsistencia_ && ocorrencias.first() == u"00")
            linha.Aceita(DataPagamento(r));
        else
            linha.Rejeita();
    }
    // The kind is copied here because Resultado does not receive the execution and could not read
    // it from the form.
    void DetalheLido(TExecucaoRetorno& e, const TRegistroRetorno&) override { formConsistencia_ = e.Form.TipoRetorno == 1; }

private:
    QString servico_;
    bool transferencia_ = false;
    bool formConsistencia_ = false;
};

}  // namespace

void ProcessarRetornoHSBC(TProcessamentoRetorno** form)
{
    TRetornoHsbc dialeto;
    ProcessaRetorno(form, dialeto);
}
