// Safra 400-position file of the demo payment: golden file decoded against the layout table
// written here, the modality groups, the amounts of a row, the read-back check.
#include "RemessaTestSupport.h"

#include "payments/remittance/LinhaRemessa.h"
#include "payments/remittance/U_GeraPagamentoEletronicoSafra.h"
#include "payments/remittance/U_LeiauteArquivoRemessa.h"
#include "payments/remittance/U_RemessaPagamento.h"

#include <QFile>

namespace {

// The path is joined at compile time from the build's data directory macro, so the same file is
// found whatever directory the test runs from.
QString golden() { return QStringLiteral(KORVU_TEST_DATA_DIR "/SAFRA_PAGAMENTO_401.REM"); }

// Each entry is start position (from 1), width and content. The entries follow on without a gap,
// ending with 395 + 6 - 1 = 400; after changing a width, move the starts that come after it.
QString headerEsperado()
{
    return MontaRegistro(400, {
        {1, 1, "0"},
        {2, 1, "1"},
        {3, 7, "REMESSA"},
        {10, 2, "11"},
        {12, 15, "PAGTOS FORNECED"},
        {27, 8, "00012345"},                      // the company's code at Safra
        {35, 1, "S"},
        {36, 2, S(2)},
        {38, 7, "0000021"},                       // paying agency
        {45, 2, S(2)},
        {47, 30, "KORVU DEMONSTRACAO INDUSTRIA E"},
        {77, 3, "422"},
        {80, 15, "BANCO SAFRA S.A"},
        {95, 6, "151226"},                        // today (test clock)
        {101, 287, S(287)},
        {388, 1, "S"},
        {389, 6, "000007"},                       // payment number
        {395, 6, "000001"},
    });
}

// Positions 1-142, the same for every modality.
struct Comum {
    // Written twice by comum(): in 24 positions at 39 and in 10 at 111. That works because in the
    // demo payment the item and its title share one number; a transfer, which has no title, cannot
    // be described with this struct.
    QString item;        // 39-62
    QString inscricao;   // 63-76
    QString tipoDoc;     // 77-79
    // Given at its full ten characters, blanks on the right included, since comum() does not pad
    // it.
    QString numero;      // 80-89
    // "1" for a natural person and "2" for a company on credits; blank on the cheque and boleto
    // records.
    QString tipoFav;     // 107
    // "01" for CC, "02" for CHQ, "03" for TED and "04" for both boleto kinds, COB and CAB.
    QString forma;       // 109-110
    QString vencimento;  // 121-126
    // In cents, before additions and deductions. It equals the payment amount at 367-379 except on
    // the boletos, where 1000.00 is paid as 1023.00 and 560.00 as 550.00.
    QString nominal;     // 127-139
    QString modalidade;  // 140-142
};

// Position 38 is fixed at "D", so these fields describe payables and not transfers. The list must
// stop at 142, because the modality builders go on from 143.
QList<TCampoEsperado> comum(const Comum& c)
{
    return {
        {1, 1, "1"},
        {2, 2, "02"},
        {4, 14, "11222333000181"},
        {18, 8, "00012345"},
        {26, 3, S(3)},
        {29, 7, "0000021"},
        {36, 2, S(2)},
        {38, 1, "D"},
        {39, 24, Z(24, c.item)},
        {63, 14, c.inscricao},
        {77, 3, c.tipoDoc},
        {80, 10, c.numero},
        {90, 1, "1"},
        {91, 16, S(16)},
        {107, 1, c.tipoFav},
        {108, 1, "C"},
        {109, 2, c.forma},
        {111, 10, Z(10, c.item)},
        {121, 6, c.vencimento},
        {127, 13, c.nominal},
        {140, 3, c.modalidade},
    };
}

// The common positions followed by the modality's own.
QString monta(QList<TCampoEsperado> campos, std::initializer_list<TCampoEsperado> resto)
{
    // The list was taken by value, so appending changes this record's copy alone.
    for (const TCampoEsperado& c : resto)
        campos << c;
    return MontaRegistro(400, campos);
}

// Serves both CC and TED, which share one record shape: payee bank, agency and account at 143-165,
// the agency's digit apart at 392. The payment date, 18/12/2026, is fixed at 361, so rows with
// another date would need a new parameter.
QString credito(const Comum& c, const QString& banco, const QString& agencia, const QString& conta, const QString& ispb,
                const QString& nome, const QString& valor, const QString& digitoAgencia, const QString& registro)
{
    return monta(comum(c), {
        {143, 3, banco},
        {146, 7, agencia},
        {153, 3, "000"},
        {156, 10, conta},
        {166, 20, S(20)},
        {186, 7, "0000021"},
        {193, 16, S(16)},
        {209, 8, ispb},
        {217, 31, S(31)},
        {248, 16, N(16)},
        {264, 30, B(30, nome)},
        {294, 54, S(54)},
        {348, 13, N(13)},
        {361, 6, "181226"},
        {367, 13, valor},
        {380, 4, "R$  "},
        {384, 8, S(8)},
        {392, 1, digitoAgencia},
        {393, 2, S(2)},
        {395, 6, registro},
    });
}

// A cheque has no payee account, so 143-165 are zeros where credito() writes bank, agency and
// account. The paying agency at 186-192 is also zeros here, unlike in the other two shapes.
QString cheque(const Comum& c, const QString& nome, const QString& valor, const QString& registro)
{
    return monta(comum(c), {
        {143, 23, N(23)},
        {166, 20, S(20)},
        {186, 7, N(7)},
        {193, 55, S(55)},
        {248, 16, N(16)},
        {264, 30, B(30, nome)},
        {294, 54, S(54)},
        {348, 13, N(13)},
        {361, 6, "181226"},
        {367, 13, valor},
        {380, 4, "R$  "},
        {384, 11, S(11)},
        {395, 6, registro},
    });
}

// The bank is written twice, at 143 and at 248, and the 44 barcode digits fill 304-347. Deductions
// (251-263) and additions (348-360) are kept apart, and with them the nominal value leads to the
// amount paid: 1000.00 + 23.00 = 1023.00, or 560.00 - 10.00 = 550.00.
QString boleto(const Comum& c, const QString& banco, const QString& deducoes, const QString& nome, const QString& barras,
               const QString& acrescimos, const QString& valor, const QString& registro)
{
    return monta(comum(c), {
        {143, 3, banco},
        {146, 20, N(20)},
        {166, 20, S(20)},
        {186, 7, "0000021"},
        {193, 16, N(16)},                         // nosso número of 15 characters or fewer
        {209, 39, S(39)},
        {248, 3, banco},
        {251, 13, deducoes},
        {264, 30, B(30, nome)},
        {294, 10, S(10)},
        {304, 44, barras},
        {348, 13, acrescimos},
        {361, 6, "181226"},
        {367, 13, valor},
        {380, 4, "R$  "},
        {384, 11, S(11)},
        {395, 6, registro},
    });
}

// Header, six details in item order and trailer, numbered 000001 to 000008 in their last six
// positions. The record numbers are typed by hand, so a row put in the middle means renumbering
// the ones after it and correcting the trailer's sums.
QStringList arquivoEsperado()
{
    QStringList l;
    l << headerEsperado();
    // Account credit at Safra: the supplier's whole CNPJ at 63-76.
    l << credito({"4001", "42640133000172", "NF ", "NF 10.552 ", "2", "01", "181226", "0000000150000", "CC "},
                 "422", "0000050", "0000123456", "58160789", "FERRAGENS PAULISTANIA LTDA", "0000000150000", "1", "000002");
    // TED to a natural person: the CPF right-aligned with zeros, kind "1".
    l << credito({"4002", "00052998224725", "RPA", "RPA 20267 ", "1", "03", "181226", "0000000085000", "TED"},
                 "341", "0001572", "0000045678", "60701190", "ANA BEATRIZ FIGUEIREDO", "0000000085000", "3", "000003");
    // TED to a favoured party: its name and CNPJ, not the supplier's.
    l << credito({"4003", "33412755000152", "NF ", "NF 8841   ", "2", "03", "181226", "0000000031040", "TED"},
                 "237", "0002345", "0000098765", "60746948", "GRAFICA AURORA FILIAL SANTOS L", "0000000031040", "6", "000004");
    // The payee's CNPJ is still written at 63-76 although no bank data follows; only the kind of
    // payee at 107 is left blank.
    l << cheque({"4004", "15084627000145", "REC", "COND 1220 ", " ", "02", "181226", "0000000127500", "CHQ"},
                "CONDOMINIO EDIFICIO SOLAR", "0000000127500", "000005");
    // Safra boleto paid three days late: fine 20.00 and interest 3.00 on a document of 1000.00.
    l << boleto({"4005", "42640133000172", "DM ", "DM 10.498 ", " ", "04", "151226", "0000000100000", "COB"},
                "422", N(13), "FERRAGENS PAULISTANIA LTDA", "42291166100001000007005000012345671234567892", "0000000002300",
                "0000000102300", "000006");
    // Another bank's boleto with a discount of 10.00 on a document of 560.00.
    l << boleto({"4006", "58719346000124", "NF ", "NF 8850   ", " ", "04", "181226", "0000000056000", "CAB"},
                "341", "0000000001000", "GRAFICA AURORA LTDA", "34198166400000560001091234567841572456786000", N(13),
                "0000000055000", "000007");
    // The total adds the amounts paid, not the nominal values, and stands twice, at 125 and 365.
    // The three sums agree with the details: nominal values 5495.40 + additions 23.00 - deductions
    // 10.00 = 5508.40.
    l << MontaRegistro(400, {
        {1, 1, "9"},
        {2, 123, S(123)},
        {125, 15, "000000000550840"},             // 1500.00 + 850.00 + 310.40 + 1275.00 + 1023.00 + 550.00
        {140, 109, S(109)},
        {249, 15, "000000000002300"},             // additions of the boletos
        {264, 82, S(82)},
        {346, 15, "000000000001000"},             // deductions of the boletos
        {361, 4, S(4)},
        {365, 15, "000000000550840"},
        {380, 15, S(15)},
        {395, 6, "000008"},
    });
    return l;
}

// An own fixture name groups these tests under one suite while the database, dialogs, log and
// output directory helpers come from the shared base.
class SafraTest : public RemessaTest {};

// Three-way comparison: the stored file against the hand-written table, then the written file
// against the stored one. Because the table does not come from the writer, a golden file refreshed
// from wrong output still fails.
TEST_F(SafraTest, GoldenFileOfTheDemoPayment)
{
    Abre(401);
    ASSERT_TRUE(Executa(GeraPagamentoEletronicoSafra));
    const QByteArray escrito = LeArquivo(Caminho(QStringLiteral("PG151200.REM")));
    // Has to come before the fixture is read, so that a refreshed golden file is the one compared
    // below.
    AtualizaGolden(golden(), escrito);
    const QByteArray fixture = LeArquivo(golden());
    // An empty fixture ends the test here instead of flooding the output with a 400-position
    // difference per record.
    ASSERT_FALSE(fixture.isEmpty());
    EXPECT_EQ(fixture, ComCrLf(arquivoEsperado()));
    EXPECT_EQ(escrito, fixture);
    // Details alone, without header and trailer; the Unibanco job's test expects the count of all
    // records in the same variable.
    EXPECT_EQ(QuantidadeDetalhes, 6);
    EXPECT_EQ(senha->ValorTotalGerado, Currency::Parse(QStringLiteral("5508.40")));
    EXPECT_EQ(senha->ValorTotalPagamento, senha->ValorTotalGerado);
    // Both columns are joined to be checked in one query: status E, then the file name without its
    // extension.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO || NOME_ARQUIVO FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 401")),
              "EPG151200");
    EXPECT_TRUE(VerificaArquivoRemessa(fixture, LeiauteSafra()).isEmpty());
}

// The refused codes are mostly beginnings of valid ones (TE, C, CH, D), which a search by prefix
// or substring would let through; "cc" shows that case counts, and "01" that the code Safra's
// record carries at 109 is not a modality.
TEST_F(SafraTest, ModalityBelongsToAGroupOnlyByItsExactCode)
{
    struct Caso {
        const char* codigo;
        TGrupoSafra grupo;
    };
    const Caso casos[] = {{"CC", TGrupoSafra::Credito},  {"DOC", TGrupoSafra::Credito}, {"TED", TGrupoSafra::Credito},
                          {"CHQ", TGrupoSafra::Cheque},  {"COB", TGrupoSafra::Boleto},  {"CAB", TGrupoSafra::Boleto},
                          {"TE", TGrupoSafra::Nenhum},   {"C", TGrupoSafra::Nenhum},    {"CH", TGrupoSafra::Nenhum},
                          {"D", TGrupoSafra::Nenhum},    {"01", TGrupoSafra::Nenhum},   {"cc", TGrupoSafra::Nenhum}};
    // The code is streamed into the assertion because the loop would otherwise not tell which case
    // failed.
    for (const Caso& c : casos)
        EXPECT_EQ(GrupoModalidadeSafra(QString::fromLatin1(c.codigo)), c.grupo) << c.codigo;
}

// Three of the six items are spoiled and the other three stay valid, which shows that one bad item
// holds back the whole file and that checking goes on after the first problem.
TEST_F(SafraTest, CodeWithoutARecordAndEmptyModalityAreInconsistenciesAndNoFileIsWritten)
{
    // Done before Abre so that the payment is opened with the changed modalities. The blank of
    // 4004 is a different case from the unknown codes and gets its own message.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = 'TE' WHERE ID_TITULO_PAGAR_MODALIDADE = 4002;"
                           "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = 'C' WHERE ID_TITULO_PAGAR_MODALIDADE = 4003;"
                           "UPDATE KORVU_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = ' ' WHERE ID_TITULO_PAGAR_MODALIDADE = 4004;"));
    Abre(401);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoSafra));
    // Log entries read "item|message". The whole list is compared, so an entry for a valid item,
    // or another order, fails as well.
    EXPECT_EQ(Log(), (QStringList{
                         QStringLiteral("4002|Modalidade de pagamento \"TE\" não tem registro no leiaute Safra (use CC, DOC, TED, CHQ, COB ou CAB)!"),
                         QStringLiteral("4003|Modalidade de pagamento \"C\" não tem registro no leiaute Safra (use CC, DOC, TED, CHQ, COB ou CAB)!"),
                         QStringLiteral("4004|Modalidade de pagamento inválida ou não preenchida!")}));
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("Envio do arquivo cancelado !"));
    EXPECT_TRUE(ArquivosSaida().isEmpty());
}

// The job still writes 400-position records, but the bank is now registered with a 240-position
// layout, so the read-back of the finished file fails at its first line.
TEST_F(SafraTest, PaymentOfAnotherLayoutIsRejectedRenamedAndNotRegistered)
{
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 422"));
    Abre(401);
    EXPECT_FALSE(Executa(GeraPagamentoEletronicoSafra));
    bool tamanho = false;
    // The dialogs shown are searched for the beginning of the text, since the error need not be
    // the last one and its message goes on after this sentence.
    for (const auto& d : dialogs.Shown())
        tamanho = tamanho || d.Text.startsWith(QStringLiteral("Arquivo com erro na linha 1 (Tamanho inválido)."));
    EXPECT_TRUE(tamanho);
    // The rejected file stays on disk under another extension, so nothing with the plain .REM name
    // is left to be sent.
    EXPECT_EQ(ArquivosSaida(), QStringList{QStringLiteral("PG151200.REM.REJEITADO")});
    // IFNULL matters here: the file name is expected to be null, and the "-" makes that visible
    // next to the unchanged status A.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT SITUACAO || IFNULL(NOME_ARQUIVO, '-') FROM KORVU_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 401")),
              "A-");
    // The account's file sequence is not used up by a rejected file.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT NVL(SEQUENCIAL_PAGA_ELETRONICO, 0) FROM KORVU_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = 401")),
              "0");
}

// A boleto row as the payables query gives it.
TLinhaValores boletoLinha()
{
    // The figures fit together: 977.00 of document plus 20.00 of fine and 3.00 of interest make
    // the 1000.00 to pay. The tests below change one or two columns at a time and start again from
    // this row.
    return TLinhaValores{{"TIPO", "D"}, {"SEQUENCIAL_ITEM_PAGAMENTO", 9}, {"SEQUENCIAL_TITULO_PAGAR", 9},
                         {"MODALIDADE_PAGAMENTO", "COB"}, {"VALOR_BRUTO", 1000.00}, {"VALOR_DOCUMENTO", 977.00},
                         {"DIAS_ATRASO", 3}, {"MULTA", 20.00}, {"VALOR_MORA", 3.00}, {"DESPESAS", 0},
                         {"CODIGO_BANCO_FORNECEDOR", "237"}, {"RAZAO_SOCIAL_FORNECEDOR", "Fornecedor"},
                         {"CGC_FORNECEDOR", "42.640.133/0001-72"}, {"TIPO_PESSOA", "J"}};
}

// Builds one record from column values alone, with no database or file. The amounts are worked out
// first by ValoresItemSafra and handed to the record builder, as both steps must see the same row.
QString detalhe(const TLinhaRemessa& item)
{
    const TLinhaValores parametro{{"TIPO_INSCRICAO_EMPRESA", "02"}, {"CNPJ_EMPRESA", "11222333000181"},
                                  {"IDENTIFICACAO_EMPRESA", "1"}, {"CODIGO_AGENCIA", "21"}};
    // A fixed day keeps the discount cases independent of the clock: a discount valid until 20/12
    // is still in time on 18/12.
    const QDate dia(2026, 12, 18);
    return RegistroDetalheSafra(item, parametro, ValoresItemSafra(item, dia, dia), 2);
}

TEST_F(SafraTest, BoletoAmountsFromTheAmountToPay)
{
    // Fine and interest by lateness; the document value is the amount paid less the additions.
    TLinhaValores linha = boletoLinha();
    QString r = detalhe(linha);
    // 1000.00 - 23.00 = 977.00; the payment amount checked below stays at the full 1000.00.
    EXPECT_EQ(Safra::ValorNominal.Em(r), "0000000097700");
    EXPECT_EQ(Safra::AcrescimosBoleto.Em(r), "0000000002300");
    EXPECT_EQ(Safra::DeducoesBoleto.Em(r), N(13));
    EXPECT_EQ(Safra::ValorPagamento.Em(r), "0000000100000");

    // With expenses, the fine stands as interest and the daily interest is not added.
    linha.Define("DESPESAS", 5.00);
    // 5.00 of expenses + 20.00 of fine = 25.00; the 3.00 of interest is left out.
    EXPECT_EQ(Safra::AcrescimosBoleto.Em(detalhe(linha)), "0000000002500");

    // A boleto without document value carries neither additions nor deductions.
    linha = boletoLinha();
    linha.Define("VALOR_DOCUMENTO", 0);
    r = detalhe(linha);
    EXPECT_EQ(Safra::AcrescimosBoleto.Em(r), N(13));
    // With no additions to take off, the nominal value is the whole amount to pay.
    EXPECT_EQ(Safra::ValorNominal.Em(r), "0000000100000");

    // A rebate and a percentage discount in time add up as deductions.
    linha = boletoLinha();
    // The percentage applies to the 500.00 to pay: 2 % is 10.00, and with the rebate of 10.00 the
    // deductions are 20.00.
    linha.Define("DIAS_ATRASO", 0).Define("VALOR_BRUTO", 500.00).Define("ABATIMENTO", 10.00).Define("DESCONTO", 2)
        .Define("TIPO_DESCONTO", "P").Define("DATA_DESCONTO1", QDate(2026, 12, 20));
    EXPECT_EQ(Safra::DeducoesBoleto.Em(detalhe(linha)), "0000000002000");
}

TEST_F(SafraTest, DailyDiscountPastTheDueDateDeductsNothing)
{
    // The CAB boleto 4006 (550.00, document 560.00) goes on its due date, 18/12, with a daily
    // discount of 5.00; the file is made on 19/12, past that date, so no day is left to discount.
    SetRelogioRemessa([] { return QDateTime(QDate(2026, 12, 19), QTime(9, 0)); });
    // Prepares title 4006 with the given rebate, runs the whole job and returns that item's
    // record. An empty string means that the job refused the payment or that the record was not
    // found.
    const auto boleto = [this](const char* abatimento) {
        // Besides the title, the payment goes back to status A without a file name, because a
        // successful earlier call has already registered it as sent.
        db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_PAGAR SET DESCONTO = 0, DESCONTO_DIARIO = 5, ABATIMENTO = %1"
                               " WHERE SEQUENCIAL_TITULO_PAGAR = 4006;"
                               "UPDATE KORVU_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL WHERE SEQUENCIAL_PAGAMENTO = 401")
                    .arg(QLatin1String(abatimento)));
        // Earlier output is deleted so that the first name in the directory, read further down,
        // belongs to this run.
        for (const QString& f : ArquivosSaida())
            QFile::remove(Caminho(f));
        Abre(401);
        if (!Executa(GeraPagamentoEletronicoSafra))
            return QString();
        const QStringList linhas = QString::fromLatin1(LeArquivo(Caminho(ArquivosSaida().value(0)))).split(QStringLiteral("\r\n"));
        for (const QString& l : linhas)
            if (Safra::NumeroItem.Em(l) == Z(24, QStringLiteral("4006")))
                return l;
        return QString();
    };
    // With a rebate of 10.00 the deductions are the rebate, 10.00 (not 10.00 - 5.00), and the
    // nominal value 550.00 + 10.00.
    QString r = boleto("10");
    EXPECT_EQ(Safra::DeducoesBoleto.Em(r), "0000000001000");
    EXPECT_EQ(Safra::ValorNominal.Em(r), "0000000056000");
    EXPECT_EQ(Safra::ValorPagamento.Em(r), "0000000055000");
    // Without it the title owes its whole 560,00 on its due date (no day is left of the daily
    // discount): the row of 550,00 is an inconsistency naming both amounts, and no file is made.
    EXPECT_EQ(boleto("0"), QString());
    // The log tells the expected refusal from a record merely not found, since both make the
    // lambda return an empty string.
    EXPECT_EQ(Log(), QStringList{QStringLiteral("4006|O título NF 8850 está para ser pago por 550,00, mas deve 560,00 em 18/12/2026"
                                                " (multa, juros, descontos e abatimento até a data do pagamento): atualize o valor da"
                                                " modalidade de pagamento do título.")});
}

TEST_F(SafraTest, NossoNumeroFromItsSixteenthCharacterAndTheWholePayeeNumber)
{
    // The row has no NOSSO_NUMERO at first, which gives sixteen zeros.
    TLinhaValores linha = boletoLinha();
    EXPECT_EQ(TCampoArquivo::Posicoes(193, 208).Em(detalhe(linha)), N(16));
    linha.Define("NOSSO_NUMERO", "12345678901234567890");
    // Of the twenty characters the first fifteen are dropped; "67890" remains and is filled with
    // zeros on the left to sixteen.
    EXPECT_EQ(TCampoArquivo::Posicoes(193, 208).Em(detalhe(linha)), "0000000000067890");

    // 63-76: the CNPJ with both check digits, a CPF right-aligned; a favoured party's own number.
    EXPECT_EQ(Safra::InscricaoFavorecido.Em(detalhe(linha)), "42640133000172");
    linha.Define("CGC_FORNECEDOR", "529.982.247-25");
    // TIPO_PESSOA is still "J" in this row, so the eleven digits are filled to fourteen by their
    // number and not by the kind of person.
    EXPECT_EQ(Safra::InscricaoFavorecido.Em(detalhe(linha)), "00052998224725");
    linha.Define("RAZAO_SOCIAL_FAVORECIDO", "Favorecido").Define("CNPJ_FAVORECIDO", "33.412.755/0001-52");
    EXPECT_EQ(Safra::InscricaoFavorecido.Em(detalhe(linha)), "33412755000152");
}

// Shows that 39-62 and 111-120 have different sources: the item number 6 is in the first, while
// the missing title leaves the second at zeros.
TEST_F(SafraTest, TransferIsWrittenWithoutTitleAndWithoutAdjustments)
{
    const TLinhaValores transferencia{{"TIPO", "T"}, {"SEQUENCIAL_ITEM_PAGAMENTO", 6}, {"SEQUENCIAL_TITULO_PAGAR", 0},
                                      {"MODALIDADE_PAGAMENTO", "TED"}, {"VALOR_BRUTO", 5000.00}, {"DIAS_ATRASO", 3},
                                      {"MULTA", 20.00}, {"CODIGO_BANCO_FORNECEDOR", "341"}, {"TIPO_PESSOA", "J"},
                                      {"CGC_FORNECEDOR", "11.222.333/0001-81"}};
    EXPECT_TRUE(InconsistenciasSafra(transferencia).isEmpty());
    const QString r = detalhe(transferencia);
    EXPECT_EQ(Safra::TipoItem.Em(r), "T");
    EXPECT_EQ(Safra::NumeroItem.Em(r), Z(24, "6"));
    EXPECT_EQ(TCampoArquivo::Posicoes(111, 120).Em(r), N(10));
    // The row has three days of lateness and a fine of 20.00, yet both amounts stay at 5000.00:
    // adjustments belong to titles.
    EXPECT_EQ(Safra::ValorNominal.Em(r), "0000000500000");
    EXPECT_EQ(Safra::ValorPagamento.Em(r), "0000000500000");
}

TEST_F(SafraTest, CheckFindsATamperedAmountOrSum)
{
    const QByteArray fixture = LeArquivo(golden());
    ASSERT_FALSE(fixture.isEmpty());
    // Skipping empty parts drops the piece after the last line break, so that ComCrLf can rebuild
    // the file without an extra blank record.
    QStringList linhas = QString::fromLatin1(fixture).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList valor = linhas;
    // Positions count from 1 and string indexes from 0, hence the - 1. One cent more on the first
    // detail must disagree with the trailer's total.
    valor[1].replace(Safra::ValorPagamento.Posicao - 1, 13, QStringLiteral("0000000150001"));
    EXPECT_FALSE(VerificaArquivoRemessa(ComCrLf(valor), LeiauteSafra()).isEmpty());
    QStringList acrescimo = linhas;
    // Index 5 is the late COB boleto. Its additions fall from 23.00 to 22.99 while the amount paid
    // is untouched, so only a check that looks beyond the payment total can notice.
    acrescimo[5].replace(Safra::AcrescimosBoleto.Posicao - 1, 13, QStringLiteral("0000000002299"));
    EXPECT_FALSE(VerificaArquivoRemessa(ComCrLf(acrescimo), LeiauteSafra()).isEmpty());
    QStringList falta = linhas;
    // Removing 4003 leaves a jump in the record numbers and a trailer total that is 310.40 too
    // high.
    falta.removeAt(3);
    EXPECT_FALSE(VerificaArquivoRemessa(ComCrLf(falta), LeiauteSafra()).isEmpty());
}

}  // namespace
