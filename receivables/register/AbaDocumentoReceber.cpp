/*
 * Builds the document page of the receivable's detail form and runs what happens when its edits
 * are left. The page keeps its working state in the form: handlers read MainTable, write fields
 * back, and share PesquisarConta, OldCodBanco, mora and multa. Leaving a code edit looks the code
 * up, fills its description and may fill or lock other edits: the charge species leads to the
 * bank, the bank to its default account, and a typed account number to the account's key. The
 * constructor must run before LigaCampos, which connects the edits it made. ValidaContaCorrente
 * checks bank and account together and can move the title to a correspondent's account.
 */
#include "receivables/register/AbaDocumentoReceber.h"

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
#include "framework/C_PesquisaGlobal2.h"
#include "framework/ControlesDados.h"
#include "framework/LimiteTexto.h"
#include "framework/MemoLimitado.h"
#include "suitedb/packages/PkgFinanceiro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

namespace R = TituloReceberDetalhe;

// Lays the page out on one grid of six columns. Each control is stored in a member of the form,
// because the handlers here reach the controls only through F.
TAbaDocumentoReceber::TAbaDocumentoReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe) : TAbaDetalheReceber(detalhe, "AbaDocumentoReceber")
{
    F.TabSheet1 = paginaReceber(F.PageControl1, "TabSheet1", QStringLiteral("Documento"));
    auto* d = new QGridLayout(F.TabSheet1);
    d->setVerticalSpacing(3);
    // Puts a label in column c and its control in column c + 1, so a row with several fields must
    // leave two columns for each. With c = 4 the label sits in column 4 and the edit in column 5.
    // The buddy link makes the & mnemonic in a label move the focus to its control.
    const auto campo = [&](int l, int c, QLabel* rotulo, QWidget* w, int span = 1) {
        rotulo->setParent(F.TabSheet1);
        rotulo->setBuddy(w);
        d->addWidget(rotulo, l, c);
        d->addWidget(w, l, c + 1, 1, span);
    };
    const auto rot = [](const QString& t) { return new QLabel(t); };
    F.Label4 = rot(QStringLiteral("Empenho"));
    F.Label4->setObjectName(QStringLiteral("Label4"));
    // A code row: the label and the edit, its search button, then the name the search finds.
    const auto linhaBusca = [&](int l, QLabel* rotulo, TDBEdit*& edit, const char* nomeEdit, int largura, QToolButton*& botao,
                                const char* nomeBotao, QLabel*& nome, const char* nomeTexto, int larguraTexto = 200, int colunas = 3) {
        // Has to come first: edit, botao and nome are references to the form's pointers, filled by
        // this call and read by the three lines below.
        linhaBuscaReceber(F.TabSheet1, edit, nomeEdit, largura, botao, nomeBotao, nome, nomeTexto, larguraTexto);
        campo(l, 0, rotulo, edit);
        d->addWidget(botao, l, 2);
        d->addWidget(nome, l, 3, 1, colunas);
    };
    linhaBusca(0, F.Label4, F.DBEdit3, "DBEdit3", 80, F.b_empenho, "b_empenho", F.DBText3, "DBText3");
    F.LabelObjetoCusto = rot(QStringLiteral("Objeto Custo"));
    F.LabelObjetoCusto->setObjectName(QStringLiteral("LabelObjetoCusto"));
    linhaBusca(1, F.LabelObjetoCusto, F.DBEdit15, "DBEdit15", 80, F.b_objeto_custo, "b_objeto_custo", F.DBText15, "DBText15");
    for (QWidget* w : std::initializer_list<QWidget*>{F.LabelObjetoCusto, F.DBEdit15, F.b_objeto_custo, F.DBText15})
        w->hide();  // until a company requires cost objects
    linhaBusca(2, rot(QStringLiteral("Espécie Cobrança")), F.DBEdit8, "DBEdit8", 80, F.b_Especie_Cobranca, "b_Especie_Cobranca", F.DBText8, "DBText8");
    linhaBusca(3, rot(QStringLiteral("&Banco")), F.DBEdit27, "DBEdit27", 80, F.b_banco, "b_banco", F.DBText28, "DBText28");
    F.lbContaCorrente = rot(QStringLiteral("Conta Corrente"));
    F.lbContaCorrente->setObjectName(QStringLiteral("lbContaCorrente"));
    linhaBusca(4, F.lbContaCorrente, F.DBEdit17, "DBEdit17", 120, F.b_conta_corrente, "b_conta_corrente", F.DBText27, "DBText27");
    // The currency's name takes one column instead of three, which leaves columns 4 and 5 of this
    // row for the day's quotation panel placed below.
    linhaBusca(5, rot(QStringLiteral("M&oeda")), F.DBEdit13, "DBEdit13", 80, F.b_indice, "b_indice", F.DBText13, "DBText13", 120, 1);
    // DBEdit13Exit shows this panel while the title is in a foreign currency and hides it
    // otherwise, as long as the record is being edited.
    F.pnCotacaoDia = painelReceber(F.TabSheet1, "pnCotacaoDia");
    auto* lc = new QHBoxLayout(F.pnCotacaoDia);
    lc->setContentsMargins(0, 0, 0, 0);
    F.DBTextCotacaoDia = textoDetalheReceber(F.pnCotacaoDia, "DBTextCotacaoDia", 160);
    lc->addWidget(new QLabel(QStringLiteral("Cotação do dia"), F.pnCotacaoDia));
    lc->addWidget(F.DBTextCotacaoDia, 1);
    d->addWidget(F.pnCotacaoDia, 5, 4, 1, 2);

    F.Label5 = rot(QStringLiteral("Emissão"));
    F.Label5->setObjectName(QStringLiteral("Label5"));
    F.DuvuviDBDateTimeEdit1 = editDetalheReceber(F.TabSheet1, "DuvuviDBDateTimeEdit1", 100);
    F.DuvuviDBDateTimeEdit2 = editDetalheReceber(F.TabSheet1, "DuvuviDBDateTimeEdit2", 100);
    F.DuvuviDBDateTimeEdit3 = editDetalheReceber(F.TabSheet1, "DuvuviDBDateTimeEdit3", 100);
    // The three dates share row 6 as label and edit pairs starting at columns 0, 2 and 4.
    campo(6, 0, F.Label5, F.DuvuviDBDateTimeEdit1);
    campo(6, 2, rot(QStringLiteral("Vencimento Original")), F.DuvuviDBDateTimeEdit2);
    campo(6, 4, rot(QStringLiteral("&Vencimento")), F.DuvuviDBDateTimeEdit3);
    F.DBEdit4 = editDetalheReceber(F.TabSheet1, "DBEdit4", 120);
    // The two currency texts sit beside the value and the fine. DBEdit13Exit shows both only for a
    // title whose index is not the national currency.
    F.DBTextMoeda1 = textoDetalheReceber(F.TabSheet1, "DBTextMoeda1", 30);
    F.DBTextMoeda2 = textoDetalheReceber(F.TabSheet1, "DBTextMoeda2", 30);
    campo(7, 0, rot(QStringLiteral("Va&lor")), F.DBEdit4);
    // Column 2 of this row goes to the currency text, so the fine's label starts at column 3 and
    // its edit at column 4, with the second currency text in column 5.
    d->addWidget(F.DBTextMoeda1, 7, 2);
    F.DBEdit5 = editDetalheReceber(F.TabSheet1, "DBEdit5", 100);
    F.DBEdit6 = editDetalheReceber(F.TabSheet1, "DBEdit6", 100);
    F.lbMulta = rot(QStringLiteral("Multa"));
    F.lbMulta->setObjectName(QStringLiteral("lbMulta"));
    campo(7, 3, F.lbMulta, F.DBEdit5);
    d->addWidget(F.DBTextMoeda2, 7, 5);
    F.lbMoraDiaria = rot(QStringLiteral("Mora Diária"));
    F.lbMoraDiaria->setObjectName(QStringLiteral("lbMoraDiaria"));
    campo(8, 0, F.lbMoraDiaria, F.DBEdit6);
    F.DBEdit7 = editDetalheReceber(F.TabSheet1, "DBEdit7", 100);
    F.DBDateEdit4 = editDetalheReceber(F.TabSheet1, "DBDateEdit4", 100);
    campo(8, 3, rot(QStringLiteral("&Desconto")), F.DBEdit7);
    campo(9, 3, rot(QStringLiteral("%  até")), F.DBDateEdit4);
    F.DBEdit9 = editDetalheReceber(F.TabSheet1, "DBEdit9", 100);
    campo(9, 0, rot(QStringLiteral("Despesas")), F.DBEdit9);
    F.DBEdit10 = editDetalheReceber(F.TabSheet1, "DBEdit10", 140);
    F.DBEdit10->setEnabled(false);
    campo(10, 0, rot(QStringLiteral("Nº Título Banco")), F.DBEdit10);
    F.DBEdit24 = editDetalheReceber(F.TabSheet1, "DBEdit24", 140);
    HabilitaEdicaoControle(F.DBEdit24, false);
    campo(10, 3, rot(QStringLiteral("Nº Título Banco Correspondente")), F.DBEdit24);
    F.DBEdit21 = editDetalheReceber(F.TabSheet1, "DBEdit21", 100);
    F.DBEdit22 = editDetalheReceber(F.TabSheet1, "DBEdit22", 60);
    F.DBEdit23 = editDetalheReceber(F.TabSheet1, "DBEdit23", 60);
    // The three parts of the outgoing invoice are shown here but closed to typing.
    for (TDBEdit* e : {F.DBEdit21, F.DBEdit22, F.DBEdit23})
        HabilitaEdicaoControle(e, false);
    campo(11, 0, rot(QStringLiteral("Nota Saída")), F.DBEdit21);
    // The invoice's species and series go in a row of their own inside columns 3 to 5, since two
    // more label and edit pairs would not fit the grid's six columns.
    auto* nota = new QHBoxLayout;
    nota->addWidget(new QLabel(QStringLiteral("Espécie"), F.TabSheet1));
    nota->addWidget(F.DBEdit22);
    nota->addWidget(new QLabel(QStringLiteral("Série"), F.TabSheet1));
    nota->addWidget(F.DBEdit23);
    nota->addStretch();
    d->addLayout(nota, 11, 3, 1, 3);
    auto* memo = new TMemoLimitado(F.TabSheet1);
    // The form's 1024 characters, within the column's length.
    memo->SetMaxLength(LimiteDeTexto(QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_RECEBER"), QStringLiteral("OBSERVACAO"), 1024));
    F.DBMemo1 = memo;
    F.DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    F.DBMemo1->setMaximumHeight(64);
    campo(12, 0, rot(QStringLiteral("Observação")), F.DBMemo1, 5);
    // Holds the correspondent bank and account. ValidaContaCorrente shows it when it moves a title
    // to the correspondent.
    F.Panel8 = painelReceber(F.TabSheet1, "Panel8");
    auto* l8 = new QGridLayout(F.Panel8);
    l8->setContentsMargins(0, 0, 0, 0);
    F.DBTextBancoCorrespondente = textoDetalheReceber(F.Panel8, "DBTextBancoCorrespondente");
    F.DBTextContaCorrespondente = textoDetalheReceber(F.Panel8, "DBTextContaCorrespondente");
    l8->addWidget(new QLabel(QStringLiteral("Banco Correspondente"), F.Panel8), 0, 0);
    l8->addWidget(F.DBTextBancoCorrespondente, 0, 1);
    l8->addWidget(new QLabel(QStringLiteral("Conta Correspondente"), F.Panel8), 1, 0);
    l8->addWidget(F.DBTextContaCorrespondente, 1, 1);
    d->addWidget(F.Panel8, 13, 0, 1, 6);
    F.pnNotaEntrada = painelReceber(F.TabSheet1, "pnNotaEntrada");
    auto* ln = new QHBoxLayout(F.pnNotaEntrada);
    ln->setContentsMargins(0, 0, 0, 0);
    F.DBTextNotaEntrada = textoDetalheReceber(F.pnNotaEntrada, "DBTextNotaEntrada");
    ln->addWidget(new QLabel(QStringLiteral("Nota Entrada"), F.pnNotaEntrada));
    ln->addWidget(F.DBTextNotaEntrada, 1);
    d->addWidget(F.pnNotaEntrada, 14, 0, 1, 6);
    // Spare width goes to the last column and spare height to row 15, an empty row below the last
    // control, so the rows above stay packed at the top when the form grows.
    d->setColumnStretch(5, 1);
    d->setRowStretch(15, 1);
}

// Connects the edits and search buttons made by the constructor to their handlers. A second call
// would connect the signals again and run the handlers twice.
void TAbaDocumentoReceber::LigaCampos()
{
    // Wraps a member function pointer so that each edit can be listed below with the method that
    // runs when it is left.
    const auto saida = [this](TDBEdit* e, void (TAbaDocumentoReceber::*h)()) { F.ligaSaida(e, [this, h] { (this->*h)(); }); };
    saida(F.DBEdit3, &TAbaDocumentoReceber::DBEdit3Exit);
    saida(F.DBEdit15, &TAbaDocumentoReceber::DBEdit15Exit);
    saida(F.DBEdit8, &TAbaDocumentoReceber::DBEdit8Exit);
    saida(F.DBEdit27, &TAbaDocumentoReceber::DBEdit27Exit);
    saida(F.DBEdit17, &TAbaDocumentoReceber::DBEdit17Exit);
    saida(F.DBEdit13, &TAbaDocumentoReceber::DBEdit13Exit);
    saida(F.DBEdit4, &TAbaDocumentoReceber::DBEdit4Exit);
    saida(F.DBEdit7, &TAbaDocumentoReceber::DBEdit7Exit);
    saida(F.DuvuviDBDateTimeEdit2, &TAbaDocumentoReceber::DuvuviDBDateTimeEdit2Exit);
    // Typing an account number (or an invoice field, which shares the handlers) asks for the
    // account to be resolved on leaving.
    for (TDBEdit* e : {F.DBEdit17, F.DBEdit21, F.DBEdit22, F.DBEdit23})
        connect(e, &QLineEdit::textEdited, this, [this] { DBEdit17Change(); });
    // The memo writes to the field at each change of text, not on leaving, so OBSERVACAO already
    // holds the last character typed whenever the record is read. Changes made while the form
    // loads, or with the table closed, are ignored.
    connect(F.DBMemo1, &QPlainTextEdit::textChanged, this, Guarded([this] {
        if (F.carregando_ || !F.MainTable || !F.MainTable->Active())
            return;
        const QString texto = F.DBMemo1->toPlainText();
        // Equal text means the change came from showing the stored value. Returning here keeps
        // that from putting the record into edit mode.
        if (F.MainTable->FieldByName(QStringLiteral("OBSERVACAO")).AsString() == texto)
            return;
        // While the typed text goes to the field, the labels' refresh leaves the memo as it is
        // (putting the stored text back would move the caret and scramble what follows).
        F.DBMemo1->setProperty("gravando", true);
        // The guard resets the flag even when edita or the field write throws. Left at true, it
        // would keep later refreshes from updating the memo.
        const auto fim = qScopeGuard([this] { F.DBMemo1->setProperty("gravando", false); });
        F.edita();
        F.MainTable->FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(texto);
    }));

    // The search gets the same handler as leaving the edit, so a code picked from the list can go
    // through the same checks as a typed one.
    const auto busca = [this](QToolButton* b, TDBEdit* e, const QString& sql, void (TAbaDocumentoReceber::*h)()) {
        F.ligaBusca(b, e, sql, [this, h] { (this->*h)(); });
    };
    // Lists only active codes whose group has TIPO R or I; a missing ATIVO counts as active. A
    // code can also be typed without this list, which is why DBEdit3Exit tests ATIVO again.
    busca(F.b_empenho, F.DBEdit3, QStringLiteral("/*PRG #4050*/ SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM KORVU_GER.EMPENHO E"
                                             " JOIN KORVU_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                                             " WHERE G.TIPO IN ('R', 'I') AND NVL(E.ATIVO, 1) = 1"),
          &TAbaDocumentoReceber::DBEdit3Exit);
    busca(F.b_objeto_custo, F.DBEdit15, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\""
                                                   " FROM KORVU_GER.OBJETO_CUSTO WHERE NVL(ATIVO, 1) = 1"),
          &TAbaDocumentoReceber::DBEdit15Exit);
    busca(F.b_Especie_Cobranca, F.DBEdit8, QStringLiteral("/*PRG #4050*/ SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\", TIPO \"Tipo\""
                                                      " FROM KORVU_FIN.ESPECIE_COBRANCA"),
          &TAbaDocumentoReceber::DBEdit8Exit);
    busca(F.b_banco, F.DBEdit27, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM KORVU_FIN.BANCO"),
          &TAbaDocumentoReceber::DBEdit27Exit);
    busca(F.b_indice, F.DBEdit13, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_INDICE \"Código\", DESCRICAO \"Descrição\", CIFRA \"Cifra\" FROM KORVU_FIN.INDICE"),
          &TAbaDocumentoReceber::DBEdit13Exit);
    // The account search does not go through busca: its select depends on the bank and company of
    // the current record, so pesquisaConta builds it at the moment of the click.
    connect(F.b_conta_corrente, &QToolButton::clicked, this, Guarded([this] { b_conta_correnteClick(); }));
    // The edit carries a pointer to its search button as a dynamic property. It is stored as
    // QObject*, and has to be read back as that same type for the QVariant conversion to match.
    F.DBEdit17->setProperty("botaoPesquisa", QVariant::fromValue<QObject*>(F.b_conta_corrente));
    // The form receives the events of these three edits before the edits themselves do. An event
    // its filter consumes never reaches the edit.
    F.DBEdit17->installEventFilter(&F);
    F.DBEdit27->installEventFilter(&F);
    F.DBEdit7->installEventFilter(&F);
}

// Fills the description of the typed CODIGO_EMPENHO and refuses a code that cannot take entries.
// An unknown code only blanks the description and leaves without a message. While the form is
// loading the description is still filled, but the checks are skipped, so an old title with a code
// since deactivated can be opened.
void TAbaDocumentoReceber::DBEdit3Exit()
{
    if (!F.MainTable || !F.MainTable->Active())
        return;
    const QVariant empenho = F.MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value();
    // The NVL defaults decide for unfilled columns: a code with no ATIVO or no
    // TIPO_EMPENHO_FINANCEIRO counts as active and as usable in the financial module. Only an
    // explicit 0 is refused below.
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT DESCRICAO, NVL(ATIVO, 1) ATIVO, NVL(TIPO_EMPENHO_FINANCEIRO, 1) FINANCEIRO"
                                                   " FROM KORVU_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO_EMPENHO"));
    q->ParamByName(QStringLiteral("CODIGO_EMPENHO")).Value = empenho;
    q->Open();
    F.defineCampo("DESCRICAO_EMPENHO", q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO")).Value());
    if (q->IsEmpty() || F.carregando_)
        return;
    const bool unificado = F.plano_contas_unificado != 0;
    if (unificado) {
        // Opens Q_ContaContabil for this code and leaves it open; the test for child accounts
        // below reads the account from it. It also sets the cost object edit, even when a later
        // check then refuses the code.
        verifica_conta_contabil(empenho);
        if (!F.Q_ContaContabil->IsEmpty()) {
            // Under the unified chart of accounts only a last-level account may receive entries,
            // so one with children is refused. The select on DUAL returns exactly one row, hence
            // no test for an empty result.
            auto filhos = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(:CONTA) N FROM DUAL"));
            filhos->ParamByName(QStringLiteral("CONTA")).Value = F.Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value();
            filhos->Open();
            if (filhos->FieldByName(QStringLiteral("N")).AsInteger() != 0) {
                MessageDlg(QStringLiteral("Não pode haver lançamentos para conta %1 porque ela não é do Ultimo Nível").arg(empenho.toString()),
                           mtWarning, mbOK);
                // The focus goes back before Abort, because Abort raises an exception and nothing
                // after it runs. The code stays in the field for the user to correct.
                voltaFocoReceber(F.DBEdit3);
                Abort();
            }
        }
    }
    // From here on the unified chart changes only the wording of the messages; both tests are the
    // same in either mode.
    if (q->FieldByName(QStringLiteral("ATIVO")).AsInteger() == 0) {
        MessageDlg(unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"), mtWarning, mbOK);
        voltaFocoReceber(F.DBEdit3);
        Abort();
    }
    if (q->FieldByName(QStringLiteral("FINANCEIRO")).AsInteger() == 0) {
        MessageDlg(unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!") : QStringLiteral("Empenho não ativado para Financeiro!!"),
                   mtWarning, mbOK);
        voltaFocoReceber(F.DBEdit3);
        Abort();
    }
}

// Works as DBEdit3Exit does for the cost object: the description is refreshed even while loading,
// and an inactive object is refused only outside loading. An unknown code blanks the description
// without a message.
void TAbaDocumentoReceber::DBEdit15Exit()
{
    if (!F.MainTable || !F.MainTable->Active())
        return;
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT DESCRICAO, NVL(ATIVO, 1) ATIVO FROM KORVU_GER.OBJETO_CUSTO"
                                                   " WHERE CODIGO_OBJETO_CUSTO = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO")).Value = F.MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value();
    q->Open();
    F.defineCampo("DESCRICAO_OBJETO_CUSTO", q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO")).Value());
    if (!q->IsEmpty() && !F.carregando_ && q->FieldByName(QStringLiteral("ATIVO")).AsInteger() == 0) {
        MessageDlg(QStringLiteral("Objeto de Custo Desativado!!"), mtWarning, mbOK);
        voltaFocoReceber(F.DBEdit15);
        Abort();
    }
}

// Applies the charge species to the bank, the account, the daily interest and the fine. For a
// title of origin D, a species of TIPO CO imposes its own bank and percentages, while other types
// leave the bank to the user. Titles of other origins only have their edits opened. It relies on
// editando() being false when there is no MainTable, which is dereferenced right after.
void TAbaDocumentoReceber::DBEdit8Exit()
{
    if (!F.editando())
        return;
    TQuery& t = *F.MainTable;
    const QVariant especie = t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
    F.defineCampo("DESCRICAO_ESPECIE_COBRANCA", vazioReceber(especie) ? QVariant(QStringLiteral("< Todos >"))
                                                             : BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                                                          QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), especie));
    if (F.origem() != u"D") {
        // For travaEdit, true goes with a field open to typing and false with a locked one, as the
        // call for DBEdit17 further down shows: it passes true when the bank is enabled and not
        // read-only.
        for (QWidget* w : std::initializer_list<QWidget*>{F.DBEdit27, F.DBEdit6, F.DBEdit5})
            F.travaEdit(w, true);
        F.DBEdit27->setEnabled(true);
        F.b_banco->setEnabled(true);
    } else {
        auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT TIPO, CODIGO_BANCO, NVL(PERCENTUAL_MORA_DIARIA, 0) PERCENTUAL_MORA_DIARIA,"
                                                       " NVL(MULTA, 0) MULTA FROM KORVU_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID"));
        q->ParamByName(QStringLiteral("ID")).Value = especie;
        q->Open();
        // The account goes with the species: a collection species brings its bank's.
        F.defineCampo("SEQUENCIAL_CONTA_CORRENTE", QVariant());
        F.defineCampo("NUMERO_CONTA", QVariant());
        F.defineCampo("NOME_CONTA_CORRENTE", QVariant());
        F.DBEdit17->DataToText();
        // The number was just cleared by code, so a pending request to resolve it is dropped.
        // Otherwise leaving the account edit would look up a number that no longer applies.
        F.PesquisarConta = false;
        if (q->FieldByName(QStringLiteral("TIPO")).AsString() != u"CO") {
            F.DBEdit27->setEnabled(true);
            F.travaEdit(F.DBEdit27, true);
            F.b_banco->setEnabled(true);
            // Zero percentages replace those of a species chosen earlier; DBEdit4Exit would
            // otherwise go on using them for this title.
            F.mora = F.multa = 0;
            F.travaEdit(F.DBEdit6, true);
            F.travaEdit(F.DBEdit5, true);
        } else {
            // The bank has to be in the field before DBEdit27Exit runs, because that method reads
            // it from MainTable and not from the edit.
            F.defineCampo("CODIGO_BANCO", q->FieldByName(QStringLiteral("CODIGO_BANCO")).Value());
            F.DBEdit27->DataToText();
            // The account was cleared above: the bank's own account comes back even when the
            // bank stays the same (leaving the species edit a second time keeps an account).
            F.OldCodBanco = -1;
            DBEdit27Exit();
            // Records the imposed bank as the old one. With bank 7, the exit above compares 7 with
            // -1 and looks up the account; from here OldCodBanco is 7, so a later exit with the
            // same bank leaves the account alone.
            DBEdit27Enter();
            F.DBEdit27->setEnabled(false);
            HabilitaEdicaoControle(F.DBEdit27, false);
            F.b_banco->setEnabled(false);
            // Kept in the form rather than applied here: they are percentages, and DBEdit4Exit
            // passes them on with the title's value when the value edit is left.
            F.mora = q->FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).AsFloat();
            F.multa = q->FieldByName(QStringLiteral("MULTA")).AsFloat();
        }
    }
    // The account follows the bank's lock.
    F.DBEdit17->setEnabled(F.DBEdit27->isEnabled());
    F.travaEdit(F.DBEdit17, F.DBEdit27->isEnabled() && !F.DBEdit27->isReadOnly());
    F.b_conta_corrente->setEnabled(F.DBEdit27->isEnabled() && !F.DBEdit27->isReadOnly());
    F.PageControl1Change();
}

// Remembers the bank as it was before editing, for DBEdit27Exit to tell a real change from merely
// passing through the field. Without an open table it stores 0, the value DBEdit27Exit treats as
// no bank.
void TAbaDocumentoReceber::DBEdit27Enter()
{
    F.OldCodBanco = F.MainTable && F.MainTable->Active() ? F.MainTable->FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat() : 0;
}

// Fills the bank's name and, when the bank has changed, the bank's default account. DBEdit27Enter
// must have run before it. NewCodBanco is stored even when nothing else is done, because it is set
// before the editing test.
void TAbaDocumentoReceber::DBEdit27Exit()
{
    if (!F.MainTable || !F.MainTable->Active())
        return;
    TQuery& t = *F.MainTable;
    F.NewCodBanco = t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
    if (!F.editando() || F.NewCodBanco == 0)
        return;
    F.defineCampo("NOME_BANCO",
                BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), F.NewCodBanco));
    // The default account is brought only when the configuration asks for it and the bank changed.
    // Going from bank 10 to 20 runs the query; leaving the edit with 10 still in it keeps whatever
    // account the user had chosen.
    if (LeConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() != 1 || F.NewCodBanco == F.OldCodBanco)
        return;
    // LOCAL = 0 switches the company filter off. With LOCAL = 1 the account must belong to the
    // title's company or to a company that FILIAL lists it under as a branch.
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4050*/ SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM KORVU_FIN.BANCO B"
        "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE B.CODIGO_BANCO = :CODIGO_BANCO"
        "   AND (:LOCAL = 0 OR C.CODIGO_EMPRESA = :CODIGO_EMPRESA"
        "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))"));
    q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsFloat(F.NewCodBanco);
    q->ParamByName(QStringLiteral("LOCAL")).SetAsInteger(F.nUtilizaEmpresaLocal == 1 ? 1 : 0);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    q->Open();
    // Without a default account, or with one that has no number, the account fields stay as they
    // are.
    if (!q->IsEmpty() && !vazioReceber(q->FieldByName(QStringLiteral("NUMERO_CONTA")).Value())) {
        F.defineCampo("SEQUENCIAL_CONTA_CORRENTE", q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
        F.defineCampo("NUMERO_CONTA", q->FieldByName(QStringLiteral("NUMERO_CONTA")).Value());
        F.defineCampo("NOME_CONTA_CORRENTE", q->FieldByName(QStringLiteral("NOME")).Value());
        F.DBEdit17->DataToText();
    }
}

// Marks that a typed account number still has to be resolved. It is connected to textEdited, which
// Qt emits for typing but not for text set by code, so DataToText does not raise the mark.
void TAbaDocumentoReceber::DBEdit17Change()
{
    if (F.editando() || (F.MainTable && F.MainTable->State() == dsBrowse))
        F.PesquisarConta = true;
}

namespace {

// The bank's accounts with a number, of the company or the companies it is a branch of when
// accounts are kept per company.
std::unique_ptr<TQuery> contasDoNumero(const QVariant& banco, const QString& numero, bool porEmpresa, const QVariant& empresa)
{
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4050*/ SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM KORVU_FIN.CONTA_CORRENTE C"
        "  JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
        " WHERE A.CODIGO_BANCO = :CODIGO_BANCO AND C.NUMERO_CONTA = :NUMERO_CONTA"
        "   AND (:LOCAL = 0 OR C.CODIGO_EMPRESA = :CODIGO_EMPRESA"
        "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))"
        " ORDER BY C.SEQUENCIAL_CONTA_CORRENTE"));
    // The account number travels as a parameter and is compared as text, so leading zeros count:
    // 00123 and 123 are different accounts.
    q->ParamByName(QStringLiteral("CODIGO_BANCO")).Value = banco;
    q->ParamByName(QStringLiteral("NUMERO_CONTA")).SetAsString(numero);
    q->ParamByName(QStringLiteral("LOCAL")).SetAsInteger(porEmpresa ? 1 : 0);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = empresa;
    q->Open();
    return q;
}

}  // namespace

// Turns the typed account number into the account's key and name, once for each time it was
// edited. One match fills them, no match clears them but keeps the typed number, and several
// matches open the search. It does nothing unless DBEdit17Change, or a refusal in
// ValidaContaCorrente, has raised PesquisarConta.
void TAbaDocumentoReceber::DBEdit17Exit()
{
    if (!F.PesquisarConta || !F.MainTable || !F.MainTable->Active())
        return;
    // Lowered before the work, so that leaving the edit again without typing does not repeat the
    // query and the message.
    F.PesquisarConta = false;
    TQuery& t = *F.MainTable;
    // Drops the key and the name together, since either alone would describe an account the title
    // no longer has. The number is dropped only on request: a blank one needs no clearing.
    const auto limpa = [this](bool numero) {
        F.defineCampo("SEQUENCIAL_CONTA_CORRENTE", QVariant());
        F.defineCampo("NOME_CONTA_CORRENTE", QVariant());
        if (numero)
            F.defineCampo("NUMERO_CONTA", QVariant());
        F.DBEdit17->DataToText();
    };
    // A bank locked by a collection species keeps the bank's account: nothing typed replaces it.
    if (!F.DBEdit27->isEnabled()) {
        F.DBEdit17->DataToText();
        return;
    }
    const QString numero = t.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString().trimmed();
    if (numero.isEmpty()) {
        limpa(false);
        return;
    }
    try {
        auto q = contasDoNumero(t.FieldByName(QStringLiteral("CODIGO_BANCO")).Value(), numero, F.nUtilizaEmpresaLocal == 1,
                                t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).Value());
        // The same number can exist in several agencies of one bank, so only zero or one row can
        // be settled without asking.
        if (q->RecordCount() < 2) {
            F.defineCampo("SEQUENCIAL_CONTA_CORRENTE", q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
            F.defineCampo("NOME_CONTA_CORRENTE", q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("NOME")).Value());
            return;
        }
        MessageDlg(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!"),
                   mtWarning, mbOK);
        // Closing the search without a choice clears the number too, because it does not tell
        // which of the accounts was meant.
        if (!pesquisaConta())
            limpa(true);
    } catch (const EAbort&) {
        // An abort is passed on unchanged so that it still stops the action that led here. Other
        // exceptions end in the handler below, which leaves the title with no account instead of
        // one only partly resolved.
        throw;
    } catch (...) {
        limpa(true);
    }
}

// The result is not needed: cancelling a search opened by the button leaves the current account as
// it was, unlike a cancel in DBEdit17Exit.
void TAbaDocumentoReceber::b_conta_correnteClick() { pesquisaConta(); }

// Lets the user pick one of the bank's accounts and writes its key, number and name. Returns
// false, with no field changed, when the table is closed or nothing is picked; the caller decides
// what a cancel means.
bool TAbaDocumentoReceber::pesquisaConta()
{
    if (!F.MainTable || !F.MainTable->Active())
        return false;
    TQuery& t = *F.MainTable;
    TF_PesquisaGlobal2* dialogo = F_PesquisaGlobal2;
    // The shared search dialog is used when there is one. Otherwise a dialog is made for this call
    // and owned by the unique_ptr, which destroys it on return instead of leaving it to its parent
    // form.
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    if (!dialogo) {
        proprio = std::make_unique<TF_PesquisaGlobal2>(&F);
        dialogo = proprio.get();
    }
    // The bank and the company go in as the numbers they are, never as typed text.
    const QString banco = QString::number(t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsLargeInt());
    QString sql = QStringLiteral(
                      "/*PRG #4050*/ SELECT A.CODIGO_AGENCIA \"Agência\", C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", C.CODIGO_EMPRESA \"Empresa\","
                      " C.SEQUENCIAL_CONTA_CORRENTE \"Chave\" FROM KORVU_FIN.CONTA_CORRENTE C"
                      " JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA WHERE A.CODIGO_BANCO = %1")
                      .arg(banco);
    // Accounts kept per company: those of the title's originating company and of the companies it
    // is a branch of, as the typed number is resolved.
    if (F.nUtilizaEmpresaLocal == 1)
        sql += QStringLiteral(" AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F"
                              " WHERE F.CODIGO_EMPRESA_FILIAL = %1))")
                   .arg(QString::number(t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsLargeInt()));
    // The value returned is used below as SEQUENCIAL_CONTA_CORRENTE, which the select lists last,
    // as Chave. The visible columns would not do as a key, since a number may repeat among
    // agencies.
    const QVariant escolhido = dialogo->Open(sql, 5, 2, 1, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return false;
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT NUMERO_CONTA, NOME FROM KORVU_FIN.CONTA_CORRENTE"
                                                   " WHERE SEQUENCIAL_CONTA_CORRENTE = :CHAVE"));
    q->ParamByName(QStringLiteral("CHAVE")).Value = escolhido;
    q->Open();
    F.defineCampo("SEQUENCIAL_CONTA_CORRENTE", escolhido);
    F.defineCampo("NUMERO_CONTA", q->FieldByName(QStringLiteral("NUMERO_CONTA")).Value());
    F.defineCampo("NOME_CONTA_CORRENTE", q->FieldByName(QStringLiteral("NOME")).Value());
    F.DBEdit17->DataToText();
    // The key came straight from the search, so there is nothing left to resolve when the edit is
    // left.
    F.PesquisarConta = false;
    F.AtualizaRotulos();
    return true;
}

// Adapts the page to the title's currency. The currency texts and the number formats are updated
// in any state, so this also serves a record that is only being viewed; the description, the day's
// quotation and its panel change only while editing.
void TAbaDocumentoReceber::DBEdit13Exit()
{
    if (!F.MainTable || !F.MainTable->Active())
        return;
    TQuery& t = *F.MainTable;
    const QVariant indice = t.FieldByName(QStringLiteral("CODIGO_INDICE")).Value();
    const QString nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString();
    // Codes are compared as text with the configured national currency. A title with no index
    // counts as national, so the quotation is neither queried nor shown.
    const bool estrangeira = !vazioReceber(indice) && indice.toString() != nacional;
    F.DBTextMoeda1->setVisible(estrangeira);
    F.DBTextMoeda2->setVisible(estrangeira);
    if (F.editando()) {
        F.defineCampo("DESCRICAO_INDICE",
                    BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"), QString(), indice));
        if (estrangeira) {
            // The mask always prints five decimals, and D uses the session's decimal character: a
            // rate of 5.25 reads R$ 5,25000 where that is a comma.
            auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - R$ ' ||"
                                                           " TO_CHAR(KORVU_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 'FM9999D00000') COTACAO FROM DUAL"));
            q->ParamByName(QStringLiteral("INDICE")).Value = indice;
            q->Open();
            F.defineCampo("COTACAO_DIA", q->FieldByName(QStringLiteral("COTACAO")).Value());
        }
        F.pnCotacaoDia->setVisible(estrangeira);
    }
    const QString formato = t.FieldByName(QStringLiteral("VALOR")).DisplayFormat;
    // The other amounts take the display format of VALOR so that they all read alike. FindField
    // returns null for a name the dataset does not have, and such a field is skipped.
    for (const char* campo : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
        if (TField* f = t.FindField(QString::fromLatin1(campo)))
            f->DisplayFormat = formato;
}

// Derives the converted amounts from the value while the title is being inserted, then the daily
// interest and the fine for origin D. An existing title keeps its converted amounts when its value
// is edited.
void TAbaDocumentoReceber::DBEdit4Exit()
{
    if (!F.MainTable || !F.MainTable->Active())
        return;
    TQuery& t = *F.MainTable;
    const double valor = t.FieldByName(QStringLiteral("VALOR")).AsFloat();
    if (t.State() == dsInsert) {
        // Two rates are read: TAXA for the database's current day and CAMBIO for the issue date.
        // Despite its name, the parameter HOJE carries DATA_EMISSAO.
        auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT KORVU_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)) TAXA,"
                                                       " KORVU_FIN.VALOR_INDICE(:INDICE, TRUNC(:HOJE)) CAMBIO FROM DUAL"));
        q->ParamByName(QStringLiteral("INDICE")).Value = t.FieldByName(QStringLiteral("CODIGO_INDICE")).Value();
        q->ParamByName(QStringLiteral("HOJE")).Value = t.FieldByName(QStringLiteral("DATA_EMISSAO")).Value();
        q->Open();
        const double taxa = q->FieldByName(QStringLiteral("TAXA")).AsFloat();
        // The index of the title's currency comes from the configuration, not a fixed code.
        const QString nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString();
        // For 100 in a foreign currency at a rate of 5, VALOR_ABERTO becomes 500 and
        // VALOR_TOTAL_CONVERTIDO keeps 100. VALOR_CONVERTIDO and VALOR_ATUALIZADO become 500 as
        // well, but those two are set for any currency.
        if (t.FieldByName(QStringLiteral("CODIGO_INDICE")).AsString() != nacional) {
            F.defineCampo("VALOR_ABERTO", valor * taxa);
            F.defineCampo("VALOR_TOTAL_CONVERTIDO", valor);
        }
        F.defineCampo("VALOR_CONVERTIDO", valor * taxa);
        F.defineCampo("VALOR_ATUALIZADO", valor * taxa);
        F.defineCampo("VALOR_CAMBIO", q->FieldByName(QStringLiteral("CAMBIO")).Value());
        F.defineCampo("COTACAO_HOJE", q->FieldByName(QStringLiteral("TAXA")).Value());
    }
    if (F.origem() == u"D" && F.editando()) {
        const QVariant calculoMora = LeConfiguracao(QStringLiteral("CALCULO_MORA"));
        const QVariant calculoMulta = LeConfiguracao(QStringLiteral("CALCULO_MULTA"));
        // Uses the percentages that DBEdit8Exit left in the form, so the species has to be handled
        // before the value for them to count. MoraMulta also decides, for interest and fine
        // separately, whether its result is to be written.
        const R::TMoraMulta m = R::MoraMulta(valor, F.mora, F.multa, calculoMora.toString(), calculoMulta.toString());
        if (m.DefineMora)
            F.defineCampo("MORA_DIARIA", m.MoraDiaria);
        // An amount that was calculated is locked against typing; one that was not stays open for
        // the user to fill.
        F.travaEdit(F.DBEdit6, !m.DefineMora);
        if (m.DefineMulta)
            F.defineCampo("MULTA", m.Multa);
        F.travaEdit(F.DBEdit5, !m.DefineMulta);
        F.DBEdit5->DataToText();
        F.DBEdit6->DataToText();
    }
}

// Turns a missing discount into 0, then applies the discount date rule. The rule runs even when
// the record is not being edited, and the date edit is refreshed afterwards because the rule works
// on the field and not on the displayed text.
void TAbaDocumentoReceber::DBEdit7Exit()
{
    if (F.editando() && F.MainTable->FieldByName(QStringLiteral("DESCONTO")).IsNull())
        F.defineCampo("DESCONTO", 0);
    F.AplicaRegraDataDesconto();
    F.DBDateEdit4->DataToText();
}

// While a title is being inserted, or after instalments were generated, the due date simply
// follows the original due date and cannot be typed. On other titles the two dates are independent
// and this does nothing.
void TAbaDocumentoReceber::DuvuviDBDateTimeEdit2Exit()
{
    if (!F.MainTable || !(F.MainTable->State() == dsInsert || F.gerou_parcela == 1))
        return;
    F.defineCampo("DATA_VENCIMENTO", F.MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).Value());
    F.DuvuviDBDateTimeEdit3->DataToText();
    F.DuvuviDBDateTimeEdit3->setEnabled(false);
    // The due date edit has just been disabled, so the focus is sent to the currency, provided
    // that edit can be typed in.
    if (F.DBEdit13->isEnabled() && !F.DBEdit13->isReadOnly())
        voltaFocoReceber(F.DBEdit13);
}


// Reads the accounting account for the code and the title's company, and sets the cost object by
// it: filled and locked, open for a choice, or cleared and locked. Q_ContaContabil stays open on
// return because DBEdit3Exit goes on reading it.
void TAbaDocumentoReceber::verifica_conta_contabil(const QVariant& empenho)
{
    if (!F.MainTable || !F.MainTable->Active())
        return;
    // Closed before the parameters change, so that Open runs the query again for the new code
    // instead of keeping the previous rows.
    F.Q_ContaContabil->Close();
    F.Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPENHO")).Value = empenho;
    F.Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = F.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    F.Q_ContaContabil->Open();
    const int centro = F.Q_ContaContabil->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).AsInteger();
    const int objetos = F.Q_ContaContabil->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).AsInteger();
    // With a cost centre and exactly one cost object there is nothing to choose, so that object is
    // filled in and the edit locked. With centro = 1 and objetos = 3 the next case opens the edit;
    // with centro = 0 the last one clears it.
    if (centro == 1 && objetos == 1) {
        if (F.editando()) {
            F.defineCampo("CODIGO_OBJETO_CUSTO", F.Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value());
            F.defineCampo("DESCRICAO_OBJETO_CUSTO", F.Q_ContaContabil->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).Value());
            F.DBEdit15->DataToText();
        }
        F.travaEdit(F.DBEdit15, false);
        F.b_objeto_custo->setEnabled(false);
        return;
    }
    if (centro != 0) {
        F.travaEdit(F.DBEdit15, true);
        F.b_objeto_custo->setEnabled(true);
        return;
    }
    // The account takes no cost object, so one left from a previous code is removed. The fields
    // are touched only while editing, but the edit and its button are locked either way.
    if (F.editando()) {
        F.defineCampo("CODIGO_OBJETO_CUSTO", QVariant());
        F.defineCampo("DESCRICAO_OBJETO_CUSTO", QVariant());
        F.DBEdit15->DataToText();
    }
    F.travaEdit(F.DBEdit15, false);
    F.b_objeto_custo->setEnabled(false);
}

// Checks that the account belongs to the bank and, where accounts are kept per company, to the
// title's company. It also moves a title to the correspondent's account and clears leftovers when
// there is no number. MainTable must be open, as there is no test for it. A refusal ends in Abort,
// so a normal return means the caller may go on.
void TAbaDocumentoReceber::ValidaContaCorrente()
{
    TQuery& t = *F.MainTable;
    F.new_banco = t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
    F.new_conta = t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    // Records the pair just accepted as the old one. It reads the fields again instead of copying
    // new_banco and new_conta, because the correspondent case below may have replaced both. A
    // refusal skips it, so the next call still sees the change and checks again.
    const auto fim = [&] {
        F.old_banco = t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
        F.old_conta = t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    };
    // A title with DATA_BAIXA filled keeps its bank and account without being checked; only the
    // remembered values are brought up to date.
    if (!t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull()) {
        fim();
        return;
    }
    // Refuses the account and does not return, which the code after each call depends on. The
    // typed number stays in NUMERO_CONTA, and raising PesquisarConta makes DBEdit17Exit resolve it
    // again even if the user types nothing.
    const auto recusa = [&](const QString& texto) {
        F.PesquisarConta = true;
        MessageDlg(texto, mtError, mbOK);
        F.edita();
        t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Clear();
        t.FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")).Clear();
        voltaFocoReceber(F.DBEdit17);
        Abort();
    };
    const QString numero = t.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString().trimmed();
    // An unchanged pair is not checked again, so a title stored earlier can be saved without its
    // account being put to today's rules.
    const bool mudou = F.old_conta != F.new_conta || F.old_banco != F.new_banco;
    if (!numero.isEmpty() && mudou) {
        // Asking for the account and the bank together makes a mismatch return no row, the same as
        // an unknown account. The correspondent comes through left joins, so an account without
        // one is still found.
        auto c = TQuery::Consulta(QStringLiteral(
            "/*PRG #4049*/ SELECT C.NOME, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.CODIGO_EMPRESA, C.SEQ_CONTA_CORRESPONDENTE,"
            " A.CODIGO_BANCO, NVL(B.BANCO_CORRESPONDENTE, 0) CORRESPONDENTE, CR.NUMERO_CONTA NRO_CORRESPONDENTE, CR.NOME NOME_CORRESPONDENTE,"
            " AR.CODIGO_BANCO BANCO_CORRESPONDENTE, B.NOME NOME_BANCO, BR.NOME NOME_BANCO_CORRESPONDENTE"
            "  FROM KORVU_FIN.CONTA_CORRENTE C"
            "  JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
            "  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
            "  LEFT JOIN KORVU_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE"
            "  LEFT JOIN KORVU_FIN.AGENCIA AR ON AR.SEQUENCIAL_AGENCIA = CR.SEQUENCIAL_AGENCIA"
            "  LEFT JOIN KORVU_FIN.BANCO BR ON BR.CODIGO_BANCO = AR.CODIGO_BANCO"
            " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND A.CODIGO_BANCO = :BANCO"));
        c->ParamByName(QStringLiteral("CONTA")).SetAsFloat(F.new_conta);
        c->ParamByName(QStringLiteral("BANCO")).SetAsFloat(F.new_banco);
        c->Open();
        if (c->IsEmpty())
            recusa(QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"));
        if (F.nUtilizaEmpresaLocal == 1
            && c->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat() != t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsFloat())
            recusa(QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"));
        F.edita();
        t.FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")).SetValue(c->FieldByName(QStringLiteral("NOME")).Value());
        const double correspondente = c->FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).AsFloat();
        // Both conditions are needed to redirect: the bank is marked as working through a
        // correspondent and this account names one. Otherwise the account stays and any earlier
        // correspondent data is cleared.
        if (c->FieldByName(QStringLiteral("CORRESPONDENTE")).AsInteger() != 1 || correspondente == 0) {
            t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(c->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
            t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).Clear();
            t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Clear();
        } else {
            // The title moves to the correspondent; the account chosen becomes the correspondent data.
            t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsFloat(correspondente);
            t.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(c->FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Value());
            t.FieldByName(QStringLiteral("NUMERO_CONTA")).SetValue(c->FieldByName(QStringLiteral("NRO_CORRESPONDENTE")).Value());
            t.FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")).SetValue(c->FieldByName(QStringLiteral("NOME_CORRESPONDENTE")).Value());
            t.FieldByName(QStringLiteral("NOME_BANCO")).SetValue(c->FieldByName(QStringLiteral("NOME_BANCO_CORRESPONDENTE")).Value());
            t.FieldByName(QStringLiteral("NOME_BANCO_CORRESPONDENTE")).SetValue(c->FieldByName(QStringLiteral("NOME_BANCO")).Value());
            t.FieldByName(QStringLiteral("NOME_CONTA_CORRES")).SetValue(c->FieldByName(QStringLiteral("NOME")).Value());
            t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).SetValue(c->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
            t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).SetAsFloat(F.new_banco);
            t.FieldByName(QStringLiteral("NUMERO_CONTA_CORRES")).SetValue(c->FieldByName(QStringLiteral("NUMERO_CONTA")).Value());
            F.Panel8->show();
        }
    } else if (numero.isEmpty() && F.old_conta != F.new_conta && !vazioReceber(t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Value())) {
        // Here the number is blank but the account key changed on a title that has a correspondent
        // bank. If that key belongs to an active account, the key is cleared and the user is sent
        // back to give a number.
        const QString ativa = BuscaValor(QStringLiteral("KORVU_FIN.CONTA_CORRENTE"), QStringLiteral("ATIVA"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                         QString(), F.new_conta)
                                  .toString();
        if (ativa == u"S") {
            F.PesquisarConta = true;
            F.edita();
            t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Clear();
            MessageDlg(QStringLiteral("Número da conta inválido! Verifique!"), mtWarning, mbOK);
            voltaFocoReceber(F.DBEdit17);
            Abort();
        }
    }
    if (numero.isEmpty()) {
        // Without a number no account data may remain, neither the title's own nor the
        // correspondent's. Each field is tested first so that a title with nothing to clear is not
        // put into edit mode.
        for (const char* campo : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE", "NOME_CONTA_CORRES",
                                  "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"})
            if (!t.FieldByName(QString::fromLatin1(campo)).IsNull()) {
                F.edita();
                t.FieldByName(QString::fromLatin1(campo)).Clear();
            }
    }
    fim();
}

// Fills the account holder's name from the account's key and tells whether the account was found.
// The inner joins make an account without an agency or bank count as not found, and in that case
// the name already in the title is left untouched.
bool TAbaDocumentoReceber::BuscarDadosConta(double conta)
{
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT C.NOME, A.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA"
                                                   "  FROM KORVU_FIN.CONTA_CORRENTE C"
                                                   "  JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
                                                   "  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
                                                   " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    q->ParamByName(QStringLiteral("CONTA")).SetAsFloat(conta);
    q->Open();
    if (q->IsEmpty())
        return false;
    F.defineCampo("NOME_CONTA_CORRENTE", q->FieldByName(QStringLiteral("NOME")).Value());
    return true;
}
