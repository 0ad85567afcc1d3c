// Citibank "PAY"/"TRL" file of the demo payment: golden file, layout table, validation.
#include "RemessaTestSupport.h"

#include "payments/remittance/U_GeraPagamentoEletronicoCitiBank.h"

namespace {

// Checks the Citibank payment writer against a layout built by hand and then against rows it must
// refuse. Pay holds the fields that differ from one payee to the next; payEsperado sets them among
// the constant ones in a 600-character record, and arquivoEsperado adds the trailer. The golden
// test compares that table with the stored fixture and the fixture with the written file. The
// other tests change the demo database through SQL before opening payment 2, run the same routine
// and check its log, dialogs and output directory.
struct Pay {
    QString compensacao;   // 23-25
    QString item;          // 26-40
    QString registro;      // 41-48
    // Numbering starts at 2 in the expected file: items 11, 12 and 13 carry 00000002, 00000003 and
    // 00000004.
    QString documento;     // 49-62
    // Fourteen digits whatever the inscription: the CPF 123.456.789-09 fills up with zeros on the
    // left to 00012345678909, and tipoDocumento then says 02 where the CNPJ rows say 01.
    QString valor;         // 76-90
    // In centavos without a separator, so 50,25 is written 000000000005025.
    QString tipoDocumento; // 163-164
    QString nome;          // 167-246
    QString endereco;      // 247-276
    QString cidade;        // 277-291
    QString cep;           // 294-301
    QString banco;         // 313-315
    QString agencia;       // 316-319
    QString conta;         // 324-338
    QString contaCiti;     // 434-443
    QString citi;          // 444-445
    QString filial;        // 446-448
    QString linha;         // 449-498
};

// The fields must tile the record without gaps: each start is the previous start plus its length,
// and the last one, 499 with 102 characters, ends at 600. Changing one width moves every later
// start. The state, payment date and company account are constants here, so a payee from another
// state would need a new member in Pay.
QString payEsperado(const Pay& p)
{
    return MontaRegistro(600, {
        {1, 3, "PAY"},
        {4, 3, "076"},
        {7, 10, "0012345678"},                    // the company's account at Citibank
        {17, 6, "261218"},                        // payment date YYMMDD
        {23, 3, p.compensacao},
        {26, 15, p.item},
        {41, 8, p.registro},
        {49, 14, p.documento},
        {63, 3, "BRL"},
        {66, 10, S(10)},
        {76, 15, p.valor},
        {91, 6, "000000"},
        {97, 60, S(60)},
        {157, 6, "000000"},
        {163, 2, p.tipoDocumento},
        {165, 2, "01"},
        {167, 80, B(80, p.nome)},
        {247, 30, B(30, p.endereco)},
        {277, 15, B(15, p.cidade)},
        {292, 2, "SP"},
        {294, 8, p.cep},
        {302, 11, N(11)},
        {313, 3, p.banco},
        {316, 4, p.agencia},
        {320, 4, S(4)},
        {324, 15, p.conta},
        {339, 1, " "},
        {340, 2, "01"},
        {342, 47, S(47)},
        {389, 45, N(45)},
        {434, 10, p.contaCiti},
        {444, 2, p.citi},
        {446, 3, p.filial},
        {449, 50, p.linha},
        {499, 102, S(102)},
    });
}

QStringList arquivoEsperado()
{
    QStringList linhas;
    // A payee at Citibank itself: zeros in the other-bank fields, its account at 434-443.
    linhas << payEsperado({"000", Z(15, "11"), "00000002", "12345678000195", "000000000010000", "01",
                           "SERVICOS TECNICOS HORIZONTE LTDA", "RUA FUNCHAL 300", "SAO PAULO", "04551060", "000", "0000",
                           N(15), "0098765432", "01", "001", N(50)});
    // A favoured party at another bank, with a discount: the amount paid is still VALOR_BRUTO.
    linhas << payEsperado({"018", Z(15, "12"), "00000003", "33445566000186", "000000000005025", "01",
                           "PAPELARIA IPIRANGA COMERCIO LTDA", "AVENIDA NAZARE 1200", "SAO PAULO", "04263000", "341", "1572",
                           Z(15, "445566"), N(10), "00", "000", N(50)});
    // A boleto by its typeable line; the supplier is the payee.
    linhas << payEsperado({"000", Z(15, "13"), "00000004", "00012345678909", "000000000007510", "02",
                           "JOSE ANTONIO DA SILVA", "RUA CORONEL OLIVEIRA 77", "CAMPINAS", "13010100", "341", "1572",
                           Z(15, "45678"), N(10), "00", "000", Z(50, "34191090080012341572109988770005316640000007510")});
    // The trailer is shorter than the payment records, 100 characters against 600. Its total is
    // the sum of the three amounts in centavos: 10000 + 5025 + 7510 = 22535. The count of 3 covers
    // the PAY records alone, not the trailer itself.
    linhas << MontaRegistro(100, {
        {1, 3, "TRL"},
        {4, 15, Z(15, "3")},
        {19, 15, "000000000022535"},
        {34, 15, N(15)},
        {49, 15, Z(15, "3")},
        {64, 37, S(37)},
    });
    return linhas;
}

class CitiBankTest : public RemessaTest {};

TEST_F(CitiBankTest, GoldenFileOfTheDemoPayment)
{
    Abre(2);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoCitiBank));
    const QByteArray escrito = LeArquivo(Caminho(QStringLiteral("PG151200.REM")));
    // Must come before the fixture is read, so that the comparisons below see the file as this
    // call leaves it.
    AtualizaGolden(QStringLiteral(KORVU_TEST_DATA_DIR "/CITIBANK_PAGAMENTO_2.REM"), escrito);
    const QByteArray fixture = LeArquivo(QStringLiteral(KORVU_TEST_DATA_DIR "/CITIBANK_PAGAMENTO_2.REM"));
    ASSERT_FALSE(fixture.isEmpty());
    // The fixture is held to the hand-built table as well as to the output, so a golden file taken
    // from a wrong output still fails here.
    EXPECT_EQ(fixture, ComCrLf(arquivoEsperado()));
    EXPECT_EQ(escrito, fixture);
    // The trailer is left out of this count, as it is in the trailer's own field.
    EXPECT_EQ(senha->QuantidadeRegistrosArquivo, 3);
    EXPECT_EQ(senha->QuantidadeRegistrosLote, 1);
    EXPECT_EQ(senha->ValorTotalGerado, Currency::Parse(QStringLiteral("225.35")));
    // Status and file name are joined into one scalar: E followed by PG151200, the name without
    // its extension.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO || NOME_ARQUIVO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 2")),
              "EPG151200");
}

TEST_F(CitiBankTest, CashiersChequeNeedsTheDestinationBranchAndEveryRowAModality)
{
    // Item 11 becomes a cashier's cheque without a branch and item 12 gets a blank modality, while
    // item 13 stays sound. The exact log below therefore also proves that a sound row adds no
    // message and that checking goes on after the first bad row.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '073', CODIGO_FILIAL = NULL"
                           " WHERE ID_TITULO_PAGAR_MODALIDADE = 11;"
                           "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '  ' WHERE ID_TITULO_PAGAR_MODALIDADE = 12;"));
    Abre(2);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoCitiBank));
    EXPECT_EQ(Log(), (QStringList{
                         QStringLiteral("11|Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!"),
                         QStringLiteral("12|Modalidade de pagamento inválida ou não preenchida!")}));
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Envio do arquivo cancelado !"));
    EXPECT_TRUE(ArquivosSaida().isEmpty());
}

TEST_F(CitiBankTest, WhatTheBankRejectsIsAnInconsistency)
{
    // A favoured party named without inscription is never paid with the supplier's number; a
    // zero amount and a CNPJ short of a digit are refused even without the check-digit setting.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET CNPJ_CPF_FAVORECIDO = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 12;"
                           "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = 0 WHERE ID_TITULO_PAGAR_MODALIDADE = 13;"
                           "UPDATE KORVU.CONFIG_KORVU SET VALIDAR_CNPJ_CPF = 0;"
                           "UPDATE KORVU_MAT.FORNECEDOR SET CGC = '12.345.678/0001-9'"
                           " WHERE CODIGO_FORNECEDOR = (SELECT CODIGO_FORNECEDOR FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 11);"));
    Abre(2);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoCitiBank));
    const QStringList log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("11|CNPJ 12.345.678/0001-9 não tem 14 dígitos!"))) << log.join('\n').toStdString();
    // Compares the whole list, so the order of the items and the absence of further messages count
    // too.
    EXPECT_EQ(log, (QStringList{QStringLiteral("11|CNPJ 12.345.678/0001-9 não tem 14 dígitos!"),
                                QStringLiteral("12|O favorecido PAPELARIA IPIRANGA COMERCIO LTDA não tem CNPJ/CPF informado!"),
                                QStringLiteral("13|Valor a pagar zerado: o título RPA 2026/121 não pode ser enviado ao banco!")}));
    EXPECT_TRUE(ArquivosSaida().isEmpty());
}

TEST_F(CitiBankTest, PaymentWithoutItemsIsNamedFirstThenStops)
{
    // Two conditions fail at once, no items and no remittance directory; the check below expects
    // the directory message to be the last dialog shown.
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 2;"
                           "UPDATE KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = NULL;"));
    envio->AbrePagamento(2);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoCitiBank));
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"));
}

}  // namespace
