/*
 * Fills the database with a fixed set of electronic payments for banks 422 and 409, clearing its
 * own key ranges first so that it can run again. Rows then go in by dependency: banks, accounts
 * with their parameters, suppliers, a payment header, and last that payment's items. The tables
 * are tied together only by literal keys repeated from one local array to the next, so a changed
 * key must be changed wherever it recurs. Small helpers build column lists that several items
 * share, and insereItem writes each item under its payment.
 */
#include "suitedb/demo/DemoPagamentosSafraUnibanco.h"

#include "suitedb/demo/DemoItemPagamento.h"

#include "suitedb/packages/Packages.h"

namespace suitedb {

namespace {

using Linha = LinhaTabela;

using namespace DemoPagamento;

// The favoured party the Unibanco records name.
Linha favorecido(const char* nome, const char* tipo, const char* documento)
{
    // Holds only the three favoured-party columns; mais joins them to the columns of one modality,
    // so an item states the party once and its own details beside it.
    return {c("RAZAO_SOCIAL_FAVORECIDO", nome), c("TIPO_PESSOA_FAVORECIDO", tipo), c("CNPJ_CPF_FAVORECIDO", documento)};
}

// Builds the columns common to the tax items 4015 to 4017, where only the revenue code varies. The
// contributor is the paying company itself, while the supplier on those items is 1305.
Linha tributo(const char* receita)
{
    // The contributor number is the punctuated form of the digits 11222333000181 that the account
    // rows carry in CNPJ; keep the two in step.
    return {c("NOME_CONTRIBUINTE", "Korvu Demonstração Indústria e Comércio Ltda"), c("CODIGO_RECEITA_TRIBUTO", receita),
            c("TIPO_CONTRIBUINTE", "1"), c("ID_CONTRIBUINTE", "11.222.333/0001-81"), c("EXERCICIO", "2026")};
}

}  // namespace

// The deletes run from dependent rows to the rows they refer to: items before payments, modalities
// before titles, accounts before banks. They clear by key and not by origin, so any other row
// numbered in these ranges, and whatever bank rows 409 and 422 held before, is lost on each run.
// The ranges are wider than the data, which leaves room to add payments up to 499 without touching
// the deletes.
void LoadDemoPagamentosSafraUnibanco(TEngine* db)
{
    // The demo's rows: banks 409 and 422, accounts and payments 401-402, titles 4001-4099,
    // suppliers 1301-1399.
    for (const char* del : {
             "DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO BETWEEN 401 AND 499",
             "DELETE FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO BETWEEN 401 AND 499",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 4001 AND 4099",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 4001 AND 4099",
             "DELETE FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN 401 AND 499",
             "DELETE FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN 401 AND 499",
             "DELETE FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR BETWEEN 1301 AND 1399",
             "DELETE FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO IN (409, 422)"})
        ExecStatement(db, QString::fromLatin1(del));

    // One row of the bank register. The remessa and retorno members are routine names stored as
    // text, and nothing here calls them.
    struct Banco {
        int codigo;
        const char* nome;
        const char* leiaute;
        const char* remessa;
        const char* retorno;
        const char* ispb;
    };
    // The two banks differ in layout, CNAB 320 against CNAB 400, so each names its own pair of
    // routines. The codes must match the list in the last delete, or a second run would meet rows
    // that were never cleared.
    const Banco bancos[] = {
        {409, "Unibanco - União de Bancos Brasileiros S.A.", "CNAB 320", "ex_gera_pagamento_eletronico_unibanco",
         "ex_processar_retorno_unibanco", "33700394"},
        {422, "Banco Safra S.A.", "CNAB 400", "ex_gera_pagamento_eletronico_safra", "ex_processar_retorno_safra", "58160789"},
    };
    // Banks go in before the accounts and suppliers that carry their codes. Suppliers 1302 and
    // 1303 use banks 341 and 237, which this loop does not insert.
    for (const Banco& b : bancos)
        InsereLinha(db, QStringLiteral("KORVU_FIN.BANCO"),
                    {c("CODIGO_BANCO", b.codigo), c("NOME", b.nome), c("LEIAUTE_PAGFOR", b.leiaute),
                     c("REMESSA_PAGAMENTO_ELETRONICO", b.remessa), c("RETORNO_PAGAMENTO_ELETRONICO", b.retorno),
                     c("CODIGO_ISPB", b.ispb), c("NUMERO_INICIAL_REMESSA_PAGFOR", 1)});

    // Agency, account and digits are text because leading zeros count: as numbers, "0021" would
    // become 21 and "0054321" would become 54321.
    struct Conta {
        int seq;
        int banco;
        const char* agencia;
        const char* digitoAgencia;
        const char* conta;
        const char* digitoConta;
        const char* nome;
        const char* identificacao;
    };
    // The first value is the key that the calls to pagamento pass as their account, and the second
    // must be a code from bancos. Account 401 belongs to 422 and account 402 to 409, the reverse
    // of the order in bancos.
    const Conta contas[] = {
        {401, 422, "0021", "0", "0054321", "8", "Safra Pagamentos", "00012345"},
        {402, 409, "0123", "4", "456789", "0", "Unibanco Contas a Pagar", "0"},
    };
    // Each account yields two rows under the same key, the account first and then its payment
    // parameters.
    for (const Conta& k : contas) {
        InsereLinha(db, QStringLiteral("KORVU_FIN.CONTA_CORRENTE"),
                    {c("SEQUENCIAL_CONTA_CORRENTE", k.seq), c("CODIGO_EMPRESA", 1), c("CODIGO_BANCO", k.banco),
                     c("CODIGO_AGENCIA", k.agencia), c("DIGITO_AGENCIA", k.digitoAgencia), c("NUMERO_CONTA", k.conta),
                     c("DIGITO_CONTA", k.digitoConta), c("NOME", k.nome), c("CNPJ", "11222333000181"),
                     c("IDENTIFICACAO_EMPRESA", k.identificacao), c("ATIVA", 1)});
        // Both counters start at 0. The payments below bring their own numbers, 7 and 3, and
        // pagamento neither reads nor advances these columns.
        InsereLinha(db, QStringLiteral("KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"),
                    {c("SEQUENCIAL_CONTA_CORRENTE", k.seq), c("DIRETORIO_ARQUIVO_REMESSA", "/var/tmp/korvu/remessa/"),
                     c("DIRETORIO_ARQUIVO_RETORNO", "/var/tmp/korvu/retorno/"), c("NUMERO_PAGAMENTO", 0),
                     c("SEQUENCIAL_PAGA_ELETRONICO", 0)});
    }

    // A banco of 0 or an empty text stands for no bank details and is stored as null. The text
    // members must still point to a string, since the insert reads their first character.
    struct Fornecedor {
        int codigo;
        const char* razao;
        const char* tipo;
        const char* cgc;
        int banco;
        const char* agencia;
        const char* digitoAgencia;
        const char* conta;
        const char* digitoConta;
    };
    // The banks are chosen to fit the items. Supplier 1301 is at 422, so item 4001 can be an
    // account credit; 1302 and 1303 are at other banks and receive TEDs; 1304 has no bank and is
    // paid by cheque. Moving a supplier to another bank can make its items contradict their
    // modality.
    const Fornecedor fornecedores[] = {
        {1301, "Ferragens Paulistânia Ltda", "J", "42.640.133/0001-72", 422, "0050", "1", "0123456", "7"},
        {1302, "Ana Beatriz Figueiredo", "F", "529.982.247-25", 341, "1572", "3", "45678", "6"},
        {1303, "Gráfica Aurora Ltda", "J", "58.719.346/0001-24", 237, "2345", "6", "0098765", "4"},
        {1304, "Condomínio Edifício Solar", "J", "15.084.627/0001-45", 0, "", "", "", ""},
        {1305, "Embalagens Cruzeiro Ltda", "J", "27.605.481/0001-15", 409, "0987", "2", "123450", "3"},
        {1306, "Carlos Eduardo Nunes", "F", "318.246.570-80", 409, "0456", "0", "654321", "9"},
    };
    // The tests turn missing bank details into nulls, so supplier 1304 with banco 0 gets a null
    // CODIGO_BANCO. For text only emptiness counts: the agency digit "0" of supplier 1306 is a
    // real value and is kept.
    for (const Fornecedor& f : fornecedores)
        InsereLinha(db, QStringLiteral("KORVU_MAT.FORNECEDOR"),
                    {c("CODIGO_FORNECEDOR", f.codigo), c("RAZAO_SOCIAL", f.razao), c("TIPO_PESSOA", f.tipo), c("CGC", f.cgc),
                     c("ENDERECO", "Rua Boa Vista"), c("NUMERO", "254"), c("BAIRRO", "Centro"), c("CIDADE", "São Paulo"),
                     c("UF", "SP"), c("CEP", "01014-907"), c("CODIGO_BANCO", f.banco ? QVariant(f.banco) : QVariant()),
                     c("CODIGO_AGENCIA", *f.agencia ? QVariant(s(f.agencia)) : QVariant()),
                     c("DIGITO_AGENCIA", *f.digitoAgencia ? QVariant(s(f.digitoAgencia)) : QVariant()),
                     c("CONTA_CORRENTE_FORNECEDOR", *f.conta ? QVariant(s(f.conta)) : QVariant()),
                     c("DIGITO_CONTA_CORRENTE", *f.digitoConta ? QVariant(s(f.digitoConta)) : QVariant()), c("ATIVO", 1)});

    // Writes only the payment header, with no total, and must run before the items that refer to
    // seq. The conta argument is an account key from contas, not a bank code.
    auto pagamento = [db](int seq, int conta, int numero, const char* descricao) {
        // The payment date is fixed for both payments, and the item amounts depend on it. Items
        // 4005 and 4017 fall due on 2026-12-15, hence three days of interest, and the discount of
        // 4006 runs to 2026-12-20, so it still applies. Moving this date means working those
        // amounts out again.
        InsereLinha(db, QStringLiteral("KORVU_FIN.PAGAMENTO_ELETRONICO"),
                    {c("SEQUENCIAL_PAGAMENTO", seq), c("CODIGO_EMPRESA", 1), c("SEQUENCIAL_CONTA_CORRENTE", conta),
                     c("DATA_PAGAMENTO", "2026-12-18"), c("NUMERO_PAGAMENTO", numero), c("SITUACAO", "A"),
                     c("DESCRICAO", descricao), c("USUARIO", "FINANCEIRO"), c("DATA_CRIACAO", "2026-12-15")});
    };

    // Payment 401, Safra: account credit, two TEDs (one to a favoured party), cheque, a Safra boleto paid late (fine and
    // interest on its document value) and another bank's boleto with a discount.
    pagamento(401, 401, 7, "Fornecedores dezembro - Safra");
    // A boleto amount appears in several places that must agree. For 4006, VALOR_DOCUMENTO 560.00
    // is also the 0000056000 inside the barcode and at the end of the typed line, in centavos.
    // Both hold the document value, not the 550.00 paid. A new amount also changes the barcode's
    // check digit. COB marks a boleto of bank 422 itself and CAB one of another bank, here 341.
    const Item safra[] = {
        {4001, 1301, "NF 10.552-1", "2026-12-18", 1500.00, {},
         {c("MODALIDADE_PAGAMENTO", "CC"), c("INDICATIVO_FORMA_PAGAMENTO", "01"), c("TIPO_DOCUMENTO", "NF")}},
        {4002, 1302, "RPA 2026/77", "2026-12-18", 850.00, {},
         {c("MODALIDADE_PAGAMENTO", "TED"), c("INDICATIVO_FORMA_PAGAMENTO", "03"), c("TIPO_DOCUMENTO", "RPA")}},
        {4003, 1303, "NF 8841", "2026-12-18", 310.40, {},
         {c("MODALIDADE_PAGAMENTO", "TED"), c("INDICATIVO_FORMA_PAGAMENTO", "03"), c("TIPO_DOCUMENTO", "NF"),
          c("RAZAO_SOCIAL_FAVORECIDO", "Gráfica Aurora Filial Santos Ltda"), c("TIPO_PESSOA_FAVORECIDO", "J"),
          c("CNPJ_CPF_FAVORECIDO", "33.412.755/0001-52")}},
        {4004, 1304, "COND 12/2026", "2026-12-18", 1275.00, {},
         {c("MODALIDADE_PAGAMENTO", "CHQ"), c("INDICATIVO_FORMA_PAGAMENTO", "02"), c("TIPO_DOCUMENTO", "REC")}},
        // The boleto's 1.000,00 three days late: + 20,00 + 3 x 1,00 = 1.023,00, as its row says.
        {4005, 1301, "DM 10.498", "2026-12-15", 1023.00, {c("VALOR", 1000.00), c("MULTA", 20.00), c("MORA_DIARIA", 1.00)},
         {c("MODALIDADE_PAGAMENTO", "COB"), c("INDICATIVO_FORMA_PAGAMENTO", "04"), c("TIPO_DOCUMENTO", "DM"),
          c("CODIGO_BANCO_FORNECEDOR", 422), c("NOSSO_NUMERO", "123456789"), c("VALOR_DOCUMENTO", 1000.00),
          c("CODIGO_BARRA_BOLETO", "42291166100001000007005000012345671234567892"),
          c("LINHA_DIGITAVEL_BOLETO", "42297005070001234567412345678929116610000100000")}},
        {4006, 1303, "NF 8850", "2026-12-18", 550.00,
         // The boleto's 560,00 less its 10,00 discount in time: 550,00, as its row says.
         {c("VALOR", 560.00), c("DESCONTO", 10.00), c("DATA_DESCONTO", "2026-12-20")},
         {c("MODALIDADE_PAGAMENTO", "CAB"), c("INDICATIVO_FORMA_PAGAMENTO", "04"), c("TIPO_DOCUMENTO", "NF"),
          c("CODIGO_BANCO_FORNECEDOR", 341), c("NOSSO_NUMERO", "12345678"), c("VALOR_DOCUMENTO", 560.00),
          c("CODIGO_BARRA_BOLETO", "34198166400000560001091234567841572456786000"),
          c("LINHA_DIGITAVEL_BOLETO", "34191091233456784157124567860002816640000056000")}},
    };
    // The payment key and bank code are repeated by hand and must match the header just written
    // and the bank of account 401.
    for (const Item& t : safra)
        insereItem(db, t, 401, 422);

    // Payment 402, Unibanco: one item of every detail variant.
    pagamento(402, 402, 3, "Fornecedores e tributos - Unibanco");
    // These two parties repeat suppliers 1302 and 1305 by value, so a change to a name or document
    // in fornecedores must be made here too. The second serves items 4012, 4013 and 4018.
    const Linha ana = favorecido("Ana Beatriz Figueiredo", "F", "529.982.247-25");
    const Linha cruzeiro = favorecido("Embalagens Cruzeiro Ltda", "J", "27.605.481/0001-15");
    // For 4018 and 4019 the barcode is also given in parts, which must join up to the whole. For
    // 4018: bank 409, currency 9, digit 2, factor 1664, amount 0000078000, then the 25 digits of
    // CAMPO_LIVRE, 44 in all. The modality code also opens DESCRICAO_MODALIDADE, so the two change
    // together.
    const Item unibanco[] = {
        // 01: credit to an account at another bank.
        {4011, 1303, "NF 8861", "2026-12-18", 1200.00, {},
         mais(favorecido("Gráfica Aurora Ltda", "J", "58.719.346/0001-24"),
              {c("MODALIDADE_PAGAMENTO", "01"), c("DESCRICAO_MODALIDADE", "01 - Crédito em conta"), c("CODIGO_COMPENSACAO", "1"),
               c("FINALIDADE_DOC", "1")})},
        // 02: DOC/TED to a Unibanco account.
        {4012, 1305, "NF 4410", "2026-12-18", 640.00, {},
         mais(cruzeiro, {c("MODALIDADE_PAGAMENTO", "02"), c("DESCRICAO_MODALIDADE", "02 - DOC/TED"), c("CODIGO_COMPENSACAO", "7"),
                         c("FINALIDADE_DOC", "1")})},
        // 03: purchase-order payment.
        {4013, 1305, "NF 4415", "2026-12-18", 385.50, {c("NUMERO_TITULO_BANCO", "OC-2026/0457")},
         mais(cruzeiro, {c("MODALIDADE_PAGAMENTO", "03"), c("DESCRICAO_MODALIDADE", "03 - Ordem de compra"),
                         c("CODIGO_COMPENSACAO", "7")})},
        // 04: payment order at an agency.
        {4014, 1306, "RPA 2026/90", "2026-12-18", 420.00, {},
         mais(favorecido("Carlos Eduardo Nunes", "F", "318.246.570-80"),
              {c("MODALIDADE_PAGAMENTO", "04"), c("DESCRICAO_MODALIDADE", "04 - Ordem de pagamento"), c("CODIGO_COMPENSACAO", "1"),
               c("FINALIDADE_DOC", "1")})},
        // 05: DARF Simples, 1.5 % of the accumulated gross revenue.
        {4015, 1305, "DARF SIMPLES 11/2026", "2026-12-18", 150.00, {},
         mais(tributo("6106"), {c("MODALIDADE_PAGAMENTO", "05"), c("DESCRICAO_MODALIDADE", "05 - DARF Simples"),
                                c("CODIGO_COMPENSACAO", "1"), c("FINALIDADE_DOC", "1"), c("VALOR_RECEITA_BRUTA_ACUMULADA", 10000.00)})},
        // 06: DARF with a reference number.
        {4016, 1305, "DARF IRPJ 11/2026", "2026-12-18", 2480.00, {},
         mais(tributo("2089"), {c("MODALIDADE_PAGAMENTO", "06"), c("DESCRICAO_MODALIDADE", "06 - DARF"),
                                c("CODIGO_COMPENSACAO", "1"), c("FINALIDADE_DOC", "1"),
                                c("NUMERO_REFERENCIA_TRIBUTO", "12345678901234567")})},
        // 07: GPS paid three days late (fine and interest).
        {4017, 1305, "GPS 11/2026", "2026-12-15", 913.50, {c("MULTA", 12.00), c("MORA_DIARIA", 0.50)},
         mais(tributo("2100"), {c("MODALIDADE_PAGAMENTO", "07"), c("DESCRICAO_MODALIDADE", "07 - GPS"), c("CODIGO_COMPENSACAO", "1"),
                                c("FINALIDADE_DOC", "1"), c("TIPO_DOCUMENTO", "1")})},
        // 30: a Unibanco boleto.
        {4018, 1305, "DM 7781", "2026-12-18", 780.00, {},
         mais(cruzeiro, {c("MODALIDADE_PAGAMENTO", "30"), c("DESCRICAO_MODALIDADE", "30 - Boleto Unibanco"),
                         c("CODIGO_COMPENSACAO", "1"), c("CODIGO_BANCO_FORNECEDOR", 409), c("NOSSO_NUMERO", "00012345678"),
                         c("VALOR_DOCUMENTO", 780.00), c("FATOR_VENCIMENTO", "1664"), c("DIGITO_CODIGO_BARRA", "2"),
                         c("CAMPO_LIVRE", "0401234567890000123456789"),
                         c("CODIGO_BARRA_BOLETO", "40992166400000780000401234567890000123456789"),
                         c("LINHA_DIGITAVEL_BOLETO", "40990401253456789000801234567897216640000078000")})},
        // 31: another bank's boleto by its barcode parts.
        {4019, 1302, "NF 2026-118", "2026-12-18", 320.00, {},
         mais(ana, {c("MODALIDADE_PAGAMENTO", "31"), c("DESCRICAO_MODALIDADE", "31 - Boleto de outro banco"),
                    c("CODIGO_COMPENSACAO", "1"), c("FINALIDADE_DOC", "1"), c("CODIGO_BANCO_FORNECEDOR", 341),
                    c("NOSSO_NUMERO", "87654321"), c("VALOR_DOCUMENTO", 320.00), c("FATOR_VENCIMENTO", "1664"),
                    c("DIGITO_CODIGO_BARRA", "8"), c("CAMPO_LIVRE", "1098765432181572456786000"),
                    c("CODIGO_BARRA_BOLETO", "34198166400000320001098765432181572456786000"),
                    c("LINHA_DIGITAVEL_BOLETO", "34191098756543218157924567860002816640000032000")})},
    };
    // Runs after the header of payment 402 and the suppliers exist; 409 is the bank of account
    // 402.
    for (const Item& t : unibanco)
        insereItem(db, t, 402, 409);
}

}  // namespace suitedb
