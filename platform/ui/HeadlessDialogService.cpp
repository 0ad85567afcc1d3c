/*
 * Answers dialogs without opening a window: a request is printed through sink_, then answered from
 * answer_, inputs_ or files_. Queued inputs and paths are used up from the front, so they must be
 * set in the order the dialogs will come.
 */
#include "platform/ui/HeadlessDialogService.h"

#include <cstdio>

namespace {

void writeToStdout(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// The order of the list decides, not that of the box's buttons; mrNone means that none of them is
// offered.
int firstOffered(const MessageRequest& request, std::initializer_list<TMsgDlgBtn> order)
{
    for (TMsgDlgBtn b : order)
        if (request.Has(b))
            return ModalResultOf(b);
    return mrNone;
}

}  // namespace

HeadlessDialogService::HeadlessDialogService() : sink_(writeToStdout) {}

void HeadlessDialogService::SetOutput(std::function<void(const QString&)> sink)
{
    // Calling an empty std::function would throw, so an empty sink selects standard output again.
    sink_ = sink ? std::move(sink) : std::function<void(const QString&)>(writeToStdout);
}

QString HeadlessDialogService::FormatLine(const QString& caption, const QString& text)
{
    QString flat;
    flat.reserve(text.size());
    // Marks a pending separator, written only when more text follows and flat is not empty:
    // "\r\nA\r\n\nB\n" gives "A / B".
    bool inBreak = false;
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            inBreak = true;
            continue;
        }
        if (inBreak && !flat.isEmpty())
            flat += QStringLiteral(" / ");
        inBreak = false;
        flat += c;
    }
    return u'[' + caption + QStringLiteral("] ") + flat;
}

void HeadlessDialogService::print(const QString& caption, const QString& text)
{
    sink_(FormatLine(caption, text));
}

int HeadlessDialogService::Message(const MessageRequest& request)
{
    print(request.Caption, request.Text);
    if (request.Buttons.size() == 1)
        return ModalResultOf(request.Buttons.first());
    int result = mrNone;
    if (answer_ == Answer::Yes) {
        result = firstOffered(request, {mbYes, mbYesToAll, mbOK, mbAll, mbIgnore, mbRetry});
    } else {
        result = firstOffered(request, {mbNo, mbNoToAll, mbCancel, mbAbort});
        if (result == mrNone)
            result = request.CancelResult;
    }
    // Reached when no listed button fits, such as answer Yes to a box with only No and Cancel: the
    // default button decides.
    if (result == mrNone)
        result = ModalResultOf(request.DefaultButton);
    return result;
}

bool HeadlessDialogService::Input(InputRequest& request)
{
    print(request.Caption, request.Prompt);
    request.Value = inputs_.isEmpty() ? request.DefaultValue : inputs_.takeFirst();
    return true;
}

bool HeadlessDialogService::File(FileRequest& request)
{
    QString title = request.Title;
    if (title.isEmpty())
        title = request.Kind == DialogKind::SaveFile ? QStringLiteral("Salvar como") : QStringLiteral("Abrir");
    if (files_.isEmpty()) {
        print(title, QStringLiteral("nenhum arquivo escolhido"));
        return false;
    }
    // The extension is settled before printing, so the line shows the very name the caller
    // receives.
    request.FileName = WithDefaultExt(files_.takeFirst(), request.DefaultExt);
    print(title, request.FileName);
    return true;
}
