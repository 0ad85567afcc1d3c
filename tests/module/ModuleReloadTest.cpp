// A host that unloads the module after LibExit and loads it again gets a working module: the
// main block runs again on every load, and nothing of the previous load is left behind.
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "support/TestDatabase.h"

#include <dlfcn.h>

#include <QApplication>
#include <QLibrary>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();
using EstadoFn = void (*)(void*, void*, void*);

int janelasDe(const char* className)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qstrcmp(w->metaObject()->className(), className) == 0;
    return n;
}

TEST(ModuleReload, LoadSyncExitUnloadTwiceInOneProcess)
{
    TestDatabase host(true, QStringLiteral("Host_Base"));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QLibrary library(QStringLiteral(KORVU_MODULE_FILE));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        EXPECT_EQ(janelasDe("TF_Erro"), 1);
        ASSERT_NE(TDatabase::FindDatabase(QStringLiteral("Data_Base")), nullptr);

        const int idioma = vez + 1;
        host.Exec(QStringLiteral("INSERT INTO temp.KORVU_SESSION VALUES ('*BDE*LANGUAGE', '%1', 1)").arg(idioma));
        const auto dbsync = reinterpret_cast<DBSyncFn>(library.resolve("DBSync"));
        ASSERT_NE(dbsync, nullptr);
        dbsync(nullptr, host.Handle(), nullptr);

        QStringList params;
        int ativo = 0;
        reinterpret_cast<EstadoFn>(library.resolve("korvu_estado_sessao"))(&params, &ativo, nullptr);
        EXPECT_EQ(params, QStringList{QStringLiteral("LANGUAGE=%1").arg(idioma)});
        EXPECT_EQ(ativo, idioma);
        // The module's queries run on the host's connection.
        host.Exec(QStringLiteral("INSERT INTO temp.CLAUSULA_IN (CHAVE, NUMERO) VALUES (%1, 1)").arg(500 + vez));
        TQuery q;
        q.SetSQLText(QStringLiteral("SELECT COUNT(*) N FROM KORVU.CLAUSULA_IN WHERE CHAVE = %1").arg(500 + vez));
        q.Open();
        EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 1);
        q.Close();

        reinterpret_cast<LibExitFn>(library.resolve("LibExit"))();
        EXPECT_EQ(TDatabase::FindDatabase(QStringLiteral("Data_Base")), nullptr);
        EXPECT_EQ(janelasDe("TF_Erro"), 0);
        ASSERT_TRUE(library.unload());
        // Really gone from the process, so that the next load starts it afresh.
        void* still = dlopen(KORVU_MODULE_FILE, RTLD_NOW | RTLD_NOLOAD);
        EXPECT_EQ(still, nullptr);
        if (still)
            dlclose(still);
    }
}

// A non-modal form the clerk left open goes with the library: load, open the bank list without
// waiting on it, LibExit and unload, then the same again; the window is gone each time and the
// library really leaves the process (the sanitizer build's leak check runs over this test).
TEST(ModuleReload, FormularioNaoModalAbertoSaiComOModulo)
{
    using FormExportFn = void (*)(void*, quintptr);
    TestDatabase host(true, QStringLiteral("Host_Base"));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QLibrary library(QStringLiteral(KORVU_MODULE_FILE));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        reinterpret_cast<DBSyncFn>(library.resolve("DBSync"))(nullptr, host.Handle(), nullptr);
        const auto banco = reinterpret_cast<FormExportFn>(library.resolve("korvu_banco"));
        ASSERT_NE(banco, nullptr);
        banco(nullptr, 0);  // not modal: returns with the form shown
        QApplication::processEvents();
        ASSERT_EQ(janelasDe("TF_Banco"), 1);
        QWidget* lista = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qstrcmp(w->metaObject()->className(), "TF_Banco") == 0)
                lista = w;
        EXPECT_TRUE(lista && lista->isVisible());

        reinterpret_cast<LibExitFn>(library.resolve("LibExit"))();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(janelasDe("TF_Banco"), 0);
        EXPECT_EQ(janelasDe("TF_Erro"), 0);
        ASSERT_TRUE(library.unload());
        void* still = dlopen(KORVU_MODULE_FILE, RTLD_NOW | RTLD_NOLOAD);
        EXPECT_EQ(still, nullptr);
        if (still)
            dlclose(still);
    }
}

// Another handle keeps the library in the process, so the new load runs no main block: DBSync
// makes the module-wide objects again.
TEST(ModuleReload, DBSyncAfterLibExitOfALibraryThatStayedLoaded)
{
    TestDatabase host(true, QStringLiteral("Host_Base"));
    QLibrary keeper(QStringLiteral(KORVU_MODULE_FILE));
    ASSERT_TRUE(keeper.load());
    reinterpret_cast<LibExitFn>(keeper.resolve("LibExit"))();
    EXPECT_EQ(TDatabase::FindDatabase(QStringLiteral("Data_Base")), nullptr);

    QLibrary library(QStringLiteral(KORVU_MODULE_FILE));
    ASSERT_TRUE(library.load());
    host.Exec(QStringLiteral("INSERT INTO temp.KORVU_SESSION VALUES ('*BDE*LANGUAGE', '2', 1)"));
    reinterpret_cast<DBSyncFn>(library.resolve("DBSync"))(nullptr, host.Handle(), nullptr);
    ASSERT_NE(TDatabase::FindDatabase(QStringLiteral("Data_Base")), nullptr);
    EXPECT_EQ(janelasDe("TF_Erro"), 1);
    int ativo = 0;
    reinterpret_cast<EstadoFn>(library.resolve("korvu_estado_sessao"))(nullptr, &ativo, nullptr);
    EXPECT_EQ(ativo, 2);
    reinterpret_cast<LibExitFn>(library.resolve("LibExit"))();
    EXPECT_EQ(janelasDe("TF_Erro"), 0);
    library.unload();
    keeper.unload();
}

}  // namespace
