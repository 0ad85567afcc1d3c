/*
 * Checks how an exception thrown by user-interface code is stopped before it reaches the event
 * loop and becomes one message. The guard hands it to the installed handler, or to the default
 * one, which shows an error box; an Abort ends the action quietly. The scripted dialogs run in
 * strict mode, so a box that a test didn't expect throws ScriptedDialogError, which passes through
 * the guard and fails the test.
 */
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScriptedDialogService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ExceptionGuardTest : public ::testing::Test {
protected:
    // Strict mode: even a box with just an OK needs a queued answer, so none can go by unseen.
    ExceptionGuardTest() { script.SetAcknowledgeOkOnly(false); }
    // The handler outlives the fixture unless it is reset, and the recorder's lambda holds a
    // pointer to this object.
    ~ExceptionGuardTest() override { SetExceptionHandler(nullptr); }

    void installRecorder()
    {
        // Takes Message from the program's own Exception types and what(), read as UTF-8, from the
        // others.
        SetExceptionHandler([this](const std::exception& e) {
            const auto* ex = dynamic_cast<const Exception*>(&e);
            handled.append(ex ? ex->Message : QString::fromUtf8(e.what()));
        });
    }

    ScriptedDialogService script;
    ScopedDialogService scope{script};
    QStringList handled;
};

TEST_F(ExceptionGuardTest, AbortIsSilent)
{
    installRecorder();
    GuardedCall([] { Abort(); });
    EXPECT_TRUE(handled.isEmpty());
    // Null brings the default handler back, so the second Abort is tried on the path that would
    // show a box.
    SetExceptionHandler(nullptr);
    GuardedCall([] { Abort(); });  // a dialog would throw: the script has no answer
    EXPECT_TRUE(script.Shown().isEmpty());
}

TEST_F(ExceptionGuardTest, FailuresGoToTheInstalledHandler)
{
    installRecorder();
    bool ranToEnd = false;
    GuardedCall([&] { ranToEnd = true; });
    GuardedCall([] { throw Exception("Data/hora do servidor é muito diferente do computador local."); });
    GuardedCall([] { throw EDatabaseError("ORA-00001: unique constraint violated"); });
    GuardedCall([] { throw std::runtime_error("falha da biblioteca"); });
    // An int is no std::exception, yet it must reach the handler too, under a general text.
    GuardedCall([] { throw 42; });
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(handled, (QStringList{"Data/hora do servidor é muito diferente do computador local.",
                                    "ORA-00001: unique constraint violated", "falha da biblioteca",
                                    "Erro desconhecido"}));
    EXPECT_TRUE(script.Shown().isEmpty());
}

TEST_F(ExceptionGuardTest, DefaultHandlerShowsTheMessageCaptionedErro)
{
    script.Answer(IDOK);
    GuardedCall([] { throw Exception("Operação não permitida!"); });
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_EQ(script.Last().Caption, QStringLiteral("Erro"));
    EXPECT_EQ(script.Last().Text, QStringLiteral("Operação não permitida!"));
    EXPECT_EQ(script.Last().Icon, DialogIcon::Error);
    EXPECT_EQ(script.Last().Buttons, TMsgDlgButtons(mbOK));
}

TEST_F(ExceptionGuardTest, FailingHandlerFallsBackToTheDefaultWithTheOriginalMessage)
{
    // The handler itself fails here. The user must still see the first failure, "Falha ao gravar",
    // and not the handler's own. One answer is queued, so a second box would throw.
    SetExceptionHandler([](const std::exception&) { throw EDatabaseError("no such function: mensagem_erro"); });
    script.Answer(IDOK);
    EXPECT_NO_THROW(GuardedCall([] { throw Exception("Falha ao gravar"); }));
    ASSERT_EQ(script.Shown().size(), 1);
    EXPECT_EQ(script.Last().Text, QStringLiteral("Falha ao gravar"));
}

TEST_F(ExceptionGuardTest, HandlerEndingInAbortShowsNothingMore)
{
    // An Abort from the handler counts as handled. Falling back to the default would open a box
    // with no answer, and that would throw.
    SetExceptionHandler([](const std::exception&) { Abort(); });
    EXPECT_NO_THROW(GuardedCall([] { throw Exception("x"); }));
    EXPECT_TRUE(script.Shown().isEmpty());
}

TEST_F(ExceptionGuardTest, ScriptFaultsReachTheTest)
{
    // No scripted answer for the error box: the test must hear of it.
    EXPECT_THROW(GuardedCall([] { throw Exception("sem resposta"); }), ScriptedDialogError);
    // Here the script's error comes from the guarded code itself, in the case above from the
    // default handler's box. The guard must let both out.
    EXPECT_THROW(GuardedCall([] { MessageDlg("?", mtConfirmation, mbYesNo); }), ScriptedDialogError);
}

TEST_F(ExceptionGuardTest, GuardedSlotKeepsTheExceptionOutOfTheEventLoop)
{
    installRecorder();
    QPushButton button;
    int clicks = 0;
    // Guarded wraps a slot that takes the signal's bool as well as one with no argument. Both run
    // on each click, so two clicks count 4: the exception in the first slot doesn't keep the
    // second from running.
    QObject::connect(&button, &QPushButton::clicked, &button, Guarded([&](bool) {
                         ++clicks;
                         throw Exception("Selecione um campo disponível!");
                     }));
    QObject::connect(&button, &QPushButton::clicked, &button, Guarded([&] { ++clicks; }));
    button.click();
    button.click();
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(handled, (QStringList{"Selecione um campo disponível!", "Selecione um campo disponível!"}));
}

// Fails on request: QEvent::User throws, the next type number aborts, and other events go on to
// QObject.
class Throwing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw Exception("Erro no filtro!");
        if (e->type() == QEvent::User + 1)
            Abort();
        return QObject::event(e);
    }
};

TEST_F(ExceptionGuardTest, ApplicationStopsExceptionsOfEventHandlers)
{
    installRecorder();
    Throwing target;
    QEvent failing(QEvent::User);
    QEvent aborting(QEvent::Type(QEvent::User + 1));
    // sendEvent calls the handler directly through the application's notify, so the exception has
    // to be caught there. handled ends with one entry because the abort leaves none.
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&target, &failing));
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&target, &aborting));
    EXPECT_EQ(handled, QStringList{"Erro no filtro!"});
}

}  // namespace
