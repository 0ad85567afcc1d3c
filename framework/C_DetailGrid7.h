#pragma once

#include "framework/C_Global_Form7.h"

class QMenu;
class QToolButton;

// Detail base of generation 7: "&Novo" (the derived form inserts, then calls this one, which
// runs FormShow again), "&Grava" (its handler is the derived form's) and "&Sair"; a pop-up
// menu mirroring them and one for the derived form's child grids.
class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget* parent = nullptr);
    ~TCF_DetailGrid7() override;

    QMenu* Detail_PopupMenu;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;
    QMenu* Child_PopupMenu;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QAction* Template_Separator2;
    QToolButton* B_Sair;

    virtual void FormShow();
    virtual void B_NovoClick();
    virtual void B_GravaClick();  // nothing here: the derived form saves
    virtual void B_Novo2Click();
    virtual void B_Grava2Click();
    virtual void B_SairClick();

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
