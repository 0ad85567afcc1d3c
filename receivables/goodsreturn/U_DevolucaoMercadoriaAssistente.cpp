/*
 * Runs a goods return as a wizard of twelve pages, each offering one step such as the reason, the
 * update of the returned order, a title instruction, a settlement, a new order or a payable. The
 * page buttons collect the situation into a TSituacao, Proximo answers with a TDestino, and aplica
 * carries it out. The steps share the context's return record and its transaction, opened in
 * FormShow, concluded in conclui and undone in CancelarClick. The order update on page 0 yields
 * the return's id and type code, which later steps read.
 */
#include "receivables/goodsreturn/U_DevolucaoMercadoriaAssistente.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/NumEdit.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/data/TDatabase.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/goodsreturn/U_DevolucaoDigitacaoPedido.h"
#include "receivables/goodsreturn/U_DevolucaoExportacaoProdutosManual.h"
#include "receivables/goodsreturn/U_ExportacaoProdutosExpedidos.h"
#include "receivables/goodsreturn/U_MotivoDevolucao.h"
#include "receivables/register/U_Instrucao_Titulo.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/settlement/U_Recebimento_Titulo.h"
#include "shared/U_KORVU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace AssistenteDevolucao;

namespace {

// The ampersand in the text becomes the button's keyboard shortcut. The width set here is only a
// default: the "..." buttons lower it to 28 afterwards.
QToolButton* assBotao(QWidget* pai, const QString& nome, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(96);
    return b;
}

// The return's one order ("pedido" in the wizard's words): the new order of a re-invoicing.
double assPedidoNovo(const TContextoDevolucao& c) { return c.pedido; }

// Runs its closing button changes when a step ends, also when the form it opened failed.
class TAssAoFimDoPasso {
public:
    // The function is kept by value and runs when the object goes out of scope, so whatever it
    // captures has to outlive the handler that declares it. The handlers here capture only the
    // wizard itself.
    explicit TAssAoFimDoPasso(std::function<void()> f) : f_(std::move(f)) {}
    // This also runs while an exception unwinds the handler. The stored function must not throw,
    // since an exception leaving a destructor ends the program.
    ~TAssAoFimDoPasso() { f_(); }
    // A copy would run the button changes a second time.
    TAssAoFimDoPasso(const TAssAoFimDoPasso&) = delete;
    TAssAoFimDoPasso& operator=(const TAssAoFimDoPasso&) = delete;

private:
    std::function<void()> f_;
};

}  // namespace

// Builds the pages in three passes: the navigation buttons through barra, the action widgets of
// each page, and then monta, which lays both out. The signals are connected last, when every
// pointer they use is set.
TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    setWindowTitle(QStringLiteral("Assistente - Devolução Mercadoria"));
    // Without the title bar's close button, the ways out are the page buttons and Esc, which
    // reject turns into the cancel of the page shown.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowCloseButtonHint);
    ToolBar1->hide();
    Notebook1 = new QStackedWidget(Panel_Client);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    auto* layout = new QVBoxLayout(Panel_Client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Notebook1);
    // The button arrays start out null because barra fills them page by page. Back buttons are
    // tested for null later, next and cancel buttons are not, so each page up to kPaginas needs
    // its own barra call.
    for (int i = 0; i < kPaginas; ++i) {
        Pagina[i] = new QWidget(Notebook1);
        Pagina[i]->setObjectName(QStringLiteral("Pagina%1").arg(i));
        Notebook1->addWidget(Pagina[i]);
        Voltar[i] = Avancar[i] = Cancelar[i] = nullptr;
    }
    // Keeps the numbered object names in one place: sb(page, 9, text) gives SpeedButton9.
    auto sb = [](QWidget* pai, int n, const QString& texto) { return assBotao(pai, QStringLiteral("SpeedButton%1").arg(n), texto); };
    const QString voltar = QStringLiteral("< &Voltar"), cancelar = QStringLiteral("&Cancelar");
    // Takes the page, then the numbers of its back, next and cancel buttons; 0 for back means the
    // page has none. barra(2, 9, 7, 28, ...) makes SpeedButton9, SpeedButton7 and SpeedButton28
    // for page 2.
    auto barra = [&](int pagina, int nVoltar, int nAvancar, int nCancelar, const QString& legenda) {
        Voltar[pagina] = nVoltar ? sb(Pagina[pagina], nVoltar, voltar) : nullptr;
        Avancar[pagina] = sb(Pagina[pagina], nAvancar, legenda);
        Cancelar[pagina] = sb(Pagina[pagina], nCancelar, cancelar);
    };
    barra(0, 1, 2, 25, LegendaAvancar());
    barra(1, 5, 3, 26, LegendaConcluir());
    barra(2, 9, 7, 28, LegendaAvancar());
    barra(3, 12, 10, 29, LegendaConcluir());
    barra(4, 16, 15, 27, LegendaAvancar());
    barra(5, 11, 8, 30, LegendaConcluir());
    // Page 6 passes 0 and is the one page without a back button.
    barra(6, 0, 14, 13, LegendaAvancarMotivo());
    barra(7, 19, 18, 31, LegendaConcluir());
    barra(8, 24, 23, 32, LegendaAvancar());
    barra(9, 35, 34, 36, LegendaConcluir());
    barra(10, 40, 39, 41, LegendaAvancar());
    barra(11, 43, 42, 44, LegendaAvancar());

    B_GerarPedido = assBotao(Pagina[0], QStringLiteral("B_GerarPedido"), QStringLiteral("&Atualiza Pedido Devolvido"));
    B_Instrucao = assBotao(Pagina[1], QStringLiteral("B_Instrucao"), QStringLiteral("&Instrução"));
    SpeedButton6 = sb(Pagina[2], 6, QStringLiteral("&Instrução"));
    B_BaixaTitulo = assBotao(Pagina[3], QStringLiteral("B_BaixaTitulo"), QStringLiteral("&Baixa Título"));
    b_Pedido = assBotao(Pagina[4], QStringLiteral("b_Pedido"), QStringLiteral("&Gerar Pedido"));
    SpeedButton4 = sb(Pagina[5], 4, QStringLiteral("&Instrução"));
    CurrencyEdit1 = new TNumEdit(Pagina[6]);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->SetDecimals(0);
    CurrencyEdit1->SetShowSeparator(false);
    CurrencyEdit1->setMaximumWidth(90);
    SpeedButton17 = sb(Pagina[6], 17, QStringLiteral("..."));
    SpeedButton17->setMinimumWidth(28);
    Label16 = new QLabel(Pagina[6]);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setMinimumWidth(260);
    SpeedButton21 = sb(Pagina[6], 21, QStringLiteral("Motivos..."));
    SpeedButton20 = sb(Pagina[7], 20, QStringLiteral("&Título a Receber"));
    SpeedButton22 = sb(Pagina[8], 22, QStringLiteral("Exportação dos Produtos Expedidos"));
    b_ExpManual = assBotao(Pagina[8], QStringLiteral("b_ExpManual"), QStringLiteral("Exportação dos Produtos - Manual"));
    SpeedButton33 = sb(Pagina[9], 33, QStringLiteral("&Instrução"));
    SpeedButton37 = sb(Pagina[9], 37, QStringLiteral("&Título Pagar"));
    CurrencyEdit2 = new TNumEdit(Pagina[10]);
    CurrencyEdit2->setObjectName(QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2->SetDecimals(0);
    CurrencyEdit2->SetShowSeparator(false);
    // The other sale can only come from the search beside this field, which limits it to orders
    // that qualify.
    CurrencyEdit2->setReadOnly(true);
    CurrencyEdit2->setMaximumWidth(110);
    SpeedButton38 = sb(Pagina[10], 38, QStringLiteral("..."));
    SpeedButton38->setMinimumWidth(28);
    // The frame is the common parent that makes the two radio buttons exclude each other. The
    // instruction is checked at the start, so AvancarClick finds one of them chosen.
    auto* opcoes = new QFrame(Pagina[11]);
    opcoes->setObjectName(QStringLiteral("cxRadioGroup1"));
    auto* lo = new QVBoxLayout(opcoes);
    cxRadioGroup1Instrucao = new QRadioButton(QStringLiteral("Instrução"), opcoes);
    cxRadioGroup1Instrucao->setObjectName(QStringLiteral("cxRadioGroup1Instrucao"));
    cxRadioGroup1TituloPagar = new QRadioButton(QStringLiteral("Título a Pagar"), opcoes);
    cxRadioGroup1TituloPagar->setObjectName(QStringLiteral("cxRadioGroup1TituloPagar"));
    cxRadioGroup1Instrucao->setChecked(true);
    lo->addWidget(cxRadioGroup1Instrucao);
    lo->addWidget(cxRadioGroup1TituloPagar);

    // Puts several widgets side by side, so that monta, which stacks its actions vertically, can
    // take them as one.
    auto linha = [](QWidget* pai, const QList<QWidget*>& ws) {
        auto* w = new QWidget(pai);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* x : ws)
            h->addWidget(x);
        h->addStretch(1);
        return w;
    };
    monta(0, {QStringLiteral("Clique no Botão Atualiza Pedido Devolvido para atualizar"),
              QStringLiteral("os Valores de Desconto e quantidade devolvida no "), QStringLiteral("Pedido que está sendo devolvido."),
              QStringLiteral("Clique em Avançar  para continuar, e Cancelar para encerrar.")},
          Voltar[0], Avancar[0], Cancelar[0], {B_GerarPedido});
    monta(1, {QStringLiteral("Clique no Botão Instrução para realizar a Concessão de "), QStringLiteral("Abatimento.")}, Voltar[1],
          Avancar[1], Cancelar[1], {B_Instrucao});
    monta(2, {QStringLiteral("Clique no Botão Instrução para realizar a Devolução "), QStringLiteral("Integral.")}, Voltar[2],
          Avancar[2], Cancelar[2], {SpeedButton6});
    monta(3, {QStringLiteral("Clique no Botão Baixa Título para efetuar a Baixa do(s) "), QStringLiteral("Título(s).")}, Voltar[3],
          Avancar[3], Cancelar[3], {B_BaixaTitulo});
    monta(4, {QStringLiteral("Clique no Botão Gerar Pedido para Gerar um Novo Pedido"), QStringLiteral("para os produtos devolvidos.")},
          Voltar[4], Avancar[4], Cancelar[4], {b_Pedido});
    monta(5, {QStringLiteral("Clique no Botão Instrução para realizar a Instrução desejada.")}, Voltar[5], Avancar[5], Cancelar[5],
          {SpeedButton4});
    auto* rotuloMotivo = new QLabel(QStringLiteral("Motivo"), Pagina[6]);
    monta(6, {QStringLiteral("Informe o motivo da Devolução:")}, nullptr, Avancar[6], Cancelar[6],
          {linha(Pagina[6], {rotuloMotivo, CurrencyEdit1, SpeedButton17, Label16}), linha(Pagina[6], {SpeedButton21})});
    monta(7, {QStringLiteral("Clique no botão abaixo para lançar o Título a Receber:")}, Voltar[7], Avancar[7], Cancelar[7],
          {SpeedButton20});
    monta(8, {QStringLiteral("Se desejar tranportar os Produtos Expedidos do Pedido"), QStringLiteral("Devolvido para o Pedido a ser Refaturado, clique no"),
              QStringLiteral("botão abaixo.")},
          Voltar[8], Avancar[8], Cancelar[8], {SpeedButton22, b_ExpManual});
    monta(9, {QStringLiteral("Clique no Botão Instrução para realizar a Concessão de "), QStringLiteral("Abatimento, ou no Botão Titulo Pagar para fazer um "),
              QStringLiteral("lançamento no valor do desconto.")},
          Voltar[9], Avancar[9], Cancelar[9], {SpeedButton33, SpeedButton37});
    auto* rotuloPedido = new QLabel(QStringLiteral("Pedido"), Pagina[10]);
    monta(10, {QStringLiteral("Informe o Pedido de Venda para Abatimento:")}, Voltar[10], Avancar[10], Cancelar[10],
          {linha(Pagina[10], {rotuloPedido, CurrencyEdit2, SpeedButton38})});
    // This page has no instruction text, and monta then leaves the label out.
    monta(11, {}, Voltar[11], Avancar[11], Cancelar[11], {opcoes});

    // The page number is captured by value, which ties each button to its own page even after the
    // loop variable has moved on.
    for (int i = 0; i < kPaginas; ++i) {
        if (Voltar[i])
            connect(Voltar[i], &QToolButton::clicked, this, Guarded([this, i] { VoltarClick(i); }));
        connect(Avancar[i], &QToolButton::clicked, this, Guarded([this, i] { AvancarClick(i); }));
        connect(Cancelar[i], &QToolButton::clicked, this, Guarded([this, i] { CancelarClick(i); }));
    }
    connect(CurrencyEdit1, &TNumEdit::Exit, this, Guarded([this] { CurrencyEdit1Exit(); }));
    connect(SpeedButton17, &QToolButton::clicked, this, Guarded([this] { SpeedButton17Click(); }));
    connect(SpeedButton21, &QToolButton::clicked, this, Guarded([this] { SpeedButton21Click(); }));
    connect(SpeedButton38, &QToolButton::clicked, this, Guarded([this] { SpeedButton38Click(); }));
    connect(B_GerarPedido, &QToolButton::clicked, this, Guarded([this] { B_GerarPedidoClick(); }));
    connect(SpeedButton22, &QToolButton::clicked, this, Guarded([this] { SpeedButton22Click(); }));
    connect(b_ExpManual, &QToolButton::clicked, this, Guarded([this] { b_ExpManualClick(); }));
    connect(SpeedButton37, &QToolButton::clicked, this, Guarded([this] { SpeedButton37Click(); }));
    // Pages 1, 5 and 9 share one instruction handler, which is why that handler sets the buttons
    // of all three pages.
    for (QToolButton* b : {B_Instrucao, SpeedButton4, SpeedButton33})
        connect(b, &QToolButton::clicked, this, Guarded([this] { B_InstrucaoClick(); }));
    connect(SpeedButton6, &QToolButton::clicked, this, Guarded([this] { SpeedButton6Click(); }));
    connect(B_BaixaTitulo, &QToolButton::clicked, this, Guarded([this] { B_BaixaTituloClick(); }));
    connect(b_Pedido, &QToolButton::clicked, this, Guarded([this] { b_PedidoClick(); }));
    connect(SpeedButton20, &QToolButton::clicked, this, Guarded([this] { SpeedButton20Click(); }));

    Q_PedidoAgrupado = new TQuery(this);
    Q_PedidoAgrupado->setObjectName(QStringLiteral("Q_PedidoAgrupado"));
    // Starts from an item and finds the grouping order that contains the returned order, with the
    // outgoing invoice of its receivables. There can be several rows; PedidoAgrupado reads the
    // first, so the ORDER BY decides which invoice counts: the lowest distribution id, then the
    // lowest title.
    Q_PedidoAgrupado->SetSQLText(QStringLiteral(
        "SELECT d.sequencial_pedido, n.sequencial_nota_saida, n.nota_saida, n.valor_total"
        "  FROM KORVU_VEN.DISTRIBUICAO_PEDIDO d"
        "  JOIN KORVU_VEN.ITEM_DISTRIBUICAO_PEDIDO i ON i.id_distribuicao_pedido = d.id_distribuicao_pedido"
        "  JOIN KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER r ON r.numero_pedido = d.sequencial_pedido"
        "  JOIN KORVU_FIN.TITULO_RECEBER t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber"
        "  JOIN KORVU_MAT.NOTA_SAIDA n ON n.sequencial_nota_saida = r.sequencial_nota_saida"
        " WHERE i.sequencial_pedido = :sequencial_pedido"
        " ORDER BY d.id_distribuicao_pedido, t.sequencial_titulo_receber"));
    resize(620, 340);
}

TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() = default;

// Fills one page: a white panel with the picture on the left and the text and actions on the
// right, and below it the navigation buttons, pushed to the right edge. A null button is skipped,
// as on page 6.
void TF_DevolucaoMercadoriaAssistente::monta(int pagina, const QStringList& instrucao, QToolButton* voltar, QToolButton* avancar,
                                             QToolButton* cancelar, const QList<QWidget*>& acoes)
{
    auto* pg = Pagina[pagina];
    auto* v = new QVBoxLayout(pg);
    v->setContentsMargins(0, 0, 0, 0);
    auto* painel = new QFrame(pg);
    painel->setObjectName(QStringLiteral("Panel%1").arg(pagina));
    // A child widget does not paint its own background by default; without this the white set in
    // the palette would not show.
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, Qt::white);
    painel->setPalette(p);
    auto* h = new QHBoxLayout(painel);
    auto* figura = new QLabel(painel);
    figura->setObjectName(QStringLiteral("Image%1").arg(pagina));
    figura->setFixedSize(120, 200);
    figura->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f4e8c, stop:1 #6fa0d8);"));
    h->addWidget(figura, 0, Qt::AlignTop);
    auto* corpo = new QVBoxLayout;
    if (!instrucao.isEmpty()) {
        auto* texto = new QLabel(instrucao.join(u'\n'), painel);
        texto->setObjectName(QStringLiteral("LabelInstrucao%1").arg(pagina));
        corpo->addWidget(texto);
    }
    for (QWidget* a : acoes) {
        // The actions were created as children of the page and move to the panel here, so they lie
        // on its white area.
        a->setParent(painel);
        corpo->addWidget(a, 0, Qt::AlignLeft);
    }
    // The stretch takes up the spare height and keeps the text and actions at the top.
    corpo->addStretch(1);
    h->addLayout(corpo, 1);
    v->addWidget(painel, 1);
    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(8, 6, 8, 8);
    barra->addStretch(1);
    for (QToolButton* b : {voltar, avancar, cancelar})
        if (b)
            barra->addWidget(b);
    v->addLayout(barra);
}

int TF_DevolucaoMercadoriaAssistente::PaginaAtual() const { return Notebook1->currentIndex(); }

// Carries out the answer of Proximo or Abertura. Ficar changes nothing, Concluir ends the wizard,
// TituloPagar opens the payable and stays on the page, and IrPara changes the page and sets its
// buttons.
void TF_DevolucaoMercadoriaAssistente::aplica(const TDestino& d)
{
    switch (d.Acao) {
    case TAcao::Ficar:
        return;
    case TAcao::Concluir:
        conclui(d.ZeraAssistenteAtivo);
        return;
    case TAcao::TituloPagar: {
        // The page is taken once, before the payable form opens, and used for all the button
        // changes after it.
        const int pagina = PaginaAtual();
        const bool gerou = tituloPagar();
        // Page 9 starts its payable from its own button and does not come through here, so a page
        // other than 11 is treated as page 0.
        const TBotoesPagar b = DepoisTituloPagar(pagina == 11 ? TChamadorPagar::Passo11 : TChamadorPagar::Passo0, gerou);
        // An empty caption means that the present one stays.
        if (!b.Legenda.isEmpty())
            Avancar[pagina]->setText(b.Legenda);
        Avancar[pagina]->setEnabled(b.Avancar);
        // There is no null test here, so this action is meant for pages that have a back button;
        // page 6 has none.
        Voltar[pagina]->setEnabled(b.Voltar);
        Cancelar[pagina]->setEnabled(b.Cancelar);
        if (pagina == 0)
            B_GerarPedido->setEnabled(b.GerarPedido);
        return;
    }
    case TAcao::IrPara:
        Notebook1->setCurrentIndex(d.Pagina);
        if (Voltar[d.Pagina])
            Voltar[d.Pagina]->setEnabled(d.Voltar);
        Avancar[d.Pagina]->setEnabled(d.Avancar);
        // The caption is more than display: VoltarClick and AvancarClick read it back and hand it
        // to Proximo as part of the situation.
        Avancar[d.Pagina]->setText(d.Legenda);
        Cancelar[d.Pagina]->setEnabled(true);
        // The manual export is offered only when the invoicing calculation is configured as
        // METODO_E. The setting is read again on each entry to the page.
        if (d.Pagina == 8)
            b_ExpManual->setVisible(LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_E"));
        // Each of the two actions on page 9 disables the other when it starts, so both have to be
        // opened again when the page is entered.
        if (d.Pagina == 9) {
            SpeedButton33->setEnabled(true);
            SpeedButton37->setEnabled(true);
        }
        return;
    }
}

// True when the category of the returned order has operation "B". The category is joined with an
// inner join, so an order without one gives no row and counts as false.
bool TF_DevolucaoMercadoriaAssistente::categoriaBonificacao() const
{
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("SELECT c.DESCRICAO, c.OPERACAO operacao_categoria FROM KORVU_VEN.PEDIDO p"
                                 " JOIN KORVU_VEN.CATEGORIA_PEDIDO c ON c.SEQUENCIAL_CATEGORIA_PEDIDO = p.SEQUENCIAL_CATEGORIA_PEDIDO"
                                 " WHERE p.SEQUENCIAL_PEDIDO = :sequencial_pedido"));
    q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(Contexto->Devolucao().pedido_devolvido);
    q->Open();
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("OPERACAO_CATEGORIA")).AsString() == QLatin1String("B");
}

// Builds the same situation as AvancarClick, without the two values that matter only for going
// forward. The target page comes from Proximo and not from a history of visited pages.
void TF_DevolucaoMercadoriaAssistente::VoltarClick(int pagina)
{
    TSituacao s;
    s.Tipo = Contexto->Devolucao().TipoDevolucao;
    s.Integral = Contexto->Devolucao().Extensao == 1;
    s.Pagina = pagina;
    s.Legenda = Avancar[pagina]->text();
    aplica(Proximo(s, TBotao::Voltar));
}

// Moves on by asking Proximo for the next step from the return's type, its extent, the page and
// the caption. An Extensao of 1 stands for a return of the whole order.
void TF_DevolucaoMercadoriaAssistente::AvancarClick(int pagina)
{
    TSituacao s;
    s.Tipo = Contexto->Devolucao().TipoDevolucao;
    s.Integral = Contexto->Devolucao().Extensao == 1;
    s.Pagina = pagina;
    s.Legenda = Avancar[pagina]->text();
    // 1 is the payable and 0 the instruction. The value is passed from every page, although the
    // choice is made on page 11.
    s.OpcaoPasso11 = cxRadioGroup1TituloPagar->isChecked() ? 1 : 0;
    // The category costs a query, so it is read only for the first page of a bonus return.
    if (pagina == 0 && s.Tipo == RetornoBonificacao)
        s.CategoriaBonificacao = categoriaBonificacao();
    aplica(Proximo(s, TBotao::Avancar));
}

// The context concludes first: if that fails, the exception leaves the return unmarked and the
// wizard open. assistente_ativo stays at the 1 set by FormShow unless the caller asks for it to be
// cleared.
void TF_DevolucaoMercadoriaAssistente::conclui(bool zeraAtivo)
{
    TDevolucaoProcessada& d = Contexto->Devolucao();
    Contexto->Conclui();
    d.assistente_concluido = true;
    if (zeraAtivo)
        d.assistente_ativo = 0;
    // Tells reject that leaving is already decided, so it does not start a cancel.
    saindo_ = true;
    accept();
}

void TF_DevolucaoMercadoriaAssistente::CancelarClick(int pagina)
{
    // Page 6 cancels without the question. On the other pages anything but Yes keeps the wizard
    // open with its work intact.
    if (pagina != 6
        && MessageDlg(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "), mtWarning,
                      mbYes | mbNo)
               != mrYes)
        return;
    TDevolucaoProcessada& d = Contexto->Devolucao();
    // The return's transaction goes back whole: the message above is true.
    Contexto->Desfaz();
    // Both are optional and come from the screen behind the wizard. RemoveItem takes away one
    // working row per call: with 3 rows the count goes 2, 1, 0 and the loop ends.
    if (d.Q_WorkItemPedido && d.RemoveItem) {
        while (d.Q_WorkItemPedido->Active() && !d.Q_WorkItemPedido->IsEmpty()) {
            const int antes = d.Q_WorkItemPedido->RecordCount();
            d.RemoveItem();
            if (d.Q_WorkItemPedido->RecordCount() >= antes)
                break;  // a screen that removes nothing must not hold the wizard
        }
    }
    d.assistente_concluido = false;
    saindo_ = true;
    // Calls the base class directly, because the override of reject is itself a way into this
    // method.
    TF_Single_Form::reject();
}

void TF_DevolucaoMercadoriaAssistente::reject()
{
    // Esc is the cancel of the page shown, with its question.
    if (saindo_)
        TF_Single_Form::reject();
    else
        GuardedCall([this] { CancelarClick(PaginaAtual()); });
}

// Prepares a fresh run, also for a wizard object that was shown before: saindo_ is still true from
// the last exit, and the other order could still be the earlier one.
void TF_DevolucaoMercadoriaAssistente::FormShow()
{
    TF_Single_Form::FormShow();
    saindo_ = false;
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    // This has to come before any step, since a cancel undoes the work by taking back this
    // transaction.
    Contexto->IniciaTransacao();
    const int tipo = Contexto->Devolucao().TipoDevolucao;
    // All next buttons are opened first; Abertura then decides about the one on the opening page.
    for (int i = 0; i < kPaginas; ++i)
        Avancar[i]->setEnabled(true);
    aplica(Abertura(tipo));
    // Comes after aplica, which may just have enabled this button when the wizard opens on page 0.
    Voltar[0]->setEnabled(false);
    B_GerarPedido->setEnabled(true);
    Contexto->Devolucao().assistente_ativo = 1;
}

// ----- reason (page 6) and the other sale (page 10)

bool TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit()
{
    const double codigo = CurrencyEdit1->Value();
    // The reason code is required because the order update sends it to the database package. 0 is
    // the value of an empty field.
    if (codigo == 0) {
        MessageDlg(QStringLiteral("É necessário informar o motivo da Devolução! "), mtInformation, mbOK);
        // The focus is moved only on a visible wizard, as the handler can also be called from
        // code.
        if (isVisible())
            CurrencyEdit1->setFocus();
        return false;
    }
    Label16->setText(BuscaValor(QStringLiteral("KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), QString(), codigo)
                         .toString());
    // With a code entered, the page may be left by its next button.
    Avancar[6]->setEnabled(true);
    return true;
}

// Picks a reason from the list. The exit handler is called directly, so the description and the
// next button follow the chosen code at once.
void TF_DevolucaoMercadoriaAssistente::SpeedButton17Click()
{
    if (isVisible())
        CurrencyEdit1->setFocus();
    const QVariant v = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT codigo_motivo_devolucao_venda \"Código\", descricao \"Descrição\" FROM KORVU_VEN.motivo_devolucao_venda"), 1, 2,
        1, pgWordSearch);
    if (v.isNull())
        return;
    CurrencyEdit1->SetValue(v.toDouble());
    CurrencyEdit1Exit();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton21Click()
{
    auto* f = new TF_MotivoDevolucao(this);
    // The wizard is the form's parent and would keep it until its own end. The pointer frees it
    // when the handler returns, on an exception as well.
    const std::unique_ptr<TF_MotivoDevolucao> libera(f);
    f->ShowModalForm();
}

namespace {
// The shared condition for another sale: the same customer and agent as the returned order, and at
// least one title not yet settled. The search and the check put their column list before it and
// their own AND after it, and both must bind :codigo_cliente and :codigo_representante. It is read
// as Latin-1, so it should stay plain ASCII.
const char* kAssOrdensOutraVenda =
    " FROM KORVU_VEN.pedido p WHERE p.codigo_cliente = :codigo_cliente AND p.codigo_representante = :codigo_representante"
    " AND EXISTS (SELECT 1 FROM KORVU_FIN.relacionamento_titulo_receber r JOIN KORVU_FIN.titulo_receber t"
    " ON t.sequencial_titulo_receber = r.sequencial_titulo_receber WHERE r.numero_pedido = p.numero_pedido AND t.data_baixa IS NULL)";
}

// Searches the order that is to take the rebate, by its number. The agent is read from the
// returned order, and the customer comes from the return record.
void TF_DevolucaoMercadoriaAssistente::SpeedButton38Click()
{
    const TDevolucaoProcessada& d = Contexto->Devolucao();
    const QVariant representante = BuscaValor(QStringLiteral("KORVU_VEN.PEDIDO"), QStringLiteral("CODIGO_REPRESENTANTE"),
                                              QStringLiteral("SEQUENCIAL_PEDIDO"), QString(), d.pedido_devolvido);
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SetSQLText(QStringLiteral("SELECT p.sequencial_pedido \"Pedido\", p.codigo_empresa \"Empresa\","
                                                       " p.numero_pedido \"Romaneio\", p.data_emissao \"Emissão\"")
                                        + QString::fromLatin1(kAssOrdensOutraVenda)
                                        + QStringLiteral(" AND TO_CHAR(p.sequencial_pedido) LIKE :WordSearch ORDER BY p.sequencial_pedido"));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("codigo_cliente")).SetAsFloat(d.codigo_cliente_devolucao);
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("codigo_representante")).Value = representante;
    const QVariant v = PesquisaPorPalavra(1);
    if (v.isNull())
        return;
    CurrencyEdit2->SetValue(v.toDouble());
    CurrencyEdit2Exit();
}

// Checks the number again with the search's own condition and keeps it only when the query finds
// it. A value of 0 or less returns false and touches neither the stored order nor the next button.
bool TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit()
{
    const double pedido = CurrencyEdit2->Value();
    if (pedido <= 0)
        return false;
    const TDevolucaoProcessada& d = Contexto->Devolucao();
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral("SELECT p.sequencial_pedido") + QString::fromLatin1(kAssOrdensOutraVenda)
                  + QStringLiteral(" AND p.sequencial_pedido = :pedido"));
    q->ParamByName(QStringLiteral("codigo_cliente")).SetAsFloat(d.codigo_cliente_devolucao);
    q->ParamByName(QStringLiteral("codigo_representante")).Value = BuscaValor(
        QStringLiteral("KORVU_VEN.PEDIDO"), QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("SEQUENCIAL_PEDIDO"), QString(), d.pedido_devolvido);
    q->ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido);
    q->Open();
    const bool valido = !q->IsEmpty();
    // B_GerarPedidoClick sends this number to the package, and the instruction step lists this
    // order's titles when the type code is "O".
    if (valido)
        sequencial_pedido_abatimento = pedido;
    Avancar[10]->setEnabled(valido);
    return valido;
}

// ----- update of the returned order (page 0)

void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick()
{
    // The update has two parts inside one nested transaction: INCLUI_DEVOLUCAO creates the return
    // and gives its id, then atualiza_pedido runs once for each working item under that id.
    if (MessageDlg(QStringLiteral("Confirma atualização do pedido? "), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    TDevolucaoProcessada& d = Contexto->Devolucao();
    // Kept in a member, since the instruction step compares it with "O" later to decide whose
    // titles to list.
    tipo_devolucao = CodigoTipoDevolucao(d.TipoDevolucao, d.QuebraPeso);
    // Without another order the package receives NULL rather than an order number 0.
    const QVariant abatimento = sequencial_pedido_abatimento != 0 ? QVariant(sequencial_pedido_abatimento) : QVariant();
    try {
        // A failure undoes this update's own calls; the return's transaction goes on.
        TTransactionGuard transacao(*Contexto->Q_Pedido().Database());
        auto inclui = std::make_unique<TQuery>();
        inclui->SetSQLText(QStringLiteral(
            "BEGIN :P_ID_DEVOLUCAO_PEDIDO := KORVU_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(:P_SEQUENCIAL_PEDIDO,"
            " :P_SEQUENCIAL_NOTA_SAIDA, :P_CODIGO_MOTIVO_DEVOLUCAO, :P_SEQUENCIAL_PEDIDO_ABATIMENTO, :P_TIPO_DEVOLUCAO); END;"));
        inclui->ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO")).SetAsFloat(d.pedido_devolvido);
        // The condition fills notaAgrupada before the value is read, so a grouped order sends the
        // invoice of its grouping order and any other its own. The grouping order's number is not
        // used here.
        double agrupado = 0, notaAgrupada = 0;
        inclui->ParamByName(QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"))
            .SetAsFloat(PedidoAgrupado(agrupado, notaAgrupada) ? notaAgrupada : d.nota_saida_devolvida);
        inclui->ParamByName(QStringLiteral("P_CODIGO_MOTIVO_DEVOLUCAO")).SetAsFloat(CurrencyEdit1->Value());
        inclui->ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO_ABATIMENTO")).Value = abatimento;
        inclui->ParamByName(QStringLiteral("P_TIPO_DEVOLUCAO")).SetAsString(tipo_devolucao);
        inclui->ExecSQL();
        // The id is an output of the block and is there only after ExecSQL.
        d.id_devolucao_pedido = inclui->ParamByName(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO")).AsFloat();
        if (d.Q_WorkItemPedido) {
            auto item = std::make_unique<TQuery>();
            item->SetSQLText(QStringLiteral(
                "/* PRG #5123 */ BEGIN KORVU_VEN.pkg_devolucao_pedido.atualiza_pedido(:id_devolucao_pedido, :sequencial_pedido,"
                " :codigo_motivo_devolucao, :sequencial_produto, :tipo_devolucao, :desconto, :quantidade_devolvida,"
                " :sequencial_pedido_abatimento); END;"));
            // Goes through the working rows from the first, whatever row was current, and leaves
            // the data set at its end. The same statement runs for each row with its parameters
            // set anew.
            for (d.Q_WorkItemPedido->First(); !d.Q_WorkItemPedido->Eof(); d.Q_WorkItemPedido->Next()) {
                item->ParamByName(QStringLiteral("id_devolucao_pedido")).SetAsFloat(d.id_devolucao_pedido);
                item->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(d.pedido_devolvido);
                item->ParamByName(QStringLiteral("codigo_motivo_devolucao")).SetAsFloat(CurrencyEdit1->Value());
                item->ParamByName(QStringLiteral("sequencial_produto")).Value = d.Q_WorkItemPedido->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).Value();
                item->ParamByName(QStringLiteral("tipo_devolucao")).SetAsString(tipo_devolucao);
                item->ParamByName(QStringLiteral("desconto")).Value = d.Q_WorkItemPedido->FieldByName(QStringLiteral("DESCONTO")).Value();
                item->ParamByName(QStringLiteral("quantidade_devolvida")).Value = d.Q_WorkItemPedido->FieldByName(QStringLiteral("QUANTIDADE")).Value();
                item->ParamByName(QStringLiteral("sequencial_pedido_abatimento")).Value = abatimento;
                item->ExecSQL();
            }
        }
        // Committed before the message, so the nested transaction does not stay open while the box
        // waits for the clerk.
        transacao.Commit();
        MessageDlg(QStringLiteral("Processamento Concluído!"), mtInformation, mbOK);
        atualiza_item = true;
        // Once the order is updated the way back is closed and the way forward opened.
        Voltar[0]->setEnabled(false);
        Avancar[0]->setEnabled(true);
    } catch (const EAbort&) {
        // An abort goes on to the click's guard without the error message of the next handler.
        throw;
    } catch (const Exception& e) {
        // The transaction guard belongs to the try block, so the undo has already run here. The id
        // is cleared because the record it named went with it.
        d.id_devolucao_pedido = 0;
        atualiza_item = false;
        Avancar[0]->setEnabled(false);
        Voltar[0]->setEnabled(true);
        MessageDlg(QStringLiteral("Não foi possível atualizar o pedido devolvido: ") + e.Message, mtError, mbOK);
    }
    // The button stays available only after a failure, so one return does not update the order
    // twice.
    B_GerarPedido->setEnabled(!atualiza_item);
}

// ----- shipped boxes (page 8)

void TF_DevolucaoMercadoriaAssistente::SpeedButton22Click()
{
    // A whole re-invoicing moves all the boxes after one question, running the export form without
    // the clerk working in it. In other cases the form opens with both orders filled in and the
    // clerk chooses the boxes.
    const TDevolucaoProcessada& d = Contexto->Devolucao();
    const double novo = assPedidoNovo(*Contexto);
    auto* f = new TF_ExportacaoProdutosExpedidos(this);
    const std::unique_ptr<TF_ExportacaoProdutosExpedidos> libera(f);
    f->executandoDevolucao = true;
    if (d.TipoDevolucao == Refaturamento && d.Extensao == 1) {
        // The format 'f' with 0 decimals keeps long numbers whole; the default would turn 1234567
        // into 1.23457e+06.
        if (MessageDlg(QStringLiteral("Deseja exportar todas as caixas do pedido origem (%1) para o pedido destino (%2) gerado?")
                           .arg(QString::number(d.pedido_devolvido, 'f', 0), QString::number(novo, 'f', 0)),
                       mtConfirmation, mbYes | mbNo)
            != mrYes)
            return;
        // The values are set by code, so each field's exit handler is called by hand. The orders
        // come before the items, as the item lists depend on them.
        f->nedtPedOrigem->SetValue(d.pedido_devolvido);
        f->nedtPedOrigemExit();
        f->nedtPedDestino->SetValue(novo);
        f->nedtPedDestinoExit();
        // Every item of both orders, as the clerk leaves the item fields empty: the lists of
        // boxes open on them.
        f->Edt_ItemOrigem->SetValue(0);
        f->Edt_ItemOrigemExit();
        f->Edt_ItemDestino->SetValue(0);
        f->Edt_ItemDestinoExit();
        // Unlike ShowModalForm, show does not wait for the user, so the form is hidden again at
        // once and the handler goes on.
        f->show();
        f->hide();
        // Showing disables the form's move buttons; ">>" is run as its handler, as the clerk
        // never sees this form.
        f->btnOrigemDestinoTodosClick();
        return;
    }
    f->nedtPedOrigem->SetValue(d.pedido_devolvido);
    f->nedtPedDestino->SetValue(novo);
    f->ShowModalForm();
}

// No order is passed on: the manual form opens on the lowest order of key list 0.
void TF_DevolucaoMercadoriaAssistente::b_ExpManualClick()
{
    auto* f = new TF_DevolucaoExportacaoProdutosManual(this);
    const std::unique_ptr<TF_DevolucaoExportacaoProdutosManual> libera(f);
    f->ShowModalForm();
}

// ----- payable (page 0 for kind 7, page 9, page 11)

bool TF_DevolucaoMercadoriaAssistente::tituloPagar()
{
    // Opens the payable's detail form prefilled from the return, and links the title to the return
    // when one was created. True means that a title exists and the link was inserted.
    TDevolucaoProcessada& d = Contexto->Devolucao();
    auto* lista = new TF_Titulo_Pagar(this);
    const std::unique_ptr<TF_Titulo_Pagar> libera(lista);
    // Opened first because its company code is a parameter of the title query.
    lista->Q_Empresa->Open();
    lista->Q_TituloPagar->Close();
    lista->Q_TituloPagar->ParamByName(QStringLiteral("EMPRESA")).Value = lista->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    // Key 0 is expected to match no title, since an empty set after the form is taken to mean that
    // none was created.
    lista->Q_TituloPagar->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(0);
    lista->Q_TituloPagar->Open();
    // The return's company, supplier and value are handed over before NovoRegistro, which starts
    // the new record.
    lista->utiliza_devolucao = 1;
    lista->v_EmpresaDevolucao = d.CodigoEmpresa;
    lista->v_ClienteDevolucao = d.fornecedor_devolucao;
    lista->v_ValorDevolucao = d.valor_devolucao.ToDouble();
    lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    lista->F_Titulo_Pagar_Detalhe->b_parcela->setEnabled(false);
    lista->F_Titulo_Pagar_Detalhe->NovoRegistro(lista->Q_TituloPagar);
    // 0 stands for no title, also when an earlier call had created one, and the context gets the
    // same value.
    gerou_titulo = lista->Q_TituloPagar->IsEmpty() ? 0 : lista->Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
    Contexto->gerou_titulo = gerou_titulo;
    if (gerou_titulo == 0)
        return false;
    auto liga = std::make_unique<TQuery>();
    liga->SetSQLText(QStringLiteral("INSERT INTO KORVU_VEN.devolucao_pedido_pagar (id_devolucao_pedido_pagar, id_devolucao_pedido,"
                                    " sequencial_titulo_pagar) VALUES (KORVU_VEN.sq_devolucao_pedido_pagar.NEXTVAL, :id_devolucao_pedido,"
                                    " :sequencial_titulo_pagar)"));
    // The id comes from the order update on page 0, so that step has to run before the link can
    // name its return.
    liga->ParamByName(QStringLiteral("id_devolucao_pedido")).SetAsFloat(d.id_devolucao_pedido);
    liga->ParamByName(QStringLiteral("sequencial_titulo_pagar")).SetAsFloat(gerou_titulo);
    liga->ExecSQL();
    return true;
}

// The payable started by its own button on page 9. It passes Passo9, so DepoisTituloPagar can
// choose other buttons than for the payables started by a next button.
void TF_DevolucaoMercadoriaAssistente::SpeedButton37Click()
{
    // The page offers an instruction or a payable; starting one closes the other.
    SpeedButton33->setEnabled(false);
    const bool gerou = tituloPagar();
    const TBotoesPagar b = DepoisTituloPagar(TChamadorPagar::Passo9, gerou);
    Voltar[9]->setEnabled(b.Voltar);
    Cancelar[0]->setEnabled(b.Cancelar);
    B_GerarPedido->setEnabled(b.GerarPedido);
    Avancar[9]->setEnabled(b.Avancar);
}

// ----- the grouping order

bool TF_DevolucaoMercadoriaAssistente::PedidoAgrupado(double& sequencialPedido, double& sequencialNotaSaida)
{
    // Finds the order into which the returned one was grouped and its invoice. On false both
    // arguments keep their values, and the instruction step counts on that: it passes the returned
    // order in and goes on with it when there is no grouping.
    const TDevolucaoProcessada& d = Contexto->Devolucao();
    if (d.pedido_agrupado != 1)
        return false;
    // Closed and opened again so that the rows belong to the order bound now.
    Q_PedidoAgrupado->Close();
    Q_PedidoAgrupado->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(d.pedido_devolvido);
    Q_PedidoAgrupado->Open();
    if (Q_PedidoAgrupado->IsEmpty())
        return false;
    sequencialPedido = Q_PedidoAgrupado->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsFloat();
    sequencialNotaSaida = Q_PedidoAgrupado->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).AsFloat();
    return true;
}

// ----- the instruction steps (pages 1, 5, 9 and 2)

QString TF_DevolucaoMercadoriaAssistente::TextoTitulosDevolucao()
{
    // The default title list: the unsettled titles of one order, earliest due date first. The left
    // joins keep a title whose species or customer is not found. instrucao binds
    // :SEQUENCIAL_PEDIDO, and a text supplied by the context in its place needs the same
    // parameter.
    return QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\","
        " ET.CODIGO_ESPECIE \"Especie\", SUBSTR(NVL(C.RAZAO_SOCIAL, ''), 1, 40) \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\","
        " T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\","
        " T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO Abatimento, T.NUMERO_TITULO_BANCO numero_titulo_banco,"
        " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO"
        "  FROM KORVU_FIN.TITULO_RECEBER T"
        "  JOIN KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN KORVU_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        " WHERE T.DATA_BAIXA IS NULL AND R.NUMERO_PEDIDO = :SEQUENCIAL_PEDIDO"
        " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER");
}

// Translates the column name chosen by the instruction rules into the code held in the return
// record. The match is exact, and an unknown name gives 0, which the caller treats as no code to
// fill in.
int TF_DevolucaoMercadoriaAssistente::codigoParametro(const QString& coluna) const
{
    const TDevolucaoProcessada& d = Contexto->Devolucao();
    if (coluna == u"CODIGO_INSTRUCAO_PARCIAL")
        return d.codigo_instrucao_parcial;
    if (coluna == u"CODIGO_INSTRUCAO_INTEGRAL")
        return d.codigo_instrucao_integral;
    if (coluna == u"CODIGO_BONIFICACAO")
        return d.codigo_bonificacao;
    if (coluna == u"CLASSIFICACAO_SEM_ENVIO")
        return d.classificacao_sem_envio;
    if (coluna == u"DEVOLUCAO_OUTRA_VENDA_S_ENVIO")
        return d.devolucao_outra_venda_s_envio;
    return 0;
}

// Opens the instruction form on the titles this return affects, with the filters locked and the
// instruction code filled in where one is configured. The argument picks the step, page 2 or the
// others, while the extent of the return is read from the record.
void TF_DevolucaoMercadoriaAssistente::instrucao(bool devolucaoIntegral)
{
    const TDevolucaoProcessada& d = Contexto->Devolucao();
    const bool integral = d.Extensao == 1;
    auto* f = new TF_Instrucao_Titulo(this);
    const std::unique_ptr<TF_Instrucao_Titulo> libera(f);
    f->devolucao = true;
    InstrucaoTitulo::TDevolucao& dv = f->Devolucao;
    dv.Tipo = d.TipoDevolucao;
    dv.Integral = integral;
    dv.QuebraPeso = d.QuebraPeso;
    dv.PedidoDevolvido = d.pedido_devolvido;
    dv.PedidoAgrupado = d.pedido_agrupado == 1;
    dv.IdDevolucaoPedido = d.id_devolucao_pedido;
    dv.Composicao = d.Composicao;
    dv.TotalDesconto = d.TotalDesconto;
    dv.TotalDesconto2 = d.TotalDesconto2;
    dv.TotalValorIcmsSt = d.TotalValorIcmsSt;
    dv.TotalGeral = d.TotalGeral;
    dv.DescontoSobrepreco = d.DescontoSobrepreco;
    dv.CodigoInstrucaoIntegral = d.codigo_instrucao_integral;

    // Starts with the returned order; the branches below replace it only when the titles belong to
    // another one.
    double pedido = d.pedido_devolvido, nota = 0;
    QString coluna;
    if (devolucaoIntegral) {
        coluna = ColunaInstrucaoIntegral(d.TipoDevolucao, integral);
    } else {
        // For type "O" the titles are those of the order chosen on page 10. The code is set by the
        // order update, so that update has to come first.
        if (tipo_devolucao == u"O")
            pedido = sequencial_pedido_abatimento;
        else
            PedidoAgrupado(pedido, nota);
        coluna = ColunaInstrucao(d.TipoDevolucao, integral, d.QuebraPeso);
    }
    f->Q_Titulo->Close();
    // A query supplied with the return takes precedence over the default list.
    f->Q_Titulo->SetSQLText(d.SQLInstrucaoTitulo.isEmpty() ? TextoTitulosDevolucao() : d.SQLInstrucaoTitulo);
    f->Q_Titulo->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(pedido);
    f->Q_Titulo->Open();
    // The clerk must not move the list away from this return's titles. The steps other than page 2
    // lock three more controls, among them the selection button.
    QList<QWidget*> trava{f->ComboBox1, f->ComboBox2, f->B_Pesquisa};
    if (!devolucaoIntegral)
        trava << f->CheckBox1 << f->DBLookupComboBox1 << f->b_seleciona;
    for (QWidget* w : trava)
        w->setEnabled(false);
    const int codigo = coluna.isEmpty() ? 0 : codigoParametro(coluna);
    // Code 0 leaves the instruction field as the form set it.
    if (codigo != 0) {
        f->Edit_Instrucao->setText(QString::number(codigo));
        f->Lb_Instrucao->setText(BuscaValor(QStringLiteral("KORVU_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                                            QStringLiteral("CODIGO_INSTRUCAO"), QString(), codigo)
                                     .toString());
    }
    f->ShowModalForm();
    f->devolucao = false;
}

void TF_DevolucaoMercadoriaAssistente::B_InstrucaoClick()
{
    // Choosing the instruction on page 9 closes its payable button.
    SpeedButton37->setEnabled(false);
    // After the instruction form there is no way back on pages 1 and 9, only forward. Setting
    // pages that are not shown does no harm, as aplica sets their buttons again on entry.
    const TAssAoFimDoPasso fim([this] {
        Voltar[9]->setEnabled(false);
        Voltar[1]->setEnabled(false);
        for (int p : {9, 1, 5})
            Avancar[p]->setEnabled(true);
    });
    instrucao(false);
}

// The whole-return step on page 2, with its own instruction column and fewer locked controls than
// the shared handler.
void TF_DevolucaoMercadoriaAssistente::SpeedButton6Click()
{
    const TAssAoFimDoPasso fim([this] {
        Voltar[2]->setEnabled(false);
        Avancar[2]->setEnabled(true);
    });
    instrucao(true);
}

// ----- the settlement of the titles (page 3)

void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick()
{
    const TDevolucaoProcessada& d = Contexto->Devolucao();
    // Declared before the form's pointer and therefore destroyed after it: the buttons change once
    // the settlement form is gone.
    const TAssAoFimDoPasso fim([this] {
        Voltar[3]->setEnabled(false);
        Avancar[3]->setEnabled(true);
    });
    auto* f = new TF_Recebimento_Titulo(this);
    const std::unique_ptr<TF_Recebimento_Titulo> libera(f);
    f->devolucao = true;
    f->devolucao_integral = BaixaIntegral(d.TipoDevolucao, d.Extensao == 1);
    f->Q_Local->Close();
    f->Q_Local->SetSQLText(f->Q_Empresa->SQLText());
    // An empty query text cannot be opened, so the query then stays closed.
    if (!f->Q_Local->SQLText().trimmed().isEmpty())
        f->Q_Local->Open();
    // Selects "all" in both lists. When no entry has the value 0, findData gives -1, the entry is
    // inserted at the top and the second search finds it at 0; an existing one is used where it
    // stands.
    for (QComboBox* c : {f->DBLookupComboBox1, f->DBLookupComboBox3}) {
        if (c->findData(0) < 0)
            c->insertItem(0, QStringLiteral("(0) <Todas> "), 0);
        c->setCurrentIndex(c->findData(0));
    }
    f->DataBase->setDate(DataServidor().date());  // a business date: the server's
    f->ComboBox1->setCurrentIndex(2);  // "Cliente"
    // The handler is called explicitly, and the customer's code and name are filled in after it.
    f->ComboBox1Change();
    f->Edit2->setText(QString::number(d.codigo_cliente_devolucao, 'f', 0));
    f->Label2->setText(RazaoSocialCliente(d.codigo_cliente_devolucao).toString());
    // "Executa" too: with every criterion fixed by the return it could only list the same titles
    // again (the form lists them itself after each settlement).
    for (QWidget* w : std::initializer_list<QWidget*>{f->DBLookupComboBox1, f->DBLookupComboBox3, f->DataBase, f->ComboBox1, f->Edit2,
                                                       f->Edit_Mes, f->b_cliente, f->b_executa})
        w->setEnabled(false);
    f->ShowModalForm();
    f->devolucao = false;
}

// ----- the re-invoicing order (page 4)

void TF_DevolucaoMercadoriaAssistente::b_PedidoClick()
{
    // The next button opens even when the order form fails or is closed without an order, because
    // the closing changes run in either case.
    const TAssAoFimDoPasso fim([this] {
        Voltar[4]->setEnabled(false);
        Avancar[4]->setEnabled(true);
    });
    TQuery& q = Contexto->Q_Pedido();
    q.Close();
    // The context's order query is opened on the returned order before the order form receives it.
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(Contexto->Devolucao().pedido_devolvido);
    q.Open();
    // The manual export on page 8 picks its orders from this same key list 0.
    LimpaClausulaIn(0);
    auto f = std::make_unique<TF_DevolucaoDigitacaoPedido>(*Contexto, this);
    f->NovoRegistro(&q);
}

// ----- the receivable (page 7)

void TF_DevolucaoMercadoriaAssistente::SpeedButton20Click()
{
    // Opens a new receivable marked as coming from a return. The title query has to be open first,
    // since B_NovoClick adds the record to it.
    auto* lista = new TF_Titulo_Receber_Novo(this);
    const std::unique_ptr<TF_Titulo_Receber_Novo> libera(lista);
    lista->Q_Empresa->Close();
    lista->Q_Empresa->Open();
    QVariant empresa = 0;
    // Takes the first company with a code other than 0: codes 0, 3, 5 give 3. When there is none,
    // the 0 set above remains.
    for (lista->Q_Empresa->First(); !lista->Q_Empresa->Eof(); lista->Q_Empresa->Next())
        if (lista->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat() != 0) {
            empresa = lista->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
            break;
        }
    TQuery& q = *lista->Q_Titulo_Receber;
    q.Close();
    q.ParamByName(QStringLiteral("EMPRESA")).Value = empresa;
    q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(0);
    // All three status filters are set, so none of these parameters is left unbound when the query
    // opens.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(QString::fromLatin1(p)).SetAsString(QStringLiteral("S"));
    q.Open();
    titulo_devolucao = true;
    Contexto->titulo_devolucao = true;
    // The cast gives null when the detail form is of another type, and the mark is then skipped.
    // It is set before B_NovoClick, which starts the new title.
    if (auto* detalhe = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(lista->F_Titulo_Receber_Novo_Detalhe))
        detalhe->titulo_devolucao = true;
    lista->B_NovoClick();
    // There is no closing object in this step: when an exception leaves B_NovoClick, the next
    // button keeps its state.
    Avancar[7]->setEnabled(true);
}
