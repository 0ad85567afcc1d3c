// Unibanco 320-position file of the demo payment (one item of every variant): golden file decoded
// against the layout table written here, the control number, every check of the writer.
#include "RemessaTestSupport.h"

#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/U_GeraPagamentoEletronicoUnibanco.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/remittance/U_RemessaPagamento.h"
#include "platform/core/Exception.h"

namespace {

// Counterpart of the Safra path: the file number in the name is the payment opened by the golden
// test, 402.
QString golden() { return QStringLiteral(KORVU_TEST_DATA_DIR "/UNIBANCO_PAGAMENTO_402.REM"); }

const QString kConta = QStringLiteral("01234567890");  // paying agency 0123, account 456789, digit 0
// Exactly thirty characters, the width of the company name field, so it goes into the records
// without padding.
const QString kEmpresa = QStringLiteral("KORVU DEMONSTRACAO INDUSTRIA E");

// A type "2" record: the paying account, the variant's positions 13-314, the record number.
QString tipo2(std::initializer_list<TCampoEsperado> corpo, const QString& registro)
{
    // The body must start at 13 and end at 314: the record type and the paying account fill 1-12
    // here, and the record number is added at 315.
    QList<TCampoEsperado> campos{{1, 1, "2"}, {2, 11, kConta}};
    for (const TCampoEsperado& c : corpo)
        campos << c;
    campos << TCampoEsperado{315, 6, registro};
    // The width is 320 here, against Safra's 400; the field entries work the same way, with
    // positions counted from 1.
    return MontaRegistro(320, campos);
}

// The general check digit of a boleto barcode (modulo 11, weights 2 to 9 from the right).
int digitoCodigoBarras(const QString& barras)
{
    // Drops the fifth digit, the check digit itself, leaving 43 digits to weigh.
    const QString semDigito = barras.left(4) + barras.mid(5);
    int soma = 0, peso = 2;
    // Runs from the right because the weights start there. For the demo's Itaú barcode the sum is
    // 861.
    for (int i = int(semDigito.size()) - 1; i >= 0; --i) {
        soma += semDigito[i].digitValue() * peso;
        // The weights go 2, 3, ... 9 and then start again at 2.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    // A single digit is needed, so results of 10 and 11 become 1. For the sum 861 the remainder is
    // 3 and the digit 11 - 3 = 8, the fifth digit of the expected barcode.
    return d == 0 || d == 10 || d == 11 ? 1 : d;
}

// Header, nine details, one for each variant, and trailer. In the type "2" records the control
// number at 263-280 repeats the payee data and the amount at 55-67 in computed form, so changing
// either in a row means working it out again: for "01", 023723450000098765 + 120000 =
// 023723450000218765.
QStringList arquivoEsperado()
{
    QStringList l;
    // The paying account appears whole at 26-36, as it does at 2-12 of the details; the file date
    // at 85 is the test clock's, not the payment date.
    l << MontaRegistro(320, {
        {1, 1, "0"},
        {2, 1, "1"},
        {3, 7, "REMESSA"},
        {10, 2, "08"},
        {12, 14, "CONTAS A PAGAR"},
        {26, 11, kConta},
        {37, 30, kEmpresa},
        {67, 18, B(18, "409UNIBANCO")},
        {85, 6, "151226"},                        // today (test clock)
        {91, 224, S(224)},
        {315, 6, "000001"},
    });
    // 01: credit at Bradesco. Control number (0237 2345 0000098765 + 120000) x 1.
    l << tipo2({{13, 17, S(17)}, {30, 3, "907"}, {33, 4, "0237"}, {37, 4, "2345"}, {41, 10, "0000098765"},
                {51, 4, "4011"}, {55, 13, "0000000120000"}, {68, 15, Z(15, "4011")}, {83, 6, "151226"}, {89, 6, "181226"},
                {95, 30, B(30, "GRAFICA AURORA LTDA")}, {125, 30, B(30, "RUA BOA VISTA 254")}, {155, 15, B(15, "SAO PAULO")},
                {170, 2, "SP"}, {172, 5, "01014"}, {177, 20, S(20)}, {197, 20, "AGENCIA BANCO BRADES"}, {217, 3, "000"},
                {220, 15, B(15, "NF 8861")}, {235, 2, "14"}, {237, 11, S(11)}, {248, 11, N(11)}, {259, 2, "01"},
                {261, 1, "0"}, {262, 1, " "}, {263, 18, "023723450000218765"}, {281, 2, "02"}, {283, 14, "58719346000124"},
                {297, 10, S(10)}, {307, 5, "01014"}, {312, 1, " "}, {313, 1, "6"}, {314, 1, "4"}},
               "000002");
    // 02: TED (compensation 7, purpose 1). (040909870000123450 + 64000) x 7 = 286369090001312150.
    l << tipo2({{13, 20, S(20)}, {33, 4, "0409"}, {37, 4, "0987"}, {41, 10, "0000123450"}, {51, 4, "4071"},
                {55, 13, "0000000064000"}, {68, 15, Z(15, "4012")}, {83, 6, "151226"}, {89, 6, "181226"},
                {95, 30, B(30, "EMBALAGENS CRUZEIRO LTDA")}, {125, 95, S(95)}, {220, 15, B(15, "NF 4410")}, {235, 2, "14"},
                {237, 11, S(11)}, {248, 11, N(11)}, {259, 2, "01"}, {261, 1, "0"}, {262, 1, " "},
                {263, 18, "286369090001312150"}, {281, 2, "02"}, {283, 14, "27605481000115"}, {297, 10, S(10)},
                {307, 5, "00610"}, {312, 2, S(2)}, {314, 1, "3"}},
               "000003");
    // 03: purchase order "OC-2026/0457" by its digits; payee bank 409, by TED (compensation 7: no
    // bank takes the DOC's 5 since 2024). (…123450 + 38550) x 7.
    l << tipo2({{13, 20, S(20)}, {33, 4, "0409"}, {37, 4, "0987"}, {41, 10, "0000123450"}, {51, 4, "4070"},
                {55, 13, "0000000038550"}, {68, 15, Z(15, "4013")}, {83, 6, "151226"}, {89, 6, "181226"},
                {95, 30, B(30, "EMBALAGENS CRUZEIRO LTDA")}, {125, 95, S(95)}, {220, 15, "000000020260457"}, {235, 2, "14"},
                {237, 5, "77445"}, {242, 6, "181226"}, {248, 11, N(11)}, {259, 2, "01"}, {261, 2, S(2)},
                {263, 18, "286369090001134000"}, {281, 20, Z(20, "4013")}, {301, 13, S(13)}, {314, 1, "3"}},
               "000004");
    // 04: payment order at agency 0456; a natural person.
    l << tipo2({{13, 17, S(17)}, {30, 3, "907"}, {33, 4, "0409"}, {37, 4, "0456"}, {41, 10, N(10)}, {51, 4, "4011"},
                {55, 13, "0000000042000"}, {68, 15, Z(15, "4014")}, {83, 6, "151226"}, {89, 6, "181226"},
                {95, 30, B(30, "CARLOS EDUARDO NUNES")}, {125, 30, B(30, "RUA BOA VISTA 254")}, {155, 15, B(15, "SAO PAULO")},
                {170, 2, "SP"}, {172, 5, "01014"}, {177, 43, S(43)}, {220, 15, B(15, "RPA 2026/90")}, {235, 2, "14"},
                {237, 11, S(11)}, {248, 11, N(11)}, {259, 2, "01"}, {261, 2, S(2)}, {263, 18, "040904560000042000"},
                {281, 2, "01"}, {283, 14, "00031824657080"}, {297, 18, S(18)}},
               "000005");
    // 05: 150.00 of a gross revenue of 10000.00 is 1.50 %.
    l << tipo2({{13, 20, S(20)}, {33, 13, "0000001000000"}, {46, 5, "00150"}, {51, 4, "4011"}, {55, 13, "0000000015000"},
                {68, 1, "2"}, {69, 14, "11222333000181"}, {83, 6, "151226"}, {89, 6, "181226"}, {95, 30, kEmpresa},
                {125, 4, "6106"}, {129, 8, "00002026"}, {137, 13, "0000000015000"}, {150, 13, N(13)}, {163, 13, N(13)},
                {176, 59, S(59)}, {235, 2, "14"}, {237, 1, "1"}, {238, 10, S(10)}, {248, 11, "00000004015"},
                {259, 2, "01"}, {261, 2, S(2)}, {263, 18, "000000000000015000"}, {281, 34, S(34)}},
               "000006");
    // 06: reference number; taxpayer type "1" is written "2". (123456789012345670 + 248000) x 1.
    l << tipo2({{13, 20, S(20)}, {33, 17, "12345678901234567"}, {50, 1, " "}, {51, 4, "4011"}, {55, 13, "0000000248000"},
                {68, 1, "2"}, {69, 14, "11222333000181"}, {83, 6, "151226"}, {89, 6, "181226"}, {95, 30, kEmpresa},
                {125, 4, "2089"}, {129, 8, "00002026"}, {137, 13, "0000000248000"}, {150, 13, N(13)}, {163, 13, N(13)},
                {176, 59, S(59)}, {235, 2, "14"}, {237, 1, "1"}, {238, 2, S(2)}, {240, 8, "20261218"},
                {248, 11, "00000004016"}, {259, 2, "01"}, {261, 2, S(2)}, {263, 18, "123456789012593670"}, {281, 34, S(34)}},
               "000007");
    // 07: three days late: fine 12.00 and interest 1.50 as additions of the 913.50 paid.
    l << tipo2({{13, 38, S(38)}, {51, 4, "4011"}, {55, 13, "0000000091350"}, {68, 1, "1"}, {69, 14, "11222333000181"},
                {83, 6, "151226"}, {89, 6, "181226"}, {95, 30, kEmpresa}, {125, 4, "2100"}, {129, 6, "002026"},
                {135, 13, "0000000091350"}, {148, 13, N(13)}, {161, 13, "0000000001350"}, {174, 61, S(61)}, {235, 2, "14"},
                {237, 1, "2"}, {238, 10, S(10)}, {248, 11, "00000004017"}, {259, 2, "01"}, {261, 2, S(2)},
                {263, 18, "000000000000091350"}, {281, 34, S(34)}},
               "000008");
    // 30: a Unibanco boleto, record type "1", the paying account three times.
    l << MontaRegistro(320, {
        {1, 1, "1"}, {2, 11, kConta}, {13, 11, kConta}, {24, 11, kConta}, {35, 2, "01"}, {37, 7, S(7)},
        {44, 25, Z(25, "4018")}, {69, 2, "14"}, {71, 2, "01"}, {73, 11, "00012345678"}, {84, 6, "181226"},
        {90, 13, "0000000078000"}, {103, 13, N(13)}, {116, 13, N(13)}, {129, 13, N(13)}, {142, 13, "0000000078000"},
        {155, 13, N(13)}, {168, 147, S(147)}, {315, 6, "000009"},
    });
    // 31: Itaú boleto; 125-168 is its barcode. (0341 + 14 zeros + 32000) x 1.
    l << tipo2({{13, 20, S(20)}, {33, 4, "0341"}, {37, 14, S(14)}, {51, 4, "4011"}, {55, 13, "0000000032000"},
                {68, 15, Z(15, "4019")}, {83, 6, "151226"}, {89, 6, "181226"}, {95, 30, B(30, "ANA BEATRIZ FIGUEIREDO")},
                {125, 3, "341"}, {128, 1, "9"}, {129, 1, "8"}, {130, 4, "1664"}, {134, 10, "0000032000"},
                {144, 25, "1098765432181572456786000"}, {169, 28, S(28)}, {197, 20, B(20, "87654321")}, {217, 3, S(3)},
                {220, 15, B(15, "NF 2026-118")}, {235, 2, "14"}, {237, 5, S(5)}, {242, 6, "181226"}, {248, 11, N(11)},
                {259, 2, "01"}, {261, 2, S(2)}, {263, 18, "034100000000032000"}, {281, 5, "01572"}, {286, 15, Z(15, "45678")},
                {301, 14, S(14)}},
               "000010");
    // Two different counts: nine details at 2-7 and eleven records, header and trailer included,
    // at 21-26. The second equals the trailer's own record number. The total takes in the type "1"
    // boleto too, 780.00 of the 7289.00.
    l << MontaRegistro(320, {
        {1, 1, "9"},
        {2, 6, "000009"},
        {8, 13, "0000000728900"},                 // the nine amounts paid
        {21, 6, "000011"},
        {27, 288, S(288)},
        {315, 6, "000011"},
    });
    return l;
}

// Takes its helpers from the same base as the Safra suite, so both run on the same demo data and
// clock.
class UnibancoTest : public RemessaTest {};

// Follows the Safra golden test: the stored file must equal the table above and the written file
// must equal the stored one, so that neither the writer nor a refreshed fixture vouches for
// itself.
TEST_F(UnibancoTest, GoldenFileOfThePaymentWithEveryVariant)
{
    Abre(402);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoUnibanco));
    const QByteArray escrito = LeArquivo(Caminho(QStringLiteral("PG151200.REM")));
    // Before the reading below, for a refreshed golden file to take part in the comparisons.
    AtualizaGolden(golden(), escrito);
    const QByteArray fixture = LeArquivo(golden());
    ASSERT_FALSE(fixture.isEmpty());
    const QStringList esperado = arquivoEsperado();
    EXPECT_EQ(fixture, ComCrLf(esperado));
    EXPECT_EQ(escrito, fixture);
    // The barcode of the "31" record is a sound one: its check digit follows from the rest.
    const QString barras = TCampoArquivo::Posicoes(125, 168).Em(esperado[9]);
    // Guards the table itself: digits mistyped in the expected barcode would otherwise be caught
    // only by comparison with the writer. Index 4 is the fifth digit, where the check digit
    // stands.
    EXPECT_EQ(digitoCodigoBarras(barras), barras.mid(4, 1).toInt());
    // The two counters add up to the eleven records, 2 + 9, which is also the value expected of
    // QuantidadeDetalhes below; in the Safra test that variable leaves header and trailer out.
    EXPECT_EQ(senha->QuantidadeRegistrosLote, 2);
    EXPECT_EQ(senha->QuantidadeRegistrosArquivo, 9);
    EXPECT_EQ(QuantidadeDetalhes, 11);
    EXPECT_EQ(senha->ValorTotalGerado, Currency::Parse(QStringLiteral("7289.00")));
    // The sum of the records written must match the payment's own total, so an item left out of
    // the file would show here.
    EXPECT_EQ(senha->ValorTotalPagamento, senha->ValorTotalGerado);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO || NOME_ARQUIVO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 402")),
              "EPG151200");
    // The layout's reader must accept the golden file; the tampering test at the end shows that
    // the same check can also fail.
    EXPECT_TRUE(VerificaArquivoRemessa(fixture, LeiauteUnibancoRemessa()).isEmpty());
}

// The number is (payee data + amount in cents) x compensation code, cut to its last eighteen
// digits. For the first case, 40912340000056789 + 10000 = 40912340000066789, times 7 =
// 286386380000467523. A double holds about sixteen digits, so the calculation has to be done in
// integers; the largest case, just over 9 x 10^18, still fits a signed 64-bit one.
TEST_F(UnibancoTest, ControlNumberIsExactAndKeepsTheRightmostEighteenDigits)
{
    struct Caso {
        const char* dados;
        const char* valor;
        const char* tipo;
        const char* esperado;
    };
    // The last two rows go past eighteen digits: 9000089999999999982 loses its leading 9 and keeps
    // the zeros that follow. Empty payee data gives zeros whatever the amount.
    const Caso casos[] = {
        {"040912340000056789", "0000000010000", "7", "286386380000467523"},
        {"040912340000056789", "0000000010000", "0", "000000000000000000"},   // no compensation: multiplier 0
        {"", "0000000010000", "7", "000000000000000000"},                     // no payee data
        {"000000000000000000", "0000000015000", "1", "000000000000015000"},
        // 9 x (10^18 - 1) = 8999999999999999991, and with the widest amount
        // 9 x (999999999999999999 + 9999999999999) = 9000089999999999982: 19 digits, 18 kept.
        {"999999999999999999", "0000000000000", "9", "999999999999999991"},
        {"999999999999999999", "9999999999999", "9", "000089999999999982"},
    };
    // All three inputs are printed on failure, since cases share the same data or amount.
    for (const Caso& c : casos)
        EXPECT_EQ(NumeroControleUnibanco(QString::fromLatin1(c.dados), QString::fromLatin1(c.valor), QString::fromLatin1(c.tipo)),
                  QString::fromLatin1(c.esperado))
            << c.dados << " " << c.valor << " " << c.tipo;
    // A letter among the payee digits has to raise an exception: a number made from part of the
    // data would look valid in the file.
    EXPECT_THROW(NumeroControleUnibanco(QStringLiteral("04091234000005678X"), QStringLiteral("1"), QStringLiteral("7")), Exception);
}

// Calls the check directly with hand-made rows, without a database or a job. A row gives just the
// columns its case needs, so an absent column stands for an empty one.
TEST_F(UnibancoTest, EveryCheckOfTheWriterWithItsMessage)
{
    // Kept with its %1 open: arg() returns a new string, so the cases for "02" and "04" can both
    // fill in their own description.
    const QString bancoMsg = QStringLiteral("Para esta modalidade %1 o banco do favorecido deve ser 409-Unibanco!");
    struct Caso {
        // A case without messages, the empty list, is as much a check as the others: it shows what
        // must be let through.
        TLinhaValores linha;
        QStringList mensagens;
    };
    // Several rows break more than one rule at once, to show that checking goes on: "31" with
    // nothing but its NOSSO_NUMERO gives five messages. A "." counts as not filled in for the
    // purchase order and for the NOSSO_NUMERO. In the "12A45" case the message quotes bank, agency
    // and account already joined, 0409 + 0987 + 0000012A45.
    const Caso casos[] = {
        {{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "02"}, {"DESCRICAO_MODALIDADE", "02 - DOC/TED"}, {"CODIGO_BANCO_FORNECEDOR", 237},
          {"CODIGO_COMPENSACAO", "3"}, {"CONTA_CORRENTE", "123"}},
         {bancoMsg.arg("02 - DOC/TED"),
          QStringLiteral("Para esta modalidade 02 - DOC/TED deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!")}},
        {{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "03"}, {"DESCRICAO_MODALIDADE", "03 - OC"}, {"CODIGO_BANCO_FORNECEDOR", 409},
          {"NUMERO_TITULO_BANCO", "."}, {"CODIGO_COMPENSACAO", "5"}},
         {QStringLiteral("É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!")}},
        {{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "04"}, {"DESCRICAO_MODALIDADE", "04 - OP"}, {"CODIGO_BANCO_FORNECEDOR", 341}},
         {bancoMsg.arg("04 - OP")}},
        {{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "30"}, {"NOSSO_NUMERO", "."}},
         {QStringLiteral("É necessário informar o \"Nosso Número\" na modalidade de pagamento!"),
          QStringLiteral("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!")}},
        {{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "30"}, {"NOSSO_NUMERO", "123"}, {"CAMPO_LIVRE", "5123456789012345678901234"}},
         {QStringLiteral("Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!")}},
        {{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "31"}, {"NOSSO_NUMERO", "123"}},
         {QStringLiteral("É necessário informar o \"Código Banco Favorecido\" na modalidade de pagamento!"),
          QStringLiteral("É necessário informar o \"Dígito do Código de Barra\" na modalidade de pagamento!"),
          QStringLiteral("É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!"),
          QStringLiteral("É necessário informar o \"Campo Livre\" na modalidade de pagamento!"),
          QStringLiteral("É necessário informar o \"Valor Documento\" na modalidade de pagamento!")}},
        // A DARF Simples without revenue is refused by the check every writer shares, not here.
        {{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "05"}, {"SEQUENCIAL_TITULO_PAGAR", 4015}, {"NUMERO_TITULO", "DARF 11/2026"},
          {"VALOR_RECEITA_BRUTA_ACUMULADA", 0}},
         {}},
        {{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "41"}},
         {QStringLiteral("Modalidade de pagamento \"41\" não tem registro no leiaute Unibanco!")}},
        {{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "02"}, {"DESCRICAO_MODALIDADE", "02 - TED"}, {"CODIGO_BANCO_FORNECEDOR", 409},
          {"CODIGO_AGENCIA_FORNECEDOR", "987"}, {"CONTA_CORRENTE", "12A45"}, {"CODIGO_COMPENSACAO", "7"}},
         {QStringLiteral("Os dados do favorecido do número de controle (\"040909870000012A45\": banco, agência e conta, ou a"
                         " referência do tributo) devem ter somente números!")}},
        {{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "01"}, {"CODIGO_COMPENSACAO", "X"}},
         {QStringLiteral("A câmara de compensação \"X\" deve ser numérica!")}},
        // Transfers pass the payee checks, not the modality ones.
        {{{"TIPO", "T"}, {"MODALIDADE_PAGAMENTO", "02"}, {"CODIGO_BANCO_FORNECEDOR", 237}, {"CODIGO_COMPENSACAO", "7"}}, {}},
        {{{"TIPO", "T"}, {"MODALIDADE_PAGAMENTO", " "}}, {QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")}},
    };
    // Whole lists are compared, so a missing message, an extra one or a changed order fails.
    for (const Caso& c : casos)
        EXPECT_EQ(InconsistenciasUnibanco(c.linha), c.mensagens) << c.linha.Texto("MODALIDADE_PAGAMENTO").toStdString();
}

// Complements the DARF Simples row of the previous test, which this layout's check lets pass:
// through the whole job the shared check refuses it.
TEST_F(UnibancoTest, TaxWithoutGrossRevenueIsLoggedNamingThePayableAndNothingIsWritten)
{
    // Null here, zero in the direct check above: both mean that no revenue was given, and the
    // percentage would have nothing to divide by.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET VALOR_RECEITA_BRUTA_ACUMULADA = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 4015"));
    Abre(402);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoUnibanco));
    // A single entry: the other eight items are valid, yet no file is made for them either.
    EXPECT_EQ(Log(), QStringList{QStringLiteral("4015|Informe a receita bruta acumulada do DARF Simples do título DARF SIMPLES 11/2026"
                                                " na modalidade de pagamento: sem ela o percentual sobre a receita não pode ser calculado!")});
    EXPECT_TRUE(ArquivosSaida().isEmpty());
}

// Two ways of refusing are covered: the barcode is caught by the checks, with a log entry and a
// false result, while the long year gets past them and stops the writing with an exception.
TEST_F(UnibancoTest, FieldTooLongStopsTheWritingWithoutAFileOrRegistration)
{
    // A free field of 26 characters makes no barcode: refused before anything is written.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CAMPO_LIVRE = '10987654321815724567860001'"
                           " WHERE ID_TITULO_PAGAR_MODALIDADE = 4019"));
    Abre(402);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoUnibanco));
    // The filter matches the end of the message and leaves the barcode out. With 26 characters of
    // free field the parts give 3 + 1 + 1 + 4 + 10 + 26 = 45 digits, one too many.
    EXPECT_EQ(Log().filter(QStringLiteral("montado das suas partes, deve ter 44 dígitos!")).size(), 1) << Log().join('\n').toStdString();
    EXPECT_TRUE(ArquivosSaida().isEmpty());
    // A year of nine digits in the eight of 129-136: the number is refused, never cut.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CAMPO_LIVRE = '1098765432181572456786000' WHERE ID_TITULO_PAGAR_MODALIDADE = 4019;"
                           "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET EXERCICIO = '202612345' WHERE ID_TITULO_PAGAR_MODALIDADE = 4016"));
    // The payment is opened again after the update. That update also puts the free field of 4019
    // back, otherwise the job would stop at the barcode and never reach the year.
    Abre(402);
    // A try block instead of EXPECT_THROW, because the message is examined too: it has to name the
    // positions and the field.
    try {
        Executa(GeraPagamentoEletronicoUnibanco);
        // Reached only if nothing was thrown; without this line a job that finished normally would
        // pass unnoticed.
        ADD_FAILURE() << "the job must stop";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("posições 129 a 136 (exercício)"))) << e.Message.toStdString();
    }
    EXPECT_TRUE(ArquivosSaida().isEmpty());
    // After both attempts the payment is still in status A, so it can be corrected and sent again.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 402")), "A");
}

// One detail of the given columns, on the demo's paying account.
QString detalhe(const TLinhaValores& item)
{
    // These three columns join into the same eleven digits as kConta.
    const TLinhaValores parametro{{"CODIGO_AGENCIA", "0123"}, {"NUMERO_CONTA", "456789"}, {"DIGITO_CONTA", "0"}};
    const QDate dia(2026, 12, 18);
    // The same day is used for every date and the amounts are worked out from the same row first,
    // so a test controls lateness through DIAS_ATRASO alone.
    return RegistroDetalheUnibanco(item, parametro, dia, dia, ValoresItemUnibanco(item, dia, dia), 2);
}

TEST_F(UnibancoTest, VariantFieldsThatDependOnTheRow)
{
    // No agency name is given, which is why 197-216 later holds just the word "AGENCIA " and
    // blanks; in the golden file the name follows it and is cut at twenty characters.
    TLinhaValores conta{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "01"}, {"VALOR_BRUTO", 100.00}, {"CODIGO_BANCO_FORNECEDOR", "409"},
                        {"CODIGO_AGENCIA_FORNECEDOR", "1234"}, {"CONTA_CORRENTE", "56789"}, {"DIGITO_CONTA_CORRENTE", "1"},
                        {"CODIGO_COMPENSACAO", "7"}};
    QString r = detalhe(conta);
    EXPECT_EQ(TCampoArquivo::Posicoes(41, 50).Em(r), "0000056789");
    // mid() counts from 0, so index 313 is position 314, the place of the account's check digit.
    EXPECT_EQ(r.mid(313, 1), "1");
    EXPECT_EQ(TCampoArquivo::Posicoes(197, 216).Em(r), B(20, "AGENCIA "));
    conta.Define("DIGITO_CONTA_CORRENTE", "10");
    r = detalhe(conta);
    // A check digit of two characters does not fit the single position 314. Its first character
    // joins the end of the account, 56789 and 1 giving 567891, and the second, 0, goes to 314.
    EXPECT_EQ(TCampoArquivo::Posicoes(41, 50).Em(r), "0000567891");
    EXPECT_EQ(r.mid(313, 1), "0");

    TLinhaValores doc{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "02"}, {"VALOR_BRUTO", 100.00}, {"CODIGO_BANCO_FORNECEDOR", "409"},
                      {"CODIGO_AGENCIA_FORNECEDOR", "1234"}, {"CONTA_CORRENTE", "56789"}, {"CODIGO_COMPENSACAO", "7"},
                      {"FINALIDADE_DOC", "3"}};
    r = detalhe(doc);
    // The last digit at 307-311 depends on FINALIDADE_DOC: the golden row ends in 0 and purpose
    // "3" ends in 7. An unlisted purpose such as "9" leaves the five positions blank.
    EXPECT_EQ(TCampoArquivo::Posicoes(307, 311).Em(r), "00617");
    // Same payee data, amount and compensation as the first case of the control number test, this
    // time put together from the row's columns.
    EXPECT_EQ(Unibanco::NumeroControle.Em(r), "286386380000467523");
    doc.Define("FINALIDADE_DOC", "9");
    EXPECT_EQ(TCampoArquivo::Posicoes(307, 311).Em(detalhe(doc)), S(5));
    doc.Define("CODIGO_COMPENSACAO", QVariant());
    // A null compensation code multiplies by 0, so the control number is all zeros and not blanks.
    EXPECT_EQ(Unibanco::NumeroControle.Em(detalhe(doc)), N(18));

    // The taxpayer type is swapped on its way to position 68: "1" becomes "2", "2" becomes "1",
    // and the other value tried, "3", becomes "0".
    TLinhaValores tributo{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "06"}, {"VALOR_BRUTO", 10.00}, {"TIPO_CONTRIBUINTE", "1"},
                          {"CODIGO_COMPENSACAO", "1"}};
    EXPECT_EQ(detalhe(tributo).mid(67, 1), "2");
    tributo.Define("TIPO_CONTRIBUINTE", "2");
    EXPECT_EQ(detalhe(tributo).mid(67, 1), "1");
    tributo.Define("TIPO_CONTRIBUINTE", "3");
    EXPECT_EQ(detalhe(tributo).mid(67, 1), "0");
}

TEST_F(UnibancoTest, TaxPrincipalIsTheAmountPaidLessAdditionsPlusDeductions)
{
    // 1,000.00 paid two days late with a rebate: the fine 20.00 stands as the expense and the
    // interest 4.00 as the interest, 24.00 of additions; the rebate 10.00 is the deduction. Paid =
    // principal + additions - deductions, so the principal is 1,000.00 - 24.00 + 10.00 = 986.00.
    TLinhaValores tributo{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "06"}, {"VALOR_BRUTO", 1000.00}, {"DIAS_ATRASO", 2},
                          {"MULTA", 20.00}, {"MORA_DIARIA", 2.00}, {"VALOR_MORA", 4.00}, {"ABATIMENTO", 10.00},
                          {"TIPO_CONTRIBUINTE", "1"}, {"CODIGO_COMPENSACAO", "1"}};
    QString r = detalhe(tributo);
    // The two additions are written apart from the principal in this variant, so the three fields
    // from 137 to 175 give 986.00 + 20.00 + 4.00 = 1010.00, which is the amount paid before the
    // rebate.
    EXPECT_EQ(TCampoArquivo::Posicoes(137, 149).Em(r), "0000000098600");
    EXPECT_EQ(TCampoArquivo::Posicoes(150, 162).Em(r), "0000000002000");  // the fine
    EXPECT_EQ(TCampoArquivo::Posicoes(163, 175).Em(r), "0000000000400");  // the interest
    // 55-67 and the control number carry the amount the bank moves (see the writer).
    EXPECT_EQ(Unibanco::ValorPagamento.Em(r), "0000000100000");
    // 05: the percentage of the gross revenue is the principal's, 986.00 / 100,000.00 = 0.986 %.
    tributo.Define("MODALIDADE_PAGAMENTO", "05").Define("VALOR_RECEITA_BRUTA_ACUMULADA", 100000.00);
    r = detalhe(tributo);
    EXPECT_EQ(TCampoArquivo::Posicoes(137, 149).Em(r), "0000000098600");
    // Two decimals without a separator: 0.986 % rounds to 0.99 and is written 00099.
    EXPECT_EQ(TCampoArquivo::Posicoes(46, 50).Em(r), "00099");
    // 07 shows the amount, its deductions and its additions as they are.
    tributo.Define("MODALIDADE_PAGAMENTO", "07");
    r = detalhe(tributo);
    // The fields start two positions earlier than in "05" and "06", because the field at 129 has
    // six positions here and eight there. Fine and interest are joined in one field, 20.00 + 4.00
    // = 24.00.
    EXPECT_EQ(TCampoArquivo::Posicoes(135, 147).Em(r), "0000000100000");
    EXPECT_EQ(TCampoArquivo::Posicoes(148, 160).Em(r), "0000000001000");
    EXPECT_EQ(TCampoArquivo::Posicoes(161, 173).Em(r), "0000000002400");
}

TEST_F(UnibancoTest, GrossRevenuePercentageRoundsHalfToEven)
{
    struct Caso {
        double valor;
        double receita;
        const char* percentual;
    };
    const Caso casos[] = {{150.00, 10000.00, "00150"}, {0.01, 200.00, "00000"}, {0.03, 200.00, "00002"},
                          {0.05, 200.00, "00002"}, {1.00, 3.00, "03333"}};
    for (const Caso& c : casos) {
        const TLinhaValores linha{{"TIPO", "D"}, {"MODALIDADE_PAGAMENTO", "05"}, {"VALOR_BRUTO", c.valor},
                                  {"VALOR_RECEITA_BRUTA_ACUMULADA", c.receita}, {"CODIGO_COMPENSACAO", "1"}};
        // Read from the finished record, so the rounding and the five-digit format are checked
        // together.
        EXPECT_EQ(TCampoArquivo::Posicoes(46, 50).Em(detalhe(linha)), QString::fromLatin1(c.percentual)) << c.valor << "/" << c.receita;
    }
}

// The two detail types keep the amount paid in different fields, so a check that knew just one of
// them would accept a change in the other.
TEST_F(UnibancoTest, CheckAddsTheAmountsOfBothDetailTypes)
{
    const QByteArray fixture = LeArquivo(golden());
    ASSERT_FALSE(fixture.isEmpty());
    const QStringList linhas = QString::fromLatin1(fixture).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList boleto = linhas;
    // Index 8 is the "30" boleto, the one type "1" record; it gains one cent, from 780.00 to
    // 780.01.
    boleto[8].replace(Unibanco::ValorPagamentoBoleto.Posicao - 1, 13, QStringLiteral("0000000078001"));
    EXPECT_FALSE(VerificaArquivoRemessa(ComCrLf(boleto), LeiauteUnibancoRemessa()).isEmpty());
    QStringList credito = linhas;
    // One cent less this time, 1199.99 for 1200.00, on a type "2" record. Each change starts from
    // a fresh copy of the lines, so the differences cannot cancel out.
    credito[1].replace(Unibanco::ValorPagamento.Posicao - 1, 13, QStringLiteral("0000000119999"));
    EXPECT_FALSE(VerificaArquivoRemessa(ComCrLf(credito), LeiauteUnibancoRemessa()).isEmpty());
    QStringList falta = linhas;
    // Takes out the payment order, record 000005, which upsets the record numbers, the trailer's
    // two counts and its total together.
    falta.removeAt(4);
    EXPECT_FALSE(VerificaArquivoRemessa(ComCrLf(falta), LeiauteUnibancoRemessa()).isEmpty());
}

}  // namespace
