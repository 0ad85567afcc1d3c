/*
 * Runs a search dialog over a SELECT given by the caller and returns one column of the chosen row.
 * Executa wraps the SELECT, opens it, fills the lists and shows the dialog; BuscaClick and
 * DBGrid1TitleClick then rewrite the query's lines around the two markers, and AbreQuery binds and
 * opens the result each time. The query text itself is the state they share: the filter lives
 * between the markers and the sort after the second. Derived dialogs supply the operators and the
 * first focus, and can step in through the hooks.
 */
#include "framework/C_PesquisaColunas.h"

#include "framework/DBGrid.h"
#include "framework/FormLook.h"
#include "framework/ShowModal.h"
#include "platform/i18n/TsiLang.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/PadraoLike.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace {

// Both markers are looked up as whole entries of the line list, so each must stay alone on its
// line. To the database they are plain comments.
const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString kMarcaOrder = QStringLiteral("/* Clausula ORDER BY */");

// Accepts the main Return key and the keypad's Enter alike.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TPesquisaColunas::TPesquisaColunas(QWidget* parent, const QString& nomeBotaoBusca, const QString& legendaBotaoBusca)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pesquisa"));
    resize(600, 420);
    Query = new TQuery(this);
    Query->setObjectName(QStringLiteral("Query"));

    auto* layout = new QVBoxLayout(this);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QVBoxLayout(Panel1);
    auto* line1 = new QHBoxLayout;
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Busca = new QToolButton(Panel1);
    B_Busca->setObjectName(nomeBotaoBusca);
    B_Busca->setText(legendaBotaoBusca);
    line1->addWidget(ComboBox1);
    line1->addWidget(ComboBox2);
    line1->addWidget(Word_Search, 1);
    line1->addWidget(B_Busca);
    panel->addLayout(line1);
    auto* line2 = new QHBoxLayout;
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    line2->addWidget(RadioMaiuscula);
    line2->addWidget(RadioMinuscula);
    line2->addWidget(RadioIdentico);
    line2->addStretch(1);
    panel->addLayout(line2);
    layout->addWidget(Panel1);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(Query);
    layout->addWidget(DBGrid1, 1);

    auto* buttons = new QToolBar(this);
    buttons->setObjectName(QStringLiteral("ToolBar1"));
    B_OK = CriaBotao(buttons, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = CriaBotao(buttons, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    layout->addWidget(buttons);

    Pesquisar1 = new QAction(legendaBotaoBusca, this);
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    // The action sits in no menu or tool bar, so the dialog itself must hold it for F3 to work.
    addAction(Pesquisar1);

    connect(B_Busca, &QToolButton::clicked, this, Guarded([this] { BuscaClick(); }));
    // F3 searches as the button does, and does nothing while the button is disabled.
    connect(Pesquisar1, &QAction::triggered, this, Guarded([this] {
        if (B_Busca->isEnabled())
            BuscaClick();
    }));
    connect(B_OK, &QToolButton::clicked, this, Guarded([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, Guarded([this] { B_CancelaClick(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this] { B_OKClick(); }));
    connect(DBGrid1, &TDBGrid::TitleClick, this, Guarded([this](int column) { DBGrid1TitleClick(column); }));
    // Enter is caught on these widgets alone; on the buttons it keeps its usual meaning.
    for (QWidget* w : {static_cast<QWidget*>(Word_Search), static_cast<QWidget*>(ComboBox1),
                       static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(RadioMaiuscula),
                       static_cast<QWidget*>(RadioMinuscula), static_cast<QWidget*>(RadioIdentico),
                       static_cast<QWidget*>(DBGrid1)})
        w->installEventFilter(this);

    // The operators stay in Portuguese: the search reads them back by their text.
    const bool localiza = nomeBotaoBusca == QStringLiteral("B_Localiza");
    const QStringList busca = localiza ? QStringList{QStringLiteral("&Localizar"), QStringLiteral("&Localizar"), QStringLiteral("&Find")} : QStringList{QStringLiteral("&Pesquisar"), QStringLiteral("&Buscar"), QStringLiteral("&Search")};
    auto* siLang = new TsiLang(this);
    siLang->setObjectName(QStringLiteral("siLang_PesquisaColunas"));
    siLang->AddCaption(QString(), {QStringLiteral("Pesquisa"), QStringLiteral("Búsqueda"), QStringLiteral("Search")});
    siLang->AddCaption(nomeBotaoBusca, busca);
    siLang->AddCaption(QStringLiteral("Pesquisar1"), busca);
    siLang->AddCaption(QStringLiteral("RadioMaiuscula"), {QStringLiteral("&Maiúsculas"), QStringLiteral("&Mayúsculas"), QStringLiteral("&Upper case")});
    siLang->AddCaption(QStringLiteral("RadioMinuscula"), {QStringLiteral("Mi&núsculas"), QStringLiteral("Mi&núsculas"), QStringLiteral("&Lower case")});
    siLang->AddCaption(QStringLiteral("RadioIdentico"), {QStringLiteral("&Idêntico"), QStringLiteral("&Idéntico"), QStringLiteral("E&xact")});
    siLang->AddCaption(QStringLiteral("B_OK"), {QStringLiteral("&OK"), QStringLiteral("&OK"), QStringLiteral("&OK")});
    siLang->AddCaption(QStringLiteral("B_Cancela"), {QStringLiteral("&Cancela"), QStringLiteral("&Cancela"), QStringLiteral("&Cancel")});
}

TPesquisaColunas::~TPesquisaColunas() = default;

// The typed value never enters the text: it leaves through Parametro, and the comparison names the
// parameter instead. For "<=" and " 10 " the operator is kept and Parametro becomes "10"; an
// operator found in neither group gives "=" with the same value.
QString TPesquisaColunas::Predicado(const QString& Operador, const QString& Valor, QVariant& Parametro)
{
    const QString v = Valor.trimmed();
    if (PadraoLike::EhOperador(Operador)) {
        Parametro = PadraoLike::Valor(Operador, v);
        return PadraoLike::Comparacao(QStringLiteral("LIKE"), NomeParametro());
    }
    static const QStringList comparisons{QStringLiteral("="),  QStringLiteral("<"), QStringLiteral("<="),
                                         QStringLiteral(">"),  QStringLiteral(">="), QStringLiteral("<>")};
    // Only the operators of the list reach the text; anything else compares for equality.
    Parametro = v;
    return PadraoLike::Comparacao(comparisons.contains(Operador) ? Operador : QStringLiteral("="), NomeParametro());
}

// ResultField, DefaultField and DefaultOperator count from 1. The query is open before the dialog
// shows, and an exception while opening it leaves this method without showing anything.
QVariant TPesquisaColunas::Executa(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField)
{
    // Its destructor empties Parametros on every way out, an exception included, so values of one
    // search cannot reach the next.
    struct TEsqueceParametros {
        QList<QPair<QString, QVariant>>& parametros;
        ~TEsqueceParametros() { parametros.clear(); }
    } esquece{Parametros};
    resultField_ = ResultField;
    Query->Close();
    QStringList text{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kMarcaWhere, kMarcaOrder};
    // The quotes make the name exact in case, so OrderField must be written as the column is named
    // in the result.
    if (!OrderField.trimmed().isEmpty())
        text << QStringLiteral("ORDER BY \"") + OrderField.trimmed() + u'"';
    Query->SetSQL(text);
    // Comes before the lists are filled, because the column names are read from the opened query.
    AbreQuery();

    const bool search = Style == pgWordSearch;
    B_Busca->setVisible(search);
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search) {
        ComboBox1->clear();
        ComboBox1->addItems(Query->FieldNames());
        // Turns the position into an index and keeps it within the list: with five columns, 3
        // selects index 2, 0 selects index 0 and 9 selects index 4.
        ComboBox1->setCurrentIndex(qBound(0, DefaultField - 1, ComboBox1->count() - 1));
        ComboBox2->clear();
        ComboBox2->addItems(Operadores());
        ComboBox2->setCurrentIndex(qBound(0, DefaultOperator - 1, ComboBox2->count() - 1));
        PreparaColunas();
    }
    FocoInicial(Style);

    const int answer = ShowModal(*this);
    QVariant result;
    // Without OK, a row and a column number in range, the result stays null. The value is taken
    // before the query closes.
    if (answer == mrOk && Query->Active() && !Query->IsEmpty() && resultField_ >= 1
        && resultField_ <= Query->FieldCount())
        result = Query->Fields(resultField_ - 1)->Value();
    Query->Close();
    return result;
}

void TPesquisaColunas::AbreQuery()
{
    // Runs at each open, since a search or a title click has just replaced the text. A name the
    // text does not use is skipped.
    for (const auto& [nome, valor] : Parametros)
        if (TParam* p = Query->Params.FindParam(nome))
            p->Value = valor;
    Query->Open();
    DBGrid1->AjustaColunas();
    AposAbrir();
}

// Replaces the former filter instead of adding to it, and leaves the lines from the second marker
// on as they are, so the sort survives a new search.
void TPesquisaColunas::BuscaClick()
{
    QStringList sql = Query->SQL();
    const qsizetype w = sql.indexOf(kMarcaWhere);
    // Sought from the first marker onward, which ensures that the range erased below runs forward.
    qsizetype o = w >= 0 ? sql.indexOf(kMarcaOrder, w) : -1;
    if (w < 0 || o < 0)
        return;
    // With the SELECT as a single entry the first marker is at 3. After an earlier search the
    // WHERE line is at 4 and the second marker at 5: entries 3 and 4 go, and the first marker is
    // put back at 3.
    sql.erase(sql.begin() + w, sql.begin() + o);
    sql.insert(w, kMarcaWhere);

    const QString column = u'"' + ComboBox1->currentText() + u'"';
    QString c = column;
    QString v = Word_Search->text();
    // Column and value are folded the same way, or a match would depend on how the word was typed.
    // With "Idêntico" both stay as they are.
    if (RadioMaiuscula->isChecked()) {
        c = QStringLiteral("Upper(") + column + u')';
        v = v.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        c = QStringLiteral("Lower(") + column + u')';
        v = v.toLower();
    }
    QVariant value;
    const QString comparison = Predicado(ComboBox2->currentText(), v, value);
    // The WHERE line goes right after the first marker and the additional conditions follow it in
    // order, from w + 2, so they must continue that WHERE.
    sql.insert(w + 1, QStringLiteral("WHERE ") + c + u' ' + comparison);
    const QStringList extras = CondicoesAdicionais();
    for (qsizetype i = 0; i < extras.size(); ++i)
        sql.insert(w + 2 + i, extras[i]);

    Query->Close();
    Query->SetSQL(sql);
    // The parameter belongs to the new text, so it is set after SetSQL; AbreQuery then adds the
    // caller's values and opens.
    Query->ParamByName(NomeParametro()).Value = value;
    AbreQuery();
    // Reached only when the query opened without an exception.
    AposPesquisa();
}

void TPesquisaColunas::B_OKClick()
{
    done(mrOk);  // an empty list gives Null
}

void TPesquisaColunas::B_CancelaClick() { done(mrCancel); }

void TPesquisaColunas::DBGrid1TitleClick(int column)
{
    // A column without a field has nothing to sort by, and the click is ignored.
    const QString field = DBGrid1->ColumnFieldName(column);
    if (field.isEmpty())
        return;
    QStringList sql = Query->SQL();
    const qsizetype o = sql.lastIndexOf(kMarcaOrder);
    if (o < 0)
        return;
    // Drops the second marker with any sort after it, then writes both anew, so one sort column is
    // in force at a time. The sort has no direction word, which in SQL means ascending.
    sql.erase(sql.begin() + o, sql.end());
    sql << kMarcaOrder << QStringLiteral("ORDER BY \"") + field + u'"';
    Query->Close();
    Query->SetSQL(sql);
    AbreQuery();
}

// Esc and the window's close button thus take the same path as the cancel button, including a
// derived override of it.
void TPesquisaColunas::reject() { GuardedCall([this] { B_CancelaClick(); }); }

// Enter accepts the row in the grid and starts a search elsewhere. Returning true consumes the
// key, so the widget and the dialog's own Enter handling do not see it; other events pass on.
bool TPesquisaColunas::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnter(event))
        return false;
    if (watched == DBGrid1)
        GuardedCall([this] { B_OKClick(); });
    else if (!Panel1->isHidden())
        GuardedCall([this] {
            // A disabled button blocks the search, but the focus still moves to the grid.
            if (B_Busca->isEnabled())
                BuscaClick();
            // The search runs virtual hooks that may close the dialog, so the focus moves only
            // while it is still showing.
            if (isVisible())
                DBGrid1->setFocus();
        });
    return true;
}
