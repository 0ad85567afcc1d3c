/*
 * Builds and runs two tabs of the receivable detail: an editable grid of observations and a list
 * of comments. The queries, grids and buttons live in the detail form F, so both Cria methods must
 * have run before the handlers, which use those pointers unchecked. Observations are edited in the
 * grid and stay pending in their dataset until GravaObservacoes stores them, after incomplete rows
 * are dropped. Comments go through a separate follow-up form that receives the same dataset, and
 * the list is read again after each operation. Both datasets are tied to the title through the
 * CHAVE field of F.MainTable.
 */
#include "receivables/register/AbasNotasReceber.h"

#include "framework/C_DetailGridComum.h"
#include "framework/C_EntryGrid2.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "shared/U_KORVU.h"
#include "receivables/register/U_Acompanhamento_Titulo_Receber.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TAbasNotasReceber::TAbasNotasReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe) : TAbaDetalheReceber(detalhe, "AbasNotasReceber") {}

// Only prepares the query, its update statements and the page; no row is read here.
// b_add_pagarClick opens the query when it finds it closed.
void TAbasNotasReceber::CriaObservacoes()
{
    // The generic columns OBSERVACAO1 to OBSERVACAO4 are read under the aliases DIA, N_NOTA, SERIE
    // and VALOR. The grid columns, the INSERT and UPDATE parameters and the check in
    // Q_ObservacaoAfterPost use these aliases, so a renamed alias must change in all of them.
    F.Q_Observacao = consultaAba(&F, "Q_Observacao", QStringLiteral(
        "/*PRG #4050*/ SELECT ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 DIA, OBSERVACAO2 N_NOTA, OBSERVACAO3 SERIE,"
        " OBSERVACAO4 VALOR FROM KORVU_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL"
        " ORDER BY ID_TITULO_RECEBER_OBSERVACAO"));
    colunasAba(F.Q_Observacao, {{"DIA", "Dia", ""}, {"N_NOTA", "Nota Nº", ""}, {"SERIE", "Série", ""}, {"VALOR", "Valor", "##,###,##0.00"}},
               {"ID_TITULO_RECEBER_OBSERVACAO", "SEQUENCIAL_TITULO_RECEBER"});
    F.Q_Observacao->DefineField(QStringLiteral("VALOR"), ftCurrency);
    // Changes and deletions find their row by the OLD_ value of the key, the one it had before the
    // edit.
    F.Upd_Observacao = atualizacaoAba(&F, "Upd_Observacao", F.Q_Observacao,
        QStringLiteral(
            "/*PRG #4050*/ INSERT INTO KORVU_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1,"
            " OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, :VALOR)"),
        QStringLiteral(
            "/*PRG #4050*/ UPDATE KORVU_FIN.TITULO_RECEBER_OBSERVACAO SET OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA, OBSERVACAO3 = :SERIE,"
            " OBSERVACAO4 = :VALOR WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO"),
        QStringLiteral("/*PRG #4050*/ DELETE FROM KORVU_FIN.TITULO_RECEBER_OBSERVACAO"
                       " WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    // CHAVE is read when a row is added, not when the tab is built, so the title must have its key
    // by then.
    F.Q_Observacao->AfterInsert = [this](TDataSet* d) {
        novaLinhaDoTitulo(d, "ID_TITULO_RECEBER_OBSERVACAO", "KORVU_FIN.SQ_TITULO_RECEBER_OBSERVACAO", F.MainTable->FieldByName(QStringLiteral("CHAVE")).Value());
    };
    {
        auto* l = new QVBoxLayout(F.TabSheet3);
        F.DBGrid3 = gradeAba(F.TabSheet3, "DBGrid3", F.Q_Observacao);
        // This grid is edited in place. It needs the model writable, the edit triggers set and
        // single cells selectable, because b_add_pagarClick and b_modifica_pagarClick move to one
        // cell and let the user type there.
        F.DBGrid3->Model()->ReadOnly = false;
        F.DBGrid3->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        F.DBGrid3->setSelectionBehavior(QAbstractItemView::SelectItems);
        l->addWidget(F.DBGrid3, 1);
        botoesEdicaoAba(F.TabSheet3, l, F.b_add_pagar, "b_add_pagar", F.b_modifica_pagar, "b_modifica_pagar", F.b_exclui_pagar, "b_exclui_pagar");
        connect(F.b_add_pagar, &QToolButton::clicked, this, Guarded([this] { b_add_pagarClick(); }));
        connect(F.b_modifica_pagar, &QToolButton::clicked, this, Guarded([this] { b_modifica_pagarClick(); }));
        connect(F.b_exclui_pagar, &QToolButton::clicked, this, Guarded([this] { b_exclui_pagarClick(); }));
    }
}

// The text is selected twice: its first 200 characters as COMENTARIO_INICIO for the grid, and the
// whole of it as "comentario", which is what the INSERT and UPDATE bind. A comment of 500
// characters thus shows 200 in the list and is still written back with 500. The newest comments
// come first, and the key settles the order of equal times.
void TAbasNotasReceber::CriaComentarios()
{
    // (editing a cut text would store it cut).
    F.Q_Comentario = consultaAba(&F, "Q_Comentario", QStringLiteral(
        "/*PRG #4050*/ SELECT DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, SUBSTR(COMENTARIO, 1, 200) COMENTARIO_INICIO, COMENTARIO \"comentario\","
        " USUARIO, ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE"
        "  FROM KORVU_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"
        " ORDER BY DATA_OCORRENCIA DESC, ID_COMENTARIO_TITULO_RECEBER DESC"));
    colunasAba(F.Q_Comentario,
               {{"DATA_OCORRENCIA", "Data", "dd/mm/yyyy hh:nn"}, {"COMENTARIO_INICIO", "Comentário", ""},
                {"DATA_PROX_OCORRENCIA", "Próx. Acompanhamento", "dd/mm/yyyy"}, {"USUARIO", "Usuário", ""}},
               {"comentario", "ID_COMENTARIO_TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER", "ID_OCORRENCIA_TITULO_RECEBER", "SEQUENCIAL_CHEQUE_PRE"});
    // TRUNC drops the time of the next follow-up, so a day at 15:30 is stored as that day at
    // midnight. DATA_OCORRENCIA keeps its time, which the grid shows and the list is sorted by.
    F.Upd_Comentario = atualizacaoAba(&F, "Upd_Comentario", F.Q_Comentario,
        QStringLiteral(
            "/*PRG #4050*/ INSERT INTO KORVU_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA,"
            " DATA_PROX_OCORRENCIA, COMENTARIO, USUARIO, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE) VALUES (:ID_COMENTARIO_TITULO_RECEBER,"
            " :SEQUENCIAL_TITULO_RECEBER, :DATA_OCORRENCIA, TRUNC(:DATA_PROX_OCORRENCIA), :comentario, :USUARIO, :ID_OCORRENCIA_TITULO_RECEBER,"
            " :SEQUENCIAL_CHEQUE_PRE)"),
        QStringLiteral(
            "/*PRG #4050*/ UPDATE KORVU_FIN.COMENTARIO_TITULO_RECEBER SET DATA_OCORRENCIA = :DATA_OCORRENCIA,"
            " DATA_PROX_OCORRENCIA = TRUNC(:DATA_PROX_OCORRENCIA), COMENTARIO = :comentario, USUARIO = :USUARIO,"
            " ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE"
            " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"),
        QStringLiteral("/*PRG #4050*/ DELETE FROM KORVU_FIN.COMENTARIO_TITULO_RECEBER"
                       " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    F.Q_Comentario->AfterInsert = [this](TDataSet* d) {
        novaLinhaDoTitulo(d, "ID_COMENTARIO_TITULO_RECEBER", "KORVU_FIN.SQ_COMENTARIO_TITULO_RECEBER", F.MainTable->FieldByName(QStringLiteral("CHAVE")).Value());
        // The comment's time is the server's, as every business date.
        d->FieldByName(QStringLiteral("DATA_OCORRENCIA")).SetAsDateTime(DataServidor());
        // This name decides later who may change the comment, and it counts when deleting too.
        // Both checks compare it with the current database user.
        d->FieldByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco().trimmed());
    };
    // The user is matched in the join and not in the WHERE, so a company's parameters come back
    // even when the user is not listed. USUARIO is then null, which b_exclui_comentarioClick reads
    // as "not listed".
    F.QParametroVenda = consultaAba(&F, "QParametroVenda", QStringLiteral(
        "/*PRG #4050*/ SELECT NVL(P.BO_PERMITE_USUARIO_EXCLUIR, 0) BO_PERMITE_USUARIO_EXCLUIR, NVL(P.BO_PERMITE_OUTROS_EXCLUIR, 0) BO_PERMITE_OUTROS_EXCLUIR,"
        " U.USUARIO FROM KORVU_VEN.PARAMETROS P"
        "  LEFT JOIN KORVU_VEN.PARAMETROS_USUARIO_COBRANCA U ON U.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND U.USUARIO = :USUARIO"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    {
        QVBoxLayout* l = paginaComGrade(F.TabSheet6, F.DBGrid4, "DBGrid4", F.Q_Comentario);
        botoesEdicaoAba(F.TabSheet6, l, F.b_add_adiciona, "b_add_adiciona", F.b_Mod_Comentario, "b_Mod_Comentario", F.b_Del_comentario, "b_Del_comentario",
                        QStringLiteral("A exclusão só será possível caso os paramêtros de venda estejam configurados."));
        connect(F.b_add_adiciona, &QToolButton::clicked, this, Guarded([this] { b_add_adicionaClick(); }));
        connect(F.b_Mod_Comentario, &QToolButton::clicked, this, Guarded([this] { b_Mod_ComentarioClick(); }));
        // A double click takes the same path as the button, so the author check applies to both.
        connect(F.DBGrid4, &QAbstractItemView::doubleClicked, this, Guarded([this] { b_Mod_ComentarioClick(); }));
        connect(F.b_Del_comentario, &QToolButton::clicked, this, Guarded([this] { b_exclui_comentarioClick(); }));
    }
}

// Adds an empty observation and puts the cursor on it. The order matters: the title is saved, the
// query opened and the incomplete rows dropped before the new row is appended.
void TAbasNotasReceber::b_add_pagarClick()
{
    // A title still being inserted is saved first, so that the observation refers to a stored
    // title. When titulo_devolucao is set this save is skipped.
    if (F.MainTable->State() == dsInsert && !F.titulo_devolucao)
        F.Grava();
    if (!F.Q_Observacao->Active())
        reabre(F.Q_Observacao, {{"SEQUENCIAL", F.MainTable->FieldByName(QStringLiteral("CHAVE")).Value()}});
    // Clearing before the append means that repeated clicks leave one blank row at most. Done
    // after it, the clearing would delete the new row itself, which has neither "Dia" nor "Valor"
    // yet.
    Q_ObservacaoAfterPost();
    F.Q_Observacao->Append();
    F.Q_Observacao->Post();  // the grid edits a stored row, cell by cell
    F.DBGrid3->setFocus();
    // RecNo counts from 1 and the model's rows from 0: record 5 is row 4.
    F.DBGrid3->setCurrentIndex(F.DBGrid3->Model()->index(F.Q_Observacao->RecNo() - 1, 0));
}

// Opens the editor on the first column of the dataset's current record. With the query closed or
// empty there is no cell to edit, and the click does nothing.
void TAbasNotasReceber::b_modifica_pagarClick()
{
    if (!F.Q_Observacao->Active() || F.Q_Observacao->IsEmpty())
        return;
    F.DBGrid3->setFocus();
    F.DBGrid3->edit(F.DBGrid3->Model()->index(F.Q_Observacao->RecNo() - 1, 0));
}

void TAbasNotasReceber::b_exclui_pagarClick()
{
    if (!F.Q_Observacao->Active() || F.Q_Observacao->IsEmpty())
        return;
    ExcluiRegistroCache(*F.Q_Observacao, nullptr);
}

// A row without "Dia" or without "Valor" is no observation: it is dropped, never stored.
// (The grid posts each cell as it is typed, so the rows are looked at when the observations are
// stored or another row is added, not after every cell.)
void TAbasNotasReceber::Q_ObservacaoAfterPost()
{
    if (!F.Q_Observacao->Active())
        return;
    // Ends an edit still open, so that the loop judges the values the user typed last.
    F.Q_Observacao->CheckBrowseMode();
    // Goes from the last row to the first because a deletion renumbers the rows after it. With
    // three rows and the second incomplete, row 3 is checked, row 2 deleted, and row 1 still has
    // its number. Counting upwards would skip the row that moves into the gap.
    for (int r = F.Q_Observacao->RecordCount(); r >= 1; --r) {
        F.Q_Observacao->SetRecNo(r);
        // A "Dia" of blanks counts as empty. For "Valor" only null does, so an observation with
        // the value zero is kept.
        if (F.Q_Observacao->FieldByName(QStringLiteral("DIA")).AsString().trimmed().isEmpty()
            || F.Q_Observacao->FieldByName(QStringLiteral("VALOR")).IsNull())
            F.Q_Observacao->Delete();
    }
}

// A query that was never opened has nothing to store. The clean-up runs before UpdatesPending is
// asked, because it ends the open edit and deletes rows, and both can change what is pending.
void TAbasNotasReceber::GravaObservacoes()
{
    if (!F.Q_Observacao->Active())
        return;
    Q_ObservacaoAfterPost();
    if (!F.Q_Observacao->UpdatesPending())
        return;
    GravaRegistroCache(*F.Q_Observacao, nullptr, nullptr);
}

// --- comments ---

// The follow-up form that stores the comments, made at its first use.
TF_Acompanhamento_Titulo_Receber& TAbasNotasReceber::acompanhamento()
{
    // The pointer is kept in F, so adding, changing and deleting share one form.
    if (!F.F_Acompanhamento_Titulo_Receber)
        F.F_Acompanhamento_Titulo_Receber = new TF_Acompanhamento_Titulo_Receber(&F);
    return *F.F_Acompanhamento_Titulo_Receber;
}

// Opens the list or reads it again for the title's current key. The handlers call it after the
// follow-up form returns, so that the grid shows what the database now holds.
void TAbasNotasReceber::releComentarios()
{
    reabre(F.Q_Comentario, {{"SEQUENCIAL_TITULO_RECEBER", F.MainTable->FieldByName(QStringLiteral("CHAVE")).Value()}});
}

// The follow-up form inserts into Q_Comentario itself, so the query must be open before
// NovoRegistro is called.
void TAbasNotasReceber::b_add_adicionaClick()
{
    TF_Acompanhamento_Titulo_Receber& acompanhamento = this->acompanhamento();
    if (!F.Q_Comentario->Active())
        releComentarios();
    acompanhamento.NovoRegistro(F.Q_Comentario);
    releComentarios();
    F.DBGrid4->AjustaColunas();
}

// The author is compared without outer blanks or case, so "ANA " and "ana" are the same user.
// Anyone else gets the message, and the form is not opened.
void TAbasNotasReceber::b_Mod_ComentarioClick()
{
    if (!F.Q_Comentario->Active() || F.Q_Comentario->IsEmpty())
        return;
    // Only the author changes a comment, whoever reaches the action.
    if (F.Q_Comentario->FieldByName(QStringLiteral("USUARIO")).AsString().trimmed().compare(UsuarioBanco().trimmed(), Qt::CaseInsensitive) != 0) {
        MessageBox(QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"),
                   QStringLiteral("Mensagem do Sistema"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    acompanhamento().AlteraRegistro(F.Q_Comentario);
    releComentarios();
}

// Unlike a change, a deletion depends on the sales parameters of the title's company, and an
// author has no right to it by authorship alone.
void TAbasNotasReceber::b_exclui_comentarioClick()
{
    if (!F.Q_Comentario->Active() || F.Q_Comentario->IsEmpty())
        return;
    const QString usuario = UsuarioBanco().trimmed();
    // Read again at each deletion, so a changed parameter takes effect without reopening the
    // detail.
    reabre(F.QParametroVenda, {{"USUARIO", usuario}, {"CODIGO_EMPRESA", F.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()}});
    const bool autor = F.Q_Comentario->FieldByName(QStringLiteral("USUARIO")).AsString().trimmed().compare(usuario, Qt::CaseInsensitive) == 0;
    // There are two ways to be allowed: the first flag is 1 and the user wrote the comment, or the
    // second flag is 1 and the user is listed for the company. With flags 1 and 0, a listed user
    // who is not the author is refused. With 0 and 1, a listed user may delete any comment, their
    // own included. A company without a parameter row allows nobody.
    const bool permitido =
        !F.QParametroVenda->IsEmpty()
        && ((F.QParametroVenda->FieldByName(QStringLiteral("BO_PERMITE_USUARIO_EXCLUIR")).AsInteger() == 1 && autor)
            || (F.QParametroVenda->FieldByName(QStringLiteral("BO_PERMITE_OUTROS_EXCLUIR")).AsInteger() == 1
                && !F.QParametroVenda->FieldByName(QStringLiteral("USUARIO")).IsNull()));
    if (!permitido) {
        MessageBox(QStringLiteral("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" nos Parâmetros de Vendas!"),
                   QStringLiteral("Mensagem do Sistema"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    acompanhamento().ExcluiRegistro(F.Q_Comentario);
    releComentarios();
}
