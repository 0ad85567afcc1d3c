#pragma once

#include "framework/C_Global_Form.h"
#include "framework/KeyPreview.h"

#include <functional>

class QAction;
class QMenu;
class QToolButton;

// Base of the report-parameter forms: the derived form lays out its parameters and redefines
// B_VisualizaClick and B_ImprimeClick; the base guards both buttons against a second click
// while the first still runs, offers printer set-up, and enables them only for a user with the
// print right on the form.
class TF_Print_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* parent = nullptr);
    ~TF_Print_Form() override;

    QMenu* PopupMenu1;
    QAction* Visualiza1;
    QAction* Imprime1;
    QAction* N1;
    QAction* Sair1;
    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QAction* ToolButton7;
    QToolButton* B_Sair;

    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    // Runs the printer set-up dialog; false when cancelled.
    bool B_ConfiguraClick();
    void B_SairClick() override;
    virtual void FormShow();
    virtual void FormKeyPress(QObject* Sender, QChar& Key);

    void ExecutaVisualizaFilho(QToolButton* Sender);
    void ExecutaImprimeFilho(QToolButton* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool BotaoClicado = false;
};

// The guarded click of the print forms: the focused control hands its value over first; a
// click while the previous one still runs ends in a silent abort.
void ExecutaBotaoGuardado(QWidget* form, bool& clicado, const std::function<void()>& filho);
// Both buttons follow the user's print right on the form.
void AplicaDireitoImpressao(QWidget* form, QToolButton* visualiza, QToolButton* imprime);
// Printer set-up through the print dialog (page numbers allowed); false when cancelled.
bool ConfiguraImpressora();
