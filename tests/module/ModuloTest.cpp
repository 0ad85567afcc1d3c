// The module's frame on a database: the current company, the steps that run when Database1
// connects by itself, and DBSync taking over the host's connection.
#include "module/KorvuFin.h"
#include "module/U_Datamodule_Library.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "shared/U_KORVU.h"
#include "suitedb/Session.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <gtest/gtest.h>

namespace {

class ModuloTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InicializaPlataforma();
        BlocoPrincipalModulo();
    }
    // The module goes first, while host's connection is still open. Clearing the role password
    // keeps one test's setting from reaching the next.
    void TearDown() override
    {
        ModuloLibExit();
        SetDeploymentSetting(QStringLiteral("ROLE_PASSWORD"), QString());
    }
    // Valid only between SetUp and TearDown, since ModuloLibExit frees the module-wide objects.
    TDatabase* database1() const { return DataModule_Library->Database1; }

    TestDatabase host{true, QStringLiteral("Host_Base")};
};

// Builds a logo that can be recognised by its width alone. The caller writes the bytes in
// hexadecimal as an X'..' literal, which stores them as a blob.
QByteArray png(int width)
{
    QImage image(width, 3, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(ModuloTest, SetEmpresaMakesAnotherCompanyCurrentForTheSharedRoutines)
{
    host.Exec(QStringLiteral("INSERT INTO KORVU_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, LOGOTIPO)"
                             " VALUES (3, 'Filial Três Ltda', 'COMERCIO', X'%1')").arg(QString::fromLatin1(png(9).toHex())));
    ModuloDBSync(host.Handle());
    ASSERT_EQ(EmpresaAtual().toInt(), 1);
    const QImage logo1 = LogotipoEmpresa();
    ASSERT_FALSE(logo1.isNull());

    // The company is changed and changed back: the logo must go from logo1 to the 9-pixel one and
    // return, so an image kept from the previous company would be noticed. The stored name 'Filial
    // Três Ltda' comes back in capitals, accent included.
    DataModule_Library->SetEmpresa(3);
    EXPECT_EQ(EmpresaAtual().toInt(), 3);
    EXPECT_EQ(suitedb::Session(host.Handle()).empresa, 3.0);  // the host's session: one connection
    EXPECT_EQ(NomeEmpresa(EmpresaAtual().toDouble()), QStringLiteral("FILIAL TRÊS LTDA"));
    EXPECT_EQ(LogotipoEmpresa().width(), 9);

    DataModule_Library->SetEmpresa(1);
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
    EXPECT_EQ(LogotipoEmpresa().width(), logo1.width());
}

TEST_F(ModuloTest, AConnectionOfItsOwnRunsRoleNlsAndCompanyAndTheHostsDoesNot)
{
    SetDeploymentSetting(QStringLiteral("ROLE_PASSWORD"), QStringLiteral("papel-de-teste"));
    // The role's row holds the SHA-256 of the password in hexadecimal, while the setting holds the
    // plain text. The two must stay in step, or the connection below is refused.
    host.Exec(QStringLiteral("INSERT OR REPLACE INTO KORVU.PAPEL (NOME, SENHA_HASH) VALUES ('KORVU_USER', '%1')")
                  .arg(QString::fromLatin1(QCryptographicHash::hash("papel-de-teste", QCryptographicHash::Sha256).toHex())));
    TDatabase* db = database1();
    // With a server name in its parameters the component opens a connection of its own, told apart
    // from the host's by its handle. DEFAULT COMPANY=2 must then be the company the first query
    // reads.
    db->Params = QStringList{QStringLiteral("SERVER NAME=") + host.Folder(), QStringLiteral("DEFAULT COMPANY=2")};
    TQuery q;
    q.SetSQLText(QStringLiteral("select KORVU.PKG_KORVU.Get_Empresa EMPRESA from dual"));
    q.Open();  // the first query connects
    ASSERT_TRUE(db->Connected());
    ASSERT_NE(db->Handle(), host.Handle());
    EXPECT_TRUE(suitedb::Session(db->Handle()).nlsDefinido);
    EXPECT_EQ(q.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 2);
    q.Close();

    // The host's handle is no connect: its session keeps what the host set.
    ModuloDBSync(host.Handle());
    // The host's session must come through unchanged: no NLS setup, and company 1 although the
    // component's parameters asked for 2 before.
    EXPECT_FALSE(suitedb::Session(host.Handle()).nlsDefinido);
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
}

TEST_F(ModuloTest, DBSyncClosesTheOpenDatasetsBeforeTakingTheHandle)
{
    ModuloDBSync(host.Handle());
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVU_FIS.EMPRESA"));
    q.Open();
    TQuery outra;
    outra.SetSQLText(QStringLiteral("SELECT 1 N FROM DUAL"));
    outra.Open();
    ASSERT_TRUE(q.Active());
    // Passing the handle already in use shows that the closing does not depend on a change of
    // connection. Two queries are open, so closing just one of them would fail.
    ModuloDBSync(host.Handle());  // the same handle again
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(outra.Active());
    q.Open();  // and they open again on it
    EXPECT_TRUE(q.Active());
}

}  // namespace
