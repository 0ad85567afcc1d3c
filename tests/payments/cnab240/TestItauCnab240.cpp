// Itaú CNAB 240: golden files per batch kind, fields by position, the edge cases of the layout.
#include "CenarioCnab240.h"
#include "payments/cnab240/DialetoItauCnab240.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh instance from gtest, so `dialeto` and `c` start clean and no rows leak
// from one test to the next. Within a test the rows added to `c` pile up, and a call to
// `c.Registros` turns them into the records of one file. The tests therefore add their rows first,
// write once, and then read the result by record index.
class ItauCnab240 : public ::testing::Test {
protected:
    TDialetoItauCnab240 dialeto;
    TCenarioCnab240 c;

    // Writes the rows added so far, then checks the records twice: by the structural rules of
    // `VerificaRegistros`, where an empty list means nothing was refused, and against the named
    // golden file. The checks are not fatal and the records come back even after a mismatch, so
    // callers assert the count before they index into them.
    QStringList Grava(const char* golden)
    {
        const QStringList r = c.Registros(dialeto);
        EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
        ConfereGolden(r, QString::fromLatin1(golden));
        return r;
    }
};

// A slice of a record as the layout tables give it: positions start at 1 and both ends are
// included, so {1, 17} stands for 17 characters. `esperado` must have that exact width, with its
// padding blanks and zeros written out.
struct Campo {
    int de, ate;
    const char* esperado;
};

void Confere(const QString& registro, std::initializer_list<Campo> campos)
{
    for (const Campo& c : campos) {
        // One call checks many slices, and the trace names the positions in the failure message;
        // without it a mismatch would show two strings and not say where in the record they sit.
        SCOPED_TRACE(QStringLiteral("posições %1-%2").arg(c.de).arg(c.ate).toStdString());
        EXPECT_EQ(Pos(registro, c.de, c.ate), QString::fromUtf8(c.esperado));
    }
}

}  // namespace

TEST_F(ItauCnab240, CreditBatches)
{
    // Batches come out in the order in which their modality first appears, here 01, 03, 02, 41,
    // and not in numeric order. The record indexes below depend on that: the modality 02 batch is
    // the third one, at r[9] to r[12].
    c.Adiciona("01", "20", "150.00").Define("CODIGO_BANCO_FORNECEDOR", "341").Define("CODIGO_AGENCIA_FORNECEDOR", "01234").Define("CONTA_CORRENTE", "55667");
    c.Adiciona("03", "20", "200.50").Define("DIGITO_CONTA_CORRENTE", "5X");
    c.Adiciona("02", "20", "75.00").Define("CODIGO_BANCO_FORNECEDOR", "341");
    c.Adiciona("41", "20", "1000.00");
    const QStringList r = Grava("itau_creditos.REM");
    // File header, four batches of four records (header, segment A, segment B, trailer) and file
    // trailer: 18 in all. Segment A of batch n, counted from 1, is thus at index 4n - 2, and the
    // batch trailer at 4n.
    ASSERT_EQ(r.size(), 1 + 4 * 4 + 1);
    Confere(r[0], {{1, 17, "34100000      080"}, {18, 32, "212345678000195"}, {33, 52, "                    "},
                   {53, 72, "01234 000000098765 4"}, {103, 132, "BANCO ITAU SA                 "},
                   {143, 171, "11003202614300500000000000000"}});
    Confere(r[1], {{1, 17, "34100011C2001040 "}, {173, 177, "00000"}, {213, 222, "01310100SP"}});
    // bank 341: "0" + the agency in 4 (typed "01234": its leading zero goes, no digit is cut),
    // seven zeros, account zero-filled to 5, blank, digit
    Confere(r[2], {{1, 17, "3410001300001A000"}, {18, 43, "00034101234 000000055667 8"}, {74, 93, "1001                "},
                   {94, 104, "12032026009"}, {105, 134, "000000000000000000000000015000"}, {198, 217, "00000098765432000110"},
                   {230, 240, "0          "}});
    // segment B: address and e-mail
    Confere(r[3], {{14, 32, "B   298765432000110"}, {118, 127, "13010100SP"},
                   {128, 160, "FINANCEIRO@FORNECEDORA.COM.BR    "}});
    // another bank, two-character digit
    Confere(r[6], {{18, 43, "00000104321 0000005566775X"}});
    // modality 02 at bank 341: the account area is "00000 0"
    Confere(r[10], {{18, 43, "00034104321 000000000000 0"}});
    // The batch trailer counts itself and the batch header, so one payment of two segments gives
    // 000004. The sum follows in 18 digits of cents: 75.00 becomes 7500.
    Confere(r[12], {{1, 8, "34100035"}, {18, 41, "000004000000000000007500"}});
    // another bank, one-character digit: blank at 42
    Confere(r[14], {{18, 43, "00000104321 000000556677 8"}});
    // After the fixed 9999 and 9 come the number of batches, 000004, and the number of records in
    // the file, 000018, which includes the file header and this trailer.
    Confere(r.last(), {{1, 29, "34199999         000004000018"}});
}

TEST_F(ItauCnab240, PixBatches)
{
    c.Adiciona("45", "20", "80.00").Define("TIPO_CHAVE", "02").Define("CHAVE_PIX", "pix@fornecedora.com.br").Define("CODIGO_ISPB", "60746948");
    c.Adiciona("47", "20", "35.10")
        .Define("CODIGO_ISPB", "60746948")
        .Define("PIX_QRCODE", BRCodeTeste("25", QStringLiteral("pix.itau.com.br/qr/v2/cobv/9d36b84f-c70b-478f-b95c-12729b90ca25"),
                                          QStringLiteral("***")))
        .Define("ABATIMENTO", "1.10")
        .Define("VALOR_MORA", "0.40");
    const QStringList r = Grava("itau_pix.REM");
    // The modality 45 batch has four records, r[1] to r[4]. The modality 47 batch has six, r[5] to
    // r[10], because its payment takes four detail records between the batch header and trailer.
    ASSERT_EQ(r.size(), 1 + 4 + 6 + 1);
    // A payment by key names no bank, agency or account, so positions 21-43 stay blank. The ISPB
    // typed in the row goes to 105-112, a place that holds zeros in an ordinary credit.
    Confere(r[2], {{18, 43, "009                       "}, {105, 119, "607469480400000"}});
    // The key was typed in lower case and is expected in capitals here, unlike the QR code's
    // location in r[9], which must keep its case.
    Confere(r[3], {{15, 17, "02 "}, {128, 150, "PIX@FORNECEDORA.COM.BR "}});
    // 47: A, B, J (44 zeros), J-52 with what the BR Code carries (not upper-cased), numbered 1-4
    Confere(r[6], {{9, 17, "00001A000"}, {105, 119, "607469480400000"}});
    Confere(r[8], {{9, 14, "00003J"}, {18, 61, "00000000000000000000000000000000000000000000"},
                   {100, 114, "000000000003510"},  // the QR code's amount, not less the rebate
                   {115, 129, "000000000000110"},  // the title's deductions
                   {130, 144, "000000000000000"},  // not late: the interest column adds nothing
                   {153, 167, "000000000003510"}});
    // J-52 PIX of a dynamic code: the charge's location (ID 26.25) at 132-208, its txid (ID 62.05,
    // "***": the payer's bank reads it from the location) at 209-240
    Confere(r[9], {{9, 19, "00004J00052"},
                   {132, 208, "pix.itau.com.br/qr/v2/cobv/9d36b84f-c70b-478f-b95c-12729b90ca25              "},
                   {209, 240, "***                             "}});
    // Six records, and 35.10 summed once, although segment J carries that amount in two of its
    // columns.
    Confere(r[10], {{18, 59, "000006000000000000003510000000000000000000"}});
}

TEST_F(ItauCnab240, BoletoBatchesCarryTheNominalValueApartFromThePaymentValue)
{
    c.Adiciona("31", "20", "500.00")
        .Define("CODIGO_BANCO_FORNECEDOR", "237")
        .Define("DIGITO_CODIGO_BARRA", "3")
        .Define("FATOR_VENCIMENTO", "1020")
        .Define("VALOR_DOCUMENTO", "480.00")
        .Define("CAMPO_LIVRE", "0900000012345678901234560")
        .Define("DIAS_ATRASO", 3)
        .Define("MULTA", "15.00")
        .Define("VALOR_MORA", "5.00")
        .Define("ABATIMENTO", "2.00");
    c.Adiciona("30", "20", "100.00").Define("CODIGO_BANCO_FORNECEDOR", "341").Define("FATOR_VENCIMENTO", "1030").Define("CAMPO_LIVRE", "x");
    const QStringList r = Grava("itau_boletos.REM");
    // Each boleto takes three detail records, so a batch has five with its header and trailer. The
    // modality 31 batch is r[1] to r[5] and the modality 30 batch r[6] to r[10].
    ASSERT_EQ(r.size(), 1 + 5 + 5 + 1);
    // J, J-52, B
    Confere(r[2], {{14, 17, "J000"}, {18, 61, "23793102000000480000900000012345678901234560"},
                   {92, 99, "20032026"},
                   {100, 114, "000000000048200"},  // nominal: 500 - (15 + 5) + 2
                   {115, 129, "000000000000200"},
                   {130, 144, "000000000002000"},
                   {145, 152, "12032026"},
                   {153, 167, "000000000050000"},  // the bank moves VALOR_BRUTO
                   {183, 202, "1001                "}});
    // For a boleto, position 132 opens the supplier's registration: type 2, then the 14 digits
    // filled with a zero to 15. A J-52 for a QR code uses the same positions for the charge's
    // location or key.
    Confere(r[3], {{14, 19, "J00052"}, {132, 147, "2098765432000110"}});
    Confere(r[4], {{14, 14, "B"}});
    // the batch total adds VALOR_BRUTO, not the nominal value
    Confere(r[5], {{18, 41, "000005000000000000050000"}});
    // The free field starts at 37, after the 19 characters of bank, currency, digit, factor and
    // amount. A short value is put in capitals and filled with blanks to its 25 positions, so the
    // fields after it do not shift.
    Confere(r[7], {{37, 61, "X                        "}});
}

TEST_F(ItauCnab240, BillBatches)
{
    // The three bill modalities share one row shape, and each opens a batch of its own with a
    // single segment O. That makes three records per batch and 11 in the file.
    for (const char* m : {"13", "19", "28"})
        c.Adiciona(m, "20", "77.30")
            .Define("LINHA_DIGITAVEL_BOLETO", "84670000000-7 73000481000-0 12345678901-2 34567890123-4")
            .Define("NOME_CONTRIBUINTE", "Companhia de Saneamento Básico");
    const QStringList r = Grava("itau_contas.REM");
    ASSERT_EQ(r.size(), 1 + 3 * 3 + 1);
    // The typed line reduced to its 48 digits; the name without accents.
    Confere(r[2], {{14, 17, "O000"}, {18, 65, "846700000007730004810000123456789012345678901234"},
                   {66, 95, "COMPANHIA DE SANEAMENTO BASICO"}, {96, 106, "20032026REA"},
                   {107, 144, "00000000000773000000000000773012032026"}, {175, 194, "1001                "}});
    // The bill trailer gives the batch total twice, in 18 digits at 24-41 and again in 15 digits
    // at 42-56.
    Confere(r[3], {{18, 56, "000003000000000000007730000000000007730"}});
}

TEST_F(ItauCnab240, TaxBatches)
{
    // Holds the columns the six tax rows have in common and returns the row by reference, so that
    // each call can go on defining its own. A later Define of the same column wins: the DARF row
    // replaces 022026 with 28022026, and the full date is what its record carries.
    auto tributo = [&](const char* m, const char* valor) -> TLinhaValores& {
        return c.Adiciona(m, "22", valor)
            .Define("NOME_CONTRIBUINTE", "Korvu Indústria")
            .Define("CODIGO_RECEITA_TRIBUTO", "5952")
            .Define("TIPO_CONTRIBUINTE", "2")
            .Define("ID_CONTRIBUINTE", "12.345.678/0001-95")
            .Define("EXERCICIO", "022026");
    };
    tributo("17", "900.00").Define("CODIGO_PARAMETRO_PAG_INSS", "2100");
    tributo("16", "450.00").Define("NUMERO_REFERENCIA_TRIBUTO", "123").Define("EXERCICIO", "28022026");
    tributo("18", "4500.00").Define("VALOR_RECEITA_BRUTA_ACUMULADA", "100000.00").Define("EXERCICIO", "28022026");
    tributo("22", "640.00")
        .Define("INSCRICAO_ESTADUAL_TRIBUTO", "110.042.490.114")
        .Define("FONE_FORNECEDOR", "(11) 3333-4444")
        .Define("VALOR_HONORARIO", "3.00")
        .Define("DIAS_ATRASO", 2)
        .Define("MULTA", "6.40")
        .Define("VALOR_MORA", "1.00");
    tributo("25", "1200.00")
        .Define("EXERCICIO", "2026")
        .Define("RENAVAM", "123456789")
        .Define("UNIDADE_FEDERATIVA", "SP")
        .Define("CODIGO_MUNICIPIO", "71072")
        .Define("PLACA", "ABC1234")
        .Define("NUMERO_PARCELA_NOTIFICACAO", "1")
        .Define("ABATIMENTO", "60.00");
    tributo("27", "100.00").Define("EXERCICIO", "2026").Define("PLACA", "XYZ9876");
    const QStringList r = Grava("itau_tributos.REM");
    // Every tax batch has a header, a segment N, a segment B and a trailer. The N of batch n is at
    // index 4n - 2 and its trailer at 4n, in the order 17, 16, 18, 22, 25, 27.
    ASSERT_EQ(r.size(), 1 + 6 * 4 + 1);
    // GPS: N1, the amount collected is VALOR_BRUTO; then the contributor's B
    Confere(r[2], {{14, 43, "N00001210002202612345678000195"}, {44, 99, "00000000090000000000000000000000000000000000000000090000"},
                   {100, 107, "12032026"}, {166, 195, "KORVU INDUSTRIA               "}, {196, 215, "1001                "}});
    // The contributor's B leaves the registration at 18-32 blank and keeps the address. Positions
    // 128-166 hold the phone, additions and fees in the GARE-SP case below and are blank, not
    // zero, for a GPS.
    Confere(r[3], {{14, 32, "B                  "}, {33, 62, "AV. BRASIL 500                "}, {128, 166, QString(39, ' ').toUtf8().constData()}});
    Confere(r[4], {{18, 79, "00000400000000090000000000000900000000000000000000000000090000"}});
    // DARF
    Confere(r[6], {{18, 63, "025952212345678000195280220260000000000000012" "3"}, {106, 135, "000000000450002003202612032026"}});
    // DARF Simples: gross revenue 010000000 and percentage 0450
    Confere(r[10], {{18, 19, "03"}, {47, 63, "0100000000450    "}});
    // GARE-SP ICMS: its B carries the phone, the additions and the fees
    Confere(r[14], {{18, 19, "05"}, {83, 138, "00000000063260000000000001000000000000064000000000064000"}});
    Confere(r[15], {{128, 166, "1133334444 0000000000074000000000000300"}});
    // The trailer keeps the additions apart in its third sum, 7.40, and closes with the 640.00
    // paid. Its first sum is also 640.00, not the 632.60 of segment N.
    Confere(r[16], {{24, 79, "00000000064000000000000000000000000000074000000000064000"}});
    // IPVA: the plate's digits, the discount, and the batch trailer's IPVA deductions
    Confere(r[18], {{18, 19, "07"}, {39, 66, "2026123456789SP7107200012341"}, {67, 108, "000000001260000000000000600000000000120000"}});
    Confere(r[20], {{38, 51, "00000000006000"}});
    // DPVAT alone: zeros in the deductions of its trailer
    Confere(r[22], {{18, 19, "08"}, {59, 65, "0009876"}});
    Confere(r[24], {{38, 51, "00000000000000"}});
}

// A payee "José" of "São Paulo": its J-52 carries the code's key at 132-208 and its txid at
// 209-240, and nothing of its name.
TEST_F(ItauCnab240, AnAccentedPayeesQrCodeGoesAsItsKeyAndTxid)
{
    TLinhaValores& l = c.Adiciona("47", "20", "150.00")
                           .Define("CODIGO_ISPB", "60746948")
                           .Define("PIX_QRCODE", BRCodeTeste("01", QStringLiteral("12345678909"), QStringLiteral("PEDIDO42"), "150.00",
                                                             QStringLiteral("José Ferreirão Padaria"), QStringLiteral("São Paulo")));
    EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, l), QStringList());
    const QStringList r = c.Registros(dialeto);
    EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
    const QStringList j52 = Segmentos(r, "J52");
    ASSERT_EQ(j52.size(), 1);
    // The key is filled with blanks to the 77 positions of 132-208 and the txid to the 32 of
    // 209-240, so leftovers from any other part of the code would break the comparison.
    EXPECT_EQ(Pos(j52[0], 132, 208), QStringLiteral("12345678909").leftJustified(77));
    EXPECT_EQ(Pos(j52[0], 209, 240), QStringLiteral("PEDIDO42").leftJustified(32));
    // Looks through every record, not just the J-52. The fragment stops before the accented
    // letters and ignores case, so it would find the name whether or not its accents had been
    // removed.
    for (const QString& registro : r)
        EXPECT_FALSE(registro.contains(QStringLiteral("Ferreir"), Qt::CaseInsensitive)) << registro.toStdString();
}

TEST_F(ItauCnab240, ValidationRefusesWhatTheLayoutCannotCarry)
{
    // `valores` are columns set on top of the scenario's default row, and `esperado` is the
    // complete list of messages in order, so an extra message fails as much as a missing one. The
    // txid cases sit on both sides of the limit: 32 characters pass and 33 are refused.
    struct Caso {
        const char* nome;
        const char* modalidade;
        const char* finalidade;
        std::vector<std::pair<const char*, QVariant>> valores;
        QStringList esperado;
    } casos[] = {
        {"QR Code que não é BR Code", "47", "20", {{"PIX_QRCODE", QString(78, 'Q')}, {"CODIGO_ISPB", "60746948"}},
         {"O QR Code PIX não é um BR Code válido: o objeto na posição 1 não tem identificador e tamanho numéricos."}},
        {"QR Code inteiro", "47", "20", {{"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", QString(32, 'T'), "10.00")}, {"CODIGO_ISPB", "60746948"}},
         {}},
        {"QR Code de outro valor", "47", "20",
         {{"NUMERO_TITULO", "NF 77"}, {"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", "NF1", "100.00")}, {"CODIGO_ISPB", "60746948"}},
         {"O QR Code PIX do título NF 77 é de R$ 100,00 e o pagamento é de R$ 10,00: corrija o valor da modalidade ou peça ao"
          " fornecedor o QR Code do valor a pagar."}},
        {"QR Code de recebedor acentuado", "47", "20",
         {{"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", "NF1", "10.00", QStringLiteral("Maria Conceição"), QStringLiteral("Goiânia"))},
          {"CODIGO_ISPB", "60746948"}},
         {}},
        {"QR Code de chave acentuada", "47", "20",
         {{"NUMERO_TITULO", "NF 78"}, {"PIX_QRCODE", BRCodeTeste("01", QStringLiteral("joão@fornecedora.com.br"), "NF1", "10.00")},
          {"CODIGO_ISPB", "60746948"}},
         {"O QR Code PIX do título NF 78 traz \"joão@fornecedora.com.br\", que o leiaute Itaú CNAB 240 não comporta: só letras sem"
          " acento, dígitos e sinais."}},
        {"QR Code com txid longo", "47", "20",
         {{"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", QString(33, 'T'), "10.00")}, {"CODIGO_ISPB", "60746948"}},
         {"O leiaute Itaú CNAB 240 comporta o identificador da transação (txid) do QR Code PIX com até 32 caracteres; este tem 33 "
          "(PIX_QRCODE)."}},
        {"sem tipo de serviço", "01", "", {}, {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
        {"conta sem linha digitável", "13", "20", {}, {"\"Pagamento\" obriga que seja informado a linha digitável do boleto!"}},
        {"sem modalidade", "", "20", {},
         {"Modalidade/Lançamento de pagamento inválida ou não preenchida!", "Modalidade de pagamento inválida ou não preenchida!"}},
        // refused by every writer's shared check (RecusasBancoTest), not the dialect's
        {"DARF Simples sem receita", "18", "22", {}, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each row is worth 10.00, which is why the codes made for 10.00 agree with the payment
        // and the one for 100.00 does not. Rows of earlier cases stay in `c`, but the check is
        // given just this one.
        TLinhaValores& l = c.Adiciona(k.modalidade, k.finalidade, "10.00");
        for (const auto& [coluna, valor] : k.valores)
            l.Define(coluna, valor);
        EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, l), k.esperado);
    }
}

TEST_F(ItauCnab240, TwoBatchesNumberTheirDetailsFromOne)
{
    c.Adiciona("01", "20", "1.00");
    c.Adiciona("01", "20", "2.00");
    c.Adiciona("41", "20", "3.00");
    const QStringList r = c.Registros(dialeto);
    EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
    // The two rows of modality 01 share a batch, r[1] to r[6], and the one of modality 41 has r[7]
    // to r[10]. Details are numbered by segment, so the second payment's B is 00004, and the
    // numbering starts again at 00001 in batch 0002.
    ASSERT_EQ(r.size(), 12);
    EXPECT_EQ(Pos(r[5], 9, 14), "00004B");
    EXPECT_EQ(Pos(r[8], 4, 14), "0002300001A");
    EXPECT_EQ(Pos(r[10], 18, 41), "000004000000000000000300");
    // 2 + (2 + 4) + (2 + 2) records between the file's header and trailer
    EXPECT_EQ(Pos(r[11], 18, 29), "000002000012");
}

TEST_F(ItauCnab240, AmountsOfABoletoRow)
{
    // The payment date is 12/03/2026 and the due date 20/03/2026. A dated discount is held against
    // the payment date: one ending on the 12th counts, 10% of 250.00 being 25.00, and one ending
    // on the 11th gives nothing. The daily discount runs from the file's date, the 10th, to the
    // due date: 10 x 0.50 = 5.00.
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, QVariant>> valores;
        const char* acrescimos;
        const char* deducoes;
    } casos[] = {
        {"desconto percentual no dia", {{"TIPO_DESCONTO", "P"}, {"DESCONTO", "10"}, {"DATA_DESCONTO1", QDate(2026, 3, 12)}}, "0", "25.00"},
        {"desconto vencido", {{"DESCONTO", "10"}, {"DATA_DESCONTO1", QDate(2026, 3, 11)}}, "0", "0"},
        {"desconto diário até o vencimento", {{"DESCONTO_DIARIO", "0.50"}}, "0", "5.00"},  // 10 days from today
        {"atraso sem despesas: multa e mora", {{"DIAS_ATRASO", 4}, {"MULTA", "5.00"}, {"VALOR_MORA", "1.20"}}, "6.20", "0"},
        {"atraso com despesas: só a multa", {{"DIAS_ATRASO", 4}, {"DESPESAS", "3.00"}, {"MULTA", "5.00"}, {"VALOR_MORA", "1.20"}}, "8.00", "0"},
        {"abatimento e desconto", {{"ABATIMENTO", "7.00"}, {"DESCONTO", "3.00"}, {"DATA_DESCONTO1", QDate(2026, 3, 20)}}, "0", "10.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TLinhaValores& l = c.Adiciona("31", "20", "250.00");
        for (const auto& [coluna, valor] : k.valores)
            l.Define(coluna, valor);
        const TValoresLinha v = dialeto.Valores(c.Contexto, l);
        // The payment's value stays at 250.00 in every case: additions and deductions are reported
        // beside it and do not change it. With expenses present, 3.00 + 5.00 = 8.00 leaves the
        // interest of 1.20 out.
        EXPECT_EQ(v.Valor, Currency::Parse("250.00"));
        EXPECT_EQ(v.Acrescimos, Currency::Parse(k.acrescimos));
        EXPECT_EQ(v.Deducoes, Currency::Parse(k.deducoes));
    }
}

TEST_F(ItauCnab240, ABoletoWhoseAdditionsExceedItsValueStopsTheWriting)
{
    // nominal 10.00 - 15.00: a negative amount has no place in a zero-filled field
    c.Adiciona("31", "20", "10.00").Define("DIAS_ATRASO", 2).Define("MULTA", "15.00");
    try {
        // The writing must stop with an exception; if it returns, FAIL on the next line reports
        // the test as failed. The message shows the amount in Brazilian form, with a decimal
        // comma.
        c.Registros(dialeto);
        FAIL() << "valor nominal negativo gravado";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QString::fromUtf8("Valor negativo (-5,00) não pode ser gravado no arquivo de remessa!"));
    }
}

TEST_F(ItauCnab240, AnEmptyBatchTakesTheTrailerFormOfItsOwnModality)
{
    // Before: the form followed the kind of the last row of an earlier batch.
    TFrameCnab240 frame(dialeto, c.Contexto);
    QStringList r;
    c.Adiciona("01", "20", "10.00");
    // Drives the frame directly because rows alone cannot produce an empty batch. The batches are
    // listed by number, service type and modality; the first callback hands over the rows of a
    // batch and the second collects the records. Batch 2, of modality 25, is given no row.
    frame.Grava({{1, "20", "01"}, {2, "22", "25"}},
                [&](const TLoteCnab240& lote, const TFrameCnab240::TVisitaLinha& visita) {
                    if (lote.Modalidade == "01")
                        visita(c.Linhas[0]);
                },
                [&](const QString& s) { r << s; });
    // File header, four records of the credit batch, header and trailer of the empty one, file
    // trailer.
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
    // The tax form has four sums of 14 digits, so zeros run from 24 to 79. The credit form would
    // have blanks from position 60 on, which is how this slice tells the two apart.
    EXPECT_EQ(Pos(r[6], 18, 80), "000002" + QString(56, '0') + " ");
}
