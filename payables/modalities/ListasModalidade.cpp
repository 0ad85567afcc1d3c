/*
 * Holds the fixed code lists, forms of payment, INSS payment codes and Citibank branches behind
 * the payment tabs, with the lookups over them. Raw tables of C strings are converted to Qt lists,
 * most of them on first use, and handed out by reference. One table says which sheet of which tab
 * offers which list, so a column's list is found from tab, sheet and column name. Positions in the
 * forms of payment matter outside: FormasLancamentoModalidade.cpp switches on them for several
 * banks. The two SQL builders turn the same constants into queries, so screen and query share one
 * source.
 */
#include "payables/modalities/ListasModalidade.h"

#include "platform/core/Exception.h"

#include <QHash>
#include <QStringList>

#include <map>

namespace {

// One selectable item: the stored value first, then the caption. The pointers refer to string
// literals, so nothing has to be freed.
struct TItemFixo {
    const char* valor;
    const char* legenda;
};

// The column is the row field that takes the chosen value. An initializer_list merely refers to
// its items; they last here because kListas is initialised in place at namespace scope. Filling
// this member from a temporary list would leave it dangling.
struct TListaFixa {
    TListaCodigo lista;
    const char* coluna;
    std::initializer_list<TItemFixo> itens;
};

// In the order the form offers them; the captions are the system's, typos included.
const TListaFixa kListas[] = {
    {TListaCodigo::CompensacaoDocTed, "CODIGO_COMPENSACAO", {{"700", "DOC"}, {"018", "TED"}}},
    {TListaCodigo::CompensacaoUnibanco, "CODIGO_COMPENSACAO", {{"5", "DOC"}, {"7", "TED"}, {"8", "TED Especial"}}},
    {TListaCodigo::CompensacaoSantander, "CODIGO_COMPENSACAO",
     {{"018", "TED CIP"}, {"810", "TED STR"}, {"700", "DOC"}, {"888", "TED CIP ou STR"}}},
    {TListaCodigo::CompensacaoBanrisul, "CODIGO_COMPENSACAO", {{"700", "DOC"}, {"018", "TED"}, {"009", "PIX"}}},
    {TListaCodigo::CompensacaoSafra, "CODIGO_COMPENSACAO", {{"01", "DOC"}, {"02", "TED"}, {"03", "CC"}}},
    {TListaCodigo::FinalidadePagforDoc, "FINALIDADE_DOC",
     {{"1", "Crédito em Conta Corrente"}, {"2", "Pagamento de Aluguel/Condomínios"}, {"3", "Pagamento de Duplicatas/Títulos"},
      {"4", "Pagamento de Dividendos"}, {"5", "Pagamento de Mensalidades Escolares"}, {"6", "Pagamento de Salários"},
      {"7", "Pagamento de Fornec/Honor."}, {"8", "Operações de Câmbio/Fundos/Bolsa Valores"}, {"9", "Repasse Arrec./Pagto Tributos"},
      {"10", "Transferência Internac. em Reais"}, {"11", "DOC/TED para Poupança"}, {"12", "DOC/TED para Depósito Judicial"},
      {"13", "Pensão Alimentícia"}, {"14", "Restituição de Imposto de Renda"}, {"99", "Outros"}}},
    {TListaCodigo::FinalidadePagforTitulo, "FINALIDADE_DOC", {{"1", "Crédito em Conta Corrente"}, {"12", "DOC para Depósito Judicial"}}},
    {TListaCodigo::FinalidadeHsbc, "FINALIDADE_DOC",
     {{"10", "Pagamento de Dividendos"}, {"20", "Pagamento de Fornecedores"}, {"22", "Paramento de Tributos de Impostos"},
      {"34", "Pagamento de Empréstimos"}, {"36", "Pagamento de Comissões"}, {"40", "Pagamento de Lojistas "},
      {"60", "Pagamento Despesas Viajante em Trânsito"}, {"61", "Pag. Adiantamento/Acerto despesa de Viagens"},
      {"62", "Reembolso de Despesas"}, {"70", "Reembolso Autorizado"},
      {"90", "Pagamento de Benefícios (Complementação Aposentaria/Pensão)"}, {"91", "Pagamento Assistência Médica/Odontológica"},
      {"92", "Pagamento PIS/PASEP"}, {"95", "Pagamento da Guia da Previdência Social"}, {"30", "Pagamento Salário"},
      {"31", "Pagamento Adiantamento Salário"}, {"32", "Pagamento Décimo Terceiro"}, {"33", "Pagamento de Férias"},
      {"39", "Pagamento Aposentadoria/Outras"}}},
    {TListaCodigo::FinalidadeBrasilCredito, "FINALIDADE_DOC",
     {{"20", "Pagamento Fornecedor"}, {"30", "Pagamento Salários"}, {"50", "Pagamento Sinistros Segurados"},
      {"60", "Pagamento Despesas Viajante em Trânsito"}, {"70", "Pagamento Autorizado"}, {"75", "Pagamento Credenciados"},
      {"80", "Pagto Representantes/Vendedores Autorizados"}, {"90", "Pagamento Benefícios"}, {"98", "Pagamento Diversos"},
      {"22", "Pagamento de Contas, Tributos e Impostos"}}},
    {TListaCodigo::FinalidadeTributo, "FINALIDADE_DOC",
     {{"14", "Consulta de Tributos a pagar"}, {"22", "Pagamento de Contas, Tributos e Impostos"}, {"90", "Pagamento Benefícios"},
      {"98", "Pagamentos Diversos"}}},
    {TListaCodigo::FinalidadeRealCredito, "FINALIDADE_DOC",
     {{"03", "Bloqueto Eletrônico"}, {"10", "Pagamento Dividendos"}, {"14", "Consulta de Tributos a pagar"},
      {"20", "Pagamento Fornecedor"}, {"22", "Pagamento de Contas, Tributos e Impostos"}, {"29", "Alegação do Sacado"},
      {"30", "Pagamento Salários"}, {"50", "Pagamento Sinistros Segurados"}, {"60", "Pagamento Despesas Viajante em Trânsito"},
      {"70", "Pagamento Autorizado"}, {"75", "Pagamento Credenciados"}, {"80", "Pagamento Representantes/Vendedores Autorizados"},
      {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}}},
    {TListaCodigo::FinalidadeUnibancoCredito, "FINALIDADE_DOC",
     {{"1", "Pagamento Salários"}, {"2", "Pagamento de Fornecedores"}, {"3", "Pagamento de Terceiros"}, {"4", "Seviços"},
      {"7", "Ordem de Pagamento"}, {"8", "Cheque Administrativo"}}},
    {TListaCodigo::FinalidadeItauCredito, "FINALIDADE_DOC",
     {{"10", "Dividendos"}, {"15", "Debêntures "}, {"20", "Fornecedores"}, {"22", "Tributos"}, {"30", "Salários"},
      {"40", "Fundos De Investimentos"}, {"50", "Sinistros De Seguros"}, {"60", "Despesas Viajante Em Trânsito"},
      {"80", "Representantes Autorizados"}, {"90", "Benefícios"}, {"98", "Diversos"}}},
    {TListaCodigo::FinalidadeTituloItauBradesco, "FINALIDADE_DOC",
     {{"20", "Pagamento Fornecedores"}, {"98", "Pagamentos Diversos"}, {"22", "Tributos"}}},
    {TListaCodigo::FinalidadeTributoItauBradesco, "FINALIDADE_DOC",
     {{"22", "Pagamento de Tributos"}, {"90", "Pagamento Benefícios"}, {"98", "Pagamentos Diversos"}}},
    {TListaCodigo::FinalidadeSantander, "FINALIDADE_DOC",
     {{"03", "Bloqueto Eletrônico"}, {"10", "Pagamento Dividendos"}, {"14", "Consulta de Tributos a Pagar"},
      {"20", "Pagamento Fornecedor"}, {"22", "Pagamento de Contas, Tributos e Impostos"}, {"29", "Alegação do Sacado"},
      {"50", "Pagamento Sinistros Segurados"}, {"60", "Pagamento Despesas Viajante em Trânsito"}, {"70", "Pagamento Autorizado"},
      {"75", "Pagamento Credenciados"}, {"80", "Pagamento Representantes/Vendedores "}, {"90", "Pagamento Benefícios"},
      {"98", "Pagamentos Diversos"}}},
    {TListaCodigo::FinalidadeBradescoCnab240, "FINALIDADE_DOC",
     {{"01", " Crédito em Conta"}, {"02", "Pagamento de Aluguel/Condomínio"}, {"03", "Pagamento de Duplicata/Títulos"},
      {"04", "Pagamento de Dividendos"}, {"05", "Pagamento de Mensalidade Escolar"}, {"06", "Pagamento de Salários"},
      {"07", "Pagamento a Fornecedores"}, {"08", "Operações de Câmbios/Fundos/Bolsa de Valores"},
      {"09", "Repasse de Arrecadação/Pagamento de Tributos"}, {"10", "Transferência Internacional em Real"},
      {"11", "DOC para Poupança"}, {"12", "DOC para Depósito Judicial"}, {"13", "Outros"}, {"16", "Pagamento de bolsa auxílio"},
      {"17", "Remuneração à cooperado"}, {"18", "Pagamento de honorários"},
      {"19", "Pagamento de prebenda (Remuneração a padres e sacerdotes)"}}},
    {TListaCodigo::TipoContaCorrentePoupanca, "TIPO_CONTA", {{"1", "1 - Conta Corrente"}, {"2", "2 - Poupança"}}},
    {TListaCodigo::TipoContaPagforDoc, "TIPO_CONTA",
     {{"01", "Conta Corrente Individual"}, {"02", "Conta Poupança Individual"}, {"03", "Cota Depósito judicial/Dep. consignação Individual"},
      {"11", "Conta Corrente Conjunta"}, {"12", "Conta Poupança Conjunta"}, {"13", "Conta depósito judicial/Dep. consignação conjunta"}}},
    {TListaCodigo::TipoContaPix, "TIPO_CONTA", {{"01", "Conta Corrente"}, {"02", "Conta Pagamento"}, {"03", "Conta Poupança"}}},
    {TListaCodigo::TipoContaSantander, "TIPO_CONTA", {{"CC", "1 - Conta Corrente"}, {"PP", "2 - Poupança"}}},
    {TListaCodigo::TipoDocumentoPagfor, "TIPO_DOCUMENTO",
     {{"01", "01- Nota Fiscal / Fatura"}, {"02", "02 - Fatura"}, {"03", "03 - Nota Fiscal"}, {"04", "04 - Duplicata"}, {"05", "05 - Outros"}}},
    {TListaCodigo::TipoDocumentoSafra, "TIPO_DOCUMENTO",
     {{"DUP", "Duplicata"}, {"NF", "Nota Fiscal"}, {"REC", "Recibo"}, {"NFF", "NFF"}, {"BLQ", "Bloqueto"}, {"OUT", "Outros"},
      {"NP", "Nota Promissória"}}},
    {TListaCodigo::ContribuinteCnpjUm, "TIPO_CONTRIBUINTE",
     {{"1", "CNPJ"}, {"2", "CPF"}, {"3", "NIT / PIS / PASEP"}, {"4", "CEI"}, {"6", "NB"}, {"7", "Nº do Título"}, {"8", "DEBCAD"},
      {"9", "REFERÊNCIA"}}},
    {TListaCodigo::ContribuinteCpfUm, "TIPO_CONTRIBUINTE",
     {{"2", "CNPJ"}, {"1", "CPF"}, {"3", "NIT / PIS / PASEP"}, {"4", "CEI"}, {"6", "NB"}, {"7", "Nº do Título"}, {"8", "DEBCAD"},
      {"9", "REFERÊNCIA"}}},
    {TListaCodigo::ParcelaIpvaReal, "NUMERO_PARCELA_NOTIFICACAO",
     {{"1", "Parcela Única com Desconto"}, {"2", "Parcela Única sem Desconto"}, {"3", "Parcela Nº 1"}, {"4", "Parcela Nº 2"},
      {"5", "Parcela Nº 3"}, {"6", "Parcela Nº 4"}, {"7", "Parcela Nº 5"}, {"8", "Parcela Nº 6"}}},
    {TListaCodigo::ParcelaIpvaItauBradesco, "NUMERO_PARCELA_NOTIFICACAO",
     {{"0", "Pagamento de DPVAT"}, {"1", "Parcela Única com Desconto"}, {"2", "Parcela Única sem Desconto"}, {"3", "Parcela Nº 1"},
      {"4", "Parcela Nº 2"}, {"5", "Parcela Nº 3"}, {"6", "Parcela Nº 4"}, {"7", "Parcela Nº 5"}, {"8", "Parcela Nº 6"}}},
    {TListaCodigo::TipoChavePix, "TIPO_CHAVE", {{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}}},
    {TListaCodigo::TipoChaveBanrisul, "TIPO_CHAVE",
     {{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}, {"05", "Dados Bancários"}}},
    {TListaCodigo::IndicativoDebito, "INDICATIVO_FORMA_PAGAMENTO",
     {{"01", "Débito em Conta Corrente"}, {"02", "Débito Empréstimo/Financiamento"}, {"03", "Débito Cartão de Crédito"}}},
    {TListaCodigo::OcorrenciaSafra, "INDICATIVO_FORMA_PAGAMENTO",
     {{"01", "Inclusão"}, {"02", "Alteração"}, {"03", "Exclusão"}, {"04", "Autorização"}, {"05", "Bloqueio"}, {"06", "Desbloqueio"}}},
    {TListaCodigo::TitularidadePagfor, "CAMPO_LIVRE", {{"C", "C (Outra Titularidade)"}, {"D", "D (Mesma Titularidade)"}}},
    {TListaCodigo::TipoPessoa, "TIPO_PESSOA_FAVORECIDO", {{"F", "Física"}, {"J", "Jurídica"}}},
};

// The converted form of a TListaFixa, without its code, which becomes the map key.
struct TListaPronta {
    QString coluna;
    QList<TItemCodigo> itens;
};

// Converts kListas once, on the first call, and returns the same map afterwards. The map does not
// change after that, so references to its columns and items stay valid until the program ends.
const std::map<TListaCodigo, TListaPronta>& listasProntas()
{
    static const std::map<TListaCodigo, TListaPronta> listas = [] {
        std::map<TListaCodigo, TListaPronta> m;
        for (const TListaFixa& l : kListas) {
            // Column names are plain ASCII, so Latin-1 is enough; the captions below carry accents
            // and must be read as UTF-8.
            TListaPronta p{QString::fromLatin1(l.coluna), {}};
            for (const TItemFixo& i : l.itens)
                p.itens.append({QString::fromUtf8(i.valor), QString::fromUtf8(i.legenda)});
            // emplace does not replace an existing key: if two rows of kListas had the same list
            // code, the second would be ignored without notice.
            m.emplace(l.lista, p);
        }
        return m;
    }();
    return listas;
}

// Common entry for ColunaLista and ItensLista, so both fail in the same way for a list that has no
// table.
const TListaPronta& listaPronta(TListaCodigo lista)
{
    const auto& m = listasProntas();
    const auto i = m.find(lista);
    // Reached when a TListaCodigo value has no row in kListas. A new list code therefore needs its
    // table there before a row of kUsos refers to it, because ListaDaFolha asks for the column of
    // the rows it examines.
    if (i == m.end())
        throw Exception(QStringLiteral("Lista de códigos da modalidade de pagamento desconhecida."));
    return i->second;
}

using A = TAbaModalidade;
using F = TFolhaModalidade;
using L = TListaCodigo;

// Which sheet offers which list; person types are on every tab and not repeated here.
const QList<TUsoLista> kUsos = {
    {A::HSBC, F::Credito, L::CompensacaoDocTed},
    {A::Brasil, F::Credito, L::CompensacaoDocTed},
    {A::Real, F::Credito, L::CompensacaoDocTed},
    {A::Sicoob, F::Credito, L::CompensacaoDocTed},
    {A::Sofisa, F::Credito, L::CompensacaoDocTed},
    {A::Sicredi, F::Credito, L::CompensacaoDocTed},
    {A::Unibanco, F::Credito, L::CompensacaoUnibanco},
    {A::Santander, F::Credito, L::CompensacaoSantander},
    {A::Banrisul, F::Credito, L::CompensacaoBanrisul},
    {A::Safra, F::Credito, L::CompensacaoSafra},
    {A::Bradesco, F::DocTed, L::FinalidadePagforDoc},
    {A::HSBC, F::Credito, L::FinalidadeHsbc},
    {A::Brasil, F::Credito, L::FinalidadeBrasilCredito},
    {A::Brasil, F::Titulo, L::FinalidadeTributo},
    {A::Brasil, F::Tributo, L::FinalidadeTributo},
    {A::Real, F::Titulo, L::FinalidadeTributo},
    {A::Real, F::Tributo, L::FinalidadeTributo},
    {A::Unibanco, F::Tributo, L::FinalidadeTributo},
    {A::Santander, F::Tributo, L::FinalidadeTributo},
    {A::Real, F::Credito, L::FinalidadeRealCredito},
    {A::Unibanco, F::Credito, L::FinalidadeUnibancoCredito},
    {A::Itau, F::Credito, L::FinalidadeItauCredito},
    {A::Itau, F::Pix, L::FinalidadeItauCredito},
    {A::Itau, F::Titulo, L::FinalidadeTituloItauBradesco},
    {A::BradescoCnab240, F::Titulo, L::FinalidadeTituloItauBradesco},
    {A::Itau, F::Tributo, L::FinalidadeTributoItauBradesco},
    {A::BradescoCnab240, F::Tributo, L::FinalidadeTributoItauBradesco},
    {A::Santander, F::Credito, L::FinalidadeSantander},
    {A::Santander, F::Titulo, L::FinalidadeSantander},
    {A::BradescoCnab240, F::Credito, L::FinalidadeBradescoCnab240},
    {A::BradescoCnab240, F::Pix, L::FinalidadeBradescoCnab240},
    {A::Sofisa, F::Pix, L::FinalidadeBradescoCnab240},
    {A::Bradesco, F::Credito, L::TipoContaCorrentePoupanca},
    {A::Bradesco, F::Dda, L::TipoContaCorrentePoupanca},
    {A::HSBC, F::Credito, L::TipoContaCorrentePoupanca},
    {A::Bradesco, F::DocTed, L::TipoContaPagforDoc},
    {A::Itau, F::Pix, L::TipoContaPix},
    {A::BradescoCnab240, F::Pix, L::TipoContaPix},
    {A::Sofisa, F::Pix, L::TipoContaPix},
    {A::Banrisul, F::Credito, L::TipoContaPix},
    {A::Santander, F::Credito, L::TipoContaSantander},
    {A::Bradesco, F::Credito, L::TipoDocumentoPagfor},
    {A::Bradesco, F::Dda, L::TipoDocumentoPagfor},
    {A::Safra, F::Credito, L::TipoDocumentoSafra},
    {A::Safra, F::Titulo, L::TipoDocumentoSafra},
    {A::Brasil, F::Tributo, L::ContribuinteCnpjUm},
    {A::Real, F::Tributo, L::ContribuinteCnpjUm},
    {A::Real, F::Ipva, L::ContribuinteCnpjUm},
    {A::Itau, F::Ipva, L::ContribuinteCnpjUm},
    {A::Santander, F::Ipva, L::ContribuinteCnpjUm},
    {A::BradescoCnab240, F::Tributo, L::ContribuinteCnpjUm},
    {A::BradescoCnab240, F::Ipva, L::ContribuinteCnpjUm},
    {A::Unibanco, F::Tributo, L::ContribuinteCpfUm},
    {A::Itau, F::Tributo, L::ContribuinteCpfUm},
    {A::Santander, F::Tributo, L::ContribuinteCpfUm},
    {A::Sicoob, F::Tributo, L::ContribuinteCpfUm},
    {A::Sofisa, F::Tributo, L::ContribuinteCpfUm},
    {A::Banrisul, F::Tributo, L::ContribuinteCpfUm},
    {A::Sicredi, F::Tributo, L::ContribuinteCpfUm},
    {A::Real, F::Ipva, L::ParcelaIpvaReal},
    {A::Itau, F::Ipva, L::ParcelaIpvaItauBradesco},
    {A::BradescoCnab240, F::Ipva, L::ParcelaIpvaItauBradesco},
    {A::Itau, F::Pix, L::TipoChavePix},
    {A::BradescoCnab240, F::Pix, L::TipoChavePix},
    {A::Sofisa, F::Pix, L::TipoChavePix},
    {A::Banrisul, F::Credito, L::TipoChaveBanrisul},
    {A::Sicoob, F::Credito, L::IndicativoDebito},
    {A::Sofisa, F::Credito, L::IndicativoDebito},
    {A::Safra, F::Credito, L::OcorrenciaSafra},
    {A::Safra, F::Titulo, L::OcorrenciaSafra},
    {A::Bradesco, F::DocTed, L::TitularidadePagfor},
};

// Text first and code second, the reverse of TItemFixo. Both members are plain strings, so a
// swapped pair would compile and show the code as the caption.
struct TFormaFixa {
    const char* texto;
    const char* codigo;
};

// The Pag-For rules look at the codes 01 and 07, so the order here only has to agree with the
// index the caller passes as the chosen entry.
const std::initializer_list<TFormaFixa> kFormasBradesco = {
    {"Crédito Conta Corrente", "01"}, {"Cheque OP - Ordem Pagamento", "02"}, {"DOC - Documento Ordem de Crédito", "03"},
    {"Crédito Conta Corrente Real Time", "05"}, {"TED CIP", "07"}, {"TED STR", "08"},
    {"Título de Terceiro (Boleto Bancário)", "31"}, {"Rastreamento de Titulo (DDA)", "30"}};
// hsbc() switches on these positions, which do not follow the codes: position 5 is code 34, while
// 6 and 7 are codes 30 and 31. The blank last entry has an empty code, which AplicaFormaLancamento
// takes as a choice that changes nothing.
const std::initializer_list<TFormaFixa> kFormasHsbc = {
    {"Crédito Conta Corrente", "01"}, {"Crédito Administrativo", "02"}, {"DOC - Documento de Crédito", "03"},
    {"Crédito em Conta Poupança", "05"}, {"Emissão de Cheque Salário", "07"}, {"Arrecadação de Tributos Federais", "34"},
    {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30"}, {"Liquidação de Títulos em Carteira em outros Bancos", "31"},
    {" ", ""}};
// AplicaFormaLancamento has no field rules for this tab, so it takes just the code and the text
// from here.
const std::initializer_list<TFormaFixa> kFormasBrasil = {
    {"Crédito em Conta Corrente", "01"}, {"Crédito Administrativo", "02"}, {"DOC/TED - Documento de Crédito", "03"},
    {"Cartão Salário", "04"}, {"Crédito em Conta Poupança", "05"}, {"OP à disposição", "10"},
    {"Liquidação de Títulos do próprio Banco", "30"}, {"Pagamento de Títulos de outros Bancos", "31"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"}, {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"}, {"Tributo - DARF Simples", "18"}, {"Tributo - DARJ", "21"},
    {"Tributo - GARE-SP ICMS", "22"}, {"Tributo - GARE-SP DR", "23"}, {"Tributo - GARE-SP ITCMD", "24"}};
// real() depends on these positions, for example 4 for code 11 and 5 to 14 for codes 16 to 27. An
// entry inserted in the middle would shift the later ones onto the wrong rules; one added at the
// end does not.
const std::initializer_list<TFormaFixa> kFormasReal = {
    {"Crédito em Conta Corrente", "01"}, {"Cheque Pagamento / Administrativo", "02"}, {"DOC / TED", "03"},
    {"Recibo (OP à Disposição)", "10"}, {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"}, {"Tributo - GPS (Guia da Previdência Social)", "17"}, {"Tributo - DARF Simples", "18"},
    {"Pagamento com Autenticação", "20"}, {"Tributo - GARE SP ICMS", "22"}, {"Tributo - GARE SP DR", "23"},
    {"Tributo - GARE SP ITCMD", "24"}, {"Tributo - IPVA SP", "25"}, {"Tributo - Licenciamento SP", "26"},
    {"Tributo - DPVAT SP", "27"}, {"Liquidação de Títulos do Próprio Banco", "30"}, {"Pagamento de Títulos de Outros Bancos", "31"},
    {"TED - Outra Titularidade", "41"}, {"TED - Mesma Titularidade", "43"}};
// The taxes, codes 05 to 07, stand last on purpose of the position rules: unibanco() removes the
// taxpayer for positions 0 to 5 and sets one for 6 to 8. Sorting by code would break that split.
const std::initializer_list<TFormaFixa> kFormasUnibanco = {
    {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01"}, {"Crédito em Conta Corrente do Unibanco", "02"},
    {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03"}, {"Ordem Pagamento/Cheque Administrativo", "04"},
    {"Liquidação de Títulos do Próprio Banco", "30"}, {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Tributo - DARF Simples", "05"}, {"Tributo - DARF Normal", "06"}, {"Tributo - GPS (Guia da Previdência Social)", "07"}};
// These codes have three digits and are compared as text, so the leading zero counts. Position 2,
// code 073, is the one for which citibank() keeps the branch.
const std::initializer_list<TFormaFixa> kFormasCitibank = {
    {"DOC COMPE", "071"}, {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072"},
    {"Cheque administrativo", "073"}, {"Pagamento de título bancário (Ficha de Compensação)", "081"}, {"TED (novo)", "083"}};
// The order is not by code, with PIX (45 and 47) at the end. itau() tests codes instead of
// positions, so entries can move without changing its rules.
const std::initializer_list<TFormaFixa> kFormasItau = {
    {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"}, {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02"}, {"DOC \"C\"", "03"},
    {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"}, {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"}, {"DOC \"D\"", "07"},
    {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10"}, {"PAGAMENTO DE CONCESSIONÁRIAS", "13"}, {"DARF NORMAL", "16"},
    {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"}, {"DARF SIMPLES", "18"}, {"IPTU", "19"}, {"GARE - SP ICMS", "22"}, {"IPVA", "25"},
    {"DPVAT", "27"}, {"GR-PR - COM CÓDIGO DE BARRAS", "28"}, {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"}, {"TED - OUTRO TITULAR", "41"}, {"TED - MESMO TITULAR", "43"},
    {"CARTÃO SALÁRIO", "60"}, {"PIX TRANSFERÊNCIA", "45"}, {"PIX QR-CODE", "47"}};
// santander() relies on positions 0, 1 and 3 for its presets, and on 0 to 3 and 8 for the forms
// that accept the title's observation. Position 8 is code 20.
const std::initializer_list<TFormaFixa> kFormasSantander = {
    {"Crédito em Conta Corrente", "01"}, {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03"},
    {"Crédito em Conta Poupança", "05"}, {"Ordem de Pagamento/Recibo", "10"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"}, {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"}, {"Tributo - DARF Simples", "18"}, {"Caixa \"Autenticação\"", "20"},
    {"Tributo - GARE SP ICMS", "22"}, {"Tributo - GARE SP DR", "23"}, {"Tributo - GARE SP ITCMD", "24"},
    {"Tributo - IPVA SP, RS e MG", "25"}, {"Tributo - LICENCIAMENTO SP, RS e MG", "26"}, {"Tributo - DPVAT SP, RS e MG", "27"},
    {"Liquidação de Títulos do Próprio Banco", "30"}, {"Liquidação de Títulos outros Bancos", "31"},
    {"Ordem de Crédito por Teleprocessamento - OCT", "35"}};
// Sorted; the trailing blanks and tabs belong to the stored texts.
const std::initializer_list<TFormaFixa> kFormasBradescoCnab240 = {
    {"Cadastro de favorecidos \t", "99"}, {"Cartão Salário\t", "04"}, {"Cheque Pagamento / Administrativo\t", "02"},
    {"Crédito em Conta Corrente\t", "01"}, {"Crédito em Conta Poupança\t", "05"}, {"Débito em Conta Corrente\t", "50"},
    {"Depósito Judicial em Conta Corrente\t", "71"}, {"Depósito Judicial em Poupança\t", "72"}, {"DOC/TED\t", "03"},
    {"Extrato de Conta Corrente\t", "40"}, {"Extrato de Conta Investimento\t", "73"}, {"Extrato para Gestão de Caixa\t", "70"},
    {"Liquidação de Títulos do Próprio Banco", "30"}, {"OP à Disposição\t", "10"}, {"Pagamento com Autenticação\t", "20"},
    {"Pagamento de Contas e Tributos com Código de Barras\t", "11"}, {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Pix QR-CODE", "47"}, {"Pix Transferência", "45"}, {"TED - Mesma Titularidade \t", "43"}, {"TED - Outra Titularidade \t", "41"},
    {"TED para Transferência de Conta Investimento\t", "44"}, {"Tributo - DARF Normal\t", "16"}, {"Tributo - DARF Simples\t", "18"},
    {"Tributo - DARJ\t", "21"}, {"Tributo - DPVAT\t", "27"}, {"Tributo - GARE-SP DR\t", "23"}, {"Tributo - GARE-SP ICMS\t", "22"},
    {"Tributo - GARE-SP ITCMD\t", "24"}, {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
    {"Tributo - IPTU - Prefeituras\t", "19"}, {"Tributo - IPVA\t", "25"}, {"Tributo - Licenciamento\t", "26"}};

// Copies the texts unchanged, trailing blanks and tabs included, because IndiceFormaLancamento
// compares them exactly.
QList<TFormaLancamento> formas(std::initializer_list<TFormaFixa> fixas)
{
    QList<TFormaLancamento> l;
    for (const TFormaFixa& f : fixas)
        l.append({QString::fromUtf8(f.texto), QString::fromUtf8(f.codigo)});
    return l;
}

// Built during static initialisation, unlike the code lists, which wait for their first use. Code
// running in another file's static initialisers cannot count on it being filled. The rows are in
// ascending order of code.
const QList<TCodigoPagamentoInss> kInss = [] {
    // The type digit follows the identifier in the description: 1 DEBCAD, 2 reference, 3 CNPJ, 6
    // CEI, 7 NIT/PIS/PASEP, 8 NB, 9 collection title number. This numbering is separate from
    // TIPO_CONTRIBUINTE, where 3 is the NIT and 6 the NB, so values must not be carried from one
    // to the other.
    const struct { int codigo; const char* tipo; const char* descricao; } fixos[] = {
    {1007, "7", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1104, "7", "Contribuinte Individual - Recolhimento Trimestral NIT/PIS/PASEP"},
    {1120, "7", "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45 % (Lei n.º 9.876/99) - NIT/PIS/PASEP"},
    {1147, "7", "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45 % (Lei n.º 9.876/99) - NIT/PIS/PASEP"},
    {1201, "1", "GRC Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {1406, "7", "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1457, "7", "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1503, "7", "Segurado Especial - Recolhimento Mensal NIT/PIS/PASEP"},
    {1554, "7", "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1600, "7", "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1651, "7", "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1708, "7", "Reclamatória Trabalhista - NIT/PIS/PASEP"},
    {2003, "3", "Empresas Optantes pelo Simples CNPJ"},
    {2011, "3", "Empresas Optante pelo Simples - CNPJ - Recolhimento sobre aquisição de produto rural do Produtor Rural Pessoa Física"},
    {2020, "3", "Empresas Optante pelo Simples - CNPJ - Recolhimento sobre contratação de Transportador Rodoviário Autônomo"},
    {2100, "3", "Empresas em Geral CNPJ"},
    {2119, "3", "Empresas em Geral CNPJ - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {2208, "6", "Empresas em Geral CEI"},
    {2216, "6", "Empresas em Geral CEI - Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {2305, "3", "Entidades Filantrópicas com Isenção Total ou Parcial CNPJ"},
    {2321, "6", "Entidades Filantrópicas com Isenção Total ou Parcial CEI"},
    {2402, "3", "Órgãos do Poder Público CNPJ"},
    {2429, "6", "Órgãos do Poder Público CEI"},
    {2437, "3", "Órgãos do Poder Público - CNPJ Recolhimento sobre aquisição de produto rural do Produtor Rural Pessoa Física"},
    {2445, "3", "Órgãos do Poder Público - CNPJ Recolhimento sobre  contratação de Transporte Rodoviário Autônomo"},
    {2500, "3", "Recolhimento sobre a Receita Bruta de Espetáculos Desportivos e Contratos de Patrocínio CNPJ"},
    {2607, "3", "Recolhimento sobre a Comercialização de Produto Rural CNPJ"},
    {2615, "3", "Recolhimento sobre a Comercialização de Produto Rural - CNPJ- exclusivo para Outras Entidades (SENAR)"},
    {2631, "3", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ"},
    {2640, "3", "Contribuição retida sobre NF/Fatura da Prestadora de Serviço - CNPJ (Uso exclusivo do Órgão do Poder Público - Administração direta, Autarquia e Fundação Federal, Estadual, do Distrito Federal ou Municipal, contratante do serviço)."},
    {2658, "6", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CEI"},
    {2682, "6", "Contribuição retida sobre NF/Fatura da Prestadora de Serviço - CEI (Uso exclusivo do Órgão do Poder Público - Administração Direta, Autarquia e Fundação Federal, Estadual, do Distrito Federal ou Municipal, contratante do serviço)"},
    {2704, "6", "Recolhimento sobre a Comercialização de Produto Rural CEI"},
    {2712, "6", "Recolhimento sobre a Comercialização de Produto Rural CEI - exclusivo para Outras Entidades (SENAR)"},
    {2801, "6", "Reclamatória Trabalhista CEI"},
    {2810, "6", "Reclamatória Trabalhista CEI Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {2909, "3", "Reclamatória Trabalhista CNPJ"},
    {2917, "3", "Reclamatória Trabalhista - CNPJ Recolhimento exclusivo para Outras Entidades (SESC, SESI, SENAI, etc.)"},
    {3000, "3", "ACAL CNPJ"},
    {3107, "6", "ACAL CEI"},
    {3204, "1", "GRC Contribuição de Empresa Normal DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {4006, "1", "Pagamento de Débito DEBCAD (Preenchimento exclusivo pelo INSS)"},
    {4103, "3", "Pagamento de Débito CNPJ (Preenchimento exclusivo pelo INSS)"},
    {4200, "9", "Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)"},
    {4308, "9", "Pagamento de Parcelamento Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)"},
    {4316, "3", "Pagamento de Parcelamento de Clube de Futebol - CNPJ (5% da Receita Bruta destinada ao Clube de Futebol) - Art 2a da Lei no. 8.641/1993"},
    {5037, "3", "Recuperação de Despesas de Exercícios Anteriores - CNPJ (Preenchimento exclusivo pelo INSS e Pagamento no SIAFI)"},
    {5045, "3", "Remessa da Secretaria do Tesouro Nacional - STN - das contribuições previdenciárias reativas aos SIMPLES - CNPJ (uso exclusivo da SIAFI)"},
    {5053, "3", "Custas Judiciais - Sucumbência - CNPJ (Preenchimento exclusivo pelo INSS e Pagamento no SIAFI)"},
    {5061, "3", "Repasse da Secretaria do Tesouro Nacional - STN - das receitas provenientes da CPMF relativas aos recolhimento de contribuições previdênciárias - CNPJ (uso exclusivo no SIAFI)"},
    {5088, "3", "Contribuição da Rede Hospitalar repassada pelo Fundo Nacional de Saúde - CNPJ (uso exclusivo no SIAFI)"},
    {5096, "3", "Multas Contratuais - CNPJ ( preenchimento exclusivo pelo INSS e Pagamento no SIAFI)"},
    {5100, "3", "REFIS - Repasse de contribuições previdênciárias efetuado pelo STN de parcela sobre faturamento - CNPJ - uso exclusivo no SIAFI"},
    {5118, "3", "REFIS - Repasse de contribuições previdênciárias efetuado pela STN de parcela fixa - CNPJ - uso exclusivo no SIAFI"},
    {5126, "3", "FIES - Repasse de contribuições previdênciárias efetuado pela STN referente à conversão de títulos - CNPJ - Uso exclusivo no SIAFI"},
    {5134, "3", "CDP - Repasse  de contribuições previdênciárias efetuado pela STN referente à conversão de títulos - CNPJ - Uso exclusivo no SIAFI"},
    {6009, "2", "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)"},
    {6106, "2", "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)"},
    {6203, "2", "Recebimento de Crédito ou de Dívida Ativa - Ação Judicial Referência"},
    {6300, "2", "Pagamento de Dívida Ativa, Cobrança Amigável -  Referência (Preenchimento exclusivo pelo INSS)"},
    {6408, "3", "Conversão em Receita de Depósito Judicial - casos anteriores à Lei n° 9.703/98 CNPJ"},
    {6432, "6", "Conversão em Receita de Depósito Judicial - casos anteriores à Lei n° 9.703/98 CEI"},
    {6440, "1", "Conversão em Receita de Depósito Judicial - casos anteriores à Lei No 9.703 -98 DEBCAD"},
    {6459, "8", "Conversão em Receita de Depósito Judicial - casos anteriores à Lei No 9.703 -98 NB"},
    {6467, "7", "Conversão em Receita de Depósito Judicial - casos anteriores à Lei No 9.703 -98 NIT/PIS/PASEP"},
    {8001, "2", "Financiamento Imobiliário - Referência (Preenchimento exclusivo pelo INSS)"},
    {8109, "2", "Aluguéis - Referência (Preenchimento exclusivo pelo INSS)"},
    {8133, "2", "Condomínio a Título de Reembolso - Referência (Preenchimento exclusivo pelo INSS)"},
    {8141, "2", "Parcelamento de Financiamento Imobiliário - Referência (Preenchimento exclusivo pelo INSS)"},
    {8150, "2", "Parcelamento de Aluguéis - Referência (Preenchimento exclusivo pelo INSS)"},
    {8168, "2", "Taxa de Ocupação - Referência (Preenchimento exclusivo pelo INSS)"},
    {8176, "2", "Impostos e Taxas a Título de Reembolso - Referência (Preenchimento exclusivo pelo INSS)"},
    {8206, "2", "Alienação de Bens Imóveis - Referência (Preenchimento exclusivo pelo INSS)"},
    {8257, "2", "Alienação de Bens Móveis - Referência (Preenchimento exclusivo pelo INSS)"},
    {9008, "8", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)"},
    {9016, "8", "Devolução de pagamento de benefício referente a depósito judicial efetuado pelo INSS - NB (preenchimento exclusivo pelo INSS)"},
    };
    QList<TCodigoPagamentoInss> l;
    // The digit is ASCII and the description is accented UTF-8, hence the two conversions.
    for (const auto& f : fixos)
        l.append({f.codigo, QString::fromLatin1(f.tipo), QString::fromUtf8(f.descricao)});
    return l;
}();

// Makes an SQL text literal by doubling inner quotes and adding the outer ones: D'Oeste becomes
// 'D''Oeste'. The explicit QString copy is needed because replace changes its object and the
// parameter is const.
QString literalSqlModalidade(const QString& texto) { return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\''; }

}  // namespace

// Gives the bank number of a tab; AbaDoBanco searches through it for the reverse. Both Bradesco
// tabs share 237, so the number alone does not identify a tab.
int BancoDaAba(TAbaModalidade aba)
{
    // Having no default label lets the compiler warn when a new tab is not handled.
    switch (aba) {
    case A::Bradesco:
    case A::BradescoCnab240: return 237;
    case A::HSBC: return 399;
    case A::Brasil: return 1;
    case A::Real: return 356;
    case A::Unibanco: return 409;
    case A::Citibank: return 745;
    case A::Itau: return 341;
    case A::Santander: return 33;
    case A::Sicoob: return 756;
    case A::Sofisa: return 637;
    case A::Banrisul: return 41;
    case A::Safra: return 422;
    case A::Sicredi: return 748;
    }
    // A tab without a case would get 0, and AbaDoBanco would then find that tab for bank 0 instead
    // of finding none.
    return 0;
}

// Finds the tab that handles a bank, or nothing when the bank has none. RotaLeitorCodBar turns
// that empty result into the Nenhuma route.
std::optional<TAbaModalidade> AbaDoBanco(int banco, const QString& leiautePagfor)
{
    // Decided before the scan, which would stop at whichever Bradesco tab comes first. The
    // comparison is exact: "CNAB 240" selects the CNAB tab, and any other text, including an empty
    // one or "cnab 240", selects Pag-For.
    if (banco == 237)
        return leiautePagfor == u"CNAB 240" ? A::BradescoCnab240 : A::Bradesco;
    // Relies on the tab values running without gaps from 0 to QuantidadeAbasModalidade - 1. A tab
    // numbered outside that range would not be found.
    for (int i = 0; i < QuantidadeAbasModalidade; ++i) {
        const auto aba = TAbaModalidade(i);
        if (BancoDaAba(aba) == banco)
            return aba;
    }
    return std::nullopt;
}

// Both Bradesco tabs have the same caption, so it serves for display and cannot be turned back
// into a tab. A value without a case gives an empty string.
QString LegendaAba(TAbaModalidade aba)
{
    switch (aba) {
    case A::Bradesco:
    case A::BradescoCnab240: return QStringLiteral("Bradesco");
    case A::HSBC: return QStringLiteral("HSBC");
    case A::Brasil: return QStringLiteral("Banco do Brasil");
    case A::Real: return QStringLiteral("Banco Real");
    case A::Unibanco: return QStringLiteral("Unibanco");
    case A::Citibank: return QStringLiteral("CitiBank");
    case A::Itau: return QStringLiteral("Itaú");
    case A::Santander: return QStringLiteral("Santander");
    case A::Sicoob: return QStringLiteral("SICOOB");
    case A::Sofisa: return QStringLiteral("Sofisa");
    case A::Banrisul: return QStringLiteral("Banrisul");
    case A::Safra: return QStringLiteral("Safra");
    case A::Sicredi: return QStringLiteral("Sicredi");
    }
    return QString();
}

// Throws when the list has no table, as listaPronta does.
QString ColunaLista(TListaCodigo lista) { return listaPronta(lista).coluna; }

// The reference points into the static map, so callers may keep it; a list without a table throws
// instead of giving an empty result.
const QList<TItemCodigo>& ItensLista(TListaCodigo lista) { return listaPronta(lista).itens; }

// Position of a stored value in its list, or -1. The comparison is on text, so leading zeros
// matter: "1" is found in TipoContaCorrentePoupanca, but not in TipoContaPix, whose values are
// "01" to "03".
int IndiceCodigo(TListaCodigo lista, const QString& valor)
{
    const QList<TItemCodigo>& itens = ItensLista(lista);
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].Valor == valor)
            return i;
    return -1;
}

// Several sheets can share one list, so a changed item shows up in all of them: CompensacaoDocTed,
// for instance, serves the credit sheets of six banks.
const QList<TUsoLista>& UsosListas() { return kUsos; }

// Finds the list behind one column of one sheet. For Itaú's PIX sheet, TIPO_CONTA gives
// TipoContaPix and FINALIDADE_DOC gives FinalidadeItauCredito. TipoPessoa has no row in kUsos, so
// asking for TIPO_PESSOA_FAVORECIDO finds nothing.
std::optional<TListaCodigo> ListaDaFolha(TAbaModalidade aba, TFolhaModalidade folha, const QString& coluna)
{
    // The column is not stored in kUsos but read from the list itself. A sheet can have several
    // lists as long as their columns differ; with two for the same column, the first row would
    // win.
    for (const TUsoLista& u : kUsos)
        if (u.Aba == aba && u.Folha == folha && ColunaLista(u.Lista) == coluna)
            return u.Lista;
    return std::nullopt;
}

// Chooses the taxpayer numbering for a form of payment. The result can change within one tab: on
// Itaú, code 25 gives ContribuinteCnpjUm and code 16 gives ContribuinteCpfUm, so "1" means CNPJ in
// one and CPF in the other.
std::optional<TListaCodigo> ListaContribuinte(TAbaModalidade aba, const QString& modalidade)
{
    // The vehicle taxes (IPVA, licensing, DPVAT) are on the IPVA sheet; any other code on the tax sheet.
    static const QStringList ipva = {QStringLiteral("25"), QStringLiteral("26"), QStringLiteral("27")};
    const F folha = ipva.contains(modalidade) ? F::Ipva : F::Tributo;
    // Not every tab has a taxpayer list on an IPVA sheet. Unibanco with code 25 finds none here
    // and falls through to its tax sheet's ContribuinteCpfUm.
    if (auto l = ListaDaFolha(aba, folha, QStringLiteral("TIPO_CONTRIBUINTE")))
        return l;
    // For a code outside the vehicle taxes this repeats the search that just failed and gives the
    // same empty result, as happens for HSBC, which has no taxpayer list.
    return ListaDaFolha(aba, F::Tributo, QStringLiteral("TIPO_CONTRIBUINTE"));
}

// Converts a taxpayer type between two numberings by way of the caption. From ContribuinteCnpjUm
// to ContribuinteCpfUm, "1" has the caption CNPJ, which is "2" in the target, while "3" stays "3".
// Applying it twice in the same direction would swap the value back, so it has to run once per
// change of list.
QString TraduzContribuinte(const QString& valor, TListaCodigo de, TListaCodigo para)
{
    // Besides saving the search, this returns the value as it is even if it is not in the list.
    if (de == para)
        return valor;
    const int i = IndiceCodigo(de, valor);
    // An empty or unknown value passes through unchanged instead of being replaced by a guess.
    if (i < 0)
        return valor;
    // The same caption in the other list.
    const QString legenda = ItensLista(de)[i].Legenda;
    // Works because both lists spell their captions identically. Correcting a caption in just one
    // of them would break the match and leave the old number in place.
    for (const TItemCodigo& item : ItensLista(para))
        if (item.Legenda == legenda)
            return item.Valor;
    // Reached when the target list lacks the caption; the caller gets the original value and no
    // sign that it was not converted.
    return valor;
}

// Returns a tab's forms of payment in table order. That order defines the entry index taken by
// AplicaFormaLancamento and returned by the two index lookups.
const QList<TFormaLancamento>& FormasLancamento(TAbaModalidade aba)
{
    // Shared by the tabs without a fixed list (Sicoob, Sofisa, Banrisul, Safra and Sicredi), so
    // callers can loop over the result without a special case.
    static const QList<TFormaLancamento> vazia;
    // All the lists are converted together on the first call and kept. A new tab with a fixed list
    // needs its pair here, or it is treated as having none.
    static const QHash<int, QList<TFormaLancamento>> todas = {
        {int(A::Bradesco), formas(kFormasBradesco)},   {int(A::HSBC), formas(kFormasHsbc)},
        {int(A::Brasil), formas(kFormasBrasil)},       {int(A::Real), formas(kFormasReal)},
        {int(A::Unibanco), formas(kFormasUnibanco)},   {int(A::Citibank), formas(kFormasCitibank)},
        {int(A::Itau), formas(kFormasItau)},           {int(A::Santander), formas(kFormasSantander)},
        {int(A::BradescoCnab240), formas(kFormasBradescoCnab240)}};
    const auto i = todas.constFind(int(aba));
    // Both operands are const lvalues of the same type, so the returned reference is bound to a
    // static list and not to a temporary copy.
    return i == todas.constEnd() ? vazia : *i;
}

// Looks an entry up by its exact text. In the Bradesco CNAB 240 list "DOC/TED" ends in a tab, so a
// description that lost it gives -1; IndiceFormaPorCodigo compares the code and does not have that
// limit.
int IndiceFormaLancamento(TAbaModalidade aba, const QString& descricao)
{
    const QList<TFormaLancamento>& f = FormasLancamento(aba);
    for (int i = 0; i < f.size(); ++i)
        if (f[i].Texto == descricao)
            return i;
    return -1;
}

// The same rows that SqlTipoDocUnb turns into a query, here in order of code.
const QList<TCodigoPagamentoInss>& CodigosPagamentoInss() { return kInss; }

// Builds a query that yields the INSS codes as rows without needing a table: one SELECT from dual
// per code, joined by UNION ALL. Code 1104, for example, becomes a row with the number 1104, its
// description as a quoted literal and '7'.
QString SqlTipoDocUnb()
{
    QStringList linhas;
    // The number is filled in first, and the two texts then go in together. The two-argument arg
    // replaces both markers in one pass, so a percent sign within a description, such as "45 %",
    // is not read as a marker.
    for (const TCodigoPagamentoInss& c : kInss)
        linhas << QStringLiteral("SELECT %1 \"Código\", %2 \"Descrição\", %3 \"Tipo documento\" FROM dual")
                      .arg(c.Codigo)
                      .arg(literalSqlModalidade(c.Descricao), literalSqlModalidade(c.TipoDocumento));
    // The outer SELECT lets the sort apply to the whole union. The quoted name must match the
    // alias in the rows exactly, since quoted identifiers are case-sensitive. The types are text
    // and the order of codes within one type is not fixed.
    return QStringLiteral("/*PRG #6018 */ SELECT * FROM (") + linhas.join(QStringLiteral(" UNION ALL "))
         + QStringLiteral(") ORDER BY \"Tipo documento\"");
}

// The codes are text because their leading zeros count: 001 is not 1. They are not consecutive, so
// a position in this list cannot stand in for a code.
const QList<TFilialCitibank>& FiliaisCitibank()
{
    static const QList<TFilialCitibank> filiais = {
        {QStringLiteral("001"), QStringLiteral("SÃO PAULO")},      {QStringLiteral("003"), QStringLiteral("RIO DE JANEIRO")},
        {QStringLiteral("004"), QStringLiteral("CAMPINAS")},       {QStringLiteral("006"), QStringLiteral("RECIFE")},
        {QStringLiteral("007"), QStringLiteral("SALVADOR")},       {QStringLiteral("008"), QStringLiteral("BRASILIA")},
        {QStringLiteral("009"), QStringLiteral("BELO HORIZONTE")}, {QStringLiteral("010"), QStringLiteral("CURITUBA")},
        {QStringLiteral("011"), QStringLiteral("PORTO ALEGRE")},   {QStringLiteral("016"), QStringLiteral("RIBEIRÃO PRETO")},
        {QStringLiteral("021"), QStringLiteral("CAMPO GRANDE")}};
    return filiais;
}

// The same union technique as SqlTipoDocUnb, over the branch list. Quoting the codes keeps "001"
// from becoming the number 1. There is no ORDER BY, so code that needs a certain order of branches
// should take FiliaisCitibank instead.
QString SqlFilialCitiBank()
{
    QStringList linhas;
    for (const TFilialCitibank& f : FiliaisCitibank())
        linhas << QStringLiteral("SELECT %1 \"Código\", %2 \"Filial\" FROM dual").arg(literalSqlModalidade(f.Codigo), literalSqlModalidade(f.Filial));
    return QStringLiteral("/*PRG #6018 */ ") + linhas.join(QStringLiteral(" UNION ALL "));
}
