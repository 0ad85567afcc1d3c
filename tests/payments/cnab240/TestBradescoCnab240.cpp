// Bradesco CNAB 240: golden files per batch kind, fields by position, the edge cases of the layout.
#include "CenarioCnab240.h"
#include "LeiauteEsperadoCnab240.h"
#include "payments/cnab240/DialetoBradescoCnab240.h"
#include "platform/core/Exception.h"
#include "shared/Rotinas.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// One expected slice of a record. de and ate count from 1 and include both ends, as layout tables
// do, while registro counts from 0: {0, 1, 8, "23700000"} is the first eight characters of the
// first record.
struct Campo {
    int registro;  // index into the records
    int de, ate;
    // UTF-8 text compared whole, padding included, so it has to be exactly ate - de + 1 characters
    // long: positions 172-191 need twenty characters even when the field is blank.
    const char* esperado;
};

// Compares a list of slices and goes on after a mismatch, so one run shows the wrong fields
// together. A record index past the end is different: the ASSERT returns from this function, which
// skips the rest of the list but lets the calling test continue.
void ConfereCampos(const QStringList& registros, std::initializer_list<Campo> campos)
{
    for (const Campo& c : campos) {
        // The trace counts records from 1, so a failure on index 2 reads "registro 3".
        SCOPED_TRACE(QStringLiteral("registro %1, posições %2-%3").arg(c.registro + 1).arg(c.de).arg(c.ate).toStdString());
        // Has to come before the indexing on the next line, which would otherwise read outside the
        // list.
        ASSERT_LT(c.registro, registros.size());
        EXPECT_EQ(Pos(registros[c.registro], c.de, c.ate), QString::fromUtf8(c.esperado));
    }
}

// GoogleTest builds a new fixture for each test, so rows added in one test do not reach the next
// and document numbers start again at D1001. Within one test the rows pile up, and a second write
// would contain the earlier ones too.
class BradescoCnab240 : public ::testing::Test {
protected:
    TDialetoBradescoCnab240 dialeto;
    TCenarioCnab240 c;

    // Writes once and returns the very records that were verified and compared with the golden
    // file, so the positions a test checks afterwards belong to the same output. The checks here
    // are EXPECT because the function returns a value, and GoogleTest's ASSERT macros need a void
    // function.
    QStringList Grava(const char* golden)
    {
        const QStringList r = c.Registros(dialeto);
        // Comparing with an empty list, instead of testing for emptiness, makes a failure print
        // the messages found.
        EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
        ConfereGolden(r, QString::fromLatin1(golden));
        return r;
    }
};

}  // namespace

// Four credits of three modalities show that rows are grouped by modality: the fourth row added
// joins the second in batch 2, ahead of the 41 added before it. The indexes used below are 0 file
// header, 1-4 batch 1, 5-10 batch 2, 11-14 batch 3 and 15 file trailer.
TEST_F(BradescoCnab240, CreditBatches)
{
    c.Adiciona("01", "20", "150.00").Define("CODIGO_BANCO_FORNECEDOR", "237").Define("TIPO_DOCUMENTO", "05");
    c.Adiciona("03", "01", "200.50").Define("TIPO_CONTA_TITULO_PAGAR", "01");
    // A two-character account digit takes both 42 and 43; with a one-character digit, as in the
    // first row, 43 stays blank.
    c.Adiciona("41", "10", "1000.00").Define("TIPO_CONTA_TITULO_PAGAR", "02").Define("DIGITO_CONTA_CORRENTE", "5X");
    c.Adiciona("03", "01", "99.99").Define("CODIGO_BANCO_FORNECEDOR", "237");
    const QStringList r = Grava("bradesco_creditos.REM");
    // header, 3 batches (01: A B; 03: A B A B; 41: A B) each with header and trailer, trailer
    ASSERT_EQ(r.size(), 16);
    // The trailers can be worked out by hand. Batch 2 counts 6 records, its header, four segments
    // and itself, and sums 200.50 + 99.99 = 300.49, written 30049 in cents. The file trailer
    // counts 3 batches and 16 records, the two file records included. The company name shows the
    // cut to 30 positions: LTDA ends as LTD.
    ConfereCampos(r, {
        {0, 1, 8, "23700000"}, {0, 18, 32, "212345678000195"}, {0, 33, 52, "123456              "},
        {0, 53, 72, "0123450000000987654 "}, {0, 73, 102, "KORVU INDUSTRIA E COMERCIO LTD"},
        {0, 103, 132, "BANCO BRADESCO                "}, {0, 143, 157, "110032026143005"}, {0, 158, 171, "00001508901600"},
        {0, 172, 191, "                    "},
        {1, 1, 17, "23700011C2001045 "}, {1, 143, 172, "RUA DAS ACACIAS 100           "}, {1, 193, 224, "SAO PAULO           01310100SP01"},
        // credit to a Bradesco account: clearing channel 000
        {2, 1, 20, "2370001300001A000000"}, {2, 21, 43, "2370432100000005566778 "}, {2, 44, 73, "FORNECEDORA ACAO LTDA         "},
        {2, 74, 93, "D1001               "}, {2, 94, 104, "12032026BRL"}, {2, 120, 134, "000000000015000"},
        {2, 218, 230, "            0"},
        {3, 14, 32, "B   298765432000110"}, {3, 33, 62, "AV. BRASIL 500                "},
        {3, 83, 127, "CENTRO         CAMPINAS            13010100SP"}, {3, 128, 150, "20032026000000000015000"},
        {4, 1, 23, "23700015         000004"}, {5, 1, 17, "23700021C0103045 "},
        // DOC to another bank: 700, the purpose in 218-219, CC
        {6, 18, 20, "700"}, {6, 218, 230, "01     CC   0"},
        // DOC to a Bradesco account: 000
        {8, 18, 20, "000"},
        // TED to another bank: 018, purpose zero-filled to 5 in 220-224, PP; a two-character account digit
        {12, 18, 20, "018"}, {12, 42, 43, "5X"}, {12, 218, 230, "  00010PP   0"},
        {10, 18, 41, "000006000000000000030049"}, {14, 1, 8, "23700035"}, {14, 18, 23, "000004"}, {14, 24, 41, "000000000000100000"}, {14, 42, 65, "000000000000000000000000"},
        {15, 1, 35, "23799999         000003000016000000"},
    });
}

// Each PIX payment takes four segments, A, B, J and J-52, numbered 00001 to 00004 within its
// batch. The first row has a key but no QR code, the second has both, so the same positions are
// seen blank in one batch and filled in the other.
TEST_F(BradescoCnab240, PixBatches)
{
    // Set on the payment, not on a row: it makes the file header carry PIX at 172-191, which are
    // blank in the credit file.
    c.Pagamento.Define("REMESSA_PIX", 1);
    // With a CNPJ as the key, the number appears twice in segment B: its first eight digits,
    // 98765432, at 63-70 and all fourteen at 128-141.
    c.Adiciona("45", "20", "80.00")
        .Define("TIPO_CHAVE", "03")
        .Define("CHAVE_PIX", "98765432000110")
        .Define("INFORMACAO_PIX", "9876543200011000000000CC");
    c.Adiciona("47", "20", "35.10")
        .Define("TIPO_CHAVE", "04")
        .Define("CHAVE_PIX", "c3f1a2b4-7d8e-4f00-9a1b-5e6d7c8b9a01")
        .Define("PIX_QRCODE", BRCodeTeste("01", QStringLiteral("c3f1a2b4-7d8e-4f00-9a1b-5e6d7c8b9a01"), QStringLiteral("NF4410")))
        .Define("INFORMACAO_PIX", "9876543200011000000000CC");
    const QStringList r = Grava("bradesco_pix.REM");
    // File header, two batches of six records (header, A, B, J, J-52, trailer) and file trailer
    // make 14. The second batch therefore starts at index 7, which puts its B at 9 and its J-52 at
    // 11.
    ASSERT_EQ(r.size(), 1 + 6 + 6 + 1);
    // The 109 blanks are positions 132 to 240. Their constData() points into a temporary that
    // lives until the end of this whole call, which is long enough for the comparison; a list
    // stored in a variable first would keep a dangling pointer.
    ConfereCampos(r, {
        {0, 172, 191, "PIX                 "},
        {1, 12, 16, "45045"},
        {2, 9, 20, "00001A000009"}, {2, 21, 43, "                       "}, {2, 178, 217, "9876543200011000000000CC                "},
        {3, 9, 17, "00002B03 "}, {3, 63, 70, "98765432"}, {3, 128, 141, "98765432000110"},
        {4, 9, 14, "00003J"}, {4, 18, 61, "00000000000000000000000000000000000000000000"},
        {5, 9, 19, "00004J 0152"}, {5, 132, 240, QString(109, ' ').toUtf8().constData()},
        {6, 18, 23, "000006"},
        // the QR code's txid where FEBRABAN's PIX segment B has it, not the payload cut to 30
        {9, 33, 62, "NF4410                        "},
        // J-52 PIX: the payee's key of the BR Code (ID 26.01) at 132-210, its txid (ID 62.05) at 211-240
        {11, 132, 210, "c3f1a2b4-7d8e-4f00-9a1b-5e6d7c8b9a01                                           "},
        {11, 211, 240, "NF4410                        "},
    });
}

// A payee "José" of "São Paulo": its code is read, and only its key and txid reach the file.
TEST_F(BradescoCnab240, AnAccentedPayeesQrCodeGoesAsItsKeyAndTxid)
{
    c.Pagamento.Define("REMESSA_PIX", 1);
    // The reference to the row is kept so that the validation below judges the same row that is
    // then written.
    TLinhaValores& l = c.Adiciona("47", "20", "150.00")
                           .Define("TIPO_CHAVE", "01")
                           .Define("CHAVE_PIX", "+5511987654321")
                           .Define("PIX_QRCODE", BRCodeTeste("01", QStringLiteral("+5511987654321"), QStringLiteral("PEDIDO42"), "150.00",
                                                             QStringLiteral("José Ferreirão Padaria"), QStringLiteral("São Paulo")))
                           .Define("INFORMACAO_PIX", "9876543200011000000000CC");
    // The accents in the payee's name and city must not be reported, since those texts are not
    // written to the file; an accented txid, which is written, is refused in the validation test.
    EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, l), QStringList());
    const QStringList r = c.Registros(dialeto);
    EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
    const QStringList j52 = Segmentos(r, "J52");
    ASSERT_EQ(j52.size(), 1);
    // The padding widths come from the positions: 210 - 132 + 1 = 79 for the key, and 240 - 211 +
    // 1 = 30 for the txid.
    EXPECT_EQ(Pos(j52[0], 132, 210), QStringLiteral("+5511987654321").leftJustified(79));
    EXPECT_EQ(Pos(j52[0], 211, 240), QStringLiteral("PEDIDO42").leftJustified(30));
    const QStringList b = Segmentos(r, "B");
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(Pos(b[0], 33, 62), QStringLiteral("PEDIDO42").leftJustified(30));
    // The stem stops before the accented letter and the search ignores case, so it would find the
    // name as given as well as in capitals without accents. The city cannot be searched for in
    // this way, because the company's own address in the batch header may also say SAO PAULO.
    for (const QString& registro : r)
        EXPECT_FALSE(registro.contains(QStringLiteral("Ferreir"), Qt::CaseInsensitive)) << registro.toStdString();
}

// Checks two boletos twice: first by single positions, then by whole records built here from the
// layout. The modality 31 row is added first and is batch 1, the modality 30 row is batch 2, so
// j[0] and j[1] follow the order of adding.
TEST_F(BradescoCnab240, BoletoBatchesRebuildTheBarcodeWithTheRestartedFactor)
{
    // Stored barcode fields: assembled as they stand.
    c.Adiciona("31", "20", "500.00")
        .Define("CODIGO_BANCO_FORNECEDOR", "341")
        .Define("DIGITO_CODIGO_BARRA", "7")
        .Define("FATOR_VENCIMENTO", "1234")
        .Define("CAMPO_LIVRE", "1090000012345678901234567")
        .Define("MULTA", "10.00")
        .Define("ABATIMENTO", "5.00");
    // No document value: rebuilt from VALOR_BRUTO and the due date, check digit recomputed.
    c.Adiciona("30", "20", "321.45")
        .Define("CODIGO_BANCO_FORNECEDOR", "237")
        .Define("VALOR_DOCUMENTO", "0")
        .Define("DATA_VENCIMENTO_ORIGINAL", QDate(2025, 2, 22))
        .Define("CAMPO_LIVRE", "2370900000000012345600000");
    const QStringList r = Grava("bradesco_boletos.REM");
    const QStringList j = Segmentos(r, "J");
    ASSERT_EQ(j.size(), 2);
    // nominal = value - additions + deductions; the payment value is VALOR_BRUTO
    EXPECT_EQ(Pos(j[0], 18, 61), "34197123400000500001090000012345678901234567");
    // The four amounts must agree with one another: nominal 495.00, less deductions 5.00, plus
    // additions 10.00, gives the 500.00 paid at 153-167.
    EXPECT_EQ(Pos(j[0], 100, 114), "000000000049500");
    EXPECT_EQ(Pos(j[0], 115, 129), "000000000000500");
    EXPECT_EQ(Pos(j[0], 130, 144), "000000000001000");
    EXPECT_EQ(Pos(j[0], 153, 167), "000000000050000");
    EXPECT_EQ(Pos(j[0], 223, 224), "09");
    // From here the barcode is cut with mid(), which counts from 0: bank 0-2, currency 3, check
    // digit 4, due factor 5-8, value 9-18 and free field from 19, 44 digits in total.
    const QString codigo = Pos(j[1], 18, 61);
    EXPECT_EQ(codigo.mid(5, 4), "1000");  // 22/02/2025 restarts the factor at 1000
    EXPECT_EQ(codigo.mid(9, 10), "0000032145");
    // The row stores no check digit of its own that could be compared, so the rebuilt code is
    // tested for consistency; the exact digit is checked further down.
    EXPECT_TRUE(ValidaCodigoBarras(codigo)) << codigo.toStdString();
    // The boleto batch header has 040 where the credit batches have 045.
    EXPECT_EQ(Pos(r[1], 14, 16), "040");
    const QStringList j52 = Segmentos(r, "J52");
    ASSERT_EQ(j52.size(), 2);
    // A blank, movement 00, the optional record's code 52 and payer type 2. The J-52 of a PIX
    // batch has movement 01 in the same place.
    EXPECT_EQ(Pos(j52[0], 15, 20), " 00522");
    // The name has 40 positions here, so LTDA is whole, unlike in the 30 positions of the file
    // header.
    EXPECT_EQ(Pos(j52[0], 36, 75), "KORVU INDUSTRIA E COMERCIO LTDA         ");

    // Every J, J-52 and batch trailer against the layout tables.
    const QString favorecido = QStringLiteral("FORNECEDORA ACAO LTDA");
    // Builds the expected segment J field by field, without the dialect, with ranges that cover 1
    // to 240 without a gap. Amounts are passed as cents without leading zeros ("49500" for 495.00)
    // and padded here. The payment date 12/03/2026 and segment number 00001 are fixed, which holds
    // because each batch has one boleto paid on that day.
    const auto segmentoJ = [&](int lote, const QString& barras, const QString& vencimento, const QString& nominal,
                               const QString& deducoes, const QString& acrescimos, const QString& valor, const char* seuNumero) {
        return MontaCnab240({{1, 3, "237"}, {4, 7, Zl(4, QString::number(lote))}, {8, 8, "3"}, {9, 13, "00001"}, {14, 14, "J"},
                             {15, 15, "0"}, {16, 17, "00"}, {18, 61, barras}, {62, 91, Bl(30, favorecido)}, {92, 99, vencimento},
                             {100, 114, Zl(15, nominal)}, {115, 129, Zl(15, deducoes)}, {130, 144, Zl(15, acrescimos)},
                             {145, 152, "12032026"}, {153, 167, Zl(15, valor)}, {168, 182, Zer(15)}, {183, 202, Bl(20, seuNumero)},
                             {203, 222, Esp(20)}, {223, 224, "09"}, {225, 230, Esp(6)}, {231, 240, Esp(10)}});
    };
    // The number is fixed at 00002 because this record follows the single J of its batch; a second
    // boleto in a batch would need it as a parameter. The payee is written twice, at 76-131 and
    // again at 132-187.
    const auto segmentoJ52 = [&](int lote) {
        return MontaCnab240({{1, 3, "237"}, {4, 7, Zl(4, QString::number(lote))}, {8, 8, "3"}, {9, 13, "00002"}, {14, 14, "J"},
                             {15, 15, " "}, {16, 17, "00"}, {18, 19, "52"}, {20, 20, "2"}, {21, 35, "012345678000195"},
                             {36, 75, Bl(40, "KORVU INDUSTRIA E COMERCIO LTDA")}, {76, 76, "2"}, {77, 91, "098765432000110"},
                             {92, 131, Bl(40, favorecido)}, {132, 132, "2"}, {133, 147, "098765432000110"},
                             {148, 187, Bl(40, favorecido)}, {188, 240, Esp(53)}});
    };
    // The count is fixed at 4: batch header, J, J-52 and the trailer itself. A batch with more
    // boletos would need another count.
    const auto trailer = [&](int lote, const QString& total) {
        return MontaCnab240({{1, 3, "237"}, {4, 7, Zl(4, QString::number(lote))}, {8, 8, "5"}, {9, 17, Esp(9)}, {18, 23, "000004"},
                             {24, 41, Zl(18, total)}, {42, 59, Zer(18)}, {60, 65, "000000"}, {66, 230, Esp(165)},
                             {231, 240, Esp(10)}});
    };
    // nominal 495.00 = 500.00 - 10.00 fine + 5.00 rebate
    EXPECT_EQ(Detalhe(r, 1, 1), segmentoJ(1, QStringLiteral("341") + "9" + "7" + "1234" + "0000050000" + "1090000012345678901234567",
                                          "20032026", "49500", "500", "1000", "50000", "D1001"));
    EXPECT_EQ(Detalhe(r, 1, 2), segmentoJ52(1));
    EXPECT_EQ(RegistroLote(r, 1, u'5'), trailer(1, "50000"));
    // The check digit depends on the other digits, so the code is first put together with a 0 in
    // its place and the computed digit then replaces it at index 4, the fifth position.
    QString rebuilt = QStringLiteral("237") + "9" + "0" + FatorEsperado(2025, 2, 22) + "0000032145" + "2370900000000012345600000";
    rebuilt[4] = QChar(u'0' + DigitoGeralBoleto(rebuilt));
    // With no additions or deductions, the nominal value and the amount paid are both 321.45. The
    // due date is 22/02/2025, the date the factor was computed from, not the scenario's usual
    // 20/03/2026.
    EXPECT_EQ(Detalhe(r, 2, 1), segmentoJ(2, rebuilt, "22022025", "32145", "0", "0", "32145", "D1002"));
    EXPECT_EQ(Detalhe(r, 2, 2), segmentoJ52(2));
    EXPECT_EQ(RegistroLote(r, 2, u'5'), trailer(2, "32145"));
}

// Writes two bar-coded collections, one of them FGTS, and five tax forms without barcode, then
// checks each form's own part of segment N. The n indexes below rely on the order of adding: 16,
// 17, 18, 21, 22.
TEST_F(BradescoCnab240, TaxBatches)
{
    c.Adiciona("11", "22", "77.30")
        .Define("CODIGO_BARRA_BOLETO", "84670000000773000481000012345678901234567890")
        .Define("DATA_VENCIMENTO_BOLETO", QDate(2026, 3, 15))
        .Define("DATA_PAGAMENTO_BOLETO", QDate(2026, 3, 12))
        .Define("NOSSO_NUMERO", "ABC123");
    // PAGAMENTO_FGTS is what sets this row apart from the one before it: it gets a segment W after
    // its O, and the first row gets none.
    c.Adiciona("11", "22", "1200.00")
        .Define("CODIGO_BARRA_BOLETO", "85800000012000000000000000000000000000000000")
        .Define("PAGAMENTO_FGTS", 1)
        .Define("CODIGO_RECEITA_TRIBUTO", "0115")
        .Define("TIPO_CONTRIBUINTE", "1")
        .Define("ID_CONTRIBUINTE", "12.345.678/0001-95")
        .Define("ID_FGTS", "1234567890123456")
        .Define("NUMERO_LACRE_CONECT_SOCIAL", "123")
        .Define("DIGITO_LACRE_CONECT_SOCIAL", "4");
    // Adds a tax row with the columns the forms have in common and returns it by reference, so a
    // caller can go on defining. A later Define of the same column wins: 16 and 18 replace the
    // period 022026 by a full date, and 17 replaces the revenue code 5952 by 2100.
    auto tributo = [&](const char* m, const char* valor) -> TLinhaValores& {
        return c.Adiciona(m, "22", valor)
            .Define("NOME_CONTRIBUINTE", "Korvu Indústria")
            .Define("CODIGO_RECEITA_TRIBUTO", "5952")
            .Define("TIPO_CONTRIBUINTE", "1")
            .Define("ID_CONTRIBUINTE", "12.345.678/0001-95")
            .Define("EXERCICIO", "022026")
            .Define("MULTA", "1.00")
            .Define("VALOR_MORA", "2.00")
            .Define("VALOR_OUTRAS_ENTIDADES", "0.50");
    };
    tributo("16", "450.00").Define("NUMERO_REFERENCIA_TRIBUTO", "REF123").Define("EXERCICIO", "28022026");
    tributo("17", "900.00").Define("CODIGO_RECEITA_TRIBUTO", "2100");
    tributo("18", "1500.00").Define("VALOR_RECEITA_BRUTA_ACUMULADA", "100000.00").Define("EXERCICIO", "28022026");
    tributo("21", "300.00").Define("INSCRICAO_ESTADUAL_TRIBUTO", "12.345.678").Define("NUMERO_TITULO", "NF-998/1");
    tributo("22", "640.00")
        .Define("INSCRICAO_ESTADUAL_TRIBUTO", "110.042.490.114")
        .Define("CODIGO_DIVIDA_ATIVA", "0")
        .Define("NUMERO_PARCELA_NOTIFICACAO", "0");
    const QStringList r = Grava("bradesco_tributos.REM");
    const QStringList o = Segmentos(r, "O"), w = Segmentos(r, "W"), n = Segmentos(r, "N");
    ASSERT_EQ(o.size(), 2);
    ASSERT_EQ(w.size(), 1);
    ASSERT_EQ(n.size(), 5);
    // the W follows its O with the next number; the batch trailer counts O, O, W
    EXPECT_EQ(Pos(o[1], 9, 13), "00002");
    EXPECT_EQ(Pos(w[0], 9, 16), "00003W11");
    // Index 5 is the first batch's trailer, after file header, batch header, O, O and W. It counts
    // 5 records, and 77.30 + 1200.00 gives 127730 cents: the W adds to the count but not to the
    // sum.
    EXPECT_EQ(Pos(r[5], 18, 41), "000005000000000000127730");
    EXPECT_EQ(Pos(o[0], 18, 61), "84670000000773000481000012345678901234567890");
    // Due date 15/03/2026, payment date 12/03/2026 and 77.30 in 15 positions, read as one run of
    // 31.
    EXPECT_EQ(Pos(o[0], 92, 122), "1503202612032026000000000007730");
    EXPECT_EQ(Pos(o[0], 143, 162), "ABC123              ");
    // a one-character contributor type: blank behind in W; letters and digits only
    EXPECT_EQ(Pos(w[0], 177, 227), "010115  1 12345678000195123456789012345600000012304");
    // DARF: revenue, type, contributor, tax code, period, reference, principal, fine, interest + charges;
    // the principal is what is left of the amount paid (450.00) after the fine and the interest
    EXPECT_EQ(Pos(n[0], 111, 212), "5952  01123456780001951628022026REF123           00000000004465000000000000010000000000000025020032026");
    // GPS: principal and other entities make up the amount paid (900.00)
    EXPECT_EQ(Pos(n[1], 111, 185), "2100  011234567800019517022026000000000089950000000000000050000000000000000");
    // DARF Simples: 1.5 % of the revenue
    EXPECT_EQ(Pos(n[2], 143, 164), "0000000100000000000150");
    // DARJ: state registration and document digits
    EXPECT_EQ(Pos(n[3], 133, 156), "123456780000000000009981");
    // GARE-SP: the tax code zero-filled, due date
    EXPECT_EQ(Pos(n[4], 133, 154), "2220032026110042490114");
    // The taxpayer's name is written in capitals without accents and padded to 30, whichever form
    // the segment holds.
    for (const QString& l : n)
        EXPECT_EQ(Pos(l, 58, 87), "KORVU INDUSTRIA               ");
    // Every form: its principal and the additions it shows add up to the amount paid of 96-110.
    struct Soma {
        int principal;
        std::vector<std::pair<int, int>> acrescimos;  // position, width
        // The width of the principal alone. The additions carry their own widths because in the
        // last form they have 14 positions while the principal has 15.
        int largura;
    } somas[] = {{160, {{175, 15}, {190, 15}}, 15},
                 {141, {{156, 15}, {171, 15}}, 15},
                 {165, {{180, 15}, {195, 15}}, 15},
                 {157, {{172, 15}, {187, 15}, {202, 15}}, 15},
                 {187, {{202, 14}, {216, 14}}, 15}};
    // somas[i] describes n[i], so both lists must keep the same order of forms.
    for (int i = 0; i < 5; ++i) {
        // Labels a failure with what stands at 133-134. That is the tax code in n[0], n[1] and
        // n[4], but in the DARJ, n[3], it is the start of the state registration, so its trace
        // reads 12.
        SCOPED_TRACE(Pos(n[i], 133, 134).toStdString());
        // Positions include both ends, hence the - 1: a principal at 160 with width 15 ends at
        // 174. For the DARF this adds 446.50 + 1.00 + 2.50 and must meet the 450.00 at 96-110.
        qint64 total = Pos(n[i], somas[i].principal, somas[i].principal + somas[i].largura - 1).toLongLong();
        for (const auto& [de, largura] : somas[i].acrescimos)
            total += Pos(n[i], de, de + largura - 1).toLongLong();
        EXPECT_EQ(total, Pos(n[i], 96, 110).toLongLong());
    }
}

// Tells apart two kinds of emptiness: a payment with no rows yields a single record, while a batch
// that exists but receives no rows is still framed by its header and trailer.
TEST_F(BradescoCnab240, EmptyPaymentAndEmptyBatch)
{
    // No batch: the file trailer alone
    const QStringList vazio = c.Registros(dialeto);
    ASSERT_EQ(vazio.size(), 1);
    // Zero batches and one record: the trailer counts itself.
    EXPECT_EQ(Pos(vazio[0], 1, 35), "23799999         000000000001000000");
    // A batch whose rows are all filtered out still gets header and a trailer counting 2.
    TFrameCnab240 frame(dialeto, c.Contexto);
    QStringList r;
    // Drives the frame directly with one batch, number 1, purpose 20 and modality 01. The row
    // callback never calls the visitor it is given, which is how the batch stays empty; the second
    // callback collects the records in order.
    frame.Grava({{1, "20", "01"}}, [](const TLoteCnab240&, const TFrameCnab240::TVisitaLinha&) {},
                [&](const QString& s) { r << s; });
    // File header, batch header, batch trailer, file trailer; the batch trailer is therefore r[2].
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(Pos(r[2], 18, 41), "000002000000000000000000");
    EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
}

// Runs two tables of cases through one checker. The cases in casos are judged by the dialect
// alone; those in doBanco also go through the shared bank check, and the single expected message
// must then be the only one from both together.
TEST_F(BradescoCnab240, ValidationRefusesWhatTheLayoutCannotCarry)
{
    // One row to validate. It starts from the scenario's default row with an amount of 10.00,
    // which is why a static QR code of 10.01 is refused and one of 10.00 or without amount passes.
    struct Caso {
        const char* nome;
        const char* modalidade;
        // Columns defined over the default row, applied in this order. A case lists what departs
        // from the defaults, so a changed default can alter the outcome of cases that do not
        // mention it.
        std::vector<std::pair<const char*, QVariant>> valores;
        const char* mensagem;  // a part of the one expected message; empty: no message
    } casos[] = {
        // a QR code cut to the 30 positions the layout once gave it is no BR Code
        {"QR Code cortado", "47", {{"PIX_QRCODE", "00020126580014BR.GOV.BCB.PIX01"}}, "O QR Code PIX não é um BR Code válido:"},
        {"QR Code de CRC errado", "47", {{"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", "NF1").chopped(1) + u'0'}},
         "o CRC"},
        {"QR Code inteiro", "47", {{"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", "NF1", "10.00")}}, ""},
        {"QR Code com txid no limite", "47", {{"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", QString(30, 'T'), "10.00")}}, ""},
        {"QR Code com txid longo", "47", {{"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", QString(31, 'T'), "10.00")}},
         "o identificador da transação (txid) do QR Code PIX com até 30 caracteres; este tem 31"},
        // A static code's amount is what the payer pays: one that is not the payment's is refused.
        {"QR Code de outro valor", "47", {{"NUMERO_TITULO", "NF 77"}, {"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", "NF1", "10.01")}},
         "O QR Code PIX do título NF 77 é de R$ 10,01 e o pagamento é de R$ 10,00: corrija o valor da modalidade ou peça ao fornecedor"
         " o QR Code do valor a pagar."},
        {"QR Code sem valor", "47", {{"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", "NF1", "")}}, ""},
        // A dynamic code's amount is the charge's, read when it is paid.
        {"QR Code dinâmico de outro valor", "47",
         {{"PIX_QRCODE", BRCodeTeste("25", "pix.bradesco.com.br/qr/v2/cobv/5b2a9d70-4e3f", "***", "99.00")}}, ""},
        {"QR Code de recebedor acentuado", "47",
         {{"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", "NF1", "10.00", QStringLiteral("José Ferreirão Padaria"), QStringLiteral("São Paulo"))}},
         ""},
        {"QR Code de txid acentuado", "47", {{"NUMERO_TITULO", "NF 78"}, {"PIX_QRCODE", BRCodeTeste("01", "pix@fornecedora.com.br", QStringLiteral("PEDIDOÇ1"), "10.00")}},
         "O QR Code PIX do título NF 78 traz \"PEDIDOÇ1\", que o leiaute Bradesco CNAB 240 não comporta: só letras sem acento, dígitos e sinais."},
        {"TED sem banco", "41", {{"CODIGO_BANCO_FORNECEDOR", ""}}, "Código banco fornecedor incorreto!"},
        {"boleto Bradesco sem carteira", "31",
         {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"NOSSO_NUMERO", "12345678"}, {"DIGITO_CODIGO_BARRA", "1"}, {"FATOR_VENCIMENTO", "1000"}},
         "\"carteira\" não pode ser zero"},
        {"crédito com título não numérico", "01", {{"TIPO_DOCUMENTO", "01"}, {"NUMERO_TITULO", "AB-12/3"}}, "número de título não é válido"},
        {"crédito com título numérico", "01", {{"TIPO_DOCUMENTO", "01"}, {"NUMERO_TITULO", "123-4/5"}}, ""},
        // the title number is read with the workstation's decimal comma: a point is no number there
        {"crédito com título de ponto", "01", {{"TIPO_DOCUMENTO", "03"}, {"NUMERO_TITULO", "12.5"}}, "número de título não é válido"},
        {"crédito com título de vírgula", "01", {{"TIPO_DOCUMENTO", "01"}, {"NUMERO_TITULO", "12,5"}}, ""},
        // the account checks of each modality
        {"boleto Bradesco sem agência", "31",
         {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"CARTEIRA", "09"}, {"NOSSO_NUMERO", "12345678"}, {"DIGITO_CODIGO_BARRA", "1"},
          {"FATOR_VENCIMENTO", "1000"}, {"CODIGO_AGENCIA_FORNECEDOR", ""}},
         "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"},
        {"boleto de outro banco sem agência", "31",
         {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CAMPO_LIVRE", "1091234567815720445566000"}, {"DIGITO_CODIGO_BARRA", "1"},
          {"FATOR_VENCIMENTO", "1000"}, {"VALOR_DOCUMENTO", "0"}, {"CODIGO_AGENCIA_FORNECEDOR", ""}},
         ""},
        {"boleto Bradesco com nosso número de cinco dígitos", "31",
         {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"CARTEIRA", "09"}, {"NOSSO_NUMERO", "12345"}, {"DIGITO_CODIGO_BARRA", "1"},
          {"FATOR_VENCIMENTO", "1000"}, {"VALOR_DOCUMENTO", "0"}},
         ""},
        {"boleto Bradesco com nosso número curto", "31",
         {{"CODIGO_BANCO_FORNECEDOR", "237"}, {"CARTEIRA", "09"}, {"NOSSO_NUMERO", "1234"}, {"DIGITO_CODIGO_BARRA", "1"},
          {"FATOR_VENCIMENTO", "1000"}, {"VALOR_DOCUMENTO", "0"}},
         "leitura do código de barras"},
        {"boleto sem fator de vencimento", "31",
         {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CAMPO_LIVRE", "1091234567815720445566000"}, {"DIGITO_CODIGO_BARRA", "1"},
          {"FATOR_VENCIMENTO", ""}},
         "\"Fator Vencimento\" não pode ser zero"},
        {"cheque sem dígito da agência", "02", {{"DIGITO_AGENCIA_FORNECEDOR", ""}}, "Verifique a Agencia e dígito da Agência!"},
        {"crédito em conta sem conta", "01", {{"CONTA_CORRENTE", ""}},
         "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"},
        {"poupança sem dígito da conta", "05", {{"DIGITO_CONTA_CORRENTE", ""}},
         "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"},
        {"DOC sem dígito da conta", "03", {{"DIGITO_CONTA_CORRENTE", ""}}, "Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"},
        {"TED sem agência", "43", {{"CODIGO_AGENCIA_FORNECEDOR", ""}}, "Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"},
        {"TED sem dígito da agência", "41", {{"DIGITO_AGENCIA_FORNECEDOR", ""}}, ""},
    };
    // What a bank rejects of the barcode and of the payee: the job's shared check of the row's
    // family, beside the dialect's own.
    const Caso doBanco[] = {
        {"DARF Simples sem receita", "18", {{"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}}, "Informe a receita bruta acumulada do DARF Simples"},
        {"boleto com dígito do código de barras errado", "31",
         {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CAMPO_LIVRE", "1091234567815720445566000"}, {"DIGITO_CODIGO_BARRA", "8"},
          {"FATOR_VENCIMENTO", "1664"}, {"VALOR_DOCUMENTO", "560.00"}},
         "O código de barras 34198166400000560001091234567815720445566000 do título"},
        {"boleto com o código de barras certo", "31",
         {{"CODIGO_BANCO_FORNECEDOR", "341"}, {"CAMPO_LIVRE", "1091234567815720445566000"}, {"DIGITO_CODIGO_BARRA", "9"},
          {"FATOR_VENCIMENTO", "1664"}, {"VALOR_DOCUMENTO", "560.00"}},
         ""},
        {"crédito sem nome do favorecido", "01",
         {{"RAZAO_SOCIAL_FAVORECIDO", ""}, {"TIPO_PESSOA", "J"}, {"CGC_FORNECEDOR", "98.765.432/0001-10"}},
         "Nome do favorecido não preenchido!"},
        {"crédito ao fornecedor", "01",
         {{"RAZAO_SOCIAL_FAVORECIDO", ""}, {"RAZAO_SOCIAL_FORNECEDOR", "Fornecedora"}, {"TIPO_PESSOA", "J"},
          {"CGC_FORNECEDOR", "98.765.432/0001-10"}},
         ""},
        {"favorecido sem inscrição", "41", {{"CNPJ_FAVORECIDO", ""}}, "não tem CNPJ/CPF informado"},
        {"PIX a CNPJ curto", "45", {{"CNPJ_FAVORECIDO", "98.765.432/0001-1"}}, "não tem 14 dígitos"},
        {"boleto a CPF longo", "30", {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"DIGITO_CODIGO_BARRA", ""}}, "não tem 11 dígitos"},
    };
    // Adds a fresh row for each case, so no values carry over from the one before. The ASSERT
    // inside leaves just this lambda, and the loops go on with the next case.
    auto confere = [&](const Caso& k, bool comumDoBanco) {
        SCOPED_TRACE(k.nome);
        TLinhaValores& l = c.Adiciona(k.modalidade, "20", "10.00");
        for (const auto& [coluna, valor] : k.valores)
            l.Define(coluna, valor);
        QStringList e = dialeto.Inconsistencias(c.Contexto, l);
        if (comumDoBanco) {
            TOpcoesInconsistencias opcoes;
            // Hands the shared check the dialect's own answer on rebuilding a barcode whose
            // document value is missing, so that both work by the same rule.
            opcoes.RefazCodigoBarrasSemValor = dialeto.RefazCodigoBarrasSemValor();
            // Appended to the dialect's messages, not checked apart, so a fault reported by both
            // would give two messages and fail the case. The barcode pair shows the check digit at
            // work: with the other digits equal, 8 is refused and 9 accepted.
            e << InconsistenciasDoBanco(l, dialeto.Familia(QString::fromLatin1(k.modalidade)), opcoes);
        }
        if (*k.mensagem == 0) {
            EXPECT_EQ(e, QStringList());
        } else {
            // Exactly one message is demanded before its text is looked at, so a case cannot pass
            // on the right message with a second one beside it.
            ASSERT_EQ(e.size(), 1) << e.join('|').toStdString();
            EXPECT_TRUE(e[0].contains(QString::fromUtf8(k.mensagem))) << e[0].toStdString();
        }
    };
    for (const Caso& k : casos)
        confere(k, false);
    for (const Caso& k : doBanco)
        confere(k, true);
    // A Bradesco boleto without nosso número: its own message beside the barcode's.
    TLinhaValores& l = c.Adiciona("31", "20", "10.00");
    l.Define("CODIGO_BANCO_FORNECEDOR", "237").Define("CARTEIRA", "09").Define("NOSSO_NUMERO", "");
    l.Define("DIGITO_CODIGO_BARRA", "1").Define("FATOR_VENCIMENTO", "1000").Define("VALOR_DOCUMENTO", "0");
    // Two messages are expected, in this order, which the table above cannot express. The
    // parentheses around the list keep the preprocessor from taking the comma between its items as
    // one between macro arguments.
    EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, l),
              (QStringList{QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"),
                           QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!")}));
}

TEST_F(BradescoCnab240, BoletoFeeAndDailyDiscountBeforeTheDueDate)
{
    // today 10/03, paid 12/03, due 20/03: ten days of daily discount
    TLinhaValores& l = c.Adiciona("31", "20", "250.00")
                           .Define("TAXA_BOLETO", "3.50")
                           .Define("DESPESAS", "1.00")
                           .Define("VALOR_MORA", "0.25")
                           .Define("MULTA", "2.00")
                           .Define("ABATIMENTO", "4.00")
                           .Define("DESCONTO_DIARIO", "0.10");
    // Additions are 3.50 + 1.00 + 0.25 + 2.00 = 6.75. Deductions are the rebate 4.00 plus ten days
    // at 0.10, 5.00 in total; counting from the payment date would give eight days and 4.80.
    TValoresLinha v = dialeto.Valores(c.Contexto, l);
    EXPECT_EQ(v.Acrescimos, Currency::Parse("6.75"));
    EXPECT_EQ(v.Deducoes, Currency::Parse("5.00"));
    // due on the day it is written: no daily discount left
    l.Define("DATA_VENCIMENTO_ORIGINAL", QDate(2026, 3, 10));
    // The same row is valued again after the change. With zero days left, the rebate of 4.00 is
    // the whole deduction.
    v = dialeto.Valores(c.Contexto, l);
    EXPECT_EQ(v.Deducoes, Currency::Parse("4.00"));
}

// The rebate is shown twice in segment B, in its own field and again inside the total of
// deductions, so the two fields must not be added up. Neither it nor the interest changes the
// 100.00 shown as paid.
TEST_F(BradescoCnab240, SegmentBCarriesTheRebateAndTheDeductionsApart)
{
    c.Adiciona("01", "20", "100.00").Define("ABATIMENTO", "7.50").Define("VALOR_MORA", "0.40");
    const QStringList b = Segmentos(c.Registros(dialeto), "B");
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(Pos(b[0], 136, 150), "000000000010000");  // amount paid
    EXPECT_EQ(Pos(b[0], 151, 165), "000000000000750");  // rebate
    EXPECT_EQ(Pos(b[0], 166, 180), "000000000000750");  // every deduction
    EXPECT_EQ(Pos(b[0], 181, 195), "000000000000040");  // interest
}

TEST_F(BradescoCnab240, CreditWithoutFavouredPartyPaysTheSupplier)
{
    TLinhaValores& l = c.Adiciona("41", "20", "80.00");
    // Null values, not empty texts, stand for a row without a favoured party; name, person type
    // and registration are then taken from the supplier's columns.
    l.Define("RAZAO_SOCIAL_FAVORECIDO", QVariant()).Define("TIPO_PESSOA_FAVORECIDO", QVariant()).Define("CNPJ_FAVORECIDO", QVariant());
    l.Define("RAZAO_SOCIAL_FORNECEDOR", "José Antônio da Silva").Define("TIPO_PESSOA", "F").Define("CGC_FORNECEDOR", "123.456.789-09");
    const QStringList r = c.Registros(dialeto);
    const QStringList a = Segmentos(r, "A"), b = Segmentos(r, "B");
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(Pos(a[0], 44, 73), "JOSE ANTONIO DA SILVA         ");
    // Type 1 for a natural person, then the eleven digits of the CPF filled with zeros to
    // fourteen. A company has type 2 in the same position.
    EXPECT_EQ(Pos(b[0], 18, 32), "100012345678909");
}

TEST_F(BradescoCnab240, J52PayerIsThePayingCompanyWhenTheItemNamesNone)
{
    TLinhaValores& l = c.Adiciona("31", "20", "56.00").Define("CODIGO_BANCO_FORNECEDOR", "341");
    // Clears the payer and the payee separately, because they fall back to different sources: the
    // payer to the paying company, the payee to the supplier.
    l.Define("TIPO_PESSOA_PAGADOR", QVariant()).Define("CNPJ_CPF_PAGADOR", QVariant()).Define("RAZAO_SOCIAL_PAGADOR", QVariant());
    l.Define("RAZAO_SOCIAL_FAVORECIDO", QVariant()).Define("TIPO_PESSOA_FAVORECIDO", QVariant()).Define("CNPJ_FAVORECIDO", QVariant());
    l.Define("RAZAO_SOCIAL_FORNECEDOR", "Papelaria Ipiranga").Define("TIPO_PESSOA", "J").Define("CGC_FORNECEDOR", "33.445.566/0001-86");
    const QStringList j = Segmentos(c.Registros(dialeto), "J52");
    ASSERT_EQ(j.size(), 1);
    EXPECT_EQ(Pos(j[0], 20, 35), "2012345678000195");
    EXPECT_EQ(Pos(j[0], 36, 75), "KORVU INDUSTRIA E COMERCIO LTDA         ");
    // Type 2 and the supplier's CNPJ, its punctuation removed and one zero in front to fill 15
    // positions.
    EXPECT_EQ(Pos(j[0], 76, 91), "2033445566000186");
    EXPECT_EQ(Pos(j[0], 92, 131), "PAPELARIA IPIRANGA                      ");
}

// A discount of type P is a percentage of the amount paid: 10 percent of 250.00 is 25.00. Its
// limit date equals the payment date, which still counts as in time. The nominal value is then
// 250.00 - 2.00 + 25.00 = 273.00.
TEST_F(BradescoCnab240, PercentDiscountOnThePaymentDateIsDeducted)
{
    TLinhaValores& l = c.Adiciona("31", "20", "250.00")
                           .Define("TIPO_DESCONTO", "P")
                           .Define("DESCONTO", "10")
                           .Define("DATA_DESCONTO1", QDate(2026, 3, 12))
                           .Define("DESPESAS", "2.00");
    const TValoresLinha v = dialeto.Valores(c.Contexto, l);
    EXPECT_EQ(v.Deducoes, Currency::Parse("25.00"));
    EXPECT_EQ(v.Acrescimos, Currency::Parse("2.00"));
    EXPECT_EQ(v.Nominal(), Currency::Parse("273.00"));
    // a transfer row has neither
    l.Define("TIPO", "T");
    // Changing the type to T is enough: the discount and the expenses are still on the row but no
    // longer enter the result.
    EXPECT_EQ(dialeto.Valores(c.Contexto, l).Nominal(), Currency::Parse("250.00"));
}

// The agency has five positions, 24-28 of segment A, and seven digits are given. The writer must
// throw instead of cutting, since a shortened number would name a different agency.
TEST_F(BradescoCnab240, AFieldLongerThanItsPositionsStopsTheWriting)
{
    c.Adiciona("01", "20", "10.00").Define("CODIGO_AGENCIA_FORNECEDOR", "1234567");
    QStringList r;
    EXPECT_THROW(c.Grava(dialeto, r), Exception);
}

// An SQL comparison with null is not true for any row, so an empty purpose cannot be passed as a
// parameter and needs its own "is null" condition. The texts are compared exactly, including the
// space that ends each line.
TEST_F(BradescoCnab240, ABatchWithoutPurposeSelectsTheRowsWithoutPurpose)
{
    EXPECT_EQ(dialeto.FiltroArquivo({1, "", "01"}),
              QStringList({"WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ", "  AND V.FINALIDADE_DOC is null "}));
    EXPECT_EQ(dialeto.FiltroArquivo({1, "20", "01"}),
              QStringList({"WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ", "  AND V.FINALIDADE_DOC = :FINALIDADE_DOC "}));
}

// The range of 60 positions covers the amount paid and the three 15-digit fields after it, rebate,
// deductions and interest. They must be zero for type T, even though the row has a fine of 9.00.
TEST_F(BradescoCnab240, ATransferRowShowsThePaidValueWithoutAdditionsOrDeductions)
{
    c.Adiciona("03", "01", "5000.00").Define("TIPO", "T").Define("ABATIMENTO", "0").Define("MULTA", "9.00");
    const QStringList b = Segmentos(c.Registros(dialeto), "B");
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(Pos(b[0], 136, 195), "000000000500000" + QString(45, '0'));
}
