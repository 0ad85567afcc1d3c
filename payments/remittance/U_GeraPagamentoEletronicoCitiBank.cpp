/*
 * Writes one PAY record for each row of Q_Arquivo and a closing TRL record, with no header record.
 * EscritorCitiBank hands the classing, checking and writing functions to ExecutaRemessa, and
 * LeiauteCitibank describes the result for the read-back check. gravaRegistros moves the cursor
 * and adds up senha.ValorTotalGerado, which the TRL record then writes, so that record has to come
 * last. The number of payments is not counted here but read from the query.
 */
#include "payments/remittance/U_GeraPagamentoEletronicoCitiBank.h"

#include "payments/remittance/EnvioPagamentoBanco.h"
#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/RegistroRemessa.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "shared/Rotinas.h"

using namespace Remessa;

namespace {

QString campo(TQuery& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); }
Currency valor(TQuery& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsCurrency(); }


// Checks the current row and reports only through the log; both tests run, though a single row
// cannot fail both, since one needs an empty modality and the other "073".
void validaLinha(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha)
{
    TQuery& q = *envio.Q_Arquivo;
    const qint64 titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt();
    const qint64 fornecedor = q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsLargeInt();
    const QString m = campo(q, "MODALIDADE_PAGAMENTO").trimmed();
    // The destination branch goes into 446-448, and this modality is the one that cannot do
    // without it.
    if (campo(q, "TIPO") == u"D" && m == u"073" && campo(q, "CODIGO_FILIAL").isEmpty())
        GravaLogRemessa(&senha, QStringLiteral("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!"),
                        titulo, fornecedor);
    if (m.isEmpty())
        GravaLogRemessa(&senha, QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"), titulo, fornecedor);
}

// One record for every row: a payee's account, or a boleto or bill by its typeable line.
TFamiliaModalidade familia(const TLinhaRemessa& l)
{
    // Reduced to digits first, so a line typed with dots and spaces is recognised: "34191.79001"
    // becomes "3419179001".
    const QString linha = Digitos(l.Texto("LINHA_DIGITAVEL_BOLETO"_col));
    // The typeable line outranks the modality. A leading 8 marks a utility or tax bill, and any
    // other first digit a bank boleto.
    if (!linha.isEmpty())
        return linha.startsWith(u'8') ? TFamiliaModalidade::Conta : TFamiliaModalidade::Boleto;
    // Tested before the clearing code, so a "073" row stays an order even if its clearing code is
    // "700".
    if (l.Aparado("MODALIDADE_PAGAMENTO"_col) == u"073")
        return TFamiliaModalidade::Ordem;  // cashier's cheque at the destination branch
    // "071" (DOC COMPE) or a clearing code (23-25) "700" is a DOC.
    if (l.Aparado("MODALIDADE_PAGAMENTO"_col) == u"071" || Z(l.Aparado("CODIGO_COMPENSACAO"_col), 3) == u"700")
        return TFamiliaModalidade::Doc;
    return TFamiliaModalidade::Credito;
}

// Numbers the PAY records from 2, because the counter starts at 1 and is raised before use: three
// rows carry 2, 3 and 4 at 41-48.
void gravaRegistros(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha)
{
    TQuery& q = *envio.Q_Arquivo;
    int registro = 1;
    // Total and counters are kept outside this function and must start from zero, or an earlier
    // run would be added in.
    senha.ValorTotalGerado = Currency();
    QuantidadeDetalhes = 0;
    senha.QuantidadeRegistrosArquivo = 0;
    senha.QuantidadeRegistrosLote = 0;
    q.First();
    // Taken from the first row only, so First has to come before it.
    senha.ValorTotalPagamento = valor(q, "VALOR_TOTAL");
    for (; !q.Eof(); q.Next()) {
        ++registro;
        senha.QuantidadeRegistrosArquivo += 1;
        // Adds the column the PAY record writes as its payment value, which keeps the TRL total
        // equal to the sum of the details.
        senha.ValorTotalGerado += valor(q, "VALOR_BRUTO");
        ArquivoRemessa.WriteLine(RegistroPayCitiBank(envio, senha, registro));
        QuantidadeDetalhes += 1;
    }
    ++registro;
    // Here the shared counter includes the trailer: three rows leave it at 4, while
    // QuantidadeRegistrosArquivo stays at 3.
    QuantidadeDetalhes += 1;
    senha.QuantidadeRegistrosLote += 1;
    ArquivoRemessa.WriteLine(RegistroTrlCitiBank(envio, senha));
}

}  // namespace

// Builds the record from the current row without moving the cursor. Bank 745 decides where the
// payee's account goes, and a blank favoured name means the supplier is the payee.
QString RegistroPayCitiBank(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco&, int numeroRegistro)
{
    TQuery& q = *envio.Q_Arquivo;
    const QString banco = campo(q, "CODIGO_BANCO_FORNECEDOR").trimmed();
    // For bank 745 the bank, agency and account at 313-338 are zeros, and the account goes to
    // 434-443 with "01" after it. For other banks 313-338 are filled, 434-443 is zeros and "00"
    // follows.
    const bool citi = banco == u"745";
    // The payee: the favoured party, or the supplier when the item names none.
    const bool favorecido = !campo(q, "RAZAO_SOCIAL_FAVORECIDO").trimmed().isEmpty();
    const QString nome = favorecido ? campo(q, "RAZAO_SOCIAL_FAVORECIDO") : campo(q, "RAZAO_SOCIAL_FORNECEDOR");
    const QString documento = favorecido && !campo(q, "CNPJ_FAVORECIDO").trimmed().isEmpty() ? campo(q, "CNPJ_FAVORECIDO")
                                                                                            : campo(q, "CGC_FORNECEDOR");
    TRegistroRemessa r(QStringLiteral("registro PAY do item %1").arg(campo(q, "SEQUENCIAL_ITEM_PAGAMENTO").trimmed()),
                       Citibank::TamanhoPay);
    // The payment date has a two-digit year, so 5 March 2024 is written as 240305.
    r.Campo(Citibank::TipoRegistro, QStringLiteral("PAY"))
        .Campo(4, 6, QStringLiteral("076"), "produto")
        .Campo(7, 16, Z(campo(*envio.Q_Parametro, "NUMERO_CONTA"), 10), "conta da empresa")
        .Campo(17, 22, FormatDateTime(QStringLiteral("yymmdd"), envio.Q_Pagamento->FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate()),
               "data do pagamento")
        .Campo(23, 25, Z(campo(q, "CODIGO_COMPENSACAO"), 3), "código de compensação")
        .Campo(26, 40, Z(campo(q, "SEQUENCIAL_ITEM_PAGAMENTO").trimmed(), 15), "referência do pagamento")
        .Campo(41, 48, Contador(numeroRegistro, 8), "número do registro")
        .Campo(49, 62, Z(Digitos(documento), 14), "CNPJ/CPF do favorecido")
        .Campo(63, 65, QStringLiteral("BRL"), "moeda")
        .Campo(66, 75, Brancos(10))
        // The amount the bank moves: the amount to pay.
        .Campo(Citibank::ValorPagamento, Centavos(valor(q, "VALOR_BRUTO"), 15), "valor do pagamento")
        .Campo(91, 96, QStringLiteral("000000"))
        .Campo(97, 156, Brancos(60))
        .Campo(157, 162, QStringLiteral("000000"))
        .Campo(163, 164, Z(campo(q, "TIPO_DOCUMENTO").trimmed(), 2), "tipo de documento")
        .Campo(165, 166, QStringLiteral("01"))
        .Campo(167, 246, Nome(nome, 80), "nome do favorecido")
        .Campo(247, 276, Nome(campo(q, "ENDERECO_FORNECEDOR"), 30), "endereço")
        .Campo(277, 291, Nome(campo(q, "CIDADE_FORNECEDOR"), 15), "cidade")
        .Campo(292, 293, Nome(campo(q, "UF_FORNECEDOR"), 2), "UF")
        .Campo(294, 301, Z(FormataNumero8(campo(q, "CEP_FORNECEDOR")), 8), "CEP")
        .Campo(302, 312, Zeros(11))
        .Campo(313, 315, citi ? QStringLiteral("000") : Z(banco, 3), "banco do favorecido")
        .Campo(316, 319, citi ? QStringLiteral("0000") : Z(campo(q, "CODIGO_AGENCIA_FORNECEDOR"), 4), "agência do favorecido")
        .Campo(320, 323, Brancos(4))
        .Campo(324, 338, citi ? Zeros(15) : Z(campo(q, "CONTA_CORRENTE"), 15), "conta do favorecido")
        .Campo(339, 339, Brancos(1))
        .Campo(340, 341, QStringLiteral("01"))
        .Campo(342, 388, Brancos(47))
        .Campo(389, 433, Zeros(45))
        .Campo(434, 443, citi ? Z(campo(q, "CONTA_CORRENTE"), 10) : Zeros(10), "conta Citibank do favorecido")
        .Campo(444, 445, citi ? QStringLiteral("01") : QStringLiteral("00"))
        .Campo(446, 448, Z(campo(q, "CODIGO_FILIAL"), 3), "filial de destino")
        .Campo(449, 498, Z(Digitos(campo(q, "LINHA_DIGITAVEL_BOLETO")), 50), "linha digitável")
        .Campo(499, 600, Brancos(102));
    return r.Texto();
}

// Needs the finished total, so gravaRegistros calls it after its loop.
QString RegistroTrlCitiBank(TEnvioPagamentoBanco& envio, TSenhaPagamentoBanco& senha)
{
    TQuery& q = *envio.Q_Arquivo;
    // Each row gives exactly one PAY record, so the same figure serves as number of payments and
    // number of records. It is read once the loop has reached Eof, and so relies on the query
    // still giving a row's values there.
    const QString quantidade = Z(campo(q, "QTD_PAGAMENTOS"), 15);
    TRegistroRemessa r(QStringLiteral("registro TRL"), Citibank::TamanhoTrl);
    r.Campo(Citibank::TipoRegistro, QStringLiteral("TRL"))
        .Campo(Citibank::QuantidadePagamentos, quantidade, "quantidade de pagamentos")
        .Campo(Citibank::ValorTotal, Centavos(senha.ValorTotalGerado, 15), "valor total")
        .Campo(34, 48, Zeros(15))
        .Campo(Citibank::QuantidadeRegistros, quantidade, "quantidade de registros")
        .Campo(64, 100, Brancos(37));
    return r.Texto();
}

// No header type or header check is set, because the file begins directly with a PAY record.
TLeiauteArquivoRemessa LeiauteCitibank()
{
    TLeiauteArquivoRemessa l;
    l.Nome = QStringLiteral("Citibank PAY/TRL");
    l.TipoRegistro = Citibank::TipoRegistro;
    l.Tamanhos = {{QStringLiteral("PAY"), Citibank::TamanhoPay}, {QStringLiteral("TRL"), Citibank::TamanhoTrl}};
    l.TipoTrailer = QStringLiteral("TRL");
    l.TiposDetalhe = {QStringLiteral("PAY")};
    // Both trailer counts cover PAY records alone; the TRL line does not count itself.
    l.Contagens = {{Citibank::QuantidadePagamentos, {QStringLiteral("PAY")}}, {Citibank::QuantidadeRegistros, {QStringLiteral("PAY")}}};
    // Compares the TRL total with the sum of the payment values of the PAY records.
    l.Totais = {{Citibank::ValorTotal, Citibank::ValorPagamento, QStringLiteral("PAY")}};
    l.Trailer.Confere = true;
    // The trailer's count is matched against the details only: three PAY records and one TRL give
    // 3, not 4.
    l.Trailer.Linhas = Citibank::QuantidadePagamentos;
    l.Trailer.SoDetalhes = true;
    return l;
}

// There is a single version of this file, so the functions are assigned directly, with nothing to
// capture.
TEscritorRemessa EscritorCitiBank()
{
    TEscritorRemessa e;
    e.TagPrograma = QStringLiteral("/*PRG #7977*/");
    e.NomeiaAntesDeVerificarLinhas = true;
    e.Familia = familia;
    e.ValidaLinha = validaLinha;
    e.GravaRegistros = gravaRegistros;
    return e;
}

// Entry point: it only chooses the writer, and ExecutaRemessa runs the rest through the callbacks.
void GeraPagamentoEletronicoCitiBank(TEnvioPagamentoBanco** envio, TSenhaPagamentoBanco* senha)
{
    ExecutaRemessa(envio, senha, EscritorCitiBank());
}
