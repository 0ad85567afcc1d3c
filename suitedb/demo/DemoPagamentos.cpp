/*
 * Builds three electronic payments with all they depend on: banks, company accounts, suppliers,
 * and payables with their modality rows. The load removes the previous demo rows, inserts the
 * master data, and then writes each payment's header before its items. insereTitulo turns one
 * Titulo into three linked rows, so the payments are mostly tables of data. Payments 1 and 2 hold
 * consistent items for two banks, and payment 3 holds items that each break one thing. The keys
 * stay below 100, the limit that the deletes and the sequences at the end rely on.
 */
#include "suitedb/demo/DemoPagamentos.h"

#include "suitedb/demo/DemoItemPagamento.h"
#include "suitedb/packages/Packages.h"

#include <QStringList>
#include <QVariantMap>

namespace suitedb {

namespace {

using Linha = LinhaTabela;


// One supplier as text literals. The bank and account fields may be empty and then end up as nulls
// in the row; the other texts are stored as they stand.
struct Fornecedor {
    int codigo;
    const char* razao;
    const char* tipo;
    const char* cgc;
    const char* endereco;
    const char* numero;
    const char* bairro;
    const char* cidade;
    const char* uf;
    const char* cep;
    // A QVariant rather than an int, so that a supplier without a bank, such as 1007, gets a null
    // and not bank 0.
    QVariant banco;
    const char* agencia;
    const char* digitoAgencia;
    const char* conta;
    const char* digitoConta;
};

// A payable with its one modality row; the item of the payment points at both.
struct Titulo {
    // Serves as the key of the title, of its modality row and of the payment's item, so it must be
    // unique across the three payments and stay below 100.
    int id;
    int fornecedor;
    const char* numero;
    const char* emissao;
    const char* vencimento;
    // The amount the payment moves. It is also the title's own VALOR, unless the further title
    // columns bring another one.
    double valor;
    Linha titulo;      // further title columns
    Linha modalidade;  // the modality row's columns
};

// Inserts the title, then its modality row, then the item that names both, so a row is there
// before another refers to it. The payment's header must already have been inserted by the caller.
// bancoModalidade is the bank of the paying account, not the supplier's: 237 for payments from
// account 1 and 745 for those from account 2.
void insereTitulo(TEngine* db, const Titulo& t, int pagamento, int bancoModalidade)
{
    // The original and the current due date start out equal. TIPO_DESCONTO is not among these
    // columns, so a title with a discount has to bring it in its own list.
    Linha titulo = {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), t.id},
                    {QStringLiteral("CODIGO_EMPRESA"), 1},
                    {QStringLiteral("CODIGO_FORNECEDOR"), t.fornecedor},
                    {QStringLiteral("NUMERO_TITULO"), QString::fromUtf8(t.numero)},
                    {QStringLiteral("DATA_EMISSAO"), QString::fromLatin1(t.emissao)},
                    {QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), QString::fromLatin1(t.vencimento)},
                    {QStringLiteral("DATA_VENCIMENTO"), QString::fromLatin1(t.vencimento)},
                    {QStringLiteral("VALOR"), t.valor},
                    {QStringLiteral("CODIGO_INDICE"), 1},
                    {QStringLiteral("ORIGEM"), QStringLiteral("M")},
                    {QStringLiteral("SITUACAO_APROVACAO"), QStringLiteral("A")},
                    {QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral(".")}};
    // Only VALOR may appear in both lists: the title's own value then replaces the base one. Title
    // 2 is stored with 830.45 while its modality row keeps 850.00. Any other column repeated in
    // t.titulo would be in the row twice.
    DemoPagamento::comValorProprio(titulo, t.titulo);
    InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR"), titulo);
    Linha modalidade = {{QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), t.id},
                        {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), t.id},
                        {QStringLiteral("VALOR"), t.valor},
                        {QStringLiteral("CODIGO_BANCO_MODALIDADE"), bancoModalidade},
                        {QStringLiteral("CODIGO_INDICE"), 1}};
    // Plain appending, with no replacement as for the title: a modality list must not repeat a
    // column set above, VALOR included. An empty list is allowed and leaves a modality row without
    // a form of payment, as in title 23.
    modalidade += t.modalidade;
    InsereLinha(db, QStringLiteral("KORVU_FIN.TITULO_PAGAR_MODALIDADE"), modalidade);
    InsereLinha(db, QStringLiteral("KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO"),
           {{QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO"), t.id},
            {QStringLiteral("SEQUENCIAL_PAGAMENTO"), pagamento},
            {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), t.id},
            {QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), t.id}});
}

// Reads UTF-8, which the accented names below need. It is local to this file and separate from
// DemoPagamento::s.
QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

// Not everything cleared here follows the limit of 100. Suppliers go by the range 1001 to 1099,
// banks by their five codes, and LOG_REMESSA_PAGFOR is emptied whole. Items go before their
// payments, titles after their modality rows, and accounts before their banks. A demo row added
// outside these limits would stay and meet itself at the next load.
void LoadDemoPagamentos(TEngine* db)
{
    // The demo's rows (keys below 100) are renewed; other rows stay.
    for (const char* del : {
             "DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO < 100",
             "DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO < 100",
             "DELETE FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO < 100",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR < 100",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR < 100",
             "DELETE FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE < 100",
             "DELETE FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE < 100",
             "DELETE FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR BETWEEN 1001 AND 1099",
             "DELETE FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO IN (1, 33, 237, 341, 745)",
             "DELETE FROM KORVU_FIN.LOG_REMESSA_PAGFOR"})
        ExecStatement(db, QString::fromLatin1(del));

    // The remittance and return fields hold the names of the routines as text, stored with the
    // bank. The return may be empty and is then stored as null.
    struct Banco {
        int codigo;
        const char* nome;
        const char* leiaute;
        const char* remessa;
        const char* retorno;
        const char* ispb;
    };
    const Banco bancos[] = {
        {1, "Banco do Brasil S.A.", "CNAB 240", "ex_gera_pagamento_eletronico_brasil", "ex_processar_retorno_brasil", "00000000"},
        {33, "Banco Santander (Brasil) S.A.", "CNAB 240", "ex_gera_pagamento_eletronico_santander", "ex_processar_retorno_santander", "90400888"},
        {237, "Banco Bradesco S.A.", "CNAB 500", "ex_gera_pagamento_eletronico_bradesco", "ex_processar_retorno_bradesco", "60746948"},
        {341, "Itaú Unibanco S.A.", "CNAB 240", "ex_gera_pagamento_eletronico_itau", "ex_processar_retorno_itau", "60701190"},
        {745, "Banco Citibank S.A.", "CNAB 600", "ex_gera_pagamento_eletronico_citibank", "", "33479023"},
    };
    // The layout versions, the density and the first remittance number are the same for all five
    // banks, whatever their layout. Codes such as the ISPB are kept as text, because a number
    // would lose the leading zeros.
    for (const Banco& b : bancos)
        InsereLinha(db, QStringLiteral("KORVU_FIN.BANCO"),
               {{QStringLiteral("CODIGO_BANCO"), b.codigo},
                {QStringLiteral("NOME"), s(b.nome)},
                {QStringLiteral("LEIAUTE_PAGFOR"), s(b.leiaute)},
                {QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO"), s(b.remessa)},
                {QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO"), *b.retorno ? QVariant(s(b.retorno)) : QVariant()},
                {QStringLiteral("CODIGO_ISPB"), s(b.ispb)},
                {QStringLiteral("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), QStringLiteral("089")},
                {QStringLiteral("VERSAO_LEIAUTE_LOTE_PAGFOR"), QStringLiteral("045")},
                {QStringLiteral("DENSIDADE_GRAVACAO_PAGFOR"), QStringLiteral("01600")},
                {QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"), 1}});

    // The company's accounts: Bradesco and Citibank send payments; Itaú receives a transfer.
    // Their digits are the ones each bank's rule gives (the database refuses others).
    struct Conta {
        // The account's key, which payments, parameters and the transfer use to refer to it. It
        // also decides whether the account gets remittance parameters.
        int seq;
        int banco;
        const char* agencia;
        const char* digitoAgencia;
        // Text, because the leading zeros belong to the account number: 0012345 would become 12345
        // as a number.
        const char* conta;
        const char* digitoConta;
        const char* nome;
        const char* identificacao;
    };
    const Conta contas[] = {
        {1, 237, "1234", "3", "0012345", "5", "Bradesco Pagamentos", "123456"},
        {2, 745, "0001", "0", "12345678", "9", "Citibank Pagamentos", "7654321"},
        {3, 341, "0457", "1", "12345", "3", "Itaú Movimento", "0"},
    };
    for (const Conta& c : contas) {
        InsereLinha(db, QStringLiteral("KORVU_FIN.CONTA_CORRENTE"),
               {{QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), c.seq},
                {QStringLiteral("CODIGO_EMPRESA"), 1},
                {QStringLiteral("CODIGO_BANCO"), c.banco},
                {QStringLiteral("CODIGO_AGENCIA"), s(c.agencia)},
                {QStringLiteral("DIGITO_AGENCIA"), s(c.digitoAgencia)},
                {QStringLiteral("NUMERO_CONTA"), s(c.conta)},
                {QStringLiteral("DIGITO_CONTA"), s(c.digitoConta)},
                {QStringLiteral("NOME"), s(c.nome)},
                {QStringLiteral("CNPJ"), QStringLiteral("11222333000181")},
                {QStringLiteral("IDENTIFICACAO_EMPRESA"), s(c.identificacao)},
                {QStringLiteral("CODIGO_CONVENIO_PAGAMENTO"), QStringLiteral("000123")},
                {QStringLiteral("CONTA_COMPLEMENTAR"), QStringLiteral("0")},
                {QStringLiteral("ATIVA"), 1}});
        // Accounts 1 and 2 pay and need directories and counters for their files. Account 3 only
        // receives the transfer, so it gets no parameter row. The test goes by the key: a new
        // paying account with key 4 would be left out until this condition is changed.
        if (c.seq <= 2)
            InsereLinha(db, QStringLiteral("KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"),
                   {{QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), c.seq},
                    {QStringLiteral("DIRETORIO_ARQUIVO_REMESSA"), QStringLiteral("/var/tmp/korvu/remessa/")},
                    {QStringLiteral("DIRETORIO_ARQUIVO_RETORNO"), QStringLiteral("/var/tmp/korvu/retorno/")},
                    {QStringLiteral("NUMERO_PAGAMENTO"), 0},
                    {QStringLiteral("SEQUENCIAL_PAGA_ELETRONICO"), 0}});
    }

    // Some of these rows exist for the cases below. Supplier 1005 has the invalid CNPJ behind
    // title 22, and 1007 has no bank, agency or account, which is the point of title 24.
    // Completing either of them would remove the problem that payment 3 is meant to show.
    const Fornecedor fornecedores[] = {
        {1001, "Metalúrgica São João Ltda", "J", "60.670.190/0001-86", "Rua das Indústrias", "450", "Jardim Industrial",
         "São Bernardo do Campo", "SP", "09750-000", 237, "2345", "6", "0098765", "4"},
        {1002, "José Antônio da Silva", "F", "123.456.789-09", "Rua Coronel Oliveira", "77", "Centro", "Campinas", "SP",
         "13010-100", 341, "1572", "3", "45678", "9"},
        {1003, "Papelaria Ipiranga Comércio Ltda", "J", "33.445.566/0001-86", "Avenida Nazaré", "1200", "Ipiranga",
         "São Paulo", "SP", "04263-000", 341, "1572", "0", "445566", "1"},
        {1004, "Energia Paulista S.A.", "J", "77.889.900/0001-66", "Alameda Santos", "2100", "Cerqueira César",
         "São Paulo", "SP", "01418-200", 237, "3456", "1", "0045678", "2"},
        {1005, "Distribuidora Alfa Ltda", "J", "12.345.678/0001-00", "Rua Voluntários da Pátria", "15", "Santana",
         "São Paulo", "SP", "02011-000", 237, "1111", "2", "0033333", "5"},
        {1006, "Serviços Técnicos Horizonte Ltda", "J", "12.345.678/0001-95", "Rua Funchal", "300", "Vila Olímpia",
         "São Paulo", "SP", "04551-060", 745, "0001", "0", "0098765432", "1"},
        {1007, "Comercial Beta Ltda", "J", "44.556.677/0001-86", "Rua Augusta", "900", "Consolação", "São Paulo", "SP",
         "01304-001", QVariant(), "", "", "", ""},
    };
    // Empty agency and account fields become nulls, so that a missing value isn't stored as an
    // empty text. The tests read the first character, so these fields must point at a string and
    // never be nullptr.
    for (const Fornecedor& f : fornecedores)
        InsereLinha(db, QStringLiteral("KORVU_MAT.FORNECEDOR"),
               {{QStringLiteral("CODIGO_FORNECEDOR"), f.codigo},
                {QStringLiteral("RAZAO_SOCIAL"), s(f.razao)},
                {QStringLiteral("TIPO_PESSOA"), s(f.tipo)},
                {QStringLiteral("CGC"), s(f.cgc)},
                {QStringLiteral("ENDERECO"), s(f.endereco)},
                {QStringLiteral("NUMERO"), s(f.numero)},
                {QStringLiteral("BAIRRO"), s(f.bairro)},
                {QStringLiteral("CIDADE"), s(f.cidade)},
                {QStringLiteral("UF"), s(f.uf)},
                {QStringLiteral("CEP"), s(f.cep)},
                {QStringLiteral("CODIGO_BANCO"), f.banco},
                {QStringLiteral("CODIGO_AGENCIA"), *f.agencia ? QVariant(s(f.agencia)) : QVariant()},
                {QStringLiteral("DIGITO_AGENCIA"), *f.digitoAgencia ? QVariant(s(f.digitoAgencia)) : QVariant()},
                {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), *f.conta ? QVariant(s(f.conta)) : QVariant()},
                {QStringLiteral("DIGITO_CONTA_CORRENTE"), *f.digitoConta ? QVariant(s(f.digitoConta)) : QVariant()},
                {QStringLiteral("ATIVO"), 1}});

    // Inserts the header of a payment and must be called before its items. numero counts within
    // the paying account: payments 1 and 3 come from account 1 and have numbers 1 and 2, while
    // payment 2 is number 1 of account 2.
    auto pagamento = [db](int seq, int conta, const char* data, int numero, const char* descricao) {
        InsereLinha(db, QStringLiteral("KORVU_FIN.PAGAMENTO_ELETRONICO"),
               {{QStringLiteral("SEQUENCIAL_PAGAMENTO"), seq},
                {QStringLiteral("CODIGO_EMPRESA"), 1},
                {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), conta},
                {QStringLiteral("DATA_PAGAMENTO"), QString::fromLatin1(data)},
                {QStringLiteral("NUMERO_PAGAMENTO"), numero},
                {QStringLiteral("SITUACAO"), QStringLiteral("A")},
                {QStringLiteral("DESCRICAO"), s(descricao)},
                {QStringLiteral("USUARIO"), QStringLiteral("FINANCEIRO")},
                {QStringLiteral("DATA_CRIACAO"), QStringLiteral("2026-12-15")}});
    };

    // Payment 1, Bradesco Pag-For: credit to account, TED, Bradesco and other-bank boletos,
    // a favoured party, and a transfer to the company's Itaú account.
    pagamento(1, 1, "2026-12-18", 1, "Fornecedores dezembro - Bradesco Pag-For");
    // The boleto columns repeat one another and must change together. In title 3 the barcode is
    // 237 (bank), 9 (currency), 3 (check digit), 1664 (due date factor), 0000038990 (389,90) and
    // the 25 digits of CAMPO_LIVRE. Those are agency 3456, CARTEIRA 09, NOSSO_NUMERO 00012345678,
    // account 0045678 and a final 0. The barcode carries the face value, 389,90, not the 379,90
    // paid. A new value or due date therefore means a new barcode, check digit and typed line.
    const Titulo bradesco[] = {
        {1, 1001, "4587-1", "2026-11-18", "2026-12-18", 1234.56,
         {{QStringLiteral("TIPO_DESCONTO"), QStringLiteral("V")}},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("01")},
          {QStringLiteral("DESCRICAO_MODALIDADE"), QStringLiteral("01 - Crédito em conta corrente")},
          {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("01")},
          {QStringLiteral("TIPO_CONTA"), QStringLiteral("CC")}}},
        {2, 1002, "RPA 2026/118", "2026-11-30", "2026-12-15", 850.00,
         // 830,45 three days late: + 17,00 + 3 x 0,85 = 850,00, as its row says.
         {{QStringLiteral("VALOR"), 830.45}, {QStringLiteral("MULTA"), 17.00}, {QStringLiteral("MORA_DIARIA"), 0.85}},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("07")},
          {QStringLiteral("DESCRICAO_MODALIDADE"), QStringLiteral("07 - TED CIP")},
          {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C")},
          {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("01")},
          {QStringLiteral("TIPO_CONTA"), QStringLiteral("01")}}},
        {3, 1004, "FAT 889910", "2026-11-25", "2026-12-18", 379.90,
         // The boleto's 389,90 less its 10,00 discount in time: 379,90, as its row says.
         {{QStringLiteral("VALOR"), 389.90}, {QStringLiteral("DESCONTO"), 10.00}, {QStringLiteral("TIPO_DESCONTO"), QStringLiteral("V")},
          {QStringLiteral("DATA_DESCONTO"), QStringLiteral("2026-12-20")}},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31")},
          {QStringLiteral("DESCRICAO_MODALIDADE"), QStringLiteral("31 - Título de cobrança")},
          {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 237},
          {QStringLiteral("CARTEIRA"), QStringLiteral("09")},
          {QStringLiteral("NOSSO_NUMERO"), QStringLiteral("00012345678")},
          {QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("1664")},
          {QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("3")},
          {QStringLiteral("VALOR_DOCUMENTO"), 389.90},
          {QStringLiteral("MOEDA"), QStringLiteral("9")},
          {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("3456090001234567800456780")},
          {QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("23793166400000389903456090001234567800456780")},
          {QStringLiteral("LINHA_DIGITAVEL_BOLETO"), QStringLiteral("23793456029000123456778004567802316640000038990")}}},
        {4, 1003, "NF 000.771", "2026-11-20", "2026-12-18", 560.00, {},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31")},
          {QStringLiteral("DESCRICAO_MODALIDADE"), QStringLiteral("31 - Título de outro banco")},
          {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 341},
          {QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("1664")},
          {QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("9")},
          {QStringLiteral("VALOR_DOCUMENTO"), 560.00},
          {QStringLiteral("MOEDA"), QStringLiteral("9")},
          {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("1091234567815720445566000")},
          {QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("34199166400000560001091234567815720445566000")},
          {QStringLiteral("LINHA_DIGITAVEL_BOLETO"), QStringLiteral("34191091233456781572404455660003916640000056000")}}},
        {5, 1001, "4590-1", "2026-11-18", "2026-12-18", 420.00, {},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("01")},
          {QStringLiteral("DESCRICAO_MODALIDADE"), QStringLiteral("01 - Crédito em conta corrente")},
          {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("01")},
          {QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("MARIA APARECIDA SOUZA")},
          {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F")},
          {QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("987.654.321-00")},
          {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 237},
          {QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"), QStringLiteral("4567")},
          {QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("8")},
          {QStringLiteral("CONTA_CORRENTE_FORNECEDOR"), QStringLiteral("0011223")},
          {QStringLiteral("DIGITO_CONTA_FORNECEDOR"), QStringLiteral("3")},
          {QStringLiteral("TIPO_CONTA"), QStringLiteral("CC")}}},
    };
    // The 1 is the payment inserted just above, and 237 is the bank of its account. Title 5 names
    // a payee of its own in the modality row, with agency 4567, while the title still belongs to
    // supplier 1001, whose agency is 2345.
    for (const Titulo& t : bradesco)
        insereTitulo(db, t, 1, 237);
    // A transfer between the company's own accounts has no payable behind it, so it has no title
    // or modality row: the destination is account 3, and the form of payment sits on the item
    // itself. Its key, 6, follows the five titles of the same payment.
    InsereLinha(db, QStringLiteral("KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA"),
           {{QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO"), 6},
            {QStringLiteral("SEQUENCIAL_PAGAMENTO"), 1},
            {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE_DESTINO"), 3},
            {QStringLiteral("VALOR"), 5000.00},
            {QStringLiteral("DOCUMENTO"), QStringLiteral("TRANSF")},
            {QStringLiteral("COMPLEMENTO"), QStringLiteral("DEZ2026")},
            {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("D")},
            {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("07")},
            {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("01")}});

    // Payment 2, Citibank: a payee at Citibank, a credit at another bank, a boleto.
    pagamento(2, 2, "2026-12-18", 1, "Prestadores dezembro - Citibank");
    // Title 13 has only the typed line, without the barcode column or its separate parts. The line
    // ends in 1664 and 0000007510, the due date factor and the value 75,10, so the title's amount
    // and due date can't change without it. Title 12 pays 50.25 by its modality row while the
    // title itself keeps 55.25.
    const Titulo citi[] = {
        {11, 1006, "OS 5521", "2026-12-01", "2026-12-18", 100.00, {},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("01")},
          {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("01")},
          {QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("000")},
          {QStringLiteral("CODIGO_FILIAL"), QStringLiteral("001")}}},
        {12, 1003, "NF 000.802", "2026-12-02", "2026-12-18", 50.25,
         // 55,25 less its 5,00 discount on the payment date: 50,25, as its row says.
         {{QStringLiteral("VALOR"), 55.25}, {QStringLiteral("DESCONTO"), 5.00}, {QStringLiteral("TIPO_DESCONTO"), QStringLiteral("V")},
          {QStringLiteral("DATA_DESCONTO"), QStringLiteral("2026-12-18")}},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("03")},
          {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("01")},
          {QStringLiteral("CODIGO_COMPENSACAO"), QStringLiteral("018")},
          {QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("PAPELARIA IPIRANGA COMERCIO LTDA")},
          {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("J")},
          {QStringLiteral("CNPJ_CPF_FAVORECIDO"), QStringLiteral("33.445.566/0001-86")}}},
        {13, 1002, "RPA 2026/121", "2026-12-03", "2026-12-18", 75.10, {},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31")},
          {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("02")},
          {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 341},
          {QStringLiteral("LINHA_DIGITAVEL_BOLETO"), QStringLiteral("34191090080012341572109988770005316640000007510")}}},
    };
    // Payment 2 leaves from account 2, so the modality bank is 745, even for title 13, whose
    // boleto is from bank 341.
    for (const Titulo& t : citi)
        insereTitulo(db, t, 2, 745);

    // Payment 3, Bradesco, with deliberate problems: a settled title, an invalid CNPJ, no
    // modality, no agency, a boleto without barcode data, a modality Pag-For has no record for.
    pagamento(3, 1, "2026-12-21", 2, "Com inconsistências (demonstração do relatório)");
    // Titles 21 to 26 show the problems in the order listed above, one each, and the rest of a row
    // is meant to be in order. Title 21 is already settled by its DATA_BAIXA. Titles 22 and 24
    // look complete here, because their problem lies in the supplier's row. Title 23 has an empty
    // modality list, title 25 names a bank but no barcode or typed line, and title 26 uses
    // modality 41.
    const Titulo problemas[] = {
        {21, 1001, "4601-1", "2026-11-21", "2026-12-21", 300.00,
         {{QStringLiteral("DATA_BAIXA"), QStringLiteral("2026-12-10")}, {QStringLiteral("VALOR_PAGO"), 300.00}},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("01")}, {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("01")}}},
        {22, 1005, "7788", "2026-11-21", "2026-12-21", 410.00, {},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("01")}, {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("02")}}},
        {23, 1003, "NF 000.815", "2026-11-21", "2026-12-21", 99.90, {}, {}},
        {24, 1007, "55012", "2026-11-21", "2026-12-21", 640.00, {},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("01")}, {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("02")}}},
        {25, 1003, "NF 000.816", "2026-11-21", "2026-12-21", 120.00, {},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31")}, {QStringLiteral("CODIGO_BANCO_FORNECEDOR"), 341}}},
        {26, 1004, "FAT 889977", "2026-11-21", "2026-12-21", 80.00, {},
         {{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("41")}}},
    };
    // The rows go in like the others: insereTitulo checks nothing, so the problems reach the
    // database as they stand.
    for (const Titulo& t : problemas)
        insereTitulo(db, t, 3, 237);

    // 100 is the first key outside the demo's block and matches the limit in the deletes at the
    // top. A payment or payable entered later with a key below 100 would be deleted with the demo
    // rows at the next load.
    for (const char* seq : {"SQ_PAGAMENTO_ELETRONICO", "SQ_TITULO_PAGAR", "SQ_TITULO_PAGAR_MODALIDADE", "SQ_ITEM_PAGAMENTO_ELETRONICO"})
        AvancaSequencia(db, QString::fromLatin1(seq), 100);
}

}  // namespace suitedb
