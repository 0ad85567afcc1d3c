#pragma once

// The record-detail protocol both generations share (TF_DetailGrid2, TF_DetailGrid5), over the
// generation's root form; Geracao5 selects the few steps that differ.

#include "framework/C_DetailGridComum.h"
#include "framework/DBEdit.h"
#include "framework/FormLook.h"
#include "framework/KeyPreview.h"
#include "platform/data/TQuery.h"
#include "platform/i18n/TsiLang.h"
#include "platform/i18n/TsiLangDispatcher.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

#include <functional>

template <class TBase, bool Geracao5>
class TDetailGridBase : public TBase {
public:
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;
    QMenu* PopupMenu2;  // for the derived form's child grids
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;

    TQuery* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Runs inside the transaction after the cached update was applied (true after a delete).
    std::function<void(bool Exclusao)> OnCommit = [](bool) {};
    // The name the rights are read for (the form's object name when empty).
    QString NomeDireitos;

    void NovoRegistro(TQuery* MTable)
    {
        MainTable = MTable;
        LeDireitosFormulario();
        SavedObjects.Restaura();
        showDetached_ = false;
        SaveObjectsNow = false;
        Novo();
        this->ShowModalForm();
        CancelaPendente(MainTable);
    }

    void AlteraRegistro(TQuery* MTable)
    {
        MainTable = MTable;
        LeDireitosFormulario();
        showDetached_ = false;
        SaveObjectsNow = NO_Update;
        Altera();
        this->ShowModalForm();
        CancelaPendente(MainTable);
    }

    // Saving and inserting are off while the row is shown; generation 5 then gives each pair the
    // state its menu item had, generation 2 enables them all.
    void ConsultaRegistro(TQuery* MTable)
    {
        MainTable = MTable;
        const bool grava = Geracao5 ? Grava1->isEnabled() : true;
        const bool novo = Geracao5 ? Novo1->isEnabled() : true;
        HabilitaGravacao(false, false);
        AtualizaControlesDados(this);
        this->ShowModalForm();
        HabilitaGravacao(grava, novo);
    }

    // Pergunta: ask the delete question (answer in Retorno); a caller that asked already passes
    // false and mrYes. The delete right is checked first.
    void ExcluiRegistro(TQuery* MTable, bool Pergunta, int& Retorno)
    {
        LeDireitosFormulario();
        VerificaDireitoExclusao({NO_Insert, NO_Update, NO_Delete});
        if (Pergunta)
            Retorno = MessageDlg(Texto(QStringLiteral("IDS_0")), mtConfirmation, mbYes | mbNo);
        if (Retorno != mrYes)
            return;
        MainTable = MTable;
        ExcluiRegistroCache(*MainTable, OnCommit);
    }

    void ExcluiRegistro(TQuery* MTable)
    {
        int retorno = mrNone;
        ExcluiRegistro(MTable, true, retorno);
    }

    // A new row goes below the rows given before it, in the order the user gives them, instead of
    // above the current one (lists the user builds one row at a time: cheques, new titles).
    bool NovoNoFim = false;

    virtual void Novo()
    {
        if (NovoNoFim)
            MainTable->Append();
        else
            MainTable->Insert();
        AtualizaControlesDados(this);
    }

    void Altera()
    {
        MainTable->Edit();
        AtualizaControlesDados(this);
    }

    // Generation 2 hands the focused edit's text over here; generation 5's callers do it first.
    virtual void Grava()
    {
        if (!Geracao5)
            ExecutaOnExit();
        GravaRegistroCache(*MainTable, OnCommit, [this] { Altera(); });
    }

    void Cancela()
    {
        MainTable->CancelUpdates();
        AtualizaControlesDados(this);
    }

    // Generation 5 takes the focus from whatever control has it; generation 2 only from a
    // data-aware edit.
    void ExecutaOnExit() { ExecutaSaidaControle(this, Geracao5); }

    virtual void B_NovoClick()
    {
        if (Geracao5)
            ExecutaOnExit();
        Grava();
        Novo();
        FormShow();
        retrataNovo();
    }

    virtual void B_GravaClick()
    {
        if (Geracao5)
            ExecutaOnExit();
        Grava();
        this->Close(mrOk);
    }

    virtual void B_SairClick() { this->Close(); }
    void Novo1Click() { B_Novo->click(); }
    void Grava1Click() { B_Grava->click(); }
    void Sair1Click() { B_Sair->click(); }

    virtual void FormShow()
    {
        if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible())
            FirstTabField->setFocus();
    }

    virtual void FormActivate()
    {
        if (!SaveObjectsNow)
            return;
        this->raise();
        showDetached_ = true;
        SavedObjects.Salva(this, {B_Sair, Sair1});
        SaveObjectsNow = false;
    }

    // CanClose false keeps the form open. Generation 5 hands the focused text over first, so a
    // text still in an edit counts as a change.
    virtual void FormClose(bool& CanClose)
    {
        CanClose = true;
        if (!MainTable || NO_Update)
            return;
        if (Geracao5 && (MainTable->State() == dsEdit || MainTable->State() == dsInsert))
            ExecutaOnExit();
        if (!MainTable->CachedUpdates || !(MainTable->UpdatesPending() || registroAlterado()))
            return;
        const int resposta = MessageDlg(Texto(QStringLiteral("IDS_1")), mtConfirmation, mbYesNoCancel);
        if (resposta == mrYes) {
            CanClose = false;  // stays open when the save fails
            Grava();
            CanClose = true;
        } else if (resposta == mrNo) {
            Cancela();
        } else {
            CanClose = false;
        }
    }

    virtual void FormKeyPress(QObject*, QChar& Key) { EnterAsNextControl(this, Key, Geracao5 ? evGridMemoSite : evGridMemo); }

protected:
    TDetailGridBase(QWidget* parent, const QString& nome, const QStringList& dicas) : TBase(parent)
    {
        this->setObjectName(nome);
        const TMenusDetalhe m = CriaMenusDetalhe(this, Geracao5);
        PopupMenu1 = m.PopupMenu1;
        Novo1 = m.Novo1;
        Grava1 = m.Grava1;
        N1 = m.N1;
        Sair1 = m.Sair1;
        PopupMenu2 = m.PopupMenu2;
        Adiciona1 = m.Adiciona1;
        Modifica1 = m.Modifica1;
        Exclui1 = m.Exclui1;
        if (Geracao5)
            separador1_ = this->ToolBar1->addSeparator();
        B_Novo = CriaBotao(this->ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), dicas.value(0));
        B_Grava = CriaBotao(this->ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), dicas.value(1));
        if (Geracao5)
            separador2_ = this->ToolBar1->addSeparator();
        B_Sair = CriaBotao(this->ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), dicas.value(2));
        this->connect(B_Novo, &QToolButton::clicked, this, Guarded([this] { B_NovoClick(); }));
        this->connect(B_Grava, &QToolButton::clicked, this, Guarded([this] { B_GravaClick(); }));
        this->connect(B_Sair, &QToolButton::clicked, this, Guarded([this] { B_SairClick(); }));
        this->connect(Novo1, &QAction::triggered, this, Guarded([this] { Novo1Click(); }));
        this->connect(Grava1, &QAction::triggered, this, Guarded([this] { Grava1Click(); }));
        this->connect(Sair1, &QAction::triggered, this, Guarded([this] { Sair1Click(); }));
        siLang_ = new TsiLang(this);
        siLang_->setObjectName(QStringLiteral("siLang_") + nome);
        RegistraTextosDetalhe(siLang_, dicas);
        new TKeyPreview(this, [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); });
    }

    void showEvent(QShowEvent* event) override
    {
        TBase::showEvent(event);
        if (event->spontaneous())
            return;
        if (!showDetached_) {
            GuardedCall([this] { FormShow(); });
            retrataNovo();
        }
        GuardedCall([this] { FormActivate(); });
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            GuardedCall([this] { FormActivate(); });
        return TBase::event(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override { PopupMenu1->popup(event->globalPos()); }

    void done(int result) override
    {
        bool canClose = false;
        GuardedCall([&] { FormClose(canClose); });
        if (canClose)
            TBase::done(result);
    }

    void reject() override { GuardedCall([this] { Sair1Click(); }); }

    // The questions: translated in generation 5, always Portuguese in generation 2.
    QString Texto(const QString& id) const
    {
        if (Geracao5)
            return siLang_->GetTextOrDefault(id);
        return id == QLatin1String("IDS_0") ? QStringLiteral("Deseja excluir registro?")
                                            : QStringLiteral("Dados alterados. Deseja gravar o registro?");
    }

    TsiLang* siLang_ = nullptr;
    QAction* separador1_ = nullptr;
    QAction* separador2_ = nullptr;

private:
    void LeDireitosFormulario()
    {
        const TDireitos d = LeDireitos(NomeDireitos.isEmpty() ? this->objectName() : NomeDireitos);
        NO_Insert = d.NO_Insert;
        NO_Update = d.NO_Update;
        NO_Delete = d.NO_Delete;
    }

    void HabilitaGravacao(bool grava, bool novo)
    {
        B_Grava->setEnabled(grava);
        Grava1->setEnabled(grava);
        B_Novo->setEnabled(novo);
        Novo1->setEnabled(novo);
    }

    // A new row as it was shown, with its defaults: only what the user changed after that asks
    // "Dados alterados" on closing.
    void retrataNovo() { retratoNovo_ = MainTable && MainTable->State() == dsInsert ? RetratoRegistro(MainTable) : QStringList(); }
    bool registroAlterado() const
    {
        if (MainTable->State() == dsInsert && !retratoNovo_.isEmpty())
            return RegistroAlteradoDesde(MainTable, retratoNovo_);
        return RegistroAlterado(MainTable);
    }

    TSavedObjects SavedObjects;
    bool SaveObjectsNow = false;
    bool showDetached_ = false;
    QStringList retratoNovo_;
};
