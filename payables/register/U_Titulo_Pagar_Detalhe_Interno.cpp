// The small pieces the payable detail and its tabs share: the builders of their controls, the
// search of a field (F3) and its exit, the statements more than one of them reads.
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"

#include "framework/DBEdit.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBGrid.h"
#include "payables/register/ControlesDependentesPagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

// Returns at most two entries, and an empty list when there are no such payments. Payments in the
// codes 2, 2 and 5 give "2" and "2"; the 5 is not read. A payment with a null currency is left
// out, as SQL's comparison with null is not true. CONFIG_KORVU is taken without a join condition,
// so the result relies on it holding one row.
QStringList MoedasPagamentoEstrangeiras(const QVariant& chave)
{
    QStringList moedas;
    TQuery q;
    // NVL keeps the comparison usable when no national currency is set: against a null every
    // payment would drop out, against -1 the payments with any other code stay.
    q.SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT P.MOEDA_PAGAMENTO FROM KORVU_FIN.PAGAMENTO_TITULO P, KORVU.CONFIG_KORVU C"
        " WHERE P.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND P.MOEDA_PAGAMENTO <> NVL(C.MOEDA_NACIONAL, -1)"
        " ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO, P.SEQUENCIAL_PAGAMENTO_TITULO"));
    q.ParamByName(QStringLiteral("CHAVE")).Value = chave;
    // The size is tested before each further row is taken, so reading stops at the second entry.
    for (q.Open(); !q.Eof() && moedas.size() < 2; q.Next())
        moedas << q.FieldByName(QStringLiteral("MOEDA_PAGAMENTO")).AsString();
    return moedas;
}

// The user is the one of the database session, compared without regard to case. The inner join
// also drops a local that has no row in EMPRESA. If several rows match, the first one read is
// used.
QVariant LocalCobrancaPagar(const QVariant& empresa, QString* razaoSocial)
{
    TQuery q;
    q.SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL FROM KORVU_FIN.PARAMETRO_LOCAL_COBRANCA P"
        "  JOIN KORVU_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA AND UPPER(P.USUARIO) = UPPER(USER)"));
    q.ParamByName(QStringLiteral("EMPRESA")).Value = empresa;
    q.Open();
    // The caller's razaoSocial is left untouched here, so it must not be read as an answer when
    // the code comes back null.
    if (q.IsEmpty())
        return {};
    if (razaoSocial)
        *razaoSocial = q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    return q.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).Value();
}

TDBEdit* editDetPagar(QWidget* pai, const char* nome, int largura) { return dependentes_pagar::Edit(pai, nome, largura); }

QToolButton* buscaDetPagar(QWidget* pai, const char* nome) { return dependentes_pagar::Busca(pai, nome); }

QToolButton* botaoDetPagar(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(legenda);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The dependent rows' text label, in bold.
QLabel* textoDetPagar(QWidget* pai, const char* nome, int largura)
{
    QLabel* l = dependentes_pagar::Texto(pai, nome, largura);
    // This replaces the label's whole style sheet, so any further style has to go into this same
    // text.
    l->setStyleSheet(QStringLiteral("color: #00306e; font-weight: bold;"));
    return l;
}

// Hands back two things: the frame through the reference, for showing and hiding, and its row, for
// adding controls. The caller still has to place the frame in a layout.
QHBoxLayout* painelDetPagar(QWidget* pai, QFrame*& painel, const char* nome)
{
    painel = new QFrame(pai);
    painel->setObjectName(QString::fromLatin1(nome));
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);
    return linha;
}

QLineEdit* codigoLivreDetPagar(QWidget* pai, const char* nome, int largura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

// A row created here has no parent, so the caller must add it to a layout or widget that will own
// it.
QHBoxLayout* linhaDetPagar(std::initializer_list<QWidget*> controles, QHBoxLayout* linha)
{
    if (!linha)
        linha = new QHBoxLayout;
    for (QWidget* w : controles)
        linha->addWidget(w, w == *(controles.end() - 1) ? 1 : 0);
    return linha;
}

QHBoxLayout* linhaEsquerdaDetPagar(std::initializer_list<QWidget*> controles)
{
    auto* linha = new QHBoxLayout;
    for (QWidget* w : controles)
        linha->addWidget(w);
    linha->addStretch(1);
    return linha;
}

// The buddy lets a mnemonic in the text, such as "&Valor", move the focus to the field. Both the
// field and the name may be null.
QLabel* rotuloDetPagar(QWidget* pai, const QString& texto, QWidget* campo, const char* nome)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    if (campo)
        l->setBuddy(campo);
    return l;
}

TDBGrid* gradeDetPagar(QWidget* pai, const char* nome, TQuery* consulta, const QStringList& colunas)
{
    auto* g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSet(consulta);
    // An empty list leaves the grid's columns as the model sets them, for a caller that defines
    // them later.
    if (!colunas.isEmpty())
        g->Model()->SetColumns(colunas);
    return g;
}

TQuery* consultaDetPagar(QObject* dono, const char* nome, const QString& sql)
{
    auto* q = new TQuery(dono);
    q->setObjectName(QString::fromLatin1(nome));
    // A query may be created without a statement; abreConsultaDetPagar then leaves it closed until
    // one is set.
    if (!sql.isEmpty())
        q->SetSQLText(sql);
    return q;
}

// A null or closed query counts as not being edited, so callers need no test of their own before
// asking.
bool editandoDetPagar(const TQuery* q) { return q && q->Active() && (q->State() == dsEdit || q->State() == dsInsert); }

void voltaFocoDetPagar(QWidget* campo)
{
    // Queued, because setting the focus inside an exit handler would be undone by the focus change
    // still in progress. The field is the call's context, so the call is dropped if the field is
    // destroyed first. Enabled and visible are tested when the call runs, as they may change in
    // between.
    QMetaObject::invokeMethod(campo, [campo] {
        if (campo->isEnabled() && campo->isVisible())
            campo->setFocus();
    }, Qt::QueuedConnection);
}

void fundoDetPagar(QWidget* w, TCorControlePagar cor)
{
    // An empty palette removes the field's own colours, so it takes the inherited ones again.
    if (cor == ccPadrao) {
        w->setPalette(QPalette());
        return;
    }
    QPalette p = w->palette();
    // White and the menu's window colour have their own cases; every other value falls to the
    // button colour, including one added to the enum later.
    const QColor c = cor == ccBranco ? QColor(Qt::white)
                     : cor == ccMenu ? QApplication::palette("QMenu").color(QPalette::Window)
                                     : QApplication::palette().color(QPalette::Button);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// A search dialog's choice written into the row (put into edit for it).
void gravaCampoDetPagar(TQuery* t, const char* campo, const QVariant& valor)
{
    // A row already in edit or insert is written as it stands. The query must not be null here:
    // the test above would answer false for it and Edit would then be called on it.
    if (!editandoDetPagar(t))
        t->Edit();
    t->FieldByName(QString::fromLatin1(campo)).SetValue(valor);
}

void pesquisaGlobalDetPagar(TDBEdit* edit, TQuery* t, const char* campo, bool porPalavra, const QString& sql, const std::function<void()>& saida)
{
    edit->setFocus();
    // The search dialog is shared, so the query left by its last use is closed before it gets the
    // new statement.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(sql);
    const QVariant codigo = EscolheNaPesquisa(2, porPalavra);
    // A null code means nothing was chosen: the row is not put into edit, the text stays and the
    // exit does not run.
    if (codigo.isNull())
        return;
    gravaCampoDetPagar(t, campo, codigo);
    // The edit is refreshed before the exit runs, so the handler finds the new code in both the
    // row and the edit. The handler is called without a test and must not be empty, unlike in
    // pesquisaColunasDetPagar.
    edit->DataToText();
    saida();
}

void pesquisaColunasDetPagar(TDBEdit* edit, TQuery* t, const char* campo, const QString& sql, int coluna, int campoInicial, int operador,
                             const std::function<void()>& saida)
{
    edit->setFocus();
    const QVariant codigo = F_PesquisaGlobal5->Open(sql, coluna, campoInicial, operador, pgWordSearch);
    if (codigo.isNull())
        return;
    gravaCampoDetPagar(t, campo, codigo);
    edit->DataToText();
    if (saida)
        saida();
}

// F3 in a field runs its search (only while the button is enabled, when asked).
void ligaF3DetPagar(QLineEdit* campo, QToolButton* botao, bool soHabilitado)
{
    auto* f3 = new QAction(campo);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    // The shortcut answers only while this very field has the focus, so many fields of one window
    // can each have their own F3 without clashing.
    f3->setShortcutContext(Qt::WidgetShortcut);
    campo->addAction(f3);
    QObject::connect(f3, &QAction::triggered, campo, [botao, soHabilitado] {
        // Going through the button's click runs whatever is connected to it, so F3 and the mouse
        // do the same. The button must live as long as the field.
        if (!soHabilitado || botao->isEnabled())
            botao->click();
    });
}


// The page comes back both in the reference, for the caller to keep, and as the result, to be used
// as parent for its controls.
QWidget* abaDetPagar(QTabWidget* paginas, QWidget*& aba, const char* nome, const QString& legenda)
{
    aba = new QWidget(paginas);
    aba->setObjectName(QString::fromLatin1(nome));
    paginas->addTab(aba, legenda);
    return aba;
}

void abreConsultaDetPagar(TQuery* q, const QList<QPair<QString, QVariant>>& parametros)
{
    q->Close();
    if (q->SQLText().trimmed().isEmpty())
        return;  // a tab whose query comes later
    for (const auto& [nome, valor] : parametros)
        if (TParam* p = q->Params.FindParam(nome))
            p->Value = valor;
    q->Open();
}

void ligaSaidaDetPagar(TF_Titulo_Pagar_Detalhe& detalhe, TDBEdit* edit, const std::function<void()>& saida)
{
    // This takes the place of any exit handler the edit had. The detail is held by reference and
    // must outlive the edit.
    edit->OnExit = [&detalhe, saida](QObject*) {
        saida();
        detalhe.AtualizaRotulos();
    };
}

void ligaBuscaDetPagar(TF_Titulo_Pagar_Detalhe& detalhe, QObject* contexto, QToolButton* botao, QLineEdit* campo, bool soHabilitado,
                       const std::function<void()>& clique)
{
    // The connection ends when contexto is destroyed, so it should be the object whose members the
    // search uses. The labels are refreshed after the search returns, when the row already holds
    // the choice.
    QObject::connect(botao, &QToolButton::clicked, contexto, Guarded([&detalhe, clique] {
        clique();
        detalhe.AtualizaRotulos();
    }));
    ligaF3DetPagar(campo, botao, soHabilitado);
}

void ajustaAoAbrirDetPagar(TQuery* q, TDBGrid* grade, int largura)
{
    const TDataSet::TDataSetNotify antes = q->AfterOpen;
    // The earlier handler is copied and runs first, so the widths are fitted to what it left. Each
    // call adds a layer, and a handler assigned directly afterwards drops them all, so this comes
    // after such assignments.
    q->AfterOpen = [grade, antes, largura](TDataSet* ds) {
        if (antes)
            antes(ds);
        grade->AjustaColunas(largura);
    };
}

void dependenteGravadoDetPagar(TQuery* q, const QString& sql, const char* nomeUpdate, void (*monta)(TUpdateSQL&))
{
    q->Close();
    q->SetSQLText(sql);
    // The query owns the update object, which goes with it. A second call would add another one
    // while the first stays until the query is destroyed, so this is done once per query.
    auto* update = new TUpdateSQL(q);
    update->setObjectName(QString::fromLatin1(nomeUpdate));
    monta(*update);
    q->UpdateObject = update;
    // The list is left closed; reabreDependentePagar can open it for a title.
    q->CachedUpdates = true;
}

void reabreDependentePagar(TQuery* q, const QString& parametro, const QVariant& chave)
{
    q->Close();
    // The parameter is taken by name with no test, so the statement must have it, unlike in
    // abreConsultaDetPagar. The query is closed first so that the opening reads with the new key.
    q->ParamByName(parametro).Value = chave;
    q->Open();
}

// Gives null when the dialog does not exist or is of another class, so the caller must test the
// result before using it.
TF_Titulo_Pagar_Detalhe_Custo* dialogoCustoPagar() { return qobject_cast<TF_Titulo_Pagar_Detalhe_Custo*>(F_Titulo_Pagar_Detalhe_Custo.data()); }

TF_Titulo_Pagar_Detalhe_Ocorrencia* dialogoOcorrenciaPagar()
{
    return qobject_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia*>(F_Titulo_Pagar_Detalhe_Ocorrencia.data());
}

TF_Titulo_Pagar_Detalhe_Anexos* dialogoAnexosPagar() { return qobject_cast<TF_Titulo_Pagar_Detalhe_Anexos*>(F_Titulo_Pagar_Detalhe_Anexos.data()); }

// The rule is moved in and called at each drawing of a cell, so it should be quick and whatever it
// captures must outlive the grid.
TEstiloGradePagar::TEstiloGradePagar(TDBGrid* grade, TRegra regra) : QStyledItemDelegate(grade), grade_(grade), regra_(std::move(regra)) {}

void TEstiloGradePagar::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    TDataSet* ds = grade_->DataSet();
    // A view can still ask for a row while its query is closed or has fewer rows; the rule is then
    // not called.
    if (!ds || !ds->Active() || indice.row() >= ds->RecordCount())
        return;
    // A selected row counts as such for the rule only while the grid has the focus. Selected
    // without focus, it gets the pale highlight and the rule's colour for an unselected row.
    const bool selecionada = (opcao->state & QStyle::State_Selected) && grade_->hasFocus();
    // A row selected while the focus is elsewhere stays readable in its colour.
    if ((opcao->state & QStyle::State_Selected) && !selecionada)
        opcao->palette.setColor(QPalette::Highlight, QColor(214, 228, 246));
    const TEstiloLinhaPagar e = regra_(indice.row(), selecionada);
    opcao->palette.setColor(QPalette::Text, e.Cor);
    opcao->palette.setColor(QPalette::HighlightedText, e.Cor);
    opcao->font.setBold(e.Negrito);
}
