// Duplicatas: the Mulvarenta text file with its control codes as the printer port receives it,
// the Dorvelina page on the matrix printer, and when a duplicata counts as printed.
#include "boleto/issuing/printing/U_Impressao_Duplicata_Dorvelina.h"
#include "boleto/issuing/printing/U_Impressao_Duplicata_Mulvarenta.h"
#include "host/forms/U_Impressao_Duplicata.h"
#include "platform/core/Ansi.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/print/TRDprint.h"
#include "platform/print/TRDprintGravacao.h"
#include "platform/ui/ScriptedDialogService.h"
#include "printing/GradeEsperada.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unreadable or absent file gives an empty array, the same as an empty file. A comparison with
// expected bytes then simply fails.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The two forms leave the fixture by different ways. Mulvarenta's bytes end up in the file named
// by porta, while Dorvelina prints through rd, whose jobs stay in gravacao for the tests to read
// back. Both take their selection from CLAUSULA_IN, filled by Chaves, and both are judged
// afterwards by the title's status in the database.
class DuplicataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the path is made up here; the file does not exist until something is sent to it.
        porta = pasta.filePath(QStringLiteral("lp0"));
        SetDeploymentSetting(QStringLiteral("impressora_porta"), porta);
        form = std::make_unique<TF_Impressao_Duplicata>(nullptr, QStringLiteral("Data_Base"));
        form->RDprint1 = &rd;
        rd.SetSaida(&gravacao);
    }
    // The setting is not a member of the fixture and would outlive it, leaving the next test a
    // path inside a deleted temporary directory.
    void TearDown() override { SetDeploymentSetting(QStringLiteral("impressora_porta"), QString()); }

    // Replaces the whole selection stored under one key, so a second call does not add to the
    // first and an empty list leaves the key without rows. The Mulvarenta tests select invoices
    // under key 0, the Dorvelina tests select titles under key 2. The numbers differ: invoice 902
    // belongs to title 903, and invoice 903 to title 904.
    void Chaves(int chave, const QList<int>& numeros)
    {
        db.Exec(QStringLiteral("DELETE FROM CLAUSULA_IN WHERE CHAVE = %1").arg(chave));
        for (int n : numeros)
            db.Exec(QStringLiteral("INSERT INTO CLAUSULA_IN (CHAVE, NUMERO) VALUES (%1, %2)").arg(chave).arg(n));
    }
    // Read from the database rather than from the form. The tests expect "G" for a title not yet
    // printed and "I" for one that was.
    QString Situacao(int titulo) const
    {
        return db.Scalar(QStringLiteral("SELECT SITUACAO_DUPLICATA FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo));
    }
    void Mulvarenta()
    {
        // The printing function takes the address of a form pointer, and the result of form.get()
        // has none, so a local copy is passed. Ownership stays with the unique_ptr.
        TImpressaoDuplicata* f = form.get();
        ImpressaoDuplicataMulvarenta(&f);
    }
    void Dorvelina()
    {
        TImpressaoDuplicata* f = form.get();
        ImpressaoDuplicataDorvelina(&f);
    }

    TestDatabase db;
    QTemporaryDir pasta;
    QString porta;
    std::unique_ptr<TF_Impressao_Duplicata> form;
    TRDprint rd;
    TRDprintGravacao gravacao;
    ScriptedDialogService dialogos;
    // Declared after dialogos so that it is destroyed first, while the service it refers to still
    // exists.
    ScopedDialogService escopo{dialogos};
};

// One duplicata as its layout table says: 36 lines, blanks counted out, CR LF line ends.
QStringList duplicataMulvarenta(const QString& emissao, const QString& nota, const QString& valor, const QString& numero,
                                const QString& vencimento, const QString& razao, const QString& endereco, const QString& cidade,
                                const QString& uf, const QString& cep, const QString& cgc, const QString& ie, const QString& palavras)
{
    // The counts are gaps between fields, not columns, so a longer field pushes the rest of its
    // line to the right. After a six-character invoice number the amount starts at offset 38 + 6 +
    // 17 = 61; the next field then starts at 83 after "48,00" but at 88 after "302.003,00".
    auto b = [](int n) { return QString(n, u' '); };
    QStringList l;
    l << QStringLiteral("\x1b\x0f") << QString() << QString() << QString() << QString();
    l << b(90) + emissao << QString() << QString() << QString();
    l << b(38) + nota + b(17) + valor + b(17) + numero + b(9) + vencimento;
    for (int i = 11; i <= 16; ++i)
        l << QString();
    l << b(47) + razao << b(47) + endereco << b(47) + cidade + b(54) + uf << b(47) + cidade + QStringLiteral(" - ") + uf + b(43) + cep
      << b(47) + endereco << b(47) + cgc + b(43) + ie << QString() << QString();
    // mid() past the end of the text gives an empty string, so short amounts still produce three
    // lines, the unused ones holding just the 47 blanks. The cut here ignores word boundaries,
    // which is enough for amounts that fit in the first 90 characters.
    l << b(47) + palavras.mid(0, 90) << b(47) + palavras.mid(90, 90) << b(47) + palavras.mid(180, 90);
    for (int i = 28; i <= 36; ++i)
        l << QString();
    return l;
}

TEST_F(DuplicataTest, MulvarentaArquivoComCodigosDeControleNaPortaDaImpressora)
{
    // Stored in the reverse of the expected order: the output must start with invoice 902 (number
    // 015231), whatever the order of the rows.
    Chaves(0, {903, 902});
    Mulvarenta();

    QStringList linhas;
    linhas << duplicataMulvarenta(QStringLiteral("11/12/2026"), QStringLiteral("015231"), QStringLiteral("48,00"),
                                  QStringLiteral("15231/1"), QStringLiteral("11/12/2026"), QStringLiteral("Supermercado Boa Vista Ltda"),
                                  QStringLiteral("Avenida Brasil 3500"), QStringLiteral("Campinas"), QStringLiteral("SP"),
                                  QStringLiteral("13070-178"), QStringLiteral("98.765.432/0001-98"), QStringLiteral("987.654.321.119"),
                                  QStringLiteral("QUARENTA E OITO REAIS"))
           << duplicataMulvarenta(QStringLiteral("11/12/2026"), QStringLiteral("015232"), QStringLiteral("302.003,00"),
                                  QStringLiteral("15232/1"), QStringLiteral("10/01/2027"), QStringLiteral("João Carlos Pereira"),
                                  QStringLiteral("Rua das Acácias 15"), QStringLiteral("Piracicaba"), QStringLiteral("SP"),
                                  QStringLiteral("13400-010"), QStringLiteral("529.982.247-25"), QStringLiteral("ISENTO"),
                                  QStringLiteral("TREZENTOS E DOIS MIL E TRÊS REAIS"))
           << QStringLiteral("\x1b\x12");
    // join() puts line ends only between the lines, so the last one needs its own. The conversion
    // makes each accented letter a single byte, which the byte comparison depends on.
    const QByteArray esperado = ToWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    const QByteArray recebido = le(porta);
    EXPECT_EQ(recebido, esperado);
    // The golden file holds the same bytes (checked here against the layout above).
    const QByteArray golden = le(QStringLiteral(KORVU_TEST_DATA_DIR "/duplicata-mulvarenta.bin"));
    EXPECT_EQ(golden, esperado);
    // 36 lines for each of the two duplicatas plus the closing control line, 73 in all.
    EXPECT_EQ(recebido.count("\r\n"), 36 * 2 + 1);
    // The hex escape ends at CA because S is not a hex digit.
    EXPECT_TRUE(recebido.contains("TR\xCAS REAIS"));  // Ê in Windows-1252
    // The form also names a file with the job, which must hold exactly what went to the port.
    EXPECT_EQ(le(form->ArquivoDuplicata), recebido);
    EXPECT_EQ(Situacao(903), QStringLiteral("I"));
    EXPECT_EQ(Situacao(904), QStringLiteral("I"));
    // Title 901 was not selected, so the update must not reach it.
    EXPECT_EQ(Situacao(901), QStringLiteral("G"));
}

TEST_F(DuplicataTest, MulvarentaSemNotasEnviaSoOFinalDoCondensado)
{
    // An empty selection is no error for the printing function: no layout lines go out, and the
    // closing line is still sent.
    Chaves(0, {});
    Mulvarenta();
    EXPECT_EQ(le(porta), QByteArray("\x1b\x12\r\n"));
}

TEST_F(DuplicataTest, MulvarentaPortaRecusadaNaoMarcaNada)
{
    // The directory "sem" does not exist, so the port file cannot be created.
    SetDeploymentSetting(QStringLiteral("impressora_porta"), pasta.filePath(QStringLiteral("sem/porta")));
    Chaves(0, {902});
    EXPECT_THROW(Mulvarenta(), Exception);
    // Marking has to come after the port has taken the bytes. If it came first, the title would
    // read "I" here although nothing was printed.
    EXPECT_EQ(Situacao(903), QStringLiteral("G"));
}

TEST_F(DuplicataTest, MulvarentaPalavrasEmTresPartesDeNoventa)
{
    // 91 characters: "... reais e setenta e sete centavos" spans two parts, cut between two words
    // (at the 90th character it printed "CENTAVO" / "S").
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET VALOR = 777777.77 WHERE SEQUENCIAL_TITULO_RECEBER = 903"));
    Chaves(0, {902});
    Mulvarenta();
    // 82 characters. Adding a blank and "CENTAVOS" makes 91, one more than a part holds, so the
    // whole last word moves on and the blank at the cut is dropped.
    const QString primeira = QStringLiteral("SETECENTOS E SETENTA E SETE MIL SETECENTOS E SETENTA E SETE REAIS E SETENTA E SETE");
    EXPECT_EQ(form->ValorExtenso1, primeira);
    EXPECT_EQ(form->ValorExtenso2, QStringLiteral("CENTAVOS"));
    EXPECT_EQ(form->ValorExtenso3, QString());
    const QStringList linhas = FromWindows1252(le(porta)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas[24], QString(47, u' ') + primeira);
    EXPECT_EQ(linhas[25], QString(47, u' ') + QStringLiteral("CENTAVOS"));
    // The empty third part still prints its left margin.
    EXPECT_EQ(linhas[26], QString(47, u' '));
}

// Title 901: Comercial Araújo, 1.523,40 with a discount of 30,00 up to 02/01/2027. Title 902,
// the same customer's, is of a store sale for the farm Sítio Santa Luzia.
TEST_F(DuplicataTest, DorvelinaPaginaDaDuplicata)
{
    Chaves(2, {901, 902});
    dialogos.AnswerInput(QStringLiteral("4,50%"));
    Dorvelina();
    // Each duplicata is a job of its own, not a page of a common one.
    ASSERT_EQ(gravacao.Trabalhos.size(), 2);
    const TRDprintTrabalho& t = gravacao.Trabalhos[0];
    // The amount in words on three lines of 43, cut between words, each filled with "*" (a cut
    // at the 43rd character printed "...E QUARE" / "NTA CENTAVOS").
    const QString palavras[3] = {QStringLiteral("MIL QUINHENTOS E VINTE E TRES REAIS E *****"),
                                 QStringLiteral("QUARENTA CENTAVOS ") + QString(25, u'*'), QString(43, u'*')};
    // The grid takes the size the job itself reports. Amounts are right-aligned by leading blanks:
    // "  1.523,40" fills ten cells from column 41, and the observation row writes the same amount
    // without the thousands point.
    GradeEsperada g(t.Colunas, t.Linhas);
    g.Em(7, 56, QStringLiteral("10 DE DEZEMBRO DE 2026"))
        .Em(9, 7, QStringLiteral("DEZEMBRO"))
        .Em(9, 22, QStringLiteral("2026"))
        .Em(11, 29, QStringLiteral("15230/1"))
        .Em(11, 38, QStringLiteral("R$"))
        .Em(11, 41, QStringLiteral("  1.523,40"))
        .Em(11, 53, QStringLiteral("15230/1"))
        .Em(11, 62, QStringLiteral("09/01/2027"))
        .Em(13, 38, QStringLiteral("30,00"))
        .Em(13, 60, QStringLiteral("02/01/2027"))
        .Em(14, 38, QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 4,50% AO MES"))
        .Em(15, 39, QStringLiteral("Comercial Araújo & Filhos Ltda"))
        .Em(16, 39, QStringLiteral("Rua Marechal Deodoro 210"))
        .Em(17, 39, QStringLiteral("Ribeirão Preto"))
        .Em(17, 66, QStringLiteral("14010-190"))
        .Em(17, 77, QStringLiteral("SP "))
        .Em(18, 39, QStringLiteral("Caixa Postal 88  - CEP.14010-190 - Ribeirão Preto-SP"))
        .Em(19, 39, QStringLiteral("Centro"))
        .Em(20, 39, QStringLiteral("45.678.912/0001-55"))
        .Em(20, 66, QStringLiteral("123.456.789.110"))
        .Em(22, 38, palavras[0])
        .Em(23, 38, palavras[1])
        .Em(24, 38, palavras[2])
        .Em(31, 29, QStringLiteral("10"))
        .Em(32, 29, QStringLiteral("DUPLICATA MERCANTIL"))
        .Em(33, 29, QStringLiteral("REPRESENTANTE.: 12 - Carlos Eduardo Menezes"));
    // The observation row from line 13 on: "NF" at 2, the invoice at 5, the series at 13, the amount at 17.
    g.Em(13, 2, QStringLiteral("NF")).Em(13, 5, QStringLiteral("15230")).Em(13, 13, QStringLiteral("1"))
        .Em(13, 17, QStringLiteral("   1523,40"));
    // The whole page is compared, so a text printed in a cell that the table leaves blank fails as
    // well as a missing one.
    EXPECT_EQ(t.Grade(0), g.Linhas()) << DiferencasGrade(t.Grade(0), g.Linhas()).toStdString();
    EXPECT_EQ(Situacao(901), QStringLiteral("I"));

    // The farm's address, city, CEP, UF and producer registration take the customer's places;
    // the name, billing place and CNPJ stay the customer's.
    const QStringList p = gravacao.Trabalhos[1].Grade(0);
    ASSERT_GE(p.size(), 20);
    EXPECT_EQ(p[14].mid(38, 30), QStringLiteral("Comercial Araújo & Filhos Ltda"));
    EXPECT_EQ(p[15].mid(38).trimmed(), QStringLiteral("Estrada Municipal SRN-020, km 7"));
    EXPECT_EQ(p[16].mid(38, 27).trimmed(), QStringLiteral("Serrana"));
    EXPECT_EQ(p[16].mid(65, 9), QStringLiteral("14150-000"));
    EXPECT_EQ(p[16].mid(76, 3), QStringLiteral("SP "));
    EXPECT_EQ(p[17].mid(38, 52), QStringLiteral("Caixa Postal 88  - CEP.14010-190 - Ribeirão Preto-SP"));
    EXPECT_EQ(p[19].mid(38, 18), QStringLiteral("45.678.912/0001-55"));
    EXPECT_EQ(p[19].mid(65).trimmed(), QStringLiteral("P-01100424.3/002"));
    EXPECT_EQ(Situacao(902), QStringLiteral("I"));
}

TEST_F(DuplicataTest, DorvelinaPerguntaUmaVezPorFormularioEVencimentoNaApresentacao)
{
    Chaves(2, {903});
    dialogos.AnswerInput(QStringLiteral("   "));  // blank: no special-conditions line
    Dorvelina();
    // Only one answer was queued. The question belongs to the form, so the blank answer also holds
    // for this call, which still prints a job of its own.
    Dorvelina();  // the second call asks nothing
    EXPECT_EQ(dialogos.Shown().size(), 1);
    EXPECT_EQ(dialogos.Shown()[0].Caption, QStringLiteral("Condições Especiais"));
    EXPECT_EQ(dialogos.Shown()[0].DefaultValue, QStringLiteral("5,00%"));
    ASSERT_EQ(gravacao.Trabalhos.size(), 2);
    const QStringList p = gravacao.Trabalhos[0].Grade(0);
    EXPECT_EQ(p[13].trimmed(), QString());
    // Title 903 has 11/12/2026 as both issue and due date in the Mulvarenta test; on this form the
    // due date gives way to this text.
    EXPECT_EQ(p[10].mid(61, 10), QStringLiteral("C/Apresen."));
    EXPECT_EQ(p[19].mid(38, 18), QStringLiteral("98.765.432/0001-98"));
}

TEST_F(DuplicataTest, DorvelinaAbatimentoTemPrecedenciaECpfFormatado)
{
    // 904 has an abatement of 150,00; a discount as well prints only the abatement.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.TITULO_RECEBER SET DESCONTO = 10 WHERE SEQUENCIAL_TITULO_RECEBER = 904"));
    Chaves(2, {904});
    // Cancelling is not the same as a blank answer: a blank one drops the conditions line, a
    // cancelled one prints it with the default rate.
    dialogos.CancelInput();  // cancelled: the default 5,00% stays
    Dorvelina();
    const QStringList p = gravacao.Trabalhos.at(0).Grade(0);
    EXPECT_EQ(p[12].mid(35, 10), QStringLiteral("R$ 150,00 "));
    // With an abatement the place of the discount's limit date stays empty, even though the update
    // above gave the title a discount.
    EXPECT_EQ(p[12].mid(59).trimmed(), QString());
    EXPECT_EQ(p[13].mid(37).trimmed(), QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"));
    EXPECT_EQ(p[19].mid(38, 14), QStringLiteral("529.982.247-25"));
    // 33 characters of words, a blank and nine asterisks fill the 43 cells. This form prints TRES
    // without the accent that the Mulvarenta text keeps.
    EXPECT_EQ(p[21].mid(37, 43), QStringLiteral("TREZENTOS E DOIS MIL E TRES REAIS *********")) << p[21].toStdString();
}

TEST_F(DuplicataTest, DorvelinaSetupRecusadoDeixaATituloGerada)
{
    Chaves(2, {901, 902});
    dialogos.AnswerInput(QStringLiteral("5,00%"));
    gravacao.RespostaSetup = false;
    Dorvelina();
    // A refused setup ends only that title's printing: the second title asks again, hence two
    // calls and no job.
    EXPECT_EQ(gravacao.ChamadasSetup, 2);
    EXPECT_TRUE(gravacao.Trabalhos.isEmpty());
    EXPECT_EQ(Situacao(901), QStringLiteral("G"));
    EXPECT_EQ(Situacao(902), QStringLiteral("G"));
}

TEST(FormataDocumento, CnpjECpfDosDigitos)
{
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("45678912000155")), QStringLiteral("45.678.912/0001-55"));
    // Thirteen digits are filled with a zero on the left to the fourteen of a CNPJ; the
    // punctuation of the input does not count.
    EXPECT_EQ(FormatarCNPJ(QStringLiteral("5.678.912/0001-55")), QStringLiteral("05.678.912/0001-55"));
    EXPECT_EQ(FormatarCPF(QStringLiteral("529.982.247-25")), QStringLiteral("529.982.247-25"));
    // Without any digit the result is empty rather than a mask filled with zeros.
    EXPECT_EQ(FormatarCPF(QStringLiteral("sem número")), QString());
}

}  // namespace
