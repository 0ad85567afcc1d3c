/*
 * Checks that a file is read whole into memory only if it is a regular file within a byte limit,
 * and that the limit follows a deployment setting. Each case of the first test prepares a path in
 * a fresh temporary folder and expects either the content or an Exception that tells the reason.
 * The second test expects the setting to be unset when it starts and empties it at the end.
 */
#include "platform/core/LeituraArquivo.h"

#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// prepara creates what the case needs and returns its path. A null bytes together with an empty
// mensagem means that only the size is compared, and it must equal limite.
struct CasoLeitura {
    const char* nome;
    std::function<QString(const QString& dir)> prepara;
    qint64 limite;
    const char* bytes;     // what is read, when it is read
    const char* mensagem;  // part of the refusal ("" when it is read)
};

TEST(LeituraArquivo, SoUmArquivoComumDentroDoLimite)
{
    const auto grava = [](const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return caminho;
    };
    // 100 and 101 bytes sit on both sides of the limit, which is itself allowed. /dev/zero has no
    // end, and opening a pipe that has no writer normally blocks, so these must be refused without
    // trying to read them.
    const CasoLeitura casos[] = {
        {"comum", [&](const QString& d) { return grava(d + "/a.ret", "linha 1\r\nlinha 2\r\n"); }, 100, "linha 1\r\nlinha 2\r\n", ""},
        {"vazio", [&](const QString& d) { return grava(d + "/v.ret", ""); }, 100, "", ""},
        {"no limite", [&](const QString& d) { return grava(d + "/l.ret", QByteArray(100, 'x')); }, 100, nullptr, ""},
        {"um byte acima", [&](const QString& d) { return grava(d + "/g.ret", QByteArray(101, 'x')); }, 100, nullptr,
         "tem 0,0 MB, mais que os 0,0 MB"},
        {"dispositivo", [](const QString&) { return QStringLiteral("/dev/zero"); }, 100, nullptr, "é um dispositivo, não um arquivo"},
        {"pasta", [](const QString& d) { return d; }, 100, nullptr, "é uma pasta, não um arquivo"},
        {"pipe", [](const QString& d) { ::mkfifo(QFile::encodeName(d + "/p.ret").constData(), 0600); return d + "/p.ret"; }, 100,
         nullptr, "é um pipe, não um arquivo"},
        {"inexistente", [](const QString& d) { return d + "/nada.ret"; }, 100, nullptr,
         "Não foi possível abrir o arquivo de retorno %1: arquivo inexistente"},
    };
    for (const CasoLeitura& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QString caminho = c.prepara(dir.path());
        // The path replaces %1 where the text has it; an empty text stays empty and stands for "is
        // read".
        const QString mensagem = QString::fromUtf8(c.mensagem).arg(caminho);
        try {
            const QByteArray lido = LeArquivoRegular(caminho, c.limite, QStringLiteral("de retorno"));
            EXPECT_TRUE(mensagem.isEmpty()) << "lido: " << lido.size();
            if (c.bytes)
                EXPECT_EQ(lido, QByteArray(c.bytes));
            else
                EXPECT_EQ(lido.size(), c.limite);
        } catch (const Exception& e) {
            // Every string contains the empty one, so the next check alone would let an unexpected
            // refusal pass.
            EXPECT_FALSE(mensagem.isEmpty()) << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(mensagem)) << e.Message.toStdString();
        }
    }
}

TEST(LeituraArquivo, LimiteVemDaConfiguracao)
{
    EXPECT_EQ(TamanhoMaximoArquivoRetorno(), 256LL * 1024 * 1024);
    // Only a positive number counts: "3" gives 3 × 1024 × 1024 = 3145728 bytes, the others fall
    // back to 256 MB.
    for (const auto& [valor, mb] : {std::pair{"3", 3}, {"0", 256}, {"-1", 256}, {"abc", 256}, {"", 256}}) {
        SetDeploymentSetting(QStringLiteral("RETORNO_TAMANHO_MAXIMO_MB"), QLatin1String(valor));
        EXPECT_EQ(TamanhoMaximoArquivoRetorno(), qint64(mb) * 1024 * 1024) << valor;
    }
    SetDeploymentSetting(QStringLiteral("RETORNO_TAMANHO_MAXIMO_MB"), QString());
}

}  // namespace
