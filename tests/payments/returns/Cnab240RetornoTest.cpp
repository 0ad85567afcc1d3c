// The generic CNAB 240 return and the frame every processor runs on: the review rows of a file
// built from the layout table, the records passed over, the gaps that unmatched records leave,
// the refusals, the failures and the mended lookups.
#include "RetornoTestSupport.h"

#include "payments/cnab240/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "payments/returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "payments/returns/U_ProcessarRetornoCNAB240.h"
#include "payments/returns/U_ProcessarRetornoREAL.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"

#include <QLabel>
#include <QToolButton>

namespace {

// Column order of the '|'-joined rows that Linhas returns for this list. The expected strings
// below hold 23 fields in this order, so adding or moving a name here means rewriting each of
// them.
const QStringList kColunas = {"ID", "SITUACAO", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "ID_TITULO_PAGAR_MODALIDADE",
                              "FORNECEDOR", "BANCO", "AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE",
                              "CAMPO_TOTAL", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO",
                              "IR1", "IR2", "AGENDAMENTO", "FORMA_PAGAMENTO", "TIPO", "TIPO_DOCUMENTO", "CODIGO_BANCO"};

// Segment A at the standard positions: payee bank, agency and account, name, own number,
// dates, amounts and codes.
QString segA(const QString& banco, const QString& seuNumero, const QString& dataReal, const QString& ocorrencias,
             const QString& valorReal = Z(15, 123456), const QString& data = QStringLiteral("18122026"))
{
    // Each triple is first position, last position and value, counted from 1 with both ends
    // included. The two amounts differ on purpose: 120-134 holds 1000.00 and 163-177 defaults to
    // 1234.56, so the amount in a review row tells which field a processor read. In the same way
    // `data` goes to 94-101 and `dataReal` to 155-162.
    return Segmento(banco, 'A', {{15, 17, "000"}, {18, 20, "018"}, {21, 23, "033"}, {24, 28, "01234"}, {29, 29, "5"},
                                 {30, 41, Z(12, 12345)}, {42, 42, "6"}, {44, 73, B(30, "FORNECEDOR A LTDA")},
                                 {74, 93, B(20, seuNumero)}, {94, 101, data}, {102, 104, "BRL"}, {120, 134, Z(15, 100000)},
                                 {155, 162, dataReal}, {163, 177, valorReal}, {231, 240, B(10, ocorrencias)}});
}

QString segJ(const QString& banco, const QString& posicao15, const QString& barras, const QString& seuNumero,
             const QString& ocorrencias, const QString& dataPagamento = QStringLiteral("17122026"))
{
    // Position 15 tells a J from a J-52 in the generic reader when 18-19 hold "52": a blank there
    // makes the record a J-52, "0" leaves it an ordinary J. The amounts differ again, 389.90 at
    // 100-114 and 379.90 at 153-167, and the reviews expect 379.90.
    return Segmento(banco, 'J', {{15, 15, posicao15}, {18, 61, barras}, {62, 91, B(30, "CONCESSIONARIA DE ENERGIA")},
                                 {92, 99, "20122026"}, {100, 114, Z(15, 38990)}, {145, 152, dataPagamento},
                                 {153, 167, Z(15, 37990)}, {183, 202, B(20, seuNumero)}, {231, 240, B(10, ocorrencias)}});
}

// Three digits of bank, a "9" and forty "1" give the 44 characters that fill positions 18-61. The
// first three become the row's BANCO, so "237" here shows as 237.
QString codigoBarras(const QString& banco) { return banco + QStringLiteral("9") + QString(40, u'1'); }

// The file of the generic layout for bank 001 (items of its payment 241): header, batch of form
// 03, an A paid, a B, a J scheduled whose own number carries letters, a J-52, a J whose number
// names no item, an O of bank 356 rejected, an N without a payment date, an A of an item
// answered already, trailers.
QStringList arquivoGenerico()
{
    return Cnab240Contado({
        Cnab240("001", '0', {{143, 143, "2"}}),
        Cnab240("001", '1', {{12, 13, "03"}}),
        segA("001", "2401", "18122026", "00"),
        Segmento("001", 'B', {{19, 32, Z(14, "11222333000181")}}),
        segJ("001", "0", codigoBarras("237"), "AB-2402", "BD00"),
        segJ("001", " ", QStringLiteral("52") + QString(42, u'0'), "2403", "00"),
        segJ("001", "0", QStringLiteral("52") + QString(42, u'0'), "9999", "00"),
        Segmento("001", 'O', {{18, 61, QStringLiteral("356") + QStringLiteral("9") + QString(16, u'0') + QStringLiteral("0457")
                                          + QStringLiteral("0012345") + QString(13, u'0')},
                              {62, 91, B(30, "PREFEITURA MUNICIPAL")}, {92, 99, "31022026"}, {100, 107, "18122026"},
                              {108, 122, Z(15, 4550)}, {123, 142, B(20, "2403")}, {231, 240, B(10, "AGAR")}}),
        Segmento("001", 'N', {{18, 37, B(20, "2404")}, {58, 87, B(30, "RECEITA FEDERAL")}, {88, 95, "00000000"},
                              {96, 110, Z(15, 10000)}, {231, 240, B(10, "00")}}),
        segA("001", "2405", "18122026", "00"),
        Cnab240("001", '5', {}),
        Cnab240("001", '9', {}),
    });
}

// The generic processor read from the return screen of Banco do Brasil (bank 1).
class Cnab240RetornoTest : public RetornoTest {
protected:
    // GoogleTest builds a new fixture for each test, so a test that sets Banco to 0 for another
    // bank's processor does not change it for the next one.
    Cnab240RetornoTest() { Banco = 1; }
};

TEST_F(Cnab240RetornoTest, FillsTheReviewFromEachSegmentAndLeavesGapsForUnmatchedRecords)
{
    // Marks item 2405 as answered, so the last segment A of the file leaves no row and no gap in
    // the IDs. Without this update the review holds six rows, as
    // ReviewingChangesNothingInTheDatabase counts.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O' WHERE SEQUENCIAL_ITEM_PAGAMENTO = 2405"));
    // Disabled beforehand, so finding the button enabled after the run proves that the run enabled
    // it.
    form->b_processa->setEnabled(false);
    ASSERT_TRUE(Executa(ProcessarRetornoCNAB240, Grava(arquivoGenerico())));
    // "AB-2402" is matched by its digits as item 2402, and "BD00" splits into IR1 "BD" and IR2
    // "00" with AGENDAMENTO 1. The unmatched 9999 keeps the name and amounts of its record but has
    // no title, payment form or type. The due date 31022026 of the segment O comes out empty
    // instead of failing, and the segment N has no outcome despite its "00", because its payment
    // date is zeros.
    EXPECT_EQ(Linhas(kColunas),
              QStringList({
                  "1|OK|2401|2401|2401|FORNECEDOR A LTDA|33|01234|5|12345|6|33/01234-5/12345-6|1234.56|1234.56|18/12/2026|18/12/2026|00||0|3|D|0|1",
                  "2|OK|2402|2402|2402|CONCESSIONARIA DE ENERGIA|237|||||237/CONCESSIONARIA DE ENERGIA|379.90|379.90|20/12/2026|17/12/2026|BD|00|1|3|D|0|1",
                  "3|NÃO ENCONTRADO|9999|||CONCESSIONARIA DE ENERGIA|||||||379.90|379.90|20/12/2026||00||0||||1",
                  "4|REJEITADO|2403|2403|2403|PREFEITURA MUNICIPAL|356|0457||12345||356/0457-/12345-|45.50|45.50|||AG|AR|0|3|D|0|1",
                  "5||2404|2404|2404|RECEITA FEDERAL|1|||||1/-/-|100.00|100.00|||00||0|3|D|0|1",
              }));
    EXPECT_EQ(form->TipoRetorno, 0);
    EXPECT_EQ(form->Label8->text(), QStringLiteral("Confirmação de Pagamentos"));
    EXPECT_TRUE(form->b_processa->isEnabled());
    // The review must end on its first row, not on the last one appended; RecNo counts from 1.
    EXPECT_EQ(form->Q_Retorno->RecNo(), 1);
}

TEST_F(Cnab240RetornoTest, BancoDoBrasilRunsTheSameProcessor)
{
    ASSERT_TRUE(Executa(ProcessarRetornoCNAB240, Grava(arquivoGenerico())));
    // Copied out before the second run, because each run replaces the rows of the review.
    const QStringList generico = Linhas(kColunas);
    ASSERT_TRUE(Executa(ProcessarRetornoBrasil, Grava(arquivoGenerico())));
    EXPECT_EQ(Linhas(kColunas), generico);
}

TEST_F(Cnab240RetornoTest, ReviewingChangesNothingInTheDatabase)
{
    // State and change count are both taken before the run. Comparing the items alone would miss a
    // write to another table, or one that stores the value already there.
    const QString antes = EstadoItens();
    const long long alteracoes = Alteracoes();
    ASSERT_TRUE(Executa(ProcessarRetornoCNAB240, Grava(arquivoGenerico())));
    // Here item 2405 is still open, so it adds a sixth row to 2401, 2402, 9999, 2403 and 2404. The
    // segment B and the J-52 give none.
    EXPECT_EQ(form->Q_Retorno->RecordCount(), 6);
    EXPECT_EQ(Alteracoes(), alteracoes);
    EXPECT_EQ(EstadoItens(), antes);
}

TEST_F(Cnab240RetornoTest, OneDetailBetweenHeaderAndTrailerIsReadAndTheEndRuleApplied)
{
    // Bound by the line count: three lines, one detail.
    form->b_processa->setEnabled(false);
    // The single segment A is the third of five lines, right between batch header and batch
    // trailer, so a loop that starts one line late or stops too early loses the file's one row.
    ASSERT_TRUE(Executa(ProcessarRetornoCNAB240, Grava(Cnab240Contado({Cnab240("001", '0', {}), Cnab240("001", '1', {}),
                                                                       segA("001", "2401", "18122026", "00"), Cnab240("001", '5', {}),
                                                                       Cnab240("001", '9', {})}))));
    EXPECT_EQ(Linhas({"ID", "NUMERO_PAGAMENTO"}), QStringList({"1|2401"}));
    EXPECT_TRUE(form->b_processa->isEnabled());
}

TEST_F(Cnab240RetornoTest, TruncatedFilesAndFilesOfAnotherBankAreRefusedWithNoRows)
{
    // The placeholder is filled for each case below with the number of the last line that has
    // content.
    const QString incompleto = QStringLiteral("Arquivo de retorno incompleto: a linha %1, a última do arquivo, não é o registro final (trailer). "
                                              "Peça ao banco o arquivo completo.");
    // Removing both trailers leaves ten lines ending in the segment A of 2405, hence the 10 in the
    // expected message.
    QStringList semTrailer = arquivoGenerico();
    semTrailer.removeLast();
    semTrailer.removeLast();
    // Keeps the first five lines and cuts the fifth, a segment J, to 100 of its 240 positions.
    // This file has no trailer either, but the expected message is the one about the record's
    // size, so the size is judged first.
    QStringList cortado = arquivoGenerico().mid(0, 5);
    cortado.last() = cortado.last().left(100);
    // A well-formed file of the other layout: its records have 500 positions, so the very first
    // line is refused for its size.
    const QStringList pagfor = PagforContado({CabecalhoPagfor("2", "1"),
                                              Registro(500, {{1, 1, "1"}, {120, 135, B(16, "D1")}}), Registro(500, {{1, 1, "9"}})});
    const QString tamanho = QStringLiteral("Linha %1 do arquivo de retorno: o registro tem %2 posições, e os registros do leiaute CNAB 240 "
                                           "têm 240. O arquivo não é deste leiaute, ou foi alterado (gravado de novo em outra codificação, "
                                           "por exemplo).");
    QStringList outroBanco = arquivoGenerico();
    struct Caso {
        const char* nome;
        TProcessador processador;
        QStringList linhas;
        QString mensagem;
    };
    const Caso casos[] = {
        {"without its trailers", ProcessarRetornoCNAB240, semTrailer, incompleto.arg(10)},
        {"cut inside a record", ProcessarRetornoCNAB240, cortado, tamanho.arg(5).arg(100)},
        {"trailing blank lines do not hide the cut", ProcessarRetornoCNAB240, semTrailer + QStringList{"", "   "}, incompleto.arg(10)},
        {"a Pag-For file", ProcessarRetornoCNAB240, pagfor, tamanho.arg(1).arg(500)},
        {"Banco do Brasil's file to Bradesco", ProcessarRetornoBradescoCNAB240, outroBanco,
         "O arquivo de retorno é do banco 001 e não pode ser processado como retorno do banco 237!"},
        {"Banco do Brasil's file to Banco Real", ProcessarRetornoReal, outroBanco,
         "O arquivo de retorno é do banco 001 e não pode ser processado como retorno do banco 356!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The generic processor runs as bank 1; the two processors of a fixed bank run with 0 and
        // are expected to name their own bank, 237 or 356, in the refusal.
        Banco = c.processador == ProcessarRetornoCNAB240 ? 1 : 0;
        try {
            Executa(c.processador, Grava(c.linhas));
            // ADD_FAILURE records the failure without leaving the test, so the check for rows and
            // the remaining cases still run. FAIL would return here.
            ADD_FAILURE() << "no refusal";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.mensagem);
        }
        // A refusal must come before any row is kept, even for the cut file, whose first four
        // lines are whole.
        EXPECT_TRUE(Linhas({"ID"}).isEmpty());
    }
}

TEST_F(Cnab240RetornoTest, ARunAgainLeavesOnlyItsOwnRows)
{
    // Leaves six rows behind. The second file has two, so a leftover row would show in the list,
    // and the IDs must start from 1 again.
    ASSERT_TRUE(Executa(ProcessarRetornoCNAB240, Grava(arquivoGenerico())));
    ASSERT_TRUE(Executa(ProcessarRetornoCNAB240, Grava(Cnab240Contado({Cnab240("001", '0', {}), Cnab240("001", '1', {}),
                                                                       segA("001", "2401", "00000000", "00"), segA("001", "2402", "00000000", "00"),
                                                                       Cnab240("001", '5', {}), Cnab240("001", '9', {})}))));
    // With zeros at 155-162 neither payment has an outcome, although the code is "00" and the date
    // at 94-101 is valid: the generic processor does not fall back to that date.
    EXPECT_EQ(Linhas({"ID", "NUMERO_PAGAMENTO", "SITUACAO"}), QStringList({"1|2401|", "2|2402|"}));
}

TEST_F(Cnab240RetornoTest, AFileThatCannotBeOpenedEmptiesTheReviewAndSaysWhy)
{
    // Fills the review first; otherwise finding it empty after the failed opening would prove
    // nothing.
    ASSERT_TRUE(Executa(ProcessarRetornoCNAB240, Grava(arquivoGenerico())));
    form->b_processa->setEnabled(false);
    try {
        Executa(ProcessarRetornoCNAB240, pasta.filePath(QStringLiteral("NAO_EXISTE.RET")));
        FAIL() << "no error";
    } catch (const Exception& e) {
        // Compares just the start, since the path and the reason that follow depend on the
        // machine.
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Não foi possível abrir o arquivo de retorno "))) << e.Message.toStdString();
    }
    EXPECT_TRUE(Linhas({"ID"}).isEmpty());
    EXPECT_FALSE(form->b_processa->isEnabled());
}

TEST_F(Cnab240RetornoTest, AValueThatDoesNotConvertNamesTheLineAndKeepsTheRowsBefore)
{
    // An empty `linha` means that the bad value sits in the batch header instead of in an extra
    // detail.
    struct Caso {
        const char* nome;
        QString linha;
        QString mensagem;
    };
    const Caso casos[] = {
        {"letters in an amount", segA("001", "2402", "18122026", "00", B(15, "12A45")),
         "Linha 4 do arquivo de retorno: '12A45' não é um valor válido (VALOR_DOCUMENTO)"},
        {"an accepted payment date that is no date", segA("001", "2402", "31022026", "00"),
         "Linha 4 do arquivo de retorno: '31022026' não é uma data válida"},
        {"letters in the payment form", QString(), "Linha 3 do arquivo de retorno: 'X1' não é um número válido (FORMA_PAGAMENTO)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList linhas = {Cnab240("001", '0', {}), Cnab240("001", '1', {{12, 13, "01"}}), segA("001", "2401", "18122026", "00")};
        if (!c.linha.isEmpty())
            linhas << c.linha;
        // The trailers are counted before the batch header is swapped below. The swap replaces one
        // line by another, so the totals still hold.
        linhas = Cnab240Contado(linhas + QStringList{Cnab240("001", '5', {}), Cnab240("001", '9', {})});
        if (c.linha.isEmpty())
            linhas[1] = Cnab240("001", '1', {{12, 13, "X1"}});
        form->b_processa->setEnabled(false);
        try {
            Executa(ProcessarRetornoCNAB240, Grava(linhas));
            FAIL() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(c.mensagem.toUtf8()));
        }
        EXPECT_EQ(Linhas({"NUMERO_PAGAMENTO"}), c.linha.isEmpty() ? QStringList() : QStringList({"2401"}));
        EXPECT_FALSE(form->b_processa->isEnabled());
        // The row begun for the failing record must not stay open in insert state, or the next use
        // of the dataset would work on a half-filled row.
        EXPECT_NE(form->Q_Retorno->State(), dsInsert);
    }
}

TEST_F(Cnab240RetornoTest, ADatabaseErrorWhileMatchingIsShownNotTakenForNotFound)
{
    // The items' table is gone: every lookup fails in the database.
    db.Exec(QStringLiteral("ALTER TABLE KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO RENAME TO ITEM_PAGAMENTO_ELETRONICO_X"));
    try {
        Executa(ProcessarRetornoCNAB240, Grava(arquivoGenerico()));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Linha 3 do arquivo de retorno: Não foi possível localizar o pagamento no banco de dados: ")))
            << e.Message.toStdString();
    }
    EXPECT_TRUE(Linhas({"ID"}).isEmpty());
}

// The generic reader read a remittance as the bank's answer and rejected its items; now its
// header's kind is checked as every reader's is.
TEST_F(Cnab240RetornoTest, ARemittanceGivenAsAReturnIsRefusedNotReadLikeAReturn)
{
    QStringList linhas = arquivoGenerico();
    // Only position 143 changes, from "2" to "1"; the rest is the same file that the other tests
    // read without trouble.
    linhas[0] = Cnab240("001", '0', {{143, 143, "1"}});
    const QString antes = EstadoItens();
    EXPECT_EQ(Recusa(ProcessarRetornoCNAB240, Grava(linhas)), MensagemRemessa("CNAB 240", "1", "na posição 143"));
    EXPECT_TRUE(Linhas({"ID"}).isEmpty());
    // Processing after the refusal must find nothing to apply, which is why the item state is
    // compared after this call and not before it.
    EXPECT_EQ(form->ProcessaRetorno().Aplicados, 0);
    EXPECT_EQ(EstadoItens(), antes);
    // Neither a remittance nor a return.
    linhas[0] = Cnab240("001", '0', {{143, 143, " "}});
    // The message quotes the character found, here a blank, because it is neither of the two known
    // kinds.
    EXPECT_EQ(Recusa(ProcessarRetornoCNAB240, Grava(linhas)),
              QStringLiteral("O arquivo não é um retorno do leiaute CNAB 240: o header traz \" \" na posição 143, onde um retorno traz \"2\" "
                             "e uma remessa \"1\"."));
}

TEST_F(Cnab240RetornoTest, BancoRealDiffers)
{
    // Segment A: amounts of 120-134; the outcome by the date of 94-101; the date paid is the
    // actual date of 155-162 when the bank wrote one. The J-52 is taken up; letters in an own
    // number find no item (the record is listed); "BD" is scheduled.
    Banco = 0;
    const QStringList linhas = Cnab240Contado({
        Cnab240("356", '0', {}),
        Cnab240("356", '1', {{12, 13, "01"}}),
        segA("356", "2421", "19122026", "00"),
        segA("356", "2422", "00000000", "BD"),
        segA("356", "AB2423", "19122026", "00"),
        segJ("356", " ", QStringLiteral("52") + QString(42, u'0'), "2424", "AG"),
        segA("356", "2425", "00000000", "00", Z(15, 0), QStringLiteral("00000000")),
        Cnab240("356", '5', {}),
        Cnab240("356", '9', {}),
    });
    ASSERT_TRUE(Executa(ProcessarRetornoReal, Grava(linhas)));
    // 2421 takes 19/12/2026 from 155-162, while 2422 has zeros there and takes 18/12/2026 from
    // 94-101. AB2423 is not reduced to its digits, unlike in the generic reader. 2425 has zeros in
    // both dates and so no outcome, yet still shows 1000.00, because its zero amount at 163-177 is
    // not the one read.
    EXPECT_EQ(Linhas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "DATA_VENCIMENTO", "DATA_PAGAMENTO",
                      "AGENDAMENTO", "CODIGO_BANCO"}),
              QStringList({"1|OK|2421|1000.00|1000.00|18/12/2026|19/12/2026|0|356",
                           "2|OK|2422|1000.00|1000.00|18/12/2026|18/12/2026|1|356",
                           "3|NÃO ENCONTRADO|AB2423|1000.00|1000.00|18/12/2026||0|356",
                           "4|REJEITADO|2424|379.90|379.90|20/12/2026||0|356",
                           "5||2425|1000.00|1000.00|||0|356"}));
    EXPECT_EQ(form->Label8->text(), QStringLiteral("Confirmação de Pagamentos"));
}

TEST_F(Cnab240RetornoTest, BradescoCnab240Differs)
{
    // Any J with "52" at 18-19 is passed over; the own number's digits, none = item 0; the
    // payment number without its leading zeros.
    Banco = 0;
    const QStringList linhas = Cnab240Contado({
        Cnab240("237", '0', {}),
        Cnab240("237", '1', {{12, 13, "31"}}),
        segJ("237", "0", QStringLiteral("52") + QString(42, u'0'), "2001", "00"),
        segA("237", "00000000000000002002", "18122026", "00"),
        segA("237", "SEM NUMERO", "18122026", "00"),
        segJ("237", "0", codigoBarras("341"), "2003", "BD"),
        segA("237", "2004", "        ", "00"),
        Cnab240("237", '5', {}),
        Cnab240("237", '9', {}),
    });
    // Four of the five details give rows. 2001 is dropped although its position 15 holds "0",
    // which the generic reader would accept as a J. 2003 is scheduled by "BD" and takes its date
    // from 145-152, and 2004 has blanks for a date and so no outcome. The payment form 31 of the
    // batch header is filled in for matched rows and left empty for item 0.
    ASSERT_TRUE(Executa(ProcessarRetornoBradescoCNAB240, Grava(linhas)));
    // The record without digits names item 0, which the bank was never sent: it is listed.
    EXPECT_EQ(Linhas({"ID", "SITUACAO", "NUMERO_PAGAMENTO", "AGENDAMENTO", "FORMA_PAGAMENTO", "DATA_PAGAMENTO"}),
              QStringList({"1|OK|2002|0|31|18/12/2026", "2|NÃO ENCONTRADO|0|0||", "3|OK|2003|1|31|17/12/2026", "4||2004|0|31|"}));
    // The result is a number, so leading zeros vanish by value, and a text without digits gives 0,
    // the item number expected above for "SEM NUMERO".
    EXPECT_EQ(SoNumerosParaFloat(QStringLiteral("00000000000000012345")), 12345.0);
    EXPECT_EQ(SoNumerosParaFloat(QStringLiteral("ABC")), 0.0);
}

TEST_F(Cnab240RetornoTest, FixturesFromTheBradescoCnab240Remittance)
{
    // The answer to demo payment 201 as the project's writer sends it: the header marked as a
    // return, every detail segment taken up answered with "00", the day paid and the amount.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    QStringList linhas = Remessa(201, GeraPagamentoEletronicoBradescoCNAB240);
    // Two headers and two trailers already make four lines, so more than four means at least one
    // detail to answer.
    ASSERT_GT(linhas.size(), 4);
    QStringList esperados;
    // The item's number: the digits of the 20 positions of the own number, as a whole number.
    auto numero = [](const QString& l, int de) {
        QString digitos;
        for (QChar c : l.mid(de - 1, 20))
            if (c.isDigit())
                digitos += c;
        // Going through an integer drops the leading zeros: "00000000000000002002" becomes "2002",
        // the form in which the review shows it.
        return QString::number(digitos.toLongLong());
    };
    // QString counts from 0 and the layout from 1, so mid(7, 1) is position 8, the record type,
    // and at(13) is position 14, the segment. Type 0 is the file header and type 3 a detail.
    for (QString& l : linhas) {
        if (l.mid(7, 1) == u"0")
            l = Altera(l, {{143, 143, "2"}});
        if (l.mid(7, 1) != u"3")
            continue;
        const QChar segmento = l.at(13);
        if (segmento == u'A') {
            // The amount paid is copied from the amount sent: mid(119, 15) reads positions
            // 120-134, and the value is written to 163-177.
            l = Altera(l, {{155, 162, "21122026"}, {163, 177, l.mid(119, 15)}, {231, 240, B(10, "00")}});
            esperados << numero(l, 74) + QStringLiteral("|OK|21/12/2026");
        } else if ((segmento == u'J' && l.mid(17, 2) != u"52") || segmento == u'O' || segmento == u'N') {
            // Segments J, O and N keep the payment date that the writer put in them, at 145, 100
            // and 88, so the expected date is read from the record instead of being set. Their own
            // numbers start at 183, 123 and 18. A J with "52" at 18-19 is left unanswered and adds
            // no expectation.
            const int de = segmento == u'J' ? 145 : segmento == u'O' ? 100 : 88;
            l = Altera(l, {{231, 240, B(10, "00")}});
            esperados << numero(l, segmento == u'J' ? 183 : segmento == u'O' ? 123 : 18) + QStringLiteral("|OK|")
                             + QDate::fromString(l.mid(de - 1, 8), QStringLiteral("ddMMyyyy")).toString(QStringLiteral("dd/MM/yyyy"));
        }
    }
    Banco = 0;
    ASSERT_TRUE(Executa(ProcessarRetornoBradescoCNAB240, Grava(linhas)));
    // The expectations were gathered in file order, so this also checks that the review keeps that
    // order.
    EXPECT_EQ(Linhas({"NUMERO_PAGAMENTO", "SITUACAO", "DATA_PAGAMENTO"}), esperados);
    // Every item of the payment is answered once.
    EXPECT_EQ(QString::number(esperados.size()),
              db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 201")));
}

}  // namespace
