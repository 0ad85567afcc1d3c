/*
 * Gives a form its ways out: the tool bar button, the pop-up menu's entry with its Esc shortcut,
 * and reject(). They meet in B_SairClick, since Sair1Click just presses the button, so a derived
 * form changes closing in one override. Showing and freeing have hooks too: showEvent leads to
 * FormShow, and either event() or the destructor leads to FormDestroy, with destroyed_ keeping it
 * to one run.
 */
#include "framework/C_Form.h"

#include "platform/i18n/TsiLang.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Global_Form(parent)
{
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Salir"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(Sair1, &QAction::triggered, this, Guarded([this] { Sair1Click(); }));

    B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Cerra la pantalla"));
    connect(B_Sair, &QToolButton::clicked, this, Guarded([this] { B_SairClick(); }));

    auto* siLang = new TsiLang(this);
    siLang->setObjectName(QStringLiteral("siLang_F_Single_Form"));
    siLang->AddCaption(QStringLiteral("Sair1"), {QStringLiteral("&Salir"), QStringLiteral("&Salir"), QStringLiteral("&Exit")});
    siLang->AddCaption(QStringLiteral("B_Sair"), {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("&Exit")});
    siLang->AddHint(QStringLiteral("B_Sair"),
                    {QStringLiteral("Cerra la pantalla"), QStringLiteral("Cierra la pantalla"), QStringLiteral("Close the screen")});

    new TKeyPreview(this, [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); });
    // Kept last, since the events it lets through find the form as built so far; a derived
    // constructor's part does not exist yet.
    FormCreate();
}

TF_Single_Form::~TF_Single_Form() { destroyOnce(); }

void TF_Single_Form::FormDestroy() {}

void TF_Single_Form::destroyOnce()
{
    if (destroyed_)
        return;
    // Set before the call, so a handler that comes back here does not run twice.
    destroyed_ = true;
    GuardedCall([this] { FormDestroy(); });
}

bool TF_Single_Form::event(QEvent* event)
{
    // Must come before the base's event(), which deletes the object on this event.
    if (event->type() == QEvent::DeferredDelete)
        destroyOnce();
    return TF_Global_Form::event(event);
}

void TF_Single_Form::FormCreate()
{
    // A form created from a click lets its opener repaint first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Single_Form::B_SairClick()
{
    TF_Global_Form::B_SairClick();
    Close();
}

// A click on a disabled button does nothing, so disabling B_Sair also stops the menu entry and
// Esc.
void TF_Single_Form::Sair1Click() { B_Sair->click(); }

void TF_Single_Form::FormShow() {}

void TF_Single_Form::FormKeyPress(QObject*, QChar& Key) { EnterAsNextControl(this, Key, evGrid); }

void TF_Single_Form::showEvent(QShowEvent* event)
{
    TF_Global_Form::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing; FormShow
    // skips them.
    if (!event->spontaneous())
        GuardedCall([this] { FormShow(); });
}

void TF_Single_Form::contextMenuEvent(QContextMenuEvent* event) { PopupMenu3->popup(event->globalPos()); }

void TF_Single_Form::reject() { GuardedCall([this] { Sair1Click(); }); }
