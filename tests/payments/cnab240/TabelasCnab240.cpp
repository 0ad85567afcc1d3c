/*
 * Reads written CNAB 240 records back into named fields and checks them against layout tables, one
 * set for the generic layout and one for Santander. DecodificaArquivo walks the records in file
 * order, remembers the modality of the latest batch header and asks TabelaRegistro for the
 * matching table. The table itself is checked for gaps first, then the record's fields are cut
 * out, checked by their type code and stored by name. ConfereLidos afterwards compares chosen
 * fields with exact texts. The tables are built from one another at start-up, so a shared piece
 * must stand above the tables that use it.
 */
#include "TabelasCnab240.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The type code of a field says how its text is checked: "N" digits, "B" blanks, "D" a date, "X"
// no check, and "=" the exact text that follows. These two require 15 and 18 zeros, the widths of
// the amount fields they stand in.
const char* const Z15 = "=000000000000000";
const char* const Z18 = "=000000000000000000";

// The parts are appended in the order given and are not sorted, so they must be passed in position
// order; ConfereTabela reports a wrong order when the table is used.
TTabela Junta(std::initializer_list<TTabela> partes)
{
    TTabela t;
    for (const TTabela& p : partes)
        t.insert(t.end(), p.begin(), p.end());
    return t;
}

// Positions 1-8. The bank is a type code as well: "N" accepts any three digits, "=033" pins the
// bank.
TTabela Controle(const char* banco, const char* tipo) { return {{1, 3, "banco", banco}, {4, 7, "lote", "N"}, {8, 8, "tipo", tipo}}; }
TTabela Detalhe(const char* banco, const char* segmento)
{
    // Covers positions 1-14, so the fields joined after it must start at 15.
    return Junta({Controle(banco, "=3"), {{9, 13, "sequencial", "N"}, {14, 14, "segmento", segmento}}});
}

// ---------------------------------------------------------------- generic CNAB 240

const TTabela kGenHeaderArquivo = {
    {1, 3, "banco", "N"}, {4, 7, "lote", "=0000"}, {8, 8, "tipo", "=0"}, {9, 17, "brancos1", "B"}, {18, 18, "tipo_inscricao", "N"},
    {19, 32, "cnpj", "N"}, {33, 52, "convenio", "X"}, {53, 57, "agencia", "N"}, {58, 58, "dv_agencia", "X"}, {59, 70, "conta", "N"},
    {71, 71, "dv_conta", "X"}, {72, 72, "dv_agencia_conta", "X"}, {73, 102, "empresa", "X"}, {103, 132, "nome_banco", "X"},
    {133, 142, "brancos2", "B"}, {143, 143, "remessa", "=1"}, {144, 151, "data_geracao", "D"}, {152, 157, "hora_geracao", "N"},
    {158, 163, "nsa", "N"}, {164, 166, "versao", "N"}, {167, 171, "densidade", "N"}, {172, 191, "reservado_banco", "X"},
    {192, 211, "brancos3", "B"}, {212, 240, "brancos4", "B"}};

// Positions 12-13, "forma", are the ones DecodificaArquivo takes as the modality for the details
// that follow.
const TTabela kGenHeaderLote = {
    {1, 3, "banco", "N"}, {4, 7, "lote", "N"}, {8, 8, "tipo", "=1"}, {9, 9, "operacao", "=C"}, {10, 11, "servico", "N"},
    {12, 13, "forma", "N"}, {14, 16, "versao", "N"}, {17, 17, "branco", "B"}, {18, 18, "tipo_inscricao", "N"}, {19, 32, "cnpj", "N"},
    {33, 52, "convenio", "X"}, {53, 57, "agencia", "N"}, {58, 58, "dv_agencia", "X"}, {59, 70, "conta", "N"}, {71, 71, "dv_conta", "X"},
    {72, 72, "dv_agencia_conta", "X"}, {73, 102, "empresa", "X"}, {103, 142, "mensagem", "B"}, {143, 172, "endereco", "X"},
    {173, 177, "numero", "B"}, {178, 192, "complemento", "B"}, {193, 212, "cidade", "X"}, {213, 217, "cep", "N"},
    {218, 220, "cep_complemento", "N"}, {221, 222, "uf", "X"}, {223, 224, "forma_pagamento", "X"}, {225, 240, "brancos", "B"}};

// Here the payee's bank, branch and account must be digits; the PIX form below relaxes them to "X"
// because they may be left blank.
const TTabela kGenA = Junta({Detalhe("N", "=A"), {
    {15, 15, "movimento", "=0"}, {16, 17, "instrucao", "=00"}, {18, 20, "camara", "N"}, {21, 23, "banco_favorecido", "N"},
    {24, 28, "agencia_favorecido", "N"}, {29, 29, "dv_agencia_favorecido", "X"}, {30, 41, "conta_favorecido", "N"},
    {42, 42, "dv_conta_favorecido", "X"}, {43, 43, "dv_agencia_conta_favorecido", "X"}, {44, 73, "favorecido", "X"},
    {74, 93, "seu_numero", "X"}, {94, 101, "data_pagamento", "D"}, {102, 104, "moeda", "=BRL"}, {105, 119, "quantidade_moeda", Z15},
    {120, 134, "valor", "N"}, {135, 154, "nosso_numero", "B"}, {155, 162, "data_real", "=00000000"}, {163, 177, "valor_real", Z15},
    {178, 217, "informacao", "B"}, {218, 219, "finalidade_doc", "N"}, {220, 224, "finalidade_ted", "N"}, {225, 226, "tipo_conta", "X"},
    {227, 229, "brancos", "B"}, {230, 230, "aviso", "=0"}, {231, 240, "ocorrencias", "B"}}});

// The street number and complement have fields of their own but must be blank, so an address
// writer that starts filling them fails here.
const TTabela kGenB = Junta({Detalhe("N", "=B"), {
    {15, 17, "brancos1", "B"}, {18, 18, "tipo_inscricao", "N"}, {19, 32, "cnpj", "N"}, {33, 62, "logradouro", "X"},
    {63, 67, "numero", "B"}, {68, 82, "complemento", "B"}, {83, 97, "bairro", "X"}, {98, 117, "cidade", "X"}, {118, 122, "cep", "N"},
    {123, 125, "cep_complemento", "X"}, {126, 127, "uf", "X"}, {128, 135, "vencimento", "D"}, {136, 150, "valor_documento", "N"},
    {151, 165, "abatimento", "N"}, {166, 180, "desconto", "N"}, {181, 195, "mora", "N"}, {196, 210, "multa", "N"},
    {211, 225, "brancos2", "B"}, {226, 226, "aviso", "=0"}, {227, 232, "zeros", "=000000"}, {233, 240, "ispb", "X"}}});

// The 44 positions of the barcode must all be digits, and the quantity of currency must be zero.
const TTabela kGenJ = Junta({Detalhe("N", "=J"), {
    {15, 15, "movimento", "=0"}, {16, 17, "instrucao", "=00"}, {18, 61, "codigo_barras", "N"}, {62, 91, "cedente", "X"},
    {92, 99, "vencimento", "D"}, {100, 114, "nominal", "N"}, {115, 129, "desconto", "N"}, {130, 144, "acrescimo", "N"},
    {145, 152, "data_pagamento", "D"}, {153, 167, "valor", "N"}, {168, 182, "quantidade_moeda", Z15}, {183, 202, "seu_numero", "X"},
    {203, 222, "nosso_numero", "B"}, {223, 224, "indice", "N"}, {225, 230, "brancos", "B"}, {231, 240, "ocorrencias", "B"}}});

// The PIX form of A and B (a transfer by key, modality 45): chamber 009, the payee's account only
// for the key kind "05" (bank data), the key kind in B 15-17, the payee's PIX information in
// 63-127 and the key in 128-226.
const TTabela kGenAPix = Junta({Detalhe("N", "=A"), {
    {15, 15, "movimento", "=0"}, {16, 17, "instrucao", "=00"}, {18, 20, "camara", "=009"}, {21, 23, "banco_favorecido", "X"},
    {24, 28, "agencia_favorecido", "X"}, {29, 29, "dv_agencia_favorecido", "X"}, {30, 41, "conta_favorecido", "X"},
    {42, 42, "dv_conta_favorecido", "X"}, {43, 43, "dv_agencia_conta_favorecido", "X"}, {44, 73, "favorecido", "X"},
    {74, 93, "seu_numero", "X"}, {94, 101, "data_pagamento", "D"}, {102, 104, "moeda", "=BRL"}, {105, 119, "quantidade_moeda", Z15},
    {120, 134, "valor", "N"}, {135, 154, "nosso_numero", "B"}, {155, 162, "data_real", "=00000000"}, {163, 177, "valor_real", Z15},
    {178, 217, "informacao", "B"}, {218, 219, "finalidade_doc", "N"}, {220, 224, "finalidade_ted", "N"}, {225, 226, "tipo_conta", "B"},
    {227, 229, "brancos", "B"}, {230, 230, "aviso", "=0"}, {231, 240, "ocorrencias", "B"}}});

// Keeps the frame of the ordinary B up to position 32 and gives the address and amount area to the
// PIX data. The key has 99 positions, and neither it nor the txid has its content checked here; a
// test compares them through ConfereLidos.
const TTabela kGenBPix = Junta({Detalhe("N", "=B"), {
    {15, 17, "tipo_chave", "X"}, {18, 18, "tipo_inscricao", "N"}, {19, 32, "cnpj", "N"}, {33, 62, "txid", "X"},
    {63, 127, "informacao_pix", "X"}, {128, 226, "chave_pix", "X"}, {227, 232, "brancos", "B"}, {233, 240, "ispb", "X"}}});

// One layout serves both dialects, with the bank and positions 16-17 left to the caller. The fixed
// "52" in 18-19 is the same mark by which TabelaRegistro tells this record from a plain J. Unlike
// the other J, position 15 must be blank, and the registration numbers take 15 digits instead of
// 14.
TTabela J52(const char* banco, const char* controle)
{
    return Junta({Detalhe(banco, "=J"), {
        {15, 15, "movimento", "B"}, {16, 17, "controle", controle}, {18, 19, "opcional", "=52"}, {20, 20, "tipo_pagador", "N"},
        {21, 35, "cnpj_pagador", "N"}, {36, 75, "pagador", "X"}, {76, 76, "tipo_beneficiario", "N"}, {77, 91, "cnpj_beneficiario", "N"},
        {92, 131, "beneficiario", "X"}, {132, 132, "tipo_sacador", "N"}, {133, 147, "cnpj_sacador", "N"}, {148, 187, "sacador", "X"},
        {188, 240, "brancos", "B"}}});
}
// The generic layout accepts any two digits in 16-17.
const TTabela kGenJ52 = J52("N", "N");

// The barcode is left unchecked here, while the Santander O requires 44 digits in the same
// positions.
const TTabela kGenO = Junta({Detalhe("N", "=O"), {
    {15, 15, "movimento", "=0"}, {16, 17, "instrucao", "=00"}, {18, 61, "codigo_barras", "X"}, {62, 91, "concessionaria", "X"},
    {92, 99, "vencimento", "D"}, {100, 107, "data_pagamento", "D"}, {108, 122, "valor", "N"}, {123, 142, "seu_numero", "X"},
    {143, 162, "nosso_numero", "X"}, {163, 230, "brancos", "B"}, {231, 240, "ocorrencias", "B"}}});

// Both free information areas must be blank; what the record carries is the seal number, 9 digits
// plus 2 check digits, under the fixed code 01.
const TTabela kGenW = Junta({Detalhe("N", "=W"), {
    {15, 15, "complementar", "=1"}, {16, 16, "uso", "=1"}, {17, 96, "informacao1", "B"}, {97, 176, "informacao2", "B"},
    {177, 178, "tributo", "=01"}, {179, 187, "lacre", "N"}, {188, 189, "dv_lacre", "N"}, {190, 230, "brancos", "B"},
    {231, 240, "ocorrencias", "B"}}});

// Ends at position 132 and is not a table by itself: the tax variants add their own fields from
// 133 and close with kGenFim.
const TTabela kGenNComum = Junta({Detalhe("N", "=N"), {
    {15, 15, "movimento", "=0"}, {16, 17, "instrucao", "=00"}, {18, 37, "seu_numero", "X"}, {38, 57, "nosso_numero", "B"},
    {58, 87, "contribuinte", "X"}, {88, 95, "data_pagamento", "D"}, {96, 110, "valor", "N"},
    {111, 116, "receita", "X"}, {117, 118, "tipo_contribuinte", "N"}, {119, 132, "id_contribuinte", "N"}}});
// The closing field, shared by the N tables of both dialects. It has to be defined before them,
// since Junta copies its contents while they are being initialised.
const TTabela kGenFim = {{231, 240, "ocorrencias", "B"}};
// The N variants put their code in 133-134. In the tables for 16, 17 and 18 it is fixed and equals
// the modality that selects the table, so a record written under the wrong batch fails on this
// field.
const TTabela kGenN16 = Junta({kGenNComum, {
    {133, 134, "tributo", "=16"}, {135, 142, "periodo", "N"}, {143, 159, "referencia", "X"}, {160, 174, "principal", "N"},
    {175, 189, "multa", "N"}, {190, 204, "juros", "N"}, {205, 212, "vencimento", "D"}, {213, 230, "brancos", "B"}}, kGenFim});
// The period has 6 digits here against 8 in the 16 and 18 variants, so the amounts start at 141.
// The "atualizacao" amount must be zero.
const TTabela kGenN17 = Junta({kGenNComum, {
    {133, 134, "tributo", "=17"}, {135, 140, "competencia", "N"}, {141, 155, "valor_previsto", "N"},
    {156, 170, "outras_entidades", "N"}, {171, 185, "atualizacao", Z15}, {186, 230, "brancos", "B"}}, kGenFim});
// The percentage takes 7 digits, between the 15-digit gross revenue and the 15-digit principal.
const TTabela kGenN18 = Junta({kGenNComum, {
    {133, 134, "tributo", "=18"}, {135, 142, "periodo", "N"}, {143, 157, "receita_bruta", "N"}, {158, 164, "percentual", "N"},
    {165, 179, "principal", "N"}, {180, 194, "multa", "N"}, {195, 209, "juros", "N"}, {210, 230, "brancos", "B"}}, kGenFim});

// The currency total and the notice number must be zero; the record count and the amount total are
// checked just for being digits, so their values have to be compared by the test.
TTabela TrailerLote(const char* banco)
{
    return Junta({Controle(banco, "=5"), {
        {9, 17, "brancos1", "B"}, {18, 23, "registros", "N"}, {24, 41, "total", "N"}, {42, 59, "moedas", Z18},
        {60, 65, "aviso", "=000000"}, {66, 230, "brancos2", "B"}, {231, 240, "ocorrencias", "B"}}});
}
const TTabela kGenTrailerLote = TrailerLote("N");
// The batch number is fixed at 9999, and the count of accounts at 30-35 must be zeros, not blanks.
const TTabela kGenTrailerArquivo = {
    {1, 3, "banco", "N"}, {4, 7, "lote", "=9999"}, {8, 8, "tipo", "=9"}, {9, 17, "brancos1", "B"}, {18, 23, "lotes", "N"},
    {24, 29, "registros", "N"}, {30, 35, "contas", "=000000"}, {36, 240, "brancos2", "B"}};

// ---------------------------------------------------------------- Santander

const TTabela kSanEmpresa = {
    {18, 18, "tipo_inscricao", "N"}, {19, 32, "cnpj", "N"}, {33, 52, "convenio", "N"}, {53, 57, "agencia", "N"},
    {58, 58, "dv_agencia", "X"}, {59, 70, "conta", "N"}, {71, 71, "dv_conta", "X"}, {72, 72, "branco", "B"}, {73, 102, "empresa", "X"}};

// The "=" text is compared with its padding, so the bank name must keep its trailing blanks up to
// the field's 30 positions; a shorter literal could not match.
const TTabela kSanHeaderArquivo = Junta({{
    {1, 3, "banco", "=033"}, {4, 7, "lote", "=0000"}, {8, 8, "tipo", "=0"}, {9, 17, "brancos1", "B"}}, kSanEmpresa, {
    {103, 132, "nome_banco", "=Banco Santander               "}, {133, 142, "brancos2", "B"}, {143, 143, "remessa", "=1"},
    {144, 151, "data_geracao", "D"}, {152, 157, "hora_geracao", "N"}, {158, 163, "nsa", "N"}, {164, 166, "versao", "=060"},
    {167, 171, "densidade", "=00000"}, {172, 191, "brancos3", "B"}, {192, 211, "brancos4", "B"}, {212, 230, "brancos5", "B"},
    {231, 240, "brancos6", "B"}}});

// The street number must be five zeros, where the generic header requires blanks. Positions
// 223-224, the payment form in the generic layout, are blank here.
const TTabela kSanHeaderLote = Junta({{
    {1, 3, "banco", "=033"}, {4, 7, "lote", "N"}, {8, 8, "tipo", "=1"}, {9, 9, "operacao", "=C"}, {10, 11, "servico", "N"},
    {12, 13, "forma", "N"}, {14, 16, "versao", "N"}, {17, 17, "branco0", "B"}}, kSanEmpresa, {
    {103, 142, "mensagem", "B"}, {143, 172, "endereco", "X"}, {173, 177, "numero", "=00000"}, {178, 192, "complemento", "B"},
    {193, 212, "cidade", "X"}, {213, 217, "cep", "N"}, {218, 220, "cep_complemento", "N"}, {221, 222, "uf", "X"},
    {223, 230, "brancos", "B"}, {231, 240, "ocorrencias", "B"}}});

// Differs from the generic A in several places: the branch check digit must be blank,
// "nosso_numero" must be 20 digits instead of blanks, and "valor_real" may be any digits instead
// of zero. The information area is free text.
const TTabela kSanA = Junta({Detalhe("=033", "=A"), {
    {15, 15, "movimento", "=0"}, {16, 17, "instrucao", "=00"}, {18, 20, "camara", "N"}, {21, 23, "banco_favorecido", "N"},
    {24, 28, "agencia_favorecido", "N"}, {29, 29, "branco", "B"}, {30, 41, "conta_favorecido", "N"}, {42, 42, "dv_conta_favorecido", "X"},
    {43, 43, "dv_agencia_conta_favorecido", "X"}, {44, 73, "favorecido", "X"}, {74, 93, "seu_numero", "X"},
    {94, 101, "data_pagamento", "D"}, {102, 104, "moeda", "=BRL"}, {105, 119, "quantidade_moeda", Z15}, {120, 134, "valor", "N"},
    {135, 154, "nosso_numero", "N"}, {155, 162, "data_real", "=00000000"}, {163, 177, "valor_real", "N"}, {178, 217, "informacao", "X"},
    {218, 229, "brancos", "B"}, {230, 230, "aviso", "=0"}, {231, 240, "ocorrencias", "B"}}});

// The postal code is one field of 8 digits, while the generic B splits it into 5 and 3. From 211
// the layouts part: an hour, blanks and the fixed code 0183 stand here.
const TTabela kSanB = Junta({Detalhe("=033", "=B"), {
    {15, 17, "brancos1", "B"}, {18, 18, "tipo_inscricao", "N"}, {19, 32, "cnpj", "N"}, {33, 62, "logradouro", "X"},
    {63, 67, "numero", "B"}, {68, 82, "complemento", "B"}, {83, 97, "bairro", "X"}, {98, 117, "cidade", "X"}, {118, 125, "cep", "N"},
    {126, 127, "uf", "X"}, {128, 135, "vencimento", "D"}, {136, 150, "nominal", "N"}, {151, 165, "abatimento", "N"},
    {166, 180, "desconto", "N"}, {181, 195, "mora", "N"}, {196, 210, "multa", "N"}, {211, 214, "hora", "N"}, {215, 225, "brancos2", "B"},
    {226, 229, "codigo", "=0183"}, {230, 230, "aviso", "=0"}, {231, 232, "brancos3", "B"}, {233, 240, "brancos4", "B"}}});

// Exists in the Santander set alone. The purpose text is fixed and padded to its 40 positions, and
// the blanks count in the comparison.
const TTabela kSanI = Junta({Detalhe("=033", "=I"), {
    {15, 15, "movimento", "=0"}, {16, 17, "instrucao", "=00"}, {18, 32, "brancos1", "B"}, {33, 72, "remetente", "X"},
    {73, 112, "finalidade", "=OCT identificada                        "}, {113, 127, "valor", "N"}, {128, 135, "data_pagamento", "D"},
    {136, 155, "seu_numero", "X"}, {156, 175, "empresa", "N"}, {176, 184, "convenio", "N"}, {185, 230, "brancos2", "B"},
    {231, 240, "ocorrencias", "B"}}});

// Discount and surcharge must be zero. Positions 168-182 hold a second amount of any digits, where
// the generic J requires zeros, and 203-222 must be digits instead of blanks.
const TTabela kSanJ = Junta({Detalhe("=033", "=J"), {
    {15, 15, "movimento", "=0"}, {16, 17, "instrucao", "=00"}, {18, 61, "codigo_barras", "N"}, {62, 91, "cedente", "X"},
    {92, 99, "vencimento", "D"}, {100, 114, "nominal", "N"}, {115, 129, "desconto", Z15}, {130, 144, "acrescimo", Z15},
    {145, 152, "data_pagamento", "D"}, {153, 167, "valor", "N"}, {168, 182, "nominal2", "N"}, {183, 202, "seu_numero", "X"},
    {203, 222, "empresa", "N"}, {223, 224, "brancos1", "B"}, {225, 230, "brancos2", "B"}, {231, 240, "ocorrencias", "B"}}});

// Same fields as the generic J-52, with 16-17 fixed at 00.
const TTabela kSanJ52 = J52("N", "=00");

// Both the barcode and the company field at 143-162 must be digits; the generic O leaves these
// positions unchecked.
const TTabela kSanO = Junta({Detalhe("=033", "=O"), {
    {15, 15, "movimento", "=0"}, {16, 17, "instrucao", "=00"}, {18, 61, "codigo_barras", "N"}, {62, 91, "concessionaria", "X"},
    {92, 99, "vencimento", "D"}, {100, 107, "data_pagamento", "D"}, {108, 122, "valor", "N"}, {123, 142, "seu_numero", "X"},
    {143, 162, "empresa", "N"}, {163, 230, "brancos", "B"}, {231, 240, "ocorrencias", "B"}}});

// Ends at 132 like the generic common part, but 38-57 must be digits here and blank there.
const TTabela kSanNComum = Junta({Detalhe("=033", "=N"), {
    {15, 15, "movimento", "=0"}, {16, 17, "instrucao", "=00"}, {18, 37, "seu_numero", "X"}, {38, 57, "empresa", "N"},
    {58, 87, "contribuinte", "X"}, {88, 95, "data_pagamento", "D"}, {96, 110, "valor", "N"}, {111, 116, "receita", "X"},
    {117, 118, "tipo_contribuinte", "N"}, {119, 132, "id_contribuinte", "N"}}});
// Same positions as the generic 17 variant; the "atualizacao" amount must again be zero.
const TTabela kSanN17 = Junta({kSanNComum, {
    {133, 134, "tributo", "=17"}, {135, 140, "competencia", "N"}, {141, 155, "valor_tributo", "N"}, {156, 170, "outras_entidades", "N"},
    {171, 185, "atualizacao", Z15}, {186, 230, "brancos", "B"}}, kGenFim});
// Stricter than the generic 16 variant: the fine must be zero and the 17 positions of the
// reference must be digits.
const TTabela kSanN16 = Junta({kSanNComum, {
    {133, 134, "tributo", "=16"}, {135, 142, "apuracao", "N"}, {143, 159, "referencia", "N"}, {160, 174, "principal", "N"},
    {175, 189, "multa", Z15}, {190, 204, "juros", "N"}, {205, 212, "vencimento", "D"}, {213, 230, "brancos", "B"}}, kGenFim});
// Same positions and checks as the generic 18 variant after the common part.
const TTabela kSanN18 = Junta({kSanNComum, {
    {133, 134, "tributo", "=18"}, {135, 142, "apuracao", "N"}, {143, 157, "receita_bruta", "N"}, {158, 164, "percentual", "N"},
    {165, 179, "principal", "N"}, {180, 194, "multa", "N"}, {195, 209, "juros", "N"}, {210, 230, "brancos", "B"}}, kGenFim});
// Serves modalities 22, 23 and 24, so the code in 133-134 is checked for digits only and a test
// has to compare its value. Widths are uneven: the revenue amount has 15 digits, interest and fine
// 14, the instalment 13.
const TTabela kSanNEstadual = Junta({kSanNComum, {
    {133, 134, "tributo", "N"}, {135, 142, "vencimento", "D"}, {143, 154, "inscricao_estadual", "N"}, {155, 167, "divida_ativa", "N"},
    {168, 173, "periodo", "N"}, {174, 186, "parcela", "N"}, {187, 201, "valor_receita", "N"}, {202, 215, "juros", "N"},
    {216, 229, "multa", "N"}, {230, 230, "branco", "B"}}, kGenFim});
// Serves modalities 25 and 27, hence the open code in 133-134. The plate is checked as 7 digits,
// so letters in it fail.
const TTabela kSanNVeiculo = Junta({kSanNComum, {
    {133, 134, "tributo", "N"}, {135, 138, "exercicio", "N"}, {139, 147, "renavam", "N"}, {148, 149, "uf", "X"},
    {150, 154, "municipio", "N"}, {155, 161, "placa", "N"}, {162, 162, "opcao", "X"}, {163, 174, "novo_renavam", "N"},
    {175, 230, "brancos", "B"}}, kGenFim});
// The option is fixed at 5, and the extra "retirada" position at 163 moves "novo_renavam" one
// place to the right of where kSanNVeiculo has it.
const TTabela kSanNLicenciamento = Junta({kSanNComum, {
    {133, 134, "tributo", "=26"}, {135, 138, "exercicio", "N"}, {139, 147, "renavam", "N"}, {148, 149, "uf", "X"},
    {150, 154, "municipio", "N"}, {155, 161, "placa", "N"}, {162, 162, "opcao", "=5"}, {163, 163, "retirada", "=1"},
    {164, 175, "novo_renavam", "N"}, {176, 230, "brancos", "B"}}, kGenFim});

// The shared trailer with the bank pinned to 033.
const TTabela kSanTrailerLote = TrailerLote("=033");
// Has no count of accounts: everything from position 30 must be blank, where the generic trailer
// wants zeros in 30-35.
const TTabela kSanTrailerArquivo = {
    {1, 3, "banco", "=033"}, {4, 7, "lote", "=9999"}, {8, 8, "tipo", "=9"}, {9, 17, "brancos1", "B"}, {18, 23, "lotes", "N"},
    {24, 29, "registros", "N"}, {30, 240, "brancos2", "B"}};

// Returned when no table fits. It has to be a lasting object because TabelaRegistro returns a
// reference.
const TTabela kVazia;

// Compares with the ASCII range, so digits of other scripts are refused. An empty text is refused
// too, which makes a numeric field beyond the end of a short record fail.
bool Digitos(const QString& t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return !t.isEmpty();
}

// Fields in order, each starting where the last ended, ending at 240.
void ConfereTabela(const TTabela& t, const QString& nome)
{
    // After a field 9-13 the next must start at 14. An empty table leaves the count at 1 and
    // therefore fails the final check against 241.
    int proximo = 1;
    for (const TCampoDecodificado& c : t) {
        EXPECT_EQ(c.de, proximo) << "tabela " << nome.toStdString() << ", campo " << c.nome;
        proximo = c.ate + 1;
    }
    EXPECT_EQ(proximo, 241) << "tabela " << nome.toStdString();
}

// Finds the name by the table's address, not its contents, so it works on the reference that
// TabelaRegistro returns; a copy of a table would give "?". A new table needs an entry here as
// well, or its records are named "?". Both dialects use the same names for matching records.
QString NomeTabela(const TTabela& t)
{
    const struct {
        const TTabela* tabela;
        const char* nome;
    } nomes[] = {{&kGenHeaderArquivo, "header do arquivo"}, {&kGenHeaderLote, "header do lote"}, {&kGenA, "A"}, {&kGenB, "B"},
                 {&kGenAPix, "A PIX"}, {&kGenBPix, "B PIX"},
                 {&kGenJ, "J"}, {&kGenJ52, "J-52"}, {&kGenO, "O"}, {&kGenW, "W"}, {&kGenN16, "N DARF"}, {&kGenN17, "N GPS"},
                 {&kGenN18, "N DARF Simples"}, {&kGenTrailerLote, "trailer do lote"}, {&kGenTrailerArquivo, "trailer do arquivo"},
                 {&kSanHeaderArquivo, "header do arquivo"}, {&kSanHeaderLote, "header do lote"}, {&kSanA, "A"}, {&kSanB, "B"},
                 {&kSanI, "I"}, {&kSanJ, "J"}, {&kSanJ52, "J-52"}, {&kSanO, "O"}, {&kSanN16, "N DARF"}, {&kSanN17, "N GPS"},
                 {&kSanN18, "N DARF Simples"}, {&kSanNEstadual, "N estadual"}, {&kSanNVeiculo, "N veículo"},
                 {&kSanNLicenciamento, "N licenciamento"}, {&kSanTrailerLote, "trailer do lote"},
                 {&kSanTrailerArquivo, "trailer do arquivo"}};
    for (const auto& n : nomes)
        if (n.tabela == &t)
            return QString::fromUtf8(n.nome);
    return QStringLiteral("?");
}

}  // namespace

// Chooses by record type first, then by segment letter, and for some segments by the modality m of
// the batch, which the caller must supply because detail records are not read for it.
const TTabela& TabelaRegistro(TLeiauteTeste leiaute, const QString& r, const QString& m)
{
    const bool gen = leiaute == TLeiauteTeste::Generico;
    // A record shorter than 8 characters gets a null type, which matches none of the cases and
    // ends in kVazia; reading position 8 directly would go past its end.
    const QChar tipo = r.mid(7, 1).isEmpty() ? QChar() : r.at(7);
    const QString segmento = r.mid(13, 1);
    if (tipo == u'0')
        return gen ? kGenHeaderArquivo : kSanHeaderArquivo;
    if (tipo == u'1')
        return gen ? kGenHeaderLote : kSanHeaderLote;
    if (tipo == u'5')
        return gen ? kGenTrailerLote : kSanTrailerLote;
    if (tipo == u'9')
        return gen ? kGenTrailerArquivo : kSanTrailerArquivo;
    if (tipo != u'3')
        return kVazia;
    // Modality 45 changes A and B in the generic layout; Santander has a single table for each of
    // them.
    if (segmento == u"A")
        return gen ? (m == u"45" ? kGenAPix : kGenA) : kSanA;
    if (segmento == u"B")
        return gen ? (m == u"45" ? kGenBPix : kGenB) : kSanB;
    // Positions 18-19 hold "52" in the J-52 record and the start of the barcode in a plain J.
    if (segmento == u"J")
        return r.mid(17, 2) == u"52" ? (gen ? kGenJ52 : kSanJ52) : (gen ? kGenJ : kSanJ);
    if (segmento == u"O")
        return gen ? kGenO : kSanO;
    // A segment that belongs to the other dialect, such as W under Santander, falls through to
    // kVazia and is reported by the caller.
    if (segmento == u"W" && gen)
        return kGenW;
    if (segmento == u"I" && !gen)
        return kSanI;
    // The fields after position 132 depend on the tax. The choice uses the batch's modality, not
    // the code in 133-134, so that code can still be checked against the table.
    if (segmento == u"N") {
        if (m == u"16")
            return gen ? kGenN16 : kSanN16;
        if (m == u"17")
            return gen ? kGenN17 : kSanN17;
        if (m == u"18")
            return gen ? kGenN18 : kSanN18;
        if (!gen && (m == u"22" || m == u"23" || m == u"24"))
            return kSanNEstadual;
        if (!gen && (m == u"25" || m == u"27"))
            return kSanNVeiculo;
        if (!gen && m == u"26")
            return kSanNLicenciamento;
    }
    // Reached for unknown segments and for an N whose modality has no table, for example 22 in the
    // generic layout.
    return kVazia;
}

// The checks do not stop the reading: a bad field is reported and the rest is still decoded, so
// the result has one entry for each record, in the same order. That is what lets ConfereLidos
// address records by index.
std::vector<TRegistroLido> DecodificaArquivo(TLeiauteTeste leiaute, const QStringList& registros)
{
    std::vector<TRegistroLido> lidos;
    // Carried from a batch header to the records after it until the next header, so the list must
    // keep the file's order.
    QString modalidade;
    for (int i = 0; i < registros.size(); ++i) {
        const QString& r = registros[i];
        if (r.mid(7, 1) == u"1")
            modalidade = r.mid(11, 2);
        const TTabela& t = TabelaRegistro(leiaute, r, modalidade);
        const QString nome = NomeTabela(t);
        SCOPED_TRACE(QStringLiteral("registro %1 (%2)").arg(i + 1).arg(nome).toStdString());
        TRegistroLido lido;
        // The table's name shares the map with the fields, so no field may be called "registro".
        lido.insert(QStringLiteral("registro"), nome);
        EXPECT_FALSE(t.empty()) << "registro sem tabela: " << r.toStdString();
        // A wrong length is reported but decoding goes on; fields past the end then come out short
        // or empty.
        EXPECT_EQ(r.size(), 240);
        ConfereTabela(t, nome);
        for (const TCampoDecodificado& c : t) {
            // Positions count from 1 and include both ends, while mid counts from 0: field 120-134
            // becomes mid(119, 15).
            const QString v = r.mid(c.de - 1, c.ate - c.de + 1);
            // Stored as written, padding included, and before its check, so a failing value can
            // still be looked up. Names must differ within a table, hence brancos1, brancos2 and
            // so on.
            lido.insert(QString::fromLatin1(c.nome), v);
            const QString tipo = QString::fromUtf8(c.tipo);
            const std::string onde = QStringLiteral("%1-%2 %3: \"%4\"").arg(c.de).arg(c.ate).arg(QString::fromLatin1(c.nome), v).toStdString();
            // A code that matches no branch, which is how "X" works, leaves the text unchecked.
            if (tipo.startsWith(u'=')) {
                EXPECT_EQ(v, tipo.mid(1)) << onde;
            } else if (tipo == u"N") {
                EXPECT_TRUE(Digitos(v)) << onde;
            } else if (tipo == u"B") {
                EXPECT_EQ(v.trimmed(), QString()) << onde;
            } else if (tipo == u"D") {
                // Eight zeros stand for no date. Otherwise the day must exist: 28022026 passes and
                // 31022026 does not.
                EXPECT_TRUE(v == u"00000000" || QDate::fromString(v, QStringLiteral("ddMMyyyy")).isValid()) << onde;
            }
        }
        lidos.push_back(lido);
    }
    return lidos;
}

// Record indexes count from 0 here, while the trace shows them from 1. The ASSERT checks leave the
// function, so after a missing record or field the remaining expectations are not compared; a
// differing value lets the loop go on.
void ConfereLidos(const std::vector<TRegistroLido>& lidos, std::initializer_list<TEsperado> esperados)
{
    for (const TEsperado& e : esperados) {
        SCOPED_TRACE(QStringLiteral("registro %1, campo %2").arg(e.registro + 1).arg(QString::fromLatin1(e.campo)).toStdString());
        ASSERT_LT(e.registro, int(lidos.size()));
        const TRegistroLido& l = lidos[size_t(e.registro)];
        // Looked up first because a missing name would otherwise read as an empty text and hide a
        // misspelt field or a wrongly chosen table.
        ASSERT_TRUE(l.contains(QString::fromLatin1(e.campo))) << "o " << l.value("registro").toStdString() << " não tem esse campo";
        // The expected text needs the field's full width: batch 1 is "0001", and a name includes
        // its trailing blanks.
        EXPECT_EQ(l.value(QString::fromLatin1(e.campo)), QString::fromUtf8(e.valor));
    }
}
