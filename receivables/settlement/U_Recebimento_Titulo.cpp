/*
 * Settles open receivable titles and lets the clerk review, change or cancel settlements already
 * made. The criterion on the first page decides a condition, abreTitulos runs it over the open
 * titles priced at the base date, and b_baixarClick writes a work line per chosen title before
 * handing them to the cheque, conversion, bank or single-title path of the settlement type. The
 * second page lists the settlements of a period in Q_Baixa, and scrolling it opens one of several
 * detail queries in DBGrid2. The keys gathered by hand live in clausula_in_titulo and reach the
 * database through key list 1, which a settlement overwrites and Reativa_Sql refills. Most results
 * depend on the query's current record, so the order of cursor moves matters throughout.
 */
#include "receivables/settlement/U_Recebimento_Titulo.h"

#include "framework/C_DetailGrid2.h"
#include "framework/C_EntryGrid2.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DateEdit.h"
#include "framework/ControlesDados.h"
#include "framework/DBGrid.h"
#include "framework/ExibirFormularioHost.h"
#include "framework/FormLook.h"
#include "platform/core/Exception.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/settlement/GradeLiquidacao.h"
#include "receivables/settlement/LiquidacaoReceber.h"
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque.h"
#include "receivables/settlement/U_Recebimento_Titulo_Conversao.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace LiquidacaoReceber;

namespace {

// These captions are added to ComboBox1 in this order, and the combo's index is compared with the
// enum below. A criterion inserted or moved in one of the two must be inserted or moved in the
// other.
const char* const kCriterios[] = {"Chave", "Número Título", "Cliente", "Período", "Código Barras", "Representante"};
// The values start at 0 because they are combo indexes: "Cliente" is the third caption, so
// cCliente is 2.
enum { cChave, cNumero, cCliente, cPeriodo, cCodigoBarras, cRepresentante };

// The open titles of a branch priced at the settlement date.
QString textoTitulosAbertos(bool devolucao)
{
    // The text ends inside its WHERE clause so that abreTitulos can append a condition beginning
    // with " AND". With :EMPRESA = 0 the DECODE compares the column with itself and lets through
    // the companies that PERMISSAO_EMPRESA grants; with 2 it keeps company 2. In a goods return
    // the branch is treated in the same way, so the 0 read from an unfilled branch combo means no
    // branch filter, whereas elsewhere the branch must match exactly.
    return QStringLiteral(
               "SELECT V.CODIGO_EMPRESA, V.SEQUENCIAL_TITULO_RECEBER, V.CODIGO_ESPECIE, V.NUMERO_TITULO, V.DESCRICAO, V.DATA_VENCIMENTO,"
               " V.VALOR, KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ABERTO,"
               " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_ATUALIZADO,"
               " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,"
               " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,"
               " V.CODIGO_EMPRESA_LOCAL, V.VALOR_RECEBIDO, V.DATA_DESCONTO, V.DESCONTO, V.ABATIMENTO, V.CODIGO_CLIENTE,"
               " V.CODIGO_REPRESENTANTE"
               " FROM KORVU_FIN.V_TITULO_RECEBER_ABERTO V"
               " WHERE V.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)"
               " AND V.CODIGO_EMPRESA_LOCAL = %1 AND KORVU.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1")
        .arg(devolucao ? QStringLiteral("DECODE(:LOCAL, 0, V.CODIGO_EMPRESA_LOCAL, :LOCAL)") : QStringLiteral(":LOCAL"));
}

// The object name is optional because fixed captions need none; a label that is filled at run time
// is given one. The parent widget owns the label.
QLabel* rotuloLiquidacao(QWidget* pai, const QString& texto, const char* nome = nullptr)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QToolButton* botaoLiquidacao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The control built is a TDateEdit, handed back as its QDateEdit base so that the form can connect
// and read it through the plain Qt interface.
QDateEdit* dataLiquidacao(QWidget* pai, const char* nome)
{
    auto* d = new TDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// The companies the user may see, as "(01) Razão social", optionally with "(0) <Todas> " first.
void preencheEmpresasLiquidacao(QComboBox* combo, bool todas)
{
    // Emptied first because FormShow fills the combos again each time it runs, and the companies
    // would otherwise be listed twice.
    combo->clear();
    if (todas)
        combo->addItem(QStringLiteral("(0) <Todas> "), 0);
    auto q = AbreConsulta(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVU_FIS.EMPRESA"
                                         " WHERE KORVU.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY CODIGO_EMPRESA"));
    for (q->First(); !q->Eof(); q->Next()) {
        const int codigo = q->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
        // The code is padded to two digits for display, so 1 reads "(01)" and 12 reads "(12)",
        // while the item's data keeps the bare number. The number in the data is what
        // selecionaCodigo and the query parameters use.
        combo->addItem(QStringLiteral("(%1) %2").arg(codigo, 2, 10, QLatin1Char('0')).arg(q->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString()),
                       codigo);
    }
}

// Selects by the code held in the item's data. A code that is not in the list, such as a company
// the user may not see, leaves the present choice as it is.
void selecionaCodigo(QComboBox* combo, int codigo)
{
    const int i = combo->findData(codigo);
    if (i >= 0)
        combo->setCurrentIndex(i);
}

}  // namespace

// Builds the controls, then the queries, then the actions, and connects the signals last. Filling
// ComboBox1 selects its first item, and with the connection already made that would run
// ComboBox1Change before Q_Titulo_Aberto and b_detalhes exist.
TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo"));
    setWindowTitle(QStringLiteral("Liquidação de Títulos"));
    auto* layout = new QVBoxLayout(Panel_Client);

    auto* cabecalho = new QGridLayout;
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(360);
    DBLookupComboBox3 = new QComboBox(this);
    DBLookupComboBox3->setObjectName(QStringLiteral("DBLookupComboBox3"));
    DBLookupComboBox3->setMinimumWidth(360);
    DataBase = dataLiquidacao(this, "DataBase");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Decoded as UTF-8 because several captions carry accents, which fromLatin1 would garble; the
    // object names are plain ASCII and can go through fromLatin1.
    for (const char* c : kCriterios)
        ComboBox1->addItem(QString::fromUtf8(c));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(120);
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setMaximumWidth(200);
    DateEdit1 = dataLiquidacao(this, "DateEdit1");
    DateEdit2 = dataLiquidacao(this, "DateEdit2");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaximumWidth(90);
    b_cliente = botaoLiquidacao(this, "b_cliente", QStringLiteral("..."));
    Label2 = rotuloLiquidacao(this, QString(), "Label2");
    Label2->setMinimumWidth(280);
    Label_Mes = rotuloLiquidacao(this, QStringLiteral("Mês &Vencimento"), "Label_Mes");
    Edit_Mes = new QSpinBox(this);
    Edit_Mes->setObjectName(QStringLiteral("Edit_Mes"));
    // Month 0 stands for no month filter: the condition built in b_executaClick lets every due
    // month through when :MES is 0.
    Edit_Mes->setRange(0, 12);
    Label_Mes->setBuddy(Edit_Mes);
    b_executa = botaoLiquidacao(this, "b_executa", QStringLiteral("&Executa"));
    cabecalho->addWidget(rotuloLiquidacao(this, QStringLiteral("Local")), 0, 0);
    cabecalho->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    cabecalho->addWidget(rotuloLiquidacao(this, QStringLiteral("Data Base")), 0, 4);
    cabecalho->addWidget(DataBase, 0, 5);
    cabecalho->addWidget(rotuloLiquidacao(this, QStringLiteral("Empresa")), 1, 0);
    cabecalho->addWidget(DBLookupComboBox3, 1, 1, 1, 3);
    cabecalho->addWidget(rotuloLiquidacao(this, QStringLiteral("Critério")), 2, 0);
    cabecalho->addWidget(ComboBox1, 2, 1);
    auto* entrada = new QHBoxLayout;
    // The entry controls of all the criteria share this one row, and mostraCriterio shows those of
    // the chosen criterion and hides the others.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit4, DateEdit1, DateEdit2, Edit2, b_cliente, Label2, Label_Mes, Edit_Mes, b_executa})
        entrada->addWidget(w);
    entrada->addStretch();
    cabecalho->addLayout(entrada, 2, 2, 1, 4);
    cabecalho->setColumnStretch(3, 1);
    layout->addLayout(cabecalho);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* pendentes = new QWidget(PageControl1);
    pendentes->setObjectName(QStringLiteral("TabSheet1"));
    auto* lp = new QVBoxLayout(pendentes);
    auto* tipo = new QHBoxLayout;
    Edit3 = new QLineEdit(pendentes);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setMaximumWidth(70);
    b_tipobaixa = botaoLiquidacao(pendentes, "b_tipobaixa", QStringLiteral("..."));
    Label4 = rotuloLiquidacao(pendentes, QString(), "Label4");
    Label4->setMinimumWidth(260);
    b_baixar = botaoLiquidacao(pendentes, "b_baixar", QStringLiteral("&Baixar"));
    tipo->addWidget(rotuloLiquidacao(pendentes, QStringLiteral("Tipo Baixa")));
    tipo->addWidget(Edit3);
    tipo->addWidget(b_tipobaixa);
    tipo->addWidget(Label4);
    tipo->addWidget(b_baixar);
    tipo->addStretch();
    lp->addLayout(tipo);
    DBGrid3 = new TDBGrid(pendentes);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    lp->addWidget(DBGrid3, 1);
    PageControl1->addTab(pendentes, QStringLiteral("Títulos Pendentes"));

    auto* liquidados = new QWidget(PageControl1);
    liquidados->setObjectName(QStringLiteral("TabSheet2"));
    auto* ll = new QVBoxLayout(liquidados);
    auto* periodo = new QHBoxLayout;
    DuvuviDateTimeEdit1 = dataLiquidacao(liquidados, "DuvuviDateTimeEdit1");
    DuvuviDateTimeEdit2 = dataLiquidacao(liquidados, "DuvuviDateTimeEdit2");
    DBLookupComboBox2 = new QComboBox(liquidados);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(240);
    SpeedButton1 = botaoLiquidacao(liquidados, "SpeedButton1", QStringLiteral("Executa Consulta"));
    periodo->addWidget(rotuloLiquidacao(liquidados, QStringLiteral("Período")));
    periodo->addWidget(DuvuviDateTimeEdit1);
    periodo->addWidget(DuvuviDateTimeEdit2);
    periodo->addWidget(rotuloLiquidacao(liquidados, QStringLiteral("Tipo Baixa")));
    periodo->addWidget(DBLookupComboBox2);
    periodo->addWidget(SpeedButton1);
    periodo->addStretch();
    ll->addLayout(periodo);
    ll->addWidget(rotuloLiquidacao(liquidados, QStringLiteral("Movimento")));
    DBGrid1 = new TDBGrid(liquidados);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ll->addWidget(DBGrid1, 1);
    auto* totais = new QHBoxLayout;
    DBText4 = rotuloLiquidacao(liquidados, QString(), "DBText4");
    DBText3 = rotuloLiquidacao(liquidados, QString(), "DBText3");
    DBText4->setMinimumWidth(40);
    DBText3->setMinimumWidth(110);  // "##,###,##0.00" whole
    // Two buttons cancel: each caption says what it cancels.
    b_cancelar = botaoLiquidacao(liquidados, "b_cancelar", QStringLiteral("C&ancelar Baixa"));
    b_cancelar->setToolTip(QStringLiteral("Cancela a baixa selecionada (movimento, cheque ou conversão)"));
    totais->addWidget(rotuloLiquidacao(liquidados, QStringLiteral("Quantidade")));
    totais->addWidget(DBText4);
    totais->addWidget(rotuloLiquidacao(liquidados, QStringLiteral("Valor Total")));
    totais->addWidget(DBText3);
    totais->addStretch();
    B_Imprime = botaoLiquidacao(liquidados, "B_Imprime", QStringLiteral("Im&prime"));
    B_Imprime->setToolTip(QStringLiteral("Imprime os titulos"));
    // Hidden until the review stands on a conversion, the one kind of settlement that creates
    // titles to print notes for; Q_BaixaAfterScroll shows and hides it.
    B_Imprime->setVisible(false);
    totais->addWidget(B_Imprime);
    totais->addWidget(b_cancelar);
    ll->addLayout(totais);
    ll->addWidget(rotuloLiquidacao(liquidados, QStringLiteral("Detalhes do Movimento")));
    DBGrid2 = new TDBGrid(liquidados);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    ll->addWidget(DBGrid2, 1);
    auto* remover = new QHBoxLayout;
    SpeedButton2 = botaoLiquidacao(liquidados, "SpeedButton2", QStringLiteral("Ca&ncelar Título"));
    SpeedButton2->setToolTip(QStringLiteral("Retira o título do movimento bancário"));
    b_modifica = botaoLiquidacao(liquidados, "b_modifica", QStringLiteral("&Modifica"));
    b_modifica->setToolTip(QStringLiteral("Altera as contas contábeis do título"));
    remover->addStretch();
    remover->addWidget(b_modifica);
    remover->addWidget(SpeedButton2);
    ll->addLayout(remover);
    PageControl1->addTab(liquidados, QStringLiteral("Títulos Liquidados"));
    layout->addWidget(PageControl1, 1);

    Q_Titulo_Aberto = new TQuery(this);
    Q_Titulo_Aberto->setObjectName(QStringLiteral("Q_Titulo_Aberto"));
    Q_Local = new TQuery(this);
    Q_Local->setObjectName(QStringLiteral("Q_Local"));
    Q_Empresa = new TQuery(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Baixa = new TQuery(this);
    Q_Baixa->setObjectName(QStringLiteral("Q_Baixa"));
    Q_Recebimento = new TQuery(this);
    Q_Recebimento->setObjectName(QStringLiteral("Q_Recebimento"));
    Q_Recebimento_Fatura = new TQuery(this);
    Q_Recebimento_Fatura->setObjectName(QStringLiteral("Q_Recebimento_Fatura"));
    Q_Recebimento_Conversao = new TQuery(this);
    Q_Recebimento_Conversao->setObjectName(QStringLiteral("Q_Recebimento_Conversao"));
    Q_Recebimento_Titulo_Cheque = new TQuery(this);
    Q_Recebimento_Titulo_Cheque->setObjectName(QStringLiteral("Q_Recebimento_Titulo_Cheque"));
    // Several titles can be chosen to begin with. Edit3Exit narrows this to a single row when the
    // settlement type takes one title at a time.
    DBGrid3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    new TPinturaGradeLiquidacao(DBGrid3, {{QStringLiteral("VALOR_ABERTO"), QColor(0xE0, 0xFF, 0xFF)},
                                          {QStringLiteral("VALOR_ATUALIZADO"), QColor(0xFF, 0xFF, 0xE0)}});
    new TPinturaGradeLiquidacao(DBGrid2, {{QStringLiteral("VALOR_LIQUIDO"), QColor(0xFF, 0xFF, 0xE1)}});
    // The button goes in front of the toolbar's first action. QList::value(0) gives a null action
    // when the toolbar is empty, where indexing would be out of range.
    b_detalhes = CriaBotao(ToolBar1, QStringLiteral("b_detalhes"), QStringLiteral("&Detalhes"), QStringLiteral("Consulta o título"),
                           ToolBar1->actions().value(0));
    b_detalhes->setEnabled(false);
    b_cliente->setToolTip(QStringLiteral("Pesquisa (F3)"));
    b_tipobaixa->setToolTip(QStringLiteral("Pesquisa (F3)"));
    LigaPesquisaF3(Edit2, b_cliente);
    LigaPesquisaF3(Edit3, b_tipobaixa);
    ExecutaConsulta1 = new QAction(QStringLiteral("Executa Consulta"), this);
    ExecutaConsulta1->setObjectName(QStringLiteral("ExecutaConsulta1"));
    ExecutaConsulta1->setShortcut(QKeySequence(Qt::Key_F9));
    // A window-wide shortcut works from whichever control has the focus, but Qt honours it only
    // for an action that belongs to a widget of the window, hence the addAction on the form
    // besides the one on the popup menu.
    ExecutaConsulta1->setShortcutContext(Qt::WindowShortcut);
    addAction(ExecutaConsulta1);
    PopupMenu3->addAction(ExecutaConsulta1);
    InsereTitulos1 = new QAction(QStringLiteral("Insere Títulos"), this);
    InsereTitulos1->setObjectName(QStringLiteral("InsereTitulos1"));
    InsereTitulos1->setShortcut(QKeySequence(Qt::Key_Insert));
    InsereTitulos1->setShortcutContext(Qt::WindowShortcut);
    addAction(InsereTitulos1);
    PopupMenu3->addAction(InsereTitulos1);

    // The handlers refuse input by throwing Exception, and Qt does not support exceptions passing
    // through its signal dispatch, so each connection made here is wrapped in Guarded. A new
    // connection needs the same wrapper.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, Guarded([this] { ComboBox1Change(); }));
    connect(Edit1, &QLineEdit::editingFinished, this, Guarded([this] { Edit1Exit(); }));
    connect(Edit4, &QLineEdit::editingFinished, this, Guarded([this] { Edit4Exit(); }));
    connect(Edit2, &QLineEdit::editingFinished, this, Guarded([this] { Edit2Exit(); }));
    connect(b_executa, &QToolButton::clicked, this, Guarded([this] { b_executaClick(); }));
    // This signal and dateChanged below both end in DataBaseExit. Whichever comes second finds the
    // date equal to v_data_base and returns, so one change of date runs the query once.
    connect(DataBase, &QDateEdit::editingFinished, this, Guarded([this] { DataBaseExit(); }));
    // A date taken (typed whole, stepped, picked) reprices at once: no second press of "Executa".
    connect(DataBase, &QDateEdit::dateChanged, this, Guarded([this] { DataBaseExit(); }));
    connect(Edit3, &QLineEdit::editingFinished, this, Guarded([this] { Edit3Exit(true); }));
    connect(b_baixar, &QToolButton::clicked, this, Guarded([this] { b_baixarClick(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
    connect(b_cancelar, &QToolButton::clicked, this, Guarded([this] { b_cancelarClick(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, Guarded([this] { SpeedButton2Click(); }));
    connect(b_cliente, &QToolButton::clicked, this, Guarded([this] { b_clienteClick(); }));
    connect(b_tipobaixa, &QToolButton::clicked, this, Guarded([this] { b_tipobaixaClick(); }));
    connect(b_detalhes, &QToolButton::clicked, this, Guarded([this] { b_detalhesClick(); }));
    // A double click bypasses the button, so its enabled state is tested here to keep the two ways
    // in under the same rule.
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, Guarded([this] {
                if (b_detalhes->isEnabled())
                    b_detalhesClick();
            }));
    connect(ExecutaConsulta1, &QAction::triggered, this, Guarded([this] { ExecutaConsulta1Click(); }));
    connect(InsereTitulos1, &QAction::triggered, this, Guarded([this] { InsereTitulos1Click(); }));
    // Leaving the month runs the query of the client or representative.
    connect(Edit_Mes, &QSpinBox::editingFinished, this, Guarded([this] {
                // The spin box also emits this signal when Enter is pressed, so Enter in the month
                // runs the query too.
                if (b_executa->isVisible() && Edit_Mes->isEnabled())
                    b_executaClick();
            }));
    connect(PageControl1, &QTabWidget::currentChanged, this, Guarded([this] { PageControl1Change(); }));
    connect(B_Imprime, &QToolButton::clicked, this, Guarded([this] { B_ImprimeClick(); }));
    connect(b_modifica, &QToolButton::clicked, this, Guarded([this] { b_modificaClick(); }));
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, Guarded([this] {
                if (b_modifica->isEnabled() && b_modifica->isVisible())
                    b_modificaClick();
            }));
    connect(DBGrid1, &TDBGrid::TitleClick, this, Guarded([this](int c) { OrdenaGridPorColuna(DBGrid1, c); }));
    connect(DBGrid2, &TDBGrid::TitleClick, this, Guarded([this](int c) { OrdenaGridPorColuna(DBGrid2, c); }));
    connect(DBGrid3, &TDBGrid::TitleClick, this, Guarded([this](int c) { OrdenaGridPorColuna(DBGrid3, c); }));
    // The activated signal comes from the user's choice alone, not from setCurrentIndex. FormShow
    // relies on that: it selects the current branch and then leaves the company on "<Todas>",
    // which currentIndexChanged would have replaced with the branch's own company.
    connect(DBLookupComboBox1, &QComboBox::activated, this, Guarded([this] { selecionaCodigo(DBLookupComboBox3, Filial()); }));
    resize(1120, 700);
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() = default;

// In a goods return the branch is that of the title the open list stands on, so the answer can
// change when the cursor moves. Before the list is open, or when it is empty, and in ordinary use,
// it is the branch chosen in the combo, or 0 if the combo has no items.
int TF_Recebimento_Titulo::Filial() const
{
    if (devolucao && Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty())
        return Q_Titulo_Aberto->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsInteger();
    return DBLookupComboBox1->currentData().toInt();
}

// 0 stands for "<Todas>" and is also what an unfilled combo gives; the queries read it as no
// company filter.
int TF_Recebimento_Titulo::EmpresaEscolhida() const { return DBLookupComboBox3->currentData().toInt(); }

// Fills the lists, applies the right to cancel and sets the starting dates. A goods return leaves
// half way with the query already run, so what both uses need has to come before that exit.
void TF_Recebimento_Titulo::FormShow()
{
    TF_Single_Form::FormShow();
    PageControl1->setCurrentIndex(0);
    preencheEmpresasLiquidacao(DBLookupComboBox3, true);
    permite_cancelar = PermiteCancelar() ? 1 : 0;
    // Without the right the cancelling actions are not offered (and refuse when called).
    b_cancelar->setVisible(permite_cancelar == 1);
    SpeedButton2->setVisible(permite_cancelar == 1);
    DBLookupComboBox2->clear();
    // Code 0 is the "no filter" value that the DECODE on :TIPO_BAIXA in SpeedButton1Click expects.
    DBLookupComboBox2->addItem(QStringLiteral("<Todos> (0)"), 0);
    auto tipos = AbreConsulta(QStringLiteral("SELECT CODIGO_TIPO_BAIXA, DESCRICAO FROM KORVU_FIN.TIPO_BAIXA WHERE TIPO IN ('C', 'B', 'N', 'D', 'F', 'V')"
                                             " AND RECEBER = 1 AND KORVU_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(CODIGO_TIPO_BAIXA) = 1"
                                             " ORDER BY CODIGO_TIPO_BAIXA"));
    for (tipos->First(); !tipos->Eof(); tipos->Next())
        DBLookupComboBox2->addItem(QStringLiteral("%1 (%2)").arg(tipos->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                                                tipos->FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).AsString()),
                                   tipos->FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).AsInteger());
    // A goods return takes the criterion, base date and entry fields as they were set before the
    // form was shown and runs the query at once. The branch combo stays unfilled on this path,
    // which is why textoTitulosAbertos accepts branch 0 here.
    if (devolucao) {
        b_executaClick();
        return;
    }
    preencheEmpresasLiquidacao(DBLookupComboBox1, false);
    selecionaCodigo(DBLookupComboBox1, EmpresaAtual().toInt());
    selecionaCodigo(DBLookupComboBox3, 0);
    // The business day is the server's.
    v_data_base = DataServidor().date();
    // v_data_base is set before the control. The setDate call emits dateChanged, and DataBaseExit
    // then finds equal dates and does not run a query while the form is still being set up.
    DataBase->setDate(v_data_base);
    // The last 30 days, reaching forward to a settlement dated ahead of today.
    mostraPeriodoRevisao(AmpliaPeriodoRevisao({v_data_base.addDays(-30), v_data_base}, UltimaLiquidacaoAdiante(Filial(), v_data_base)));
    // setCurrentIndex emits nothing when the index is already the first one, so ComboBox1Change is
    // called directly to make sure that the key list is emptied and the right controls are shown.
    ComboBox1->setCurrentIndex(cChave);
    ComboBox1Change();
    b_baixar->setEnabled(false);
    DataBase->setFocus();
    if (!titulosIniciais.isEmpty()) {
        // The titles are copied and the member is emptied before the list is loaded, so that a
        // later showing of the form does not load them a second time.
        const QList<qint64> titulos = titulosIniciais;
        titulosIniciais.clear();
        ListaTitulos(titulos);
    }
}

// The criteria by key, number and bar code have no "Executa" button because leaving their entry
// field adds the title at once. The client and representative criteria share one set of controls,
// and Edit2Exit and b_clienteClick choose the table by the criterion.
void TF_Recebimento_Titulo::mostraCriterio()
{
    const int c = ComboBox1->currentIndex();
    Edit1->setVisible(c == cChave);
    Edit4->setVisible(c == cNumero || c == cCodigoBarras);
    for (QWidget* w : std::initializer_list<QWidget*>{DateEdit1, DateEdit2})
        w->setVisible(c == cPeriodo);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit2, b_cliente, Label2, Label_Mes, Edit_Mes})
        w->setVisible(c == cCliente || c == cRepresentante);
    b_executa->setVisible(c == cCliente || c == cRepresentante || c == cPeriodo);
}

// A new criterion starts from nothing: the keys gathered under the former one are dropped and its
// list is closed. Code that sets the criterion and then loads keys must therefore do so in that
// order, as ListaTitulos does.
void TF_Recebimento_Titulo::ComboBox1Change()
{
    clausula_in_titulo.clear();
    Q_Titulo_Aberto->Close();
    b_detalhes->setEnabled(false);
    mostraCriterio();
}

// Every listing of open titles goes through here. The condition must begin with " AND" because it
// is appended to an unfinished WHERE clause, and its own parameters are set by binds, which is
// called before this method returns, so a lambda may capture the caller's locals by reference.
void TF_Recebimento_Titulo::abreTitulos(const QString& condicao, const std::function<void(TQuery&)>& binds)
{
    Q_Titulo_Aberto->Close();
    Q_Titulo_Aberto->SetSQLText(textoTitulosAbertos(devolucao) + condicao);
    Q_Titulo_Aberto->ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(EmpresaEscolhida());
    Q_Titulo_Aberto->ParamByName(QStringLiteral("LOCAL")).SetAsInteger(DBLookupComboBox1->currentData().toInt());
    Q_Titulo_Aberto->ParamByName(QStringLiteral("DATA_BASE")).SetAsDate(DataBase->date());
    binds(*Q_Titulo_Aberto);
    // The routines' values are money whatever type the engine gives them (in the goods return's
    // transaction they came as texts: "3200" where 3.200,00 is meant).
    for (const char* campo : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO", "VALOR_MULTA", "VALOR_MORA"})
        Q_Titulo_Aberto->DefineField(QString::fromLatin1(campo), ftCurrency);
    Q_Titulo_Aberto->Open();
    // These are the columns the clerk sees. The fines, interest, discount, rebate and branch are
    // left out of this list but must stay in the query, since preparaLinha and Filial read them
    // from the current record.
    MostraColunasLiquidacao(*Q_Titulo_Aberto, {{"CODIGO_EMPRESA", "Empresa", ""}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", ""},
                                               {"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Título", ""},
                                               {"DESCRICAO", "Favorecido", ""}, {"DATA_VENCIMENTO", "Vencimento", "dd/mm/yyyy"},
                                               {"VALOR", "Valor", "##,###,##0.00"}, {"VALOR_ABERTO", "Valor Aberto", "##,###,##0.00"},
                                               {"VALOR_ATUALIZADO", "Valor Atualizado", "##,###,##0.00"}});
    if (DBGrid3->DataSet() != Q_Titulo_Aberto)
        DBGrid3->SetDataSet(Q_Titulo_Aberto);
    DBGrid3->AjustaColunas();
    // The selection is a set of row numbers, and titulosEscolhidos turns row numbers into titles.
    // A selection kept from the former rows would point at other titles.
    DBGrid3->clearSelection();
    // Running the query brings the pending page to the front. A caller that works from the review
    // has to go through reativaNaRevisao to stay there.
    PageControl1->setCurrentIndex(0);
    atualizaDetalhes();
}

void TF_Recebimento_Titulo::atualizaDetalhes()
{
    // The title button needs a record to open, so it is on just when the pending page is in front
    // and its list is open and not empty.
    b_detalhes->setEnabled(PageControl1->currentIndex() == 0 && Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty());
}

// A key already in the list is not added twice, but the query runs again all the same, so entering
// a title once more refreshes its values.
void TF_Recebimento_Titulo::adicionaChave(qint64 chave)
{
    if (!clausula_in_titulo.contains(chave))
        clausula_in_titulo << chave;
    Reativa_Sql();
}

void TF_Recebimento_Titulo::ListaTitulos(const QList<qint64>& titulos)
{
    // The criterion is set before the keys because a change of index runs ComboBox1Change, which
    // empties clausula_in_titulo. In the opposite order the list would be opened with no keys.
    ComboBox1->setCurrentIndex(cChave);
    clausula_in_titulo = titulos;
    Reativa_Sql();
}

void TF_Recebimento_Titulo::Edit1Exit()
{
    // toLongLong gives 0 for an empty field or for text that is not a number, and both are ignored
    // without a message, so simply passing through the field does no harm.
    const qint64 chave = Edit1->text().trimmed().toLongLong();
    if (chave == 0)
        return;
    auto t = std::make_unique<TQuery>();
    // A title with no branch of its own counts as belonging to its company's branch: with company
    // 2 and an empty CODIGO_EMPRESA_LOCAL, it is found under branch 2. A filled DATA_BAIXA marks a
    // title already settled, and such a title is refused.
    t->SetSQLText(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"
                                 " AND CODIGO_EMPRESA = DECODE(:EMPRESA, 0, CODIGO_EMPRESA, :EMPRESA)"
                                 " AND NVL(CODIGO_EMPRESA_LOCAL, CODIGO_EMPRESA) = :LOCAL AND DATA_BAIXA IS NULL"));
    t->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    t->ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(EmpresaEscolhida());
    t->ParamByName(QStringLiteral("LOCAL")).SetAsInteger(Filial());
    t->Open();
    if (t->Eof()) {
        // The focus goes back to the field before the throw, since nothing after the throw runs.
        // The typed key is left in place for the clerk to correct.
        Edit1->setFocus();
        throw Exception(QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    }
    adicionaChave(chave);
    Edit1->clear();
    Edit1->setFocus();
}

void TF_Recebimento_Titulo::Edit4Exit()
{
    const QString numero = Edit4->text().trimmed();
    if (numero.isEmpty())
        return;
    // The same field serves two criteria. A bar code is looked up in NUMERO_TITULO_BANCO without
    // testing DATA_BAIXA, which is why its error message speaks only of a title that does not
    // exist; a title number must also belong to a title not yet settled.
    const bool banco = ComboBox1->currentIndex() == cCodigoBarras;
    auto t = std::make_unique<TQuery>();
    t->SetSQLText(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.TITULO_RECEBER WHERE %1 = :NUMERO"
                                 " AND CODIGO_EMPRESA = DECODE(:EMPRESA, 0, CODIGO_EMPRESA, :EMPRESA)"
                                 " AND NVL(CODIGO_EMPRESA_LOCAL, CODIGO_EMPRESA) = :LOCAL%2 ORDER BY SEQUENCIAL_TITULO_RECEBER")
                      .arg(banco ? QStringLiteral("NUMERO_TITULO_BANCO") : QStringLiteral("NUMERO_TITULO"),
                           banco ? QString() : QStringLiteral(" AND DATA_BAIXA IS NULL")));
    t->ParamByName(QStringLiteral("NUMERO")).SetAsString(numero);
    t->ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(EmpresaEscolhida());
    t->ParamByName(QStringLiteral("LOCAL")).SetAsInteger(Filial());
    t->Open();
    if (t->Eof()) {
        Edit4->setFocus();
        throw Exception(banco ? QStringLiteral("Título receber inexistente nesta empresa!")
                              : QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"));
    }
    // A number can be shared by several titles. The search is ordered by key and its first row is
    // taken, so the title with the lowest key is the one added.
    adicionaChave(t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger());
    Edit4->clear();
    Edit4->setFocus();
}

// Fills the name beside the code, from the client or the representative table according to the
// criterion. A null result turns into an empty text, so a wrong code blanks the former name.
void TF_Recebimento_Titulo::Edit2Exit()
{
    const bool cliente = ComboBox1->currentIndex() == cCliente;
    Label2->setText(BuscaValor(cliente ? QStringLiteral("KORVU_FIN.CLIENTE") : QStringLiteral("KORVU_FIN.REPRESENTANTE"),
                               QStringLiteral("RAZAO_SOCIAL"), cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_REPRESENTANTE"),
                               QString(), Edit2->text().trimmed())
                        .toString());
}

// Client and representative share the first part. Whatever other criterion is current falls
// through to the due-date period, so a caller that wants a list of keys must use Reativa_Sql.
void TF_Recebimento_Titulo::b_executaClick()
{
    const int c = ComboBox1->currentIndex();
    if (c == cCliente || c == cRepresentante) {
        const qint64 codigo = Edit2->text().trimmed().toLongLong();
        if (codigo == 0)
            return;
        // The month is compared without its year: with :MES = 3 the list holds the titles due in
        // March of whatever year, and with 0 it holds those of all months.
        abreTitulos(QStringLiteral(" AND V.%1 = :CODIGO AND (:MES = 0 OR TO_NUMBER(TO_CHAR(V.DATA_VENCIMENTO, 'MM')) = :MES)")
                        .arg(c == cCliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_REPRESENTANTE")),
                    [&](TQuery& q) {
                        q.ParamByName(QStringLiteral("CODIGO")).SetAsInteger(codigo);
                        q.ParamByName(QStringLiteral("MES")).SetAsInteger(Edit_Mes->value());
                    });
        return;
    }
    // Equal dates pass and give a single day. For an inverted period the list is closed before the
    // message, so that the grid does not go on showing titles that do not answer the dates on
    // screen.
    if (DateEdit2->date() < DateEdit1->date()) {
        Q_Titulo_Aberto->Close();
        DateEdit1->setFocus();
        throw Exception(QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
    }
    abreTitulos(QStringLiteral(" AND (V.DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL)"), [&](TQuery& q) {
        q.ParamByName(QStringLiteral("INICIAL")).SetAsDate(DateEdit1->date());
        q.ParamByName(QStringLiteral("FINAL")).SetAsDate(DateEdit2->date());
    });
}

// Repeats the current listing after a change of date or a settlement. The key criteria go through
// key list 1, the period runs again in any case, and client or representative runs again only if
// its list was open, so a date change does not start a search the clerk has not asked for.
void TF_Recebimento_Titulo::Reativa_Sql()
{
    const int c = ComboBox1->currentIndex();
    if (c == cChave || c == cNumero || c == cCodigoBarras) {
        // The list reaches the query through key list 1, refilled from the form's own keys (a
        // settlement fills the same list with its chosen titles).
        QVariantList chaves;
        for (const qint64 k : clausula_in_titulo)
            chaves << double(k);  // key lists take numbers as the suite's Variant does
        PreencheClausulaIn(1, chaves);
        abreTitulos(QStringLiteral(" AND V.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVU.CLAUSULA_IN WHERE CHAVE = 1)"),
                    [](TQuery&) {});
        return;
    }
    if (Q_Titulo_Aberto->Active() || c == cPeriodo)
        b_executaClick();
    atualizaDetalhes();
}

// After a cancel in the review the open titles are reread, the clerk staying on the review.
void TF_Recebimento_Titulo::reativaNaRevisao()
{
    // The page is noted before the query because abreTitulos switches to the pending one. Going
    // back runs PageControl1Change, which leaves the review as it is while Q_Baixa is open.
    const int aba = PageControl1->currentIndex();
    Reativa_Sql();
    PageControl1->setCurrentIndex(aba);
}

void TF_Recebimento_Titulo::DataBaseExit()
{
    // Editing that ends on the same date stops here, which also absorbs the second of the two
    // signals connected to this method.
    if (DataBase->date() == v_data_base)
        return;
    v_data_base = DataBase->date();
    Reativa_Sql();  // fines, interest and updated values follow the date
}

// Checks the settlement type and returns true just when v_tipo_baixa holds a usable one. The type
// and its description are cleared first, so a refusal on whichever path leaves no former type
// behind, and the button is switched off with it. The message box for a type of the wrong kind
// appears when doUsuario is true.
bool TF_Recebimento_Titulo::Edit3Exit(bool doUsuario)
{
    const int codigo = Edit3->text().trimmed().toInt();
    v_tipo_baixa.clear();
    Label4->clear();
    if (codigo == 0) {
        b_baixar->setEnabled(false);
        return false;
    }
    // The type must be one for receivables and one the user has permission for. A type failing
    // either test is looked up as null and treated like a code that does not exist.
    const QString condicao = QStringLiteral("RECEBER = 1 AND korvu_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1");
    const QVariant tipo = BuscaValor(QStringLiteral("KORVU_FIN.Tipo_Baixa"), QStringLiteral("TIPO"), QStringLiteral("CODIGO_TIPO_BAIXA"), condicao, codigo);
    if (tipo.isNull()) {
        b_baixar->setEnabled(false);
        return false;
    }
    Label4->setText(BuscaValor(QStringLiteral("KORVU_FIN.Tipo_Baixa"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_TIPO_BAIXA"), condicao, codigo)
                        .toString());
    if (DestinoBaixa(tipo.toString()) == TDestinoBaixa::Invalido) {
        b_baixar->setEnabled(false);
        if (doUsuario) {
            MessageDlg(QStringLiteral("Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', "
                                      "'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'."),
                       mtInformation, mbOK);
            Edit3->setFocus();
        }
        return false;
    }
    // Stored trimmed and in capitals, the form in which b_baixarClick and preparaLinha pass it on
    // to DestinoBaixa and BaixaDeUmTitulo.
    v_tipo_baixa = tipo.toString().trimmed().toUpper();
    // Changing the mode does not by itself drop rows already selected, so b_baixarClick still cuts
    // the choice down to one title where the type requires it.
    DBGrid3->setSelectionMode(BaixaDeUmTitulo(v_tipo_baixa) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    b_baixar->setEnabled(true);
    return true;
}

// Returns the keys of the selected rows in grid order, with the cursor put back where it was. The
// current row joins them when nothing is selected or when incluiAtual is set.
QList<qint64> TF_Recebimento_Titulo::titulosEscolhidos(bool incluiAtual)
{
    QList<int> linhas;
    for (const QModelIndex& i : DBGrid3->selectionModel()->selectedRows())
        linhas << i.row();
    // Grid rows count from 0 and records from 1, so a dataset without a current record gives -1
    // here and adds nothing. With rows 4 and 1 selected, row 2 current and incluiAtual set, the
    // sorted rows are 1, 2 and 4, read as records 2, 3 and 5.
    const int atual = Q_Titulo_Aberto->RecNo() - 1;
    if ((linhas.isEmpty() || incluiAtual) && atual >= 0 && !linhas.contains(atual))
        linhas << atual;
    std::sort(linhas.begin(), linhas.end());  // grid order
    QList<qint64> titulos;
    for (const int r : linhas) {
        Q_Titulo_Aberto->SetRecNo(r + 1);
        titulos << Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
    }
    if (atual >= 0)
        Q_Titulo_Aberto->SetRecNo(atual + 1);
    return titulos;
}

// Prices one title from its row of the open list and writes its work line. It leaves the cursor on
// that row, and in a goods return the Filial() call at its end depends on this, since the branch
// is read from the current record.
void TF_Recebimento_Titulo::preparaLinha(qint64 titulo, int tipo, const TParametrosBaixa& p, int linha)
{
    // A negative row means that the title was not found in the open list. The exception leaves
    // b_baixarClick's transaction block before its Commit.
    if (linha < 0)
        throw Exception(QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    Q_Titulo_Aberto->SetRecNo(linha + 1);
    auto valor = [this](const char* c) { return Q_Titulo_Aberto->FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    TTituloPrecificado t;
    t.valorAberto = valor("VALOR_ABERTO");
    t.valorAtualizado = valor("VALOR_ATUALIZADO");
    t.multa = valor("VALOR_MULTA");
    t.mora = valor("VALOR_MORA");
    t.abatimento = valor("ABATIMENTO");
    t.percentualDescontoAte = valor("DESCONTO");
    t.dataDesconto = Q_Titulo_Aberto->FieldByName(QStringLiteral("DATA_DESCONTO")).AsDate();
    const QDate vencimento = Q_Titulo_Aberto->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate();
    // Days late count from the due date to the base date and do not go below zero: due on 10/03
    // and settled on 15/03 gives 5, due on 20/03 gives -5 and so 0. A title without a due date
    // counts as not late.
    t.diasAtraso = vencimento.isValid() ? int(std::max<qint64>(0, vencimento.daysTo(DataBase->date()))) : 0;
    TLinhaTrabalho l;
    l.titulo = titulo;
    l.tipoBaixa = tipo;
    l.data = DataBase->date();
    // The full-return pricing needs both conditions: the flag set on the form and a settlement
    // type that takes a single title.
    l.valores = ValoresLinha(t, p, DataBase->date(), devolucao_integral && BaixaDeUmTitulo(v_tipo_baixa));
    GravaLinhaTrabalho(l, Filial());
}

// Runs the whole settlement: check the type, collect the titles, write their work lines, then open
// the path for the type. The checks that can turn the clerk back come before the work lines, and
// the list is read again at the end whether or not the dialog was confirmed.
void TF_Recebimento_Titulo::b_baixarClick()
{
    const int tipo = Edit3->text().trimmed().toInt();
    if (tipo == 0) {
        b_baixar->setEnabled(false);
        MessageDlg(QStringLiteral("Tipo de baixa inválida !"), mtInformation, mbOK);
        Edit3->setFocus();
        return;
    }
    // Checked again here because clicking a tool button does not by default take the focus from
    // Edit3, so the code may have been changed without its exit handler running. The call also
    // renews v_tipo_baixa, which the lines below use.
    if (!Edit3Exit(true))
        return;
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty())
        return;
    const TDestinoBaixa destino = DestinoBaixa(v_tipo_baixa);
    const int c = ComboBox1->currentIndex();
    const bool listaPorChave = c == cChave || c == cNumero || c == cCodigoBarras;
    // The path without a movement settles one title, so the first of the choice is kept. In a list
    // built key by key the current row is settled along with the selected ones; in a list found by
    // client, representative or period the current row counts only when nothing is selected.
    const QList<qint64> titulos = destino == TDestinoBaixa::SemMovimento ? titulosEscolhidos(false).mid(0, 1)
                                                                         : titulosEscolhidos(listaPorChave);
    if (titulos.isEmpty())
        return;
    LimpaTrabalho();
    QVariantList chaves;
    for (const qint64 t : titulos)
        chaves << double(t);
    // Every title settled is checked, the current one included.
    PreencheClausulaIn(1, chaves);
    // The check receives the type alone, so key list 1 has to hold the chosen titles by now. This
    // overwrites the form's own keys there, which the Reativa_Sql at the end puts back.
    VerificaEspeciesProibidas(tipo);
    TParametrosBaixa p;
    if (!LeParametrosBaixa(Filial(), p)) {
        MessageDlg(QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"), mtWarning, mbOK);
        return;
    }
    {
        // The lines in one transaction (a savepoint of the goods return's): a write outside one
        // would commit each line alone. The bank dialog below waits for the clerk outside it, as
        // it did: a transaction open across it would hold the database's write lock, on the
        // embedded engine, against every other workstation meanwhile.
        TTransactionGuard linhas(BancoLiquidacao());
        // Each title's row of the list found by its key once, not by a search of the list per title.
        QHash<qint64, int> linhaDoTitulo;
        const int chave = Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Index();
        // Read from the last row to the first because insert replaces an earlier entry: if a key
        // stood in rows 2 and 5, row 5 would be stored first and then replaced by row 2, the one a
        // search from the top would find.
        for (int r = Q_Titulo_Aberto->RecordCount() - 1; r >= 0; --r)
            linhaDoTitulo.insert(Q_Titulo_Aberto->RowValue(r, chave).toLongLong(), r);
        // A title missing from the map gives -1, which preparaLinha turns into an exception, so
        // Commit is reached only when every chosen title has its line.
        for (const qint64 t : titulos)
            preparaLinha(t, tipo, p, linhaDoTitulo.value(t, -1));
        linhas.Commit();
    }
    DBGrid3->clearSelection();
    // Read once after the lines are written, so that whichever path follows works with one branch
    // throughout, even though the Locate further down moves the cursor on which Filial() can
    // depend.
    const int filial = Filial();
    if (destino == TDestinoBaixa::SemMovimento) {
        auto* detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);
        detalhe->devolucao = devolucao;
        // The title's values are shown for confirmation first, and the settlement is recorded only
        // when the dialog answers 1. Other answers leave the title unsettled.
        const int tag = detalhe->AlteraLinha(titulos.first(), filial, true);
        delete detalhe;
        if (tag == 1)
            GravaRecebimentoFatura(titulos.first(), devolucao);
    } else if (destino == TDestinoBaixa::Cheque) {
        LiquidaPorCheques(this, filial, tipo, DataBase->date(), devolucao);
    } else if (destino == TDestinoBaixa::Conversao) {
        LiquidaPorConversao(this, filial, tipo, DataBase->date(), devolucao);
    } else {
        // The types not handled above go through the bank dialog. An invalid type cannot arrive
        // here, since Edit3Exit has already refused it.
        auto* banco = new TF_Recebimento_Titulo_Banco(this);
        banco->devolucao = devolucao;
        banco->filial = filial;
        banco->tipoBaixa = tipo;
        auto indice = std::make_unique<TQuery>();
        // The join to the index is an outer one so that a company without an index still yields
        // its history code, with an empty description.
        indice->SetSQLText(QStringLiteral("SELECT E.CODIGO_HISTORICO_RECEBIMENTO, I.DESCRICAO FROM KORVU_FIS.EMPRESA E"
                                          " LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = E.CODIGO_INDICE WHERE E.CODIGO_EMPRESA = :EMPRESA"));
        indice->ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(filial);
        indice->Open();
        if (titulos.size() == 1) {
            // The cursor is brought to the title before its number is read as the document. With
            // several titles there is no single number, hence "DIVERSOS".
            Q_Titulo_Aberto->Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulos.first());
            banco->Edit7->setText(Q_Titulo_Aberto->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString());
        } else {
            banco->Edit7->setText(QStringLiteral("DIVERSOS"));
        }
        banco->Prepara(DataBase->date(), indice->FieldByName(QStringLiteral("CODIGO_HISTORICO_RECEBIMENTO")).AsInteger(),
                       indice->FieldByName(QStringLiteral("DESCRICAO")).AsString());
        banco->ShowModalForm();
        delete banco;
    }
    // The review lists what was just settled, whatever its date.
    mostraPeriodoRevisao(AmpliaPeriodoRevisao({DuvuviDateTimeEdit1->date(), DuvuviDateTimeEdit2->date()}, DataBase->date()));
    // Values and open titles are read afresh, and under a key criterion this also returns key list
    // 1 from the settled titles to the keys the form had gathered.
    Reativa_Sql();
}

// Sets the two fields without running the review's query; SpeedButton1Click reads them when it
// next runs.
void TF_Recebimento_Titulo::mostraPeriodoRevisao(const TPeriodoRevisao& periodo)
{
    DuvuviDateTimeEdit1->setDate(periodo.inicio);
    DuvuviDateTimeEdit2->setDate(periodo.fim);
}

// Lists the settlements of the period, totals them and shows the details of the first. The kind of
// a row is told by which of its key columns are not zero, and Q_BaixaAfterScroll, b_cancelarClick
// and eConversao rely on that, so a column added to one part of the UNION must be added to all of
// them in the same position.
void TF_Recebimento_Titulo::SpeedButton1Click()
{
    Q_Baixa->Close();
    // The parts give, in order, single-title settlements, bank movements, cheques and conversions.
    // Type 'V' is kept out of the first because conversions have a part of their own, where
    // SEQUENCIAL_RECEBIMENTO_FATURA carries the conversion's key instead. DISTINCT folds a
    // movement that settled three titles under one type into a single row with the movement's
    // value, so the total counts it once. The '' || turns numbers into text so that DOCUMENTO has
    // one type across the parts.
    Q_Baixa->SetSQLText(QStringLiteral(
        "SELECT * FROM ("
        " SELECT DISTINCT SUBSTR(R.DATA, 1, 10) DATA, 'T I T' ESPECIE, T.NUMERO_TITULO DOCUMENTO, R.VALOR_LIQUIDO VALOR,"
        " R.SEQUENCIAL_RECEBIMENTO_FATURA, T.SEQUENCIAL_TITULO_RECEBER TITULO, 0 MOVIMENTO_BANCARIO, 0 CHEQUE_PRE,"
        " B.DESCRICAO DESCRICAO_HISTORICO, R.CODIGO_TIPO_BAIXA, B.DESCRICAO DESCRICAO_TIPO_BAIXA"
        " FROM KORVU_FIN.RECEBIMENTO_FATURA R JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        " JOIN KORVU_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA"
        " WHERE SUBSTR(R.DATA, 1, 10) BETWEEN :DATA_INICIAL AND :DATA_FINAL AND B.TIPO <> 'V' AND B.RECEBER = 1"
        " AND KORVU_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1"
        " AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA) AND NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA) = :LOCAL"
        " UNION"
        " SELECT DISTINCT SUBSTR(M.DATA, 1, 10), M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.VALOR, 0, 0, M.SEQUENCIAL_MOVIMENTO_BANCARIO, 0,"
        " H.DESCRICAO, R.CODIGO_TIPO_BAIXA, B.DESCRICAO"
        " FROM KORVU_FIN.RECEBIMENTO_TITULO R"
        " JOIN KORVU_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO"
        " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        " JOIN KORVU_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA"
        " LEFT JOIN KORVU_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO"
        " WHERE SUBSTR(R.DATA, 1, 10) BETWEEN :DATA_INICIAL AND :DATA_FINAL AND B.RECEBER = 1"
        " AND KORVU_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1"
        " AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA) AND NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA) = :LOCAL"
        " UNION"
        " SELECT DISTINCT SUBSTR(Q.DATA, 1, 10), 'P R E', '' || Q.NUMERO_CHEQUE, Q.VALOR, 0, 0, 0, Q.SEQUENCIAL_CHEQUE_PRE, B.DESCRICAO,"
        " R.CODIGO_TIPO_BAIXA, B.DESCRICAO"
        " FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE R"
        " JOIN KORVU_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE"
        " JOIN KORVU_FIN.CHEQUE_PRE Q ON Q.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE"
        " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        " JOIN KORVU_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA"
        " WHERE SUBSTR(R.DATA, 1, 10) BETWEEN :DATA_INICIAL AND :DATA_FINAL AND NVL(T.VALOR_RECEBIDO, 0) <> 0 AND B.RECEBER = 1"
        " AND KORVU_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1"
        " AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA) AND NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA) = :LOCAL"
        " UNION"
        " SELECT DISTINCT SUBSTR(C.DATA, 1, 10), 'CONV.', '' || C.SEQUENCIAL_CONVERSAO,"
        " (SELECT SUM(D.VALOR) FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER ID JOIN KORVU_FIN.TITULO_RECEBER D"
        "   ON D.SEQUENCIAL_TITULO_RECEBER = ID.SEQUENCIAL_TITULO_DESTINO WHERE ID.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO),"
        " C.SEQUENCIAL_CONVERSAO, 0, 0, 0, 'CONVERSÃO DE TÍTULOS', R.CODIGO_TIPO_BAIXA, B.DESCRICAO"
        " FROM KORVU_FIN.CONVERSAO_TITULO_RECEBER C"
        " JOIN KORVU_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO"
        " JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM"
        " JOIN KORVU_FIN.RECEBIMENTO_FATURA R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        " JOIN KORVU_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND B.TIPO = 'V'"
        " WHERE SUBSTR(C.DATA, 1, 10) BETWEEN :DATA_INICIAL AND :DATA_FINAL AND B.RECEBER = 1"
        " AND KORVU_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1"
        " AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA) AND NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA) = :LOCAL"
        ") X WHERE CODIGO_TIPO_BAIXA = DECODE(:TIPO_BAIXA, 0, CODIGO_TIPO_BAIXA, :TIPO_BAIXA) ORDER BY DATA, DOCUMENTO"));
    // The query compares the first ten characters of the stored date as text. In ISO form, text
    // order is date order: "2025-02-28" comes before "2025-03-01", which dd/MM/yyyy would not
    // guarantee.
    Q_Baixa->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsString(DuvuviDateTimeEdit1->date().toString(Qt::ISODate));
    Q_Baixa->ParamByName(QStringLiteral("DATA_FINAL")).SetAsString(DuvuviDateTimeEdit2->date().toString(Qt::ISODate));
    Q_Baixa->ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(EmpresaEscolhida());
    Q_Baixa->ParamByName(QStringLiteral("LOCAL")).SetAsInteger(Filial());
    Q_Baixa->ParamByName(QStringLiteral("TIPO_BAIXA")).SetAsInteger(DBLookupComboBox2->currentData().toInt());
    Q_Baixa->Open();
    MostraColunasLiquidacao(*Q_Baixa, {{"DATA", "Data", ""}, {"ESPECIE", "Esp.", ""}, {"DOCUMENTO", "Documento", ""},
                                       {"VALOR", "Valor", "##,###,##0.00"}, {"DESCRICAO_HISTORICO", "Histórico", ""},
                                       {"DESCRICAO_TIPO_BAIXA", "Tipo", ""}});
    Currency total;
    for (Q_Baixa->First(); !Q_Baixa->Eof(); Q_Baixa->Next())
        total += Q_Baixa->FieldByName(QStringLiteral("VALOR")).AsCurrency();
    // The totalling loop has run to the end of the rows, so the cursor goes back to the first one,
    // whose details are shown below.
    Q_Baixa->First();
    DBText4->setText(QString::number(Q_Baixa->RecordCount()));
    DBText3->setText(total.ToBR());
    // Done on the first run alone: the grid and the scroll handler stay attached to the same query
    // object when it is closed and opened again. The handler is a plain callback and not a Qt
    // connection, so it is guarded by GuardedCall inside the lambda.
    if (DBGrid1->DataSet() != Q_Baixa) {
        DBGrid1->SetDataSet(Q_Baixa);
        Q_Baixa->AfterScroll = [this](TDataSet*) { GuardedCall([this] { Q_BaixaAfterScroll(); }); };
    }
    DBGrid1->AjustaColunas();
    b_cancelar->setEnabled(!Q_Baixa->IsEmpty() && permite_cancelar == 1);
    // Called directly so that the details also follow when the result is empty: the method then
    // closes the detail queries and turns their buttons off.
    Q_BaixaAfterScroll();
}

// Shows the titles behind the current settlement in DBGrid2. The buttons are switched off first
// and then on by the branch that allows them, so a row of one kind does not inherit the buttons of
// the row before it.
void TF_Recebimento_Titulo::Q_BaixaAfterScroll()
{
    // The four detail queries are closed together so that at most the one for the current kind is
    // open afterwards. SpeedButton2Click depends on this: an open Q_Recebimento tells it that the
    // review stands on a bank movement.
    Q_Recebimento->Close();
    Q_Recebimento_Fatura->Close();
    Q_Recebimento_Conversao->Close();
    Q_Recebimento_Titulo_Cheque->Close();
    SpeedButton2->setEnabled(false);
    B_Imprime->setVisible(false);
    b_modifica->setEnabled(false);
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty())
        return;
    b_modifica->setEnabled(true);
    const qint64 movimento = Q_Baixa->FieldByName(QStringLiteral("MOVIMENTO_BANCARIO")).AsInteger();
    // One template serves the three settlement tables: %1 is the key column that b_modificaClick
    // reads later, %2 the table and %3 the condition on :CHAVE. NVL keeps a missing part from
    // voiding the sum, so an increase of 5,00 with an empty second one gives 5,00.
    const QString colunas = QStringLiteral(
        "SELECT E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.CODIGO_CLIENTE, SUBSTR(C.RAZAO_SOCIAL, 1, 40) DESCRICAO, R.VALOR_BRUTO,"
        " NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS, NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO,"
        " R.SEQUENCIAL_TITULO_RECEBER, %1"
        " FROM %2 R JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        " LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        " LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE WHERE %3 ORDER BY E.CODIGO_ESPECIE, T.NUMERO_TITULO");
    TQuery* lista = nullptr;
    // The conversion is tested first because its row has neither cheque nor movement and would
    // otherwise end in the last branch, where the conversion's key would be taken for that of a
    // single settlement.
    if (eConversao()) {
        // The converted titles with their settlement rows; their accounts are not changed here.
        lista = Q_Recebimento_Conversao;
        lista->SetSQLText(colunas.arg(QStringLiteral("R.SEQUENCIAL_RECEBIMENTO_FATURA"), QStringLiteral("KORVU_FIN.RECEBIMENTO_FATURA"),
                                      QStringLiteral("R.SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_ORIGEM FROM"
                                                     " KORVU_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :CHAVE)"
                                                     " AND R.CODIGO_TIPO_BAIXA IN (SELECT CODIGO_TIPO_BAIXA FROM KORVU_FIN.TIPO_BAIXA"
                                                     " WHERE TIPO = 'V')")));
        lista->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(Q_Baixa->FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).AsInteger());
        b_modifica->setEnabled(false);
        B_Imprime->setVisible(true);
    } else if (const qint64 cheque = Q_Baixa->FieldByName(QStringLiteral("CHEQUE_PRE")).AsInteger(); cheque != 0 && movimento == 0) {
        lista = Q_Recebimento_Titulo_Cheque;
        lista->SetSQLText(colunas.arg(QStringLiteral("R.ID_RECEBIMENTO_TITULO_CHEQUE"), QStringLiteral("KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE"),
                                      QStringLiteral("R.ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT ID_RECEBIMENTO_TITULO_CHEQUE FROM"
                                                     " KORVU_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = :CHAVE)")));
        lista->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(cheque);
    } else if (movimento != 0) {
        lista = Q_Recebimento;
        lista->SetSQLText(colunas.arg(QStringLiteral("R.SEQUENCIAL_MOVIMENTO_BANCARIO"), QStringLiteral("KORVU_FIN.RECEBIMENTO_TITULO"),
                                      QStringLiteral("R.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE")));
        lista->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(movimento);
        // A title can be taken out of a bank movement alone, so this is the one branch that turns
        // the button on, and just for a user with the right to cancel.
        SpeedButton2->setEnabled(permite_cancelar == 1);
    } else {
        lista = Q_Recebimento_Fatura;
        lista->SetSQLText(colunas.arg(QStringLiteral("R.SEQUENCIAL_RECEBIMENTO_FATURA"), QStringLiteral("KORVU_FIN.RECEBIMENTO_FATURA"),
                                      QStringLiteral("R.SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE")));
        lista->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(Q_Baixa->FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).AsInteger());
    }
    lista->Open();
    MostraColunasLiquidacao(*lista, {{"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Título", ""}, {"CODIGO_CLIENTE", "Cliente", ""},
                                     {"DESCRICAO", "Sacado", ""}, {"VALOR_BRUTO", "Bruto", ",0.00"}, {"ACRESCIMOS", "Acrésc.", ",0.00"},
                                     {"DESCONTOS", "Desc.", ",0.00"}, {"VALOR_LIQUIDO", "Líquido", ",0.00"}});
    // The grid is pointed at whichever query was opened, and b_modificaClick recognises the kind
    // of settlement by comparing that pointer with the members. A detail query created anew for
    // each row would break this.
    DBGrid2->SetDataSet(lista);
    DBGrid2->AjustaColunas();
}

// Reads the current record of Q_Baixa, so the callers first make sure that it is open and not
// empty.
bool TF_Recebimento_Titulo::eConversao() const
{
    // A conversion row carries its key alone: no title, movement or cheque.
    auto chave = [this](const char* c) { return Q_Baixa->FieldByName(QString::fromLatin1(c)).AsInteger(); };
    return chave("TITULO") == 0 && chave("MOVIMENTO_BANCARIO") == 0 && chave("CHEQUE_PRE") == 0 && chave("SEQUENCIAL_RECEBIMENTO_FATURA") != 0;
}

void TF_Recebimento_Titulo::B_ImprimeClick()
{
    // Tested here as well as through the button's visibility, because for another kind of row the
    // same column holds a settlement's key and not a conversion's.
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty() || !eConversao())
        return;
    // The promissory notes of the conversion's new titles.
    auto novos = AbreConsulta(QStringLiteral("SELECT SEQUENCIAL_TITULO_DESTINO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = %1"
                                             " AND SEQUENCIAL_TITULO_DESTINO IS NOT NULL ORDER BY SEQUENCIAL_ITEM_CONVERSAO")
                                  .arg(Q_Baixa->FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).AsInteger()));
    QVariantList chaves;
    for (novos->First(); !novos->Eof(); novos->Next())
        chaves << double(novos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_DESTINO")).AsInteger());
    // The notes use key list 0 and leave list 1, which serves the open titles, untouched.
    PreencheClausulaIn(0, chaves);
    TF_RRelatorioNotaPromissoria nota;
    nota.Abre();
    nota.Preview(this);
}

// Cancels the current settlement through the routine for its kind. The permission is required
// before the question is asked, and the keys are read before the refresh below replaces the rows.
void TF_Recebimento_Titulo::b_cancelarClick()
{
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty())
        return;
    ExigePermissaoCancelar();
    if (MessageDlg(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const qint64 movimento = Q_Baixa->FieldByName(QStringLiteral("MOVIMENTO_BANCARIO")).AsInteger();
    const qint64 cheque = Q_Baixa->FieldByName(QStringLiteral("CHEQUE_PRE")).AsInteger();
    // The order of these tests follows Q_BaixaAfterScroll, so that what is cancelled is the
    // settlement whose titles are shown in the details. A change to one chain must be made in the
    // other.
    if (eConversao())
        CancelaConversao(Q_Baixa->FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).AsInteger(), devolucao);
    else if (cheque != 0 && movimento == 0)
        CancelaCheque(cheque, devolucao);
    else if (movimento != 0)
        CancelaMovimento(movimento, devolucao);
    else
        CancelaRecebimentoFatura(Q_Baixa->FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).AsInteger(), devolucao);
    // The open titles come first, with the page kept; the review is then read again so that the
    // cancelled settlement no longer stands in it.
    reativaNaRevisao();
    SpeedButton1Click();
}

void TF_Recebimento_Titulo::b_modificaClick()
{
    auto* lista = qobject_cast<TQuery*>(DBGrid2->DataSet());
    // The button's state matters here because it is off for conversions, whose query matches none
    // of the origins tested below. Such a row leaves at this point, before an origin is needed.
    if (!b_modifica->isEnabled() || !lista || !lista->Active() || lista->IsEmpty())
        return;
    TLiquidacaoGravada g;
    g.titulo = lista->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger();
    if (lista == Q_Recebimento) {
        g.origem = TOrigemLiquidacao::Movimento;
        g.chave = lista->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsInteger();
    } else if (lista == Q_Recebimento_Titulo_Cheque) {
        g.origem = TOrigemLiquidacao::Cheque;
        g.chave = lista->FieldByName(QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE")).AsInteger();
    } else if (lista == Q_Recebimento_Fatura) {
        g.origem = TOrigemLiquidacao::Fatura;
        g.chave = lista->FieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).AsInteger();
    }
    // The position is noted because Q_BaixaAfterScroll closes the same query and opens it again,
    // which loses the place. It is restored only if the list still has that many rows.
    const int linha = lista->RecNo();
    TF_Recebimento_Titulo_Banco_Detalhe detalhe(this);
    detalhe.devolucao = devolucao;
    if (detalhe.AlteraContas(g, Filial(), devolucao) != 1)
        return;
    Q_BaixaAfterScroll();
    if (linha > 0 && linha <= lista->RecordCount())
        lista->SetRecNo(linha);
}

void TF_Recebimento_Titulo::SpeedButton2Click()
{
    // Q_Recebimento is open only while the review stands on a bank movement, so this test also
    // turns away the other kinds of settlement.
    if (!Q_Recebimento->Active() || Q_Recebimento->IsEmpty())
        return;
    // Asked as the cancel above asks: the title leaves the movement and is open again.
    ExigePermissaoCancelar();
    // The kind of title comes from an outer join and can be empty. Trimming then removes the
    // leading blank: "DP" and "1020" give "DP 1020", an empty kind gives "1020".
    const QString titulo = (Q_Recebimento->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString() + u' '
                            + Q_Recebimento->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString()).trimmed();
    if (MessageDlg(QStringLiteral("Deseja realmente retirar o título %1 do movimento bancário ?").arg(titulo), mtConfirmation, mbYes | mbNo)
        != mrYes)
        return;
    RemoveTituloMovimento(Q_Recebimento->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsInteger(),
                          Q_Recebimento->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger(), devolucao);
    // The row number is kept, not the movement's key. If the list has become shorter than that
    // number, the review stays where SpeedButton1Click left it, on the first row.
    const int linha = Q_Baixa->RecNo();
    SpeedButton1Click();
    if (linha > 0 && linha <= Q_Baixa->RecordCount())
        Q_Baixa->SetRecNo(linha);
    Q_BaixaAfterScroll();
    reativaNaRevisao();
}

void TF_Recebimento_Titulo::b_clienteClick()
{
    if (!b_cliente->isEnabled())
        return;
    // The representative's trade name is the name of his record.
    const QString sql = ComboBox1->currentIndex() == cCliente
                            ? QStringLiteral("SELECT razao_social \"Razão Social\", codigo_cliente \"Código\", nome_fantazia \"Fantasia\""
                                             " FROM KORVU_FIN.Cliente")
                            : QStringLiteral("SELECT razao_social \"Razão Social\", codigo_representante \"Código\", nome \"Fantasia\""
                                             " FROM KORVU_FIN.Representante");
    const QVariant codigo = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    if (codigo.isNull())
        return;
    Edit2->setText(codigo.toString());
    // setText does not emit editingFinished, so the exit handler is called by hand to fill in the
    // name.
    Edit2Exit();
}

void TF_Recebimento_Titulo::b_tipobaixaClick()
{
    if (!b_tipobaixa->isEnabled())
        return;
    // The type letters and the permission test match those of the filter list in FormShow, and a
    // type offered here must also pass Edit3Exit. ORDER BY 2 sorts by the code, the second column.
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral(
        "SELECT Descricao \"Descrição\", Codigo_Tipo_Baixa \"Código\", DECODE(Tipo, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento',"
        " 'F', 'Desconto Folha', 'D', 'A Vista', 'V', 'Conversão', '') \"Tipo\" FROM KORVU_FIN.Tipo_Baixa"
        " WHERE UPPER(Descricao) LIKE :WordSearch AND Tipo IN ('C', 'B', 'N', 'D', 'F', 'V') AND RECEBER = 1"
        " AND KORVU_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(Codigo_Tipo_Baixa) = 1 ORDER BY 2"));
    const QVariant codigo = PesquisaPorPalavra(2);
    if (codigo.isNull())
        return;
    Edit3->setText(codigo.toString());
    // Called by hand for the same reason as after the client search, and with true so that a
    // refused type is explained to the clerk.
    Edit3Exit(true);
}

void TF_Recebimento_Titulo::b_detalhesClick()
{
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty())
        return;
    // The receivables list opened for this title alone; its detail form shows it read-only.
    TF_Titulo_Receber_Novo lista(this);
    lista.consulta = true;
    TQuery& q = *lista.Q_Titulo_Receber;
    q.Close();
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsInteger(Q_Titulo_Aberto->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(Q_Titulo_Aberto->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsInteger());
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(QString::fromLatin1(p)).SetAsString(QStringLiteral("S"));
    q.Open();
    TF_DetailGrid2* detalhe = lista.F_Titulo_Receber_Novo_Detalhe;
    // Without a detail form, or when the list's query does not find the title, nothing is opened.
    if (!detalhe || q.IsEmpty())
        return;
    // Set before the record is shown, so that the detail form opens with inserting, changing and
    // deleting already refused.
    detalhe->NO_Insert = detalhe->NO_Update = detalhe->NO_Delete = true;
    // Locked once its own show handler has set the controls up: only "Sair" stays.
    QTimer::singleShot(0, detalhe, [detalhe] {
        // All controls are disabled first, then the toolbar is gone through so that its exit
        // button alone comes back. The timer has the form as its context, so the call is dropped
        // if the form is destroyed before it runs.
        HabilitaControles(detalhe, false);
        for (QToolButton* b : detalhe->ToolBar1->findChildren<QToolButton*>())
            b->setEnabled(b == detalhe->B_Sair);
        detalhe->B_Sair->setEnabled(true);
    });
    detalhe->ConsultaRegistro(&q);
}

// F9 runs the query of the page in front, under the same conditions as its button. With the key,
// number and bar code criteria "Executa" is hidden, so F9 does nothing on the pending page.
void TF_Recebimento_Titulo::ExecutaConsulta1Click()
{
    if (PageControl1->currentIndex() == 1) {
        if (SpeedButton1->isVisible() && SpeedButton1->isEnabled())
            SpeedButton1Click();
    } else if (b_executa->isVisible() && b_executa->isEnabled()) {
        b_executaClick();
    }
}

// Insert takes the typed title without the clerk leaving the field. Criteria that search by
// client, representative or period have no title to insert and ignore the key.
void TF_Recebimento_Titulo::InsereTitulos1Click()
{
    const int c = ComboBox1->currentIndex();
    if (c == cChave)
        Edit1Exit();
    else if (c == cNumero || c == cCodigoBarras)
        Edit4Exit();
}

// The review's query runs on the first visit and not on later ones, as long as Q_Baixa stays open.
// That keeps the review's place when reativaNaRevisao switches pages back and forth.
void TF_Recebimento_Titulo::PageControl1Change()
{
    if (PageControl1->currentIndex() != 1) {
        atualizaDetalhes();
        return;
    }
    b_detalhes->setEnabled(false);
    // The review starts on the settlements of the period being looked at.
    if (!Q_Baixa->Active() && ComboBox1->currentIndex() == cPeriodo && DateEdit1->isVisible()) {
        // The due-date period is copied before the first query only; after that the dates in the
        // review belong to the clerk and to mostraPeriodoRevisao.
        DuvuviDateTimeEdit1->setDate(DateEdit1->date());
        DuvuviDateTimeEdit2->setDate(DateEdit2->date());
    }
    if (!Q_Baixa->Active())
        SpeedButton1Click();
}

void AbreLiquidacaoReceber(bool modal, const QList<qint64>& titulos)
{
    auto* f = new TF_Recebimento_Titulo;
    // The titles must be handed over before the form is shown, because FormShow is where they are
    // taken up. An empty list opens the form with nothing loaded.
    f->titulosIniciais = titulos;
    ExibirFormularioHost(f, modal);
}
