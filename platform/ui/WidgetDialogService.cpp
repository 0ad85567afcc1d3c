/*
 * Shows requests as modal Qt dialogs and turns the user's choice into the caller's result.
 * Message, Input and File first ask canShowWidgets and refuse if it fails. Input and File change
 * the request only after the user has confirmed, so a cancelled one comes back as it was; Message
 * maps the clicked button to a modal result and repeats until it has one.
 */
#include "platform/ui/WidgetDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QtDebug>

#include <map>

namespace {

// A QCoreApplication that is no QApplication, or none at all, fails the cast; creating a widget
// then would abort the program.
bool canShowWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QMessageBox::Icon iconOf(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Error: return QMessageBox::Critical;
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::Question: return QMessageBox::Question;
    case DialogIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The role only guides Qt's button layout and escape handling. Several buttons share one, so
// Message finds the answer through its own map instead.
QMessageBox::ButtonRole roleOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes:
    case mbYesToAll: return QMessageBox::YesRole;
    case mbNo:
    case mbNoToAll: return QMessageBox::NoRole;
    case mbOK:
    case mbAll:
    case mbRetry:
    case mbIgnore: return QMessageBox::AcceptRole;
    case mbCancel:
    case mbAbort: return QMessageBox::RejectRole;
    case mbHelp: return QMessageBox::HelpRole;
    }
    return QMessageBox::AcceptRole;
}

// Line breaks as the module writes them (CR LF, a lone CR) become the LF a label breaks at.
QString displayText(const QString& text)
{
    QString t = text;
    // Pairs must go before the lone CR, or "a\r\nb" would get two breaks instead of one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

// The pattern list of the n-th (from 1) entry of a Qt filter, to pick it back.
QString qtFilterAt(const QString& qtFilter, int index)
{
    const QStringList entries = qtFilter.split(QStringLiteral(";;"));
    // An index outside the list, 0 included, gives an empty string, and File then leaves the
    // dialog's own first choice. With "A (*.a);;B (*.b)", index 2 gives "B (*.b)".
    if (index < 1 || index > entries.size())
        return QString();
    return entries.at(index - 1);
}

}  // namespace

WidgetDialogService& WidgetDialogService::Instance()
{
    static WidgetDialogService instance;
    return instance;
}

int WidgetDialogService::Message(const MessageRequest& request)
{
    if (!canShowWidgets()) {
        qWarning().noquote() << "[" + request.Caption + "]" << request.Text;
        // Never mrNone, so the caller gets a definite refusal even from a box with no cancel
        // answer.
        return request.CancelResult != mrNone ? request.CancelResult : mrCancel;
    }
    QMessageBox box(iconOf(request.Icon), request.Caption, QString(), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Never rich text: a message may well hold "<" and ">".
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(request.Text));
    std::map<QAbstractButton*, TMsgDlgBtn> buttons;
    // Stays null when no button yields CancelResult; QMessageBox then looks for an escape button
    // by itself, such as a single one with the reject role.
    QAbstractButton* escape = nullptr;
    for (TMsgDlgBtn b : request.Buttons) {
        QPushButton* button = box.addButton(ButtonCaption(b), roleOf(b));
        buttons[button] = b;
        if (b == request.DefaultButton)
            box.setDefaultButton(button);
        if (request.CancelResult != mrNone && ModalResultOf(b) == request.CancelResult)
            escape = button;
    }
    box.setEscapeButton(escape);
    for (;;) {
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        const auto it = buttons.find(clicked);
        // Covers a box closed without one of its buttons, where clicked may be null.
        if (it == buttons.end()) {
            if (request.CancelResult != mrNone)
                return request.CancelResult;
            continue;  // a box without a way out: ask again
        }
        const int result = ModalResultOf(it->second);
        if (result != mrNone)
            return result;
        // Help does not close the box.
    }
}

bool WidgetDialogService::Input(InputRequest& request)
{
    if (!canShowWidgets()) {
        qWarning().noquote() << "[" + request.Caption + "]" << request.Prompt;
        return false;
    }
    bool ok = false;
    const QString value = QInputDialog::getText(QApplication::activeWindow(), request.Caption, request.Prompt,
                                                QLineEdit::Normal, request.DefaultValue, &ok);
    if (!ok)
        return false;
    request.Value = value;
    return true;
}

bool WidgetDialogService::File(FileRequest& request)
{
    if (!canShowWidgets()) {
        qWarning().noquote() << "[" + request.Title + "]" << request.FileName;
        return false;
    }
    const bool save = request.Kind == DialogKind::SaveFile;
    QFileDialog dialog(QApplication::activeWindow(), request.Title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The module asks about overwriting itself where it means to.
    if (save && !(request.Options & ofOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A save target need not exist yet, so ofFileMustExist counts only when opening.
    dialog.setFileMode(save || !(request.Options & ofFileMustExist) ? QFileDialog::AnyFile
                                                                    : QFileDialog::ExistingFile);
    const QString qtFilter = DelphiFilterToQt(request.Filter);
    if (!qtFilter.isEmpty()) {
        dialog.setNameFilter(qtFilter);
        const QString selected = qtFilterAt(qtFilter, request.FilterIndex);
        if (!selected.isEmpty())
            dialog.selectNameFilter(selected);
    }
    // Leading dots are dropped, so ".txt" and "txt" set the same suffix.
    QString ext = request.DefaultExt;
    while (ext.startsWith(u'.'))
        ext.remove(0, 1);
    if (!ext.isEmpty())
        dialog.setDefaultSuffix(ext);
    // InitialDir wins over the folder in FileName. Without it, "/tmp/a.txt" opens /tmp with a.txt
    // proposed, while a bare "a.txt", whose path() is ".", leaves the start folder to the dialog.
    const QFileInfo proposed(request.FileName);
    if (!request.InitialDir.isEmpty())
        dialog.setDirectory(request.InitialDir);
    else if (!request.FileName.isEmpty() && proposed.path() != QStringLiteral("."))
        dialog.setDirectory(proposed.absolutePath());
    if (!request.FileName.isEmpty())
        dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return false;
    request.FileName = files.first();
    // Turns the chosen filter back into the 1-based index that qtFilterAt reads, so the next
    // dialog can start with it. A filter not in the list leaves FilterIndex alone.
    const QStringList entries = qtFilter.split(QStringLiteral(";;"));
    const qsizetype index = entries.indexOf(dialog.selectedNameFilter());
    if (index >= 0)
        request.FilterIndex = int(index) + 1;
    return true;
}
