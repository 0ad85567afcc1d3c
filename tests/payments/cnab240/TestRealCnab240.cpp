// Banco Real CNAB 240: a golden file with every batch kind, each record compared with the layout
// table assembled here; every detail pays VALOR_BRUTO, the nominal value stands beside it; the
// IPTU refused before writing.
#include "CenarioCnab240.h"
#include "LeiauteEsperadoCnab240.h"
#include "payments/cnab240/DialetoRealCnab240.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace {

// Exactly 30 characters, so the tables can place it at 73-102 without Bl; a shorter name would
// need padding there.
const QString kEmpresa = QStringLiteral("KORVU INDUSTRIA E COMERCIO LTD");
const QString kFavorecido = Bl(30, QStringLiteral("FORNECEDORA ACAO LTDA"));

// Positions 18 to 102, which the file header and the batch headers have in common. It joins a list
// ending at 17 to one starting at 103, so a change at either end must be matched in both callers.
QList<TCampoTabela> Empresa()
{
    return {{18, 18, "2"}, {19, 32, "12345678000195"}, {33, 52, Bl(20, "12340098765PG")}, {53, 57, "01234"}, {58, 58, "5"},
            {59, 70, "000000098765"}, {71, 71, "4"}, {72, 72, " "}, {73, 102, kEmpresa}};
}

// Positions 1 to 14 of a detail: bank, batch in four digits, record type 3, sequence in five
// digits, segment letter. Inicio(3, 1, "J") gives 3560003300001J.
QString Inicio(int lote, int seq, const char* segmento)
{
    return QStringLiteral("356") + Zl(4, QString::number(lote)) + "3" + Zl(5, QString::number(seq)) + segmento;
}

// The three texts go in unpadded, so they must come with their full widths: 2, 2 and 3 characters.
QString HeaderLote(int lote, const char* finalidade, const char* modalidade, const char* versao)
{
    return MontaCnab240(QList<TCampoTabela>{{1, 3, "356"}, {4, 7, Zl(4, QString::number(lote))}, {8, 8, "1"}, {9, 9, "C"},
                                            {10, 11, finalidade}, {12, 13, modalidade}, {14, 16, versao}, {17, 17, " "}}
                        + Empresa()
                        + QList<TCampoTabela>{{103, 142, Esp(40)}, {143, 172, Bl(30, "RUA DAS ACACIAS 100")}, {173, 177, Esp(5)},
                                              {178, 192, Esp(15)}, {193, 212, Bl(20, "SAO PAULO")}, {213, 217, "01310"},
                                              {218, 220, "100"}, {221, 222, "SP"}, {223, 240, Esp(18)}});
}

// registros counts the header and the trailer besides the details and must come as six digits.
// total is in cents with no separator: "20000" is 200.00, and Zl brings it to 18 positions.
QString TrailerLote(int lote, const char* registros, const QString& total)
{
    return MontaCnab240({{1, 3, "356"}, {4, 7, Zl(4, QString::number(lote))}, {8, 8, "5"}, {9, 17, Esp(9)}, {18, 23, registros},
                         {24, 41, Zl(18, total)}, {42, 59, Zer(18)}, {60, 65, Zer(6)}, {66, 230, Esp(165)}, {231, 240, Esp(10)}});
}

// Positions 1 to 110 of an N. The sequence is fixed at 1 because each tax batch of the scenario
// holds a single payment. pago is the amount paid, in cents; a principal, where the modality shows
// one, has its own field further on.
QList<TCampoTabela> InicioN(int lote, int item, const QString& pago)
{
    return {{1, 14, Inicio(lote, 1, "N")}, {15, 15, "0"}, {16, 17, "00"}, {18, 37, Bl(20, QString::number(item))}, {38, 57, Esp(20)},
            {58, 87, Bl(30, "KORVU INDUSTRIA")}, {88, 95, "12032026"}, {96, 110, Zl(15, pago)}};
}

// Positions 111 to 132. The revenue code is the 1234 that Tributo gives its rows, left-aligned in
// six positions; the modality's own fields follow from 133.
const QList<TCampoTabela> kContribuinte = {{111, 116, "1234  "}, {117, 118, "01"}, {119, 132, "12345678000195"}};

TLinhaValores& Tributo(TCenarioCnab240& c, const char* modalidade, const char* valor)
{
    return c.AdicionaTributo(QString::fromLatin1(modalidade), QString::fromLatin1(valor), QStringLiteral("1234"));
}

// A Define chained after this one on the same name replaces the value: modality 27 sets
// NUMERO_PARCELA_NOTIFICACAO to 0 that way, and 0 is what position 162 must then show.
TLinhaValores& Veiculo(TCenarioCnab240& c, const char* modalidade, const char* valor)
{
    return Tributo(c, modalidade, valor)
        .Define("EXERCICIO", "2026")
        .Define("RENAVAM", "123456789")
        .Define("UNIDADE_FEDERATIVA", "SP")
        .Define("CODIGO_MUNICIPIO", "71072")
        .Define("PLACA", "FKV1A23")
        .Define("NUMERO_PARCELA_NOTIFICACAO", "1");
}

// GoogleTest builds a new fixture for each test, so the scenario starts without rows and its items
// start at 1001 again.
class RealCnab240 : public ::testing::Test {
protected:
    TDialetoRealCnab240 dialeto;
    TCenarioCnab240 c;
};

}  // namespace

// The expected values count on the order in which the rows are added: the J is item 1003 in batch
// 3. The two rows of modality 11 share batch 4, so from there the items run one ahead: modality 16
// is item 1006 in batch 5. A row put in the middle shifts the numbers of those after it.
TEST_F(RealCnab240, EveryBatchKindAgainstTheLayoutTables)
{
    // A credit of 200.00 with a 10 % discount in time: it pays 200.00 and shows the 20.00.
    c.Adiciona("01", "20", "200.00")
        .Define("CODIGO_COMPENSACAO", "018")
        .Define("TIPO_DESCONTO", "P")
        .Define("DESCONTO", "10")
        .Define("DATA_DESCONTO1", QDate(2026, 3, 12));
    // No CODIGO_COMPENSACAO is given: the A must show 000 at 18-20, while the batch header keeps
    // modality 21.
    c.Adiciona("21", "20", "300.00");  // DARJ goes as a credit
    // A late boleto without document value: the barcode is rebuilt and the J still pays 500.00.
    c.Adiciona("31", "20", "500.00")
        .Define("CODIGO_BANCO_FORNECEDOR", "237")
        .Define("VALOR_DOCUMENTO", "0")
        .Define("CAMPO_LIVRE", "0000001234567890123456717")
        .Define("NOSSO_NUMERO", "NN7")
        .Define("DIAS_ATRASO", 5)
        .Define("MULTA", "2.00")
        .Define("VALOR_MORA", "0.50");
    c.Adiciona("11", "22", "77.30")
        .Define("CODIGO_BARRA_BOLETO", "84670000000773000481000012345678901234567890")
        .Define("DIAS_ATRASO", 2)
        .Define("DESPESAS", "1.30");
    // Same service and modality as the row before, so it joins batch 4. Being an FGTS payment, its
    // O is followed by a W, the third detail of that batch.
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
    // GPS paid late with an expense: expense 1.00 and the fine 1.00 as interest, 2.00 in additions.
    Tributo(c, "17", "900.00").Define("DIAS_ATRASO", 3).Define("DESPESAS", "1.00");
    Tributo(c, "18", "150.00").Define("VALOR_RECEITA_BRUTA_ACUMULADA", "10000.00").Define("EXERCICIO", "28022026");
    Tributo(c, "22", "640.00").Define("INSCRICAO_ESTADUAL_TRIBUTO", "110.042.490.114").Define("CODIGO_DIVIDA_ATIVA", "7")
        .Define("NUMERO_PARCELA_NOTIFICACAO", "3");
    Veiculo(c, "25", "1850.00");
    Veiculo(c, "26", "98.91");
    Veiculo(c, "27", "80.00").Define("NUMERO_PARCELA_NOTIFICACAO", "0");

    const QStringList r = c.Registros(dialeto);
    EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
    ConfereGolden(r, QStringLiteral("real_lotes.REM"));
    // header, 11 batches, 15 details (A+B twice, J, O, O+W, 7 N), trailer
    ASSERT_EQ(r.size(), 1 + 22 + 15 + 1);

    // The generation date and time, 10/03/2026 14:30:05, are kept apart from the payment date,
    // 12/03, that the details carry.
    EXPECT_EQ(r.first(), MontaCnab240(QList<TCampoTabela>{{1, 3, "356"}, {4, 7, "0000"}, {8, 8, "0"}, {9, 17, Esp(9)}} + Empresa()
                                      + QList<TCampoTabela>{{103, 132, Bl(30, "ABN AMRO REAL S.A.")}, {133, 142, Esp(10)},
                                                            {143, 143, "1"}, {144, 151, "10032026"}, {152, 157, "143005"},
                                                            {158, 163, "000015"}, {164, 166, "040"}, {167, 171, "00000"},
                                                            {172, 240, Esp(69)}}));
    EXPECT_EQ(RegistroLote(r, 1, u'1'), HeaderLote(1, "20", "01", "030"));
    EXPECT_EQ(RegistroLote(r, 2, u'1'), HeaderLote(2, "20", "21", "030"));
    EXPECT_EQ(RegistroLote(r, 4, u'1'), HeaderLote(4, "22", "11", "010"));
    EXPECT_EQ(RegistroLote(r, 9, u'1'), HeaderLote(9, "22", "25", "010"));

    // 94-101: the payment's date, 12/03, not the due date 20/03.
    const auto segmentoA = [](int lote, int item, const QString& camara, const QString& valor) {
        return MontaCnab240({{1, 14, Inicio(lote, 1, "A")}, {15, 15, "0"}, {16, 17, "00"}, {18, 20, camara}, {21, 23, "001"},
                             {24, 28, "04321"}, {29, 29, "0"}, {30, 41, "000000556677"}, {42, 42, "8"}, {43, 43, " "},
                             {44, 73, kFavorecido}, {74, 93, Bl(20, QString::number(item))}, {94, 101, "12032026"},
                             {102, 104, "BRL"}, {105, 119, Zer(15)}, {120, 134, Zl(15, valor)}, {135, 154, Esp(20)},
                             {155, 162, Zer(8)}, {163, 177, Zer(15)}, {178, 229, Esp(52)}, {230, 230, "0"}, {231, 240, Esp(10)}});
    };
    const auto segmentoB = [](int lote, const QString& deducoes) {
        return MontaCnab240({{1, 14, Inicio(lote, 2, "B")}, {15, 17, Esp(3)}, {18, 18, "2"}, {19, 32, "98765432000110"},
                             {33, 62, Bl(30, "AV. BRASIL 500")}, {63, 67, Esp(5)}, {68, 82, Esp(15)}, {83, 97, Bl(15, "CENTRO")},
                             {98, 117, Bl(20, "CAMPINAS")}, {118, 122, "13010"}, {123, 125, "100"}, {126, 127, "SP"},
                             {128, 135, Zer(8)}, {136, 150, Zer(15)}, {151, 165, Zer(15)}, {166, 180, Zl(15, deducoes)},
                             {181, 195, Zer(15)}, {196, 210, Zer(15)}, {211, 225, Esp(15)}, {226, 226, "0"}, {227, 240, Esp(14)}});
    };
    // 10 % of 200.00 is 20.00. The discount date equals the payment date, 12/03, and still counts
    // as in time; even so the A pays 20000 cents and the 2000 appear in the B alone.
    EXPECT_EQ(Detalhe(r, 1, 1), segmentoA(1, 1001, "018", "20000"));
    EXPECT_EQ(Detalhe(r, 1, 2), segmentoB(1, "2000"));
    EXPECT_EQ(RegistroLote(r, 1, u'5'), TrailerLote(1, "000004", "20000"));
    EXPECT_EQ(Detalhe(r, 2, 1), segmentoA(2, 1002, "000", "30000"));

    // Bank, currency and a 0 holding the check digit's place make 5 digits; the due-date factor
    // adds 4, the value 10 and the free field 25, in all 44. As VALOR_DOCUMENTO is 0, the value is
    // the row's 500.00.
    QString barras = QStringLiteral("23790") + FatorEsperado(2026, 3, 20) + "0000050000" + "0000001234567890123456717";
    // The digit is worked out over the other 43 positions, so it goes in once they are all in
    // place.
    barras[4] = QChar(u'0' + DigitoGeralBoleto(barras));
    // The amounts must close: nominal 497.50 plus additions 2.50 (fine 2.00, interest 0.50) make
    // the 500.00 paid. The due date stands at 92-99 and the payment date at 145-152.
    EXPECT_EQ(Detalhe(r, 3, 1), MontaCnab240({{1, 14, Inicio(3, 1, "J")}, {15, 15, "0"}, {16, 17, "00"}, {18, 61, barras},
                                              {62, 91, kFavorecido}, {92, 99, "20032026"}, {100, 114, Zl(15, "49750")},
                                              {115, 129, Zer(15)}, {130, 144, Zl(15, "250")}, {145, 152, "12032026"},
                                              {153, 167, Zl(15, "50000")}, {168, 182, Zer(15)}, {183, 202, Bl(20, "1003")},
                                              {203, 222, Bl(20, "NN7")}, {223, 240, Esp(18)}}));
    EXPECT_EQ(RegistroLote(r, 3, u'5'), TrailerLote(3, "000003", "50000"));

    EXPECT_EQ(Detalhe(r, 4, 1), MontaCnab240({{1, 14, Inicio(4, 1, "O")}, {15, 15, "0"}, {16, 17, "00"},
                                              {18, 61, "84670000000773000481000012345678901234567890"}, {62, 91, kFavorecido},
                                              {92, 99, "20032026"}, {100, 107, "12032026"}, {108, 122, Zl(15, "7730")},
                                              {123, 142, Bl(20, "1004")}, {143, 162, Esp(20)}, {163, 230, Esp(68)}, {231, 240, Esp(10)}}));
    // The sequence runs on through the batch: first O 1, second O 2, its W 3. Here 16 positions
    // are compared; the golden file covers the rest of the record.
    EXPECT_EQ(Pos(Detalhe(r, 4, 3), 1, 16), Inicio(4, 3, "W") + "11");
    // Header, two O, one W and trailer make five records. The W adds no amount: 77.30 + 1200.00 =
    // 1277.30.
    EXPECT_EQ(RegistroLote(r, 4, u'5'), TrailerLote(4, "000005", "127730"));

    // Unlike the GPS below, the 1.00 and 2.00 at 175-204 are not taken out of the principal:
    // 160-174 repeats the 450.00 paid at 96-110.
    EXPECT_EQ(Detalhe(r, 5, 1), MontaCnab240(InicioN(5, 1006, "45000") + kContribuinte
                                             + QList<TCampoTabela>{{133, 134, "16"}, {135, 142, "28022026"}, {143, 159, Zl(17, "123")},
                                                                   {160, 174, Zl(15, "45000")}, {175, 189, Zl(15, "100")},
                                                                   {190, 204, Zl(15, "200")}, {205, 212, "20032026"},
                                                                   {213, 230, Esp(18)}, {231, 240, Esp(10)}}));
    // GPS: pays 900.00, the principal 898.00 and the 2.00 of additions.
    EXPECT_EQ(Detalhe(r, 6, 1), MontaCnab240(InicioN(6, 1007, "90000") + kContribuinte
                                             + QList<TCampoTabela>{{133, 134, "17"}, {135, 140, "022026"}, {141, 155, Zl(15, "89800")},
                                                                   {156, 170, Zl(15, "200")}, {171, 185, Zer(15)}, {186, 230, Esp(45)},
                                                                   {231, 240, Esp(10)}}));
    EXPECT_EQ(RegistroLote(r, 6, u'5'), TrailerLote(6, "000003", "90000"));
    // The 0000150 at 158-164 matches 150.00 over the accumulated revenue of 10000.00: 1.50 % with
    // two decimals.
    EXPECT_EQ(Detalhe(r, 7, 1), MontaCnab240(InicioN(7, 1008, "15000") + kContribuinte
                                             + QList<TCampoTabela>{{133, 134, "18"}, {135, 142, "28022026"}, {143, 157, Zl(15, "1000000")},
                                                                   {158, 164, "0000150"}, {165, 179, Zl(15, "15000")},
                                                                   {180, 194, Zl(15, "100")}, {195, 209, Zl(15, "200")},
                                                                   {210, 230, Esp(21)}, {231, 240, Esp(10)}}));
    EXPECT_EQ(Detalhe(r, 8, 1), MontaCnab240(InicioN(8, 1009, "64000") + kContribuinte
                                             + QList<TCampoTabela>{{133, 134, "22"}, {135, 142, "20032026"}, {143, 154, "110042490114"},
                                                                   {155, 167, Zl(13, "7")}, {168, 173, "022026"}, {174, 186, Zl(13, "3")},
                                                                   {187, 201, Zl(15, "64000")}, {202, 215, Zl(14, "200")},
                                                                   {216, 229, Zl(14, "100")}, {230, 230, " "}, {231, 240, Esp(10)}}));
    // IPVA, licensing (a "1" at 163) and DPVAT: the plate keeps its digits alone.
    const auto veiculo = [&](int lote, int item, const char* modalidade, const QString& pago, const char* opcao, const char* licenciamento) {
        // FKV1A23 keeps 1, 2 and 3, and zeros fill it to 0000123. The amount stands at 96-110
        // alone, with no principal of its own after 133.
        return MontaCnab240(InicioN(lote, item, pago) + kContribuinte
                            + QList<TCampoTabela>{{133, 134, modalidade}, {135, 138, "2026"}, {139, 147, "123456789"}, {148, 149, "SP"},
                                                  {150, 154, "71072"}, {155, 161, "0000123"}, {162, 162, opcao},
                                                  {163, 163, licenciamento}, {164, 230, Esp(67)}, {231, 240, Esp(10)}});
    };
    EXPECT_EQ(Detalhe(r, 9, 1), veiculo(9, 1010, "25", "185000", "1", " "));
    EXPECT_EQ(Detalhe(r, 10, 1), veiculo(10, 1011, "26", "9891", "1", "1"));
    EXPECT_EQ(Detalhe(r, 11, 1), veiculo(11, 1012, "27", "8000", "0", " "));
    // 11 batches and 39 records, the file's own header and trailer counted: 1 + 22 + 15 + 1.
    EXPECT_EQ(r.last(), MontaCnab240({{1, 3, "356"}, {4, 7, "9999"}, {8, 8, "9"}, {9, 17, Esp(9)}, {18, 23, "000011"},
                                      {24, 29, "000039"}, {30, 35, "000000"}, {36, 240, Esp(205)}}));
}

TEST_F(RealCnab240, ValidationMessages)
{
    TLinhaValores& iptu = Tributo(c, "19", "310.00");
    iptu.Define("NUMERO_TITULO", "IPTU 2026/3");
    const QStringList e = dialeto.Inconsistencias(c.Contexto, iptu);
    ASSERT_EQ(e.size(), 1);
    EXPECT_TRUE(e[0].startsWith("O IPTU do título IPTU 2026/3 (item 1001) não pode ser enviado")) << e[0].toStdString();
    // Should it reach the writing all the same, nothing short is written.
    QStringList r;
    // The refused row is still in the scenario, so this writing meets it and must throw.
    EXPECT_THROW(c.Grava(dialeto, r), Exception);

    struct Caso {
        const char* modalidade;
        const char* finalidade;
        const char* receita;
        const char* mensagem;
    } casos[] = {
        {" ", "20", "0", "Modalidade/Lançamento de pagamento inválida ou não preenchida!"},
        {"01", "", "0", "\"Tipo de Serviço\" inválido ou não preenchido!"},
        {"18", "22", "0", ""},  // refused by every writer's shared check (RecusasBancoTest), not the dialect's
        {"18", "22", "100.00", ""},
        {"45", "20", "0", ""},  // any other modality goes as a credit
    };
    // The rows pile up in the scenario, but Inconsistencias is given the row to look at, so each
    // case is judged by its own row.
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.modalidade) + "/" + k.finalidade);
        TLinhaValores& l = c.Adiciona(k.modalidade, k.finalidade, "10.00");
        l.Define("VALOR_RECEITA_BRUTA_ACUMULADA", k.receita);
        // The whole list is compared, so a second message beside the expected one fails the case.
        EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, l), *k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList());
    }
}

TEST_F(RealCnab240, LatenessAndDiscountParts)
{
    struct Caso {
        const char* despesas;
        const char* acrescimos;
    } casos[] = {{"0", "2.50"}, {"1.00", "3.00"}};  // the expense stands for the fine when there is none
    // Without an expense the additions are 2.00 + 0.50 = 2.50. With an expense of 1.00 they are
    // 1.00 + 2.00 = 3.00: the 0.50 of interest is not in the sum.
    for (const Caso& k : casos) {
        TLinhaValores& l = c.Adiciona("01", "20", "100.00");
        l.Define("DIAS_ATRASO", 5).Define("DESPESAS", k.despesas).Define("MULTA", "2.00").Define("VALOR_MORA", "0.50");
        EXPECT_EQ(dialeto.Valores(c.Contexto, l).Acrescimos, Currency::Parse(k.acrescimos)) << k.despesas;
    }
    // A discount date before the payment date gives no discount; a transfer row none at all.
    TLinhaValores& l = c.Adiciona("01", "20", "100.00");
    l.Define("DESCONTO", "5.00").Define("DATA_DESCONTO1", QDate(2026, 3, 11));
    EXPECT_EQ(dialeto.Valores(c.Contexto, l).Deducoes, Currency());
    // The date is in time now, so the transfer type alone has to keep the discount away and leave
    // the nominal value at 100.00.
    l.Define("DATA_DESCONTO1", QDate(2026, 3, 12)).Define("TIPO", "T");
    EXPECT_EQ(dialeto.Valores(c.Contexto, l).Nominal(), Currency::Parse("100.00"));
}
