/*
 * Drives a browse screen over a query. Showing the form keeps the query's starting text, applies
 * the user's rights to the buttons and opens the data. Filtering and title sorting both work by
 * rewriting the query text and reopening it, and they share the remembered criterion, order and
 * extra condition so that one carries over into the other. Menu items and shortcuts go through the
 * toolbar buttons, whose enabled state therefore governs all three. AtualizaValueFields relies on
 * the starting text, so the form must have been shown first.
 */
#include "framework/C_EntryGrid2.h"

#include "framework/C_DetailGridComum.h"
#include "framework/ControlesDados.h"
#include "framework/C_FiltroGlobal.h"
#include "framework/DBGrid.h"
#include "framework/FormLook.h"
#include "framework/U_Listagem.h"
#include "framework/U_Listagem5.h"
#include "framework/U_Preview.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

QAction* item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

// Restores the cursor in the destructor, so a query that throws while opening does not leave the
// wait cursor on.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// The order list as comma text, an entry holding a blank in double quotes.
QString textoVirgulas(const QStringList& ordem)
{
    QStringList out;
    // A comma inside an entry also forces the quotes, otherwise deVirgulas would split it in two.
    for (const QString& o : ordem)
        out << (o.contains(u' ') || o.contains(u',') ? u'"' + o + u'"' : o);
    return out.join(u',');
}

// Reverse of textoVirgulas: quotes are dropped and only switch comma splitting off and on, so
// NOME,"VALOR desc" gives the two entries NOME and VALOR desc. An empty text gives an empty list,
// and an empty last entry is dropped.
QStringList deVirgulas(const QString& texto)
{
    QStringList out;
    QString atual;
    bool aspas = false;
    for (QChar c : texto) {
        if (c == u'"') {
            aspas = !aspas;
            continue;
        }
        if (c == u',' && !aspas) {
            out << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    if (!atual.isEmpty())
        out << atual;
    return out;
}

// Title sort shared by the list form and the unit routine: cut at the ORDER BY marker or wrap
// the text once, then the marker and the order line.
void ordena(TQuery& q, const QString& campo, const QString& direcao)
{
    // The first sort turns SELECT * FROM T into SELECT * FROM (SELECT * FROM T) X followed by the
    // marker and the order line. The next one finds the marker and cuts there, so the text is
    // wrapped once however often the user clicks.
    QString s = q.SQLText();
    const qsizetype marcador = s.indexOf(QStringLiteral("/* Clausula ORDER BY */"));
    if (marcador >= 0)
        s = s.left(marcador);
    else
        s = QStringLiteral("SELECT * FROM (") + s + QStringLiteral(") X");
    QStringList linhas = s.split(u'\n');
    // When the cut leaves a line break at the end, the split yields an empty last line. Dropping
    // it keeps blank lines from piling up with each sort.
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    linhas << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral("ORDER BY ") + CampoEntreAspas(campo) + direcao;
    q.SetSQL(linhas);
    q.Open();
}

}  // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid2"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = item(PopupMenu1, "Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Altera1 = item(PopupMenu1, "Altera1", QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = item(PopupMenu1, "Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    N1 = PopupMenu1->addSeparator();
    Filtro1 = item(PopupMenu1, "Filtro1", QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = item(PopupMenu1, "Imprime1", QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = PopupMenu1->addSeparator();
    Sair1 = item(PopupMenu1, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    N3 = PopupMenu1->addSeparator();
    Permisses1 = item(PopupMenu1, "Permisses1", QStringLiteral("Permissões"), QKeySequence());
    // The form itself also owns the actions, so their shortcuts work while the pop-up menu is
    // closed. Permisses1 has no shortcut and is left out.
    for (QAction* a : {Novo1, Altera1, Exclui1, Filtro1, Imprime1, Sair1})
        addAction(a);

    B_Novo = CriaBotao(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = CriaBotao(ToolBar1, QStringLiteral("B_Altera"), QStringLiteral("&Altera"), QStringLiteral("Altera o registro corrente"));
    B_Exclui = CriaBotao(ToolBar1, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), QStringLiteral("Exclui o registro corrente"));
    ToolButton5 = ToolBar1->addSeparator();
    B_Filtro = CriaBotao(ToolBar1, QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = CriaBotao(ToolBar1, QStringLiteral("B_Print"), QStringLiteral("&Imprime"), QStringLiteral("Imprime relatório de conferência"));
    // Printing starts disabled, and FormShow copies this state to the menu item, so a screen that
    // offers the listing has to enable the button before that.
    B_Print->setEnabled(false);
    ToolButton6 = ToolBar1->addSeparator();
    B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));

    connect(B_Novo, &QToolButton::clicked, this, Guarded([this] { B_NovoClick(); }));
    connect(B_Altera, &QToolButton::clicked, this, Guarded([this] { B_AlteraClick(); }));
    connect(B_Exclui, &QToolButton::clicked, this, Guarded([this] { B_ExcluiClick(); }));
    connect(B_Filtro, &QToolButton::clicked, this, Guarded([this] { B_FiltroClick(); }));
    connect(B_Print, &QToolButton::clicked, this, Guarded([this] { B_PrintClick(); }));
    connect(B_Sair, &QToolButton::clicked, this, Guarded([this] { B_SairClick(); }));
    const QList<QPair<QAction*, QToolButton*>> pares = {{Novo1, B_Novo},   {Altera1, B_Altera}, {Exclui1, B_Exclui},
                                                        {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
    // The button's state is tested at the moment of the click, so a button disabled after FormShow
    // also stops its menu item and shortcut. The handler then runs through the button's own
    // guarded connection.
    for (const auto& [a, b] : pares)
        connect(a, &QAction::triggered, this, [b] {
            if (b->isEnabled())
                b->click();
        });
    new TKeyPreview(this, [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); });
}

// In a destructor the virtual call reaches this class's FormDestroy, not an override in a derived
// form. The guard keeps a failing Close from throwing out of the destructor.
TF_EntryGrid2::~TF_EntryGrid2()
{
    GuardedCall([this] { FormDestroy(); });
}

void TF_EntryGrid2::FormShow()
{
    // Unless a screen names another query to filter, the filter works on MainTable.
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->SQLText();
    // Lets the window paint before the database work below, while clicks and keys are held back.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const TDireitos d = LeDireitos(NomeDireitos.isEmpty() ? objectName() : NomeDireitos);
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    HabilitaPorDireito(B_Novo, !NO_Insert, QStringLiteral("Seu usuário não tem o direito de incluir registros nesta tela."));
    // A missing update right does not disable the button, it only renames it. Opening the record
    // read-only is up to the derived form, which can test NO_Update.
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    Altera1->setText(B_Altera->text());
    DicaPorDireito(B_Altera, NO_Update,
                   QStringLiteral("Seu usuário não tem o direito de alterar registros nesta tela: eles abrem só para consulta."));
    HabilitaPorDireito(B_Exclui, !NO_Delete, QStringLiteral("Seu usuário não tem o direito de excluir registros nesta tela."));
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
    // Taken at show time because derived forms assign MainTable after this constructor has run.
    mainTableVivo_ = MainTable;
    if (MainTable && !MainTable->Active())
        MainTable->Open();
}

// Uses the guarded pointer, since MainTable itself would dangle if the query was destroyed before
// the form. A form that was never shown has nothing to close here, and a second call does nothing.
void TF_EntryGrid2::FormDestroy()
{
    if (mainTableVivo_)
        mainTableVivo_->Close();
    mainTableVivo_ = nullptr;
}

void TF_EntryGrid2::FormKeyPress(QObject*, QChar& Key) { EnterAsNextControl(this, Key, evNone); }

void TF_EntryGrid2::B_SairClick() { Close(); }

// Common path of the filter dialog and of AplicaFiltro, where oculto is true. The remembered
// values change only when the dialog ends with mrOk and a different text.
void TF_EntryGrid2::Filtra(const QString& condicao, bool oculto)
{
    TQuery* q = MainTableFiltro ? MainTableFiltro : MainTable;
    if (!q)
        return;
    const QString t = q->SQLText();
    TF_FiltroGlobal filtro;
    // The filter starts from the text kept at show time rather than the current one, which may
    // already hold an earlier filter or sort. The current text serves only when none was kept.
    filtro.SQL_MAINTABLE = SQL_INICIAL_Filtro.isEmpty() ? t : SQL_INICIAL_Filtro;
    filtro.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
    filtro.CONDICAO_EXTRA = condicao;
    filtro.SetOrdemSelecionada(deVirgulas(ULTIMO_ORDER_BY_Filtro));
    const QString r = filtro.Filtro(q, oculto);
    // Only an exact repeat of the text is no change: a criterion may differ in the case of a
    // literal alone, and LIKE tells them apart.
    if (filtro.result() != mrOk || r == t)
        return;
    ULTIMO_CRITERIO_Filtro = filtro.MemoWhere->toPlainText();
    ULTIMO_ORDER_BY_Filtro = textoVirgulas(filtro.OrdemSelecionada());
    // Only a condition set by code is remembered. B_FiltroClick hands it back, so a filter the
    // user builds later still carries it.
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = condicao;
    CursorEspera cursor;
    q->Close();
    q->SetSQLText(r);
    // Values are assigned after the new text is in place and before Open, which needs them. A
    // value whose name has no parameter in the query is skipped.
    for (const TParametroFiltro& p : filtro.ParametersValues)
        if (TParam* param = q->Params.FindParam(p.Nome))
            param->Value = ValorComTipo(p);
    q->Open();
}

void TF_EntryGrid2::B_FiltroClick() { Filtra(ULTIMA_CONDICAO_EXTRA, false); }

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) { Filtra(Condicao, true); }

void TF_EntryGrid2::OnCliqueTitulo(TDBGrid* grid, int Column)
{
    auto* q = grid ? qobject_cast<TQuery*>(grid->DataSet()) : nullptr;
    if (!q)
        return;
    CursorEspera cursor;
    const QString campo = grid->ColumnFieldName(Column);
    const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
    const QString desc = QStringLiteral(" DESC /* ORDER DESC */");
    // The direction is read back from the SQL itself. The first click on a column finds no
    // ascending order for it and writes ASC, the second finds that and writes DESC, the third
    // finds only DESC and writes ASC again. Clicking another column starts at ASC, because the
    // field name is part of the searched text.
    const bool jaAsc = q->SQLText().contains(QStringLiteral("ORDER BY ") + CampoEntreAspas(campo) + asc);
    ordena(*q, campo, jaAsc ? desc : asc);
    // Keeps the clicked column for the next filter. The quotes hold a name with a blank or comma
    // together as one entry when deVirgulas reads it.
    if (q == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = CampoEntreAspas(campo);
}

void OrdenaGridPorColuna(TDBGrid* Grid, int Column)
{
    auto* q = Grid ? qobject_cast<TQuery*>(Grid->DataSet()) : nullptr;
    if (!q)
        return;
    CursorEspera cursor;
    const QString campo = Grid->ColumnFieldName(Column);
    // With no direction written, SQL sorts ascending, and repeated clicks give the same order.
    ordena(*q, campo, QString());
    // A query owned by a list form also updates that form's remembered order, but only if it is
    // the query the form filters.
    if (auto* lista = qobject_cast<TF_EntryGrid2*>(q->parent()); lista && lista->MainTableFiltro == q)
        lista->ULTIMO_ORDER_BY_Filtro = CampoEntreAspas(campo);
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica)
{
    if (!MainTable)
        return;
    // A column name cannot be bound as a parameter and is joined into the SQL text, so it is
    // checked first. The key's value is bound.
    VerificaIdentificador(pChaveUnica);
    auto q = std::make_unique<TQuery>();
    q->SetSQL({QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" )"),
               QStringLiteral(" WHERE ") + pChaveUnica + QStringLiteral(" = :pChaveUnica")});
    // The starting text may bring parameters of its own. The key parameter takes the current row's
    // value, and the others are copied by name from MainTable so that the same selection applies.
    for (int i = 0; i < q->Params.Count(); ++i) {
        TParam& p = q->Params[i];
        if (p.Name.compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0)
            p.Value = MainTable->FieldByName(pChaveUnica).Value();
        else if (TParam* original = MainTable->Params.FindParam(p.Name))
            p.Value = original->Value;
    }
    q->Open();
    // The row is gone from the database or no longer matches the starting text, and the list is
    // left as it is.
    if (q->IsEmpty())
        return;
    // The fresh row goes into the cache as it stands in the database: nothing is written,
    // and other rows' pending changes stay pending.
    if (MainTable->UpdatesPending())
        throw Exception(QStringLiteral("Há alterações não gravadas na lista. Grave-as antes de atualizar o registro."));
    MainTable->Edit();
    // Fields are paired by position, so both queries must return their columns in the same order.
    // Calculated and lookup fields are passed over because only fkData fields hold stored values.
    for (int i = 0; i < MainTable->FieldCount() && i < q->FieldCount(); ++i)
        if (MainTable->Fields(i)->FieldKind == fkData)
            MainTable->Fields(i)->SetValue(q->Fields(i)->Value());
    const bool cached = MainTable->CachedUpdates;
    // Cached mode makes Post keep the row in memory instead of writing it, and CommitUpdates then
    // drops the change record so that no later apply sends it. The previous mode is put back
    // afterwards.
    MainTable->CachedUpdates = true;
    MainTable->Post();
    MainTable->CommitUpdates();
    MainTable->CachedUpdates = cached;
}

void TF_EntryGrid2::B_PrintClick()
{
    // Grid has its own report class, while the two newer views share TF_Listagem5. With none of
    // the three set, nothing is printed.
    if (Grid) {
        TF_Listagem listagem;
        listagem.CriaRelatorio(Grid);
        listagem.QRLabel1->Caption = QStringLiteral("Listagem ") + windowTitle();
        TF_Preview preview;
        preview.Execute(&listagem);
        return;
    }
    if (!cxGridTV && !cxGridBandTV)
        return;
    TF_Listagem5 listagem;
    if (cxGridTV)
        listagem.CriaRelatorio(cxGridTV);
    else
        listagem.CriaRelatorio(cxGridBandTV);
    listagem.QRLabel1->Caption = QStringLiteral("Listagem ") + windowTitle();
    TF_Preview preview;
    preview.Execute(&listagem);
}

void TF_EntryGrid2::showEvent(QShowEvent* event)
{
    TF_Global_Form::showEvent(event);
    // Being restored from minimised is a spontaneous show and does not read the rights or the
    // starting text again.
    if (!event->spontaneous())
        GuardedCall([this] { FormShow(); });
}

void TF_EntryGrid2::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->popup(event->globalPos()); }
