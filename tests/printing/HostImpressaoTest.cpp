// korvu-host's printing commands, run as a program on a fresh demo database.
#include "support/ProgramaTeste.h"
#include "support/ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Resultado = SaidaPrograma;

// Each test gets its own temporary directory, so database and output start empty and no test sees
// titles another one has already printed.
class HostImpressaoTest : public ::testing::Test {
protected:
    // The database and output options go before the command and its own arguments. Two calls in
    // one test share the same database.
    Resultado Roda(const QStringList& argumentos)
    {
        return ProgramaTeste{QStringLiteral(KORVU_HOST_FILE), pasta.path()}.Roda(
            QStringList{QStringLiteral("--db"), pasta.filePath(QStringLiteral("db")), QStringLiteral("--saida"), pasta.filePath(QStringLiteral("saida"))}
            + argumentos);
    }
    QTemporaryDir pasta;
};

TEST_F(HostImpressaoTest, BoletosNoFormularioDoBancoEmPdf)
{
    const Resultado r = Roda({QStringLiteral("boletos"), QStringLiteral("--formulario"), QStringLiteral("banco_do_brasil"),
                              QStringLiteral("--titulos"), QStringLiteral("901,902"), QStringLiteral("--primeiro"), QStringLiteral("2001")});
    // An ASSERT, because after a failure the last line would be an error text and not the path of
    // the PDF.
    ASSERT_EQ(r.rc, 0) << r.linhas.join(u'\n').toStdString();
    const QString pdf = r.linhas.last();
    EXPECT_EQ(ReportTest::PdfPageCount(pdf), 2);
    const QString p2 = ReportTest::PdfText(pdf, 2);
    // Numbering starts at 2001 with the first title, so the second one, on page 2, gets 2002,
    // printed with its thousands point.
    EXPECT_TRUE(p2.contains(QStringLiteral("2.002"))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("Apos o vencimento pagar somente no Banco do Brasil.")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Comercial Araújo & Filhos Ltda - 45.678.912/0001-55")));
}

TEST_F(HostImpressaoTest, DuplicatasMulvarentaNoArquivoDaPorta)
{
    const Resultado r = Roda({QStringLiteral("duplicatas"), QStringLiteral("--formulario"), QStringLiteral("mulvarenta"),
                              QStringLiteral("--notas"), QStringLiteral("902,903")});
    ASSERT_EQ(r.rc, 0) << r.linhas.join(u'\n').toStdString();
    QFile gerado(r.linhas.last());
    QFile golden(QStringLiteral(KORVU_TEST_DATA_DIR "/duplicata-mulvarenta.bin"));
    // Both files must be open before the comparison: two unopened files would each read as empty
    // and count as equal.
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(gerado.readAll(), golden.readAll());
}

TEST_F(HostImpressaoTest, DuplicatasMulvarentaSemNotaEncontradaEErro)
{
    const Resultado r = Roda({QStringLiteral("duplicatas"), QStringLiteral("--formulario"), QStringLiteral("mulvarenta"),
                              QStringLiteral("--notas"), QStringLiteral("99999")});
    // The command is stricter than the printing function, which accepts an empty selection: it
    // ends with code 1 and leaves no output file behind.
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.linhas, QStringList{QStringLiteral("[Erro] Nenhuma duplicata foi impressa (notas inexistentes ou sem duplicata a imprimir).")});
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("saida/duplicatas-mulvarenta.prn"))));
}

TEST_F(HostImpressaoTest, DuplicataDorvelinaUmPdfPorDuplicata)
{
    const Resultado r = Roda({QStringLiteral("duplicatas"), QStringLiteral("--formulario"), QStringLiteral("dorvelina"),
                              QStringLiteral("--titulos"), QStringLiteral("901,903")});
    ASSERT_EQ(r.rc, 0) << r.linhas.join(u'\n').toStdString();
    // One line with a path for each of the two titles at least. The last is the PDF of title 903,
    // whose amount of 48,00 is looked for below.
    ASSERT_GE(r.linhas.size(), 2);
    const QString t = ReportTest::PdfText(r.linhas[r.linhas.size() - 1]);
    EXPECT_TRUE(t.contains(QStringLiteral("C/Apresen."))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("QUARENTA E OITO REAIS")));
}

TEST_F(HostImpressaoTest, EntradaErradaDizOQueFalta)
{
    Resultado r = Roda({QStringLiteral("boletos"), QStringLiteral("--formulario"), QStringLiteral("itau"), QStringLiteral("--titulos"),
                        QStringLiteral("901")});
    // Code 2 stands for arguments the command does not accept, here the form name; code 1 below is
    // for a well-formed command whose title does not exist.
    EXPECT_EQ(r.rc, 2);
    // value(0) gives an empty string when the program wrote nothing, so the check fails instead of
    // reading outside the list.
    EXPECT_TRUE(r.linhas.value(0).startsWith(QStringLiteral("[Erro] Informe o formulário")));
    r = Roda({QStringLiteral("boletos"), QStringLiteral("--formulario"), QStringLiteral("real"), QStringLiteral("--titulos"),
              QStringLiteral("77777")});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.linhas.value(0), QStringLiteral("[Erro] Algum dos títulos informados não existe ou não tem cliente."));
}

}  // namespace
