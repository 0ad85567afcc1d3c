#pragma once

#include "framework/C_DetailGridComum.h"
#include "framework/C_Global_Form.h"
#include "framework/KeyPreview.h"

#include <functional>

class QAction;
class QMenu;
class QToolButton;
class TQuery;
class TsiLang;

// Record-detail base of generation 2: as TF_DetailGrid5 (C_DetailGrid5.h), with the older
// protocol: Novo and Grava are virtual (a derived form adds steps to the save), Grava itself
// hands the focused edit's text over, closing asks without handing it over first, and the
// delete question is fixed Portuguese.
class TF_DetailGrid2 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);
    ~TF_DetailGrid2() override;

    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;
    QMenu* PopupMenu2;  // for the derived form's child grids
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    TsiLang* siLang_F_DetailGrid2;
    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;

    TQuery* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Runs inside the transaction after the cached update was applied (true after a delete).
    std::function<void(bool Exclusao)> OnCommit;

    void NovoRegistro(TQuery* MTable);
    void AlteraRegistro(TQuery* MTable);
    void ConsultaRegistro(TQuery* MTable);
    void ExcluiRegistro(TQuery* MTable);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();
    virtual void FormShow();
    virtual void FormActivate();
    // CanClose false keeps the form open.
    virtual void FormClose(bool& CanClose);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);

    // The name the rights are read for (the form's object name when empty).
    QString NomeDireitos;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void done(int result) override;
    void reject() override;

private:
    void LeDireitosFormulario();
    TSavedObjects SavedObjects;
    bool SaveObjectsNow = false;
    bool showDetached_ = false;
};
