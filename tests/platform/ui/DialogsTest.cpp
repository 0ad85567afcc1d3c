/*
 * Pins down what the Delphi and Windows style dialog functions ask of the installed dialog
 * service, and what they return to their caller. Most tests use a fixture that installs a scripted
 * service: a test queues the answers, makes the calls, then reads the recorded requests. Answers
 * must be queued before the call, since a dialog that finds no fitting one throws instead of
 * waiting. The last two tests work without the fixture, on the conversion of file filters and on
 * how installed services nest.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogService.h"
#include "platform/ui/WidgetDialogService.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so no records or unused answers carry over from
// one test to the next.
class DialogsTest : public ::testing::Test {
protected:
    ScriptedDialogService script;
    // Must stay below script: members are destroyed in reverse order, so the scope ends while the
    // service it installed still exists.
    ScopedDialogService scope{script};
};

// One MessageDlg call and the record it must leave. buttons is the set as passed, which may be
// empty.
struct MessageDlgRow {
    const char* name;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    QString caption;
    DialogIcon icon;
    TMsgDlgBtn defaultButton;
};

TEST_F(DialogsTest, MessageDlgCaptionIconAndDefaultButtonByType)
{
    // No default button is passed, so the rows show how one is chosen: OK goes before Yes, and
    // Retry is taken when neither is there. Yes with OK thus gives OK, and Abort/Retry/Ignore
    // gives Retry. mtCustom has no caption of its own and takes the application title. An empty
    // set turns into a lone OK.
    const MessageDlgRow rows[] = {
        {"warning", mtWarning, mbOK, "Aviso", DialogIcon::Warning, mbOK},
        {"error", mtError, mbOK, "Erro", DialogIcon::Error, mbOK},
        {"information", mtInformation, mbOK, "Informação", DialogIcon::Information, mbOK},
        {"confirmation", mtConfirmation, mbYesNo, "Confirmação", DialogIcon::Question, mbYes},
        {"custom", mtCustom, mbOK, ApplicationTitle(), DialogIcon::None, mbOK},
        {"ok before yes", mtConfirmation, mbYes | mbOK, "Confirmação", DialogIcon::Question, mbOK},
        {"retry without ok or yes", mtWarning, mbAbortRetryIgnore, "Aviso", DialogIcon::Warning, mbRetry},
        {"no buttons gets ok", mtInformation, TMsgDlgButtons(), "Informação", DialogIcon::Information, mbOK},
    };
    script.SetAcknowledgeOkOnly(true);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the size check further down would find two records on the second row.
        script.Clear();
        // In this table the sets with Yes or Retry are the ones with more than an OK, and they
        // need an answer. The others are acknowledged by the script itself.
        if (row.buttons.Contains(mbYes) || row.buttons.Contains(mbRetry))
            script.Answer(ModalResultOf(row.defaultButton));
        MessageDlg(QStringLiteral("texto"), row.type, row.buttons);
        ASSERT_EQ(script.Shown().size(), 1);
        const DialogRecord& r = script.Last();
        EXPECT_EQ(r.Kind, DialogKind::MessageDlg);
        EXPECT_EQ(r.Caption, row.caption);
        EXPECT_EQ(r.Icon, row.icon);
        EXPECT_EQ(r.Type, row.type);
        EXPECT_EQ(r.Buttons, row.buttons.IsEmpty() ? TMsgDlgButtons(mbOK) : row.buttons);
        EXPECT_EQ(r.DefaultButton, row.defaultButton);
    }
}

TEST_F(DialogsTest, MessageDlgExplicitDefaultButtonOnlyWhenOffered)
{
    script.Answer(mrNo).Answer(mrYes);
    MessageDlg("a", mtConfirmation, mbYesNo, 0, mbNo);
    EXPECT_EQ(script.Last().DefaultButton, mbNo);
    // Cancel is not offered by a Yes/No box, so the request is ignored and the usual choice, Yes,
    // applies.
    MessageDlg("b", mtConfirmation, mbYesNo, 0, mbCancel);
    EXPECT_EQ(script.Last().DefaultButton, mbYes);
}

// One MessageBox call. flags is both input and expected value, since the record must keep the
// number as it was passed.
struct MessageBoxRow {
    const char* name;
    int flags;
    TMsgDlgButtons buttons;
    DialogIcon icon;
    TMsgDlgBtn defaultButton;
};

TEST_F(DialogsTest, MessageBoxFlagsGiveButtonsIconAndDefault)
{
    // MB_DEFBUTTON2 and MB_DEFBUTTON3 choose by position in the Windows layout: the third of Yes,
    // No, Cancel is Cancel. A position past the last button, such as the third of OK/Cancel, falls
    // back to the first. MB_OK is zero, so MB_ICONINFORMATION by itself still means an OK box.
    const MessageBoxRow rows[] = {
        {"ok", MB_OK, mbOK, DialogIcon::None, mbOK},
        {"ok warning", MB_OK | MB_ICONWARNING, mbOK, DialogIcon::Warning, mbOK},
        {"ok error", MB_OK | MB_ICONSTOP, mbOK, DialogIcon::Error, mbOK},
        {"ok information", MB_ICONINFORMATION, mbOK, DialogIcon::Information, mbOK},
        {"ok cancel", MB_OKCANCEL | MB_ICONEXCLAMATION, mbOKCancel, DialogIcon::Warning, mbOK},
        {"yes no", MB_YESNO | MB_ICONQUESTION, mbYesNo, DialogIcon::Question, mbYes},
        {"yes no second", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, mbYesNo, DialogIcon::Question, mbNo},
        {"yes no cancel third", MB_YESNOCANCEL | MB_DEFBUTTON3, mbYesNoCancel, DialogIcon::None, mbCancel},
        // Windows lays Retry before Cancel, so the second button is Cancel.
        {"retry cancel second", MB_RETRYCANCEL | MB_DEFBUTTON2, mbRetry | mbCancel, DialogIcon::None, mbCancel},
        {"default past the last", MB_OKCANCEL | MB_DEFBUTTON3, mbOKCancel, DialogIcon::None, mbOK},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        script.Clear();
        // An OK-only box takes no answer from the queue. This rests on the script's initial
        // setting, as the test doesn't turn it on.
        if (!(row.buttons == TMsgDlgButtons(mbOK)))
            script.Answer(ModalResultOf(row.defaultButton));
        const int result = MessageBox(QStringLiteral("texto"), QStringLiteral(".:: Advertência ::."), row.flags);
        EXPECT_EQ(result, ModalResultOf(row.defaultButton));
        const DialogRecord& r = script.Last();
        EXPECT_EQ(r.Kind, DialogKind::MessageBox);
        EXPECT_EQ(r.Buttons, row.buttons);
        EXPECT_EQ(r.Icon, row.icon);
        EXPECT_EQ(r.DefaultButton, row.defaultButton);
        EXPECT_EQ(r.Flags, row.flags);
    }
}

// The same set can be written as a list or joined with |, and both forms must compare equal.
TEST(TMsgDlgButtons, SetForms)
{
    EXPECT_EQ(TMsgDlgButtons({mbYes, mbNo}), mbYesNo);
    EXPECT_EQ(mbYes | mbNo | mbCancel, mbYesNoCancel);
    EXPECT_EQ(mbYesNoCancel.ToList(), (QList<TMsgDlgBtn>{mbYes, mbNo, mbCancel}));
    EXPECT_TRUE(mbOKCancel.Contains(mbCancel));
    EXPECT_FALSE(mbOKCancel.Contains(mbYes));
    EXPECT_TRUE(TMsgDlgButtons().IsEmpty());
}

// Callers compare MessageBox results with the ID names and MessageDlg results with the mr names,
// so both must stand for the same numbers.
TEST_F(DialogsTest, ResultNumbersMatchTheWindowsOnes)
{
    EXPECT_EQ(IDOK, mrOk);
    EXPECT_EQ(IDCANCEL, mrCancel);
    EXPECT_EQ(IDABORT, mrAbort);
    EXPECT_EQ(IDRETRY, mrRetry);
    EXPECT_EQ(IDIGNORE, mrIgnore);
    EXPECT_EQ(IDYES, mrYes);
    EXPECT_EQ(IDNO, mrNo);
    EXPECT_EQ(mrYesToAll, 10);
}

TEST_F(DialogsTest, CaptionAndTextReachTheServiceExactly)
{
    // The blank before CR LF is part of the case: the text must arrive with nothing trimmed and no
    // line break converted.
    const QString text = QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    script.Answer(IDNO);
    EXPECT_EQ(MessageBox(text, QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONWARNING), IDNO);
    ShowMessage(QStringLiteral("Atenção: Envio do arquivo cancelado!"));
    ASSERT_EQ(script.Shown().size(), 2);
    EXPECT_EQ(script.Shown()[0].Caption, QStringLiteral(".:: Confirmação ::."));
    EXPECT_EQ(script.Shown()[0].Text, text);
    EXPECT_EQ(script.Shown()[0].Result, IDNO);
    // ShowMessage is given neither caption nor type, so it takes the application title and no
    // icon.
    EXPECT_EQ(script.Shown()[1].Kind, DialogKind::ShowMessage);
    EXPECT_EQ(script.Shown()[1].Caption, ApplicationTitle());
    EXPECT_EQ(script.Shown()[1].Icon, DialogIcon::None);
}

// The queue is first in, first out: box "1" takes mrYes, "2" mrNo and "3" mrCancel, which leaves
// nothing pending.
TEST_F(DialogsTest, AnswersAreTakenInOrder)
{
    script.Answer(mrYes).Answer(mrNo).Answer(mrCancel);
    EXPECT_EQ(MessageDlg("1", mtConfirmation, mbYesNoCancel), mrYes);
    EXPECT_EQ(MessageDlg("2", mtConfirmation, mbYesNoCancel), mrNo);
    EXPECT_EQ(MessageDlg("3", mtConfirmation, mbYesNoCancel), mrCancel);
    EXPECT_EQ(script.Texts(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(script.PendingAnswers(), 0);
}

TEST_F(DialogsTest, UnexpectedDialogsThrowInsteadOfWaiting)
{
    EXPECT_THROW(MessageDlg("sem resposta", mtConfirmation, mbYesNo), ScriptedDialogError);
    // The box is recorded all the same.
    EXPECT_EQ(script.Last().Text, QStringLiteral("sem resposta"));

    // An answer of another kind won't do: text queued for an input box can't close a message box.
    script.AnswerInput("x");
    EXPECT_THROW(MessageDlg("resposta de outro tipo", mtConfirmation, mbYesNo), ScriptedDialogError);

    script.Clear();
    // A Yes/No box has no OK button, so the script refuses mrOk rather than return a result that
    // the box could not give.
    script.Answer(mrOk);
    EXPECT_THROW(MessageDlg("botão que não existe", mtConfirmation, mbYesNo), ScriptedDialogError);

    script.Clear();
    QString value;
    EXPECT_THROW(InputQuery("c", "p", value), ScriptedDialogError);
    TOpenDialog open;
    EXPECT_THROW(open.Execute(), ScriptedDialogError);
}

TEST_F(DialogsTest, EscapeAnswerIsAccepted)
{
    // Esc on a Yes/No MessageDlg answers No; on OK/Cancel, Cancel.
    script.Answer(mrNo);
    EXPECT_EQ(MessageDlg("a", mtConfirmation, mbYesNo), mrNo);
}

TEST_F(DialogsTest, OkOnlyBoxesAreAcknowledgedUnlessStrict)
{
    // The queued Yes must outlast the OK-only box, which returns mrOk by itself. One answer is
    // still pending afterwards, and the question takes it.
    script.Answer(mrYes);
    MessageDlg("informação", mtInformation, mbOK);
    EXPECT_EQ(script.Last().Result, mrOk);
    EXPECT_EQ(script.PendingAnswers(), 1);
    EXPECT_EQ(MessageDlg("pergunta", mtConfirmation, mbYesNo), mrYes);

    // From here an OK-only box needs an answer like the others: it throws without one and uses up
    // the mrOk queued next.
    script.SetAcknowledgeOkOnly(false);
    EXPECT_THROW(ShowMessage("agora não"), ScriptedDialogError);
    script.Answer(mrOk);
    ShowMessage("agora sim");
    EXPECT_EQ(script.PendingAnswers(), 0);
}

TEST_F(DialogsTest, InputQueryAndInputBox)
{
    // One entry for each of the four calls below, in order. An empty answer is not a cancellation:
    // InputBox then returns the empty text, while on CancelInput it returns its default.
    script.AnswerInput("10,00%").CancelInput().AnswerInput("").CancelInput();

    QString value = "5,00%";
    EXPECT_TRUE(InputQuery("Condições Especiais", "Comissão", value));
    EXPECT_EQ(value, QStringLiteral("10,00%"));
    // value has been overwritten with "10,00%" by now, so the text first offered can be read from
    // the record alone.
    EXPECT_EQ(script.Last().DefaultValue, QStringLiteral("5,00%"));
    EXPECT_EQ(script.Last().Caption, QStringLiteral("Condições Especiais"));
    EXPECT_EQ(script.Last().Text, QStringLiteral("Comissão"));

    EXPECT_FALSE(InputQuery("Condições Especiais", "Comissão", value));
    EXPECT_EQ(value, QStringLiteral("10,00%"));  // unchanged when cancelled

    EXPECT_EQ(InputBox("Valor Inicial", "", "padrão"), QString());  // confirmed empty
    EXPECT_EQ(InputBox("Valor Final", "", "padrão"), QStringLiteral("padrão"));  // cancelled
    EXPECT_EQ(script.Last().Kind, DialogKind::Input);
    // A cancelled input is recorded with result 0.
    EXPECT_EQ(script.Last().Result, 0);
}

TEST_F(DialogsTest, FileDialogsTakeScriptedPathsAndDefaultExtension)
{
    // Used in order by the four Execute calls. A path without an extension gets DefaultExt, so
    // PG0112 becomes PG0112.REM, while PG0113.TXT keeps the one it has.
    script.AnswerFile("/tmp/rem/PG0112").AnswerFile("/tmp/rem/PG0113.TXT").CancelFile().AnswerFile("/tmp/x/relatorio");

    TOpenDialog open;
    open.FileName = "/tmp/rem/PG0111.REM";
    open.DefaultExt = "REM";
    open.Filter = "Remessa|*.REM|Todos|*.*";
    open.Title = "Arquivo de remessa";
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, QStringLiteral("/tmp/rem/PG0112.REM"));
    const DialogRecord& r = script.Last();
    EXPECT_EQ(r.Kind, DialogKind::OpenFile);
    EXPECT_EQ(r.Caption, QStringLiteral("Arquivo de remessa"));
    // The FileName set before Execute is recorded as the starting value, and is replaced in the
    // dialog object by the chosen path.
    EXPECT_EQ(r.DefaultValue, QStringLiteral("/tmp/rem/PG0111.REM"));
    EXPECT_EQ(r.Filter, QStringLiteral("Remessa|*.REM|Todos|*.*"));

    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, QStringLiteral("/tmp/rem/PG0113.TXT"));

    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName, QStringLiteral("/tmp/rem/PG0113.TXT"));  // unchanged when cancelled

    TSaveDialog save;
    // DefaultExt may carry its dot or not: ".xlsx" must not give two dots in relatorio.xlsx.
    save.DefaultExt = ".xlsx";
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, QStringLiteral("/tmp/x/relatorio.xlsx"));
    EXPECT_EQ(script.Last().Kind, DialogKind::SaveFile);
}

// Delphi alternates description and patterns with "|" and parts several patterns with ";". Qt
// wants the patterns in brackets, parted by blanks, and ";;" between the pairs. A description that
// already ends in its patterns doesn't get them twice, and one without a pattern gets "*".
TEST(DelphiFilterToQt, ConvertsPairs)
{
    struct Row {
        const char* name;
        QString delphi;
        QString qt;
    };
    const Row rows[] = {
        {"empty", "", ""},
        {"one", "Texto|*.txt", "Texto (*.txt)"},
        {"two", "Texto|*.txt|Todos|*.*", "Texto (*.txt);;Todos (*.*)"},
        {"several patterns", "Planilhas|*.xls;*.xlsx", "Planilhas (*.xls *.xlsx)"},
        {"description already names them", "Remessa (*.REM)|*.REM", "Remessa (*.REM)"},
        {"pattern missing", "Todos", "Todos (*)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DelphiFilterToQt(row.delphi), row.qt);
    }
}

TEST(DialogServiceInstall, ScopesNestAndNullRestoresWidgets)
{
    // The installed service is shared by the whole program, so the one found here is put back at
    // the end for the tests that follow.
    DialogService* outer = &Dialogs();
    {
        ScriptedDialogService a;
        ScopedDialogService sa(a);
        EXPECT_EQ(&Dialogs(), &a);
        {
            ScriptedDialogService b;
            ScopedDialogService sb(b);
            EXPECT_EQ(&Dialogs(), &b);
        }
        // The end of the inner scope brings back the service that was installed before it, not the
        // default one.
        EXPECT_EQ(&Dialogs(), &a);
    }
    EXPECT_EQ(&Dialogs(), outer);

    // Null does not leave the program without a service: it selects the widget one. Just its
    // address is compared, so no window is opened.
    SetDialogService(nullptr);
    EXPECT_EQ(&Dialogs(), &WidgetDialogService::Instance());
    SetDialogService(outer);
}

}  // namespace
