// The cheque form's export as the host calls it from the loaded library.
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "platform/data/TDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLibrary>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();
using FormExportFn = void (*)(void*, quintptr);

QList<QWidget*> formularios()
{
    QList<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"F_Impressao_Cheque_Ostravi" && w->isVisible())
            r << w;
    return r;
}

QDateTime sysdateAdiantado() { return QDateTime::currentDateTime().addDays(2); }

TEST(ChequeExport, SemModalAbreUmFormularioPorChamadaComModalConfereORelogio)
{
    QLibrary modulo(QStringLiteral(KORVU_MODULE_FILE));
    ASSERT_TRUE(modulo.load()) << modulo.errorString().toStdString();
    {
        TestDatabase host(true, QStringLiteral("Host_Base"));
        ScriptedDialogService dialogos;
        ScopedDialogService escopo(dialogos);
        reinterpret_cast<DBSyncFn>(modulo.resolve("DBSync"))(nullptr, host.Handle(), nullptr);
        const auto exporta = reinterpret_cast<FormExportFn>(modulo.resolve("ex_impressao_cheque_ostravi"));
        ASSERT_NE(exporta, nullptr);

        // Flag clear (a low byte of 0 even with higher bits set): shown, left open, no check,
        // even with the server two days ahead.
        host.Database().SetServerClock(sysdateAdiantado);
        exporta(nullptr, 0x100);
        exporta(nullptr, 0);
        EXPECT_EQ(formularios().size(), 2);
        EXPECT_TRUE(dialogos.Shown().isEmpty());

        // Flag set: the clocks differ, so the warning instead of the form.
        exporta(nullptr, 1);
        ASSERT_EQ(dialogos.Shown().size(), 1);
        EXPECT_EQ(dialogos.Last().Text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        EXPECT_EQ(formularios().size(), 2);

        for (QWidget* w : formularios())
            delete w;
        reinterpret_cast<LibExitFn>(modulo.resolve("LibExit"))();
    }
    modulo.unload();
}

}  // namespace
