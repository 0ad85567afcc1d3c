/*
 * Exercises the matrix-printer component and the raw route to the printer port. TRDprint gathers
 * texts by line and column between Abrir and Fechar, and only Fechar hands the finished job to the
 * chosen output, here a recording or a PDF. EnviaPortaImpressora sends bytes either to a path or
 * through the lp command, depending on two deployment settings. Those settings and PATH belong to
 * the whole process, so the port tests put them back after each test.
 */
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/print/PortaImpressora.h"
#include "platform/print/TRDprint.h"
#include "platform/print/TRDprintGravacao.h"
#include "platform/print/TRDprintPintura.h"
#include "support/ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RDprint, GradeColocaCadaTextoNaLinhaEColunaDaPagina)
{
    TRDprintGravacao gravacao;
    TRDprint rd;
    rd.SetSaida(&gravacao);
    rd.TamanhoQteColunas = 20;
    rd.TamanhoQteLinhas = 4;
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("ABC"));
    // Four characters from column 18 end in column 21: that line grows to 21 cells instead of
    // losing the W.
    rd.Imp(2, 18, QStringLiteral("XYZW"));  // runs one column past the last
    rd.ImpF(4, 5, QStringLiteral("né"), negrito | comp12);
    // Column 6 holds the "é" of the text before it, so the line reads "n*".
    rd.Imp(4, 6, QStringLiteral("*"));      // a later text overwrites a cell
    rd.Novapagina();
    rd.Imp(3, 0, QStringLiteral("p2"));     // a column before the first starts in the first
    rd.Fechar();

    ASSERT_EQ(gravacao.Trabalhos.size(), 1);
    const TRDprintTrabalho& t = gravacao.Trabalhos[0];
    ASSERT_EQ(t.Paginas.size(), 2);
    const QStringList p1 = t.Grade(0);
    ASSERT_EQ(p1.size(), 4);
    EXPECT_EQ(p1[0], QStringLiteral("ABC                 "));
    EXPECT_EQ(p1[1], QStringLiteral("                 XYZW"));
    EXPECT_EQ(p1[2], QString(20, u' '));
    EXPECT_EQ(p1[3], QStringLiteral("    n*              "));
    // Each text keeps its own entry and styles in the order of printing, although the grid shows
    // only the characters; this is the third one of page 1.
    EXPECT_EQ(t.Paginas[0].Textos[2].Estilos, negrito | comp12);
    EXPECT_EQ(t.Grade(1)[2], QStringLiteral("p2                  "));
}

// The sizes are set after Abrir and must still apply, because the job takes them over at Fechar.
TEST(RDprint, ConfiguracaoDoTrabalhoEhADoFechamento)
{
    TRDprintGravacao gravacao;
    TRDprint rd;
    rd.SetSaida(&gravacao);
    rd.Abrir();
    rd.TamanhoQteColunas = 82;
    rd.TamanhoQteLinhas = 32;
    rd.TamanhoQteLPP = Oito;
    rd.FonteTamanhoPadrao = S12cpp;
    rd.Fechar();
    const TRDprintTrabalho& t = gravacao.Trabalhos.at(0);
    EXPECT_EQ(t.Colunas, 82);
    EXPECT_EQ(t.Linhas, 32);
    EXPECT_EQ(t.LPP, Oito);
    EXPECT_EQ(t.Fonte, S12cpp);
}

TEST(RDprint, ImprimirSemAbrirOuSemSaidaEhRecusado)
{
    TRDprint rd;
    EXPECT_THROW(rd.Imp(1, 1, QStringLiteral("x")), Exception);
    rd.Abrir();
    // Opening without an output is allowed; its absence is only noticed when the job has to be
    // handed over.
    EXPECT_THROW(rd.Fechar(), Exception);  // no back-end
    TRDprintGravacao gravacao;
    gravacao.Recusa = QStringLiteral("Impressora sem papel.");
    rd.SetSaida(&gravacao);
    // A failed Fechar must not block the component: it can be opened again for the next job.
    rd.Abrir();
    try {
        rd.Fechar();
        FAIL() << "a job the printer refused was reported as printed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QStringLiteral("Impressora sem papel."));
    }
    // A refused job is closed all the same, so its pages do not stay open in the component.
    EXPECT_FALSE(rd.Aberto());
}

TEST(RDprint, PdfDesenhaCadaPaginaNaGradeDoFormulario)
{
    const QString pdf = ReportTest::OutputPath(QStringLiteral("rdprint-grade.pdf"));
    TRDprintPdf saida(pdf);
    TRDprint rd;
    rd.SetSaida(&saida);
    rd.FonteTamanhoPadrao = S10cpp;
    rd.TamanhoQteColunas = 80;
    rd.TamanhoQteLinhas = 12;
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("PRIMEIRA"));
    rd.Imp(1, 71, QStringLiteral("FIM-LINHA1"));
    rd.ImpF(6, 11, QStringLiteral("COMPRIMIDO"), comp17);
    rd.Novapagina();
    rd.Imp(12, 1, QStringLiteral("SEGUNDA ÚLTIMA"));
    rd.Fechar();

    EXPECT_EQ(ReportTest::PdfPageCount(pdf), 2);
    // 80 columns at 10 per inch and 12 lines at 6 per inch: 8 x 2 inches.
    EXPECT_TRUE(ReportTest::PdfInfo(pdf).contains(QStringLiteral("576 x 144 pts"))) << ReportTest::PdfInfo(pdf).toStdString();
    const QString p1 = ReportTest::PdfText(pdf, 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("PRIMEIRA"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("FIM-LINHA1")));
    EXPECT_TRUE(p1.contains(QStringLiteral("COMPRIMIDO")));
    EXPECT_TRUE(ReportTest::PdfText(pdf, 2).contains(QStringLiteral("SEGUNDA ÚLTIMA")));

    // The text at column 71 starts at 7 inches: rendered at 72 dpi, ink begins near x = 504.
    const QString png = ReportTest::OutputPath(QStringLiteral("rdprint-grade"));
    // Renders page 1 only; with -singlefile the output name gets no page number, so the image can
    // be opened under a known name. If the tool cannot run, the image stays null and the check
    // below stops the test.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                   QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png});
    QImage img(png + QStringLiteral(".png"));
    ASSERT_FALSE(img.isNull());
    int primeiraTinta = -1;
    // Starts at x = 300 to pass over "PRIMEIRA", which ends near x = 58, and looks at the first 12
    // pixel rows, the height of one line at 6 lines per inch. The break leaves only the inner
    // loop; the outer one ends through its own condition.
    for (int x = 300; x < img.width() && primeiraTinta < 0; ++x)
        for (int y = 0; y < 12; ++y)
            if (qGray(img.pixel(x, y)) < 128) {
                primeiraTinta = x;
                break;
            }
    // 70 columns of 7.2 points make 504. The range allows for smoothed edges on the left and for
    // the blank margin of the letter within its cell on the right.
    EXPECT_GE(primeiraTinta, 502);
    EXPECT_LE(primeiraTinta, 512);
}

class PortaTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetDeploymentSetting(QStringLiteral("impressora_porta"), QString());
        SetDeploymentSetting(QStringLiteral("impressora_fila"), QString());
        // Later tests need the real programs again, not the substitutes placed in front of the
        // path.
        qputenv("PATH", pathAntes_);
    }
    QTemporaryDir dir_;
    // Read when the fixture is constructed, before a test body can change the variable.
    QByteArray pathAntes_ = qgetenv("PATH");
};

TEST_F(PortaTest, BytesVaoAoCaminhoDaPortaComoSao)
{
    const QString porta = dir_.filePath(QStringLiteral("lp0"));
    SetDeploymentSetting(QStringLiteral("impressora_porta"), porta);
    // The length is given explicitly: two control bytes, five letters, CR, LF and one byte above
    // 127. That last byte is not valid UTF-8 on its own, so any text conversion on the way would
    // change it.
    QByteArray dados("\x1b\x0f" "linha\r\n\xe7", 10);
    EnviaPortaImpressora(dados);
    EnviaPortaImpressora(dados);  // each job replaces a plain file
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), dados);
}

TEST_F(PortaTest, PortaQueNaoAbreDizPorque)
{
    // The parent directories are missing, so the port cannot be opened for writing.
    SetDeploymentSetting(QStringLiteral("impressora_porta"), dir_.filePath(QStringLiteral("nao/existe/lp0")));
    try {
        EnviaPortaImpressora("x");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("A porta da impressora "))) << e.Message.toStdString();
    }
}

// The spooler is called with an argument list: a queue name with blanks and a semicolon stays
// one argument and runs nothing.
TEST_F(PortaTest, FilaDoSpoolerRecebeArgumentosSemShell)
{
    const QString bin = dir_.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString registro = dir_.filePath(QStringLiteral("lp.args"));
    const QString recebido = dir_.filePath(QStringLiteral("lp.stdin"));
    QFile lp(bin + QStringLiteral("/lp"));
    ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
    // This script takes the place of lp: it writes each argument on a line of its own and copies
    // its standard input to a second file. Both paths go into one arg() call, so a "%" inside the
    // first is not taken for a place marker.
    lp.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\ncat > '%2'\n")
                 .arg(registro, recebido).toUtf8());
    // Closing writes out the buffer and has to come before the script is run, as Linux refuses to
    // execute a file that is still open for writing.
    lp.close();
    lp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The new directory comes first so that this lp is found; the old path stays because the
    // script needs cat.
    qputenv("PATH", QFile::encodeName(bin) + ':' + pathAntes_);

    SetDeploymentSetting(QStringLiteral("impressora_fila"), QStringLiteral("Matricial 1; touch x"));
    EnviaPortaImpressora(QByteArray("\x1b\x12\r\n", 4));
    QFile a(registro);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    // The queue name fills a single line, which shows it arrived as one argument. "raw" asks the
    // spooler to pass the control codes on unfiltered, and "--" ends the options.
    EXPECT_EQ(QString::fromUtf8(a.readAll()), QStringLiteral("-d\nMatricial 1; touch x\n-o\nraw\n--\n"));
    QFile s(recebido);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_EQ(s.readAll(), QByteArray("\x1b\x12\r\n", 4));
    // A shell would have run the part after the semicolon and created this file in the working
    // directory.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("x")));
}

TEST_F(PortaTest, FilaQueRecusaEhErro)
{
    const QString bin = dir_.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile lp(bin + QStringLiteral("/lp"));
    ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
    // Reads all its input before failing, so the sender sees the exit code and not a broken pipe.
    // The text on standard error must reach the exception.
    lp.write("#!/bin/sh\ncat > /dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n");
    lp.close();
    lp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", QFile::encodeName(bin) + ':' + pathAntes_);
    try {
        EnviaPortaImpressora("x");
        FAIL() << "a refused spool job was reported as printed";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("does not exist"))) << e.Message.toStdString();
    }
}

TEST(PastaImpressao, SoODonoTemAcesso)
{
    // Test mode moves the standard locations to separate folders, so the user's own files are not
    // touched.
    QStandardPaths::setTestModeEnabled(true);
    const QString caminho = GravaArquivoImpressao(QStringLiteral("teste-pasta.txt"), "abc");
    const QFileInfo pasta(QFileInfo(caminho).absolutePath());
    // The mask picks out three bits, group read, others read and others write, and each must be
    // off; the owner's bits are not compared.
    EXPECT_EQ(pasta.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::Permissions());
    QFile::remove(caminho);
}

}  // namespace
