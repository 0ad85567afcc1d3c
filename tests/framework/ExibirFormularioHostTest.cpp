// The form exports' clock check: the workstation's clock against the database server's.
#include "framework/ExibirFormularioHost.h"
#include "framework/FormDriver.h"
#include "platform/ui/ScriptedDialogService.h"
#include "platform/data/TDatabase.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The server's clock, shifted from the workstation's by the given seconds.
void desloca(const TestDatabase& db, qint64 segundos)
{
    db.Database().SetServerClock([segundos] { return QDateTime::currentDateTime().addSecs(segundos); });
}

const QString kAviso = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

}  // namespace

TEST(ExibirFormularioHost, RelogioDentroDaToleranciaMostraOFormularioEDepoisOLibera)
{
    TestDatabase db(false);
    for (qint64 desvio : {qint64(0), qint64(3 * 3600), qint64(-3 * 3600 + 2)}) {
        SCOPED_TRACE(desvio);
        desloca(db, desvio);
        ScriptedDialogService dialogs;
        ScopedDialogService scope(dialogs);
        ScopedFormDriver driver;
        driver.Expect(QStringLiteral("F_Teste"), [](QDialog&) { return 1; });
        QPointer<QDialog> form = new QDialog;
        form->setObjectName(QStringLiteral("F_Teste"));
        ExibirFormularioHost(form, true);
        EXPECT_EQ(driver.Shown(), QStringList{QStringLiteral("F_Teste")});
        EXPECT_TRUE(dialogs.Shown().isEmpty());
        EXPECT_TRUE(form.isNull());
    }
}

TEST(ExibirFormularioHost, RelogioForaDaToleranciaAvisaENaoMostra)
{
    TestDatabase db(false);
    for (qint64 desvio : {qint64(3 * 3600 + 2), qint64(-3 * 3600 - 2), qint64(-5 * 86400)}) {
        SCOPED_TRACE(desvio);
        desloca(db, desvio);
        ScriptedDialogService dialogs;
        ScopedDialogService scope(dialogs);
        ScopedFormDriver driver;  // no form expected: showing one fails the test
        QPointer<QDialog> form = new QDialog;
        form->setObjectName(QStringLiteral("F_Teste"));
        ExibirFormularioHost(form, true);
        ASSERT_EQ(dialogs.Shown().size(), 1);
        EXPECT_EQ(dialogs.Last().Text, kAviso);
        EXPECT_TRUE(form.isNull());
    }
}

// A non-modal form belongs to the module: freed when the clerk closes it, and freed by the
// library's exit while still open (its code goes with the library).
TEST(ExibirFormularioHost, SemModalEDoModuloAteFecharOuOModuloSair)
{
    TestDatabase db(false);
    ScriptedDialogService dialogs;
    ScopedDialogService scope(dialogs);
    QPointer<QDialog> fechado = new QDialog;
    QPointer<QDialog> aberto = new QDialog;
    ExibirFormularioHost(fechado, false);
    ExibirFormularioHost(aberto, false);
    fechado->reject();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fechado.isNull());
    ASSERT_FALSE(aberto.isNull());
    EXPECT_TRUE(aberto->isVisible());
    LiberaFormulariosNaoModais();
    EXPECT_TRUE(aberto.isNull());
    LiberaFormulariosNaoModais();  // nothing left: nothing happens
}

TEST(ExibirFormularioHost, SemModalMostraSemConferirORelogio)
{
    TestDatabase db(false);
    desloca(db, 4 * 86400);
    ScriptedDialogService dialogs;
    ScopedDialogService scope(dialogs);
    QDialog primeiro, segundo;
    ExibirFormularioHost(&primeiro, false);
    ExibirFormularioHost(&segundo, false);
    EXPECT_TRUE(primeiro.isVisible());
    EXPECT_TRUE(segundo.isVisible());
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}
