// The module loaded as the host loads it; its state is read through its diagnostic export and
// through the platform's registry of database components, never through its globals.
#include "payables/banks/RegrasBanco.h"
#include "platform/core/DeploymentSettings.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/i18n/TcxLocalizer.h"
#include "platform/i18n/TsiLangDispatcher.h"
#include "suitedb/demo/DemoData.h"
#include "support/TestDatabase.h"
#include "platform/data/TEngine.h"

#include <QLibrary>
#include <gtest/gtest.h>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();
using EstadoFn = void (*)(void*, void*, void*);

class ModuleExportsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library = new QLibrary(QStringLiteral(KORVU_MODULE_FILE));
        ASSERT_TRUE(library->load()) << library->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        library->unload();
        delete library;
        library = nullptr;
    }
    struct Estado {
        QStringList params;
        int idioma = 0;
        bool localizadorAtivo = true;
    };
    static Estado estado()
    {
        const auto fn = reinterpret_cast<EstadoFn>(library->resolve("korvu_estado_sessao"));
        Estado e;
        EXPECT_NE(fn, nullptr);
        if (fn)
            fn(&e.params, &e.idioma, &e.localizadorAtivo);
        return e;
    }
    // The module's database component, found by name as every query finds it.
    static TDatabase* database1() { return TDatabase::FindDatabase(QStringLiteral("data_base")); }
    void dbsync(TEngine* handle)
    {
        const auto fn = reinterpret_cast<DBSyncFn>(library->resolve("DBSync"));
        ASSERT_NE(fn, nullptr);
        fn(nullptr, handle, nullptr);
    }
    static QLibrary* library;
    // The host's own connection, under the host's component name.
    TestDatabase host{true, QStringLiteral("Host_Base")};
};

QLibrary* ModuleExportsTest::library = nullptr;

// Every payment-file writer a bank's register may name is an export of the module (the writers'
// table, which the exports run, holds the same names: test_modalidades).
TEST_F(ModuleExportsTest, EveryPaymentFileWriterIsExported)
{
    for (const QString& exportacao : ExportacoesRemessa())
        EXPECT_NE(library->resolve(exportacao.toLatin1().constData()), nullptr) << exportacao.toStdString();
    for (const QString& exportacao : ExportacoesRetorno())
        EXPECT_NE(library->resolve(exportacao.toLatin1().constData()), nullptr) << exportacao.toStdString();
}

TEST_F(ModuleExportsTest, LoadingCreatesTheDataModuleOnDataBase)
{
    TDatabase* db = database1();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->DatabaseName, QStringLiteral("Data_Base"));
    const Estado e = estado();
    EXPECT_EQ(e.idioma, 1);
    EXPECT_EQ(e.params, db->Params);
    EXPECT_TRUE(e.params.contains(QStringLiteral("DEFAULT COMPANY=1")));
    EXPECT_FALSE(e.localizadorAtivo);  // no translation file beside the program
}

TEST_F(ModuleExportsTest, DBSyncReadsTheSessionRowsInOrderAndDeletesThem)
{
    host.Exec(QStringLiteral("INSERT INTO temp.KORVU_SESSION VALUES ('*BDE*USER NAME', 'x', 2);"
                             "INSERT INTO temp.KORVU_SESSION VALUES ('*BDE*LANGUAGE', '3', 1);"
                             "INSERT INTO temp.KORVU_SESSION VALUES ('*BDE*DEFAULT COMPANY', '', 3);"
                             "INSERT INTO temp.KORVU_SESSION VALUES ('OUTRA', 'fica', 0);"));
    dbsync(host.Handle());
    EXPECT_EQ(estado().params, (QStringList{QStringLiteral("LANGUAGE=3"), QStringLiteral("USER NAME=x"),
                                            QStringLiteral("DEFAULT COMPANY=")}));
    EXPECT_EQ(estado().idioma, 3);
    EXPECT_EQ(host.Scalar(QStringLiteral("SELECT GROUP_CONCAT(NAME) FROM temp.KORVU_SESSION")), QStringLiteral("OUTRA"));

    // The module's queries now run on the host's connection.
    host.Exec(QStringLiteral("INSERT INTO temp.CLAUSULA_IN (CHAVE, NUMERO) VALUES (77, 1)"));
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT COUNT(*) N FROM KORVU.CLAUSULA_IN WHERE CHAVE = 77"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 1);

    // Again, with no parameter row: an empty list and the language back to 1.
    dbsync(host.Handle());
    EXPECT_TRUE(estado().params.isEmpty());
    EXPECT_EQ(estado().idioma, 1);
    database1()->SetHandle(nullptr);
}

TEST_F(ModuleExportsTest, OwnConnectionSetsRoleLanguageAndCompany)
{
    SetDeploymentSetting(QStringLiteral("ROLE_PASSWORD"), QStringLiteral("senha-do-papel"));
    suitedb::LoadDemo(host.Handle());
    TDatabase* db = database1();
    ASSERT_NE(db, nullptr);
    struct Row { const char* param; int empresa; };
    const Row rows[] = {{nullptr, 1}, {"DEFAULT COMPANY=", 1}, {"DEFAULT COMPANY=abc", 1}, {"DEFAULT COMPANY=2", 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.param ? r.param : "absent");
        db->Close();
        db->Params = QStringList{QStringLiteral("SERVER NAME=") + host.Folder()};
        if (r.param)
            db->Params << QString::fromLatin1(r.param);
        TQuery q;
        q.SetSQLText(QStringLiteral("select KORVU.PKG_KORVU.Get_Empresa EMPRESA from dual"));
        q.Open();  // the first query connects, and the after-connect steps run
        EXPECT_EQ(q.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), r.empresa);
    }
    db->Close();
    SetDeploymentSetting(QStringLiteral("ROLE_PASSWORD"), QStringLiteral("outra"));
    db->Params = QStringList{QStringLiteral("SERVER NAME=") + host.Folder()};
    TQuery q;
    q.SetSQLText(QStringLiteral("select 1 from dual"));
    try {
        q.Open();
        FAIL() << "connected with a wrong role password";
    } catch (const EDatabaseError& e) {
        EXPECT_FALSE(e.Message.contains(QStringLiteral("outra")));  // the password is never shown
    }
    EXPECT_FALSE(db->Connected());
    SetDeploymentSetting(QStringLiteral("ROLE_PASSWORD"), QString());
}

// Last: after LibExit the module-wide objects are gone.
TEST_F(ModuleExportsTest, ZZ_LibExitTwiceFreesOnce)
{
    const auto libExit = reinterpret_cast<LibExitFn>(library->resolve("LibExit"));
    ASSERT_NE(libExit, nullptr);
    libExit();
    EXPECT_EQ(database1(), nullptr);
    const auto fn = reinterpret_cast<EstadoFn>(library->resolve("korvu_estado_sessao"));
    EXPECT_THROW(fn(nullptr, nullptr, nullptr), Exception);
    libExit();
    EXPECT_EQ(database1(), nullptr);
}

}  // namespace
