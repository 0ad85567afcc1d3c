/*
 * Builds a form that closes through one button: the menu entry and reject() reach Sair1Click,
 * which presses B_Sair, and B_SairClick calls Close. The constructor makes the button, the menu
 * and the translations, hooks the key preview and then lets pending events run. From then on the
 * virtual handlers are the places where a derived form steps in.
 */
#include "framework/C_Form5.h"

#include "platform/i18n/TsiLang.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QShowEvent>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);

    B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    connect(B_Sair, &QToolButton::clicked, this, Guarded([this] { B_SairClick(); }));

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(Sair1, &QAction::triggered, this, Guarded([this] { Sair1Click(); }));

    auto* siLang = new TsiLang(this);
    siLang->setObjectName(QStringLiteral("siLang_F_Single_Form5"));
    // The names given to siLang are the object names set above; the two must change together.
    siLang->AddCaption(QStringLiteral("B_Sair"), {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("&Exit")});
    siLang->AddHint(QStringLiteral("B_Sair"),
                    {QStringLiteral("Fechar a tela"), QStringLiteral("Cerrar la pantalla"), QStringLiteral("Close the screen")});
    siLang->AddCaption(QStringLiteral("Sair1"), {QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("&Exit")});

    new TKeyPreview(this, [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); });
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::FormCreate()
{
    // A form created from a click lets its opener repaint first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Without an argument Close ends the form with its default result, 2 (mrCancel).
void TF_Single_Form5::B_SairClick() { Close(); }

void TF_Single_Form5::Sair1Click() { B_Sair->click(); }

void TF_Single_Form5::FormShow() {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key) { EnterAsNextControl(this, Key, evGridMemoSite); }

void TF_Single_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // A show sent by the window system, as when a minimized form is restored, does not run
    // FormShow again.
    if (!event->spontaneous())
        GuardedCall([this] { FormShow(); });
}

void TF_Single_Form5::contextMenuEvent(QContextMenuEvent* event) { PopupMenu3->popup(event->globalPos()); }

// QDialog::reject() is not called: the form closes when the click ends in Close(), so an override
// of B_SairClick can keep it open.
void TF_Single_Form5::reject() { GuardedCall([this] { Sair1Click(); }); }
