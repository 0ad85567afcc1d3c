#pragma once

#include "framework/FormLook.h"

#include <QDialog>

// Root base of generation 2: the tool panel and the exit handler. Handlers are virtual: a
// derived form overrides the one it wants to change and calls the base's where it wants its step.
class TF_Global_Form : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* parent = nullptr);
    ~TF_Global_Form() override;

    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QFrame* Bevel_Panel;
    QWidget* Panel_Client;

    virtual void B_SairClick();

    // Shows the form modally (through ShowModal); the modal result.
    int ShowModalForm();
    // Ends the form with a modal result (hidden; freeing it is the opener's business).
    void Close(int modalResult = 2 /* mrCancel */);

protected:
    TF_Global_Form(QWidget* parent, bool glyphAbove);
    // A form larger than the desktop scrolls its client area (CabeNaTela).
    void showEvent(QShowEvent* event) override;
};
