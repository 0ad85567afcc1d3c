/*
 * Builds the grid, buttons and menu for a receivable title's collection instructions, and guards
 * each insert, change and delete of them. Cria makes the query, its update statements and its
 * event handlers, which share the detail form F with the click methods. A click checks its
 * preconditions and hands Q_Instrucao to the instruction form; posting or deleting on that query
 * then runs the BeforePost or BeforeDelete checks, which abort to refuse. After an add or a delete
 * the query is read again and the locks are applied anew. Scrolling only sets which buttons are
 * enabled, so the actions repeat the checks that matter.
 */
#include "receivables/register/AbaInstrucoesReceber.h"

#include "framework/DBGrid.h"
#include "platform/core/Exception.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/register/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include <QPlainTextEdit>

namespace {

// An instruction a goods return made is kept by the goods return's program alone.
void recusaInstrucaoDeDevolucao(TQuery& i)
{
    // The column is null for rows inserted on this tab, since the insert statement in Cria does
    // not write it. A filled value therefore marks a row that came from elsewhere, and both the
    // post and the delete handler refuse it.
    if (!i.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).IsNull()) {
        MessageDlg(QStringLiteral("Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira)"
                                  " para efetuar a manutenção da instrução."),
                   mtError, mbOK);
        // Abort leaves by exception, so the caller's remaining checks are skipped and the pending
        // post or delete does not go ahead.
        Abort();
    }
}

}  // namespace

TAbaInstrucoesReceber::TAbaInstrucoesReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe) : TAbaDetalheReceber(detalhe, "AbaInstrucoesReceber") {}

// Creates the query first, then its columns, update statements and handlers, and the widgets last.
// The grid needs the query to exist, and the handlers need the widgets by the time rows arrive, so
// the query must not be opened before this method has finished.
void TAbaInstrucoesReceber::Cria()
{
    // The left joins keep an instruction listed even when its catalogue, remittance or return row
    // is absent. The visa and approval users are taken with MAX at the latest date, so two records
    // sharing that instant still give one value instead of a subquery error. NECESSITA_APROVACAO
    // falls back to 0, so an instruction without a catalogue row counts as needing no approval.
    // The aliases matter: handlers and update statements use CODIGO_INSTRUCAO_COBRANCA and
    // USERNAME, not the table's own column names.
    F.Q_Instrucao = consultaAba(&F, "Q_Instrucao", QStringLiteral(
        // The grid's columns first, in its order. An instruction whose remittance row is gone
        // still counts as sent (its sequence stands for the number).
        "/*PRG #4050*/ SELECT IT.SEQUENCIAL_INSTRUCAO_RECEBER, IT.DATA, IT.USUARIO_CRIACAO USERNAME, IT.CODIGO_INSTRUCAO CODIGO_INSTRUCAO_COBRANCA,"
        " IC.DESCRICAO, IT.COMPLEMENTO, SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,"
        " NVL(RM.NUMERO_REMESSA, IT.SEQUENCIAL_REMESSA) NUMERO_REMESSA, IT.SEQUENCIAL_RETORNO, RM.DATA DATA_REMESSA, RT.DATA DATA_RETORNO,"
        // The latest visa and approval of the instruction, with their dates as text.
        " (SELECT MAX(A.USUARIO) FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER"
        "   AND A.TIPO = 'V' AND A.DATA = (SELECT MAX(B.DATA) FROM KORVU_FIN.TITULO_PAGAR_APROVACAO B"
        "   WHERE B.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND B.TIPO = 'V')) USUARIO_VISTO,"
        " (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A"
        "   WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'V') DATA_VISTO,"
        " (SELECT MAX(A.USUARIO) FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER"
        "   AND A.TIPO = 'A' AND A.DATA = (SELECT MAX(B.DATA) FROM KORVU_FIN.TITULO_PAGAR_APROVACAO B"
        "   WHERE B.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND B.TIPO = 'A')) USUARIO_APROVACAO,"
        " (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A"
        "   WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'A') DATA_APROVACAO,"
        " IT.DATA_CRIACAO, IT.USUARIO, IT.SEQUENCIAL_TITULO_RECEBER, IT.SITUACAO_APROVACAO, IT.ID_BOLETIM_OCORRENCIA_DEV,"
        " NVL(IC.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO, IC.CAMPO_MODIFICACAO, IT.OBSERVACAO"
        "  FROM KORVU_FIN.INSTRUCAO_TITULO IT"
        "  LEFT JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO"
        "  LEFT JOIN KORVU_FIN.REMESSA RM ON RM.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA"
        "  LEFT JOIN KORVU_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO"
        " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :sequencial"
        " ORDER BY IT.DATA_CRIACAO, IT.SEQUENCIAL_INSTRUCAO_RECEBER"));
    // The second list holds the fields that get no title of their own. They must stay in the query
    // because the handlers read them: SITUACAO_APROVACAO and NECESSITA_APROVACAO decide on
    // editing, ID_BOLETIM_OCORRENCIA_DEV blocks returns, and OBSERVACAO carries the full text that
    // the grid shows cut.
    colunasAba(F.Q_Instrucao,
               {{"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave", ""}, {"DATA", "Data", "dd/mm/yyyy hh:nn"}, {"USERNAME", "Usuário", ""},
                {"CODIGO_INSTRUCAO_COBRANCA", "Instrução", ""}, {"DESCRICAO", "Descrição", ""}, {"COMPLEMENTO", "Complemento", ""},
                {"OBSERVACAO_MOSTRAR", "Observação", ""}, {"NUMERO_REMESSA", "Remessa", ""}, {"SEQUENCIAL_RETORNO", "Retorno", ""},
                {"DATA_REMESSA", "Data Remessa", "dd/mm/yyyy"}, {"DATA_RETORNO", "Data Retorno", "dd/mm/yyyy"},
                {"USUARIO_VISTO", "Usuário Visto", ""}, {"DATA_VISTO", "Data Visto", ""}, {"USUARIO_APROVACAO", "Usuário Aprovação", ""},
                {"DATA_APROVACAO", "Data Aprovação", ""}, {"DATA_CRIACAO", "Data Criação", "dd/mm/yyyy hh:nn"}},
               {"USUARIO", "SEQUENCIAL_TITULO_RECEBER", "SITUACAO_APROVACAO", "ID_BOLETIM_OCORRENCIA_DEV", "NECESSITA_APROVACAO",
                "CAMPO_MODIFICACAO", "OBSERVACAO"});
    // The author is stored with the row: the grid's "Usuário" reads it back.
    F.Upd_Instrucao = atualizacaoAba(&F, "Upd_Instrucao", F.Q_Instrucao,
        QStringLiteral(
            "/*PRG #4050*/ INSERT INTO KORVU_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO, SEQUENCIAL_TITULO_RECEBER, DATA,"
            " USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, USUARIO_CRIACAO) VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA,"
            " :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO, :USERNAME)"),
        QStringLiteral("/*PRG #4050*/ UPDATE KORVU_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO"
                       " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER"),
        QStringLiteral("/*PRG #4050*/ DELETE FROM KORVU_FIN.INSTRUCAO_TITULO"
                       " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER"));
    // Opening is handled as well as scrolling, so the buttons are also set when the title has no
    // instructions. The handler uses the delete and change buttons and the Exclui2 action without
    // testing them for null, so they must exist before the first open.
    F.Q_Instrucao->AfterOpen = [this](TDataSet*) { Q_InstrucaoAfterScroll(); };
    F.Q_Instrucao->AfterScroll = [this](TDataSet*) { Q_InstrucaoAfterScroll(); };
    // Fills a new row before the instruction form edits it. The key comes from the sequence at
    // once, so a number is used up even if the insert is later cancelled.
    F.Q_Instrucao->AfterInsert = [](TDataSet* d) {
        // One server reading serves both dates, so DATA and DATA_CRIACAO start out equal and do
        // not depend on the workstation's clock. DATA_CRIACAO later decides the order in which
        // instructions may be deleted.
        const QDateTime agora = DataServidor();
        d->FieldByName(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER")).SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_INSTRUCAO_TITULO")));
        // This lambda captures nothing and reaches the title through the global form pointer, so
        // both the form and its table are tested first. Without them the row is left with no title
        // key.
        if (F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->MainTable)
            d->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
                .SetValue(F_Titulo_Receber_Novo_Detalhe->MainTable->FieldByName(QStringLiteral("CHAVE")).Value());
        // The user is stored twice: the numeric code in USUARIO, and the name in USERNAME, which
        // the insert writes to USUARIO_CRIACAO.
        d->FieldByName(QStringLiteral("USUARIO")).SetAsInteger(CodigoUsuarioBanco());
        d->FieldByName(QStringLiteral("USERNAME")).SetAsString(UsuarioBanco().trimmed());
        d->FieldByName(QStringLiteral("DATA")).SetAsDateTime(agora);
        d->FieldByName(QStringLiteral("DATA_CRIACAO")).SetAsDateTime(agora);
    };
    // These checks hang on the query itself, so they also run when the instruction form posts or
    // deletes through the Q_Instrucao it is given.
    F.Q_Instrucao->BeforePost = [this](TDataSet*) { Q_InstrucaoBeforePost(); };
    F.Q_Instrucao->BeforeDelete = [this](TDataSet*) { Q_InstrucaoBeforeDelete(); };
    {
        QVBoxLayout* l = paginaComGrade(F.TabSheet5, F.DBGrid2, "DBGrid2", F.Q_Instrucao);
        botoesEdicaoAba(F.TabSheet5, l, F.b_add_instrucao, "b_add_instrucao", F.b_mod_Instrucao, "b_mod_Instrucao", F.b_del_instrucao, "b_del_instrucao");
        F.PopupMenuInstrucao = new QMenu(F.DBGrid2);
        F.Adiciona2 = F.PopupMenuInstrucao->addAction(QStringLiteral("Adiciona"));
        F.Adiciona2->setObjectName(QStringLiteral("Adiciona2"));
        F.Adiciona2->setShortcut(QKeySequence(Qt::Key_Insert));
        F.Exclui2 = F.PopupMenuInstrucao->addAction(QStringLiteral("Exclui"));
        F.Exclui2->setObjectName(QStringLiteral("Exclui2"));
        F.Exclui2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        // Adding the actions to the grid as well as to the menu makes Insert and Ctrl+Delete work
        // while the menu is closed.
        F.DBGrid2->addAction(F.Adiciona2);
        F.DBGrid2->addAction(F.Exclui2);
        F.DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(F.DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { F.PopupMenuInstrucao->popup(F.DBGrid2->mapToGlobal(p)); });
        // Button and menu action lead to the same method, so both entrances pass the same checks.
        // Guarded wraps each slot because the handlers below it can leave by exception, through
        // Abort for instance.
        connect(F.b_add_instrucao, &QToolButton::clicked, this, Guarded([this] { b_add_instrucaoClick(); }));
        connect(F.Adiciona2, &QAction::triggered, this, Guarded([this] { b_add_instrucaoClick(); }));
        connect(F.b_mod_Instrucao, &QToolButton::clicked, this, Guarded([this] { b_mod_InstrucaoClick(); }));
        connect(F.b_del_instrucao, &QToolButton::clicked, this, Guarded([this] { b_del_instrucaoClick(); }));
        connect(F.Exclui2, &QAction::triggered, this, Guarded([this] { b_del_instrucaoClick(); }));
        connect(F.DBGrid2, &QAbstractItemView::doubleClicked, this, Guarded([this] { DBGrid2DblClick(); }));
    }
}

// Works out which actions the current row allows. It runs on every open and scroll, and treats a
// closed or empty query as having no row, which disables both changing and deleting.
void TAbaInstrucoesReceber::Q_InstrucaoAfterScroll()
{
    const bool linha = F.Q_Instrucao->Active() && !F.Q_Instrucao->IsEmpty();
    const bool consulta = F.Lista && F.Lista->consulta;
    // Deletion needs a row that was neither sent nor returned and is not a pending insert.
    // NUMERO_REMESSA falls back to the remittance sequence, so it is null only when the
    // instruction has no remittance at all: a row with sequence 812 and no number shows 812 and
    // cannot be deleted.
    const bool semRemessa = linha && F.Q_Instrucao->FieldByName(QStringLiteral("NUMERO_REMESSA")).IsNull()
                            && F.Q_Instrucao->FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).IsNull()
                            && F.Q_Instrucao->UpdateStatus() != usInserted;
    F.b_del_instrucao->setEnabled(semRemessa && !consulta);
    F.Exclui2->setEnabled(F.b_del_instrucao->isEnabled());
    // Changing stays open for a sent instruction, unlike deleting. It closes only when three
    // things hold together: approval is switched on in the configuration, the instruction requires
    // it, and its situation is "A". With the configuration at 0, an approved row can still be
    // changed.
    bool modifica = linha;
    if (linha && LeConfiguracao(QStringLiteral("aprovacao_pagamento")).toInt() != 0
        && F.Q_Instrucao->FieldByName(QStringLiteral("NECESSITA_APROVACAO")).AsInteger() == 1
        && F.Q_Instrucao->FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString() == u"A")
        modifica = false;
    F.b_mod_Instrucao->setEnabled(modifica);
}

// The instruction form may work on the title: refused to a list that only consults or to a form
// without update rights; a new or changed title is stored first.
bool TAbaInstrucoesReceber::preparaFormulario()
{
    if (F.NO_Update || (F.Lista && F.Lista->consulta)) {
        MessageDlg(QStringLiteral("Operação não permitida!"), mtWarning, mbOK);
        return false;
    }
    gravaTituloAntes(F, true);
    F.F_Titulo_Receber_Novo_Detalhe_Instrucao->TituloReceber = F.MainTable;
    F.F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = AtualizarRegistroTituloReceber;
    return true;
}

// The instructions read again after a change, and the locks they set.
void TAbaInstrucoesReceber::releInstrucoes()
{
    // Uses the title's current key, so it must run after the title has been stored. Reopening
    // fires AfterOpen, which sets the buttons again for the row the query lands on.
    reabre(F.Q_Instrucao, {{"sequencial", F.MainTable->FieldByName(QStringLiteral("CHAVE")).Value()}});
    F.DBGrid2->AjustaColunas();
    F.AplicaTravasInstrucao(QStringLiteral("L"));
    F.AplicaTravasInstrucao(QStringLiteral("T"));
}

// Stores the title if needed, lets the instruction form insert the row, then brings the tab and
// the title's controls up to date. Nothing is done when preparaFormulario refuses.
void TAbaInstrucoesReceber::b_add_instrucaoClick()
{
    if (!preparaFormulario())
        return;
    F.F_Titulo_Receber_Novo_Detalhe_Instrucao->NovoRegistro(F.Q_Instrucao);
    // Read after the form returns, because an instruction can change the title's amounts. An
    // updated value of exactly zero is recorded as a full abatement in the form's flag; a
    // remaining 0.01 leaves the flag as it was.
    if (F.MainTable->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsFloat() == 0)
        F.gerou_abatimento_integral = 1;
    releInstrucoes();
    AtualizaControlesDados(&F);
    F.AtualizaRotulos();
}

// Opens the current instruction for change. The update statement in Cria writes OBSERVACAO alone,
// so edits to other fields do not reach the table through it. The list is not read again here and
// the instruction locks are not applied again.
void TAbaInstrucoesReceber::b_mod_InstrucaoClick()
{
    if (!F.Q_Instrucao->Active() || F.Q_Instrucao->IsEmpty())
        return;
    if (!preparaFormulario())
        return;
    F.F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(F.Q_Instrucao);
    AtualizaControlesDados(&F);
}

// Deletes after three hurdles: the row's state, the employee's general right to delete
// instructions, and the user's permission for this instruction code. BeforeDelete adds the
// creation order and goods return checks when the form deletes the row.
void TAbaInstrucoesReceber::b_del_instrucaoClick()
{
    if (!F.Q_Instrucao->Active() || F.Q_Instrucao->IsEmpty())
        return;
    // The same checks as the button's state, inside the action.
    if (!F.Q_Instrucao->FieldByName(QStringLiteral("NUMERO_REMESSA")).IsNull() || !F.Q_Instrucao->FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).IsNull()
        || (F.Lista && F.Lista->consulta)) {
        MessageDlg(QStringLiteral("Operação não permitida!"), mtWarning, mbOK);
        return;
    }
    const QString usuario = UsuarioBanco().trimmed();
    // Selecting from DUAL yields one row whatever the employee table holds. A user with no
    // employee record gets null from MAX, which NVL turns into 0, so an unknown user is refused.
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4050*/ SELECT NVL((SELECT MAX(F.PERMITE_EXCLUIR_INSTRUCOES) FROM KORVU_RH.FUNCIONARIO F WHERE TRIM(F.USERNAME) = :USUARIO), 0) PERMITE,"
        " KORVU_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:INSTRUCAO) PERMISSAO FROM DUAL"));
    q->ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    q->ParamByName(QStringLiteral("INSTRUCAO")).Value = F.Q_Instrucao->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
    q->Open();
    if (q->FieldByName(QStringLiteral("PERMITE")).AsInteger() == 0) {
        MessageDlg(QStringLiteral("Usuário não possui permissão para excluir a Instrução !"), mtInformation, mbOK);
        return;
    }
    if (q->FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
        MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança.  Por favor, verifique!").arg(usuario),
                   mtInformation, mbOK);
        return;
    }
    // This path does not go through preparaFormulario, so it sets the commit callback itself.
    F.F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = AtualizarRegistroTituloReceber;
    F.F_Titulo_Receber_Novo_Detalhe_Instrucao->ExcluiRegistro(F.Q_Instrucao);
    releInstrucoes();
    AtualizaControlesDados(&F);
}

// Last check before an instruction is stored, whether new or changed. Every refusal shows its
// message and aborts, leaving the row unposted. The form's own controls are consulted too, so the
// instruction form must exist when a post happens.
void TAbaInstrucoesReceber::Q_InstrucaoBeforePost()
{
    TQuery& i = *F.Q_Instrucao;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& f = *F.F_Titulo_Receber_Novo_Detalhe_Instrucao;
    const QVariant codigo = i.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("É necessário informar uma instrução de cobrança! Por Favor verifique! ."), mtError, mbOK);
        if (f.DBEdit1->isEnabled() && f.DBEdit1->isVisible())
            f.DBEdit1->setFocus();
        Abort();
    }
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT CAMPO_MODIFICACAO, DESCRICAO,"
                                           " KORVU_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO) PERMISSAO"
                                           "  FROM KORVU_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO")).Value = codigo;
    q->Open();
    if (q->FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
        MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança: \"%2\".  Por favor, verifique")
                       .arg(UsuarioBanco().trimmed(), q->FieldByName(QStringLiteral("DESCRICAO")).AsString()),
                   mtInformation, mbOK);
        Abort();
    }
    // Compared in upper case, so "i" and "I" are both refused. The message sends the user to the
    // instruction register for these.
    if (q->FieldByName(QStringLiteral("CAMPO_MODIFICACAO")).AsString().toUpper() == u"I") {
        MessageBox(QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do programa específico"
                                  " para inclusão de instruções -> \"Cadastro de Instruções\""),
                   QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    // Cuts at 250 characters just as the query's SUBSTR does, so the grid shows the new text
    // without a reread. A note of 300 characters shows its first 250, while OBSERVACAO is stored
    // whole.
    i.FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).SetValue(i.FieldByName(QStringLiteral("OBSERVACAO")).AsString().left(250));
    recusaInstrucaoDeDevolucao(i);
    // The form's field state decides whether the complement is required: it is demanded only when
    // DBEdit4 is enabled and editable. Blanks alone count as empty.
    if (f.DBEdit4->isEnabled() && !f.DBEdit4->isReadOnly() && i.FieldByName(QStringLiteral("COMPLEMENTO")).AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("É necessário preencher o complemento para esta instrução! Por Favor verifique! ."), mtError, mbOK);
        Abort();
    }
}

void TAbaInstrucoesReceber::Q_InstrucaoBeforeDelete()
{
    TQuery& i = *F.Q_Instrucao;
    const QVariant codigo = i.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
    // Only codes whose ATUALIZA_TITULO is 1 are bound to an order; the others skip to the goods
    // return check.
    if (BuscaValor(QStringLiteral("KORVU_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("ATUALIZA_TITULO"), QStringLiteral("CODIGO_INSTRUCAO"), QString(), codigo)
            .toInt() == 1) {
        // Instructions that update the title go in the reverse order of their creation.
        auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT MAX(IT.DATA_CRIACAO) ULTIMA FROM KORVU_FIN.INSTRUCAO_TITULO IT"
                                               "  JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO"
                                               " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :TITULO AND NVL(IC.ATUALIZA_TITULO, 0) = 1"));
        q->ParamByName(QStringLiteral("TITULO")).Value = i.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value();
        q->Open();
        // Suppose updating instructions were created at 10:00 and 10:05. ULTIMA is 10:05, so
        // deleting the first is refused until the second is gone. A later instruction that does
        // not update the title is left out of the maximum and blocks nothing.
        if (q->FieldByName(QStringLiteral("ULTIMA")).AsDateTime() != i.FieldByName(QStringLiteral("DATA_CRIACAO")).AsDateTime()) {
            MessageDlg(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas"
                                      " de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída."),
                       mtError, mbOK);
            Abort();
        }
    }
    recusaInstrucaoDeDevolucao(i);
}

// Shows the whole note, which the grid cuts at 250 characters. A row without a note opens nothing.
void TAbaInstrucoesReceber::DBGrid2DblClick()
{
    if (!F.Q_Instrucao->Active() || F.Q_Instrucao->IsEmpty() || F.Q_Instrucao->FieldByName(QStringLiteral("OBSERVACAO")).AsString().isEmpty())
        return;
    // The window lives on the stack for the modal call only. It works on the tab's own query
    // rather than a copy, so the memo is made read-only to keep this a pure view.
    TF_Titulo_Receber_Novo_Observacao_Instrucao f(&F);
    f.Instrucao = F.Q_Instrucao;
    f.DBMemo1->setReadOnly(true);
    f.ShowModalForm();
}
