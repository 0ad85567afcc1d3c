#pragma once

#include "platform/ui/Dialogs.h"

#include <QStringList>
#include <functional>

// Headless runs of the host: every dialog becomes one line on standard output,
//   "[caption] text"
// where each run of line breaks inside the text (CR, LF, CR LF ...) is written as " / " and
// breaks at either end are dropped, so one message is always one line.
// Questions are answered by the run's setting (--yes / --no): Yes answers the first of
// Yes, Yes to all, OK, All, Ignore, Retry that the box offers; No the first of No, No to all,
// Cancel, Abort, or else the box's own cancel answer. A box with a single button answers it.
// Inputs take the next queued answer, or their default value. File dialogs take the next queued
// path, or are refused (Execute returns false).
class HeadlessDialogService : public DialogService {
public:
    enum class Answer { Yes, No };

    HeadlessDialogService();

    void SetAnswer(Answer answer) { answer_ = answer; }  // default No: nothing is overwritten or deleted unasked
    Answer GetAnswer() const { return answer_; }
    void SetInputAnswers(const QStringList& answers) { inputs_ = answers; }
    void SetFileAnswers(const QStringList& paths) { files_ = paths; }
    // Where the lines go (default: standard output, UTF-8, flushed per line).
    void SetOutput(std::function<void(const QString& line)> sink);

    static QString FormatLine(const QString& caption, const QString& text);

    int Message(const MessageRequest& request) override;
    bool Input(InputRequest& request) override;
    bool File(FileRequest& request) override;

private:
    void print(const QString& caption, const QString& text);

    Answer answer_ = Answer::No;
    QStringList inputs_;
    QStringList files_;
    std::function<void(const QString&)> sink_;
};
