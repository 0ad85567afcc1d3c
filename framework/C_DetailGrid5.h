#pragma once

#include "framework/C_DetailGridComum.h"
#include "framework/C_Global_Form5.h"
#include "framework/KeyPreview.h"

#include <functional>

class QAction;
class QMenu;
class QToolButton;
class TDBGrid;
class TQuery;
class TsiLang;

// Record-detail base of generation 5: a modal form over one row of the caller's cached-update
// query, opened by NovoRegistro, AlteraRegistro, ConsultaRegistro or ExcluiRegistro. The
// user's rights are read from the database at each opening; without the update right the form
// opens read-only. Saving applies the cached update inside the form's own transaction.
class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;
    QMenu* PopupMenu2;  // for the derived form's child grids
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    TsiLang* siLang_F_DetailGrid5;
    QAction* Template_Separator1;
    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QAction* Template_Separator2;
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
    // Pergunta: ask the delete question (answer in Retorno); a caller that asked already passes
    // false and mrYes.
    void ExcluiRegistro(TQuery* MTable, bool Pergunta, int& Retorno);
    void ExcluiRegistro(TQuery* MTable);

    void Novo();
    void Altera();
    void Grava();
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
    // Title click of a classic grid over a query: sorts by that column, ascending.
    void CliqueTitulo(TDBGrid* Grid, int Column);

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
