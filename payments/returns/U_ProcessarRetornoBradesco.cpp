/*
 * Reads Bradesco's 500-position payment return and fills a review line for each detail record. The
 * header sets the kind of return on the form, and that kind later decides which occurrence codes
 * mean paid or scheduled. For each detail, NomeiaItem chooses between a transfer, a tracking code
 * and a plain item number, and Preenche writes the columns and the outcome. NomeiaItem must run
 * before Preenche on the same record, because modalidade30_ passes between them.
 */
#include "payments/returns/U_ProcessarRetornoBradesco.h"

#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "payments/returns/FrameRetorno.h"
#include "payments/returns/LinhaRevisao.h"
#include "payments/returns/ProcessamentoRetorno.h"
#include "platform/core/SysUtils.h"

using namespace Retorno;

namespace {

// The return's fields: the remittance's record of 500 positions, answered.
namespace PagforRetorno {
constexpr TCampoArquivo TipoRetorno = Pos(68, 68);     // of the header: 1 = scheduling confirmation
constexpr TCampoArquivo Inscricao = Pos(3, 17);
constexpr TCampoArquivo Favorecido = Pos(18, 47);
constexpr TCampoArquivo Banco = Pos(96, 98);
constexpr TCampoArquivo Agencia = Pos(99, 103);
constexpr TCampoArquivo DigitoAgencia = Pos(104, 104);
constexpr TCampoArquivo Conta = Pos(105, 117);
constexpr TCampoArquivo DigitoConta = Pos(118, 119);
constexpr TCampoArquivo TipoItem = Pos(120, 120);
// The two number fields overlap: this one starts after the kind letter, the next includes position
// 120. "D000000000000123" is read as "000000000000123", while a number without a letter uses all
// 16 positions.
constexpr TCampoArquivo NumeroComTipo = Pos(121, 135);
constexpr TCampoArquivo NumeroSemTipo = Pos(120, 135);
constexpr TCampoArquivo Vencimento = Pos(166, 173);
constexpr TCampoArquivo ValorDocumento = Pos(195, 204);
constexpr TCampoArquivo TipoDocumento = Pos(250, 251);
constexpr TCampoArquivo Modalidade = Pos(264, 265);
constexpr TCampoArquivo DataPagamento = Pos(266, 273);
// The first of five two-position codes; the others are reached by adding 2 * i, giving 279, 281,
// 283, 285 and 287.
constexpr TCampoArquivo Ocorrencia1 = Pos(279, 280);
constexpr TCampoArquivo ReferenciaTitulo = Pos(416, 450);
}  // namespace PagforRetorno

using namespace PagforRetorno;

// Positions 120-135: a kind letter ("D" item, "T" transfer) and the number, or the number alone.
QString numeroItem(const TRegistroRetorno& r)
{
    const QString letra = r.Campo(TipoItem);
    return (letra == u"D" || letra == u"T") ? r.Aparado(NumeroComTipo) : r.Aparado(NumeroSemTipo);
}

class TRetornoBradesco : public TDialetoRetorno {
public:
    // The frame of the Pag-For remittance, answered: 500 positions, header "0", trailer "9"
    // counting the file's records.
    TLeiauteRetorno Leiaute() const override { return LeiauteRetorno(LeiautePagfor()); }
    // Header: 106 "0" a remittance; the company's CNPJ at 11-25 and its code at the bank at 2-9.
    TIdentidadeLeiaute Identidade() const override { return IdentidadePagfor(); }
    QString BancoProprio() const override { return QStringLiteral("237"); }
    // An empty file returns 0 before record 0 is touched. Otherwise the kind goes to the form,
    // where Preenche reads it for every detail.
    int Cabecalho(TExecucaoRetorno& e) override
    {
        if (e.Arquivo.QuantidadeLinhas() == 0)
            return 0;
        const TRegistroRetorno& h = e.Arquivo.Registro(0);
        e.Form.TipoRetorno = StrToInt(h.Campo(TipoRetorno));
        // Only 1 is a scheduling confirmation; any other value is shown, and later judged, as a
        // payment confirmation.
        e.Form.DefineLegenda(e.Form.TipoRetorno == 1 ? QStringLiteral("Confirmação de Agendamento")
                                                       : QStringLiteral("Confirmação de Pagamentos"));
        return 1;
    }
    // Every line after the header is a detail record.
    bool Detalhe(TExecucaoRetorno&, const TRegistroRetorno&) override { return true; }
    // The letter is tested before the modality, so a "T" record is looked up as a transfer even
    // with modality 30. Each path fills Numero, but Chave only when there is a usable key.
    void NomeiaItem(TExecucaoRetorno&, const TRegistroRetorno& r, TItemRetorno& item) override
    {
        const QString letra = r.Campo(TipoItem);
        const QString numero = numeroItem(r);
        // Set before the early return for transfers, so the flag always belongs to the current
        // record and not to an earlier one.
        modalidade30_ = r.Aparado(Modalidade) == u"30";
        qint64 chave = 0;
        if (letra == u"T") {
            item.Busca = TBuscaItem::Transferencia;
            item.Numero = r.Aparado(NumeroComTipo);
            if (ChaveNumerica(item.Numero, chave))
                item.Chave = chave;
            return;
        }
        item.Numero = numero;
        if (modalidade30_) {
            // The tracking code names the modality; a modality sent again has an item not yet
            // answered, and that one is found first.
            item.Busca = TBuscaItem::Rastreamento;
            // The tracking code is a text key and is not converted to a number; an empty one
            // leaves the key unset.
            if (!numero.isEmpty())
                item.Chave = numero;
        } else {
            item.Busca = TBuscaItem::Item;
            if (ChaveNumerica(numero, chave))
                item.Chave = chave;
        }
    }
    // Used without a found item, so it writes only the record's own data: no payment number, kind
    // or outcome.
    void PreencheDesconhecido(TExecucaoRetorno&, const TRegistroRetorno& r, TLinhaRevisao& linha) override
    {
        linha.Texto("CGC", r.Aparado(Inscricao));
        linha.Texto("FORNECEDOR", r.Aparado(Favorecido));
        linha.Data("DATA_VENCIMENTO", DataAAAAMMDD(r.Campo(Vencimento)));
        linha.CentavosSeValor("VALOR_DOCUMENTO", r.Aparado(ValorDocumento));
        linha.CentavosSeValor("VALOR_PAGAMENTO", r.Aparado(Pagfor::ValorPagamento));
        linha.Texto("NUMERO_TITULO", r.Aparado(ReferenciaTitulo));
        static const char* const kIr[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
        for (int i = 0; i < 5; ++i)
            linha.Texto(kIr[i], r.Aparado(TCampoArquivo{Ocorrencia1.Posicao + 2 * i, 2}));
    }
    // Writes the record's columns first, then the outcome. The five codes are collected on the way
    // because the outcome looks through all of them, not just the first.
    void Preenche(TExecucaoRetorno& e, const TRegistroRetorno& r, const TItemRetorno& item, TLinhaRevisao& linha) override
    {
        const QString letra = r.Campo(TipoItem);
        linha.Texto("CGC", r.Aparado(Inscricao));
        linha.Texto("FORNECEDOR", r.Aparado(Favorecido));
        linha.Numero("BANCO", r.Aparado(Banco));
        linha.Texto("AGENCIA", r.Aparado(Agencia));
        linha.Texto("DIGITO_AGENCIA", r.Aparado(DigitoAgencia));
        linha.Numero("CONTA_CORRENTE", r.Aparado(Conta));
        linha.Texto("DIGITO_CONTA_CORRENTE", r.Aparado(DigitoConta));
        // A record without a known letter is shown as "X", although NomeiaItem searches for it
        // like a "D" one.
        linha.Texto("TIPO", (letra == u"D" || letra == u"T") ? letra : QStringLiteral("X"));
        // With modality 30 the record holds a tracking code, not the item's number, so the number
        // comes from the item that was found. Transfers and plain items show the number read from
        // the record.
        linha.Texto("NUMERO_PAGAMENTO", letra == u"T"     ? r.Aparado(NumeroComTipo)
                                        : modalidade30_ ? item.Item.toString()
                                                        : numeroItem(r));
        linha.Data("DATA_VENCIMENTO", DataAAAAMMDD(r.Campo(Vencimento)));
        linha.Centavos("VALOR_DOCUMENTO", r.Aparado(ValorDocumento));
        linha.Centavos("VALOR_PAGAMENTO", r.Aparado(Pagfor::ValorPagamento));
        linha.Numero("TIPO_DOCUMENTO", r.Aparado(TipoDocumento));
        linha.Numero("FORMA_PAGAMENTO", r.Aparado(Modalidade));
        QStringList codigos;
        static const char* const kIr[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
        for (int i = 0; i < 5; ++i) {
            codigos << r.Aparado(TCampoArquivo{Ocorrencia1.Posicao + 2 * i, 2});
            linha.Texto(kIr[i], codigos.last());
        }
        linha.Texto("NUMERO_TITULO", r.Aparado(ReferenciaTitulo));
        // A transfer has no payment modality to refer to, so the column is cleared.
        if (letra == u"T")
            linha.Limpa("ID_TITULO_PAGAR_MODALIDADE");
        else
            linha.Numero("ID_TITULO_PAGAR_MODALIDADE", item.IdModalidade.toString());

        // Zeros leave the outcome unset. A blank date in a complete line does not, and its codes
        // are still judged.
        const QString dataPagamento = r.Aparado(DataPagamento);
        // A line cut before the end of its payment date says nothing of the payment.
        if (r.Completo(DataPagamento) && dataPagamento != u"00000000") {
            auto tem = [&](const char* codigo) { return codigos.contains(QLatin1String(codigo)); };
            // A payment confirmation pays by "BW" or "HF"; a scheduling confirmation pays by
            // "HF" (paid and confirmed) and schedules by "BD" or "HA".
            const QDate data = DataAAAAMMDD(dataPagamento);
            // "HF" is tested first, so in a scheduling file "BD" with "HF" is paid. The same codes
            // mean different things by kind: "BW" alone is paid in a payment file but rejected in
            // a scheduling one, and "BD" alone is scheduled in a scheduling file but rejected in a
            // payment one.
            if (tem("HF") || (e.Form.TipoRetorno != 1 && tem("BW")))
                linha.Aceita(DataAceita(data, dataPagamento));
            else if (e.Form.TipoRetorno == 1 && (tem("BD") || tem("HA")))
                linha.Agenda(DataAceita(data, dataPagamento));
            else
                linha.Rejeita();
        }
        // Unlike the CNAB 240 dialects, the account total is used whatever the record holds.
        linha.CampoTotalConta();
    }

private:
    bool modalidade30_ = false;
};

}  // namespace

void ProcessarRetornoBradesco(TProcessamentoRetorno** form)
{
    // The dialect keeps state between records, so each run builds its own.
    TRetornoBradesco dialeto;
    ProcessaRetorno(form, dialeto);
}
