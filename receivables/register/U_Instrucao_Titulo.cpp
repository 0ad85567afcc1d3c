/*
 * Lets the clerk give collection instructions to open receivable titles and, during a goods
 * return, stores them linked to that return. The upper grid shows Q_Titulo; adding copies its
 * selected rows into the in-memory list Q_Instrucao, which the lower grid displays, and confirming
 * writes that list to the database. FormShow prepares the state, and the search, the header click
 * and the company lookup then record their choice and let reabreTitulos rebuild the statement from
 * sql_anterior_titulo. Lists 5 (confirmed) and 6 (waiting in the lower grid) of KORVU.CLAUSULA_IN
 * keep titles out of the upper grid. On leaving a return, FormClose may compare the stored
 * instructions with the return's total and undo those of this run.
 */
#include "receivables/register/U_Instrucao_Titulo.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/DBGrid.h"
#include "framework/FormLook.h"
#include "framework/ShowModal.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/register/U_Instrucao_Titulo_Detalhe.h"
#include "shared/PadraoLike.h"
#include "shared/U_KORVU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QAction>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include <memory>

namespace {

namespace I = InstrucaoTitulo;

// The parent widget owns the button, as it does the label made by the next helper, so neither is
// deleted by hand. The name goes through Latin-1, which is enough for the plain ASCII names passed
// here.
QToolButton* botaoInstrucaoTitulo(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    return b;
}

QLabel* rotuloInstrucaoTitulo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

QString nenhum() { return QStringLiteral("< Nenhum >"); }

// The locale is fixed, so the text does not depend on the workstation's settings: 1234.5 gives
// "1.234,50".
QString moedaInstrucaoTitulo(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// A complement as a number ("120,00" or "120.00"); 0 when it is none.
double numeroComplemento(QString texto)
{
    texto = texto.trimmed();
    // A comma marks the Brazilian form, where dots group thousands: they must go before the comma
    // becomes a dot, so "1.234,56" becomes "1234.56". Without a comma the dot is the decimal
    // point, so "1.234" reads as a little over one.
    if (texto.contains(u','))
        texto = texto.remove(u'.').replace(u',', u'.');
    return texto.toDouble();
}

}  // namespace

// --- TContaCorrente ---

void TContaCorrente::carregaDados(double sequencial)
{
    // The joins are inner ones, so an account whose agency or bank row does not exist counts as
    // not found. In that case the object is emptied, and ValidaContaCorrente recognises this by
    // testing the key for zero or less.
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4052*/ SELECT CC.NUMERO_CONTA, CC.NOME, CC.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA"
        "  FROM KORVU_FIN.CONTA_CORRENTE CC JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
        "  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    q->ParamByName(QStringLiteral("CONTA")).SetAsFloat(sequencial);
    q->Open();
    if (q->IsEmpty()) {
        limpaDados();
        return;
    }
    sequencialContaCorrente = sequencial;
    numeroConta = q->FieldByName(QStringLiteral("NUMERO_CONTA")).AsString();
    descricaoConta = q->FieldByName(QStringLiteral("NOME")).AsString();
    codigoBanco = q->FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
    nomeBanco = q->FieldByName(QStringLiteral("NOME_BANCO")).AsString();
    codigoAgencia = q->FieldByName(QStringLiteral("CODIGO_AGENCIA")).AsString();
    nomeAgencia = q->FieldByName(QStringLiteral("NOME_AGENCIA")).AsString();
}

// Assigning a freshly built object resets the whole state at once, so a field added to the class
// later is reset here too.
void TContaCorrente::limpaDados() { *this = TContaCorrente(); }

// --- the form ---

TF_Instrucao_Titulo::TF_Instrucao_Titulo(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Instrucao_Titulo"));
    setWindowTitle(QStringLiteral("Instruções"));
    // The first action already in the toolbar is passed as the reference position. value(0) yields
    // a null pointer when the toolbar has no actions, where at(0) would not be allowed.
    b_confirmar = CriaBotao(ToolBar1, QStringLiteral("b_confirmar"), QStringLiteral("&Confirmar"), QStringLiteral("Grava as instruções"),
                            ToolBar1->actions().value(0));

    auto* corpo = new QVBoxLayout(Panel_Client);
    corpo->setContentsMargins(6, 4, 6, 4);
    auto* cabecalho = new QGroupBox(Panel_Client);
    auto* g = new QGridLayout(cabecalho);
    Edit_Instrucao = new QLineEdit(cabecalho);
    Edit_Instrucao->setObjectName(QStringLiteral("Edit_Instrucao"));
    Edit_Instrucao->setMaximumWidth(70);
    b_instrucao = botaoInstrucaoTitulo(cabecalho, "b_instrucao", QStringLiteral("..."));
    Lb_Instrucao = rotuloInstrucaoTitulo(cabecalho, "Lb_Instrucao");
    g->addWidget(new QLabel(QStringLiteral("Instrução"), cabecalho), 0, 0);
    g->addWidget(Edit_Instrucao, 0, 1);
    g->addWidget(b_instrucao, 0, 2);
    g->addWidget(Lb_Instrucao, 0, 3, 1, 3);
    Edit_Especie = new QLineEdit(cabecalho);
    Edit_Especie->setObjectName(QStringLiteral("Edit_Especie"));
    Edit_Especie->setMaximumWidth(70);
    b_especie = botaoInstrucaoTitulo(cabecalho, "b_especie", QStringLiteral("..."));
    Lb_Especie = rotuloInstrucaoTitulo(cabecalho, "Lb_Especie");
    g->addWidget(new QLabel(QStringLiteral("Espécie Cobrança"), cabecalho), 1, 0);
    g->addWidget(Edit_Especie, 1, 1);
    g->addWidget(b_especie, 1, 2);
    g->addWidget(Lb_Especie, 1, 3);
    pnlMultaMora = new QWidget(cabecalho);
    pnlMultaMora->setObjectName(QStringLiteral("pnlMultaMora"));
    auto* mm = new QHBoxLayout(pnlMultaMora);
    mm->setContentsMargins(0, 0, 0, 0);
    LbMora = rotuloInstrucaoTitulo(pnlMultaMora, "LbMora");
    LbMulta = rotuloInstrucaoTitulo(pnlMultaMora, "LbMulta");
    mm->addWidget(new QLabel(QStringLiteral("Mora Diária %"), pnlMultaMora));
    mm->addWidget(LbMora);
    mm->addWidget(new QLabel(QStringLiteral("Multa"), pnlMultaMora));
    mm->addWidget(LbMulta);
    // Room for the longest values, as the panel appears while the species is typed.
    LbMora->setMinimumWidth(56);
    LbMulta->setMinimumWidth(56);
    pnlMultaMora->setMinimumWidth(pnlMultaMora->sizeHint().width() + 112);
    g->addWidget(pnlMultaMora, 1, 4, 1, 2);
    g->setColumnStretch(3, 1);
    corpo->addWidget(cabecalho);

    pnlContaCorrente = new QGroupBox(QStringLiteral("Conta Corrente de Cobrança"), Panel_Client);
    pnlContaCorrente->setObjectName(QStringLiteral("pnlContaCorrente"));
    auto* gc = new QGridLayout(pnlContaCorrente);
    EdtEmpresaLocal = new QLineEdit(pnlContaCorrente);
    EdtEmpresaLocal->setObjectName(QStringLiteral("EdtEmpresaLocal"));
    EdtEmpresaLocal->setMaximumWidth(70);
    b_pesquisaEmpresaLocal = botaoInstrucaoTitulo(pnlContaCorrente, "b_pesquisaEmpresaLocal", QStringLiteral("..."));
    LbEmpresaLocal = rotuloInstrucaoTitulo(pnlContaCorrente, "LbEmpresaLocal");
    gc->addWidget(new QLabel(QStringLiteral("Empresa Local"), pnlContaCorrente), 0, 0);
    gc->addWidget(EdtEmpresaLocal, 0, 1);
    gc->addWidget(b_pesquisaEmpresaLocal, 0, 2);
    gc->addWidget(LbEmpresaLocal, 0, 3);
    EdtContaCorrente = new QLineEdit(pnlContaCorrente);
    EdtContaCorrente->setObjectName(QStringLiteral("EdtContaCorrente"));
    EdtContaCorrente->setMaximumWidth(110);
    b_pesquisaContaCorrente = botaoInstrucaoTitulo(pnlContaCorrente, "b_pesquisaContaCorrente", QStringLiteral("..."));
    LbContaCorrente = rotuloInstrucaoTitulo(pnlContaCorrente, "LbContaCorrente");
    LbBanco = rotuloInstrucaoTitulo(pnlContaCorrente, "LbBanco");
    LbAgencia = rotuloInstrucaoTitulo(pnlContaCorrente, "LbAgencia");
    gc->addWidget(new QLabel(QStringLiteral("Conta Corrente"), pnlContaCorrente), 1, 0);
    gc->addWidget(EdtContaCorrente, 1, 1);
    gc->addWidget(b_pesquisaContaCorrente, 1, 2);
    gc->addWidget(LbContaCorrente, 1, 3);
    gc->addWidget(LbBanco, 2, 3);
    gc->addWidget(LbAgencia, 3, 3);
    gc->setColumnStretch(3, 1);
    corpo->addWidget(pnlContaCorrente);

    auto* pesquisa = new QHBoxLayout;
    DBLookupComboBox1 = new QComboBox(Panel_Client);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    ComboBox1 = new QComboBox(Panel_Client);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel_Client);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
                         QStringLiteral("<"), QStringLiteral(">")});
    // The field's whole name fits; the company lookup takes what is left.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox1->setMinimumWidth(150);
    DBLookupComboBox1->setMinimumWidth(200);
    DBLookupComboBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Word_Search = new QLineEdit(Panel_Client);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(160);
    B_Pesquisa = botaoInstrucaoTitulo(Panel_Client, "B_Pesquisa", QStringLiteral("&Pesquisar"));
    CheckBox1 = new QCheckBox(QStringLiteral("Pastas fechadas"), Panel_Client);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    b_seleciona = botaoInstrucaoTitulo(Panel_Client, "b_seleciona", QStringLiteral("Selecionar &Todos"));
    pesquisa->addWidget(new QLabel(QStringLiteral("Empresa"), Panel_Client));
    pesquisa->addWidget(DBLookupComboBox1);
    pesquisa->addWidget(ComboBox1);
    pesquisa->addWidget(ComboBox2);
    pesquisa->addWidget(Word_Search);
    pesquisa->addWidget(B_Pesquisa);
    pesquisa->addWidget(CheckBox1);
    pesquisa->addStretch();
    pesquisa->addWidget(b_seleciona);
    corpo->addLayout(pesquisa);

    // The column aliases are a contract: formataTitulos, b_adicionaClick and the company filter
    // look fields up by these names, so a text supplied from outside needs the same ones. Lists 5
    // and 6 are read at each opening, which is why a change to them takes effect by closing and
    // reopening the query.
    Q_Titulo = new TQuery(this);
    Q_Titulo->setObjectName(QStringLiteral("Q_Titulo"));
    // The open titles (the goods-return wizard gives its own text for the returned order's).
    Q_Titulo->SetSQLText(QStringLiteral(
        "/*PRG #4052*/ SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\","
        " ET.CODIGO_ESPECIE \"Especie\", SUBSTR(NVL(C.RAZAO_SOCIAL, ''), 1, 40) \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\","
        " T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\","
        " T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\","
        " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO"
        "  FROM KORVU_FIN.TITULO_RECEBER T"
        "  JOIN KORVU.EMPRESAS_PERMITIDAS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " WHERE T.DATA_BAIXA IS NULL AND (:codigo_empresa_local = 0 OR T.CODIGO_EMPRESA_LOCAL = :codigo_empresa_local)"
        "   AND T.SEQUENCIAL_TITULO_RECEBER NOT IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE IN (5, 6))"
        " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER"));
    // The originating company narrows the list while the account panel shows it (0: any).
    Q_Titulo->BeforeOpen = [this](TDataSet*) {
        // This runs at every opening, so a new company of origin needs no new statement, just a
        // reopening. A text without the parameter is left alone, and an empty or non-numeric box
        // converts to 0, which the statement takes as no restriction.
        if (TParam* p = Q_Titulo->Params.FindParam(QStringLiteral("codigo_empresa_local")))
            p->SetAsInteger(pnlContaCorrente->isVisible() ? EdtEmpresaLocal->text().trimmed().toLongLong() : 0);
    };
    // Column setup and the add button follow every opening, whichever method caused it. The
    // handler uses b_adiciona, which is created further down, so the query must not be opened
    // inside this constructor before that point.
    Q_Titulo->AfterOpen = [this](TDataSet*) {
        formataTitulos();
        b_adiciona->setEnabled(!Q_Titulo->IsEmpty());
    };
    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Several titles can be chosen together; linhasSelecionadas reads whole rows from the
    // selection model, so the row selection behaviour has to stay with it.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    corpo->addWidget(DBGrid1, 2);

    auto* botoes = new QHBoxLayout;
    b_adiciona = botaoInstrucaoTitulo(Panel_Client, "b_adiciona", QStringLiteral("&Adiciona"));
    b_remove = botaoInstrucaoTitulo(Panel_Client, "b_remove", QStringLiteral("&Remove"));
    LbTotal = rotuloInstrucaoTitulo(Panel_Client, "LbTotal");
    botoes->addWidget(b_adiciona);
    botoes->addWidget(b_remove);
    botoes->addStretch();
    botoes->addWidget(new QLabel(QStringLiteral("Total"), Panel_Client));
    botoes->addWidget(LbTotal);
    corpo->addLayout(botoes);

    // The eight columns have the same order as the texts built in atualizaLista, which also
    // right-aligns column 4, the value. Inserting or moving a column means changing both places.
    DBGrid2 = new QTableWidget(0, 8, Panel_Client);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("Chave"), QStringLiteral("Número"), QStringLiteral("No Título Banco"), QStringLiteral("Vencimento"),
                                        QStringLiteral("Valor"), QStringLiteral("Instrução"), QStringLiteral("Complemento"), QStringLiteral("Observação")});
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->verticalHeader()->hide();
    corpo->addWidget(DBGrid2, 1);

    // The highest instruction code the search may offer comes from here. FormShow binds the
    // company and opens the query at each show.
    Q_Parametro = new TQuery(this);
    Q_Parametro->SetSQLText(QStringLiteral("/*PRG #4052*/ SELECT CODIGO_INSTRUCAO_COBRANCA FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    // These are the codes from which a return derives its instruction; FormShow opens this query
    // just for a return, and Edit_EspecieExit reads it.
    Q_Parametros_Financeiro = new TQuery(this);
    Q_Parametros_Financeiro->SetSQLText(QStringLiteral(
        "/*PRG #4052*/ SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, INSTRUCAO_PARCIAL_DEPOSITO, INSTRUCAO_INTEGRAL_DEPOSITO,"
        " CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO, DEVOLUCAO_OUTRA_VENDA_C_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO"
        "  FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    // One detail dialog is kept for the form's lifetime and set up again through Prepara at each
    // addition that needs it.
    F_Instrucao_Titulo_Detalhe = new TF_Instrucao_Titulo_Detalhe(this);

    Adiciona1 = new QAction(QStringLiteral("&Adiciona"), this);
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    // The key works while the focus is on this form or one of its child widgets, so Insert does
    // not act in other windows. The action must also be added to the form with addAction, or the
    // shortcut has no widget to belong to.
    Adiciona1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Remove1 = new QAction(QStringLiteral("&Remove"), this);
    Remove1->setObjectName(QStringLiteral("Remove1"));
    Remove1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Remove1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Adiciona1);
    addAction(Remove1);
    // Both grids offer the same two actions. The casts give the list a single element type, since
    // two different pointer types could not be deduced for it.
    for (QWidget* grade : {static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(DBGrid2)}) {
        grade->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grade, &QWidget::customContextMenuRequested, this, [this, grade](const QPoint& ponto) {
            QMenu menu(grade);
            menu.addAction(Adiciona1);
            menu.addAction(Remove1);
            menu.exec(grade->mapToGlobal(ponto));
        });
    }
    // The pop-up and its keys do what the buttons do, and nothing while a button is disabled.
    connect(Adiciona1, &QAction::triggered, this, Guarded([this] {
                if (b_adiciona->isEnabled())
                    b_adicionaClick();
            }));
    connect(Remove1, &QAction::triggered, this, Guarded([this] {
                if (b_remove->isEnabled())
                    b_removeClick();
            }));

    // These four boxes send their key presses through eventFilter first, where F3 opens the
    // matching search.
    Edit_Instrucao->installEventFilter(this);
    Edit_Especie->installEventFilter(this);
    EdtEmpresaLocal->installEventFilter(this);
    EdtContaCorrente->installEventFilter(this);
    // Handlers are wrapped because they may raise an Exception, as b_confirmarClick does, and Qt
    // does not support exceptions leaving a slot.
    connect(b_instrucao, &QToolButton::clicked, this, Guarded([this] { b_instrucaoClick(); }));
    connect(b_especie, &QToolButton::clicked, this, Guarded([this] { b_especieClick(); }));
    // editingFinished comes from the user ending an edit, not from setText. Code that fills one of
    // these boxes must therefore call the exit method itself if it wants the checks to run.
    connect(Edit_Instrucao, &QLineEdit::editingFinished, this, Guarded([this] { Edit_InstrucaoExit(); }));
    connect(Edit_Especie, &QLineEdit::editingFinished, this, Guarded([this] { Edit_EspecieExit(); }));
    // The fine and interest follow the species as it is typed.
    connect(Edit_Especie, &QLineEdit::textChanged, this, Guarded([this] { atualizaMultaMora(); }));
    connect(b_pesquisaEmpresaLocal, &QToolButton::clicked, this, Guarded([this] { b_pesquisaEmpresaLocalClick(); }));
    connect(B_Pesquisa, &QToolButton::clicked, this, Guarded([this] { B_PesquisaClick(); }));
    // activated is emitted for a choice by the user only, so filling the lookup and setting its
    // index in FormShow does not reopen the titles; FormShow does that explicitly.
    connect(DBLookupComboBox1, &QComboBox::activated, this, Guarded([this] { reabreTitulos(); }));
    connect(Word_Search, &QLineEdit::returnPressed, this, Guarded([this] {
                if (B_Pesquisa->isEnabled())
                    B_PesquisaClick();
            }));
    // This signal carries the column number, so the guard is applied inside a lambda that receives
    // it.
    connect(DBGrid1, &TDBGrid::TitleClick, this, [this](int coluna) { GuardedCall([this, coluna] { DBGrid1TitleClick(coluna); }); });
    connect(EdtEmpresaLocal, &QLineEdit::editingFinished, this, Guarded([this] { EdtEmpresaLocalExit(); }));
    // The account matters only while its panel shows, so an edit that ends with the panel hidden
    // raises no demand for one. Here the typed number is checked; the search button and F3 pass
    // true and ignore it.
    connect(EdtContaCorrente, &QLineEdit::editingFinished, this, Guarded([this] {
                if (pnlContaCorrente->isVisible())
                    ValidaContaCorrente(false);
            }));
    connect(b_pesquisaContaCorrente, &QToolButton::clicked, this, Guarded([this] { ValidaContaCorrente(true); }));
    connect(b_adiciona, &QToolButton::clicked, this, Guarded([this] { b_adicionaClick(); }));
    connect(b_remove, &QToolButton::clicked, this, Guarded([this] { b_removeClick(); }));
    connect(b_seleciona, &QToolButton::clicked, this, Guarded([this] { b_selecionaClick(); }));
    connect(b_confirmar, &QToolButton::clicked, this, Guarded([this] { b_confirmarClick(); }));
    resize(1000, 680);
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() = default;

// Called after every opening. All fields are hidden first and then those in the table are shown
// with their label and format, so a column added to the statement stays hidden until it is listed
// here. Hidden fields can still be read by name and still appear in the search combo.
void TF_Instrucao_Titulo::formataTitulos()
{
    // The list's columns as the grid shows them; the others stay out of sight.
    const struct {
        const char* campo;
        const char* titulo;
        const char* formato;
    } colunas[] = {{"Codigo Empresa", "Empresa", ""},  {"Chave", "Chave", ""},           {"Especie", "Esp.", ""},
                   {"Numero", "Número", ""},           {"NUMERO_TITULO_BANCO", "No Titulo Banco", ""}, {"Favorecido", "Favorecido", ""},
                   {"Vencimento", "Vencimento", "dd/mm/yyyy"}, {"Valor", "Valor", ",0.00"}};
    for (int i = 0; i < Q_Titulo->FieldCount(); ++i)
        Q_Titulo->Fields(i)->Visible = false;
    for (const auto& c : colunas) {
        // A supplied text may lack one of these columns, in which case it is simply passed over.
        // Names and labels are read as UTF-8 because of accents such as in "Número"; the formats
        // are plain ASCII.
        if (TField* f = Q_Titulo->FindField(QString::fromUtf8(c.campo))) {
            f->Visible = true;
            f->DisplayLabel = QString::fromUtf8(c.titulo);
            f->DisplayFormat = QString::fromLatin1(c.formato);
        }
    }
}

void TF_Instrucao_Titulo::b_instrucaoClick()
{
    // F3 reaches this method through eventFilter without going through the button, so the button's
    // state has to be tested here too.
    if (!b_instrucao->isEnabled())
        return;
    // The instructions the user may use, up to the company's highest when it has one.
    TQuery& q = *F_PesquisaGlobal->Query;
    // The search form's query is shared with the other searches, so it is closed and given its own
    // text each time.
    q.Close();
    q.SetSQLText(QStringLiteral(
        "/*PRG #4052*/ SELECT UPPER(DESCRICAO) \"Descrição\", CODIGO_INSTRUCAO \"Código\" FROM KORVU_FIN.INSTRUCAO_COBRANCA"
        " WHERE UPPER(DESCRICAO) LIKE :wordsearch AND KORVU_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO) = 1"
        "   AND (:MAXIMO IS NULL OR CODIGO_INSTRUCAO <= :MAXIMO) ORDER BY 1"));
    // With no parameter row, or with a null maximum, the bound value is null and the condition
    // admits every code. With a maximum of 20, codes 1 to 20 are offered and 21 is not.
    const QVariant maximo = Q_Parametro->Active() && !Q_Parametro->IsEmpty()
                                ? Q_Parametro->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value()
                                : QVariant();
    q.ParamByName(QStringLiteral("MAXIMO")).Value = maximo;
    const QVariant r = PesquisaPorPalavra(2);
    if (r.isNull())
        return;
    // The chosen value is the code, the statement's second column. setText does not end an edit,
    // so the exit method is called to show the description and switch the species boxes.
    Edit_Instrucao->setText(r.toString());
    Edit_InstrucaoExit();
}

void TF_Instrucao_Titulo::b_especieClick()
{
    // As with the instruction search, F3 bypasses the button. The button is disabled while the
    // instruction does not change the species, so the search does nothing then.
    if (!b_especie->isEnabled())
        return;
    TQuery& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SetSQLText(QStringLiteral("/*PRG #4052*/ SELECT DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\" FROM KORVU_FIN.ESPECIE_COBRANCA"
                                " WHERE UPPER(DESCRICAO) LIKE :wordsearch ORDER BY 1"));
    const QVariant r = PesquisaPorPalavra(2);
    if (r.isNull())
        return;
    Edit_Especie->setText(r.toString());
    Edit_EspecieExit();
}

// Answers F3 in the four code boxes with their searches and returns true, so the key goes no
// further; any other event is left to the base form. The event type is tested before the cast,
// which is valid for key events only. The guard is needed here as well, because Qt calls this
// method directly.
bool TF_Instrucao_Titulo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == Edit_Instrucao) {
            GuardedCall([this] { b_instrucaoClick(); });
            return true;
        }
        if (watched == Edit_Especie) {
            GuardedCall([this] { b_especieClick(); });
            return true;
        }
        if (watched == EdtEmpresaLocal) {
            GuardedCall([this] { b_pesquisaEmpresaLocalClick(); });
            return true;
        }
        if (watched == EdtContaCorrente) {
            GuardedCall([this] { ValidaContaCorrente(true); });
            return true;
        }
    }
    return TF_Single_Form::eventFilter(watched, event);
}

void TF_Instrucao_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
    // The panel is hidden before anything opens the titles: BeforeOpen looks at its visibility,
    // and a panel left from the previous show would narrow the first list by its old company.
    pnlContaCorrente->hide();
    // Lists 5 and 6 must be empty before the titles are opened, otherwise titles added or
    // confirmed in an earlier show would still be missing from the grid.
    for (int lista : {0, 5, 6})
        LimpaClausulaIn(lista);
    filtro_pesquisar_incluir.clear();
    Lb_Especie->setText(nenhum());
    // The text given before the show is the list's own; the search and the order start afresh.
    if (sql_anterior_titulo.isEmpty() || Q_Titulo->SQLText() != textoTitulos_) {
        // textoTitulos_ is the last text this form installed. If the query holds another, a caller
        // has supplied a new list and it becomes the base; if not, the base is kept, so a filtered
        // statement from the last show is never taken as the base and wrapped again.
        sql_anterior_titulo = Q_Titulo->SQLText();
        textoTitulos_ = sql_anterior_titulo;
    }
    campoPesquisa_.clear();
    ordemTitulo_.clear();
    // Set to true by b_confirmarClick, and back to false here so that a new show begins without
    // that extra condition.
    excluiConfirmados_ = false;
    if (!devolucao) {
        Lb_Instrucao->setText(nenhum());
        // The companies the user works with, the session's chosen.
        DBLookupComboBox1->clear();
        DBLookupComboBox1->addItem(QStringLiteral("<Todas>"), 0);
        auto empresas = TQuery::Consulta(QStringLiteral(
            "/*PRG #4052*/ SELECT CODIGO_EMPRESA, '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL NOME FROM KORVU_FIS.EMPRESA"
            " WHERE KORVU.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY CODIGO_EMPRESA"));
        empresas->Open();
        for (empresas->First(); !empresas->Eof(); empresas->Next())
            DBLookupComboBox1->addItem(empresas->FieldByName(QStringLiteral("NOME")).AsString(),
                                       empresas->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
        // findData gives -1 when the session's company is not among the permitted ones; qMax turns
        // that into index 0, "<Todas>". The index must be set before reabreTitulos, which reads
        // the company from it.
        DBLookupComboBox1->setCurrentIndex(qMax(0, DBLookupComboBox1->findData(EmpresaAtual().toInt())));
        reabreTitulos();
    } else {
        // A return's list is the wizard's: the company lookup does not apply to it.
        DBLookupComboBox1->setEnabled(false);
        // A list the wizard has already opened is kept as it is. It is reopened when closed, or
        // when the query still carries a filtered or sorted text from an earlier show instead of
        // the base.
        if (!Q_Titulo->Active() || Q_Titulo->SQLText() != sql_anterior_titulo)
            reabreTitulos();
    }
    DBGrid1->SetDataSet(Q_Titulo);
    DBGrid1->AjustaColunas();
    ComboBox1->clear();
    for (int i = 0; i < Q_Titulo->FieldCount(); ++i)
        ComboBox1->addItem(Q_Titulo->Fields(i)->FieldName);
    // Index 4 is "Favorecido" in the form's own statement. A text with fewer columns falls back to
    // its last one, and with no columns the result is -1, which B_PesquisaClick treats as no
    // search.
    ComboBox1->setCurrentIndex(qMin(4, ComboBox1->count() - 1));
    ComboBox2->setCurrentIndex(0);
    Q_Instrucao.clear();
    atualizaLista();
    b_remove->setEnabled(false);
    b_confirmar->setEnabled(false);
    // AfterOpen sets this button too, but for a return whose list was already open no opening
    // happened in this show, so the state is worked out again.
    b_adiciona->setEnabled(Q_Titulo->Active() && !Q_Titulo->IsEmpty());
    const QVariant empresa = EmpresaAtual();
    // Closed and reopened at each show, because the current company may have changed since the
    // last one.
    Q_Parametro->Close();
    Q_Parametro->ParamByName(QStringLiteral("EMPRESA")).Value = empresa;
    Q_Parametro->Open();
    if (devolucao) {
        Q_Parametros_Financeiro->Close();
        Q_Parametros_Financeiro->ParamByName(QStringLiteral("EMPRESA")).Value = empresa;
        Q_Parametros_Financeiro->Open();
    }
    atualizaMultaMora();
}

// Looks an instruction up by its code and tells the outcome through existe instead of raising.
// instrucaoValida turns that into messages, while atualizaMultaMora calls this on each change of
// the species text and needs it to stay silent.
TF_Instrucao_Titulo::TInstrucao TF_Instrucao_Titulo::leInstrucao(const QVariant& codigo) const
{
    TInstrucao i;
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4052*/ SELECT DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, NVL(COMPLEMENTO, 0) COMPLEMENTO,"
        " KORVU_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO) PERMISSAO"
        "  FROM KORVU_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO = :CODIGO"));
    bool numero = false;
    // Text that is not a whole number, an empty box included, returns the untouched result without
    // going to the database.
    const qint64 n = codigo.toString().trimmed().toLongLong(&numero);
    if (!numero)
        return i;
    q->ParamByName(QStringLiteral("CODIGO")).SetAsInteger(n);
    q->Open();
    if (q->IsEmpty())
        return i;
    i.existe = true;
    i.descricao = q->FieldByName(QStringLiteral("DESCRICAO")).AsString();
    // Trimmed and upper-cased because callers compare with exact letters: "I" for an instruction
    // that changes the collection species and "V" for a complement with a value limit.
    i.campoModificacao = q->FieldByName(QStringLiteral("CAMPO_MODIFICACAO")).AsString().trimmed().toUpper();
    i.tipoComplemento = q->FieldByName(QStringLiteral("TIPO_COMPLEMENTO")).AsString().trimmed().toUpper();
    i.complemento = q->FieldByName(QStringLiteral("COMPLEMENTO")).AsInteger() == 1;
    i.permitida = q->FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 1;
    return i;
}

// Tells the clerk why an instruction cannot be used and returns false. Existence comes first,
// because the permission and the description quoted in the second message have been read only for
// an instruction that was found.
bool TF_Instrucao_Titulo::instrucaoValida(const TInstrucao& i)
{
    if (!i.existe) {
        MessageDlg(QStringLiteral("Instrução cobrança inválida !"), mtError, mbOK);
        Edit_Instrucao->setFocus();
        return false;
    }
    if (!i.permitida) {
        MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioBanco().trimmed()
                       + QStringLiteral("\", não tem permissão na instrução de cobrança: \"") + i.descricao + QStringLiteral("\".  Por favor, verifique"),
                   mtInformation, mbOK);
        return false;
    }
    return true;
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit()
{
    // Reset before the checks, so an empty, unknown or forbidden code does not leave the previous
    // description on the screen.
    Lb_Instrucao->setText(nenhum());
    if (Edit_Instrucao->text().trimmed().isEmpty())
        return;
    const TInstrucao i = leInstrucao(Edit_Instrucao->text());
    if (!instrucaoValida(i))
        return;
    Lb_Instrucao->setText(i.descricao);
    // An instruction that modifies field "I" needs a species; for the others the species boxes are
    // closed.
    const bool especie = i.campoModificacao == u"I";
    Edit_Especie->setEnabled(especie);
    b_especie->setEnabled(especie);
    if (!especie) {
        // What depended on the species goes with it: its description, the company and the account,
        // including the loaded contaCorrenteSelecionada. Without this, an account picked for the
        // former instruction could stay behind in the form.
        Edit_Especie->clear();
        Lb_Especie->setText(nenhum());
        EdtEmpresaLocal->clear();
        LbEmpresaLocal->clear();
        EdtContaCorrente->clear();
        LbContaCorrente->clear();
        LbBanco->clear();
        LbAgencia->clear();
        contaCorrenteSelecionada.limpaDados();
        pnlContaCorrente->hide();
        if (DBGrid1->isEnabled())
            DBGrid1->setFocus();
    } else {
        Edit_Especie->setFocus();
    }
    atualizaMultaMora();
}

void TF_Instrucao_Titulo::atualizaMultaMora()
{
    // The instruction is read again rather than remembered, so the panel is right whether the
    // species box or the instruction changed last.
    const TInstrucao i = leInstrucao(Edit_Instrucao->text());
    const int especie = Edit_Especie->text().trimmed().toInt();
    // An empty or non-numeric species converts to 0 and hides the panel, which also happens while
    // the clerk is clearing the box.
    const bool visivel = i.existe && i.campoModificacao == u"I" && especie > 0;
    pnlMultaMora->setVisible(visivel);
    if (!visivel)
        return;
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4052*/ SELECT PERCENTUAL_MORA_DIARIA, MULTA FROM KORVU_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
    q->ParamByName(QStringLiteral("ESPECIE")).SetAsInteger(especie);
    q->Open();
    // While a code is being typed it may not match a species yet, so both figures then show 0,00
    // instead of those of the code before.
    LbMora->setText(q->IsEmpty() ? QStringLiteral("0,00") : q->FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).AsString());
    LbMulta->setText(q->IsEmpty() ? QStringLiteral("0,00") : moedaInstrucaoTitulo(q->FieldByName(QStringLiteral("MULTA")).AsFloat()));
}

void TF_Instrucao_Titulo::Edit_EspecieExit()
{
    // A disabled box means the instruction does not change the species, so an empty value is not
    // an error.
    if (!Edit_Especie->isEnabled())
        return;
    if (Edit_Especie->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("É necessário selecionar uma Espécie Cobrança!"), mtWarning, mbOK);
        return;
    }
    atualizaMultaMora();
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4052*/ SELECT DESCRICAO, TIPO, NVL(COBRANCA_ELETRONICA, 0) COBRANCA_ELETRONICA FROM KORVU_FIN.ESPECIE_COBRANCA"
        " WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
    q->ParamByName(QStringLiteral("ESPECIE")).SetAsInteger(Edit_Especie->text().trimmed().toInt());
    q->Open();
    Lb_Especie->setText(q->IsEmpty() ? nenhum() : q->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    // Species of type "CO" require a collection account, which makes the panel appear; its
    // visibility is then what b_adicionaClick and BeforeOpen go by. An unknown species hides it.
    pnlContaCorrente->setVisible(!q->IsEmpty() && q->FieldByName(QStringLiteral("TIPO")).AsString() == u"CO");
    // From here on the species decides the instruction, which applies to a return only and needs
    // the species row for its electronic collection mark.
    if (!devolucao || q->IsEmpty())
        return;
    TQuery& p = *Q_Parametros_Financeiro;
    I::TParametrosDevolucao par;
    // With no parameter row for the company, the parameters keep their initial values and the rule
    // below is still consulted.
    if (p.Active() && !p.IsEmpty()) {
        par.CodigoInstrucaoParcial = p.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_PARCIAL")).Value();
        par.CodigoInstrucaoIntegral = p.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_INTEGRAL")).Value();
        par.InstrucaoParcialDeposito = p.FieldByName(QStringLiteral("INSTRUCAO_PARCIAL_DEPOSITO")).Value();
        par.InstrucaoIntegralDeposito = p.FieldByName(QStringLiteral("INSTRUCAO_INTEGRAL_DEPOSITO")).Value();
        par.ClassificacaoSemEnvio = p.FieldByName(QStringLiteral("CLASSIFICACAO_SEM_ENVIO")).Value();
        par.ClassificacaoComEnvio = p.FieldByName(QStringLiteral("CLASSIFICACAO_COM_ENVIO")).Value();
        par.DevolucaoOutraVendaComEnvio = p.FieldByName(QStringLiteral("DEVOLUCAO_OUTRA_VENDA_C_ENVIO")).Value();
        par.DevolucaoOutraVendaSemEnvio = p.FieldByName(QStringLiteral("DEVOLUCAO_OUTRA_VENDA_S_ENVIO")).Value();
    }
    const QVariant codigo = I::InstrucaoDaDevolucao(Devolucao, par, q->FieldByName(QStringLiteral("COBRANCA_ELETRONICA")).AsInteger() == 1);
    // Without a configured code for this case, the instruction already in the box stays.
    if (codigo.isNull() || codigo.toString().isEmpty())
        return;
    // setText does not run Edit_InstrucaoExit, so the species just typed is kept even if the
    // derived instruction is not one that changes the species. The description is therefore set
    // separately.
    Edit_Instrucao->setText(codigo.toString());
    Lb_Instrucao->setText(leInstrucao(codigo).descricao);
}

void TF_Instrucao_Titulo::EdtEmpresaLocalExit()
{
    if (EdtEmpresaLocal->text().trimmed().isEmpty())
        return;
    const QVariant nome = RazaoSocialEmpresa(EdtEmpresaLocal->text().trimmed());
    // A null name means the company does not exist. The focus goes back to the box and the list is
    // not reopened.
    if (nome.isNull()) {
        MessageBox(QStringLiteral("Empresa Local não cadastrada!"), QStringLiteral(".:: Atenção ::."), MB_ICONEXCLAMATION);
        LbEmpresaLocal->clear();
        EdtEmpresaLocal->setFocus();
        return;
    }
    LbEmpresaLocal->setText(nome.toString());
    // The search runs again so that BeforeOpen binds the new company of origin; a word already in
    // the search box is applied at the same time.
    B_PesquisaClick();
}

void TF_Instrucao_Titulo::b_pesquisaEmpresaLocalClick()
{
    if (!b_pesquisaEmpresaLocal->isEnabled())
        return;
    TQuery& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SetSQLText(QStringLiteral("/*PRG #4052*/ SELECT RAZAO_SOCIAL \"Nome\", CODIGO_EMPRESA \"Código\" FROM KORVU_FIS.EMPRESA"
                                " WHERE UPPER(RAZAO_SOCIAL) LIKE :wordsearch ORDER BY 1"));
    const QVariant r = PesquisaPorPalavra(2);
    if (r.isNull())
        return;
    // Filling the box does not end an edit, so the exit method is called to check the company and
    // reopen the titles.
    EdtEmpresaLocal->setText(r.toString());
    EdtEmpresaLocalExit();
}

// Records the search in campoPesquisa_, pesquisa_ and tipoPesquisa_ and leaves the statement to
// reabreTitulos. Because it is remembered, the search survives a later header click or company
// change until another search replaces it.
void TF_Instrucao_Titulo::B_PesquisaClick()
{
    if (!Q_Titulo->Active() && sql_anterior_titulo.isEmpty())
        return;
    const QString valor = Word_Search->text().trimmed();
    // An empty word, or no column chosen, removes the stored search, and the reopening brings back
    // the unfiltered list.
    if (valor.isEmpty() || ComboBox1->currentIndex() < 0) {
        campoPesquisa_.clear();
    } else {
        // Only the list's own columns and the offered operators reach the statement; the value is bound.
        const QString operador = ComboBox2->currentText();
        static const QStringList operadores{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral(">")};
        if (!operadores.contains(operador) || !Q_Titulo->FindField(ComboBox1->currentText()))
            return;
        // The column's type is taken now, while the query still has its fields: reabreTitulos
        // needs it to convert the value and works on the text before reopening.
        campoPesquisa_ = ComboBox1->currentText();
        pesquisa_ = I::Predicado(operador, valor);
        tipoPesquisa_ = Q_Titulo->FindField(campoPesquisa_)->DataType;
    }
    reabreTitulos();
}

// Stores the clicked column as the order, still combined with the current search and company. A
// second click on the same column gives the same ascending order.
void TF_Instrucao_Titulo::DBGrid1TitleClick(int coluna)
{
    const QString campo = DBGrid1->ColumnFieldName(coluna);
    if (campo.isEmpty())
        return;
    ordemTitulo_ = campo;
    reabreTitulos();
}

// Builds the statement for the current search, company, confirmed titles and order, always
// starting from sql_anterior_titulo, so conditions never pile up from one call to the next. A
// value that cannot be converted ends the method before the query is closed, leaving the current
// list on the screen.
void TF_Instrucao_Titulo::reabreTitulos()
{
    // Aliases such as Codigo Empresa contain spaces and mixed case, so they must be quoted
    // exactly. A quote inside a name is doubled: a"b becomes X."a""b".
    const auto coluna = [](const QString& nome) { return QStringLiteral("X.\"") + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    QStringList condicoes;
    QVariant valor;
    if (!campoPesquisa_.isEmpty()) {
        valor = pesquisa_.Valor;
        // A LIKE search compares text and keeps its pattern. The other operators compare with the
        // column's own type, so the text is converted, or dates and numbers would be compared as
        // strings.
        if (pesquisa_.Operador != u"LIKE") {
            if (tipoPesquisa_ == ftDate || tipoPesquisa_ == ftDateTime) {
                // The date must be complete and real: "05/03/2024" is 5 March, while "31/02/2024"
                // is refused.
                const QDate data = QDate::fromString(pesquisa_.Valor, QStringLiteral("dd/MM/yyyy"));
                if (!data.isValid()) {
                    MessageDlg(QStringLiteral("Data inválida. Por favor, verifique!"), mtError, mbOK);
                    Word_Search->setFocus();
                    return;
                }
                valor = data;
            } else if (tipoPesquisa_ == ftInteger || tipoPesquisa_ == ftFloat || tipoPesquisa_ == ftCurrency) {
                bool ok = false;
                QString numero = pesquisa_.Valor;
                // Same reading as for complements: "1.234,50" becomes 1234.5, and without a comma
                // the dot is the decimal point. Unlike there, text that is no number is refused
                // instead of becoming 0.
                if (numero.contains(u','))
                    numero = numero.remove(u'.').replace(u',', u'.');
                valor = numero.toDouble(&ok);
                if (!ok) {
                    MessageDlg(QStringLiteral("Valor inválido. Por favor, verifique!"), mtError, mbOK);
                    Word_Search->setFocus();
                    return;
                }
            }
        }
        // The column and operator become part of the text; the value goes in as the parameter
        // bound after the text is set.
        condicoes << coluna(campoPesquisa_) + u' ' + PadraoLike::Comparacao(pesquisa_.Operador, QStringLiteral("PESQUISA_INSTRUCAO"));
    }
    // The company chosen in the lookup (a return's list is the wizard's own).
    const int empresa = devolucao ? 0 : DBLookupComboBox1->currentData().toInt();
    // A supplied text without this column cannot be filtered by company, and naming the column in
    // the condition would make the statement fail. Company 0 is "<Todas>" and adds nothing.
    if (empresa != 0 && sql_anterior_titulo.contains(QStringLiteral("\"Codigo Empresa\"")))
        condicoes << QStringLiteral("X.\"Codigo Empresa\" = :EMPRESA_INSTRUCAO");
    // The titles whose instructions were confirmed for the return leave the list.
    if (excluiConfirmados_)
        condicoes << QStringLiteral("X.\"Chave\" NOT IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 5)");
    QString texto = sql_anterior_titulo;
    if (!condicoes.isEmpty() || !ordemTitulo_.isEmpty()) {
        QString base = sql_anterior_titulo;
        // A base text may mark where its ordering starts. When a column was clicked, the text is
        // cut there so that the outer ORDER BY replaces it; everything after the mark is lost, so
        // nothing else may follow it. Without a mark the inner order stays and the outer one
        // decides.
        const int marca = base.indexOf(QStringLiteral("/* Clausula ORDER BY T*/"));
        if (!ordemTitulo_.isEmpty() && marca >= 0)
            base.truncate(marca);
        // The base becomes a subquery so that conditions can use its aliases. Company 3 and a
        // click on Vencimento give SELECT * FROM (base) X WHERE X."Codigo Empresa" =
        // :EMPRESA_INSTRUCAO ORDER BY X."Vencimento", with 3 bound. With no condition and no order
        // the base runs unwrapped.
        texto = QStringLiteral("/*PRG #4052*/ SELECT * FROM (") + base + QStringLiteral(") X");
        if (!condicoes.isEmpty())
            texto += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
        if (!ordemTitulo_.isEmpty())
            texto += QStringLiteral(" ORDER BY ") + coluna(ordemTitulo_);
    }
    Q_Titulo->Close();
    if (texto != Q_Titulo->SQLText())
        Q_Titulo->SetSQLText(texto);
    // Remembered so that the next FormShow can tell this text from one supplied by a caller.
    textoTitulos_ = texto;
    // Bound after the text is in place, since the parameter exists only in a text with the search
    // condition. The company parameter is looked up first for the same reason.
    if (!campoPesquisa_.isEmpty())
        Q_Titulo->ParamByName(QStringLiteral("PESQUISA_INSTRUCAO")).Value = valor;
    if (TParam* p = Q_Titulo->Params.FindParam(QStringLiteral("EMPRESA_INSTRUCAO")))
        p->SetAsInteger(empresa);
    Q_Titulo->Open();
    DBGrid1->SetDataSet(Q_Titulo);
}

// Checks in order what the account depends on: the species, its bank, the company and then the
// account. It fills contaCorrenteSelecionada and the labels, and returns true only with an account
// loaded. With doBotao the typed number is ignored and the bank's accounts for the company are
// offered; without it a typed number is required.
bool TF_Instrucao_Titulo::ValidaContaCorrente(bool doBotao)
{
    const QString atencao = QStringLiteral(".:: Atenção ::.");
    const QString especie = Edit_Especie->text().trimmed();
    if (especie.isEmpty()) {
        MessageBox(QStringLiteral("Informe a Epécie de Cobrança!"), atencao, MB_ICONEXCLAMATION);
        return false;
    }
    const QVariant existe = BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                       QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), especie);
    if (existe.isNull()) {
        MessageBox(QStringLiteral("Espécie de Cobrança não cadastrada!"), atencao, MB_ICONEXCLAMATION);
        return false;
    }
    const QVariant banco = BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"), QStringLiteral("CODIGO_BANCO"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                      QString(), especie);
    if (banco.isNull() || banco.toString().trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Banco não informado na Epécie de Cobrança!"), atencao, MB_ICONEXCLAMATION);
        return false;
    }
    const QString empresa = EdtEmpresaLocal->text().trimmed();
    if (empresa.isEmpty()) {
        MessageBox(QStringLiteral("Informe a Empresa Local!"), atencao, MB_ICONINFORMATION);
        return false;
    }
    const QString numero = doBotao ? QString() : EdtContaCorrente->text().trimmed();
    if (!doBotao && numero.isEmpty()) {
        MessageBox(QStringLiteral("Conta Corrente não Informada!\nPreenchimento obrigatório para Instruções de alteração de Espécie de Cobrança."),
                               atencao, MB_ICONEXCLAMATION);
        return false;
    }
    // Accepts accounts of the species' bank that belong to the company itself, or to a company
    // that has it as a branch in FILIAL. A null number lifts the last condition, so one text
    // serves both the typed number and the search.
    const QString candidatas = QStringLiteral(
        "/*PRG #4052*/ SELECT CC.NUMERO_CONTA \"Número\", CC.NOME \"Descrição\", CC.CODIGO_BANCO \"Banco\", B.NOME \"Nome Banco\","
        " A.CODIGO_AGENCIA \"Agência\", A.NOME \"Nome Agência\", CC.SEQUENCIAL_CONTA_CORRENTE \"Chave\""
        "  FROM KORVU_FIN.CONTA_CORRENTE CC JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
        "  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO"
        " WHERE CC.CODIGO_BANCO = :BANCO AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN"
        "       (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"
        "   AND (:NUMERO IS NULL OR CC.NUMERO_CONTA = :NUMERO)"
        " ORDER BY CC.CODIGO_BANCO, CC.NUMERO_CONTA");
    auto q = TQuery::Consulta(candidatas);
    q->ParamByName(QStringLiteral("BANCO")).Value = banco;
    q->ParamByName(QStringLiteral("EMPRESA")).SetAsString(empresa);
    // An empty number is bound as null, which is the case the statement recognises as any account.
    q->ParamByName(QStringLiteral("NUMERO")).Value = numero.isEmpty() ? QVariant() : QVariant(numero);
    q->Open();
    QVariant chave;
    if (q->IsEmpty()) {
        LbContaCorrente->clear();
        LbBanco->clear();
        LbAgencia->clear();
        MessageBox(QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"), atencao, MB_ICONEXCLAMATION);
        return false;
    }
    // A single match is taken without asking, even when the search button was pressed.
    if (q->RecordCount() == 1) {
        chave = q->FieldByName(QStringLiteral("Chave")).Value();
    } else {
        // Several: the search chooses among them (bank, company and number stay bound).
        TQuery& busca = *F_PesquisaGlobal->Query;
        busca.Close();
        busca.SetSQLText(candidatas);
        busca.ParamByName(QStringLiteral("BANCO")).Value = banco;
        busca.ParamByName(QStringLiteral("EMPRESA")).SetAsString(empresa);
        busca.ParamByName(QStringLiteral("NUMERO")).Value = numero.isEmpty() ? QVariant() : QVariant(numero);
        // The seventh column, "Chave", is the account key needed below. Cancelling ends here with
        // the account loaded earlier untouched.
        chave = EscolheNaPesquisa(7, false);
        if (chave.isNull())
            return false;
    }
    contaCorrenteSelecionada.carregaDados(chave.toDouble());
    if (contaCorrenteSelecionada.getSequencialContaCorrente() <= 0)
        return false;
    LbContaCorrente->setText(contaCorrenteSelecionada.descricaoConta);
    // Format 'f' with no decimals writes the code out in full; the default format would show
    // 1234567 as 1.23457e+06.
    LbBanco->setText(QString::number(contaCorrenteSelecionada.codigoBanco, 'f', 0) + QStringLiteral(" - ") + contaCorrenteSelecionada.nomeBanco);
    LbAgencia->setText(contaCorrenteSelecionada.codigoAgencia + QStringLiteral(" - ") + contaCorrenteSelecionada.nomeAgencia);
    // The stored number replaces what was typed. As setText does not end an edit, this does not
    // start the validation again.
    EdtContaCorrente->setText(contaCorrenteSelecionada.numeroConta);
    return true;
}

// Returns zero-based grid rows in ascending order. The selection model does not promise any order,
// and b_adicionaClick uses the first row for its suggestion and adds the titles in this sequence.
// A grid without a selection model gives an empty list.
QList<int> TF_Instrucao_Titulo::linhasSelecionadas() const
{
    QList<int> linhas;
    if (QItemSelectionModel* s = DBGrid1->selectionModel())
        for (const QModelIndex& i : s->selectedRows())
            linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

void TF_Instrucao_Titulo::b_selecionaClick()
{
    DBGrid1->selectAll();
}

void TF_Instrucao_Titulo::b_adicionaClick()
{
    // Validated again even if it was done on leaving the box: the species or company may have
    // changed since, and this call reloads the account copied into the rows below.
    if (pnlContaCorrente->isVisible() && !ValidaContaCorrente(false))
        return;
    const QVariant codigo = Edit_Instrucao->text().trimmed();
    // The code is read and checked once more, because a refusal on leaving the box does not clear
    // it.
    const TInstrucao i = leInstrucao(codigo);
    if (!instrucaoValida(i))
        return;
    if (!Q_Titulo->Active() || Q_Titulo->IsEmpty())
        return;
    // Both tests are needed: in a return, Edit_EspecieExit may have replaced the instruction with
    // one that does not change the species while the species box is still enabled.
    const bool mudaEspecie = Edit_Especie->isEnabled() && i.campoModificacao == u"I";
    QList<int> linhas = linhasSelecionadas();
    // With nothing selected, the current record is used. RecNo counts from 1 and grid rows from 0,
    // so record 5 is row 4; the loops below add the 1 back.
    if (linhas.isEmpty())
        linhas << Q_Titulo->RecNo() - 1;

    // The complement and remark, asked once for all the selected titles.
    QString complemento = QStringLiteral("."), observacao = QStringLiteral(".");
    // For a change of species the complement is the species code itself, so the detail dialog is
    // not shown and the remark keeps its dot.
    if (mudaEspecie) {
        complemento = Edit_Especie->text().trimmed();
    } else {
        F_Instrucao_Titulo_Detalhe->Prepara(codigo, i.complemento, i.tipoComplemento);
        if (devolucao && i.complemento) {
            // A rebate is given to each chosen title: the least any of them owes is its limit.
            Currency menorAberto;
            QString numeroMenor;
            for (int k = 0; k < linhas.size(); ++k) {
                Q_Titulo->SetRecNo(linhas.at(k) + 1);
                const Currency a = Q_Titulo->FieldByName(QStringLiteral("VALOR_ABERTO")).AsCurrency();
                // The first title sets the starting value, and only a smaller one replaces it:
                // with 300, 120 and 450 open, the limit is 120 and the number kept is that of the
                // second title.
                if (k == 0 || a < menorAberto) {
                    menorAberto = a;
                    numeroMenor = Q_Titulo->FieldByName(QStringLiteral("Numero")).AsString();
                }
            }
            // The loop above moved the cursor, so it goes back to the first chosen title, whose
            // open value, face value and rebate give the suggested complement for them all.
            Q_Titulo->SetRecNo(linhas.first() + 1);
            const Currency sugerido = I::ComplementoDaDevolucao(Devolucao, Q_Titulo->FieldByName(QStringLiteral("VALOR_ABERTO")).AsCurrency(),
                                                                Q_Titulo->FieldByName(QStringLiteral("Valor")).AsCurrency(),
                                                                Q_Titulo->FieldByName(QStringLiteral("ABATIMENTO")).AsCurrency());
            F_Instrucao_Titulo_Detalhe->DBEdit_Complemento->setText(I::TextoComplemento(sugerido));
            // The limit makes sense for a complement that is an amount, type "V"; other types get
            // the suggestion without it.
            if (i.tipoComplemento == u"V")
                F_Instrucao_Titulo_Detalhe->DefineAberto(menorAberto, numeroMenor);
        }
        // Cancelling leaves before any row is appended, so neither the lower list nor list 6
        // changes.
        if (ShowModal(*F_Instrucao_Titulo_Detalhe) != mrOk)
            return;
        complemento = F_Instrucao_Titulo_Detalhe->Complemento();
        observacao = F_Instrucao_Titulo_Detalhe->Observacao();
    }
    // The date comes from the database server, not the workstation clock, and is read once so that
    // all the rows carry the same one.
    const QDate hoje = DataServidor().date();
    // The row numbers refer to the result as it is open now. The query must stay open until the
    // loop ends, since a reopening would drop the added titles and shift the remaining rows.
    for (int r : linhas) {
        Q_Titulo->SetRecNo(r + 1);
        TLinhaInstrucao l;
        l.SEQUENCIAL_TITULO_RECEBER = Q_Titulo->FieldByName(QStringLiteral("Chave")).Value();
        l.NUMERO_TITULO = Q_Titulo->FieldByName(QStringLiteral("Numero")).Value();
        l.NUMERO_TITULO_BANCO = Q_Titulo->FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).Value();
        l.DATA_VENCIMENTO = Q_Titulo->FieldByName(QStringLiteral("Vencimento")).Value();
        l.VALOR = Q_Titulo->FieldByName(QStringLiteral("Valor")).AsFloat();
        l.FAVORECIDO = Q_Titulo->FieldByName(QStringLiteral("Favorecido")).AsString();
        l.CODIGO_INSTRUCAO_COBRANCA = codigo;
        l.DESCRICAO_INSTRUCAO = i.descricao;
        l.DATA = hoje;
        l.COMPLEMENTO = complemento;
        l.OBSERVACAO = observacao;
        // Species and account are stored as null when they do not apply, so a row does not carry
        // values typed for another instruction.
        l.ID_ESPECIE_COBRANCA = mudaEspecie ? QVariant(Edit_Especie->text().trimmed()) : QVariant();
        l.SEQUENCIAL_CONTA_CORRENTE = pnlContaCorrente->isVisible() ? QVariant(contaCorrenteSelecionada.getSequencialContaCorrente()) : QVariant();
        Q_Instrucao.append(l);
        valor_total += l.VALOR;
        if (!devolucao)
            InsereClausulaIn(6, l.SEQUENCIAL_TITULO_RECEBER);
    }
    // Reopening makes the titles just put in list 6 leave the upper grid. In a return they are not
    // listed there, so the wizard's titles remain and can receive another instruction.
    if (!devolucao) {
        Q_Titulo->Close();
        Q_Titulo->Open();
    }
    atualizaLista();
}

// Only the chosen row goes, in a return as elsewhere: the total stays the sum of the rows left,
// and no row the clerk did not choose disappears with it.
void TF_Instrucao_Titulo::b_removeClick()
{
    // currentRow is -1 when no row is current, and then nothing is removed.
    const int r = DBGrid2->currentRow();
    if (r < 0 || r >= Q_Instrucao.size())
        return;
    // The value is taken off before removeAt, after which index r is another row or beyond the
    // end.
    valor_total -= Q_Instrucao.at(r).VALOR;
    Q_Instrucao.removeAt(r);
    if (!devolucao) {
        // List 6 is rebuilt from the rows that remain, and the reopening then brings the removed
        // title back to the upper grid.
        LimpaClausulaIn(6);
        for (const TLinhaInstrucao& l : Q_Instrucao)
            InsereClausulaIn(6, l.SEQUENCIAL_TITULO_RECEBER);
        Q_Titulo->Close();
        Q_Titulo->Open();
    }
    atualizaLista();
}

// Removing and confirming make sense only with rows in the list, so both buttons are set here,
// after every change that goes through atualizaLista.
void TF_Instrucao_Titulo::atualizaTotal()
{
    LbTotal->setText(FormatFloat(QStringLiteral(",0.00"), valor_total));
    b_remove->setEnabled(!Q_Instrucao.isEmpty());
    b_confirmar->setEnabled(!Q_Instrucao.isEmpty());
}

// Redraws the lower grid from Q_Instrucao, row for row, so that the grid's current row is also the
// index b_removeClick uses. Sorting the grid by itself would break that match.
void TF_Instrucao_Titulo::atualizaLista()
{
    DBGrid2->setRowCount(int(Q_Instrucao.size()));
    for (int r = 0; r < Q_Instrucao.size(); ++r) {
        const TLinhaInstrucao& l = Q_Instrucao.at(r);
        // Same order as the header labels set in the constructor. A missing due date gives an
        // empty text.
        const QStringList textos{l.SEQUENCIAL_TITULO_RECEBER.toString(),
                                 l.NUMERO_TITULO.toString(),
                                 l.NUMERO_TITULO_BANCO.toString(),
                                 l.DATA_VENCIMENTO.toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                 moedaInstrucaoTitulo(l.VALOR),
                                 l.DESCRICAO_INSTRUCAO,
                                 l.COMPLEMENTO,
                                 l.OBSERVACAO};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos.at(c));
            if (c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so redrawing
            // does not accumulate items.
            DBGrid2->setItem(r, c, item);
        }
    }
    DBGrid2->resizeColumnsToContents();
    atualizaTotal();
}

void TF_Instrucao_Titulo::b_confirmarClick()
{
    if (Q_Instrucao.isEmpty())
        return;
    // Only a return can be confirmed, because each row stored here is linked to the return's key.
    if (!devolucao)
        throw Exception(QStringLiteral("As instruções são confirmadas pela devolução de mercadorias."));
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!db)
        throw Exception(QStringLiteral("Banco de dados não conectado."));
    const double usuario = CodigoUsuarioBanco();
    // Each row with its link to the return; a failure stops the loop (the rows stored before it
    // stay, as they are linked).
    for (const TLinhaInstrucao& l : Q_Instrucao) {
        // The key is drawn before the insert because it is needed three times: for the
        // instruction, for its link to the return and for the list of keys stored in this run.
        const double chave = ProximoSequencial(QStringLiteral("korvu_fin.sq_instrucao_titulo"));
        auto insere = TQuery::Consulta(QStringLiteral(
            "/*PRG #4052*/ INSERT INTO KORVU_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO, SEQUENCIAL_TITULO_RECEBER,"
            " DATA, USUARIO, COMPLEMENTO, OBSERVACAO, SEQ_CONTA_CORRENTE) VALUES (:CHAVE, :INSTRUCAO, :TITULO, :DATA, :USUARIO, :COMPLEMENTO,"
            " :OBSERVACAO, :CONTA)"));
        insere->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
        insere->ParamByName(QStringLiteral("INSTRUCAO")).Value = l.CODIGO_INSTRUCAO_COBRANCA.toString().toLongLong();
        insere->ParamByName(QStringLiteral("TITULO")).Value = l.SEQUENCIAL_TITULO_RECEBER;
        insere->ParamByName(QStringLiteral("DATA")).SetAsDate(l.DATA);
        insere->ParamByName(QStringLiteral("USUARIO")).SetAsFloat(usuario);
        insere->ParamByName(QStringLiteral("COMPLEMENTO")).SetAsString(l.COMPLEMENTO);
        insere->ParamByName(QStringLiteral("OBSERVACAO")).SetAsString(l.OBSERVACAO);
        // A row without an account, or with key 0, stores null rather than a reference to an
        // account that does not exist.
        insere->ParamByName(QStringLiteral("CONTA")).Value =
            l.SEQUENCIAL_CONTA_CORRENTE.toDouble() > 0 ? l.SEQUENCIAL_CONTA_CORRENTE : QVariant();
        // The instruction and its link to the return are committed together, so neither is stored
        // without the other. Each row has its own transaction.
        TTransactionGuard transacao(*db);
        insere->ExecSQL();
        auto liga = TQuery::Consulta(QStringLiteral(
            "/*PRG #4052*/ BEGIN korvu_ven.pkg_devolucao_pedido.relaciona_instrucao(:p_id_devolucao_pedido, :p_sequencial_instrucao_receber); END;"));
        liga->ParamByName(QStringLiteral("p_id_devolucao_pedido")).SetAsFloat(Devolucao.IdDevolucaoPedido);
        liga->ParamByName(QStringLiteral("p_sequencial_instrucao_receber")).SetAsFloat(chave);
        liga->ExecSQL();
        transacao.Commit();
        // Recorded only after the commit, so FormClose later deletes nothing but rows that were
        // really stored. List 5 receives the title for the filter used after the loop.
        InstrucoesGravadas << chave;
        InsereClausulaIn(5, l.SEQUENCIAL_TITULO_RECEBER);
    }
    Q_Instrucao.clear();
    Edit_Especie->clear();
    Lb_Especie->setText(nenhum());
    // Hidden before the titles are reopened, so that BeforeOpen no longer narrows them by the
    // company of origin.
    pnlContaCorrente->hide();
    contaCorrenteSelecionada.limpaDados();
    atualizaLista();
    // The confirmed titles leave the list.
    excluiConfirmados_ = true;
    reabreTitulos();
    MessageDlg(QStringLiteral("Operação confirmada !"), mtInformation, mbOK);
}

// Adds up the complements of the full-return instruction over the titles related to the returned
// order, including instructions stored before this run. Complements are text in either decimal
// notation, so they are converted here one by one instead of summed in SQL; text that is no number
// counts as 0.
double TF_Instrucao_Titulo::SomaInstrucoesIntegrais() const
{
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4052*/ SELECT IT.COMPLEMENTO FROM KORVU_FIN.INSTRUCAO_TITULO IT"
        " WHERE IT.CODIGO_INSTRUCAO = :INSTRUCAO AND IT.SEQUENCIAL_TITULO_RECEBER IN"
        "   (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.NUMERO_PEDIDO = :PEDIDO)"));
    q->ParamByName(QStringLiteral("INSTRUCAO")).Value = Devolucao.CodigoInstrucaoIntegral;
    q->ParamByName(QStringLiteral("PEDIDO")).SetAsFloat(Devolucao.PedidoDevolvido);
    q->Open();
    double soma = 0;
    for (q->First(); !q->Eof(); q->Next())
        soma += numeroComplemento(q->FieldByName(QStringLiteral("COMPLEMENTO")).AsString());
    return soma;
}

// Returns true when the form may close. Outside a return, or when ConfereTotalAoFechar says the
// check does not apply, it closes at once; otherwise the instructions must match the return's
// total or the clerk must accept the difference. A refusal undoes this run's instructions and
// keeps the form open.
bool TF_Instrucao_Titulo::FormClose()
{
    if (!devolucao || !I::ConfereTotalAoFechar(Devolucao))
        return true;
    const double soma = SomaInstrucoesIntegrais();
    // Compared in whole cents, because a sum of doubles can miss by a tiny fraction: 0.1 + 0.2 is
    // not exactly 0.3, yet both are 30 cents.
    if (Currency::FromDouble(soma).ToCents() == Currency::FromDouble(Devolucao.TotalDesconto).ToCents())
        return true;
    const QString pergunta = QStringLiteral("Valor da Instrução (R$ ") + FormatFloat(QStringLiteral("###,###,##0.00"), soma)
                             + QStringLiteral(") não confere com o Valor Total da Devolução (R$ ")
                             + FormatFloat(QStringLiteral("###,###,##0.00"), Devolucao.TotalDesconto) + QStringLiteral("). Deseja Continuar!");
    if (MessageDlg(pergunta, mtInformation, mbYesNo) == mrYes)
        return true;
    // Only what this form stored in this run goes: older instructions of the order's titles, and
    // any already sent to the bank, stay.
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    // With nothing stored in this run there is nothing to undo; the form just stays open for the
    // clerk to go on.
    if (!db || InstrucoesGravadas.isEmpty())
        return false;
    // All the deletions share one transaction, committed after the last key, so the run's
    // instructions are undone together.
    TTransactionGuard transacao(*db);
    for (double chave : InstrucoesGravadas) {
        // A row that already has a SEQUENCIAL_REMESSA is not matched and stays.
        auto apaga = TQuery::Consulta(QStringLiteral(
            "/*PRG #4052*/ DELETE FROM KORVU_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :CHAVE AND SEQUENCIAL_REMESSA IS NULL"));
        apaga->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
        apaga->ExecSQL();
        // Runs after the instruction's own delete, in the same transaction, so NOT EXISTS sees its
        // result: the link goes if the instruction went, and stays with an instruction that was
        // kept.
        auto desliga = TQuery::Consulta(QStringLiteral(
            "/*PRG #4052*/ DELETE FROM KORVU_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :CHAVE"
            "   AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.INSTRUCAO_TITULO IT WHERE IT.SEQUENCIAL_INSTRUCAO_RECEBER = :CHAVE)"));
        desliga->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
        desliga->ExecSQL();
    }
    transacao.Commit();
    // Cleared after the commit, so a later attempt to close does not try to delete the same keys
    // again.
    InstrucoesGravadas.clear();
    // With list 5 empty, its NOT IN condition excludes nothing, and reopening the unchanged
    // statement shows the confirmed titles again so that they can be given new instructions.
    LimpaClausulaIn(5);
    Q_Titulo->Close();
    Q_Titulo->Open();
    return false;
}

// The exit button goes through the same check as closing, and the base form's exit runs only if it
// allows it.
void TF_Instrucao_Titulo::B_SairClick()
{
    if (!FormClose())
        return;
    TF_Single_Form::B_SairClick();
}
