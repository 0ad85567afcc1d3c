// Boletos on the banks' pre-printed forms: each form's page checked against its layout table,
// the numbering, and when a title counts as printed.
#include "boleto/issuing/printing/BoletoPreImpresso.h"
#include "boleto/issuing/printing/U_Impressao_Boleto_Quenadi.h"
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Bradesco.h"
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Credinosp.h"
#include "boleto/issuing/printing/U_Imprime_Boletos_Nota_Saida_Real.h"
#include "host/forms/U_Boletos_Nota_Saida.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/print/TRDprint.h"
#include "platform/print/TRDprintGravacao.h"
#include "printing/GradeEsperada.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using Exportacao = void (*)(TDataSet**, TRDprint**);

// Runs an export against the test database with a recording in place of a real printer. Imprime
// does the run, Trabalho gives the recorded pages and Titulo reads back what the export wrote to
// the title. GoogleTest builds a new fixture for each test, and the database is declared before
// the query so that it is destroyed after it.
class BoletoPreImpressoTest : public ::testing::Test {
protected:
    // Runs one form's export on the titles; returns the recorded job (the first).
    void Imprime(Exportacao exportacao, const QList<int>& titulos, double primeiro = 1500)
    {
        // The query is kept in a member so that it outlives this call. The titles are printed in
        // the order given and numbered upwards from primeiro.
        dados = AbreBoletosNotaSaida(titulos, primeiro, QStringLiteral("Data_Base"));
        rd.SetSaida(&gravacao);
        // The exports take the address of a pointer, for the data set as for the printer, so both
        // need a local variable.
        TDataSet* ds = dados.get();
        TRDprint* impressora = &rd;
        exportacao(&ds, &impressora);
    }
    // Needs at least one recorded job; a test that expects none looks at gravacao.Trabalhos
    // itself.
    const TRDprintTrabalho& Trabalho() const { return gravacao.Trabalhos.at(0); }
    QString Titulo(int seq, const char* coluna) const
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text; callers pass
        // literals. A title without a bank number reads as an empty string.
        return db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %2")
                             .arg(QString::fromLatin1(coluna))
                             .arg(seq));
    }

    TestDatabase db;
    std::unique_ptr<TQuery> dados;
    TRDprint rd;
    TRDprintGravacao gravacao;
};

// Title 901 of the demo: Comercial Araújo, 1.523,40 due 09/01/2027, billed to its post box.
TEST_F(BoletoPreImpressoTest, QuenadiMantemAImpressoraDoHostENumeraOsTitulos)
{
    // A page size unlike the 82 by 24 of other forms, set before the export as the host would,
    // shows that this export keeps what it finds.
    rd.TamanhoQteColunas = 96;
    rd.TamanhoQteLinhas = 22;
    Imprime(ImpressaoBoletoQuenadi, {901});
    EXPECT_EQ(Trabalho().Colunas, 96);
    EXPECT_EQ(Trabalho().Linhas, 22);
    ASSERT_EQ(Trabalho().Paginas.size(), 1);
    // Rows and columns of the expected grid count from 1: eight characters placed at column 64 end
    // in column 71. The list returned by Grade counts its rows from 0.
    GradeEsperada g(96, 22);
    g.Em(2, 2, QStringLiteral("Ribeirão Preto"))
        .Em(2, 62, QStringLiteral("09/01/2027"))
        .Em(6, 2, QStringLiteral("10/12/2026"))
        .Em(6, 14, QStringLiteral("15230/1"))
        .Em(6, 30, QStringLiteral("DUPL."))
        .Em(6, 39, QStringLiteral("N"))
        .Em(7, 64, QStringLiteral("1.523,40"))       // ends in column 71
        .Em(9, 36, QStringLiteral("R$ 5,03"))        // 1.523,40 x 0,0033 a day
        .Em(11, 2, QStringLiteral("PROTESTAR APOS 03 DIAS DO VENCIMENTO"))
        .Em(12, 2, QStringLiteral("NAO EFETUAR DEPOSITOS"))
        .Em(16, 9, QStringLiteral("Comercial Araújo & Filhos Ltda - 45.678.912/0001-55"))
        .Em(17, 9, QStringLiteral("Caixa Postal 88 - Centro"))
        .Em(18, 9, QStringLiteral("14010-190 - Ribeirão Preto"));
    // The whole page is compared, so a text printed where the layout has none fails as well as a
    // missing one. The list of differences is printed only on failure.
    EXPECT_EQ(Trabalho().Grade(0), g.Linhas()) << DiferencasGrade(Trabalho().Grade(0), g.Linhas()).toStdString();
    EXPECT_EQ(Titulo(901, "NUMERO_TITULO_BANCO"), QStringLiteral("1500"));
    EXPECT_EQ(Titulo(901, "SITUACAO"), QStringLiteral("I"));
}

TEST_F(BoletoPreImpressoTest, BancoDoBrasilValorTerminaNaColuna80)
{
    // The titles are passed in descending order on purpose: 902 comes first and takes 1234, and
    // 901 takes 1235, so numbering follows the list and not the key.
    Imprime(ImprimeBoletosNotaSaidaBancoDoBrasil, {902, 901}, 1234);
    const TRDprintTrabalho& t = Trabalho();
    EXPECT_EQ(t.Fonte, S12cpp);
    EXPECT_EQ(t.Colunas, 82);
    EXPECT_EQ(t.Linhas, 24);
    ASSERT_EQ(t.Paginas.size(), 2);
    GradeEsperada g(82, 24);
    // The amount has 8 characters and starts at column 73, so it ends in column 80. The bank
    // number is printed with a thousands separator, "1.234", but stored as plain 1234.
    g.Em(2, 67, QStringLiteral("08/02/2027"))
        .Em(5, 2, QStringLiteral("10/12/2026"))
        .Em(5, 14, QStringLiteral("15230/2"))
        .Em(5, 38, QStringLiteral("DM"))
        .Em(5, 47, QStringLiteral("N"))
        .Em(5, 51, QStringLiteral("10/12/2026"))
        .Em(6, 73, QStringLiteral("1.523,40"))
        .Em(8, 2, QStringLiteral("1.234"))
        .Em(9, 2, QStringLiteral("Permanencia por dia: R$ 0,51"))
        .Em(10, 2, QStringLiteral("Apos o vencimento pagar somente no Banco do Brasil."))
        .Em(11, 2, QStringLiteral("CNPJ cedente : 11.222.333/0001-81"))  // the demo company's 11222333000181
        .Em(12, 2, QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"))
        .Em(15, 6, QStringLiteral("Comercial Araújo & Filhos Ltda - 45.678.912/0001-55"))
        .Em(16, 6, QStringLiteral("Caixa Postal 88 - Centro"))
        .Em(17, 6, QStringLiteral("14010-190 - Ribeirão Preto"))
        .Em(17, 74, QStringLiteral("2001/12"));  // 81 - 7
    EXPECT_EQ(t.Grade(0), g.Linhas()) << DiferencasGrade(t.Grade(0), g.Linhas()).toStdString();
    EXPECT_EQ(t.Paginas[0].Textos[0].Estilos, negrito | comp12);
    // Index 7 is row 8, where the first page shows "1.234".
    EXPECT_EQ(t.Grade(1)[7].trimmed(), QStringLiteral("1.235"));  // the second boleto's number
    EXPECT_EQ(Titulo(902, "NUMERO_TITULO_BANCO"), QStringLiteral("1234"));
    EXPECT_EQ(Titulo(901, "NUMERO_TITULO_BANCO"), QStringLiteral("1235"));
}

// Title 903 is below the species' minimum boleto amount (48,00 < 50,00): the fee line shows.
TEST_F(BoletoPreImpressoTest, BradescoUmaColunaAEsquerdaETaxaAbaixoDoMinimo)
{
    // No first number is given, so the default 1500 goes to title 903 and appears as "1.500" in
    // row 10.
    Imprime(ImprimeBoletosNotaSaidaBradesco, {903, 901});
    GradeEsperada g(82, 24);
    // The amount's start column moves with its length: "48,00" has 5 characters and starts at 73,
    // which makes 77 its last column.
    g.Em(1, 68, QStringLiteral("11/12/2026"))
        .Em(2, 1, QStringLiteral("Campinas"))
        .Em(5, 1, QStringLiteral("11/12/2026"))
        .Em(5, 13, QStringLiteral("15231/1"))
        .Em(5, 43, QStringLiteral("11/12/2026"))
        .Em(6, 73, QStringLiteral("48,00"))          // 79 - 5 - 1
        .Em(8, 1, QStringLiteral("R$ 0,00"))
        .Em(8, 35, QStringLiteral("R$ 0,02"))
        .Em(10, 1, QStringLiteral("1.500"))
        .Em(11, 1, QStringLiteral("CNPJ cedente: 11.222.333/0001-81"))
        .Em(12, 1, QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"))
        .Em(13, 1, QStringLiteral("Taxa Adicional: 2,50"))
        .Em(14, 1, QStringLiteral("Pagável em qualquer banco até o vencimento"))
        .Em(15, 5, QStringLiteral("Supermercado Boa Vista Ltda - 98.765.432/0001-98"))
        .Em(16, 5, QStringLiteral("Avenida Brasil - Jardim América"))
        .Em(17, 5, QStringLiteral("13070-178 - Campinas - SP"))
        .Em(17, 71, QStringLiteral("2002/12"));
    EXPECT_EQ(Trabalho().Grade(0), g.Linhas()) << DiferencasGrade(Trabalho().Grade(0), g.Linhas()).toStdString();
    // The second page belongs to title 901. Index 12 is row 13, where the first page has the fee.
    // Index 7 is row 8: 8 characters of amount, 14 spaces and 10 of date make the 32 compared,
    // which stops short of the daily charge at column 35.
    const QStringList segunda = Trabalho().Grade(1);
    EXPECT_EQ(segunda[12].trimmed(), QString());  // 1.523,40 is above the minimum: no fee
    EXPECT_EQ(segunda[7].left(32), QStringLiteral("R$ 30,00              02/01/2027"));
}

// Credinosp: 8 lines per inch and the invoice note in two parts; the cooperative is configured.
TEST_F(BoletoPreImpressoTest, CredinospNotaFiscalEmDuasLinhas)
{
    // A note of 60 characters: 55 on the first line, 5 on the second.
    db.Exec(QStringLiteral("DELETE FROM KORVU_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 904;"
                           "INSERT INTO KORVU_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2)"
                           " VALUES (9041, 904, '1111111111'), (9042, 904, '2222222222'), (9043, 904, '3333333333'),"
                           " (9044, 904, '4444444444');"));
    Imprime(ImprimeBoletosNotaSaidaCredinosp, {904});
    const TRDprintTrabalho& t = Trabalho();
    EXPECT_EQ(t.LPP, Oito);
    // 32 lines at 8 per inch make a form 4 inches high; a change to either value moves every row
    // on the paper.
    EXPECT_EQ(t.Linhas, 32);
    const QString nota = QStringLiteral("Nota Fiscal: 1111111111/2222222222/3333333333/4444444444");
    // The prefix has 13 characters, the four notes 40 and the slashes between them 3, which makes
    // 56. The text is thus one character past the 55 of the first line, and the second line holds
    // just the final "4".
    ASSERT_EQ(nota.size(), 56);
    GradeEsperada g(82, 32);
    g.Em(3, 62, QStringLiteral("10/01/2027"))
        .Em(7, 1, QStringLiteral("11/12/2026"))
        .Em(7, 13, QStringLiteral("15232/1"))
        .Em(7, 44, QStringLiteral("11/12/2026"))
        .Em(9, 60, QStringLiteral("302.003,00"))     // 71 - 10 - 1
        .Em(12, 1, QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"))
        .Em(13, 1, QStringLiteral("DE 5% AO MES"))
        .Em(15, 1, nota.left(55))
        .Em(16, 1, nota.mid(55))
        .Em(21, 3, QStringLiteral("João Carlos Pereira - 529.982.247-25"))
        .Em(22, 3, QStringLiteral("Rua das Acácias - Vila Nova"))
        .Em(23, 3, QStringLiteral("13400-010 - Piracicaba - SP"));
    EXPECT_EQ(t.Grade(0), g.Linhas()) << DiferencasGrade(t.Grade(0), g.Linhas()).toStdString();
}

TEST_F(BoletoPreImpressoTest, RealSemCooperativaNaoImprimeNota)
{
    // Must run before the export, which prints the invoice note on this form only when a
    // cooperative is configured. The expected page therefore has nothing in row 12.
    db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET CODIGO_COOPERATIVA = 0"));
    Imprime(ImprimeBoletosNotaSaidaReal, {903});
    GradeEsperada g(82, 24);
    g.Em(2, 1, QStringLiteral("Campinas"))
        .Em(2, 68, QStringLiteral("11/12/2026"))
        .Em(6, 1, QStringLiteral("11/12/2026"))
        .Em(6, 13, QStringLiteral("15231/1"))
        .Em(6, 47, QStringLiteral("11/12/2026"))
        .Em(7, 73, QStringLiteral("48,00"))
        .Em(9, 1, QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"))
        .Em(10, 1, QStringLiteral("AO MES"))
        .Em(15, 5, QStringLiteral("Supermercado Boa Vista Ltda - 98.765.432/0001-98"))
        .Em(16, 5, QStringLiteral("Avenida Brasil - Jardim América"))
        .Em(17, 5, QStringLiteral("13070-178 - Campinas - SP"));
    EXPECT_EQ(Trabalho().Grade(0), g.Linhas()) << DiferencasGrade(Trabalho().Grade(0), g.Linhas()).toStdString();
}

TEST_F(BoletoPreImpressoTest, RealComCooperativaImprimeANotaDoTitulo)
{
    Imprime(ImprimeBoletosNotaSaidaReal, {903});
    // The cooperative is left as the test database configures it, and the note appears in row 12,
    // index 11.
    EXPECT_EQ(Trabalho().Grade(0)[11].trimmed(), QStringLiteral("Nota Fiscal: 15231"));
    // Eight texts come before the note on this title's page: city, four dates and numbers, amount
    // and two lines of instructions. That puts the note at index 8, and a text added ahead of it
    // would shift the index.
    EXPECT_EQ(Trabalho().Paginas[0].Textos.at(8).Estilos, comp20);
}

// An empty list is no error: the set-up is still shown once and the job is recorded with a single
// blank page, while no title changes its status.
TEST_F(BoletoPreImpressoTest, ListaVaziaAbreMostraSetupEFechaSemMarcarNada)
{
    Imprime(ImprimeBoletosNotaSaidaBradesco, {});
    EXPECT_EQ(gravacao.ChamadasSetup, 1);
    ASSERT_EQ(gravacao.Trabalhos.size(), 1);
    EXPECT_EQ(Trabalho().Paginas.size(), 1);
    EXPECT_TRUE(Trabalho().Paginas[0].Textos.isEmpty());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER WHERE SITUACAO = 'I'")), QStringLiteral("0"));
}

// A title is printed when the printer has taken the job: a refused job or a cancelled set-up
// leaves every title as it was.
TEST_F(BoletoPreImpressoTest, TituloSoFicaImpressoDepoisQueAImpressoraAceita)
{
    // A non-empty text makes the recording refuse the job. The export must then throw, with
    // neither the status nor the bank number written.
    gravacao.Recusa = QStringLiteral("A impressora está desligada.");
    EXPECT_THROW(Imprime(ImprimeBoletosNotaSaidaBancoDoBrasil, {901, 902}), Exception);
    EXPECT_EQ(Titulo(901, "SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(Titulo(902, "NUMERO_TITULO_BANCO"), QString());

    gravacao.Recusa.clear();
    // A cancelled set-up ends quietly, without an exception. The list checked below is empty after
    // both attempts, so the refused job was not recorded either.
    gravacao.RespostaSetup = false;
    Imprime(ImprimeBoletosNotaSaidaBancoDoBrasil, {901, 902});
    EXPECT_TRUE(gravacao.Trabalhos.isEmpty());
    EXPECT_EQ(Titulo(901, "SITUACAO"), QStringLiteral("A"));
}

// The caller's open transaction stays the caller's: nothing is committed behind its back.
TEST_F(BoletoPreImpressoTest, TransacaoDoChamadorNaoEhConfirmada)
{
    db.Database().StartTransaction();
    Imprime(ImprimeBoletosNotaSaidaReal, {901});
    EXPECT_TRUE(db.Database().InTransaction());
    // The new status is visible here because the read runs inside the same transaction. Only the
    // rollback below tells the cases apart: had the export committed, the title would stay at "I".
    EXPECT_EQ(Titulo(901, "SITUACAO"), QStringLiteral("I"));
    db.Database().Rollback();
    EXPECT_EQ(Titulo(901, "SITUACAO"), QStringLiteral("A"));
}

TEST_F(BoletoPreImpressoTest, PrimeiroNumeroVazioNumeraDoZero)
{
    // Imprime is not used because it would run the export straight after opening. The query has to
    // be closed first so that its first-number parameter can be set to null.
    dados = AbreBoletosNotaSaida({903, 904}, 0, QStringLiteral("Data_Base"));
    dados->Close();
    dados->ParamByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO")).Clear();
    rd.SetSaida(&gravacao);
    TDataSet* ds = dados.get();  // closed: the export opens it
    TRDprint* impressora = &rd;
    ImprimeBoletosNotaSaidaBancoDoBrasil(&ds, &impressora);
    // A null first number counts as 0, so the first title gets "0" and not an empty number, and
    // the next one gets "1".
    EXPECT_EQ(Titulo(903, "NUMERO_TITULO_BANCO"), QStringLiteral("0"));
    EXPECT_EQ(Titulo(904, "NUMERO_TITULO_BANCO"), QStringLiteral("1"));
}

// The payee's document on the pre-printed forms, by its digits (the check digits of each row
// computed by hand: 529.982.247-25 and 11.222.333/0001-81 are valid).
TEST(TextoDocumento, CpfECnpjPelosDigitos)
{
    // Fourteen digits take the CNPJ mask and eleven the CPF mask. Punctuation is ignored in the
    // count, so a number already formatted comes back the same. Anything else, such as 13 digits,
    // a word or an empty text, is returned unchanged.
    const struct { const char* entrada; const char* saida; } casos[] = {
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"52998224725", "529.982.247-25"},
        {"", ""},
        {"ISENTO", "ISENTO"},
        {"1122233300018", "1122233300018"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoDocumento(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.saida)) << c.entrada;
}

}  // namespace
