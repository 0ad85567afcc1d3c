/*
 * Lets a test script the dialogs of the code it runs. The Answer and Cancel calls append to queue_
 * in the order the dialogs will come; Message, Input and File first append a record to shown_,
 * then draw the next answer through take and write it into that record. When an answer is missing
 * or does not fit, ScriptedDialogError is thrown and the record stays without a result. Clear
 * empties both lists but keeps the setting for OK-only boxes.
 */
#include "platform/ui/ScriptedDialogService.h"

namespace {

QString describe(const DialogRecord& r)
{
    return QStringLiteral("[%1] %2").arg(r.Caption, r.Text);
}

}  // namespace

ScriptedDialogError::ScriptedDialogError(const QString& message)
    : std::logic_error(message.toStdString()), Message(message)
{
}

// Returns the service, so a script can be chained: Answer(mrYes).CancelInput(). Whether
// modalResult fits the box is checked only when the box is shown.
ScriptedDialogService& ScriptedDialogService::Answer(int modalResult)
{
    queue_.append({AnswerKind::Message, modalResult, QString(), true});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::AnswerInput(const QString& text)
{
    queue_.append({AnswerKind::Input, mrOk, text, true});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::CancelInput()
{
    queue_.append({AnswerKind::Input, mrCancel, QString(), false});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::AnswerFile(const QString& path)
{
    queue_.append({AnswerKind::File, mrOk, path, true});
    return *this;
}

ScriptedDialogService& ScriptedDialogService::CancelFile()
{
    queue_.append({AnswerKind::File, mrCancel, QString(), false});
    return *this;
}

// The reference points into shown_, so a later dialog or Clear may invalidate it.
const DialogRecord& ScriptedDialogService::Last() const
{
    if (shown_.isEmpty())
        throw ScriptedDialogError(QStringLiteral("Nenhum diálogo foi mostrado"));
    return shown_.last();
}

QStringList ScriptedDialogService::Texts() const
{
    QStringList texts;
    for (const DialogRecord& r : shown_)
        texts.append(r.Text);
    return texts;
}

void ScriptedDialogService::Clear()
{
    queue_.clear();
    shown_.clear();
}

ScriptedDialogService::Scripted ScriptedDialogService::take(AnswerKind kind, const DialogRecord& record)
{
    // Indexed by AnswerKind, so the order must match that enum.
    static const char* const names[] = {"message box", "input", "file dialog"};
    if (queue_.isEmpty())
        throw ScriptedDialogError(QStringLiteral("Unexpected %1 with no scripted answer: %2")
                                      .arg(QLatin1String(names[int(kind)]), describe(record)));
    // Thrown before anything is removed, so the unfitting answer stays first in the queue and
    // PendingAnswers still counts it.
    if (queue_.first().Kind != kind)
        throw ScriptedDialogError(QStringLiteral("Unexpected %1 while the next answer is for a %2: %3")
                                      .arg(QLatin1String(names[int(kind)]),
                                           QLatin1String(names[int(queue_.first().Kind)]), describe(record)));
    return queue_.takeFirst();
}

int ScriptedDialogService::Message(const MessageRequest& request)
{
    DialogRecord r;
    r.Kind = request.Kind;
    r.Caption = request.Caption;
    r.Text = request.Text;
    r.Icon = request.Icon;
    r.Type = request.Type;
    r.Buttons = request.ButtonSet();
    r.DefaultButton = request.DefaultButton;
    r.Flags = request.Flags;
    // Recorded before answering, so a failing answer still leaves its trace.
    shown_.append(r);
    // Stays valid because nothing more is appended to shown_ before the return.
    DialogRecord& stored = shown_.last();
    if (acknowledgeOkOnly_ && request.Buttons == QList<TMsgDlgBtn>{mbOK}) {
        stored.Result = mrOk;
        return mrOk;
    }
    const Scripted answer = take(AnswerKind::Message, r);
    // The box's cancel answer is accepted even if no button carries it: a Yes/No box with
    // CancelResult mrCancel takes mrCancel. A CancelResult of mrNone gives no such way out.
    bool offered = answer.Result != mrNone && answer.Result == request.CancelResult;
    for (TMsgDlgBtn b : request.Buttons)
        offered = offered || ModalResultOf(b) == answer.Result;
    if (!offered)
        throw ScriptedDialogError(
            QStringLiteral("Scripted answer %1 is not a button of %2").arg(answer.Result).arg(describe(r)));
    stored.Result = answer.Result;
    return answer.Result;
}

bool ScriptedDialogService::Input(InputRequest& request)
{
    DialogRecord r;
    r.Kind = DialogKind::Input;
    r.Caption = request.Caption;
    r.Text = request.Prompt;
    r.DefaultValue = request.DefaultValue;
    r.Buttons = mbOK | mbCancel;
    shown_.append(r);
    const Scripted answer = take(AnswerKind::Input, r);
    // The record holds 1 or 0 here, not the mrOk or mrCancel that was queued.
    shown_.last().Result = answer.Confirmed ? 1 : 0;
    shown_.last().Answer = answer.Text;
    if (answer.Confirmed)
        request.Value = answer.Text;
    return answer.Confirmed;
}

bool ScriptedDialogService::File(FileRequest& request)
{
    DialogRecord r;
    r.Kind = request.Kind;
    r.Caption = request.Title;
    r.DefaultValue = request.FileName;
    r.Filter = request.Filter;
    r.InitialDir = request.InitialDir;
    r.Buttons = mbOK | mbCancel;
    shown_.append(r);
    const Scripted answer = take(AnswerKind::File, r);
    shown_.last().Result = answer.Confirmed ? 1 : 0;
    shown_.last().Answer = answer.Text;
    // The path is passed on as scripted, with no default extension added; after a cancel the
    // request keeps its proposed name.
    if (answer.Confirmed)
        request.FileName = answer.Text;
    return answer.Confirmed;
}
