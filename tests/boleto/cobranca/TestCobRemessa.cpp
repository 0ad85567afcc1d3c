// Remittance files: each layout's golden file decoded against its table, the writer's file equal
// to it, and the refusals.
#include "CobTeste.h"

#include "boleto/engine/BolDespacho.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QTemporaryDir>

using namespace CobTeste;

namespace {

// Writes the component's remittance into a fresh folder and returns the bytes.
QByteArray Gerar(TBolCobranca& c, const QTemporaryDir& dir, const char* nome)
{
    // The component keeps this path after the call. The folder belongs to the caller and
    // disappears with its QTemporaryDir, so the bytes are read back at once.
    c.NomeArquivo = dir.filePath(QString::fromLatin1(nome));
    // EXPECT and not ASSERT: the fatal form returns without a value and so cannot be used in a
    // function that returns QByteArray.
    EXPECT_TRUE(c.GerarRemessa());
    return LerBytes(c.NomeArquivo);
}

// The written file must be the golden one; KORVU_REGRAVAR_GOLDEN=1 rewrites the golden file.
void ConferirGolden(const QByteArray& escrito, const char* golden)
{
    // The rewrite comes before the comparison, so in such a run the two sides are equal by
    // construction. The layout tables, which the tests apply to the golden file afterwards, are
    // then what checks its contents.
    if (qEnvironmentVariableIntValue("KORVU_REGRAVAR_GOLDEN") == 1)
        GravarBytes(Dado(golden), escrito);
    EXPECT_EQ(escrito, LerBytes(Dado(golden))) << golden;
}

// Expected detail record of the first title (register) or the second (write-off). Positions are
// 1-based and inclusive and must follow one another without a gap, or ConferirRegistro fails;
// blanks and zero filling are therefore written out as fields too.
Tabela DetalheItau(bool primeiro)
{
    // Amounts are cents without a separator, zero-filled: 1.234,56 gives 0000000123456 in 127-139.
    // Dates are ddmmyy, so 10/04/2025 gives 100425. The 11-digit CPF is zero-filled to the 14
    // positions that a CNPJ takes. The record number at the end is 2 because the header is record
    // 1.
    if (primeiro)
        return {{1, 1, "1"}, {2, 3, "02"}, {4, 17, "11222333000181"}, {18, 21, "1234"}, {22, 23, "00"},
                {24, 28, "56789"}, {29, 29, "3"}, {30, 37, B(8)}, {38, 62, Lf("NF 1001/1", 25)},
                {63, 70, "00000123"}, {71, 83, Zs(13)}, {84, 86, "109"}, {87, 107, B(21)}, {108, 108, "I"},
                {109, 110, "01"}, {111, 120, Lf("1001", 10)}, {121, 126, "100425"}, {127, 139, "0000000123456"},
                {140, 142, "341"}, {143, 147, "00000"}, {148, 149, "01"}, {150, 150, "N"}, {151, 156, "100325"},
                {157, 160, B(4)}, {161, 173, "0000000000050"}, {174, 179, "050425"}, {180, 192, "0000000001000"},
                {193, 205, Zs(13)}, {206, 218, Zs(13)}, {219, 220, "01"}, {221, 234, "00012345678909"},
                {235, 264, Lf("JOSE DA SILVA", 30)}, {265, 274, B(10)}, {275, 314, Lf("RUA DAS FLORES 100 AP 12", 40)},
                {315, 326, Lf("CENTRO", 12)}, {327, 334, "01310100"}, {335, 349, Lf("SAO PAULO", 15)},
                {350, 351, "SP"}, {352, 394, B(43)}, {395, 400, "000002"}};
    // No due date: zeros, not the date type's zero day.
    return {{1, 1, "1"}, {2, 3, "02"}, {4, 17, "11222333000181"}, {18, 21, "1234"}, {22, 23, "00"},
            {24, 28, "56789"}, {29, 29, "3"}, {30, 37, B(8)}, {38, 62, Lf("NF 1002/1", 25)},
            {63, 70, "00000124"}, {71, 83, Zs(13)}, {84, 86, "109"}, {87, 107, B(21)}, {108, 108, "I"},
            {109, 110, "02"}, {111, 120, Lf("1002", 10)}, {121, 126, "000000"}, {127, 139, "0000000050000"},
            {140, 142, "341"}, {143, 147, "00000"}, {148, 149, "08"}, {150, 150, "A"}, {151, 156, "110325"},
            {157, 160, B(4)}, {161, 173, Zs(13)}, {174, 179, "000000"}, {180, 192, Zs(13)},
            {193, 205, Zs(13)}, {206, 218, Zs(13)}, {219, 220, "02"}, {221, 234, "11444777000161"},
            {235, 264, Lf("PADARIA BOM PAO LTDA", 30)}, {265, 274, B(10)}, {275, 314, Lf("AV. BRASIL 2000", 40)},
            {315, 326, "JARDIM AMERI"}, {327, 334, "20040000"}, {335, 349, Lf("RIO DE JANEIRO", 15)},
            {350, 351, "RJ"}, {352, 394, B(43)}, {395, 400, "000003"}};
}

}  // namespace

TEST(CobRemessa, ItauCnab400)
{
    QTemporaryDir dir;
    TBolCobranca c;
    PreencherItau(c);
    // Starts from the wrong movement on purpose: writing a remittance must leave the component at
    // tmRemessa, as checked after the call. A test remittance, by contrast, keeps its type, which
    // the Caixa CNAB 240 test checks.
    c.TipoMovimento = tmRetorno;
    ConferirGolden(Gerar(c, dir, "CB150301.REM"), "remessa-itau-cnab400.rem");
    EXPECT_EQ(c.TipoMovimento, tmRemessa);

    // The tables are applied to the golden file, which the comparison above has tied to the
    // written bytes. Four lines are expected: header, two details and trailer. The count is
    // asserted first because the indexing below needs it.
    const QStringList linhas = LinhasCrLf(LerBytes(Dado("remessa-itau-cnab400.rem")));
    ASSERT_EQ(linhas.size(), 4);
    ConferirRegistro(linhas[0], 400,
                     {{1, 11, "01REMESSA01"}, {12, 26, Lf("COBRANCA", 15)}, {27, 30, "1234"}, {31, 32, "00"},
                      {33, 37, "56789"}, {38, 38, "3"}, {39, 46, B(8)}, {47, 76, Lf("ACME COMERCIO LTDA", 30)},
                      {77, 79, "341"}, {80, 94, "BANCO ITAU S.A."}, {95, 100, "150325"}, {101, 394, B(294)},
                      {395, 400, "000001"}},
                     "header");
    ConferirRegistro(linhas[1], 400, DetalheItau(true), "detalhe 1");
    ConferirRegistro(linhas[2], 400, DetalheItau(false), "detalhe 2");
    // The trailer's number counts the trailer itself: header 1, details 2 and 3, trailer 4.
    ConferirRegistro(linhas[3], 400, {{1, 1, "9"}, {2, 394, B(393)}, {395, 400, "000004"}}, "trailer");
}

TEST(CobRemessa, Indusval653MesmoLeiaute)
{
    QTemporaryDir dir;
    TBolCobranca c;
    // Same payee and titles as the 341 file, with only the bank code passed differently, so any
    // other difference in the records would come from the writer.
    PreencherItau(c, "653");
    const QStringList linhas = LinhasCrLf(Gerar(c, dir, "indusval.rem"));
    ASSERT_EQ(linhas.size(), 4);
    // mid is 0-based: mid(76, 18) covers positions 77-94, the 3-digit bank code and the bank name
    // padded to 15.
    EXPECT_EQ(linhas[0].mid(76, 18), QStringLiteral("653BANCO INDUSVAL "));
    EXPECT_EQ(linhas[1].mid(139, 3), QStringLiteral("653"));
    // Apart from the bank, the records are those of 341.
    const QStringList itau = LinhasCrLf(LerBytes(Dado("remessa-itau-cnab400.rem")));
    // left(139) and mid(142) leave out positions 140-142, the bank code, and join what lies on
    // either side.
    EXPECT_EQ(linhas[1].left(139) + linhas[1].mid(142), itau[1].left(139) + itau[1].mid(142));
}

TEST(CobRemessa, CaixaCnab240)
{
    QTemporaryDir dir;
    TBolCobranca c;
    PreencherCaixa(c, laCNAB240);
    c.TipoMovimento = tmRemessaTeste;
    ConferirGolden(Gerar(c, dir, "caixa240.rem"), "remessa-caixa-cnab240.rem");
    EXPECT_EQ(c.TipoMovimento, tmRemessaTeste);

    // The same component writes a second file with the production type. The field at 192-211,
    // which holds REMESSA-TESTE in a test file, must then be blank.
    c.TipoMovimento = tmRemessa;
    EXPECT_EQ(LinhasCrLf(Gerar(c, dir, "caixa240-producao.rem"))[0].mid(191, 20), B(20));

    const QStringList linhas = LinhasCrLf(LerBytes(Dado("remessa-caixa-cnab240.rem")));
    // Two headers, a P and a Q segment for each of the two titles, and two trailers: 2 + 4 + 2 =
    // 8.
    ASSERT_EQ(linhas.size(), 8);
    // The payee code 123456-7 is written without its digit, zero-filled to 16 positions, while
    // agency and account have their digits in positions of their own. Dates have a four-digit year
    // in this layout, unlike the ddmmyy of CNAB 400.
    ConferirRegistro(linhas[0], 240,
                     {{1, 3, "104"}, {4, 7, "0000"}, {8, 8, "0"}, {9, 17, B(9)}, {18, 18, "2"},
                      {19, 32, "11444777000161"}, {33, 48, "0000000000123456"}, {49, 52, B(4)}, {53, 57, "01234"},
                      {58, 58, "5"}, {59, 70, "000000987654"}, {71, 71, "0"}, {72, 72, "1"},
                      {73, 102, Lf("PADARIA BOM PAO LTDA", 30)}, {103, 132, Lf("CAIXA ECONOMICA FEDERAL", 30)},
                      {133, 142, B(10)}, {143, 143, "1"}, {144, 151, "15032025"}, {152, 157, "102030"},
                      {158, 163, "000077"}, {164, 166, "030"}, {167, 171, "00000"}, {172, 191, B(20)},
                      {192, 211, Lf("REMESSA-TESTE", 20)}, {212, 240, B(29)}},
                     "header de arquivo");
    // The payee's data come again, but not at the same positions: the CNPJ takes 15 digits here
    // against 14 in the file header, which moves the fields after it by one. The file number 77 is
    // also wider, 8 digits instead of 6.
    ConferirRegistro(linhas[1], 240,
                     {{1, 3, "104"}, {4, 7, "0001"}, {8, 8, "1"}, {9, 9, "R"}, {10, 11, "01"}, {12, 13, "00"},
                      {14, 16, "020"}, {17, 17, " "}, {18, 18, "2"}, {19, 33, "011444777000161"},
                      {34, 49, "0000000000123456"}, {50, 53, B(4)}, {54, 58, "01234"}, {59, 59, "5"},
                      {60, 71, "000000987654"}, {72, 72, "0"}, {73, 73, "1"}, {74, 103, Lf("PADARIA BOM PAO LTDA", 30)},
                      {104, 143, B(40)}, {144, 183, B(40)}, {184, 191, "00000077"}, {192, 199, "15032025"},
                      {200, 207, B(8)}, {208, 240, B(33)}},
                     "header de lote");
    // Protest 10 days and write-off 30 days after the due date; interest without a start date.
    ConferirRegistro(linhas[2], 240,
                     {{1, 3, "104"}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, "00001"}, {14, 14, "P"}, {15, 15, " "},
                      {16, 17, "01"}, {18, 22, "01234"}, {23, 23, "5"}, {24, 35, "000000987654"}, {36, 36, "0"},
                      {37, 37, "1"}, {38, 40, B(3)}, {41, 57, "14000000000000123"}, {58, 58, "1"}, {59, 59, "1"},
                      {60, 60, "1"}, {61, 62, "22"}, {63, 73, "0000DUP0001"}, {74, 77, B(4)}, {78, 85, "10042025"},
                      {86, 100, "000000000123456"}, {101, 105, "00000"}, {106, 106, " "}, {107, 108, "02"},
                      {109, 109, "N"}, {110, 117, "10032025"}, {118, 118, "1"}, {119, 126, "00000000"},
                      {127, 141, "000000000000050"}, {142, 142, "1"}, {143, 150, "05042025"},
                      {151, 165, "000000000001000"}, {166, 180, Zs(15)}, {181, 195, Zs(15)},
                      {196, 220, Lf("DUP0001", 25)}, {221, 221, "1"}, {222, 223, "10"}, {224, 224, "1"},
                      {225, 227, "030"}, {228, 229, "09"}, {230, 239, B(10)}, {240, 240, " "}},
                     "segmento P 1");
    // Segment Q completes the P before it with the payer's data. It repeats the occurrence code of
    // its title but takes the next sequence number, since the numbering runs over segments and not
    // over titles. The CPF is zero-filled to 15 digits.
    ConferirRegistro(linhas[3], 240,
                     {{1, 3, "104"}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, "00002"}, {14, 14, "Q"}, {15, 15, " "},
                      {16, 17, "01"}, {18, 18, "1"}, {19, 33, "000012345678909"}, {34, 73, Lf("JOSE DA SILVA", 40)},
                      {74, 113, Lf("RUA DAS FLORES 100 AP 12", 40)}, {114, 128, Lf("CENTRO", 15)},
                      {129, 136, "01310100"}, {137, 151, Lf("SAO PAULO", 15)}, {152, 153, "SP"}, {154, 154, "0"},
                      {155, 169, Zs(15)}, {170, 209, B(40)}, {210, 212, B(3)}, {213, 232, B(20)}, {233, 240, B(8)}},
                     "segmento Q 1");
    // No document date, interest, discount, protest or write-off: zeros and the "do not" codes.
    ConferirRegistro(linhas[4], 240,
                     {{1, 3, "104"}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, "00003"}, {14, 14, "P"}, {15, 15, " "},
                      {16, 17, "02"}, {18, 22, "01234"}, {23, 23, "5"}, {24, 35, "000000987654"}, {36, 36, "0"},
                      {37, 37, "1"}, {38, 40, B(3)}, {41, 57, "24000000000000456"}, {58, 58, "1"}, {59, 59, "1"},
                      {60, 60, "1"}, {61, 62, "41"}, {63, 73, "0000DUP0002"}, {74, 77, B(4)}, {78, 85, "20042025"},
                      {86, 100, "000000000050000"}, {101, 105, "00000"}, {106, 106, " "}, {107, 108, "99"},
                      {109, 109, "A"}, {110, 117, "00000000"}, {118, 118, "4"}, {119, 126, "00000000"},
                      {127, 141, Zs(15)}, {142, 142, "0"}, {143, 150, "00000000"}, {151, 165, Zs(15)},
                      {166, 180, Zs(15)}, {181, 195, "000000000002500"}, {196, 220, Lf("DUP0002", 25)},
                      {221, 221, "3"}, {222, 223, "00"}, {224, 224, "2"}, {225, 227, "000"}, {228, 229, "09"},
                      {230, 239, B(10)}, {240, 240, " "}},
                     "segmento P 2");
    // A payer without CPF or CNPJ: type 9 and a number of zeros. The same payer has type 03 in the
    // CNAB 400 detail, so the two layouts need separate codes.
    ConferirRegistro(linhas[5], 240,
                     {{1, 3, "104"}, {4, 7, "0001"}, {8, 8, "3"}, {9, 13, "00004"}, {14, 14, "Q"}, {15, 15, " "},
                      {16, 17, "02"}, {18, 18, "9"}, {19, 33, Zs(15)}, {34, 73, Lf("ASSOCIACAO AMIGOS", 40)},
                      {74, 113, Lf("RUA UM 1", 40)}, {114, 128, Lf("VILA NOVA", 15)}, {129, 136, "70000123"},
                      {137, 151, Lf("BRASILIA", 15)}, {152, 153, "DF"}, {154, 154, "0"}, {155, 169, Zs(15)},
                      {170, 209, B(40)}, {210, 212, B(3)}, {213, 232, B(20)}, {233, 240, B(8)}},
                     "segmento Q 2");
    // The 000006 counts the records of the batch including its own header and trailer: 1 + 4
    // segments + 1. Adding a title raises it by two.
    ConferirRegistro(linhas[6], 240,
                     {{1, 3, "104"}, {4, 7, "0001"}, {8, 8, "5"}, {9, 17, B(9)}, {18, 23, "000006"},
                      {24, 29, Zs(6)}, {30, 46, Zs(17)}, {47, 69, B(23)}, {70, 75, Zs(6)}, {76, 92, Zs(17)},
                      {93, 123, B(31)}, {124, 240, B(117)}},
                     "trailer de lote");
    // One batch, and 8 records in the whole file: the 6 of the batch plus the file's header and
    // trailer. The batch number is 9999 here, against 0000 in the file header.
    ConferirRegistro(linhas[7], 240,
                     {{1, 3, "104"}, {4, 7, "9999"}, {8, 8, "9"}, {9, 17, B(9)}, {18, 23, "000001"},
                      {24, 29, "000008"}, {30, 35, B(6)}, {36, 240, B(205)}},
                     "trailer de arquivo");
}

TEST(CobRemessa, CaixaCnab400)
{
    QTemporaryDir dir;
    TBolCobranca c;
    PreencherCaixa(c, laCNAB400);
    ConferirGolden(Gerar(c, dir, "caixa400.rem"), "remessa-caixa-cnab400.rem");

    const QStringList linhas = LinhasCrLf(LerBytes(Dado("remessa-caixa-cnab400.rem")));
    ASSERT_EQ(linhas.size(), 4);
    // The account is zero-filled to 11 digits here, against 12 in CNAB 240, and the file number 77
    // takes 5 positions just before the record number.
    ConferirRegistro(linhas[0], 400,
                     {{1, 11, "01REMESSA01"}, {12, 26, Lf("COBRANCA", 15)}, {27, 30, "1234"}, {31, 41, "00000987654"},
                      {42, 42, "0"}, {43, 46, B(4)}, {47, 76, Lf("PADARIA BOM PAO LTDA", 30)}, {77, 79, "104"},
                      {80, 94, Lf("C ECON FEDERAL", 15)}, {95, 100, "150325"}, {101, 389, B(289)},
                      {390, 394, "00077"}, {395, 400, "000001"}},
                     "header");
    // The two instruction lines become one text with two blanks where the line break was.
    const Tabela comum1 = {{1, 1, "1"}, {2, 3, "02"}, {4, 17, "11444777000161"}, {18, 21, "1234"},
                           {22, 32, "00000987654"}, {33, 33, "0"}, {34, 35, B(2)}, {36, 37, "00"}};
    // Positions 1-37 describe the payee and are the same in both details. The title's own fields
    // are appended from 38 on, so the joined table still covers the record without a gap, as
    // ConferirRegistro demands.
    Tabela d1 = comum1;
    d1.insert(d1.end(),
              {{38, 55, Lf("DUP0001", 18)}, {56, 72, "14000000000000123"}, {73, 73, "1"}, {74, 76, B(3)},
               {77, 106, Lf("JUROS DE 1% AO DIA  MULTA 2%", 30)}, {107, 108, "14"}, {109, 110, "01"},
               {111, 120, Lf("DUP0001", 10)}, {121, 126, "100425"}, {127, 139, "0000000123456"}, {140, 142, "104"},
               {143, 147, "00000"}, {148, 149, "09"}, {150, 150, "N"}, {151, 156, "100325"}, {157, 160, B(4)},
               {161, 173, Zs(13)}, {174, 179, Zs(6)}, {180, 192, Zs(13)}, {193, 205, Zs(13)}, {206, 218, Zs(13)},
               {219, 220, "01"}, {221, 234, "00012345678909"}, {235, 274, Lf("JOSE DA SILVA", 40)},
               {275, 314, Lf("RUA DAS FLORES 100 AP 12", 40)}, {315, 326, Lf("CENTRO", 12)}, {327, 334, "01310100"},
               {335, 349, Lf("SAO PAULO", 15)}, {350, 351, "SP"}, {352, 357, Zs(6)}, {358, 367, Zs(10)},
               {368, 389, B(22)}, {390, 391, "00"}, {392, 393, "00"}, {394, 394, "1"}, {395, 400, "000002"}});
    ConferirRegistro(linhas[1], 400, d1, "detalhe 1");
    // The second title tests the empty cases: no instructions gives 30 blanks, no document date
    // gives six zeros, and the payer without a document gives type 03 with 14 zeros. Its
    // occurrence is a write-off, hence 02 in 109-110.
    Tabela d2 = comum1;
    d2.insert(d2.end(),
              {{38, 55, Lf("DUP0002", 18)}, {56, 72, "24000000000000456"}, {73, 73, "5"}, {74, 76, B(3)},
               {77, 106, B(30)}, {107, 108, "14"}, {109, 110, "02"}, {111, 120, Lf("DUP0002", 10)},
               {121, 126, "200425"}, {127, 139, "0000000050000"}, {140, 142, "104"}, {143, 147, "00000"},
               {148, 149, "09"}, {150, 150, "N"}, {151, 156, "000000"}, {157, 160, B(4)}, {161, 173, Zs(13)},
               {174, 179, Zs(6)}, {180, 192, Zs(13)}, {193, 205, Zs(13)}, {206, 218, Zs(13)}, {219, 220, "03"},
               {221, 234, Zs(14)}, {235, 274, Lf("ASSOCIACAO AMIGOS", 40)}, {275, 314, Lf("RUA UM 1", 40)},
               {315, 326, Lf("VILA NOVA", 12)}, {327, 334, "70000123"}, {335, 349, Lf("BRASILIA", 15)},
               {350, 351, "DF"}, {352, 357, Zs(6)}, {358, 367, Zs(10)}, {368, 389, B(22)}, {390, 391, "00"},
               {392, 393, "00"}, {394, 394, "1"}, {395, 400, "000003"}});
    ConferirRegistro(linhas[2], 400, d2, "detalhe 2");
    ConferirRegistro(linhas[3], 400, {{1, 1, "9"}, {2, 394, B(393)}, {395, 400, "000004"}}, "trailer");
}

// The nosso número in the files is the one of the boleto: the 17 digits its barcode carries
// (positions 11-27 of the free field after the payee code, interleaved) and, in CNAB 400, the
// digit printed beside it.
TEST(CobRemessa, CaixaNossoNumeroDoCodigoDeBarras)
{
    QTemporaryDir dir;
    // Two components filled with the same titles, one for each layout, so that index i means the
    // same title in both files.
    TBolCobranca c240, c400;
    PreencherCaixa(c240, laCNAB240);
    PreencherCaixa(c400, laCNAB400);
    const QStringList l240 = LinhasCrLf(Gerar(c240, dir, "a.rem"));
    const QStringList l400 = LinhasCrLf(Gerar(c400, dir, "b.rem"));
    for (int i = 0; i < 2; ++i) {
        const TBolTitulo& t = *c240.Titulos[i];
        const QString livre = BolCampoLivreCodigoBarra(t);
        // Free field: payee code (7), NN[2..4], NN[0], NN[5..7], NN[1], NN[8..16], digit.
        const QString doCodigo = QString(livre[10]) + livre[14] + livre.mid(7, 3) + livre.mid(11, 3) + livre.mid(15, 9);
        // Traced for the first title, 14000000000000123: livre[10] gives the 1, livre[14] the 4,
        // then come 000, 000 and 000000123, which makes 17 digits. The first two digits must be
        // put in front again because the barcode places each of them after a group of three.
        EXPECT_EQ(doCodigo, t.NossoNumero);
        // The P segment of title i is at 2 + 2 * i, after two headers and with a Q following each
        // P; mid(40, 17) is positions 41-57. CNAB 400 has one header and one record per title,
        // hence 1 + i, with the number at 56-72.
        EXPECT_EQ(l240[2 + 2 * i].mid(40, 17), doCodigo);
        EXPECT_EQ(l400[1 + i].mid(55, 17), doCodigo);

        QString agencia, impresso, carteira, especie, uso;
        ASSERT_TRUE(BolFormatarBoleto(t, agencia, impresso, carteira, especie, uso));
        // Position 73 holds the check digit. Joined with a hyphen, the file's fields must read as
        // the boleto prints them: 14000000000000123-1 for the first title.
        EXPECT_EQ(l400[1 + i].mid(55, 17) + u'-' + l400[1 + i].mid(72, 1), impresso);
    }
}

namespace {

// The message of a refused remittance; the file that was at the path stays as it was.
QString Recusa(TBolCobranca& c)
{
    QTemporaryDir dir;
    c.NomeArquivo = dir.filePath(QStringLiteral("anterior.rem"));
    // A file with known content is put at the target path before the attempt, so that an early
    // truncation or a partial write would show up afterwards.
    GravarBytes(c.NomeArquivo, "anterior\r\n");
    QString mensagem;
    try {
        c.GerarRemessa();
        // Reached only if nothing was thrown. The message then stays empty, so the caller's
        // comparison fails as well. Exceptions of other types are not caught here and reach the
        // test framework.
        ADD_FAILURE() << "remessa aceita";
    } catch (const Exception& e) {
        mensagem = e.Message;
    }
    EXPECT_EQ(LerBytes(c.NomeArquivo), QByteArray("anterior\r\n"));
    // The folder must hold nothing but the earlier file: a refusal may not leave a temporary or
    // half-written file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("anterior.rem")});
    return mensagem;
}

}  // namespace

// Protest and write-off day counts that do not fit their field are refused, never cut.
TEST(CobRemessa, PrazosDeProtestoEBaixa)
{
    // Both values are days counted from the due date. The 7 expected characters are protest code
    // (1), protest days (2), write-off code (1) and write-off days (3): 1 and 1 day give 1 01 1
    // 001.
    struct Caso {
        int protesto, baixa;
        const char* esperado;  // positions 221-227, or empty when refused
        const char* recusa;
    };
    // The cases lie at the edges of the fields: 99 and 999 are the largest counts that fit 2 and 3
    // digits. For counts of zero or less the codes change to 3 and 2 and the days become zeros. In
    // each refused case only one of the two counts is too large, so the message must name that
    // one.
    const Caso casos[] = {
        {1, 1, "1011001", ""},
        {99, 999, "1991999", ""},
        {-3, 0, "3002000", ""},  // on or before the due date: no protest, no write-off
        {105, 30, "", "O prazo de protesto (105 dias após o vencimento) não cabe nos 2 dígitos do arquivo; "
                      "informe um prazo de até 99 dias"},
        {10, 1000, "", "O prazo de baixa (1000 dias após o vencimento) não cabe nos 3 dígitos do arquivo; "
                       "informe um prazo de até 999 dias"},
    };
    QTemporaryDir dir;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.protesto);
        TBolCobranca c;
        PreencherCaixa(c, laCNAB240);
        TBolTitulo* t = c.Titulos[1];
        // The second title is used, due on 20/04/2025: an offset of 1 makes 21/04/2025. Deriving
        // both dates from the due date keeps the table independent of the fixture's calendar.
        t->DataProtesto = t->DataVencimento.addDays(k.protesto);
        t->DataBaixa = t->DataVencimento.addDays(k.baixa);
        if (*k.esperado) {
            // Line index 4 is the P segment of the second title; mid(220, 7) is positions 221-227.
            EXPECT_EQ(LinhasCrLf(Gerar(c, dir, "prazo.rem"))[4].mid(220, 7), QString::fromLatin1(k.esperado));
        } else {
            EXPECT_EQ(Recusa(c), QString::fromUtf8(k.recusa));
        }
    }
}

TEST(CobRemessa, Recusas)
{
    QTemporaryDir dir;
    {
        TBolCobranca c;
        EXPECT_EQ(Recusa(c), QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    }
    {
        TBolCobranca c;
        // An unknown bank code is refused with an exception. Bank 237, tested further down,
        // instead makes GerarRemessa return false.
        PreencherItau(c, "999");
        EXPECT_EQ(Recusa(c), QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));
    }
    {
        // A title of another bank after the first: nothing is written.
        TBolCobranca c;
        PreencherCaixa(c, laCNAB240);
        c.Titulos[1]->Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("237"));
        EXPECT_EQ(Recusa(c), QStringLiteral("O título (Nosso Número: 24000000000000456) não pertence ao banco 104 (Caixa Econ. Federal)"));
        // The same component is tried again in the other layout. The refusal stays, but each
        // layout has its own wording, and only the CNAB 240 one names the title.
        c.LayoutArquivo = laCNAB400;
        EXPECT_EQ(Recusa(c), QStringLiteral("Titulo não pertence ao banco 104 - Caixa Econ. Federal"));
    }
    {
        TBolCobranca c;
        PreencherItau(c);
        c.Titulos[1]->Cedente.ContaBancaria.Banco.SetCodigo(QStringLiteral("104"));
        EXPECT_EQ(Recusa(c), QStringLiteral("Titulo não pertence ao banco 341 - Banco Itaú S.A."));
    }
    {
        TBolCobranca c;
        PreencherItau(c);
        c.Titulos[0]->TipoOcorrencia = toRemessaDebitarEmConta;
        // The message shows the nosso número as 123, without the zero filling to 8 digits that the
        // record has.
        EXPECT_EQ(Recusa(c), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 123 / Seu número: NF 1001/1"));
        // The Itaú titles are removed first, so that index 1 below is the second Caixa title,
        // DUP0002, which the message must name.
        c.Titulos.Clear();
        PreencherCaixa(c, laCNAB240);
        c.Titulos[1]->TipoOcorrencia = toRemessaAlterarNumeroControle;
        EXPECT_EQ(Recusa(c), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 24000000000000456 / Seu número: DUP0002"));
    }
    {
        TBolCobranca c;
        PreencherItau(c);
        c.Titulos[1]->ValorDocumento = Currency::FromCents(-100);
        EXPECT_EQ(Recusa(c), QStringLiteral("Valor negativo (-1,00) não pode ser gravado no arquivo de remessa!"));
        // An amount that does not fit its 13 digits is refused, not cut.
        c.Titulos[1]->ValorDocumento = Currency::FromCents(10000000000000);
        EXPECT_EQ(Recusa(c), QStringLiteral("O detalhe 3 não pode ser gravado: o campo das posições 127 a 139 (valor do "
                                            "documento) tem 13 posições e recebeu 14 caracteres (\"10000000000000\")."));
    }
}

// A bank without collection files and a Caixa component of another layout write nothing.
TEST(CobRemessa, BancoQueNaoGeraArquivo)
{
    QTemporaryDir dir;
    // The unary plus turns each captureless lambda into a plain function pointer. The two lambdas
    // have different types, and the braced list needs a single element type to be deduced.
    for (auto preparar : {+[](TBolCobranca& c) { PreencherItau(c, "237"); },
                          +[](TBolCobranca& c) { PreencherCaixa(c, laOutro); }}) {
        TBolCobranca c;
        preparar(c);
        c.NomeArquivo = dir.filePath(QStringLiteral("nada.rem"));
        // Here the outcome is a false return without an exception; a throw would fail the test.
        // That no file exists shows that the target is not even created empty.
        EXPECT_FALSE(c.GerarRemessa());
        EXPECT_FALSE(QFile::exists(c.NomeArquivo));
    }
}

// Caixa CNAB 400: each occurrence writes its own command (positions 109-110), the code its
// return answers; an occurrence without one is refused, never sent as an entry.
TEST(CobRemessa, CaixaCnab400ComandoDeCadaOcorrencia)
{
    const struct {
        TTipoOcorrencia ocorrencia;
        const char* comando;  // empty: refused
    } casos[] = {
        {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "03"}, {toRemessaCancelarAbatimento, "04"},
        {toRemessaAlterarVencimento, "05"},  {toRemessaProtestar, ""},
        {toRemessaConcederDesconto, ""},     {toRemessaOutrasOcorrencias, ""},
    };
    QTemporaryDir dir;
    for (const auto& k : casos) {
        SCOPED_TRACE(int(k.ocorrencia));
        TBolCobranca c;
        PreencherCaixa(c, laCNAB400);
        // Only the second title changes, so the first stays valid and the refusal must name
        // DUP0002. In an accepted file its detail is line index 2, after the header and the first
        // title, and mid(108, 2) reads positions 109-110.
        c.Titulos[1]->TipoOcorrencia = k.ocorrencia;
        if (*k.comando) {
            EXPECT_EQ(LinhasCrLf(Gerar(c, dir, "comando.rem"))[2].mid(108, 2), QString::fromLatin1(k.comando));
        } else {
            EXPECT_EQ(Recusa(c), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 24000000000000456 / Seu número: DUP0002"));
        }
    }
}
