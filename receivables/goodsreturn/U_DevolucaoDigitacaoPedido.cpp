/*
 * Runs the entry form for an order typed in the course of a goods return: the header fields edit
 * the return's order record and the grid edits that order's items. The constructor builds the
 * widgets and wires the handlers; FormShow attaches them to the record held by the context, so
 * campo() and define() need FormShow to have run. Leaving a header field checks or describes its
 * value through the database, and a search button picks a value and then runs that same exit
 * handler. Items are copied from the return's dataset once the order is written, and closing
 * decides whether the order stays, is deleted, or joins a load list.
 */
#include "receivables/goodsreturn/U_DevolucaoDigitacaoPedido.h"

#include "framework/C_DetailGridComum.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/MemoLimitado.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/data/TDatabase.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/goodsreturn/Q_Pedido.h"
#include "receivables/goodsreturn/RegrasPedidoDevolucao.h"
#include "receivables/goodsreturn/U_AprovacaoTituloPagarDetalhe.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantMap>

#include <memory>

namespace {

// Reads the literal's bytes as UTF-8, which the accented captions and messages passed through it
// need to show correctly.
QString u8(const char* texto) { return QString::fromUtf8(texto); }

// Single gateway for the statements this form runs directly: added items, exploded compositions,
// the deleted order and the load list. Its callers here open a TTransactionGuard first, so that a
// group of statements is committed together; a new caller should do the same.
void digitacaoExecuta(const QString& sql, const QVariantMap& parametros) { Pedido::Executa(sql, parametros); }

// Tells a filled code from an empty one for the header checks. Null, invalid, blank text and the
// text "0" count as empty, so a code field holding 0 is treated like one never typed: 0 gives
// false, 12 gives true, and "  " gives false because of the trim.
bool temValor(const QVariant& v) { return !v.isNull() && v.isValid() && !(v.toString().trimmed().isEmpty()) && v.toString() != QStringLiteral("0"); }

// Builds the "..." button beside a search field. The button takes no focus when clicked, which is
// why each search handler puts the focus on its field itself before opening the search. The parent
// widget owns the button.
QToolButton* botaoBusca(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Builds a data field without attaching it to a column. The object name matters: FormShow finds
// the fields by it and looks up the column to bind in its own list, so a renamed field, or a new
// one not added to that list, shows and saves nothing.
TDBEdit* campoDados(QWidget* pai, const char* nome, int largura)
{
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setFixedWidth(largura);
    return e;
}

// Builds the framed label that shows the description belonging to a code. It is not bound to the
// record; mostraCabecalho fills it, so a description changed in the record appears here after the
// next call of that method.
QLabel* descricao(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(220);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

QToolButton* botaoAcao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Enables or disables a field and gives it the matching background, white or light grey, so that
// state and look cannot drift apart. It does not touch the record or the read-only flag, and a
// search button next to the field has to be switched by the caller.
void corCampo(QWidget* w, bool editavel)
{
    w->setEnabled(editavel);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, editavel ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
    w->setPalette(p);
}

QString dinheiro(Currency v) { return v.ToBR(2); }

// The value of an order's item (I) of its product (P): quantity × unit price, × the product's
// weight for items sold by the unit.
const char* const kValorItemPedido =
    "ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE * P.PESO_BRUTO * I.VALOR_UNITARIO, I.QUANTIDADE * I.VALOR_UNITARIO), 2)";

// The item grid's columns in their order on screen, with positions counted from 0. Code looks
// positions up here by name, as for QUANTIDADE (3) and TIPO_UNIDADE_MEDIDA (4). Two things depend
// on the order: the titles in the constructor are matched by position, and FormShow hides from
// UNIDADE_MEDIDA_FATURAMENTO (7) to the end, so a column appended after it is hidden along with
// the billing ones.
const QStringList kColunasItens = {QStringLiteral("CODIGO_PRODUTO"),
                                   QStringLiteral("NOME"),
                                   QStringLiteral("DATA_VALIDADE"),
                                   QStringLiteral("QUANTIDADE"),
                                   QStringLiteral("TIPO_UNIDADE_MEDIDA"),
                                   QStringLiteral("VALOR_UNITARIO"),
                                   QStringLiteral("VALOR_TOTAL"),
                                   QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"),
                                   QStringLiteral("QUANTIDADE_FATURAMENTO"),
                                   QStringLiteral("VALOR_UNITARIO_FATURAMENTO")};

}  // namespace

// Builds the whole form without opening a query: the order record, the user and the parameters are
// read in FormShow. The context passed in is used for as long as the form exists, up to and
// including the destructor, so it has to outlive the form.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(TContextoDevolucao& contexto, QWidget* parent)
    : TF_DetailGrid2(parent), Contexto(contexto)
{
    setObjectName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    setWindowTitle(u8("Digitação Pedido"));
    auto* raiz = new QVBoxLayout(Panel_Client);

    Panel_Cabecalho = new QWidget(Panel_Client);
    Panel_Cabecalho->setObjectName(QStringLiteral("Panel_Cabecalho"));
    auto* g = new QGridLayout(Panel_Cabecalho);
    g->setVerticalSpacing(4);
    // Every caption of the header is as wide, so the fields inside the panels line up.
    constexpr int larguraRotulo = 120;
    // Caption for a field laid out directly in the header grid. The buddy makes the letter marked
    // with & in the caption move the focus to that field.
    const auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, Panel_Cabecalho);
        l->setBuddy(campo);
        l->setFixedWidth(larguraRotulo);
        return l;
    };
    // Caption for the fields that live inside their own panel. It has the same fixed width as the
    // others but no buddy, as these captions carry no shortcut letter.
    const auto rotuloPainel = [](const QString& texto, QWidget* pai) {
        auto* l = new QLabel(texto, pai);
        l->setFixedWidth(larguraRotulo);
        return l;
    };
    // Lays out one header row: the caption in grid column 0; the field, its button and its
    // description together in column 1. The description takes the spare width, so the fields and
    // buttons stay at the left whatever the size of the window.
    const auto linha = [&](int r, const QString& texto, TDBEdit* e, QToolButton* b, QLabel* d) {
        g->addWidget(rotulo(texto, e), r, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        if (b)
            h->addWidget(b);
        if (d)
            h->addWidget(d, 1);
        g->addLayout(h, r, 1);
    };
    DBEdit2 = campoDados(Panel_Cabecalho, "DBEdit2", 50);
    SpeedButton1 = botaoBusca(Panel_Cabecalho, "SpeedButton1");
    Label_RazaoSocial = descricao(Panel_Cabecalho, "Label_RazaoSocial");
    linha(0, QStringLiteral("&Empresa"), DBEdit2, SpeedButton1, Label_RazaoSocial);
    DBText_NumeroPedido = new QLabel(Panel_Cabecalho);
    DBText_NumeroPedido->setObjectName(QStringLiteral("DBText_NumeroPedido"));
    QFont grande = DBText_NumeroPedido->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    DBText_NumeroPedido->setFont(grande);
    DBText_NumeroPedido->setStyleSheet(QStringLiteral("color: #C00000"));
    DBText_Emissao = new QLabel(Panel_Cabecalho);
    DBText_Emissao->setObjectName(QStringLiteral("DBText_Emissao"));
    auto* numero = new QVBoxLayout;
    numero->addWidget(new QLabel(QStringLiteral("Pedido"), Panel_Cabecalho));
    numero->addWidget(DBText_NumeroPedido);
    numero->addWidget(new QLabel(u8("Emissão"), Panel_Cabecalho));
    numero->addWidget(DBText_Emissao);
    numero->addStretch();
    // The order number and issue date span rows 0 to 3 of the third column, and the credit box
    // further down spans rows 4 to 10 of it. A row inserted into the header moves what stands
    // beside them, so both spans need another look then.
    g->addLayout(numero, 0, 2, 4, 1);

    DBEdit4 = campoDados(Panel_Cabecalho, "DBEdit4", 70);
    b_Cliente = botaoBusca(Panel_Cabecalho, "b_Cliente");
    Label_Cliente = descricao(Panel_Cabecalho, "Label_Cliente");
    linha(1, QStringLiteral("C&liente"), DBEdit4, b_Cliente, Label_Cliente);
    DBEdit1 = campoDados(Panel_Cabecalho, "DBEdit1", 70);
    b_representante = botaoBusca(Panel_Cabecalho, "b_representante");
    Label_Representante = descricao(Panel_Cabecalho, "Label_Representante");
    linha(2, QStringLiteral("&Agente"), DBEdit1, b_representante, Label_Representante);

    // The team, region and section fields sit in panels of their own, each spanning both header
    // columns, so that one setVisible call hides the caption, field, button and description
    // together. The zero margins keep their captions in line with the other rows.
    Panel_EquipeVenda = new QWidget(Panel_Cabecalho);
    Panel_EquipeVenda->setObjectName(QStringLiteral("Panel_EquipeVenda"));
    auto* he = new QHBoxLayout(Panel_EquipeVenda);
    he->setContentsMargins(0, 0, 0, 0);
    dbEquipeVenda = campoDados(Panel_EquipeVenda, "dbEquipeVenda", 70);
    b_EquipeVenda = botaoBusca(Panel_EquipeVenda, "b_EquipeVenda");
    Label_EquipeVenda = descricao(Panel_EquipeVenda, "Label_EquipeVenda");
    he->addWidget(rotuloPainel(QStringLiteral("Equipe Venda"), Panel_EquipeVenda));
    he->addWidget(dbEquipeVenda);
    he->addWidget(b_EquipeVenda);
    he->addWidget(Label_EquipeVenda, 1);
    Panel_RegiaoVenda = new QWidget(Panel_Cabecalho);
    Panel_RegiaoVenda->setObjectName(QStringLiteral("Panel_RegiaoVenda"));
    auto* hr = new QHBoxLayout(Panel_RegiaoVenda);
    hr->setContentsMargins(0, 0, 0, 0);
    DBEdit7 = campoDados(Panel_RegiaoVenda, "DBEdit7", 70);
    SpeedButton2 = botaoBusca(Panel_RegiaoVenda, "SpeedButton2");
    Label_RegiaoVenda = descricao(Panel_RegiaoVenda, "Label_RegiaoVenda");
    hr->addWidget(rotuloPainel(u8("Região Venda"), Panel_RegiaoVenda));
    hr->addWidget(DBEdit7);
    hr->addWidget(SpeedButton2);
    hr->addWidget(Label_RegiaoVenda, 1);
    g->addWidget(Panel_EquipeVenda, 3, 0, 1, 2);
    g->addWidget(Panel_RegiaoVenda, 4, 0, 1, 2);

    // Holds the customer's section. FormShow hides it and DBEdit4Exit shows it once a customer
    // that has sections is chosen.
    Panel_Secao = new QWidget(Panel_Cabecalho);
    Panel_Secao->setObjectName(QStringLiteral("Panel_Secao"));
    auto* hs = new QHBoxLayout(Panel_Secao);
    hs->setContentsMargins(0, 0, 0, 0);
    DBEdit9 = campoDados(Panel_Secao, "DBEdit9", 70);
    b_secao = botaoBusca(Panel_Secao, "b_secao");
    Label_Secao = descricao(Panel_Secao, "Label_Secao");
    hs->addWidget(rotuloPainel(u8("Seção"), Panel_Secao));
    hs->addWidget(DBEdit9);
    hs->addWidget(b_secao);
    hs->addWidget(Label_Secao, 1);
    g->addWidget(Panel_Secao, 5, 0, 1, 2);

    DBEdit3 = campoDados(Panel_Cabecalho, "DBEdit3", 70);
    B_Categoria = botaoBusca(Panel_Cabecalho, "B_Categoria");
    Label_Categoria = descricao(Panel_Cabecalho, "Label_Categoria");
    linha(6, QStringLiteral("Ca&tegoria"), DBEdit3, B_Categoria, Label_Categoria);
    DBEdit5 = campoDados(Panel_Cabecalho, "DBEdit5", 70);
    B_TabelaPreco = botaoBusca(Panel_Cabecalho, "B_TabelaPreco");
    Label_TabelaPreco = descricao(Panel_Cabecalho, "Label_TabelaPreco");
    linha(7, u8("Tabela &Preço"), DBEdit5, B_TabelaPreco, Label_TabelaPreco);
    DBEdit6 = campoDados(Panel_Cabecalho, "DBEdit6", 70);
    B_CondicaoPagamento = botaoBusca(Panel_Cabecalho, "B_CondicaoPagamento");
    Label_CondicaoPagamento = descricao(Panel_Cabecalho, "Label_CondicaoPagamento");
    linha(8, u8("Con&dição Pagto."), DBEdit6, B_CondicaoPagamento, Label_CondicaoPagamento);
    DBEdit11 = campoDados(Panel_Cabecalho, "DBEdit11", 70);
    B_EspeciePagamento = botaoBusca(Panel_Cabecalho, "B_EspeciePagamento");
    Label_EspecieCobranca = descricao(Panel_Cabecalho, "Label_EspecieCobranca");
    linha(9, u8("E&spécie Cobrança"), DBEdit11, B_EspeciePagamento, Label_EspecieCobranca);
    // The check box stands where other rows have a caption and says whether the order has a
    // delivery date. Unchecking it clears the date in the record, through CheckBox1Click.
    CheckBox1 = new QCheckBox(QStringLiteral("Data Entrega"), Panel_Cabecalho);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    DuvuviDBDateTimeEdit1 = campoDados(Panel_Cabecalho, "DuvuviDBDateTimeEdit1", 90);
    CheckBox1->setFixedWidth(larguraRotulo);
    g->addWidget(CheckBox1, 10, 0);
    g->addWidget(DuvuviDBDateTimeEdit1, 10, 1, Qt::AlignLeft);

    GroupBox_Credito = new QGroupBox(u8("Situação do Cliente "), Panel_Cabecalho);
    GroupBox_Credito->setObjectName(QStringLiteral("GroupBox_Credito"));
    auto* gc = new QGridLayout(GroupBox_Credito);
    Label_LimiteCredito = new QLabel(GroupBox_Credito);
    Label_Debito = new QLabel(GroupBox_Credito);
    Label_Saldo = new QLabel(GroupBox_Credito);
    Label_LimitePedido = new QLabel(GroupBox_Credito);
    Label_Situacao = new QLabel(GroupBox_Credito);
    // Row counter of the credit box. The four amounts take rows 0 to 3, and the counter then
    // stands at 4, where the customer's situation goes across both columns. Another pair in the
    // list moves that line down without further changes.
    int r = 0;
    for (auto [texto, l] : {std::pair{u8("Limite Crédito"), Label_LimiteCredito}, std::pair{u8("Débito"), Label_Debito},
                            std::pair{QStringLiteral("Saldo"), Label_Saldo}, std::pair{QStringLiteral("Limite p/ Pedido"), Label_LimitePedido}}) {
        gc->addWidget(new QLabel(texto, GroupBox_Credito), r, 0);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        gc->addWidget(l, r++, 1);
    }
    gc->addWidget(Label_Situacao, r, 0, 1, 2);
    g->addWidget(GroupBox_Credito, 4, 2, 7, 1, Qt::AlignTop);
    g->setColumnStretch(1, 1);
    raiz->addWidget(Panel_Cabecalho);

    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabProdutos = new QWidget;
    TabProdutos->setObjectName(QStringLiteral("TabProdutos"));
    auto* vp = new QVBoxLayout(TabProdutos);
    auto* barraItens = new QHBoxLayout;
    B_AdicionaItens = botaoAcao(TabProdutos, "B_AdicionaItens", QStringLiteral("&Adiciona Itens"));
    B_Composicao = botaoAcao(TabProdutos, "B_Composicao", u8("&Composição"));
    SpeedButton4 = botaoAcao(TabProdutos, "SpeedButton4", QStringLiteral("Exclui Item"));
    barraItens->addWidget(B_AdicionaItens);
    barraItens->addWidget(B_Composicao);
    barraItens->addWidget(SpeedButton4);
    barraItens->addStretch();
    vp->addLayout(barraItens);
    DBGrid1 = new TDBGrid(TabProdutos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    vp->addWidget(DBGrid1, 1);
    auto* totais = new QHBoxLayout;
    Label_ValorTotal = new QLabel(TabProdutos);
    Label_PesoTotal = new QLabel(TabProdutos);
    for (QLabel* l : {Label_ValorTotal, Label_PesoTotal}) {
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
    }
    totais->addStretch();
    totais->addWidget(new QLabel(QStringLiteral("Valor Total Pedido"), TabProdutos));
    totais->addWidget(Label_ValorTotal);
    totais->addSpacing(24);
    totais->addWidget(new QLabel(QStringLiteral("Peso Total Pedido"), TabProdutos));
    totais->addWidget(Label_PesoTotal);
    vp->addLayout(totais);
    PageControl1->addTab(TabProdutos, QStringLiteral("&Produtos"));

    // Whether this tab appears, and which of its three percentages, is decided in aplicaDescontos
    // from the representative and the customer. It is therefore refreshed when either of them
    // changes.
    TabDescontos = new QWidget;
    TabDescontos->setObjectName(QStringLiteral("TabDescontos"));
    auto* gd = new QGridLayout(TabDescontos);
    DBEdit_DescontoPromocional = campoDados(TabDescontos, "DBEdit_DescontoPromocional", 80);
    DBEdit_DescontoEspecial = campoDados(TabDescontos, "DBEdit_DescontoEspecial", 80);
    DBEdit_DescontoDuplicata = campoDados(TabDescontos, "DBEdit_DescontoDuplicata", 80);
    Label_DescontoPromocional = new QLabel(QStringLiteral("Desconto Promocional (%)"), TabDescontos);
    Label_DescontoEspecial = new QLabel(QStringLiteral("Desconto Especial (%)"), TabDescontos);
    Label_DescontoDuplicata = new QLabel(QStringLiteral("Desconto Financeiro (%)"), TabDescontos);
    gd->addWidget(Label_DescontoPromocional, 0, 0);
    gd->addWidget(DBEdit_DescontoPromocional, 0, 1);
    gd->addWidget(Label_DescontoEspecial, 1, 0);
    gd->addWidget(DBEdit_DescontoEspecial, 1, 1);
    gd->addWidget(Label_DescontoDuplicata, 2, 0);
    gd->addWidget(DBEdit_DescontoDuplicata, 2, 1);
    gd->setColumnStretch(2, 1);
    gd->setRowStretch(3, 1);
    PageControl1->addTab(TabDescontos, QStringLiteral("Descontos"));

    TabObservacoes = new QWidget;
    TabObservacoes->setObjectName(QStringLiteral("TabObservacoes"));
    auto* ho = new QHBoxLayout(TabObservacoes);
    // Each remark takes at most its column's length (the order's two, the load list's one).
    const auto memo = [&](const QString& titulo, const char* nome, const char* tabela, const char* coluna) {
        // The group title has blanks around it for its look; they are trimmed for the accessible
        // name. MemoDaColuna gets the schema, table and column so that the limit on the text
        // follows the database column.
        auto* caixa = new QGroupBox(titulo, TabObservacoes);
        auto* v = new QVBoxLayout(caixa);
        auto* m = MemoDaColuna(caixa, nome, QStringLiteral("KORVU_VEN"), QString::fromLatin1(tabela), QString::fromLatin1(coluna));
        m->setAccessibleName(titulo.trimmed());
        v->addWidget(m);
        ho->addWidget(caixa);
        return m;
    };
    DBMemo_Expedicao = memo(u8(" Obs. Expedição "), "DBMemo_Expedicao", "PEDIDO", "OBSERVACAO");
    DBMemo_Faturamento = memo(QStringLiteral(" Obs. Faturamento "), "DBMemo_Faturamento", "PEDIDO", "OBSERVACAO_NOTA");
    // This remark belongs to the load list and not to the order. It is left out of the memoCampo
    // links below; geraRomaneio reads its text when the form closes, so until then it exists in
    // the widget alone.
    Memo1 = memo(QStringLiteral(" Obs. Romaneio "), "Memo1", "ROMANEIO", "OBSERVACOES");
    PageControl1->addTab(TabObservacoes, u8("&Observações"));
    raiz->addWidget(PageControl1, 1);

    // Hidden until FormShow turns it on for an order opened from the history of a return.
    b_devolucao = botaoAcao(this, "b_devolucao", u8("&Devolução"));
    b_devolucao->setVisible(false);
    ToolBar1->addWidget(b_devolucao);

    Q_Item_Pedido = new TQuery(this);
    Q_Item_Pedido->setObjectName(QStringLiteral("Q_Item_Pedido"));
    UpdQ_Item_Pedido = new TUpdateSQL(this);
    // One row with what the current user may see. FormShow opens it, and VisualizarPedidos() reads
    // it for the field rules, the region and representative searches and the checks made when the
    // order is posted.
    Q_VerificaPermissao = new TQuery(this);
    Q_VerificaPermissao->SetSQLText(QStringLiteral("SELECT /*PRG #5122*/ VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS FROM KORVU_RH.FUNCIONARIO"
                                                   " WHERE USERNAME = :USUARIO"));
    // The stored unit letters are shown translated, 'U' as UN and 'P' as KG, so an edited row
    // holds the shown form until VerificaItem turns it back. The item's own EXPEDIDO column is
    // renamed EXPEDIDO_ITEM because EXPEDIDO is the count of the item's lots here. The total is
    // computed by the database, which is why the items are read again after a change.
    Q_Item_Pedido->SetSQLText(QStringLiteral(
        "SELECT /*PRG #5122*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PEDIDO, I.QUANTIDADE, I.VALOR_UNITARIO,"
        " I.VALOR_UNITARIO_TABELA, I.ACRESCIMO_FINANCEIRO, I.DESCONTO, I.DATA_VALIDADE, I.MODO_EMBARQUE, I.PRECO_CUSTO,"
        " I.EXPEDIDO EXPEDIDO_ITEM, I.ROTULO, I.QUANTIDADE_FATURAMENTO, I.UNIDADE_MEDIDA_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO,"
        " I.PESO_MINIMO_NEGOCIADO, I.VALOR_UNITARIO_MINIMO,"
        " DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', I.TIPO_UNIDADE_MEDIDA) TIPO_UNIDADE_MEDIDA,"
        " DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'P', 'QUILOS', NULL) DESC_UNIDADE,"
        " P.CODIGO_PRODUTO, P.DESCRICAO NOME, P.SEQUENCIAL_LINHA, P.PESO_BRUTO,"
        " %1 VALOR_TOTAL,"
        " (SELECT COUNT(*) FROM KORVU_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
        "   AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) EXPEDIDO"
        " FROM KORVU_VEN.ITEM_PEDIDO I JOIN KORVU_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " WHERE I.SEQUENCIAL_ITEM_PEDIDO > 0 AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO").arg(QLatin1String(kValorItemPedido)));
    // Writes the columns that the user or VerificaItem can change. TIPO_UNIDADE_MEDIDA has to hold
    // the stored letter by now, which VerificaItem ensures before the post. There is no insert
    // statement, because a row inserted in the grid is cancelled below and added items are written
    // with SQL of their own.
    UpdQ_Item_Pedido->ModifySQL = {QStringLiteral(
        "UPDATE KORVU_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,"
        " VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA, PRECO_CUSTO = :PRECO_CUSTO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,"
        " VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO, UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO,"
        " QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO, PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,"
        " VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO")};
    // Used when SpeedButton4Click removes the current item. Exploding a composition and discarding
    // an order delete items with separate statements.
    UpdQ_Item_Pedido->DeleteSQL = {QStringLiteral("DELETE FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO")};
    Q_Item_Pedido->UpdateObject = UpdQ_Item_Pedido;
    // A post keeps the change in the dataset's cache instead of sending it to the database. The
    // write follows from itemDepoisDeGravar, so an item posted without that handler would not be
    // stored.
    Q_Item_Pedido->CachedUpdates = true;
    for (const char* c : {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_LINHA", "EXPEDIDO"})
        Q_Item_Pedido->DefineField(QString::fromLatin1(c), ftInteger);
    for (const char* c : {"VALOR_UNITARIO", "VALOR_UNITARIO_TABELA", "VALOR_UNITARIO_MINIMO", "VALOR_UNITARIO_FATURAMENTO", "PRECO_CUSTO"})
        Q_Item_Pedido->DefineField(QString::fromLatin1(c), ftCurrency).DisplayFormat = QStringLiteral("###,##0.00");
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_FATURAMENTO"})
        Q_Item_Pedido->DefineField(QString::fromLatin1(c), ftFloat).DisplayFormat = QStringLiteral("###,##0.00");
    Q_Item_Pedido->DefineField(QStringLiteral("VALOR_TOTAL"), ftCurrency).DisplayFormat = QStringLiteral("#,###,###,##0.00");
    Q_Item_Pedido->DefineField(QStringLiteral("DESCONTO"), ftCurrency).DisplayFormat = QStringLiteral("#,###,###,##0.00");
    Q_Item_Pedido->DefineField(QStringLiteral("DATA_VALIDADE"), ftDate).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // The titles are matched with kColunasItens by position: title 5, "Unitário", goes to
    // VALOR_UNITARIO. A column added or moved in one list needs the same change in the other, or
    // the titles that follow land on the wrong columns.
    const QStringList titulos = {QStringLiteral("Produto"), u8("Descrição"), QStringLiteral("Validade"), QStringLiteral("Quantidade"),
                                 QStringLiteral("Und"), u8("Unitário"), QStringLiteral("Total"), QStringLiteral("Unidade Faturamento"),
                                 QStringLiteral("Quantidade Faturamento"), u8("Vr. Unitário Faturamento")};
    for (int i = 0; i < kColunasItens.size(); ++i)
        Q_Item_Pedido->DefineField(kColunasItens[i]).DisplayLabel = titulos[i];
    // Product, description, validity and total are shown only; the unit changes by its keys.
    for (const char* c : {"CODIGO_PRODUTO", "NOME", "DATA_VALIDADE", "TIPO_UNIDADE_MEDIDA", "VALOR_TOTAL"})
        Q_Item_Pedido->DefineField(QString::fromLatin1(c)).ReadOnly = true;
    // Items come only from the return: an insertion in the grid is dropped silently.
    Q_Item_Pedido->AfterInsert = [](TDataSet*) { Abort(); };
    // The two halves of saving an item. VerificaItem converts, checks and completes the row, and
    // an Abort() there stops the post; itemDepoisDeGravar runs after a post that went through and
    // writes the row to the database.
    Q_Item_Pedido->BeforePost = [this](TDataSet*) { VerificaItem(); };
    Q_Item_Pedido->AfterPost = [this](TDataSet*) { itemDepoisDeGravar(); };
    DBGrid1->SetDataSet(Q_Item_Pedido);
    DBGrid1->Model()->SetColumns(kColunasItens);
    // The grid as a whole can be edited; what must not be typed over is protected field by field
    // with the ReadOnly flags set above.
    DBGrid1->Model()->ReadOnly = false;

    // Each exit handler reads the order record, not the text in the field. Code that runs a
    // handler by itself must first bring the value into the record, as the Enter key does with
    // UpdateRecord and the searches do with define().
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    DBEdit4->OnExit = [this](QObject*) { DBEdit4Exit(); };
    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit3->OnExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit5->OnExit = [this](QObject*) { DBEdit5Exit(); };
    DBEdit6->OnExit = [this](QObject*) { DBEdit6Exit(); };
    DBEdit11->OnExit = [this](QObject*) { DBEdit11Exit(); };
    dbEquipeVenda->OnExit = [this](QObject*) { dbEquipeVendaExit(); };
    DBEdit7->OnExit = [this](QObject*) { DBEdit7Exit(); };
    DBEdit9->OnExit = [this](QObject*) { DBEdit9Exit(); };
    DBGrid1->installEventFilter(this);
    // The ten fields that have a search button. They pair with the table in eventFilter: F3 works
    // on a field when it is in both places.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit4, DBEdit3, DBEdit5, DBEdit6, DBEdit11, DBEdit2, DBEdit1, dbEquipeVenda, DBEdit7, DBEdit9})
        w->installEventFilter(this);
    // Guarded wraps the slots because Abort() and database errors travel as exceptions, and Qt
    // does not support an exception leaving a slot.
    connect(CheckBox1, &QCheckBox::clicked, this, Guarded([this] { CheckBox1Click(); }));
    connect(b_Cliente, &QToolButton::clicked, this, Guarded([this] { b_ClienteClick(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, Guarded([this] { SpeedButton1Click(); }));
    connect(b_representante, &QToolButton::clicked, this, Guarded([this] { b_representanteClick(); }));
    connect(b_EquipeVenda, &QToolButton::clicked, this, Guarded([this] { b_EquipeVendaClick(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, Guarded([this] { SpeedButton2Click(); }));
    connect(b_secao, &QToolButton::clicked, this, Guarded([this] { b_secaoClick(); }));
    connect(DBGrid1, &TDBGrid::TitleClick, this, Guarded([this](int coluna) { AlternaOrdemGrid(DBGrid1, coluna); }));
    connect(B_Categoria, &QToolButton::clicked, this, Guarded([this] { B_CategoriaClick(); }));
    connect(B_TabelaPreco, &QToolButton::clicked, this, Guarded([this] { B_TabelaPrecoClick(); }));
    connect(B_CondicaoPagamento, &QToolButton::clicked, this, Guarded([this] { B_CondicaoPagamentoClick(); }));
    connect(B_EspeciePagamento, &QToolButton::clicked, this, Guarded([this] { B_EspeciePagamentoClick(); }));
    connect(B_AdicionaItens, &QToolButton::clicked, this, Guarded([this] { B_AdicionaItensClick(); }));
    connect(b_devolucao, &QToolButton::clicked, this, Guarded([this] { b_devolucaoClick(); }));
    connect(B_Composicao, &QToolButton::clicked, this, Guarded([this] { B_ComposicaoClick(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, Guarded([this] { SpeedButton4Click(); }));
    // Links a remark to its column by hand. Loading the text from the record also fires
    // textChanged, and the comparison with the field keeps that from putting the order into edit
    // state. Before FormShow there is no record yet, hence the test of MainTable.
    const auto memoCampo = [this](QPlainTextEdit* m, const char* nome) {
        connect(m, &QPlainTextEdit::textChanged, this, Guarded([this, m, nome] {
            if (!MainTable || !MainTable->Active() || m->toPlainText() == campo(nome).toString())
                return;
            // An emptied remark is stored as null. A null field reads as empty text in the
            // comparison above, so an empty memo over a null column writes nothing.
            define(nome, m->toPlainText().isEmpty() ? QVariant() : QVariant(m->toPlainText()));
        }));
    };
    memoCampo(DBMemo_Expedicao, "OBSERVACAO");
    memoCampo(DBMemo_Faturamento, "OBSERVACAO_NOTA");
    resize(900, 640);
}

TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido()
{
    // The order record is the return's and outlives the form: no handler of ours stays on it.
    Contexto.Q_Pedido().BeforePost = nullptr;
}

// Reads a value from the order record. MainTable is set in FormShow, so this cannot be used from
// the constructor.
QVariant TF_DevolucaoDigitacaoPedido::campo(const char* nome) const { return MainTable->FieldByName(QString::fromLatin1(nome)).Value(); }

// Writes one value into the order record, first putting it into edit state if it was being
// browsed. The value stays in the record until gravaPedido posts and writes it. It does not
// redraw: callers follow up with mostraCabecalho for the descriptions or DataToText for a field.
void TF_DevolucaoDigitacaoPedido::define(const char* nome, const QVariant& valor)
{
    editaPedido();
    MainTable->FieldByName(QString::fromLatin1(nome)).SetValue(valor);
}

// Leaves a record that is already being edited or inserted as it is, so a new order does not lose
// its insert state, which FormShow and aplicaEstado test.
void TF_DevolucaoDigitacaoPedido::editaPedido()
{
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert)
        MainTable->Edit();
}

// Most exit checks ask this first, so that tabbing through an untouched order neither repeats the
// lookups nor replaces values already chosen.
bool TF_DevolucaoDigitacaoPedido::pedidoAlterado() const { return RegistroAlterado(MainTable); }

// Gives 0, the restricted answer, while the permission query is closed or when the user has no
// row. For the region and representative searches 0 means the user's own regions; another value
// lifts that limit.
int TF_DevolucaoDigitacaoPedido::VisualizarPedidos() const
{
    if (!Q_VerificaPermissao->Active() || Q_VerificaPermissao->IsEmpty())
        return 0;
    return Q_VerificaPermissao->FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS")).AsInteger();
}

// Refuses what was typed: it shows the message, returns the focus to the field when that is
// visible, and ends with Abort(). It does not return to its caller, and the exit handlers rely on
// this: the lines after a refusal are written as if the check had passed.
void TF_DevolucaoDigitacaoPedido::recusaCampo(TDBEdit* edit, const QString& mensagem, int tipo)
{
    MessageDlg(mensagem, TMsgDlgType(tipo), TMsgDlgButtons{mbOK});
    if (edit && edit->isVisible())
        edit->setFocus();
    Abort();
}

// Handles keys before the watched field or grid sees them: F3, the unit letters and Enter on the
// charge species. Returning true consumes the key; other events go on to the base class.
bool TF_DevolucaoDigitacaoPedido::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        const std::pair<QObject*, QToolButton*> buscas[] = {
            {DBEdit4, b_Cliente}, {DBEdit3, B_Categoria}, {DBEdit5, B_TabelaPreco}, {DBEdit6, B_CondicaoPagamento}, {DBEdit11, B_EspeciePagamento},
            {DBEdit2, SpeedButton1}, {DBEdit1, b_representante}, {dbEquipeVenda, b_EquipeVenda}, {DBEdit7, SpeedButton2}, {DBEdit9, b_secao}};
        // F3 acts as a click on the search button of the field it is pressed in. With the button
        // disabled no search opens, but the key is still consumed, so a locked field cannot be
        // searched from the keyboard.
        if (tecla == Qt::Key_F3)
            for (const auto& [campoBusca, botao] : buscas)
                if (watched == campoBusca) {
                    if (botao->isEnabled())
                        botao->click();
                    return true;
                }
        // On the unit column G, K and P make the item "KG", N and U make it "UN".
        if (watched == DBGrid1 && DBGrid1->SelectedIndex() == kColunasItens.indexOf(QStringLiteral("TIPO_UNIDADE_MEDIDA"))
            && !Q_Item_Pedido->IsEmpty()) {
            // The letter is turned into the shown form and posted at once. Pressing K puts "KG" in
            // the field, and the post runs VerificaItem, which makes it "P" before the row is
            // written. Other keys leave the text empty and fall through to the normal handling.
            const QString unidade = (tecla == Qt::Key_G || tecla == Qt::Key_K || tecla == Qt::Key_P) ? QStringLiteral("KG")
                                    : (tecla == Qt::Key_N || tecla == Qt::Key_U)                     ? QStringLiteral("UN")
                                                                                                     : QString();
            if (!unidade.isEmpty()) {
                // GuardedCall keeps a refusal by VerificaItem, which ends in Abort(), from leaving
                // the event filter as an exception.
                GuardedCall([this, unidade] {
                    Q_Item_Pedido->Edit();
                    Q_Item_Pedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).SetValue(unidade);
                    Q_Item_Pedido->Post();
                });
                return true;
            }
        }
        // Enter on the charge species ends the header and goes straight on to the items. Focus has
        // not left the field at this point, so the steps that leaving it would bring are run here
        // by hand.
        if (watched == DBEdit11 && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            GuardedCall([this] {
                // UpdateRecord comes first because DBEdit11Exit reads the record, and the text
                // just typed is not there yet. If the exit check refuses the species, its Abort()
                // skips the adding of items.
                DBEdit11->UpdateRecord();
                DBEdit11Exit();
                if (B_AdicionaItens->isEnabled() && B_AdicionaItens->isVisible())
                    B_AdicionaItensClick();
            });
            return true;
        }
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// ----- showing

void TF_DevolucaoDigitacaoPedido::FormShow()
{
    // An opener that turned every control off (the read-only view of an order) keeps them off:
    // the show's own rules below would give some back.
    const bool somenteLeitura = DBEdit2->isReadOnly();
    // Also run again by B_NovoClick for the next order, so what follows sets both the shown and
    // the hidden state of controls and closes queries before opening them.
    TF_DetailGrid2::FormShow();
    // From here on campo(), define() and the exit handlers work on the return's own order record.
    // The lines below already use them, so this has to stay ahead of them.
    MainTable = &Contexto.Q_Pedido();
    // The filters come from the company of the return when a return screen is open; without one,
    // from the order's own company.
    const double empresaDevolucao =
        Contexto.TemTela() ? Contexto.Devolucao().CodigoEmpresa : MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    TQuery parametros;
    parametros.SetSQLText(QStringLiteral("SELECT FILTRO_CATEGORIA_PEDIDO, FILTRO_DIGITACAO_PEDIDO, HABILITA_CRITERIO_FATURAMENTO"
                                         " FROM KORVU_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    parametros.ParamByName(QStringLiteral("EMPRESA")).Value = empresaDevolucao;
    parametros.Open();
    vFiltroCategoriaVenda = parametros.FieldByName(QStringLiteral("FILTRO_CATEGORIA_PEDIDO")).AsInteger();
    vFiltro_digitacao_pedido = parametros.FieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO")).AsString();
    const bool criterioFaturamento = parametros.FieldByName(QStringLiteral("HABILITA_CRITERIO_FATURAMENTO")).AsInteger() == 1;
    Panel_Cabecalho->setMinimumHeight(262);
    // Read for the order's company, while the parameters above go by the return's. The value 1
    // makes DBEdit5Exit and the price table search accept only tables of the order's company.
    tabela_preco_descentralizada =
        TQuery::Valor(QStringLiteral("SELECT TABELA_PRECO_DESCENTRALIZADA FROM KORVU_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                       {{QStringLiteral("E"), campo("CODIGO_EMPRESA")}})
            .toInt();
    LimiteItensPedido = LeConfiguracao(QStringLiteral("LIMITE_ITENS_PEDIDO")).toInt();

    // Binds the fields by object name, searching the nested panels and tabs as well. A field
    // missing from the list stays unbound. This waits for FormShow because the record to bind to
    // is not known in the constructor.
    for (TDBEdit* e : findChildren<TDBEdit*>()) {
        const QString nome = e->objectName();
        static const QList<std::pair<const char*, const char*>> vinculos = {
            {"DBEdit2", "CODIGO_EMPRESA"},
            {"DBEdit4", "CODIGO_ENTIDADE_CLIENTE"},
            {"DBEdit1", "CODIGO_ENTIDADE_REPRESENTANTE"},
            {"dbEquipeVenda", "CODIGO_EQUIPE_VENDA"},
            {"DBEdit7", "SEQUENCIAL_REGIAO_VENDA"},
            {"DBEdit9", "ID_SECAO_COMERCIAL"},
            {"DBEdit3", "SEQUENCIAL_CATEGORIA_PEDIDO"},
            {"DBEdit5", "NUMERO_TABELA"},
            {"DBEdit6", "CODIGO_CONDICAO_PAGAMENTO"},
            {"DBEdit11", "ID_ESPECIE_COBRANCA"},
            {"DuvuviDBDateTimeEdit1", "DATA_ENTREGA"},
            {"DBEdit_DescontoPromocional", "DESCONTO_PROMOCIONAL"},
            {"DBEdit_DescontoEspecial", "DESCONTO_ESPECIAL"},
            {"DBEdit_DescontoDuplicata", "DESCONTO_DUPLICATA"}};
        for (const auto& [controle, coluna] : vinculos)
            if (nome == QLatin1String(controle))
                e->SetDataSource(MainTable, QString::fromLatin1(coluna));
    }
    // The checks of every post read this form's state.
    MainTable->BeforePost = [this](TDataSet* d) {
        // Filled at the moment of each post and not when the handler is set, so the checks see the
        // current state, such as a price table locked after the form was shown. The handler holds
        // this form, which is why the destructor removes it.
        Pedido::TEstadoDigitacao estado;
        estado.FiltroDigitacao = vFiltro_digitacao_pedido;
        estado.EspeciePagamentoCliente = especie_pagamento_cliente == 1;
        estado.VisualizarPedidos = VisualizarPedidos();
        estado.TabelaPrecoHabilitada = B_TabelaPreco->isEnabled();
        estado.FocaEquipeVenda = [this] {
            if (dbEquipeVenda->isVisible())
                dbEquipeVenda->setFocus();
        };
        estado.Contexto = &Contexto;
        Pedido::VerificaPedido(*d, estado);
    };

    // An existing order gets its delivery box and its discounts from the record. For a new one the
    // discounts tab stays hidden until a customer or a representative is entered, since
    // aplicaDescontos needs them.
    const bool editando = MainTable->State() == dsEdit;
    if (editando) {
        CheckBox1->setChecked(!MainTable->FieldByName(QStringLiteral("DATA_ENTREGA")).IsNull());
        aplicaDescontos();
    } else {
        PageControl1->setTabVisible(PageControl1->indexOf(TabDescontos), false);
    }
    corCampo(DuvuviDBDateTimeEdit1, CheckBox1->isChecked());
    Panel_Secao->setVisible(false);

    // Closed first so that the query runs again with the current user. It must be open before
    // aplicaEstado below, which asks VisualizarPedidos().
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName(QStringLiteral("USUARIO")).Value = UsuarioBanco();
    Q_VerificaPermissao->Open();
    abreItens();

    // The user as a representative.
    TQuery representante;
    // Finds the representative that is the same entity as the logged-in employee. A row means that
    // a representative is typing the order, which narrows what aplicaEstado lets him change.
    representante.SetSQLText(QStringLiteral(
        "SELECT R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, R.ID_ENTIDADE, R.NOME FROM KORVU_FIN.REPRESENTANTE R"
        " JOIN KORVU_RH.FUNCIONARIO F ON F.ID_ENTIDADE = R.ID_ENTIDADE WHERE F.USERNAME = :USUARIO"));
    representante.ParamByName(QStringLiteral("USUARIO")).Value = UsuarioBanco();
    representante.Open();
    vRepresentanteDigitando = !representante.Eof();
    vTipoRepresentante = vRepresentanteDigitando ? representante.FieldByName(QStringLiteral("TIPO_AGENTE")).AsString() : QString();
    // A new order typed by a representative under filter "E" starts with him as its agent. One
    // typed by somebody else starts with no agent, clearing what the record brought along. A
    // representative under another filter keeps the record's values.
    if (MainTable->State() == dsInsert) {
        if (vRepresentanteDigitando && vFiltro_digitacao_pedido == QStringLiteral("E")) {
            define("CODIGO_ENTIDADE_REPRESENTANTE", representante.FieldByName(QStringLiteral("ID_ENTIDADE")).Value());
            define("CODIGO_REPRESENTANTE", representante.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value());
            define("NOME_FANTASIA_REPRESENTANTE", representante.FieldByName(QStringLiteral("NOME")).Value());
        } else if (!vRepresentanteDigitando) {
            for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE"})
                define(c, QVariant());
        }
    }
    // Comes after the filter, the permission and the representative have been read, as the rules
    // weigh all three.
    aplicaEstado();
    // The three billing columns, positions 7 to 9, show when the company uses the billing
    // criterion. They stay in the dataset when hidden, so their values are still written with the
    // item.
    const int colunaFaturamento = kColunasItens.indexOf(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"));
    for (int c = colunaFaturamento; c < kColunasItens.size(); ++c)
        DBGrid1->setColumnHidden(c, !criterioFaturamento);
    PageControl1->setCurrentWidget(TabProdutos);
    b_devolucao->setVisible(Historico_Pedido);
    b_devolucao->setEnabled(Historico_Pedido);
    // The bound fields are refreshed first, then the labels, which are not bound and take their
    // text from the record.
    AtualizaControlesDados(this);
    mostraCabecalho();
    // This has to come last: aplicaEstado and the lines above enable controls by their own rules,
    // and a view opened read only must end with them off.
    if (somenteLeitura) {
        HabilitaControles(this, false);
        // The tool bar's save and new as well: a view never writes.
        for (QToolButton* b : {B_Novo, B_Grava})
            b->setEnabled(false);
        for (QAction* a : {Novo1, Grava1})
            a->setEnabled(false);
        // Turned on again after everything was disabled, so that a read-only view can still be
        // closed and, in the history, still lead to the details of the return.
        B_Sair->setEnabled(true);
        b_devolucao->setEnabled(Historico_Pedido);
    }
    if (DBEdit2->isEnabled())
        DBEdit2->setFocus();
}

// The return details of the receivable this return is about, with this order's items and the
// agent's account of it.
void TF_DevolucaoDigitacaoPedido::b_devolucaoClick()
{
    // The three values are set before the window is shown, because it loads its data when showing.
    // The unique_ptr destroys the window at the end of this method although the form is also its
    // Qt parent; Qt takes a destroyed child off its parent, so it is not deleted twice.
    auto detalhe = std::make_unique<TF_AprovacaoTituloPagarDetalhe>(this);
    detalhe->titulo_historico = true;
    detalhe->sequencial_titulo_receber = Contexto.titulo_receber;
    detalhe->sequencial_pedido = campo("SEQUENCIAL_PEDIDO").toDouble();
    detalhe->ShowModalForm();
}

void TF_DevolucaoDigitacaoPedido::aplicaEstado()
{
    // Gathers the state, leaves the decision to RegrasPedidoDevolucao::EstadoCampos and applies
    // the answer. A change of rule belongs there; this method just carries values in and out. The
    // discount answers are not used here, as their inputs are not filled.
    RegrasPedidoDevolucao::TEntradaEstado e;
    e.Inserindo = MainTable->State() == dsInsert;
    e.FiltroDigitacao = vFiltro_digitacao_pedido;
    e.VisualizarPedidos = VisualizarPedidos();
    // True when the order uses the customer's own price table. Without the temValor test, a
    // customer with no table and an order with no table would compare as equal.
    e.TabelaDoCliente = temValor(campo("TABELA_CLIENTE")) && campo("TABELA_CLIENTE") == campo("SEQUENCIAL_TABELA_PRECO");
    e.RepresentanteDigitando = vRepresentanteDigitando;
    e.TipoRepresentante = vTipoRepresentante;
    const RegrasPedidoDevolucao::TEstadoCampos c = RegrasPedidoDevolucao::EstadoCampos(e);
    Panel_EquipeVenda->setVisible(c.PainelEquipe);
    Panel_RegiaoVenda->setVisible(c.PainelRegiao);
    travaTabela(!c.TabelaPrecoEditavel);
    // A field and its search button are switched together. Leaving the button on would let a
    // search change a field that is meant to be locked.
    corCampo(DBEdit6, c.CondicaoEditavel);
    B_CondicaoPagamento->setEnabled(c.CondicaoEditavel);
    corCampo(DBEdit1, c.RepresentanteEditavel);
    b_representante->setEnabled(c.RepresentanteEditavel);
}

void TF_DevolucaoDigitacaoPedido::travaTabela(bool travada)
{
    // Keeps the flag, the field and the button in step. The button's state is more than looks: the
    // handler that runs when the order is posted passes it on as TabelaPrecoHabilitada, so locking
    // the table by another route would change what that check is told.
    tabelaTravada_ = travada;
    corCampo(DBEdit5, !travada);
    B_TabelaPreco->setEnabled(!travada);
}

void TF_DevolucaoDigitacaoPedido::aplicaDescontos()
{
    const QVariantMap r{{QStringLiteral("R"), campo("CODIGO_REPRESENTANTE")}};
    TQuery q;
    // The three columns are read by position below, so their order here counts. NVL turns a
    // missing setting into 0.
    q.SetSQLText(QStringLiteral("SELECT NVL(DESCONTO_PROMOCIONAL, 0), NVL(DESCONTO_CONCEDIDO, 0), NVL(DESCONTO_ESPECIAL, 0)"
                                " FROM KORVU_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"));
    q.ParamByName(QStringLiteral("R")).Value = campo("CODIGO_REPRESENTANTE");
    q.Open();
    RegrasPedidoDevolucao::TEntradaEstado e;
    // With no representative chosen yet the query brings no row, and the input keeps its initial
    // values.
    if (!q.Eof()) {
        e.DescontoPromocional = q.Fields(0)->AsInteger();
        e.DescontoConcedido = q.Fields(1)->AsInteger();
        e.DescontoEspecial = q.Fields(2)->AsInteger();
    }
    e.PermiteDescontoEspecial =
        TQuery::Valor(QStringLiteral("SELECT PERMITIR_DESCONTO_ESPECIAL FROM KORVU_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                       {{QStringLiteral("C"), campo("CODIGO_CLIENTE")}})
            .toInt();
    // Same rule function as in aplicaEstado, this time with the discount inputs alone filled. Just
    // the discount answers may be used from this result; the editable and panel answers would rest
    // on unset inputs.
    const RegrasPedidoDevolucao::TEstadoCampos c = RegrasPedidoDevolucao::EstadoCampos(e);
    PageControl1->setTabVisible(PageControl1->indexOf(TabDescontos), c.AbaDescontos);
    if (!c.AbaDescontos)
        return;
    // Shows or hides one percentage with its caption. Hiding one that is not zero also sets it to
    // 0 in the order: with 5 in the field and a representative who may not give that discount, the
    // order would otherwise keep 5% that nobody can see. The test for zero avoids putting the
    // order into edit state for nothing.
    const auto mostra = [this](bool visivel, TDBEdit* edit, QLabel* rotulo, const char* coluna) {
        edit->setVisible(visivel);
        rotulo->setVisible(visivel);
        if (!visivel && campo(coluna).toDouble() != 0)
            define(coluna, 0);
    };
    mostra(c.DescontoPromocional, DBEdit_DescontoPromocional, Label_DescontoPromocional, "DESCONTO_PROMOCIONAL");
    mostra(c.DescontoFinanceiro, DBEdit_DescontoDuplicata, Label_DescontoDuplicata, "DESCONTO_DUPLICATA");
    mostra(c.DescontoEspecial, DBEdit_DescontoEspecial, Label_DescontoEspecial, "DESCONTO_ESPECIAL");
}

void TF_DevolucaoDigitacaoPedido::mostraCabecalho()
{
    // The labels are not bound to data, so this is called after a change of a code or description.
    // It reads the record, which must already hold the new descriptions, and it runs the credit
    // query each time it is called.
    Label_RazaoSocial->setText(campo("RAZAO_SOCIAL").toString());
    DBText_NumeroPedido->setText(campo("NUMERO_PEDIDO").toString());
    DBText_Emissao->setText(MainTable->FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    Label_Cliente->setText(campo("NOME_FANTASIA_CLIENTE").toString());
    Label_Representante->setText(campo("NOME_FANTASIA_REPRESENTANTE").toString());
    Label_EquipeVenda->setText(campo("DESCRICAO_EQUIPE_VENDA").toString());
    Label_RegiaoVenda->setText(campo("REGIAO_VENDA").toString());
    Label_Secao->setText(campo("DESCRICAO_SECAO_COMERCIAL").toString());
    Label_Categoria->setText(campo("DESCRICAO_CATEGORIA").toString());
    Label_TabelaPreco->setText(campo("DESCRICAO_TABELA_PRECO").toString());
    Label_CondicaoPagamento->setText(campo("DESCRICAO_CONDICAO_PAGAMENTO").toString());
    Label_EspecieCobranca->setText(campo("DESCRICAO_ESPECIE_COBRANCA").toString());
    // The customer's credit: limit, debit, order limit and what is left. The debit is the open
    // receivables and the pre-dated cheques not yet due (given but not yet cleared, not given
    // back); the pending orders are the customer's other orders of the company neither invoiced
    // ("F") nor cancelled ("C"), at the value of their items.
    TQuery credito;
    // NVL(:PEDIDO, -1) is needed because a comparison with null holds for no row and would leave
    // out every pending order. An order with no situation counts as 'A' and so as pending. A
    // cheque's due date is VENCIMENTO when filled, else DATA_VENCIMENTO. The left join keeps a
    // customer that has no situation.
    credito.SetSQLText(QStringLiteral(
        "SELECT /*PRG #5122*/ NVL(C.LIMITE_CREDITO, 0) LIMITE_CREDITO, NVL(C.LIMITE_PEDIDO, 0) LIMITE_PEDIDO, S.DESCRICAO,"
        " NVL((SELECT SUM(KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)) FROM KORVU_FIN.TITULO_RECEBER T"
        "      WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND T.DATA_BAIXA IS NULL), 0)"
        " + NVL((SELECT SUM(CP.VALOR) FROM KORVU_FIN.CHEQUE_PRE CP WHERE CP.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
        "      AND CP.DATA_DEVOLUCAO IS NULL AND NVL(CP.VENCIMENTO, CP.DATA_VENCIMENTO) >= TRUNC(SYSDATE)), 0) LIMITE_DEBITO,"
        " NVL((SELECT SUM(%1) FROM KORVU_VEN.PEDIDO PP JOIN KORVU_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = PP.SEQUENCIAL_PEDIDO"
        "      JOIN KORVU_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "      WHERE PP.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND PP.CODIGO_EMPRESA = :EMPRESA AND PP.SEQUENCIAL_PEDIDO <> NVL(:PEDIDO, -1)"
        "        AND NVL(PP.SITUACAO, 'A') NOT IN ('C', 'F') AND PP.DATA_CANCELAMENTO IS NULL), 0) PEDIDOS_PENDENTES"
        " FROM KORVU_FIN.CLIENTE C LEFT JOIN KORVU_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE").arg(QLatin1String(kValorItemPedido)));
    credito.ParamByName(QStringLiteral("CLIENTE")).Value = campo("CODIGO_CLIENTE");
    credito.ParamByName(QStringLiteral("EMPRESA")).Value = campo("CODIGO_EMPRESA");
    // The current order is left out of the pending ones, so the balance shows what was free before
    // it.
    credito.ParamByName(QStringLiteral("PEDIDO")).Value = chavePedido();
    credito.Open();
    const Currency limite = credito.FieldByName(QStringLiteral("LIMITE_CREDITO")).AsCurrency();
    const Currency debito = credito.FieldByName(QStringLiteral("LIMITE_DEBITO")).AsCurrency();
    // Kept in the form as well as shown through the balance.
    PedidosPendentes = credito.FieldByName(QStringLiteral("PEDIDOS_PENDENTES")).AsCurrency();
    Label_LimiteCredito->setText(dinheiro(limite));
    Label_Debito->setText(dinheiro(debito));
    // Limit less debit less pending orders: with 10,000.00, 3,500.00 and 2,000.00 the balance is
    // 4,500.00. It can go below zero. Nothing is refused here; the figure is for the user to see.
    Label_Saldo->setText(dinheiro(limite - debito - PedidosPendentes));
    Label_LimitePedido->setText(dinheiro(credito.FieldByName(QStringLiteral("LIMITE_PEDIDO")).AsCurrency()));
    Label_Situacao->setText(credito.FieldByName(QStringLiteral("DESCRICAO")).AsString());
}

// ----- items

QVariant TF_DevolucaoDigitacaoPedido::chavePedido() const
{
    // The order of this return, also once a cancelled insertion left the record on another row.
    return Contexto.pedido != 0 ? QVariant(Contexto.pedido) : campo("SEQUENCIAL_PEDIDO");
}

void TF_DevolucaoDigitacaoPedido::abreItens()
{
    // Remembers the current item by its key, since row numbers may shift when rows were added or
    // removed in the meantime.
    const QVariant atual = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty() ? Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).Value()
                                                                                 : QVariant();
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value = chavePedido();
    Q_Item_Pedido->Open();
    // Returns to the item that was current. If it has been deleted, the key is simply not found.
    if (!atual.isNull())
        Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), atual);
    // The widths and totals depend on the rows just loaded, so both follow each reading of the
    // items.
    DBGrid1->AjustaColunas();
    atualizaTotais();
}

void TF_DevolucaoDigitacaoPedido::atualizaTotais()
{
    // The order's total is the sum of its items' totals, whatever the unit of the current one.
    Currency total;
    // Reads the rows by index and leaves the current row alone, so the user's place in the grid
    // does not move while the total is added up.
    for (int i = 0; i < Q_Item_Pedido->RecordCount(); ++i)
        total += TField::VariantToCurrency(Q_Item_Pedido->RowValue(i, Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_TOTAL")).Index()));
    Label_ValorTotal->setText(dinheiro(total));
    // The weight is asked from the database and so covers stored items. Items sold by weight count
    // their quantity, the others their net weight times quantity: 30 kg of one product and 10
    // units of 2.5 kg of another make 55. An order with no items gives null, which becomes 0.
    const double peso = TQuery::Valor(QStringLiteral("SELECT /*PRG #5122*/ SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE,"
                                                      " P.PESO_LIQUIDO * I.QUANTIDADE)) FROM KORVU_VEN.ITEM_PEDIDO I"
                                                      " JOIN KORVU_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                                                      " WHERE I.SEQUENCIAL_PEDIDO = :P"),
                                       {{QStringLiteral("P"), campo("SEQUENCIAL_PEDIDO")}})
                            .toDouble();
    Label_PesoTotal->setText(Currency::FromDouble(peso).ToBR(2));
}

void TF_DevolucaoDigitacaoPedido::gravaPedido()
{
    // Post (the order's checks) and write the order, so that its items have a row to belong to.
    editaPedido();
    // The order was put into edit state just before, so that posting it runs the checks of
    // BeforePost even when nothing was typed. Callers that need the order editable afterwards call
    // editaPedido() again themselves.
    GravaRegistroCache(*MainTable, OnCommit, [this] { Altera(); });
}

void TF_DevolucaoDigitacaoPedido::B_AdicionaItensClick()
{
    // The Enter key calls this method directly, without the button, so the state of the button is
    // tested here too.
    if (!B_AdicionaItens->isEnabled() || !B_AdicionaItens->isVisible())
        return;
    TDataSet* devolvidos = Contexto.Devolucao().Q_WorkItemPedido;
    // Taken before gravaPedido, which ends the edit state. It decides later whether the order is
    // linked to the return and whether it goes back to being edited.
    const bool gravar = MainTable->State() == dsEdit || MainTable->State() == dsInsert;
    if (gravar)
        gravaPedido();
    // Read after the order has been written, so that the items point at a stored order.
    const QVariant pedido = campo("SEQUENCIAL_PEDIDO");
    // Products already in the order are not added again; the limit counts what the order will hold.
    QList<QVariantList> novos;
    if (devolvidos && devolvidos->Active()) {
        // Walks the return's own dataset and leaves it past its last row. The items are first
        // collected and then written, so the limit can be checked before the first insert.
        devolvidos->First();
        while (!devolvidos->Eof()) {
            const QVariant produto = devolvidos->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).Value();
            if (TQuery::Valor(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = :PRODUTO"
                                              " AND SEQUENCIAL_PEDIDO = :PEDIDO"),
                               {{QStringLiteral("PRODUTO"), produto}, {QStringLiteral("PEDIDO"), pedido}})
                    .isNull()) {
                // The insert below reads these values by position: 0 product, 1 quantity, 2 boxes,
                // 3 unit letter, 4 unit price, 5 to 7 billing unit, price and quantity, 8 table
                // price. A new column belongs at the end, or the positions there have to follow.
                QVariantList linha;
                for (const char* c : {"SEQUENCIAL_PRODUTO", "QUANTIDADE", "QUANTIDADE_CAIXAS", "TIPO_UNIDADE_MEDIDA", "VALOR_UNITARIO",
                                      "UNIDADE_MEDIDA_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO", "QUANTIDADE_FATURAMENTO",
                                      "VALOR_UNITARIO_TABELA"})
                    linha << devolvidos->FieldByName(QString::fromLatin1(c)).Value();
                novos << linha;
            }
            devolvidos->Next();
        }
    }
    const int existentes =
        TQuery::Valor(QStringLiteral("SELECT COUNT(*) FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), {{QStringLiteral("P"), pedido}}).toInt();
    // Counts what the order will hold: 18 stored items and 3 new ones are tested as 21. When it is
    // too many, no item is added; the order itself has already been written.
    if (RegrasPedidoDevolucao::ExcedeLimiteItens(existentes + int(novos.size()), LimiteItensPedido)) {
        MessageDlg(u8("Quantidade de itens maior que a quantidade permitida."), mtWarning, TMsgDlgButtons{mbOK});
        Abort();
    }
    {
        // The link to the return and the items are written as one unit. Commit is the last step,
        // so an insert that fails leaves the block before reaching it.
        TTransactionGuard transacao(*Q_Item_Pedido->Database());
        // Links the order to the return that caused it. This needs a return screen, and it is
        // skipped when the order was not in edit or insert state, so pressing the button on a
        // browsed order adds no further link.
        if (gravar && Contexto.TemTela())
            digitacaoExecuta(QStringLiteral("INSERT INTO KORVU_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO_REFATURADO,"
                                            " ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO)"
                                            " VALUES (KORVU_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO.NEXTVAL, :DEVOLUCAO, :PEDIDO)"),
                             {{QStringLiteral("DEVOLUCAO"), Contexto.Devolucao().id_devolucao_pedido}, {QStringLiteral("PEDIDO"), pedido}});
        // Decides the table price stored with each item: a re-invoicing carries over the one of
        // the returned item, any other return leaves it null. VerificaItem respects the same
        // distinction later.
        const bool refaturamento = Contexto.Devolucao().Refaturamento();
        for (const QVariantList& l : novos) {
            const QVariant produto = l[0];
            // For items sold by the unit the quantity comes from the boxes column, for the others
            // from the quantity column. With unit 'U', quantity 25 and boxes 10, the item enters
            // the order with 10.
            const bool unidade = l[3].toString() == QStringLiteral("U");
            // Unlike the grid, this writes the stored unit letter as the return holds it, and it
            // does not pass through VerificaItem, so no price check runs here. An item without a
            // billing unit enters with unit price 0, which FormClose counts among the zeroed ones.
            digitacaoExecuta(
                QStringLiteral("INSERT INTO KORVU_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, NUMERO_PEDIDO, ITEM, SEQUENCIAL_PEDIDO,"
                               " SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE,"
                               " PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO, UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO,"
                               " QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_TABELA)"
                               " SELECT S.CHAVE, :NUMERO, S.CHAVE, :PEDIDO, :PRODUTO, :QUANTIDADE, :VALOR, :TIPO, 'B',"
                               " (SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM KORVU_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PRODUTO), 1,"
                               " :UNIDADE_FAT, :VALOR_FAT, :QUANTIDADE_FAT, :VALOR_TABELA"
                               " FROM (SELECT KORVU_VEN.SQ_ITEM_PEDIDO.NEXTVAL CHAVE FROM DUAL) S"),
                {{QStringLiteral("NUMERO"), campo("NUMERO_PEDIDO")},
                 {QStringLiteral("PEDIDO"), pedido},
                 {QStringLiteral("PRODUTO"), produto},
                 {QStringLiteral("QUANTIDADE"), unidade ? l[2] : l[1]},
                 {QStringLiteral("VALOR"), l[5].isNull() || l[5].toString().isEmpty() ? QVariant(0) : l[4]},
                 {QStringLiteral("TIPO"), l[3]},
                 {QStringLiteral("UNIDADE_FAT"), l[5]},
                 {QStringLiteral("VALOR_FAT"), l[6]},
                 {QStringLiteral("QUANTIDADE_FAT"), l[7]},
                 {QStringLiteral("VALOR_TABELA"), refaturamento ? l[8] : QVariant()}});
        }
        transacao.Commit();
    }
    // Writing the order ended its edit state, so it is restored for the user to go on with the
    // header.
    if (gravar)
        editaPedido();
    mostraCabecalho();
    abreItens();
    DBGrid1->setFocus();
    DBGrid1->SetSelectedIndex(kColunasItens.indexOf(QStringLiteral("QUANTIDADE")));
    // The returned items are in the order now. The button comes back when an item is excluded or a
    // new order is started.
    B_AdicionaItens->setEnabled(false);
    B_Composicao->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_ComposicaoClick()
{
    // Nothing to explode without a stored current item.
    if (Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->State() == dsInsert)
        return;
    // The order is written first, because the components are inserted straight into the database
    // and need the order's row. It then returns to edit state so that the header stays open to the
    // user.
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert) {
        gravaPedido();
        editaPedido();
    }
    const QVariant produto = Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).Value();
    TQuery Q_Composicao;
    Q_Composicao.SetSQLText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE FROM KORVU_VEN.COMPOSICAO WHERE SEQUENCIAL_PRODUTO = :P"));
    Q_Composicao.ParamByName(QStringLiteral("P")).Value = produto;
    Q_Composicao.Open();
    // A product without components leaves the item as it is; the order may already have been
    // written by this point.
    if (Q_Composicao.IsEmpty()) {
        MessageDlg(u8("Este produto não possui composição!"), mtInformation, TMsgDlgButtons{mbOK});
        return;
    }
    // Taken now, while the row of the product to be replaced is still the current one.
    const QVariant item = Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).Value();
    TDataSet* devolvidos = Contexto.Devolucao().Q_WorkItemPedido;
    // The components inherit the unit of the return's current item or, without one, of the item in
    // the grid. The first source holds the stored letter and the second the shown form, hence the
    // translation of UN and KG in the insert below.
    const QVariant tipo = devolvidos && devolvidos->Active() && !devolvidos->IsEmpty()
                              ? devolvidos->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).Value()
                              : Q_Item_Pedido->FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).Value();
    {
        // Deleting the product and inserting its components happen in one transaction, so a
        // failure halfway cannot leave the order without either.
        TTransactionGuard transacao(*Q_Item_Pedido->Database());
        digitacaoExecuta(QStringLiteral("DELETE FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :I"), {{QStringLiteral("I"), item}});
        // The components enter with quantity and price 0 for the user to fill in. Closing the form
        // with a price still at zero brings up the question about zeroed items in FormClose.
        for (; !Q_Composicao.Eof(); Q_Composicao.Next())
            digitacaoExecuta(
                QStringLiteral("INSERT INTO KORVU_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, NUMERO_PEDIDO, ITEM, SEQUENCIAL_PEDIDO,"
                               " SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)"
                               " SELECT S.CHAVE, :NUMERO, S.CHAVE, :PEDIDO, :PRODUTO, 0, 0, :TIPO, 'B',"
                               " (SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM KORVU_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PRODUTO)"
                               " FROM (SELECT KORVU_VEN.SQ_ITEM_PEDIDO.NEXTVAL CHAVE FROM DUAL) S"),
                {{QStringLiteral("NUMERO"), campo("NUMERO_PEDIDO")},
                 {QStringLiteral("PEDIDO"), campo("SEQUENCIAL_PEDIDO")},
                 {QStringLiteral("PRODUTO"), Q_Composicao.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_FILHO")).Value()},
                 {QStringLiteral("TIPO"), tipo.toString() == QStringLiteral("UN") ? QVariant(QStringLiteral("U"))
                                          : tipo.toString() == QStringLiteral("KG") ? QVariant(QStringLiteral("P"))
                                                                                   : tipo}});
        transacao.Commit();
    }
    abreItens();
    DBGrid1->SetSelectedIndex(kColunasItens.indexOf(QStringLiteral("QUANTIDADE")));
}

void TF_DevolucaoDigitacaoPedido::SpeedButton4Click()
{
    if (Q_Item_Pedido->IsEmpty())
        return;
    // Removes the current item through the cache and the DeleteSQL of the dataset. The items are
    // then read again, which also renews the totals.
    ExcluiRegistroCache(*Q_Item_Pedido, nullptr);
    abreItens();
    // An excluded product can be brought back from the return, since B_AdicionaItensClick skips
    // just the products still in the order.
    B_AdicionaItens->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::VerificaItem()
{
    // Runs before each post of an item. A refusal shows its message and ends in Abort(), so the
    // row is not posted. The steps depend on their order: the price step needs the unit already as
    // its stored letter, and the last two work on the table price that the price step leaves.
    TDataSet& q = *Q_Item_Pedido;
    const auto item = [&q](const char* nome) -> TField& { return q.FieldByName(QString::fromLatin1(nome)); };
    // 1. The unit as stored.
    const QString und = item("TIPO_UNIDADE_MEDIDA").AsString().toUpper();
    // "KG" becomes "P" and "UN" becomes "U". A row already holding the letter passes unchanged, so
    // a second post after a refusal does no harm.
    if (und == QStringLiteral("KG"))
        item("TIPO_UNIDADE_MEDIDA").SetValue(QStringLiteral("P"));
    else if (und == QStringLiteral("UN"))
        item("TIPO_UNIDADE_MEDIDA").SetValue(QStringLiteral("U"));
    // 2. The item limit (the item being posted is stored already).
    const int itens = TQuery::Valor(QStringLiteral("SELECT /*PRG#4189*/ COUNT(*) FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
                                     {{QStringLiteral("P"), campo("SEQUENCIAL_PEDIDO")}})
                          .toInt();
    if (RegrasPedidoDevolucao::ExcedeLimiteItens(itens, LimiteItensPedido)) {
        MessageDlg(u8("Quantidade de itens maior que a quantidade permitida."), mtWarning, TMsgDlgButtons{mbOK});
        Abort();
    }
    // 3. The product is in the order's table.
    const QVariant tabela = campo("SEQUENCIAL_TABELA_PRECO");
    // A price can be checked only for a product listed in the order's price table, so one that is
    // not in it stops here.
    if (TQuery::Valor(QStringLiteral("SELECT 1 FROM KORVU_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = :PRODUTO AND SEQUENCIAL_TABELA_PRECO = :TABELA"),
                       {{QStringLiteral("PRODUTO"), item("SEQUENCIAL_PRODUTO").Value()}, {QStringLiteral("TABELA"), tabela}})
            .isNull()) {
        MessageDlg(u8("Este produto não pertence à esta tabela! "), mtError, TMsgDlgButtons{mbOK});
        Abort();
    }
    // 4. The table price as it was.
    const QVariant tabelaAnterior = item("VALOR_UNITARIO_TABELA").Value();
    // The product line goes to the price functions: the item's own product's line.
    sequencial_linha = item("SEQUENCIAL_LINHA").AsFloat();
    // These two carry the result of step 5 to step 7. When the company does not use price tables
    // they keep their first values, and step 7 then sets the table price to zero.
    bool validou = false;
    Currency precoMinimo;
    // 5. The price against the table.
    if (LeConfiguracao(QStringLiteral("UTILIZA_TABELA_PRECO")).toInt() == 1) {
        const QString tipoPreco =
            TQuery::Valor(QStringLiteral("SELECT TIPO_PRECO FROM KORVU_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T"), {{QStringLiteral("T"), tabela}})
                .toString();
        QVariant condicao = campo("SEQUENCIAL_CONDICAO_PAGAMENTO");
        // For tables of price type "CA" or "CO" the price is asked with the configured condition
        // instead of the order's own. If none is configured, or it is 0, the order's condition
        // stays.
        const QVariant vista = LeConfiguracao(QStringLiteral("CONDICAO_PAGAMENTO_VISTA"));
        if ((tipoPreco == QStringLiteral("CA") || tipoPreco == QStringLiteral("CO")) && temValor(vista))
            condicao = vista;
        const double quantidade = item("QUANTIDADE").AsFloat();
        // Tests the letter that step 1 stored. Testing for "KG" here would fail.
        const bool peso = item("TIPO_UNIDADE_MEDIDA").AsString() == QStringLiteral("P");
        TQuery Q_PPL_TABELA_PRECO;
        Q_PPL_TABELA_PRECO.SetSQLText(QStringLiteral(
            "SELECT /*PRG #5122*/ * FROM KORVU_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA,"
            " :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE,"
            " :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO)"));
        // The weight goes to the price function in place of the quantity: 25 for an item of 25
        // sold by weight, and also 25 for 10 units of 2.5 gross weight.
        const QVariantMap argumentos{{QStringLiteral("SEQ_TABELA_PRECO"), tabela},
                                     {QStringLiteral("SEQ_PRODUTO"), item("SEQUENCIAL_PRODUTO").Value()},
                                     {QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")},
                                     {QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE")},
                                     {QStringLiteral("SEQ_CONDICAO_PAGAMENTO"), condicao},
                                     {QStringLiteral("DATA"), campo("DATA_EMISSAO")},
                                     {QStringLiteral("SEQUENCIAL_LINHA"), sequencial_linha},
                                     {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), campo("SEQUENCIAL_REGIAO_VENDA")},
                                     {QStringLiteral("CODIGO_REPRESENTANTE"), campo("CODIGO_REPRESENTANTE")},
                                     {QStringLiteral("SEQ_ESPECIE_COBRANCA"), campo("ID_ESPECIE_COBRANCA")},
                                     {QStringLiteral("ID_SECAO_COMERCIAL"), campo("ID_SECAO_COMERCIAL")},
                                     {QStringLiteral("PESO"), peso ? quantidade : quantidade * item("PESO_BRUTO").AsFloat()}};
        // The map's keys are the parameter names of the query, so an argument added to one has to
        // be added to the other.
        for (auto it = argumentos.constBegin(); it != argumentos.constEnd(); ++it)
            Q_PPL_TABELA_PRECO.ParamByName(it.key()).Value = it.value();
        Q_PPL_TABELA_PRECO.Open();
        // Copies the row into plain values so that the decision can be made by
        // RegrasPedidoDevolucao::VerificaPreco without a database. That the product is in the base
        // table is told by its key there not being null.
        RegrasPedidoDevolucao::TPrecoTabela t;
        const auto preco = [&](const char* c) { return Q_PPL_TABELA_PRECO.FieldByName(QString::fromLatin1(c)); };
        t.PrecoMinimo = preco("PRECO_MINIMO").AsCurrency();
        t.TabelaPrecoBase = preco("TABELA_PRECO_BASE").AsInteger();
        t.ProdutoNaTabelaBase = !preco("SEQUENCIAL_PRODUTO_BASE").IsNull();
        t.NumeroTabelaBase = preco("NUMERO_TABELA_BASE").AsString();
        t.PrecoBase = preco("PRECO_BASE").AsCurrency();
        t.PrecoLiberado = preco("PRECO_LIBERADO").AsCurrency();
        t.PrecoPromocao = preco("PRECO_PROMOCAO").AsCurrency();
        t.PesoMinimoNegociado = preco("PESO_MINIMO_NEGOCIADO").Value();
        const RegrasPedidoDevolucao::TResultadoPreco r =
            RegrasPedidoDevolucao::VerificaPreco(t, item("VALOR_UNITARIO").AsCurrency(), item("CODIGO_PRODUTO").AsString());
        // The message comes from the rule itself, with the product's code available to it.
        // Refused, the item keeps the price typed and none of the three values below is changed.
        if (!r.Aceito) {
            MessageDlg(r.Mensagem, mtWarning, TMsgDlgButtons{mbOK});
            Abort();
        }
        item("VALOR_UNITARIO_TABELA").SetAsCurrency(r.ValorUnitarioTabela);
        item("VALOR_UNITARIO_MINIMO").SetAsCurrency(r.ValorUnitarioMinimo);
        item("PESO_MINIMO_NEGOCIADO").SetValue(r.PesoMinimoNegociado);
        precoMinimo = t.PrecoMinimo;
        validou = true;
    }
    // 6. A re-invoicing keeps the table price the item had.
    if (Contexto.Devolucao().Refaturamento()) {
        // Step 5 may just have replaced the table price, so the one saved beforehand is put back.
        // The minimum price and the negotiated weight set by step 5 remain, and the return skips
        // step 7.
        item("VALOR_UNITARIO_TABELA").SetValue(tabelaAnterior);
        return;
    }
    // 7. Commission by composition 'O': the table price from the table.
    const QString composicao = TQuery::Valor(QStringLiteral("SELECT TC.COMPOSICAO FROM KORVU_FIN.TIPO_COMISSAO TC"
                                                             " JOIN KORVU_FIN.REPRESENTANTE R ON R.ID_TIPO_COMISSAO = TC.ID_TIPO_COMISSAO"
                                                             " WHERE R.CODIGO_REPRESENTANTE = :R"),
                                              {{QStringLiteral("R"), campo("CODIGO_REPRESENTANTE")}})
                                   .toString();
    // Also leaves here when the representative has no commission type, since the text is then
    // empty.
    if (composicao != QStringLiteral("O"))
        return;
    // The setting "T" asks the database for the table price; any other value uses the minimum
    // price found in step 5, or zero when that step did not run.
    if (LeConfiguracao(QStringLiteral("VALOR_UNITARIO_TABELA_PRECO")).toString() != QStringLiteral("T")) {
        item("VALOR_UNITARIO_TABELA").SetAsCurrency(validou ? precoMinimo : Currency());
    } else {
        item("VALOR_UNITARIO_TABELA").SetValue(TQuery::Valor(
            QStringLiteral("SELECT /*PRG #5122*/ KORVU_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:T, :P, :L, :C, :CLIENTE, :R) FROM DUAL"),
            {{QStringLiteral("T"), tabela},
             {QStringLiteral("P"), item("SEQUENCIAL_PRODUTO").Value()},
             {QStringLiteral("L"), sequencial_linha},
             {QStringLiteral("C"), campo("SEQUENCIAL_CONDICAO_PAGAMENTO")},
             {QStringLiteral("CLIENTE"), campo("CODIGO_CLIENTE")},
             {QStringLiteral("R"), campo("SEQUENCIAL_REGIAO_VENDA")}}));
    }
}

void TF_DevolucaoDigitacaoPedido::itemDepoisDeGravar()
{
    // Refused, the item keeps the user's values; the database's text reaches the user.
    GravaRegistroCache(*Q_Item_Pedido, nullptr, [this] { Q_Item_Pedido->Edit(); });
    // Reading the items again brings the total computed by the database and shows the unit as UN
    // or KG once more, after VerificaItem replaced it by its letter. The grid then stands on the
    // quantity column, whichever column was edited.
    abreItens();
    DBGrid1->SetSelectedIndex(kColunasItens.indexOf(QStringLiteral("QUANTIDADE")));
}

// ----- header exits

void TF_DevolucaoDigitacaoPedido::DBEdit2Exit()
{
    // An unknown company gives an empty name. The record receives the name when a company is
    // filled in.
    Label_RazaoSocial->setText(TQuery::Valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM KORVU_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"),
                                              {{QStringLiteral("E"), campo("CODIGO_EMPRESA")}})
                                   .toString());
    if (temValor(campo("CODIGO_EMPRESA")))
        define("RAZAO_SOCIAL", Label_RazaoSocial->text());
}

bool TF_DevolucaoDigitacaoPedido::temSecoes() const
{
    // A null answer means that no row was found, so this is a test of existence. It reads the
    // customer's code from the record, which DBEdit4Exit sets before calling it.
    return !TQuery::Valor(QStringLiteral("SELECT 1 FROM KORVU_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C"),
                           {{QStringLiteral("C"), campo("CODIGO_CLIENTE")}})
                .isNull();
}

void TF_DevolucaoDigitacaoPedido::DBEdit4Exit()
{
    // First the checks, which may refuse the customer, and then the values that follow from him.
    // Nothing is written to the record until the checks have passed, so a refused customer leaves
    // the code, name, table and condition of the previous one.
    const QVariant entidade = campo("CODIGO_ENTIDADE_CLIENTE");
    if (!temValor(entidade) || !pedidoAlterado())
        return;
    // The field holds the entity number, while most tables go by the customer's code. The steps
    // below use whichever of the two their tables need.
    const QVariant cliente =
        TQuery::Valor(QStringLiteral("SELECT CODIGO_CLIENTE FROM KORVU_FIN.CLIENTE WHERE ID_ENTIDADE = :E"), {{QStringLiteral("E"), entidade}});
    // 2. Another order of the customer today.
    if (!TQuery::Valor(QStringLiteral("SELECT 1 FROM KORVU_VEN.PEDIDO P JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
                                       " WHERE C.ID_ENTIDADE = :E AND TRUNC(P.DATA_EMISSAO) = TRUNC(SYSDATE) AND P.SEQUENCIAL_PEDIDO <> :P"),
                        {{QStringLiteral("E"), entidade}, {QStringLiteral("P"), campo("SEQUENCIAL_PEDIDO")}})
             .isNull()
        && MessageDlg(u8("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), mtConfirmation, mbYes | mbNo) != mrYes) {
        // Answering anything but yes goes back to the field and stops, like a refusal.
        DBEdit4->setFocus();
        Abort();
    }
    // 3. Blocked customer: the latest entry of its history.
    if (TQuery::Valor(QStringLiteral("SELECT H.TIPO FROM KORVU_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = :C ORDER BY H.DATA DESC"),
                       {{QStringLiteral("C"), cliente}})
            .toString()
        == QStringLiteral("B"))
        recusaCampo(DBEdit4, u8("Não é possível realizar esta operação com um Cliente Bloqueado!"), mtError);
    // 4. The customer is the representative's (both as typed entities).
    if (TQuery::Valor(QStringLiteral("SELECT 1 FROM KORVU_FIN.CLIENTE_REPRESENTANTE CR JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"
                                      " JOIN KORVU_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE"
                                      " WHERE C.ID_ENTIDADE = :C AND R.ID_ENTIDADE = :R"),
                       {{QStringLiteral("C"), entidade}, {QStringLiteral("R"), campo("CODIGO_ENTIDADE_REPRESENTANTE")}})
            .isNull())
        recusaCampo(DBEdit4, u8("Esse Cliente não é desse Representante!"), mtError);
    // 5. The customer's code and name, the discounts and the credit.
    define("CODIGO_CLIENTE", cliente);
    // The code written just before this is what aplicaDescontos, temSecoes and the credit query
    // read from the record, so it has to be set ahead of them.
    define("NOME_FANTASIA_CLIENTE", TQuery::Valor(QStringLiteral("SELECT NOME_FANTAZIA FROM KORVU_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                                   {{QStringLiteral("C"), cliente}}));
    define("TABELA_CLIENTE", TQuery::Valor(QStringLiteral("SELECT SEQUENCIAL_TABELA_PRECO FROM KORVU_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
                                            {{QStringLiteral("C"), cliente}}));
    aplicaDescontos();
    // A customer with sections gets his price table from the section, in DBEdit9Exit, which is why
    // his own table is not applied below.
    const bool secoes = temSecoes();
    Panel_Secao->setVisible(secoes);
    // 6. The customer's own table.
    if (!secoes && !temValor(campo("NUMERO_TABELA"))) {
        TQuery tabela;
        // Accepts a table that is not cancelled and belongs either to no company or to the
        // order's: NVL replaces an empty company by the order's, so the comparison holds.
        tabela.SetSQLText(QStringLiteral("SELECT TP.SEQUENCIAL_TABELA_PRECO, TP.NUMERO_TABELA, TP.DESCRICAO FROM KORVU_FIN.CLIENTE C"
                                         " JOIN KORVU_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO"
                                         " WHERE C.CODIGO_CLIENTE = :C AND NVL(TP.CANCELADO, 0) <> 1 AND NVL(TP.CODIGO_EMPRESA, :E) = :E"));
        tabela.ParamByName(QStringLiteral("C")).Value = cliente;
        tabela.ParamByName(QStringLiteral("E")).Value = campo("CODIGO_EMPRESA");
        tabela.Open();
        if (!tabela.Eof()) {
            define("SEQUENCIAL_TABELA_PRECO", tabela.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).Value());
            define("NUMERO_TABELA", tabela.FieldByName(QStringLiteral("NUMERO_TABELA")).Value());
            define("DESCRICAO_TABELA_PRECO", tabela.FieldByName(QStringLiteral("DESCRICAO")).Value());
            // A table that came from the customer is locked against change; without one the user
            // may choose. An order that already had a table does not get here and keeps its lock
            // as it was.
            travaTabela(true);
        } else {
            travaTabela(false);
        }
    }
    // 7. The only condition the customer's situation allows.
    if (!temValor(campo("CODIGO_CONDICAO_PAGAMENTO"))) {
        TQuery condicoes;
        condicoes.SetSQLText(QStringLiteral("SELECT CP.SEQUENCIAL_CONDICAO_PAGAMENTO, CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO"
                                            " FROM KORVU_VEN.CONDICAO_PAGAMENTO CP JOIN KORVU_FIN.CONDICAO_SITUACAO CS"
                                            " ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
                                            " JOIN KORVU_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
                                            " WHERE C.CODIGO_CLIENTE = :C"));
        condicoes.ParamByName(QStringLiteral("C")).Value = cliente;
        condicoes.Open();
        // With one condition there is nothing to choose, so it is filled in. With none or several
        // the field stays empty for the user.
        if (condicoes.RecordCount() == 1) {
            define("CODIGO_CONDICAO_PAGAMENTO", condicoes.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).Value());
            define("DESCRICAO_CONDICAO_PAGAMENTO", condicoes.FieldByName(QStringLiteral("DESCRICAO")).Value());
        }
    }
    // 8. The customer's own charge species, the default one when there is exactly one.
    if (!temValor(campo("ID_ESPECIE_COBRANCA"))) {
        TQuery especies;
        especies.SetSQLText(QStringLiteral("SELECT ECC.ID_ESPECIE_COBRANCA, EC.DESCRICAO, NVL(ECC.PADRAO, 0) PADRAO"
                                           " FROM KORVU_FIN.ESPECIE_COBRANCA_CLIENTE ECC JOIN KORVU_FIN.ESPECIE_COBRANCA EC"
                                           " ON EC.ID_ESPECIE_COBRANCA = ECC.ID_ESPECIE_COBRANCA WHERE ECC.CODIGO_CLIENTE = :C"));
        especies.ParamByName(QStringLiteral("C")).Value = cliente;
        especies.Open();
        // Says whether the customer has charge species of his own. DBEdit11Exit and the search
        // then go by his list, otherwise by the representative's, and the checks at posting are
        // told too.
        especie_pagamento_cliente = especies.IsEmpty() ? 0 : 1;
        QVariant padrao, descricaoPadrao;
        int padroes = 0;
        for (; !especies.Eof(); especies.Next())
            if (especies.FieldByName(QStringLiteral("PADRAO")).AsInteger() == 1) {
                ++padroes;
                padrao = especies.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
                descricaoPadrao = especies.FieldByName(QStringLiteral("DESCRICAO")).Value();
            }
        // Two species marked as default count as none: the field is left for the user instead of
        // taking whichever came last.
        if (padroes == 1) {
            define("ID_ESPECIE_COBRANCA", padrao);
            define("DESCRICAO_ESPECIE_COBRANCA", descricaoPadrao);
        }
    }
    // define() changed the record and not the screen, so the fields and the labels are refreshed
    // here, and the focus moves on to the next field the customer calls for.
    AtualizaControlesDados(this);
    mostraCabecalho();
    if (Panel_Secao->isVisible() && DBEdit9->isEnabled())
        DBEdit9->setFocus();
    else if (DBEdit3->isEnabled())
        DBEdit3->setFocus();
}

void TF_DevolucaoDigitacaoPedido::DBEdit1Exit()
{
    const QVariant entidade = campo("CODIGO_ENTIDADE_REPRESENTANTE");
    if (!temValor(entidade) || !pedidoAlterado())
        return;
    // Under filter "E" the representative must share a sales team with the logged-in user.
    // DISTINCT is there because the two may share several teams, which would repeat the row.
    if (vFiltro_digitacao_pedido == QStringLiteral("E")) {
        QString sql = QStringLiteral("SELECT DISTINCT R.CODIGO_REPRESENTANTE, R.NOME FROM KORVU_FIN.REPRESENTANTE R"
                                     " JOIN KORVU_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                                     " JOIN KORVU_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
                                     " JOIN KORVU_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
                                     " WHERE R.ID_ENTIDADE = :ENTIDADE AND U.USERNAME = :USUARIO");
        QVariantMap p{{QStringLiteral("ENTIDADE"), entidade}, {QStringLiteral("USUARIO"), UsuarioBanco()}};
        // A team already chosen in the header narrows the search to it. The condition and its
        // parameter are added together, so the loop below binds just the names present in the
        // text.
        if (temValor(campo("CODIGO_EQUIPE_VENDA"))) {
            sql += QStringLiteral(" AND EV.CODIGO_EQUIPE_VENDA = :EQUIPE");
            p.insert(QStringLiteral("EQUIPE"), campo("CODIGO_EQUIPE_VENDA"));
        }
        TQuery q;
        q.SetSQLText(sql);
        for (auto it = p.constBegin(); it != p.constEnd(); ++it)
            q.ParamByName(it.key()).Value = it.value();
        q.Open();
        if (q.Eof()) {
            MessageDlg(u8("Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !"), mtWarning,
                       TMsgDlgButtons{mbOK});
            // A user who is himself a representative is not sent back to the field; the refusal
            // stops the handler either way.
            if (!vRepresentanteDigitando)
                DBEdit1->setFocus();
            Abort();
        }
        define("CODIGO_REPRESENTANTE", q.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value());
        define("NOME_FANTASIA_REPRESENTANTE", q.FieldByName(QStringLiteral("NOME")).Value());
    } else {
        TQuery q;
        q.SetSQLText(QStringLiteral("SELECT CODIGO_REPRESENTANTE, NOME FROM KORVU_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :E"));
        q.ParamByName(QStringLiteral("E")).Value = entidade;
        q.Open();
        define("CODIGO_REPRESENTANTE", q.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value());
        define("NOME_FANTASIA_REPRESENTANTE", q.FieldByName(QStringLiteral("NOME")).Value());
    }
    define("FORMA_PEDIDO", TQuery::Valor(QStringLiteral("SELECT VENDA_PADRAO FROM KORVU_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
                                          {{QStringLiteral("R"), campo("CODIGO_REPRESENTANTE")}}));
    // The permitted discounts hang on the representative, so they are worked out again. A
    // percentage he may not give is set to zero there.
    aplicaDescontos();
    mostraCabecalho();
}

void TF_DevolucaoDigitacaoPedido::DBEdit3Exit()
{
    const QVariant categoria = campo("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (!temValor(categoria) || !pedidoAlterado())
        return;
    // Two tests of a category's links, one to the representative and one to the customer. They are
    // joined to the query below as text, so they use its alias CAT and its parameters :R and :C.
    const QString doRepresentante = QStringLiteral("EXISTS (SELECT 1 FROM KORVU_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X"
                                                   " WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = CAT.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_REPRESENTANTE = :R)");
    const QString doCliente = QStringLiteral("EXISTS (SELECT 1 FROM KORVU_VEN.CATEGORIA_PEDIDO_CLIENTE X"
                                             " WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = CAT.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_CLIENTE = :C)");
    // The company's setting chooses which link is required: 0 the representative's, 1 the
    // customer's, any other value either of the two. B_CategoriaClick lists by the same setting,
    // so a change here belongs there as well.
    const QString vinculo = vFiltroCategoriaVenda == 0   ? doRepresentante
                            : vFiltroCategoriaVenda == 1 ? doCliente
                                                         : QStringLiteral("(") + doRepresentante + QStringLiteral(" OR ") + doCliente + QStringLiteral(")");
    const QVariant descricaoCategoria = TQuery::Valor(
        QStringLiteral("SELECT CAT.DESCRICAO FROM KORVU_VEN.CATEGORIA_PEDIDO CAT WHERE CAT.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND ") + vinculo,
        {{QStringLiteral("CAT"), categoria}, {QStringLiteral("R"), campo("CODIGO_REPRESENTANTE")}, {QStringLiteral("C"), campo("CODIGO_CLIENTE")}});
    // No row means that the category is not linked as required, or does not exist.
    if (descricaoCategoria.isNull())
        recusaCampo(DBEdit3, u8("Essa Categoria não pertence a este Cliente ou Representante!"), mtWarning);
    define("DESCRICAO_CATEGORIA", descricaoCategoria);
    mostraCabecalho();
}

void TF_DevolucaoDigitacaoPedido::DBEdit5Exit()
{
    const QVariant numero = campo("NUMERO_TABELA");
    if (!temValor(numero) || !pedidoAlterado())
        return;
    // With price tables kept per company, the table must also belong to the order's company.
    // B_TabelaPrecoClick filters its list by the same conditions, so that a table picked there is
    // accepted here.
    const bool porEmpresa = tabela_preco_descentralizada == 1;
    const QVariant descricao = TQuery::Valor(
        QStringLiteral("SELECT TP.DESCRICAO FROM KORVU_VEN.TABELA_PRECO TP JOIN KORVU_VEN.TABELA_PRECO_REPRESENTANTE X"
                       " ON X.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO"
                       " WHERE TP.NUMERO_TABELA = :N AND X.CODIGO_REPRESENTANTE = :R AND NVL(TP.CANCELADO, 0) <> 1")
            + (porEmpresa ? QStringLiteral(" AND TP.CODIGO_EMPRESA = :E") : QString()),
        {{QStringLiteral("N"), numero}, {QStringLiteral("R"), campo("CODIGO_REPRESENTANTE")}, {QStringLiteral("E"), campo("CODIGO_EMPRESA")}});
    if (descricao.isNull())
        recusaCampo(DBEdit5, u8("Essa Tabela de Preço não pertence a este Representante!"), mtError);
    define("DESCRICAO_TABELA_PRECO", descricao);
    mostraCabecalho();
}

void TF_DevolucaoDigitacaoPedido::DBEdit6Exit()
{
    // This check runs at each exit with a condition filled in, changed or not. A condition is
    // accepted when it is allowed for the situation the customer is in.
    const QVariant codigo = campo("CODIGO_CONDICAO_PAGAMENTO");
    if (!temValor(codigo))
        return;
    const QVariant descricao = TQuery::Valor(
        QStringLiteral("SELECT CP.DESCRICAO FROM KORVU_VEN.CONDICAO_PAGAMENTO CP JOIN KORVU_FIN.CONDICAO_SITUACAO CS"
                       " ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
                       " JOIN KORVU_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE"
                       " WHERE CP.CODIGO_CONDICAO_PAGAMENTO = :CODIGO AND C.ID_ENTIDADE = :ENTIDADE"),
        {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("ENTIDADE"), campo("CODIGO_ENTIDADE_CLIENTE")}});
    if (descricao.isNull())
        recusaCampo(DBEdit6, u8("Esta Condição de Pagamento não é autorizada para este Cliente!"), mtError);
    define("DESCRICAO_CONDICAO_PAGAMENTO", descricao);
    mostraCabecalho();
}

void TF_DevolucaoDigitacaoPedido::DBEdit11Exit()
{
    const QVariant especie = campo("ID_ESPECIE_COBRANCA");
    if (!temValor(especie) || !pedidoAlterado())
        return;
    QVariant descricao;
    // Looks in the customer's list when DBEdit4Exit found one, otherwise in the representative's.
    // The lists are matched by entity number, the value typed in the header.
    // B_EspeciePagamentoClick makes the same choice.
    if (especie_pagamento_cliente == 1) {
        descricao = TQuery::Valor(QStringLiteral("SELECT EC.DESCRICAO FROM KORVU_FIN.ESPECIE_COBRANCA_CLIENTE X JOIN KORVU_FIN.ESPECIE_COBRANCA EC"
                                                  " ON EC.ID_ESPECIE_COBRANCA = X.ID_ESPECIE_COBRANCA JOIN KORVU_FIN.CLIENTE C"
                                                  " ON C.CODIGO_CLIENTE = X.CODIGO_CLIENTE WHERE X.ID_ESPECIE_COBRANCA = :S AND C.ID_ENTIDADE = :E"),
                                   {{QStringLiteral("S"), especie}, {QStringLiteral("E"), campo("CODIGO_ENTIDADE_CLIENTE")}});
        if (descricao.isNull())
            recusaCampo(DBEdit11, u8("Essa Espécie de Pagamento não é autorizada para este Cliente!"), mtError);
    } else {
        descricao = TQuery::Valor(QStringLiteral("SELECT EC.DESCRICAO FROM KORVU_FIN.ESPECIE_COBRANCA_REPRES X JOIN KORVU_FIN.ESPECIE_COBRANCA EC"
                                                  " ON EC.ID_ESPECIE_COBRANCA = X.ID_ESPECIE_COBRANCA JOIN KORVU_FIN.REPRESENTANTE R"
                                                  " ON R.CODIGO_REPRESENTANTE = X.CODIGO_REPRESENTANTE WHERE X.ID_ESPECIE_COBRANCA = :S"
                                                  " AND R.ID_ENTIDADE = :E"),
                                   {{QStringLiteral("S"), especie}, {QStringLiteral("E"), campo("CODIGO_ENTIDADE_REPRESENTANTE")}});
        if (descricao.isNull())
            recusaCampo(DBEdit11, u8("Essa Espécie de Pagamento não é desse Representante!"), mtError);
    }
    define("DESCRICAO_ESPECIE_COBRANCA", descricao);
    mostraCabecalho();
}

void TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit()
{
    const QVariant codigo = campo("CODIGO_EQUIPE_VENDA");
    if (!temValor(codigo) || !pedidoAlterado())
        return;
    TQuery q;
    q.SetSQLText(QStringLiteral("SELECT EV.ID_EQUIPE_VENDA, EV.DESCRICAO FROM KORVU_VEN.EQUIPE_VENDA EV JOIN KORVU_VEN.EQUIPE_VENDA_USUARIO U"
                                " ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA WHERE EV.CODIGO_EQUIPE_VENDA = :C AND U.USERNAME = :USUARIO"));
    q.ParamByName(QStringLiteral("C")).Value = codigo;
    q.ParamByName(QStringLiteral("USUARIO")).Value = UsuarioBanco();
    q.Open();
    // A team that the user does not belong to clears the identifier and the description without a
    // message here.
    define("ID_EQUIPE_VENDA", q.Eof() ? QVariant() : q.FieldByName(QStringLiteral("ID_EQUIPE_VENDA")).Value());
    define("DESCRICAO_EQUIPE_VENDA", q.Eof() ? QVariant() : q.FieldByName(QStringLiteral("DESCRICAO")).Value());
    mostraCabecalho();
}

void TF_DevolucaoDigitacaoPedido::DBEdit7Exit()
{
    const QVariant regiao = campo("SEQUENCIAL_REGIAO_VENDA");
    // Emptying the region also clears its name, which would otherwise stay on screen beside an
    // empty code.
    if (!temValor(regiao)) {
        define("REGIAO_VENDA", QVariant());
        mostraCabecalho();
        return;
    }
    // A user who may see every order can use any region; the others need a link to it in
    // REGIAO_USUARIO.
    const bool todas = VisualizarPedidos() != 0;
    const QVariant nome = TQuery::Valor(
        QStringLiteral("SELECT RV.DESCRICAO FROM KORVU_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_REGIAO_VENDA = :G")
            + (todas ? QString()
                     : QStringLiteral(" AND EXISTS (SELECT 1 FROM KORVU_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA"
                                      " AND RU.USUARIO = :U)")),
        {{QStringLiteral("G"), regiao}, {QStringLiteral("U"), UsuarioBanco()}});
    // Written also when nothing was found, so that the name of an earlier region does not remain.
    // The focus goes back to the field for the restricted user alone; no message is shown.
    define("REGIAO_VENDA", nome);
    mostraCabecalho();
    if (nome.isNull() && !todas) {
        DBEdit7->setFocus();
        Abort();
    }
}

void TF_DevolucaoDigitacaoPedido::DBEdit9Exit()
{
    const QVariant secao = campo("ID_SECAO_COMERCIAL");
    if (!temValor(secao) || !pedidoAlterado())
        return;
    define("DESCRICAO_SECAO_COMERCIAL",
           TQuery::Valor(QStringLiteral("SELECT DESCRICAO FROM KORVU_VEN.SECAO_COMERCIAL WHERE ID_SECAO_COMERCIAL = :S"), {{QStringLiteral("S"), secao}}));
    // A section can carry a price table for this customer. When it does, its number and
    // description replace those in the order; when not, the order keeps what it had.
    TQuery tabela;
    tabela.SetSQLText(QStringLiteral("SELECT TP.SEQUENCIAL_TABELA_PRECO, TP.NUMERO_TABELA, TP.DESCRICAO FROM KORVU_VEN.SECAO_COMERCIAL_CLIENTE SC"
                                     " JOIN KORVU_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO"
                                     " WHERE SC.ID_SECAO_COMERCIAL = :S AND SC.CODIGO_CLIENTE = :C"));
    tabela.ParamByName(QStringLiteral("S")).Value = secao;
    tabela.ParamByName(QStringLiteral("C")).Value = campo("CODIGO_CLIENTE");
    tabela.Open();
    if (!tabela.Eof()) {
        define("NUMERO_TABELA", tabela.FieldByName(QStringLiteral("NUMERO_TABELA")).Value());
        define("DESCRICAO_TABELA_PRECO", tabela.FieldByName(QStringLiteral("DESCRICAO")).Value());
    }
    AtualizaControlesDados(this);
    mostraCabecalho();
}

void TF_DevolucaoDigitacaoPedido::CheckBox1Click()
{
    // The field follows the box at once, because a disabled field could not take the focus given
    // to it below.
    corCampo(DuvuviDBDateTimeEdit1, CheckBox1->isChecked());
    if (CheckBox1->isChecked()) {
        DuvuviDBDateTimeEdit1->setFocus();
        return;
    }
    // Clears the date just when there is one, so that unchecking the box on an order without a
    // date does not put it into edit state.
    if (!MainTable->FieldByName(QStringLiteral("DATA_ENTREGA")).IsNull())
        define("DATA_ENTREGA", QVariant());
    // Empties the text on screen to match the record. The focus then moves on to the agent for a
    // new order and to the category for an existing one.
    DuvuviDBDateTimeEdit1->DataToText();
    (MainTable->State() == dsInsert ? DBEdit1 : DBEdit3)->setFocus();
}

// ----- searches

void TF_DevolucaoDigitacaoPedido::b_ClienteClick()
{
    // The search handlers share one pattern. Focus goes to the field, the parameters are set
    // before the search opens, and a null answer means that nothing was chosen and leaves the
    // order untouched. Otherwise the value is put in the record, the field's text is refreshed and
    // the exit handler is called, so a picked value passes the same checks as a typed one.
    DBEdit4->setFocus();
    const bool porRegiao = vFiltro_digitacao_pedido == QStringLiteral("R");
    F_PesquisaGlobal2->Parametros = {{QStringLiteral("R"), campo("CODIGO_REPRESENTANTE")}, {QStringLiteral("G"), campo("SEQUENCIAL_REGIAO_VENDA")}};
    // With no representative in the order the customers of all representatives are listed.
    // DISTINCT is needed because a customer may belong to several. Under filter "R" the customer
    // must also be in the order's region.
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DISTINCT C.ID_ENTIDADE \"Código\", C.NOME_FANTAZIA \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\""
                       " FROM KORVU_FIN.CLIENTE C JOIN KORVU_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
                       " WHERE (CR.CODIGO_REPRESENTANTE = :R OR :R IS NULL)")
            + (porRegiao ? QStringLiteral(" AND C.SEQUENCIAL_REGIAO_VENDA = :G") : QString()) + QStringLiteral(" ORDER BY 2"),
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    define("CODIGO_ENTIDADE_CLIENTE", escolhido);
    DBEdit4->DataToText();
    DBEdit4Exit();
}

void TF_DevolucaoDigitacaoPedido::B_CategoriaClick()
{
    DBEdit3->setFocus();
    // A category not restricted by company is open to all; a restricted one needs a link to the
    // order's company. A missing setting counts as not restricted.
    const QString permitida = QStringLiteral(" AND (NVL(CAT.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM KORVU_VEN.CATEGORIA_PEDIDO_EMPRESA CE"
                                             " WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CAT.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :E))");
    const QString representante = QStringLiteral("SELECT CAT.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CAT.DESCRICAO \"Descrição\", NVL(CAT.CATEGORIA_DEFAULT, 0) \"Default\", 'R' TIPO"
                                                 " FROM KORVU_VEN.CATEGORIA_PEDIDO CAT JOIN KORVU_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X"
                                                 " ON X.SEQUENCIAL_CATEGORIA_PEDIDO = CAT.SEQUENCIAL_CATEGORIA_PEDIDO WHERE X.CODIGO_REPRESENTANTE = :R")
                                  + permitida;
    const QString cliente = QStringLiteral("SELECT CAT.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CAT.DESCRICAO \"Descrição\", NVL(CAT.CATEGORIA_DEFAULT, 0) \"Default\", 'C' TIPO"
                                           " FROM KORVU_VEN.CATEGORIA_PEDIDO CAT JOIN KORVU_VEN.CATEGORIA_PEDIDO_CLIENTE X"
                                           " ON X.SEQUENCIAL_CATEGORIA_PEDIDO = CAT.SEQUENCIAL_CATEGORIA_PEDIDO WHERE X.CODIGO_CLIENTE = :C")
                            + permitida;
    // The sort columns go by number because the united queries have no common alias. Column 3 in
    // descending order puts the default category first. With setting 2, column 4 in descending
    // order lists the representative's ('R') before the customer's ('C'); the last case reverses
    // that. A category linked both ways appears twice, as its TIPO differs.
    QString sql;
    switch (vFiltroCategoriaVenda) {
    case 0: sql = QStringLiteral("/*PRG#270*/ ") + representante + QStringLiteral(" ORDER BY 3 DESC"); break;
    case 1: sql = QStringLiteral("/*PRG#270*/ ") + cliente + QStringLiteral(" ORDER BY 3 DESC"); break;
    case 2: sql = QStringLiteral("/*PRG#270*/ ") + representante + QStringLiteral(" UNION ") + cliente + QStringLiteral(" ORDER BY 4 DESC, 3 DESC, 1 DESC"); break;
    default: sql = QStringLiteral("/*PRG#270*/ ") + representante + QStringLiteral(" UNION ") + cliente + QStringLiteral(" ORDER BY 4, 3, 1 DESC"); break;
    }
    F_PesquisaGlobal2->Parametros = {{QStringLiteral("R"), campo("CODIGO_REPRESENTANTE")}, {QStringLiteral("C"), campo("CODIGO_CLIENTE")},
                                     {QStringLiteral("E"), campo("CODIGO_EMPRESA")}};
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    define("SEQUENCIAL_CATEGORIA_PEDIDO", escolhido);
    DBEdit3->DataToText();
    DBEdit3Exit();
}

void TF_DevolucaoDigitacaoPedido::B_TabelaPrecoClick()
{
    DBEdit5->setFocus();
    F_PesquisaGlobal2->Parametros = {{QStringLiteral("R"), campo("CODIGO_REPRESENTANTE")}, {QStringLiteral("E"), campo("CODIGO_EMPRESA")}};
    // The list shows the description first, but the value wanted is the table's number, the second
    // column. That is the 2 passed after the text; searches that list the code first pass 1. A
    // column moved in the query needs the same change there.
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT TP.DESCRICAO \"Descrição\", TP.NUMERO_TABELA \"Número\" FROM KORVU_VEN.TABELA_PRECO TP"
                       " JOIN KORVU_VEN.TABELA_PRECO_REPRESENTANTE X ON X.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO"
                       " WHERE X.CODIGO_REPRESENTANTE = :R AND NVL(TP.CANCELADO, 0) <> 1")
            + (tabela_preco_descentralizada == 1 ? QStringLiteral(" AND TP.CODIGO_EMPRESA = :E") : QString()) + QStringLiteral(" ORDER BY 1"),
        2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    define("NUMERO_TABELA", escolhido);
    DBEdit5->DataToText();
    DBEdit5Exit();
}

void TF_DevolucaoDigitacaoPedido::B_CondicaoPagamentoClick()
{
    DBEdit6->setFocus();
    F_PesquisaGlobal2->Parametros = {{QStringLiteral("C"), campo("CODIGO_CLIENTE")}};
    // Uses the same link between condition and customer's situation as DBEdit6Exit, so a condition
    // from this list is accepted by that check.
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\" FROM KORVU_VEN.CONDICAO_PAGAMENTO CP"
                       " JOIN KORVU_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
                       " JOIN KORVU_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE WHERE C.CODIGO_CLIENTE = :C ORDER BY 1"),
        2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    define("CODIGO_CONDICAO_PAGAMENTO", escolhido);
    DBEdit6->DataToText();
    DBEdit6Exit();
}

void TF_DevolucaoDigitacaoPedido::B_EspeciePagamentoClick()
{
    DBEdit11->setFocus();
    // Spells out the four known types for the list and shows any other code as it is.
    const QString tipo = QStringLiteral("DECODE(EC.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', EC.TIPO) \"Tipo\"");
    QString sql;
    // Follows the flag set in DBEdit4Exit, just as DBEdit11Exit does, so the list offers what the
    // check will accept. Both parameters are passed whichever of the two queries is used.
    if (especie_pagamento_cliente == 1) {
        sql = QStringLiteral("SELECT EC.DESCRICAO \"Descrição\", EC.ID_ESPECIE_COBRANCA \"Código\", ") + tipo
              + QStringLiteral(" FROM KORVU_FIN.ESPECIE_COBRANCA EC JOIN KORVU_FIN.ESPECIE_COBRANCA_CLIENTE X ON X.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA"
                               " WHERE X.CODIGO_CLIENTE = :C");
    } else {
        sql = QStringLiteral("SELECT EC.DESCRICAO \"Descrição\", EC.ID_ESPECIE_COBRANCA \"Código\", ") + tipo
              + QStringLiteral(" FROM KORVU_FIN.ESPECIE_COBRANCA EC JOIN KORVU_FIN.ESPECIE_COBRANCA_REPRES X ON X.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA"
                               " WHERE X.CODIGO_REPRESENTANTE = :R");
    }
    F_PesquisaGlobal2->Parametros = {{QStringLiteral("C"), campo("CODIGO_CLIENTE")}, {QStringLiteral("R"), campo("CODIGO_REPRESENTANTE")}};
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    define("ID_ESPECIE_COBRANCA", escolhido);
    DBEdit11->DataToText();
    DBEdit11Exit();
}

void TF_DevolucaoDigitacaoPedido::SpeedButton1Click()
{
    DBEdit2->setFocus();
    // Lists the companies the database function permits. Codes below 10 get a leading zero in the
    // caption, so company 7 shows as "(07)" and 12 as "(12)", while the value returned is the
    // plain code of the first column.
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código Empresa\", '(' || CASE WHEN E.CODIGO_EMPRESA < 10 THEN '0' ELSE '' END || E.CODIGO_EMPRESA || ') ' || E.RAZAO_SOCIAL \"Razão Social\""
                       " FROM KORVU_FIS.EMPRESA E WHERE KORVU.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 ORDER BY E.CODIGO_EMPRESA"),
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    define("CODIGO_EMPRESA", escolhido);
    DBEdit2->DataToText();
    DBEdit2Exit();
}

void TF_DevolucaoDigitacaoPedido::b_representanteClick()
{
    DBEdit1->setFocus();
    QString sql;
    // Except under filter "R", representatives come from the sales teams of the user. An empty or
    // zero team in the header means any of his teams, otherwise that team alone.
    if (vFiltro_digitacao_pedido != QStringLiteral("R")) {
        sql = QStringLiteral("SELECT DISTINCT R.ID_ENTIDADE \"Código\", R.NOME \"Nome Fantasia\" FROM KORVU_FIN.REPRESENTANTE R"
                             " JOIN KORVU_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                             " JOIN KORVU_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
                             " JOIN KORVU_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
                             " WHERE U.USERNAME = :USUARIO AND (NVL(:EQUIPE, 0) = 0 OR EV.CODIGO_EQUIPE_VENDA = :EQUIPE) ORDER BY 2");
    } else {
        // Under filter "R" they come from the region in the header. Unless VisualizarPedidos()
        // lifts the limit, that region must also be one of the user's.
        sql = QStringLiteral("SELECT DISTINCT R.ID_ENTIDADE \"Código\", R.NOME \"Nome Fantasia\" FROM KORVU_FIN.REPRESENTANTE R"
                             " JOIN KORVU_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                             " WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO")
              + (VisualizarPedidos() != 0 ? QString()
                                          : QStringLiteral(" AND EXISTS (SELECT 1 FROM KORVU_FIN.REGIAO_USUARIO RU"
                                                           " WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = :USUARIO)"))
              + QStringLiteral(" ORDER BY 2");
    }
    F_PesquisaGlobal2->Parametros = {{QStringLiteral("USUARIO"), UsuarioBanco()},
                                     {QStringLiteral("EQUIPE"), campo("CODIGO_EQUIPE_VENDA")},
                                     {QStringLiteral("REGIAO"), campo("SEQUENCIAL_REGIAO_VENDA")}};
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    define("CODIGO_ENTIDADE_REPRESENTANTE", escolhido);
    DBEdit1->DataToText();
    DBEdit1Exit();
}

void TF_DevolucaoDigitacaoPedido::b_EquipeVendaClick()
{
    dbEquipeVenda->setFocus();
    F_PesquisaGlobal2->Parametros = {{QStringLiteral("USUARIO"), UsuarioBanco()}};
    // Lists the teams of the logged-in user, the same link that dbEquipeVendaExit requires when it
    // looks up the identifier.
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT EV.CODIGO_EQUIPE_VENDA \"Código\", EV.DESCRICAO \"Descrição\" FROM KORVU_VEN.EQUIPE_VENDA EV"
                       " JOIN KORVU_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA WHERE U.USERNAME = :USUARIO ORDER BY 2"),
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    define("CODIGO_EQUIPE_VENDA", escolhido);
    dbEquipeVenda->DataToText();
    dbEquipeVendaExit();
}

void TF_DevolucaoDigitacaoPedido::SpeedButton2Click()
{
    DBEdit7->setFocus();
    F_PesquisaGlobal2->Parametros = {{QStringLiteral("USUARIO"), UsuarioBanco()}};
    // Offers every region to a user who may see all orders and the linked ones to the others,
    // matching the test in DBEdit7Exit.
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\", RV.DESCRICAO \"Nome\" FROM KORVU_FIN.REGIAO_VENDA RV")
            + (VisualizarPedidos() != 0 ? QString()
                                        : QStringLiteral(" WHERE EXISTS (SELECT 1 FROM KORVU_FIN.REGIAO_USUARIO RU"
                                                         " WHERE RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = :USUARIO)"))
            + QStringLiteral(" ORDER BY 2"),
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    define("SEQUENCIAL_REGIAO_VENDA", escolhido);
    DBEdit7->DataToText();
    DBEdit7Exit();
}

void TF_DevolucaoDigitacaoPedido::b_secaoClick()
{
    DBEdit9->setFocus();
    F_PesquisaGlobal2->Parametros = {{QStringLiteral("C"), campo("CODIGO_CLIENTE")}};
    // Lists the sections linked to the order's customer, so the customer has to be in the order
    // first. The exit handler then brings the price table of the section picked.
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT S.DESCRICAO \"Descrição\", S.ID_SECAO_COMERCIAL \"Código\" FROM KORVU_VEN.SECAO_COMERCIAL S"
                       " JOIN KORVU_VEN.SECAO_COMERCIAL_CLIENTE SC ON SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL WHERE SC.CODIGO_CLIENTE = :C ORDER BY 1"),
        2, 1, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    define("ID_SECAO_COMERCIAL", escolhido);
    DBEdit9->DataToText();
    DBEdit9Exit();
}

// ----- buttons and closing

void TF_DevolucaoDigitacaoPedido::B_NovoClick()
{
    // The current order is written before a new record is started; if its checks refuse it, the
    // exception stops here and the order stays on screen.
    gravaPedido();
    MainTable->Insert();  // the record gives the new order its defaults
    // Sets the form up for the inserted record, this time on the paths for a new order. The add
    // button is turned on afterwards because adding items to the previous order had switched it
    // off.
    FormShow();
    B_AdicionaItens->setEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick()
{
    // Marks the order as saved. FormClose reads the flag to decide whether to create a load list,
    // so it is taken back when writing fails and the error is passed on to the user.
    efetivado = true;
    try {
        gravaPedido();
    } catch (...) {
        efetivado = false;
        throw;
    }
    Close(mrOk);
}

void TF_DevolucaoDigitacaoPedido::excluiPedido(bool comItens)
{
    // Taken from the context where possible, since the record may stand on another row after a
    // cancelled insertion, and deleting by that row would hit the wrong order.
    const QVariant pedido = chavePedido();
    TTransactionGuard transacao(*Q_Item_Pedido->Database());
    // The items go first, as they belong to the order's row. The caller passes false when it found
    // the order without items.
    if (comItens)
        digitacaoExecuta(QStringLiteral("DELETE FROM KORVU_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), {{QStringLiteral("P"), pedido}});
    // The link to the return is removed before the order it refers to. Both deletions are in one
    // block, and the transaction around them also covers the items.
    digitacaoExecuta(QStringLiteral("BEGIN DELETE FROM KORVU_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :P AND ID_DEVOLUCAO_PEDIDO = :D;"
                                    " DELETE FROM KORVU_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P; END;"),
                     {{QStringLiteral("P"), pedido}, {QStringLiteral("D"), Contexto.Devolucao().id_devolucao_pedido}});
    // The order's occurrence row goes with it.
    Pedido::DescartaPedido(pedido.toDouble());
    transacao.Commit();
    // The order is gone, so FormClose must not go on to create a load list for it.
    efetivado = false;
}

void TF_DevolucaoDigitacaoPedido::geraRomaneio()
{
    const TDevolucaoProcessada& d = Contexto.Devolucao();
    TTransactionGuard transacao(*Q_Item_Pedido->Database());
    // The key is fetched beforehand because the list's row and the update of every order in it
    // need the same number.
    const double romaneio = ProximoSequencial(QStringLiteral("Korvu_Ven.SQ_Romaneio"));
    // Empty texts and a carrier of 0 are stored as null, so the list does not point at a carrier
    // numbered 0. The departure date is the order's issue date, and the remark is the one typed in
    // the third memo.
    digitacaoExecuta(QStringLiteral("INSERT INTO KORVU_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA,"
                                    " USUARIO_VISTO, OBSERVACOES, PLACA_VEICULO, NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA, LIBERADO)"
                                    " VALUES (:ROMANEIO, :EMPRESA, SYSDATE, :SAIDA, :REGIAO, :USUARIO, :OBS, :PLACA, :LACRE, :TRANSPORTADORA, 1)"),
                     {{QStringLiteral("ROMANEIO"), romaneio},
                      {QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA")},
                      {QStringLiteral("SAIDA"), campo("DATA_EMISSAO")},
                      {QStringLiteral("REGIAO"), campo("SEQUENCIAL_REGIAO_VENDA")},
                      {QStringLiteral("USUARIO"), UsuarioBanco()},
                      {QStringLiteral("OBS"), Memo1->toPlainText().isEmpty() ? QVariant() : QVariant(Memo1->toPlainText())},
                      {QStringLiteral("PLACA"), d.placa_veiculo.isEmpty() ? QVariant() : QVariant(d.placa_veiculo)},
                      {QStringLiteral("LACRE"), d.numero_lacre.isEmpty() ? QVariant() : QVariant(d.numero_lacre)},
                      {QStringLiteral("TRANSPORTADORA"), d.sequencial_transportadora == 0 ? QVariant() : QVariant(d.sequencial_transportadora)}});
    // The orders posted in this return (the current one at least) join the load list.
    QList<double> pedidos = Contexto.Pedidos();
    // Works on a copy of the context's list and adds the current order if it is missing, so the
    // load list has at least one order and none is updated twice on that account.
    if (!pedidos.contains(campo("SEQUENCIAL_PEDIDO").toDouble()))
        pedidos << campo("SEQUENCIAL_PEDIDO").toDouble();
    // Attaches each order to the new list, with its loading position at 0. The list and these
    // updates are committed together, so no list remains without its orders.
    for (double p : pedidos)
        digitacaoExecuta(QStringLiteral("UPDATE KORVU_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :R WHERE SEQUENCIAL_PEDIDO = :P"),
                         {{QStringLiteral("R"), romaneio}, {QStringLiteral("P"), p}});
    transacao.Commit();
}

void TF_DevolucaoDigitacaoPedido::FormClose(bool& CanClose)
{
    // The base form decides first. If it keeps the form open, if the form was never shown, or if
    // NO_Update is set, nothing below is done.
    TF_DetailGrid2::FormClose(CanClose);
    if (!CanClose || !MainTable || NO_Update)
        return;
    // An item still being edited is posted before the items are judged. This runs VerificaItem and
    // the write that follows, so a refusal there stops the closing as well.
    if (Q_Item_Pedido->State() == dsEdit)
        Q_Item_Pedido->Post();
    // Only the order this entry created may be discarded: an existing order shown (read-only)
    // stays whatever its items.
    if (Contexto.pedido == 0)
        return;
    // Read again from the database, so the count and the prices below are the stored ones.
    abreItens();
    int zerados = 0;
    // Counts the items whose unit price is zero or less; components from B_ComposicaoClick start
    // out that way.
    for (int i = 0; i < Q_Item_Pedido->RecordCount(); ++i)
        if (TField::VariantToCurrency(Q_Item_Pedido->RowValue(i, Q_Item_Pedido->FieldByName(QStringLiteral("VALOR_UNITARIO")).Index())) <= Currency())
            ++zerados;
    // The rule gets the number of items and how many are zeroed, and answers with what to do. An
    // order without items is deleted without a question.
    switch (RegrasPedidoDevolucao::Fechamento(Q_Item_Pedido->RecordCount(), zerados)) {
    case RegrasPedidoDevolucao::TFechamento::ExcluiSemItens:
        excluiPedido(false);
        break;
    case RegrasPedidoDevolucao::TFechamento::PerguntaZerados:
        if (MessageDlg(u8("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?"),
                       mtConfirmation, mbYes | mbNo)
            != mrYes) {
            // Any answer but yes keeps the form open for the prices to be filled in. The method
            // leaves here, so neither the deletion nor the load list happens.
            CanClose = false;
            return;
        }
        excluiPedido(true);
        break;
    case RegrasPedidoDevolucao::TFechamento::Mantem:
        break;
    }
    // Reached when the order stays or has been deleted. excluiPedido resets the flag, so a load
    // list is created for an order that was saved and still exists.
    if (efetivado)
        geraRomaneio();
}
