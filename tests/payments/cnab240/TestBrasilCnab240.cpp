// Banco do Brasil CNAB 240: a golden file with every batch kind, each record compared with the
// layout table assembled here; the clearing channel, the rebuilt barcode, the validation.
#include "CenarioCnab240.h"
#include "LeiauteEsperadoCnab240.h"
#include "payments/cnab240/DialetoBrasilCnab240.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace {

// The company name cut to the 30 characters that positions 73-102 hold. Segment J-52 has 40
// positions for the same name, so SegmentoJ52 spells it out up to LTDA instead of using this
// constant.
const QString kEmpresa = QStringLiteral("KORVU INDUSTRIA E COMERCIO LTD");
// Already in the form the record has to carry: upper case, no accents, 30 positions. Segment A
// compares it at 44-73 and segment J at 62-91, so a change to the payee of the scenario must be
// repeated here.
const QString kFavorecido = Bl(30, QStringLiteral("FORNECEDORA ACAO LTDA"));

// Each test adds payment rows to the scenario and hands them to the dialect, either to write a
// file or to ask one question about a row. The static helpers build the expected records from
// literal positions and values without calling the dialect, so a position wrong in the writer
// shows up as a difference instead of being copied into the expectation.
class BrasilCnab240 : public ::testing::Test {
protected:
    TDialetoBrasilCnab240 dialeto;
    TCenarioCnab240 c;

    // The bank code is given as the plain number 1, while the records are expected to start with
    // 001, so the zero fill of positions 1-3 is exercised as well.
    BrasilCnab240() { c.Parametro.Define("CODIGO_BANCO", "1"); }

    // Positions 18-102 of both headers: the company, its agreement and its account.
    static QList<TCampoTabela> Empresa()
    {
        // The agreement field holds 123456 zero-filled to nine digits, then 0126, then blanks up
        // to position 52. Position 71 is the account digit and 72 stays blank. The list stops at
        // 102, and the callers append what differs between the file header and a batch header.
        return {{18, 18, "2"}, {19, 32, "12345678000195"}, {33, 52, Bl(20, "0001234560126")}, {53, 57, "01234"}, {58, 58, "5"},
                {59, 70, "000000098765"}, {71, 71, "4"}, {72, 72, " "}, {73, 102, kEmpresa}};
    }
    // Mind the argument order: the purpose goes to 10-11 and the modality to 12-13, so batch 4 is
    // asked for as "98", "31". The rest of the header is the same for each kind of batch compared
    // here.
    static QString HeaderLote(int lote, const char* finalidade, const char* modalidade)
    {
        QList<TCampoTabela> t = {{1, 3, "001"}, {4, 7, Zl(4, QString::number(lote))}, {8, 8, "1"}, {9, 9, "C"},
                                 {10, 11, finalidade}, {12, 13, modalidade}, {14, 16, "020"}, {17, 17, " "}};
        t += Empresa();
        t += QList<TCampoTabela>{{103, 142, Esp(40)}, {143, 172, Bl(30, "RUA DAS ACACIAS 100")}, {173, 177, Esp(5)},
                                 {178, 192, Esp(15)}, {193, 212, Bl(20, "SAO PAULO")}, {213, 217, "01310"}, {218, 220, "100"},
                                 {221, 222, "SP"}, {223, 240, Esp(18)}};
        return MontaCnab240(t);
    }
    // The record count comes as finished six-digit text and includes the batch's own header and
    // trailer: one A+B pair gives 000004. The total comes as bare cents and is zero-filled here to
    // the 18 positions 24-41.
    static QString TrailerLote(int lote, const char* registros, const QString& total, bool boleto)
    {
        QList<TCampoTabela> t = {{1, 3, "001"}, {4, 7, Zl(4, QString::number(lote))}, {8, 8, "5"}, {9, 17, Esp(9)},
                                 {18, 23, registros}, {24, 41, Zl(18, total)}, {42, 59, Zer(18)}};
        // A boleto batch carries zeros at 60-65 where the other batches carry blanks, so the flag
        // has to follow the segment J batches.
        if (boleto)
            t += QList<TCampoTabela>{{60, 65, Zer(6)}, {66, 230, Esp(165)}};
        else
            t += QList<TCampoTabela>{{60, 230, Esp(171)}};
        t += TCampoTabela{231, 240, Esp(10)};
        return MontaCnab240(t);
    }
    // The 14 positions shared by the detail records: bank 3, batch 4, record type 1, sequence 5,
    // segment 1. For example Inicio(6, 3, "W") gives 0010006300003W. A segment letter longer than
    // one character would no longer fit the field 1-14.
    static QString Inicio(int lote, int seq, const char* segmento)
    {
        return QStringLiteral("001") + Zl(4, QString::number(lote)) + "3" + Zl(5, QString::number(seq)) + segmento;
    }
    // The account arrives as one 23-character block for 21-43: bank 3, agency 5, agency digit 1,
    // account 12, account digit 2. Passing it whole lets a test blank a single part, or all of it,
    // without another helper. The amount is in bare cents and the item number is the row's 1001,
    // 1002 and so on.
    static QString SegmentoA(int lote, int seq, const QString& camara, const QString& conta, const QString& valor, int item)
    {
        return MontaCnab240({{1, 14, Inicio(lote, seq, "A")}, {15, 15, "0"}, {16, 17, "00"}, {18, 20, camara}, {21, 43, conta},
                      {44, 73, kFavorecido}, {74, 93, Bl(20, QString::number(item))}, {94, 101, "12032026"}, {102, 104, "BRL"},
                      {105, 119, Zer(15)}, {120, 134, Zl(15, valor)}, {135, 154, Esp(20)}, {155, 162, Zer(8)},
                      {163, 177, Zer(15)}, {178, 217, Esp(40)}, {218, 229, Esp(12)}, {230, 230, "0"}, {231, 240, Esp(10)}});
    }
    // B repeats at 136-150 the amount its segment A shows; the fields for rebate, discount,
    // interest and fine after it are expected as zeros.
    static QString SegmentoB(int lote, int seq, const QString& valor)
    {
        return MontaCnab240({{1, 14, Inicio(lote, seq, "B")}, {15, 17, Esp(3)}, {18, 18, "2"}, {19, 32, "98765432000110"},
                      {33, 62, Bl(30, "AV. BRASIL 500")}, {63, 67, Esp(5)}, {68, 82, Esp(15)}, {83, 97, Bl(15, "CENTRO")},
                      {98, 117, Bl(20, "CAMPINAS")}, {118, 122, "13010"}, {123, 125, "100"}, {126, 127, "SP"},
                      {128, 135, "20032026"}, {136, 150, Zl(15, valor)}, {151, 165, Zer(15)}, {166, 180, Zer(15)},
                      {181, 195, Zer(15)}, {196, 210, Zer(15)}, {211, 240, Esp(30)}});
    }
    // Tax numbers take 15 positions here, so the 14 digits of a CNPJ get a leading zero. The payer
    // stands at 20-75, the payee at 76-131, and the payee is repeated at 132-187. The sequence is
    // one above that of the segment J it completes.
    static QString SegmentoJ52(int lote, int seq)
    {
        return MontaCnab240({{1, 3, "001"}, {4, 7, Zl(4, QString::number(lote))}, {8, 8, "3"}, {9, 13, Zl(5, QString::number(seq))},
                      {14, 14, "J"}, {15, 15, " "}, {16, 17, "00"}, {18, 19, "52"}, {20, 20, "2"}, {21, 35, "012345678000195"},
                      {36, 75, Bl(40, "KORVU INDUSTRIA E COMERCIO LTDA")}, {76, 76, "2"}, {77, 91, "098765432000110"},
                      {92, 131, Bl(40, "FORNECEDORA ACAO LTDA")}, {132, 132, "2"}, {133, 147, "098765432000110"},
                      {148, 187, Bl(40, "FORNECEDORA ACAO LTDA")}, {188, 240, Esp(53)}});
    }
    // Positions 1-110 of a segment N.
    static QList<TCampoTabela> InicioN(int lote, int item, const QString& valor)
    {
        // The sequence is fixed at 1 because each tax batch of the scenario holds a single row.
        // Positions 96-110 carry the amount paid, which the sum check at the end of the big test
        // reads back; each form continues from position 111.
        return {{1, 14, Inicio(lote, 1, "N")}, {15, 15, "0"}, {16, 17, "00"}, {18, 37, Bl(20, QString::number(item))},
                {38, 57, Esp(20)}, {58, 87, Bl(30, "KORVU INDUSTRIA")}, {88, 95, "12032026"}, {96, 110, Zl(15, valor)}};
    }
};

// Adds a tax row with revenue code 5952 and returns it by reference, so that the caller can chain
// the columns of its form, or overwrite the code as the modality 17 row does.
TLinhaValores& Tributo(TCenarioCnab240& c, const char* modalidade, const char* valor)
{
    return c.AdicionaTributo(QString::fromLatin1(modalidade), QString::fromLatin1(valor), QStringLiteral("5952"));
}

}  // namespace

// Thirteen rows end up in eleven batches because neighbours with the same purpose and modality
// share one: the two of modality 03 and the two of modality 11. Item numbers 1001 to 1013 follow
// the order of the rows, so a row inserted in the middle shifts the expected batch numbers, item
// numbers and golden file.
TEST_F(BrasilCnab240, EveryBatchKindAgainstTheLayoutTables)
{
    // The digit is surrounded by blanks on purpose: segment A has to show it as 7 followed by one
    // blank in 42-43.
    c.Adiciona("01", "20", "150.00").Define("DIGITO_CONTA_CORRENTE", " 7 ");
    // This row and the next sit on either side of 5.000,00, with everything else equal, to show
    // that the amount does not change the clearing channel.
    c.Adiciona("03", "01", "4999.99").Define("CODIGO_BANCO_FORNECEDOR", "237").Define("CODIGO_COMPENSACAO", "018").Define("VALOR_DOCUMENTO", "0");
    c.Adiciona("03", "01", "5000.00").Define("CODIGO_BANCO_FORNECEDOR", "237").Define("CODIGO_COMPENSACAO", "018").Define("VALOR_DOCUMENTO", "0");
    c.Adiciona("10", "20", "80.00").Define("CODIGO_BANCO_FORNECEDOR", "104").Define("CODIGO_COMPENSACAO", "700");
    // The stored digit 7 and factor 1234 must be used as they are. The barcode expected later is
    // 341, 9, 7, 1234, 0000050000 and the 25 digits of the free field: 44 positions in all.
    c.Adiciona("31", "98", "500.00")
        .Define("CODIGO_BANCO_FORNECEDOR", "341")
        .Define("DIGITO_CODIGO_BARRA", "7")
        .Define("FATOR_VENCIMENTO", "1234")
        .Define("CAMPO_LIVRE", "1090000012345678901234567")
        .Define("NOSSO_NUMERO", "NN42")
        .Define("MULTA", "10.00")
        .Define("ABATIMENTO", "5.00");
    // With a zero document value and no stored digit or factor, the barcode has to be built. The
    // due date is the very day the factor starts again, the edge of that rule.
    c.Adiciona("30", "98", "321.45")
        .Define("VALOR_DOCUMENTO", "0")
        .Define("DATA_VENCIMENTO_SEM_FORMATO", QDate(2025, 2, 22))
        .Define("CAMPO_LIVRE", "0000001234567890123456717");
    c.Adiciona("11", "22", "77.30")
        .Define("CODIGO_BARRA_BOLETO", "84670000000773000481000012345678901234567890")
        .Define("RAZAO_SOCIAL_FAVORECIDO", "Energia Paulista S.A.")
        .Define("NOSSO_NUMERO", "ABC123");
    // The FGTS flag adds a segment W after the bill's segment O. The contributor number is given
    // with punctuation and the seal with three digits, so that both the stripping and the zero
    // fill are seen.
    c.Adiciona("11", "22", "1200.00")
        .Define("CODIGO_BARRA_BOLETO", "85800000012000000000000000000000000000000000")
        .Define("PAGAMENTO_FGTS", 1)
        .Define("CODIGO_RECEITA_TRIBUTO", "0115")
        .Define("TIPO_CONTRIBUINTE", "1")
        .Define("ID_CONTRIBUINTE", "12.345.678/0001-95")
        .Define("ID_FGTS", "1234567890123456")
        .Define("NUMERO_LACRE_CONECT_SOCIAL", "123")
        .Define("DIGITO_LACRE_CONECT_SOCIAL", "4");
    Tributo(c, "16", "450.00").Define("NUMERO_REFERENCIA_TRIBUTO", "123").Define("EXERCICIO", "28022026");
    Tributo(c, "17", "900.00").Define("CODIGO_RECEITA_TRIBUTO", "2100");
    Tributo(c, "18", "150.00").Define("VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00").Define("EXERCICIO", "28022026");
    Tributo(c, "21", "300.00").Define("INSCRICAO_ESTADUAL_TRIBUTO", "12.345.678").Define("NUMERO_TITULO", "NF-998/1");
    Tributo(c, "22", "640.00").Define("INSCRICAO_ESTADUAL_TRIBUTO", "110.042.490.114").Define("CODIGO_DIVIDA_ATIVA", "7")
        .Define("NUMERO_PARCELA_NOTIFICACAO", "3");

    // The file is checked three ways: a general check of the records, a byte comparison with the
    // golden file, and the field tables below. The tables tell which position is wrong, which the
    // golden file alone would not explain.
    const QStringList r = c.Registros(dialeto);
    EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
    ConfereGolden(r, QStringLiteral("brasil_lotes.REM"));
    // file header, 11 batches, 20 details (4 A+B pairs, 2 J+J-52 pairs, O, O+W, 5 N), file trailer
    ASSERT_EQ(r.size(), 1 + 11 * 2 + 20 + 1);

    // Batch 0000 and record type 0 mark the file header. It shares positions 18-102 with the batch
    // headers through Empresa(), and the two lists are joined before the record is assembled,
    // because the positions have to run on without a gap.
    EXPECT_EQ(r.first(), MontaCnab240(QList<TCampoTabela>{{1, 3, "001"}, {4, 7, "0000"}, {8, 8, "0"}, {9, 17, Esp(9)}} + Empresa()
                               + QList<TCampoTabela>{{103, 132, Bl(30, "BANCO DO BRASIL")}, {133, 142, Esp(10)}, {143, 143, "1"},
                                                     {144, 151, "10032026"}, {152, 157, "143005"}, {158, 163, "000015"},
                                                     {164, 166, "030"}, {167, 171, "00000"}, {172, 222, Esp(51)}, {223, 225, Esp(3)},
                                                     {226, 228, "000"}, {229, 230, Esp(2)}, {231, 240, Esp(10)}}));
    EXPECT_EQ(RegistroLote(r, 1, u'1'), HeaderLote(1, "20", "01"));
    EXPECT_EQ(RegistroLote(r, 4, u'1'), HeaderLote(4, "98", "31"));
    // Credits: a Banco do Brasil account goes by 000; the account digit trimmed.
    EXPECT_EQ(Detalhe(r, 1, 1), SegmentoA(1, 1, "000", "001" "04321" "0" "000000556677" "7 ", "15000", 1001));
    EXPECT_EQ(Detalhe(r, 1, 2), SegmentoB(1, 2, "15000"));
    EXPECT_EQ(RegistroLote(r, 1, u'5'), TrailerLote(1, "000004", "15000", false));
    // A TED by 018 whatever its amount (the DOC that took credits below 5.000,00 ended in 2024);
    // modality 03 leaves the agency digit blank.
    EXPECT_EQ(Detalhe(r, 2, 1), SegmentoA(2, 1, "018", "237" "04321" " " "000000556677" "8 ", "499999", 1002));
    // The second credit of the batch is its third detail, since each credit takes an A and a B.
    EXPECT_EQ(Detalhe(r, 2, 3), SegmentoA(2, 3, "018", "237" "04321" " " "000000556677" "8 ", "500000", 1003));
    // Six records are the header, two A+B pairs and the trailer; the total is 499999 + 500000 =
    // 999999 cents.
    EXPECT_EQ(RegistroLote(r, 2, u'5'), TrailerLote(2, "000006", "999999", false));
    // Modality 10 carries no account.
    EXPECT_EQ(Detalhe(r, 3, 1), SegmentoA(3, 1, "700", Esp(23), "8000", 1004));

    // Boleto with its stored barcode fields: nominal = 500.00 - 10.00 + 5.00.
    const auto segmentoJ = [&](int lote, const QString& barras, const QString& nominal, const QString& deducoes,
                               const QString& acrescimos, const QString& valor, int item, const QString& nosso, const QString& vencimento) {
        // Position by position for segment J. The four amounts are passed in bare cents so that
        // each call reads as the sum it proves: nominal, deductions, additions, amount paid.
        return MontaCnab240({{1, 14, Inicio(lote, 1, "J")}, {15, 15, "0"}, {16, 17, "00"}, {18, 61, barras}, {62, 91, kFavorecido},
                      {92, 99, vencimento}, {100, 114, Zl(15, nominal)}, {115, 129, Zl(15, deducoes)}, {130, 144, Zl(15, acrescimos)},
                      {145, 152, "12032026"}, {153, 167, Zl(15, valor)}, {168, 182, Zer(15)}, {183, 202, Bl(20, QString::number(item))},
                      {203, 222, Bl(20, nosso)}, {223, 224, "09"}, {225, 230, Esp(6)}, {231, 240, Esp(10)}});
    };
    EXPECT_EQ(Detalhe(r, 4, 1), segmentoJ(4, "34197123400000500001090000012345678901234567", "49500", "500", "1000", "50000", 1005,
                                          "NN42", "20032026"));
    EXPECT_EQ(Detalhe(r, 4, 2), SegmentoJ52(4, 2));
    // Segment J-52 counts as a record, giving four with header and trailer, but adds nothing to
    // the total of 500.00.
    EXPECT_EQ(RegistroLote(r, 4, u'5'), TrailerLote(4, "000004", "50000", true));
    // No document value: rebuilt from the due date (the factor restarts at 1000) and the amount paid.
    QString barras = QStringLiteral("00190") + FatorEsperado(2025, 2, 22) + "0000032145" + "0000001234567890123456717";
    // The fifth character starts as a zero that holds the place of the check digit. The digit is
    // worked out from the whole string and then written over it, so the steps cannot be swapped.
    barras[4] = QChar(u'0' + DigitoGeralBoleto(barras));
    EXPECT_EQ(FatorEsperado(2025, 2, 22), "1000");
    // With no document value the amount paid, 321.45, is expected both as nominal and as paid, and
    // the our-number field stays blank.
    EXPECT_EQ(Detalhe(r, 5, 1), segmentoJ(5, barras, "32145", "0", "0", "32145", 1006, "", "22022025"));

    // Bill by barcode, then the FGTS one with its W.
    const auto segmentoO = [&](int seq, const QString& barras, const QString& nome, const QString& valor, int item, const QString& nosso) {
        // The batch is fixed at 6 because both bills share it; the sequence moves from 1 to 2, and
        // the W that follows takes 3.
        return MontaCnab240({{1, 14, Inicio(6, seq, "O")}, {15, 15, "0"}, {16, 17, "00"}, {18, 61, barras}, {62, 91, Bl(30, nome)},
                      {92, 99, "20032026"}, {100, 107, "12032026"}, {108, 122, Zl(15, valor)}, {123, 142, Bl(20, QString::number(item))},
                      {143, 162, Bl(20, nosso)}, {163, 230, Esp(68)}, {231, 240, Esp(10)}});
    };
    EXPECT_EQ(Detalhe(r, 6, 1), segmentoO(1, "84670000000773000481000012345678901234567890", "ENERGIA PAULISTA S.A.", "7730", 1007, "ABC123"));
    // This row gives no RAZAO_SOCIAL_FAVORECIDO, and the supplier's own name is expected in its
    // place.
    EXPECT_EQ(Detalhe(r, 6, 2), segmentoO(2, "85800000012000000000000000000000000000000000", "FORNECEDORA ACAO LTDA", "120000", 1008, ""));
    // Short values show their fills here: revenue code 0115 is blank-filled on the right to six,
    // seal 123 becomes 000000123 and its digit 4 becomes 04, while the contributor number keeps
    // its 14 digits without punctuation.
    EXPECT_EQ(Detalhe(r, 6, 3), MontaCnab240({{1, 14, Inicio(6, 3, "W")}, {15, 15, "1"}, {16, 16, "1"}, {17, 96, Esp(80)}, {97, 176, Esp(80)},
                                       {177, 178, "01"}, {179, 184, "0115  "}, {185, 186, "1 "}, {187, 200, "12345678000195"},
                                       {201, 216, "1234567890123456"}, {217, 225, "000000123"}, {226, 227, "04"}, {228, 228, " "},
                                       {229, 230, Esp(2)}, {231, 240, Esp(10)}}));
    // Two O and one W make five records with header and trailer. The total is 77.30 + 1200.00 =
    // 1277.30, so W counts as a record but brings no amount of its own.
    EXPECT_EQ(RegistroLote(r, 6, u'5'), TrailerLote(6, "000005", "127730", false));

    // Taxes: the revenue code zero-filled, the contributor's digits alone; the principal is what is
    // left of the amount paid after the fine, interest and other entities the form shows.
    const QList<TCampoTabela> contribuinte = {{111, 116, "005952"}, {117, 118, "01"}, {119, 132, "12345678000195"}};
    // Principal 450.00 - 1.00 - 2.50 = 446.50.
    EXPECT_EQ(Detalhe(r, 7, 1), MontaCnab240(InicioN(7, 1009, "45000") + contribuinte
                                      + QList<TCampoTabela>{{133, 134, "16"}, {135, 142, "28022026"}, {143, 159, Zl(17, "123")},
                                                            {160, 174, Zl(15, "44650")}, {175, 189, Zl(15, "100")},
                                                            {190, 204, Zl(15, "250")}, {205, 212, "20032026"}, {213, 230, Esp(18)},
                                                            {231, 240, Esp(10)}}));
    // Built without the shared contributor block because its revenue code is 2100. The period has
    // month and year only, 022026, and the principal is 900.00 - 0.50 = 899.50.
    EXPECT_EQ(Detalhe(r, 8, 1), MontaCnab240(InicioN(8, 1010, "90000") + QList<TCampoTabela>{{111, 116, "002100"}, {117, 118, "01"},
                                                                                      {119, 132, "12345678000195"}, {133, 134, "17"},
                                                                                      {135, 140, "022026"}, {141, 155, Zl(15, "89950")},
                                                                                      {156, 170, Zl(15, "50")}, {171, 185, Zer(15)},
                                                                                      {186, 230, Esp(45)}, {231, 240, Esp(10)}}));
    // DARF Simples: the principal 146.50 of 10000.00 is 1.465 %, written 146 (halves to the even).
    EXPECT_EQ(Detalhe(r, 9, 1), MontaCnab240(InicioN(9, 1011, "15000") + contribuinte
                                      + QList<TCampoTabela>{{133, 134, "18"}, {135, 142, "28022026"}, {143, 157, Zl(15, "1000000")},
                                                            {158, 164, "0000146"}, {165, 179, Zl(15, "14650")}, {180, 194, Zl(15, "100")},
                                                            {195, 209, Zl(15, "250")}, {210, 230, Esp(21)}, {231, 240, Esp(10)}}));
    // The registration and the title number lose everything but their digits: 12.345.678 becomes
    // 12345678 and NF-998/1 becomes 9981, zero-filled to 16. Principal 300.00 - 2.00 - 1.00 =
    // 297.00.
    EXPECT_EQ(Detalhe(r, 10, 1), MontaCnab240(InicioN(10, 1012, "30000") + contribuinte
                                       + QList<TCampoTabela>{{133, 140, "12345678"}, {141, 156, Zl(16, "9981")}, {157, 171, Zl(15, "29700")},
                                                             {172, 186, Zer(15)}, {187, 201, Zl(15, "200")}, {202, 216, Zl(15, "100")},
                                                             {217, 224, "20032026"}, {225, 230, "022026"}, {231, 240, Esp(10)}}));
    // The two additions are 14 positions wide here, not 15 as in the other forms, which is why the
    // table below keeps a width for each. Principal 640.00 - 2.50 - 1.00 = 636.50.
    EXPECT_EQ(Detalhe(r, 11, 1), MontaCnab240(InicioN(11, 1013, "64000") + contribuinte
                                       + QList<TCampoTabela>{{133, 134, "22"}, {135, 142, "20032026"}, {143, 154, "110042490114"},
                                                             {155, 167, Zl(13, "7")}, {168, 173, "022026"}, {174, 186, Zl(13, "3")},
                                                             {187, 201, Zl(15, "63650")}, {202, 215, Zl(14, "250")}, {216, 229, Zl(14, "100")},
                                                             {230, 230, " "}, {231, 240, Esp(10)}}));
    // Every form: its principal and the additions it shows add up to the amount paid of 96-110.
    struct Soma {
        // Start positions count from 1, as in the layout tables; the width of the principal goes
        // with it.
        int lote, principal, largura;
        std::vector<std::pair<int, int>> acrescimos;  // position, width
    } somas[] = {{7, 160, 15, {{175, 15}, {190, 15}}},
                 {8, 141, 15, {{156, 15}, {171, 15}}},
                 {9, 165, 15, {{180, 15}, {195, 15}}},
                 {10, 157, 15, {{172, 15}, {187, 15}, {202, 15}}},
                 {11, 187, 15, {{202, 14}, {216, 14}}}};
    for (const Soma& s : somas) {
        SCOPED_TRACE(s.lote);
        const QString n = Detalhe(r, s.lote, 1);
        // mid() counts from 0, hence the minus one. toLongLong() gives 0 for text that is not a
        // number, so a field read from the wrong place breaks the sum. For batch 7: 44650 + 100 +
        // 250 = 45000.
        qint64 total = n.mid(s.principal - 1, s.largura).toLongLong();
        for (const auto& [de, largura] : s.acrescimos)
            total += n.mid(de - 1, largura).toLongLong();
        // Offset 95 is position 96, the start of the amount paid set in InicioN.
        EXPECT_EQ(total, n.mid(95, 15).toLongLong());
    }
    // Eleven batches, and 44 records counting the file header and this trailer: 1 + 22 + 20 + 1.
    EXPECT_EQ(r.last(), MontaCnab240({{1, 3, "001"}, {4, 7, "9999"}, {8, 8, "9"}, {9, 17, Esp(9)}, {18, 23, "000011"}, {24, 29, "000044"},
                               {30, 35, "000000"}, {36, 240, Esp(205)}}));
}

// Camara gives the channel for segment A and FamiliaLinha tells whether the row is a DOC. They are
// checked side by side because a refused row still has a channel: bank 237 with 700 answers 700
// and is a DOC, while bank 1 with 700 answers 000 and is not.
TEST_F(BrasilCnab240, ClearingChannelOfSegmentA)
{
    // The channel typed on the row is only the input. The expected one is 000 for an account at
    // bank 1 and for modalities 02 and 05, and otherwise the typed channel filled to three
    // positions in upper case: "ab" gives 0AB.
    struct Caso {
        const char* banco;
        const char* modalidade;
        const char* compensacao;
        const char* documento;
        const char* bruto;
        const char* camara;
        bool doc = false;  // refused before the file is written: no bank takes a DOC
    } casos[] = {
        {"1", "03", "018", "9000.00", "9000.00", "000"},   // an account at the bank itself
        {"1", "03", "700", "10.00", "10.00", "000"},       // ... whatever the channel says
        {"237", "02", "018", "0", "9000.00", "000"},
        {"237", "05", "700", "0", "10.00", "000"},
        // a TED goes by 018 at any amount: below 5.000,00 it went by 700, as a DOC
        {"237", "03", "018", "0", "4999.99", "018"},
        {"237", "03", "018", "0", "5000.00", "018"},
        {"237", "03", "018", "5000.00", "10.00", "018"},
        {"237", "03", "700", "0", "10.00", "700", true},   // a DOC typed as such
        {"237", "10", "700", "0", "10.00", "700", true},
        {"237", "03", "ab", "0", "10.00", "0AB"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.banco) + "/" + k.modalidade + "/" + k.compensacao + "/" + k.bruto);
        TLinhaValores& l = c.Adiciona(k.modalidade, "20", k.bruto);
        // Document value and amount paid differ in several cases, such as 5000.00 against 10.00,
        // so a rule that looked at either of them would be noticed.
        l.Define("CODIGO_BANCO_FORNECEDOR", k.banco).Define("CODIGO_COMPENSACAO", k.compensacao).Define("VALOR_DOCUMENTO", k.documento);
        EXPECT_EQ(TDialetoBrasilCnab240::Camara(l, k.modalidade), QString::fromLatin1(k.camara));
        EXPECT_EQ(dialeto.FamiliaLinha(l) == TFamiliaModalidade::Doc, k.doc);
    }
}

// Checks what the dialect says about a row before anything is written. The messages are compared
// whole, so changing a word in the dialect means changing it here.
TEST_F(BrasilCnab240, ValidationMessages)
{
    struct Caso {
        const char* modalidade;
        const char* finalidade;
        const char* campoLivre;
        const char* mensagem;  // empty: none
    } casos[] = {
        {"04", "20", "", "Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!"},
        {"04", "30", "", ""},
        {"05", "20", "", "Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!"},
        {"31", "20", "123", "Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!"},
        {"30", "98", "", "Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!"},
        {"30", "98", "123", ""},
        {" ", "20", "", "Modalidade de pagamento inválida ou não preenchida!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.modalidade) + "/" + k.finalidade);
        // Rows pile up in one scenario across the cases, but each question is about the row just
        // added.
        TLinhaValores& l = c.Adiciona(k.modalidade, k.finalidade, "10.00");
        l.Define("CAMPO_LIVRE", k.campoLivre);
        const QStringList e = dialeto.Inconsistencias(c.Contexto, l);
        // The first character decides: an empty message means an empty list is expected. Comparing
        // lists also fails a row that gives a second message besides the right one.
        EXPECT_EQ(e, *k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList());
    }
    // A modality the layout has no record for is refused by the job (never left out of the file).
    for (const char* m : {"41", "45", "19", "25"})
        EXPECT_FALSE(dialeto.ModalidadeAceita(QString::fromLatin1(m))) << m;
    for (const char* m : {"01", "02", "03", "04", "05", "10", "11", "16", "17", "18", "21", "22", "23", "24", "30", "31"})
        EXPECT_TRUE(dialeto.ModalidadeAceita(QString::fromLatin1(m))) << m;
    // A transfer row is only checked for its modality.
    TLinhaValores& t = c.Adiciona("04", "20", "10.00");
    // The same modality and purpose, 04 with 20, are refused in the first case above; marking the
    // row as a transfer is what lifts the rule.
    t.Define("TIPO", "T");
    EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, t), QStringList());
    // Zero revenue cannot give the DARF Simples percentage: refused before writing, by the shared
    // check of every writer, not by the dialect.
    TLinhaValores& s = Tributo(c, "18", "10.00");
    // The percentage divides by the accumulated revenue, so a zero leaves nothing to write in
    // 158-164.
    s.Define("VALOR_RECEITA_BRUTA_ACUMULADA", "0");
    EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, s), QStringList());
    const QStringList comum = InconsistenciasDoBanco(s, dialeto.Familia(QStringLiteral("18")), {});
    // The assertion on the size ends the test before comum[0] could be read from an empty list.
    ASSERT_EQ(comum.size(), 1) << comum.join(u'|').toStdString();
    EXPECT_TRUE(comum[0].startsWith(QStringLiteral("Informe a receita bruta acumulada do DARF Simples"))) << comum[0].toStdString();
}

// The free field is 25 positions of the barcode, 20 to 44, and 26 digits are given. The positions
// in the message are therefore those inside the barcode, not those of segment J.
TEST_F(BrasilCnab240, AValueLongerThanItsFieldStopsTheWritingNamingRecordAndPositions)
{
    c.Adiciona("30", "98", "10.00").Define("CAMPO_LIVRE", QString(26, u'1'));
    QStringList r;
    try {
        c.Grava(dialeto, r);
        FAIL() << "gravou um campo livre de 26 posições";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains("código de barras")) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains("20 a 44")) << e.Message.toStdString();
    }
}

// Works on the amounts of one row without writing a file. The nominal value is the amount paid
// less the additions plus the deductions: 200.00 - 3.50 + 27.00 = 223.50.
TEST_F(BrasilCnab240, AdditionsAndDeductionsShownBesideTheAmountPaid)
{
    // Deductions take the rebate, the discount in time and the daily discount until the due
    // date; the nominal value shows them against the amount paid.
    TLinhaValores& l = c.Adiciona("31", "98", "200.00")
                           .Define("ABATIMENTO", "4.00")
                           .Define("TIPO_DESCONTO", "P")
                           .Define("DESCONTO", "10")
                           .Define("DATA_DESCONTO1", QDate(2026, 3, 12))
                           .Define("DESCONTO_DIARIO", "1.00")
                           .Define("DATA_VENCIMENTO_ORIGINAL", QDate(2026, 3, 13))
                           .Define("DESPESAS", "1.00")
                           .Define("TAXA_BOLETO", "2.50");
    const TValoresLinha v = dialeto.Valores(c.Contexto, l);
    EXPECT_EQ(v.Deducoes, Currency::Parse("27.00"));  // 4.00 + 20.00 + 3 days x 1.00
    // Expenses 1.00 plus the boleto fee 2.50.
    EXPECT_EQ(v.Acrescimos, Currency::Parse("3.50"));
    EXPECT_EQ(v.Nominal(), Currency::Parse("223.50"));
}
