/*
 * Edits one cost row of a payable title: its value, commitment, cost object, note and accounting
 * history. Searches and typed codes meet in the same exit handlers, which check the code against
 * the database, write the description into the row and refresh the labels. With the unified chart,
 * the account behind the commitment also decides whether the cost object is fixed, free or absent,
 * and Q_ContaContabil holds that account for the later steps. FormShow binds the fields and reads
 * the configuration, so it has to run before the handlers. Saving either leaves the row in the
 * list for the title or writes it through the cache, depending on ModoDevolucao.
 */
#include "payables/register/U_Titulo_Pagar_Detalhe_Custo.h"

#include "framework/C_PesquisaGlobal2.h"
#include "framework/DBEdit.h"
#include "framework/MemoLimitado.h"
#include "payables/register/ControlesDependentesPagar.h"
#include "payables/register/EventosCustoPagar.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

using dependentes_pagar::Codigo;

namespace {

// The commitments a cost row may take: active financial commitments of an expense or a
// non-operating group; in the unified chart those whose account (CONTA = the code) belongs to the
// company, or to the company it is a branch of, and has no child accounts; otherwise those linked
// in the company to a cost object the user may charge. %1 stands for the company.
QString sqlEmpenhosCusto(bool unificado, const QString& empresa)
{
    // The single argument fills both places of %1. The column alias is part of the contract:
    // DBEdit3Exit wraps this text in a count and filters on "Conta Contábil" here, or on "Código
    // Empenho" in the other form, so an alias renamed here must be renamed there too.
    if (unificado)
        return QStringLiteral(
                   "/*PRG #4044*/ SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\""
                   "  FROM KORVU_GER.EMPENHO E JOIN KORVU_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                   "  JOIN KORVU_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO"
                   " WHERE NVL(E.ATIVO, 0) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1 AND G.TIPO IN ('D', 'I')"
                   "   AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN"
                   "        (SELECT FI.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = %1))"
                   "   AND KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0")
            .arg(empresa);
    // The right to charge is tied to the database login (USER), matched to the employee without
    // regard to case. A null ATIVO counts as inactive for commitments.
    return QStringLiteral(
               "/*PRG #4044*/ SELECT DISTINCT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\""
               "  FROM KORVU_GER.EMPENHO E JOIN KORVU_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
               "  JOIN KORVU_GER.EMPENHO_CONTA EC ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO"
               "  JOIN KORVU_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO"
               "  JOIN KORVU_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO"
               " WHERE NVL(E.ATIVO, 0) = 1 AND NVL(E.TIPO_EMPENHO_FINANCEIRO, 0) = 1 AND G.TIPO IN ('D', 'I')"
               "   AND EC.CODIGO_EMPRESA = %1 AND UPPER(F.USERNAME) = UPPER(TRIM(USER))")
        .arg(empresa);
}

// The cost objects the row may take: active objects the user may charge; not unified, those the
// commitment has in the company; unified, when the account allows several, those of the account.
// %1 the company, %2 the commitment, %3 the account found.
QString sqlObjetosCusto(bool unificado, bool daConta, const QString& empresa, const QString& empenho, const QString& conta)
{
    // Unlike commitments, an object with a null ATIVO counts as active. DBEdit2Exit reads this
    // query back through the aliases "Descrição" and "Código", so they have to stay as they are.
    QString sql = QStringLiteral(
        "/*PRG #4044*/ SELECT DISTINCT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\""
        "  FROM KORVU_GER.OBJETO_CUSTO O"
        "  JOIN KORVU_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
        "  JOIN KORVU_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO"
        " WHERE NVL(O.ATIVO, 1) = 1 AND UPPER(F.USERNAME) = UPPER(TRIM(USER))");
    // An empty commitment arrives as the word NULL, and a comparison with NULL is not true in SQL,
    // so the list then comes back empty instead of showing objects of other commitments.
    if (!unificado)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM KORVU_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO"
                              " AND EC.CODIGO_EMPENHO = %2 AND EC.CODIGO_EMPRESA = %1)")
                   .arg(empresa, empenho);
    else if (daConta)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM KORVU_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                              " JOIN KORVU_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL"
                              " WHERE X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND X.CODIGO_CONTA_CONTABIL = %3 AND C.CONTA = %2)")
                   .arg(conta, empenho);
    // With the unified chart and daConta false no further filter is added: the list holds the
    // active objects the user may charge, whatever the account.
    return sql;
}

// A number of the row as it goes into a search text (a whole number, "NULL" when empty): never a
// typed text.
QString literalCusto(const QVariant& codigo)
{
    // A value that is still a string after Codigo is not taken as a number and becomes NULL; a
    // numeric 12 becomes "12". Only digits and a sign can therefore reach the SQL text.
    const QVariant c = Codigo(codigo);
    return c.isNull() || c.typeId() == QMetaType::QString ? QStringLiteral("NULL") : QString::number(c.toLongLong());
}

}  // namespace

// Builds the controls and wires their handlers without touching any data; the binding to MainTable
// waits for FormShow. The widgets belong to their Qt parents, so the destructor has nothing to
// release.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(QWidget* parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    setWindowTitle(QStringLiteral("Distribuição Financeira"));
    using namespace dependentes_pagar;

    auto* g = new QGridLayout(Panel_Client);
    // These two texts are not bound to a field: AtualizaTotais fills DBText13 with the distributed
    // sum and DBText12 with what remains.
    DBText13 = dependentes_pagar::Texto(Panel_Client, "DBText13", 100);
    DBText12 = dependentes_pagar::Texto(Panel_Client, "DBText12", 100);
    auto* totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Distribuído"), Panel_Client));
    totais->addWidget(DBText13);
    totais->addSpacing(24);
    totais->addWidget(new QLabel(QStringLiteral("A Distribuir"), Panel_Client));
    totais->addWidget(DBText12);
    totais->addStretch(1);
    g->addLayout(totais, 0, 0, 1, 4);

    DBEdit1 = Edit(Panel_Client, "DBEdit1", 130);
    auto* rotuloValor = new QLabel(QStringLiteral("&Valor"), Panel_Client);
    // The buddy makes the & in the label work: its shortcut puts the focus in DBEdit1.
    rotuloValor->setBuddy(DBEdit1);
    g->addWidget(rotuloValor, 1, 0);
    g->addWidget(DBEdit1, 1, 1);

    auto* destino = new QGroupBox(QStringLiteral("Destino"), Panel_Client);
    destino->setObjectName(QStringLiteral("GroupBox1"));
    auto* d = new QGridLayout(destino);
    // Kept as a member because FormShow changes the caption to "Conta Contábil" when the chart is
    // unified.
    Label3 = new QLabel(QStringLiteral("Empenho"), destino);
    Label3->setObjectName(QStringLiteral("Label3"));
    DBEdit3 = Edit(destino, "DBEdit3", 110);
    b_empenho = Busca(destino, "b_empenho");
    DBText2 = dependentes_pagar::Texto(destino, "DBText2", 280);
    LinhaBusca(d, 0, Label3, DBEdit3, b_empenho, DBText2);
    auto* rotuloObjeto = new QLabel(QStringLiteral("Objeto Custo"), destino);
    DBEdit2 = Edit(destino, "DBEdit2", 110);
    b_objeto = Busca(destino, "b_objeto");
    DBText1 = dependentes_pagar::Texto(destino, "DBText1", 280);
    LinhaBusca(d, 1, rotuloObjeto, DBEdit2, b_objeto, DBText1);
    // Shows the account that results from commitment and cost object; mostraContaContabil writes
    // it, and FormShow hides it with the unified chart, where the commitment code is itself the
    // account.
    L_Conta_Contabil = new QLabel(destino);
    L_Conta_Contabil->setObjectName(QStringLiteral("L_Conta_Contabil"));
    L_Conta_Contabil->setStyleSheet(QStringLiteral("color: #7a0000;"));
    d->addWidget(L_Conta_Contabil, 2, 1, 1, 3);
    auto* rotuloObs = new QLabel(QStringLiteral("Observaçâo"), destino);
    DBMemo1 = MemoDaColuna(destino, "DBMemo1", QStringLiteral("KORVU_FIN"), QStringLiteral("CUSTO_TITULO_PAGAR"), QStringLiteral("OBSERVACAO"),
                           500);
    rotuloObs->setBuddy(DBMemo1);
    DBMemo1->setMaximumHeight(80);
    d->addWidget(rotuloObs, 3, 0, Qt::AlignTop);
    d->addWidget(DBMemo1, 3, 1, 1, 3);
    // The history label, edit, button and text share one container so that FormShow can show or
    // hide the whole line with a single call.
    Panelhistorico = new QWidget(destino);
    Panelhistorico->setObjectName(QStringLiteral("Panelhistorico"));
    auto* h = new QHBoxLayout(Panelhistorico);
    h->setContentsMargins(0, 0, 0, 0);
    DBEdit4 = Edit(Panelhistorico, "DBEdit4", 110);
    btn_historico = Busca(Panelhistorico, "btn_historico");
    DBText4 = dependentes_pagar::Texto(Panelhistorico, "DBText4", 280);
    auto* rotuloHist = new QLabel(QStringLiteral("Histórico Contábil"), Panelhistorico);
    rotuloHist->setBuddy(DBEdit4);
    h->addWidget(rotuloHist);
    h->addWidget(DBEdit4);
    h->addWidget(btn_historico);
    h->addWidget(DBText4, 1);
    d->addWidget(Panelhistorico, 4, 0, 1, 4);
    d->setColumnStretch(3, 1);
    g->addWidget(destino, 2, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    resize(640, 380);

    // One query object is reused for each lookup. It stays open after verifica_conta_contabil
    // because PossuiObjetoCusto and objetosDoEmpenho read its current row.
    Q_ContaContabil = new TQuery(this);
    Q_ContaContabil->setObjectName(QStringLiteral("Q_ContaContabil"));
    // The grouped join counts the cost objects linked to the account. An account linked to object
    // 7 alone gives a count of 1 and object 7; one linked to 7 and 9 gives 2 and a null object, so
    // that MIN does not pass off 7 as the choice; one without links gives 0 through the left join.
    Q_ContaContabil->SetSQLText(QStringLiteral(
        "/*PRG #4046*/ SELECT E.CODIGO_EMPENHO, NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, NVL(X.QTDE, 0) POSSUI_OBJETO_CUSTO,\n"
        "       CASE WHEN NVL(X.QTDE, 0) = 1 THEN X.OBJETO END CODIGO_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL, C.CONTA, O.DESCRICAO\n"
        "  FROM KORVU_FIS.CONTA_CONTABIL C\n"
        "  JOIN KORVU_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA\n"
        "  LEFT JOIN (SELECT CODIGO_CONTA_CONTABIL, COUNT(*) QTDE, MIN(CODIGO_OBJETO_CUSTO) OBJETO\n"
        "               FROM KORVU_FIS.CONTA_CONTABIL_OBJETO_CUSTO GROUP BY CODIGO_CONTA_CONTABIL) X\n"
        "    ON X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
        "  LEFT JOIN KORVU_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CASE WHEN NVL(X.QTDE, 0) = 1 THEN X.OBJETO END\n"
        " WHERE E.CODIGO_EMPENHO = :codigo_empenho\n"
        "   AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN\n"
        "        (SELECT FI.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :codigo_empresa))"));

    // The clicks go through Guarded because the work they start can end in an exception, such as a
    // refused code or a failed query, and Qt does not support exceptions leaving a slot.
    connect(b_empenho, &QToolButton::clicked, this, Guarded([this] { b_empenhoClick(); }));
    connect(b_objeto, &QToolButton::clicked, this, Guarded([this] { b_objetoClick(); }));
    connect(btn_historico, &QToolButton::clicked, this, Guarded([this] { btn_historicoClick(); }));
    // Leaving a code field runs the same check as choosing from its search, so typed and chosen
    // codes follow one path.
    DBEdit3->OnExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    DBEdit4->OnExit = [this](QObject*) { DBEdit4Exit(); };
    // The value has no check of its own here; leaving it just recomputes the totals.
    DBEdit1->OnExit = [this](QObject*) { AtualizaTotais(); };
    // Lets eventFilter see the keys of the three code fields, for F3.
    for (QWidget* w : {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(DBEdit4)})
        w->installEventFilter(this);
    // FormShow also triggers this signal when it loads the note. Without the carregando_ test,
    // merely opening a row would put it into edit and write the note back.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, Guarded([this] {
        if (carregando_ || !MainTable || !MainTable->Active())
            return;
        // The memo takes no more than the column holds: what is saved is what is shown.
        const QString texto = DBMemo1->toPlainText();
        // An emptied memo is stored as null, not as an empty text.
        gravaCampo("OBSERVACAO", texto.isEmpty() ? QVariant() : QVariant(texto));
    }));
    FirstTabField = DBEdit1;
}

TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo() = default;

// Makes F3 in a code field act as a click on the search button beside it.
bool TF_Titulo_Pagar_Detalhe_Custo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        // DBEdit4 is not tested by name: it is what remains after the other two. A further field
        // given this filter needs its own case, or F3 there would open the history search.
        QToolButton* botao = watched == DBEdit3 ? b_empenho : watched == DBEdit2 ? b_objeto : btn_historico;
        if (botao->isEnabled())
            botao->click();
        // The key is consumed even when the button is disabled, so a locked field does not pass F3
        // on to other handlers.
        return true;
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// The company comes from the title, not from the row. Without a title it is null, and the searches
// then get NULL as the company and match nothing.
QVariant TF_Titulo_Pagar_Detalhe_Custo::empresa() const
{
    return Titulo ? Codigo(Titulo->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()) : QVariant();
}

// Returns the number of cost objects linked to the account, not a yes or no: objetosDoEmpenho
// tells one from several by it. Zero also stands for a lookup that is closed or found no account.
int TF_Titulo_Pagar_Detalhe_Custo::PossuiObjetoCusto() const
{
    if (!Q_ContaContabil->Active() || Q_ContaContabil->IsEmpty())
        return 0;
    return Q_ContaContabil->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).AsInteger();
}

// Writes one field of the row for the handlers and does nothing without an open table.
void TF_Titulo_Pagar_Detalhe_Custo::gravaCampo(const char* campo, const QVariant& valor)
{
    if (!MainTable || !MainTable->Active())
        return;
    // A row being inserted or already in edit keeps its state; one that is just being browsed must
    // enter edit before a field can be set.
    if (!dependentes_pagar::Editando(MainTable))
        MainTable->Edit();
    MainTable->FieldByName(QString::fromLatin1(campo)).SetValue(valor);
}

// Recomputes both totals from the rows in MainTable and the value of the title.
void TF_Titulo_Pagar_Detalhe_Custo::AtualizaTotais()
{
    if (!MainTable || !Titulo)
        return;
    const Currency valor = Titulo->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    const TTotaisCusto t = TotaisCustoPagar(*MainTable, valor);
    DBText13->setText(t.Distribuido.ToBR(2));
    // With no rows yet, the whole title is still to be distributed: a title of 1000.00 shows
    // 1000.00 here.
    DBText12->setText((t.TemLinhas ? t.ADistribuir : valor).ToBR(2));
}

// Copies the descriptions held in the row to the labels, without querying the database, and then
// refreshes the totals. The exit handlers therefore write the description field first and call
// this afterwards.
void TF_Titulo_Pagar_Detalhe_Custo::AtualizaTextos()
{
    if (!MainTable || !MainTable->Active())
        return;
    const auto texto = [this](const char* campo) {
        const TField* f = MainTable->FindField(QString::fromLatin1(campo));
        // A description field that the table does not have gives an empty label instead of an
        // error.
        return f ? f->AsString() : QString();
    };
    DBText2->setText(texto("DESCRICAO_EMPENHO"));
    DBText1->setText(texto("DESCRICAO_OBJETO_CUSTO"));
    DBText4->setText(texto("DESCRICAO_HISTORICO"));
    AtualizaTotais();
}

// Prepares the window for the current row. The order matters: bindings first, then the
// configuration and the locks, and only then DBEdit2Exit, whose path depends on both.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow()
{
    // Stays set while the note is loaded, so that textChanged does not write to the row.
    carregando_ = true;
    for (const auto& [edit, campo] : {std::pair{DBEdit1, "VALOR"}, std::pair{DBEdit3, "CODIGO_EMPENHO"},
                                      std::pair{DBEdit2, "CODIGO_OBJETO_CUSTO"}, std::pair{DBEdit4, "CODIGO_HISTORICO"}})
        edit->SetDataSource(MainTable, QString::fromLatin1(campo));
    AtualizaControlesDados(this);
    DBMemo1->setPlainText(MainTable ? MainTable->FieldByName(QStringLiteral("OBSERVACAO")).AsString() : QString());
    carregando_ = false;
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    // Set after the base class FormShow, so that these states are the ones that hold. With
    // ModoDevolucao no new rows can be started.
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    B_Novo->setEnabled(!ModoDevolucao);
    Novo1->setEnabled(!ModoDevolucao);
    // Has to be read before any lookup below, since it selects which commitment and object queries
    // are built.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // Rows whose ORIGEM is 'A' keep their commitment and cost object: both fields and their
    // searches are disabled. DBEdit2Exit recognises such a row by the disabled DBEdit2.
    const bool livre = MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString() != u"A";
    for (QWidget* w : {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEdit2), static_cast<QWidget*>(b_empenho),
                       static_cast<QWidget*>(b_objeto)})
        w->setEnabled(livre);
    // Clears the read-only state that verifica_conta_contabil may have left from a row shown
    // earlier.
    for (TDBEdit* e : {DBEdit3, DBEdit2})
        e->setReadOnly(false);
    // A new row has no account to show yet; for an existing one DBEdit2Exit checks the object and
    // fills the label.
    if (MainTable->State() == dsInsert)
        L_Conta_Contabil->clear();
    else
        DBEdit2Exit();
    // Restores the fixed, free or absent state of the cost object for the account of a row already
    // in edit, which the reset above has just undone.
    if (MainTable->State() == dsEdit && plano_contas_unificado == 1)
        verifica_conta_contabil(MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    Label3->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    L_Conta_Contabil->setVisible(plano_contas_unificado != 1);
    // Any result other than 1, including a null one, leaves the history line hidden.
    const QVariant visualiza = TQuery::Valor(
        QStringLiteral("SELECT /*PRG #6101*/ h.valor_n visualiza FROM KORVU_FIS.parametro_contabil h WHERE h.nome = 'p$_visualiza_historico_titulo_pagar'"));
    Panelhistorico->setVisible(visualiza.toInt() == 1);
    AtualizaTextos();
}

// Looks up the account of a commitment in the company of the title and applies its rule for the
// cost object. This is more than a lookup: it puts the row into edit and may replace or clear the
// object.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const QVariant& codigoEmpenho)
{
    // Closed first so that Open runs again with the new parameters instead of keeping the rows of
    // the previous commitment.
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName(QStringLiteral("codigo_empenho")).Value = Codigo(codigoEmpenho);
    Q_ContaContabil->ParamByName(QStringLiteral("codigo_empresa")).Value = empresa();
    Q_ContaContabil->Open();
    // The cases below set fields directly, so the row must be in edit by then. It is left in edit
    // even if nothing changes, which is why FormClose also asks whether the record was altered.
    if (!dependentes_pagar::Editando(MainTable))
        MainTable->Edit();
    const bool achou = !Q_ContaContabil->IsEmpty();
    // When no account is found, both inputs of ModoObjetoCusto are zero.
    const int centro = achou ? Q_ContaContabil->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).AsInteger() : 0;
    switch (ModoObjetoCusto(centro, PossuiObjetoCusto())) {
    case moFixo:
        // Code and description come from the same lookup row and are set together, so the label
        // cannot describe another object.
        MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetValue(Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value());
        MainTable->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).SetValue(Q_ContaContabil->FieldByName(QStringLiteral("DESCRICAO")).Value());
        // Read-only rather than disabled: DBEdit2Exit takes a disabled field for a locked row and
        // would skip its check.
        DBEdit2->setReadOnly(true);
        b_objeto->setEnabled(false);
        break;
    case moLivre:
        // A row of ORIGEM 'A' stays locked even if its account leaves the object free.
        if (MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString() != u"A") {
            DBEdit2->setReadOnly(false);
            b_objeto->setEnabled(true);
        }
        break;
    // The object of the previous commitment is removed, code and description alike, as it must not
    // stay on an account that takes none.
    case moSemObjeto:
        MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Clear();
        MainTable->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).Clear();
        DBEdit2->setReadOnly(true);
        b_objeto->setEnabled(false);
        break;
    }
    // The object may have been set in the table behind the edit, so the edit is reloaded from the
    // field.
    DBEdit2->DataToText();
    AtualizaTextos();
}

// Writes the chosen commitment to the row and then runs the exit check on it as if it had been
// typed.
void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick()
{
    DBEdit3->setFocus();
    const QVariant escolhido =
        F_PesquisaGlobal2->Open(sqlEmpenhosCusto(plano_contas_unificado == 1, literalCusto(empresa())), 2, 1, 1, pgWordSearch);
    // A null result means nothing was chosen; the row stays as it was.
    if (escolhido.isNull())
        return;
    gravaCampo("CODIGO_EMPENHO", escolhido);
    // The edit must show the new code before DBEdit3Exit runs, because that handler returns at
    // once when the text is empty.
    DBEdit3->DataToText();
    DBEdit3Exit();
}

// Checks the commitment and writes its description to the row; with the unified chart it also
// applies the account's rule for the cost object.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit()
{
    // An empty field may be left without complaint; B_GravaClick is where a missing commitment is
    // refused.
    if (!DBEdit3->isEnabled() || DBEdit3->text().trimmed().isEmpty() || !MainTable || !MainTable->Active())
        return;
    const QVariant empenho = Codigo(MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    const bool unificado = plano_contas_unificado == 1;
    if (unificado)
        verifica_conta_contabil(empenho);
    // Counts within the very query the search offers, so a typed code passes under the same
    // conditions as a chosen one. The company is a bound parameter here, whereas the search takes
    // it as a literal.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM (%1) X WHERE X.%2 = :EMPENHO")
                            .arg(sqlEmpenhosCusto(unificado, QStringLiteral(":EMPRESA")),
                                 unificado ? QStringLiteral("\"Conta Contábil\"") : QStringLiteral("\"Código Empenho\""));
    // An empty code or one that is not a number is refused before the query runs.
    if (empenho.isNull() || empenho.typeId() == QMetaType::QString ||
        TQuery::Valor(sql, {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa()}}).toInt() == 0) {
        MessageDlg(unificado ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                                              "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                             : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                                              "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"),
                   mtWarning, mbOK);
        // Focus returns to the field, and Abort() ends the handler so that no description is
        // written for a refused code.
        dependentes_pagar::VoltaFoco(DBEdit3);
        Abort();
    }
    const QString descricao = BuscaValor(QStringLiteral("KORVU_GER.Empenho"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"),
                                         QString(), empenho)
                                  .toString();
    // Code 123 with the description "Aluguel" is stored as "(123) Aluguel".
    gravaCampo("DESCRICAO_EMPENHO", QStringLiteral("(") + QString::number(empenho.toLongLong()) + QStringLiteral(") ") + descricao.trimmed());
    AtualizaTextos();
}

// Builds the query of cost objects allowed for a commitment, shared by the search and the check of
// a typed code.
QString TF_Titulo_Pagar_Detalhe_Custo::objetosDoEmpenho(const QVariant& empenho)
{
    const bool unificado = plano_contas_unificado == 1;
    // With the unified chart, asking for this text refreshes Q_ContaContabil and can change the
    // object in the row. It must come first, since the account and the count below are read from
    // that result.
    if (unificado)
        verifica_conta_contabil(empenho);
    const QString conta = Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty()
                              ? literalCusto(Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value())
                              : QStringLiteral("NULL");
    // The account filter is asked for from two linked objects upwards; a count of 0 or 1 passes
    // false.
    return sqlObjetosCusto(unificado, PossuiObjetoCusto() > 1, literalCusto(empresa()), literalCusto(empenho), conta);
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick()
{
    DBEdit2->setFocus();
    const QVariant escolhido =
        F_PesquisaGlobal2->Open(objetosDoEmpenho(MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value()), 2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    gravaCampo("CODIGO_OBJETO_CUSTO", escolhido);
    // As with the commitment, the text is loaded first because DBEdit2Exit ignores an empty edit.
    DBEdit2->DataToText();
    DBEdit2Exit();
}

// Writes "account - description" in the label; an empty account or one that is not found leaves it
// blank.
void TF_Titulo_Pagar_Detalhe_Custo::mostraContaContabil(const QString& conta)
{
    if (conta.isEmpty()) {
        L_Conta_Contabil->clear();
        return;
    }
    // The same account code can exist in several companies; the ordering puts the one of the
    // title's company first.
    const QVariantMap linha = dependentes_pagar::Linha(
        QStringLiteral("/*PRG #4044*/ SELECT C.CONTA, C.DESCRICAO FROM KORVU_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA"
                       " ORDER BY CASE WHEN C.CODIGO_EMPRESA = :EMPRESA THEN 0 ELSE 1 END"),
        {{QStringLiteral("CONTA"), conta}, {QStringLiteral("EMPRESA"), empresa()}});
    L_Conta_Contabil->setText(linha.isEmpty() ? QString()
                                              : linha.value(QStringLiteral("CONTA")).toString() + QStringLiteral(" - ") +
                                                    linha.value(QStringLiteral("DESCRICAO")).toString());
}

// Checks the cost object, writes its description and shows the resulting account. A locked row
// skips the check and only has its account shown.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant empenho = Codigo(MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    const QVariant objeto = Codigo(MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value());
    // The disabled field cannot be corrected by the user, so the account is read straight from the
    // link of commitment, company and object, with no message and no change to the row.
    if (!DBEdit2->isEnabled()) {
        mostraContaContabil(TQuery::Valor(QStringLiteral("/*PRG #4044*/ SELECT CONTA FROM KORVU_GER.EMPENHO_CONTA"
                                                                    " WHERE CODIGO_EMPENHO = :EMPENHO AND CODIGO_EMPRESA = :EMPRESA"
                                                                    "   AND CODIGO_OBJETO_CUSTO = :OBJETO"),
                                                     {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa()},
                                                      {QStringLiteral("OBJETO"), objeto}})
                                .toString());
        return;
    }
    if (DBEdit2->text().trimmed().isEmpty())
        return;
    const bool unificado = plano_contas_unificado == 1;
    // Selects a single column, so the first entry of the result map is the description.
    const QString sql = QStringLiteral("SELECT X.\"Descrição\" FROM (%1) X WHERE X.\"Código\" = :OBJETO").arg(objetosDoEmpenho(empenho));
    // An object that is null or not a number gives an empty map and is refused like one that is
    // not in the list.
    const QVariantMap achado = objeto.isNull() || objeto.typeId() == QMetaType::QString
                                   ? QVariantMap()
                                   : dependentes_pagar::Linha(sql, {{QStringLiteral("OBJETO"), objeto}});
    if (achado.isEmpty()) {
        MessageDlg(unificado ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não "
                                              "estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro de Conta Contábil!")
                             : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não "
                                              "estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!"),
                   mtWarning, mbOK);
        dependentes_pagar::VoltaFoco(DBEdit2);
        Abort();
    }
    // "(code) description", as the row list reads it back and as the commitment is shown.
    const QString descricao =
        QStringLiteral("(") + QString::number(objeto.toLongLong()) + QStringLiteral(") ") + achado.first().toString().trimmed();
    // Written only when it differs, so that passing through the field does not by itself put an
    // unchanged row into edit.
    if (MainTable->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).AsString() != descricao)
        gravaCampo("DESCRICAO_OBJETO_CUSTO", descricao);
    mostraContaContabil(TQuery::Valor(QStringLiteral("SELECT KORVU_FIN.PROCURA_CONTA_EMPENHO(:EMPENHO, :EMPRESA, :OBJETO) FROM DUAL"),
                                                 {{QStringLiteral("EMPENHO"), empenho}, {QStringLiteral("EMPRESA"), empresa()},
                                                  {QStringLiteral("OBJETO"), objeto}})
                            .toString());
    AtualizaTextos();
}

// The select list has the code before the description, the reverse of the other two searches, and
// the column positions given to Open are swapped to match.
void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick()
{
    DBEdit4->setFocus();
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("/*PRG #4044*/ SELECT codigo_historico \"Código\", descricao \"Descrição\" FROM KORVU_FIS.historico ORDER BY descricao"), 1,
        2, 3, pgWordSearch);
    if (escolhido.isNull())
        return;
    gravaCampo("CODIGO_HISTORICO", escolhido);
    gravaCampo("ID_HISTORICO", BuscaValor(QStringLiteral("KORVU_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"), QStringLiteral("CODIGO_HISTORICO"),
                                          QString(), escolhido));
    DBEdit4->DataToText();
    DBEdit4Exit();
}

// Refreshes the history description. Unlike the other two codes, an unknown one is not refused:
// its description simply becomes empty.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant codigo = Codigo(MainTable->FieldByName(QStringLiteral("CODIGO_HISTORICO")).Value());
    const QVariant descricao = codigo.isNull() || codigo.typeId() == QMetaType::QString
                                   ? QVariant()
                                   : BuscaValor(QStringLiteral("KORVU_FIS.HISTORICO"), QStringLiteral("DESCRICAO"),
                                                QStringLiteral("CODIGO_HISTORICO"), QString(), codigo);
    // Compared first, so that leaving the field unchanged does not start an edit.
    if (MainTable->FieldByName(QStringLiteral("DESCRICAO_HISTORICO")).AsString() != descricao.toString())
        gravaCampo("DESCRICAO_HISTORICO", descricao);
    AtualizaTextos();
}

// Saves in one of two ways: normally the row is just posted to the list, while with ModoDevolucao
// it goes through GravaRegistroCache at once.
void TF_Titulo_Pagar_Detalhe_Custo::Grava()
{
    ExecutaOnExit();
    if (!ModoDevolucao) {
        // The row waits in the cost list; the title's save writes it.
        MainTable->CheckBrowseMode();
        return;
    }
    // The callback puts the row back into edit if the table is in browse state, and leaves an
    // empty table alone.
    GravaRegistroCache(*MainTable, nullptr, [this] {
        if (MainTable->State() == dsBrowse && !MainTable->IsEmpty())
            MainTable->Edit();
    });
}

// Refuses a row without a commitment, then saves and closes. Close comes after Grava, so an
// exception while saving leaves the window open with the data in it.
void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick()
{
    ExecutaOnExit();
    // The message appears only when both the field and the text are empty; a code typed but not
    // accepted is left to DBEdit3Exit.
    if (MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO")).IsNull() && DBEdit3->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Cadastre um empenho válido!"), mtInformation, mbOK);
        dependentes_pagar::VoltaFoco(DBEdit3);
        Abort();
    }
    Grava();
    Close(mrOk);
}

// Asks about unsaved changes before the window closes and reports through CanClose whether it may.
void TF_Titulo_Pagar_Detalhe_Custo::FormClose(bool& CanClose)
{
    CanClose = true;
    if (MainTable && MainTable->Active()) {
        // Edit state alone is no proof of a change, since verifica_conta_contabil enters it on a
        // mere lookup; the record must also differ.
        const bool pendente = dependentes_pagar::Editando(MainTable) && RegistroAlterado(MainTable);
        if (ModoDevolucao) {
            // Here changes already posted but still waiting in the cache count as unsaved too,
            // even when no edit is open.
            if (pendente || (MainTable->CachedUpdates && MainTable->UpdatesPending())) {
                if (MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mtConfirmation, mbYes | mbNo) == mrYes) {
                    // Held at false during the save: if Grava throws, the window stays open and
                    // the data is not lost.
                    CanClose = false;
                    Grava();
                    CanClose = true;
                }
            }
        } else if (pendente && !NO_Update) {
            // Only this row is asked about: the rows saved before it wait for the title.
            const int resposta = MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mtConfirmation, mbYesNoCancel);
            if (resposta == mrYes) {
                CanClose = false;
                Grava();
                CanClose = true;
            } else if (resposta == mrNo) {
                // Drops the changes of the current row only; rows already in the list are kept.
                MainTable->Cancel();
            } else {
                CanClose = false;
            }
        }
    }
    // AoFechar is called only when the window really closes, not when the user cancels.
    if (CanClose && AoFechar)
        AoFechar();
}
