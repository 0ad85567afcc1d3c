// The cheque form: the account's cheques, the print flow (fronts and backs on the bank's form,
// the text copies at the printer port, the numbering), receipts and the issued-cheques list.
#include "boleto/issuing/printing/ExtensoCheque.h"
#include "boleto/issuing/printing/U_Impressao_Cheque_Adiciona_Ostravi.h"
#include "boleto/issuing/printing/U_Impressao_Cheque_Modifica_Ostravi.h"
#include "boleto/issuing/printing/U_Impressao_Cheque_Ostravi.h"
#include "boleto/issuing/printing/U_Impressao_Cheque_Ostravi_Numero.h"
#include "boleto/issuing/printing/U_Rel_Cheque_Emitido.h"
#include "boleto/issuing/printing/U_Relatorio_Recibo.h"
#include "framework/DBGrid.h"
#include "framework/ExibirFormularioHost.h"
#include "framework/FormDriver.h"
#include "platform/core/Ansi.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/print/TRDprint.h"
#include "platform/print/TRDprintGravacao.h"
#include "platform/print/TRDprintPintura.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/ScriptedDialogService.h"
#include "printing/GradeEsperada.h"
#include "support/FormScreenshot.h"
#include "support/ReportTestSupport.h"
#include "platform/data/TDatabase.h"
#include "support/TestDatabase.h"

#include <QDateEdit>
#include <QFile>
#include <QRadioButton>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include "framework/DBEdit.h"

#include <gtest/gtest.h>

namespace {

// Drives the cheque form through its own handlers and compares what comes out: recorded print
// jobs, bytes at the printer port, PDF text and rows in the database. A test usually enters a
// bank, loads the list into the form's work table, queues answers for the coming questions and
// dialogs, then clicks. The queue must be filled before the click, because dialogs run inside it.
// ChequeTest owns the database, port file, recorder and form; RelatorioChequeTest adds a preview
// handler that turns reports into PDFs. The first and last tests use neither fixture.
QString estrelas(int n) { return QString(n, u'*'); }
// Letters run A to Z and start again, so a cut made one place off shows up in the comparison,
// which a run of one repeated character would hide.
QString letras(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'A' + i % 26);
    return s;
}

// One row of the table: the words are given by length alone, and both expected lines include their
// brackets and star filling. The amount reaches the first line only when valorPrimeiro is set.
struct CasoExtenso {
    const char* nome;
    int palavras;
    const char* valor;
    bool valorPrimeiro;
    QString linha1;
    QString linha2;
};

// A line closes its bracket only when the text ends there. Thirty letters take 23 stars, 53 in
// all, then the bracket; 54 letters already leave line one open, and line two is then 53 stars and
// a bracket. Line one takes at most 55 letters, so 80 letters leave 25 for line two, plus 28 stars
// to make 53 again. At 130 letters line two holds letters 56 to 110 and no closing bracket.
TEST(ExtensoCheque, CortesEEstrelasDasDuasLinhas)
{
    // Eight characters long: with 30 letters the amount-first line is 1 + 8 + 2 + 30 + 12 + 1 = 54
    // characters.
    const QString v8 = QStringLiteral("1.234,56");
    const CasoExtenso casos[] = {
        {"simples, 30", 30, "", false, u'(' + letras(30) + estrelas(23) + u')', u'(' + estrelas(54) + u')'},
        {"simples, 80", 80, "", false, u'(' + letras(55), letras(80).mid(55) + estrelas(28) + u')'},
        {"simples, 54", 54, "", false, u'(' + letras(54), estrelas(53) + u')'},
        {"simples, 55", 55, "", false, u'(' + letras(55), estrelas(53) + u')'},
        {"valor antes, 30", 30, "1.234,56", true, u'(' + v8 + QStringLiteral(")(") + letras(30) + estrelas(12) + u')',
         u'(' + estrelas(57) + u')'},
        {"simples, 130: o que passa de 110 fica de fora", 130, "", false, u'(' + letras(55), letras(110).mid(55)},
    };
    for (const CasoExtenso& c : casos) {
        // Names the failing row, since the expectations below are shared by the whole table.
        SCOPED_TRACE(c.nome);
        const LinhasExtensoCheque l = ExtensoEmDuasLinhas(letras(c.palavras), QString::fromLatin1(c.valor), c.valorPrimeiro);
        EXPECT_EQ(l.Linha1, c.linha1);
        EXPECT_EQ(l.Linha2, c.linha2);
    }
    // Pins the width by a plain number, apart from the helpers that build the table: 1 + 30 + 23 +
    // 1 = 55.
    EXPECT_EQ(ExtensoEmDuasLinhas(letras(30), QString(), false).Linha1.size(), 55);
}

// Each test gets a fresh database, port file and form. The form is a raw pointer, freed in
// TearDown while the database, recorder and dialog service it works with are still alive, since
// members are destroyed after TearDown.
class ChequeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ordinary file in the temporary folder stands in for the printer port, so the text
        // copies can be read back byte by byte. The setting is made before the form is built, so
        // it already holds whenever the form reads it.
        porta = pasta.filePath(QStringLiteral("lp0"));
        SetDeploymentSetting(QStringLiteral("impressora_porta"), porta);
        form = new TF_Impressao_Cheque_Ostravi;
        // Page jobs go to the recorder, which keeps them in Trabalhos in the order sent. A form
        // built without this call does not write to the recorder.
        form->SetSaidaImpressora(&gravacao);
    }
    void TearDown() override
    {
        delete form;
        // The setting lives outside the fixture, so it is replaced here; otherwise it would go on
        // naming a file in a folder that disappears with this test.
        SetDeploymentSetting(QStringLiteral("impressora_porta"), QString());
    }
    // Setting the value in code does not leave the field, so the exit handler is called by hand to
    // look up the bank, agency and account. Only then can the list be loaded, as it depends on the
    // account found.
    void Banco(int codigo)
    {
        form->DuvuviSpinEdit1->setValue(codigo);
        form->DuvuviSpinEdit1Exit();
        form->b_executaClick();
    }
    // Reads the movement table itself, not the form's work table, so a test can tell a number
    // written back from one that exists only in the list. The column name is pasted into the SQL,
    // so pass literals only.
    QString Movimento(int seq, const char* coluna) const
    {
        return db.Scalar(QStringLiteral("SELECT %1 FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %2")
                             .arg(QString::fromLatin1(coluna))
                             .arg(seq));
    }
    // A port file that was never created gives the same empty result as one with nothing in it.
    QByteArray Porta() const
    {
        QFile f(porta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TestDatabase db;
    QTemporaryDir pasta;
    QString porta;
    TRDprintGravacao gravacao;
    ScriptedDialogService dialogos;
    // Must stay below dialogos: it takes a reference to it on construction and, as members are
    // destroyed in reverse order, is gone before it.
    ScopedDialogService escopo{dialogos};
    // A test may delete this form and put another in its place; TearDown frees whichever one is
    // held at the end.
    TF_Impressao_Cheque_Ostravi* form = nullptr;
};

// Bradesco: cheques 9 and 10 are in use, so the next is 11 (not 10, as text order would give).
TEST_F(ChequeTest, BancoTrazAgenciaContaEProximoNumero)
{
    Banco(237);
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("Banco Bradesco S.A."));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("1234"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("Agência Avenida Paulista"));
    EXPECT_EQ(form->Edit4->text(), QStringLiteral("Bradesco Pagamentos"));
    EXPECT_EQ(form->DuvuviSpinEdit3->value(), 11);
    // The upper end of the range stays at its widest; only the lower end follows the account's
    // numbers.
    EXPECT_EQ(form->DuvuviSpinEdit4->value(), 999999);
    EXPECT_EQ(form->TB_Work_Cheque->RecordCount(), 3);
    // The sum of the three listed cheques: 1.234,56 + 300,00 + 85,90.
    EXPECT_EQ(form->DBEdit1->text(), QStringLiteral("1.620,46"));
    EXPECT_TRUE(form->B_Print->isEnabled());
    SaveScreenshot(*form, QStringLiteral("cheque-ostravi"));
}

// With no numbered cheque on the account there is no highest number to add one to, so the range
// starts at 1 even though three cheques are waiting.
TEST_F(ChequeTest, ContaSemChequeNumeradoPropoeUm)
{
    Banco(341);
    EXPECT_EQ(form->DuvuviSpinEdit3->value(), 1);
    EXPECT_EQ(form->TB_Work_Cheque->RecordCount(), 3);
}

// Walks the three lookups in the order they depend on each other: bank, agency, account. A failed
// agency or account lookup must leave its key at 0, so that no earlier match stays in use.
TEST_F(ChequeTest, BancoAgenciaOuContaInexistente)
{
    form->DuvuviSpinEdit1->setValue(999);
    form->DuvuviSpinEdit1Exit();
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Banco Inexistente !"));
    form->DuvuviSpinEdit1->setValue(237);
    form->Edit1->setText(QStringLiteral("9999"));
    form->Edit1Exit();
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Agência Inexistente !"));
    EXPECT_EQ(form->SequencialAgencia, 0);
    // A valid agency goes back in first, so the next message can come only from the account.
    form->Edit1->setText(QStringLiteral("1234"));
    form->Edit1Exit();
    form->DuvuviSpinEdit2->setText(QStringLiteral("777"));
    form->DuvuviSpinEdit2Exit();
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Conta Inexistente !"));
    EXPECT_EQ(form->SequencialContaCorrente, 0);
}

TEST_F(ChequeTest, FaixaInvalidaNaoImprimeNemNumera)
{
    Banco(237);
    // 20 to 19 is an empty range; both numbers are above zero, so the order check is the one that
    // answers.
    form->DuvuviSpinEdit3->setValue(20);
    form->DuvuviSpinEdit4->setValue(19);
    form->B_PrintClick();
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Número inicial não pode ser maior que o final !"));
    // Now 0 to 19: the order is right, so the click gets as far as the zero check.
    form->DuvuviSpinEdit3->setValue(0);
    form->B_PrintClick();
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Número inicial e/ou final não pode ser ZERO !"));
    EXPECT_TRUE(gravacao.Trabalhos.isEmpty());
    // The dash marks a cheque not yet numbered. A refused range must leave it there as well as
    // sending no job.
    EXPECT_EQ(Movimento(903, "DOCUMENTO"), QStringLiteral("-"));
}

// Front of the first cheque on Bradesco's form (one cheque a page): 1.234,56 to Metalúrgica
// São João, dated 16/12/2026; the layout of the bank row: value (2, 58), words (5, 12) and
// (7, 2), payee (9, 4), place and date (11, 34), year (11, 70).
TEST_F(ChequeTest, FluxoImprimeFrenteVersoCopiaENumera)
{
    Banco(237);
    // Answers are used up in the order the questions come. The first three let the fronts, the
    // backs and the copies through; the last question is declined.
    dialogos.Answer(mrYes).Answer(mrYes).Answer(mrYes).Answer(mrNo);
    ScopedFormDriver driver;
    // The handler runs while the number dialog is open, and its return value becomes the dialog's
    // result. The expected name is what makes the cast inside it valid.
    driver.Expect(QStringLiteral("F_Impressao_Cheque_Ostravi_Numero"), [](QDialog& d) {
        auto& n = static_cast<TF_Impressao_Cheque_Ostravi_Numero&>(d);
        EXPECT_EQ(n.DuvuviSpinEdit1->value(), 0);
        n.DuvuviSpinEdit1->setValue(1);
        return mrOk;
    });
    form->B_PrintClick();
    // Shows that the number dialog really opened; a handler that was never called would otherwise
    // skip its own checks in silence.
    EXPECT_EQ(driver.Pending(), 0);

    // A fatal check, since the lines below index both jobs: fronts first, backs second.
    ASSERT_EQ(gravacao.Trabalhos.size(), 2);
    const TRDprintTrabalho& frente = gravacao.Trabalhos[0];
    EXPECT_EQ(frente.Colunas, 80);
    EXPECT_EQ(frente.Linhas, 21);
    EXPECT_EQ(frente.LPP, Seis);
    ASSERT_EQ(frente.Paginas.size(), 3);
    const QString palavras = QStringLiteral("MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
    // The expected grid depends on this length: cut at 55, the words leave 9 characters for the
    // second line, and 9 + 44 stars make the 53 before its closing bracket.
    ASSERT_EQ(palavras.size(), 64);
    // Em counts rows and columns from 1, while the strings read back through Grade count from 0:
    // row 5, column 46 here is index [4] and mid(45) further down.
    GradeEsperada g(80, 21);
    g.Em(2, 58, QStringLiteral("(1.234,56)"))
        .Em(5, 12, u'(' + palavras.left(55))
        .Em(7, 2, palavras.mid(55) + estrelas(44) + u')')
        .Em(9, 4, QStringLiteral("Metalúrgica São João Ltda") + estrelas(30))
        .Em(11, 34, QStringLiteral("São Paulo, 16    Dezembro"))
        .Em(11, 70, QStringLiteral("2026"));
    EXPECT_EQ(frente.Grade(0), g.Linhas()) << DiferencasGrade(frente.Grade(0), g.Linhas()).toStdString();
    // The commitment cheque, third in payee order.
    EXPECT_TRUE(frente.Grade(2)[4].contains(QStringLiteral("(OITENTA E CINCO REAIS E NOVENTA CENTAVOS")));
    // The same job drawn on the form's page, read back.
    const QString pdf = ReportTest::OutputPath(QStringLiteral("cheque-frentes.pdf"));
    // Sends the recorded job on to a PDF, so the page and the grid checked above come from the
    // same data and nothing is printed twice by the form.
    TRDprintPdf(pdf).Envia(frente);
    EXPECT_EQ(ReportTest::PdfPageCount(pdf), 3);
    const QString p1 = ReportTest::PdfText(pdf, 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("(1.234,56)"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("São Paulo, 16    Dezembro")));

    // Backs: the commitment cheque pays no payable and takes no page.
    const TRDprintTrabalho& verso = gravacao.Trabalhos[1];
    // Two pages for three cheques, so page numbers here do not match those of the fronts; page 1
    // is the second cheque only because the skipped one comes last.
    ASSERT_EQ(verso.Paginas.size(), 2);
    GradeEsperada v(80, 21);
    // The back prefers the bank's number for a title and falls back on the title's own when that
    // is missing or just a dot: title 4472 shows as 00912, title 4471 keeps its number. The copies
    // further down print the title's own number for both.
    v.Em(5, 5, QStringLiteral("Este cheque destina-se ao pagamento de: ")).Em(5, 46, QStringLiteral("NF-4471, DUP-00912"));
    EXPECT_EQ(verso.Grade(0), v.Linhas()) << DiferencasGrade(verso.Grade(0), v.Linhas()).toStdString();
    EXPECT_EQ(verso.Grade(1)[4].mid(45).trimmed(), QStringLiteral("NF-8890"));

    // Numbered in list order from 11, payee written back; the list is empty afterwards.
    EXPECT_EQ(Movimento(903, "DOCUMENTO"), QStringLiteral("11"));
    EXPECT_EQ(Movimento(904, "DOCUMENTO"), QStringLiteral("12"));
    EXPECT_EQ(Movimento(905, "DOCUMENTO"), QStringLiteral("13"));
    // The keys outlive the list, which is emptied once its cheques are numbered; they are joined
    // by commas in printing order.
    EXPECT_EQ(form->ChavesImpressas, QStringLiteral("903,904,905"));
    EXPECT_EQ(form->TB_Work_Cheque->RecordCount(), 0);
    EXPECT_FALSE(form->B_Print->isEnabled());

    // The copies as the printer port received them, against the copy layout.
    auto b = [](int n) { return QString(n, u' '); };
    // Builds one copy as the port should receive it: 12 heading lines, then the titles, then
    // blanks up to 22, which makes 34 lines for a copy of one part. The document number is
    // right-aligned in ten columns, and the words are cut at 65, so the 64 characters of the first
    // cheque leave the second words line with its indent alone.
    auto copia = [&](int numero, const QString& doc, const QString& valor, const QString& extenso, const QString& nominal,
                     const QStringList& titulos) {
        QStringList l;
        l << b(46) + QStringLiteral("Copia: %1/1").arg(numero) << b(12) + QStringLiteral("Banco Bradesco S.A.")
          << b(12) + QStringLiteral("1234") + b(44) + QStringLiteral("16/12/2026") << QString() << QString()
          << b(8) + b(10 - int(doc.size())) + doc + b(30) + valor << QString() << b(7) + extenso.left(65) << b(7) + extenso.mid(65)
          << QString() << b(29) + nominal << b(5) + QString(69, u'=');
        l << titulos;
        // Keeps the height fixed whatever the number of titles: one title brings 21 blank lines,
        // two bring 20. Without it the next copy would start too high on the paper.
        for (int i = 0; i < 22 - titulos.size(); ++i)
            l << QString();
        return l;
    };
    QStringList esperado;
    // The title rows add up to their cheque: 734,56 + 500,00 = 1.234,56. The kind is right-aligned
    // in five columns and the number is not padded. The cheque without titles prints a dash for
    // both and a description 38 wide instead of 40, so its amount ends at column 62 rather than
    // 67.
    esperado << copia(1, QStringLiteral("11"), QStringLiteral("1.234,56"), palavras, QStringLiteral("Metalúrgica São João Ltda"),
                      {b(3) + QStringLiteral("   NF 4471 ") + QStringLiteral("Metalúrgica São João Ltda").leftJustified(40) + u' ' + b(6) + QStringLiteral("734,56"),
                       b(3) + QStringLiteral("  DUP 4472 ") + QStringLiteral("Metalúrgica São João Ltda").leftJustified(40) + u' ' + b(6) + QStringLiteral("500,00")})
             << copia(2, QStringLiteral("12"), QStringLiteral("300,00"), QStringLiteral("TREZENTOS REAIS"), QStringLiteral("Papelaria Ipiranga Comércio Ltda"),
                      {b(3) + QStringLiteral("   NF 8890 ") + QStringLiteral("Papelaria Ipiranga Comércio Ltda").leftJustified(40) + u' ' + b(6) + QStringLiteral("300,00")})
             << copia(3, QStringLiteral("13"), QStringLiteral("85,90"), QStringLiteral("OITENTA E CINCO REAIS E NOVENTA CENTAVOS"),
                      QStringLiteral("Prefeitura Municipal de São Paulo"),
                      {b(3) + QStringLiteral("    - - ") + QStringLiteral("Taxa de licença de funcionamento 2026").leftJustified(38) + u' ' + b(7) + QStringLiteral("85,90")});
    // Windows-1252 gives each accented letter one byte, so columns and bytes agree. The final line
    // break matters too: the next copy begins straight after it.
    const QByteArray bytes = ToWindows1252(esperado.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(Porta(), bytes) << DiferencasGrade(FromWindows1252(Porta()).split(QStringLiteral("\r\n")), esperado).toStdString();
    // The stored bytes guard the layout built above, so an equal mistake in the form and in this
    // test cannot pass. A wanted change of layout has to be made in both places.
    QFile golden(QStringLiteral(KORVU_TEST_DATA_DIR "/cheque-copias.bin"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(golden.readAll(), bytes);
}

// The numbers given out in the list and those written to the movements are separate steps.
// Declining all questions stops the second, yet the range is still spent on the list.
TEST_F(ChequeTest, RespostaNaoAindaNumeraALista)
{
    Banco(237);
    // The range also limits how many rows are taken: 11 to 12 covers two cheques, and the third in
    // payee order stays.
    form->DuvuviSpinEdit3->setValue(11);
    form->DuvuviSpinEdit4->setValue(12);  // 2 of the 3 listed
    dialogos.Answer(mrNo).Answer(mrNo).Answer(mrNo).Answer(mrNo);
    form->B_PrintClick();
    EXPECT_TRUE(gravacao.Trabalhos.isEmpty());
    // Not printed: the movements keep their dash; the list drops the two it numbered.
    EXPECT_EQ(Movimento(903, "DOCUMENTO"), QStringLiteral("-"));
    EXPECT_EQ(form->TB_Work_Cheque->RecordCount(), 1);
    EXPECT_EQ(form->TB_Work_Cheque->FieldByName(QStringLiteral("nominal")).AsString(), QStringLiteral("Prefeitura Municipal de São Paulo"));
}

// The printer refusing the fronts leaves every movement unnumbered.
TEST_F(ChequeTest, ImpressoraRecusaNaoNumeraOsMovimentos)
{
    Banco(237);
    // Makes the recorder refuse the job it is handed, as a printer with a fault would.
    gravacao.Recusa = QStringLiteral("A impressora está sem papel.");
    // One answer is enough: the refusal leaves the click as an exception before another question
    // is asked.
    dialogos.Answer(mrYes);
    EXPECT_ANY_THROW(form->B_PrintClick());
    // Holds only while the numbers are written after the fronts have been accepted. Writing them
    // first would use up numbers for cheques that never came out.
    EXPECT_EQ(Movimento(903, "DOCUMENTO"), QStringLiteral("-"));
    EXPECT_EQ(Movimento(904, "DOCUMENTO"), QStringLiteral("-"));
}

// Itaú's form holds two cheques side by side: the second at offset LARGURA (72).
TEST_F(ChequeTest, DoisChequesLadoALadoEValorPorExtensoPrimeiro)
{
    // Changed after SetUp has built the form and still expected to count, so the form must not fix
    // this setting in its constructor.
    db.Exec(QStringLiteral("UPDATE KORVU_FIN.PARAMETROS SET IMPRIMIR_VALOR_EXTENSO = 1"));
    Banco(341);
    dialogos.Answer(mrYes).Answer(mrNo).Answer(mrNo).Answer(mrNo);
    form->B_PrintClick();
    const TRDprintTrabalho& t = gravacao.Trabalhos.at(0);
    // Two cheques of 72 columns each. Three cheques therefore need two pages, the last with its
    // right half unused.
    EXPECT_EQ(t.Colunas, 144);
    EXPECT_EQ(t.LPP, Oito);
    ASSERT_EQ(t.Paginas.size(), 2);
    const QStringList p = t.Grade(0);
    // List order by payee: Condomínio, Gráfica, Transportes.
    EXPECT_EQ(p[2].mid(51, 12), QStringLiteral("(987.654,32)"));
    EXPECT_EQ(p[2].mid(72 + 51, 6), QStringLiteral("(3,00)"));
    // With the setting on, the amount comes in its own brackets before the words: 6 characters,
    // then 11 for the opening bracket and words, and 13 stars complete the 30 compared.
    EXPECT_EQ(p[6].mid(72 + 7, 30), QStringLiteral("(3,00)(TRÊS REAIS*************"));
    EXPECT_EQ(p[11].mid(72 + 3, 24), QStringLiteral("Gráfica Três Irmãos Ltda"));
    // The third cheque goes back to the left half, so no offset is added on the second page.
    EXPECT_EQ(t.Grade(1)[11].mid(3, 32), QStringLiteral("Transportes Rápido Paulista Ltda"));
    EXPECT_EQ(Movimento(908, "DOCUMENTO"), QStringLiteral("1"));
}

TEST_F(ChequeTest, AdicionarJaListadoERecolocarImpresso)
{
    Banco(237);
    // The refusal is told both ways, by the message and by the false result, and adds no second
    // row for the movement.
    EXPECT_FALSE(form->AdicionaMovimento(903));
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Este registro já existe !"));
    // A printed cheque (10) comes in for a reprint.
    EXPECT_TRUE(form->AdicionaMovimento(902));
    EXPECT_EQ(form->TB_Work_Cheque->RecordCount(), 4);
}

// Everything is checked while the dialog is open, as its controls and query are reached through
// the dialog handed to the handler.
TEST_F(ChequeTest, DialogoAdicionarNaoImpressosEImpressosNoPeriodo)
{
    Banco(237);
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Impressao_Cheque_Adiciona_Ostravi"), [this](QDialog& d) {
        auto& a = static_cast<TF_Impressao_Cheque_Adiciona_Ostravi&>(d);
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Adicionar Cheques"));
        EXPECT_TRUE(a.RB_NaoImpressos->isChecked());
        EXPECT_FALSE(a.DataInicial->isEnabled());
        a.b_executaClick();
        EXPECT_EQ(a.Q_Movimento->RecordCount(), 0);  // every unprinted cheque is listed already
        // Switching the choice is what opens the two date fields; they must close again when it is
        // switched back.
        a.RB_Impressos->setChecked(true);
        EXPECT_TRUE(a.DataInicial->isEnabled());
        // Asked for with no dates filled in, the search stops at the blank-period message.
        a.b_executaClick();
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Período inicial e/ou final não pode ficar em branco !"));
        a.DataInicial->setDate(QDate(2026, 12, 31));
        a.DataFinal->setDate(QDate(2026, 12, 1));
        a.b_executaClick();
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Período inicial não pode ser maior que o final !"));
        // The same day at both ends must still find that day's cheque, so both limits are
        // included.
        a.DataInicial->setDate(QDate(2026, 12, 1));
        a.DataFinal->setDate(QDate(2026, 12, 1));
        a.b_executaClick();
        EXPECT_EQ(a.Q_Movimento->RecordCount(), 1);  // cheque 9, of 01/12/2026
        // Takes the found cheque into the form's list and searches again, leaving out what is now
        // listed.
        a.B_OKClick();
        EXPECT_EQ(a.Q_Movimento->RecordCount(), 0);  // listed now
        a.RB_NaoImpressos->setChecked(true);
        EXPECT_FALSE(a.DataInicial->isEnabled());
        // Cancelling closes the dialog but does not take back what was already added: the list
        // outside goes from three rows to four.
        return mrCancel;
    });
    form->b_adicionaClick();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(form->TB_Work_Cheque->RecordCount(), 4);
    EXPECT_TRUE(form->TB_Work_Cheque->Locate(QStringLiteral("documento"), QStringLiteral("9")));
}

// Bank zero resets the number range and nothing else; the bank, agency and account found before
// stay in use.
TEST_F(ChequeTest, BancoZeroSoRefazAFaixa)
{
    Banco(237);
    // Values unlike the defaults, so that the reset to 0 and 999999 can be seen.
    form->DuvuviSpinEdit3->setValue(40);
    form->DuvuviSpinEdit4->setValue(50);
    form->DuvuviSpinEdit1->setValue(0);
    form->DuvuviSpinEdit1Exit();
    EXPECT_EQ(form->DuvuviSpinEdit3->value(), 0);
    EXPECT_EQ(form->DuvuviSpinEdit4->value(), 999999);
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("Banco Bradesco S.A."));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("1234"));
    EXPECT_EQ(form->SequencialContaCorrente, 1);
}

// Two forms of one connection keep apart work tables.
TEST_F(ChequeTest, CadaFormularioTemSuaTabelaDeTrabalho)
{
    Banco(237);
    // Lives on the stack beside the fixture's form, so both work tables exist at once, and it is
    // gone before TearDown.
    TF_Impressao_Cheque_Ostravi outro;
    // Two forms sharing one table name would load and delete each other's rows; the row counts
    // below show the effect.
    EXPECT_NE(outro.TabelaTrabalho(), form->TabelaTrabalho());
    outro.DuvuviSpinEdit1->setValue(237);
    outro.DuvuviSpinEdit1Exit();
    outro.b_executaClick();
    dialogos.Answer(mrYes);
    outro.b_excluiClick();
    EXPECT_EQ(outro.TB_Work_Cheque->RecordCount(), 2);
    form->b_executaClick();
    EXPECT_EQ(form->TB_Work_Cheque->RecordCount(), 3);
}

// A cheque paying 15 titles: its copy continues on a second part; another paying three titles
// whose bank numbers are "." lists 25 characters on its back, 20 on the first line.
TEST_F(ChequeTest, CopiaContinuaDepoisDe14TitulosEVersoEmDuasLinhas)
{
    // Replaces the three waiting cheques by two whose names sort as A and B, which fixes their
    // places in the list. The amounts match their titles: 15 x 10 = 150 and 3 x 10 = 30.
    QString sql = QStringLiteral(
        "DELETE FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO IN (903, 904, 905);"
        "INSERT INTO KORVU_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA,"
        " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, VALOR, DATA) VALUES"
        " (950, 1, 1, 'CHE', '-', 'A Quinze Títulos', 150, '2026-12-18'), (951, 1, 1, 'CHE', '-', 'B Três Títulos', 30, '2026-12-18');");
    // Rows 1 to 15 become titles A01 to A15 of movement 950; rows 16 to 18 become 1001 to 1003 of
    // movement 951, for example 1000 + 16 - 15 = 1001.
    for (int i = 1; i <= 18; ++i) {
        const int mov = i <= 15 ? 950 : 951;
        const QString numero = i <= 15 ? QStringLiteral("A%1").arg(i, 2, 10, QChar(u'0')) : QString::number(1000 + i - 15);
        // The first arg call fills each %1, so the title and its payment share one key, 961 to
        // 978. The calls must keep the order of the markers: key, number, movement.
        sql += QStringLiteral("INSERT INTO KORVU_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
                              " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, NUMERO_TITULO_BANCO, VALOR) VALUES (%1, 1, 1003, 1, '%2', '.', 10);"
                              "INSERT INTO KORVU_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO,"
                              " SEQUENCIAL_TITULO_PAGAR, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (%1, %3, %1, 10, 10);")
                   .arg(960 + i)
                   .arg(numero)
                   .arg(mov);
    }
    db.Exec(sql);
    delete form;
    // A new form starts from the changed rows, with nothing held over from the one SetUp built. It
    // needs the recorder attached again; the port setting is still in force.
    form = new TF_Impressao_Cheque_Ostravi;
    form->SetSaidaImpressora(&gravacao);
    Banco(237);
    ASSERT_EQ(form->TB_Work_Cheque->RecordCount(), 2);

    form->b_versoClick();
    ASSERT_EQ(gravacao.Trabalhos.size(), 1);
    // Both grids come from the single job of backs: page 1 is cheque B, page 0 is cheque A, and
    // frente below is a back as well.
    const QStringList verso = gravacao.Trabalhos[0].Grade(1);
    // The cut falls at the 20th character, even inside a number: "NF" ends this row and "-1003"
    // opens the next.
    EXPECT_EQ(verso[4].mid(45).trimmed(), QStringLiteral("NF-1001, NF-1002, NF"));
    EXPECT_EQ(verso[5].mid(4).trimmed(), QStringLiteral("-1003"));
    QStringList quinze;
    for (int i = 1; i <= 15; ++i)
        quinze << QStringLiteral("NF-A%1").arg(i, 2, 10, QChar(u'0'));
    const QString lista = quinze.join(QStringLiteral(", "));  // 118 characters: 20, 60 and 38
    const QStringList frente = gravacao.Trabalhos[0].Grade(0);
    EXPECT_EQ(frente[4].mid(45).trimmed(), lista.left(20));
    // Later rows start at column 5 and take 60 characters, while the first starts at column 46,
    // after the fixed sentence, and takes 20.
    EXPECT_EQ(frente[5].mid(4, 60), lista.mid(20, 60));
    EXPECT_EQ(frente[6].mid(4).trimmed(), lista.mid(80));

    ScopedFormDriver driver;
    // Two openings are queued in order: the first click starts at copy 5, the second is cancelled.
    driver.Expect(QStringLiteral("F_Impressao_Cheque_Ostravi_Numero"), [](QDialog& d) {
        static_cast<TF_Impressao_Cheque_Ostravi_Numero&>(d).DuvuviSpinEdit1->setValue(5);
        return mrOk;
    })
        .Expect(QStringLiteral("F_Impressao_Cheque_Ostravi_Numero"), [](QDialog&) { return mrCancel; });
    form->SpeedButton1Click();
    const QStringList l = FromWindows1252(Porta()).split(QStringLiteral("\r\n"));
    auto b = [](int n) { return QString(n, u' '); };
    // The number is not padded, so A01, one character shorter than 4471, moves the rest of its row
    // one column to the left.
    auto titulo = [&](int i) {
        return b(3) + QStringLiteral("   NF A%1 ").arg(i, 2, 10, QChar(u'0')) + QStringLiteral("Papelaria Ipiranga Comércio Ltda").leftJustified(40)
               + u' ' + b(7) + QStringLiteral("10,00");
    };
    EXPECT_EQ(l[0], b(46) + QStringLiteral("Copia: 5/1"));
    // Twelve heading lines come first, so title n stands at index 11 + n and the fourteenth at 25.
    EXPECT_EQ(l[12], titulo(1));
    EXPECT_EQ(l[25], titulo(14));
    for (int i = 26; i <= 29; ++i)
        EXPECT_EQ(l[i], QString()) << i;
    EXPECT_EQ(l[30], QStringLiteral("       CONTINUA NA PROXIMA COPIA"));
    // The first part takes 34 lines like any copy, so the second starts at index 34. It keeps the
    // copy number and raises the part: 5/2.
    EXPECT_EQ(l[34], QStringLiteral("       CONTINUACAO DA COPIA ANTERIOR         Copia: 5/2"));
    EXPECT_EQ(l[35], l[1]);
    EXPECT_EQ(l[36], l[2]);
    // The continuation repeats the bank, agency, payee and rule but leaves the amount and the
    // words blank, so they appear once per cheque.
    for (int i = 37; i <= 44; ++i)
        EXPECT_EQ(l[i], QString()) << i;
    EXPECT_EQ(l[45], l[10]);
    EXPECT_EQ(l[46], l[11]);
    EXPECT_EQ(l[47], titulo(15));
    // Twenty blank lines after the fifteenth title bring the second part to 34 lines as well.
    for (int i = 48; i <= 67; ++i)
        EXPECT_EQ(l[i], QString()) << i;
    // The second cheque's copy starts right after: copy 6, three titles, 19 empty lines.
    EXPECT_EQ(l[68], b(46) + QStringLiteral("Copia: 6/1"));
    // The last 1 is the empty piece that split gives after the final line break: 68 + 34 + 1 =
    // 103.
    EXPECT_EQ(l.size(), 68 + 12 + 3 + 19 + 1);
    // Cancelling the number sends nothing.
    const QByteArray antes = Porta();
    form->SpeedButton1Click();
    // Equal bytes also show that the file was not opened for writing and emptied before the number
    // was asked for.
    EXPECT_EQ(Porta(), antes);
    EXPECT_EQ(driver.Pending(), 0);
}

// The payee changes in the list (and is what the front prints); number and amount stay.
TEST_F(ChequeTest, ModificarNominalDaLinha)
{
    Banco(237);
    // The dialog edits the list's current row, so the cursor is placed on the cheque first.
    form->TB_Work_Cheque->Locate(QStringLiteral("sequencial_movimento_bancario"), 904);
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Impressao_Cheque_Modifica_Ostravi"), [](QDialog& d) {
        auto& m = static_cast<TF_Impressao_Cheque_Modifica_Ostravi&>(d);
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Modificar Cheque"));
        EXPECT_FALSE(m.DBEditDocumento->isEnabled());
        EXPECT_FALSE(m.DBEditValor->isEnabled());
        EXPECT_EQ(m.DBEditNominal->text(), QStringLiteral("Papelaria Ipiranga Comércio Ltda"));
        m.DBEditNominal->selectAll();
        // Typed key by key over the selected text, so the change takes the same way through the
        // bound field as a user's would.
        QTest::keyClicks(m.DBEditNominal, QStringLiteral("Papelaria Ipiranga Ltda"));
        m.B_OK->click();
        return mrOk;
    });
    form->b_modificaClick();
    EXPECT_EQ(driver.Pending(), 0);
    EXPECT_EQ(form->TB_Work_Cheque->FieldByName(QStringLiteral("nominal")).AsString(), QStringLiteral("Papelaria Ipiranga Ltda"));
    dialogos.Answer(mrYes).Answer(mrNo).Answer(mrNo).Answer(mrNo);
    form->B_PrintClick();
    // The new name reaches the movement through printing: the fronts are accepted here, and the
    // payee is written back from the list.
    EXPECT_EQ(Movimento(904, "NOMINAL"), QStringLiteral("Papelaria Ipiranga Ltda"));
    EXPECT_EQ(Movimento(904, "VALOR"), QStringLiteral("300"));
}

// Reports open a preview, which would wait for a user. This fixture swaps the preview handler for
// one that writes a PDF, and a pdf path that is still empty means no preview took place.
class RelatorioChequeTest : public ChequeTest {
protected:
    void SetUp() override
    {
        ChequeTest::SetUp();
        // The handler is shared by all reports and this one captures the fixture, so it must be
        // taken out before the fixture ends. The path is made when the preview runs, so a test has
        // to set nome before its click.
        anterior = TQuickRep::SetPreviewHandler([this](TQuickRep& r, QWidget*) {
            pdf = ReportTest::OutputPath(nome + QStringLiteral(".pdf"));
            r.ExportToPdf(pdf);
        });
    }
    void TearDown() override
    {
        // Puts back the handler found in SetUp before the form is deleted.
        TQuickRep::SetPreviewHandler(anterior);
        ChequeTest::TearDown();
    }
    TQuickRep::THandler anterior;
    QString nome;
    QString pdf;
};

TEST_F(RelatorioChequeTest, ReciboSomaOsTitulosDeUmCredorEChequeSemTitulos)
{
    Banco(237);
    // Nothing is selected yet, so the click must end at the warning without opening a dialog or a
    // report.
    form->SpeedButton2Click();
    EXPECT_EQ(dialogos.Last().Text, QStringLiteral("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"));
    EXPECT_TRUE(pdf.isEmpty());
    form->B_selecionarClick();
    nome = QStringLiteral("cheque-recibos");
    // Previewing shows the print dialog once, before the selection is read.
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Relatorio_Recibo"), [](QDialog& d) {
        auto& r = static_cast<TF_Relatorio_Recibo&>(d);
        EXPECT_TRUE(r.B_Visualiza->isEnabled());
        EXPECT_EQ(r.windowTitle(), QStringLiteral("Impressão de Recibos"));
        r.B_Visualiza->click();
        return 2;
    });
    // Queued second because it appears while the receipt dialog is still open, set off by the
    // preview click in the handler above.
    driver.Expect(QStringLiteral("PrintDialog1"), [](QDialog&) { return 1; });
    form->SpeedButton2Click();
    EXPECT_EQ(driver.Pending(), 0);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(ReportTest::PdfPageCount(pdf), 2);  // three receipts, two to a page
    const QString p1 = ReportTest::PdfText(pdf, 1);
    EXPECT_EQ(ReportTest::Occurrences(p1, QStringLiteral("RECIBO")), 2);  // poppler reads the spaced title as one word
    EXPECT_TRUE(p1.contains(QStringLiteral("Recebemos de KORVU DEMONSTRAÇÃO INDÚSTRIA E COMÉRCIO LTDA"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS")));
    EXPECT_TRUE(p1.contains(QStringLiteral("SÃO PAULO, 16 de DEZEMBRO de 2026")));
    EXPECT_TRUE(p1.contains(QStringLiteral("1.240,00")));  // 730,00 + 510,00
    // Together with the 10,00 below it leads from the titles to the cheque: 1.240,00 + 4,56 -
    // 10,00 = 1.234,56.
    EXPECT_TRUE(p1.contains(QStringLiteral("4,56")));
    EXPECT_TRUE(p1.contains(QStringLiteral("10,00")));
    EXPECT_TRUE(p1.contains(QStringLiteral("NF 4471, DUP 4472")));
    EXPECT_TRUE(p1.contains(QStringLiteral("237 - Banco Bradesco S.A.")));
    const QString p2 = ReportTest::PdfText(pdf, 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("Prefeitura Municipal de São Paulo")));
    EXPECT_TRUE(p2.contains(QStringLiteral("OITENTA E CINCO REAIS E NOVENTA CENTAVOS")));
}

TEST_F(RelatorioChequeTest, BancoObrigatorioDeixaDeForaTitulosSemBanco)
{
    // Both changes are needed: the rule that a bank is required, and a title without one for it to
    // leave out. Of the two titles of the first cheque, only 901 keeps its place.
    db.Exec(QStringLiteral("UPDATE KORVU.CONFIG_KORVU SET OBRIGATORIO_BANCO_PAGAR = 1;"
                           "UPDATE KORVU_FIN.TITULO_PAGAR SET CODIGO_BANCO = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 902;"));
    Banco(237);
    // Row 0 is the cheque to Metalúrgica, first in payee order and the one that pays two titles.
    form->DBGrid1->selectRow(0);
    nome = QStringLiteral("cheque-recibo-banco-obrigatorio");
    ScopedFormDriver driver;
    driver.Expect(QStringLiteral("F_Relatorio_Recibo"), [](QDialog& d) {
        static_cast<TF_Relatorio_Recibo&>(d).B_Visualiza->click();
        return 2;
    });
    driver.Expect(QStringLiteral("PrintDialog1"), [](QDialog&) { return 1; });
    form->SpeedButton2Click();
    ASSERT_FALSE(pdf.isEmpty());
    const QString t = ReportTest::PdfText(pdf);
    EXPECT_EQ(ReportTest::Occurrences(t, QStringLiteral("RECIBO")), 1);
    // 730,00 is title 901 alone; the 510,00 of title 902 would have brought it to 1.240,00.
    EXPECT_TRUE(t.contains(QStringLiteral("730,00"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("1.240,00")));
}

// Printing shows the print dialog twice; cancelling either prints nothing.
TEST_F(RelatorioChequeTest, ImprimirReciboPedeAImpressoraDuasVezes)
{
    int impressos = 0;
    // The handler captures a local counter by reference and is shared by all reports, so the old
    // one has to return before this test ends. A fatal check in between would skip that.
    const TQuickRep::THandler antes = TQuickRep::SetPrintHandler([&](TQuickRep& r, QWidget*) {
        ++impressos;
        r.Prepare();
        EXPECT_EQ(r.PageCount(), 1);  // the one cheque selected
    });
    Banco(237);
    form->DBGrid1->selectRow(1);
    // The number of print dialogs accepted: with 2 the receipt prints, with 1 the second dialog is
    // cancelled, with 0 the first is cancelled and the second never opens.
    for (int confirmacoes : {2, 1, 0}) {
        SCOPED_TRACE(confirmacoes);
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Relatorio_Recibo"), [](QDialog& d) {
            static_cast<TF_Relatorio_Recibo&>(d).B_Imprime->click();
            return 2;
        });
        driver.Expect(QStringLiteral("PrintDialog1"), [&](QDialog&) { return confirmacoes >= 1 ? 1 : 0; });
        // Queued only if the first dialog is accepted; otherwise it would stay pending and fail
        // the check below.
        if (confirmacoes >= 1)
            driver.Expect(QStringLiteral("PrintDialog1"), [&](QDialog&) { return confirmacoes >= 2 ? 1 : 0; });
        form->SpeedButton2Click();
        EXPECT_EQ(driver.Pending(), 0);
    }
    // Counted over all three rounds, so the two cancelled ones must have added nothing.
    EXPECT_EQ(impressos, 1);
    TQuickRep::SetPrintHandler(antes);
}

TEST_F(RelatorioChequeTest, RelacaoAgrupadaPorCredorComSomas)
{
    Banco(237);
    nome = QStringLiteral("cheque-relacao");
    // Needs neither a selection nor a dialog: the report covers the list and goes straight to the
    // preview.
    form->b_relacaoClick();
    ASSERT_FALSE(pdf.isEmpty());
    const QString t = ReportTest::PdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Relação Cheques Emitidos")));
    EXPECT_TRUE(t.contains(QStringLiteral("Banco: Banco Bradesco S.A.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fornecedor Metalúrgica São João Ltda")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fornecedor Papelaria Ipiranga Comércio Ltda")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fornecedor Prefeitura Municipal de São Paulo")));
    EXPECT_TRUE(t.contains(QStringLiteral("734,56")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.234,56")));   // the sum of the creditor's two lines
    EXPECT_TRUE(t.contains(QStringLiteral("1.620,46")));   // the total
}

// The list's rows on either engine, from the demo's cheques: 903 pays titles 4471 and 4472 of
// supplier 1001, 904 title 8890 of 1003, 905 no title (its account code the text 0, its payee the
// creditor). Document, account code, creditor, value, title, bank's number, due date.
TEST_F(RelatorioChequeTest, RelacaoPorCredorDaAsMesmasLinhasNosDoisMotores)
{
    TF_Rel_Cheque_Emitido relatorio;
    // Takes the movement keys in the same comma-joined form as ChavesImpressas, so the query can
    // be tested without printing first.
    relatorio.Abre(QStringLiteral("903,904,905"), QStringLiteral("Banco Bradesco S.A."));
    TQuery& q = *relatorio.Q_Cheque;
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        // Joins the columns in a fixed order, so one string comparison covers the values of a row,
        // and the list comparison covers the order of the rows too.
        QStringList l;
        for (const char* c : {"DOCUMENTO", "DATA", "CODIGO_CONTA_CONTABIL", "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOMINAL",
                              "VALOR", "SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "NUMERO_TITULO_BANCO", "DATA_VENCIMENTO"}) {
            const TField& f = q.FieldByName(QString::fromLatin1(c));
            // A null is shown as a dash. The dash under DOCUMENTO is different: it is the text
            // stored for a cheque not yet numbered.
            l << (f.IsNull() ? QStringLiteral("-") : f.DisplayText());
        }
        linhas << l.join(u'|');
    }
    // A cheque with titles gives one row per title with the title's value, 734,56 and 500 for the
    // first; the cheque without titles gives one row with its own. The values are unformatted,
    // hence 85,9.
    const QStringList esperadas = {
        QStringLiteral("-|16/12/2026|0|0|Prefeitura Municipal de São Paulo|Prefeitura Municipal de São Paulo|85,9|0|-|-|-"),
        QStringLiteral("-|16/12/2026|-|1001|Metalúrgica São João Ltda|Metalúrgica São João Ltda|734,56|901|4471|.|15/12/2026"),
        QStringLiteral("-|16/12/2026|-|1001|Metalúrgica São João Ltda|Metalúrgica São João Ltda|500|902|4472|00912|15/12/2026"),
        QStringLiteral("-|16/12/2026|-|1003|Papelaria Ipiranga Comércio Ltda|Papelaria Ipiranga Comércio Ltda|300|903|8890|-|15/12/2026"),
    };
    EXPECT_EQ(linhas, esperadas);
}

// The clock function takes no arguments, so the offset in seconds has to reach it through a
// global.
qint64 g_desvio = 0;
QDateTime sysdateDeslocado() { return QDateTime::currentDateTime().addSecs(g_desvio); }

// The form shown as the export shows it: modal after the clock check.
TEST(ChequeFormulario, ExibidoComAConferenciaDoRelogio)
{
    TestDatabase db;
    ScriptedDialogService dialogos;
    ScopedDialogService escopo(dialogos);
    TRDprintGravacao gravacao;

    // Puts the server clock four hours ahead of this computer, far enough for the check to refuse
    // the form.
    g_desvio = 4 * 3600;
    db.Database().SetServerClock(sysdateDeslocado);
    {
        ScopedFormDriver driver;
        // The pointer turns null when the form is deleted, which shows that the host frees it even
        // when it refuses to show it. The test must not delete it as well.
        QPointer<TF_Impressao_Cheque_Ostravi> f = new TF_Impressao_Cheque_Ostravi;
        ExibirFormularioHost(f, true);
        // The driver expects nothing here; an empty list proves that the form was refused before
        // it was shown.
        EXPECT_TRUE(driver.Shown().isEmpty());
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        EXPECT_TRUE(f.isNull());
    }
    g_desvio = 0;
    // set again: a server engine takes the clock's time when it is set
    db.Database().SetServerClock(sysdateDeslocado);
    {
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Impressao_Cheque_Ostravi"), [&](QDialog& d) {
            auto& f = static_cast<TF_Impressao_Cheque_Ostravi&>(d);
            // The form is reached here through the dialog, already open, so the recorder is
            // attached before anything could print.
            f.SetSaidaImpressora(&gravacao);
            f.DuvuviSpinEdit1->setValue(237);
            // Real focus changes set off the exit handler, where the fixture's Banco calls it
            // directly; this covers the connection between the field and its handler.
            f.DuvuviSpinEdit1->setFocus();
            f.Edit1->setFocus();  // leaving the bank field fills agency and account
            f.b_executa->click();
            EXPECT_EQ(f.TB_Work_Cheque->RecordCount(), 3);
            EXPECT_EQ(f.DuvuviSpinEdit3->value(), 11);
            SaveScreenshot(f, QStringLiteral("cheque-ostravi-modal"));
            return 2;
        });
        QPointer<TF_Impressao_Cheque_Ostravi> f = new TF_Impressao_Cheque_Ostravi;
        ExibirFormularioHost(f, true);
        // Exactly one form was shown, and it is freed after closing as on the refused path.
        EXPECT_EQ(driver.Shown(), QStringList{QStringLiteral("F_Impressao_Cheque_Ostravi")});
        EXPECT_TRUE(f.isNull());
    }
}

}  // namespace
