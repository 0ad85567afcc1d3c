/*
 * Collects what a bank movement needs (account, history, species, document, date) while the user
 * looks over the titles it will settle. Prepara loads the settlement type's defaults and runs the
 * same exit methods the fields use, so typed and loaded values are resolved in one way. Edit3Exit
 * turns the account number into seq_conta, which the document check and the booking both use.
 * Changes to the lines go to the work table, and reabreLinhas then reads the list and the total
 * again. B_OKClick repeats the checks and passes everything to GravaMovimentoRecebimento. The
 * opener must set filial, tipoBaixa and devolucao before Prepara, because Prepara already reads
 * them.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Banco.h"

#include "framework/DateEdit.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/ControlesDados.h"
#include "framework/DBGrid.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/settlement/ContaCorrenteLiquidacao.h"
#include "receivables/settlement/GradeLiquidacao.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "shared/U_KORVU.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace LiquidacaoReceber;

TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(QWidget* parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco"));
    setWindowTitle(QStringLiteral("Recebimento Título"));
    auto* layout = new QVBoxLayout(Panel_Client);
    auto* g = new QGridLayout;
    // The three helpers parent their widgets to the dialog, so Qt deletes them with it.
    auto campo = [this](const char* nome, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(largura);
        return e;
    };
    auto rotulo = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto botao = [this](const char* nome) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Pesquisa (F3)"));
        return b;
    };
    Edit3 = campo("Edit3", 140);
    b_conta = botao("b_conta");
    Label12 = rotulo("Label12");
    Label6 = rotulo("Label6");
    Label22 = rotulo("Label22");
    Label16 = rotulo("Label16");
    Label11 = rotulo("Label11");
    // Conta receives the widget pointers themselves, so the field and the five labels must exist
    // before this line; moving it up would pass uninitialised pointers.
    Conta = new TContaRecebimentoLiquidacao(Edit3, Label12, Label6, Label16, Label22, Label11);
    Edit5 = campo("Edit5", 80);
    b_historico = botao("b_historico");
    Label13 = rotulo("Label13");
    Edit6 = campo("Edit6", 60);
    b_especie = botao("b_especie");
    Edit7 = campo("Edit7", 140);
    DateEdit1 = new TDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateEdit1->setCalendarPopup(true);
    Label9 = rotulo("Label9");
    // A widget's font cannot be changed in place: the copy is made bold and then set back.
    QFont negrito = Label9->font();
    negrito.setBold(true);
    Label9->setFont(negrito);
    Label14 = rotulo("Label14");
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Conta"), this), r, 0);
    g->addWidget(Edit3, r, 1);
    g->addWidget(b_conta, r, 2);
    g->addWidget(Label12, r, 3, 1, 3);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Banco"), this), r, 0);
    g->addWidget(Label6, r, 1);
    g->addWidget(Label22, r, 3, 1, 3);
    ++r;
    // The agency beside the account: one account number is found at several agencies.
    g->addWidget(new QLabel(QStringLiteral("Agência / Conta"), this), r, 0);
    g->addWidget(Label16, r, 1, 1, 2);
    g->addWidget(Label11, r, 3, 1, 3);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Histórico"), this), r, 0);
    g->addWidget(Edit5, r, 1);
    g->addWidget(b_historico, r, 2);
    g->addWidget(Label13, r, 3, 1, 3);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Espécie"), this), r, 0);
    g->addWidget(Edit6, r, 1);
    g->addWidget(b_especie, r, 2);
    g->addWidget(new QLabel(QStringLiteral("Documento"), this), r, 3);
    g->addWidget(Edit7, r, 4);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Data"), this), r, 0);
    g->addWidget(DateEdit1, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Total"), this), r, 3);
    g->addWidget(Label9, r, 4);
    g->addWidget(Label14, r, 5);
    // Column 5 takes the spare width, so the fields keep their size when the dialog grows.
    g->setColumnStretch(5, 1);
    layout->addLayout(g);

    GroupBox1 = new QGroupBox(QStringLiteral("Títulos Selecionados"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* gl = new QVBoxLayout(GroupBox1);
    DBGrid1 = new TDBGrid(GroupBox1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    gl->addWidget(DBGrid1);
    auto* botoes = new QHBoxLayout;
    b_modifica = new QToolButton(GroupBox1);
    b_modifica->setObjectName(QStringLiteral("b_modifica"));
    b_modifica->setText(QStringLiteral("Modifica"));
    b_exclui = new QToolButton(GroupBox1);
    b_exclui->setObjectName(QStringLiteral("b_exclui"));
    b_exclui->setText(QStringLiteral("Exclui"));
    botoes->addWidget(b_modifica);
    botoes->addWidget(b_exclui);
    botoes->addStretch();
    gl->addLayout(botoes);
    // The stretch of 1 gives the spare height to the list of titles and not to the fields above
    // it.
    layout->addWidget(GroupBox1, 1);

    Q_Work_Recebimento = new TQuery(this);
    Q_Work_Recebimento->setObjectName(QStringLiteral("Q_Work_Recebimento"));
    // The left join keeps a line whose title has no species. SEQUENCIAL_TITULO_RECEBER is selected
    // for the code, not for the user: b_modificaClick and b_excluiClick take the title from it, so
    // it must stay in the select.
    Q_Work_Recebimento->SetSQLText(QStringLiteral(
        "SELECT E.CODIGO_ESPECIE, T.NUMERO_TITULO, W.VALOR_BRUTO, NVL(W.ACRESCIMO1 + W.ACRESCIMO2, 0) ACRESCIMOS,"
        " NVL(W.DESCONTO1 + W.DESCONTO2, 0) DESCONTOS, W.VALOR_LIQUIDO, W.SEQUENCIAL_TITULO_RECEBER"
        " FROM WORK_RECEBIMENTO W JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"
        " LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        " WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1 ORDER BY T.NUMERO_TITULO"));
    // One detail dialog is created here and used again for each line that is modified; what it
    // holds is replaced at each opening.
    F_Detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);

    // Edit5Exit and Edit7Exit refuse input by throwing, and Qt does not support an exception that
    // leaves a slot, so the handlers are connected through Guarded. A new handler that can throw
    // needs the same wrapping.
    connect(Edit3, &QLineEdit::editingFinished, this, Guarded([this] { Edit3Exit(true); }));
    connect(Edit5, &QLineEdit::editingFinished, this, Guarded([this] { Edit5Exit(true); }));
    connect(Edit7, &QLineEdit::editingFinished, this, Guarded([this] { Edit7Exit(); }));
    connect(b_conta, &QToolButton::clicked, this, Guarded([this] { b_contaClick(); }));
    connect(b_historico, &QToolButton::clicked, this, Guarded([this] { b_historicoClick(); }));
    connect(b_especie, &QToolButton::clicked, this, Guarded([this] { b_especieClick(); }));
    LigaPesquisaF3(Edit3, b_conta);
    LigaPesquisaF3(Edit5, b_historico);
    LigaPesquisaF3(Edit6, b_especie);
    connect(b_modifica, &QToolButton::clicked, this, Guarded([this] { b_modificaClick(); }));
    connect(b_exclui, &QToolButton::clicked, this, Guarded([this] { b_excluiClick(); }));
    // A double click does not depend on b_modifica being enabled, which is why b_modificaClick
    // tests for an empty list itself.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this] { b_modificaClick(); }));
    resize(760, 520);
}

// Tells whether document numbers are generated. Only the value 1 turns this on; a text that is not
// a number converts to 0 and so means off. Prepara uses the answer to reserve a key, and Edit7Exit
// to decide whether the document is checked.
bool TF_Recebimento_Titulo_Banco::geraDocSequencial() const
{
    return LeConfiguracao(QStringLiteral("gera_doc_sequencial_bancario")).toInt() == 1;
}

// Fills the dialog from the settlement type in tipoBaixa. The order matters: texts, edit rights
// and the preferred account are set first, then the exit methods resolve them, and the lines are
// read last.
void TF_Recebimento_Titulo_Banco::Prepara(const QDate& data, int historicoEmpresa, const QString& indice)
{
    DateEdit1->setDate(data);
    Label14->setText(indice);
    // The detail dialog has its own copy of the flag, so it must be passed on here before a line
    // can be opened.
    F_Detalhe->devolucao = devolucao;
    // The reserved key serves twice: as the key of the movement that OK books and as the suggested
    // document number. With the setting off, no key is taken and Edit7 is left as it is.
    if (geraDocSequencial()) {
        seq_movimento_bancario = ProximoSequencial(QStringLiteral("korvu_fin.sq_movimento_bancario"));
        // The cast matters because QString::number writes a double with six significant digits:
        // 1234567 would appear as 1.23457e+06.
        Edit7->setText(QString::number(qint64(seq_movimento_bancario)));
    }
    // The left join still returns the type when it names no account, so its history and edit
    // rights can be read in that case too.
    auto t = TQuery::Consulta(QStringLiteral(
        "SELECT CC.NUMERO_CONTA, T.SEQUENCIAL_CONTA_CORRENTE, T.PERMITE_ALTERAR_CONTA, T.CODIGO_HISTORICO_BANCARIO, T.PERMITE_ALTERAR_HISTORICO"
        " FROM KORVU_FIN.TIPO_BAIXA T LEFT JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE T.CODIGO_TIPO_BAIXA = :TIPO"));
    t->ParamByName(QStringLiteral("TIPO")).SetAsInteger(tipoBaixa);
    t->Open();
    const bool alteraConta = t->FieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA")).AsInteger() != 0;
    const bool alteraHistorico = t->FieldByName(QStringLiteral("PERMITE_ALTERAR_HISTORICO")).AsInteger() != 0;
    Edit3->setText(t->FieldByName(QStringLiteral("NUMERO_CONTA")).AsString());
    // The type's own account, not the first one of its number.
    Conta->preferida = t->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger();
    Edit3->setReadOnly(!alteraConta);
    b_conta->setEnabled(alteraConta);
    // The type's history replaces the company's when it has one.
    const QString historico = t->FieldByName(QStringLiteral("CODIGO_HISTORICO_BANCARIO")).AsString();
    // With no history on the type and 12 from the company, Edit5 gets "12". With 0 from the
    // company it stays empty, and Edit5Exit(false) below shows "-" for it.
    Edit5->setText(historico.isEmpty() && historicoEmpresa ? QString::number(historicoEmpresa) : historico);
    Edit5->setReadOnly(!alteraHistorico);
    b_historico->setEnabled(alteraHistorico);
    // setText does not emit editingFinished, so the exit methods are called by hand. The false
    // says that the values were not typed: an empty history then passes without an exception or a
    // change of focus while the dialog is still being prepared.
    Edit3Exit(false);
    Edit5Exit(false);
    reabreLinhas();
}

// Runs the query again so that the list shows the work lines as they are now. Each change to a
// work line must be followed by this call, or the grid and the total keep the old values.
void TF_Recebimento_Titulo_Banco::reabreLinhas()
{
    Q_Work_Recebimento->Close();
    Q_Work_Recebimento->Open();
    MostraColunasLiquidacao(*Q_Work_Recebimento, {{"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Título", ""},
                                                  {"VALOR_BRUTO", "Bruto", "##,###,##0.00"}, {"ACRESCIMOS", "Acréscimos", "##,###,##0.00"},
                                                  {"DESCONTOS", "Descontos", "##,###,##0.00"}, {"VALOR_LIQUIDO", "Líquido", "##,###,##0.00"}});
    // The grid keeps its data set from one call to the next, so it is attached only when it is not
    // yet this query.
    if (DBGrid1->DataSet() != Q_Work_Recebimento)
        DBGrid1->SetDataSet(Q_Work_Recebimento);
    DBGrid1->AjustaColunas();
    AtualizaTotal();
}

// Adds up VALOR_LIQUIDO by moving the query's own cursor through the lines, so the query must be
// open and the current line is lost. Two lines of 100.00 and 50.50 net give a total of 150.50.
// Both buttons are disabled when there is no line to act on.
void TF_Recebimento_Titulo_Banco::AtualizaTotal()
{
    Currency total;
    for (Q_Work_Recebimento->First(); !Q_Work_Recebimento->Eof(); Q_Work_Recebimento->Next())
        total += Q_Work_Recebimento->FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsCurrency();
    // The loop ends past the last line. Without this return to the first one, Modifica and Exclui
    // would have no current line to take the title from.
    Q_Work_Recebimento->First();
    Label9->setText(total.ToBR());
    b_exclui->setEnabled(!Q_Work_Recebimento->IsEmpty());
    b_modifica->setEnabled(!Q_Work_Recebimento->IsEmpty());
}

// Resolves the number in Edit3 to the account's key. The branch is copied to Conta at each call
// because the opener can change filial after the constructor has run. A key of 0 means that no
// account was found, and the result is then false.
bool TF_Recebimento_Titulo_Banco::Edit3Exit(bool doUsuario)
{
    Conta->filial = filial;
    seq_conta = double(Conta->Confere(doUsuario));
    return seq_conta != 0;
}

// Looks up the history code and takes from it the description, the movement species and the right
// to change that species. Each call overwrites Edit6, so a species chosen by hand is replaced when
// the history field is left again. B_OKClick does not call this method, so it books the species
// shown in Edit6.
void TF_Recebimento_Titulo_Banco::Edit5Exit(bool doUsuario)
{
    const QString codigo = Edit5->text().trimmed();
    if (codigo.isEmpty()) {
        Label13->setText(QStringLiteral("-"));
        if (doUsuario) {
            // The focus must move before the throw, since nothing after it runs.
            Edit5->setFocus();
            throw Exception(QStringLiteral("Histórico Inexistente !"));
        }
        return;
    }
    auto q = TQuery::Consulta(QStringLiteral("SELECT DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, PERMITE_ALTERAR_ESPECIE FROM KORVU_FIN.HISTORICO_BANCARIO"
                                          " WHERE CODIGO_HISTORICO_BANCARIO = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo);
    q->Open();
    Label13->setText(q->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    Edit6->setText(q->FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).AsString());
    // Eof is tested first, so a code with no row locks the species and does not take the right
    // from a row that is not there.
    const bool altera = !q->Eof() && q->FieldByName(QStringLiteral("PERMITE_ALTERAR_ESPECIE")).AsInteger() != 0;
    Edit6->setReadOnly(!altera);
    b_especie->setEnabled(altera);
}

// Refuses a document number that is already booked for the same account and species; the same
// number under another species does not clash. It applies only with generated numbering. The query
// uses seq_conta, so Edit3Exit must have resolved the account first. A clash is reported by an
// exception, not by a false result.
bool TF_Recebimento_Titulo_Banco::Edit7Exit()
{
    if (!geraDocSequencial())
        return true;
    auto q = TQuery::Consulta(QStringLiteral("SELECT COUNT(*) N FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"
                                          " AND DOCUMENTO = :DOCUMENTO AND CODIGO_ESPECIE_MOVIMENTO = :ESPECIE"));
    q->ParamByName(QStringLiteral("CONTA")).SetAsFloat(seq_conta);
    q->ParamByName(QStringLiteral("DOCUMENTO")).SetAsString(Edit7->text().trimmed());
    q->ParamByName(QStringLiteral("ESPECIE")).SetAsString(Edit6->text().trimmed());
    q->Open();
    if (q->FieldByName(QStringLiteral("N")).AsInteger() > 0) {
        Edit7->setFocus();
        throw Exception(QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"));
    }
    return true;
}

void TF_Recebimento_Titulo_Banco::b_contaClick()
{
    // The method is public and can be called without a click, so the right to change the account
    // is tested here as well as on the button.
    if (!b_conta->isEnabled())
        return;
    Conta->filial = filial;
    Conta->Pesquisa();
    // The key is taken from Conta after the search, so that seq_conta follows the account Conta
    // now holds.
    seq_conta = double(Conta->Chave());
}

void TF_Recebimento_Titulo_Banco::b_historicoClick()
{
    if (!b_historico->isEnabled())
        return;
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "SELECT Descricao \"Descrição\", Codigo_Historico_Bancario \"Código\" FROM KORVU_FIN.Historico_Bancario"
        " WHERE UPPER(Descricao) LIKE :WordSearch ORDER BY 2"));
    // The value that comes back is used as the code, which is the second column of the select.
    // Changing the column order means changing this number too.
    const QVariant codigo = PesquisaPorPalavra(2);
    // A null value means nothing was chosen, and the history stays as it was.
    if (codigo.isNull())
        return;
    Edit5->setText(codigo.toString());
    // Text set by code does not emit editingFinished, so this call brings in the description and
    // species of the chosen history.
    Edit5Exit(true);
}

void TF_Recebimento_Titulo_Banco::b_especieClick()
{
    if (!b_especie->isEnabled())
        return;
    // Only species of tipo 'C' are offered. The species code is the first column here, hence the 1
    // in the call below.
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral("SELECT Codigo_Especie_Movimento \"Espécie\", tipo \"Tipo\""
                                                       " FROM KORVU_FIN.Especie_Movimento WHERE tipo = 'C' ORDER BY 1"));
    const QVariant especie = EscolheNaPesquisa(1, false);
    if (!especie.isNull())
        Edit6->setText(especie.toString());
}

// Opens the current line in the detail dialog with its date locked, since the movement takes its
// date from DateEdit1. The result is not looked at: the list is read again whether the user saved
// or left.
void TF_Recebimento_Titulo_Banco::b_modificaClick()
{
    if (Q_Work_Recebimento->IsEmpty())
        return;
    const qint64 titulo = Q_Work_Recebimento->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
    F_Detalhe->AlteraLinha(titulo, filial, false);
    reabreLinhas();
}

// Removes the current line from the work table after the user confirms; any answer other than Yes
// leaves it in place. The list is read again at once, so the total no longer counts the line.
void TF_Recebimento_Titulo_Banco::b_excluiClick()
{
    if (Q_Work_Recebimento->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    ExcluiLinhaTrabalho(Q_Work_Recebimento->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger());
    reabreLinhas();
}

// Checks, books and closes, in that order. A refusal at any step throws, so neither gravado nor
// the closing call is reached and the user can correct the data.
void TF_Recebimento_Titulo_Banco::B_OKClick()
{
    // The account is resolved again before the document is checked, because the check in Edit7Exit
    // searches by the seq_conta set here.
    Edit3Exit(true);
    Edit7Exit();
    // The document is not among the required fields; account, history, species and a valid date
    // are.
    if (Edit3->text().trimmed().isEmpty() || Edit6->text().trimmed().isEmpty() || !DateEdit1->date().isValid()
        || Edit5->text().trimmed().isEmpty())
        throw Exception(QStringLiteral("Falta Dados !"));
    TMovimentoRecebimento m;
    // The value is 0 when Prepara has reserved no key.
    m.chaveReservada = qint64(seq_movimento_bancario);
    m.contaCorrente = qint64(seq_conta);
    m.data = DateEdit1->date();
    m.historico = Edit5->text().trimmed().toInt();
    m.especie = Edit6->text();
    m.documento = Edit7->text();
    GravaMovimentoRecebimento(m, devolucao);
    // Set only once the booking has returned without an exception, so true means that the movement
    // was written.
    gravado = true;
    TFilter::B_OKClick();
}
