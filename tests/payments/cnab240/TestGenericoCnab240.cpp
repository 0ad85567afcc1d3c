// The generic CNAB 240 payment file: golden files per batch kind, each read back through the layout
// tables of this folder; the rules of banks 748 and 041; the barcode rebuilt from the due date; the
// writer's validations; the read-back check for every bank.
#include "CenarioCnab240.h"
#include "TabelasCnab240.h"
#include "payments/cnab240/DialetoGenericoCnab240.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The boleto barcode as the banks define it, computed here apart from the writer: due-date factor
// (days since 07/10/1997; from 22/02/2025 again from 1000) and the modulo-11 check digit.
QString FatorTeste(const QDate& vencimento)
{
    // From this day on the factor counts again from 1000. It would otherwise outgrow its four
    // digits.
    const QDate reinicio(2025, 2, 22);
    // 03/07/2000 is 1000 days after 07/10/1997 and gives 1000; 15/01/2027 is 692 days after the
    // restart and gives 1692. The remainder by 9000 keeps later dates between 1000 and 9999.
    const qint64 dias = vencimento < reinicio ? QDate(1997, 10, 7).daysTo(vencimento) : 1000 + reinicio.daysTo(vencimento) % 9000;
    return QStringLiteral("%1").arg(dias, 4, 10, QLatin1Char('0'));
}

// Builds the 44 digits without calling the writer, so that both have to reach the same barcode on
// their own. The amount is in cents and the free field must already have its 25 digits.
QString CodigoBarrasTeste(const QString& banco, const QDate& vencimento, qint64 centavos, const QString& campoLivre)
{
    // The 43 digits without the check digit: bank 3, currency 1, factor 4, amount 10, free field
    // 25.
    const QString sem = banco + u'9' + FatorTeste(vencimento) + QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0')) + campoLivre;
    int soma = 0, peso = 2;
    // The weights run 2 to 9 from the rightmost digit leftwards and then start again at 2.
    for (int i = int(sem.size()) - 1; i >= 0; --i) {
        soma += sem.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // Remainders 0 and 1 give 11 and 10, which do not fit one digit and become 1.
    int dv = 11 - soma % 11;
    if (dv == 0 || dv == 10 || dv == 11)
        dv = 1;
    // The check digit goes into position 5, after the bank and the currency.
    return sem.left(4) + QString::number(dv) + sem.mid(4);
}

// The tests set up the scenario, write it with Grava for one bank or several, and then compare
// fields by record index and field name. The index counts from the file header as 0, so adding a
// row moves the later ones.
class GenericoCnab240 : public ::testing::Test {
protected:
    TCenarioCnab240 c;

    // The starting point is bank 748 with its versions filled in. The file version 082 and the
    // batch version 042 differ on purpose, so a record that takes the wrong one is seen; tests for
    // other banks overwrite what they need.
    void SetUp() override
    {
        c.Parametro.Define("CODIGO_BANCO", 748)
            .Define("BANCO", "Banco Cooperativo Sicredi S.A.")
            .Define("VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "082")
            .Define("DENSIDADE_GRAVACAO_PAGFOR", "01600")
            .Define("VERSAO_LEIAUTE_LOTE_PAGFOR", "042");
        c.Pagamento.Define("CODIGO_BANCO", 748);
    }

    // The bank number chooses the dialect and nothing else; the payment keeps whatever
    // CODIGO_BANCO the test gave it. The records are checked, compared with the golden file when
    // one is named, and returned decoded into named fields. A null golden name serves a further
    // bank over the same rows.
    std::vector<TRegistroLido> Grava(int banco, const char* golden, QStringList* registros = nullptr)
    {
        const TDialetoGenericoCnab240 dialeto(banco);
        const QStringList r = c.Registros(dialeto);
        EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
        if (golden)
            ConfereGolden(r, QString::fromLatin1(golden));
        // Copies out the raw lines for a caller that needs them besides the decoded fields.
        if (registros)
            *registros = r;
        return DecodificaArquivo(TLeiauteTeste::Generico, r);
    }
};

}  // namespace

// Three batches of header, A, B and trailer take indexes 1-4, 5-8 and 9-12, between the file
// header at 0 and the file trailer at 13.
TEST_F(GenericoCnab240, SicrediCreditsTakeTheirVersionsFromTheBankRegister)
{
    c.Adiciona("01", "20", "150.00").Define("COMP_TIPO_SERVICO", "01");
    c.Adiciona("10", "20", "80.00");
    // The two characters of the digit "5X" are expected apart: 5 as the account digit and X as the
    // digit of agency and account. The account kind is filled in only to show that bank 748 leaves
    // it out.
    c.Adiciona("41", "10", "1000.00")
        .Define("CODIGO_COMPENSACAO", "018")
        .Define("CODIGO_ISPB", "60746948")
        .Define("MULTA", "2.50")
        .Define("TIPO_CONTA_TITULO_PAGAR", "02")
        .Define("DIGITO_CONTA_CORRENTE", "5X");
    const auto l = Grava(748, "generico_748_creditos.REM");
    // Stops here on a wrong count, since the indexes below would then point at other records or
    // past the end.
    ASSERT_EQ(l.size(), 14u);
    // The same agreement is written in two ways: as it stands, 123456 and blanks, in the file
    // header, and zero-filled to nine digits in the batch header. The total of batch 3 is its TED
    // of 1000.00.
    ConfereLidos(l, {
        {0, "banco", "748"}, {0, "cnpj", "12345678000195"}, {0, "convenio", "123456              "}, {0, "agencia", "01234"},
        {0, "dv_agencia", "5"}, {0, "conta", "000000098765"}, {0, "dv_conta", "4"}, {0, "dv_agencia_conta", " "},
        {0, "empresa", "KORVU INDUSTRIA E COMERCIO LTD"}, {0, "nome_banco", "BANCO COOPERATIVO SICREDI S.A."},
        {0, "data_geracao", "10032026"}, {0, "hora_geracao", "143005"}, {0, "nsa", "000015"}, {0, "versao", "082"},
        {0, "densidade", "01600"}, {0, "reservado_banco", "                    "},
        // every batch of bank 748 has the register's batch version; 223-224 "01" for the credit group only
        {1, "forma", "01"}, {1, "versao", "042"}, {1, "convenio", "000123456           "}, {1, "forma_pagamento", "01"},
        {5, "forma", "10"}, {5, "versao", "042"}, {5, "forma_pagamento", "  "},
        {9, "servico", "10"}, {9, "forma", "41"}, {9, "versao", "042"},
        {2, "registro", "A"}, {2, "sequencial", "00001"}, {2, "camara", "000"}, {2, "banco_favorecido", "001"},
        {2, "agencia_favorecido", "04321"}, {2, "dv_agencia_favorecido", "0"}, {2, "conta_favorecido", "000000556677"},
        {2, "dv_conta_favorecido", "8"}, {2, "dv_agencia_conta_favorecido", " "}, {2, "favorecido", "FORNECEDORA ACAO LTDA         "},
        {2, "seu_numero", "D1001               "}, {2, "data_pagamento", "12032026"}, {2, "valor", "000000000015000"},
        {2, "finalidade_doc", "01"}, {2, "finalidade_ted", "00020"}, {2, "tipo_conta", "  "},
        {3, "registro", "B"}, {3, "sequencial", "00002"}, {3, "cnpj", "98765432000110"}, {3, "logradouro", "AV. BRASIL 500                "},
        {3, "cep", "13010"}, {3, "cep_complemento", "100"}, {3, "uf", "SP"}, {3, "vencimento", "20032026"},
        {3, "valor_documento", "000000000015000"}, {3, "multa", "000000000000000"}, {3, "ispb", "00000000"},
        {4, "registros", "000004"}, {4, "total", "000000000000015000"},
        // modality 10 is a credit at 748: A and B
        {6, "registro", "A"}, {7, "registro", "B"},
        // TED: 748 leaves 225-226 blank; its B carries the fine and the payee bank's ISPB
        {10, "camara", "018"}, {10, "dv_conta_favorecido", "5"}, {10, "dv_agencia_conta_favorecido", "X"}, {10, "tipo_conta", "  "},
        {10, "finalidade_ted", "00010"}, {11, "multa", "000000000000250"}, {11, "ispb", "60746948"},
        {12, "total", "000000000000100000"}, {13, "lotes", "000003"}, {13, "registros", "000014"},
    });
}

// The same three credits are written for two banks to separate what depends on the bank from what
// depends on the row.
TEST_F(GenericoCnab240, CreditBatchVersionAndAccountKindByBank)
{
    c.Parametro.Define("VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "040").Define("BANCO", "Banrisul");
    c.Adiciona("01", "20", "150.00");
    // Account kind 12 is expected as PP, and 01 in the next row as CC. The fine and the ISPB are
    // filled in to show that neither bank carries them into segment B.
    c.Adiciona("41", "10", "1000.00").Define("TIPO_CONTA_TITULO_PAGAR", "12").Define("CODIGO_ISPB", "60746948").Define("MULTA", "3.00");
    c.Adiciona("43", "10", "70.00").Define("TIPO_CONTA_TITULO_PAGAR", "01");
    // Bank 041 is expected to show 040, the file version of the register set above, and not the
    // batch version 042 from SetUp; bank 104 shows 045 whatever the register says.
    struct Caso {
        int banco;
        const char* golden;
        const char* versao;
    } casos[] = {{41, "generico_041_creditos.REM", "040"}, {104, nullptr, "045"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.banco);
        // Has to agree with the dialect's number, because the header's bank code is compared with
        // it below.
        c.Pagamento.Define("CODIGO_BANCO", k.banco);
        const auto l = Grava(k.banco, k.golden);
        ASSERT_EQ(l.size(), 14u);
        ConfereLidos(l, {{1, "versao", k.versao}, {5, "versao", k.versao}, {9, "versao", k.versao},
                         {2, "tipo_conta", "  "}, {6, "tipo_conta", "PP"}, {10, "tipo_conta", "CC"},
                         // only 748 writes the fine and the ISPB in segment B
                         {7, "multa", "000000000000000"}, {7, "ispb", "        "}});
        EXPECT_EQ(l[0].value("banco"), QStringLiteral("%1").arg(k.banco, 3, 10, QLatin1Char('0')));
    }
}

// Two batches: modality 31 with two boletos at indexes 1-6, and modality 30 with one at 7-10. Each
// boleto takes a J and a J-52, so the segments J are at 2, 4 and 8.
TEST_F(GenericoCnab240, BoletosWithTheBarcodeAsReadOrRebuiltFromTheDueDate)
{
    c.Parametro.Define("VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "040");
    // Digit and factor are stored, so the barcode is only put together: 341, 9, 4, 1687,
    // 0000056000 and the free field. The fine and the rebate change the nominal value but not the
    // amount inside the barcode.
    c.Adiciona("31", "20", "560.00")
        .Define("CODIGO_BANCO_FORNECEDOR", "341")
        .Define("DIGITO_CODIGO_BARRA", "4")
        .Define("FATOR_VENCIMENTO", "1687")
        .Define("CAMPO_LIVRE", "1091234567815720445566000")
        .Define("MULTA", "5.00")
        .Define("ABATIMENTO", "2.00");
    // no document value: the barcode is rebuilt from the original due date and the amount paid
    c.Adiciona("31", "20", "389.90")
        .Define("VALOR_DOCUMENTO", "0")
        .Define("CODIGO_BANCO_FORNECEDOR", "237")
        .Define("DATA_VENCIMENTO_ORIGINAL", QDate(2027, 1, 15))
        .Define("CAMPO_LIVRE", "3456090001234567800456780");
    // Due 1000 days after the base date, so the factor of the old count is 1000, the same number
    // the new count starts with.
    c.Adiciona("30", "20", "123.45")
        .Define("VALOR_DOCUMENTO", "0")
        .Define("CODIGO_BANCO_FORNECEDOR", "341")
        .Define("DATA_VENCIMENTO_ORIGINAL", QDate(2000, 7, 3))
        .Define("CAMPO_LIVRE", "1234567890123456789012345");
    for (int banco : {41, 748}) {
        SCOPED_TRACE(banco);
        c.Pagamento.Define("CODIGO_BANCO", banco);
        const auto l = Grava(banco, banco == 41 ? "generico_boletos.REM" : nullptr);
        ASSERT_EQ(l.size(), 12u);
        const QString rebuilt = CodigoBarrasTeste("237", QDate(2027, 1, 15), 38990, "3456090001234567800456780");
        // Checks the test's own calculation before it is used as the expectation. Counting on from
        // 1997 would give five digits and push the amount out of place.
        ASSERT_EQ(rebuilt.mid(5, 4), "1692");  // after the restart, not 10692
        const QString antigo = CodigoBarrasTeste("341", QDate(2000, 7, 3), 12345, "1234567890123456789012345");
        // Factor 1000 followed by the amount in ten digits, 0000012345.
        ASSERT_EQ(antigo.mid(5, 14), "10000000012345");
        const char* versao = banco == 748 ? "042" : "040";
        // The bank changes two things here: the batch version and the control code of J-52, 01 at
        // 748 and 00 at 041. The batch total is 560.00 + 389.90 = 949.90 over six records.
        ConfereLidos(l, {{1, "versao", versao}, {1, "forma_pagamento", "  "},
                         {2, "codigo_barras", "34194168700000560001091234567815720445566000"},
                         {2, "cedente", "FORNECEDORA ACAO LTDA         "}, {2, "vencimento", "20032026"},
                         {2, "nominal", "000000000055700"},  // 560 - 5 + 2
                         {2, "desconto", "000000000000200"}, {2, "acrescimo", "000000000000500"}, {2, "data_pagamento", "12032026"},
                         {2, "valor", "000000000056000"}, {2, "seu_numero", "D1001               "}, {2, "indice", "09"},
                         {3, "registro", "J-52"}, {3, "controle", banco == 748 ? "01" : "00"}, {3, "tipo_pagador", "2"},
                         {3, "cnpj_pagador", "012345678000195"}, {3, "pagador", "KORVU INDUSTRIA E COMERCIO LTDA         "},
                         {3, "cnpj_beneficiario", "098765432000110"}, {3, "sacador", "FORNECEDORA ACAO LTDA                   "},
                         {4, "vencimento", "15012027"}, {6, "registros", "000006"}, {6, "total", "000000000000094990"},
                         {7, "forma", "30"}, {7, "versao", versao}});
        EXPECT_EQ(l[4].value("codigo_barras"), rebuilt);
        EXPECT_EQ(l[8].value("codigo_barras"), antigo);
    }
}

// A bill without FGTS gives one segment O; the FGTS one gives an O and a W in the same batch, so
// the second bill's W is the third detail.
TEST_F(GenericoCnab240, BillsWithFgtsAddASegmentWOfThePaymentsBank)
{
    c.Adiciona("11", "22", "842.17")
        .Define("CODIGO_BARRA_BOLETO", "83640000008421700481000123456789012345678901")
        .Define("RAZAO_SOCIAL_FAVORECIDO", "Energia Paulista S.A.")
        .Define("DATA_VENCIMENTO_BOLETO", QDate(2026, 3, 20))
        .Define("DATA_PAGAMENTO_BOLETO", QDate(2026, 3, 12))
        .Define("NOSSO_NUMERO", "778899");
    c.Adiciona("11", "22", "3120.55")
        .Define("CODIGO_BARRA_BOLETO", "85620000031205501791234567890123456789012345")
        .Define("DATA_VENCIMENTO_BOLETO", QDate(2026, 3, 20))
        .Define("DATA_PAGAMENTO_BOLETO", QDate(2026, 3, 12))
        .Define("PAGAMENTO_FGTS", 1)
        .Define("NUMERO_LACRE_CONECT_SOCIAL", "123456789")
        .Define("DIGITO_LACRE_CONECT_SOCIAL", "7");
    // Five records in the batch, and a total of 842.17 + 3120.55 = 3962.72, which W does not
    // touch.
    const auto l = Grava(748, "generico_contas.REM");
    ASSERT_EQ(l.size(), 7u);
    ConfereLidos(l, {{1, "versao", "042"},
                     {2, "registro", "O"}, {2, "codigo_barras", "83640000008421700481000123456789012345678901"},
                     {2, "concessionaria", "ENERGIA PAULISTA S.A.         "}, {2, "vencimento", "20032026"}, {2, "data_pagamento", "12032026"},
                     {2, "valor", "000000000084217"}, {2, "seu_numero", "D1001               "},
                     {2, "nosso_numero", "778899              "},
                     {3, "sequencial", "00002"}, {4, "registro", "W"}, {4, "banco", "748"}, {4, "sequencial", "00003"},
                     {4, "lacre", "123456789"}, {4, "dv_lacre", "07"},
                     {5, "registros", "000005"}, {5, "total", "000000000000396272"}});

    // W takes its bank code from the payment, not from the account.
    c.Pagamento.Define("CODIGO_BANCO", 1);
    // The dialect stays at 748 while the payment now says 1, so the first three positions show
    // which of the two W follows.
    const TDialetoGenericoCnab240 dialeto(748);
    const TValoresLinha valores{Currency::Parse("3120.55"), {}, {}};
    const TLoteCnab240 lote{1, "22", "11"};
    // Calls the segment directly with a batch and a sequence made up here, without writing a file.
    // The result has to start with bank 001, batch 0001, type 3, sequence 00003 and the letter W.
    const QString w = dialeto.SegmentoW({c.Contexto, lote, c.Linhas[1], valores, 3});
    EXPECT_EQ(Pos(w, 1, 14), "0010001300003W");
}

// Banrisul and Sofisa pay a PIX transfer through this writer: A and B in their PIX form, in the
// credit group's batch (223-224 "01", 041's batch version from the register). Segment B as
// FEBRABAN's PIX layout has it: the txid at 33-62 (none for a transfer by key: no address
// there), the key at 128-226 and the payee bank's ISPB at 233-240.
TEST_F(GenericoCnab240, PixTransfersInTheirFormOfAAndB)
{
    c.Parametro.Define("VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "040").Define("BANCO", "Banrisul");
    // Key type 02 pays by key: the bank and account of segment A must come out blank although the
    // row has them, and so must the ISPB of segment B.
    c.Adiciona("45", "20", "250.00")
        .Define("TIPO_CHAVE", "02")
        .Define("CHAVE_PIX", "financeiro@fornecedora.com.br")
        .Define("INFORMACAO_PIX", "98765432000110")
        .Define("CODIGO_COMPENSACAO", "018");  // a chamber left on the row does not make it a TED
    // Key type 05 pays by bank data, so the account is written and the key is left blank. The ISPB
    // "0" must become eight zeros and not be taken for an absent one.
    c.Adiciona("45", "20", "99.90").Define("TIPO_CHAVE", "05").Define("DIGITO_CONTA_CORRENTE", "3X").Define("CODIGO_ISPB", "0");
    // The address is filled in so that a writer still putting it at 33-62 would fail the blank
    // txid expected there.
    c.Linhas[0].Define("ENDERECO_FORNECEDOR", "Rua das Flores, 100");
    c.Linhas[1].Define("ENDERECO_FORNECEDOR", "Rua das Flores, 100");
    for (int banco : {41, 637}) {
        SCOPED_TRACE(banco);
        c.Pagamento.Define("CODIGO_BANCO", banco);
        const auto l = Grava(banco, banco == 41 ? "generico_041_pix.REM" : nullptr);
        ASSERT_EQ(l.size(), 8u);
        // Kept in named arrays because the list below takes bare pointers into them; they have to
        // live until the comparison is done. The widths are those of the fields: 99 for the key,
        // 65 for the information, 30 for the txid.
        const QByteArray chave = QByteArray("financeiro@fornecedora.com.br").leftJustified(99, ' ');
        const QByteArray informacao = QByteArray("98765432000110").leftJustified(65, ' ');
        const QByteArray semChave(99, ' ');
        const QByteArray semTxId(30, ' ');
        // Only the batch version separates the two banks: 040 from the register at 041, and 045 at
        // 637. The total is 250.00 + 99.90 = 349.90.
        ConfereLidos(l, {{1, "forma", "45"}, {1, "versao", banco == 41 ? "040" : "045"}, {1, "forma_pagamento", "01"},
                         {2, "registro", "A PIX"}, {2, "banco_favorecido", "   "}, {2, "conta_favorecido", "            "},
                         {2, "favorecido", "FORNECEDORA ACAO LTDA         "}, {2, "valor", "000000000025000"},
                         {3, "registro", "B PIX"}, {3, "tipo_chave", "02 "}, {3, "cnpj", "98765432000110"},
                         {3, "txid", semTxId.constData()}, {3, "informacao_pix", informacao.constData()},
                         {3, "chave_pix", chave.constData()}, {3, "brancos", "      "}, {3, "ispb", "        "},
                         // by bank data: the payee's account as in a credit, no key
                         {4, "banco_favorecido", "001"}, {4, "agencia_favorecido", "04321"}, {4, "dv_agencia_favorecido", "0"},
                         {4, "conta_favorecido", "000000556677"}, {4, "dv_conta_favorecido", "3"}, {4, "dv_agencia_conta_favorecido", "X"},
                         {5, "tipo_chave", "05 "}, {5, "txid", semTxId.constData()}, {5, "chave_pix", semChave.constData()},
                         {5, "ispb", "00000000"},  // Banco do Brasil's ISPB, eight zeros
                         {6, "registros", "000006"}, {6, "total", "000000000000034990"}});
    }
}

TEST_F(GenericoCnab240, FederalTaxesInSegmentN)
{
    c.Parametro.Define("VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "040");
    // The return type must be spelled out. With plain deduction the lambda would return a copy,
    // and the columns chained after each call would never reach the row in the scenario.
    auto tributo = [&](const char* m, const char* valor) -> TLinhaValores& {
        return c.Adiciona(m, "22", valor)
            .Define("NOME_CONTRIBUINTE", "Korvu Indústria Ltda")
            .Define("CODIGO_RECEITA_TRIBUTO", "0561")
            .Define("TIPO_CONTRIBUINTE", "2")
            .Define("ID_CONTRIBUINTE", "11.223.344/0001-86");
    };
    tributo("16", "1980.00")
        .Define("EXERCICIO", "30112026")
        .Define("NUMERO_REFERENCIA_TRIBUTO", "123")
        .Define("MULTA", "10.00")
        .Define("VALOR_MORA", "2.50")
        .Define("VALOR_OUTRAS_ENTIDADES", "1.00");
    tributo("17", "4410.30").Define("EXERCICIO", "022026").Define("VALOR_OUTRAS_ENTIDADES", "31.03");
    tributo("18", "150.00").Define("EXERCICIO", "30112026").Define("VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00");
    // Zero revenue next to a normal row of the same form: here the percentage is expected as
    // zeros, without an exception stopping the file.
    tributo("18", "99.00").Define("EXERCICIO", "30112026").Define("VALOR_RECEITA_BRUTA_ACUMULADA", "0");
    const auto l = Grava(104, "generico_tributos.REM");
    ASSERT_EQ(l.size(), 12u);
    // The principal of the DARF is the whole amount paid, 1980.00, with fine and interest shown
    // beside it and not taken off. The DARF Simples percentage is 150.00 of 10000.00, or 1.5 %,
    // written 0000150. The two modality 18 rows share a batch of 150.00 + 99.00 = 249.00.
    ConfereLidos(l, {{1, "versao", "012"}, {4, "versao", "012"}, {7, "versao", "012"},
                     {2, "registro", "N DARF"}, {2, "seu_numero", "D1001               "}, {2, "contribuinte", "KORVU INDUSTRIA LTDA          "},
                     {2, "data_pagamento", "12032026"}, {2, "valor", "000000000198000"}, {2, "receita", "0561  "},
                     {2, "tipo_contribuinte", "02"}, {2, "id_contribuinte", "11223344000186"}, {2, "periodo", "30112026"},
                     {2, "referencia", "123              "}, {2, "principal", "000000000198000"}, {2, "multa", "000000000001000"},
                     {2, "juros", "000000000000350"},  // interest 2.50 plus other entities 1.00
                     {2, "vencimento", "20032026"},
                     {5, "registro", "N GPS"}, {5, "competencia", "022026"}, {5, "valor_previsto", "000000000441030"},
                     {5, "outras_entidades", "000000000003103"},
                     {8, "registro", "N DARF Simples"}, {8, "receita_bruta", "000000001000000"}, {8, "percentual", "0000150"},
                     {8, "principal", "000000000015000"}, {9, "percentual", "0000000"},
                     {10, "registros", "000004"}, {10, "total", "000000000000024900"}});
}

// Covers the header when the remittance is marked as PIX, when the agreement is short, and when
// the account digit has a single character, which leaves the digit of agency and account blank.
TEST_F(GenericoCnab240, HeaderEdgeCases)
{
    c.Pagamento.Define("REMESSA_PIX", 1);
    c.Parametro.Define("CODIGO_CONVENIO_PAGAMENTO", "123").Define("DIGITO_CONTA", "7");
    c.Adiciona("01", "20", "10.00");
    const auto l = Grava(748, nullptr);
    ConfereLidos(l, {{0, "reservado_banco", "PIX                 "}, {0, "convenio", "123                 "},
                     {1, "convenio", "000000123           "}, {0, "dv_conta", "7"}, {0, "dv_agencia_conta", " "},
                     {1, "dv_agencia_conta", " "}});
}

// Each case changes a row or a bank register that is otherwise accepted, and names the one message
// expected. The first case, with no change, proves that the starting point gives none.
TEST_F(GenericoCnab240, ValidationOfTheRowsAndOfTheBankRegister)
{
    struct Caso {
        const char* nome;
        int banco;
        const char* modalidade;
        // Columns that replace those of a valid row; parametro does the same for the bank
        // register.
        std::vector<std::pair<const char*, QVariant>> linha;
        std::vector<std::pair<const char*, QVariant>> parametro;
        const char* mensagem;  // nullptr: no inconsistency
    };
    // Some cases come in pairs that mark where a rule ends: the ISPB is demanded for modality 41
    // at bank 748 but not at 041, a title number may have dashes and slashes but not letters, and
    // the batch version matters at 748 alone. The three length cases each go one character over
    // their field: 100 for 99, 9 for 8, 13 for 12.
    const std::vector<Caso> casos = {
        {"sem problemas", 748, "01", {}, {}, nullptr},
        {"modalidade vazia", 748, " ", {}, {}, "Modalidade de pagamento inválida ou não preenchida!"},
        {"banco do fornecedor", 748, "31", {{"CODIGO_BANCO_FORNECEDOR", " "}, {"CAMPO_LIVRE", "12345"}, {"DIGITO_CODIGO_BARRA", "1"}, {"FATOR_VENCIMENTO", "1"}},
         {}, "Código banco fornecedor incorreto!"},
        {"cheque sem agência", 41, "02", {{"DIGITO_AGENCIA_FORNECEDOR", ""}}, {}, "Verifique a Agencia e dígito da Agência!"},
        {"crédito sem conta", 748, "05", {{"DIGITO_CONTA_CORRENTE", " "}}, {},
         "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"},
        {"carteira do Bradesco", 748, "31", {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"NOSSO_NUMERO", "000123456"}, {"DIGITO_CODIGO_BARRA", "1"}, {"FATOR_VENCIMENTO", "1"}},
         {}, "O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"},
        {"código de barras", 748, "31", {{"CAMPO_LIVRE", "1234"}, {"DIGITO_CODIGO_BARRA", "1"}, {"FATOR_VENCIMENTO", "1"}}, {},
         "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"},
        {"fator", 748, "31", {{"CAMPO_LIVRE", "12345"}, {"DIGITO_CODIGO_BARRA", "1"}}, {},
         "O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"},
        {"ISPB no Sicredi", 748, "41", {}, {}, "O campo \"Código ISPB\" Identificação do Banco no SPB  não pode ser zero, para títulos com modalidade pagamento 41!"},
        {"ISPB fora do Sicredi", 41, "41", {}, {}, nullptr},
        {"número do título", 748, "01", {{"TIPO_DOCUMENTO", "01"}, {"NUMERO_TITULO", "NF-12/3"}}, {},
         "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"},
        {"número do título com traço e barra", 748, "01", {{"TIPO_DOCUMENTO", "03"}, {"NUMERO_TITULO", "12-34/5"}}, {}, nullptr},
        {"versão do arquivo", 41, "01", {}, {{"VERSAO_LEIAUTE_ARQUIVO_PAGFOR", " "}},
         "Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente no Cadastro do Banco 41"},
        {"densidade", 748, "01", {}, {{"DENSIDADE_GRAVACAO_PAGFOR", QVariant()}},
         "Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente no Cadastro do Banco 748"},
        {"versão do lote no Sicredi", 748, "01", {}, {{"VERSAO_LEIAUTE_LOTE_PAGFOR", " "}},
         "O campo \"Versão Layout Lote\" não está preenchido corretamente no Cadastro do Banco 748"},
        {"versão do lote fora do Sicredi", 41, "01", {}, {{"VERSAO_LEIAUTE_LOTE_PAGFOR", " "}}, nullptr},
        {"PIX sem tipo de chave", 41, "45", {{"CHAVE_PIX", "financeiro@fornecedora.com.br"}}, {},
         "PIX sem o tipo da chave: informe o \"Tipo PIX\" na modalidade do título!"},
        {"PIX sem chave", 637, "45", {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "   "}}, {},
         "PIX sem chave: informe a \"Chave PIX\" na modalidade do título!"},
        {"PIX por chave", 41, "45", {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "financeiro@fornecedora.com.br"}}, {}, nullptr},
        {"PIX por dados bancários sem chave", 41, "45", {{"TIPO_CHAVE", "05"}}, {}, nullptr},
        {"PIX por dados bancários sem conta", 41, "45", {{"TIPO_CHAVE", "05"}, {"CONTA_CORRENTE", " "}}, {},
         "PIX por dados bancários: verifique o banco, a agência, a conta e o dígito da conta do favorecido!"},
        {"chave PIX longa demais", 41, "45", {{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", QString(100, u'a')}}, {},
         "O leiaute CNAB 240 do banco 041 comporta a chave PIX com até 99 caracteres; este tem 100 (CHAVE_PIX)."},
        {"ISPB do PIX longo demais", 637, "45", {{"TIPO_CHAVE", "05"}, {"CODIGO_ISPB", "123456789"}}, {},
         "O leiaute CNAB 240 do banco 637 comporta o código ISPB do banco do favorecido com até 8 caracteres; este tem 9 (CODIGO_ISPB)."},
        {"conta longa demais", 41, "01", {{"CONTA_CORRENTE", "1234567890123"}}, {},
         "O leiaute CNAB 240 do banco 041 comporta a conta do favorecido com até 12 caracteres; este tem 13 (CONTA_CORRENTE)."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A fresh scenario for each case, so that a broken register does not carry over into the
        // next one.
        TCenarioCnab240 cenario;
        cenario.Parametro.Define("CODIGO_BANCO", k.banco)
            .Define("VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "082")
            .Define("DENSIDADE_GRAVACAO_PAGFOR", "01600")
            .Define("VERSAO_LEIAUTE_LOTE_PAGFOR", "042");
        // Runs after the defaults so that the case's value wins; a null QVariant empties the
        // column.
        for (const auto& [coluna, valor] : k.parametro)
            cenario.Parametro.Define(QString::fromLatin1(coluna), valor);
        TLinhaValores& linha = cenario.Adiciona(QString::fromLatin1(k.modalidade), "20", "10.00");
        for (const auto& [coluna, valor] : k.linha)
            linha.Define(QString::fromLatin1(coluna), valor);
        const QStringList e = TDialetoGenericoCnab240(k.banco).Inconsistencias(cenario.Contexto, linha);
        // A null message means that no inconsistency may be reported at all; otherwise the list
        // must hold that message and nothing more.
        if (k.mensagem)
            EXPECT_EQ(e, QStringList{QString::fromUtf8(k.mensagem)});
        else
            EXPECT_EQ(e, QStringList());
    }
    // Modalities without a record here are not accepted (the job refuses them in its validation).
    for (const char* m : {"02", "44", "47", "21", "22", "10"})
        EXPECT_FALSE(TDialetoGenericoCnab240(41).ModalidadeAceita(m)) << m;
    // The same modality is refused just above for bank 041: whether 10 has a record depends on the
    // bank.
    EXPECT_TRUE(TDialetoGenericoCnab240(748).ModalidadeAceita("10"));
    // A PIX transfer by key has its records in every bank the writer serves.
    for (int banco : {41, 637, 748})
        EXPECT_TRUE(TDialetoGenericoCnab240(banco).ModalidadeAceita("45")) << banco;
}

// A file just written must pass the read-back check, and four damaged variants must not. Each
// damage is done to its own copy, or to a copy of the totals, so one cannot hide another.
TEST_F(GenericoCnab240, EveryBankGetsTheWholeReadBackCheck)
{
    c.Parametro.Define("VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "040");
    c.Adiciona("01", "20", "150.00");
    c.Adiciona("41", "10", "1000.00").Define("CODIGO_ISPB", "60746948");
    for (int banco : {41, 104, 748, 756}) {
        SCOPED_TRACE(banco);
        const TDialetoGenericoCnab240 dialeto(banco);
        QStringList r;
        const TResultadoCnab240 res = c.Grava(dialeto, r);
        // The totals the check compares come from the writer's own result, with the same amount
        // given for both value fields.
        const TTotaisRemessa totais{res.QuantidadeDetalhes, res.QuantidadeRegistrosArquivo, res.QuantidadeRegistrosLote,
                                    res.ValorTotalGerado, res.ValorTotalGerado};
        const TLeiauteArquivoRemessa leiaute = dialeto.LeiauteArquivo();
        EXPECT_EQ(ConfereArquivoRemessa(Bytes(r), leiaute, totais), QStringList());

        // A header of another bank is caught by the header pass.
        QStringList header = r;
        header[0].replace(0, 3, QStringLiteral("999"));
        // value(0) gives an empty string when the list is empty, so a check that finds nothing
        // fails the comparison instead of reading past the end.
        EXPECT_EQ(ConfereArquivoRemessa(Bytes(header), leiaute, totais).value(0),
                  "Problemas com o Header do arquivo, tente gerá-lo novamente!");
        // A file without its trailer, or whose counts disagree with the job's, is rejected.
        QStringList semTrailer = r;
        semTrailer.removeLast();
        EXPECT_FALSE(ConfereArquivoRemessa(Bytes(semTrailer), leiaute, totais).isEmpty());
        TTotaisRemessa outros = totais;
        // The file is intact here; it is the expected number of details that is one too high.
        outros.QuantidadeDetalhes += 1;
        EXPECT_FALSE(ConfereArquivoRemessa(Bytes(r), leiaute, outros).isEmpty());
        // A batch total that does not add up its details.
        QStringList total = r;
        // Index 4 is the trailer of the first batch, after the file header, the batch header, A
        // and B. Offset 40 is position 41, the last digit of the total, so 150.00 becomes 150.01
        // while the length and the record counts stay right.
        total[4].replace(40, 1, QStringLiteral("1"));
        EXPECT_FALSE(ConfereArquivoRemessa(Bytes(total), leiaute, totais).isEmpty());
    }
}
