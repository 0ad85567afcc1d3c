// The library as the host loads it: the main block creates the shared forms, DBSync makes the
// error form the handler of every exception a form handler lets out, LibExit takes it away.
// Without a screen the error form tells the user through the host's dialog service.
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QLibrary>
#include <gtest/gtest.h>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();

TEST(ModuleForms, DBSyncInstallsTheErrorFormAndLibExitDetachesIt)
{
    QLibrary library(QStringLiteral(KORVU_MODULE_FILE));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    for (const char* global : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro"}) {
        auto** form = reinterpret_cast<void**>(library.resolve(global));
        ASSERT_NE(form, nullptr) << global;
        EXPECT_NE(*form, nullptr) << global;
    }
    TestDatabase host(true, QStringLiteral("Host_Base"));
    ScriptedDialogService dialogs;
    ScopedDialogService scope(dialogs);
    reinterpret_cast<DBSyncFn>(library.resolve("DBSync"))(nullptr, host.Handle(), nullptr);

    GuardedCall([] { throw EDatabaseError(QStringLiteral("UNIQUE constraint failed: KORVU_FIN.BANCO.CODIGO_BANCO")); });
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Last().Caption, QStringLiteral("Mensagem"));
    EXPECT_EQ(dialogs.Last().Text,
              QStringLiteral("Registro já cadastrado! Já existe um registro com esta mesma chave (KORVU_FIN.BANCO.CODIGO_BANCO)."));

    reinterpret_cast<LibExitFn>(library.resolve("LibExit"))();
    EXPECT_EQ(*reinterpret_cast<void**>(library.resolve("F_Erro")), nullptr);
    GuardedCall([] { throw Exception(QStringLiteral("depois do LibExit")); });
    ASSERT_EQ(dialogs.Shown().size(), 2);
    EXPECT_EQ(dialogs.Last().Caption, QStringLiteral("Erro"));  // the default handler again
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("depois do LibExit"));
    library.unload();
}

}  // namespace
