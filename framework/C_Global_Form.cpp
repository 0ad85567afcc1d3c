/*
 * Lays the shared tool panel into a dialog, keeps its parts as members for derived forms, and ends
 * the dialog through QDialog::done with the modal result. The public constructor delegates with
 * glyphAbove false; a derived class that wants true uses the protected one.
 */
#include "framework/C_Global_Form.h"

#include "framework/ShowModal.h"

TF_Global_Form::TF_Global_Form(QWidget* parent) : TF_Global_Form(parent, false) {}

TF_Global_Form::TF_Global_Form(QWidget* parent, bool glyphAbove) : QDialog(parent)
{
    setWindowTitle(kTituloPadrao);
    const TToolPanel p = CriaPainelFerramentas(this, glyphAbove);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    Panel_Client = p.Panel_Client;
}

TF_Global_Form::~TF_Global_Form() { DesligaSaidasDosFilhos(this); }

void TF_Global_Form::showEvent(QShowEvent* event)
{
    CabeNaTela(this, Panel_Client);
    QDialog::showEvent(event);
}

void TF_Global_Form::B_SairClick() { Close(); }

int TF_Global_Form::ShowModalForm() { return ShowModal(*this); }

void TF_Global_Form::Close(int modalResult) { done(modalResult); }
