#pragma once

#include "framework/FormLook.h"

#include <QDialog>

// Root base of generation 5: the tool panel with its separator line; no behaviour.
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QFrame* Panel_Separator_1;
    QFrame* Bevel_Panel;
    QWidget* Panel_Client;

    int ShowModalForm();
    void Close(int modalResult = 2 /* mrCancel */);

protected:
    // A form larger than the desktop scrolls its client area (CabeNaTela).
    void showEvent(QShowEvent* event) override;
};
