/*
 * Lays the shared tool panel into a dialog, with glyphAbove true, and adds a white line one pixel
 * high to it. Showing first fits the form to the screen, and Close ends it through QDialog::done.
 */
#include "framework/C_Global_Form5.h"

#include "framework/ShowModal.h"

#include <QFrame>
#include <QLayout>

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(kTituloPadrao);
    const TToolPanel p = CriaPainelFerramentas(this, true);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    Panel_Client = p.Panel_Client;
    Panel_Separator_1 = new QFrame(Panel_ToolBar);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedHeight(1);
    Panel_Separator_1->setStyleSheet(QStringLiteral("background: white;"));
    // The cast holds only while CriaPainelFerramentas gives Panel_ToolBar a box layout.
    auto* layout = static_cast<QBoxLayout*>(Panel_ToolBar->layout());
    // Inserting at the bevel's own index puts the line just before it; a bevel outside the layout
    // would give -1, which appends.
    layout->insertWidget(layout->indexOf(Bevel_Panel), Panel_Separator_1);
}

TF_Global_Form5::~TF_Global_Form5() { DesligaSaidasDosFilhos(this); }

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    CabeNaTela(this, Panel_Client);
    QDialog::showEvent(event);
}

int TF_Global_Form5::ShowModalForm() { return ShowModal(*this); }

void TF_Global_Form5::Close(int modalResult) { done(modalResult); }
