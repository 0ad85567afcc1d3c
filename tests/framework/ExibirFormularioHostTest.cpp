// The form exports' clock check: the workstation's clock against the database server's.
#include "framework/ExibirFormularioHost.h"
#include "framework/FormDriver.h"
#include "platform/ui/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

qint64 g_desvioSegundos = 0;

// The server's clock, shifted from the workstation's by g_desvioSegundos (whole seconds, as
// SYSDATE gives them).
void sysdateDeslocado(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QDateTime agora = QDateTime::currentDateTime().addSecs(g_desvioSegundos);
    const QByteArray texto = agora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    sqlite3_result_text(ctx, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
}

void desloca(const TestDatabase& db, qint64 segundos)
{
    g_desvioSegundos = segundos;
    sqlite3_create_function(db.Handle(), "korvu_sysdate", 0, SQLITE_UTF8, nullptr, sysdateDeslocado, nullptr, nullptr);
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
