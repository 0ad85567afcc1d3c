/*
 * Supplies the rules by which ProcessaRetorno reads a Safra payment return and fills the review
 * rows. Every line offered is taken as a detail; its own number and item type name the transfer or
 * item to look up, and the record type at position 108 decides which positions hold the account,
 * the amounts and the payment date. Preenche fills a row from the line and the item together,
 * while PreencheDesconhecido works from the line alone. TRetornoSafra keeps no fields of its own,
 * so nothing read from one line carries over to the next.
 */
#include "payments/returns/U_ProcessarRetornoSafra.h"

#include "payments/returns/FrameRetorno.h"
#include "payments/remittance/U_GeraPagamentoEletronicoSafra.h"
#include "payments/returns/LinhaRevisao.h"
#include "platform/data/TQuery.h"

#include <QDate>

using namespace Retorno;

namespace {

// The fields every detail line carries.
namespace SafraRetorno {
constexpr TCampoArquivo TipoItem = Pos(38, 38);
constexpr TCampoArquivo NumeroProprio = Pos(39, 62);
constexpr TCampoArquivo Inscricao = Pos(63, 76);
constexpr TCampoArquivo NumeroTitulo = Pos(80, 89);
constexpr TCampoArquivo TipoRegistro = Pos(108, 108);
constexpr TCampoArquivo Ocorrencia = Pos(109, 110);
constexpr TCampoArquivo Vencimento = Pos(147, 152);
constexpr TCampoArquivo SegundaOcorrencia = Pos(166, 168);
constexpr TCampoArquivo Ocorrencias = Pos(169, 273);
constexpr TCampoArquivo Favorecido = Pos(296, 325);
}  // namespace SafraRetorno

// Codes of the line that carry a list of further codes.
const QString kCodigosComLista = QStringLiteral("11,12,13,14,15,16,19,20,21");

// The company's own number of positions 39-62; 0 when it is no number.
qint64 numeroProprio(const TRegistroRetorno& r)
{
    qint64 n = 0;
    // The conversion's own answer decides, so text that is no number gives 0 whatever n then
    // holds. NomeiaItem relies on that 0 to leave the item unnamed.
    return ChaveNumerica(r.Aparado(SafraRetorno::NumeroProprio), n) ? n : 0;
}

// Reads a two-digit year as 20AA, so "050324" is 5 March 2024; the current year plays no part,
// unlike in the Unibanco reader.
QDate data20AA(const QString& texto) { return DataDDMMAA(texto, TRegraAno::Seculo21, 0); }

class TRetornoSafra : public TDialetoRetorno {
public:
    // The frame of the Safra remittance, answered: 400 positions, header "0", trailer "9"
    // numbering the file's records.
    TLeiauteRetorno Leiaute() const override { return LeiauteRetorno(LeiauteSafra()); }
    // Header: 2 "1" a remittance, "2" a return; the company's code at the bank at 27-34, its
    // agency at 38-44.
    TIdentidadeLeiaute Identidade() const override { return IdentidadeSafra(); }
    QString BancoProprio() const override { return QStringLiteral("422"); }
    int Cabecalho(TExecucaoRetorno&) override { return 1; }
    bool Detalhe(TExecucaoRetorno&, const TRegistroRetorno&) override { return true; }
    void NomeiaItem(TExecucaoRetorno&, const TRegistroRetorno& r, TItemRetorno& item) override
    {
        const qint64 numero = numeroProprio(r);
        const QString tipo = r.Campo(SafraRetorno::TipoRegistro);
        // A line without a number names no payment; the others name a transfer or an item.
        if (numero <= 0)
            return;
        item.Numero = QString::number(numero);
        item.Chave = numero;
        // The transfer's number is the company's own number, as the remittance writes it for
        // every item; positions 121-135 of a credit line hold the payee's bank and agency.
        if (r.Aparado(SafraRetorno::TipoItem) == u"T") {
            item.Busca = TBuscaItem::Transferencia;
            return;
        }
        // A lines, and K lines whose code is "11", keep the number and key set above but get no
        // Busca, which stays as the caller left it. A K line with another code is searched as an
        // item.
        if (tipo == u"A" || (tipo == u"K" && r.Campo(SafraRetorno::Ocorrencia) == u"11"))
            return;
        item.Busca = TBuscaItem::Item;
    }
    void PreencheDesconhecido(TExecucaoRetorno&, const TRegistroRetorno& r, TLinhaRevisao& linha) override
    {
        const QString tipo = r.Campo(SafraRetorno::TipoRegistro);
        linha.Texto("CGC", r.Aparado(SafraRetorno::Inscricao));
        linha.Texto("NUMERO_TITULO", r.Aparado(SafraRetorno::NumeroTitulo));
        linha.Texto("FORNECEDOR", r.Aparado(SafraRetorno::Favorecido));
        linha.Data("DATA_VENCIMENTO", data20AA(r.Aparado(SafraRetorno::Vencimento)));
        // K lines keep the document amount at 358-370, the others at 153-165. An L line gives the
        // paid amount apart, at 218-230; elsewhere the document amount serves for both.
        const QString documento = r.Aparado(tipo == u"K" ? 358 : 153, tipo == u"K" ? 370 : 165);
        const QString pago = tipo == u"L" ? r.Aparado(218, 230) : documento;
        linha.CentavosSeValor("VALOR_DOCUMENTO", documento);
        linha.CentavosSeValor("VALOR_PAGAMENTO", pago);
    }
    void Preenche(TExecucaoRetorno&, const TRegistroRetorno& r, const TItemRetorno& item, TLinhaRevisao& linha) override
    {
        const QString tipo = r.Campo(SafraRetorno::TipoRegistro);
        // The modality of the item; a transfer has none.
        const qint64 modalidade = item.Busca == TBuscaItem::Transferencia ? 0 : item.IdModalidade.toLongLong();
        // An item without a modality converts to 0 as well, so it is marked "X" just like a
        // transfer.
        linha.Texto("TIPO", modalidade <= 0 ? QStringLiteral("X") : r.Aparado(SafraRetorno::TipoItem));
        linha.Texto("NUMERO_PAGAMENTO", QString::number(numeroProprio(r)));
        linha.Texto("CGC", r.Aparado(SafraRetorno::Inscricao));
        linha.Texto("NUMERO_TITULO", r.Aparado(SafraRetorno::NumeroTitulo));
        linha.Texto("FORNECEDOR", r.Aparado(SafraRetorno::Favorecido));
        linha.Data("DATA_VENCIMENTO", data20AA(r.Aparado(SafraRetorno::Vencimento)));
        linha.Inteiro("TIPO_DOCUMENTO", 0);
        linha.Inteiro("FORMA_PAGAMENTO", 0);
        linha.Inteiro("ID_TITULO_PAGAR_MODALIDADE", modalidade);

        auto valor = [&](const char* coluna, int de, int ate) {
            const QString texto = r.Aparado(de, ate);
            // An amount that is no number refuses the file, as in the other layouts; blank is zero.
            linha.Centavos(coluna, texto.isEmpty() ? QStringLiteral("0") : texto);
        };
        // Stays empty for C lines and for types not handled below, and an empty date leaves the
        // outcome of the row undecided.
        QString dataPagamento;
        if (tipo == u"C") {
            linha.Numero("BANCO", r.Aparado(127, 129));
            linha.Texto("AGENCIA", r.Aparado(346, 352));
            linha.Numero("CONTA_CORRENTE", r.Aparado(353, 362));
            valor("VALOR_DOCUMENTO", 153, 165);
            valor("VALOR_PAGAMENTO", 153, 165);
        } else if (tipo == u"L") {
            linha.Numero("BANCO", r.Aparado(247, 249));
            linha.Texto("AGENCIA", r.Aparado(250, 256));
            linha.Numero("CONTA_CORRENTE", r.Aparado(260, 269));
            valor("VALOR_DOCUMENTO", 153, 165);
            valor("VALOR_PAGAMENTO", 218, 230);
            dataPagamento = r.Aparado(385, 390);
        } else if (tipo == u"K") {
            for (const char* c : {"AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"})
                linha.Limpa(c);
            valor("VALOR_DOCUMENTO", 358, 370);
            valor("VALOR_PAGAMENTO", 358, 370);
            dataPagamento = r.Aparado(371, 376);
        } else {
            linha.Inteiro("VALOR_DOCUMENTO", 0);
            linha.Inteiro("VALOR_PAGAMENTO", 0);
        }

        // Five slots for IR1 to IR5, all "00" to begin with; a code outside kCodigosComLista
        // leaves them so. Code "12" with "034" at 166-168 and the list "056078" gives "12", "034",
        // "056", "078" and "00".
        QStringList codigos(5, QStringLiteral("00"));
        const QString codigo = r.Campo(SafraRetorno::Ocorrencia);
        // contains searches the list as plain text, so the length test is what keeps an empty or
        // one-digit code from matching part of an entry.
        if (codigo.size() == 2 && kCodigosComLista.contains(codigo)) {
            codigos[0] = codigo;
            codigos[1] = r.Aparado(SafraRetorno::SegundaOcorrencia);
            const QString lista = r.Aparado(SafraRetorno::Ocorrencias);
            if (!lista.isEmpty())
                codigos[2] = lista.mid(0, 3).trimmed();
            if (lista.size() >= 6)
                codigos[3] = lista.mid(3, 3).trimmed();
            if (lista.size() >= 9)
                codigos[4] = lista.mid(6, 3).trimmed();
        }
        static const char* const kIr[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
        for (int i = 0; i < 5; ++i)
            linha.Texto(kIr[i], codigos[i]);

        // The date only opens the decision; the codes make it. A K or L line whose code is outside
        // the list still holds "00" and is accepted on the date it gives.
        if (!dataPagamento.isEmpty() && dataPagamento != u"000000") {
            if (codigos.contains(QStringLiteral("00"))) {
                linha.Aceita(DataAceita(data20AA(dataPagamento), dataPagamento));
            } else {
                linha.Rejeita();
            }
        }
        // Built from columns read back from the row, so it must come after the branch that fills
        // bank, agency and account.
        if (tipo == u"C" || tipo == u"L")
            linha.Texto("CAMPO_TOTAL", linha.Le("BANCO") + u'/' + linha.Le("AGENCIA") + u'/' + linha.Le("CONTA_CORRENTE"));
        else if (tipo == u"K")
            linha.CampoTotalFornecedor();
    }
};

}  // namespace

void ProcessarRetornoSafra(TProcessamentoRetorno** form)
{
    TRetornoSafra dialeto;
    ProcessaRetorno(form, dialeto);
}
