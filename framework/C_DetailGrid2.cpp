#include "framework/C_DetailGrid2.h"

#include "framework/DBEdit.h"
#include "framework/FormLook.h"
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

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid2"));
    const TMenusDetalhe m = CriaMenusDetalhe(this, false);
    PopupMenu1 = m.PopupMenu1;
    Novo1 = m.Novo1;
    Grava1 = m.Grava1;
    N1 = m.N1;
    Sair1 = m.Sair1;
    PopupMenu2 = m.PopupMenu2;
    Adiciona1 = m.Adiciona1;
    Modifica1 = m.Modifica1;
    Exclui1 = m.Exclui1;

    B_Novo = CriaBotao(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Grava e insere um novo registro"));
    B_Grava = CriaBotao(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Grava e fecha a tela"));
    B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    connect(B_Novo, &QToolButton::clicked, this, Guarded([this] { B_NovoClick(); }));
    connect(B_Grava, &QToolButton::clicked, this, Guarded([this] { B_GravaClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, Guarded([this] { B_SairClick(); }));
    connect(Novo1, &QAction::triggered, this, Guarded([this] { Novo1Click(); }));
    connect(Grava1, &QAction::triggered, this, Guarded([this] { Grava1Click(); }));
    connect(Sair1, &QAction::triggered, this, Guarded([this] { Sair1Click(); }));

    siLang_F_DetailGrid2 = new TsiLang(this);
    siLang_F_DetailGrid2->setObjectName(QStringLiteral("siLang_F_DetailGrid2"));
    RegistraTextosDetalhe(siLang_F_DetailGrid2, {QStringLiteral("Grava e insere um novo registro"),
                                                 QStringLiteral("Grava e fecha a tela"), QStringLiteral("Fechar a tela")});

    new TKeyPreview(this, [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); });
    OnCommit = [](bool) {};
}

TF_DetailGrid2::~TF_DetailGrid2() = default;

void TF_DetailGrid2::LeDireitosFormulario()
{
    const TDireitos d = LeDireitos(NomeDireitos.isEmpty() ? objectName() : NomeDireitos);
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TF_DetailGrid2::NovoRegistro(TQuery* MTable)
{
    LeDireitosFormulario();
    SavedObjects.Restaura();
    showDetached_ = false;
    MainTable = MTable;
    SaveObjectsNow = false;
    Novo();
    ShowModalForm();
    CancelaPendente(MainTable);
}

void TF_DetailGrid2::AlteraRegistro(TQuery* MTable)
{
    MainTable = MTable;
    LeDireitosFormulario();
    showDetached_ = false;
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModalForm();
    CancelaPendente(MainTable);
}

void TF_DetailGrid2::ConsultaRegistro(TQuery* MTable)
{
    MainTable = MTable;
    for (QAction* a : {Grava1, Novo1})
        a->setEnabled(false);
    for (QToolButton* b : {B_Grava, B_Novo})
        b->setEnabled(false);
    AtualizaControlesDados(this);
    ShowModalForm();
    for (QAction* a : {Grava1, Novo1})
        a->setEnabled(true);
    for (QToolButton* b : {B_Grava, B_Novo})
        b->setEnabled(true);
}

void TF_DetailGrid2::ExcluiRegistro(TQuery* MTable)
{
    LeDireitosFormulario();
    VerificaDireitoExclusao({NO_Insert, NO_Update, NO_Delete});
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    MainTable = MTable;
    ExcluiRegistroCache(*MainTable, OnCommit);
}

void TF_DetailGrid2::Novo()
{
    MainTable->Insert();
    AtualizaControlesDados(this);
}

void TF_DetailGrid2::Altera()
{
    MainTable->Edit();
    AtualizaControlesDados(this);
}

void TF_DetailGrid2::Grava()
{
    ExecutaOnExit();
    GravaRegistroCache(*MainTable, OnCommit, [this] { Altera(); });
}

void TF_DetailGrid2::Cancela()
{
    MainTable->CancelUpdates();
    AtualizaControlesDados(this);
}

void TF_DetailGrid2::ExecutaOnExit() { ExecutaSaidaControle(this, false); }

void TF_DetailGrid2::B_NovoClick()
{
    Grava();
    Novo();
    FormShow();
}

void TF_DetailGrid2::B_GravaClick()
{
    Grava();
    Close(mrOk);
}

void TF_DetailGrid2::B_SairClick() { Close(); }

void TF_DetailGrid2::Novo1Click() { B_Novo->click(); }

void TF_DetailGrid2::Grava1Click() { B_Grava->click(); }

void TF_DetailGrid2::Sair1Click() { B_Sair->click(); }

void TF_DetailGrid2::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible())
        FirstTabField->setFocus();
}

void TF_DetailGrid2::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    raise();
    showDetached_ = true;
    SavedObjects.Salva(this, {B_Sair, Sair1});
    SaveObjectsNow = false;
}

void TF_DetailGrid2::FormClose(bool& CanClose)
{
    CanClose = true;
    if (!MainTable || NO_Update || !MainTable->CachedUpdates ||
        !(MainTable->UpdatesPending() || RegistroAlterado(MainTable)))
        return;
    const int resposta = MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mtConfirmation, mbYesNoCancel);
    if (resposta == mrYes) {
        CanClose = false;
        Grava();
        CanClose = true;
    } else if (resposta == mrNo) {
        Cancela();
    } else {
        CanClose = false;
    }
}

void TF_DetailGrid2::FormKeyPress(QObject*, QChar& Key) { EnterAsNextControl(this, Key, evGridMemo); }

void TF_DetailGrid2::showEvent(QShowEvent* event)
{
    TF_Global_Form::showEvent(event);
    if (event->spontaneous())
        return;
    if (!showDetached_)
        GuardedCall([this] { FormShow(); });
    GuardedCall([this] { FormActivate(); });
}

bool TF_DetailGrid2::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        GuardedCall([this] { FormActivate(); });
    return TF_Global_Form::event(event);
}

void TF_DetailGrid2::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

void TF_DetailGrid2::done(int result)
{
    bool canClose = false;
    GuardedCall([&] { FormClose(canClose); });
    if (canClose)
        TF_Global_Form::done(result);
}

void TF_DetailGrid2::reject() { GuardedCall([this] { Sair1Click(); }); }
