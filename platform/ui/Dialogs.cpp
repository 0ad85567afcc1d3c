/*
 * Turns each kind of dialog call into a request structure and hands it to the service Dialogs()
 * selects, then translates the answer for the caller. The choices of buttons, icon, default and
 * Esc answer are made here, before the service sees the request, so that every service receives
 * the same ones. The installed service and the application title are shared by the whole process
 * and have no locking. A service must outlive the time it is installed, since only its address is
 * kept.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/WidgetDialogService.h"

#include <QFileInfo>

namespace {

// Null means no service is installed and Dialogs() uses the widgets.
DialogService* g_service = nullptr;

QString& applicationTitle()
{
    // A local static is built on first use, so the title is ready even for code that runs during
    // static initialisation.
    static QString title = QStringLiteral("Korvu");
    return title;
}

DialogIcon iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return DialogIcon::Warning;
    case mtError: return DialogIcon::Error;
    case mtInformation: return DialogIcon::Information;
    case mtConfirmation: return DialogIcon::Question;
    case mtCustom: break;
    }
    return DialogIcon::None;
}

// The reverse of iconOf: no icon corresponds to mtCustom in both directions.
TMsgDlgType typeOf(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Warning: return mtWarning;
    case DialogIcon::Error: return mtError;
    case DialogIcon::Information: return mtInformation;
    case DialogIcon::Question: return mtConfirmation;
    case DialogIcon::None: break;
    }
    return mtCustom;
}

MessageRequest messageDlgRequest(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx)
{
    MessageRequest r;
    r.Kind = DialogKind::MessageDlg;
    r.Caption = MessageDlgCaption(type);
    r.Text = msg;
    r.Type = type;
    r.Icon = iconOf(type);
    r.HelpCtx = helpCtx;
    // A box without buttons could never be closed.
    r.Buttons = buttons.IsEmpty() ? QList<TMsgDlgBtn>{mbOK} : buttons.ToList();
    // mbYes | mbNo gives Yes as default. A set with none of the three, such as mbAbortIgnore,
    // takes its first button in layout order, Abort.
    if (r.Has(mbOK))
        r.DefaultButton = mbOK;
    else if (r.Has(mbYes))
        r.DefaultButton = mbYes;
    else if (r.Has(mbRetry))
        r.DefaultButton = mbRetry;
    else
        r.DefaultButton = r.Buttons.first();
    // The answer to Esc takes the mildest button present: Yes and No give mrNo. With none of the
    // three, as in mbAbortRetryIgnore, it is mrCancel even though no such button is shown, so
    // callers must expect that result.
    if (r.Has(mbCancel))
        r.CancelResult = mrCancel;
    else if (r.Has(mbNo))
        r.CancelResult = mrNo;
    else if (r.Has(mbOK))
        r.CancelResult = mrOk;
    else
        r.CancelResult = mrCancel;
    return r;
}

}  // namespace

QList<TMsgDlgBtn> TMsgDlgButtons::ToList() const
{
    QList<TMsgDlgBtn> list;
    // Relies on the enumerators being consecutive from mbYes to mbHelp; a button declared after
    // mbHelp would be left out until this bound changes.
    for (int b = mbYes; b <= mbHelp; ++b)
        if (Contains(TMsgDlgBtn(b)))
            list.append(TMsgDlgBtn(b));
    return list;
}

TMsgDlgButtons MessageRequest::ButtonSet() const
{
    // The set forgets the order of Buttons; use the list itself for layout.
    TMsgDlgButtons set;
    for (TMsgDlgBtn b : Buttons)
        set |= b;
    return set;
}

int ModalResultOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: break;
    }
    return mrNone;
}

QString ButtonCaption(TMsgDlgBtn button)
{
    switch (button) {
    // The ampersand marks the letter that works as the keyboard shortcut.
    case mbYes: return QStringLiteral("&Sim");
    case mbNo: return QStringLiteral("&Não");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Cancelar");
    case mbAbort: return QStringLiteral("&Abortar");
    case mbRetry: return QStringLiteral("&Repetir");
    case mbIgnore: return QStringLiteral("&Ignorar");
    case mbAll: return QStringLiteral("&Todos");
    case mbNoToAll: return QStringLiteral("N&ão para todos");
    case mbYesToAll: return QStringLiteral("Sim para &todos");
    case mbHelp: return QStringLiteral("A&juda");
    }
    return QString();
}

QString MessageDlgCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Aviso");
    case mtError: return QStringLiteral("Erro");
    case mtInformation: return QStringLiteral("Informação");
    case mtConfirmation: return QStringLiteral("Confirmação");
    case mtCustom: break;
    }
    // Read at each call, so a later SetApplicationTitle affects the next box.
    return ApplicationTitle();
}

QString ApplicationTitle() { return applicationTitle(); }

void SetApplicationTitle(const QString& title) { applicationTitle() = title; }

int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx)
{
    return Dialogs().Message(messageDlgRequest(msg, type, buttons, helpCtx));
}

int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx, TMsgDlgBtn defaultButton)
{
    MessageRequest r = messageDlgRequest(msg, type, buttons, helpCtx);
    // A default that is not among the buttons is ignored and the usual choice stands.
    if (r.Has(defaultButton))
        r.DefaultButton = defaultButton;
    return Dialogs().Message(r);
}

void ShowMessage(const QString& msg)
{
    MessageRequest r;
    r.Kind = DialogKind::ShowMessage;
    r.Caption = ApplicationTitle();
    r.Text = msg;
    r.Type = mtCustom;
    r.Icon = DialogIcon::None;
    r.Buttons = {mbOK};
    r.DefaultButton = mbOK;
    r.CancelResult = mrOk;
    Dialogs().Message(r);
}

int MessageBox(const QString& text, const QString& caption, int flags)
{
    MessageRequest r;
    r.Kind = DialogKind::MessageBox;
    r.Caption = caption;
    r.Text = text;
    r.Flags = flags;
    // The flags pack one choice per hexadecimal digit: buttons in the lowest, then icon, then
    // default button. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124: 4 gives Yes and No,
    // 0x20 the question icon, and 1 the second button, No.
    switch (flags & 0xF) {
    case MB_OKCANCEL: r.Buttons = {mbOK, mbCancel}; break;
    case MB_ABORTRETRYIGNORE: r.Buttons = {mbAbort, mbRetry, mbIgnore}; break;
    case MB_YESNOCANCEL: r.Buttons = {mbYes, mbNo, mbCancel}; break;
    case MB_YESNO: r.Buttons = {mbYes, mbNo}; break;
    case MB_RETRYCANCEL: r.Buttons = {mbRetry, mbCancel}; break;
    // Covers MB_OK and any value not listed, so there is always a button.
    default: r.Buttons = {mbOK}; break;
    }
    switch (flags & 0xF0) {
    case MB_ICONERROR: r.Icon = DialogIcon::Error; break;
    case MB_ICONQUESTION: r.Icon = DialogIcon::Question; break;
    case MB_ICONWARNING: r.Icon = DialogIcon::Warning; break;
    case MB_ICONINFORMATION: r.Icon = DialogIcon::Information; break;
    default: r.Icon = DialogIcon::None; break;
    }
    r.Type = typeOf(r.Icon);
    const int def = (flags & 0xF00) >> 8;
    // A position past the last button, such as MB_DEFBUTTON3 on a Yes/No box, falls back to the
    // first.
    r.DefaultButton = def < r.Buttons.size() ? r.Buttons.at(def) : r.Buttons.first();
    // Esc answers Cancel where there is one, OK on a lone OK box, and nothing otherwise.
    if (r.Has(mbCancel))
        r.CancelResult = IDCANCEL;
    else if (r.Buttons == QList<TMsgDlgBtn>{mbOK})
        r.CancelResult = IDOK;
    else
        r.CancelResult = mrNone;
    return Dialogs().Message(r);
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    InputRequest r;
    r.Caption = caption;
    r.Prompt = prompt;
    // DefaultValue keeps the original text for the service while Value is overwritten with the
    // answer.
    r.DefaultValue = value;
    r.Value = value;
    // The caller's value is written only after confirmation, which keeps it unchanged on cancel.
    if (!Dialogs().Input(r))
        return false;
    value = r.Value;
    return true;
}

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    QString value = defaultValue;
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

bool TOpenDialog::Execute()
{
    // The dialog's fields are copied into a request and written back only on success, so a
    // cancelled dialog can be run again as it was.
    FileRequest r;
    r.Kind = save_ ? DialogKind::SaveFile : DialogKind::OpenFile;
    r.Title = Title;
    r.FileName = FileName;
    r.Filter = Filter;
    r.FilterIndex = FilterIndex;
    r.InitialDir = InitialDir;
    r.DefaultExt = DefaultExt;
    r.Options = Options;
    // A service that confirms without a name counts as cancelled.
    if (!Dialogs().File(r) || r.FileName.isEmpty())
        return false;
    FileName = WithDefaultExt(r.FileName, DefaultExt);
    FilterIndex = r.FilterIndex;
    return true;
}

QString WithDefaultExt(const QString& fileName, const QString& defaultExt)
{
    QString ext = defaultExt;
    // Leading dots are dropped, so "REM" and ".REM" give the same result.
    while (ext.startsWith(u'.'))
        ext.remove(0, 1);
    // A name with any extension is kept: "PG01.TXT" with "REM" stays as it is, while "PG01"
    // becomes "PG01.REM". A path ending in a slash names a folder and is left alone.
    if (ext.isEmpty() || fileName.isEmpty() || fileName.endsWith(u'/') || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + ext;
}

QString DelphiFilterToQt(const QString& filter)
{
    if (filter.isEmpty())
        return QString();
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QString patterns = i + 1 < parts.size() ? parts.at(i + 1) : QStringLiteral("*");
        QStringList list;
        for (const QString& p : patterns.split(u';', Qt::SkipEmptyParts))
            list.append(p.trimmed());
        if (list.isEmpty())
            list.append(QStringLiteral("*"));
        const QString group = QStringLiteral("(") + list.join(u' ') + QStringLiteral(")");
        // A description that already ends with its patterns, as in "Texto (*.txt)|*.txt", does not
        // get them twice.
        if (description.endsWith(group))
            entries.append(description);
        else if (description.isEmpty())
            entries.append(group);
        else
            entries.append(description + u' ' + group);
    }
    return entries.join(QStringLiteral(";;"));
}

void SetDialogService(DialogService* service) { g_service = service; }

DialogService& Dialogs()
{
    // Looked up at every call, so installing a service takes effect from the next dialog.
    if (g_service)
        return *g_service;
    return WidgetDialogService::Instance();
}

// The previous service is saved before the body replaces it. Nested scopes must end in reverse
// order, as local objects do, or an older service would be put back too early.
ScopedDialogService::ScopedDialogService(DialogService& service) : previous_(g_service)
{
    g_service = &service;
}

ScopedDialogService::~ScopedDialogService() { g_service = previous_; }
