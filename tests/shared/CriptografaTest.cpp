/*
 * Checks the text cipher Criptografa by round trips, by its exact output and by the input it
 * refuses. A second writing of the rule, with a start byte the test chooses, gives the expected
 * text, because the real function picks its own and puts it in the first two digits. The fixture
 * sets the key in the deployment settings before each of its tests and blanks it afterwards. The
 * last test stays outside the fixture, as it must first find no key and then read it from a
 * settings file.
 */
#include "shared/U_KORVU.h"

#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Seventeen ASCII characters: each code is below 128, so the XOR of a remainder up to 254 with one
// of them still fits the two hexadecimal digits of a byte.
const QString kChaveTeste = QStringLiteral("Chave-De-Teste:47");

// The cipher written out from its rule, with a chosen start byte.
QString cifraReferencia(const QString& texto, const QString& k, int inicio)
{
    QString r = QString::number(inicio, 16).toUpper().rightJustified(2, u'0');
    int b = inicio;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // Each output byte feeds the next one. With start AB (171), the letter O (79) and the
        // key's first letter C (67): 171 + 79 = 250, and 250 XOR 67 = 185, written B9.
        b = ((b + texto.at(i).unicode()) % 255) ^ k.at(i % k.size()).unicode();
        r += QString::number(b, 16).toUpper().rightJustified(2, u'0');
    }
    return r;
}

QString todosOsCodigos()
{
    QString t;
    // Code 0 is left out: 0 and 255 have the same remainder by 255, so the cipher can tell apart
    // only 255 codes, here 1 to 255.
    for (int c = 1; c <= 255; ++c)
        t += QChar(char16_t(c));
    return t;
}

class Criptografia : public ::testing::Test {
protected:
    void SetUp() override { SetDeploymentSetting(QStringLiteral("CIPHER_KEY"), kChaveTeste); }
    void TearDown() override { SetDeploymentSetting(QStringLiteral("CIPHER_KEY"), QString()); }
};

}  // namespace

TEST_F(Criptografia, CadaCodigoDe1a255VoltaIgual)
{
    for (int c = 1; c <= 255; ++c) {
        SCOPED_TRACE(c);
        const QString texto{QChar(char16_t(c))};
        // Eight rounds, because the start byte varies from call to call and an error may show with
        // some of them only.
        for (int vez = 0; vez < 8; ++vez)
            ASSERT_EQ(Criptografa(QStringLiteral("D"), Criptografa(QStringLiteral("E"), texto, QString()), QString()),
                      texto);
    }
}

TEST_F(Criptografia, TextosMisturadosVoltamIguais)
{
    const QString codigos = todosOsCodigos();
    QString invertidos = codigos;
    std::reverse(invertidos.begin(), invertidos.end());
    const QString textos[] = {
        codigos,
        invertidos,
        QString(300, QChar(char16_t(255))),
        QString::fromUtf8("Banco|0341|Agência 1234|Conta 56789-0|Cedente: João & Cia. Ltda.|ÿÿ\x01\x7f"),
        codigos + codigos + QString(5, QChar(char16_t(255))) + QStringLiteral("|fim"),
    };
    for (const QString& t : textos) {
        SCOPED_TRACE(t.left(20).toStdString());
        for (int vez = 0; vez < 50; ++vez)
            ASSERT_EQ(Criptografa(QStringLiteral("D"), Criptografa(QStringLiteral("E"), t, QString()), QString()), t);
    }
}

// Every start byte and every previous byte: the byte 255 that follows a byte 255 came back as code 0.
TEST_F(Criptografia, Byte255DepoisDeByte255NaoSePerde)
{
    const QString texto = todosOsCodigos() + QString(3, QChar(char16_t(255)));
    // Only the reference can walk through all 256 start bytes, as Criptografa takes none from its
    // caller.
    for (int inicio = 0; inicio <= 255; ++inicio) {
        SCOPED_TRACE(inicio);
        ASSERT_EQ(Criptografa(QStringLiteral("D"), cifraReferencia(texto, kChaveTeste, inicio), QString()), texto);
    }
    // Start byte FF and the character 255: the deciphered difference is 0.
    const QString cifrado = cifraReferencia(QString(QChar(char16_t(255))), kChaveTeste, 255);
    EXPECT_EQ(cifrado.left(2), QStringLiteral("FF"));
    EXPECT_EQ(Criptografa(QStringLiteral("D"), cifrado, QString()), QString(QChar(char16_t(255))));
}

TEST_F(Criptografia, CifraSegueARegraComAChaveCiclica)
{
    // Longer than the key: it restarts at its first character.
    const QString texto = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz|ABCDEFGHIJKLMNOP");
    ASSERT_GT(texto.size(), kChaveTeste.size());
    for (int vez = 0; vez < 20; ++vez) {
        const QString cifrado = Criptografa(QStringLiteral("E"), texto, QString());
        // Two digits for the start byte and two per character: 53 characters give 108 digits. The
        // 17-character key goes round three times and lends its first two characters once more.
        ASSERT_EQ(cifrado.size(), 2 * texto.size() + 2);
        const int inicio = cifrado.left(2).toInt(nullptr, 16);
        ASSERT_EQ(cifrado, cifraReferencia(texto, kChaveTeste, inicio));
    }
    // The caller's key goes before the module's.
    const QString propria = QStringLiteral("XYZ");
    const QString cifrado = Criptografa(QStringLiteral("E"), texto, propria);
    EXPECT_EQ(cifrado, cifraReferencia(texto, propria + kChaveTeste, cifrado.left(2).toInt(nullptr, 16)));
    EXPECT_EQ(Criptografa(QStringLiteral("D"), cifrado, propria), texto);
    // Without the caller's key the first byte is undone with C instead of X, so the first
    // character already comes out different.
    EXPECT_NE(Criptografa(QStringLiteral("D"), cifrado, QString()), texto);
}

TEST_F(Criptografia, MesmoTextoDaChavesDiferentes)
{
    QSet<QString> chaves;
    for (int vez = 0; vez < 20; ++vez)
        chaves.insert(Criptografa(QStringLiteral("E"), QStringLiteral("0341|1234|56789"), QString()));
    // Twenty calls may repeat a start byte, so only two different results are asked for; each of
    // them must still give the text back.
    EXPECT_GT(chaves.size(), 1);
    for (const QString& c : chaves)
        EXPECT_EQ(Criptografa(QStringLiteral("D"), c, QString()), QStringLiteral("0341|1234|56789"));
}

TEST_F(Criptografia, ModosETextosCurtos)
{
    struct Linha {
        const char* modo;
        const char* texto;
        const char* esperado;
    };
    // The mode is one exact capital letter; the others tried here give an empty text and no
    // exception. A D text with the start byte alone, or with half of it, has no character to
    // decipher.
    const Linha linhas[] = {
        {"e", "abc", ""}, {"d", "00AB", ""}, {"X", "abc", ""}, {"", "abc", ""}, {"EE", "abc", ""},
        {"D", "", ""},    {"D", "7F", ""},  {"D", "7", ""},
    };
    for (const Linha& l : linhas) {
        SCOPED_TRACE(std::string(l.modo) + "/" + l.texto);
        EXPECT_EQ(Criptografa(QString::fromLatin1(l.modo), QString::fromLatin1(l.texto), QString()),
                  QString::fromLatin1(l.esperado));
    }
    EXPECT_EQ(Criptografa(QStringLiteral("E"), QString(), QString()).size(), 2);
    // Lower-case hexadecimal digits are read too.
    const QString cifrado = cifraReferencia(QStringLiteral("Olá"), kChaveTeste, 0xAB);
    EXPECT_EQ(Criptografa(QStringLiteral("D"), cifrado.toLower(), QString()), QStringLiteral("Olá"));
}

TEST_F(Criptografia, ParQueNaoEhHexaEhErroDeConversao)
{
    // The bad pair may be the first or a later one. A pair such as -1, or a blank and 1, would
    // pass a lenient number reader like QString::toInt, so both places must hold a hexadecimal
    // digit.
    for (const char* t : {"00ZZ", "G012", "00 1", "00-1", "0+12"}) {
        SCOPED_TRACE(t);
        EXPECT_THROW(Criptografa(QStringLiteral("D"), QString::fromLatin1(t), QString()), Exception);
    }
}

TEST_F(Criptografia, MensagemDeErroNaoMostraAChave)
{
    try {
        Criptografa(QStringLiteral("D"), QStringLiteral("00ZZ"), QString());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_FALSE(e.Message.contains(kChaveTeste));
    }
}

// Keys already stored in the database were enciphered with the deployment's key: read from the
// settings file, the same value still deciphers them, and the source holds no key of its own.
TEST(CriptografiaPadrao, ChaveGuardadaComOPadraoAindaSeDecifra)
{
    SetDeploymentSetting(QStringLiteral("CIPHER_KEY"), QString());
    const QByteArray ambiente = qgetenv("KORVU_CIPHER_KEY");
    const QByteArray arquivoAnterior = qgetenv("KORVU_SETTINGS");
    qunsetenv("KORVU_CIPHER_KEY");
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("korvu-fin.ini"));
    qputenv("KORVU_SETTINGS", QFile::encodeName(arquivo));
    // Puts both variables back when the test leaves, also through a fatal assertion's return.
    // qgetenv gives an empty value for an unset variable, so an empty one is removed and not set.
    struct TRestaura {
        QByteArray ambiente, arquivo;
        ~TRestaura()
        {
            ambiente.isEmpty() ? qunsetenv("KORVU_CIPHER_KEY") : qputenv("KORVU_CIPHER_KEY", ambiente);
            arquivo.isEmpty() ? qunsetenv("KORVU_SETTINGS") : qputenv("KORVU_SETTINGS", arquivo);
        }
    } restaura{ambiente, arquivoAnterior};

    // No setting: refused, with where to put it, and nothing deciphered with a key of the program's.
    const QString guardada = cifraReferencia(QString::fromUtf8("0341|Agência 1234|Conta 56789-0|João|ÿÿ"), kChaveTeste, 0x28);
    for (const char* modo : {"D", "E"}) {
        SCOPED_TRACE(modo);
        try {
            Criptografa(QString::fromLatin1(modo), guardada, QString());
            FAIL() << "a cipher without the deployment's key";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message.contains(QLatin1String("CIPHER_KEY"))) << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(QLatin1String("[deployment]"))) << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(QLatin1String("KORVU_CIPHER_KEY"))) << e.Message.toStdString();
        }
    }

    // The deployment's file holds the key the stored values were made with.
    {
        // The block closes the file at its end, so the text is flushed before the next call reads
        // it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[deployment]\nCIPHER_KEY=\"" + kChaveTeste.toUtf8() + "\"\n");
    }
    // The same process was refused just above, so the absence of the key must not be remembered
    // between calls.
    EXPECT_EQ(Criptografa(QStringLiteral("D"), guardada, QString()), QString::fromUtf8("0341|Agência 1234|Conta 56789-0|João|ÿÿ"));
    const QString texto = QString::fromUtf8("Itaú|0341|1234|56789-0|ÿ");
    EXPECT_EQ(Criptografa(QStringLiteral("D"), Criptografa(QStringLiteral("E"), texto, QString()), QString()), texto);
}
