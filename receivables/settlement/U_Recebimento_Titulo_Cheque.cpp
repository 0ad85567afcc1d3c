/*
 * Settles receivable titles with pre-dated cheques in a modal dialog that keeps its writes in one
 * database transaction. LiquidaPorCheques creates the form, Prepara stores the settlement's data,
 * joins or begins the transaction and opens the two lists, and OK or Cancel ends the work. Titles
 * are changed through calls on the work lines followed by a reopen, while cheques live in a
 * cached-update dataset whose events fill and complete each row. The detail dialog works on that
 * same dataset and calls DepoisDoCheque so that the total and the Adiciona button follow.
 * operacao_cheque has to be set before Prepara, which reads it to enable the buttons.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Cheque.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/DBGrid.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/data/TransacaoNaPrimeiraGravacao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/settlement/ContaCorrenteLiquidacao.h"
#include "receivables/settlement/GradeLiquidacao.h"
#include "receivables/settlement/LiquidacaoCheque.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "shared/U_KORVU.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* botaoRecebimentoCheque(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    return b;
}

QLabel* rotuloRecebimentoCheque(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

// F4 means nothing in the cheque dialog and the dialogs it opens: the key is swallowed before
// any control (a date's calendar, a platform shortcut) can act on it.
class TIgnoraF4 : public QObject {
public:
    // The filter is installed on the application because the dialogs opened from here are windows
    // of their own, whose events a filter on this dialog alone would not see. As a child of the
    // dialog it is deleted with it, and Qt drops a destroyed filter by itself.
    explicit TIgnoraF4(QWidget* dialogo) : QObject(dialogo), dialogo_(dialogo) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // Qt offers a key as ShortcutOverride before it sends the KeyPress, so both are caught,
        // and the release with them. This test also makes the cast below valid, since these three
        // types are delivered as QKeyEvent.
        if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyRelease)
            return false;
        if (static_cast<QKeyEvent*>(evento)->key() != Qt::Key_F4)
            return false;
        // Climbs from the receiver through its parents. The two detail dialogs are created with
        // this dialog as parent, so their controls lead here too; a window that is not a
        // descendant keeps its F4.
        for (QObject* o = alvo; o; o = o->parent())
            if (o == dialogo_)
                return true;
        return false;
    }

private:
    QWidget* dialogo_;
};

// One list serves both the INSERT and the UPDATE. The constructor splits it at the commas and uses
// each name as column and as parameter, so an entry must be a plain column name that is also a
// field of Q_Cheque_Pre, never an expression.
const char* const kColunasChequePre =
    "SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_COBRANCA, CODIGO_CLIENTE, CODIGO_EMPENHO, CODIGO_TIPO_BAIXA, CODIGO_BANCO, CODIGO_AGENCIA,"
    " NUMERO_CONTA, NUMERO_CHEQUE, TIPO_PESSOA, CPF, VALOR, DATA, VENCIMENTO_ORIGINAL, VENCIMENTO, DATA_DEVOLUCAO, NUMERO_COBRANCA,"
    " ACRESCIMO, DESCONTO, CODIGO_EMPRESA, SEQUENCIAL_AGENCIA, PORTADOR, CODIGO_REPRESENTANTE, CODIGO_EMPRESA_LOCAL,"
    " SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA";

}  // namespace

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(QWidget* parent) : TFilter(parent)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque"));
    setWindowTitle(QStringLiteral("Detalhes Recebimento"));
    auto* layout = new QVBoxLayout(Panel_Client);

    auto* g = new QGridLayout;
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setMaximumWidth(140);
    b_conta = botaoRecebimentoCheque(this, "b_conta", QStringLiteral("..."));
    Label12 = rotuloRecebimentoCheque(this, "Label12");
    Label6 = rotuloRecebimentoCheque(this, "Label6");
    Label22 = rotuloRecebimentoCheque(this, "Label22");
    Label16 = rotuloRecebimentoCheque(this, "Label16");
    Label11 = rotuloRecebimentoCheque(this, "Label11");
    Conta = new TContaRecebimentoLiquidacao(Edit3, Label12, Label6, Label16, Label22, Label11);
    g->addWidget(new QLabel(QStringLiteral("Conta"), this), 0, 0);
    g->addWidget(Edit3, 0, 1);
    g->addWidget(b_conta, 0, 2);
    g->addWidget(Label12, 0, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Banco"), this), 1, 0);
    g->addWidget(Label6, 1, 1);
    g->addWidget(Label22, 1, 3, 1, 2);
    // The agency beside the account: one account number is found at several agencies.
    g->addWidget(new QLabel(QStringLiteral("Agência / Conta"), this), 2, 0);
    g->addWidget(Label16, 2, 1, 1, 2);
    g->addWidget(Label11, 2, 3, 1, 2);
    g->setColumnStretch(4, 1);
    layout->addLayout(g);

    QFont negrito = font();
    negrito.setBold(true);
    auto* titulos = new QGroupBox(QStringLiteral("Títulos"), this);
    titulos->setObjectName(QStringLiteral("GroupBox1"));
    auto* tl = new QVBoxLayout(titulos);
    DBGrid1 = new TDBGrid(titulos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    tl->addWidget(DBGrid1);
    auto* tb = new QHBoxLayout;
    b_modifica = botaoRecebimentoCheque(titulos, "b_modifica", QStringLiteral("Modifica"));
    b_exclui = botaoRecebimentoCheque(titulos, "b_exclui", QStringLiteral("Exclui"));
    DBText1 = rotuloRecebimentoCheque(titulos, "DBText1");
    DBText1->setFont(negrito);
    DBText1->setMinimumWidth(QFontMetrics(negrito).horizontalAdvance(QStringLiteral("99.999.999,99")) + 8);
    DBText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tb->addWidget(b_modifica);
    tb->addWidget(b_exclui);
    tb->addStretch();
    tb->addWidget(new QLabel(QStringLiteral("Total Líquido"), titulos));
    tb->addWidget(DBText1);
    tl->addLayout(tb);
    layout->addWidget(titulos, 1);

    auto* cheques = new QGroupBox(QStringLiteral("Cheques"), this);
    cheques->setObjectName(QStringLiteral("GroupBox2"));
    auto* cl = new QVBoxLayout(cheques);
    DBGrid2 = new TDBGrid(cheques);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    cl->addWidget(DBGrid2);
    auto* cb = new QHBoxLayout;
    SpeedButton1 = botaoRecebimentoCheque(cheques, "SpeedButton1", QStringLiteral("Adiciona"));
    SpeedButton2 = botaoRecebimentoCheque(cheques, "SpeedButton2", QStringLiteral("Modifica"));
    SpeedButton3 = botaoRecebimentoCheque(cheques, "SpeedButton3", QStringLiteral("Exclui"));
    lbTotalCheque = rotuloRecebimentoCheque(cheques, "lbTotalCheque");
    lbTotalCheque->setFont(negrito);
    lbTotalCheque->setText(QStringLiteral("0,00"));
    // Room for "##,###,##0.00" in bold: the total is never cut at its last digit.
    lbTotalCheque->setMinimumWidth(QFontMetrics(negrito).horizontalAdvance(QStringLiteral("99.999.999,99")) + 8);
    lbTotalCheque->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cb->addWidget(SpeedButton1);
    cb->addWidget(SpeedButton2);
    cb->addWidget(SpeedButton3);
    cb->addStretch();
    cb->addWidget(new QLabel(QStringLiteral("Total Cheques"), cheques));
    cb->addWidget(lbTotalCheque);
    cl->addLayout(cb);
    layout->addWidget(cheques, 1);

    // The titles come from the work lines joined to the title table, with left joins for kind and
    // customer so that a title lacking either still appears. The key SEQUENCIAL_TITULO_RECEBER is
    // selected because Modifica and Exclui address the work line by it.
    Q_Recebimento_Titulo = new TQuery(this);
    Q_Recebimento_Titulo->setObjectName(QStringLiteral("Q_Recebimento_Titulo"));
    Q_Recebimento_Titulo->SetSQLText(QStringLiteral(
        "/*PRG #8002*/ SELECT E.CODIGO_ESPECIE, T.NUMERO_TITULO, W.VALOR_BRUTO, NVL(W.ACRESCIMO1 + W.ACRESCIMO2, 0) ACRESCIMOS,"
        " NVL(W.DESCONTO1 + W.DESCONTO2, 0) DESCONTOS, W.VALOR_LIQUIDO, W.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_CLIENTE, T.CODIGO_EMPENHO,"
        " T.CODIGO_REPRESENTANTE, T.CODIGO_EMPRESA, C.RAZAO_SOCIAL"
        " FROM WORK_RECEBIMENTO W JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"
        " LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        " LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1 ORDER BY T.NUMERO_TITULO, W.SEQUENCIAL_TITULO_RECEBER"));

    // Only cheques of the settlement date numbered above ultima_sequence are listed. With 500
    // reserved by Prepara, cheque 501 of that date appears and an older 499 does not.
    Q_Cheque_Pre = new TQuery(this);
    Q_Cheque_Pre->setObjectName(QStringLiteral("Q_Cheque_Pre"));
    Q_Cheque_Pre->SetSQLText(QStringLiteral("/*PRG #8002*/ SELECT * FROM KORVU_FIN.V_CHEQUE_PRE WHERE TRUNC(DATA) = :DATA"
                                            " AND SEQUENCIAL_CHEQUE_PRE > :ultima_sequence ORDER BY SEQUENCIAL_CHEQUE_PRE"));
    // The rows are read from a view, which carries descriptive fields such as the bank's name, but
    // are written to the table CHEQUE_PRE. That is why the dataset gets its own insert, update and
    // delete statements.
    Q_Cheque_Pre->CachedUpdates = true;
    UpdateSQL3 = new TUpdateSQL(Q_Cheque_Pre);
    UpdateSQL3->setObjectName(QStringLiteral("UpdateSQL3"));
    const QString colunas = QString::fromLatin1(kColunasChequePre);
    QStringList valores;
    QStringList atribuicoes;
    // Builds the value expression of each column. DATA becomes TRUNC(:DATA), NUMERO_COBRANCA
    // becomes NVL(:NUMERO_COBRANCA, 0), and a plain column such as VALOR becomes :VALOR.
    for (const QString& c : colunas.split(u',')) {
        const QString nome = c.trimmed();
        // Date columns lose their time of day. The list query compares TRUNC(DATA) with the
        // settlement date, and the due-date checks compare whole days. The prefix test covers both
        // VENCIMENTO and VENCIMENTO_ORIGINAL.
        const bool data = nome == u"DATA" || nome.startsWith(u"VENCIMENTO") || nome == u"DATA_DEVOLUCAO";
        const QString valor = data ? QStringLiteral("TRUNC(:%1)").arg(nome)
                                   : nome == u"NUMERO_COBRANCA" ? QStringLiteral("NVL(:NUMERO_COBRANCA, 0)")
                                                                 : QStringLiteral(":%1").arg(nome);
        valores << valor;
        // The key, the two company columns and the receiving account are set when the row is
        // inserted and stay out of the UPDATE, so changing a cheque cannot move it to another
        // company or account.
        if (nome != u"SEQUENCIAL_CHEQUE_PRE" && nome != u"CODIGO_EMPRESA" && nome != u"CODIGO_EMPRESA_LOCAL"
            && nome != u"SEQUENCIAL_CONTA_CORRENTE")
            atribuicoes << QStringLiteral("%1 = %2").arg(nome, valor);
    }
    // The columns and the values are joined in the same order, since both come from the one list;
    // a column added there reaches the INSERT without further change.
    UpdateSQL3->InsertSQL = QStringList{QStringLiteral("/*PRG #8002*/ INSERT INTO KORVU_FIN.CHEQUE_PRE (%1) VALUES (%2)")
                                            .arg(colunas, valores.join(QStringLiteral(", ")))};
    UpdateSQL3->ModifySQL = QStringList{QStringLiteral("/*PRG #8002*/ UPDATE KORVU_FIN.CHEQUE_PRE SET %1"
                                                       " WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE")
                                            .arg(atribuicoes.join(QStringLiteral(", ")))};
    UpdateSQL3->DeleteSQL = QStringList{QStringLiteral(
        "/*PRG #8002*/ DELETE FROM KORVU_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE")};
    Q_Cheque_Pre->UpdateObject = UpdateSQL3;
    // Counts the cheques before the new row exists. The detail dialog compares this number when it
    // is shown: with two titles and one cheque already listed it finds 1 and cancels the
    // insertion.
    Q_Cheque_Pre->BeforeInsert = [this](TDataSet*) { v_total_cheques_inserido = Q_Cheque_Pre->RecordCount(); };
    Q_Cheque_Pre->AfterInsert = [this](TDataSet*) { chequeDepoisInserir(); };
    // Runs on the way to saving, whether the row is new or changed, so the keys derived from
    // agency and kind always match the codes last entered.
    Q_Cheque_Pre->BeforePost = [this](TDataSet*) { chequeAntesGravar(); };

    // Both detail dialogs are created once, as children of this one, and reused for each line.
    // They are deleted with it and fall under the F4 filter through this parentage.
    F_Detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    F_Cheque_Detalhe = new TF_Recebimento_Titulo_Cheque_Detalhe(this);

    // The true marks a check started by the user, as opposed to the false passed by Prepara and
    // SpeedButton1Click; Edit3Exit hands it on to the account check.
    connect(Edit3, &QLineEdit::editingFinished, this, Guarded([this] { Edit3Exit(true); }));
    connect(b_conta, &QToolButton::clicked, this, Guarded([this] { b_contaClick(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, Guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, Guarded([this] { SpeedButton3Click(); }));
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, Guarded([this] { SpeedButton2Click(); }));
    connect(b_modifica, &QToolButton::clicked, this, Guarded([this] { b_modificaClick(); }));
    connect(b_exclui, &QToolButton::clicked, this, Guarded([this] { b_excluiClick(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this] { b_modificaClick(); }));
    new TIgnoraF4(this);
    resize(820, 600);
}

TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque()
{
    // Closed without OK: nothing of the dialog stays.
    desfazTransacao();
}

// Rolls back only a transaction this dialog began. With a null transacao_ it does nothing, which
// is the case after OK, after a first call, and when the caller brought its own transaction.
void TF_Recebimento_Titulo_Cheque::desfazTransacao()
{
    if (!transacao_)
        return;
    TDatabase* db = transacao_;
    // Cleared before the rollback, so that the destructor running after Cancel, or after a
    // rollback that threw, does not try the same one again.
    transacao_ = nullptr;
    DesfazTransacaoNaPrimeiraGravacao(*db);
}

// Brings the dialog to a ready state before it is shown. The order matters: the settlement data
// first, then the sequence value and the transaction, then the lists, and last the account and
// button rules, which depend on the lists.
void TF_Recebimento_Titulo_Cheque::Prepara(int filialBaixa, int tipo, const QDate& data, bool modoDevolucao)
{
    // Stored before anything else because the account check reads filial and the defaults of a new
    // cheque read filial, dataBaixa and tipoBaixa.
    filial = filialBaixa;
    tipoBaixa = tipo;
    dataBaixa = data;
    devolucao = modoDevolucao;
    // Takes a value from the same sequence that numbers the cheques and uses it as the list's
    // lower bound. The value itself is given to no cheque.
    auto seq = TQuery::Consulta(QStringLiteral("select korvu_fin.sq_cheque_pre.nextval sequence from dual"));
    seq->Open();
    ultima_sequence = seq->FieldByName(QStringLiteral("sequence")).AsInteger();
    // The cheques, the changed lines and the settlement are written in one transaction, begun at
    // the dialog's first write and ended by OK (commit) or Cancel (rollback): a workstation that
    // dies meanwhile leaves no cheque behind. A goods return brings its own transaction.
    TDatabase* db = seq->Database();
    db->Open();
    // When the connection is already in a transaction, transacao_ stays null. OK then does not
    // commit and Cancel does not roll back, so the caller keeps the decision over everything
    // written here.
    if (!db->InTransaction()) {
        IniciaTransacaoNaPrimeiraGravacao(*db, QStringLiteral("Uma liquidação por cheques"));
        transacao_ = db;
    }
    // The parameters take effect at the next Open, so a list left from an earlier call is closed
    // first.
    Q_Cheque_Pre->Close();
    Q_Cheque_Pre->ParamByName(QStringLiteral("DATA")).SetAsDate(data);
    Q_Cheque_Pre->ParamByName(QStringLiteral("ultima_sequence")).SetAsInteger(ultima_sequence);
    Q_Cheque_Pre->Open();
    MostraColunasLiquidacao(*Q_Cheque_Pre, {{"CODIGO_BANCO", "Banco", ""}, {"CODIGO_AGENCIA", "Agência", ""}, {"NUMERO_CONTA", "Conta", ""},
                                            {"NUMERO_CHEQUE", "Cheque", ""}, {"CLIENTE", "Sacado", ""}, {"VALOR", "Valor", "##,###,##0.00"}});
    DBGrid2->SetDataSet(Q_Cheque_Pre);
    reabreTitulos();

    // Outside a new settlement the lists can be looked at and lines modified, but nothing added or
    // removed. regraAdiciona at the end may still narrow the first of these buttons.
    const bool novo = operacao_cheque == u"N";
    SpeedButton1->setEnabled(novo);
    SpeedButton3->setEnabled(novo);
    b_exclui->setEnabled(novo);
    // The left join keeps a settlement type that has no account: the row still comes back, with an
    // empty account number and its permission flag.
    auto t = TQuery::Consulta(QStringLiteral(
        "/*PRG #8002*/ SELECT CC.NUMERO_CONTA, T.PERMITE_ALTERAR_CONTA, T.SEQUENCIAL_CONTA_CORRENTE FROM KORVU_FIN.TIPO_BAIXA T"
        " LEFT JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE WHERE T.CODIGO_TIPO_BAIXA = :TIPO"));
    t->ParamByName(QStringLiteral("TIPO")).SetAsInteger(tipo);
    t->Open();
    Edit3->setText(t->FieldByName(QStringLiteral("NUMERO_CONTA")).AsString());
    // Handed over before the check below resolves the number, because the number alone does not
    // identify an account that exists at several agencies.
    Conta->preferida = t->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsInteger();
    // The permission is applied only when the type's account resolves. If it does not, the field
    // and its search button are left open, so that the clerk can give a valid account.
    if (Edit3Exit(false)) {
        const bool altera = t->FieldByName(QStringLiteral("PERMITE_ALTERAR_CONTA")).AsInteger() != 0;
        Edit3->setReadOnly(!altera);
        Edit3->setStyleSheet(altera ? QString() : QStringLiteral("background: palette(button);"));
        b_conta->setEnabled(altera);
    }
    regraAdiciona();
}

// Runs the title query again, since the work lines are changed outside this dataset, then brings
// the grid, the net total and the buttons into line with the result. After it the current row may
// be another one.
void TF_Recebimento_Titulo_Cheque::reabreTitulos()
{
    Q_Recebimento_Titulo->Close();
    Q_Recebimento_Titulo->Open();
    MostraColunasLiquidacao(*Q_Recebimento_Titulo,
                            {{"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Título", ""}, {"VALOR_BRUTO", "Valor", "##,###,##0.00"},
                             {"ACRESCIMOS", "Acréscimos", "##,###,##0.00"}, {"DESCONTOS", "Descontos", "##,###,##0.00"},
                             {"VALOR_LIQUIDO", "Líquido", "##,###,##0.00"}});
    // The grid is bound only the first time; later calls keep the binding and just adjust the
    // columns.
    if (DBGrid1->DataSet() != Q_Recebimento_Titulo)
        DBGrid1->SetDataSet(Q_Recebimento_Titulo);
    DBGrid1->AjustaColunas();
    DBText1->setText(TotalTitulos().ToBR());
    b_modifica->setEnabled(!Q_Recebimento_Titulo->IsEmpty());
    b_exclui->setEnabled(operacao_cheque == u"N" && !Q_Recebimento_Titulo->IsEmpty());
}

// Reads a column of the current title. An empty list and a null column both give an invalid
// QVariant, which callers store as null in the cheque. With several titles, the selected one
// supplies the customer and the representative.
QVariant TF_Recebimento_Titulo_Cheque::ValorTitulo(const QString& coluna) const
{
    if (Q_Recebimento_Titulo->IsEmpty())
        return {};
    const TField& f = Q_Recebimento_Titulo->FieldByName(coluna);
    return f.IsNull() ? QVariant() : f.Value();
}

Currency TF_Recebimento_Titulo_Cheque::TotalTitulos() const { return LiquidacaoCheque::TotalLiquidoTrabalho(); }

int TF_Recebimento_Titulo_Cheque::QuantidadeTitulos() const { return Q_Recebimento_Titulo->RecordCount(); }

// Resolves the text of Edit3 into the account key and keeps it in seq_conta; zero means no valid
// account and gives false. The company is passed on each time because Conta is created before
// Prepara knows it.
bool TF_Recebimento_Titulo_Cheque::Edit3Exit(bool doUsuario)
{
    Conta->filial = filial;
    seq_conta = double(Conta->Confere(doUsuario));
    return seq_conta != 0;
}

void TF_Recebimento_Titulo_Cheque::b_contaClick()
{
    // Tested here as well, so that a direct call respects an account the settlement type does not
    // allow to change.
    if (!b_conta->isEnabled())
        return;
    Conta->filial = filial;
    Conta->Pesquisa();
    seq_conta = double(Conta->Chave());
}

// Fills a new cheque with what the clerk does not enter: company, date, settlement type, number,
// representative and receiving account. The customer and the value come later, from the detail
// dialog's FormShow.
void TF_Recebimento_Titulo_Cheque::chequeDepoisInserir()
{
    TQuery* q = Q_Cheque_Pre;
    q->FieldByName(QStringLiteral("TIPO_PESSOA")).SetAsString(QStringLiteral("F"));
    q->FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(filial);
    q->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).SetAsInteger(filial);
    q->FieldByName(QStringLiteral("NUMERO_COBRANCA")).SetAsInteger(0);
    q->FieldByName(QStringLiteral("DATA")).SetAsDate(dataBaixa);
    q->FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).SetAsInteger(tipoBaixa);
    q->FieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).SetAsInteger(qint64(ProximoSequencial(QStringLiteral("korvu_fin.sq_cheque_pre"))));
    q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetValue(ValorTitulo(QStringLiteral("CODIGO_REPRESENTANTE")));
    // Uses the key left by the latest account check, so seq_conta has to be current before a
    // cheque is inserted; SpeedButton1Click runs the check for that reason.
    q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsInteger(qint64(seq_conta));
    auto e = TQuery::Consulta(QStringLiteral(
        "/*PRG #8002*/ SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO FROM KORVU_FIN.PARAMETROS P"
        " JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_CHEQUE WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    e->ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(filial);
    e->Open();
    // The company's parameters name the default kind for cheques. Without such a row the three
    // fields stay empty and the clerk chooses the kind.
    if (!e->Eof()) {
        q->FieldByName(QStringLiteral("CODIGO_ESPECIE")).SetAsString(e->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString());
        q->FieldByName(QStringLiteral("DESCRICAO_ESPECIE")).SetAsString(e->FieldByName(QStringLiteral("DESCRICAO")).AsString());
        q->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).SetValue(e->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).Value());
    }
}

// Completes the row with keys derived from codes. The clerk enters agency, bank and kind as codes,
// while the table stores SEQUENCIAL_AGENCIA and SEQUENCIAL_ESPECIE_TITULO.
void TF_Recebimento_Titulo_Cheque::chequeAntesGravar()
{
    TQuery* q = Q_Cheque_Pre;
    auto a = TQuery::Consulta(QStringLiteral("/*PRG #8002*/ SELECT SEQUENCIAL_AGENCIA FROM KORVU_FIN.Agencia"
                                                      " WHERE CODIGO_AGENCIA = :AGENCIA AND CODIGO_BANCO = :BANCO"));
    a->ParamByName(QStringLiteral("AGENCIA")).SetAsString(q->FieldByName(QStringLiteral("CODIGO_AGENCIA")).AsString());
    a->ParamByName(QStringLiteral("BANCO")).SetAsInteger(q->FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger());
    a->Open();
    // An agency code is looked up together with its bank. If the pair is not registered the key is
    // set to null, which also removes a key left from an earlier agency, and the cheque can still
    // be saved.
    q->FieldByName(QStringLiteral("SEQUENCIAL_AGENCIA")).SetValue(a->Eof() ? QVariant() : a->FieldByName(QStringLiteral("SEQUENCIAL_AGENCIA")).Value());
    const QString especie = q->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString();
    if (!especie.isEmpty())
        q->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
            .SetValue(BuscaValor(QStringLiteral("KORVU_FIN.especie_titulo"), QStringLiteral("sequencial_especie_titulo"),
                                 QStringLiteral("Codigo_Especie"), QString(), especie));
}

void TF_Recebimento_Titulo_Cheque::SpeedButton1Click()
{
    if (!SpeedButton1->isEnabled())
        return;
    // A cheque is deposited into a valid account: refused before the row exists.
    if (!Edit3Exit(false)) {
        Edit3->setFocus();
        throw Exception(QStringLiteral("Número de Conta Corrente Inválido !"));
    }
    operacao = QStringLiteral("N");
    // Has to be set before the detail dialog opens, because its FormShow reads it. The first
    // cheque is proposed with the titles' net total, for example 350,00; from the second on the
    // value is left for the clerk.
    F_Cheque_Detalhe->mostra_valor = Q_Cheque_Pre->IsEmpty();
    F_Cheque_Detalhe->NovoRegistro(Q_Cheque_Pre);
    DepoisDoCheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton2Click()
{
    if (Q_Cheque_Pre->IsEmpty())
        return;
    // Tells the detail dialog that an existing cheque is open, so its FormShow does not overwrite
    // customer and value with those of the title.
    operacao = QStringLiteral("A");
    F_Cheque_Detalhe->B_Novo->setEnabled(operacao_cheque == u"N");
    F_Cheque_Detalhe->AlteraRegistro(Q_Cheque_Pre);
    DepoisDoCheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton3Click()
{
    if (Q_Cheque_Pre->IsEmpty() || !SpeedButton3->isEnabled())
        return;
    F_Cheque_Detalhe->ExcluiRegistro(Q_Cheque_Pre);
    DepoisDoCheque();
}

// Adiciona is open while a further cheque is allowed. One title with three cheques leaves it on,
// two titles without a cheque leave it on, and two titles with one cheque turn it off.
void TF_Recebimento_Titulo_Cheque::regraAdiciona()
{
    SpeedButton1->setEnabled(operacao_cheque == u"N" && !(QuantidadeTitulos() > 1 && Q_Cheque_Pre->RecordCount() >= 1));
}

// Has to follow every change to the cheque list. The detail dialog calls it too, since cheques can
// be saved there one after another without returning here.
void TF_Recebimento_Titulo_Cheque::DepoisDoCheque()
{
    regraAdiciona();
    lbTotalCheque->setText(Valor_Total_Cheque().ToBR());
    DBGrid2->AjustaColunas();
}

// Adds VALOR by stepping through the rows, whose numbers start at 1, and then returns to the row
// that was current, or to the first if none was. Cheques of 100,00 and 250,50 give 350,50; an
// empty list gives zero.
Currency TF_Recebimento_Titulo_Cheque::Valor_Total_Cheque()
{
    Currency total;
    const int atual = Q_Cheque_Pre->RecNo();
    for (int i = 1; i <= Q_Cheque_Pre->RecordCount(); ++i) {
        Q_Cheque_Pre->SetRecNo(i);
        total += Q_Cheque_Pre->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    }
    if (Q_Cheque_Pre->RecordCount() > 0)
        Q_Cheque_Pre->SetRecNo(atual > 0 ? atual : 1);
    return total;
}

// Collects the cheque keys in list order, walking and restoring the current row as
// Valor_Total_Cheque does. OK uses them to link the settlement, Cancel to remove the cheques.
QList<qint64> TF_Recebimento_Titulo_Cheque::ChequesDaLiquidacao() const
{
    QList<qint64> r;
    const int atual = Q_Cheque_Pre->RecNo();
    for (int i = 1; i <= Q_Cheque_Pre->RecordCount(); ++i) {
        Q_Cheque_Pre->SetRecNo(i);
        r << Q_Cheque_Pre->FieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).AsInteger();
    }
    if (Q_Cheque_Pre->RecordCount() > 0)
        Q_Cheque_Pre->SetRecNo(atual > 0 ? atual : 1);
    return r;
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick()
{
    if (Q_Recebimento_Titulo->IsEmpty())
        return;
    // Changing a line can change its net value, so the list and total are read again. The cheques
    // are not adjusted; a difference is caught when OK compares the sums.
    F_Detalhe->AlteraLinha(Q_Recebimento_Titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger(), filial, false);
    reabreTitulos();
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick()
{
    if (Q_Recebimento_Titulo->IsEmpty() || !b_exclui->isEnabled())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    LiquidacaoReceber::ExcluiLinhaTrabalho(Q_Recebimento_Titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger());
    reabreTitulos();
    // Going from two titles to one lifts the single-cheque limit, so Adiciona may become available
    // again.
    regraAdiciona();
}

// Nothing is written unless both sums agree in cents. If recording the settlement throws, the
// commit and the closing are not reached and transacao_ stays set, so Cancel or the destructor can
// still roll back.
void TF_Recebimento_Titulo_Cheque::B_OKClick()
{
    if (!LiquidacaoCheque::MesmoValorEmCentavos(TotalTitulos(), Valor_Total_Cheque())) {
        MessageDlg(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado."),
                   mtWarning, mbOK);
        return;
    }
    // With no title left there is nothing to settle: the dialog still closes, but gravado stays
    // false and the caller learns that no settlement was made.
    if (operacao_cheque == u"N" && !Q_Recebimento_Titulo->IsEmpty()) {
        LiquidacaoCheque::GravaLiquidacaoCheques(ChequesDaLiquidacao(), devolucao);
        gravado = true;
    }
    // Null when the transaction belongs to the caller, who then commits. The pointer is dropped
    // only after the commit succeeds, which keeps the rollback possible until then.
    if (transacao_) {
        ConcluiTransacaoNaPrimeiraGravacao(*transacao_);
        transacao_ = nullptr;
    }
    TFilter::B_OKClick();
}

void TF_Recebimento_Titulo_Cheque::Cancelar_Operacao()
{
    // The keys are gathered first, because cancelling the updates and closing the dataset would
    // leave no rows to read them from.
    const QList<qint64> cheques = ChequesDaLiquidacao();
    try {
        LiquidacaoCheque::ExcluiChequesNaoLiquidados(cheques, devolucao);
    } catch (const Exception& e) {
        // A failure is shown but does not stop the rest: the pending changes, the transaction and
        // the work lines still have to be cleared.
        MessageDlg(e.Message, mtError, mbOK);
    }
    Q_Cheque_Pre->CancelUpdates();
    Q_Cheque_Pre->Close();
    desfazTransacao();
    // Comes after the rollback, since deletions made inside the transaction would be undone by it.
    LiquidacaoReceber::LimpaTrabalho();
}

void TF_Recebimento_Titulo_Cheque::B_CancelaClick()
{
    Cancelar_Operacao();
    TFilter::B_CancelaClick();
}

// operacao_cheque is set before Prepara, which reads it. The result is copied before the form is
// deleted, and the deletion rolls back a transaction still open, as when the window was closed
// without OK or Cancel.
bool LiquidaPorCheques(QWidget* dono, int filial, int tipoBaixa, const QDate& data, bool devolucao)
{
    auto* f = new TF_Recebimento_Titulo_Cheque(dono);
    f->operacao_cheque = QStringLiteral("N");
    f->Prepara(filial, tipoBaixa, data, devolucao);
    f->ShowModalForm();
    const bool gravado = f->gravado;
    delete f;
    return gravado;
}
