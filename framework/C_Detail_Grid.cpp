/*
 * Runs a one-row entry dialog: a caller picks an operation letter and a dataset, the modal show
 * triggers FormActivate, and that puts the row in edit or insert state or locks the panel for
 * viewing. The buttons then post or cancel the row, and each close through done passes FormClose,
 * which drops whatever is still pending. The letter, the dataset pointer and press_ok are the
 * state these steps share.
 */
#include "framework/C_Detail_Grid.h"

#include "framework/DBEdit.h"
#include "framework/FormLook.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

TF_Detail_Grid::TF_Detail_Grid(QWidget* parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_Detail_Grid"));
    setWindowTitle(QStringLiteral("Inserir o nome"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    B_OK = CriaBotao(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = CriaBotao(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    connect(B_OK, &QToolButton::clicked, this, Guarded([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, Guarded([this] { B_CancelaClick(); }));
    new TKeyPreview(this, [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); });
}

TF_Detail_Grid::~TF_Detail_Grid() = default;

void TF_Detail_Grid::Executa(QChar letra, TDataSet* tabela)
{
    // Both must be set before the modal show, because showEvent calls FormActivate, which reads
    // them.
    operation = letra;
    MainTable = tabela;
    ShowModalForm();
}

void TF_Detail_Grid::NovoRegistro(TDataSet* CurrentTable) { Executa(u'N', CurrentTable); }

void TF_Detail_Grid::AlteraRegistro(TDataSet* CurrentTable) { Executa(u'A', CurrentTable); }

void TF_Detail_Grid::ConsultaRegistro(TDataSet* CurrentTable) { Executa(u'C', CurrentTable); }

void TF_Detail_Grid::FormActivate()
{
    press_ok = false;
    // Undoes the locking of an earlier consult before anything else, so the same dialog can next
    // insert or edit.
    for (const QPointer<QWidget>& w : desabilitados_)
        if (w)
            w->setEnabled(true);
    desabilitados_.clear();
    if (!MainTable || (operation != u'N' && operation != u'A' && operation != u'C'))
        throw Exception(QStringLiteral("Procedimento inválido de ativação do formulário."));
    if (operation == u'A') {
        MainTable->Edit();
        AtualizaControlesDados(this);
        if (FirstTabField)
            FirstTabField->setFocus();
    } else if (operation == u'C') {
        // The tool panel with OK and Cancel stays out of the walk.
        for (QWidget* w : Panel_Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
                w->setEnabled(false);
                desabilitados_.append(w);
            }
        AtualizaControlesDados(this);
        B_OK->setEnabled(true);
    } else {
        MainTable->Insert();
        AtualizaControlesDados(this);
        if (FirstTabField)
            FirstTabField->setFocus();
    }
}

void TF_Detail_Grid::B_OKClick()
{
    press_ok = true;
    if (operation == u'C') {
        Close(mrOk);
        return;
    }
    if (operation != u'A' && operation != u'N')
        return;
    // Text typed in an edit that still has the focus may not have reached its field, so it is
    // pushed there before the Post.
    for (TDBEdit* edit : findChildren<TDBEdit*>())
        edit->UpdateRecord();
    MainTable->Post();
    // A re-read would drop what the dataset holds in its cache and has not applied yet.
    if (!MainTable->CachedUpdates || !MainTable->UpdatesPending())
        MainTable->Refresh();
    if (operation == u'A') {
        Close(mrOk);
        return;
    }
    // In 'N' mode the dialog stays open on a fresh row, which FormClose cancels if it is still in
    // insert state.
    MainTable->Insert();
    AtualizaControlesDados(this);
    if (FirstTabField)
        FirstTabField->setFocus();
}

void TF_Detail_Grid::B_CancelaClick()
{
    if (MainTable)
        MainTable->Cancel();
    Close(mrCancel);
}

void TF_Detail_Grid::FormClose()
{
    // The row an OK started for the next entry and nobody filled goes too.
    if (MainTable && (!press_ok || MainTable->State() == dsInsert))
        MainTable->Cancel();
}

void TF_Detail_Grid::FormKeyPress(QObject*, QChar& Key) { EnterAsNextControl(this, Key, evGridMemo); }

void TF_Detail_Grid::showEvent(QShowEvent* event)
{
    TF_Global_Form::showEvent(event);
    // A spontaneous show, such as a restore from minimised, must not start a second insert or
    // edit.
    if (event->spontaneous())
        return;
    bool valido = true;
    GuardedCall([&] {
        // Stays false when FormActivate throws. The close is then queued, since the dialog is
        // still being shown, and it calls the base done directly, so FormClose is skipped.
        valido = false;
        FormActivate();
        valido = true;
    });
    if (!valido)
        QMetaObject::invokeMethod(this, [this] { TF_Global_Form::done(mrCancel); }, Qt::QueuedConnection);
}

void TF_Detail_Grid::done(int result)
{
    // Ignores a second close requested while FormClose is still running.
    if (fechando_)
        return;
    fechando_ = true;
    GuardedCall([this] { FormClose(); });
    fechando_ = false;
    TF_Global_Form::done(result);
}

void TF_Detail_Grid::reject() { GuardedCall([this] { B_CancelaClick(); }); }
