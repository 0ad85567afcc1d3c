// The library as the host loads it: the main block creates the shared forms, DBSync makes the
// error form the handler of every exception a form handler lets out, LibExit takes it away.
// Without a screen the error form tells the user through the host's dialog service.
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLibrary>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();

// The classes among the given ones of which the application has a top-level window, in the given order.
QStringList janelasDoModulo(const QStringList& classes)
{
    QStringList found;
    for (const QString& name : classes)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (QString::fromLatin1(w->metaObject()->className()) == name) {
                found << name;
                break;
            }
    return found;
}

TEST(ModuleForms, DBSyncInstallsTheErrorFormAndLibExitDetachesIt)
{
    QLibrary library(QStringLiteral(KORVU_MODULE_FILE));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    // The module's globals are its own; the forms are seen as the application's hidden windows.
    for (const char* global : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro"})
        EXPECT_EQ(library.resolve(global), nullptr) << global;
    const QStringList formas = {"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5", "TF_Erro"};
    EXPECT_EQ(janelasDoModulo(formas), formas);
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
    EXPECT_TRUE(janelasDoModulo(formas).isEmpty());
    GuardedCall([] { throw Exception(QStringLiteral("depois do LibExit")); });
    ASSERT_EQ(dialogs.Shown().size(), 2);
    EXPECT_EQ(dialogs.Last().Caption, QStringLiteral("Erro"));  // the default handler again
    EXPECT_EQ(dialogs.Last().Text, QStringLiteral("depois do LibExit"));
    library.unload();
}

}  // namespace
