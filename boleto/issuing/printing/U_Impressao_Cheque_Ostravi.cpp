/*
 * Runs the cheque printing of one bank account: it keeps a list of cheques in the work table
 * WORK_CHEQUE, prints fronts, backs, text copies and reports, and writes the numbers back to the
 * bank movements. Bank, agency and account are resolved in that order by the exit handlers, each
 * relying on the key found by the one before. The account key filters the list, which reabreLista
 * reloads after each change. B_PrintClick fixes the set of cheques first and leads through all the
 * printing steps with it; the single buttons run those steps on their own.
 */
#include "boleto/issuing/printing/U_Impressao_Cheque_Ostravi.h"

#include "boleto/issuing/printing/ExtensoCheque.h"
#include "boleto/issuing/printing/LeiauteCheque.h"
#include "boleto/issuing/printing/U_Impressao_Cheque_Adiciona_Ostravi.h"
#include "boleto/issuing/printing/U_Impressao_Cheque_Modifica_Ostravi.h"
#include "boleto/issuing/printing/U_Impressao_Cheque_Ostravi_Numero.h"
#include "boleto/issuing/printing/U_Rel_Cheque_Emitido.h"
#include "boleto/issuing/printing/U_Relatorio_Recibo.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DBGrid.h"
#include "framework/ShowModal.h"
#include "platform/core/Ansi.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/print/PortaImpressora.h"
#include "platform/print/TRDprint.h"
#include "platform/print/TRDprintPintura.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/Rotinas.h"
#include "shared/U_KORVU.h"

#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <set>

// A QPointer turns null by itself when the form is destroyed, so it can be tested before use.
QPointer<TF_Impressao_Cheque_Ostravi> F_Impressao_Cheque_Ostravi;

namespace {

// Last number given to a form; criaTabelaTrabalho raises it, so forms opened one after the other
// get 1, 2, 3 and so on.
int g_numeroTabela = 0;

const QString kFormatoValor = QStringLiteral("###,###,##0.00");

// Upper-cased with the accented letters too ("TRÊS").
QString maiuscula(const QString& s) { return s.toUpper(); }

QToolButton* botaoPesquisa(QWidget* pai, const QString& nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisa"));
    return b;
}

}  // namespace

TF_Impressao_Cheque_Ostravi::TF_Impressao_Cheque_Ostravi(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Ostravi"));
    setWindowTitle(QStringLiteral("Impressão dos Cheques"));
    auto* g = new QGridLayout(Panel_Client);

    auto rotulo = [this](const QString& t) { return new QLabel(t, Panel_Client); };
    DuvuviSpinEdit1 = new QSpinBox(Panel_Client);
    DuvuviSpinEdit1->setObjectName(QStringLiteral("DuvuviSpinEdit1"));
    DuvuviSpinEdit1->setRange(0, 999);
    b_conta = botaoPesquisa(Panel_Client, QStringLiteral("b_conta"));
    Edit2 = new QLineEdit(Panel_Client);
    Edit2->setReadOnly(true);
    Edit1 = new QLineEdit(Panel_Client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(10);
    SpeedButton3 = botaoPesquisa(Panel_Client, QStringLiteral("SpeedButton3"));
    Edit3 = new QLineEdit(Panel_Client);
    Edit3->setReadOnly(true);
    DuvuviSpinEdit2 = new QLineEdit(Panel_Client);
    DuvuviSpinEdit2->setObjectName(QStringLiteral("DuvuviSpinEdit2"));
    DuvuviSpinEdit2->setMaxLength(20);
    SpeedButton4 = botaoPesquisa(Panel_Client, QStringLiteral("SpeedButton4"));
    Edit4 = new QLineEdit(Panel_Client);
    Edit4->setReadOnly(true);
    b_executa = new QToolButton(Panel_Client);
    b_executa->setObjectName(QStringLiteral("b_executa"));
    b_executa->setText(QStringLiteral("Executa"));
    b_executa->setToolTip(QStringLiteral("Executa a consulta"));

    g->addWidget(rotulo(QStringLiteral("Banco")), 0, 0);
    g->addWidget(DuvuviSpinEdit1, 0, 1);
    g->addWidget(b_conta, 0, 2);
    g->addWidget(Edit2, 0, 3, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Agência")), 1, 0);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(SpeedButton3, 1, 2);
    g->addWidget(Edit3, 1, 3, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Conta")), 2, 0);
    g->addWidget(DuvuviSpinEdit2, 2, 1);
    g->addWidget(SpeedButton4, 2, 2);
    g->addWidget(Edit4, 2, 3, 1, 2);
    g->addWidget(b_executa, 2, 5);

    auto* numeracao = new QLabel(QStringLiteral("Numeração de Cheques"), Panel_Client);
    DuvuviSpinEdit3 = new QSpinBox(Panel_Client);
    DuvuviSpinEdit3->setObjectName(QStringLiteral("DuvuviSpinEdit3"));
    DuvuviSpinEdit3->setRange(0, 999999);
    DuvuviSpinEdit4 = new QSpinBox(Panel_Client);
    DuvuviSpinEdit4->setObjectName(QStringLiteral("DuvuviSpinEdit4"));
    DuvuviSpinEdit4->setRange(0, 999999);
    // With the top value as the end, the range puts no practical limit on the cheques taken; the
    // user lowers it to print fewer.
    DuvuviSpinEdit4->setValue(999999);
    g->addWidget(numeracao, 3, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Inicial")), 3, 2);
    g->addWidget(DuvuviSpinEdit3, 3, 3);
    g->addWidget(rotulo(QStringLiteral("Final")), 3, 4);
    g->addWidget(DuvuviSpinEdit4, 3, 5);

    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each click marks or unmarks a row without touching the others. The marks count for the
    // receipt; printing takes its cheques from the work table through SelecionaCheques.
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    g->addWidget(DBGrid1, 4, 0, 1, 6);
    DBEdit1 = new QLineEdit(Panel_Client);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setReadOnly(true);
    DBEdit1->setAlignment(Qt::AlignRight);
    g->addWidget(rotulo(QStringLiteral("Valor Total")), 5, 4);
    g->addWidget(DBEdit1, 5, 5);
    g->setColumnStretch(3, 1);

    // In front of "&Sair", in this order.
    QAction* sair = nullptr;
    // CriaBotao wants the toolbar action to insert before, so the action that holds B_Sair is
    // looked up first.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == B_Sair)
            sair = a;
    auto botao = [this, sair](const char* nome, const QString& caption, const QString& hint) {
        return CriaBotao(ToolBar1, QString::fromLatin1(nome), caption, hint, sair);
    };
    b_adiciona = botao("b_adiciona", QStringLiteral("&Adiciona"), QString());
    b_modifica = botao("b_modifica", QStringLiteral("&Modifica"), QString());
    b_exclui = botao("b_exclui", QStringLiteral("&Exclui"), QString());
    B_Print = botao("B_Print", QStringLiteral("&Cheque"), QStringLiteral("Imprime cheques"));
    b_verso = botao("b_verso", QStringLiteral("&Verso"), QString());
    SpeedButton1 = botao("SpeedButton1", QStringLiteral("Cóp&ia "), QStringLiteral("Imprime cópia de cheque"));
    b_relacao = botao("b_relacao", QStringLiteral("&Relação"), QString());
    SpeedButton2 = botao("SpeedButton2", QStringLiteral("Reci&bo"), QStringLiteral("Imprime recibo"));
    B_selecionar = botao("B_selecionar", QStringLiteral("Selecio&nar Todos"), QString());

    TB_Work_Cheque = new TQuery(this);
    RDprint1 = new TRDprint(this);
    // Created before SetSaidaImpressora, which falls back to this output when it is given null.
    saidaPadrao_ = std::make_unique<TRDprintImpressora>();
    SetSaidaImpressora(nullptr);

    // Qt emits editingFinished on Enter or loss of focus, not when code sets a value. The code
    // that fills these fields therefore calls the exit handlers itself.
    connect(DuvuviSpinEdit1, &QSpinBox::editingFinished, this, Guarded([this] { DuvuviSpinEdit1Exit(); }));
    connect(Edit1, &QLineEdit::editingFinished, this, Guarded([this] { Edit1Exit(); }));
    connect(DuvuviSpinEdit2, &QLineEdit::editingFinished, this, Guarded([this] { DuvuviSpinEdit2Exit(); }));
    connect(b_conta, &QToolButton::clicked, this, Guarded([this] { b_contaClick(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, Guarded([this] { SpeedButton3Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, Guarded([this] { SpeedButton4Click(); }));
    connect(b_executa, &QToolButton::clicked, this, Guarded([this] { b_executaClick(); }));
    connect(b_adiciona, &QToolButton::clicked, this, Guarded([this] { b_adicionaClick(); }));
    connect(b_modifica, &QToolButton::clicked, this, Guarded([this] { b_modificaClick(); }));
    connect(b_exclui, &QToolButton::clicked, this, Guarded([this] { b_excluiClick(); }));
    connect(B_Print, &QToolButton::clicked, this, Guarded([this] { B_PrintClick(); }));
    connect(b_verso, &QToolButton::clicked, this, Guarded([this] { b_versoClick(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
    connect(b_relacao, &QToolButton::clicked, this, Guarded([this] { b_relacaoClick(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, Guarded([this] { SpeedButton2Click(); }));
    connect(B_selecionar, &QToolButton::clicked, this, Guarded([this] { B_selecionarClick(); }));
    // A double click does what the change button does, under the same condition: the button is
    // enabled just while the list has rows.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this] {
                if (b_modifica->isEnabled())
                    b_modificaClick();
            }));

    // Has to come before the list's SQL is set, because it assigns the form number that is written
    // into that text.
    criaTabelaTrabalho();
    // Sorted just as in SelecionaCheques, so the cheques get their numbers in the order the user
    // sees. The query stays closed until an account is there to fill :conta.
    TB_Work_Cheque->SetSQLText(QStringLiteral(
        "/*PRG #4380*/ SELECT documento, nominal, valor, imprime, recibo, sequencial_movimento_bancario, sequencial_conta_corrente,"
        " data, formulario FROM WORK_CHEQUE WHERE formulario = %1 AND imprime = 1 AND sequencial_conta_corrente = :conta"
        " ORDER BY documento, nominal, sequencial_movimento_bancario").arg(formulario_));
    F_Modifica = new TF_Impressao_Cheque_Modifica_Ostravi(this);
    habilitaBotoes();
    resize(760, 520);
}

TF_Impressao_Cheque_Ostravi::~TF_Impressao_Cheque_Ostravi()
{
    // The edits lose their focus while the base destroys them, and their exit handlers must not
    // run on a form that is no longer one.
    DuvuviSpinEdit1->disconnect(this);
    Edit1->disconnect(this);
    DuvuviSpinEdit2->disconnect(this);
    TB_Work_Cheque->Close();
    // Nothing may leave a destructor as an exception, so a failing delete is swallowed. When it
    // works, it clears the form's rows from the session's work table.
    try {
        TQuery q;
        q.SetSQLText(QStringLiteral("DELETE FROM WORK_CHEQUE WHERE formulario = %1").arg(formulario_));
        q.ExecSQL();
    } catch (const Exception&) {
        // The connection may be gone with the host: the session's rows went with it.
    }
}

// Changes where the printer object sends its pages; null restores the form's own output. The
// pointer is kept as given, so an output passed in must live as long as it is in use here.
void TF_Impressao_Cheque_Ostravi::SetSaidaImpressora(TRDprintSaida* saida)
{
    saida_ = saida ? saida : saidaPadrao_.get();
    RDprint1->SetSaida(saida_);
}

void TF_Impressao_Cheque_Ostravi::criaTabelaTrabalho()
{
    // The form's rows of the session's work table WORK_CHEQUE (no other user sees them), under a
    // number of its own: two forms of one session keep apart lists.
    formulario_ = ++g_numeroTabela;
    // A subselect in parentheses, put in place of a table name after FROM so that a reader of the
    // list sees this form's rows alone. Inserts, updates and deletes cannot go through it; they
    // name WORK_CHEQUE and repeat the condition on formulario.
    tabela_ = QStringLiteral("(SELECT * FROM WORK_CHEQUE WHERE formulario = %1)").arg(formulario_);
    TQuery q;
    q.SetSQLText(QStringLiteral("DELETE FROM WORK_CHEQUE WHERE formulario = %1").arg(formulario_));
    q.ExecSQL();
    // Fills the list with the unnumbered cheques of all accounts, not of one. The account is
    // chosen later, and the list's query filters by it, so changing the account needs no refill.
    q.SetSQLText(QStringLiteral(
        "/*PRG #4380*/ INSERT INTO WORK_CHEQUE (formulario, documento, nominal, valor, imprime, recibo, sequencial_movimento_bancario,"
        " sequencial_conta_corrente, data)"
        " SELECT %1, DOCUMENTO, NOMINAL, VALOR, 1, IMPRIME_RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA"
        "   FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND DOCUMENTO = '-'"
        "  ORDER BY DOCUMENTO, NOMINAL, SEQUENCIAL_MOVIMENTO_BANCARIO").arg(formulario_));
    q.ExecSQL();
}

// Enables the actions that need at least one row. The add button is not among them, since it is
// the way to get rows into an empty list.
void TF_Impressao_Cheque_Ostravi::habilitaBotoes()
{
    const bool temLinhas = TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty();
    for (QToolButton* b : {B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2, b_verso, b_relacao, B_selecionar})
        b->setEnabled(temLinhas);
}

// Reloads the list for the current account and renews all that depends on it: field settings,
// grid, marks, buttons and total. The cursor position and the user's marks are lost, so a caller
// that needs the row again has to remember its key, as b_modificaClick does.
void TF_Impressao_Cheque_Ostravi::reabreLista()
{
    TB_Work_Cheque->Close();
    TB_Work_Cheque->ParamByName(QStringLiteral("conta")).SetAsFloat(SequencialContaCorrente);
    TB_Work_Cheque->Open();
    // Reopening rebuilds the fields, so these settings are made each time and not once in the
    // constructor.
    TB_Work_Cheque->FieldByName(QStringLiteral("valor")).DisplayFormat = kFormatoValor;
    TB_Work_Cheque->FieldByName(QStringLiteral("documento")).DisplayLabel = QStringLiteral("Documento");
    TB_Work_Cheque->FieldByName(QStringLiteral("nominal")).DisplayLabel = QStringLiteral("Nominal");
    TB_Work_Cheque->FieldByName(QStringLiteral("valor")).DisplayLabel = QStringLiteral("Valor");
    for (const char* oculto : {"imprime", "recibo", "sequencial_movimento_bancario", "sequencial_conta_corrente", "data", "formulario"})
        TB_Work_Cheque->FieldByName(QString::fromLatin1(oculto)).Visible = false;
    // The change dialog posts the row back to the work table by its movement.
    TB_Work_Cheque->UpdateTableName = QStringLiteral("WORK_CHEQUE");
    // Both columns form the key of the posted update. Two forms of one session can hold the same
    // movement, and with the movement alone a change in one would reach the other's row as well.
    TB_Work_Cheque->FieldByName(QStringLiteral("sequencial_movimento_bancario")).ProviderFlags |= pfInKey;
    TB_Work_Cheque->FieldByName(QStringLiteral("formulario")).ProviderFlags |= pfInKey;
    if (DBGrid1->DataSet() != TB_Work_Cheque)
        DBGrid1->SetDataSet(TB_Work_Cheque);
    DBGrid1->AjustaColunas();
    // The rows the user marks are the selection; the current row alone is none.
    DBGrid1->clearSelection();
    habilitaBotoes();
    // Summed by a query of its own over the same filter as the list, which leaves the cursor of
    // the list alone.
    auto total = TQuery::Consulta(QStringLiteral("/*PRG #4380*/ SELECT SUM(valor) TOTAL FROM %1 WHERE imprime = 1 AND sequencial_conta_corrente = :conta")
                              .arg(tabela_));
    total->ParamByName(QStringLiteral("conta")).SetAsFloat(SequencialContaCorrente);
    total->Open();
    DBEdit1->setText(FormatFloat(kFormatoValor, total->FieldByName(QStringLiteral("TOTAL")).AsFloat()).trimmed());
}

QString TF_Impressao_Cheque_Ostravi::nomeBanco() const { return Edit2->text(); }

// --- Bank, agency and account ---

void TF_Impressao_Cheque_Ostravi::DuvuviSpinEdit1Exit()
{
    // Zero asks DuvuviSpinEdit2Exit to work out the next number. Without this reset the starting
    // number of the former bank would stay for the new one.
    DuvuviSpinEdit3->setValue(0);
    DuvuviSpinEdit4->setValue(999999);
    const int banco = DuvuviSpinEdit1->value();
    if (banco == 0)
        return;
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4380*/ SELECT NOME, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.BANCO WHERE CODIGO_BANCO = :banco"));
    q->ParamByName(QStringLiteral("banco")).SetAsInteger(banco);
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg(QStringLiteral("Banco Inexistente !"), mtError, mbOK);
        DuvuviSpinEdit1->setFocus();
        return;
    }
    Edit2->setText(q->FieldByName(QStringLiteral("NOME")).AsString());
    Edit1->clear();
    DuvuviSpinEdit2->clear();
    // The bank row can name an account; its agency and account number are then filled in for the
    // user. When there is none, both fields stay empty for typing.
    auto c = TQuery::Consulta(QStringLiteral(
        "/*PRG #4380*/ SELECT A.CODIGO_AGENCIA, C.NUMERO_CONTA FROM KORVU_FIN.CONTA_CORRENTE C"
        " JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA WHERE C.SEQUENCIAL_CONTA_CORRENTE = :conta"));
    c->ParamByName(QStringLiteral("conta")).SetAsInteger(q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger());
    c->Open();
    if (!c->IsEmpty()) {
        Edit1->setText(c->FieldByName(QStringLiteral("CODIGO_AGENCIA")).AsString());
        DuvuviSpinEdit2->setText(c->FieldByName(QStringLiteral("NUMERO_CONTA")).AsString());
        // The order matters: the agency's exit finds SequencialAgencia, and the account's exit
        // searches within it. Both are called by hand because setText does not trigger them.
        Edit1Exit();
        DuvuviSpinEdit2Exit();
    }
}

void TF_Impressao_Cheque_Ostravi::Edit1Exit()
{
    // Cleared before any check, so an empty or unknown agency leaves 0 behind and the next account
    // search does not run under the former agency.
    SequencialAgencia = 0;
    if (Edit1->text().isEmpty())
        return;
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4380*/ SELECT SEQUENCIAL_AGENCIA, NOME FROM KORVU_FIN.AGENCIA"
                                     " WHERE CODIGO_BANCO = :banco AND CODIGO_AGENCIA = :agencia"));
    q->ParamByName(QStringLiteral("banco")).SetAsInteger(DuvuviSpinEdit1->value());
    q->ParamByName(QStringLiteral("agencia")).SetAsString(Edit1->text());
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg(QStringLiteral("Agência Inexistente !"), mtError, mbOK);
        Edit1->setFocus();
        return;
    }
    SequencialAgencia = q->FieldByName(QStringLiteral("SEQUENCIAL_AGENCIA")).AsFloat();
    Edit3->setText(q->FieldByName(QStringLiteral("NOME")).AsString());
}

void TF_Impressao_Cheque_Ostravi::DuvuviSpinEdit2Exit()
{
    // Cleared first as well: after an empty or unknown account the list is queried with 0 and not
    // with the account chosen before.
    SequencialContaCorrente = 0;
    const qint64 numero = SomenteDigitos(DuvuviSpinEdit2->text()).toLongLong();
    if (numero == 0)
        return;
    // The account number is compared as a number ("0012345" is account 12345).
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4380*/ SELECT SEQUENCIAL_CONTA_CORRENTE, NOME FROM KORVU_FIN.CONTA_CORRENTE"
                                     " WHERE SEQUENCIAL_AGENCIA = :agencia AND CAST(NUMERO_CONTA AS INTEGER) = :numero"));
    q->ParamByName(QStringLiteral("agencia")).SetAsFloat(SequencialAgencia);
    q->ParamByName(QStringLiteral("numero")).SetAsInteger(numero);
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg(QStringLiteral("Conta Inexistente !"), mtError, mbOK);
        DuvuviSpinEdit2->setFocus();
        return;
    }
    Edit4->setText(q->FieldByName(QStringLiteral("NOME")).AsString());
    SequencialContaCorrente = q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    // A starting number that is already there, typed or worked out earlier, is kept; just zero is
    // replaced. With 122 as the highest number used, the field gets 123.
    if (DuvuviSpinEdit3->value() == 0) {
        // The next number: the highest used, as a number ("10" above "9"), plus one.
        auto u = TQuery::Consulta(QStringLiteral(
            "/*PRG #4380*/ SELECT MAX(CAST(DOCUMENTO AS INTEGER)) ULTIMO FROM KORVU_FIN.MOVIMENTO_BANCARIO"
            " WHERE SEQUENCIAL_CONTA_CORRENTE = :conta AND CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND DOCUMENTO <> '-'"));
        u->ParamByName(QStringLiteral("conta")).SetAsFloat(SequencialContaCorrente);
        u->Open();
        DuvuviSpinEdit3->setValue(u->FieldByName(QStringLiteral("ULTIMO")).AsInteger() + 1);
    }
}

void TF_Impressao_Cheque_Ostravi::b_contaClick()
{
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "/*PRG #4380*/ SELECT CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" FROM KORVU_FIN.BANCO WHERE NOME LIKE :wordsearch"));
    const QVariant r = PesquisaPorPalavra(1);
    // A null result leaves the fields as they were. Otherwise the value is handled as if typed,
    // exit handler included, since setting it by code does not emit editingFinished.
    if (!r.isNull()) {
        DuvuviSpinEdit1->setValue(r.toInt());
        DuvuviSpinEdit1Exit();
    }
}

void TF_Impressao_Cheque_Ostravi::SpeedButton3Click()
{
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "/*PRG #4380*/ SELECT CODIGO_AGENCIA \"Código\", NOME \"Nome\" FROM KORVU_FIN.AGENCIA"
        " WHERE CODIGO_BANCO = :banco AND NOME LIKE :wordsearch ORDER BY CODIGO_AGENCIA"));
    // Set after the SQL text, which brings the parameter in. The agencies offered are those of the
    // bank in the field.
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("banco")).SetAsInteger(DuvuviSpinEdit1->value());
    const QVariant r = PesquisaPorPalavra(1);
    if (!r.isNull()) {
        Edit1->setText(r.toString());
        Edit1Exit();
    }
}

void TF_Impressao_Cheque_Ostravi::SpeedButton4Click()
{
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "/*PRG #4380*/ SELECT NUMERO_CONTA \"Nro. da Conta\", NOME \"Nome\" FROM KORVU_FIN.CONTA_CORRENTE"
        " WHERE SEQUENCIAL_AGENCIA = :agencia AND CODIGO_EMPRESA = :empresa AND NOME LIKE :wordsearch ORDER BY NUMERO_CONTA"));
    // Uses the key that Edit1Exit found, so the search gives accounts of the agency last accepted.
    // The current company narrows it further.
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("agencia")).SetAsFloat(SequencialAgencia);
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("empresa")).SetAsInteger(EmpresaAtual().toInt());
    const QVariant r = PesquisaPorPalavra(1);
    if (!r.isNull()) {
        DuvuviSpinEdit2->setText(r.toString());
        DuvuviSpinEdit2Exit();
    }
}

// --- The list ---

void TF_Impressao_Cheque_Ostravi::b_executaClick()
{
    // Resolves the account again before the reload, so the list follows what the account field
    // holds at this moment.
    DuvuviSpinEdit2Exit();
    reabreLista();
}

// Puts one movement into the list, by one of three ways. A row with imprime = 1 is already listed
// and is refused with a message; a row with imprime = 0 is switched back on; a movement without a
// row is copied from the bank movements. Returns true when the list changed, which the add dialog
// takes as its sign to query again.
bool TF_Impressao_Cheque_Ostravi::AdicionaMovimento(double sequencialMovimento)
{
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4380*/ SELECT imprime FROM %1 WHERE sequencial_movimento_bancario = :mov").arg(tabela_));
    q->ParamByName(QStringLiteral("mov")).SetAsFloat(sequencialMovimento);
    q->Open();
    if (!q->IsEmpty() && q->FieldByName(QStringLiteral("imprime")).AsInteger() == 1) {
        MessageDlg(QStringLiteral("Este registro já existe !"), mtError, mbOK);
        return false;
    }
    TQuery upd;
    // A row switched back on keeps the number and payee it has in the work table; they are not
    // read again from the movement.
    if (!q->IsEmpty()) {
        upd.SetSQLText(QStringLiteral("/*PRG #4380*/ UPDATE WORK_CHEQUE SET imprime = 1 WHERE formulario = %1 AND sequencial_movimento_bancario = :mov")
                           .arg(formulario_));
    } else {
        upd.SetSQLText(QStringLiteral(
            "/*PRG #4380*/ INSERT INTO WORK_CHEQUE (formulario, documento, nominal, valor, imprime, recibo, sequencial_movimento_bancario,"
            " sequencial_conta_corrente, data) SELECT %1, DOCUMENTO, NOMINAL, VALOR, 1, IMPRIME_RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO,"
            " SEQUENCIAL_CONTA_CORRENTE, DATA FROM KORVU_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :mov").arg(formulario_));
    }
    upd.ParamByName(QStringLiteral("mov")).SetAsFloat(sequencialMovimento);
    upd.ExecSQL();
    reabreLista();
    return true;
}

void TF_Impressao_Cheque_Ostravi::b_adicionaClick()
{
    TF_Impressao_Cheque_Adiciona_Ostravi dialogo(this);
    ShowModal(dialogo);
    // AdicionaMovimento has already reloaded the list after each cheque added; this last reload
    // also covers closing the dialog without adding.
    reabreLista();
}

void TF_Impressao_Cheque_Ostravi::b_modificaClick()
{
    if (!TB_Work_Cheque->Active() || TB_Work_Cheque->IsEmpty())
        return;
    // Remembered before the reload, which closes the dataset. The payee is one of the sort
    // columns, so the changed row may come back in another place, and Locate finds it by its key.
    const double mov = TB_Work_Cheque->FieldByName(QStringLiteral("sequencial_movimento_bancario")).AsFloat();
    F_Modifica->Liga(TB_Work_Cheque);
    F_Modifica->AlteraRegistro(TB_Work_Cheque);
    reabreLista();
    TB_Work_Cheque->Locate(QStringLiteral("sequencial_movimento_bancario"), mov);
}

void TF_Impressao_Cheque_Ostravi::b_excluiClick()
{
    if (MessageDlg(QStringLiteral("Deseja excluir o registro ?"), mtConfirmation, mbYesNo) == mrYes
        && TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty()) {
        // Takes the cheque off this form's list alone; the bank movement is not touched, and the
        // cheque can be added again.
        TQuery del;
        del.SetSQLText(QStringLiteral("/*PRG #4380*/ DELETE FROM WORK_CHEQUE WHERE formulario = %1 AND sequencial_movimento_bancario = :mov")
                           .arg(formulario_));
        del.ParamByName(QStringLiteral("mov")).SetAsFloat(TB_Work_Cheque->FieldByName(QStringLiteral("sequencial_movimento_bancario")).AsFloat());
        del.ExecSQL();
    }
    reabreLista();
}

void TF_Impressao_Cheque_Ostravi::B_selecionarClick() { DBGrid1->selectAll(); }

// Movement keys of the rows marked in the grid, in list order. Empty while the list is closed or
// nothing is marked; the current row does not count as marked.
QList<double> TF_Impressao_Cheque_Ostravi::ChavesSelecionadas() const
{
    QList<double> chaves;
    if (!TB_Work_Cheque->Active() || !DBGrid1->selectionModel())
        return chaves;
    // The selection model gives the rows in no promised order; the set sorts them by row number.
    std::set<int> linhas;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        linhas.insert(i.row());
    const int campo = TB_Work_Cheque->FieldByName(QStringLiteral("sequencial_movimento_bancario")).Index();
    for (int linha : linhas)
        chaves << TB_Work_Cheque->RowValue(linha, campo).toDouble();
    return chaves;
}

// The cheques a print run takes: the first rows of the account's list, as many as the number range
// has room for. Marks in the grid play no part. The result is a copy of key, payee, amount and
// date, so it stays the same while the work table changes.
QList<TF_Impressao_Cheque_Ostravi::TCheque> TF_Impressao_Cheque_Ostravi::SelecionaCheques() const
{
    // Ordered first, then limited: the cheques numbered are the ones printed, in list order.
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4380*/ SELECT sequencial_movimento_bancario, nominal, valor, data FROM"
        " (SELECT documento, nominal, valor, data, sequencial_movimento_bancario FROM %1 W"
        "   WHERE imprime = 1 AND sequencial_conta_corrente = :conta ORDER BY documento, nominal, sequencial_movimento_bancario)"
        " WHERE ROWNUM <= :quantidade ORDER BY documento, nominal, sequencial_movimento_bancario").arg(tabela_));
    q->ParamByName(QStringLiteral("conta")).SetAsFloat(SequencialContaCorrente);
    // Both ends count: 101 to 105 allows 5 cheques. A final number below the initial one would
    // give a negative count and is raised to 0, which selects nothing.
    q->ParamByName(QStringLiteral("quantidade")).SetAsInteger(std::max(0, DuvuviSpinEdit4->value() - DuvuviSpinEdit3->value() + 1));
    q->Open();
    QList<TCheque> r;
    for (q->First(); !q->Eof(); q->Next()) {
        TCheque c;
        c.SequencialMovimento = q->FieldByName(QStringLiteral("sequencial_movimento_bancario")).AsFloat();
        c.Nominal = q->FieldByName(QStringLiteral("nominal")).AsString();
        c.Valor = q->FieldByName(QStringLiteral("valor")).AsFloat();
        c.Data = q->FieldByName(QStringLiteral("data")).AsDate();
        r << c;
    }
    return r;
}

// --- Print flow ---

void TF_Impressao_Cheque_Ostravi::B_PrintClick()
{
    // The whole run, step by step, each confirmed by the user. Both ends of the number range must
    // be above zero and in order before anything is read.
    NumeroCheque = DuvuviSpinEdit3->value();
    if (DuvuviSpinEdit3->value() == 0 || DuvuviSpinEdit4->value() == 0) {
        MessageDlg(QStringLiteral("Número inicial e/ou final não pode ser ZERO !"), mtError, mbOK);
        DuvuviSpinEdit3->setFocus();
        return;
    }
    if (DuvuviSpinEdit4->value() < DuvuviSpinEdit3->value()) {
        MessageDlg(QStringLiteral("Número inicial não pode ser maior que o final !"), mtError, mbOK);
        DuvuviSpinEdit3->setFocus();
        return;
    }
    // Taken once, before any number is given. The numbering changes documento, the first sort
    // column, so a second selection later in the run could come back in another order.
    selecionados_ = SelecionaCheques();
    // While this is set, Imprime_Cheque and b_relacaoClick work on selecionados_ and do not select
    // again.
    emFluxo_ = true;
    // Its destructor clears the flag on each way out, also when a step throws. If the flag stayed
    // set, the single buttons would go on using the old selection.
    struct Fim {
        TF_Impressao_Cheque_Ostravi* f;
        ~Fim() { f->emFluxo_ = false; }
    } fim{this};

    // An exception from the printing leaves this method here, before the list is numbered or any
    // row is switched off.
    if (MessageDlg(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), mtConfirmation, mbYesNo) == mrYes)
        Imprime_Cheque();

    // The same rows take the same numbers in the list.
    NumeroCheque = DuvuviSpinEdit3->value();
    QStringList chaves;
    TQuery upd;
    upd.SetSQLText(QStringLiteral("/*PRG #4380*/ UPDATE WORK_CHEQUE SET documento = :documento"
                                  " WHERE formulario = %1 AND sequencial_movimento_bancario = :mov").arg(formulario_));
    // Goes through the same list, from the same starting number, as Imprime_Cheque does. Starting
    // at 101, three cheques get 101, 102 and 103 here and in the bank movements.
    for (const TCheque& c : selecionados_) {
        upd.ParamByName(QStringLiteral("documento")).SetAsString(FormatFloat(QStringLiteral("0"), NumeroCheque));
        upd.ParamByName(QStringLiteral("mov")).SetAsFloat(c.SequencialMovimento);
        upd.ExecSQL();
        NumeroCheque += 1;
        // The format "0" writes the key, held as a double, without decimals or separators, so that
        // it can stand in the IN list below.
        chaves << FormatFloat(QStringLiteral("0"), c.SequencialMovimento);
    }
    ChavesImpressas = chaves.join(u',');
    // The numbered rows still have imprime = 1, so they stay in the list. The backs and the text
    // copies read that list and now find the new numbers in it.
    reabreLista();

    if (MessageDlg(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"), mtConfirmation, mbYesNo) == mrYes
        && !TB_Work_Cheque->IsEmpty())
        Impressao_Verso();
    if (MessageDlg(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"), mtConfirmation, mbYesNo) == mrYes
        && !TB_Work_Cheque->IsEmpty())
        SpeedButton1Click();
    if (MessageDlg(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"), mtConfirmation, mbYesNo) == mrYes)
        b_relacaoClick();

    // Comes last, because switching the rows off removes them from the list the steps above depend
    // on. With no cheque selected the step is skipped, as an empty IN list is not valid SQL.
    if (!ChavesImpressas.isEmpty()) {
        TQuery fimLista;
        fimLista.SetSQLText(QStringLiteral("/*PRG #4380*/ UPDATE WORK_CHEQUE SET imprime = 0 WHERE formulario = %1"
                                           " AND sequencial_movimento_bancario IN (%2)").arg(QString::number(formulario_), ChavesImpressas));
        fimLista.ExecSQL();
    }
    reabreLista();
}

// Prints the fronts and then records number and payee in the bank movements. The print job is
// closed before the database is touched, so a failure while printing leaves the movements as they
// were. It returns without printing when there is no cheque or the printer set-up is declined.
void TF_Impressao_Cheque_Ostravi::Imprime_Cheque()
{
    NumeroCheque = DuvuviSpinEdit3->value();
    // Inside B_PrintClick the selection is already fixed; called outside it, the method makes its
    // own.
    const QList<TCheque> cheques = emFluxo_ ? selecionados_ : SelecionaCheques();
    if (cheques.isEmpty())
        return;
    const LeiauteCheque l = LeiauteChequeDoBanco(DuvuviSpinEdit1->value());
    ConfiguraPaginaCheque(*RDprint1, l);
    RDprint1->Abrir();
    if (!RDprint1->Setup()) {
        RDprint1->Abandona();
        return;
    }
    // Applied a second time, so that the bank's page size and spacing hold whatever the set-up did
    // to them.
    ConfiguraPaginaCheque(*RDprint1, l);

    const QString cidade = BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("CIDADE"), QStringLiteral("CODIGO_EMPRESA"),
                                      QString(), EmpresaAtual())
                               .toString();
    // Whether the value leads the words follows each movement's company: read once for the list.
    QHash<qint64, bool> valorAntes;
    {
        auto modo = TQuery::Consulta(QStringLiteral(
            "/*PRG #4380*/ SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, P.IMPRIMIR_VALOR_EXTENSO FROM %1 W"
            " JOIN KORVU_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = W.sequencial_movimento_bancario"
            " JOIN KORVU_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA"
            " WHERE W.imprime = 1 AND W.sequencial_conta_corrente = :conta").arg(tabela_));
        modo->ParamByName(QStringLiteral("conta")).SetAsFloat(SequencialContaCorrente);
        modo->Open();
        for (modo->First(); !modo->Eof(); modo->Next()) {
            // Keys come as doubles and are rounded to whole numbers, because a hash needs values
            // that compare exactly.
            const qint64 mov = qRound64(modo->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat());
            if (!valorAntes.contains(mov))
                valorAntes.insert(mov, modo->FieldByName(QStringLiteral("IMPRIMIR_VALOR_EXTENSO")).AsInteger() != 0);
        }
    }
    // Place across the sheet, starting at 0. With 2 cheques across, the first two take places 0
    // and 1, and the third goes to place 0 of a new page.
    int k = 0;
    try {
        for (int i = 0; i < cheques.size(); ++i) {
            const TCheque& c = cheques[i];
            // The page is changed before a cheque and not after one, so the job neither begins nor
            // ends with an empty page.
            if (i > 0 && k == 0)
                RDprint1->Novapagina();
            FrenteCheque frente;
            frente.Valor = c.Valor;
            frente.Nominal = c.Nominal;
            frente.Data = c.Data;
            frente.Cidade = cidade;
            // A movement whose company has no parameter row falls back to false.
            frente.ValorAntesDoExtenso = valorAntes.value(qRound64(c.SequencialMovimento), false);
            ImprimeFrenteCheque(*RDprint1, l, k, frente, Extenso1);
            k = (k + 1) % l.cheques;
        }
    } catch (...) {
        // Drops the open job before the exception goes on, so that half a run is not sent as if
        // complete.
        RDprint1->Abandona();
        throw;
    }
    RDprint1->Fechar();  // throws when the printer refuses: no cheque is numbered

    // Printed: each movement takes its number and payee.
    TQuery upd;
    upd.SetSQLText(QStringLiteral("/*PRG #4380*/ UPDATE KORVU_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = :doc, NOMINAL = :nome"
                                  " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial"));
    // All numbers go in together: Commit is reached just when each update went through.
    TTransactionGuard transacao(*upd.Database());
    for (const TCheque& c : cheques) {
        upd.ParamByName(QStringLiteral("doc")).SetAsString(FormatFloat(QStringLiteral("0"), NumeroCheque));
        // The payee comes from the work table, so a change made in the list's dialog reaches the
        // bank movement here, and not before.
        upd.ParamByName(QStringLiteral("nome")).SetAsString(c.Nominal);
        upd.ParamByName(QStringLiteral("sequencial")).SetAsFloat(c.SequencialMovimento);
        upd.ExecSQL();
        NumeroCheque += 1;
    }
    transacao.Commit();
}

void TF_Impressao_Cheque_Ostravi::b_versoClick()
{
    if (TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty())
        Impressao_Verso();
}

// Prints on the back of each cheque in the list which titles it pays. The list is reloaded first,
// so it starts from the current rows of the account. The page takes its size from the bank's
// layout, as for the fronts, and is set before and after the printer set-up.
void TF_Impressao_Cheque_Ostravi::Impressao_Verso()
{
    const LeiauteCheque l = LeiauteChequeDoBanco(DuvuviSpinEdit1->value());
    reabreLista();
    auto configura = [&] {
        RDprint1->TamanhoQteColunas = l.largura * l.cheques;
        RDprint1->TamanhoQteLinhas = l.linhas;
    };
    configura();
    RDprint1->Abrir();
    if (!RDprint1->Setup()) {
        RDprint1->Abandona();
        return;
    }
    configura();
    // The titles each cheque pays, read once for the whole list, in payment order.
    QHash<qint64, QStringList> pagos;
    {
        // One query for the whole list in place of one per cheque. The sort by payment key carries
        // into each string list, as entries are appended in reading order.
        auto titulos = TQuery::Consulta(QStringLiteral(
            "/*PRG #4380*/ SELECT P.SEQUENCIAL_MOVIMENTO_BANCARIO, TRIM(T.NUMERO_TITULO) NUMERO_TITULO, T.NUMERO_TITULO_BANCO, E.CODIGO_ESPECIE"
            "  FROM %1 W"
            "  JOIN KORVU_FIN.PAGAMENTO_TITULO P ON P.SEQUENCIAL_MOVIMENTO_BANCARIO = W.sequencial_movimento_bancario"
            "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
            "  JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
            " WHERE W.imprime = 1 AND W.sequencial_conta_corrente = :conta ORDER BY P.SEQUENCIAL_PAGAMENTO_TITULO").arg(tabela_));
        titulos->ParamByName(QStringLiteral("conta")).SetAsFloat(SequencialContaCorrente);
        titulos->Open();
        for (titulos->First(); !titulos->Eof(); titulos->Next()) {
            // A bank number of "." or "-" means there is none, and the title's own number is
            // shown. Each entry is the kind of title, a hyphen and the number.
            const QString banco = titulos->FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString().trimmed();
            pagos[qRound64(titulos->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat())]
                << titulos->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString() + u'-'
                       + (banco == u"." || banco == u"-" ? titulos->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() : banco);
        }
    }
    int k = 0;
    // Cheques that pay no titles are passed over, so a row counter could not tell whether
    // something is already on the page; this flag can.
    bool primeiro = true;
    try {
        TQuery& w = *TB_Work_Cheque;
        for (w.First(); !w.Eof(); w.Next()) {
            const QStringList entradas = pagos.value(qRound64(w.FieldByName(QStringLiteral("sequencial_movimento_bancario")).AsFloat()));
            if (entradas.isEmpty())
                continue;
            const QString lista = entradas.join(QStringLiteral(", "));
            if (!primeiro && k == 0)
                RDprint1->Novapagina();
            primeiro = false;
            // Shift of this place across the sheet: with a width of 80, the second cheque starts
            // its lines at column 85.
            const int d = l.largura * k;
            const int linha = l.linhaExtenso1;
            RDprint1->Imp(linha, d + 5, QStringLiteral("Este cheque destina-se ao pagamento de: "));
            RDprint1->Imp(linha, d + 46, lista.left(20));
            // The first 20 characters stand beside the heading; the rest goes below in lines of
            // 60, at most five. A list of 150 characters gives 20, 60, 60 and 10. The size test
            // stops the loop before an empty line is printed.
            for (int parte = 0; parte < 5 && lista.size() > 20 + 60 * parte; ++parte)
                RDprint1->Imp(linha + 1 + parte, d + 5, lista.mid(20 + 60 * parte, 60));
            k = (k + 1) % l.cheques;
        }
    } catch (...) {
        RDprint1->Abandona();
        throw;
    }
    RDprint1->Fechar();
}

// --- Text copies, raw to the printer port ---

void TF_Impressao_Cheque_Ostravi::SpeedButton1Click()
{
    TF_Impressao_Cheque_Ostravi_Numero numero(this);
    if (numero.ShowModalForm() != mrOk)
        return;
    int copia = numero.DuvuviSpinEdit1->value();
    // One less, because the counter is raised just when a cheque has something to print. Starting
    // from 5, the first copy printed is 5, and a cheque without lines uses up no number.
    copia -= 1;
    reabreLista();

    // Lines of one cheque's copy. The first half gives a line for each title paid; the second
    // gives a single line, with the commitment's description, for a cheque without payments. NOT
    // EXISTS keeps the halves apart, so one cheque draws from just one of them. The outer join
    // keeps cheques that have no commitment.
    auto linhas = TQuery::Consulta(QStringLiteral(
        "/*PRG #4381*/ SELECT E.CODIGO_ESPECIE, T.NUMERO_TITULO, KORVU_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR) RAZAO_SOCIAL,"
        "       P.VALOR_LIQUIDO, M.NOMINAL, M.DATA, M.DOCUMENTO, B.NOME NOME_BANCO"
        "  FROM KORVU_FIN.MOVIMENTO_BANCARIO M"
        "  JOIN KORVU_FIN.PAGAMENTO_TITULO P ON P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
        "  JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE"
        "  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"
        " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :mov"
        " UNION ALL"
        " SELECT '-', '-', G.DESCRICAO, M.VALOR, M.NOMINAL, M.DATA, M.DOCUMENTO, :banco"
        "  FROM KORVU_FIN.MOVIMENTO_BANCARIO M"
        "  LEFT JOIN KORVU_GER.EMPENHO G ON G.CODIGO_EMPENHO = M.CODIGO_EMPENHO"
        " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :mov AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE'"
        "   AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.PAGAMENTO_TITULO P2 WHERE P2.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO)"
        " ORDER BY 7"));

    QString texto;
    auto escreve = [&texto](const QString& l = QString()) { texto += l + QStringLiteral("\r\n"); };
    const QString separador = QStringLiteral("     ") + QString(69, u'=');
    TQuery& w = *TB_Work_Cheque;
    for (w.First(); !w.Eof(); w.Next()) {
        // The query is prepared once and reopened for each cheque. The bank name is passed in for
        // the second half, which does not join the bank table.
        linhas->Close();
        linhas->ParamByName(QStringLiteral("mov")).SetAsFloat(w.FieldByName(QStringLiteral("sequencial_movimento_bancario")).AsFloat());
        linhas->ParamByName(QStringLiteral("banco")).SetAsString(nomeBanco());
        linhas->Open();
        if (linhas->IsEmpty())
            continue;
        copia += 1;
        int parte = 1;
        const int n = linhas->RecordCount();
        auto s = [&linhas](const char* c) { return linhas->FieldByName(QString::fromLatin1(c)).AsString(); };
        // Built once from the first line of the cheque, because a continued copy repeats these
        // three lines in its heading.
        const QString linha2 = QString(12, u' ') + s("NOME_BANCO").left(40);
        const QString linha3 = QString(12, u' ') + Edit1->text() + QString(44, u' ') + s("DATA");
        const QString linha11 = QString(29, u' ') + s("NOMINAL").left(45);
        escreve(QString(46, u' ') + QStringLiteral("Copia: ") + QString::number(copia) + u'/' + QString::number(parte));
        escreve(linha2);
        escreve(linha3);
        escreve();
        escreve();
        // Number and amount come from the work row, so inside the print run the copy shows the
        // number just given.
        escreve(QString(8, u' ') + AlinhaDireita(w.FieldByName(QStringLiteral("documento")).AsString(), 10) + QString(30, u' ')
                + FormatFloat(QStringLiteral("#,###,##0.00"), w.FieldByName(QStringLiteral("valor")).AsFloat()));
        escreve();
        Extenso1.SetValor(w.FieldByName(QStringLiteral("valor")).AsCurrency());
        const QString palavras = maiuscula(Extenso1.Texto());
        // The words are cut by position, not between words: 65 characters here and up to 100 more
        // on the next line.
        escreve(QString(7, u' ') + palavras.mid(0, 65));
        escreve(QString(7, u' ') + palavras.mid(65, 100));
        escreve();
        escreve(linha11);
        escreve(separador);
        int j = 0;
        int i = 0;
        for (linhas->First(); !linhas->Eof(); linhas->Next(), ++i) {
            // Breaks before the fifteenth title, not after the fourteenth, so a cheque with
            // exactly 14 titles has no continuation. The closing block is 8 lines long, and the
            // new heading takes 13.
            if (i > 0 && i % 14 == 0) {
                parte += 1;
                for (int e = 0; e < 4; ++e)
                    escreve();
                escreve(QStringLiteral("       CONTINUA NA PROXIMA COPIA"));
                for (int e = 0; e < 3; ++e)
                    escreve();
                escreve(QStringLiteral("       CONTINUACAO DA COPIA ANTERIOR         Copia: ") + QString::number(copia) + u'/'
                        + QString::number(parte));
                escreve(linha2);
                escreve(linha3);
                for (int e = 0; e < 8; ++e)
                    escreve();
                escreve(linha11);
                escreve(separador);
                // Counts the titles of the current part; the filling below needs it for the last
                // one.
                j = 0;
            }
            // The title number comes padded to 10 and the name to 40 (38 for a commitment).
            const bool empenho = s("CODIGO_ESPECIE") == u"-";
            const QString numero = s("NUMERO_TITULO").leftJustified(10, u' ', true);
            const QString razao = s("RAZAO_SOCIAL").leftJustified(empenho ? 38 : 40, u' ', true);
            escreve(QStringLiteral("   ") + AlinhaDireita(s("CODIGO_ESPECIE"), 5) + u' ' + AlinhaDireita(numero, 8) + u' ' + razao + u' '
                    + AlinhaDireita(FormatFloat(QStringLiteral("#,###,##0.00"), linhas->FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsFloat()), 12));
            ++j;
        }
        // Fills the copy to its full length, since the text has no page breaks. With 5 titles: 12
        // heading lines, 5 titles and 17 empty ones make 34. With 20: the first part has 12 + 14 +
        // 8 = 34, and the second 13 + 6 + 15 = 34.
        const int vazias = n <= 14 ? 22 - n : 21 - j;
        for (int e = 0; e < vazias; ++e)
            escreve();
    }
    const QByteArray dados = ToWindows1252(texto);
    // The file is written in each case, also with no content, so it reflects the latest run.
    GravaArquivoImpressao(QStringLiteral("Cheque.txt"), dados);
    // No copy to print: nothing goes to the printer (an empty job is refused by the spooler).
    if (!dados.isEmpty())
        EnviaPortaImpressora(dados);
}

// --- Reports ---

void TF_Impressao_Cheque_Ostravi::b_relacaoClick()
{
    // Inside the print run the report covers the cheques just handled. From its own button it
    // covers those the number range would select now, whatever is marked in the grid.
    QStringList chaves;
    for (const TCheque& c : (emFluxo_ ? selecionados_ : SelecionaCheques()))
        chaves << FormatFloat(QStringLiteral("0"), c.SequencialMovimento);
    TF_Rel_Cheque_Emitido relatorio;
    relatorio.Abre(chaves.join(u','), nomeBanco());
    relatorio.Preview(this);
}

void TF_Impressao_Cheque_Ostravi::SpeedButton2Click()
{
    // The receipt goes by the marks in the grid, unlike the cheque printing. Each reload of the
    // list clears them, so they have to be set after the last change to the list.
    if (ChavesSelecionadas().isEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"), mtInformation, mbOK);
        return;
    }
    TF_Relatorio_Recibo launcher(this);
    ShowModal(launcher);
}
