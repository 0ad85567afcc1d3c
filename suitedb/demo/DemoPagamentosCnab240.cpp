/*
 * Seeds demo data for electronic payments in the CNAB 240 layout: bank rows, paying accounts,
 * suppliers, payment headers and the titles they pay. Each payment loader first deletes its own
 * number ranges, then inserts accounts, suppliers, and each header followed by its items, so a
 * second run replaces the rows. The loaders share only the database, and their ranges overlap:
 * LoadDemoPagamentosCnab240 clears 201-299 and 1201-1299, which take in rows of
 * LoadDemoPagamentosCnab240Bancos, so the latter has to run second. No transaction is opened here;
 * undoing a half-done load is up to the caller.
 */
#include "suitedb/demo/DemoPagamentosCnab240.h"

#include "suitedb/demo/DemoItemPagamento.h"

#include "suitedb/packages/Packages.h"

#include <QStringList>

namespace suitedb {

namespace {

using Linha = LinhaTabela;


using namespace DemoPagamento;

// Builds the columns the tax items have in common; callers join them through mais with the
// modality and the columns of the tax at hand. The taxpayer is fixed to the demo company. The
// period is free text whose form follows the tax: "112026" (month and year) for GPS, FGTS, GARE
// and DARJ, "30112026" (a full date) for DARF and DAS, "2027" for the vehicle taxes.
Linha tributo(const char* receita, const char* exercicio)
{
    return {c("NOME_CONTRIBUINTE", "Korvu Demonstração Ltda"), c("CODIGO_RECEITA_TRIBUTO", receita), c("TIPO_CONTRIBUINTE", "2"),
            c("ID_CONTRIBUINTE", "11.223.344/0001-86"), c("EXERCICIO", exercicio)};
}

// One paying account. The tables fill it by position, so a new field belongs at the end, with a
// default; anywhere else it would shift the values of the rows already there. Agency, account and
// digits are text, which keeps leading zeros ("0067890") and digits of two characters ("17").
struct Conta {
    int seq;
    int banco;
    const char* agencia;
    // Must not be a null pointer: insereConta reads its first character to tell an empty digit
    // from a real one.
    const char* digitoAgencia;
    const char* conta;
    const char* digitoConta;
    const char* nome;
    // Applies to rows that stop at the name, such as accounts 201 and 202.
    const char* convenio = "240123";
    // As the last positional field, it can be given only by a row that gives the convenio too, as
    // account 273 does.
    const char* identificacao = "0";
};

// The account with its remittance parameters.
void insereConta(TEngine* db, const Conta& k)
{
    // The account goes in first because the parameter row below refers to it by the same number.
    // An empty agency digit is turned into a null value instead of an empty text; the other texts
    // are passed on as given. Every account gets the same CNPJ, that of the demo company.
    InsereLinha(db, QStringLiteral("KORVU_FIN.CONTA_CORRENTE"),
                {c("SEQUENCIAL_CONTA_CORRENTE", k.seq), c("CODIGO_EMPRESA", 1), c("CODIGO_BANCO", k.banco), c("CODIGO_AGENCIA", k.agencia),
                 c("DIGITO_AGENCIA", *k.digitoAgencia ? QVariant(s(k.digitoAgencia)) : QVariant()), c("NUMERO_CONTA", k.conta),
                 c("DIGITO_CONTA", k.digitoConta), c("NOME", k.nome), c("CNPJ", "11222333000181"),
                 c("IDENTIFICACAO_EMPRESA", k.identificacao), c("CODIGO_CONVENIO_PAGAMENTO", k.convenio), c("ATIVA", 1)});
    // Both counters return to 0 on each load, since the loaders delete this row and insert it
    // anew. The payments inserted further down bring their own numbers and do not update these
    // counters.
    InsereLinha(db, QStringLiteral("KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"),
                {c("SEQUENCIAL_CONTA_CORRENTE", k.seq), c("DIRETORIO_ARQUIVO_REMESSA", "/var/tmp/korvu/remessa/"),
                 c("DIRETORIO_ARQUIVO_RETORNO", "/var/tmp/korvu/retorno/"), c("NUMERO_PAGAMENTO", 0), c("SEQUENCIAL_PAGA_ELETRONICO", 0)});
}

// One supplier, filled by position like Conta. The tax number is written with its punctuation and
// holds a CNPJ or, when the type is F, a CPF.
struct Fornecedor {
    int codigo;
    const char* razao;
    const char* cgc;
    // The bank where the supplier is paid, to be read against the bank of the paying account.
    // Supplier 1201 is at 237, so account 201, also at 237, pays it with modality 01; supplier
    // 1202 is at bank 1 and is paid from the same account with modality 41.
    int banco;
    const char* agencia;
    const char* conta;
    const char* digito;
    // Supplier 1243 is the one row that overrides this, with F and a CPF.
    const char* tipo = "J";
};

// Fills one supplier row; the address, contacts and agency digit are the same for every supplier,
// so only the fields of Fornecedor tell them apart.
void insereFornecedor(TEngine* db, const Fornecedor& f)
{
    // The PIX key is the tax number exactly as typed, punctuation included, and its type is fixed
    // at 03. An item that pays to another kind of key states its own type and key on the modality
    // row: title 2034 uses type 02 with an e-mail address.
    InsereLinha(db, QStringLiteral("KORVU_MAT.FORNECEDOR"),
                {c("CODIGO_FORNECEDOR", f.codigo), c("RAZAO_SOCIAL", f.razao), c("TIPO_PESSOA", f.tipo), c("CGC", f.cgc),
                 c("ENDERECO", "Rua Tabapuã"), c("NUMERO", "1123"), c("BAIRRO", "Itaim Bibi"), c("CIDADE", "São Paulo"), c("UF", "SP"),
                 c("CEP", "04533-014"), c("FONE", "(11) 3045-7788"), c("EMAIL", "contas@fornecedor.com.br"), c("CODIGO_BANCO", f.banco),
                 c("CODIGO_AGENCIA", f.agencia), c("DIGITO_AGENCIA", "0"), c("CONTA_CORRENTE_FORNECEDOR", f.conta),
                 c("DIGITO_CONTA_CORRENTE", f.digito), c("TIPO_CHAVE", "03"), c("CHAVE_PIX", f.cgc), c("ATIVO", 1)});
}

// Declared ahead because LoadDemoPagamentosCnab240 calls it and the body comes later. The later
// unnamed namespace is the same one within this source file, so both name a single function.
void LoadDemoGenericoSantander(TEngine* db);

}  // namespace

// Loads payments 201-203 and then, through LoadDemoGenericoSantander, payments 271-273. Deletes go
// from dependent rows to the rows they refer to: payment items, payments, title modalities,
// titles, account parameters, accounts, suppliers. The ranges for payments and accounts run to
// 299, beyond the numbers used directly here, so that they also clear accounts 271-275 and
// payments 271-273. Rows a user adds inside these ranges are lost on the next load.
void LoadDemoPagamentosCnab240(TEngine* db)
{
    // The demo's rows: accounts 201-202, payments 201-203, titles 2001-2099, suppliers 1201-1299.
    for (const char* del : {
             "DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO BETWEEN 201 AND 299",
             "DELETE FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO BETWEEN 201 AND 299",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 2001 AND 2099",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 2001 AND 2099",
             "DELETE FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN 201 AND 299",
             "DELETE FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN 201 AND 299",
             "DELETE FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR BETWEEN 1201 AND 1299"})
        ExecStatement(db, QString::fromLatin1(del));

    // Bradesco's bank row stays as the demo left it (one layout per bank); a Bradesco CNAB 240
    // run switches it: LEIAUTE_PAGFOR 'CNAB 240', routine ex_gera_pagamento_eletronico_bradescocnab240.
    const Conta contas[] = {
        {201, 237, "3210", "7", "0067890", "2", "Bradesco CNAB 240 Pagamentos"},
        {202, 341, "0457", "", "12345", "3", "Itaú SISPAG Pagamentos"},
    };
    // Accounts are inserted before any payment, as each payment header names its account by
    // number.
    for (const Conta& k : contas)
        insereConta(db, k);

    // Spread over three banks so that the same suppliers serve as payees inside and outside the
    // paying bank: 1201 shares bank 237 with account 201, and 1203 shares bank 341 with account
    // 202. The generic-layout payments reuse these three suppliers, and their names and tax
    // numbers are repeated in the partes table there.
    const Fornecedor fornecedores[] = {
        {1201, "Tecelagem Bradesco Sul Ltda", "55.667.788/0001-86", 237, "2345", "0098765", "4"},
        {1202, "Comércio de Peças Brasil Ltda", "99.887.766/0001-05", 1, "1572", "445566", "1"},
        {1203, "Transportes Itaúna Ltda", "13.579.246/0001-01", 341, "1572", "45678", "9"},
    };
    for (const Fornecedor& f : fornecedores)
        insereFornecedor(db, f);

    // Inserts a payment header. The number counts within an account, so payments 201 and 202, both
    // on account 201, take 1 and 2, while payment 203, the first on account 202, takes 1 again.
    // Call it before inserting the items that point to the header.
    auto pagamento = [db](int seq, int conta, int numero, const char* descricao) {
        InsereLinha(db, QStringLiteral("KORVU_FIN.PAGAMENTO_ELETRONICO"),
               {c("SEQUENCIAL_PAGAMENTO", seq), c("CODIGO_EMPRESA", 1), c("SEQUENCIAL_CONTA_CORRENTE", conta),
                c("DATA_PAGAMENTO", "2026-12-18"), c("NUMERO_PAGAMENTO", numero), c("SITUACAO", "A"), c("DESCRICAO", descricao),
                c("USUARIO", "FINANCEIRO"), c("DATA_CRIACAO", "2026-12-15")});
    };
    // Only the FGTS identification; it has no modality or barcode, so it has to be joined with
    // them and with tributo to make a full modality row.
    const Linha fgts = {c("PAGAMENTO_FGTS", 1), c("ID_FGTS", "1234567890123456"), c("NUMERO_LACRE_CONECT_SOCIAL", "123456789"),
                        c("DIGITO_LACRE_CONECT_SOCIAL", "07")};
    // The GARE-SP extras, kept apart because payments 201 and 203 both join them to tributo and
    // add modality 22.
    const Linha garesp = {c("INSCRICAO_ESTADUAL", "110.042.490.114"), c("CODIGO_DIVIDA_ATIVA", "0"), c("NUMERO_PARCELA_NOTIFICACAO", "0")};

    // Payment 201, Bradesco CNAB 240: credit, two TEDs, boletos, a bill, FGTS, DARF, GPS,
    // DARF Simples, DARJ and GARE-SP.
    pagamento(201, 201, 1, "Fornecedores e tributos - Bradesco CNAB 240");
    // Each row gives title number, supplier, document, due date, amount, extra title columns and
    // the modality columns. Amounts appear twice where a barcode is given, and both places must
    // change together: after the first four digits of a bill's barcode come eleven digits of
    // value, so 8364 00000084217 is the 842.17 of title 2006, and 8581 00000312055 is the 3120.55
    // of title 2007.
    const Item bradesco[] = {
        {2001, 1201, "7001", "2026-12-18", 1500.00, {},
         {c("MODALIDADE_PAGAMENTO", "01"), c("FINALIDADE_DOC", "20"), c("TIPO_DOCUMENTO", "05"), c("TIPO_CONTA", "CC")}},
        {2002, 1202, "7002", "2026-12-18", 730.40, {},
         {c("MODALIDADE_PAGAMENTO", "41"), c("FINALIDADE_DOC", "10"), c("TIPO_CONTA", "CC")}},
        {2003, 1202, "7003", "2026-12-18", 12800.00, {},
         {c("MODALIDADE_PAGAMENTO", "41"), c("FINALIDADE_DOC", "10"), c("TIPO_CONTA", "CC")}},
        {2004, 1203, "NF 8810", "2026-12-18", 560.00, {c("MULTA", 11.20)},
         {c("MODALIDADE_PAGAMENTO", "31"), c("FINALIDADE_DOC", "20"), c("CODIGO_BANCO_FORNECEDOR", 341), c("FATOR_VENCIMENTO", "1664"),
          c("DIGITO_CODIGO_BARRA", "9"), c("VALOR_DOCUMENTO", 560.00), c("CAMPO_LIVRE", "1091234567815720445566000")}},
        // 399,80 less its 9,90 rebate: 389,90, as its row says.
        {2005, 1201, "DM 4471", "2027-01-10", 389.90, {c("VALOR", 399.80), c("ABATIMENTO", 9.90)},
         {c("MODALIDADE_PAGAMENTO", "30"), c("FINALIDADE_DOC", "20"), c("CODIGO_BANCO_FORNECEDOR", 237), c("CARTEIRA", "09"),
          c("NOSSO_NUMERO", "00012345678"), c("FATOR_VENCIMENTO", "1687"), c("DIGITO_CODIGO_BARRA", "1"), c("VALOR_DOCUMENTO", 0),
          c("CAMPO_LIVRE", "3456090001234567800456780")}},
        {2006, 1201, "CONTA LUZ 12/2026", "2026-12-18", 842.17, {},
         {c("MODALIDADE_PAGAMENTO", "11"), c("FINALIDADE_DOC", "22"), c("CODIGO_BARRA_BOLETO", "83640000008421700481000123456789012345678901"),
          c("DATA_VENCIMENTO_BOLETO", "2026-12-20"), c("DATA_PAGAMENTO_BOLETO", "2026-12-18"), c("RAZAO_SOCIAL_FAVORECIDO", "Energia Paulista S.A.")}},
        {2007, 1201, "FGTS 11/2026", "2026-12-18", 3120.55, {},
         mais(mais(tributo("0115", "112026"), fgts),
              {c("MODALIDADE_PAGAMENTO", "11"), c("FINALIDADE_DOC", "22"),
               c("CODIGO_BARRA_BOLETO", "85810000031205501791234567890123456789012345"), c("DATA_VENCIMENTO_BOLETO", "2026-12-20"),
               c("DATA_PAGAMENTO_BOLETO", "2026-12-18"), c("RAZAO_SOCIAL_FAVORECIDO", "Caixa Econômica Federal")})},
        {2008, 1201, "DARF IRRF 11/2026", "2026-12-18", 1980.00, {},
         mais(tributo("0561", "30112026"), {c("MODALIDADE_PAGAMENTO", "16"), c("FINALIDADE_DOC", "22"), c("NUMERO_REFERENCIA_TRIBUTO", "0")})},
        {2009, 1201, "GPS 11/2026", "2026-12-18", 4410.30, {},
         mais(tributo("2100", "112026"), {c("MODALIDADE_PAGAMENTO", "17"), c("FINALIDADE_DOC", "22"), c("VALOR_OUTRAS_ENTIDADES", 310.30)})},
        {2010, 1201, "DAS 11/2026", "2026-12-18", 2700.00, {},
         mais(tributo("6106", "30112026"),
              {c("MODALIDADE_PAGAMENTO", "18"), c("FINALIDADE_DOC", "22"), c("VALOR_RECEITA_BRUTA_ACUMULADA", 180000.00)})},
        {2011, 1201, "DARJ 11/2026", "2026-12-18", 615.00, {},
         mais(tributo("0310", "112026"), {c("MODALIDADE_PAGAMENTO", "21"), c("FINALIDADE_DOC", "22"), c("INSCRICAO_ESTADUAL", "77.123.456")})},
        {2012, 1201, "GARE ICMS 11/2026", "2026-12-18", 9870.25, {},
         mais(mais(tributo("0462", "112026"), garesp), {c("MODALIDADE_PAGAMENTO", "22"), c("FINALIDADE_DOC", "22")})},
    };
    // The payment number and the bank are passed by hand: 237 is the bank of account 201, on which
    // payment 201 was opened. Nothing here looks the bank up, so moving a payment to another
    // account means changing this argument too.
    for (const Item& t : bradesco)
        insereItem(db, t, 201, 237);

    // Payment 202, Bradesco CNAB 240 PIX: a transfer by key and a payment by QR code.
    pagamento(202, 201, 2, "PIX - Bradesco CNAB 240");
    // The QR code text repeats data held in other columns. In title 2022 the field 5405 carries
    // 99.90, the amount of the row, and field 01, of length 36, carries the same key as CHAVE_PIX.
    // Its fields state their own lengths (5923 announces a name of 23 characters) and the text
    // closes with a checksum, so an edit to one part means recalculating the others.
    const Item pix[] = {
        {2021, 1202, "PIX 1", "2026-12-18", 250.00, {},
         {c("MODALIDADE_PAGAMENTO", "45"), c("FINALIDADE_DOC", "20"), c("TIPO_CHAVE", "03"), c("CHAVE_PIX", "99887766000105"),
          c("TIPO_CONTA", "CC")}},
        {2022, 1203, "PIX 2", "2026-12-18", 99.90, {},
         {c("MODALIDADE_PAGAMENTO", "47"), c("FINALIDADE_DOC", "20"), c("TIPO_CHAVE", "04"),
          c("CHAVE_PIX", "7d9f0b7e-3c1a-4e8b-9f10-2a6c5e4d8b31"),
          c("PIX_QRCODE", "00020126580014br.gov.bcb.pix01367d9f0b7e-3c1a-4e8b-9f10-2a6c5e4d8b31520400005303986540599.905802BR"
                          "5923Transportes Itauna Ltda6009SAO PAULO62080504PIX263044862"),
          c("TIPO_CONTA", "CC")}},
    };
    // Payment 202 is also on account 201, hence bank 237 again.
    for (const Item& t : pix)
        insereItem(db, t, 202, 237);

    // Payment 203, Itaú: credits at Itaú and at other banks, two TEDs, PIX by key and by QR code,
    // boletos, bills by typeable line, GPS, DARF, DARF Simples, GARE-SP, IPVA and DPVAT.
    pagamento(203, 202, 1, "Fornecedores e tributos - Itaú CNAB 240");
    // Reuses the suppliers of payment 201 from an Itaú account, so 1203 is now the payee at the
    // paying bank. Due-date factors count days from 1000 on 22/02/2025: 18/12/2026 is 664 days
    // later, giving 1664 in titles 2036 and 2037. Title 2038 has a typeable line in place of a
    // barcode: drop the last digit of each group of twelve and the digits after 8269 read
    // 00000021460, its 214.60. The GPS of title 2039 carries 2100 in ID_PARAMETRO_PAGAMENTO_INSS,
    // where payment 201 gives that number as the revenue code.
    const Item itau[] = {
        {2031, 1203, "9001", "2026-12-18", 2200.00, {}, {c("MODALIDADE_PAGAMENTO", "01"), c("FINALIDADE_DOC", "20")}},
        {2032, 1202, "9002", "2026-12-18", 480.00, {}, {c("MODALIDADE_PAGAMENTO", "41"), c("FINALIDADE_DOC", "20")}},
        {2033, 1202, "9003", "2026-12-18", 15000.00, {}, {c("MODALIDADE_PAGAMENTO", "41"), c("FINALIDADE_DOC", "20")}},
        {2034, 1202, "9004", "2026-12-18", 320.00, {},
         {c("MODALIDADE_PAGAMENTO", "45"), c("FINALIDADE_DOC", "20"), c("TIPO_CHAVE", "02"), c("CHAVE_PIX", "financeiro@pecasbrasil.com.br")}},
        {2035, 1203, "9005", "2026-12-18", 75.50, {},
         {c("MODALIDADE_PAGAMENTO", "47"), c("FINALIDADE_DOC", "20"),
          c("PIX_QRCODE", "00020126580014br.gov.bcb.pix01367d9f0b7e-3c1a-4e8b-9f10-2a6c5e4d8b31520400005303986540575.505802BR"
                          "5923Transportes Itauna Ltda6009SAO PAULO62100506NF90056304C3BC"),
          c("CHAVE_PIX", "7d9f0b7e-3c1a-4e8b-9f10-2a6c5e4d8b31")}},
        {2036, 1203, "NF 9006", "2026-12-18", 560.00, {},
         {c("MODALIDADE_PAGAMENTO", "31"), c("FINALIDADE_DOC", "20"), c("CODIGO_BANCO_FORNECEDOR", 237), c("FATOR_VENCIMENTO", "1664"),
          c("DIGITO_CODIGO_BARRA", "5"), c("VALOR_DOCUMENTO", 560.00), c("CAMPO_LIVRE", "3456090001234567800456780")}},
        {2037, 1203, "NF 9007", "2026-12-18", 1290.00, {},
         {c("MODALIDADE_PAGAMENTO", "30"), c("FINALIDADE_DOC", "20"), c("CODIGO_BANCO_FORNECEDOR", 341), c("FATOR_VENCIMENTO", "1664"),
          c("DIGITO_CODIGO_BARRA", "4"), c("VALOR_DOCUMENTO", 1290.00), c("CAMPO_LIVRE", "1091234567815720445566000")}},
        {2038, 1201, "AGUA 12/2026", "2026-12-18", 214.60, {},
         {c("MODALIDADE_PAGAMENTO", "13"), c("FINALIDADE_DOC", "22"), c("NOME_CONTRIBUINTE", "Companhia de Saneamento"),
          c("LINHA_DIGITAVEL_BOLETO", "826900000025 146000970005 000000000018 234567890129")}},
        {2039, 1201, "GPS 11/2026", "2026-12-18", 4410.30, {},
         mais(tributo("", "112026"), {c("MODALIDADE_PAGAMENTO", "17"), c("FINALIDADE_DOC", "22"), c("ID_PARAMETRO_PAGAMENTO_INSS", 2100)})},
        {2040, 1201, "DARF 11/2026", "2026-12-18", 1980.00, {},
         mais(tributo("0561", "30112026"), {c("MODALIDADE_PAGAMENTO", "16"), c("FINALIDADE_DOC", "22")})},
        {2041, 1201, "DAS 11/2026", "2026-12-18", 2700.00, {},
         mais(tributo("6106", "30112026"),
              {c("MODALIDADE_PAGAMENTO", "18"), c("FINALIDADE_DOC", "22"), c("VALOR_RECEITA_BRUTA_ACUMULADA", 180000.00)})},
        {2042, 1201, "GARE 11/2026", "2026-12-18", 9870.25, {},
         mais(mais(tributo("0462", "112026"), garesp), {c("MODALIDADE_PAGAMENTO", "22"), c("FINALIDADE_DOC", "22"), c("VALOR_HONORARIO", 0)})},
        {2043, 1201, "IPVA 2027", "2026-12-18", 1850.00, {},
         mais(tributo("", "2027"),
              {c("MODALIDADE_PAGAMENTO", "25"), c("FINALIDADE_DOC", "22"), c("RENAVAM", "123456789"), c("UNIDADE_FEDERATIVA", "SP"),
               c("CODIGO_MUNICIPIO", "71072"), c("PLACA", "FKV1A23"), c("NUMERO_PARCELA_NOTIFICACAO", "1")})},
        {2044, 1201, "DPVAT 2027", "2026-12-18", 80.00, {},
         mais(tributo("", "2027"),
              {c("MODALIDADE_PAGAMENTO", "27"), c("FINALIDADE_DOC", "22"), c("RENAVAM", "123456789"), c("UNIDADE_FEDERATIVA", "SP"),
               c("CODIGO_MUNICIPIO", "71072"), c("PLACA", "FKV1A23"), c("NUMERO_PARCELA_NOTIFICACAO", "0")})},
    };
    // Bank 341 is that of account 202, which pays payment 203.
    for (const Item& t : itau)
        insereItem(db, t, 203, 341);
    // Has to come after the deletes and supplier inserts above: the function clears only titles
    // from 2100 on by itself, and its items are paid to suppliers 1201-1203.
    LoadDemoGenericoSantander(db);
}

namespace {

// Accounts 271-275, payments 271-273, titles 2071-2099 and 2101-2129: banks served by the generic CNAB 240
// writer (Sicredi 748, Banrisul 041, Sofisa 637 and Sicoob 756, from their bank register) and Santander.
void LoadDemoGenericoSantander(TEngine* db)
{
    // The caller has already cleared titles up to 2099, so only the range used by titles 2101-2104
    // is left. Their payment items need no delete here, because they hang on payment 273 and went
    // with the caller's 201-299 range. Modality rows go before the titles they belong to.
    for (const char* del : {"DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 2100 AND 2129",
                            "DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 2100 AND 2129"})
        ExecStatement(db, QString::fromLatin1(del));
    // These rows give their own convenio in place of the default. Only account 273 goes on to set
    // the company identification; the others keep "0".
    const Conta contas[] = {
        {271, 748, "0718", "6", "456789", "1", "Sicredi Pagamentos", "7480123"},
        {272, 41, "0100", "8", "0612345", "17", "Banrisul Pagamentos", "7480123"},
        {273, 33, "2271", "", "13000456", "7", "Santander Pagamentos", "7480123", "3300987654"},
        // Sofisa and Sicoob: agency and account digits by modulo 11 (weights 2 to 9 from the right,
        // 10 and 11 giving 0); payments are opened on them as the clerk needs.
        {274, 637, "0001", "9", "0052841", "2", "Sofisa Pagamentos", "6370481"},
        {275, 756, "3069", "4", "2083517", "5", "Sicoob Pagamentos", "7560217"},
    };
    // Accounts 274 and 275 are inserted like the rest but get no payment below, so they show up as
    // accounts ready for use.
    for (const Conta& k : contas)
        insereConta(db, k);
    // Same columns as the helper in LoadDemoPagamentosCnab240, repeated because that one is local
    // to its function. Each of the three payments here is the first on its account, so all pass
    // number 1.
    auto pagamento = [db](int seq, int conta, int numero, const char* descricao) {
        InsereLinha(db, QStringLiteral("KORVU_FIN.PAGAMENTO_ELETRONICO"),
                    {c("SEQUENCIAL_PAGAMENTO", seq), c("CODIGO_EMPRESA", 1), c("SEQUENCIAL_CONTA_CORRENTE", conta),
                     c("DATA_PAGAMENTO", "2026-12-18"), c("NUMERO_PAGAMENTO", numero), c("SITUACAO", "A"), c("DESCRICAO", descricao),
                     c("USUARIO", "FINANCEIRO"), c("DATA_CRIACAO", "2026-12-15")});
    };
    // Makes the whole modality row of a credit or transfer from the three values that vary. The
    // calls below pair clearing code "018" with modalities 03 and 41 and "000" with 01, 05 and 10;
    // keep that pairing when adding a row. No payee is set, since insere adds it from the
    // supplier.
    auto credito = [](const char* modalidade, const char* finalidade, const char* compensacao) {
        return Linha{c("MODALIDADE_PAGAMENTO", modalidade), c("FINALIDADE_DOC", finalidade), c("CODIGO_COMPENSACAO", compensacao),
                     c("COMP_TIPO_SERVICO", "01"), c("TIPO_CONTA", "CC"), c("TIPO_DOCUMENTO", "05")};
    };
    // Boletos: the barcode's check digit and due-date factor (restarted at 1000 on 22/02/2025) are
    // those of the due date and amount given.
    const Linha boletoItau = {c("MODALIDADE_PAGAMENTO", "31"), c("FINALIDADE_DOC", "20"), c("CODIGO_BANCO_FORNECEDOR", 341),
                              c("FATOR_VENCIMENTO", "1687"), c("DIGITO_CODIGO_BARRA", "4"), c("VALOR_DOCUMENTO", 560.00),
                              c("CAMPO_LIVRE", "1091234567815720445566000"),
                              c("CODIGO_BARRA_BOLETO", "34194168700000560001091234567815720445566000")};
    // No document value: the writer rebuilds the barcode from the due date and the amount paid.
    const Linha boletoBradesco = {c("MODALIDADE_PAGAMENTO", "31"), c("FINALIDADE_DOC", "20"), c("CODIGO_BANCO_FORNECEDOR", 237),
                                  c("CARTEIRA", "09"), c("NOSSO_NUMERO", "00012345678"), c("FATOR_VENCIMENTO", "1692"),
                                  c("DIGITO_CODIGO_BARRA", "6"), c("VALOR_DOCUMENTO", 0), c("CAMPO_LIVRE", "3456090001234567800456780"),
                                  c("CODIGO_BARRA_BOLETO", "23796169200000389903456090001234567800456780")};
    // A utility bill, shared by titles 2076 and 2094. The barcode contains the amount (00000084217
    // after the first four digits), so both titles have to stay at 842.17. It names its own payee,
    // which insere then leaves in place of the supplier's name.
    const Linha conta = {c("MODALIDADE_PAGAMENTO", "11"), c("FINALIDADE_DOC", "22"),
                         c("CODIGO_BARRA_BOLETO", "83640000008421700481000123456789012345678901"), c("DATA_VENCIMENTO_BOLETO", "2026-12-20"),
                         c("DATA_PAGAMENTO_BOLETO", "2026-12-18"), c("RAZAO_SOCIAL_FAVORECIDO", "Energia Paulista S.A."),
                         c("NOME_CONTRIBUINTE", "Energia Paulista S.A.")};
    // Unlike the row of the same name in LoadDemoPagamentosCnab240, this one already includes
    // modality, barcode and payee, so it needs only tributo to be complete. Its barcode holds
    // 00000312055, tying it to a title of 3120.55.
    const Linha fgts = {c("MODALIDADE_PAGAMENTO", "11"), c("FINALIDADE_DOC", "22"), c("PAGAMENTO_FGTS", 1), c("ID_FGTS", "1234567890123456"),
                        c("NUMERO_LACRE_CONECT_SOCIAL", "123456789"), c("DIGITO_LACRE_CONECT_SOCIAL", "07"),
                        c("CODIGO_BARRA_BOLETO", "85620000031205501791234567890123456789012345"), c("DATA_VENCIMENTO_BOLETO", "2026-12-20"),
                        c("DATA_PAGAMENTO_BOLETO", "2026-12-18"), c("RAZAO_SOCIAL_FAVORECIDO", "Caixa Econômica Federal"),
                        c("NOME_CONTRIBUINTE", "Caixa Econômica Federal")};
    // Complete modality rows for the federal taxes, made once because Sicredi and Santander share
    // them; Banrisul takes the DARF alone. The titles supply only number, document and amount, so
    // a change here reaches each of those payments.
    const Linha darf = mais(tributo("0561", "30112026"), {c("MODALIDADE_PAGAMENTO", "16"), c("FINALIDADE_DOC", "22"),
                                                          c("NUMERO_REFERENCIA_TRIBUTO", "0")});
    // The period is month and year here, while the DARF and DAS rows give a full date.
    const Linha gps = mais(tributo("2100", "112026"), {c("MODALIDADE_PAGAMENTO", "17"), c("FINALIDADE_DOC", "22"), c("VALOR_OUTRAS_ENTIDADES", 310.30)});
    // The accumulated gross revenue is a column that only the DARF Simples rows carry.
    const Linha das = mais(tributo("6106", "30112026"), {c("MODALIDADE_PAGAMENTO", "18"), c("FINALIDADE_DOC", "22"),
                                                         c("VALOR_RECEITA_BRUTA_ACUMULADA", 180000.00)});

    // Payment 271, Sicredi: credits (modality 10 too), TED with the payee bank's ISPB, boletos,
    // a bill, FGTS, DARF, GPS and DARF Simples.
    pagamento(271, 271, 1, "Fornecedores e tributos - Sicredi CNAB 240");
    // The boleto rows fix the due date and amount of the titles using them. For title 2074,
    // 10/01/2027 is 687 days after 22/02/2025, so the factor is 1687, and 560.00 is written
    // 0000056000. The check digit is modulo 11 over the other 43 digits with weights 2 to 9 from
    // the right: the sum is 854, the remainder 7, and 11 - 7 gives 4. Title 2075 follows the same
    // rule with 15/01/2027, factor 1692 and digit 6. Change a date or amount and these digits must
    // be worked out again.
    const Item sicredi[] = {
        {2071, 1201, "7101", "2026-12-18", 1500.00, {}, credito("01", "20", "000")},
        {2072, 1203, "7102", "2026-12-18", 820.00, {}, credito("10", "20", "000")},
        {2073, 1202, "7103", "2026-12-18", 12800.00, {}, credito("41", "10", "018")},
        {2074, 1203, "NF 7104", "2027-01-10", 560.00, {}, boletoItau},
        {2075, 1201, "DM 7105", "2027-01-15", 389.90, {}, boletoBradesco},
        {2076, 1201, "CONTA LUZ 12/2026", "2026-12-18", 842.17, {}, conta},
        {2077, 1201, "FGTS 11/2026", "2026-12-18", 3120.55, {}, mais(tributo("0115", "112026"), fgts)},
        {2078, 1201, "DARF IRRF 11/2026", "2026-12-18", 1980.00, {}, darf},
        {2079, 1201, "GPS 11/2026", "2026-12-18", 4410.30, {}, gps},
        {2080, 1201, "DAS 11/2026", "2026-12-18", 2700.00, {}, das},
    };
    // The favoured party typed on the payment's modality row (these banks take no supplier in its
    // place), and a boleto's payer (the company) and drawer (the supplier).
    struct Parte {
        // Matched against the supplier number of the item to find the party's data.
        int fornecedor;
        const char* razao;
        // Used twice for a boleto: as the tax number of the favoured party and as that of the
        // drawer.
        const char* cnpj;
    };
    // Copies of the names and tax numbers inserted as suppliers by LoadDemoPagamentosCnab240.
    // Nothing reads them back from the table, so a change there has to be made here as well. An
    // item for a supplier absent from this list would still be inserted, but with no party columns
    // added.
    const Parte partes[] = {{1201, "Tecelagem Bradesco Sul Ltda", "55.667.788/0001-86"},
                            {1202, "Comércio de Peças Brasil Ltda", "99.887.766/0001-05"},
                            {1203, "Transportes Itaúna Ltda", "13.579.246/0001-01"}};
    // Completes an item's modality row with its parties and inserts it. The item is taken by
    // value, so the columns are added to a copy and the const tables stay as written.
    auto insere = [&](Item t, int pagamento, int banco) {
        // Tells whether the modality row already has a column. It looks at the copy by reference,
        // so it also sees columns appended earlier in the same call.
        auto tem = [&](const char* coluna) {
            for (const auto& par : t.modalidade)
                if (par.first == QLatin1String(coluna))
                    return true;
            return false;
        };
        // Supplier numbers are unique in partes, so at most one entry matches and the columns are
        // appended once.
        for (const Parte& f : partes) {
            if (f.fornecedor != t.fornecedor)
                continue;
            // A payee named by the item wins: titles 2076 and 2077 keep the utility and the FGTS
            // bank as payee. Without this test the column would be appended a second time.
            if (!tem("RAZAO_SOCIAL_FAVORECIDO"))
                t.modalidade += Linha{c("RAZAO_SOCIAL_FAVORECIDO", f.razao)};
            // Added without a test, so the items passed in must not bring these two columns
            // themselves; none of the tables below does.
            t.modalidade += Linha{c("TIPO_PESSOA_FAVORECIDO", "J"), c("CNPJ_CPF_FAVORECIDO", f.cnpj)};
            // The free field is what marks a boleto. A barcode would not do as the test, because
            // the utility bill and the FGTS row have one too and would then get a payer and a
            // drawer.
            if (tem("CAMPO_LIVRE"))
                t.modalidade += Linha{c("TIPO_PESSOA_PAGADOR", "J"), c("CNPJ_CPF_PAGADOR", "11.222.333/0001-81"),
                                      c("RAZAO_SOCIAL_PAGADOR", "Korvu Demonstração Indústria e Comércio Ltda"),
                                      c("TIPO_PESSOA_SACADOR", "J"), c("CNPJ_CPF_SACADOR", f.cnpj), c("RAZAO_SOCIAL_SACADOR", f.razao)};
        }
        // Stands outside the search loop so that each item is inserted exactly once, whether or
        // not its supplier was found.
        insereItem(db, t, pagamento, banco);
    };
    // Goes through insere, not straight to insereItem, or the rows would lack the favoured party.
    // Bank 748 is that of account 271.
    for (const Item& t : sicredi)
        insere(t, 271, 748);

    // Payment 272, Banrisul: credits whose batch takes the file layout version, a TED (modality 03 by the 018 channel), a boleto, a DARF.
    pagamento(272, 272, 1, "Fornecedores - Banrisul CNAB 240");
    // Shares the Itaú boleto row with Sicredi, so title 2084 needs the same due date, 10/01/2027,
    // and the same 560.00 as title 2074 for the factor and check digit to hold.
    const Item banrisul[] = {
        {2081, 1201, "7201", "2026-12-18", 990.00, {}, credito("01", "20", "000")},
        {2082, 1202, "7202", "2026-12-18", 450.75, {}, credito("03", "01", "018")},
        {2083, 1203, "7203", "2026-12-18", 7300.00, {}, credito("41", "10", "018")},
        {2084, 1203, "NF 7204", "2027-01-10", 560.00, {}, boletoItau},
        {2085, 1201, "DARF IRPJ 11/2026", "2026-12-18", 2350.00, {}, darf},
    };
    // Bank 41 is that of account 272; the code is a number, so the leading zero of 041 is not
    // kept.
    for (const Item& t : banrisul)
        insere(t, 272, 41);

    // Payment 273, Santander: credits, boletos, a bill, GPS, DARF, DARF Simples, GARE-SP ICMS, IPVA,
    // vehicle licensing and DPVAT.
    pagamento(273, 273, 1, "Fornecedores e tributos - Santander CNAB 240");
    // Vehicle data common to the IPVA, licensing and DPVAT titles. It gives the RENAVAM in two
    // forms, the nine digits and the same number padded with zeros to eleven.
    const Linha veiculo = {c("RENAVAM", "123456789"), c("NOVO_RENAVAM", "00123456789"), c("UNIDADE_FEDERATIVA", "SP"),
                           c("CODIGO_MUNICIPIO", "71072"), c("PLACA", "FKV1A23")};
    // The numbering passes from 2099 to 2101, beyond the titles the caller clears, which is why
    // this function has a delete of its own. Title 2102 is a boleto of the paying bank: bank 33
    // fills three places in the barcode, 033, followed by 9, the check digit 4, factor 1689 for
    // 12/01/2027, 0000074530 for 745.30 and the free field. Title 2091 puts its remark among the
    // title columns, not on the modality row.
    const Item santander[] = {
        {2091, 1201, "7301", "2026-12-18", 1250.00, {c("OBSERVACAO_PAGFOR", "NF 7301 - dezembro")}, credito("01", "20", "000")},
        {2092, 1202, "7302", "2026-12-18", 630.20, {}, credito("03", "01", "018")},
        {2093, 1203, "NF 7303", "2027-01-10", 560.00, {}, boletoItau},
        {2094, 1201, "CONTA LUZ 12/2026", "2026-12-18", 842.17, {}, conta},
        {2095, 1201, "GPS 11/2026", "2026-12-18", 4410.30, {}, gps},
        {2096, 1201, "DARF IRRF 11/2026", "2026-12-18", 1980.00, {}, darf},
        {2097, 1201, "DAS 11/2026", "2026-12-18", 2700.00, {}, das},
        {2098, 1201, "GARE ICMS 11/2026", "2026-12-18", 9870.25, {},
         mais(tributo("046-2", "112026"), {c("MODALIDADE_PAGAMENTO", "22"), c("FINALIDADE_DOC", "22"), c("INSCRICAO_ESTADUAL", "110.042.490.114"),
                                          c("CODIGO_DIVIDA_ATIVA", "0"), c("NUMERO_PARCELA_NOTIFICACAO", "0")})},
        {2099, 1201, "IPVA 2027", "2026-12-18", 1850.00, {},
         mais(mais(tributo("", "2027"), veiculo), {c("MODALIDADE_PAGAMENTO", "25"), c("FINALIDADE_DOC", "22"), c("NUMERO_PARCELA_NOTIFICACAO", "1")})},
        {2101, 1203, "7311", "2026-12-18", 300.00, {}, credito("05", "20", "000")},
        {2102, 1201, "BOLETO 7312", "2027-01-12", 745.30, {},
         {c("MODALIDADE_PAGAMENTO", "30"), c("FINALIDADE_DOC", "20"), c("CODIGO_BANCO_FORNECEDOR", 33), c("FATOR_VENCIMENTO", "1689"),
          c("DIGITO_CODIGO_BARRA", "4"), c("VALOR_DOCUMENTO", 745.30), c("CAMPO_LIVRE", "9123456700000012345670101"),
          c("CODIGO_BARRA_BOLETO", "03394168900000745309123456700000012345670101")}},
        {2103, 1201, "LICENCIAMENTO 2027", "2026-12-18", 160.90, {},
         mais(mais(tributo("", "2027"), veiculo), {c("MODALIDADE_PAGAMENTO", "26"), c("FINALIDADE_DOC", "22")})},
        {2104, 1201, "DPVAT 2027", "2026-12-18", 80.00, {},
         mais(mais(tributo("", "2027"), veiculo), {c("MODALIDADE_PAGAMENTO", "27"), c("FINALIDADE_DOC", "22")})},
    };
    // Bank 33 is that of account 273.
    for (const Item& t : santander)
        insere(t, 273, 33);
}

}  // namespace

}  // namespace suitedb

namespace suitedb {

// Loads payments 241-243 with accounts and suppliers of its own, using nothing from
// LoadDemoPagamentosCnab240. Its payment, account and supplier numbers do lie inside the ranges
// which that loader deletes, while titles 2401-2499 do not. Running the other loader afterwards
// would therefore remove the payments and leave their titles behind. The deletes again go from
// dependent rows to the rows they refer to.
void LoadDemoPagamentosCnab240Bancos(TEngine* db)
{
    // The demo's rows: accounts 241-243, payments 241-243, titles 2401-2499, suppliers 1241-1249.
    for (const char* del : {
             "DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO BETWEEN 241 AND 249",
             "DELETE FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO BETWEEN 241 AND 249",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 2401 AND 2499",
             "DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR BETWEEN 2401 AND 2499",
             "DELETE FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN 241 AND 249",
             "DELETE FROM KORVU_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE BETWEEN 241 AND 249",
             "DELETE FROM KORVU_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR BETWEEN 1241 AND 1249"})
        ExecStatement(db, QString::fromLatin1(del));

    // Banco Real and HSBC, when the demo has no row for them yet.
    ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO,"
                                     " RETORNO_PAGAMENTO_ELETRONICO, CODIGO_ISPB) VALUES (?1, ?2, 'CNAB 240', ?3, ?4, ?5) ON CONFLICT DO NOTHING"),
                  {356, s("Banco ABN AMRO Real S.A."), s("ex_gera_pagamento_eletronico_real"), s("ex_processar_retorno_real"), s("33066408")});
    // On conflict the existing row is left whole, including its layout and routines, so these
    // values apply only to a database without the bank. LoadDemoBancosCnab240Generico differs in
    // that it overwrites the layout columns of a bank already there. Neither insert covers bank 1,
    // on which account 241 is opened.
    ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO,"
                                     " RETORNO_PAGAMENTO_ELETRONICO, CODIGO_ISPB) VALUES (?1, ?2, 'CNAB 240', ?3, ?4, ?5) ON CONFLICT DO NOTHING"),
                  {399, s("HSBC Bank Brasil S.A."), s("ex_gera_pagamento_eletronico_hsbc"), s("ex_processar_retorno_hsbc"), s("01701201")});

    // The bank codes must agree with the ones passed to insereItem for each payment: 1 for 241,
    // 356 for 242 and 399 for 243.
    const Conta contas[] = {
        {241, 1, "3064", "3", "45678", "0", "Banco do Brasil Pagamentos", "123456789"},
        {242, 356, "0912", "", "7654321", "5", "Banco Real Pagamentos", ""},
        {243, 399, "0401", "", "123456", "78", "HSBC Pagamentos", "", "12345"},
    };
    for (const Conta& k : contas)
        insereConta(db, k);

    // Suppliers 1243 and 1244 are at bank 399, the bank of account 243, and so receive its
    // modality 01 credits; 1241 is at bank 1 and plays the same part for account 241. Supplier
    // 1242, at 237, is the payee outside all three paying banks.
    const Fornecedor fornecedores[] = {
        {1241, "Metalúrgica Andrade Ltda", "33.445.566/0001-86", 1, "1572", "445566", "1"},
        {1242, "Suprimentos Lusitana Ltda", "77.665.544/0001-05", 237, "2345", "0098765", "4"},
        {1243, "João Batista Ferreira", "529.982.247-25", 399, "0401", "765432", "10", "F"},
        {1244, "Gráfica Horizonte Ltda", "22.003.344/0001-97", 399, "0401", "334455", "67"},
    };
    for (const Fornecedor& f : fornecedores)
        insereFornecedor(db, f);

    // Takes no payment number and writes 1, which holds while each account has a single payment. A
    // second payment on one of these accounts would need the number as a parameter, as in
    // LoadDemoPagamentosCnab240.
    auto pagamento = [db](int seq, int conta, const char* descricao) {
        InsereLinha(db, QStringLiteral("KORVU_FIN.PAGAMENTO_ELETRONICO"),
                    {c("SEQUENCIAL_PAGAMENTO", seq), c("CODIGO_EMPRESA", 1), c("SEQUENCIAL_CONTA_CORRENTE", conta),
                     c("DATA_PAGAMENTO", "2026-12-18"), c("NUMERO_PAGAMENTO", 1), c("SITUACAO", "A"), c("DESCRICAO", descricao),
                     c("USUARIO", "FINANCEIRO"), c("DATA_CRIACAO", "2026-12-15")});
    };
    // The payee of a boleto and the paying company, as a J-52 names them.
    const Linha partes = {c("RAZAO_SOCIAL_PAGADOR", "Korvu Demonstração Ltda"), c("TIPO_PESSOA_PAGADOR", "J"),
                          c("CNPJ_CPF_PAGADOR", "11.222.333/0001-81"), c("RAZAO_SOCIAL_SACADOR", "Suprimentos Lusitana Ltda"),
                          c("TIPO_PESSOA_SACADOR", "J"), c("CNPJ_CPF_SACADOR", "77.665.544/0001-05")};
    // Holds no modality or barcode, because titles 2407 and 2425 add their own: the barcode
    // contains the amount, and theirs differ (3120.55 and 980.00).
    const Linha fgts = {c("PAGAMENTO_FGTS", 1), c("ID_FGTS", "1234567890123456"), c("NUMERO_LACRE_CONECT_SOCIAL", "123456789"),
                        c("DIGITO_LACRE_CONECT_SOCIAL", "07")};
    // Joined to tributo for the GARE titles of Banco do Brasil and Banco Real, 2412 and 2429.
    const Linha garesp = {c("INSCRICAO_ESTADUAL", "110.042.490.114"), c("CODIGO_DIVIDA_ATIVA", "0"), c("NUMERO_PARCELA_NOTIFICACAO", "0")};
    // Leaves out the instalment number, since the titles using it differ there: 1 for IPVA, 0 for
    // licensing and DPVAT.
    const Linha veiculo = {c("RENAVAM", "123456789"), c("UNIDADE_FEDERATIVA", "SP"), c("CODIGO_MUNICIPIO", "71072"), c("PLACA", "FKV1A23")};

    // Payment 241, Banco do Brasil: credit at the bank, two TEDs by the 018 channel (one below
    // 5.000,00), boletos of another bank and of the bank itself (the barcode rebuilt), a bill,
    // FGTS, DARF, GPS, DARF Simples, DARJ and GARE-SP.
    pagamento(241, 241, "Fornecedores e tributos - Banco do Brasil CNAB 240");
    // The two boletos show both ways of giving a barcode. Title 2404 states its parts, with factor
    // 1664 for 18/12/2026 and check digit 5 for 560.00 at bank 237. Title 2405 gives a document
    // value of 0 and neither factor nor check digit, leaving only bank and free field as fixed
    // parts, so the rest has to come from its due date and amount. Filling in only some of those
    // parts would blur the two cases.
    const Item brasil[] = {
        {2401, 1241, "5001", "2026-12-18", 1850.00, {}, {c("MODALIDADE_PAGAMENTO", "01"), c("FINALIDADE_DOC", "20")}},
        {2402, 1242, "5002", "2026-12-18", 730.40, {},
         {c("MODALIDADE_PAGAMENTO", "03"), c("FINALIDADE_DOC", "01"), c("CODIGO_COMPENSACAO", "018")}},
        {2403, 1242, "5003", "2026-12-18", 12800.00, {},
         {c("MODALIDADE_PAGAMENTO", "03"), c("FINALIDADE_DOC", "01"), c("CODIGO_COMPENSACAO", "018")}},
        {2404, 1242, "NF 6610", "2026-12-18", 560.00, {},
         mais(partes, {c("MODALIDADE_PAGAMENTO", "31"), c("FINALIDADE_DOC", "98"), c("CODIGO_BANCO_FORNECEDOR", 237),
                       c("FATOR_VENCIMENTO", "1664"), c("DIGITO_CODIGO_BARRA", "5"), c("VALOR_DOCUMENTO", 560.00),
                       c("CAMPO_LIVRE", "3456090001234567800456780"), c("NOSSO_NUMERO", "00012345678")})},
        {2405, 1241, "DM 3471", "2027-01-10", 389.90, {},
         mais(partes, {c("MODALIDADE_PAGAMENTO", "30"), c("FINALIDADE_DOC", "98"), c("CODIGO_BANCO_FORNECEDOR", 1),
                       c("VALOR_DOCUMENTO", 0), c("CAMPO_LIVRE", "0000001234567000000012317"), c("NOSSO_NUMERO", "12345670000000123")})},
        {2406, 1241, "CONTA LUZ 12/2026", "2026-12-20", 842.17, {},
         {c("MODALIDADE_PAGAMENTO", "11"), c("FINALIDADE_DOC", "22"), c("CODIGO_BARRA_BOLETO", "83640000008421700481000123456789012345678901"),
          c("RAZAO_SOCIAL_FAVORECIDO", "Energia Paulista S.A.")}},
        {2407, 1241, "FGTS 11/2026", "2026-12-18", 3120.55, {},
         mais(mais(tributo("0115", "112026"), fgts),
              {c("MODALIDADE_PAGAMENTO", "11"), c("FINALIDADE_DOC", "22"),
               c("CODIGO_BARRA_BOLETO", "85810000031205501791234567890123456789012345"), c("RAZAO_SOCIAL_FAVORECIDO", "Caixa Econômica Federal")})},
        {2408, 1241, "DARF IRRF 11/2026", "2026-12-18", 1980.00, {},
         mais(tributo("0561", "30112026"), {c("MODALIDADE_PAGAMENTO", "16"), c("FINALIDADE_DOC", "22"), c("NUMERO_REFERENCIA_TRIBUTO", "0")})},
        {2409, 1241, "GPS 11/2026", "2026-12-18", 4410.30, {},
         mais(tributo("2100", "112026"), {c("MODALIDADE_PAGAMENTO", "17"), c("FINALIDADE_DOC", "22"), c("VALOR_OUTRAS_ENTIDADES", 310.30)})},
        {2410, 1241, "DAS 11/2026", "2026-12-18", 2700.00, {},
         mais(tributo("6106", "30112026"),
              {c("MODALIDADE_PAGAMENTO", "18"), c("FINALIDADE_DOC", "22"), c("VALOR_RECEITA_BRUTA_ACUMULADA", 180000.00)})},
        {2411, 1241, "DARJ 11/2026", "2026-12-18", 615.00, {},
         mais(tributo("0310", "112026"), {c("MODALIDADE_PAGAMENTO", "21"), c("FINALIDADE_DOC", "22"), c("INSCRICAO_ESTADUAL", "77.123.456")})},
        {2412, 1241, "GARE ICMS 11/2026", "2026-12-18", 9870.25, {},
         mais(mais(tributo("0462", "112026"), garesp), {c("MODALIDADE_PAGAMENTO", "22"), c("FINALIDADE_DOC", "22")})},
    };
    // Calls insereItem directly, so nothing adds parties here; a row that needs a favoured party,
    // payer or drawer has to carry those columns itself.
    for (const Item& t : brasil)
        insereItem(db, t, 241, 1);

    // Payment 242, Banco Real: a credit with a discount in time, a TED, a boleto without
    // document value, a bill, FGTS, DARF, GPS, DARF Simples, GARE-SP, IPVA, licensing and DPVAT.
    pagamento(242, 242, "Fornecedores e tributos - Banco Real CNAB 240");
    // The favoured party of title 2421, with the name and tax number of supplier 1241 as inserted
    // above; keep the two alike.
    const Linha favorecido = {c("RAZAO_SOCIAL_FAVORECIDO", "Metalúrgica Andrade Ltda"), c("TIPO_PESSOA_FAVORECIDO", "J"),
                              c("CNPJ_CPF_FAVORECIDO", "33.445.566/0001-86")};
    // As no helper fills in the payee, the transfer, boleto, bill and FGTS rows name it
    // themselves. The bill and FGTS barcodes again hold the amounts: 8365 00000023990 for 239.90
    // and 8588 00000098000 for 980.00. Title 2423 has document value 0 and no factor or check
    // digit, so its barcode depends on the due date and amount of the title.
    const Item real[] = {
        // 220,00 less its 20,00 discount on the payment date: 200,00, as its row says.
        {2421, 1241, "8001", "2026-12-18", 200.00, {c("VALOR", 220.00), c("DESCONTO", 20.00), c("DATA_DESCONTO", "2026-12-18")},
         mais(favorecido, {c("MODALIDADE_PAGAMENTO", "01"), c("FINALIDADE_DOC", "20"), c("CODIGO_COMPENSACAO", "000")})},
        {2422, 1242, "8002", "2026-12-18", 1275.80, {},
         {c("MODALIDADE_PAGAMENTO", "03"), c("FINALIDADE_DOC", "01"), c("CODIGO_COMPENSACAO", "018"),
          c("RAZAO_SOCIAL_FAVORECIDO", "Suprimentos Lusitana Ltda"), c("TIPO_PESSOA_FAVORECIDO", "J"), c("CNPJ_CPF_FAVORECIDO", "77.665.544/0001-05")}},
        {2423, 1242, "NF 6620", "2026-12-18", 560.00, {},
         {c("MODALIDADE_PAGAMENTO", "31"), c("FINALIDADE_DOC", "20"), c("CODIGO_BANCO_FORNECEDOR", 237), c("VALOR_DOCUMENTO", 0),
          c("CAMPO_LIVRE", "3456090001234567800456780"), c("NOSSO_NUMERO", "00012345678"), c("RAZAO_SOCIAL_FAVORECIDO", "Suprimentos Lusitana Ltda")}},
        {2424, 1241, "CONTA AGUA 12/2026", "2026-12-20", 239.90, {},
         {c("MODALIDADE_PAGAMENTO", "11"), c("FINALIDADE_DOC", "22"), c("CODIGO_BARRA_BOLETO", "83650000002399000481000123456789012345678901"),
          c("RAZAO_SOCIAL_FAVORECIDO", "Companhia de Saneamento")}},
        {2425, 1241, "FGTS 11/2026", "2026-12-18", 980.00, {},
         mais(mais(tributo("0115", "112026"), fgts),
              {c("MODALIDADE_PAGAMENTO", "11"), c("FINALIDADE_DOC", "22"),
               c("CODIGO_BARRA_BOLETO", "85880000009800001791234567890123456789012345"), c("RAZAO_SOCIAL_FAVORECIDO", "Caixa Econômica Federal")})},
        {2426, 1241, "DARF IRRF 11/2026", "2026-12-18", 1980.00, {},
         mais(tributo("0561", "30112026"), {c("MODALIDADE_PAGAMENTO", "16"), c("FINALIDADE_DOC", "22"), c("NUMERO_REFERENCIA_TRIBUTO", "0")})},
        {2427, 1241, "GPS 11/2026", "2026-12-18", 4410.30, {},
         mais(tributo("2100", "112026"), {c("MODALIDADE_PAGAMENTO", "17"), c("FINALIDADE_DOC", "22")})},
        {2428, 1241, "DAS 11/2026", "2026-12-18", 2700.00, {},
         mais(tributo("6106", "30112026"),
              {c("MODALIDADE_PAGAMENTO", "18"), c("FINALIDADE_DOC", "22"), c("VALOR_RECEITA_BRUTA_ACUMULADA", 180000.00)})},
        {2429, 1241, "GARE ICMS 11/2026", "2026-12-18", 9870.25, {},
         mais(mais(tributo("0462", "112026"), garesp), {c("MODALIDADE_PAGAMENTO", "22"), c("FINALIDADE_DOC", "22")})},
        {2430, 1241, "IPVA 2027", "2026-12-18", 1850.00, {},
         mais(mais(tributo("", "2027"), veiculo), {c("MODALIDADE_PAGAMENTO", "25"), c("FINALIDADE_DOC", "22"), c("NUMERO_PARCELA_NOTIFICACAO", "1")})},
        {2431, 1241, "LICENCIAMENTO 2027", "2026-12-18", 160.22, {},
         mais(mais(tributo("", "2027"), veiculo), {c("MODALIDADE_PAGAMENTO", "26"), c("FINALIDADE_DOC", "22"), c("NUMERO_PARCELA_NOTIFICACAO", "0")})},
        {2432, 1241, "DPVAT 2027", "2026-12-18", 80.00, {},
         mais(mais(tributo("", "2027"), veiculo), {c("MODALIDADE_PAGAMENTO", "27"), c("FINALIDADE_DOC", "22"), c("NUMERO_PARCELA_NOTIFICACAO", "0")})},
    };
    // Bank 356 is that of account 242.
    for (const Item& t : real)
        insereItem(db, t, 242, 356);

    // Payment 243, HSBC: credits at HSBC and at another bank, two TEDs, INSS with its segment D,
    // a boleto of another bank and one of HSBC itself.
    pagamento(243, 243, "Fornecedores e INSS - HSBC CNAB 240");
    // Both boletos state their barcode parts in full, so the due date and amount are tied to them.
    // Title 2447 falls due on 28/12/2026, 674 days after 22/02/2025, hence factor 1674; with
    // 1290.00 and bank 399 the modulo 11 sum is 834, the remainder 9 and the check digit 2. The
    // INSS title 2445 uses modality 34 and gives 2100 in ID_PARAMETRO_PAGAMENTO_INSS, without the
    // tributo columns.
    const Item hsbc[] = {
        {2441, 1244, "7101", "2026-12-18", 2350.00, {}, {c("MODALIDADE_PAGAMENTO", "01"), c("FINALIDADE_DOC", "20")}},
        {2442, 1243, "RPA 7102", "2026-12-18", 1200.00, {}, {c("MODALIDADE_PAGAMENTO", "01"), c("FINALIDADE_DOC", "20")}},
        {2443, 1242, "7103", "2026-12-18", 845.10, {},
         {c("MODALIDADE_PAGAMENTO", "03"), c("FINALIDADE_DOC", "01"), c("CODIGO_COMPENSACAO", "018")}},
        {2444, 1242, "7104", "2026-12-18", 15300.00, {},
         {c("MODALIDADE_PAGAMENTO", "41"), c("FINALIDADE_DOC", "20"), c("CODIGO_COMPENSACAO", "018")}},
        {2445, 1244, "INSS 11/2026", "2026-12-18", 4410.30, {},
         {c("MODALIDADE_PAGAMENTO", "34"), c("FINALIDADE_DOC", "20"), c("ID_PARAMETRO_PAGAMENTO_INSS", 2100)}},
        {2446, 1242, "NF 6630", "2026-12-18", 560.00, {},
         {c("MODALIDADE_PAGAMENTO", "31"), c("FINALIDADE_DOC", "20"), c("CODIGO_BANCO_FORNECEDOR", 237), c("FATOR_VENCIMENTO", "1664"),
          c("DIGITO_CODIGO_BARRA", "5"), c("VALOR_DOCUMENTO", 560.00), c("CAMPO_LIVRE", "3456090001234567800456780"),
          c("NOSSO_NUMERO", "00012345678")}},
        {2447, 1244, "DM 7107", "2026-12-28", 1290.00, {},
         {c("MODALIDADE_PAGAMENTO", "30"), c("FINALIDADE_DOC", "20"), c("CODIGO_BANCO_FORNECEDOR", 399), c("FATOR_VENCIMENTO", "1674"),
          c("DIGITO_CODIGO_BARRA", "2"), c("VALOR_DOCUMENTO", 1290.00), c("CAMPO_LIVRE", "1234567890123456789012345"),
          c("CARTEIRA", "CSB"), c("NOSSO_NUMERO", "1234567890")}},
    };
    // Bank 399 is that of account 243.
    for (const Item& t : hsbc)
        insereItem(db, t, 243, 399);
}

}  // namespace suitedb

namespace suitedb {

// Sets up the bank rows for the generic CNAB 240 routines, covering the banks of accounts 271,
// 272, 274 and 275. It deletes nothing and can be repeated: each run brings the layout columns
// back to the values given here.
void LoadDemoBancosCnab240Generico(TEngine* db)
{
    // The values that differ from bank to bank; the routine names, recording density and first
    // remittance number are the same for all four and are written in the statement.
    struct Banco {
        int codigo;
        const char* nome;
        const char* versaoArquivo;
        // Empty means the bank has no batch version of its own, which is stored as null. It must
        // not be a null pointer, since its first character is read.
        const char* versaoLote;
        // Text, because the code can start with zeros, as in 01181521.
        const char* ispb;
    };
    const Banco bancos[] = {
        {41, "Banco do Estado do Rio Grande do Sul S.A.", "040", "", "92702067"},
        {748, "Banco Cooperativo Sicredi S.A.", "082", "042", "01181521"},
        {637, "Banco Sofisa S.A.", "089", "", "60889128"},
        {756, "Banco Cooperativo do Brasil S.A. - Sicoob", "089", "", "02038232"},
    };
    // Two statements per bank, an insert that makes sure the row exists and an update that sets
    // the layout, so new and existing banks end up with the same payment settings.
    for (const Banco& b : bancos) {
        // Adds only code and name. A bank already there keeps its name, as the update below does
        // not touch that column.
        ExecStatement(db, QStringLiteral("INSERT INTO KORVU_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (?1, ?2) ON CONFLICT DO NOTHING"), {b.codigo, s(b.nome)});
        // Replaces whatever layout and routines the bank had, and sets the first remittance number
        // back to 1. Values are bound by position: ?1, the bank code, comes first in the list
        // though it is used last, in the WHERE, and the ISPB goes in as ?4, ahead of the two
        // versions, which is not the field order of Banco.
        ExecStatement(db,
                      QStringLiteral("UPDATE KORVU_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240', REMESSA_PAGAMENTO_ELETRONICO = ?2,"
                                     " RETORNO_PAGAMENTO_ELETRONICO = ?3, CODIGO_ISPB = ?4, VERSAO_LEIAUTE_ARQUIVO_PAGFOR = ?5,"
                                     " VERSAO_LEIAUTE_LOTE_PAGFOR = ?6, DENSIDADE_GRAVACAO_PAGFOR = '01600', NUMERO_INICIAL_REMESSA_PAGFOR = 1"
                                     " WHERE CODIGO_BANCO = ?1"),
                      {b.codigo, s("ex_gera_pagamento_eletronico_cnab240"), s("ex_processar_retorno_cnab240"), s(b.ispb),
                       s(b.versaoArquivo), *b.versaoLote ? QVariant(s(b.versaoLote)) : QVariant()});
    }
}

}  // namespace suitedb
