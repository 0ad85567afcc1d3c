/*
 * Builds the tool panel and client area shared by the base forms and adjusts them afterwards.
 * CriaPainelFerramentas comes first, as it installs the form's layout; CriaBotao then fills the
 * tool bar. CabeNaTela belongs after the controls are laid out, because it measures what they
 * need. DesligaSaidasDosFilhos serves the other end of a form's life and cuts the children's calls
 * back into it.
 */
#include "framework/FormLook.h"

#include "framework/DBEdit.h"

#include <QAction>
#include <QFrame>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

TToolPanel CriaPainelFerramentas(QWidget* form, bool glyphAbove)
{
    TToolPanel p;
    // The form must not have a layout yet: Qt does not install a second one.
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    p.Panel_ToolBar = new QFrame(form);
    p.Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    p.Panel_ToolBar->setAutoFillBackground(true);
    // The "#Panel_ToolBar" selector keeps the white background from spreading to the panel's
    // children.
    p.Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar { background: white; }"));
    auto* panelLayout = new QVBoxLayout(p.Panel_ToolBar);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    p.Panel_TopToolBar = new QFrame(p.Panel_ToolBar);
    p.Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    p.Panel_TopToolBar->setFixedHeight(5);
    panelLayout->addWidget(p.Panel_TopToolBar);

    p.ToolBar1 = new QToolBar(p.Panel_ToolBar);
    p.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    p.ToolBar1->setMovable(false);
    p.ToolBar1->setFloatable(false);
    p.ToolBar1->setToolButtonStyle(glyphAbove ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    p.ToolBar1->setStyleSheet(QStringLiteral(
        "QToolBar { background: white; border: none; }"
        "QToolButton { color: navy; font-weight: bold; min-height: 26px; padding: 0 6px; }"
        // The navy caption would hide that a button is off: a disabled one is drawn grey.
        "QToolButton:disabled { color: #8c8c8c; }"));
    panelLayout->addWidget(p.ToolBar1);

    p.Bevel_Panel = new QFrame(p.Panel_ToolBar);
    p.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    p.Bevel_Panel->setFrameShape(QFrame::HLine);
    p.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    panelLayout->addWidget(p.Bevel_Panel);
    layout->addWidget(p.Panel_ToolBar);

    p.Panel_Client = new QWidget(form);
    p.Panel_Client->setObjectName(QStringLiteral("Panel_Client"));
    // Stretch 1 gives the client area the height left over when the form grows.
    layout->addWidget(p.Panel_Client, 1);
    return p;
}

void CabeNaTela(QWidget* form, QWidget* panelClient)
{
    // Also makes a second call harmless: once wrapped, the client area's parent is the scroll
    // area's viewport and no longer the form.
    if (!form || !panelClient || panelClient->parentWidget() != form)
        return;
    auto* layout = qobject_cast<QBoxLayout*>(form->layout());
    const int indice = layout ? layout->indexOf(panelClient) : -1;
    if (indice < 0)
        return;
    QSize limite(kLarguraTela, kAlturaTela);
    if (const QScreen* tela = form->screen()) {
        // An available area of 1366x728 lowers the limit to 1280x688. One under 1024x700 is
        // disregarded and the limit stays 1280x760.
        const QSize disponivel = tela->availableGeometry().size();
        // A screen smaller than the desktop (a laptop) is the limit; a bigger one is not.
        if (disponivel.width() >= 1024 && disponivel.height() >= 700)
            limite = limite.boundedTo(disponivel - QSize(0, 40));
    }
    const QSize precisa = form->minimumSizeHint().expandedTo(form->minimumSize());
    if (precisa.width() <= limite.width() && precisa.height() <= limite.height())
        return;
    // Read while the client area is still in the layout, so that the scroll area taking its place
    // grows in the same way.
    const int esticar = layout->stretch(indice);
    auto* area = new QScrollArea(form);
    area->setObjectName(QStringLiteral("Panel_ClientRolagem"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    layout->insertWidget(indice, area, esticar);
    // Taken out of the form's layout before setWidget gives it a new parent; from then on the
    // scroll area owns it.
    layout->removeWidget(panelClient);
    area->setWidget(panelClient);
    // The minimum comes down first, since Qt would not let resize go below it.
    form->setMinimumSize(form->minimumSize().boundedTo(limite));
    // A form of 1000x900 that needs 1400x900 under a 1280x760 limit is cut to 1000x760, then
    // widened to 1280x760. The height is raised to 400 at least, or to the limit if that is lower.
    form->resize(form->size().boundedTo(limite).expandedTo(QSize(qMin(limite.width(), precisa.width()), qMin(limite.height(), 400))));
}

QToolButton* CriaBotao(QToolBar* toolBar, const QString& name, const QString& caption, const QString& hint,
                       QAction* before)
{
    auto* b = new QToolButton(toolBar);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // A tool bar passes its style on to the buttons it makes from actions, not to widgets added to
    // it, so the style is copied here once.
    b->setToolButtonStyle(toolBar->toolButtonStyle());
    b->setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
    if (before)
        toolBar->insertWidget(before, b);
    else
        toolBar->addWidget(b);
    return b;
}

void MostraBotao(QToolButton* button, bool visible)
{
    if (auto* bar = qobject_cast<QToolBar*>(button->parentWidget())) {
        // The bar's layout decides visibility from the action, so setting it on the button alone
        // would not last.
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == button) {
                a->setVisible(visible);
                return;
            }
    }
    // For a button that stands outside a tool bar, or that its bar has no action for.
    button->setVisible(visible);
}

void DesligaSaidasDosFilhos(QObject* form)
{
    // The search goes through all levels, so controls inside the client area or a scroll area are
    // reached too.
    for (QObject* filho : form->findChildren<QObject*>()) {
        // Cuts connections whose receiver or context is the form; those between children stay.
        QObject::disconnect(filho, nullptr, form, nullptr);
        // OnExit is a stored function and not a connection, so disconnect does not reach it.
        if (auto* edit = qobject_cast<TDBEdit*>(filho))
            edit->OnExit = nullptr;
    }
}
