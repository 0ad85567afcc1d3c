// HSBC CNAB 240: a golden file with every batch kind, each record compared with the layout table
// assembled here; segment A pays VALOR_BRUTO, the records of a row take consecutive numbers.
#include "CenarioCnab240.h"
#include "LeiauteEsperadoCnab240.h"
#include "payments/cnab240/DialetoHsbcCnab240.h"
#include "payments/cnab240/DialetoRealCnab240.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace {

// Exactly 30 characters, the width of columns 73-102, so it goes into the table without the Bl
// padding that the shorter names need.
const QString kEmpresa = QStringLiteral("KORVU INDUSTRIA E COMERCIO LTD");
const QString kFavorecido = Bl(30, QStringLiteral("FORNECEDORA ACAO LTDA"));

// Columns 18-102, shared by the file header and every batch header. Each entry gives the first
// column, the last column and the text, counted from 1 with both ends included, so a text must be
// as wide as its range. The values follow from the parameters set in the fixture: 4321 becomes
// 004321 and 987654 becomes 000000987654.
QList<TCampoTabela> Empresa()
{
    return {{18, 18, "2"}, {19, 32, "12345678000195"}, {33, 38, "004321"}, {39, 52, Esp(14)}, {53, 57, "01234"}, {58, 58, " "},
            {59, 70, "000000987654"}, {71, 71, "3"}, {72, 72, " "}, {73, 102, kEmpresa}};
}

// The first 14 columns of a detail record: bank (1-3), batch (4-7), record kind 3 (8), number
// within the batch (9-13) and segment letter (14). Inicio(1, 2, "B") gives 3990001300002B.
QString Inicio(int lote, int seq, const char* segmento)
{
    return QStringLiteral("399") + Zl(4, QString::number(lote)) + "3" + Zl(5, QString::number(seq)) + segmento;
}

QString HeaderLote(int lote, const char* servico, const char* modalidade)
{
    // The lists around Empresa() need their type spelled out, because a bare brace list can't be
    // an operand of +.
    return MontaCnab240(QList<TCampoTabela>{{1, 3, "399"}, {4, 7, Zl(4, QString::number(lote))}, {8, 8, "1"}, {9, 9, "C"},
                                            {10, 11, servico}, {12, 13, modalidade}, {14, 16, "020"}, {17, 17, " "}}
                        + Empresa()
                        + QList<TCampoTabela>{{103, 142, Esp(40)}, {143, 172, Bl(30, "RUA DAS ACACIAS 100")}, {173, 177, Esp(5)},
                                              {178, 192, Esp(15)}, {193, 212, Bl(20, "SAO PAULO")}, {213, 217, "01310"},
                                              {218, 220, "100"}, {221, 222, "SP"}, {223, 223, "N"}, {224, 240, Esp(17)}});
}

// registros counts the batch header and this trailer as well as the details: four details make
// 000006. total is given in centavos without a separator and is filled with zeros to 15 digits.
QString TrailerLote(int lote, const char* registros, const QString& total, bool boleto)
{
    QList<TCampoTabela> t = {{1, 3, "399"}, {4, 7, Zl(4, QString::number(lote))}, {8, 8, "5"}, {9, 17, Esp(9)}, {18, 23, registros},
                             {24, 26, Esp(3)}, {27, 41, Zl(15, total)}};
    // Boleto batches carry a blank and 15 zeros in columns 42-57 where the other batches have only
    // blanks; both forms end at column 240.
    if (boleto)
        t += QList<TCampoTabela>{{42, 42, " "}, {43, 57, Zer(15)}, {58, 240, Esp(183)}};
    else
        t += TCampoTabela{42, 240, Esp(199)};
    return MontaCnab240(t);
}

// The payee account columns of segment A. The defaults are the credit to an account at bank 399,
// with the account and digit that Adiciona defines; a test changes only the members that differ
// for another modalidade.
struct ContaA {
    QString camara = QStringLiteral("   ");
    QString banco = QStringLiteral("399");
    QString agencia = QStringLiteral("04321");
    QString conta = QStringLiteral("000000556677");
    QString digito = QStringLiteral("8");
};

// 94-101: the payment's date, 12/03 (the titles fall due on 20/03).
QString SegmentoA(int lote, int seq, const ContaA& k, int item, const QString& valor)
{
    // item is the row's number, left-aligned in 16 columns, and valor is in centavos: "150000"
    // stands for 1500.00. The payee's name, the date and the remaining columns are the same for
    // every row, so a difference there points at the dialect and not at the arguments.
    return MontaCnab240({{1, 14, Inicio(lote, seq, "A")}, {15, 15, "0"}, {16, 17, "00"}, {18, 20, k.camara}, {21, 23, k.banco},
                         {24, 28, k.agencia}, {29, 29, " "}, {30, 41, k.conta}, {42, 42, k.digito}, {43, 43, " "},
                         {44, 73, kFavorecido}, {74, 89, Bl(16, QString::number(item))}, {90, 93, Esp(4)}, {94, 101, "12032026"},
                         {102, 104, "R$ "}, {105, 121, Esp(17)}, {122, 134, Zl(13, valor)}, {135, 135, "N"}, {136, 165, Esp(30)},
                         {166, 177, Esp(12)}, {178, 217, Esp(40)}, {218, 229, Esp(12)}, {230, 230, "0"}, {231, 240, Esp(10)}});
}

QString SegmentoB(int lote, int seq, const char* tipo, const QString& inscricao)
{
    // tipo is 1 for a person's CPF and 2 for a company's CNPJ. inscricao must already have 14
    // digits, since nothing pads it here.
    return MontaCnab240({{1, 14, Inicio(lote, seq, "B")}, {15, 17, Esp(3)}, {18, 18, tipo}, {19, 32, inscricao},
                         {33, 62, Bl(30, "AV. BRASIL 500")}, {63, 67, Esp(5)}, {68, 82, Esp(15)}, {83, 97, Bl(15, "CENTRO")},
                         {98, 117, Bl(20, "CAMPINAS")}, {118, 122, "13010"}, {123, 125, "100"}, {126, 127, "SP"}, {128, 240, Esp(113)}});
}

class HsbcCnab240 : public ::testing::Test {
protected:
    TDialetoHsbcCnab240 dialeto;
    TCenarioCnab240 c;

    HsbcCnab240()
    {
        // These end up in the columns built by Empresa() and in the bank name of the file header,
        // where BANCO is expected in capitals.
        c.Parametro.Define("IDENTIFICACAO_EMPRESA", "4321")
            .Define("NUMERO_CONTA_HSBC", "987654")
            .Define("DIGITO_CONTA_HSBC", "3")
            .Define("BANCO", "HSBC Bank Brasil S.A.");
    }
    // Every row starts as a payment to an account at bank 399. The returned row lets a test go on
    // with Define and replace these values, as the boleto of bank 237 does.
    TLinhaValores& Adiciona(const char* modalidade, const char* finalidade, const char* valor)
    {
        return c.Adiciona(modalidade, finalidade, valor)
            .Define("CODIGO_BANCO_FORNECEDOR", "399")
            .Define("CONTA_CORRENTE_HSBC", "556677")
            .Define("DIGITO_CONTA_CORRENTE_HSBC", "8");
    }
};

}  // namespace

TEST_F(HsbcCnab240, EveryBatchKindAgainstTheLayoutTables)
{
    // Paid late: 12.50 of fine and interest. The credit moves the amount to pay, 1500.00 (the
    // dialect says why not 1500.00 - 12.50); segment D splits it into 1500.00 - 12.50 = 1487.50 of
    // principal and the 12.50.
    Adiciona("01", "20", "1500.00").Define("DIAS_ATRASO", 5).Define("MULTA", "10.00").Define("VALOR_MORA", "2.50");
    // Same modalidade as the row before, so both share batch 1. The CPF arrives with its
    // punctuation and is expected as digits only, filled with zeros to 14: 00012345678909.
    Adiciona("01", "20", "200.00").Define("TIPO_PESSOA_FAVORECIDO", "F").Define("CNPJ_FAVORECIDO", "123.456.789-09");
    // From here on each row has a modalidade of its own and opens its own batch, 2 to 6 in this
    // order. The items are numbered 1001 to 1007 in the order added, so moving a row changes the
    // expected batches and items below.
    Adiciona("07", "20", "50.00");
    Adiciona("02", "20", "60.00");
    Adiciona("34", "20", "1500.00")
        .Define("DIAS_ATRASO", 5)
        .Define("MULTA", "10.00")
        .Define("VALOR_MORA", "2.50")
        .Define("CODIGO_PARAMETRO_PAG_INSS", "2100");
    // Nominal value traced from these amounts: 500.00 + 25.00 - 3.00 = 522.00.
    Adiciona("31", "20", "500.00")
        .Define("CODIGO_BANCO_FORNECEDOR", "237")
        .Define("DIGITO_CODIGO_BARRA", "7")
        .Define("FATOR_VENCIMENTO", "1234")
        .Define("CAMPO_LIVRE", "1090000012345678901234567")
        .Define("ABATIMENTO", "25.00")
        .Define("DESPESAS", "3.00");
    // Purpose 98 is there to show that the batch header still gets service 01. A document value of
    // zero leaves the ten value digits of the barcode at zero.
    Adiciona("30", "98", "300.00")
        .Define("VALOR_DOCUMENTO", "0")
        .Define("DIGITO_CODIGO_BARRA", "4")
        .Define("FATOR_VENCIMENTO", "1001")
        .Define("CAMPO_LIVRE", "0000001234567890123456717")
        .Define("DESPESAS", "3.00");

    const QStringList r = c.Registros(dialeto);
    EXPECT_EQ(VerificaRegistros(r, dialeto), QStringList());
    ConfereGolden(r, QStringLiteral("hsbc_lotes.REM"));
    // File header, a header and a trailer for each of the 6 batches, 13 details, file trailer: 27
    // records. The details are 4 in batch 1, 4 in batches 2 and 3 together, 3 in batch 4 and 1 in
    // each boleto batch. ASSERT ends the test here, before the records are picked out by position.
    ASSERT_EQ(r.size(), 1 + 12 + 13 + 1);

    EXPECT_EQ(r.first(), MontaCnab240(QList<TCampoTabela>{{1, 3, "399"}, {4, 7, "0000"}, {8, 8, "0"}, {9, 17, Esp(9)}} + Empresa()
                                      + QList<TCampoTabela>{{103, 132, Bl(30, "HSBC BANK BRASIL S.A.")}, {133, 142, Esp(10)},
                                                            {143, 143, "1"}, {144, 151, "10032026"}, {152, 157, "143005"},
                                                            {158, 163, "000015"}, {164, 166, "020"}, {167, 171, "01600"},
                                                            {172, 174, "CPG"}, {175, 177, "Y2K"}, {178, 240, Esp(63)}}));
    EXPECT_EQ(RegistroLote(r, 1, u'1'), HeaderLote(1, "20", "01"));
    // A and B of a row, then the next row: 1, 2, 3, 4.
    EXPECT_EQ(Detalhe(r, 1, 1), SegmentoA(1, 1, ContaA(), 1001, "150000"));
    EXPECT_EQ(Detalhe(r, 1, 2), SegmentoB(1, 2, "2", "98765432000110"));
    EXPECT_EQ(Detalhe(r, 1, 3), SegmentoA(1, 3, ContaA(), 1002, "20000"));
    EXPECT_EQ(Detalhe(r, 1, 4), SegmentoB(1, 4, "1", "00012345678909"));
    // 1500.00 + 200.00 = 1700.00; the four details plus header and trailer make 6 records.
    EXPECT_EQ(RegistroLote(r, 1, u'5'), TrailerLote(1, "000006", "170000", false));

    // For modalidade 07 segment A shows no real account: agency zeros, twelve ones and digit 1,
    // although the row has account 556677.
    ContaA ted;
    ted.agencia = Zer(5);
    ted.conta = QString(12, u'1');
    ted.digito = QStringLiteral("1");
    EXPECT_EQ(Detalhe(r, 2, 1), SegmentoA(2, 1, ted, 1003, "5000"));
    // Modalidade 02 clears account and digit but keeps the agency 04321, which is why agencia
    // isn't touched here.
    ContaA cheque;
    cheque.conta = Zer(12);
    cheque.digito = QStringLiteral("0");
    EXPECT_EQ(Detalhe(r, 3, 1), SegmentoA(3, 1, cheque, 1004, "6000"));

    // INSS: A, B and D with their own numbers; D shows the principal and the additions.
    ContaA inss = cheque;
    // Starts from a copy of the cheque's cleared account and clears the agency too.
    inss.agencia = Zer(5);
    EXPECT_EQ(Detalhe(r, 4, 1), SegmentoA(4, 1, inss, 1005, "150000"));
    EXPECT_EQ(Detalhe(r, 4, 2), SegmentoB(4, 2, "2", "98765432000110"));
    EXPECT_EQ(Detalhe(r, 4, 3), MontaCnab240({{1, 14, Inicio(4, 3, "D")}, {15, 39, Esp(25)}, {40, 53, "98765432000110"},
                                              {54, 57, "2100"}, {58, 63, "032026"}, {64, 78, Zl(15, "148750")}, {79, 93, Zer(15)},
                                              {94, 108, Zl(15, "1250")}, {109, 240, Esp(132)}}));
    // The total repeats the 1500.00 of segment A; the principal and additions in D are a breakdown
    // of it and aren't summed again.
    EXPECT_EQ(RegistroLote(r, 4, u'5'), TrailerLote(4, "000005", "150000", false));

    // Boletos: service "01" in the batch header whatever the purpose; deductions or additions.
    const auto segmentoJ = [&](int lote, const QString& barras, const QString& nominal, const QString& deducoes,
                               const QString& acrescimos, const QString& valor, int item) {
        // The number within the batch is fixed at 1 because each boleto batch here holds a single
        // J record.
        return MontaCnab240({{1, 14, Inicio(lote, 1, "J")}, {15, 15, "0"}, {16, 17, "00"}, {18, 61, barras}, {62, 91, kFavorecido},
                             {92, 99, "20032026"}, {100, 101, Esp(2)}, {102, 114, Zl(13, nominal)}, {115, 116, Esp(2)},
                             {117, 129, Zl(13, deducoes)}, {130, 131, Esp(2)}, {132, 144, Zl(13, acrescimos)}, {145, 152, "12032026"},
                             {153, 154, Esp(2)}, {155, 167, Zl(13, valor)}, {168, 169, Esp(2)}, {170, 182, Zer(13)},
                             {183, 202, Bl(20, QString::number(item))}, {203, 222, Esp(20)}, {223, 224, Esp(2)}, {225, 225, "N"},
                             {226, 240, Esp(15)}});
    };
    EXPECT_EQ(RegistroLote(r, 5, u'1'), HeaderLote(5, "01", "31"));
    // The 44 barcode digits are bank 237, currency 9, check digit 7, due factor 1234, value
    // 0000050000 and the 25 digits of CAMPO_LIVRE. With a deduction of 25.00 the additions column
    // is expected as zero; the 3.00 of DESPESAS shows only in the nominal value.
    EXPECT_EQ(Detalhe(r, 5, 1), segmentoJ(5, "23797123400000500001090000012345678901234567", "52200", "2500", "0", "50000", 1006));
    EXPECT_EQ(RegistroLote(r, 5, u'5'), TrailerLote(5, "000003", "50000", true));
    EXPECT_EQ(RegistroLote(r, 6, u'1'), HeaderLote(6, "01", "30"));
    // Without document value the barcode shows none, and the J still pays the 300.00.
    EXPECT_EQ(Detalhe(r, 6, 1), segmentoJ(6, "39994100100000000000000001234567890123456717", "29700", "0", "300", "30000", 1007));
    // 6 batches and 27 records, the file header and this trailer included.
    EXPECT_EQ(r.last(), MontaCnab240({{1, 3, "399"}, {4, 7, "9999"}, {8, 8, "9"}, {9, 17, Esp(9)}, {18, 23, "000006"},
                                      {24, 29, "000027"}, {30, 240, Esp(211)}}));
}

TEST_F(HsbcCnab240, ABarcodeWithoutItsCheckDigitStopsTheWriting)
{
    // Only the check digit is missing; the due factor and the 25 digits of CAMPO_LIVRE are filled
    // in, so the error can come from nothing else in the barcode.
    Adiciona("31", "20", "10.00").Define("DIGITO_CODIGO_BARRA", "").Define("FATOR_VENCIMENTO", "1234").Define("CAMPO_LIVRE", QString(25, u'1'));
    QStringList r;
    // Caught by hand instead of with EXPECT_THROW because the text matters: it must name the item,
    // 1001 for the first row, and the position of the gap, 5 to 5. If Grava returns normally, FAIL
    // records the failure and leaves the test.
    try {
        c.Grava(dialeto, r);
        FAIL() << "gravou um código de barras de 43 posições";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains("código de barras do item 1001")) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains("5 a 5")) << e.Message.toStdString();
    }
}

TEST_F(HsbcCnab240, ValidationMessages)
{
    const char* conta = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";
    // valores replaces columns of an otherwise valid row, so each case breaks only what it lists.
    // An empty mensagens means the row must be accepted.
    struct Caso {
        const char* modalidade;
        const char* finalidade;
        std::vector<std::pair<const char*, const char*>> valores;
        QStringList mensagens;
    } casos[] = {
        {" ", "20", {}, {"Modalidade de pagamento inválida ou não preenchida!"}},
        {"03", "20", {{"CODIGO_BANCO_FORNECEDOR", " "}}, {"Código banco fornecedor incorreto!"}},
        {"01", "20", {{"CONTA_CORRENTE", " "}}, {conta}},
        {"01", "20", {{"CONTA_CORRENTE", " "}, {"CODIGO_BANCO_FORNECEDOR", "341"}}, {}},  // another bank's account is not checked
        {"03", "20", {{"DIGITO_CONTA_CORRENTE", ""}, {"CODIGO_BANCO_FORNECEDOR", "341"}}, {conta}},
        {"02", "20", {{"CODIGO_AGENCIA_FORNECEDOR", " "}}, {"Verifique a Agencia e dígito da Agência!"}},
        {"30", "20", {{"CARTEIRA", " "}, {"NOSSO_NUMERO", "1"}},
         {"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!"}},
        {"31", "20", {{"CARTEIRA", "1"}, {"NOSSO_NUMERO", " "}},
         {"O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"}},
        {"31", "50", {{"CARTEIRA", "1"}, {"NOSSO_NUMERO", " "}}, {}},
        {"34", "", {}, {"\"Tipo de Serviço\" inválido ou não preenchido!"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.modalidade) + "/" + k.finalidade);
        // The rows pile up in the scenario, but Inconsistencias receives only the one just added,
        // so the cases don't affect each other's messages.
        TLinhaValores& l = Adiciona(k.modalidade, k.finalidade, "10.00");
        for (const auto& [coluna, valor] : k.valores)
            l.Define(coluna, QString::fromUtf8(valor));
        // The whole list is compared: an extra message fails the case just as a missing one does.
        EXPECT_EQ(dialeto.Inconsistencias(c.Contexto, l), k.mensagens);
    }
}

TEST_F(HsbcCnab240, DailyDiscountWithoutRebate)
{
    // Without a rebate the daily discount counts the days from today to the due date.
    TLinhaValores& l = Adiciona("31", "20", "100.00");
    l.Define("DESCONTO_DIARIO", "1.00").Define("DATA_VENCIMENTO_ORIGINAL", QDate(2026, 3, 13));
    // Today is 10/03/2026 in the scenario, the date seen in the file header, and the title falls
    // due on 13/03: 3 days at 1.00 give 3.00.
    EXPECT_EQ(dialeto.Valores(c.Contexto, l).Deducoes, Currency::Parse("3.00"));
}

TEST_F(HsbcCnab240, ThePayeesCepStoredWithOrWithoutItsHyphen)
{
    // The eight digits of the CEP whichever way it is stored: 13010 and 100.
    Adiciona("01", "20", "10.00").Define("CEP_FORNECEDOR", "13010100");
    Adiciona("01", "20", "20.00").Define("CEP_FORNECEDOR", "13010-100");
    const QStringList b = Segmentos(c.Registros(dialeto), "B");
    // Stops here if a B record is missing, since otherwise the loop below could pass without
    // checking both rows.
    ASSERT_EQ(b.size(), 2);
    for (const QString& l : b)
        EXPECT_EQ(Pos(l, 118, 125), "13010100");
}

TEST(SegmentoADataCnab240, ThePaymentsDateNeverAnEarlierDueDate)
{
    // A title that fell due on 05/03 goes in the payment of 12/03: segment A asks the bank to pay
    // on 12/03, a date the file can be sent for, in both layouts that took the due date there.
    const TDialetoHsbcCnab240 hsbc;
    const TDialetoRealCnab240 real;
    // The casts give both pointers one type, without which the braces have no common element type
    // to loop over.
    for (const TDialetoCnab240* dialeto : {static_cast<const TDialetoCnab240*>(&hsbc), static_cast<const TDialetoCnab240*>(&real)}) {
        SCOPED_TRACE(dialeto->NomeLeiaute().toStdString());
        // A new scenario for each dialect, so each file has exactly one row and one segment A.
        TCenarioCnab240 c;
        // The due date is moved in all three columns that hold it, with and without formatting, so
        // a dialect reading any of them would put 05/03 in the record and be caught.
        c.Adiciona("01", "20", "100.00")
            .Define("DATA_VENCIMENTO_SEM_FORMATO", QDate(2026, 3, 5))
            .Define("DATA_VENCIMENTO_ORIGINAL", QDate(2026, 3, 5))
            .Define("DATA_VENCIMENTO", "05032026");
        const QStringList a = Segmentos(c.Registros(*dialeto), "A");
        ASSERT_EQ(a.size(), 1);
        EXPECT_EQ(Pos(a.first(), 94, 101), "12032026");
    }
}
