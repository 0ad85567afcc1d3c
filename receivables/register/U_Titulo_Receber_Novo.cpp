/*
 * Searches, lists, marks, prints and exports receivable titles, and hands one title to the detail
 * form or the marked ones to the settlement. All searches meet in Q_Titulo_ReceberBeforeOpen: it
 * starts from sql_anterior, reads the query's parameters and the search controls, switches on the
 * matching criteria and adds OrdenacaoCxGrid. B_PesquisaClick sets the parameters for a new
 * search, while reabre repeats the last one with key 0. Marks live in the query's check field, so
 * the grid, the select buttons and the settlement share them. Loops over the rows move the query's
 * own cursor and put it back afterwards.
 */
#include "receivables/register/U_Titulo_Receber_Novo.h"

#include "framework/DateEdit.h"
#include "framework/C_DetailGrid2.h"
#include "framework/U_Preview.h"
#include "framework/cxGridDBBandedTableView.h"
#include "platform/core/Currency.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/report/TDataSetSource.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/register/Q_Titulo_Receber.h"
#include "receivables/register/TituloReceberPesquisa.h"
#include "receivables/register/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Relatorio.h"
#include "receivables/settlement/U_Recebimento_Titulo.h"
#include "shared/U_KORVU.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// A QPointer turns null by itself when the form is destroyed, so code that uses this global can
// test it first.
QPointer<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;

namespace {

namespace P = TituloReceberPesquisa;

// Qt stacks override cursors, so each set needs one restore; doing it in the destructor keeps the
// pair whole when a query throws and lets nested uses unwind in order.
struct TCursorEsperaLista {
    TCursorEsperaLista() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEsperaLista() { QApplication::restoreOverrideCursor(); }
};

QToolButton* botaoBarra(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* parent) : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo"));
    setWindowTitle(QStringLiteral("Títulos a Receber"));

    Q_Titulo_Receber = new TQuery(this);
    Q_Titulo_Receber->setObjectName(QStringLiteral("Q_Titulo_Receber"));
    Upd_Titulo_Receber = new TUpdateSQL(this);
    Upd_Titulo_Receber->setObjectName(QStringLiteral("Upd_Titulo_Receber"));
    // Prepara must run before SQLText is copied to sql_anterior further down, because that copy is
    // the text each later search starts from.
    TituloReceber::Prepara(*Q_Titulo_Receber, *Upd_Titulo_Receber);
    // Building the statement in the open event means that each Open, from a search or a reopen,
    // goes through the same criteria and the same restriction by user.
    Q_Titulo_Receber->BeforeOpen = [this](TDataSet*) { Q_Titulo_ReceberBeforeOpen(); };
    Q_Titulo_Receber->AfterOpen = [this](TDataSet*) { atualizaNavegador(); };
    Q_Titulo_Receber->AfterScroll = [this](TDataSet*) { atualizaNavegador(); };
    // A row added or taken away (a new title saved, instalments, a refresh) changes the count too.
    connect(Q_Titulo_Receber, &TDataSet::DataChanged, this, [this] { atualizaNavegador(); });
    connect(Q_Titulo_Receber, &TDataSet::CurrentChanged, this, [this] { atualizaNavegador(); });
    Q_Empresa = new TQuery(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    // The FM09 mask pads the code to two digits without a leading blank, so company 7 shows as
    // (07) before its name. The UNION adds code 0 for <Todas>, the value that leaves the company
    // criterion off in Q_Titulo_ReceberBeforeOpen.
    Q_Empresa->SetSQL({QStringLiteral("/*PRG #4049*/ SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, 'FM09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL"),
                       QStringLiteral("  FROM KORVU_FIS.EMPRESA WHERE KORVU.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"),
                       QStringLiteral("UNION SELECT 0, '<Todas>' FROM DUAL"), QStringLiteral(" ORDER BY 2")});

    // Toolbar: the base's commands, export and boleto; the filter builder is not this list's
    // (the search rebuilds the statement from its design text).
    b_exportar = CriaBotao(ToolBar1, QStringLiteral("b_exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar dados"),
                           ToolButton6);
    b_Boleto = CriaBotao(ToolBar1, QStringLiteral("b_Boleto"), QStringLiteral("&Boleto"), QStringLiteral("Gera os boletos dos títulos marcados"),
                         ToolButton6);
    b_Boleto->setEnabled(false);
    b_Liquidar = CriaBotao(ToolBar1, QStringLiteral("b_Liquidar"), QStringLiteral("&Liquidar"),
                           QStringLiteral("Liquida os títulos marcados"), ToolButton6);
    MostraBotao(B_Filtro, false);
    Filtro1->setEnabled(false);
    B_Print->setEnabled(true);
    PopupMenu1->clear();
    Exportar1 = PopupMenu1->addAction(QStringLiteral("Exportar"));
    Exportar1->setObjectName(QStringLiteral("Exportar1"));

    auto* layout = new QVBoxLayout(Panel_Client);
    layout->setContentsMargins(6, 4, 6, 4);
    auto* linhaEmpresa = new QHBoxLayout;
    auto* lblEmpresa = new QLabel(QStringLiteral("Em&presa"), Panel_Client);
    DBLookupComboBox1 = new QComboBox(Panel_Client);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(420);
    lblEmpresa->setBuddy(DBLookupComboBox1);
    linhaEmpresa->addWidget(lblEmpresa);
    linhaEmpresa->addWidget(DBLookupComboBox1);
    linhaEmpresa->addStretch();
    layout->addLayout(linhaEmpresa);

    GroupBox1 = new QGroupBox(Panel_Client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(P::Campos());
    ComboBox1->setMaxVisibleItems(22);
    ComboBox2 = new QComboBox(GroupBox1);
    // The position of "=" counts: Q_Titulo_ReceberBeforeOpen looks for it at index 3 when it
    // selects the operator for a search by key. ComboBox1Change replaces this list with the
    // operators of the chosen field.
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
                         QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>"),
                         QStringLiteral("Entre")});
    Word_Search = new QLineEdit(GroupBox1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(260);
    // Shares the value cell with Word_Search; ComboBox1Change shows one and hides the other, so
    // that a period is given by two dates and other fields by text.
    pnlPeriodo = new QWidget(GroupBox1);
    pnlPeriodo->setObjectName(QStringLiteral("pnlPeriodo"));
    auto* periodo = new QHBoxLayout(pnlPeriodo);
    periodo->setContentsMargins(0, 0, 0, 0);
    edtDataInicial = new TDateEdit(pnlPeriodo);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new TDateEdit(pnlPeriodo);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (QDateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    periodo->addWidget(edtDataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("e"), pnlPeriodo));
    periodo->addWidget(edtDataFinal);
    periodo->addStretch();
    pnlPeriodo->hide();
    auto* lblCampo = new QLabel(QStringLiteral("&Campo"), GroupBox1);
    lblCampo->setBuddy(ComboBox1);
    auto* lblOperador = new QLabel(QStringLiteral("&Operador"), GroupBox1);
    lblOperador->setBuddy(ComboBox2);
    auto* lblConteudo = new QLabel(QStringLiteral("Con&teúdo"), GroupBox1);
    lblConteudo->setBuddy(Word_Search);
    g->addWidget(lblCampo, 0, 0);
    g->addWidget(lblOperador, 0, 1);
    g->addWidget(lblConteudo, 0, 2);
    g->addWidget(ComboBox1, 1, 0);
    g->addWidget(ComboBox2, 1, 1);
    auto* valor = new QHBoxLayout;
    valor->addWidget(Word_Search);
    valor->addWidget(pnlPeriodo);
    g->addLayout(valor, 1, 2);

    auto* caixas = new QHBoxLayout;
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), GroupBox1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Minúsc&ulas"), GroupBox1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("I&dêntico"), GroupBox1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    CheckBox1 = new QCheckBox(QStringLiteral("Abertos"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Liquidados"), GroupBox1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Vencidos"), GroupBox1);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setStyleSheet(QStringLiteral("QCheckBox { color: red; }"));
    B_Pesquisa = new QToolButton(GroupBox1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("Pesquisar (F9)"));
    B_Pesquisa->setToolTip(QStringLiteral("Pesquisa os títulos"));
    ToggleSwitchFiltros = new QCheckBox(QStringLiteral("Opções de filtragem"), GroupBox1);
    ToggleSwitchFiltros->setObjectName(QStringLiteral("ToggleSwitchFiltros"));
    for (QWidget* w : std::initializer_list<QWidget*>{RadioMaiuscula, RadioMinuscula, RadioIdentico})
        caixas->addWidget(w);
    caixas->addSpacing(24);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3})
        caixas->addWidget(w);
    caixas->addSpacing(24);
    caixas->addWidget(B_Pesquisa);
    caixas->addStretch();
    caixas->addWidget(ToggleSwitchFiltros);
    // The grid has no filter of its own and always holds every row the search found: the toggle
    // would change nothing, so it is not offered.
    ToggleSwitchFiltros->setVisible(false);
    g->addLayout(caixas, 2, 0, 1, 3);
    g->setColumnStretch(2, 1);
    layout->addWidget(GroupBox1);

    grd_TituloReceber = new QWidget(Panel_Client);
    grd_TituloReceber->setObjectName(QStringLiteral("grd_TituloReceber"));
    auto* grade = new QVBoxLayout(grd_TituloReceber);
    grade->setContentsMargins(0, 0, 0, 0);
    view_TituloReceber = new TcxGridDBBandedTableView(grd_TituloReceber);
    view_TituloReceber->setObjectName(QStringLiteral("view_TituloReceber"));
    grade->addWidget(view_TituloReceber);
    layout->addWidget(grd_TituloReceber, 1);
    montaGrade();

    auto* rodape = new QHBoxLayout;
    b_SelecionarTodos = botaoBarra(Panel_Client, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botaoBarra(Panel_Client, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botaoBarra(Panel_Client, "b_InverterSelecao", QStringLiteral("Inverter Seleção"), QStringLiteral("Inverter Seleção"));
    lbl_Navegador = new QLabel(Panel_Client);
    lbl_Navegador->setObjectName(QStringLiteral("lbl_Navegador"));
    // Room for the longest count, so that "Registro 15 de 28" is never cut to "de 2".
    lbl_Navegador->setMinimumWidth(lbl_Navegador->fontMetrics().horizontalAdvance(QStringLiteral("Registro 999999 de 999999")));
    lbl_Navegador->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rodape->addWidget(b_SelecionarTodos);
    rodape->addWidget(b_DesmarcarTodos);
    rodape->addWidget(b_InverterSelecao);
    rodape->addStretch();
    rodape->addWidget(lbl_Navegador);
    layout->addLayout(rodape);

    F_Titulo_Receber_Inconsistencias = new TF_Titulo_Receber_Inconsistencias(this);
    F_Titulo_Receber_Inconsistencias->Titulos = Q_Titulo_Receber;
    MainTable = Q_Titulo_Receber;
    sql_anterior = Q_Titulo_Receber->SQLText();

    connect(B_Pesquisa, &QToolButton::clicked, this, Guarded([this] { B_PesquisaClick(); }));
    connect(b_exportar, &QToolButton::clicked, this, Guarded([this] { b_exportarClick(); }));
    connect(b_Liquidar, &QToolButton::clicked, this, Guarded([this] { b_LiquidarClick(); }));
    connect(b_Boleto, &QToolButton::clicked, this, Guarded([this] { b_BoletoClick(); }));
    connect(Exportar1, &QAction::triggered, this, Guarded([this] { b_exportarClick(); }));
    connect(ComboBox1, &QComboBox::activated, this, Guarded([this] { ComboBox1Change(); }));
    connect(Word_Search, &QLineEdit::editingFinished, this, Guarded([this] { Word_SearchExit(); }));
    connect(edtDataInicial, &QDateEdit::editingFinished, this, Guarded([this] { Word_SearchExit(); }));
    connect(edtDataFinal, &QDateEdit::editingFinished, this, Guarded([this] { Word_SearchExit(); }));
    connect(Word_Search, &QLineEdit::returnPressed, this, Guarded([this] { B_PesquisaClick(); }));
    // The signal is clicked, not toggled: CliqueCheck may check a box itself, and setChecked emits
    // no clicked, so the handler cannot set itself off again. c is captured by value because the
    // loop variable ends with each turn.
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
        connect(c, &QCheckBox::clicked, this, Guarded([this, c] { CliqueCheck(c); }));
    connect(DBLookupComboBox1, &QComboBox::activated, this, Guarded([this] { DBLookupComboBox1Click(); }));
    connect(view_TituloReceber, &TcxGridDBTableView::SortingChanged, this,
            Guarded([this] { view_TituloReceberDataControllerSortingChanged(); }));
    connect(view_TituloReceber, &TcxGridDBTableView::CellButtonClicked, this, Guarded([this] { InconsistenciaClick(); }));
    connect(view_TituloReceber, &TcxGridDBTableView::CellDoubleClicked, this, [this] {
        if (B_Altera->isEnabled())
            B_Altera->click();
    });
    connect(b_SelecionarTodos, &QToolButton::clicked, this, Guarded([this] { b_SelecionarTodosClick(); }));
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, Guarded([this] { b_DesmarcarTodosClick(); }));
    connect(b_InverterSelecao, &QToolButton::clicked, this, Guarded([this] { b_InverterSelecaoClick(); }));

    // Creation: the companies with "<Todas>" chosen, and key list 33 (the instalments the
    // generator creates) emptied.
    Q_Empresa->Open();
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        DBLookupComboBox1->addItem(Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                                   Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsLargeInt());
    // The entry is found by its code because the query sorts by label, which decides where <Todas>
    // lands. If it were not found, the -1 of findData becomes index 0.
    DBLookupComboBox1->setCurrentIndex(qMax(0, DBLookupComboBox1->findData(0)));
    id_adiantamento_fornecedor = 0;
    LimpaClausulaIn(33);
    F_Titulo_Receber_Novo_Detalhe = new TF_Titulo_Receber_Novo_Detalhe(this);
    resize(1180, 720);
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() = default;

// Bands get their index from the order of the AddBand calls, 0 to 3, and each row of the table
// below names its band by that number, so a band inserted in between shifts the later ones. The
// columns must exist before ColumnByFieldName looks up GERADO.
void TF_Titulo_Receber_Novo::montaGrade()
{
    TcxGridDBBandedTableView* v = view_TituloReceber;
    v->AddBand(QString());
    v->AddBand(QStringLiteral("Boleto"));
    v->AddBand(QString());
    v->AddBand(QStringLiteral("Ordem Venda"));
    struct TColuna {
        int banda;
        const char* titulo;
        const char* campo;
        int largura;
        const char* formato;
    };
    const TColuna colunas[] = {
        {0, "Empresa", "CODIGO_EMPRESA", 56, ""},   {0, "Chave", "CHAVE", 56, ""},
        {0, "Esp.", "CODIGO_ESPECIE", 42, ""},      {0, "Número", "NUMERO_TITULO", 82, ""},
        {0, "Cliente", "CODIGO_CLIENTE", 56, ""},   {0, "Favorecido", "DESCRICAO_TITULO", 250, ""},
        {0, "Cidade", "CIDADE_CLIENTE", 110, ""},   {0, "Vencimento", "DATA_VENCIMENTO", 98, "dd/mm/yyyy"},
        {0, "Moeda", "CIFRA", 48, ""},              {0, "Valor", "VALOR", 92, ",0.00;-R$ ,0.00"},
        {1, "Gerar", "check", 44, ""},              {1, "Gerado", "GERADO", 64, ""},
        {1, "Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA", 250, ""},  // "Carteira - pagamento no caixa" whole
        {2, "Valor Cancelado", "VALOR_CANCELADO", 106, ",0.00;-R$ ,0.00"},
        {2, "Valor Recebido", "VALOR_RECEBIDO_GRID", 104, ",0.00;-R$ ,0.00"},
        {2, "Valor Atualizado", "VALOR_ATUALIZADO", 104, ",0.00;-R$ ,0.00"},
        {2, "Emissão", "DATA_EMISSAO", 80, "dd/mm/yyyy"}, {2, "Tipo Baixa", "CODIGO_TIPO_BAIXA", 70, ""},
        {2, "Empenho", "CODIGO_EMPENHO", 64, ""},   {2, "Liquidação", "DATA_BAIXA", 80, "dd/mm/yyyy"},
        {2, "Borderô", "SEQUENCIAL_BORDERO", 64, ""},
        {3, "No. Ordem Venda", "NUMERO_ORDEM_VENDA", 104, ""},
        {3, "No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", 160, ""},
        {3, "No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", 140, ""},
    };
    // No caption nor date cut short, whatever the clerk's fonts: a column is at least as wide as
    // its caption with the sort arrow beside it, and a date column as a whole date.
    const QFontMetrics titulos = v->horizontalHeader()->fontMetrics();
    const int margemTitulo = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, v->horizontalHeader());
    const int margemCelula = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const int larguraData = v->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + margemCelula + 4;
    for (const TColuna& c : colunas) {
        TcxGridDBColumn col;
        col.Band = c.banda;
        col.Caption = QString::fromUtf8(c.titulo);
        col.FieldName = QString::fromLatin1(c.campo);
        // The largest need wins: with a fixed width of 56, a caption that takes 62 pixels with its
        // arrow and a margin of 8, the column gets 62 + 8 + 4 = 74. A date column then also has to
        // reach larguraData.
        col.Width = qMax(c.largura, titulos.horizontalAdvance(col.Caption + QStringLiteral(" \u25BC")) + margemTitulo + 4);
        if (QLatin1String(c.formato) == QLatin1String("dd/mm/yyyy"))
            col.Width = qMax(col.Width, larguraData);
        col.DisplayFormat = QString::fromLatin1(c.formato);
        // The check field is the mark column: it is drawn as a box and left out of sorting, as its
        // value is set on screen by MarcaLinha and marcaTodos.
        col.CheckBox = col.FieldName == u"check";
        col.Sortable = !col.CheckBox;
        v->AddColumn(col);
    }
    // Read by the code, never shown.
    for (const char* campo : {"DATA_BAIXA", "TIPO_COBRANCA", "QTDE_INCONSISTENCIAS", "QTDE_BOLETOS"}) {
        TcxGridDBColumn col;
        col.Band = 3;
        col.FieldName = QString::fromLatin1(campo);
        col.Caption = col.FieldName;
        col.Visible = false;
        v->AddColumn(col);
    }
    colunaGerado_ = v->ColumnByFieldName(QStringLiteral("GERADO"));
    v->CellButtonHint = QStringLiteral("Visualizar as inconsistências");
    v->OnRowTextColor = [this](int row) { return CorLinha(row); };
    // The button is offered in the GERADO cell alone, and there only for a row that reads "Não"
    // and has at least one inconsistency: "Não" with 2 gets it, "Não" with 0 or another text does
    // not. Values are read by row number, so the current record need not be moved.
    v->OnCellButton = [this](int row, int column) {
        if (column != colunaGerado_ || !Q_Titulo_Receber->Active())
            return false;
        const TField* qtde = Q_Titulo_Receber->FindField(QStringLiteral("QTDE_INCONSISTENCIAS"));
        const TField* gerado = Q_Titulo_Receber->FindField(QStringLiteral("GERADO"));
        return qtde && gerado && Q_Titulo_Receber->RowValue(row, gerado->Index()).toString() == u"Não"
               && Q_Titulo_Receber->RowValue(row, qtde->Index()).toInt() > 0;
    };
    v->OnCheckClick = [this](int row, int) { MarcaLinha(row); };
    v->SetDataSet(Q_Titulo_Receber);
}

// The order matters: the old ordering is cleared and the dates are set before B_PesquisaClick,
// because the open reads them. The button states come after the base's FormShow so that they have
// the last word, and the menu actions copy them afterwards.
void TF_Titulo_Receber_Novo::FormShow()
{
    vSelecao = false;
    OrdenacaoCxGrid.clear();
    ComboBox1->setCurrentIndex(0);
    const QDate hoje = DataServidor().date();
    edtDataInicial->setDate(hoje);
    edtDataFinal->setDate(hoje);
    ToggleSwitchFiltros->setChecked(false);
    B_PesquisaClick();
    TF_EntryGrid2::FormShow();
    // New, change and delete are the detail form's: without it they stay off.
    if (!F_Titulo_Receber_Novo_Detalhe)
        for (QToolButton* b : {B_Novo, B_Altera, B_Exclui})
            b->setEnabled(false);
    else
        B_Altera->setEnabled(true);  // a user without the change right still views the title
    b_Boleto->setEnabled(F_Titulo_Receber_Novo_Detalhe != nullptr);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    ComboBox2->setCurrentIndex(0);
    CALCULO_FATURAMENTO = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    view_TituloReceber->SetColumnCaption(view_TituloReceber->ColumnByFieldName(QStringLiteral("CODIGO_EMPENHO")), QStringLiteral("Empenho"));
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Clearing the value stops text typed for the previous field from being searched in the new one.
// The operators are then replaced by those of the chosen field, with the first selected; the
// period field also swaps the text edit for two dates set to the server's today.
void TF_Titulo_Receber_Novo::ComboBox1Change()
{
    const int campo = ComboBox1->currentIndex();
    Word_Search->clear();
    Word_Search->show();
    pnlPeriodo->hide();
    ComboBox2->clear();
    ComboBox2->addItems(P::Operadores(campo));
    if (campo == P::kCampoPeriodo) {
        const QDate hoje = DataServidor().date();
        edtDataInicial->setDate(hoje);
        edtDataFinal->setDate(hoje);
        Word_Search->hide();
        pnlPeriodo->show();
    }
    ComboBox2->setCurrentIndex(0);
}

// Rewrites the value for the kCampoBoletoGerado field alone; text for other fields stays as typed.
// B_PesquisaClick calls it too.
void TF_Titulo_Receber_Novo::Word_SearchExit()
{
    if (ComboBox1->currentIndex() == P::kCampoBoletoGerado)
        Word_Search->setText(P::NormalizaBoletoGerado(Word_Search->text()));
}

// Boxes are numbered 1 to 3 in the order Abertos, Liquidados, Vencidos. CaixaQueVolta gets the
// clicked number with the three states after the click and answers which box to check again, 1 or
// 2; another answer changes nothing. The list is not searched again here: the new states count
// from the next B_PesquisaClick.
void TF_Titulo_Receber_Novo::CliqueCheck(QCheckBox* Sender)
{
    const int caixa = Sender == CheckBox1 ? 1 : Sender == CheckBox2 ? 2 : 3;
    const int volta = P::CaixaQueVolta(caixa, CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked());
    if (volta == 1)
        CheckBox1->setChecked(true);
    else if (volta == 2)
        CheckBox2->setChecked(true);
}

// Gives 0 for <Todas>, and also for an empty combo, since an invalid QVariant converts to 0.
double TF_Titulo_Receber_Novo::EmpresaSelecionada() const { return DBLookupComboBox1->currentData().toDouble(); }

// Starts a new search by setting the parameters; the open event then rebuilds the text and reads
// these values back. Field, operator and typed value are not passed here, as that event takes them
// from the controls.
void TF_Titulo_Receber_Novo::B_PesquisaClick()
{
    // F9 searches with the focus still in the edit, before editingFinished has fired, so the value
    // is normalised here first.
    if (!Word_Search->text().trimmed().isEmpty())
        Word_SearchExit();
    vSelecao = false;
    TCursorEsperaLista cursor;
    Q_Titulo_Receber->SetSQLText(sql_anterior);
    Q_Titulo_Receber->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(EmpresaSelecionada());
    // Key 0 means a search by criteria; another value would switch to the single title and leave
    // out the status boxes.
    Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(0);
    Q_Titulo_Receber->ParamByName(QStringLiteral("ABERTO")).SetAsString(CheckBox1->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    Q_Titulo_Receber->ParamByName(QStringLiteral("LIQUIDADO")).SetAsString(CheckBox2->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    Q_Titulo_Receber->ParamByName(QStringLiteral("VENCIDO")).SetAsString(CheckBox3->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    Q_Titulo_Receber->Open();
}

// Turns the design text into the statement to run, in an order that counts: reset the text,
// collect the markers, switch the marked blocks on, put the operators in, bind the values, add the
// ordering. EMPRESA, CHAVE, ABERTO, LIQUIDADO and VENCIDO are read after the reset, so their
// values have to survive a change of text; the same goes for the values bound before the ordering
// is added.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen()
{
    TQuery& q = *Q_Titulo_Receber;
    // Every open starts from the design text: every optional criterion off.
    q.SetSQLText(sql_anterior);
    const QDateTime servidor = DataServidor();
    // CorLinha compares due dates with this same day, so the colours agree with the HOJE bound to
    // the query even if the form stays open past midnight.
    Hoje = servidor.date();
    q.ParamByName(QStringLiteral("HOJE")).SetAsDate(Hoje);
    const QString usuario = UsuarioBanco().trimmed();
    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    QStringList ligar;
    // A user who may not see every title sees those he created (no employee row: the same).
    auto visao = TQuery::Consulta(QStringLiteral("/*PRG #4049*/ SELECT NVL(MAX(VISUALIZAR_TITULO_RECEBER), 0) V FROM KORVU_RH.FUNCIONARIO"
                                             " WHERE TRIM(USERNAME) = :USUARIO"));
    visao->ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    visao->Open();
    // MAX without GROUP BY returns one row even when no employee matches, and NVL makes it 0, so
    // the field can be read without testing for an empty result.
    if (visao->FieldByName(QStringLiteral("V")).AsInteger() == 0)
        ligar << QStringLiteral("CRITERIO-U");
    if (q.ParamByName(QStringLiteral("EMPRESA")).AsFloat() != 0)
        ligar << QStringLiteral("CRITERIO-E");
    QString operadorChave;
    // A key picks one title, so the status boxes are left out, and a settled title is not held
    // back because Abertos alone is checked. The operator is forced to "=", and the combo follows
    // if its entry 3 is "=".
    if (q.ParamByName(QStringLiteral("CHAVE")).AsFloat() != 0) {
        ligar << QStringLiteral("CRITERIO-01");
        operadorChave = QStringLiteral("=");
        if (ComboBox2->count() > 3 && ComboBox2->itemText(3) == u"=")
            ComboBox2->setCurrentIndex(3);
    } else {
        ligar << P::CriteriosStatus(q.ParamByName(QStringLiteral("ABERTO")).AsString() == u"S",
                                    q.ParamByName(QStringLiteral("LIQUIDADO")).AsString() == u"S",
                                    q.ParamByName(QStringLiteral("VENCIDO")).AsString() == u"S");
    }
    const int campo = ComboBox1->currentIndex();
    P::TCriterioCampo criterio;
    const bool comValor = campo != P::kCampoPeriodo && !Word_Search->text().isEmpty();
    if (comValor) {
        const P::TCaixa caixa = RadioMaiuscula->isChecked() ? P::caMaiusculas : RadioMinuscula->isChecked() ? P::caMinusculas : P::caIdentico;
        criterio = P::CriterioCampo(campo, ComboBox2->currentText(), Word_Search->text(), caixa);
        ligar << criterio.Marca;
    }
    if (campo == P::kCampoPeriodo)
        ligar << QStringLiteral("CRITERIO-21");
    // The markers have to remain in the text after this call, as the loop below finds the lines to
    // edit by them.
    AlternaBlocoSQL(q, ligar, true);
    // The chosen operator in the criterion's lines only; values are bound, never spliced.
    QStringList linhas = q.SQL();
    for (QString& linha : linhas) {
        if (!operadorChave.isEmpty() && linha.contains(QStringLiteral("CRITERIO-01")))
            linha.replace(QStringLiteral("=="), operadorChave);
        if (comValor && linha.contains(criterio.Marca))
            linha = P::LinhaDoCriterio(linha, criterio);
    }
    q.SetSQL(linhas);
    if (comValor)
        q.ParamByName(criterio.Parametro).Value = criterio.Valor;
    if (campo == P::kCampoPeriodo) {
        q.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(edtDataInicial->date());
        q.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(edtDataFinal->date());
    }
    // The ordering goes on last, out of reach of the line edits above. An empty OrdenacaoCxGrid is
    // passed on as it is, so TextoComOrdenacao has to cope with no column chosen.
    q.SetSQLText(P::TextoComOrdenacao(q.SQLText(), OrdenacaoCxGrid));
}

// Runs the last search again. The company and the three status values keep what was last set as
// parameters, so a box clicked since then does not count yet, whereas field, operator and text are
// read anew from the controls.
void TF_Titulo_Receber_Novo::reabre()
{
    TCursorEsperaLista cursor;
    Q_Titulo_Receber->Close();
    // Only an opener for one title sets the key; the list's own reopens list by the criteria.
    Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(0);
    Q_Titulo_Receber->Open();
}

void TF_Titulo_Receber_Novo::DBLookupComboBox1Click()
{
    Q_Titulo_Receber->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(EmpresaSelecionada());
    reabre();
}

// Carries the grid's sort into the statement: each sorted column becomes a field name with a
// descending flag, in the grid's order, and the list is read again from the database. VALOR
// descending and then CHAVE ascending give {VALOR, true} and {CHAVE, false}.
void TF_Titulo_Receber_Novo::view_TituloReceberDataControllerSortingChanged()
{
    QList<P::TColunaOrdenada> colunas;
    for (const TcxGridDBTableView::TOrdem& o : view_TituloReceber->Ordenacao())
        colunas << P::TColunaOrdenada{view_TituloReceber->Column(o.Coluna).FieldName, o.Direcao == Qt::DescendingOrder};
    if (colunas.isEmpty())
        return;  // the previous ordering stays
    OrdenacaoCxGrid = P::OrdenacaoDaGrade(colunas);
    reabre();
}

// Gives an invalid colour when either date field is absent. A null due date goes on as a null
// QDate, and the day compared with is the one stored at the last open, not the clock's.
QColor TF_Titulo_Receber_Novo::CorLinha(int row) const
{
    const TField* baixa = Q_Titulo_Receber->FindField(QStringLiteral("DATA_BAIXA"));
    const TField* venc = Q_Titulo_Receber->FindField(QStringLiteral("DATA_VENCIMENTO"));
    if (!baixa || !venc)
        return {};
    const QVariant b = Q_Titulo_Receber->RowValue(row, baixa->Index());
    const QVariant v = Q_Titulo_Receber->RowValue(row, venc->Index());
    return P::CorTitulo(!b.isNull() && b.isValid(), v.isNull() ? QDate() : TField::VariantToDateTime(v).date(), Hoje);
}

// Grid rows count from 0 and records from 1, so row 0 is record 1. The clicked title stays the
// current one afterwards, unlike in marcaTodos. A mark of 1 becomes 0 and anything else becomes 1;
// vSelecao is true just while that write runs.
void TF_Titulo_Receber_Novo::MarcaLinha(int row)
{
    if (!Q_Titulo_Receber->Active() || row < 0 || row >= Q_Titulo_Receber->RecordCount())
        return;
    Q_Titulo_Receber->SetRecNo(row + 1);
    TField& marca = Q_Titulo_Receber->FieldByName(QStringLiteral("check"));
    vSelecao = true;
    marca.SetAsInteger(marca.AsInteger() == 1 ? 0 : 1);
    vSelecao = false;
}

// modo is the value to write, 1 or 0, and a negative one inverts: marks 1, 0, 0 become 0, 1, 1.
// The controls are disabled during the walk so that the grid does not follow each record, and the
// cursor returns to its place before they are enabled again.
void TF_Titulo_Receber_Novo::marcaTodos(int modo)
{
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty())
        return;
    const int atual = Q_Titulo_Receber->RecNo();
    Q_Titulo_Receber->DisableControls();
    for (int r = 0; r < Q_Titulo_Receber->RecordCount(); ++r) {
        Q_Titulo_Receber->SetRecNo(r + 1);
        TField& marca = Q_Titulo_Receber->FieldByName(QStringLiteral("check"));
        vSelecao = true;
        marca.SetAsInteger(modo < 0 ? (marca.AsInteger() == 0 ? 1 : 0) : modo);
    }
    vSelecao = false;
    Q_Titulo_Receber->SetRecNo(atual);
    Q_Titulo_Receber->EnableControls();
    view_TituloReceber->viewport()->update();
}

void TF_Titulo_Receber_Novo::b_SelecionarTodosClick() { marcaTodos(1); }
void TF_Titulo_Receber_Novo::b_DesmarcarTodosClick() { marcaTodos(0); }
void TF_Titulo_Receber_Novo::b_InverterSelecaoClick() { marcaTodos(-1); }

// Runs after opening, scrolling and data changes, so it also has to cope with a closed or empty
// query, which both show as "Nenhum registro". RecNo counts from 1 and needs no correction.
void TF_Titulo_Receber_Novo::atualizaNavegador()
{
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty()) {
        lbl_Navegador->setText(QStringLiteral("Nenhum registro"));
        return;
    }
    lbl_Navegador->setText(QStringLiteral("Registro %1 de %2").arg(Q_Titulo_Receber->RecNo()).arg(Q_Titulo_Receber->RecordCount()));
}

void TF_Titulo_Receber_Novo::InconsistenciaClick() { F_Titulo_Receber_Inconsistencias->ShowModalForm(); }

// Hands the marked titles to the settlement, or the current one when none is marked; with an empty
// list it passes no title. With marks on records 2 and 4 the list holds those two keys, wherever
// the cursor stands. The query is reopened afterwards so that the rows reflect what was settled
// meanwhile.
void TF_Titulo_Receber_Novo::b_LiquidarClick()
{
    QList<qint64> titulos;
    if (Q_Titulo_Receber->Active() && !Q_Titulo_Receber->IsEmpty()) {
        const int atual = Q_Titulo_Receber->RecNo();
        Q_Titulo_Receber->DisableControls();
        for (int r = 1; r <= Q_Titulo_Receber->RecordCount(); ++r) {
            Q_Titulo_Receber->SetRecNo(r);
            if (Q_Titulo_Receber->FieldByName(QStringLiteral("check")).AsInteger() == 1)
                titulos << Q_Titulo_Receber->FieldByName(QStringLiteral("CHAVE")).AsInteger();
        }
        // The cursor has to be back before the fallback below, otherwise it would take the last
        // record instead of the one the user was on.
        Q_Titulo_Receber->SetRecNo(atual);
        Q_Titulo_Receber->EnableControls();
        if (titulos.isEmpty())
            titulos << Q_Titulo_Receber->FieldByName(QStringLiteral("CHAVE")).AsInteger();
    }
    AbreLiquidacaoReceber(true, titulos);
    reabre();
}

// The content is built completely in memory before the file is opened, so a failure while reading
// rows leaves an existing file as it was. Cancelling the dialog ends silently; a blank name or an
// empty list gets a message.
void TF_Titulo_Receber_Novo::b_exportarClick()
{
    OpenDialog1.Title = QStringLiteral("Exportar títulos");
    OpenDialog1.Filter = QStringLiteral("Arquivo CSV|*.csv|Todos|*.*");
    if (!OpenDialog1.Execute())
        return;
    if (OpenDialog1.FileName.trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"), mtError, mbOK);
        return;
    }
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há dados para serem gerados !"), mtInformation, mbOK);
        return;
    }
    const QString nome = P::NomeArquivoCsv(OpenDialog1.FileName);
    const int atual = Q_Titulo_Receber->RecNo();
    Q_Titulo_Receber->DisableControls();
    QByteArray conteudo;
    try {
        conteudo = P::CsvTitulos(*Q_Titulo_Receber);
    } catch (...) {
        Q_Titulo_Receber->SetRecNo(atual);
        Q_Titulo_Receber->EnableControls();
        throw;
    }
    Q_Titulo_Receber->SetRecNo(atual);
    Q_Titulo_Receber->EnableControls();
    // Written whole or not at all.
    QSaveFile arquivo(nome);
    // The tests run from left to right and stop at the first failure; until commit succeeds,
    // QSaveFile leaves the target file alone. A short write counts as a failure too, as write
    // returns the number of bytes taken.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, arquivo.errorString()));
    // The clerk is told where the file went.
    MessageDlg(QStringLiteral("Arquivo gerado: %1").arg(QDir::toNativeSeparators(QFileInfo(nome).absoluteFilePath())), mtInformation, mbOK);
}

// The report works on the list's own query, so it prints the rows the list holds. The flags and
// captions describe the controls as they stand now and are set before Prepara.
std::unique_ptr<TQuickRep> TF_Titulo_Receber_Novo::CriaRelatorio()
{
    auto r = std::make_unique<TppRelatorioTitulosReceber>(Q_Titulo_Receber);
    r->ppCheckAbertos = CheckBox1->isChecked();
    r->ppCheckLiquidados = CheckBox2->isChecked();
    r->ppCheckVencidos = CheckBox3->isChecked();
    r->ppNomeUsuario->Caption = UsuarioBanco().trimmed();
    r->ppLblEmpresa->Caption = DBLookupComboBox1->currentText();
    r->Prepara();
    return r;
}

void TF_Titulo_Receber_Novo::B_PrintClick()
{
    TF_EntryGrid2::B_PrintClick();  // prints nothing: the list registers no grid with the base
    Q_Titulo_Receber->DisableControls();
    try {
        if (!OrdenacaoCxGrid.isEmpty())
            reabre();
        std::unique_ptr<TQuickRep> relatorio = CriaRelatorio();
        // The preview is declared after the report and so is destroyed before it; it gets a bare
        // pointer while relatorio keeps ownership.
        TF_Preview preview(this);
        preview.Execute(relatorio.get());
    } catch (...) {
        Q_Titulo_Receber->EnableControls();
        throw;
    }
    Q_Titulo_Receber->EnableControls();
}

// The detail form is one shared instance, so b_parcela is set on each way in: on for a new title
// here, off in B_AlteraClick. The cast gives null for another class of detail form, and the button
// is then left alone.
void TF_Titulo_Receber_Novo::B_NovoClick()
{
    if (!F_Titulo_Receber_Novo_Detalhe || NO_Insert)
        return;
    if (auto* d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(F_Titulo_Receber_Novo_Detalhe))
        d->b_parcela->setEnabled(true);
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    if (!F_Titulo_Receber_Novo_Detalhe || Q_Titulo_Receber->IsEmpty())
        return;
    // A stored title is split only from the new title it was typed as.
    if (auto* d = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(F_Titulo_Receber_Novo_Detalhe))
        d->b_parcela->setEnabled(false);
    // Without the change right the title still opens, for viewing, which is why FormShow leaves
    // B_Altera enabled.
    if (NO_Update)
        F_Titulo_Receber_Novo_Detalhe->ConsultaRegistro(Q_Titulo_Receber);
    else
        F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    if (!F_Titulo_Receber_Novo_Detalhe || Q_Titulo_Receber->IsEmpty())
        return;
    // The list's own right, whatever the detail form's are: a disabled button is not the check.
    VerificaDireitoExclusao({NO_Insert, NO_Update, NO_Delete});
    F_Titulo_Receber_Novo_Detalhe->ExcluiRegistro(Q_Titulo_Receber);
}

// The row's key is drawn from the sequence inside the insert itself, so callers give just the
// title and the text, and each call adds one more reason for that title.
void TF_Titulo_Receber_Novo::InsereInconsistencia(double titulo, const QString& mensagem)
{
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4049*/ INSERT INTO KORVU_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA,"
                                         " SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (KORVU_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL,"
                                         " :TITULO, :MENSAGEM)"));
    q->ParamByName(QStringLiteral("TITULO")).SetAsFloat(titulo);
    q->ParamByName(QStringLiteral("MENSAGEM")).SetAsString(mensagem);
    q->ExecSQL();
}

void TF_Titulo_Receber_Novo::FormKeyPress(QObject* Sender, QChar& Key)
{
    // Enter in the search value runs the search, as F9 and the button do.
    if (Key == QChar(u'\r') && focusWidget() == Word_Search) {
        Key = QChar();
        GuardedCall([this] { B_PesquisaClick(); });
        return;
    }
    // Enter inside the grid moves to the next column (from the last back to the first).
    if (Key == QChar(u'\r') && view_TituloReceber->hasFocus()) {
        const QModelIndex atual = view_TituloReceber->currentIndex();
        const int colunas = view_TituloReceber->ColumnCount();
        if (atual.isValid() && colunas > 0) {
            // Walks to the next visible column and wraps by the remainder: with 5 columns and
            // column 3 hidden, 2 goes to 4 and 4 goes to 0. The test against the starting column
            // ends the loop when no other column is visible.
            int proxima = atual.column();
            do
                proxima = (proxima + 1) % colunas;
            while (view_TituloReceber->isColumnHidden(proxima) && proxima != atual.column());
            view_TituloReceber->setCurrentIndex(view_TituloReceber->DataModel()->index(atual.row(), proxima));
        }
        Key = QChar();
        return;
    }
    TF_EntryGrid2::FormKeyPress(Sender, Key);
}

// F9 works from whichever child has the focus, as long as that child lets the key pass up to the
// form. GuardedCall does here what Guarded does for the connected buttons; other keys go to the
// base.
void TF_Titulo_Receber_Novo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F9) {
        GuardedCall([this] { B_PesquisaClick(); });
        event->accept();
        return;
    }
    TF_EntryGrid2::keyPressEvent(event);
}
