/*
 * Holds the steps of the record-detail forms that need no template: reading rights, saving and
 * deleting through cached updates, locking a form read-only, leaving the focused control, sorting
 * and building menus. A save or delete applies the cache inside a database transaction, lets the
 * caller add its own work, commits, and only then clears the cache. On failure a save puts the row
 * back in edit through the caller's function, while a delete cancels the cached change; the error
 * then goes on to the caller.
 */
#include "framework/C_DetailGridComum.h"

#include "framework/DBEdit.h"
#include "platform/core/Exception.h"
#include "platform/data/AlteracaoConcorrente.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/i18n/TsiLang.h"
#include "platform/i18n/TsiLangDispatcher.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>
#include <QWidgetAction>

namespace {
// Another workstation changed or deleted the row after it was read: nothing was written. The
// clerk is told and may read the row again (what he typed goes) or keep it on screen as typed.
[[noreturn]] void ofereceRecarregar(TQuery& query, const ERegistroAlterado& e)
{
    // Both answers end in Abort, so the caller never reaches its CommitUpdates. On yes, the cached
    // change must be cancelled before Refresh reads the row again.
    if (MessageDlg(e.Message + QStringLiteral("\n\nRecarregar o registro agora? O que foi digitado será descartado."), mtConfirmation,
                   mbYes | mbNo) == mrYes) {
        query.CancelUpdates();
        query.Refresh();
    }
    Abort();
}
}  // namespace

// Works in two steps: the first block tells the package which form is meant, the query then reads
// the flags for it. Both must run in the same Oracle session, since package state belongs to the
// session.
TDireitos LeDireitos(const QString& formulario)
{
    auto define = std::make_unique<TQuery>();
    define->SetSQLText(QStringLiteral("BEGIN korvu.pkg_korvu.set_formulario(:formulario); END;"));
    define->ParamByName(QStringLiteral("formulario")).SetAsString(formulario);
    define->ExecSQL();
    auto q = std::make_unique<TQuery>();
    // The flags are prohibitions: 1 forbids, and NVL turns a null into 0, so a right nobody set
    // counts as granted.
    q->SetSQLText(QStringLiteral("SELECT NVL(korvu.pkg_korvu.get_NO_INSERT,0) NO_INSERT, NVL(korvu.pkg_korvu.get_NO_UPDATE,0) "
                                 "NO_UPDATE, NVL(korvu.pkg_korvu.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q->Open();
    TDireitos d;
    d.NO_Insert = q->FieldByName(QStringLiteral("NO_INSERT")).AsFloat() == 1.0;
    d.NO_Update = q->FieldByName(QStringLiteral("NO_UPDATE")).AsFloat() == 1.0;
    d.NO_Delete = q->FieldByName(QStringLiteral("NO_DELETE")).AsFloat() == 1.0;
    return d;
}

void VerificaDireitoExclusao(const TDireitos& direitos)
{
    if (!direitos.NO_Delete)
        return;
    MessageDlg(QStringLiteral("Operação não permitida! O usuário não tem permissão para excluir registros neste formulário."),
               mtWarning, mbOK);
    // Leaves by exception, so the caller's delete code after this check is not reached.
    Abort();
}

// Records each state before switching it off. Call Restaura before saving the same form again: a
// second run would record the controls as already disabled.
void TSavedObjects::Salva(QWidget* form, const QList<QObject*>& manter)
{
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (manter.contains(b))
            continue;
        botoes_.append({b, b->isEnabled()});
        b->setEnabled(false);
    }
    for (QAction* a : form->findChildren<QAction*>()) {
        // A button placed on a tool bar through a widget action was already handled in the loop
        // above, and an action that opens a submenu stays usable.
        if (manter.contains(a) || a->isSeparator() || qobject_cast<QWidgetAction*>(a) || a->menu())
            continue;
        acoes_.append({a, a->isEnabled()});
        a->setEnabled(false);
    }
    for (QAbstractItemView* g : form->findChildren<QAbstractItemView*>()) {
        auto* model = qobject_cast<TDataSetModel*>(g->model());
        // For a grid over another kind of model the stored true is only a filler; Restaura writes
        // ReadOnly back to a TDataSetModel alone.
        grades_.append({g, int(g->editTriggers()), model ? model->ReadOnly : true});
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (model)
            model->ReadOnly = true;
    }
}

void TSavedObjects::Restaura()
{
    for (const Botao& b : botoes_)
        if (b.controle)
            b.controle->setEnabled(b.enabled);
    for (const Acao& a : acoes_)
        if (a.acao)
            a.acao->setEnabled(a.enabled);
    for (const Grade& g : grades_) {
        if (!g.grade)
            continue;
        g.grade->setEditTriggers(QAbstractItemView::EditTriggers(g.editTriggers));
        if (auto* model = qobject_cast<TDataSetModel*>(g.grade->model()))
            model->ReadOnly = g.readOnly;
    }
    // Emptied so that a further call changes nothing and the next Salva starts from a clean list.
    botoes_.clear();
    acoes_.clear();
    grades_.clear();
}

void GravaRegistroCache(TQuery& query, const std::function<void(bool)>& onCommit, const std::function<void()>& altera)
{
    try {
        // Declared inside the try, so the guard is destroyed before a catch body runs; the
        // transaction is thus not held open while the clerk reads a question.
        TTransactionGuard transacao(*query.Database());
        // Posts the row being edited into the cache; ApplyUpdates writes only what is there.
        query.CheckBrowseMode();
        query.ApplyUpdates();
        // Runs before Commit, so an exception thrown by the caller's work fails the save as a
        // whole.
        if (onCommit)
            onCommit(false);
        transacao.Commit();
    } catch (const ERegistroAlterado& e) {
        // Posting ended the edit, so the row is reopened and the clerk can go on from what he
        // typed.
        if (altera)
            altera();
        ofereceRecarregar(query, e);
    } catch (...) {
        if (altera)
            altera();
        throw;
    }
    // Reached only after the database commit. Clearing the cache earlier would lose the pending
    // change if the commit failed.
    query.CommitUpdates();
}

void ExcluiRegistroCache(TQuery& query, const std::function<void(bool)>& onCommit)
{
    try {
        TTransactionGuard transacao(*query.Database());
        // The delete first goes to the cache alone; ApplyUpdates sends it to the database.
        query.Delete();
        query.ApplyUpdates();
        if (onCommit)
            onCommit(true);
        transacao.Commit();
    } catch (const ERegistroAlterado& e) {
        // Brings the row back into the dataset before the question is shown, since the database
        // still holds what the other workstation left.
        query.CancelUpdates();
        ofereceRecarregar(query, e);
    } catch (...) {
        query.CancelUpdates();
        throw;
    }
    query.CommitUpdates();
}

void ExecutaSaidaControle(QWidget* form, bool todosControles)
{
    QWidget* focado = QApplication::focusWidget();
    if (!focado || !form->isAncestorOf(focado))
        return;
    auto* edit = qobject_cast<TDBEdit*>(focado);
    if (!edit && !todosControles)
        return;
    if (!edit) {
        focado->clearFocus();
        // Checked after the focus has left, because an exit handler may have disabled or hidden
        // the control.
        if (focado->isEnabled() && focado->isVisible())
            focado->setFocus();
        return;
    }
    // The exit handler is run here once, not again by the focus leaving.
    auto handler = std::move(edit->OnExit);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    edit->OnExit = nullptr;
    // The destructor puts the handler back even when the handler throws; otherwise the edit would
    // lose its exit check for good. It runs when the function ends, so the focus returns after the
    // handler is done.
    struct Reata {
        TDBEdit* edit;
        std::function<void(QObject*)>& handler;
        ~Reata()
        {
            edit->OnExit = std::move(handler);
            if (edit->isEnabled() && edit->isVisible())
                edit->setFocus();
        }
    } reata{edit, handler};
    edit->clearFocus();
    edit->UpdateRecord();  // the focus may not have left on a platform without a window manager
    // Called after UpdateRecord, so the handler finds the typed text already in the record.
    if (handler)
        handler(edit);
}

void CancelaPendente(TQuery* query)
{
    // Drops a row left half edited when the form closed. A null query or one in another state is
    // left untouched.
    if (query && (query->State() == dsEdit || query->State() == dsInsert))
        query->Cancel();
}

QString CampoEntreAspas(const QString& campo)
{
    // Doubles inner quotes so the name stays one SQL identifier: a"b becomes "a""b". Oracle
    // compares quoted names by exact case, so the field name must match the column's.
    QString c = campo;
    c.replace(u'"', QStringLiteral("\"\""));
    return u'"' + c + u'"';
}

void OrdenaPeloTitulo(TQuery& query, const QString& campo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor also when the query fails to open.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    QStringList sql = query.SQL();
    int marcador = -1;
    for (int i = int(sql.size()) - 1; i >= 0; --i)
        if (sql[i].contains(QStringLiteral("/* Clausula ORDER BY */"))) {
            marcador = i;
            break;
        }
    if (marcador > 0)
        sql = sql.mid(0, marcador);
    else
        sql << QStringLiteral("/* Clausula WHERE */");
    sql << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral("ORDER BY ") + CampoEntreAspas(campo);
    query.SetSQL(sql);
    query.Open();
}

namespace {
QAction* itemMenu(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    return a;
}
}  // namespace

TMenusDetalhe CriaMenusDetalhe(QWidget* form, bool geracao5)
{
    TMenusDetalhe m{};
    m.PopupMenu1 = new QMenu(form);
    m.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m.Novo1 = itemMenu(m.PopupMenu1, "Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    m.Grava1 = itemMenu(m.PopupMenu1, "Grava1", QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m.N1 = m.PopupMenu1->addSeparator();
    m.N1->setObjectName(QStringLiteral("N1"));
    m.Sair1 = itemMenu(m.PopupMenu1, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    // Sair1 is left out although it carries Escape: the detail base already turns the dialog's own
    // Escape, through reject, into Sair1Click.
    for (QAction* a : {m.Novo1, m.Grava1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        form->addAction(a);
    }
    m.PopupMenu2 = new QMenu(form);
    m.PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Insert is also the key of Novo1. These items are not added to the form, since two
    // window-wide actions on one key would be ambiguous to Qt and neither would fire.
    m.Adiciona1 = itemMenu(m.PopupMenu2, "Adiciona1", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    m.Modifica1 = itemMenu(m.PopupMenu2, "Modifica1", QStringLiteral("&Modifica"),
                           geracao5 ? QKeySequence(Qt::Key_Return) : QKeySequence(Qt::ALT | Qt::Key_Return));
    m.Exclui1 = itemMenu(m.PopupMenu2, "Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    return m;
}

// Only the Portuguese hints vary by form; dicas gives them in the order new, save, exit, and
// value() yields an empty text for a missing entry.
void RegistraTextosDetalhe(TsiLang* siLang, const QStringList& dicas)
{
    const QStringList novo{QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New")};
    const QStringList grava{QStringLiteral("&Grava"), QStringLiteral("&Graba"), QStringLiteral("&Save")};
    const QStringList sair{QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("&Exit")};
    for (const char* nome : {"B_Novo", "Novo1"})
        siLang->AddCaption(QString::fromLatin1(nome), novo);
    for (const char* nome : {"B_Grava", "Grava1"})
        siLang->AddCaption(QString::fromLatin1(nome), grava);
    for (const char* nome : {"B_Sair", "Sair1"})
        siLang->AddCaption(QString::fromLatin1(nome), sair);
    siLang->AddHint(QStringLiteral("B_Novo"), {dicas.value(0), QStringLiteral("Grabar e insertar un registro"),
                                               QStringLiteral("Save and insert a record")});
    siLang->AddHint(QStringLiteral("B_Grava"), {dicas.value(1), QStringLiteral("Grabar y cerrar la pantalla"),
                                                QStringLiteral("Save and close the screen")});
    siLang->AddHint(QStringLiteral("B_Sair"), {dicas.value(2), QStringLiteral("Cerrar la ventana"), QStringLiteral("Close the window")});
    // IDS_0 is asked before a delete, IDS_1 on closing with unsaved changes; the detail base looks
    // both up by these keys.
    siLang->AddString(QStringLiteral("IDS_0"), {QStringLiteral("Deseja excluir registro?"), QStringLiteral("Desea borrar el registro?"),
                                                QStringLiteral("Do you delete record?")});
    siLang->AddString(QStringLiteral("IDS_1"), {QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                                QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?")});
    // Comes last so that the texts registered above are included.
    siLang->Translate();
}
