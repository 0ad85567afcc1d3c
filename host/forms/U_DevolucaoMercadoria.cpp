/*
 * Runs the goods-return screen, from choosing an order to handing the return to the module's
 * wizard. Choosing a company opens its orders; the current order's items are copied into the work
 * table TEMP_ITEM_PEDIDO and its open receivables are listed, and the clerk then deletes from that
 * copy what is not coming back. B_AssistenteClick has PreparaDevolucao check the input and fill
 * the shared devolucao record, then passes the screen itself to the module. AssistenteFechado
 * reads the outcome from the same record and unlocks the button. Slots that touch data run inside
 * GuardedCall.
 */
#include "host/forms/U_DevolucaoMercadoria.h"

#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The open receivables of an order, as the wizard copies them into the instruction form.
const char* kSqlInstrucaoTitulo =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\","
    " E.CODIGO_ESPECIE \"Especie\", C.RAZAO_SOCIAL \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\","
    " T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\","
    " T.ABATIMENTO, T.NUMERO_TITULO_BANCO, KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO"
    " FROM KORVU_FIN.TITULO_RECEBER T"
    " JOIN KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
    " JOIN KORVU_VEN.PEDIDO P ON P.NUMERO_PEDIDO = R.NUMERO_PEDIDO"
    " LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    " LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    " WHERE T.DATA_BAIXA IS NULL AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
    " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER";

// Builds a grid tied to its dataset in both directions: selecting a row moves the dataset, and
// moving the dataset selects the row. Each side first compares positions and does nothing when
// they already agree, which keeps the two signals from calling each other without end.
QTableView* gradeDevolucaoTela(QWidget* pai, const char* nome, TDataSetModel* modelo, TDataSet* dados)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    // Has to come before the connection below, because setModel gives the view a new selection
    // model and a connection to the earlier one would be lost.
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, g, [dados](const QModelIndex& atual) {
        // Grid rows count from 0 and records from 1, so row 4 is record 5. A dataset that is
        // closed, as it is between Close and Open, is left alone.
        if (atual.isValid() && dados->Active() && dados->RecNo() != atual.row() + 1)
            GuardedCall([&] { dados->SetRecNo(atual.row() + 1); });
    });
    // The grid is the context object, so the connection ends with it and a dataset that lives
    // longer does not call into a deleted view.
    QObject::connect(dados, &TDataSet::CurrentChanged, g, [g](int linha) {
        if (linha >= 0 && g->currentIndex().row() != linha)
            g->selectRow(linha);
    });
    return g;
}

QToolButton* botaoDevolucaoTela(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(90);
    return b;
}

QLineEdit* campoDevolucaoTela(QWidget* pai, const char* nome, int largura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

// A column of the screen's parameters, 0 when the company's row or the column is missing.
int parametroDevolucaoTela(const TQuery& q, const char* coluna)
{
    // FindField gives null for an unknown column, so a parameter table without that column is read
    // as 0 and raises no error.
    const TField* f = q.Active() && !q.IsEmpty() ? q.FindField(QString::fromLatin1(coluna)) : nullptr;
    return f ? f->AsInteger() : 0;
}

}  // namespace

// Only builds the screen: the queries get their SQL, columns and formats here but stay closed.
// AbreTela opens them and has to be called before the screen shows data.
TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(QWidget* parent, const QString& databaseName) : QDialog(parent), databaseName_(databaseName)
{
    setObjectName(QStringLiteral("F_DevolucaoMercadoria"));
    setWindowTitle(QStringLiteral("Devolução de Produtos"));
    // The dialog owns each query, so they are freed with it.
    const auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new TQuery(this);
        q->setObjectName(QString::fromLatin1(nome));
        q->DatabaseName = databaseName_;
        q->SetSQLText(sql);
        return q;
    };
    Q_Empresa = consulta("Q_Empresa", QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVU_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
    // Orders without items are left out, as nothing could be returned from them. An order billed
    // on several notes shows the one with the highest key, and an order with no note gets null.
    Q_Pedidos = consulta("Q_Pedidos", QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, P.DATA_EMISSAO, C.RAZAO_SOCIAL, P.CODIGO_CLIENTE,"
        " (SELECT MAX(R.SEQUENCIAL_NOTA_SAIDA) FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        "   WHERE R.NUMERO_PEDIDO = P.NUMERO_PEDIDO) SEQUENCIAL_NOTA_SAIDA"
        " FROM KORVU_VEN.PEDIDO P JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA"
        "   AND EXISTS (SELECT 1 FROM KORVU_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"
        " ORDER BY P.SEQUENCIAL_PEDIDO"));
    // Unit codes U and P are shown as UN and KG, and another code is shown as it stands. Each line
    // is rounded by itself: 3.333 at 2.50 is 8.3325 and becomes 8.33, so the total that
    // atualizaValor adds up agrees with the lines on the screen.
    Q_WorkItemPedido = consulta("Q_WorkItemPedido", QStringLiteral(
        "SELECT W.*, PR.CODIGO_PRODUTO, PR.DESCRICAO, DECODE(W.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', W.TIPO_UNIDADE_MEDIDA) UNIDADE,"
        " ROUND(W.QUANTIDADE * W.VALOR_UNITARIO, 2) VALOR_TOTAL"
        " FROM KORVU_VEN.TEMP_ITEM_PEDIDO W JOIN KORVU_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = W.SEQUENCIAL_PRODUTO"
        " ORDER BY W.SEQUENCIAL_TEMP_ITEM_PEDIDO"));
    // PreparaDevolucao passes this same text to the wizard, so a change to its columns or aliases
    // reaches both the grid and the module.
    Q_InstrucaoTitulo = consulta("Q_InstrucaoTitulo", QString::fromLatin1(kSqlInstrucaoTitulo));
    Q_Parametros = consulta("Q_Parametros", QStringLiteral("SELECT * FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));

    // Sets the captions and returns the field names in the same order, so that one list decides
    // both the labels and the column order. Captions are read as UTF-8 for their accents; the
    // field names are plain ASCII.
    const auto rotulos = [](TQuery* q, const QList<std::pair<const char*, const char*>>& colunas) {
        QStringList nomes;
        for (const auto& [campo, titulo] : colunas) {
            q->DefineField(QString::fromLatin1(campo)).DisplayLabel = QString::fromUtf8(titulo);
            nomes << QString::fromLatin1(campo);
        }
        return nomes;
    };
    modeloPedidos_ = new TDataSetModel(Q_Pedidos, this);
    modeloPedidos_->SetColumns(rotulos(Q_Pedidos, {{"SEQUENCIAL_PEDIDO", "Pedido"}, {"DATA_EMISSAO", "Emissão"}, {"RAZAO_SOCIAL", "Cliente"}}));
    Q_Pedidos->DefineField(QStringLiteral("DATA_EMISSAO"), ftDate).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    modeloItens_ = new TDataSetModel(Q_WorkItemPedido, this);
    modeloItens_->SetColumns(rotulos(Q_WorkItemPedido, {{"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Produto"}, {"QUANTIDADE", "Quantidade"},
                                                        {"QUANTIDADE_CAIXAS", "Caixas"}, {"UNIDADE", "Und"},
                                                        {"VALOR_UNITARIO", "Unitário"}, {"VALOR_TOTAL", "Total"}}));
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_CAIXAS"})
        Q_WorkItemPedido->DefineField(QString::fromLatin1(c), ftFloat).DisplayFormat = QStringLiteral("#,##0.00");
    for (const char* c : {"VALOR_UNITARIO", "VALOR_TOTAL"})
        Q_WorkItemPedido->DefineField(QString::fromLatin1(c), ftCurrency).DisplayFormat = QStringLiteral("#,##0.00");
    modeloTitulos_ = new TDataSetModel(Q_InstrucaoTitulo, this);
    // These names are the aliases of the query and are written exactly as there. Only VALOR_ABERTO
    // is given a label of its own, below.
    modeloTitulos_->SetColumns({QStringLiteral("Chave"), QStringLiteral("Numero"), QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                                QStringLiteral("VALOR_ABERTO")});
    Q_InstrucaoTitulo->DefineField(QStringLiteral("Vencimento"), ftDate).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    Q_InstrucaoTitulo->DefineField(QStringLiteral("Valor"), ftCurrency).DisplayFormat = QStringLiteral("#,##0.00");
    TField& aberto = Q_InstrucaoTitulo->DefineField(QStringLiteral("VALOR_ABERTO"), ftCurrency);
    aberto.DisplayFormat = QStringLiteral("#,##0.00");
    aberto.DisplayLabel = QStringLiteral("Em aberto");

    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(280);
    GradePedidos = gradeDevolucaoTela(this, "GradePedidos", modeloPedidos_, Q_Pedidos);
    GradeItens = gradeDevolucaoTela(this, "GradeItens", modeloItens_, Q_WorkItemPedido);
    GradeTitulos = gradeDevolucaoTela(this, "GradeTitulos", modeloTitulos_, Q_InstrucaoTitulo);
    GradePedidos->setMaximumHeight(130);
    GradeItens->setMinimumWidth(520);
    GradeTitulos->setMaximumHeight(110);

    DuvuviRadioGroup1 = new QGroupBox(QStringLiteral("Tipo de Devolução"), this);
    DuvuviRadioGroup1->setObjectName(QStringLiteral("DuvuviRadioGroup1"));
    GrupoTipo = new QButtonGroup(this);
    auto* gt = new QGridLayout(DuvuviRadioGroup1);
    const QStringList tipos = {QStringLiteral("Devolução"),
                               QStringLiteral("Refaturamento"),
                               QStringLiteral("Instruções"),
                               QStringLiteral("Bonificação"),
                               QStringLiteral("Retorno de Bonificação"),
                               QStringLiteral("Devolução Rejeitada"),
                               QStringLiteral("Classificação"),
                               QStringLiteral("Devolução com Título a Pagar"),
                               QStringLiteral("Devolução com Abatimento Outra Venda")};
    // The position in the list is the button's id, and PreparaDevolucao passes it on as
    // TipoDevolucao: "Instruções" is 2. Inserting or reordering entries would change the number
    // the module receives.
    for (int i = 0; i < tipos.size(); ++i) {
        auto* r = new QRadioButton(tipos[i], DuvuviRadioGroup1);
        r->setObjectName(QStringLiteral("RadioTipo%1").arg(i));
        GrupoTipo->addButton(r, i);
        // Fills columns of five: button 6 goes to row 1 of the second column.
        gt->addWidget(r, i % 5, i / 5);
    }
    // With one button checked from the start in an exclusive group, checkedId gives 0 to 8 and not
    // the -1 of an empty choice.
    GrupoTipo->button(0)->setChecked(true);
    DuvuviRadioGroup2 = new QGroupBox(QStringLiteral("Devolução"), this);
    DuvuviRadioGroup2->setObjectName(QStringLiteral("DuvuviRadioGroup2"));
    GrupoExtensao = new QButtonGroup(this);
    auto* ge = new QVBoxLayout(DuvuviRadioGroup2);
    // The ids are 0 for partial and 1 for full, and become Extensao in the devolucao record.
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(i == 0 ? QStringLiteral("Parcial") : QStringLiteral("Integral"), DuvuviRadioGroup2);
        r->setObjectName(QStringLiteral("RadioExtensao%1").arg(i));
        GrupoExtensao->addButton(r, i);
        ge->addWidget(r);
    }
    GrupoExtensao->button(0)->setChecked(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Quebra de Peso"), DuvuviRadioGroup2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ge->addWidget(CheckBox1);
    ge->addStretch();

    EditFornecedor = campoDevolucaoTela(this, "EditFornecedor", 90);
    EditTransportadora = campoDevolucaoTela(this, "EditTransportadora", 90);
    EditPlaca = campoDevolucaoTela(this, "EditPlaca", 90);
    EditLacre = campoDevolucaoTela(this, "EditLacre", 120);
    LabelValorDevolucao = new QLabel(this);
    LabelValorDevolucao->setObjectName(QStringLiteral("LabelValorDevolucao"));
    LabelValorDevolucao->setMinimumWidth(100);
    LabelValorDevolucao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelValorDevolucao->setFrameShape(QFrame::StyledPanel);
    LabelSituacao = new QLabel(this);
    LabelSituacao->setObjectName(QStringLiteral("LabelSituacao"));
    B_RemoveItem = botaoDevolucaoTela(this, "B_RemoveItem", QStringLiteral("&Remove Item"));
    B_Assistente = botaoDevolucaoTela(this, "B_Assistente", QStringLiteral("&Assistente"));
    B_Sair = botaoDevolucaoTela(this, "B_Sair", QStringLiteral("&Sair"));

    auto* raiz = new QVBoxLayout(this);
    auto* linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->addWidget(new QLabel(QStringLiteral("Empresa"), this));
    linhaEmpresa->addWidget(DBLookupComboBox1);
    linhaEmpresa->addStretch();
    raiz->addLayout(linhaEmpresa);
    raiz->addWidget(new QLabel(QStringLiteral("Pedido devolvido"), this));
    raiz->addWidget(GradePedidos);
    auto* meio = new QHBoxLayout;
    auto* itens = new QVBoxLayout;
    itens->addWidget(new QLabel(QStringLiteral("Itens devolvidos"), this));
    itens->addWidget(GradeItens, 1);
    auto* valor = new QHBoxLayout;
    valor->addWidget(B_RemoveItem);
    valor->addStretch();
    valor->addWidget(new QLabel(QStringLiteral("Valor da devolução"), this));
    valor->addWidget(LabelValorDevolucao);
    itens->addLayout(valor);
    meio->addLayout(itens, 1);
    auto* opcoes = new QVBoxLayout;
    opcoes->addWidget(DuvuviRadioGroup1);
    opcoes->addWidget(DuvuviRadioGroup2);
    meio->addLayout(opcoes);
    raiz->addLayout(meio, 1);
    raiz->addWidget(new QLabel(QStringLiteral("Títulos em aberto do pedido"), this));
    raiz->addWidget(GradeTitulos);
    auto* dados = new QHBoxLayout;
    for (const auto& [texto, campo] : {std::pair{QStringLiteral("Fornecedor"), EditFornecedor},
                                       std::pair{QStringLiteral("Transportadora"), EditTransportadora},
                                       std::pair{QStringLiteral("Placa"), EditPlaca}, std::pair{QStringLiteral("Lacre"), EditLacre}}) {
        dados->addWidget(new QLabel(texto, this));
        dados->addWidget(campo);
    }
    dados->addStretch();
    raiz->addLayout(dados);
    auto* barra = new QHBoxLayout;
    barra->addWidget(LabelSituacao, 1);
    barra->addWidget(B_Assistente);
    barra->addWidget(B_Sair);
    raiz->addLayout(barra);

    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { GuardedCall([this] { abrePedidos(); }); });
    // Double-clicking the order that is already current changes no row, so this connection is what
    // lets the clerk copy its items afresh after removing some.
    connect(GradePedidos, &QTableView::doubleClicked, this, [this](const QModelIndex&) { GuardedCall([this] { SelecionaPedido(); }); });
    // Covers the other ways to reach an order, by mouse, by keyboard or by code, since each of
    // them moves the dataset.
    connect(Q_Pedidos, &TDataSet::CurrentChanged, this, [this](int) { GuardedCall([this] { SelecionaPedido(); }); });
    connect(B_RemoveItem, &QToolButton::clicked, this, [this] { GuardedCall([this] { RemoveItem(); }); });
    connect(B_Assistente, &QToolButton::clicked, this, [this] { GuardedCall([this] { B_AssistenteClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::reject);
    resize(980, 700);
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria()
{
    // A wizard still open goes first: its return refers to this screen's members.
    for (QDialog* d : findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly))
        delete d;
}

// Reads the code stored with the entry, not its position in the list; with no company listed the
// result is 0.
double TF_DevolucaoMercadoria::EmpresaSelecionada() const { return DBLookupComboBox1->currentData().toDouble(); }

void TF_DevolucaoMercadoria::AbreTela()
{
    Q_Empresa->Close();
    Q_Empresa->Open();
    // Clearing, filling and selecting would each make the combo box report a change and reopen the
    // orders half way through. The signals stay blocked to the end of the method, which is why
    // abrePedidos is called explicitly there.
    const QSignalBlocker bloqueio(DBLookupComboBox1);
    DBLookupComboBox1->clear();
    // The code is padded to two digits for display, so company 3 reads "(03)" before its name,
    // while the entry's data keeps the plain number.
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        DBLookupComboBox1->addItem(QStringLiteral("(%1) %2")
                                       .arg(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger(), 2, 10, QLatin1Char('0'))
                                       .arg(Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString()),
                                   Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
    DBLookupComboBox1->setCurrentIndex(0);
    abrePedidos();
}

void TF_DevolucaoMercadoria::abrePedidos()
{
    // The parameter is read when the query opens, so the query is closed first and opened again
    // for the new company.
    Q_Pedidos->Close();
    Q_Pedidos->ParamByName(QStringLiteral("EMPRESA")).Value = EmpresaSelecionada();
    Q_Pedidos->Open();
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("EMPRESA")).Value = EmpresaSelecionada();
    Q_Parametros->Open();
    // Called directly as well, so that a company without orders clears the items and titles of the
    // previous one. If opening the orders has already triggered it, the second run ends with the
    // same items, because it starts by emptying the work table.
    SelecionaPedido();
}

void TF_DevolucaoMercadoria::SelecionaPedido()
{
    // The returned items are this screen's own list: a new order starts it again. A returned
    // item's quantity is its weight; an item sold by the box keeps its count of boxes beside it.
    TQuery limpa;
    limpa.DatabaseName = databaseName_;
    // There is no WHERE: the work table is emptied whole, whichever order had filled it.
    limpa.SetSQLText(QStringLiteral("DELETE FROM KORVU_VEN.TEMP_ITEM_PEDIDO"));
    limpa.ExecSQL();
    // Stays null when the company has no orders. The copy is then skipped, and the titles query
    // compares with null and finds no row, so both lower grids end up empty.
    const QVariant pedido = Q_Pedidos->IsEmpty() ? QVariant() : Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value();
    if (!pedido.isNull()) {
        TQuery copia;
        copia.DatabaseName = databaseName_;
        // An item sold by the box, 10 boxes of a product with a gross weight of 12.5, is stored as
        // quantity 125 with 10 boxes beside it; 80 sold by weight stays 80 with 0 boxes. A product
        // without a weight counts as 0. The discount is written as 0 and not taken from the order.
        copia.SetSQLText(QStringLiteral(
            "INSERT INTO KORVU_VEN.TEMP_ITEM_PEDIDO (SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_CAIXAS, DESCONTO, TIPO_UNIDADE_MEDIDA,"
            " VALOR_UNITARIO, VALOR_UNITARIO_TABELA, UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO)"
            " SELECT I.SEQUENCIAL_PRODUTO, DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE * NVL(P.PESO_BRUTO, 0), I.QUANTIDADE),"
            " DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, 0), 0, I.TIPO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA,"
            " I.UNIDADE_MEDIDA_FATURAMENTO, I.QUANTIDADE_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO"
            " FROM KORVU_VEN.ITEM_PEDIDO I JOIN KORVU_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
            " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
        copia.ParamByName(QStringLiteral("PEDIDO")).Value = pedido;
        copia.ExecSQL();
    }
    // The rows were changed by separate queries, so the dataset has to be reopened to show them.
    Q_WorkItemPedido->Close();
    Q_WorkItemPedido->Open();
    Q_InstrucaoTitulo->Close();
    Q_InstrucaoTitulo->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value = pedido;
    Q_InstrucaoTitulo->Open();
    atualizaValor();
    // Done after the data is loaded, as the widths are taken from the contents.
    for (QTableView* g : {GradePedidos, GradeItens, GradeTitulos})
        g->resizeColumnsToContents();
}

// Deletes the current item from the work table only; the order's own items stay as they are. The
// wizard can call this as well, through the function stored in devolucao, so it has to work
// without the button.
void TF_DevolucaoMercadoria::RemoveItem()
{
    if (!Q_WorkItemPedido->Active() || Q_WorkItemPedido->IsEmpty())
        return;
    const int linha = Q_WorkItemPedido->RecNo();
    TQuery remove;
    remove.DatabaseName = databaseName_;
    remove.SetSQLText(QStringLiteral("DELETE FROM KORVU_VEN.TEMP_ITEM_PEDIDO WHERE SEQUENCIAL_TEMP_ITEM_PEDIDO = :CHAVE"));
    remove.ParamByName(QStringLiteral("CHAVE")).Value = Q_WorkItemPedido->FieldByName(QStringLiteral("SEQUENCIAL_TEMP_ITEM_PEDIDO")).Value();
    remove.ExecSQL();
    Q_WorkItemPedido->Close();
    Q_WorkItemPedido->Open();
    if (!Q_WorkItemPedido->IsEmpty())
        Q_WorkItemPedido->SetRecNo(qMin(linha, Q_WorkItemPedido->RecordCount()));
    atualizaValor();
}

// Adds up the returned items and stores the sum twice, in the devolucao record for the module and
// in the label for the clerk. It needs calling after each change to the work table, or both keep
// the old value.
void TF_DevolucaoMercadoria::atualizaValor()
{
    Currency total;
    if (Q_WorkItemPedido->Active())
        for (Q_WorkItemPedido->First(); !Q_WorkItemPedido->Eof(); Q_WorkItemPedido->Next())
            total = total + Q_WorkItemPedido->FieldByName(QStringLiteral("VALOR_TOTAL")).AsCurrency();
    // The loop ends past the last row; going back to the first gives the dataset a current row
    // again.
    if (Q_WorkItemPedido->Active() && !Q_WorkItemPedido->IsEmpty())
        Q_WorkItemPedido->First();
    devolucao.valor_devolucao = total;
    LabelValorDevolucao->setText(total.ToBR(2));
}

// Checks the screen and fills the devolucao record for the wizard. The checks come before the
// first write, so a refusal, which has already shown its message, leaves the record as it was.
bool TF_DevolucaoMercadoria::PreparaDevolucao()
{
    if (Q_Pedidos->IsEmpty()) {
        MessageDlg(QStringLiteral("Escolha o pedido devolvido."), mtWarning, mbOK);
        return false;
    }
    // Happens when the clerk has removed the last item; a double click on the order copies them
    // again, as the message suggests.
    if (Q_WorkItemPedido->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há itens devolvidos: escolha o pedido outra vez."), mtWarning, mbOK);
        return false;
    }
    bool ok = true;
    const QString fornecedor = EditFornecedor->text().trimmed();
    const double codigoFornecedor = fornecedor.isEmpty() ? 0 : fornecedor.toDouble(&ok);
    if (!ok || codigoFornecedor < 0) {
        MessageDlg(QStringLiteral("Código de fornecedor inválido: \"%1\".").arg(fornecedor), mtWarning, mbOK);
        EditFornecedor->setFocus();
        return false;
    }
    const QString transportadora = EditTransportadora->text().trimmed();
    // ok is sure to be true again at this point, since the check above returned otherwise, so a
    // blank carrier passes as 0.
    const double codigoTransportadora = transportadora.isEmpty() ? 0 : transportadora.toDouble(&ok);
    if (!ok || codigoTransportadora < 0) {
        MessageDlg(QStringLiteral("Código de transportadora inválido: \"%1\".").arg(transportadora), mtWarning, mbOK);
        EditTransportadora->setFocus();
        return false;
    }
    TDevolucaoProcessada& d = devolucao;
    d.TipoDevolucao = GrupoTipo->checkedId();
    d.Extensao = GrupoExtensao->checkedId();
    d.QuebraPeso = CheckBox1->isChecked();
    d.CodigoEmpresa = EmpresaSelecionada();
    d.SQLInstrucaoTitulo = QString::fromLatin1(kSqlInstrucaoTitulo);
    // A pointer to the live dataset, not a copy: the wizard and this screen share its rows and its
    // current position.
    d.Q_WorkItemPedido = Q_WorkItemPedido;
    // The function holds a pointer to this screen and must not be called once the screen is gone,
    // which is one reason the destructor deletes an open wizard first.
    d.RemoveItem = [this] { RemoveItem(); };
    d.codigo_instrucao_parcial = parametroDevolucaoTela(*Q_Parametros, "CODIGO_INSTRUCAO_PARCIAL");
    d.codigo_instrucao_integral = parametroDevolucaoTela(*Q_Parametros, "CODIGO_INSTRUCAO_INTEGRAL");
    d.codigo_bonificacao = parametroDevolucaoTela(*Q_Parametros, "CODIGO_BONIFICACAO");
    d.classificacao_sem_envio = parametroDevolucaoTela(*Q_Parametros, "CLASSIFICACAO_SEM_ENVIO");
    d.devolucao_outra_venda_s_envio = parametroDevolucaoTela(*Q_Parametros, "DEVOLUCAO_OUTRA_VENDA_S_ENVIO");
    d.pedido_devolvido = Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsFloat();
    d.nota_saida_devolvida = Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsFloat();
    d.pedido_agrupado = 0;
    d.codigo_cliente_devolucao = Q_Pedidos->FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat();
    d.fornecedor_devolucao = codigoFornecedor;
    // Refreshes valor_devolucao in the same record, so it has to run before TotalGeral is taken
    // from it.
    atualizaValor();
    // The totals the instruction form proposes its complement from, and the commission
    // composition of the returned order's agent.
    Currency desconto;
    // SelecionaPedido writes each discount as 0, so this sum is above 0 only if the work rows were
    // changed afterwards.
    for (Q_WorkItemPedido->First(); !Q_WorkItemPedido->Eof(); Q_WorkItemPedido->Next())
        desconto = desconto + Q_WorkItemPedido->FieldByName(QStringLiteral("DESCONTO")).AsCurrency();
    Q_WorkItemPedido->First();
    d.TotalGeral = d.valor_devolucao.ToDouble();
    d.TotalDesconto = desconto.ToDouble();
    d.TotalDesconto2 = 0;
    d.TotalValorIcmsSt = 0;
    d.DescontoSobrepreco = 0;
    TQuery composicao;
    composicao.DatabaseName = databaseName_;
    // Goes from the order to its agent and from there to the agent's commission type. These are
    // inner joins, so an order lacking either gives no row, and the composition is then left
    // empty.
    composicao.SetSQLText(QStringLiteral("SELECT TC.COMPOSICAO FROM KORVU_VEN.PEDIDO P"
                                         " JOIN KORVU_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
                                         " JOIN KORVU_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO"
                                         " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO"));
    composicao.ParamByName(QStringLiteral("PEDIDO")).Value = Q_Pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value();
    composicao.Open();
    d.Composicao = composicao.IsEmpty() ? QString() : composicao.FieldByName(QStringLiteral("COMPOSICAO")).AsString();
    d.sequencial_transportadora = codigoTransportadora;
    d.placa_veiculo = EditPlaca->text().trimmed();
    d.numero_lacre = EditLacre->text().trimmed();
    // Clears what an earlier run left here, because AssistenteFechado chooses its message from
    // these two fields and would otherwise report the previous return.
    d.id_devolucao_pedido = 0;
    d.assistente_concluido = false;
    // The receivable that is current in the titles grid when the wizard starts, or 0 when the
    // order has none open.
    titulo_receber = Q_InstrucaoTitulo->IsEmpty() ? 0 : Q_InstrucaoTitulo->FieldByName(QStringLiteral("Chave")).AsFloat();
    return true;
}

void TF_DevolucaoMercadoria::B_AssistenteClick()
{
    if (!PreparaDevolucao())
        return;
    using TExportacaoTela = void (*)(void*, quintptr);
    // A resolver that was not set and an export that does not exist both end as null, and so in
    // the same exception. This is settled before the button is locked, so it needs no undoing.
    const auto fn = ResolveExport ? reinterpret_cast<TExportacaoTela>(ResolveExport(QStringLiteral("korvu_devolucao_mercadoria"))) : nullptr;
    if (!fn)
        throw Exception(QStringLiteral("O módulo não tem a rotina \"korvu_devolucao_mercadoria\"!"));
    // Locked so that a second wizard cannot start on the same record. A normal return from the
    // call leaves it locked; AssistenteFechado unlocks it.
    B_Assistente->setEnabled(false);
    LabelSituacao->setText(QStringLiteral("Assistente em andamento..."));
    try {
        // The cast to the base matters: with several base classes its address can differ from
        // this, and a void pointer carries no type to correct it. The module has to cast back to
        // exactly TTelaDevolucaoMercadoria.
        fn(static_cast<TTelaDevolucaoMercadoria*>(this), 0);
    } catch (...) {
        // When the call throws, the button and the text are restored here without waiting for
        // AssistenteFechado; the exception then goes on to the GuardedCall around the click.
        B_Assistente->setEnabled(true);
        LabelSituacao->clear();
        throw;
    }
}

void TF_DevolucaoMercadoria::AssistenteFechado()
{
    B_Assistente->setEnabled(true);
    // The id is held as a double, and the fixed format prints it in full: 1234567 stays "1234567",
    // where the default format would shorten it to "1.23457e+06".
    if (devolucao.assistente_concluido)
        LabelSituacao->setText(QStringLiteral("Devolução %1 concluída.").arg(QString::number(devolucao.id_devolucao_pedido, 'f', 0)));
    else
        LabelSituacao->setText(QStringLiteral("Assistente cancelado: nada foi gravado."));
    // The wizard may have removed items while it was open, so the list and the total are read
    // again from the work table.
    Q_WorkItemPedido->Close();
    Q_WorkItemPedido->Open();
    atualizaValor();
}
