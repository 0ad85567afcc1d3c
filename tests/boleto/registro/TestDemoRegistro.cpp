// scripts/demo-registro as scripts/demo runs it: a throw-away authority, korvu-plugboleto-fake on
// 127.0.0.1 and `korvu-host registro` on a fresh demo database; the service's identifier, its
// state and the stored PDF, and the fake stopped once the script ends, whatever its outcome.
#include "support/ProgramaTeste.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using Saida = SaidaPrograma;

// Drives the script as a child process and judges it only from outside: exit code, printed lines,
// the PDF on disk and a port probe. Each test calls Roda, which keeps the database and stored
// files inside the fixture's temporary directory, then reads the returned lines directly or
// through Valor. ServicoParado comes last because it finds the port in those same lines and is
// meaningful only after the script has ended. GoogleTest builds a new fixture for each test, so no
// run sees another's database.
class DemoRegistro : public ::testing::Test {
protected:
    Saida Roda(const QStringList& argumentos)
    {
        // The script is taken from the source tree, while KORVU_BIN points it at the binaries of
        // this build.
        ProgramaTeste p{QStringLiteral(KORVU_SOURCE_DIR "/scripts/demo-registro"), QString()};
        p.Ambiente.insert(QStringLiteral("KORVU_BIN"), QStringLiteral(KORVU_BINARY_DIR "/bin"));
        p.Ambiente.insert(QStringLiteral("KORVU_BOLETO_PDF_DIR"), pasta.filePath(QStringLiteral("privada")));
        p.Ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.JuntaErros = true;
        p.LimiteMs = 120000;
        // The database option goes first and the test's own arguments follow it, so a test passes
        // only what is particular to its case.
        return p.Roda(QStringList{QStringLiteral("--db"), pasta.filePath(QStringLiteral("db"))} + argumentos);
    }
    // Gives the rest of the first line that starts with the label, so the label must include its
    // trailing space. A missing line and an empty value both give an empty string, which the
    // refusal test uses to show that no identifier was printed.
    static QString Valor(const Saida& s, const QString& rotulo)
    {
        for (const QString& l : s.linhas)
            if (l.startsWith(rotulo))
                return l.mid(rotulo.size());
        return {};
    }
    // The fake's registration port takes no connection once the script is over.
    static void ServicoParado(const Saida& s)
    {
        static const QRegularExpression base(QStringLiteral("serviço de registro de demonstração: (https://\\S+)"));
        QString endereco;
        for (const QString& l : s.linhas)
            if (const auto m = base.match(l); m.hasMatch())
                endereco = m.captured(1);
        // A fatal assertion leaves only this helper, so the probe is skipped but the test still
        // counts as failed.
        ASSERT_FALSE(endereco.isEmpty()) << s.linhas.join(u'\n').toStdString();
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(QUrl(endereco).port()));
        // A refused connection returns at once; the two seconds are only the upper limit.
        EXPECT_FALSE(socket.waitForConnected(2000)) << endereco.toStdString();
    }
    QTemporaryDir pasta;
};

TEST_F(DemoRegistro, RegistraORecebivelDaContaDeRegistroEGuardaOPdfDoServico)
{
    const Saida s = Roda({QStringLiteral("--saida"), pasta.filePath(QStringLiteral("saida"))});
    const std::string texto = s.linhas.join(u'\n').toStdString();
    ASSERT_EQ(s.rc, 0) << texto;
    // The fake names a boleto "pb-" and its nosso número; the demo account numbers from 101, in
    // Itaú's eight digits.
    EXPECT_EQ(Valor(s, QStringLiteral("Identificador do boleto no serviço: ")), u"pb-00000101") << texto;
    EXPECT_EQ(Valor(s, QStringLiteral("Situação: ")), u"EMITIDO") << texto;
    QString pdf;
    // Picks the last line that is nothing but an absolute path ending in .pdf; a sentence that
    // mentions a file name does not qualify.
    for (const QString& l : s.linhas)
        if (l.endsWith(QLatin1String(".pdf")) && QFileInfo(l).isAbsolute())
            pdf = l;
    ASSERT_FALSE(pdf.isEmpty()) << texto;
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir(pasta.filePath(QStringLiteral("saida"))).absolutePath());
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QLatin1String("pb_"))) << pdf.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_EQ(info.exitCode(), 0) << info.readAllStandardError().toStdString();
    // The line break after the 1 matters: without it, a document of 10 pages would match too.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    QProcess textoPdf;
    // The dash sends the extracted text to standard output instead of a file beside the PDF.
    textoPdf.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(textoPdf.waitForFinished(30000));
    EXPECT_TRUE(textoPdf.readAllStandardOutput().contains("Boleto registrado pb-00000101"));
    // The service saw the inclusion, the consult, the print request and the PDF by protocol.
    for (const char* pedido : {"POST /api/v1/boletos/lote 200", "POST /api/v1/boletos/impressao/lote 200",
                               "GET /api/v1/boletos/impressao/lote/prot-1 200"})
        EXPECT_TRUE(s.linhas.contains(QStringLiteral("[serviço de registro] ") + QLatin1String(pedido))) << pedido << "\n" << texto;
    ServicoParado(s);
}

TEST_F(DemoRegistro, RecusaDoServicoSaiComUmEAsMensagensDecodificadas)
{
    // The service refuses the fields with escaped accents (\u00e1, \u20ac) in its answer.
    const Saida s = Roda({QStringLiteral("--cenario"), QStringLiteral("00000101=falha-com-erros")});
    const QString texto = s.linhas.join(u'\n');
    EXPECT_EQ(s.rc, 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("CPF/CNPJ inválido"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Valor em € não aceito"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("\\u00e1"))) << texto.toStdString();
    EXPECT_TRUE(Valor(s, QStringLiteral("Identificador do boleto no serviço: ")).isEmpty()) << texto.toStdString();
    // A refused boleto has nothing to print, so the run must not reach the print request.
    EXPECT_FALSE(texto.contains(QStringLiteral("/impressao/lote"))) << texto.toStdString();
    ServicoParado(s);
}

TEST_F(DemoRegistro, TituloSemContaDeRegistroERecusadoEOServicoParaMesmoAssim)
{
    const Saida s = Roda({QStringLiteral("--titulo"), QStringLiteral("2404")});
    EXPECT_EQ(s.rc, 2) << s.linhas.join(u'\n').toStdString();
    // The list's contains compares whole lines, so the message must match exactly, prefix
    // included.
    EXPECT_TRUE(s.linhas.contains(QStringLiteral("[Erro] O título 2404 não é de registro de boletos: a conta de cobrança não tem o tipo de"
                                                 " remessa PM ou PA e a espécie de cobrança não tem convênio de registro.")))
        << s.linhas.join(u'\n').toStdString();
    ServicoParado(s);
}

}  // namespace
