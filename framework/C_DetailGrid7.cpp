/*
 * Builds the generation-7 detail form: a tool bar, a pop-up menu for the form and a second one for
 * child grids. The new and save menu items click their tool bar buttons, whose handlers are
 * virtual, so a derived form overrides one method and covers button, menu and shortcut alike.
 * FormShow runs each time the program shows the form and again from the base's B_NovoClick.
 */
#include "framework/C_DetailGrid7.h"

#include "framework/C_DetailGridComum.h"
#include "platform/i18n/TsiLang.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

namespace {
QAction* item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    return a;
}
}  // namespace

TCF_DetailGrid7::TCF_DetailGrid7(QWidget* parent) : TCF_Global_Form7(parent)
{
    Detail_PopupMenu = new QMenu(this);
    Detail_PopupMenu->setObjectName(QStringLiteral("Detail_PopupMenu"));
    Novo1 = item(Detail_PopupMenu, "Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = item(Detail_PopupMenu, "Grava1", QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = Detail_PopupMenu->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Sair1 = item(Detail_PopupMenu, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    // The shortcuts work while the form is active, as the form's pop-up menu gave them.
    for (QAction* a : {Novo1, Grava1, Sair1}) {
        // Window scope together with addAction on the form lets the keys work while the menu is
        // closed.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(Novo1, &QAction::triggered, this, Guarded([this] { B_Novo2Click(); }));
    connect(Grava1, &QAction::triggered, this, Guarded([this] { B_Grava2Click(); }));

    Child_PopupMenu = new QMenu(this);
    Child_PopupMenu->setObjectName(QStringLiteral("Child_PopupMenu"));
    // These items are neither connected nor added to the form; they act once a derived form wires
    // them to its child grid.
    Adiciona1 = item(Child_PopupMenu, "Adiciona1", QStringLiteral("&Adiciona"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Modifica1 = item(Child_PopupMenu, "Modifica1", QStringLiteral("&Modifica"), QKeySequence(Qt::CTRL | Qt::Key_Return));
    Exclui1 = item(Child_PopupMenu, "Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    B_Novo = CriaBotao(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"));
    B_Grava = CriaBotao(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    Template_Separator2 = ToolBar1->addSeparator();
    Template_Separator2->setObjectName(QStringLiteral("Template_Separator2"));
    B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    connect(B_Novo, &QToolButton::clicked, this, Guarded([this] { B_NovoClick(); }));
    connect(B_Grava, &QToolButton::clicked, this, Guarded([this] { B_GravaClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, Guarded([this] { B_SairClick(); }));

    auto* siLang = new TsiLang(this);
    siLang->setObjectName(QStringLiteral("siLang_CF_DetailGrid7"));
    // The hints go in the order new, save, exit, which is how RegistraTextosDetalhe picks them by
    // position.
    RegistraTextosDetalhe(siLang, {QStringLiteral("Gravar e inserir um registro"), QStringLiteral("Gravar e fechar a tela"),
                                   QStringLiteral("Fechar a janela")});
    siLang->AddCaption(QStringLiteral("Adiciona1"), {QStringLiteral("&Adiciona"), QStringLiteral("&Agrega"), QStringLiteral("&Add")});
    siLang->AddCaption(QStringLiteral("Modifica1"), {QStringLiteral("&Modifica"), QStringLiteral("&Modifica"), QStringLiteral("&Modify")});
    siLang->AddCaption(QStringLiteral("Exclui1"), {QStringLiteral("&Exclui"), QStringLiteral("&Borra"), QStringLiteral("&Delete")});
}

TCF_DetailGrid7::~TCF_DetailGrid7() = default;

void TCF_DetailGrid7::FormShow() {}

// An override should insert its row before calling this, so that FormShow meets the new row.
void TCF_DetailGrid7::B_NovoClick() { FormShow(); }

void TCF_DetailGrid7::B_GravaClick() {}

// click() does nothing on a disabled button, so disabling B_Novo also stops the menu item and the
// Insert key.
void TCF_DetailGrid7::B_Novo2Click() { B_Novo->click(); }

void TCF_DetailGrid7::B_Grava2Click() { B_Grava->click(); }

void TCF_DetailGrid7::B_SairClick() { Close(); }

void TCF_DetailGrid7::showEvent(QShowEvent* event)
{
    TCF_Global_Form7::showEvent(event);
    // A spontaneous event comes from the window system, such as restoring a minimised window, and
    // must not run FormShow over work in progress. Calling it from here rather than from the
    // constructor lets a derived override take effect, and the guard keeps exceptions out of Qt's
    // event loop.
    if (!event->spontaneous())
        GuardedCall([this] { FormShow(); });
}

void TCF_DetailGrid7::contextMenuEvent(QContextMenuEvent* event) { Detail_PopupMenu->popup(event->globalPos()); }
