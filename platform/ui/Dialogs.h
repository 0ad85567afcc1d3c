#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>

// Message boxes, prompts and file dialogs of the module. Every one goes through the
// installed DialogService: widgets in a real run, a script in tests, the command line
// in headless runs of the host. The module never builds a QMessageBox itself.

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Declared in the order the buttons are laid out.
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };

// A set of buttons: mbYes | mbNo, or TMsgDlgButtons{mbOK}.
class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(TMsgDlgBtn button) : bits_(bit(button)) {}
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (TMsgDlgBtn b : buttons)
            bits_ |= bit(b);
    }

    constexpr bool Contains(TMsgDlgBtn button) const { return (bits_ & bit(button)) != 0; }
    constexpr bool IsEmpty() const { return bits_ == 0; }
    constexpr std::uint32_t Bits() const { return bits_; }
    QList<TMsgDlgBtn> ToList() const;  // in layout order

    constexpr TMsgDlgButtons operator|(TMsgDlgButtons other) const { return FromBits(bits_ | other.bits_); }
    constexpr TMsgDlgButtons& operator|=(TMsgDlgButtons other) { bits_ |= other.bits_; return *this; }
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

    static constexpr TMsgDlgButtons FromBits(std::uint32_t bits)
    {
        TMsgDlgButtons b;
        b.bits_ = bits;
        return b;
    }

private:
    static constexpr std::uint32_t bit(TMsgDlgBtn b) { return std::uint32_t(1) << unsigned(b); }
    std::uint32_t bits_ = 0;
};

constexpr TMsgDlgButtons operator|(TMsgDlgBtn a, TMsgDlgBtn b) { return TMsgDlgButtons(a) | TMsgDlgButtons(b); }

inline constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
inline constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;
inline constexpr TMsgDlgButtons mbAbortIgnore = mbAbort | mbIgnore;

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;
inline constexpr int mrNoToAll = 9;
inline constexpr int mrYesToAll = 10;

// The result a button closes the box with (mrNone for mbHelp, which does not close it).
int ModalResultOf(TMsgDlgBtn button);

// Windows-style message box flags and results (the numbers of the Windows API).
inline constexpr int MB_OK = 0x0;
inline constexpr int MB_OKCANCEL = 0x1;
inline constexpr int MB_ABORTRETRYIGNORE = 0x2;
inline constexpr int MB_YESNOCANCEL = 0x3;
inline constexpr int MB_YESNO = 0x4;
inline constexpr int MB_RETRYCANCEL = 0x5;
inline constexpr int MB_ICONHAND = 0x10;
inline constexpr int MB_ICONERROR = 0x10;
inline constexpr int MB_ICONSTOP = 0x10;
inline constexpr int MB_ICONQUESTION = 0x20;
inline constexpr int MB_ICONEXCLAMATION = 0x30;
inline constexpr int MB_ICONWARNING = 0x30;
inline constexpr int MB_ICONASTERISK = 0x40;
inline constexpr int MB_ICONINFORMATION = 0x40;
inline constexpr int MB_DEFBUTTON1 = 0x000;
inline constexpr int MB_DEFBUTTON2 = 0x100;
inline constexpr int MB_DEFBUTTON3 = 0x200;
inline constexpr int MB_APPLMODAL = 0x0000;
inline constexpr int MB_SYSTEMMODAL = 0x1000;
inline constexpr int MB_TASKMODAL = 0x2000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// ---- What the module calls ----

// Caption by type: "Aviso", "Erro", "Informação", "Confirmação"; mtCustom takes the
// application title. The default button is OK when present, else Yes, else Retry.
int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx, TMsgDlgBtn defaultButton);
// OK box without icon, captioned with the application title.
void ShowMessage(const QString& msg);
// Stands for Application->MessageBox: returns IDOK, IDCANCEL, IDYES, IDNO ...
int MessageBox(const QString& text, const QString& caption, int flags = MB_OK);
// true when confirmed; value holds the answer (unchanged when cancelled).
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
// The answer, or defaultValue when cancelled.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

// Title of the application (caption of ShowMessage and mtCustom boxes); default "Korvu".
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Caption that MessageDlg gives a type.
QString MessageDlgCaption(TMsgDlgType type);

// File dialog options that change behaviour.
enum TOpenOption : unsigned { ofOverwritePrompt = 0x1, ofFileMustExist = 0x2, ofPathMustExist = 0x4 };

class TOpenDialog {
public:
    QString FileName;
    QString Filter;       // "Texto|*.txt|Todos|*.*"; patterns of one entry separated by ';'
    int FilterIndex = 1;  // counted from 1, as chosen when Execute returns
    QString InitialDir;
    QString Title;
    QString DefaultExt;   // without the dot: "REM"; added to a chosen name that has no extension
    unsigned Options = 0;
    bool Execute();       // false when the user cancels; FileName is then unchanged

protected:
    bool save_ = false;
};

class TSaveDialog : public TOpenDialog {
public:
    TSaveDialog() { save_ = true; }
};

// ---- The service behind them ----

enum class DialogKind { MessageDlg, ShowMessage, MessageBox, Input, OpenFile, SaveFile };

enum class DialogIcon { None, Warning, Error, Information, Question };

struct MessageRequest {
    DialogKind Kind = DialogKind::MessageDlg;  // MessageDlg, ShowMessage or MessageBox
    QString Caption;
    QString Text;
    DialogIcon Icon = DialogIcon::None;
    TMsgDlgType Type = mtCustom;          // of MessageDlg; derived from the icon for the others
    QList<TMsgDlgBtn> Buttons;            // in the order they are shown
    TMsgDlgBtn DefaultButton = mbOK;
    int CancelResult = mrCancel;          // what Esc or closing the box answers
    int HelpCtx = 0;
    int Flags = 0;                        // MessageBox flags as given

    TMsgDlgButtons ButtonSet() const;
    bool Has(TMsgDlgBtn button) const { return Buttons.contains(button); }
};

struct InputRequest {
    QString Caption;
    QString Prompt;
    QString DefaultValue;
    QString Value;  // the answer, when the service returns true
};

struct FileRequest {
    DialogKind Kind = DialogKind::OpenFile;  // OpenFile or SaveFile
    QString Title;
    QString FileName;    // in: proposed name; out: the chosen path
    QString Filter;      // Delphi form
    int FilterIndex = 1;
    QString InitialDir;
    QString DefaultExt;
    unsigned Options = 0;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Returns a modal result (MessageBox results have the same numbers).
    virtual int Message(const MessageRequest& request) = 0;
    // true when confirmed, with request.Value set.
    virtual bool Input(InputRequest& request) = 0;
    // true when a file was chosen, with request.FileName set.
    virtual bool File(FileRequest& request) = 0;
};

// nullptr restores the default (widgets). The service is not owned.
void SetDialogService(DialogService* service);
DialogService& Dialogs();

// Installs a service for a scope and puts the previous one back.
class ScopedDialogService {
public:
    explicit ScopedDialogService(DialogService& service);
    ~ScopedDialogService();
    ScopedDialogService(const ScopedDialogService&) = delete;
    ScopedDialogService& operator=(const ScopedDialogService&) = delete;

private:
    DialogService* previous_;
};

// Helpers shared by the services.
QString ButtonCaption(TMsgDlgBtn button);  // "&Sim", "&Não", "OK", "Cancelar" ...
QString DelphiFilterToQt(const QString& filter);  // "Texto|*.txt" -> "Texto (*.txt)"
QString WithDefaultExt(const QString& fileName, const QString& defaultExt);  // "PG01", "REM" -> "PG01.REM"
