// The payables list as the host opens it: the module's own export korvu_titulo_pagar, called in
// the loaded library.
#include "support/TestDatabase.h"

#include "suitedb/packages/Packages.h"

#include <QDate>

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

// The export returns nothing, so the open list has to be found among the application's top-level
// widgets, by object name and visibility.
QList<QWidget*> listasAbertas()
{
    QList<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"F_Titulo_Pagar" && w->isVisible())
            r << w;
    return r;
}

TEST(TituloPagarExport, AbreAListaAoLadoDaJanelaELiberaAoSair)
{
    QLibrary modulo(QStringLiteral(KORVU_MODULE_FILE));
    ASSERT_TRUE(modulo.load()) << modulo.errorString().toStdString();
    {
        // The inner block destroys the host's database before the module is unloaded at the end.
        TestDatabase host(true, QStringLiteral("Host_Base"));
        // The module gets the host's database handle here, before the export opens a list.
        reinterpret_cast<DBSyncFn>(modulo.resolve("DBSync"))(nullptr, host.Handle(), nullptr);
        const auto exporta = reinterpret_cast<FormExportFn>(modulo.resolve("korvu_titulo_pagar"));
        ASSERT_NE(exporta, nullptr);
        // The call comes back with the list still open, so the test can go on to inspect and close
        // it.
        exporta(nullptr, 0x100);  // the low byte clear: not modal
        const QList<QWidget*> listas = listasAbertas();
        ASSERT_EQ(listas.size(), 1);
        auto* grade = listas.constFirst()->findChild<QTableView*>(QStringLiteral("DBGrid1"));
        ASSERT_NE(grade, nullptr);
        // The open titles due from today.
        // today bound as a date, which both engines compare with their own dates
        const int esperados = suitedb::QueryValue(host.Handle(),
                                                  QStringLiteral("SELECT COUNT(*) FROM KORVU_FIN.TITULO_PAGAR WHERE CODIGO_EMPRESA = 1"
                                                                 " AND DATA_BAIXA IS NULL AND DATA_VENCIMENTO >= ?1"),
                                                  {QDate::currentDate()})
                                  .toInt();
        EXPECT_EQ(grade->model()->rowCount(), esperados);
        // Without this, an empty grid would match a count of zero and prove nothing.
        EXPECT_GT(esperados, 10);
        // QPointer turns null once the widget is destroyed, whereas the plain pointer in listas
        // would dangle.
        QPointer<QWidget> lista = listas.constFirst();
        listas.constFirst()->findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
        // Deferred deletions normally wait for the event loop, which does not run here, so they
        // are delivered by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(lista.isNull());
        // Resolved and called while the library is still loaded and the host's database still
        // exists.
        reinterpret_cast<LibExitFn>(modulo.resolve("LibExit"))();
    }
    modulo.unload();
}

}  // namespace
