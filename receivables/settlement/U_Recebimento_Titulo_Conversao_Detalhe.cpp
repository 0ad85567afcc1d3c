/*
 * Lets the user enter or change one new title of a conversion, held as the current row of
 * MainTable. The constructor builds the fields and ties each search button to its field; FormShow
 * later binds the fields to the row and fills the names beside the codes. Leaving a code field
 * looks up its name, and a search writes the chosen code and then runs that same exit handler, so
 * typed and searched codes take one path. Grava checks the row and ends its edit, and FormClose
 * calls it when the user answers yes to keeping changes. What the handlers may write depends on
 * MainTable's state.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "receivables/register/ContaContabilFinanceira.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/ControlesDados.h"
#include "framework/DBEdit.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Creates an unbound edit: the dataset field is attached only in FormShow. The widget belongs to
// its Qt parent, so nothing here deletes it.
TDBEdit* editConversao(QWidget* pai, const char* nome, int largura)
{
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setFixedWidth(largura);
    return e;
}

QLabel* rotuloConversao(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

QToolButton* buscaConversao(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisa (F3)"));
    // Without a focus policy the button is skipped by Tab, and clicking it does not by itself take
    // the focus out of the field being typed in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A field with its search button beside it.
QWidget* campoComBusca(QWidget* pai, TDBEdit* e, QToolButton* b)
{
    // The field and button are created on the dialog and move into this wrapper when the layout
    // takes them, so the grid can place the pair as one cell.
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(e);
    h->addWidget(b);
    h->addStretch(1);
    return w;
}

// Both company fields, DBEdit11 and DBEdit30, search with this text. The name is column 1 and the
// code column 2, which is why their calls pass 2; the permission function limits the list to
// companies for which it returns 1.
const QString kPesquisaEmpresaConversao = QStringLiteral(
    "/*PRG# 8004*/ SELECT razao_social \"Empresa\", codigo_empresa \"Código\" FROM KORVU_FIS.Empresa"
    " WHERE UPPER(razao_social) LIKE :wordsearch AND KORVU.PERMISSAO_EMPRESA(codigo_empresa) = 1 ORDER BY razao_social");

// Looks up the descriptive text of a code for the labels and descriptive fields. A blank code
// gives an empty string without a database lookup, so clearing a field can clear its name through
// the same call.
QString nomeConversao(const char* tabela, const char* coluna, const char* chave, const QString& valor)
{
    return valor.trimmed().isEmpty() ? QString()
                                     : BuscaValor(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromLatin1(chave), QString(), valor)
                                           .toString();
}

}  // namespace

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    // Not the conversion's own title ("Conversão de Títulos"): one new title of it.
    setWindowTitle(QStringLiteral("Novo Título da Conversão"));
    NovoNoFim = true;  // listed in the order given (123456 above 123457, January above February)
    auto* g = new QGridLayout(Panel_Client);
    g->setContentsMargins(8, 8, 8, 8);
    g->setVerticalSpacing(4);
    DBEdit1 = editConversao(this, "DBEdit1", 140);
    DBText1 = rotuloConversao(this, "DBText1");
    DBEdit2 = editConversao(this, "DBEdit2", 80);
    // The customer is shown but not chosen here: the field is read-only and has no search button.
    DBEdit2->setReadOnly(true);
    Label30 = rotuloConversao(this, "Label30");
    DBEdit11 = editConversao(this, "DBEdit11", 60);
    Label_Local = rotuloConversao(this, "Label_Local");
    DBEdit30 = editConversao(this, "DBEdit30", 60);
    Label42 = rotuloConversao(this, "Label42");
    DBEdit12 = editConversao(this, "DBEdit12", 60);
    Label_Especie = rotuloConversao(this, "Label_Especie");
    DBEdit16 = editConversao(this, "DBEdit16", 80);
    Label_Representante = rotuloConversao(this, "Label_Representante");
    DBEdit8 = editConversao(this, "DBEdit8", 80);
    Label_Especie_Cobranca = rotuloConversao(this, "Label_Especie_Cobranca");
    DBEdit3 = editConversao(this, "DBEdit3", 100);
    Label4 = new QLabel(QStringLiteral("Empenho"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label_Empenho = rotuloConversao(this, "Label_Empenho");
    DBEdit27 = editConversao(this, "DBEdit27", 60);
    Label36 = rotuloConversao(this, "Label36");
    DBEdit_Emissao = editConversao(this, "DBEdit_Emissao", 100);
    DuvuviDBDateTimeEdit2 = editConversao(this, "DuvuviDBDateTimeEdit2", 100);
    DuvuviDBDateTimeEdit3 = editConversao(this, "DuvuviDBDateTimeEdit3", 100);
    DBEdit_Valor = editConversao(this, "DBEdit_Valor", 120);
    DBEdit_Multa = editConversao(this, "DBEdit_Multa", 100);
    DBEdit_Mora = editConversao(this, "DBEdit_Mora", 100);
    DBEdit7 = editConversao(this, "DBEdit7", 80);
    DBDateEdit4 = editConversao(this, "DBDateEdit4", 100);
    DBEdit13 = editConversao(this, "DBEdit13", 60);
    Label_Indice = rotuloConversao(this, "Label_Indice");
    DBEdit9 = editConversao(this, "DBEdit9", 100);
    DBEdit_Banco = editConversao(this, "DBEdit_Banco", 160);
    DBMemo1 = editConversao(this, "DBMemo1", 560);
    DBMemo1->setMaxLength(1024);
    Label_Origem = rotuloConversao(this, "Label_Origem");
    b_Local = buscaConversao(this, "b_Local");
    b_empresa = buscaConversao(this, "b_empresa");
    B_Especie = buscaConversao(this, "B_Especie");
    b_representante = buscaConversao(this, "b_representante");
    b_empenho = buscaConversao(this, "b_empenho");
    b_Especie_Cobranca = buscaConversao(this, "b_Especie_Cobranca");
    b_banco = buscaConversao(this, "b_banco");
    b_indice = buscaConversao(this, "b_indice");
    for (TDBEdit* e : {DBEdit_Valor, DBEdit_Multa, DBEdit_Mora, DBEdit7, DBEdit9})
        e->setAlignment(Qt::AlignRight);

    int r = 0;
    // Adds one grid row and advances r. Columns 0 to 2 take the caption, field and name of the
    // first group, columns 3 to 5 those of the second. "Espécie Cobrança" with "Banco" fills all
    // six; "Cliente" has no second group, so its name starts in column 2 and spans 4 columns, up
    // to column 5.
    const auto linha = [&](const QString& a, QWidget* wa, QWidget* na, const QString& b = {}, QWidget* wb = nullptr, QWidget* nb = nullptr) {
        g->addWidget(new QLabel(a, this), r, 0);
        g->addWidget(wa, r, 1);
        if (na)
            g->addWidget(na, r, 2, 1, wb ? 1 : 4);  // a name alone on its row takes the row
        if (wb) {
            g->addWidget(new QLabel(b, this), r, 3);
            g->addWidget(wb, r, 4);
            if (nb)
                g->addWidget(nb, r, 5);
        }
        ++r;
    };
    const auto busca = [this](TDBEdit* e, QToolButton* b) { return campoComBusca(this, e, b); };
    linha(QStringLiteral("Número"), DBEdit1, nullptr, QStringLiteral("Chave"), DBText1);
    linha(QStringLiteral("Cliente"), DBEdit2, Label30);
    linha(QStringLiteral("Local"), busca(DBEdit11, b_Local), Label_Local);
    linha(QStringLiteral("Empresa"), busca(DBEdit30, b_empresa), Label42);
    linha(QStringLiteral("Espécie"), busca(DBEdit12, B_Especie), Label_Especie);
    linha(QStringLiteral("Agente"), busca(DBEdit16, b_representante), Label_Representante);
    linha(QStringLiteral("Espécie Cobrança"), busca(DBEdit8, b_Especie_Cobranca), Label_Especie_Cobranca, QStringLiteral("Banco"),
          busca(DBEdit27, b_banco), Label36);
    // This row is laid out by hand because its caption is the member Label4, whose text FormShow
    // changes; the captions made by the row helper are not kept anywhere.
    g->addWidget(Label4, r, 0);
    g->addWidget(busca(DBEdit3, b_empenho), r, 1);
    g->addWidget(Label_Empenho, r++, 2, 1, 4);
    linha(QStringLiteral("Emissão"), DBEdit_Emissao, nullptr, QStringLiteral("Vencimento Original"), DuvuviDBDateTimeEdit2);
    linha(QStringLiteral("Vencimento"), DuvuviDBDateTimeEdit3, nullptr, QStringLiteral("Valor"), DBEdit_Valor);
    linha(QStringLiteral("Multa"), DBEdit_Multa, nullptr, QStringLiteral("Mora Diária"), DBEdit_Mora);
    linha(QStringLiteral("Desconto"), DBEdit7, nullptr, QStringLiteral("%  até"), DBDateEdit4);
    linha(QStringLiteral("Despesas"), DBEdit9, nullptr, QStringLiteral("Nº Título Banco"), DBEdit_Banco);
    linha(QStringLiteral("Moeda"), busca(DBEdit13, b_indice), Label_Indice);
    linha(QStringLiteral("Origem"), Label_Origem, nullptr);
    g->addWidget(new QLabel(QStringLiteral("Observação"), this), r, 0);
    // The row number advances here too, so the stretch set below falls on the empty row after the
    // last field and absorbs spare height instead of spreading the fields apart.
    g->addWidget(DBMemo1, r++, 1, 1, 5);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(5, 1);
    g->setRowStretch(r, 1);
    FirstTabField = DBEdit11;

    // These handlers keep the names, the due date and the amount formats in step with the typed
    // values. The company, title kind, currency and other code fields with a search reuse them
    // after a choice, so a change in one affects both ways of entry.
    DuvuviDBDateTimeEdit2->OnExit = [this](QObject*) { DuvuviDBDateTimeEdit2Exit(); };
    DBEdit11->OnExit = [this](QObject*) { DBEdit11Exit(); };
    DBEdit30->OnExit = [this](QObject*) { DBEdit30Exit(); };
    DBEdit12->OnExit = [this](QObject*) { DBEdit12Exit(); };
    DBEdit27->OnExit = [this](QObject*) { DBEdit27Exit(); };
    DBEdit16->OnExit = [this](QObject*) { DBEdit16Exit(); };
    DBEdit3->OnExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit8->OnExit = [this](QObject*) { DBEdit8Exit(); };
    DBEdit13->OnExit = [this](QObject*) { DBEdit13Exit(); };
    // Each entry joins a search button, its field and the method that runs the search. A new
    // searchable field needs an entry here, an OnExit handler above and a click method that passes
    // that handler on.
    const struct { QToolButton* b; TDBEdit* e; void (TF_Recebimento_Titulo_Conversao_Detalhe::*clique)(); } buscas[] = {
        {b_Local, DBEdit11, &TF_Recebimento_Titulo_Conversao_Detalhe::b_LocalClick},
        {b_empresa, DBEdit30, &TF_Recebimento_Titulo_Conversao_Detalhe::b_empresaClick},
        {B_Especie, DBEdit12, &TF_Recebimento_Titulo_Conversao_Detalhe::B_EspecieClick},
        {b_representante, DBEdit16, &TF_Recebimento_Titulo_Conversao_Detalhe::b_representanteClick},
        {b_empenho, DBEdit3, &TF_Recebimento_Titulo_Conversao_Detalhe::b_empenhoClick},
        {b_Especie_Cobranca, DBEdit8, &TF_Recebimento_Titulo_Conversao_Detalhe::b_Especie_CobrancaClick},
        {b_banco, DBEdit27, &TF_Recebimento_Titulo_Conversao_Detalhe::b_bancoClick},
        {b_indice, DBEdit13, &TF_Recebimento_Titulo_Conversao_Detalhe::b_indiceClick}};
    for (const auto& b : buscas) {
        // The method pointer is copied into the closure because the table is a local of the
        // constructor and is gone by the time a click arrives.
        connect(b.b, &QToolButton::clicked, this, Guarded([this, c = b.clique] { (this->*c)(); }));
        LigaPesquisaF3(b.e, b.b);
    }
    // The two discount fields need to act when the focus enters them, not when it leaves, so the
    // dialog watches their events instead of using OnExit.
    DBEdit7->installEventFilter(this);
    DBDateEdit4->installEventFilter(this);
    resize(820, 500);
}

// Prepares the dialog for the current row. It must run with MainTable set and open, since it reads
// the row's fields without testing for null.
void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow()
{
    TF_DetailGrid2::FormShow();
    const struct { TDBEdit* e; const char* campo; } ligacoes[] = {
        {DBEdit1, "NUMERO_TITULO"}, {DBEdit2, "CODIGO_CLIENTE"}, {DBEdit11, "CODIGO_EMPRESA_LOCAL"}, {DBEdit30, "CODIGO_EMPRESA"},
        {DBEdit12, "CODIGO_ESPECIE"}, {DBEdit16, "CODIGO_REPRESENTANTE"}, {DBEdit8, "ID_ESPECIE_COBRANCA"}, {DBEdit3, "CODIGO_EMPENHO"},
        {DBEdit27, "CODIGO_BANCO"}, {DBEdit_Emissao, "DATA_EMISSAO"}, {DuvuviDBDateTimeEdit2, "DATA_VENCIMENTO_ORIGINAL"},
        {DuvuviDBDateTimeEdit3, "DATA_VENCIMENTO"}, {DBEdit_Valor, "VALOR"}, {DBEdit_Multa, "MULTA"}, {DBEdit_Mora, "MORA_DIARIA"},
        {DBEdit7, "DESCONTO"}, {DBDateEdit4, "DATA_DESCONTO"}, {DBEdit13, "CODIGO_INDICE"}, {DBEdit9, "DESPESAS"},
        {DBEdit_Banco, "NUMERO_TITULO_BANCO"}, {DBMemo1, "OBSERVACAO"}};
    // A field already bound to this dataset is left alone, so showing the dialog again does not
    // bind it a second time, while a different MainTable causes a new binding.
    for (const auto& l : ligacoes)
        if (l.e->DataSet() != MainTable)
            l.e->SetDataSource(MainTable, QString::fromLatin1(l.campo));
    AtualizaControlesDados(this);
    DBEdit11->setFocus();
    DBText1->setText(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString());
    Label_Origem->setText(MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString());
    Label30->setText(nomeConversao("KORVU_FIN.CLIENTE", "razao_social", "codigo_cliente", MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsString()));
    // Read again at each showing, and kept for the commitment search and for Grava. Any nonzero
    // value changes the wording to "Conta Contábil", while the extra account rules apply only when
    // it is exactly 1.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Label4->setText(plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    Label_Local->setText(MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA_ORIGEM")).AsString());
    // The company and bank names have no descriptive field that these handlers maintain in the
    // row, so they are looked up again. Both handlers only set a label and can run in any dataset
    // state; the other names come from fields stored in the row.
    DBEdit30Exit();
    Label_Especie->setText(MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).AsString());
    DBEdit27Exit();
    Label_Representante->setText(MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE")).AsString());
    Label_Empenho->setText(MainTable->FieldByName(QStringLiteral("DESCRICAO_EMPENHO")).AsString());
    Label_Especie_Cobranca->setText(MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA")).AsString());
    Label_Indice->setText(MainTable->FieldByName(QStringLiteral("DESCRICAO_INDICE")).AsString());
    // While a title is being inserted its due date follows the original due date, copied by
    // DuvuviDBDateTimeEdit2Exit, so it cannot be typed. When an existing title is shown the field
    // is open and the two dates may differ.
    DuvuviDBDateTimeEdit3->setEnabled(MainTable->State() != dsInsert);
    // A title with a discount shows its date open; without one the date opens with the discount.
    DBDateEdit4->setEnabled(MainTable->FieldByName(QStringLiteral("DESCONTO")).AsCurrency() != Currency());
}

// True only in insert or edit state, when the row's fields may be assigned. A null MainTable gives
// false.
bool TF_Recebimento_Titulo_Conversao_Detalhe::emEdicao() const
{
    return MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit);
}

// Runs the discount handlers when their fields gain focus. They go through GuardedCall because Qt
// does not support exceptions escaping from event handling; the event itself is still passed to
// the base class, so the focus change goes on normally.
bool TF_Recebimento_Titulo_Conversao_Detalhe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == DBEdit7)
            GuardedCall([this] { DBEdit7Enter(); });
        else if (watched == DBDateEdit4)
            GuardedCall([this] { DBDateEdit4Enter(); });
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// The date is opened on entering the discount, before a value is known, because Tab skips a
// disabled field and would otherwise never reach the date. If the discount stays zero,
// DBDateEdit4Enter closes it again.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit7Enter() { DBDateEdit4->setEnabled(true); }

// A discount date has meaning only with a discount. With a discount of 2 the method returns and
// the date can be typed; with 0 it clears a leftover date, sends the focus on to the expenses
// field and closes the date.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBDateEdit4Enter()
{
    if (!MainTable || !MainTable->Active() || MainTable->FieldByName(QStringLiteral("DESCONTO")).AsCurrency() != Currency())
        return;
    TField& data = MainTable->FieldByName(QStringLiteral("DATA_DESCONTO"));
    // The row is changed only if it is already being edited, so merely passing through the field
    // does not put a browsed title into edit.
    if (!data.IsNull() && emEdicao())
        data.Clear();
    DBDateEdit4->DataToText();
    // The focus moves away first, because disabling the field that holds it would make Qt choose
    // the next one itself.
    DBEdit9->setFocus();
    DBDateEdit4->setEnabled(false);
}

// For a title being inserted, makes the due date equal to the original due date and moves on to
// the currency. An empty original date leaves everything as it is, and an existing title keeps its
// own due date.
void TF_Recebimento_Titulo_Conversao_Detalhe::DuvuviDBDateTimeEdit2Exit()
{
    if (MainTable->State() != dsInsert)
        return;
    const TField& original = MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    if (original.IsNull())
        return;
    MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO")).SetValue(original.Value());
    // The value was written to the row directly, so the edit has to be told to show it.
    DuvuviDBDateTimeEdit3->DataToText();
    DuvuviDBDateTimeEdit3->setEnabled(false);
    DBEdit13->setFocus();
}

// Stores the name in the row as well as in the label, because FormShow fills the label from that
// stored field next time. In browse state only the label changes, as the row cannot be assigned
// then. A blank code empties the name.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit11Exit()
{
    const QString nome = nomeConversao("KORVU_FIS.Empresa", "Razao_Social", "codigo_empresa",
                                       MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsString());
    if (MainTable->State() == dsInsert || MainTable->State() == dsEdit)
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA_ORIGEM")).SetAsString(nome);
    Label_Local->setText(nome);
}

// Changes only the label, never the row, which lets FormShow call it to fill the name at opening.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit30Exit()
{
    Label42->setText(nomeConversao("KORVU_FIS.Empresa", "Razao_Social", "codigo_empresa", MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsString()));
}

// Same path as the Local field: the description goes to the row while it is being edited and to
// the label in any state. The kind's sequential key is not set here but in Grava.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit12Exit()
{
    const QString descricao = nomeConversao("KORVU_FIN.ESPECIE_TITULO", "Descricao", "Codigo_Especie",
                                            MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString());
    if (MainTable->State() == dsInsert || MainTable->State() == dsEdit)
        MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_TITULO")).SetAsString(descricao);
    Label_Especie->setText(descricao);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit27Exit()
{
    Label36->setText(nomeConversao("KORVU_FIN.Banco", "Nome", "codigo_banco", MainTable->FieldByName(QStringLiteral("CODIGO_BANCO")).AsString()));
}

// Outside insert and edit it does nothing, so the label keeps the name FormShow took from the row.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit16Exit()
{
    if (!emEdicao())
        return;
    const QString nome = nomeConversao("KORVU_FIN.REPRESENTANTE", "razao_social", "codigo_representante",
                                       MainTable->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).AsString());
    // Name and label are both cut to 40 characters, so what is shown equals what the row holds: a
    // name of 52 characters keeps its first 40.
    MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE")).SetAsString(nome.left(40));
    Label_Representante->setText(nome.left(40));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit3Exit()
{
    if (!emEdicao() || DBEdit3->text().trimmed().isEmpty())
        return;
    const QString descricao = nomeConversao("KORVU_GER.EMPENHO", "descricao", "codigo_empenho",
                                            MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString());
    MainTable->FieldByName(QStringLiteral("DESCRICAO_EMPENHO")).SetAsString(descricao);
    Label_Empenho->setText(descricao);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit8Exit()
{
    if (DBEdit8->text().trimmed().isEmpty())
        return;
    const QString descricao = nomeConversao("KORVU_FIN.Especie_Cobranca", "Descricao", "id_especie_cobranca",
                                            MainTable->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsString());
    // The description is stored only while the row is being edited; the label below is updated in
    // browse state too.
    if (emEdicao())
        MainTable->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA")).SetAsString(descricao);
    Label_Especie_Cobranca->setText(descricao);
}

// Besides the description, the currency decides how the amounts are displayed. The description is
// written only during an edit, but the format is applied in any state.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit13Exit()
{
    const QString indice = MainTable->FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
    if (emEdicao()) {
        const QString descricao = nomeConversao("KORVU_FIN.indice", "Descricao", "Codigo_indice", indice);
        MainTable->FieldByName(QStringLiteral("DESCRICAO_INDICE")).SetAsString(descricao);
        Label_Indice->setText(descricao);
    }
    // The currency's mask formats the amounts; a currency without one keeps the cents format.
    const QString mascara = nomeConversao("KORVU_FIN.indice", "mascara", "Codigo_indice", indice);
    const QString formato = mascara.isEmpty() ? QStringLiteral(",0.00") : mascara;
    for (const char* campo : {"VALOR", "MULTA", "DESPESAS"})
        MainTable->FieldByName(QString::fromLatin1(campo)).DisplayFormat = formato;
    // The amount edits are redrawn to show the new format, except one that has the focus, since
    // refreshing it would replace the text the user is typing.
    for (TDBEdit* e : {DBEdit_Valor, DBEdit_Multa, DBEdit9})
        if (!e->hasFocus())
            e->DataToText();
}

// Common path of the searches: runs the SQL in the shared search dialog, writes the chosen code to
// the field bound to the edit, then calls the field's exit handler to fetch the name. The argument
// coluna is the code's position counted from 1, so "name, code" needs 2 and "code, name" needs 1;
// palavra is true for the queries that filter by :wordsearch.
void TF_Recebimento_Titulo_Conversao_Detalhe::pesquisaConversao(TDBEdit* edit, const QString& sql, bool palavra, int coluna,
                                                                 void (TF_Recebimento_Titulo_Conversao_Detalhe::*saida)())
{
    if (!MainTable || !MainTable->Active())
        return;
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(sql);
    // Of the queries passed here, only the commitment search under a unified chart of accounts has
    // this parameter, so it is filled only when the text contains it.
    if (sql.contains(QStringLiteral(":empresa")))
        F_PesquisaGlobal->Query->ParamByName(QStringLiteral("empresa")).Value = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    const QVariant codigo = EscolheNaPesquisa(coluna, palavra);
    // No code came back from the search. Returning before Edit leaves the row and its state
    // untouched.
    if (codigo.isNull() || !codigo.isValid())
        return;
    // A browsed row must enter edit before a value can be assigned; a row already in insert or
    // edit keeps its state.
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
    MainTable->FieldByName(edit->DataField()).SetValue(codigo);
    // The text must be refreshed before the exit handler runs: DBEdit3Exit and DBEdit8Exit return
    // at once when their edit is blank, so without this a code chosen into an empty field would
    // get no description.
    edit->DataToText();
    (this->*saida)();
    edit->setFocus();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_LocalClick()
{
    pesquisaConversao(DBEdit11, kPesquisaEmpresaConversao, true, 2, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit11Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_empresaClick()
{
    pesquisaConversao(DBEdit30, kPesquisaEmpresaConversao, true, 2, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit30Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::B_EspecieClick()
{
    // This query has no :wordsearch filter and lists every kind, hence false for the word
    // argument.
    pesquisaConversao(DBEdit12,
                      QStringLiteral("/*PRG# 8004*/ SELECT descricao \"Descrição\", Codigo_especie \"Código\" FROM KORVU_FIN.ESPECIE_TITULO ORDER BY descricao"),
                      false, 2, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit12Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_representanteClick()
{
    pesquisaConversao(DBEdit16,
                      QStringLiteral("/*PRG# 8004*/ SELECT razao_social \"Razão Social\", codigo_representante \"Código\" FROM KORVU_FIN.Representante"
                                     " WHERE UPPER(razao_social) LIKE :wordsearch ORDER BY razao_social"),
                      true, 2, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit16Exit);
}

// Commitments of revenues or non-operating items; with a unified chart of accounts, only those
// that are a leaf account of the title's company (or of a company whose FILIAL row names it).
void TF_Recebimento_Titulo_Conversao_Detalhe::b_empenhoClick()
{
    // The inner query is complete by itself and also serves as a subquery, so its quoted aliases
    // "Descrição" and "Código" are part of the contract: the outer query refers to them by these
    // exact names.
    const QString interna = QStringLiteral(
        "SELECT empenho.descricao \"Descrição\", empenho.codigo_empenho \"Código\" FROM KORVU_GER.Empenho empenho"
        " JOIN KORVU_GER.grupo_empenho grupo_empenho ON grupo_empenho.codigo_grupo_empenho = empenho.codigo_grupo_empenho"
        " WHERE grupo_empenho.tipo IN ('R', 'I') AND UPPER(empenho.descricao) LIKE :wordsearch");
    // The account is matched by comparing its number with the commitment code turned into text.
    // One code can match accounts of several companies, so DISTINCT keeps it to one line. For
    // company 5, accounts count if they belong to 5 or to a company with a FILIAL row whose
    // codigo_empresa_filial is 5. Both variants sort by code, the second column.
    const QString sql = plano_contas_unificado == 1
                            ? QStringLiteral("/*PRG# 8004*/ SELECT DISTINCT X.\"Descrição\", X.\"Código\" FROM (%1) X"
                                             " JOIN KORVU_FIS.conta_contabil cc ON cc.conta = TO_CHAR(X.\"Código\")"
                                             " WHERE (cc.codigo_empresa = :empresa OR cc.codigo_empresa IN"
                                             " (SELECT f.codigo_empresa FROM KORVU_FIS.filial f WHERE f.codigo_empresa_filial = :empresa))"
                                             " AND KORVU_FIS.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0 ORDER BY 2")
                                  .arg(interna)
                            : QStringLiteral("/*PRG# 8004*/ %1 ORDER BY 2").arg(interna);
    pesquisaConversao(DBEdit3, sql, true, 2, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit3Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_Especie_CobrancaClick()
{
    // Here the code is selected first and the description second, so the column argument is 1,
    // unlike in the other searches. Swapping the columns without changing it would write the
    // description into the code field.
    pesquisaConversao(DBEdit8,
                      QStringLiteral("/*PRG# 8004*/ SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM KORVU_FIN.ESPECIE_COBRANCA"
                                     " WHERE UPPER(DESCRICAO) LIKE :wordsearch ORDER BY DESCRICAO"),
                      true, 1, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit8Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_bancoClick()
{
    pesquisaConversao(DBEdit27,
                      QStringLiteral("/*PRG# 8004*/ SELECT Nome \"Nome\", codigo_banco \"Código\" FROM KORVU_FIN.Banco"
                                     " WHERE UPPER(Nome) LIKE :wordsearch ORDER BY Nome"),
                      true, 2, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit27Exit);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::b_indiceClick()
{
    pesquisaConversao(DBEdit13,
                      QStringLiteral("/*PRG# 8004*/ SELECT descricao \"Descricao\", codigo_indice \"Código\" FROM KORVU_FIN.Indice ORDER BY descricao"),
                      false, 2, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit13Exit);
}

// Checks the title and ends its edit. Each refusal puts the focus on a field and throws, so the
// edit is not ended and the user can correct the row; FormClose relies on the throw to stay open.
void TF_Recebimento_Titulo_Conversao_Detalhe::Grava()
{
    // Comes before the checks so that they read the row after the exit handlers have done their
    // work, such as copying the due date.
    ExecutaOnExit();
    TQuery* q = MainTable;
    const QString especie = q->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString();
    // The kind is typed by its code, but the row also holds its sequential key. It is derived
    // again at each save so the two agree after a change; a blank code stores null.
    q->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        .SetValue(especie.isEmpty() ? QVariant()
                                    : BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_TITULO"), QStringLiteral("sequencial_especie_titulo"),
                                                 QStringLiteral("Codigo_especie"), QString(), especie));
    // Zero and negative amounts are refused; 0.01 is enough to pass.
    if (q->FieldByName(QStringLiteral("VALOR")).AsCurrency() <= Currency()) {
        DBEdit_Valor->setFocus();
        throw Exception(QStringLiteral("O valor do título deve ser maior que zero !"));
    }
    if (q->FieldByName(QStringLiteral("DATA_VENCIMENTO")).IsNull()) {
        // The missing date is the due date, but the focus goes to the original due date, because
        // during an insert that is the field the user can type in and the due date is copied from
        // it.
        DuvuviDBDateTimeEdit2->setFocus();
        throw Exception(QStringLiteral("Falta Data de Vencimento !"));
    }
    // The commitment of a new title is one of revenues ('R') or non-operating items ('I').
    const QString empenho = q->FieldByName(QStringLiteral("CODIGO_EMPENHO")).AsString();
    // Counts the commitment only if its group has an accepted type, so an unknown code and a code
    // of another group type both give 0 and are refused alike. The query object is released even
    // when the check throws.
    auto grupo = std::make_unique<TQuery>();
    grupo->SetSQLText(QStringLiteral("/*PRG# 8004*/ SELECT COUNT(*) N FROM KORVU_GER.EMPENHO E JOIN KORVU_GER.GRUPO_EMPENHO G"
                                     " ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO = :EMPENHO AND G.TIPO IN ('R', 'I')"));
    grupo->ParamByName(QStringLiteral("EMPENHO")).SetAsString(empenho);
    grupo->Open();
    if (empenho.isEmpty() || grupo->FieldByName(QStringLiteral("N")).AsInteger() == 0) {
        DBEdit3->setFocus();
        throw Exception(plano_contas_unificado != 0
                            ? QStringLiteral("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                            : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
    }
    // With a unified chart the group type is not enough: the account is also checked against the
    // title's company. This applies only to the setting 1, as in the commitment search.
    if (plano_contas_unificado == 1 && !ContaContabilFinanceiraDaEmpresa(empenho, q->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value())) {
        DBEdit3->setFocus();
        throw Exception(kContaContabilInvalidaEmpresa);
    }
    // Reached only when every check has passed; posts the pending changes and returns the dataset
    // to browse state.
    q->CheckBrowseMode();
}

// Decides whether the dialog may close. With no table or no edit in progress it closes at once;
// otherwise the row must first be saved or cancelled, so that closing does not leave an edit open.
void TF_Recebimento_Titulo_Conversao_Detalhe::FormClose(bool& CanClose)
{
    CanClose = true;
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert))
        return;
    // Must precede the comparison below, because the exit handlers can still change the row.
    ExecutaOnExit();
    if (!RegistroAlterado(MainTable)) {
        // An edit or insert without changes is dropped without asking, so opening a new title and
        // closing it untouched leaves no row behind.
        MainTable->Cancel();
        return;
    }
    const int resposta = MessageDlg(Texto(QStringLiteral("IDS_1")), mtConfirmation, mbYesNoCancel);
    if (resposta == mrYes) {
        CanClose = false;  // stays open when the checks refuse
        Grava();
        CanClose = true;
    } else if (resposta == mrNo) {
        MainTable->Cancel();
    } else {
        // Cancelling the question keeps the dialog open with the edit and the typed values intact.
        CanClose = false;
    }
}

// Deletes the current row of the dataset passed in, not of MainTable, after a confirmation. Any
// answer but yes leaves the row in place, and the caller is not told which way it went.
void TF_Recebimento_Titulo_Conversao_Detalhe::ExcluiNovoTitulo(TQuery* titulos)
{
    if (MessageDlg(Texto(QStringLiteral("IDS_0")), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    titulos->Delete();
}
