/*
 * Shows a report in a maximized modal window where it can be paged, zoomed, printed or saved as
 * PDF. Execute stores the report pointer and opens the window; the show event runs FormShow, which
 * resets the view, and Gera hands the report to the viewer once per showing, tracked by executed_.
 * The page box holds the keyboard: eventFilter takes the navigation keys from it and
 * NumEdit1KeyDown turns them into viewer calls, while the viewer's page and status signals write
 * back to the box and the status line. The print and exit menu entries, like Esc, end in the
 * toolbar buttons' handlers.
 */
#include "framework/U_Preview.h"

#include "framework/FormLook.h"
#include "framework/NumEdit.h"
#include "framework/ShowModal.h"
#include "framework/TppViewer.h"
#include "platform/i18n/TsiLang.h"
#include "platform/report/TQuickRep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

namespace {
constexpr int kPassosPagina = 10;  // Page Up / Page Down scroll this many increments
}

// The order and the texts matter to other methods: FormShow selects index 0 together with the
// page-width zoom, and DuvuviComboBox1Change compares the first three texts literally and reads
// the others as a number followed by %. A new percentage needs only a new item here; a renamed
// text must be changed there too.
QStringList TF_Preview::ZoomItems()
{
    return {QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
            QStringLiteral("10%"),  QStringLiteral("25%"),  QStringLiteral("50%"),
            QStringLiteral("75%"),  QStringLiteral("100%"), QStringLiteral("150%")};
}

// Builds the widgets, then connects them, then registers the translations. What is created with
// new here has the dialog or one of its children as parent, so Qt frees it with the dialog and the
// destructor has nothing to delete.
TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowState(Qt::WindowMaximized);
    // The window opens maximized; this is the size it falls back to when the user restores it.
    resize(900, 700);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setMinimumHeight(50);
    B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = CriaBotao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_SalvaPDF = CriaBotao(ToolBar1, QStringLiteral("B_SalvaPDF"), QStringLiteral("P&DF"), QStringLiteral("Salvar o relatório em PDF"));
    ToolBar1->addSeparator();
    SpeedButton3 = CriaBotao(ToolBar1, QStringLiteral("SpeedButton3"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    SpeedButton4 = CriaBotao(ToolBar1, QStringLiteral("SpeedButton4"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    NumEdit1 = new TNumEdit(ToolBar1);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetAlignment(Qt::AlignHCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    NumEdit1->setMaximumWidth(70);
    auto* paginacao = new QLabel(QStringLiteral("Paginação"), ToolBar1);
    paginacao->setObjectName(QStringLiteral("L_Paginacao"));
    ToolBar1->addWidget(paginacao);
    ToolBar1->addWidget(NumEdit1);
    SpeedButton5 = CriaBotao(ToolBar1, QStringLiteral("SpeedButton5"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    SpeedButton6 = CriaBotao(ToolBar1, QStringLiteral("SpeedButton6"), QStringLiteral(">|"), QStringLiteral("Última página"));
    ToolBar1->addSeparator();
    auto* zoom = new QLabel(QStringLiteral("Zoom"), ToolBar1);
    zoom->setObjectName(QStringLiteral("L_Zoom"));
    ToolBar1->addWidget(zoom);
    DuvuviComboBox1 = new QComboBox(ToolBar1);
    DuvuviComboBox1->setObjectName(QStringLiteral("DuvuviComboBox1"));
    DuvuviComboBox1->setToolTip(QStringLiteral("Zoom"));
    DuvuviComboBox1->addItems(ZoomItems());
    ToolBar1->addWidget(DuvuviComboBox1);
    layout->addWidget(ToolBar1);

    ppViewer1 = new TppViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // The viewer takes no focus by Tab or click, so the keyboard stays with the page box, whose
    // navigation keys eventFilter forwards to the viewer.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(ppViewer1, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(6, 2, 6, 2);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    status->addWidget(L_Status, 1);
    layout->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addAction(QStringLiteral("Imprime"));
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = PopupMenu1->addSeparator();
    Irparapgina1 = PopupMenu1->addAction(QStringLiteral("Ir para página ..."));
    Irparapgina1->setObjectName(QStringLiteral("Irparapgina1"));
    Irparapgina1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addAction(QStringLiteral("Zoom"));
    Zoom1->setObjectName(QStringLiteral("Zoom1"));
    Zoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    N3 = PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Esc reaches Sair1 through reject(); the others work while the window is active.
    for (QAction* a : {Imprime1, Irparapgina1, Zoom1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        // A shortcut of an action that is only in a closed popup menu does not fire; adding the
        // action to the dialog as well makes it work without opening the menu.
        addAction(a);
    }

    connect(B_Sair, &QToolButton::clicked, this, Guarded([this] { B_SairClick(); }));
    connect(B_Imprime, &QToolButton::clicked, this, Guarded([this] { B_ImprimeClick(); }));
    connect(B_SalvaPDF, &QToolButton::clicked, this, Guarded([this] { B_SalvaPDFClick(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, Guarded([this] { SpeedButton3Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, Guarded([this] { SpeedButton4Click(); }));
    connect(SpeedButton5, &QToolButton::clicked, this, Guarded([this] { SpeedButton5Click(); }));
    connect(SpeedButton6, &QToolButton::clicked, this, Guarded([this] { SpeedButton6Click(); }));
    connect(NumEdit1, &TNumEdit::Enter, this, Guarded([this] { NumEdit1Enter(); }));
    connect(NumEdit1, &TNumEdit::Exit, this, Guarded([this] { NumEdit1Exit(); }));
    // activated is emitted for a choice made by the user, not for setCurrentIndex, so FormShow has
    // to set the viewer's zoom itself.
    connect(DuvuviComboBox1, &QComboBox::activated, this, Guarded([this] { DuvuviComboBox1Change(); }));
    connect(ppViewer1, &TppViewer::PageChange, this, Guarded([this] { ppViewer1PageChange(); }));
    connect(ppViewer1, &TppViewer::StatusChange, this, Guarded([this] { ppViewer1StatusChange(); }));
    connect(Imprime1, &QAction::triggered, this, Guarded([this] { Imprime1Click(); }));
    connect(Sair1, &QAction::triggered, this, Guarded([this] { Sair1Click(); }));
    connect(Irparapgina1, &QAction::triggered, this, Guarded([this] { Irparapgina1Click(); }));
    connect(Zoom1, &QAction::triggered, this, Guarded([this] { Zoom1Click(); }));
    // Lets eventFilter see the box's events before the box does; it needs that to turn arrows,
    // Home and End into scrolling instead of cursor moves.
    NumEdit1->installEventFilter(this);

    // The zoom list stays in Portuguese: its change handler reads the chosen text.
    auto* siLang = new TsiLang(this);
    siLang->setObjectName(QStringLiteral("siLang_F_Preview"));
    // Each list gives the texts in the order Portuguese, Spanish, English. The names repeat the
    // objectName values set above, so a renamed widget or action has to be renamed here too. This
    // first entry, without a name, carries the texts of the window title.
    siLang->AddCaption(QString(), {QStringLiteral("Visualização"), QStringLiteral("Vista previa"), QStringLiteral("Preview")});
    siLang->AddCaption(QStringLiteral("B_Sair"), {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("&Exit")});
    siLang->AddHint(QStringLiteral("B_Sair"), {QStringLiteral("Fechar a janela"), QStringLiteral("Cerrar la ventana"), QStringLiteral("Close the window")});
    siLang->AddCaption(QStringLiteral("B_Imprime"), {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")});
    siLang->AddHint(QStringLiteral("B_Imprime"), {QStringLiteral("Imprimir o relatório"), QStringLiteral("Imprimir el informe"), QStringLiteral("Print the report")});
    siLang->AddHint(QStringLiteral("B_SalvaPDF"), {QStringLiteral("Salvar o relatório em PDF"), QStringLiteral("Guardar el informe en PDF"), QStringLiteral("Save the report as PDF")});
    siLang->AddHint(QStringLiteral("SpeedButton3"), {QStringLiteral("Primeira página"), QStringLiteral("Primera página"), QStringLiteral("First page")});
    siLang->AddHint(QStringLiteral("SpeedButton4"), {QStringLiteral("Página anterior"), QStringLiteral("Página anterior"), QStringLiteral("Previous page")});
    siLang->AddHint(QStringLiteral("SpeedButton5"), {QStringLiteral("Próxima página"), QStringLiteral("Página siguiente"), QStringLiteral("Next page")});
    siLang->AddHint(QStringLiteral("SpeedButton6"), {QStringLiteral("Última página"), QStringLiteral("Última página"), QStringLiteral("Last page")});
    siLang->AddHint(QStringLiteral("NumEdit1"), {QStringLiteral("Ir para a página ..."), QStringLiteral("Ir a la página ..."), QStringLiteral("Go to page ...")});
    siLang->AddCaption(QStringLiteral("L_Paginacao"), {QStringLiteral("Paginação"), QStringLiteral("Paginación"), QStringLiteral("Page")});
    siLang->AddCaption(QStringLiteral("Imprime1"), {QStringLiteral("Imprime"), QStringLiteral("Imprime"), QStringLiteral("Print")});
    siLang->AddCaption(QStringLiteral("Irparapgina1"), {QStringLiteral("Ir para página ..."), QStringLiteral("Ir a la página ..."), QStringLiteral("Go to page ...")});
    siLang->AddCaption(QStringLiteral("Sair1"), {QStringLiteral("Sair"), QStringLiteral("Salir"), QStringLiteral("Exit")});
}

TF_Preview::~TF_Preview() = default;

// The pointer is stored before the window opens because showing it runs FormShow and Gera, which
// read report_. The report is not owned: the caller keeps it alive until this returns, since the
// print and PDF buttons use it while the window is open.
void TF_Preview::Execute(TQuickRep* Report)
{
    report_ = Report;
    ShowModal(*this);
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. They are skipped so that the zoom, the focus and the report are not reset in the
// middle of a session.
void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        GuardedCall([this] { FormShow(); });
}

// Prepares each showing. executed_ is cleared before setFocus because the focus can reach
// NumEdit1Enter at once, and that calls Gera; cleared afterwards, the report would be loaded
// twice. The zoom is set before either path can load the report.
void TF_Preview::FormShow()
{
    executed_ = false;
    DuvuviComboBox1->setCurrentIndex(0);
    ppViewer1->SetZoomSetting(zsPageWidth);
    NumEdit1->setFocus();
    // The page box is the first control to take the focus; an inactive window gets no focus
    // event, so the report is generated here as well.
    Gera();
}

// Reached both from the focus event of the page box and from FormShow; whichever comes first loads
// the report and the other returns at the flag.
void TF_Preview::Gera()
{
    if (executed_)
        return;
    // Set before the load, so a focus event arriving while SetReport runs does not start a second
    // one. It marks a load that was begun, not one that finished.
    executed_ = true;
    ppViewer1->SetReport(report_);
}

// Later returns to the box also come through here, but executed_ is already true and nothing is
// reloaded.
void TF_Preview::NumEdit1Enter() { Gera(); }

// Goes to the typed page when the box loses the focus, and also on Enter through NumEdit1KeyDown.
// If 99 is typed and the viewer then reports page 5, the box is set back to 5. While the viewer
// reports no page (0), the typed number is left alone.
void TF_Preview::NumEdit1Exit()
{
    ppViewer1->GotoPage(int(NumEdit1->Value()));
    // A number outside the report leaves the viewer where it can be: the box shows that page.
    if (ppViewer1->AbsolutePageNo() > 0 && int(NumEdit1->Value()) != ppViewer1->AbsolutePageNo())
        ppViewer1PageChange();
}

// The page buttons and keys only move the viewer; its PageChange signal brings the new number back
// to the box through here.
void TF_Preview::ppViewer1PageChange() { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }

void TF_Preview::ppViewer1StatusChange() { L_Status->setText(ppViewer1->Status()); }

// Works from the chosen text, not from its index. The three named choices are matched first; the
// rest are percentages.
void TF_Preview::DuvuviComboBox1Change()
{
    const QString text = DuvuviComboBox1->currentText();
    if (text == QStringLiteral("Largura da Página"))
        ppViewer1->SetZoomSetting(zsPageWidth);
    else if (text == QStringLiteral("Página Inteira"))
        ppViewer1->SetZoomSetting(zsWholePage);
    else if (text == QStringLiteral("Tamanho Normal"))
        ppViewer1->SetZoomPercentage(100);
    else {
        // "75%" becomes "75" and then 75. A text that is not a whole number fails the conversion
        // and leaves the zoom as it is.
        QString percent = text;
        percent.remove(u'%');
        bool ok = false;
        const int value = percent.toInt(&ok);
        if (ok)
            ppViewer1->SetZoomPercentage(value);
    }
    // Gives the keyboard back to the page box, so the navigation keys work again right after a
    // zoom choice.
    NumEdit1->setFocus();
}

// Called by eventFilter with the keypad flag already removed from shift. Page Up and Page Down
// scroll inside the page and cross to the neighbouring one only from its edge; Home and End stay
// in the page unless Ctrl is held.
void TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift)
{
    // An exact comparison: Ctrl+End goes to the last page, while Ctrl+Shift+End counts as plain
    // End.
    const bool ctrl = shift == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        if (!ppViewer1->AtTop())
            ppViewer1->ScrollVertical(-kPassosPagina);
        else if (ppViewer1->AbsolutePageNo() > 1) {
            // From the top of page 3 this lands at the bottom of page 2, so reading continues
            // upwards. The scroll has to follow the page change, or it would move the page being
            // left. On page 1 nothing happens.
            ppViewer1->PriorPage();
            ppViewer1->ScrollToBottom();
        }
        break;
    case Qt::Key_PageDown:
        if (!ppViewer1->AtBottom())
            ppViewer1->ScrollVertical(kPassosPagina);
        else if (ppViewer1->AbsolutePageNo() < ppViewer1->PageCount()) {
            // The mirror case: from the bottom of page 2 of 3 to the top of page 3, and no move on
            // the last page.
            ppViewer1->NextPage();
            ppViewer1->ScrollToTop();
        }
        break;
    case Qt::Key_End:
        if (ctrl)
            ppViewer1->LastPage();
        else
            ppViewer1->ScrollToBottom();
        break;
    case Qt::Key_Home:
        if (ctrl)
            ppViewer1->FirstPage();
        else
            ppViewer1->ScrollToTop();
        break;
    case Qt::Key_Left:
        ppViewer1->ScrollHorizontal(-1);
        break;
    case Qt::Key_Right:
        ppViewer1->ScrollHorizontal(1);
        break;
    case Qt::Key_Up:
        ppViewer1->ScrollVertical(-1);
        break;
    case Qt::Key_Down:
        ppViewer1->ScrollVertical(1);
        break;
    default:
        break;
    }
}

// Handles two kinds of event of the page box: shortcuts it would otherwise claim, and the
// navigation keys. Everything else goes on to QDialog.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1 && event->type() == QEvent::ShortcutOverride) {
        // The page box would take Ctrl+Z as undo: the menu's shortcuts come first, as on the menu.
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence typed(key->keyCombination());
        for (const QAction* a : {Imprime1, Irparapgina1, Zoom1})
            if (a->shortcut() == typed) {
                // Qt runs a shortcut only if the focused widget leaves this event unaccepted.
                // Returning true keeps the event from the box, and ignore() leaves it unaccepted,
                // so the menu action fires.
                event->ignore();
                return true;
            }
    }
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        static const int handled[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End,
                                      Qt::Key_Home,   Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down};
        // Keep this list equal to the cases of NumEdit1KeyDown: a key missing here never gets
        // there, and a key listed only here would be swallowed without effect.
        if (std::find(std::begin(handled), std::end(handled), key->key()) != std::end(handled)) {
            // Keypad keys carry KeypadModifier; without removing it, Ctrl+End on the keypad would
            // fail the exact Ctrl test.
            GuardedCall([&] { NumEdit1KeyDown(key->key(), key->modifiers() & ~Qt::KeypadModifier); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Does nothing when Execute was given no report; the PDF button behaves the same.
void TF_Preview::B_ImprimeClick()
{
    if (report_)
        report_->Print();
}

void TF_Preview::B_SalvaPDFClick()
{
    if (!report_)
        return;
    TSaveDialog dialog;
    dialog.Title = QStringLiteral("Salvar o relatório em PDF");
    dialog.Filter = QStringLiteral("Arquivo PDF|*.pdf");
    dialog.DefaultExt = QStringLiteral("pdf");
    // A report titled "Vendas" proposes "Vendas.pdf"; without a title the name is "Relatorio.pdf".
    dialog.FileName = report_->ReportTitle.isEmpty() ? QStringLiteral("Relatorio.pdf") : report_->ReportTitle + QStringLiteral(".pdf");
    dialog.Options = ofOverwritePrompt;
    // Execute leaves the chosen name in FileName, which replaces the proposal; when the dialog is
    // cancelled nothing is exported.
    if (dialog.Execute())
        report_->ExportToPdf(dialog.FileName);
}

// Closes with done() and not reject(): reject() is overridden to click this same button, so
// calling it here would recurse without end.
void TF_Preview::B_SairClick() { done(mrCancel); }

void TF_Preview::SpeedButton1Click() { B_ImprimeClick(); }
void TF_Preview::SpeedButton2Click() { B_SairClick(); }

void TF_Preview::SpeedButton3Click() { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click() { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click() { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click() { ppViewer1->LastPage(); }

// Goes through click() so that the menu follows the button: while the button is disabled, the
// entry does nothing either.
void TF_Preview::Imprime1Click() { B_Imprime->click(); }
void TF_Preview::Sair1Click() { B_Sair->click(); }
// Selects the whole number so that typing replaces it; the viewer moves only on Enter or when the
// box loses the focus.
void TF_Preview::Irparapgina1Click()
{
    NumEdit1->setFocus();
    NumEdit1->selectAll();
}
void TF_Preview::Zoom1Click() { DuvuviComboBox1->setFocus(); }

// popup() returns at once while the menu is still open, which works because the menu belongs to
// the dialog and not to this call.
void TF_Preview::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

// QDialog calls this for Esc and also when the window is closed from its title bar, so both leave
// through B_SairClick with the result mrCancel.
void TF_Preview::reject() { GuardedCall([this] { Sair1Click(); }); }
