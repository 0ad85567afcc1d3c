#pragma once

// The fixed code lists of the payment-modality form, as data: for each coded column of the
// modality row the values a bank tab's sheet offers and the caption of each, the forms of payment
// of the tabs with a fixed list, the INSS payment codes and the Citibank branches of the searches.
// The form builds its radio groups and lists from these tables and the tests read the same ones;
// the forms of payment of the five banks that list them from the database are the rows of
// KORVU_FIN.V_DESCRICAO_MODALIDADE_PAGTO.

#include <QList>
#include <QString>

#include <optional>

// The bank tabs of the form, in page order.
enum class TAbaModalidade {
    Bradesco,  // Pag-For
    HSBC,
    Brasil,
    Real,
    Unibanco,
    Citibank,
    Itau,
    Santander,
    BradescoCnab240,
    Sicoob,
    Sofisa,
    Banrisul,
    Safra,
    Sicredi,
};
constexpr int QuantidadeAbasModalidade = 14;

// The kinds of sheet a bank tab holds.
enum class TFolhaModalidade {
    Credito,         // account credit (and transfers)
    DocTed,          // Bradesco Pag-For: DOC - Documento de Ordem de Crédito
    Terceiro,        // Bradesco Pag-For: Título de Terceiro
    ChequeOp,        // Bradesco Pag-For: Cheque OP
    Dda,             // Bradesco Pag-For: Rastreamento de Títulos (DDA)
    Titulo,          // settlement of titles in collection (boleto)
    Tributo,         // tax without barcode
    Ipva,            // IPVA, licensing, DPVAT
    ContasTributos,  // bills and taxes with barcode
    Pix,
};

// The paying bank of a tab (237 for both Bradesco tabs).
int BancoDaAba(TAbaModalidade aba);
// The tab of a paying bank and layout; none for a bank without a tab.
std::optional<TAbaModalidade> AbaDoBanco(int banco, const QString& leiautePagfor);
// The tab's caption ("Bradesco" for both Bradesco tabs).
QString LegendaAba(TAbaModalidade aba);

struct TItemCodigo {
    QString Valor;
    QString Legenda;
};

enum class TListaCodigo {
    CompensacaoDocTed,      // CODIGO_COMPENSACAO "700" DOC, "018" TED
    CompensacaoUnibanco,    // "5" DOC, "7" TED, "8" TED Especial
    CompensacaoSantander,
    CompensacaoBanrisul,    // with "009" PIX
    CompensacaoSafra,       // "01", "02", "03"
    FinalidadePagforDoc,    // FINALIDADE_DOC, fifteen purposes of a Pag-For DOC
    FinalidadePagforTitulo, // FINALIDADE_DOC of the payable title itself, "1" and "12"
    FinalidadeHsbc,
    FinalidadeBrasilCredito,
    FinalidadeTributo,
    FinalidadeRealCredito,
    FinalidadeUnibancoCredito,
    FinalidadeItauCredito,
    FinalidadeTituloItauBradesco,
    FinalidadeTributoItauBradesco,
    FinalidadeSantander,
    FinalidadeBradescoCnab240,
    TipoContaCorrentePoupanca,  // TIPO_CONTA "1", "2"
    TipoContaPagforDoc,         // "01" to "13"
    TipoContaPix,               // "01", "02", "03"
    TipoContaSantander,         // "CC", "PP"
    TipoDocumentoPagfor,        // TIPO_DOCUMENTO "01" to "05"
    TipoDocumentoSafra,
    ContribuinteCnpjUm,         // TIPO_CONTRIBUINTE with "1" CNPJ, "2" CPF
    ContribuinteCpfUm,          // TIPO_CONTRIBUINTE with "2" CNPJ, "1" CPF
    ParcelaIpvaReal,            // NUMERO_PARCELA_NOTIFICACAO
    ParcelaIpvaItauBradesco,    // with "0" DPVAT
    TipoChavePix,               // TIPO_CHAVE "01" to "04"
    TipoChaveBanrisul,          // with "05" Dados Bancários
    IndicativoDebito,           // INDICATIVO_FORMA_PAGAMENTO of Sicoob and Sofisa
    OcorrenciaSafra,            // INDICATIVO_FORMA_PAGAMENTO of Safra
    TitularidadePagfor,         // CAMPO_LIVRE "C", "D"
    TipoPessoa,                 // "F", "J"
};

// The column a list stores into (FINALIDADE_DOC of the title for FinalidadePagforTitulo).
QString ColunaLista(TListaCodigo lista);
const QList<TItemCodigo>& ItensLista(TListaCodigo lista);
// The item of a stored value: -1 when the value is not in the list (no item is shown).
int IndiceCodigo(TListaCodigo lista, const QString& valor);

// Which list a tab's sheet offers for a column.
struct TUsoLista {
    TAbaModalidade Aba;
    TFolhaModalidade Folha;
    TListaCodigo Lista;
};
const QList<TUsoLista>& UsosListas();
std::optional<TListaCodigo> ListaDaFolha(TAbaModalidade aba, TFolhaModalidade folha, const QString& coluna);

// TIPO_CONTRIBUINTE: the list a tab uses for the form of payment (its tax or IPVA sheet), and a
// stored code carried from one list to the other with its meaning (CNPJ stays CNPJ).
std::optional<TListaCodigo> ListaContribuinte(TAbaModalidade aba, const QString& modalidade);
QString TraduzContribuinte(const QString& valor, TListaCodigo de, TListaCodigo para);

// The form-of-payment selector of a tab with a fixed list: its entries in order, each with the
// code it writes into MODALIDADE_PAGAMENTO (an empty code writes nothing).
struct TFormaLancamento {
    QString Texto;
    QString Codigo;
};
const QList<TFormaLancamento>& FormasLancamento(TAbaModalidade aba);  // empty for the lookup-list tabs
// The entry whose text is the stored description; -1 when none.
int IndiceFormaLancamento(TAbaModalidade aba, const QString& descricao);

// The INSS payment codes of the GPS searches: code, the kind of identifier ("Tipo documento")
// and description, in the order of the code.
struct TCodigoPagamentoInss {
    int Codigo;
    QString TipoDocumento;
    QString Descricao;
};
const QList<TCodigoPagamentoInss>& CodigosPagamentoInss();
// The select of fixed rows from dual the form keeps as SQL_TipoDocUnb: "Código", "Descrição",
// "Tipo documento", ordered by "Tipo documento".
QString SqlTipoDocUnb();

struct TFilialCitibank {
    QString Codigo;
    QString Filial;
};
const QList<TFilialCitibank>& FiliaisCitibank();
// SQL_FilialCitiBank: "Código", "Filial" in the list's order.
QString SqlFilialCitiBank();
