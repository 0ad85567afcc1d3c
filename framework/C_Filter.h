#pragma once

#include "framework/FormLook.h"
#include "framework/KeyPreview.h"

#include <QDialog>

// Base of the modal parameter dialogs: OK and Cancel close the form (with mrOk and mrCancel);
// the opener reads the controls afterwards. A derived form overrides B_OKClick to check and act
// before it calls this one. Enter moves to the next control (memos and grids keep it).
class TFilter : public QDialog {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);
    ~TFilter() override;

    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QFrame* Bevel_Panel;
    QWidget* Panel_Client;

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void FormKeyPress(QObject* Sender, QChar& Key);

    int ShowModalForm();

protected:
    void reject() override;  // Esc is Cancel
};
