// AbaDistribuicaoPagar: see its header.
#include "payables/register/AbaDistribuicaoPagar.h"

#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/U_Preview.h"
#include "payables/register/AbaDistribuicaoPagar.h"
#include "payables/register/AbaDocumentoPagar.h"
#include "payables/register/AbaFavorecidoPagar.h"
#include "payables/register/AbaHistoricoPagamento.h"
#include "payables/register/AbaModalidadePagar.h"
#include "payables/register/AbasDependentesPagar.h"
#include "payables/register/AbasHistoricoPagar.h"
#include "payables/register/AnexosPagar.h"
#include "payables/register/EventosCustoPagar.h"
#include "payables/register/EventosOcorrenciaPagar.h"
#include "payables/register/HistoricoPagar.h"
#include "payables/register/RegrasOcorrenciaPagar.h"
#include "shared/RegrasValoresPagar.h"
#include "payables/register/RelatorioHistoricoPagamento.h"
#include "payables/register/U_GerarParcelasContasPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/register/U_Titulo_Pagar_Ocorrencia.h"
#include "payables/register/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The rows a distribution is copied from: each one's weight and its accounts (commitment, cost
// object), in their order.
struct TRateioLido {
    // The two lists run in parallel: entry i of pesos and entry i of contas come from the same
    // row, and the callers pair them by index.
    QList<Currency> pesos;
    QList<QPair<QVariant, QVariant>> contas;
};

// Runs the query and gathers its rows in the order the statement gives them. The weight column is
// named by the caller: VALOR for an invoice's rows, PERCENTUAL for a table's. With no rows both
// lists stay empty, which the callers test before splitting a value.
TRateioLido leRateio(const QString& sql, const TQuery::TValores& parametros, const char* peso)
{
    TRateioLido r;
    auto q = TQuery::Consulta(sql, parametros);
    for (q->Open(); !q->Eof(); q->Next()) {
        r.pesos << q->FieldByName(QString::fromLatin1(peso)).AsCurrency();
        r.contas << qMakePair(q->FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value(), q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value());
    }
    return r;
}

// A row of the distribution appended to the list and posted (the caller sees to a refused one).
void acrescentaCusto(TQuery& custo, const QPair<QVariant, QVariant>& contas, Currency valor)
{
    // Posting goes through the list's BeforePost unless the caller has taken it off. A refused
    // post leaves the list out of browse state, so both callers cancel the row when they catch the
    // error.
    custo.Append();
    custo.FieldByName(QStringLiteral("CODIGO_EMPENHO")).SetValue(contas.first);
    custo.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetValue(contas.second);
    custo.FieldByName(QStringLiteral("VALOR")).SetAsCurrency(valor);
    custo.Post();
}

}  // namespace

// Creates the tab's queries, controls and layout first, then gives the list its final statement
// and update object, and ties the events last, when the widgets they use exist.
TAbaDistribuicaoPagar::TAbaDistribuicaoPagar(TF_Titulo_Pagar_Detalhe& detalhe) : QObject(&detalhe), F(detalhe)
{
    setObjectName(QStringLiteral("AbaDistribuicaoPagar"));
    F.Q_Custo_Titulo_Pagar = consultaDetPagar(&F, "Q_Custo_Titulo_Pagar", QStringLiteral(
        "/*PRG #4044*/ SELECT C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.VALOR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,"
        " C.OBSERVACAO, C.ID_HISTORICO, C.ORIGEM, '(' || TRIM(TO_CHAR(C.CODIGO_EMPENHO)) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,"
        " CASE WHEN C.CODIGO_OBJETO_CUSTO IS NULL THEN NULL ELSE '(' || TRIM(TO_CHAR(C.CODIGO_OBJETO_CUSTO)) || ')' END DESCRICAO_OBJETO_CUSTO"
        "  FROM KORVU_FIN.CUSTO_TITULO_PAGAR C LEFT JOIN KORVU_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO"
        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY C.CODIGO_OBJETO_CUSTO"));
    // Posts and deletes stay in memory until AplicaCustoTitulo sends them. The handlers below rely
    // on this: they change rows freely, and CancelaCustoTitulo can still drop the lot.
    F.Q_Custo_Titulo_Pagar->CachedUpdates = true;
    // This sum sees just the rows already in the database, and a title without rows yields no
    // record because the join is an inner one. The labels of the tab are filled by AbreTotaisCusto
    // from the list instead.
    F.Q_Total_Custo = consultaDetPagar(&F, "Q_Total_Custo", QStringLiteral(
        "/*PRG #4044*/ SELECT SUM(C.VALOR) VALOR_DISTRIBUIDO, T.VALOR - SUM(C.VALOR) A_DISTRIBUIR FROM KORVU_FIN.CUSTO_TITULO_PAGAR C"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"
        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR GROUP BY T.VALOR"));
    // "Distribuição Financeira"
    abaDetPagar(F.PageControl1, F.TabSheet2, "TabSheet2", QStringLiteral("Distribuição Financeira"));
    F.Q_Custo_Titulo_Pagar->DefineField(QStringLiteral("VALOR"), ftCurrency).DisplayLabel = QStringLiteral("Valor");
    F.Q_Custo_Titulo_Pagar->DefineField(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).DisplayLabel = QStringLiteral("Objeto Custo");
    F.Q_Custo_Titulo_Pagar->DefineField(QStringLiteral("DESCRICAO_EMPENHO")).DisplayLabel = QStringLiteral("Empenho");
    F.DBGrid2 = gradeDetPagar(F.TabSheet2, "DBGrid2", F.Q_Custo_Titulo_Pagar,
                    {QStringLiteral("VALOR"), QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("DESCRICAO_EMPENHO")});
    F.b_adiciona = botaoDetPagar(F.TabSheet2, "b_adiciona", QStringLiteral("A&diciona"));
    F.b_modifica = botaoDetPagar(F.TabSheet2, "b_modifica", QStringLiteral("M&odifica"));
    F.b_exclui = botaoDetPagar(F.TabSheet2, "b_exclui", QStringLiteral("E&xclui"));
    F.DBText10 = textoDetPagar(F.TabSheet2, "DBText10", 90);
    F.DBText11 = textoDetPagar(F.TabSheet2, "DBText11", 90);
    F.DBText12 = textoDetPagar(F.TabSheet2, "DBText12", 90);
    QHBoxLayout* p12 = painelDetPagar(F.TabSheet2, F.Panel12, "Panel12");
    F.Edit2 = codigoLivreDetPagar(F.Panel12, "Edit2", 70);
    F.SpeedButton4 = buscaDetPagar(F.Panel12, "SpeedButton4");
    F.SpeedButton5 = botaoDetPagar(F.Panel12, "SpeedButton5", QStringLiteral("Aplica"));
    F.Label44 = textoDetPagar(F.Panel12, "Label44", 0);
    linhaDetPagar({new QLabel(QStringLiteral("Tabela"), F.Panel12), F.Edit2, F.SpeedButton4, F.SpeedButton5, F.Label44}, p12);
    auto* custo = new QGridLayout(F.TabSheet2);
    auto* botoesCusto = new QVBoxLayout;
    for (QToolButton* b : {F.b_adiciona, F.b_modifica, F.b_exclui})
        botoesCusto->addWidget(b);
    botoesCusto->addStretch(1);
    // Row 0 holds the table panel across both columns, row 1 the grid with its buttons beside it,
    // and row 2 the totals, again across both columns.
    custo->addWidget(F.Panel12, 0, 0, 1, 2);
    custo->addWidget(F.DBGrid2, 1, 0);
    custo->addLayout(botoesCusto, 1, 1);
    auto* totais = new QHBoxLayout;
    for (const auto& [legenda, texto] : {std::pair{"Valor Título", F.DBText10}, std::pair{"Distribuído", F.DBText11}, std::pair{"A Distribuir", F.DBText12}}) {
        totais->addWidget(new QLabel(QString::fromUtf8(legenda), F.TabSheet2));
        totais->addWidget(texto);
    }
    totais->addStretch(1);
    custo->addLayout(totais, 2, 0, 1, 2);


    F.Q_Custo_Titulo_Pagar->Close();
    // From here the list runs with the shared statement in place of the one given at creation. The
    // query is closed before its text is changed.
    F.Q_Custo_Titulo_Pagar->SetSQLText(SqlCustoTituloPagar());
    auto* updCusto = new TUpdateSQL(F.Q_Custo_Titulo_Pagar);
    updCusto->setObjectName(QStringLiteral("Upd_Custo_Titulo_Pagar"));
    MontaUpdateCustoTituloPagar(*updCusto);
    F.Q_Custo_Titulo_Pagar->UpdateObject = updCusto;
    F.Q_Custo_Titulo_Pagar->CachedUpdates = true;
    F.Q_Custo_Titulo_Pagar->DefineField(QStringLiteral("VALOR"), ftCurrency).DisplayFormat = QStringLiteral("##,###,##0.00");
    // The title, the dialog and the plano_contas_unificado setting are handed over as functions,
    // so they are read when an event fires. At this point the dialog may not exist yet and the
    // setting may still change.
    LigaEventosCusto(*F.Q_Custo_Titulo_Pagar, {[this]() -> TDataSet* { return F.MainTable; }, [] { return dialogoCustoPagar(); },
                                              [this] { return F.plano_contas_unificado; }, [this] { AbreTotaisCusto(); }});
    // Assigned after LigaEventosCusto, so this handler stands whatever that call may have set for
    // the same event. The totals follow each change of the current row.
    F.Q_Custo_Titulo_Pagar->AfterScroll = [this](TDataSet*) { AbreTotaisCusto(); };
    // A row posted or deleted changes what the grid must show.
    F.Q_Custo_Titulo_Pagar->AfterPost = [this](TDataSet*) { F.DBGrid2->AjustaColunas(360); };
    connect(F.b_adiciona, &QToolButton::clicked, this, Guarded([this] { b_adicionaClick(); }));
    connect(F.b_modifica, &QToolButton::clicked, this, Guarded([this] { b_modificaClick(); }));
    connect(F.b_exclui, &QToolButton::clicked, this, Guarded([this] { b_excluiClick(); }));
    // A double click takes the same path as the Modify button. It arrives even while that button
    // is disabled, which is why b_modificaClick tests the button's state itself.
    connect(F.DBGrid2, &QAbstractItemView::doubleClicked, this, Guarded([this] { b_modificaClick(); }));
    connect(F.SpeedButton4, &QToolButton::clicked, this, Guarded([this] { SpeedButton4Click(); }));
    connect(F.SpeedButton5, &QToolButton::clicked, this, Guarded([this] { SpeedButton5Click(); }));
    connect(F.Edit2, &QLineEdit::editingFinished, this, Guarded([this] { Edit2Exit(); }));
    ajustaAoAbrirDetPagar(F.Q_Custo_Titulo_Pagar, F.DBGrid2, 360);
}

// Collects what the decision needs about the user, the configuration and the title, and leaves the
// rule itself to RecusaPermissaoDistribuicao. An empty answer means allowed; otherwise the text is
// shown here, so a caller that gets false just returns without a message of its own.
bool TAbaDistribuicaoPagar::VerificaPermissaoDistribuicao(int operacao)
{
    TEntradaPermissaoDistribuicao e;
    e.Operacao = TOperacaoDistribuicao(operacao);
    TQuery q;
    // The user is matched without regard to case, and blanks around the parameter are trimmed: "
    // ana " finds ANA. The stored name is not trimmed.
    q.SetSQLText(QStringLiteral("/*PRG #4050*/ SELECT F.PERMITE_EXCLUIR_DISTRIB_FIN, F.ALTERAR_DISTRIBUICAO FROM KORVU_RH.FUNCIONARIO F"
                                " WHERE UPPER(F.USERNAME) = UPPER(TRIM(:USUARIO))"));
    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco());
    q.Open();
    e.TemFuncionario = !q.IsEmpty();
    // A user without an employee row leaves both permission values unread. TemFuncionario lets the
    // rule tell that case from an employee whose permissions are empty.
    if (e.TemFuncionario) {
        e.PermiteExcluir = q.FieldByName(QStringLiteral("PERMITE_EXCLUIR_DISTRIB_FIN")).Value();
        e.AlterarDistribuicao = q.FieldByName(QStringLiteral("ALTERAR_DISTRIBUICAO")).Value();
    }
    // Just the value 1 turns payment approval on. A missing or non-numeric setting converts to 0
    // and counts as off.
    e.AprovacaoPagamento = LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1;
    e.SituacaoAprovacao = F.MainTable->FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString();
    e.Origem = F.MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString();
    const QString recusa = RecusaPermissaoDistribuicao(e);
    if (recusa.isEmpty())
        return true;
    MessageDlg(recusa, mtInformation, mbOK);
    return false;
}

// Recomputes the three totals from the rows in memory and passes the news on to the dialog. The
// handlers that change the list call it at their end.
void TAbaDistribuicaoPagar::AbreTotaisCusto()
{
    // The scroll event calls this too, so it leaves quietly when the title or the list is not
    // open.
    if (!F.MainTable || !F.MainTable->Active() || !F.Q_Custo_Titulo_Pagar->Active())
        return;
    // The totals of the list as it stands, the rows not yet saved with the title included.
    const Currency valor = F.MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    const TTotaisCusto t = TotaisCustoPagar(*F.Q_Custo_Titulo_Pagar, valor);
    F.DBText10->setText(valor.ToBR(2));
    F.DBText11->setText(t.Distribuido.ToBR(2));
    // With no rows the whole title is still to distribute: a title of 1000 with an empty list
    // shows 1000 here, not zero. With rows the figure comes from TotaisCustoPagar.
    F.DBText12->setText((t.TemLinhas ? t.ADistribuir : valor).ToBR(2));
    // A dialog that has not been created is simply skipped here, whereas PreparaDialogoCusto
    // treats it as an error.
    if (auto* d = dialogoCustoPagar())
        d->AtualizaTotais();
}

// Must run before the dialog is opened. It raises an exception when the dialog does not exist, so
// the callers can use dialogoCustoPagar() afterwards without testing it for null.
void TAbaDistribuicaoPagar::PreparaDialogoCusto()
{
    auto* d = dialogoCustoPagar();
    if (!d)
        throw Exception(QStringLiteral("A janela da Distribuição Financeira não foi criada."));
    d->Titulo = F.MainTable;
    d->ModoDevolucao = F.ModoDevolucao();
}

// Adds a row through the dialog. The permission test stands last in the condition because it
// queries the database and may show a message, which a disabled button should not cause.
void TAbaDistribuicaoPagar::b_adicionaClick()
{
    if (!F.b_adiciona->isEnabled() || !VerificaPermissaoDistribuicao(odAdicionar))
        return;
    TQuery* t = F.MainTable;
    // Compares the value now in the record with the one it had before editing, so a change not yet
    // saved is noticed.
    const bool valorAlterado = t->FieldByName(QStringLiteral("VALOR")).AsCurrency() !=
                               TField::VariantToCurrency(t->FieldByName(QStringLiteral("VALOR")).OldValue());
    // A title merely being browsed, with its value untouched, is only switched to edit mode and
    // the click ends there. The dialog opens on a further click, when the state is no longer
    // dsBrowse.
    if (t->State() == dsBrowse && !valorAlterado) {
        t->Edit();
        return;
    }
    // The title is written first, so that its key and value stand.
    if (t->State() == dsInsert || valorAlterado)
        F.Grava_Titulo_Aberto();
    PreparaDialogoCusto();
    auto* d = dialogoCustoPagar();
    // In goods-return mode the new row is started here and the dialog is pointed at the list.
    // Otherwise NovoRegistro is given the list, with the title already in edit mode.
    if (F.ModoDevolucao()) {
        F.Q_Custo_Titulo_Pagar->Insert();
        d->MainTable = F.Q_Custo_Titulo_Pagar;
        d->ShowModalForm();
    } else {
        if (!editandoDetPagar(t))
            t->Edit();
        d->NovoRegistro(F.Q_Custo_Titulo_Pagar);
    }
    // The new row reaches the database with the title's save, so the title must be left in edit
    // mode. Saving it above, or the goods-return path, may have left it browsing.
    if (!editandoDetPagar(t))
        t->Edit();
    F.AtivaDesativaControle();
    AbreTotaisCusto();
}

// Opens the current row in the dialog. An empty list ends the click without a message, before the
// permissions are queried.
void TAbaDistribuicaoPagar::b_modificaClick()
{
    if (!F.b_modifica->isEnabled() || F.Q_Custo_Titulo_Pagar->IsEmpty() || !VerificaPermissaoDistribuicao(odAlterar))
        return;
    TQuery* t = F.MainTable;
    // A title still being inserted is written before the dialog opens, so that its rows have a
    // saved title to belong to.
    if (t->State() == dsInsert)
        F.Grava_Titulo_Aberto();
    PreparaDialogoCusto();
    auto* d = dialogoCustoPagar();
    alteraDependenteDetPagar(d, F.Q_Custo_Titulo_Pagar, t, F.ModoDevolucao());
    AbreTotaisCusto();
}

// Removes the current row from the list after the permission test and, outside goods-return mode,
// a confirmation.
void TAbaDistribuicaoPagar::b_excluiClick()
{
    if (!F.b_exclui->isEnabled() || F.Q_Custo_Titulo_Pagar->IsEmpty() || !VerificaPermissaoDistribuicao(odExcluir))
        return;
    // The row leaves the list; the database loses it with the title's next save (in goods-return
    // mode with the list's next applied update).
    if (!F.ModoDevolucao() && MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    F.Q_Custo_Titulo_Pagar->Delete();
    // The deletion is cached, so the title is put into edit mode for its next save to carry it.
    if (!editandoDetPagar(F.MainTable))
        F.MainTable->Edit();
    AbreTotaisCusto();
    const Currency valor = F.MainTable->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    // Checked after the row is gone, on the rows that remain. The text is a warning and does not
    // undo the deletion.
    const QString aviso = AvisoFaltaDistribuir(TotaisCustoPagar(*F.Q_Custo_Titulo_Pagar, valor), valor);
    if (!aviso.isEmpty())
        MessageDlg(aviso, mtWarning, mbOK);
}

// Tells whether the list holds work not yet saved: cached changes, or a row still open for editing
// and not posted. A closed list has nothing pending.
bool TAbaDistribuicaoPagar::CustoPendente() const
{
    return F.Q_Custo_Titulo_Pagar->Active() && (F.Q_Custo_Titulo_Pagar->UpdatesPending() || editandoDetPagar(F.Q_Custo_Titulo_Pagar));
}

// First of the two steps of saving: this sends the cached changes, and ConfirmaCustoTitulo then
// forgets them. Until that second step they can still be sent again, should the title's
// transaction fail. A closed list is passed over.
void TAbaDistribuicaoPagar::AplicaCustoTitulo()
{
    if (!F.Q_Custo_Titulo_Pagar->Active())
        return;
    // A step of the title's save (GravaRegistroCache's OnCommit), inside its transaction.
    F.Q_Custo_Titulo_Pagar->CheckBrowseMode();
    F.Q_Custo_Titulo_Pagar->ApplyUpdates();
}

// Clears the cached changes once they are safely in the database, so that the next save does not
// send them again. Called before AplicaCustoTitulo, it would lose them instead.
void TAbaDistribuicaoPagar::ConfirmaCustoTitulo()
{
    if (F.Q_Custo_Titulo_Pagar->Active())
        F.Q_Custo_Titulo_Pagar->CommitUpdates();
}

// Drops everything not yet saved. The row being edited is cancelled first, then the cached posts
// and deletes are undone, which brings deleted rows back to the list.
void TAbaDistribuicaoPagar::CancelaCustoTitulo()
{
    if (!F.Q_Custo_Titulo_Pagar->Active())
        return;
    if (F.Q_Custo_Titulo_Pagar->State() != dsBrowse)
        F.Q_Custo_Titulo_Pagar->Cancel();
    F.Q_Custo_Titulo_Pagar->CancelUpdates();
}

// Replaces the title's distribution with that of its incoming invoice, when GeraCustoDaNota says
// the facts gathered here call for it. Each early return comes before the first deletion and
// leaves the existing rows as they were.
void TAbaDistribuicaoPagar::GeraCustoTituloPagar()
{
    // Taking the focus away from DBEdit7 lets its exit handling run before the title's values are
    // read below. With dbMultaPerc disabled the focus stays where it is.
    if (F.DBEdit7->hasFocus() && F.dbMultaPerc->isEnabled())
        F.dbMultaPerc->setFocus();
    if (!F.MainTable || !F.MainTable->Active() || !F.Q_Custo_Titulo_Pagar->Active())
        return;
    TQuery* t = F.MainTable;
    TGeraCustoNota e;
    const QVariant nota = t->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value();
    // A null invoice number and a zero both count as having no invoice.
    e.TemNota = !nota.isNull() && nota.toLongLong() != 0;
    e.TemLinhas = !F.Q_Custo_Titulo_Pagar->IsEmpty();
    e.ValorAlterado = t->FieldByName(QStringLiteral("VALOR")).AsCurrency() != TField::VariantToCurrency(t->FieldByName(QStringLiteral("VALOR")).OldValue());
    e.Emissao = t->FieldByName(QStringLiteral("DATA_EMISSAO")).AsDate();
    // The setting is cut down to its date, as the issue date it accompanies has no time of day.
    e.DataSistemaCustoNE = TField::VariantToDateTime(LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"))).date();
    if (!GeraCustoDaNota(e))
        return;
    // The invoice's distribution, in proportion to this title's value, replaces the list's rows;
    // they are written with the title (nothing is committed here).
    const TRateioLido nf = leRateio(QStringLiteral("/*PRG #4044*/ SELECT C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.VALOR FROM KORVU_MAT.NOTA_ENTRADA_CUSTO C"
                                                   " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY C.ID_NOTA_ENTRADA_CUSTO"),
                                    {{QStringLiteral("NOTA"), nota}}, "VALOR");
    // An invoice without a distribution of its own must not empty the title's list, so this test
    // stands before the deletions.
    if (nf.pesos.isEmpty())
        return;
    // The invoice's amounts serve as weights: a title of 300 against invoice rows of 600 and 400
    // gets 180 and 120. The shares keep the order of the weights, so partes[i] belongs to
    // nf.contas[i].
    const QList<Currency> partes = RateiaValor(t->FieldByName(QStringLiteral("VALOR")).AsCurrency(), nf.pesos);
    // The invoice's rows are the invoice's business: the row checks of this tab do not apply.
    const TDataSet::TDataSetNotify antes = F.Q_Custo_Titulo_Pagar->BeforePost;
    // Both handlers are kept so that they can be put back after success and after a caught
    // Exception alike. Without that, rows typed later would skip their checks.
    const TDataSet::TDataSetNotify exclusao = F.Q_Custo_Titulo_Pagar->BeforeDelete;
    F.Q_Custo_Titulo_Pagar->BeforePost = nullptr;
    F.Q_Custo_Titulo_Pagar->BeforeDelete = nullptr;
    try {
        // Each deletion shortens the list, so the loop ends when no row is left and needs no
        // movement of its own.
        while (!F.Q_Custo_Titulo_Pagar->IsEmpty())
            F.Q_Custo_Titulo_Pagar->Delete();
        for (int i = 0; i < partes.size(); ++i)
            acrescentaCusto(*F.Q_Custo_Titulo_Pagar, nf.contas[i], partes[i]);
    } catch (const Exception& erro) {
        F.Q_Custo_Titulo_Pagar->BeforePost = antes;
        F.Q_Custo_Titulo_Pagar->BeforeDelete = exclusao;
        // A row whose post failed is still open and has to be cancelled before the list can be
        // used again.
        if (F.Q_Custo_Titulo_Pagar->State() != dsBrowse)
            F.Q_Custo_Titulo_Pagar->Cancel();
        MessageDlg(QStringLiteral("Erro ao atualizar a Distribuição Financeira. (") + erro.Message + u')', mtError, mbOK);
        return;
    }
    F.Q_Custo_Titulo_Pagar->BeforePost = antes;
    F.Q_Custo_Titulo_Pagar->BeforeDelete = exclusao;
    if (!editandoDetPagar(t))
        t->Edit();
    AbreTotaisCusto();
}

// Stops the save of a title whose distribution does not pass ConfereRateioTitulo. It returns
// normally when the check has no objection, and is skipped while AtivaOuDesativa is not set.
void TAbaDistribuicaoPagar::Verifica_Rateio()
{
    if (!F.AtivaOuDesativa || !F.MainTable || !F.MainTable->Active())
        return;
    // The rows as the list holds them: those still waiting for the title's save count.
    const QString recusa = ConfereRateioTitulo(*F.MainTable, *F.Q_Custo_Titulo_Pagar, F.AtivaOuDesativa);
    if (recusa.isEmpty())
        return;
    // The installment form may not exist, hence the test. The reset has to come before Abort,
    // which leaves the method at once.
    if (F_GerarParcelasContasPagar)
        F_GerarParcelasContasPagar->v_new_sequencial = 0;
    // Leaves the title open for correction after the refusal.
    if (!editandoDetPagar(F.MainTable))
        F.MainTable->Edit();
    MessageDlg(recusa, mtError, mbOK);
    // The user has already read the reason, so the save is broken off with the silent exception
    // rather than a second message.
    Abort();
}

// Lets the user pick an apportionment table. A cancelled search returns null and leaves the code
// already typed in place.
void TAbaDistribuicaoPagar::SpeedButton4Click()
{
    const QVariant escolhido = F_PesquisaGlobal5->Open(QStringLiteral("/*PRG #4044*/ SELECT T.ID_TABELA_RATEIO \"Tabela\", T.DESCRICAO \"Descrição\""
                                                                      " FROM KORVU_GER.TABELA_RATEIO T"),
                                                       1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    F.Edit2->setText(escolhido.toString());
    // Setting the text from code does not raise editingFinished, so the description is looked up
    // explicitly.
    Edit2Exit();
}

// Shows the description of the table whose code was typed. Blank or non-numeric text clears the
// label without querying the database.
void TAbaDistribuicaoPagar::Edit2Exit()
{
    bool ok = false;
    const qint64 id = F.Edit2->text().trimmed().toLongLong(&ok);
    F.Label44->setText(ok ? TQuery::Valor(QStringLiteral("/*PRG #4044*/ SELECT DESCRICAO FROM KORVU_GER.TABELA_RATEIO WHERE ID_TABELA_RATEIO = :ID"),
                                             {{QStringLiteral("ID"), id}})
                              .toString()
                        : QString());
}

// Distributes what remains of the title by the chosen table's percentages, adding to the rows
// already there, where GeraCustoTituloPagar replaces them. Text that is not a number ends the
// click silently.
void TAbaDistribuicaoPagar::SpeedButton5Click()
{
    bool ok = false;
    const qint64 id = F.Edit2->text().trimmed().toLongLong(&ok);
    if (!ok)
        return;
    if (!VerificaPermissaoDistribuicao(odAdicionar))
        return;
    TQuery* t = F.MainTable;
    if (t->State() == dsInsert)
        F.Grava_Titulo_Aberto();
    // Refreshes the description, so that the question names the table whose code is in the field
    // now.
    Edit2Exit();
    if (MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + F.Label44->text() + QStringLiteral("?"),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const TRateioLido tabela = leRateio(QStringLiteral("/*PRG #4044*/ SELECT I.CODIGO_EMPENHO, I.CODIGO_OBJETO_CUSTO, I.PERCENTUAL FROM KORVU_GER.TABELA_RATEIO_ITEM I"
                                                       " WHERE I.ID_TABELA_RATEIO = :ID ORDER BY I.ID_TABELA_RATEIO_ITEM"),
                                        {{QStringLiteral("ID"), id}}, "PERCENTUAL");
    // A table without items is reported as an error, unlike an invoice without a distribution,
    // because here the user has asked for the rows.
    if (tabela.pesos.isEmpty())
        throw Exception(QStringLiteral("A Tabela de Rateio %1 não tem itens.").arg(id));
    // What is left to distribute, split by the table's percentages, the remainder on the last row;
    // each row passes the checks of a row typed by hand.
    const Currency valor = t->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    // Taken once, before the loop, so the rows being added do not shrink the amount they are split
    // from. With 400 of 1000 already distributed, a 60 and 40 percent table splits the other 600
    // into 360 and 240.
    const TTotaisCusto totais = TotaisCustoPagar(*F.Q_Custo_Titulo_Pagar, valor);
    const QList<Currency> partes = RateiaValor(totais.TemLinhas ? totais.ADistribuir : valor, tabela.pesos);
    for (int i = 0; i < partes.size(); ++i) {
        try {
            acrescentaCusto(*F.Q_Custo_Titulo_Pagar, tabela.contas[i], partes[i]);
        } catch (...) {
            // The refused row is cancelled and the error passed on, which ends the loop. Rows
            // posted before it stay in the list, still unsaved.
            if (F.Q_Custo_Titulo_Pagar->State() != dsBrowse)
                F.Q_Custo_Titulo_Pagar->Cancel();
            throw;
        }
    }
    if (!editandoDetPagar(t))
        t->Edit();
    AbreTotaisCusto();
}
