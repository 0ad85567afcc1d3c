/*
 * Runs a search dialog over a query whose text the caller has set, and hands back one column of
 * the chosen row, with the whole row kept in Results. Callers go through EscolheNaPesquisa, which
 * sets the column and the mode on the shared form and calls Open. In word mode each search binds
 * the typed word to the query's WordSearch parameter; otherwise the query opens as it stands.
 * AlternaOrdemGrid, used here for title clicks, works on any grid over a TQuery by rewriting the
 * end of its text.
 */
#include "framework/C_PesquisaGlobal.h"

#include "framework/DBGrid.h"
#include "framework/ShowModal.h"
#include "platform/i18n/TsiLang.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/PadraoLike.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

// Starts null, and EscolheNaPesquisa uses it without a test, so a form must be assigned before any
// search.
TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    resize(560, 400);
    // The constructor gives it no text: the SELECT must be set before Open is called.
    Query = new TQuery(this);
    Query->setObjectName(QStringLiteral("Query"));

    auto* layout = new QVBoxLayout(this);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QVBoxLayout(Panel1);
    auto* line1 = new QHBoxLayout;
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    line1->addWidget(Word_Search, 1);
    line1->addWidget(B_Pesquisa);
    panel->addLayout(line1);
    auto* line2 = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RB_Conteudo = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RB_Conteudo->setObjectName(QStringLiteral("RB_Conteudo"));
    RB_Iniciado = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RB_Iniciado->setObjectName(QStringLiteral("RB_Iniciado"));
    RB_Finalizado = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RB_Finalizado->setObjectName(QStringLiteral("RB_Finalizado"));
    RB_Conteudo->setChecked(true);
    line2->addWidget(Label1);
    line2->addWidget(RB_Conteudo);
    line2->addWidget(RB_Iniciado);
    line2->addWidget(RB_Finalizado);
    line2->addStretch(1);
    panel->addLayout(line2);
    layout->addWidget(Panel1);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(Query);
    layout->addWidget(DBGrid1, 1);

    auto* buttons = new QToolBar(this);
    buttons->setObjectName(QStringLiteral("ToolBar1"));
    B_OK = new QToolButton(buttons);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_OK->setText(QStringLiteral("&OK"));
    B_Cancela = new QToolButton(buttons);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Cancela->setText(QStringLiteral("&Cancela"));
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancela);
    layout->addWidget(buttons);

    Pesquisar1 = new QAction(QStringLiteral("&Pesquisar"), this);
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    addAction(Pesquisar1);

    connect(B_Pesquisa, &QToolButton::clicked, this, Guarded([this] { B_PesquisaClick(); }));
    // Has no test of the mode here, because Open disables the action when there is no word to
    // search.
    connect(Pesquisar1, &QAction::triggered, this, Guarded([this] { B_PesquisaClick(); }));
    connect(B_OK, &QToolButton::clicked, this, Guarded([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, Guarded([this] { B_CancelaClick(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this] { B_OKClick(); }));
    connect(DBGrid1, &TDBGrid::TitleClick, this, Guarded([this](int column) { DBGrid1TitleClick(column); }));
    for (QWidget* w : {static_cast<QWidget*>(Word_Search), static_cast<QWidget*>(RB_Conteudo),
                       static_cast<QWidget*>(RB_Iniciado), static_cast<QWidget*>(RB_Finalizado),
                       static_cast<QWidget*>(DBGrid1)})
        w->installEventFilter(this);

    auto* siLang = new TsiLang(this);
    siLang->setObjectName(QStringLiteral("siLang_F_PesquisaGlobal"));
    siLang->AddCaption(QString(), {QStringLiteral("Pesquisa"), QStringLiteral("Búsqueda"), QStringLiteral("Search")});
    siLang->AddCaption(QStringLiteral("Label1"), {QStringLiteral("Modo de Pesquisa:"), QStringLiteral("Modo de búsqueda:"), QStringLiteral("Search mode:")});
    siLang->AddCaption(QStringLiteral("RB_Conteudo"), {QStringLiteral("Conteúdo"), QStringLiteral("Contenido"), QStringLiteral("Contains")});
    siLang->AddCaption(QStringLiteral("RB_Iniciado"), {QStringLiteral("Iniciado por"), QStringLiteral("Iniciado por"), QStringLiteral("Starts with")});
    siLang->AddCaption(QStringLiteral("RB_Finalizado"), {QStringLiteral("Finalizado por"), QStringLiteral("Terminado en"), QStringLiteral("Ends with")});
    siLang->AddCaption(QStringLiteral("B_Pesquisa"), {QStringLiteral("&Pesquisar"), QStringLiteral("&Buscar"), QStringLiteral("&Search")});
    siLang->AddCaption(QStringLiteral("Pesquisar1"), {QStringLiteral("&Pesquisar"), QStringLiteral("&Buscar"), QStringLiteral("&Search")});
    siLang->AddCaption(QStringLiteral("B_OK"), {QStringLiteral("&OK"), QStringLiteral("&OK"), QStringLiteral("&OK")});
    siLang->AddCaption(QStringLiteral("B_Cancela"), {QStringLiteral("&Cancela"), QStringLiteral("&Cancela"), QStringLiteral("&Cancel")});
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

// Prepares the form for the current WordSearch and ResultField, shows it modally and writes the
// answer to result, which becomes null unless OK is given on a row.
void TF_PesquisaGlobal::Open(QVariant& result)
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    Query->Close();
    if (WordSearch) {
        Word_Search->setFocus();
        B_PesquisaClick();  // from the empty word: the first list shows every row
    } else {
        // The query opens with its parameters as they are, so the caller must have bound them
        // beforehand.
        Query->Open();
        DBGrid1->AjustaColunas();
        DBGrid1->setFocus();
    }
    const int answer = ShowModal(*this);
    if (answer == mrOk && Query->Active() && !Query->IsEmpty()) {
        // ResultField counts from 1 and is not checked here: 2 reads Fields(1), the second column.
        result = Query->Fields(ResultField - 1)->Value();
        // Refilled only on a choice; after a cancel Results still holds the row chosen before.
        Results.clear();
        for (int i = 0; i < Query->FieldCount(); ++i)
            Results << Query->Fields(i)->Value();
    } else {
        result = QVariant();
    }
    // Comes after the values are copied out, since they are read from the open query.
    Query->Close();
}

// Counts from 1, as ResultField does: index 1 gives the first column. Outside the row, 0 included,
// QList::value answers a null QVariant.
QVariant TF_PesquisaGlobal::GetResults(int index) const { return Results.value(index - 1); }

void TF_PesquisaGlobal::B_PesquisaClick()
{
    // Only the word is put in upper case, so the caller's SELECT must compare it with upper-case
    // text to ignore case.
    const QString word = Word_Search->text().trimmed().toUpper();
    // "Contendo" is also the answer when neither of the other two buttons is checked.
    const QString operador = RB_Iniciado->isChecked()     ? QStringLiteral("Iniciado")
                           : RB_Finalizado->isChecked() ? QStringLiteral("Finalizado")
                                                        : QStringLiteral("Contendo");
    Query->Close();
    // The caller's "LIKE :WordSearch" gets the escape clause its escaped word needs.
    QStringList sql = Query->SQL();
    bool mudou = false;
    for (QString& linha : sql) {
        const QString comEscape = PadraoLike::ComEscape(linha, QStringLiteral("WordSearch"));
        mudou = mudou || comEscape != linha;
        linha = comEscape;
    }
    // The text is set again only if some line changed; otherwise the query keeps its text and
    // parameters.
    if (mudou) {
        // A copy taken before SetSQL, from which the caller's other values are put back by name. A
        // name the new text lacks is skipped.
        const TParams valores = Query->Params;
        Query->SetSQL(sql);
        for (int i = 0; i < valores.Count(); ++i)
            if (TParam* p = Query->Params.FindParam(valores[i].Name))
                p->Value = valores[i].Value;
    }
    // Set after the copied values, or the word of the previous search would overwrite this one.
    // The SELECT must name :WordSearch.
    Query->ParamByName(QStringLiteral("WordSearch")).SetAsString(PadraoLike::Valor(operador, word));
    Query->Open();
    DBGrid1->AjustaColunas();
}

void TF_PesquisaGlobal::B_OKClick()
{
    done(mrOk);  // an empty list gives Null
}

void TF_PesquisaGlobal::B_CancelaClick() { done(mrCancel); }

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) { AlternaOrdemGrid(DBGrid1, column); }

void TF_PesquisaGlobal::reject() { GuardedCall([this] { B_CancelaClick(); }); }

// Filters Enter for the widgets registered in the constructor: in the grid it accepts the row,
// elsewhere it searches when in word mode.
bool TF_PesquisaGlobal::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnter(event))
        return false;
    if (watched == DBGrid1)
        GuardedCall([this] { B_OKClick(); });
    else if (WordSearch)
        GuardedCall([this] {
            B_PesquisaClick();
            // An exception in the search skips this line, so the focus stays where the word was
            // typed.
            DBGrid1->setFocus();
        });
    // Enter is consumed even when it did nothing, which keeps it from the dialog's default
    // handling.
    return true;
}

// Both settings must be in place before Open reads them. The answer is null when the user cancels
// or the list is empty.
QVariant EscolheNaPesquisa(int coluna, bool porPalavra)
{
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = porPalavra;
    QVariant r;
    F_PesquisaGlobal->Open(r);
    return r;
}

QVariant PesquisaPorPalavra(int coluna) { return EscolheNaPesquisa(coluna, true); }

// Splits the query's text into base, condition and order, then joins them again with the clicked
// column as the only order. The first click on a column sorts ascending, the second descending,
// the third ascending again; the direction is read back from the text, so nothing else has to
// remember it.
void AlternaOrdemGrid(TDBGrid* grid, int column)
{
    // A grid over another kind of dataset has no text to rewrite and is left alone.
    auto* query = qobject_cast<TQuery*>(grid->DataSet());
    if (!query)
        return;
    const QString field = grid->ColumnFieldName(column);
    if (field.isEmpty())
        return;
    // Text and parameters are copied first, both to carry the values over and to restore the list
    // if the new text fails.
    const QStringList oldSQL = query->SQL();
    const TParams oldParams = query->Params;
    const QString s = oldSQL.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // The keywords are sought in a lower-case copy, while the pieces are cut from the original so
    // that names and literals keep their case.
    const QString lower = s.toLower();
    const qsizetype w = lower.indexOf(QStringLiteral("where"));
    const qsizetype o = lower.indexOf(QStringLiteral("order by"));

    // The base ends at the where, or at the order by if there is no where, or else is the whole
    // text.
    const QString base = w >= 0 ? s.left(w) : (o >= 0 ? s.left(o) : s);
    QString condition;
    if (w >= 0) {
        // Skips the five letters of "where" and one separator. In "select * from T" followed by a
        // line "where A = 1", the word is at 17 and the condition starts at 23, giving "A = 1"
        // once trimmed.
        const qsizetype start = w + 6;
        condition = (o > w ? s.mid(start, o - start) : s.mid(start)).trimmed();
    }
    QString oldOrder;
    if (o >= 0) {
        // Skips the eight letters of "order by" and one separator; the line break added by the
        // join is then cut, so the rest can be compared exactly.
        oldOrder = s.mid(o + 9);
        if (oldOrder.endsWith(QStringLiteral("\r\n")))
            oldOrder.chop(2);
    }
    const QString quoted = u'"' + field + u'"';
    QString text = base;
    if (!condition.isEmpty())
        text += QStringLiteral(" where ") + condition;
    const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
    // The comment after ASC marks an order written by this function. For NOME, descending is
    // chosen only when the text holds the exact ascending clause for "NOME"; any other order, or
    // none, leads to ascending.
    const QString direction =
        s.contains(QStringLiteral(" order by ") + quoted + asc) ? QStringLiteral(" DESC /* ORDER DESC */") : asc;
    // An old order that is just the quoted field, with no direction, is removed and no new one is
    // written.
    if (oldOrder != quoted)
        text += QStringLiteral(" order by ") + quoted + direction;

    query->Close();
    query->SetSQLText(text);
    // Values return by name, so the condition kept in the new text finds its parameters filled
    // again.
    for (int i = 0; i < oldParams.Count(); ++i)
        if (TParam* p = query->Params.FindParam(oldParams[i].Name))
            p->Value = oldParams[i].Value;
    // When the new text does not open, the user gets the message and the former text, values and
    // rows come back before Abort ends the click.
    try {
        query->Open();
    } catch (const Exception&) {
        MessageDlg(QStringLiteral("Erro no filtro!"), mtError, mbOK);
        query->Close();
        query->SetSQL(oldSQL);
        query->Params = oldParams;
        query->Open();
        Abort();
    }
}
