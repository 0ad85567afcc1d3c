#include "shared/U_KORVU.h"

#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"

#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

const QString kChaveTeste = QStringLiteral("Chave-De-Teste:47");

// The cipher written out from its rule, with a chosen start byte.
QString cifraReferencia(const QString& texto, const QString& k, int inicio)
{
    QString r = QString::number(inicio, 16).toUpper().rightJustified(2, u'0');
    int b = inicio;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        b = ((b + texto.at(i).unicode()) % 255) ^ k.at(i % k.size()).unicode();
        r += QString::number(b, 16).toUpper().rightJustified(2, u'0');
    }
    return r;
}

QString todosOsCodigos()
{
    QString t;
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
        ASSERT_EQ(cifrado.size(), 2 * texto.size() + 2);
        const int inicio = cifrado.left(2).toInt(nullptr, 16);
        ASSERT_EQ(cifrado, cifraReferencia(texto, kChaveTeste, inicio));
    }
    // The caller's key goes before the module's.
    const QString propria = QStringLiteral("XYZ");
    const QString cifrado = Criptografa(QStringLiteral("E"), texto, propria);
    EXPECT_EQ(cifrado, cifraReferencia(texto, propria + kChaveTeste, cifrado.left(2).toInt(nullptr, 16)));
    EXPECT_EQ(Criptografa(QStringLiteral("D"), cifrado, propria), texto);
    EXPECT_NE(Criptografa(QStringLiteral("D"), cifrado, QString()), texto);
}

TEST_F(Criptografia, MesmoTextoDaChavesDiferentes)
{
    QSet<QString> chaves;
    for (int vez = 0; vez < 20; ++vez)
        chaves.insert(Criptografa(QStringLiteral("E"), QStringLiteral("0341|1234|56789"), QString()));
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

// Keys already stored in the database were enciphered with the built-in default:
// the deployment setting's default must still read them.
TEST(CriptografiaPadrao, ChaveGuardadaComOPadraoAindaSeDecifra)
{
    SetDeploymentSetting(QStringLiteral("CIPHER_KEY"), QString());
    if (!qEnvironmentVariableIsEmpty("KORVU_CIPHER_KEY"))
        GTEST_SKIP() << "the deployment sets its own key";
    const QString guardada = QStringLiteral("2863EB4B3A8997C0D501558C9B95A5E670F55F87C44EF919480F0E2476FF6CC8302BD3D725EC99EE");
    EXPECT_EQ(Criptografa(QStringLiteral("D"), guardada, QString()), QString::fromUtf8("0341|Agência 1234|Conta 56789-0|João|ÿÿ"));
    const QString texto = QString::fromUtf8("Itaú|0341|1234|56789-0|ÿ");
    EXPECT_EQ(Criptografa(QStringLiteral("D"), Criptografa(QStringLiteral("E"), texto, QString()), QString()), texto);
}
