#pragma once

#include "framework/C_Global_Form.h"
#include "framework/KeyPreview.h"

class QAction;
class QMenu;
class QToolButton;

// Single form of generation 2: "&Sair" (and Esc through the pop-up menu's Sair1) closes;
// Enter moves to the next control (a classic grid moves its column instead).
class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr);
    ~TF_Single_Form() override;

    QMenu* PopupMenu3;
    QAction* Sair1;
    QToolButton* B_Sair;

    void B_SairClick() override;
    virtual void Sair1Click();
    virtual void FormShow();
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    // Runs once when the form is freed. Freed through deleteLater (a close that frees the
    // form), the most-derived handler runs with the whole form still there; a direct delete
    // runs this base's only, so a subclass puts what must run then in its destructor.
    virtual void FormDestroy();

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void reject() override;  // Esc and the window's close button end in Sair1Click
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void destroyOnce();
    bool destroyed_ = false;
};
