// Validation of a payment before its file is written: every message of the Pag-For and common
// checks, the log rows they leave and the inconsistency report.
#include "RemessaTestSupport.h"

#include "payments/remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "platform/core/Exception.h"
#include "platform/report/TQuickRep.h"

#include <QProcess>

namespace {

// The log is compared by whole text, so a changed accent or capital in a message fails the tests
// that expect it. The TED and cheque checks have wordings of their own, which is why those cases
// spell them out instead of using this constant.
const QString kAgenciaConta = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
// Expected for title 25 of payment 3 and for boletos of payment 1 whose barcode parts are missing
// or too short. When the parts are complete but a check digit is wrong, a different message is
// expected.
const QString kCodigoBarras = QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
const QString kFator = QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");

// Adds nothing to the fixture; it gives these tests a suite name of their own, apart from the
// other users of RemessaTest.
class RemessaValidacaoTest : public RemessaTest {};

// Payment 3 carries one title for each kind of problem, 21 to 26. Validation has to go through all
// of them before it cancels: a stop at the first problem would leave one row instead of eight.
TEST_F(RemessaValidacaoTest, ProblemPaymentLogsEveryProblemAndWritesNothing)
{
    Abre(3);
    // False means the writer ended with EAbort; another exception type would escape Executa and
    // fail the test by itself.
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoBradesco));
    // Order counts as well as content, and titles 24 and 25 must each leave two rows. The
    // parentheses around the list keep the macro from taking its commas as argument separators.
    EXPECT_EQ(Log(), (QStringList{
                         QStringLiteral("21|Título já está liquidado!"),
                         QStringLiteral("22|CNPJ 12.345.678/0001-00 está inválido!"),
                         QStringLiteral("23|Modalidade de pagamento inválida ou não preenchida!"),
                         // what any bank rejects, then the Pag-For check of the same account
                         QStringLiteral("24|O favorecido do título 55012 está sem banco, agência e conta: o crédito em conta não"
                                        " pode ser enviado ao banco!"),
                         QStringLiteral("24|") + kAgenciaConta,
                         QStringLiteral("25|") + kCodigoBarras,
                         QStringLiteral("25|") + kFator,
                         QStringLiteral("26|Modalidade de pagamento 41 não tem registro no leiaute Pag-For!"),
                     }));
    // Eight rows, but one report for the whole job.
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(ArquivosSaida().isEmpty());
    // Joins two columns into one value: "A" is the unchanged status and "-" replaces a null file
    // name, so a rejected job must leave both as they were.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO || NVL(NOME_ARQUIVO, '-') FROM KORVU_FIN.PAGAMENTO_ELETRONICO"
                                       " WHERE SEQUENCIAL_PAGAMENTO = 3")),
              "A-");
    // A rejected job must not use up a sequence number of the account. NVL makes a counter that
    // was never set read as 0.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT NVL(SEQUENCIAL_PAGA_ELETRONICO, 0) FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                                       " WHERE SEQUENCIAL_CONTA_CORRENTE = 1")),
              "0");
}

TEST_F(RemessaValidacaoTest, InconsistencyReportListsTheLogWithTitleAndSupplier)
{
    // The PDF goes into the same folder as the remittance file, so this test does not check that
    // the folder is empty.
    const QString pdf = Caminho(QStringLiteral("inconsistencias.pdf"));
    // The path is captured by reference, which holds because the preview runs inside Executa,
    // while this function is still active.
    aoVisualizar = [&](TQuickRep& report) { report.ExportToPdf(pdf); };
    Abre(3);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoBradesco));
    QProcess pdftotext;
    // Needs the pdftotext program on the path. The "-" sends the text to standard output, and
    // "-layout" keeps the columns as they are placed on the page.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the program could not be started, so the test stops here instead of
    // reporting each text as missing.
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The log rows hold a title key and a message. Finding 4601-1 and the supplier names shows
    // that the report looks up the title and its supplier from that key.
    for (const QString& esperado : {QStringLiteral("Inconsistências Arquivo Remessa Pag-For"),
                                    QStringLiteral("Empresa: Korvu Demonstração Indústria e Comércio Ltda"),
                                    QStringLiteral("Data Pagamento: 21/12/2026"), QStringLiteral("Número Pagamento: 3"),
                                    QStringLiteral("Chave"), QStringLiteral("Título"), QStringLiteral("Fornecedor"),
                                    QStringLiteral("Observação"), QStringLiteral("4601-1"), QStringLiteral("Distribuidora Alfa Ltda"),
                                    QStringLiteral("Título já está liquidado!"), QStringLiteral("Comercial Beta Ltda")}) {
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    }
}

TEST_F(RemessaValidacaoTest, ReportFailureStillCancelsTheJob)
{
    // Stands for a printer that fails while the report is shown. It throws a plain Exception, not
    // EAbort, which Executa would not catch.
    aoVisualizar = [](TQuickRep&) { throw Exception(QStringLiteral("impressora indisponível")); };
    Abre(3);
    // A false result therefore shows that the writer absorbed the report error and still ended
    // with its own silent abort.
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoBradesco));
    // The last dialog must be the cancellation notice, so the report error may not take its place
    // as the final word to the user.
    EXPECT_EQ(dialogs.Last().Text,
              QStringLiteral("Atenção: Envio do arquivo cancelado! Devido as inconsistência o arquivo não foi gerado"));
    EXPECT_TRUE(ArquivosSaida().isEmpty());
}

// The name becomes part of the test name, so it must be unique and hold only characters that
// GoogleTest accepts there. The SQL may hold several statements separated by semicolons.
struct CasoValidacao {
    const char* nome;
    const char* sql;  // changes to the demo payment 1
    QStringList log;  // expected rows; empty: the file is written
};

// RemessaTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PagforValidacaoTest : public RemessaTest, public ::testing::WithParamInterface<CasoValidacao> {};

TEST_P(PagforValidacaoTest, MessageOfEachCheck)
{
    const CasoValidacao& c = GetParam();
    // Runs before Abre, so the payment is opened on the changed data. The text is read as Latin-1,
    // so keep the statements in plain ASCII.
    db.Exec(QLatin1String(c.sql));
    Abre(1);
    const bool gerou = Executa(GeraPagamentoEletronicoBradesco);
    // Compares the complete list, so an extra row fails the case just like a missing one.
    EXPECT_EQ(Log(), c.log);
    // The expected log decides the outcome too: no rows means the writer returns and leaves a
    // file, one row or more means it aborts and the folder stays empty.
    EXPECT_EQ(gerou, c.log.isEmpty());
    EXPECT_EQ(ArquivosSaida().isEmpty(), !c.log.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Pagfor, PagforValidacaoTest,
    ::testing::Values(
        CasoValidacao{"SettledTitle", "UPDATE KORVU_FIN.TITULO_PAGAR SET DATA_BAIXA = '2026-12-01' WHERE SEQUENCIAL_TITULO_PAGAR = 4",
                      {QStringLiteral("4|Título já está liquidado!")}},
        CasoValidacao{"InvalidCnpj", "UPDATE KORVU_MAT.FORNECEDOR SET CGC = '60.670.190/0001-87' WHERE CODIGO_FORNECEDOR = 1001",
                      {QStringLiteral("1|CNPJ 60.670.190/0001-87 está inválido!"),
                       QStringLiteral("5|CNPJ 60.670.190/0001-87 está inválido!")}},
        CasoValidacao{"InvalidCpf", "UPDATE KORVU_MAT.FORNECEDOR SET CGC = '123.456.789-00' WHERE CODIGO_FORNECEDOR = 1002",
                      {QStringLiteral("2|CPF 123.456.789-00 está inválido!")}},
        CasoValidacao{"DocumentsNotCheckedWhenTheConfigurationSaysSo",
                      "UPDATE KORVU.CONFIG_KORVU SET VALIDAR_CNPJ_CPF = 0;"
                      "UPDATE KORVU_MAT.FORNECEDOR SET CGC = '123.456.789-00' WHERE CODIGO_FORNECEDOR = 1002",
                      {}},
        CasoValidacao{"BlankModality", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = ' ' WHERE ID_TITULO_PAGAR_MODALIDADE = 1",
                      {QStringLiteral("1|Modalidade de pagamento inválida ou não preenchida!")}},
        CasoValidacao{"ModalityWithoutRecord", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '45' WHERE ID_TITULO_PAGAR_MODALIDADE = 1",
                      {QStringLiteral("1|Modalidade de pagamento 45 não tem registro no leiaute Pag-For!")}},
        CasoValidacao{"TedWithoutPayeeBank", "UPDATE KORVU_MAT.FORNECEDOR SET CODIGO_BANCO = NULL WHERE CODIGO_FORNECEDOR = 1002",
                      {QStringLiteral("2|O favorecido do título RPA 2026/118 está sem banco: o crédito em conta não pode ser"
                                      " enviado ao banco!"),
                       QStringLiteral("2|Código banco fornecedor incorreto!")}},
        CasoValidacao{"TedWithoutAccountDigit", "UPDATE KORVU_MAT.FORNECEDOR SET DIGITO_CONTA_CORRENTE = NULL WHERE CODIGO_FORNECEDOR = 1002",
                      {QStringLiteral("2|Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!")}},
        CasoValidacao{"CreditWithoutAccount", "UPDATE KORVU_MAT.FORNECEDOR SET CONTA_CORRENTE_FORNECEDOR = ' ' WHERE CODIGO_FORNECEDOR = 1001",
                      {QStringLiteral("1|O favorecido do título 4587-1 está sem conta: o crédito em conta não pode ser enviado"
                                      " ao banco!"),
                       QStringLiteral("1|") + kAgenciaConta}},
        CasoValidacao{"ChequeWithoutAgencyDigit",
                      "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '02' WHERE ID_TITULO_PAGAR_MODALIDADE = 1;"
                      "UPDATE KORVU_MAT.FORNECEDOR SET DIGITO_AGENCIA = NULL WHERE CODIGO_FORNECEDOR = 1001",
                      {QStringLiteral("1|Verifique a Agencia e dígito da Agência!")}},
        CasoValidacao{"BradescoBoletoWithoutAgency", "UPDATE KORVU_MAT.FORNECEDOR SET CODIGO_AGENCIA = NULL WHERE CODIGO_FORNECEDOR = 1004",
                      {QStringLiteral("3|") + kAgenciaConta}},
        CasoValidacao{"BradescoBoletoWithoutPortfolioAndNumber",
                      "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CARTEIRA = NULL, NOSSO_NUMERO = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 3",
                      {QStringLiteral("3|O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"),
                       QStringLiteral("3|O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"),
                       QStringLiteral("3|") + kCodigoBarras}},
        CasoValidacao{"InvoiceNumberNotANumber", "UPDATE KORVU_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'NF-4587' WHERE SEQUENCIAL_TITULO_PAGAR = 1",
                      {QStringLiteral("1|Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!")}},
        CasoValidacao{"BoletoWithShortFreeField",
                      "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CAMPO_LIVRE = '1234' WHERE ID_TITULO_PAGAR_MODALIDADE = 4",
                      {QStringLiteral("4|O código de barras 34199166400000560001234 do título NF 000.771, montado das suas partes,"
                                      " deve ter 44 dígitos!"),
                       QStringLiteral("4|") + kCodigoBarras}},
        CasoValidacao{"BoletoWithoutCheckDigit",
                      "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET DIGITO_CODIGO_BARRA = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 4",
                      {QStringLiteral("4|") + kCodigoBarras}},
        // What a bank rejects, whatever validar_cnpj_cpf says.
        CasoValidacao{"BoletoWhoseBarcodeFailsItsCheckDigit",
                      "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET DIGITO_CODIGO_BARRA = '4' WHERE ID_TITULO_PAGAR_MODALIDADE = 4",
                      {QStringLiteral("4|O código de barras 34194166400000560001091234567815720445566000 do título NF 000.771"
                                      " não confere com o seu dígito verificador!")}},
        CasoValidacao{"TypedLineWhoseFieldDigitFails",
                      "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET LINHA_DIGITAVEL_BOLETO = '34191.09123 34567.815725 04455.660003 9 16640000056000'"
                      " WHERE ID_TITULO_PAGAR_MODALIDADE = 4",
                      {QStringLiteral("4|A linha digitável 34191091233456781572504455660003916640000056000 do título NF 000.771"
                                      " não confere com os seus dígitos verificadores!")}},
        CasoValidacao{"TypedLineWithDotsAndBlanksIsReadByItsDigits",
                      "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET LINHA_DIGITAVEL_BOLETO = '34191.09123 34567.815724 04455.660003 9 16640000056000'"
                      " WHERE ID_TITULO_PAGAR_MODALIDADE = 4",
                      {}},
        CasoValidacao{"ZeroAmount", "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = 0 WHERE ID_TITULO_PAGAR_MODALIDADE = 2",
                      {QStringLiteral("2|Valor a pagar zerado: o título RPA 2026/118 não pode ser enviado ao banco!")}},
        CasoValidacao{"SupplierWithoutName", "UPDATE KORVU_MAT.FORNECEDOR SET RAZAO_SOCIAL = ' ' WHERE CODIGO_FORNECEDOR = 1002",
                      {QStringLiteral("2|Nome do favorecido não preenchido!")}},
        CasoValidacao{"ShortCpfEvenWhenCheckDigitsAreNotChecked",
                      "UPDATE KORVU.CONFIG_KORVU SET VALIDAR_CNPJ_CPF = 0;"
                      "UPDATE KORVU_MAT.FORNECEDOR SET CGC = '123.456.789-0' WHERE CODIGO_FORNECEDOR = 1002",
                      {QStringLiteral("2|CPF 123.456.789-0 não tem 11 dígitos!")}},
        CasoValidacao{"FavouredPartyWithoutInscription",
                      "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CNPJ_CPF_FAVORECIDO = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 5",
                      {QStringLiteral("5|O favorecido MARIA APARECIDA SOUZA não tem CNPJ/CPF informado!")}},
        CasoValidacao{"BoletoWithoutDueFactor",
                      "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET FATOR_VENCIMENTO = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 4",
                      {QStringLiteral("4|") + kFator}}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
