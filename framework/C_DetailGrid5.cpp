#include "framework/C_DetailGrid5.h"

#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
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


TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    const TMenusDetalhe m = CriaMenusDetalhe(this, true);
    PopupMenu1 = m.PopupMenu1;
    Novo1 = m.Novo1;
    Grava1 = m.Grava1;
    N1 = m.N1;
    Sair1 = m.Sair1;
    PopupMenu2 = m.PopupMenu2;
    Adiciona1 = m.Adiciona1;
    Modifica1 = m.Modifica1;
    Exclui1 = m.Exclui1;

    Template_Separator1 = ToolBar1->addSeparator();
    Template_Separator1->setObjectName(QStringLiteral("Template_Separator1"));
    B_Novo = CriaBotao(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"));
    B_Grava = CriaBotao(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    Template_Separator2 = ToolBar1->addSeparator();
    Template_Separator2->setObjectName(QStringLiteral("Template_Separator2"));
    B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    connect(B_Novo, &QToolButton::clicked, this, Guarded([this] { B_NovoClick(); }));
    connect(B_Grava, &QToolButton::clicked, this, Guarded([this] { B_GravaClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, Guarded([this] { B_SairClick(); }));
    connect(Novo1, &QAction::triggered, this, Guarded([this] { Novo1Click(); }));
    connect(Grava1, &QAction::triggered, this, Guarded([this] { Grava1Click(); }));
    connect(Sair1, &QAction::triggered, this, Guarded([this] { Sair1Click(); }));

    siLang_F_DetailGrid5 = new TsiLang(this);
    siLang_F_DetailGrid5->setObjectName(QStringLiteral("siLang_F_DetailGrid5"));
    RegistraTextosDetalhe(siLang_F_DetailGrid5, {QStringLiteral("Gravar e inserir um registro"),
                                                 QStringLiteral("Gravar e fechar a tela"), QStringLiteral("Fechar a janela")});

    new TKeyPreview(this, [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); });
    OnCommit = [](bool) {};
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::LeDireitosFormulario()
{
    const TDireitos d = LeDireitos(NomeDireitos.isEmpty() ? objectName() : NomeDireitos);
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TF_DetailGrid5::NovoRegistro(TQuery* MTable)
{
    MainTable = MTable;
    LeDireitosFormulario();
    SavedObjects.Restaura();
    showDetached_ = false;
    SaveObjectsNow = false;
    Novo();
    ShowModalForm();
    CancelaPendente(MainTable);
}

void TF_DetailGrid5::AlteraRegistro(TQuery* MTable)
{
    MainTable = MTable;
    LeDireitosFormulario();
    showDetached_ = false;
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModalForm();
    CancelaPendente(MainTable);
}

void TF_DetailGrid5::ConsultaRegistro(TQuery* MTable)
{
    MainTable = MTable;
    const bool grava = Grava1->isEnabled();
    const bool novo = Novo1->isEnabled();
    for (QAction* a : {Grava1, Novo1})
        a->setEnabled(false);
    for (QToolButton* b : {B_Grava, B_Novo})
        b->setEnabled(false);
    AtualizaControlesDados(this);
    ShowModalForm();
    B_Grava->setEnabled(grava);
    Grava1->setEnabled(grava);
    B_Novo->setEnabled(novo);
    Novo1->setEnabled(novo);
}

void TF_DetailGrid5::ExcluiRegistro(TQuery* MTable)
{
    int retorno = mrNone;
    ExcluiRegistro(MTable, true, retorno);
}

void TF_DetailGrid5::ExcluiRegistro(TQuery* MTable, bool Pergunta, int& Retorno)
{
    LeDireitosFormulario();
    VerificaDireitoExclusao({NO_Insert, NO_Update, NO_Delete});
    if (Pergunta)
        Retorno = MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault(QStringLiteral("IDS_0")), mtConfirmation, mbYes | mbNo);
    if (Retorno != mrYes)
        return;
    MainTable = MTable;
    ExcluiRegistroCache(*MainTable, OnCommit);
}

void TF_DetailGrid5::Novo()
{
    MainTable->Insert();
    AtualizaControlesDados(this);
}

void TF_DetailGrid5::Altera()
{
    MainTable->Edit();
    AtualizaControlesDados(this);
}

void TF_DetailGrid5::Grava()
{
    GravaRegistroCache(*MainTable, OnCommit, [this] { Altera(); });
}

void TF_DetailGrid5::Cancela()
{
    MainTable->CancelUpdates();
    AtualizaControlesDados(this);
}

void TF_DetailGrid5::ExecutaOnExit() { ExecutaSaidaControle(this, true); }

void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    FormShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    Close(mrOk);
}

void TF_DetailGrid5::B_SairClick() { Close(); }

void TF_DetailGrid5::Novo1Click() { B_Novo->click(); }

void TF_DetailGrid5::Grava1Click() { B_Grava->click(); }

void TF_DetailGrid5::Sair1Click() { B_Sair->click(); }

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible())
        FirstTabField->setFocus();
}

void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    raise();
    showDetached_ = true;
    SavedObjects.Salva(this, {B_Sair, Sair1});
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(bool& CanClose)
{
    CanClose = true;
    if (!MainTable || NO_Update)
        return;
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert)
        ExecutaOnExit();
    if (!MainTable->CachedUpdates || !(MainTable->UpdatesPending() || RegistroAlterado(MainTable)))
        return;
    const int resposta =
        MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault(QStringLiteral("IDS_1")), mtConfirmation, mbYesNoCancel);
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

void TF_DetailGrid5::FormKeyPress(QObject*, QChar& Key) { EnterAsNextControl(this, Key, evGridMemoSite); }

void TF_DetailGrid5::CliqueTitulo(TDBGrid* Grid, int Column)
{
    auto* query = Grid ? qobject_cast<TQuery*>(Grid->DataSet()) : nullptr;
    if (!query)
        return;
    OrdenaPeloTitulo(*query, Grid->ColumnFieldName(Column));
}

void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    if (event->spontaneous())
        return;
    if (!showDetached_)
        GuardedCall([this] { FormShow(); });
    GuardedCall([this] { FormActivate(); });
}

bool TF_DetailGrid5::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        GuardedCall([this] { FormActivate(); });
    return TF_Global_Form5::event(event);
}

void TF_DetailGrid5::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }

void TF_DetailGrid5::done(int result)
{
    bool canClose = false;
    GuardedCall([&] { FormClose(canClose); });
    if (canClose)
        TF_Global_Form5::done(result);
}

void TF_DetailGrid5::reject() { GuardedCall([this] { Sair1Click(); }); }
