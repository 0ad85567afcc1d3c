// korvu-host titulos and boleto, run as a program on a fresh demo database.
#include "support/ProgramaTeste.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Resultado = SaidaPrograma;

class HostBoletoTest : public ::testing::Test {
protected:
    Resultado Roda(const QStringList& argumentos)
    {
        ProgramaTeste p{.Programa = QStringLiteral(KORVU_HOST_FILE), .Pasta = pasta.path()};
        p.Ambiente.insert(QStringLiteral("KORVU_BOLETO_PDF_DIR"), pasta.filePath(QStringLiteral("privada")));
        p.Ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return p.Roda(QStringList{QStringLiteral("--db"), pasta.filePath(QStringLiteral("db"))} + argumentos);
    }
    QTemporaryDir pasta;
};

TEST_F(HostBoletoTest, TitulosEBoletoDeUmRecebivel)
{
    const Resultado t = Roda({QStringLiteral("titulos")});
    ASSERT_EQ(t.rc, 0);
    EXPECT_TRUE(t.linhas.contains(QStringLiteral("2404\t341\t10/02/2027\t780.25\tComércio de Peças Ribeiro Ltda")));
    for (const QString& l : t.linhas)
        EXPECT_EQ(l.count(u'\t'), 4) << l.toStdString();

    const Resultado b = Roda({QStringLiteral("boleto"), QStringLiteral("--titulo"), QStringLiteral("2404"), QStringLiteral("--saida"),
                              pasta.filePath(QStringLiteral("saida"))});
    ASSERT_EQ(b.rc, 0) << b.linhas.join(u'\n').toStdString();
    ASSERT_EQ(b.linhas.size(), 1);
    const QString pdf = b.linhas.first();
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir(pasta.filePath(QStringLiteral("saida"))).absolutePath());
    QProcess png;
    png.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("200"), pdf, pasta.filePath(QStringLiteral("p"))});
    png.waitForFinished(60000);
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Si25.enable"), pasta.filePath(QStringLiteral("p-1.png"))});
    zbar.waitForFinished(60000);
    // Itaú 341, nosso número 101 of portfolio 109, agency 0057, account 12345-7, 780,25 due 10/02/2027.
    EXPECT_TRUE(QString::fromUtf8(zbar.readAllStandardOutput()).contains(QStringLiteral("34197171800000780251090000010140057123457000")));
    // The stored PDF lies in the private boleto folder the deployment names.
    EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("privada"))).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());

    const Resultado erro = Roda({QStringLiteral("boleto"), QStringLiteral("--titulo"), QStringLiteral("99999")});
    EXPECT_EQ(erro.rc, 1);
    EXPECT_EQ(erro.linhas, QStringList{QStringLiteral("[Erro] Não há boletos a serem impressos!")});
    EXPECT_EQ(Roda({QStringLiteral("boleto"), QStringLiteral("--titulo"), QStringLiteral("x")}).rc, 2);
}

}  // namespace

namespace {

QByteArray LerFixture(const char* nome)
{
    QFile f(QStringLiteral(KORVU_COBRANCA_DADOS "/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

// korvu-host cobranca: a return read whole ends with 0; a record it could not read is printed
// with its line and text and the run ends with 1 (its report still saved); a bank whose returns
// are not read is said so, with an error's exit code.
TEST_F(HostBoletoTest, CobrancaRelataRegistrosNaoLidos)
{
    QByteArray itau = LerFixture("retorno-itau-cnab400.ret");
    const auto gravar = [this](const QString& nome, const QByteArray& bytes) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString saida = pasta.filePath(QStringLiteral("relatorios"));
    const auto cobranca = [&](const QString& arquivo) {
        return Roda({QStringLiteral("--saida"), saida, QStringLiteral("cobranca"), QStringLiteral("--retorno"), arquivo});
    };

    const Resultado inteiro = cobranca(gravar(QStringLiteral("inteiro.ret"), itau));
    EXPECT_EQ(inteiro.rc, 0) << inteiro.linhas.join(u'\n').toStdString();
    EXPECT_EQ(inteiro.linhas.filter(QStringLiteral("Tipo ocorrência  : ")).size(), 5);

    QByteArray danificado = itau;
    danificado[2 * 402] = '7';  // the third line's record type
    const Resultado lido = cobranca(gravar(QStringLiteral("danificado.ret"), danificado));
    EXPECT_EQ(lido.rc, 1);
    EXPECT_EQ(lido.linhas.filter(QStringLiteral("Tipo ocorrência  : ")).size(), 4);
    EXPECT_TRUE(lido.linhas.contains(QStringLiteral("[Advertência] 1 registro(s) do arquivo não foram lidos; confira-os com o banco:")))
        << lido.linhas.join(u'\n').toStdString();
    const QString registro = QStringLiteral("Linha 3 (registro do tipo \"7\" desconhecido): \"") +
                             QString::fromLatin1(danificado.mid(2 * 402, 400)).trimmed() + u'"';
    EXPECT_EQ(lido.linhas.last(), registro);
    // The report takes a name of the run (danificado-relatorio-YYYYMMDD-HHMMSS.pdf).
    const QStringList relatorios = QDir(saida).entryList({QStringLiteral("danificado-relatorio-*.pdf")}, QDir::Files);
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(lido.linhas.join(u'\n').contains(QStringLiteral("[Relatório] ") + QDir(saida).filePath(relatorios.first())));

    QByteArray outro = itau;
    outro.replace(76, 3, "237");
    const Resultado bradesco = cobranca(gravar(QStringLiteral("bradesco.ret"), outro));
    EXPECT_NE(bradesco.rc, 0);
    EXPECT_TRUE(bradesco.linhas.contains(QStringLiteral("[Erro] Processamento de arquivo retorno não está disponível para o banco 237 - BRADESCO S.A.")))
        << bradesco.linhas.join(u'\n').toStdString();
}

}  // namespace

namespace {

// One rule for the output folder of every command that writes there: a --saida that does not
// exist yet (nor the folders above it) is created before the command runs, and the command's
// file lands in it; a command refused afterwards (registro of an unknown title) still found it made.
TEST_F(HostBoletoTest, PastaDeSaidaAusenteECriadaPorCadaComando)
{
    QFile retorno(pasta.filePath(QStringLiteral("itau.ret")));
    ASSERT_TRUE(retorno.open(QIODevice::WriteOnly));
    retorno.write(LerFixture("retorno-itau-cnab400.ret"));
    retorno.close();
    struct Caso {
        const char* nome;
        QStringList comando;
        const char* arquivos;  // what the run leaves in the folder; none for a run refused after it
        int codigo;
    };
    const Caso casos[] = {
        {"remessa", {QStringLiteral("remessa"), QStringLiteral("--pagamento"), QStringLiteral("1")}, "*.REM", 0},
        {"cobranca", {QStringLiteral("cobranca"), QStringLiteral("--retorno"), retorno.fileName()}, "itau-relatorio-*.pdf", 0},
        {"boletos", {QStringLiteral("boletos"), QStringLiteral("--formulario"), QStringLiteral("quenadi"), QStringLiteral("--titulos"), QStringLiteral("901")},
         "boletos-quenadi-*.pdf", 0},
        {"duplicatas", {QStringLiteral("duplicatas"), QStringLiteral("--formulario"), QStringLiteral("dorvelina"), QStringLiteral("--titulos"), QStringLiteral("901")},
         "duplicata-dorvelina-*.pdf", 0},
        {"boleto", {QStringLiteral("boleto"), QStringLiteral("--titulo"), QStringLiteral("2404")}, "*.pdf", 0},
        {"registro", {QStringLiteral("registro"), QStringLiteral("--titulo"), QStringLiteral("99999")}, nullptr, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString saida = pasta.filePath(QStringLiteral("novas/") + QLatin1String(c.nome) + QStringLiteral("/saida"));
        ASSERT_FALSE(QFileInfo::exists(QFileInfo(saida).absolutePath()));
        const Resultado r = Roda(QStringList{QStringLiteral("--saida"), saida} + c.comando);
        EXPECT_EQ(r.rc, c.codigo) << r.linhas.join(u'\n').toStdString();
        EXPECT_TRUE(QFileInfo(saida).isDir());
        EXPECT_FALSE(r.linhas.join(u'\n').contains(QStringLiteral("pasta de saída"))) << r.linhas.join(u'\n').toStdString();
        if (c.arquivos) {
            EXPECT_EQ(QDir(saida).entryList({QLatin1String(c.arquivos)}, QDir::Files).size(), 1) << QDir(saida).entryList().join(u' ').toStdString();
        }
    }
}

}  // namespace
