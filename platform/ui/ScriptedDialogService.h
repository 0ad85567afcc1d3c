#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>
#include <stdexcept>

// Raised by the scripted service when a dialog shows up that the script did not expect.
// It is a fault of the test, so it is no Exception of the module's: the module's handlers and
// the exception guard let it through to the test.
class ScriptedDialogError : public std::logic_error {
public:
    explicit ScriptedDialogError(const QString& message);
    QString Message;
};

// One dialog as it was shown.
struct DialogRecord {
    DialogKind Kind = DialogKind::MessageDlg;
    QString Caption;        // message caption, input caption or file dialog title
    QString Text;           // message text or input prompt
    DialogIcon Icon = DialogIcon::None;
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons;
    TMsgDlgBtn DefaultButton = mbOK;
    int Flags = 0;          // of MessageBox
    QString DefaultValue;   // input default, or the proposed file name
    QString Filter;         // of a file dialog
    QString InitialDir;     // of a file dialog
    int Result = mrNone;    // the answer given (1 = confirmed for inputs and files, 0 = cancelled)
    QString Answer;         // text or file name answered
};

// Tests: answers in order from a queue; every dialog is recorded. A dialog whose kind does not
// match the next answer, or that finds the queue empty, throws ScriptedDialogError instead
// of waiting. A box whose only button is OK is answered OK without taking an answer, unless
// SetAcknowledgeOkOnly(false).
class ScriptedDialogService : public DialogService {
public:
    // Queue answers.
    ScriptedDialogService& Answer(int modalResult);           // next message box: mrYes, IDNO ...
    ScriptedDialogService& AnswerInput(const QString& text);   // next input: confirmed with text
    ScriptedDialogService& CancelInput();                      // next input: cancelled
    ScriptedDialogService& AnswerFile(const QString& path);    // next file dialog: chosen path
    ScriptedDialogService& CancelFile();                       // next file dialog: cancelled

    void SetAcknowledgeOkOnly(bool on) { acknowledgeOkOnly_ = on; }

    const QList<DialogRecord>& Shown() const { return shown_; }
    const DialogRecord& Last() const;  // throws ScriptedDialogError when nothing was shown
    QStringList Texts() const;         // the texts shown, in order
    int PendingAnswers() const { return int(queue_.size()); }
    void Clear();                      // forgets records and queued answers

    int Message(const MessageRequest& request) override;
    bool Input(InputRequest& request) override;
    bool File(FileRequest& request) override;

private:
    enum class AnswerKind { Message, Input, File };
    struct Scripted {
        AnswerKind Kind;
        int Result;
        QString Text;
        bool Confirmed;
    };
    Scripted take(AnswerKind kind, const DialogRecord& record);

    QList<Scripted> queue_;
    QList<DialogRecord> shown_;
    bool acknowledgeOkOnly_ = true;
};
