#include "platform/core/ArquivoPrivado.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(ArquivoPrivado, GravaPorInteiroComAcessoSoDoDono)
{
    QTemporaryDir dir;
    const QString pasta = PastaPrivada(dir.filePath(QStringLiteral("boletos")), QStringLiteral("dos boletos"));
    const QString caminho = pasta + QStringLiteral("/B.pdf");
    GravaArquivoPrivado(caminho, QByteArrayLiteral("um"));
    GravaArquivoPrivado(caminho, QByteArrayLiteral("dois"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArrayLiteral("dois"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ArquivoPrivado, FalhasDizemACausaEmPortugues)
{
    QTemporaryDir dir;
    try {
        GravaArquivoPrivado(dir.filePath(QStringLiteral("sem/pasta.pdf")), QByteArrayLiteral("x"));
        FAIL() << "gravou numa pasta inexistente";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Não foi possível criar o arquivo"))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.endsWith(QStringLiteral(": pasta inexistente"))) << e.Message.toStdString();
    }
    const QString arquivo = dir.filePath(QStringLiteral("arquivo"));
    GravaArquivoPrivado(arquivo, QByteArrayLiteral("x"));
    try {
        PastaPrivada(arquivo, QStringLiteral("de impressão"));
        FAIL() << "um arquivo foi tomado por pasta";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("não é uma pasta"))) << e.Message.toStdString();
    }
}

// A new file never replaces one of the folder, a link included: it takes the next free name.
TEST(ArquivoPrivado, ArquivoNovoNuncaSubstituiOutro)
{
    QTemporaryDir dir;
    const QString alvo = dir.filePath(QStringLiteral("alheio.txt"));
    GravaArquivoPrivado(alvo, QByteArrayLiteral("alheio"));
    ASSERT_TRUE(QFile::link(alvo, dir.filePath(QStringLiteral("Tit1-2.pdf"))));
    EXPECT_EQ(GravaArquivoPrivadoNovo(dir.path(), QStringLiteral("Tit1.pdf"), "a"), dir.filePath(QStringLiteral("Tit1.pdf")));
    EXPECT_EQ(GravaArquivoPrivadoNovo(dir.path(), QStringLiteral("Tit1.pdf"), "b"), dir.filePath(QStringLiteral("Tit1-3.pdf")));
    EXPECT_EQ(GravaArquivoPrivadoNovo(dir.path(), QStringLiteral("SEM"), "c"), dir.filePath(QStringLiteral("SEM")));
    EXPECT_EQ(GravaArquivoPrivadoNovo(dir.path(), QStringLiteral("SEM"), "d"), dir.filePath(QStringLiteral("SEM-2")));
    for (const auto& [nome, bytes] : {std::pair{"Tit1.pdf", "a"}, {"Tit1-3.pdf", "b"}, {"SEM", "c"}, {"SEM-2", "d"}, {"alheio.txt", "alheio"}}) {
        QFile f(dir.filePath(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        EXPECT_EQ(f.readAll(), QByteArray(bytes)) << nome;
    }
}
