// The bank register as the host opens it: the module's own export korvu_banco, called in the
// loaded library; one list at a time.
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QLibrary>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();
using FormExportFn = void (*)(void*, quintptr);

QList<QWidget*> listasAbertas()
{
    QList<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"F_Banco" && w->isVisible())
            r << w;
    return r;
}

TEST(BancoExport, AbreAListaDeBancosUmaVezELiberaAoSair)
{
    QLibrary modulo(QStringLiteral(KORVU_MODULE_FILE));
    ASSERT_TRUE(modulo.load()) << modulo.errorString().toStdString();
    {
        TestDatabase host(true, QStringLiteral("Host_Base"));
        reinterpret_cast<DBSyncFn>(modulo.resolve("DBSync"))(nullptr, host.Handle(), nullptr);
        const auto exporta = reinterpret_cast<FormExportFn>(modulo.resolve("korvu_banco"));
        ASSERT_NE(exporta, nullptr);
        exporta(nullptr, 0x100);  // the low byte clear: beside the host's window
        exporta(nullptr, 0x100);  // the list already open comes to the front
        const QList<QWidget*> listas = listasAbertas();
        ASSERT_EQ(listas.size(), 1);
        auto* grade = listas.constFirst()->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->model()->rowCount(), host.Scalar(QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.BANCO")).toInt());
        EXPECT_EQ(grade->model()->index(0, 0).data().toString(), QStringLiteral("1"));
        QPointer<QWidget> lista = listas.constFirst();
        listas.constFirst()->findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(lista.isNull());
        reinterpret_cast<LibExitFn>(modulo.resolve("LibExit"))();
    }
    modulo.unload();
}

}  // namespace
