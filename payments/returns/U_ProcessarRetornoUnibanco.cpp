/*
 * Reads Unibanco's payment return by choosing, for each record, a table of positions that the
 * later steps use. Detalhe looks at the record type and sub-type and points registro_ at one of
 * four tables; NomeiaItem takes the number from it, and Preenche uses it for the due date, the
 * codes and the status date. The choice, the type and the number live in fields of
 * TRetornoUnibanco, so the calls must run in that order for the same record. PreencheDesconhecido
 * fills a smaller row without an item.
 */
#include "payments/returns/U_ProcessarRetornoUnibanco.h"

#include "payments/returns/FrameRetorno.h"
#include "payments/returns/LinhaRevisao.h"
#include "platform/data/TQuery.h"

#include <QDate>

using namespace Retorno;

namespace {

// Positions of one record kind.
struct TRegistroUnibanco {
    TCampoArquivo numero;
    TCampoArquivo ocorrencias[5];
    TCampoArquivo vencimento;
    // True when the due date reads AAMMDD, as in tax records; otherwise it is DDMMAA.
    bool vencimentoAnoPrimeiro;
    TCampoArquivo dataStatus;  // undefined: the outcome is always decided
};

const TRegistroUnibanco kTipo1 = {Pos(273, 282), {}, Pos(399, 404), false, Pos(378, 383)};
// Serves sub-types 0 to 4, 7 and 8. The codes stand in two runs, 384-389 and 400-403.
const TRegistroUnibanco kPagamento = {Pos(79, 93), {Pos(384, 385), Pos(386, 387), Pos(388, 389), Pos(400, 401), Pos(402, 403)}, Pos(253, 258), false, Pos(351, 356)};
// Sub-type 9 lists its codes in two groups, 378-381 and 383-388.
const TRegistroUnibanco kSubtipo9 = {Pos(231, 245), {Pos(378, 379), Pos(380, 381), Pos(383, 384), Pos(385, 386), Pos(387, 388)}, Pos(253, 258), false, Pos(100, 105)};
// The one table whose due date comes year first and which has no status date, so a tax record's
// outcome is never held back by "000000".
const TRegistroUnibanco kTributo = {Pos(357, 367), {Pos(384, 385), Pos(386, 387), Pos(388, 389), Pos(400, 401), Pos(402, 403)}, Pos(351, 356), true, {}};

class TRetornoUnibanco : public TDialetoRetorno {
public:
    // Records of 500 positions; the types of its header and trailer are not read.
    TLeiauteRetorno Leiaute() const override
    {
        TLeiauteRetorno l;
        l.Nome = QStringLiteral("Unibanco 500");
        l.Tamanho = 500;
        return l;
    }
    // The remittance's header (320 positions) begins "01REMESSA"; the payment records give the
    // paying account at 2-11.
    TIdentidadeLeiaute Identidade() const override { return IdentidadeUnibanco(); }
    QString BancoProprio() const override { return QStringLiteral("409"); }
    int Cabecalho(TExecucaoRetorno&) override { return 1; }
    bool LimitadoPelaContagem() const override { return false; }
    bool Detalhe(TExecucaoRetorno&, const TRegistroRetorno& r) override
    {
        const QString tipo = r.Posicao(1);
        // Cleared first, so that a type 2 record of an unlisted sub-type does not keep the table
        // of the record before it. Such a record still counts as a detail, but has no table.
        registro_ = nullptr;
        if (tipo == u"1") {
            registro_ = &kTipo1;
        } else if (tipo == u"2") {
            subtipo_ = r.Posicao(65);
            // contains is true for empty text, so the length test is needed to keep a missing
            // sub-type out.
            if (QStringLiteral("0123478").contains(subtipo_) && subtipo_.size() == 1)
                registro_ = &kPagamento;
            else if (subtipo_ == u"9")
                registro_ = &kSubtipo9;
            else if (subtipo_ == u"6")
                registro_ = &kTributo;
        } else {
            return false;
        }
        tipo_ = tipo;
        return true;
    }
    void NomeiaItem(TExecucaoRetorno&, const TRegistroRetorno& r, TItemRetorno& item) override
    {
        if (!registro_)
            return;
        numero_ = r.Aparado(registro_->numero);
        item.Busca = TBuscaItem::Item;
        item.Numero = numero_;
        qint64 chave = 0;
        // A number that does not convert still goes out as text, only without a key.
        if (ChaveNumerica(numero_, chave))
            item.Chave = chave;
    }
    void PreencheDesconhecido(TExecucaoRetorno&, const TRegistroRetorno& r, TLinhaRevisao& linha) override
    {
        if (tipo_ == u"1") {
            linha.Texto("FORNECEDOR", r.Aparado(165, 194));
            linha.CentavosSeValor("VALOR_DOCUMENTO", r.Aparado(405, 417));
            linha.CentavosSeValor("VALOR_PAGAMENTO", r.Aparado(488, 500));
        } else {
            // The pointer is compared, not followed, so this also serves a record that has no
            // table.
            linha.Texto("FORNECEDOR", registro_ == &kTributo ? r.Aparado(13, 42) : r.Aparado(106, 135));
            linha.CentavosSeValor("VALOR_DOCUMENTO", r.Aparado(66, 78));
            linha.CentavosSeValor("VALOR_PAGAMENTO", r.Aparado(66, 78));
        }
        linha.Inteiro("CODIGO_BANCO", 409);
    }
    void Preenche(TExecucaoRetorno&, const TRegistroRetorno& r, const TItemRetorno& item, TLinhaRevisao& linha) override
    {
        // Needs a table: Detalhe must have set registro_ for this same record, and NomeiaItem
        // numero_.
        const TRegistroUnibanco& k = *registro_;
        const int ano = QDate::currentDate().year();
        linha.Texto("TIPO", QStringLiteral("D"));
        linha.Inteiro("TIPO_DOCUMENTO", 0);
        linha.Limpa("FORMA_PAGAMENTO");
        linha.Texto("NUMERO_PAGAMENTO", numero_);
        linha.Texto("NUMERO_TITULO", QString::number(item.SequencialTituloPagar.toLongLong()));
        linha.Numero("ID_TITULO_PAGAR_MODALIDADE", item.IdModalidade.toString());
        const QString status = r.Aparado(376, 377);
        const QString vencimento = r.Aparado(k.vencimento);
        // "260331" in a tax record and "310326" in the others both give 31 March 2026.
        const QDate dataVencimento = k.vencimentoAnoPrimeiro ? DataAAMMDD(vencimento, TRegraAno::Janela50, ano)
                                                            : DataDDMMAA(vencimento, TRegraAno::Janela50, ano);
        linha.Data("DATA_VENCIMENTO", dataVencimento);
        // Stays empty for type 1, so the test of the first code below cannot reject such a record.
        QStringList codigos;
        if (tipo_ == u"1") {
            // Written before the outcome is decided, because that step reads it back. Type 1 marks
            // "17" and "22" for processing, type 2 only "52".
            linha.Inteiro("PROCESSAR", (status == u"17" || status == u"22") ? 1 : 0);
            linha.Texto("FORNECEDOR", r.Aparado(165, 194));
            linha.Texto("AGENCIA", r.Aparado(195, 198));
            linha.Numero("CONTA_CORRENTE", r.Aparado(199, 204));
            linha.Texto("DIGITO_CONTA_CORRENTE", r.Aparado(205, 205));
            linha.Numero("BANCO", r.Aparado(215, 217));
            linha.Centavos("VALOR_DOCUMENTO", r.Aparado(405, 417));
            linha.Centavos("VALOR_PAGAMENTO", r.Aparado(488, 500));
            for (const char* ir : {"IR1", "IR2", "IR3", "IR4", "IR5"})
                linha.Limpa(ir);
        } else {
            linha.Inteiro("PROCESSAR", status == u"52" ? 1 : 0);
            linha.Centavos("VALOR_DOCUMENTO", r.Aparado(66, 78));
            linha.Centavos("VALOR_PAGAMENTO", r.Aparado(66, 78));
            static const char* const kIr[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
            for (int i = 0; i < 5; ++i) {
                codigos << r.Aparado(k.ocorrencias[i]);
                linha.Texto(kIr[i], codigos.last());
            }
            if (registro_ == &kTributo) {
                linha.Texto("FORNECEDOR", r.Aparado(13, 42));
                // For a tax the account columns hold the paying side: bank 409 and the account at
                // the start of the record.
                linha.Inteiro("BANCO", 409);
                linha.Texto("AGENCIA", r.Aparado(2, 5));
                linha.Numero("CONTA_CORRENTE", r.Aparado(6, 11));
                linha.Texto("DIGITO_CONTA_CORRENTE", r.Aparado(12, 12));
            } else {
                linha.Texto("FORNECEDOR", r.Aparado(106, 135));
                linha.Numero("BANCO", r.Aparado(44, 47));
                if (registro_ == &kSubtipo9) {
                    linha.Limpa("AGENCIA");
                    linha.Limpa("CONTA_CORRENTE");
                    linha.Limpa("DIGITO_CONTA_CORRENTE");
                } else {
                    linha.Texto("AGENCIA", r.Aparado(48, 51));
                    linha.Texto("DIGITO_AGENCIA", r.Aparado(324, 324));
                    linha.Numero("CONTA_CORRENTE", r.Aparado(52, 61));
                    linha.Texto("DIGITO_CONTA_CORRENTE", r.Aparado(325, 325));
                }
            }
        }
        // Outcome, unless the status date says there is none yet.
        const QString dataStatus = r.Aparado(k.dataStatus);
        // A first code that is not blank rejects, whatever the status; no first code and a row
        // marked for processing accepts; anything else leaves the outcome untouched. A type 1
        // record with status "17" and status date "150326" is accepted on 15 March 2026, while
        // "000000" skips the whole decision. A tax record defines no status date and passes the
        // first test.
        if (!k.dataStatus.Definido() || dataStatus != u"000000") {
            if (!codigos.value(0).isEmpty()) {
                linha.Rejeita();
            } else if (linha.LeInteiro("PROCESSAR") == 1) {
                // The status date of a paid status is the day it was paid; the due date
                // stands in when the record carries none (blank or all nines). Any other date
                // that is no day ("310226") refuses the file, as in the other layouts.
                const bool semData = dataStatus.isEmpty() || dataStatus == QString(dataStatus.size(), u'9');
                linha.Aceita(semData ? DataAceita(dataVencimento, vencimento)
                                     : DataAceita(DataDDMMAA(dataStatus, TRegraAno::Janela50, ano), dataStatus));
            }
        }
        linha.Inteiro("CODIGO_BANCO", 409);
        if (registro_ == &kTributo) {
            // Only "1" (DARF, federal taxes) and "2" (GPS, social security) fill CAMPO_TOTAL here;
            // another tax type leaves it as it was.
            const QString tipoTributo = r.Posicao(334);
            if (tipoTributo == u"1")
                linha.Texto("CAMPO_TOTAL", linha.Le("BANCO") + QStringLiteral("/DARF/") + linha.Le("FORNECEDOR"));
            else if (tipoTributo == u"2")
                linha.Texto("CAMPO_TOTAL", linha.Le("BANCO") + QStringLiteral("/GPS/") + linha.Le("FORNECEDOR"));
        } else if (tipo_ == u"1") {
            linha.Texto("CAMPO_TOTAL", linha.Le("BANCO") + u'/' + linha.Le("AGENCIA") + u'/' + linha.Le("CONTA_CORRENTE") + u'-'
                                           + linha.Le("DIGITO_CONTA_CORRENTE") + u'/' + linha.Le("FORNECEDOR"));
        } else if (registro_ == &kSubtipo9) {
            linha.CampoTotalFornecedor();
        } else {
            linha.CampoTotalConta();
        }
    }

private:
    // Points at one of the constant tables above and owns nothing; null when the record matched
    // none.
    const TRegistroUnibanco* registro_ = nullptr;
    QString tipo_;
    QString subtipo_;
    QString numero_;
};

}  // namespace

void ProcessarRetornoUnibanco(TProcessamentoRetorno** form)
{
    TRetornoUnibanco dialeto;
    ProcessaRetorno(form, dialeto);
}
