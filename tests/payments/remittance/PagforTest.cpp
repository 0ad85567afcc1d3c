// Bradesco Pag-For, both versions: the file of the demo payment against a reviewed golden file
// and against records assembled from the layout table; the per-item amounts.
#include "RemessaTestSupport.h"

#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "payments/remittance/U_GeraPagamentoEletronicoBradescoV2.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

#include <QFile>

namespace {

QString golden(const char* nome) { return QStringLiteral(KORVU_TEST_DATA_DIR "/") + QLatin1String(nome); }

QString headerEsperado(const QString& numeroPagamento = QStringLiteral("00001"))
{
    return MontaRegistro(500, {
        {1, 1, "0"},
        {2, 8, "00123456"},                       // company's identification at the bank
        {10, 1, "2"},
        {11, 15, "011222333000181"},              // account's CNPJ
        {26, 40, B(40, "KORVU DEMONSTRACAO INDUSTRIA E COMERCIO")},
        {66, 2, "20"},
        {68, 1, "1"},
        {69, 5, numeroPagamento},                 // payment number
        {74, 5, "00000"},
        {79, 8, "20261215"},                      // generation date (test clock)
        {87, 6, "201345"},                        // generation time
        {93, 13, S(13)},
        {106, 1, "0"},
        {107, 388, S(388)},
        {495, 6, "000001"},
    });
}

// The fields of a detail that change from item to item.
struct Detalhe {
    QString inscricao;      // 2-17: person type and CPF/CNPJ
    QString nome;           // 18-47
    QString endereco;       // 48-87
    QString cep;            // 88-95
    QString banco;          // 96-98
    QString agencia;        // 99-104 with digit
    QString conta;          // 105-119 with digit
    QString referencia;     // 120-135
    QString boleto;         // 136-150: portfolio and nosso número
    QString datas;          // 166-189: due, issue, discount
    QString fator;          // 191-194
    QString valorDocumento; // 195-204
    QString valorPagamento; // 205-219
    QString deducoes;       // 220-234
    QString acrescimos;     // 235-249
    QString tipoDocumento;  // 250-251
    QString notaFiscal;     // 252-261
    QString modalidade;     // 264-265
    QString porModalidade;  // 374-413
    QString numeroTitulo;   // 416-450
    QString tipoConta;      // 479
    QString registro;       // 495-500
    QString hora = S(4);    // 292-295: balance check time
    QString dda = "0";      // 289
    QString origem = "00000";  // 473-477
};

QString detalheEsperado(const Detalhe& d)
{
    return MontaRegistro(500, {
        {1, 1, "1"},
        {2, 16, d.inscricao},
        {18, 30, B(30, d.nome)},
        {48, 40, B(40, d.endereco)},
        {88, 8, d.cep},
        {96, 3, d.banco},
        {99, 6, d.agencia},
        {105, 15, d.conta},
        {120, 16, B(16, d.referencia)},
        {136, 15, d.boleto},
        {151, 15, S(15)},
        {166, 24, d.datas},
        {190, 1, "0"},
        {191, 4, d.fator},
        {195, 10, d.valorDocumento},
        {205, 15, d.valorPagamento},
        {220, 15, d.deducoes},
        {235, 15, d.acrescimos},
        {250, 2, d.tipoDocumento},
        {252, 10, d.notaFiscal},
        {262, 2, S(2)},
        {264, 2, d.modalidade},
        {266, 8, "20261218"},                     // payment date
        {274, 3, S(3)},
        {277, 2, "01"},
        {279, 10, S(10)},
        {289, 1, d.dda},
        {290, 2, "00"},
        {292, 4, d.hora},
        {296, 78, S(78)},
        {374, 40, d.porModalidade},
        {414, 2, "00"},
        {416, 35, B(35, d.numeroTitulo)},
        {451, 22, S(22)},
        {473, 5, d.origem},
        {478, 1, " "},
        {479, 1, d.tipoConta},
        {480, 7, "0000000"},                      // complementary account
        {487, 8, S(8)},
        {495, 6, d.registro},
    });
}

// The demo payment 1: one item per modality family.
QList<Detalhe> detalhesPagamento1()
{
    return {
        // 01 credit to a Bradesco account, supplier with a CNPJ, invoice number in 252-261.
        {"2" "060670190000186", "METALURGICA SAO JOAO LTDA", "RUA DAS INDUSTRIAS 450", "09750000", "237", "023456",
         "0000000098765" "4 ", "D1", N(15), "20261218" "20261118" "00000000", "0000", "0000123456",
         "000000000123456", N(15), N(15), "01", "0000045871", "01", S(40), "4587-1", "1", "000002"},
        // 07 TED (CIP) to Itaú, supplier with a CPF, paid three days late: fine and interest added.
        {"1" "123456789000009", "JOSE ANTONIO DA SILVA", "RUA CORONEL OLIVEIRA 77", "13010100", "341", "015723",
         "0000000045678" "9 ", "D2", N(15), "20261215" "20261130" "00000000", "0000", "0000083045",
         "000000000085000", N(15), "000000000001955", "04", N(10), "07", "C" "000000" "01" "01" + S(29),
         "RPA 2026/118", "0", "000003"},
        // 31 Bradesco boleto: portfolio, nosso número, factor, discount in time deducted.
        {"2" "077889900000166", "ENERGIA PAULISTA S.A.", "ALAMEDA SANTOS 2100", "01418200", "237", "034561",
         "0000000045678" "2 ", "D3", "009" "000012345678", "20261218" "20261125" "20261220", "1664", "0000038990",
         "000000000037990", "000000000001000", N(15), "04", N(10), "31", "3456090001234567800456780" "3" "9" + S(13),
         "FAT 889910", "0", "000004"},
        // 31 boleto of another bank: its free field, no agency or account.
        {"2" "033445566000186", "PAPELARIA IPIRANGA COMERCIO LT", "AVENIDA NAZARE 1200", "04263000", "341", "00000 ",
         N(13) + S(2), "D4", N(15), "20261218" "20261120" "00000000", "1664", "0000056000",
         "000000000056000", N(15), N(15), "04", N(10), "31", "1091234567815720445566000" "9" "9" + S(13),
         "NF 000.771", "0", "000005"},
        // 01 to a favoured party: her name and CPF, no address, CEP zeros.
        {"1" "987654321000000", "MARIA APARECIDA SOUZA", "", "00000000", "237", "045678",
         "0000000011223" "3 ", "D5", N(15), "20261218" "20261118" "00000000", "0000", "0000042000",
         "000000000042000", N(15), N(15), "01", "0000045901", "01", S(40), "4590-1", "1", "000006"},
        // Transfer by TED to the company's Itaú account: no document value, type "01". Its digit
        // is Itaú's modulo 10 of 0457 12345: 1 + 4 + 6 + 2 + 2 + 7 + 1 + 4 = 27, digit 3.
        {"2" "011222333000181", "KORVU DEMONSTRACAO INDUSTRIA E", "AVENIDA PAULISTA 1000", "01310100", "341", "004571",
         "0000000012345" "3 ", "T6", N(15), "20261218" "00000000" "00000000", "0000", N(10),
         "000000000500000", N(15), N(15), "01", N(10), "07", "D" "000000" "01" "00" + S(29),
         "TRANSF/DEZ2026", "0", "000007"},
    };
}

QString trailerEsperado(const QString& registros = QStringLiteral("000008"),
                        const QString& total = QStringLiteral("00000000000844446"))
{
    return MontaRegistro(500, {
        {1, 1, "9"},
        {2, 6, registros},                        // records, header and trailer included
        {8, 17, total},                           // sum of the amounts paid
        {25, 470, S(470)},
        {495, 6, registros},
    });
}

QStringList arquivoEsperado()
{
    QStringList linhas{headerEsperado()};
    for (const Detalhe& d : detalhesPagamento1())
        linhas << detalheEsperado(d);
    linhas << trailerEsperado();
    return linhas;
}

class PagforTest : public RemessaTest {};

TEST_F(PagforTest, GoldenFileOfThePaymentWithEveryModalityFamily)
{
    Abre(1);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoBradesco));
    const QByteArray escrito = LeArquivo(Caminho(QStringLiteral("PG151200.REM")));
    AtualizaGolden(golden("PAGFOR_PAGAMENTO_1.REM"), escrito);
    const QByteArray fixture = LeArquivo(golden("PAGFOR_PAGAMENTO_1.REM"));
    ASSERT_FALSE(fixture.isEmpty());
    // The reviewed fixture is the layout table's file, and the writer writes it byte for byte.
    EXPECT_EQ(fixture, ComCrLf(arquivoEsperado()));
    EXPECT_EQ(escrito, fixture);
    EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("Arquivo ") + Caminho(QStringLiteral("PG151200.REM")) + QStringLiteral(" gerado !"));
}

// Payment 4 (test rows): payment order, savings credit, DDA of another bank and of Bradesco.
const char* const kPagamento4 = R"(
INSERT INTO KORVU_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, DATA_PAGAMENTO,
  NUMERO_PAGAMENTO, SITUACAO) VALUES (4, 1, 1, '2026-12-18', 7, 'A');
INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, DATA_EMISSAO,
  DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, ORIGEM) VALUES
  (41, 1, 1001, 'OP 3321', '2026-12-01', '2026-12-18', '2026-12-18', 200, 'D'),
  (42, 1, 1002, 'FOLHA 12/2026', '2026-12-01', '2026-12-18', '2026-12-18', 300, 'L'),
  (43, 1, 1003, 'NF 000.900', '2026-12-01', '2026-12-18', '2026-12-18', 150, 'M'),
  (44, 1, 1004, 'FAT 890001', '2026-12-01', '2026-12-18', '2026-12-18', 80, 'M');
INSERT INTO KORVU_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, VALOR, MODALIDADE_PAGAMENTO,
  CODIGO_BANCO_MODALIDADE, TIPO_DOCUMENTO, INSTRUCAO, HORA_CONSULTA_SALDO, TIPO_CONTA, CODIGO_BANCO_FORNECEDOR,
  CODIGO_RASTREAMENTO, CAMPO_LIVRE, DIGITO_CODIGO_BARRA, MOEDA, RECONHECIMENTO_DIVIDA, CODIGO_MOTIVO_ALEGACAO) VALUES
  (41, 41, 200, '02', 237, '05', 'Pagar no caixa da agência', '2026-12-18 09:30:00', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (42, 42, 300, '05', 237, '05', NULL, NULL, 'PP', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (43, 43, 150, '30', 237, '05', NULL, NULL, NULL, 341, ' DDA000123456789 ', '1091234567815720445566000', '9', '9', '01', '0001'),
  (44, 44, 80, '30', 237, '05', NULL, NULL, NULL, 237, 'DDA000987654321', NULL, NULL, NULL, NULL, NULL);
INSERT INTO KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,
  ID_TITULO_PAGAR_MODALIDADE) VALUES (41, 4, 41, 41), (42, 4, 42, 42), (43, 4, 43, 43), (44, 4, 44, 44);
)";

TEST_F(PagforTest, GoldenFileOfPaymentOrderSavingsAndDda)
{
    db.Exec(QString::fromUtf8(kPagamento4));
    Abre(4);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoBradesco));
    const QByteArray escrito = LeArquivo(Caminho(QStringLiteral("PG151200.REM")));
    AtualizaGolden(golden("PAGFOR_PAGAMENTO_ORDEM_POUPANCA_DDA.REM"), escrito);
    const QByteArray fixture = LeArquivo(golden("PAGFOR_PAGAMENTO_ORDEM_POUPANCA_DDA.REM"));
    ASSERT_FALSE(fixture.isEmpty());

    const QString datas = QStringLiteral("20261218" "20261201" "00000000");
    Detalhe ordem{"2" "060670190000186", "METALURGICA SAO JOAO LTDA", "RUA DAS INDUSTRIAS 450", "09750000", "237", "023456",
                  N(13) + S(2), "D41", N(15), datas, "0000", "0000020000", "000000000020000", N(15), N(15), "04", N(10), "02",
                  B(40, "PAGAR NO CAIXA DA AGENCIA"), "OP 3321", "0", "000002"};
    ordem.hora = QStringLiteral("0930");
    Detalhe poupanca{"1" "123456789000009", "JOSE ANTONIO DA SILVA", "RUA CORONEL OLIVEIRA 77", "13010100", "237", "015723",
                     "0000000045678" "9 ", "D42", N(15), datas, "0000", "0000030000", "000000000030000", N(15), N(15), "04",
                     N(10), "05", S(40), "FOLHA 12/2026", "2", "000003"};
    poupanca.origem = QStringLiteral("00298");  // payroll
    Detalhe ddaOutroBanco{"2" "033445566000186", "PAPELARIA IPIRANGA COMERCIO LT", "AVENIDA NAZARE 1200", "04263000", "341",
                          "00000 ", N(13) + S(2), "DDA000123456789", N(15), datas, "0000", "0000015000", "000000000015000",
                          N(15), N(15), "04", N(10), "30", "1091234567815720445566000" "9" "9" "01" "0001" + S(7),
                          "NF 000.900", "0", "000004"};
    ddaOutroBanco.dda = QStringLiteral("5");
    Detalhe ddaBradesco{"2" "077889900000166", "ENERGIA PAULISTA S.A.", "ALAMEDA SANTOS 2100", "01418200", "237", "00000 ",
                        N(13) + S(2), "DDA000987654321", N(15), datas, "0000", "0000008000", "000000000008000", N(15), N(15),
                        "04", N(10), "30", S(40), "FAT 890001", "0", "000005"};
    ddaBradesco.dda = QStringLiteral("5");
    const QStringList esperado{headerEsperado(QStringLiteral("00007")), detalheEsperado(ordem), detalheEsperado(poupanca),
                               detalheEsperado(ddaOutroBanco), detalheEsperado(ddaBradesco),
                               trailerEsperado(QStringLiteral("000006"), QStringLiteral("00000000000073000"))};
    EXPECT_EQ(fixture, ComCrLf(esperado));
    EXPECT_EQ(escrito, fixture);
}

TEST_F(PagforTest, SecondVersionDiffersOnlyInThePayeeOfTheFavouredItem)
{
    Abre(1);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoBradescoV2));
    const QByteArray escrito = LeArquivo(Caminho(QStringLiteral("PG151200.REM")));
    AtualizaGolden(golden("PAGFOR_V2_PAGAMENTO_1.REM"), escrito);
    const QByteArray fixture = LeArquivo(golden("PAGFOR_V2_PAGAMENTO_1.REM"));
    ASSERT_FALSE(fixture.isEmpty());
    EXPECT_EQ(escrito, fixture);

    QStringList esperado = arquivoEsperado();
    QString& favorecido = esperado[5];
    // The supplier of the title stands in positions 2 to 95.
    favorecido.replace(1, 94, QStringLiteral("2" "060670190000186") + B(30, "METALURGICA SAO JOAO LTDA")
                                  + B(40, "RUA DAS INDUSTRIAS 450") + QStringLiteral("09750000"));
    EXPECT_EQ(escrito, ComCrLf(esperado));
}

TEST_F(PagforTest, FavouredLegalPersonCarriesItsCnpjAndNoAddress)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET RAZAO_SOCIAL_FAVORECIDO = 'Construtora Ômega Ltda',"
                           " TIPO_PESSOA_FAVORECIDO = 'J', CNPJ_CPF_FAVORECIDO = '11.444.777/0001-61'"
                           " WHERE ID_TITULO_PAGAR_MODALIDADE = 5"));
    Abre(1);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoBradesco));
    QStringList esperado = arquivoEsperado();
    esperado[5].replace(1, 94, QStringLiteral("2" "011444777000161") + B(30, "CONSTRUTORA OMEGA LTDA") + S(40)
                                   + QStringLiteral("00000000"));
    EXPECT_EQ(LeArquivo(Caminho(QStringLiteral("PG151200.REM"))), ComCrLf(esperado));
}

TEST_F(PagforTest, CancelledWithThePlainMessageBoxOfTheFirstVersion)
{
    Abre(3);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoBradesco));
    EXPECT_EQ(previews, 1);
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_EQ(dialogs.Last().Kind, DialogKind::MessageBox);
    EXPECT_EQ(dialogs.Last().Text,
              QStringLiteral("Atenção: Envio do arquivo cancelado! Devido as inconsistência o arquivo não foi gerado"));
    EXPECT_TRUE(ArquivosSaida().isEmpty());

    Abre(3);
    dialogs.Clear();
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoBradescoV2));
    EXPECT_EQ(dialogs.Last().Kind, DialogKind::MessageDlg);
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Envio do arquivo cancelado !"));
}

TEST_F(PagforTest, PaymentWithoutItemsWritesNothingAndSaysNothing)
{
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1;"
                           "DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO = 1;"));
    Abre(1);
    EXPECT_TRUE(Executa(GeraPagamentoEletronicoBradesco));
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_TRUE(ArquivosSaida().isEmpty());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1")), "A");
}

// ---- per-item amounts ----

// Each case changes title 1 (R$ 1.234,56, due on the payment date 18/12/2026, clock 15/12/2026)
// and gives its modality row what the title then owes on the payment date, worked out by hand
// below: the document value (195-204) stays the title's 1.234,56, the payment (205-219) is the
// row, and the deductions or additions are their difference.
struct CasoValores {
    const char* nome;
    const char* colunas;  // SET clause of the title
    const char* valorLinha;      // the modality row: the amount due on 18/12
    const char* valorPagamento;  // positions 205-219
    const char* deducoes;
    const char* acrescimos;
    const char* dataDesconto;    // positions 182-189
};

class PagforValoresTest : public RemessaTest, public ::testing::WithParamInterface<CasoValores> {};

TEST_P(PagforValoresTest, DeductionsAndAdditionsOfTheItem)
{
    const CasoValores& c = GetParam();
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET %1 WHERE SEQUENCIAL_TITULO_PAGAR = 1").arg(QLatin1String(c.colunas)));
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = %1 WHERE ID_TITULO_PAGAR_MODALIDADE = 1")
                .arg(QLatin1String(c.valorLinha)));
    Abre(1);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoBradesco)) << Log().join(u'|').toStdString();
    const QString detalhe = QString::fromLatin1(LeArquivo(Caminho(QStringLiteral("PG151200.REM")))).split(QStringLiteral("\r\n")).value(1);
    EXPECT_EQ(detalhe.mid(181, 8), QLatin1String(c.dataDesconto));
    EXPECT_EQ(detalhe.mid(194, 10), QStringLiteral("0000123456"));  // the title's value, whatever is paid
    EXPECT_EQ(detalhe.mid(204, 15), QLatin1String(c.valorPagamento));
    EXPECT_EQ(detalhe.mid(219, 15), QLatin1String(c.deducoes));
    EXPECT_EQ(detalhe.mid(234, 15), QLatin1String(c.acrescimos));
}

INSTANTIATE_TEST_SUITE_P(
    Pagfor, PagforValoresTest,
    ::testing::Values(
        // Due 22/12: 4 days from the payment date at 1,50 = 6,00 with the 20,00 rebate, 26,00 off:
        // 1.208,56. Not late, so the 30,00 fine is not charged.
        CasoValores{"RebateAndDailyDiscountAddUpFineIgnored",
                    "ABATIMENTO = 20, DESCONTO_DIARIO = 1.5, DATA_VENCIMENTO_ORIGINAL = '2026-12-22', MULTA = 30,"
                    " DATA_VENCIMENTO = '2026-12-22'",
                    "1208.56", "000000000120856", "000000000002600", "000000000000000",
                    "20261222"},  // no discount date: the due date,
        // Due 21/12: 10,00 in time plus 3 days from the payment date at 2,00, 16,00 off: 1.218,56.
        CasoValores{"FixedAndDailyDiscountBothDeducted",
                    "DESCONTO = 10, TIPO_DESCONTO = 'V', DATA_DESCONTO = '2026-12-18', DESCONTO_DIARIO = 2,"
                    " DATA_VENCIMENTO_ORIGINAL = '2026-12-21'",
                    "1218.56", "000000000121856", "000000000001600", "000000000000000", "20261218"},
        // 10 % of the title's 1.234,56 = 123,456, 123,46 off: 1.111,10 (not 10 % of the amount paid).
        CasoValores{"PercentageDiscountOfTheTitlesValue",
                    "DESCONTO = 10, TIPO_DESCONTO = 'P', DATA_DESCONTO = '2026-12-20'",
                    "1111.10", "000000000111110", "000000000012346", "000000000000000", "20261220"},
        CasoValores{"DiscountOutOfTimeIsNotTaken",
                    "DESCONTO = 10, TIPO_DESCONTO = 'V', DATA_DESCONTO = '2026-12-17'",
                    "1234.56", "000000000123456", "000000000000000", "000000000000000",
                    "20261217"},  // the date stands even when nothing is deducted,
        // Due Monday 14/12, paid Friday 18/12, 4 days late: 24,69 of fine and 4 x 0,41 = 1,64 of
        // interest, 26,33 added: 1.260,89.
        CasoValores{"LateWithoutExpensesFineAndInterest",
                    "DATA_VENCIMENTO_ORIGINAL = '2026-12-14', MULTA = 24.69, MORA_DIARIA = 0.41",
                    "1260.89", "000000000126089", "000000000000000", "000000000002633", "00000000"},
        // The same with 5,00 of expenses: the title still owes 1.260,89 (expenses are not part of
        // what it owes), so the additions are its 26,33, not the 5,00 + 24,69 the bank's rule
        // of expenses-for-the-fine would add.
        CasoValores{"LateWithExpensesAddsWhatTheTitleOwes",
                    "DATA_VENCIMENTO_ORIGINAL = '2026-12-14', DESPESAS = 5, MULTA = 24.69, MORA_DIARIA = 0.41",
                    "1260.89", "000000000126089", "000000000000000", "000000000002633", "00000000"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

namespace {

TEST_F(PagforTest, AccountTypeAsStoredWhenNotANumber)
{
    const struct {
        const char* tipoConta;
        const char* posicao479;
    } casos[] = {{"CC", "1"}, {"PP", "2"}, {"002", "2"}, {"X", "X"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipoConta);
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET TIPO_CONTA = '%1' WHERE ID_TITULO_PAGAR_MODALIDADE = 1")
                    .arg(QLatin1String(c.tipoConta)));
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = NULL, SITUACAO = 'A'"));
        for (const QString& f : ArquivosSaida())
            QFile::remove(Caminho(f));
        Abre(1);
        ASSERT_TRUE(Executa(GeraPagamentoEletronicoBradesco));
        const QString detalhe = QString::fromLatin1(LeArquivo(Caminho(QStringLiteral("PG151200.REM")))).split(QStringLiteral("\r\n")).value(1);
        EXPECT_EQ(detalhe.mid(478, 1), QLatin1String(c.posicao479));
    }
}

TEST_F(PagforTest, NegativeAmountStopsTheJobWithoutAFile)
{
    // Paid late with a fine above the amount: the row of 850,00 would have come out as a negative
    // discount. The title now owes 830,45 + 900,00 of fine + 3 days of 0,85 = 1.733,00 on the
    // payment date, so the row is an inconsistency naming both amounts and no file is made.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET MULTA = 900 WHERE SEQUENCIAL_TITULO_PAGAR = 2"));
    Abre(1);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoBradesco));
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 1) << log.join('|').toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("O título RPA 2026/118 está para ser pago por 850,00, mas deve 1.733,00 em ")))
        << log[0].toStdString();
    EXPECT_TRUE(ArquivosSaida().isEmpty());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 1")), "A");
}

}  // namespace
