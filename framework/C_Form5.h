#pragma once

#include "framework/C_Global_Form5.h"
#include "framework/KeyPreview.h"

class QAction;
class QMenu;
class QToolButton;

// Single form of generation 5: as TF_Single_Form, and Enter stays in memos and in the newer
// grid's site (a memo takes a line break).
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    virtual void B_SairClick();
    virtual void Sair1Click();
    virtual void FormShow();
    virtual void FormKeyPress(QObject* Sender, QChar& Key);

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void reject() override;  // Esc and the window's close button end in Sair1Click

private:
    void FormCreate();
};
