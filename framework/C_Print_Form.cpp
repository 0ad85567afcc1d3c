/*
 * Provides the base window for report forms, with view, print and exit offered both as toolbar
 * buttons and as a popup menu. Menu entries click the matching button, and the view and print
 * buttons run B_VisualizaClick or B_ImprimeClick through ExecutaBotaoGuardado, which keeps one
 * report from starting while another is running. Permission to view and print is applied each time
 * the form is shown by the program.
 */
#include "framework/C_Print_Form.h"

#include "framework/FormLook.h"
#include "framework/ShowModal.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

// Runs the report action once at a time. The flag belongs to the caller, so buttons that share one
// flag also block each other.
void ExecutaBotaoGuardado(QWidget* form, bool& clicado, const std::function<void()>& filho)
{
    // Taking the focus away makes the field being edited handle its focus loss before the report
    // reads it.
    if (QWidget* focado = QApplication::focusWidget(); focado && form->isAncestorOf(focado))
        focado->clearFocus();
    if (clicado)
        Abort();
    clicado = true;
    // Created only after the check above, so a refused click does not release the flag of the run
    // in progress. Its destructor frees the flag even when the action throws.
    struct Solta {
        bool& clicado;
        ~Solta() { clicado = false; }
    } solta{clicado};
    filho();
}

// One "print" permission, looked up under the form's object name, governs both buttons.
void AplicaDireitoImpressao(QWidget* form, QToolButton* visualiza, QToolButton* imprime)
{
    const bool pode = VerificaPermissaoAcao(QStringLiteral("print"), form->objectName());
    visualiza->setEnabled(pode);
    imprime->setEnabled(pode);
}

bool ConfiguraImpressora()
{
    // Declared before the dialog, which keeps a pointer to it and so must be destroyed first.
    QPrinter printer;
    QPrintDialog dialog(&printer);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return ShowModal(dialog) == QDialog::Accepted;
}

TF_Print_Form::TF_Print_Form(QWidget* parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_Print_Form"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Visualiza1 = PopupMenu1->addAction(QStringLiteral("&Visualiza"));
    Visualiza1->setObjectName(QStringLiteral("Visualiza1"));
    Visualiza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = PopupMenu1->addAction(QStringLiteral("&Imprime"));
    Imprime1->setObjectName(QStringLiteral("Imprime1"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N1 = PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // An action that lives only in a closed popup menu does not answer its shortcut; adding it to
    // the form makes Ctrl+L and Ctrl+P work throughout the window.
    for (QAction* a : {Visualiza1, Imprime1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }

    B_Visualiza = CriaBotao(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime = CriaBotao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprime o relatório"));
    ToolButton7 = ToolBar1->addSeparator();
    B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"));
    connect(B_Visualiza, &QToolButton::clicked, this, Guarded([this] { ExecutaVisualizaFilho(B_Visualiza); }));
    connect(B_Imprime, &QToolButton::clicked, this, Guarded([this] { ExecutaImprimeFilho(B_Imprime); }));
    connect(B_Sair, &QToolButton::clicked, this, Guarded([this] { B_SairClick(); }));
    // Going through the button keeps its enabled state and its guard in force for the menu and the
    // shortcut too.
    connect(Visualiza1, &QAction::triggered, this, [this] { if (B_Visualiza->isEnabled()) B_Visualiza->click(); });
    connect(Imprime1, &QAction::triggered, this, [this] { if (B_Imprime->isEnabled()) B_Imprime->click(); });
    connect(Sair1, &QAction::triggered, this, [this] { B_Sair->click(); });
    new TKeyPreview(this, [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); });
}

TF_Print_Form::~TF_Print_Form() = default;

void TF_Print_Form::ExecutaVisualizaFilho(QToolButton*) { ExecutaBotaoGuardado(this, BotaoClicado, [this] { B_VisualizaClick(); }); }

void TF_Print_Form::ExecutaImprimeFilho(QToolButton*) { ExecutaBotaoGuardado(this, BotaoClicado, [this] { B_ImprimeClick(); }); }

bool TF_Print_Form::B_ConfiguraClick() { return ConfiguraImpressora(); }

void TF_Print_Form::B_SairClick() { Close(); }

// Done on show rather than in the constructor, so an object name set by a derived constructor is
// already in place.
void TF_Print_Form::FormShow() { AplicaDireitoImpressao(this, B_Visualiza, B_Imprime); }

void TF_Print_Form::FormKeyPress(QObject*, QChar& Key) { EnterAsNextControl(this, Key, evGrid); }

void TF_Print_Form::showEvent(QShowEvent* event)
{
    TF_Global_Form::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and do
    // not repeat FormShow.
    if (!event->spontaneous())
        GuardedCall([this] { FormShow(); });
}

void TF_Print_Form::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }
