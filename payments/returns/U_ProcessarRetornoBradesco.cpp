#include "payments/returns/U_ProcessarRetornoBradesco.h"

#include "host/forms/U_Processar_Retorno.h"
#include "payments/returns/FrameRetorno.h"
#include "payments/returns/LinhaRevisao.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"

#include <QLabel>
#include <QToolButton>

using namespace Retorno;

namespace {

const QStringList kSqlTransferencia = {
    QStringLiteral("Select /*PRG# 7327*/ rownum from korvu_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) ")};

const QStringList kSqlItem = {
    QStringLiteral("Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from korvu_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) ")};

// A modality answered already (its item marked 'O') is not found again: the tracking code
// names the modality, and a modality sent again has an item not yet answered.
const QStringList kSqlRastreamento = {
    QStringLiteral("Select /*PRG# 7327*/ rownum, m.id_titulo_pagar_modalidade from korvu_fin.titulo_pagar_modalidade m "),
    QStringLiteral(" where m.codigo_rastreamento = :codigo_rastreamento "),
    QStringLiteral("   and exists (select 1 from korvu_fin.item_pagamento_eletronico i "),
    QStringLiteral("                where i.id_titulo_pagar_modalidade = m.id_titulo_pagar_modalidade "),
    QStringLiteral("                  and (i.retorno <> 'O' or i.retorno is null)) ")};

// Positions 120-135: a kind letter ("D" item, "T" transfer) and the number, or the number alone.
QString numeroItem(const TRegistroRetorno& r)
{
    const QString letra = r.Posicao(120);
    return (letra == u"D" || letra == u"T") ? r.Aparado(121, 135) : r.Aparado(120, 135);
}

QDate dataAAAAMMDD(const TRegistroRetorno& r, int de) { return DataAAAAMMDD(r.Campo(de, de + 7)); }

class TRetornoBradesco : public TDialetoRetorno {
public:
    void Inicio(TExecucaoRetorno&) override { rejeitadoAgendamento_ = false; }
    int Cabecalho(TExecucaoRetorno& e) override
    {
        if (e.Arquivo.QuantidadeLinhas() == 0)
            return 0;
        const TRegistroRetorno& h = e.Arquivo.Registro(0);
        if (h.Posicao(106) == u"0")
            RecusaRemessa();
        e.Form.TipoRetorno = StrToInt(h.Posicao(68));
        e.Form.Label8->setText(e.Form.TipoRetorno == 1 ? QStringLiteral("Confirmação de Agendamento")
                                                       : QStringLiteral("Confirmação de Pagamentos"));
        return 1;
    }
    // Every line after the header is a detail record.
    bool Detalhe(TExecucaoRetorno&, const TRegistroRetorno&) override { return true; }
    bool Localiza(TExecucaoRetorno& e, const TRegistroRetorno& r, TItemRetorno& item) override
    {
        const QString letra = r.Posicao(120);
        const QString numero = numeroItem(r);
        modalidade30_ = r.Aparado(264, 265) == u"30";
        qint64 chave = 0;
        QVariantMap linha;
        if (letra == u"T") {
            if (!ChaveNumerica(r.Aparado(121, 135), chave) || !Consulta(kSqlTransferencia, QStringLiteral("sequencial"), chave))
                return false;
            return true;
        }
        if (modalidade30_) {
            if (numero.isEmpty() || !Consulta(kSqlRastreamento, QStringLiteral("codigo_rastreamento"), numero, &linha))
                return false;
        } else if (!ChaveNumerica(numero, chave) || !Consulta(kSqlItem, QStringLiteral("sequencial"), chave, &linha)) {
            return false;
        }
        item.IdModalidade = linha.value(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"));
        numeroPagamento_ = modalidade30_ ? ItemDaModalidade(e, item.IdModalidade) : numero;
        return true;
    }
    void Preenche(TExecucaoRetorno& e, const TRegistroRetorno& r, const TItemRetorno& item, TLinhaRevisao& linha) override
    {
        const QString letra = r.Posicao(120);
        linha.Texto("CGC", r.Aparado(3, 17));
        linha.Texto("FORNECEDOR", r.Aparado(18, 47));
        linha.Numero("BANCO", r.Aparado(96, 98));
        linha.Texto("AGENCIA", r.Aparado(99, 103));
        linha.Texto("DIGITO_AGENCIA", r.Aparado(104, 104));
        linha.Numero("CONTA_CORRENTE", r.Aparado(105, 117));
        linha.Texto("DIGITO_CONTA_CORRENTE", r.Aparado(118, 119));
        linha.Texto("TIPO", (letra == u"D" || letra == u"T") ? letra : QStringLiteral("X"));
        linha.Texto("NUMERO_PAGAMENTO", letra == u"T" ? r.Aparado(121, 135) : numeroPagamento_);
        linha.Data("DATA_VENCIMENTO", dataAAAAMMDD(r, 166));
        linha.Centavos("VALOR_DOCUMENTO", r.Aparado(195, 204));
        linha.Centavos("VALOR_PAGAMENTO", r.Aparado(205, 219));
        linha.Numero("TIPO_DOCUMENTO", r.Aparado(250, 251));
        linha.Numero("FORMA_PAGAMENTO", r.Aparado(264, 265));
        QStringList codigos;
        static const char* const kIr[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
        for (int i = 0; i < 5; ++i) {
            codigos << r.Aparado(279 + 2 * i, 280 + 2 * i);
            linha.Texto(kIr[i], codigos.last());
        }
        linha.Texto("NUMERO_TITULO", r.Aparado(416, 450));
        if (letra == u"T")
            linha.Limpa("ID_TITULO_PAGAR_MODALIDADE");
        else
            linha.Numero("ID_TITULO_PAGAR_MODALIDADE", item.IdModalidade.toString());

        const QString dataPagamento = r.Aparado(266, 273);
        if (dataPagamento != u"00000000") {
            bool aceito;
            if (e.Form.TipoRetorno != 1) {
                aceito = codigos.contains(QStringLiteral("BW")) || codigos.contains(QStringLiteral("HF"));
            } else {
                aceito = codigos.contains(QStringLiteral("HF")) || codigos.contains(QStringLiteral("BD")) || codigos.contains(QStringLiteral("HA"));
                if (!aceito)
                    rejeitadoAgendamento_ = true;
            }
            if (aceito) {
                linha.Texto("SITUACAO", QStringLiteral("OK"));
                linha.Data("DATA_PAGAMENTO", DataAceita(dataAAAAMMDD(r, 266), dataPagamento));
            } else {
                linha.Texto("SITUACAO", QStringLiteral("REJEITADO"));
                linha.Limpa("DATA_PAGAMENTO");
            }
        }
        linha.CampoTotalConta();
    }
    void Fim(TExecucaoRetorno& e) override
    {
        e.Form.b_processa->setEnabled(!(e.Form.TipoRetorno == 1 && !rejeitadoAgendamento_));
    }

private:
    // The payment item of a modality, through the host's lookup; "0" when it has none.
    static QString ItemDaModalidade(TExecucaoRetorno& e, const QVariant& idModalidade)
    {
        TQuery& q = *e.Form.Q_LocalizaPagamento;
        q.Close();
        q.ParamByName(QStringLiteral("id_titulo_pagar_modalidade")).Value = idModalidade;
        q.Open();
        return q.IsEmpty() ? QStringLiteral("0") : q.FieldByName(QStringLiteral("sequencial_item_pagamento")).AsString();
    }

    bool rejeitadoAgendamento_ = false;
    bool modalidade30_ = false;
    QString numeroPagamento_;
};

}  // namespace

void ProcessarRetornoBradesco(TF_Processar_Retorno** form)
{
    TRetornoBradesco dialeto;
    ProcessaRetorno(form, dialeto);
}
