/*
 * Works against a real temporary folder to check that private files and folders are made with
 * access for the owner only, that failures arrive as an Exception with a Portuguese message, and
 * that a new file never takes a name already in use. It also checks how a folder is chosen among a
 * setting, an environment variable and the user's cache. The tests share no files, since each
 * makes its own QTemporaryDir, which is deleted when the test ends. The last test also changes the
 * process environment and the deployment settings, so it has to undo that before it returns.
 */
#include "platform/core/ArquivoPrivado.h"

#include "platform/core/DeploymentSettings.h"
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
    // Same path as the first write: reading back exactly "dois" shows that the content is
    // replaced, not appended.
    GravaArquivoPrivado(caminho, QByteArrayLiteral("dois"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArrayLiteral("dois"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &st), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits. The folder
    // needs the execute bit to be entered (0700), the file does not (0600).
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ArquivoPrivado, FalhasDizemACausaEmPortugues)
{
    QTemporaryDir dir;
    try {
        // The folder "sem" is never created, so the write has to throw; FAIL is reached if it
        // returns instead.
        GravaArquivoPrivado(dir.filePath(QStringLiteral("sem/pasta.pdf")), QByteArrayLiteral("x"));
        FAIL() << "gravou numa pasta inexistente";
    } catch (const Exception& e) {
        // Only the two ends of the message are compared, which leaves the text between them free.
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Não foi possível criar o arquivo"))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.endsWith(QStringLiteral(": pasta inexistente"))) << e.Message.toStdString();
    }
    const QString arquivo = dir.filePath(QStringLiteral("arquivo"));
    // A regular file now stands at the path that is then asked for as a folder.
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
    // The link occupies Tit1-2.pdf, so the second Tit1.pdf has to skip to Tit1-3.pdf. Writing
    // through the link would change alheio.txt, whose content is read back below.
    ASSERT_TRUE(QFile::link(alvo, dir.filePath(QStringLiteral("Tit1-2.pdf"))));
    EXPECT_EQ(GravaArquivoPrivadoNovo(dir.path(), QStringLiteral("Tit1.pdf"), "a"), dir.filePath(QStringLiteral("Tit1.pdf")));
    EXPECT_EQ(GravaArquivoPrivadoNovo(dir.path(), QStringLiteral("Tit1.pdf"), "b"), dir.filePath(QStringLiteral("Tit1-3.pdf")));
    EXPECT_EQ(GravaArquivoPrivadoNovo(dir.path(), QStringLiteral("SEM"), "c"), dir.filePath(QStringLiteral("SEM")));
    EXPECT_EQ(GravaArquivoPrivadoNovo(dir.path(), QStringLiteral("SEM"), "d"), dir.filePath(QStringLiteral("SEM-2")));
    // The first pair fixes the element type for the braced entries after it.
    for (const auto& [nome, bytes] : {std::pair{"Tit1.pdf", "a"}, {"Tit1-3.pdf", "b"}, {"SEM", "c"}, {"SEM-2", "d"}, {"alheio.txt", "alheio"}}) {
        QFile f(dir.filePath(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        EXPECT_EQ(f.readAll(), QByteArray(bytes)) << nome;
    }
}

// The folder of a kind of the user's files: the deployment setting's when set (also by its
// KORVU_ variable), else korvu/<kind> in the user's cache folder ($XDG_CACHE_HOME); private either way.
TEST(ArquivoPrivado, PastaDoAjusteOuDoCacheDoUsuario)
{
    QTemporaryDir dir;
    const QByteArray cacheAntes = qgetenv("XDG_CACHE_HOME");
    // Keeps the fallback folders inside the temporary folder and out of the real cache of whoever
    // runs the test.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
    const struct {
        const char* ajuste;
        const char* subpasta;
    } tipos[] = {{"BOLETO_PDF_DIR", "boletos"}, {"ANEXO_DIR", "anexos"}, {"RELATORIO_DIR", "relatorios"}, {"TEMP_DIR", "temporarios"}};
    for (const auto& t : tipos) {
        const QString ajuste = QString::fromLatin1(t.ajuste);
        const QByteArray variavel = "KORVU_" + QByteArray(t.ajuste);
        const QByteArray antes = qgetenv(variavel.constData());
        // Variable and setting are both cleared first; a value left in either could be used in
        // place of the cache folder.
        qunsetenv(variavel.constData());
        SetDeploymentSetting(ajuste, QString());
        const QString doCache = dir.filePath(QStringLiteral("cache/korvu/") + QLatin1String(t.subpasta));
        EXPECT_EQ(PastaPrivadaDoAjuste(ajuste, QLatin1String(t.subpasta), QStringLiteral("da pasta")), doCache) << t.ajuste;
        const QString doAjuste = dir.filePath(QStringLiteral("ajuste-") + QLatin1String(t.subpasta));
        SetDeploymentSetting(ajuste, doAjuste);
        EXPECT_EQ(PastaPrivadaDoAjuste(ajuste, QLatin1String(t.subpasta), QStringLiteral("da pasta")), doAjuste) << t.ajuste;
        // With the setting empty again, the next folder can come only from the variable.
        SetDeploymentSetting(ajuste, QString());
        const QString daVariavel = dir.filePath(QStringLiteral("variavel-") + QLatin1String(t.subpasta));
        qputenv(variavel.constData(), QFile::encodeName(daVariavel));
        EXPECT_EQ(PastaPrivadaDoAjuste(ajuste, QLatin1String(t.subpasta), QStringLiteral("da pasta")), daVariavel) << t.ajuste;
        // The calls above must have created all three folders, each closed to group and others.
        for (const QString& pasta : {doCache, doAjuste, daVariavel}) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &st), 0) << pasta.toStdString();
            EXPECT_EQ(st.st_mode & 0777, 0700u) << pasta.toStdString();
        }
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so both
        // are put back as unset.
        if (antes.isEmpty())
            qunsetenv(variavel.constData());
        else
            qputenv(variavel.constData(), antes);
    }
    if (cacheAntes.isEmpty())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", cacheAntes);
}
