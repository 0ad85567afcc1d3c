// The payable detail: its frame (composition, child forms, tab queries), the record protocol
// (show, save, close, new, tab change, the modality tab's buttons, the installments) and the
// application of the editing rules. The header lookups, the origin and the values live in
// U_Titulo_Pagar_Detalhe_Campos.cpp.
#include "payables/register/U_Titulo_Pagar_Detalhe.h"

#include "framework/C_DetailGrid5.h"
#include "framework/DBEdit.h"
#include "framework/LimiteTexto.h"
#include "framework/MemoLimitado.h"
#include "framework/DBGrid.h"
#include "payables/modalities/ModalidadesTituloPagar.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/register/RegrasDetalhePagar.h"
#include "payables/register/RegrasParcelasPagar.h"
#include "payables/register/U_GerarParcelasContasPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/EventosOcorrenciaPagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

QPointer<TF_DetailGrid2> F_Titulo_Pagar_Detalhe_Custo;
QPointer<TF_DetailGrid2> F_Titulo_Pagar_Detalhe_Modalidade;
QPointer<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;
QPointer<TF_DetailGrid2> F_Titulo_Pagar_Detalhe_Ocorrencia;
QPointer<TF_DetailGrid5> F_Titulo_Pagar_Detalhe_Anexos;

QList<TOrigemTituloPagar> OrigensTituloPagar(bool utilizaAcademico)
{
    QList<TOrigemTituloPagar> o = {{QStringLiteral("M"), QStringLiteral("Notas de Entradas")}, {QStringLiteral("T"), QStringLiteral("Contratos")},
                                   {QStringLiteral("A"), QStringLiteral("Adiantamento")},      {QStringLiteral("D"), QStringLiteral("Outras Despesas")},
                                   {QStringLiteral("P"), QStringLiteral("Previsões")}};
    if (utilizaAcademico)
        o.append({QStringLiteral("C"), QStringLiteral("Acadêmico")});
    o.append({QStringLiteral("O"), QStringLiteral("Conversão")});
    o.append({QStringLiteral("L"), QStringLiteral("Folha Pagamento")});
    return o;
}

QString LimpaNomeArquivo(const QString& texto)
{
    static const QString proibidos = QStringLiteral(" \"%*,./:<>?\\|");
    QString limpo = texto;
    for (QChar& c : limpo)
        if (proibidos.contains(c))
            c = u'_';
    return limpo;
}


TDBEdit* editDetPagar(QWidget* pai, const char* nome, int largura)
{
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

QToolButton* buscaDetPagar(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisa (F3)"));
    return b;
}

QToolButton* botaoDetPagar(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(legenda);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QLabel* textoDetPagar(QWidget* pai, const char* nome, int largura)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        l->setMinimumWidth(largura);
    l->setStyleSheet(QStringLiteral("color: #00306e; font-weight: bold;"));
    return l;
}

QLabel* rotuloDetPagar(QWidget* pai, const QString& texto, QWidget* campo, const char* nome)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    if (campo)
        l->setBuddy(campo);
    return l;
}

TDBGrid* gradeDetPagar(QWidget* pai, const char* nome, TQuery* consulta, const QStringList& colunas)
{
    auto* g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSet(consulta);
    if (!colunas.isEmpty())
        g->Model()->SetColumns(colunas);
    return g;
}

TQuery* consultaDetPagar(QObject* dono, const char* nome, const QString& sql)
{
    auto* q = new TQuery(dono);
    q->setObjectName(QString::fromLatin1(nome));
    if (!sql.isEmpty())
        q->SetSQLText(sql);
    return q;
}

bool editandoDetPagar(const TQuery* q) { return q && q->Active() && (q->State() == dsEdit || q->State() == dsInsert); }

void voltaFocoDetPagar(QWidget* campo)
{
    QMetaObject::invokeMethod(campo, [campo] {
        if (campo->isEnabled() && campo->isVisible())
            campo->setFocus();
    }, Qt::QueuedConnection);
}

void fundoDetPagar(QWidget* w, TCorControlePagar cor)
{
    if (cor == ccPadrao) {
        w->setPalette(QPalette());
        return;
    }
    QPalette p = w->palette();
    const QColor c = cor == ccBranco ? QColor(Qt::white)
                     : cor == ccMenu ? QApplication::palette("QMenu").color(QPalette::Window)
                                     : QApplication::palette().color(QPalette::Button);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}


// --- Composition ---

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    ToolButton1 = ToolBar1->addSeparator();
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    b_parcela = CriaBotao(ToolBar1, QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"), QStringLiteral("Gera as parcelas do Título"));

    CriaConsultas();
    CriaCabecalho();
    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Thirteen tabs: tighter ones, so that a title's usual ones fit the dialog in one row.
    PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 6px; }"));
    PageControl1->tabBar()->setElideMode(Qt::ElideNone);
    CriaDocumento();
    CriaAbas();

    Label46 = new QLabel(QStringLiteral("Cotação Dia"), Panel_Client);
    Label46->setObjectName(QStringLiteral("Label46"));
    DBText32 = textoDetPagar(Panel_Client, "DBText32", 0);
    auto* cotacao = new QHBoxLayout;
    cotacao->addStretch(1);
    cotacao->addWidget(Label46);
    cotacao->addWidget(DBText32);
    auto* layout = new QVBoxLayout(Panel_Client);
    layout->addLayout(cotacao);
    layout->addWidget(Panel1);
    layout->addWidget(PageControl1, 1);
    resize(980, 640);

    LigaEventos();
    CriaDependentes();
    CriaHistorico();
    FirstTabField = DBEdit20;
    // Inside the save's own transaction, after the title's row is written.
    OnCommit = [this](bool exclusao) {
        if (!exclusao) {
            AplicaDesvinculoNotas();
            AplicaCustoTitulo();
        }
    };
    CriaFormulariosFilhos();
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() { LiberaFormulariosFilhos(); }

void TF_Titulo_Pagar_Detalhe::CriaFormulariosFilhos()
{
    // A form left by an earlier dialog goes first; the new one belongs to this dialog's life.
    LiberaFormulariosFilhos();
    // Owned by the application (no parent); freed with this dialog.
    F_GerarParcelasContasPagar = new TF_GerarParcelasContasPagar(nullptr);
    F_GerarParcelasContasPagar->Detalhe = this;
    CriaFormulariosDependentes();
    // The modality form belongs to this dialog.
    F_Titulo_Pagar_Detalhe_Modalidade = CriaFormularioModalidade(*this);
}

void TF_Titulo_Pagar_Detalhe::LiberaFormulariosFilhos()
{
    const auto libera = [](auto& referencia) {
        auto* form = referencia.data();
        referencia.clear();
        try {
            delete form;
        } catch (...) {
        }
    };
    libera(F_Titulo_Pagar_Detalhe_Custo);
    libera(F_Titulo_Pagar_Detalhe_Modalidade);
    libera(F_GerarParcelasContasPagar);
    libera(F_Titulo_Pagar_Detalhe_Ocorrencia);
    libera(F_Titulo_Pagar_Detalhe_Anexos);
}

void TF_Titulo_Pagar_Detalhe::CriaCabecalho()
{
    Panel1 = new QWidget(Panel_Client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* g = new QGridLayout(Panel1);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(6);
    int linha = 0;
    DBText1 = textoDetPagar(Panel1, "DBText1", 80);
    g->addWidget(rotuloDetPagar(Panel1, QStringLiteral("Chave"), nullptr, nullptr), linha, 0);
    g->addWidget(DBText1, linha++, 1, 1, 2);
    const auto codigo = [&](const QString& legenda, TDBEdit*& edit, const char* nomeEdit, QToolButton*& botao, const char* nomeBotao,
                            QLabel*& texto, const char* nomeTexto) {
        edit = editDetPagar(Panel1, nomeEdit, 70);
        botao = buscaDetPagar(Panel1, nomeBotao);
        texto = textoDetPagar(Panel1, nomeTexto, 240);
        g->addWidget(rotuloDetPagar(Panel1, legenda, edit, nullptr), linha, 0);
        g->addWidget(edit, linha, 1);
        g->addWidget(botao, linha, 2);
        g->addWidget(texto, linha++, 3);
    };
    codigo(QStringLiteral("&Local"), DBEdit13, "DBEdit13", B_Local, "B_Local", DBText16, "DBText16");
    codigo(QStringLiteral("&Empresa"), DBEdit20, "DBEdit20", b_Empresa, "b_Empresa", DBText2, "DBText2");
    codigo(QStringLiteral("E&spécie"), DBEdit15, "DBEdit15", B_Especie, "B_Especie", DBText3, "DBText3");
    DBEdit1 = editDetPagar(Panel1, "DBEdit1", 180);
    DBEdit1->setMaxLength(30);
    g->addWidget(rotuloDetPagar(Panel1, QStringLiteral("&Número"), DBEdit1, nullptr), linha, 0);
    g->addWidget(DBEdit1, linha++, 1, 1, 3, Qt::AlignLeft);
    codigo(QStringLiteral("&Fornecedor"), DBEdit2, "DBEdit2", b_Fornecedor, "b_Fornecedor", DBText4, "DBText4");
    DBText25 = textoDetPagar(Panel1, "DBText25", 0);
    g->addWidget(rotuloDetPagar(Panel1, QStringLiteral("CNPJ"), nullptr, nullptr), linha, 0);
    g->addWidget(DBText25, linha++, 1, 1, 3);

    // The contract of a contract's title, or in its place the enrolment of a school title.
    auto* vinculo = new QHBoxLayout;
    Label40 = rotuloDetPagar(Panel1, QStringLiteral("Contrato"), nullptr, "Label40");
    DBEdit18 = editDetPagar(Panel1, "DBEdit18", 90);
    Label40->setBuddy(DBEdit18);
    B_Contrato = buscaDetPagar(Panel1, "B_Contrato");
    lblDocumento = rotuloDetPagar(Panel1, QStringLiteral("Documento"), nullptr, "lblDocumento");
    dbdtDocumento = editDetPagar(Panel1, "dbdtDocumento", 90);
    lblDocumento->setBuddy(dbdtDocumento);
    b_Matricula = buscaDetPagar(Panel1, "b_Matricula");
    for (QWidget* w : std::initializer_list<QWidget*>{Label40, DBEdit18, B_Contrato, lblDocumento, dbdtDocumento, b_Matricula}) {
        vinculo->addWidget(w);
        w->setVisible(false);
    }
    vinculo->addStretch(1);
    g->addLayout(vinculo, linha++, 0, 1, 4);

    RG_Origem = new QGroupBox(QStringLiteral("Origem"), Panel1);
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    RG_Origem->setFocusPolicy(Qt::StrongFocus);
    auto* lo = new QGridLayout(RG_Origem);
    lo->setVerticalSpacing(2);
    const QList<TOrigemTituloPagar> origens = OrigensTituloPagar(LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1);
    for (int i = 0; i < origens.size(); ++i) {
        auto* r = new QRadioButton(origens[i].Legenda, RG_Origem);
        r->setObjectName(QStringLiteral("RG_Origem_") + origens[i].Codigo);
        r->setProperty("codigo", origens[i].Codigo);
        lo->addWidget(r, i / 2, i % 2);
        Origens << r;
        connect(r, &QRadioButton::clicked, this, Guarded([this, i] { RG_OrigemClick(i); }));
    }
    Label32 = rotuloDetPagar(Panel1, QStringLiteral("Nota de Entrada: ver a aba \"Nota Entrada\""), nullptr, "Label32");
    Label32->setStyleSheet(QStringLiteral("color: #80000f;"));
    auto* direita = new QVBoxLayout;
    direita->addWidget(RG_Origem);
    direita->addWidget(Label32);
    direita->addStretch(1);
    g->addLayout(direita, 0, 4, linha, 1);
    g->setColumnStretch(3, 1);
}

void TF_Titulo_Pagar_Detalhe::CriaDocumento()
{
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Documento"));
    auto* d = new QGridLayout(TabSheet1);
    d->setHorizontalSpacing(8);
    const auto campo = [&](int l, int c, const QString& texto, QWidget* w, int span = 1) {
        d->addWidget(rotuloDetPagar(TabSheet1, texto, w, nullptr), l, c);
        d->addWidget(w, l, c + 1, 1, span);
    };
    DBDateEdit1 = editDetPagar(TabSheet1, "DBDateEdit1", 100);
    DBDateEdit2 = editDetPagar(TabSheet1, "DBDateEdit2", 100);
    DBDateEdit3 = editDetPagar(TabSheet1, "DBDateEdit3", 100);
    Label6 = rotuloDetPagar(TabSheet1, QStringLiteral("Emissão"), DBDateEdit1, "Label6");
    d->addWidget(Label6, 0, 0);
    d->addWidget(DBDateEdit1, 0, 1);
    campo(0, 2, QStringLiteral("Vencimento Original"), DBDateEdit2);
    campo(0, 4, QStringLiteral("Vencimento"), DBDateEdit3);
    DBEdit4 = editDetPagar(TabSheet1, "DBEdit4", 60);
    b_indice = buscaDetPagar(TabSheet1, "b_indice");
    DBText5 = textoDetPagar(TabSheet1, "DBText5", 140);
    auto* moeda = new QHBoxLayout;
    moeda->addWidget(DBEdit4);
    moeda->addWidget(b_indice);
    moeda->addWidget(DBText5, 1);
    d->addWidget(rotuloDetPagar(TabSheet1, QStringLiteral("&Moeda"), DBEdit4, nullptr), 1, 0);
    d->addLayout(moeda, 1, 1, 1, 3);
    // The value carries its currency's symbol: a dollar title's value is not read as reais.
    const auto comCifra = [&](int l, int c, const QString& texto, QWidget* w, QLabel*& cifra, const char* nome) {
        cifra = textoDetPagar(TabSheet1, nome, 0);
        auto* h = new QHBoxLayout;
        h->setSpacing(4);  // the symbol stands apart from the edit it qualifies
        h->addWidget(cifra);
        h->addWidget(w);
        h->addStretch(1);
        d->addWidget(rotuloDetPagar(TabSheet1, texto, w, nullptr), l, c);
        d->addLayout(h, l, c + 1);
    };
    DBEdit7 = editDetPagar(TabSheet1, "DBEdit7", 120);
    comCifra(1, 4, QStringLiteral("&Valor"), DBEdit7, lbCifraValor, "lbCifraValor");
    const auto percentual = [&](int l, const QString& texto, TDBEdit*& perc, const char* nomePerc, TDBEdit*& valor, const char* nomeValor) {
        perc = editDetPagar(TabSheet1, nomePerc, 70);
        valor = editDetPagar(TabSheet1, nomeValor, 100);
        auto* h = new QHBoxLayout;
        h->addWidget(perc);
        h->addWidget(new QLabel(QStringLiteral("%"), TabSheet1));
        h->addWidget(valor);
        h->addStretch(1);
        d->addWidget(rotuloDetPagar(TabSheet1, texto, perc, nullptr), l, 0);
        d->addLayout(h, l, 1, 1, 3);
    };
    percentual(2, QStringLiteral("Multa"), dbMultaPerc, "dbMultaPerc", DBEdit8, "DBEdit8");
    percentual(3, QStringLiteral("Mora Diária"), dbMoraPerc, "dbMoraPerc", DBEdit9, "DBEdit9");
    DBEdit12 = editDetPagar(TabSheet1, "DBEdit12", 100);
    campo(2, 4, QStringLiteral("Valor Juros"), DBEdit12);
    dbEdtTaxaBoleto = editDetPagar(TabSheet1, "dbEdtTaxaBoleto", 100);
    campo(3, 4, QStringLiteral("Taxa de Boleto"), dbEdtTaxaBoleto);
    DuvuviDBCalcEdit4 = editDetPagar(TabSheet1, "DuvuviDBCalcEdit4", 100);
    DBComboBox1 = new QComboBox(TabSheet1);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->addItems({QStringLiteral("%"), QStringLiteral("$")});
    DBDateEdit4 = editDetPagar(TabSheet1, "DBDateEdit4", 100);
    auto* desconto = new QHBoxLayout;
    desconto->addWidget(DuvuviDBCalcEdit4);
    desconto->addWidget(DBComboBox1);
    desconto->addWidget(rotuloDetPagar(TabSheet1, QStringLiteral("Até"), DBDateEdit4, nullptr));
    desconto->addWidget(DBDateEdit4);
    desconto->addStretch(1);
    d->addWidget(rotuloDetPagar(TabSheet1, QStringLiteral("&Desconto"), DuvuviDBCalcEdit4, nullptr), 4, 0);
    d->addLayout(desconto, 4, 1, 1, 3);
    DBEdit14 = editDetPagar(TabSheet1, "DBEdit14", 100);
    campo(4, 4, QStringLiteral("Despesas"), DBEdit14);
    DBEdit16 = editDetPagar(TabSheet1, "DBEdit16", 100);
    auto* diario = new QHBoxLayout;
    diario->addWidget(DBEdit16);
    diario->addWidget(new QLabel(QStringLiteral("Até Vencimento"), TabSheet1));
    diario->addStretch(1);
    d->addWidget(rotuloDetPagar(TabSheet1, QStringLiteral("Desconto Diário"), DBEdit16, nullptr), 5, 0);
    d->addLayout(diario, 5, 1, 1, 3);
    DBText26 = textoDetPagar(TabSheet1, "DBText26", 100);
    campo(5, 4, QStringLiteral("Abatimento"), DBText26);
    DBText7 = textoDetPagar(TabSheet1, "DBText7", 100);
    campo(6, 4, QStringLiteral("Valor Atualizado"), DBText7);
    DBEdit10 = editDetPagar(TabSheet1, "DBEdit10", 60);
    b_Banco = buscaDetPagar(TabSheet1, "b_Banco");
    DBText6 = textoDetPagar(TabSheet1, "DBText6", 140);
    auto* banco = new QHBoxLayout;
    banco->addWidget(DBEdit10);
    banco->addWidget(b_Banco);
    banco->addWidget(DBText6, 1);
    d->addWidget(rotuloDetPagar(TabSheet1, QStringLiteral("Banco Portador"), DBEdit10, nullptr), 6, 0);
    d->addLayout(banco, 6, 1, 1, 3);
    DBEdit11 = editDetPagar(TabSheet1, "DBEdit11", 160);
    campo(7, 0, QStringLiteral("Nº Título Banco"), DBEdit11, 2);
    DBText8 = textoDetPagar(TabSheet1, "DBText8", 0);
    campo(7, 3, QStringLiteral("Usuário"), DBText8, 2);
    Label45 = rotuloDetPagar(TabSheet1, QStringLiteral("Cotação Dia"), nullptr, "Label45");
    DBText28 = textoDetPagar(TabSheet1, "DBText28", 0);
    d->addWidget(Label45, 8, 0);
    d->addWidget(DBText28, 8, 1, 1, 2);

    // The exchange closing of a title in a foreign currency.
    pnlFechamentoCambio = new QFrame(TabSheet1);
    pnlFechamentoCambio->setObjectName(QStringLiteral("pnlFechamentoCambio"));
    pnlFechamentoCambio->setFrameShape(QFrame::StyledPanel);
    auto* fc = new QHBoxLayout(pnlFechamentoCambio);
    fc->setContentsMargins(6, 2, 6, 2);
    cxDBDateEdit1 = editDetPagar(pnlFechamentoCambio, "cxDBDateEdit1", 100);
    DBEdit3 = editDetPagar(pnlFechamentoCambio, "DBEdit3", 100);
    fc->addWidget(new QLabel(QStringLiteral("Fechamento Câmbio"), pnlFechamentoCambio));
    fc->addWidget(cxDBDateEdit1);
    fc->addWidget(new QLabel(QStringLiteral("Taxa"), pnlFechamentoCambio));
    fc->addWidget(DBEdit3);
    d->addWidget(pnlFechamentoCambio, 8, 3, 1, 3);

    PageControl2 = new QTabWidget(TabSheet1);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    const auto memoLimitado = [&](const char* nome, const char* coluna, const QString& rotulo) {
        auto* m = new TMemoLimitado(PageControl2);
        m->setObjectName(QString::fromLatin1(nome));
        m->setAccessibleName(rotulo);
        m->SetMaxLength(LimiteDeTexto(QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_PAGAR"), QString::fromLatin1(coluna)));
        return m;
    };
    edmObservacao = memoLimitado("edmObservacao", "OBSERVACAO", QStringLiteral("Observação"));
    edmObservacaoPagEletronico =
        memoLimitado("edmObservacaoPagEletronico", "OBSERVACAO_PAGFOR", QStringLiteral("Observação Pagamento Eletrônico"));
    PageControl2->addTab(edmObservacao, QStringLiteral("Observação"));
    PageControl2->addTab(edmObservacaoPagEletronico, QStringLiteral("Observação Pagamento Eletrônico"));
    PageControl2->setMaximumHeight(110);
    d->addWidget(PageControl2, 9, 0, 1, 6);

    pnlOrdemVenda = new QFrame(TabSheet1);
    pnlOrdemVenda->setObjectName(QStringLiteral("pnlOrdemVenda"));
    auto* ov = new QHBoxLayout(pnlOrdemVenda);
    ov->setContentsMargins(0, 0, 0, 0);
    edtOrdemExp = new QLineEdit(pnlOrdemVenda);
    edtOrdemExp->setObjectName(QStringLiteral("edtOrdemExp"));
    edtOrdemExp->setMaximumWidth(90);
    btnOrdemVenda = buscaDetPagar(pnlOrdemVenda, "btnOrdemVenda");
    lblOrdemVenda = textoDetPagar(pnlOrdemVenda, "lblOrdemVenda", 0);
    ov->addWidget(new QLabel(QStringLiteral("Ordem de Venda"), pnlOrdemVenda));
    ov->addWidget(edtOrdemExp);
    ov->addWidget(btnOrdemVenda);
    ov->addWidget(lblOrdemVenda, 1);
    d->addWidget(pnlOrdemVenda, 10, 0, 1, 6);
    d->setColumnStretch(3, 1);
    d->setRowStretch(11, 1);
}

void TF_Titulo_Pagar_Detalhe::CriaAbas()
{
    const auto aba = [this](QWidget*& w, const char* nome, const QString& legenda) {
        w = new QWidget(PageControl1);
        w->setObjectName(QString::fromLatin1(nome));
        PageControl1->addTab(w, legenda);
        return w;
    };

    // "Distribuição Financeira"
    aba(TabSheet2, "TabSheet2", QStringLiteral("Distribuição Financeira"));
    Q_Custo_Titulo_Pagar->DefineField(QStringLiteral("VALOR"), ftCurrency).DisplayLabel = QStringLiteral("Valor");
    Q_Custo_Titulo_Pagar->DefineField(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).DisplayLabel = QStringLiteral("Objeto Custo");
    Q_Custo_Titulo_Pagar->DefineField(QStringLiteral("DESCRICAO_EMPENHO")).DisplayLabel = QStringLiteral("Empenho");
    DBGrid2 = gradeDetPagar(TabSheet2, "DBGrid2", Q_Custo_Titulo_Pagar,
                    {QStringLiteral("VALOR"), QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("DESCRICAO_EMPENHO")});
    b_adiciona = botaoDetPagar(TabSheet2, "b_adiciona", QStringLiteral("A&diciona"));
    b_modifica = botaoDetPagar(TabSheet2, "b_modifica", QStringLiteral("M&odifica"));
    b_exclui = botaoDetPagar(TabSheet2, "b_exclui", QStringLiteral("E&xclui"));
    DBText10 = textoDetPagar(TabSheet2, "DBText10", 90);
    DBText11 = textoDetPagar(TabSheet2, "DBText11", 90);
    DBText12 = textoDetPagar(TabSheet2, "DBText12", 90);
    Panel12 = new QFrame(TabSheet2);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto* p12 = new QHBoxLayout(Panel12);
    p12->setContentsMargins(0, 0, 0, 0);
    Edit2 = new QLineEdit(Panel12);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaximumWidth(70);
    SpeedButton4 = buscaDetPagar(Panel12, "SpeedButton4");
    SpeedButton5 = botaoDetPagar(Panel12, "SpeedButton5", QStringLiteral("Aplica"));
    Label44 = textoDetPagar(Panel12, "Label44", 0);
    p12->addWidget(new QLabel(QStringLiteral("Tabela"), Panel12));
    p12->addWidget(Edit2);
    p12->addWidget(SpeedButton4);
    p12->addWidget(SpeedButton5);
    p12->addWidget(Label44, 1);
    auto* custo = new QGridLayout(TabSheet2);
    auto* botoesCusto = new QVBoxLayout;
    for (QToolButton* b : {b_adiciona, b_modifica, b_exclui})
        botoesCusto->addWidget(b);
    botoesCusto->addStretch(1);
    custo->addWidget(Panel12, 0, 0, 1, 2);
    custo->addWidget(DBGrid2, 1, 0);
    custo->addLayout(botoesCusto, 1, 1);
    auto* totais = new QHBoxLayout;
    for (const auto& [legenda, texto] : {std::pair{"Valor Título", DBText10}, std::pair{"Distribuído", DBText11}, std::pair{"A Distribuir", DBText12}}) {
        totais->addWidget(new QLabel(QString::fromUtf8(legenda), TabSheet2));
        totais->addWidget(texto);
    }
    totais->addStretch(1);
    custo->addLayout(totais, 2, 0, 1, 2);

    // "Favorecido"
    aba(tbFavorecido, "tbFavorecido", QStringLiteral("Favorecido"));
    auto* fav = new QGridLayout(tbFavorecido);
    edtFavorecido = editDetPagar(tbFavorecido, "edtFavorecido", 70);
    btnFavorecido = buscaDetPagar(tbFavorecido, "btnFavorecido");
    DBText19 = textoDetPagar(tbFavorecido, "DBText19", 260);
    lblCNPJ = rotuloDetPagar(tbFavorecido, QStringLiteral("CNPJ"), nullptr, "lblCNPJ");
    edtCgcFavorecido = new QLineEdit(tbFavorecido);
    edtCgcFavorecido->setObjectName(QStringLiteral("edtCgcFavorecido"));
    edtCgcFavorecido->setReadOnly(true);
    edtCgcFavorecido->setMaximumWidth(170);
    DBText20 = textoDetPagar(tbFavorecido, "DBText20", 0);
    DBText21 = textoDetPagar(tbFavorecido, "DBText21", 0);
    DBText22 = textoDetPagar(tbFavorecido, "DBText22", 0);
    auto* favCodigo = new QHBoxLayout;
    favCodigo->addWidget(edtFavorecido);
    favCodigo->addWidget(btnFavorecido);
    favCodigo->addWidget(DBText19, 1);
    fav->addWidget(rotuloDetPagar(tbFavorecido, QStringLiteral("Favorecido"), edtFavorecido, nullptr), 0, 0);
    fav->addLayout(favCodigo, 0, 1);
    fav->addWidget(lblCNPJ, 1, 0);
    fav->addWidget(edtCgcFavorecido, 1, 1, Qt::AlignLeft);
    fav->addWidget(new QLabel(QStringLiteral("Banco"), tbFavorecido), 2, 0);
    fav->addWidget(DBText20, 2, 1);
    fav->addWidget(new QLabel(QStringLiteral("Agência"), tbFavorecido), 3, 0);
    fav->addWidget(DBText21, 3, 1);
    fav->addWidget(new QLabel(QStringLiteral("Conta"), tbFavorecido), 4, 0);
    fav->addWidget(DBText22, 4, 1);
    fav->setRowStretch(5, 1);
    fav->setColumnStretch(1, 1);

    // "Modalidade Pagamento"
    aba(TabSheet4, "TabSheet4", QStringLiteral("Modalidade Pagamento"));
    auto* mod = new QGridLayout(TabSheet4);
    DBText17 = textoDetPagar(TabSheet4, "DBText17", 100);
    SpeedButton1 = botaoDetPagar(TabSheet4, "SpeedButton1", QStringLiteral("Ad&iciona"));
    SpeedButton2 = botaoDetPagar(TabSheet4, "SpeedButton2", QStringLiteral("&Modifica"));
    SpeedButton3 = botaoDetPagar(TabSheet4, "SpeedButton3", QStringLiteral("Excl&ui"));
    for (const auto& [campo, titulo] : {std::pair{"CODIGO_BANCO_MODALIDADE", "Banco"}, std::pair{"MODALIDADE_PAGAMENTO", "Modalidade"},
                                        std::pair{"DESCRICAO_MODALIDADE", "Descrição"}, std::pair{"VALOR", "Valor"},
                                        std::pair{"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
                                        std::pair{"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"},
                                        std::pair{"DIGITO_AGENCIA_FORNECEDOR", "Dígito"}, std::pair{"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"},
                                        std::pair{"DIGITO_CONTA_FORNECEDOR", "Dígito "}})
        Q_Titulo_Modalidade->DefineField(QString::fromLatin1(campo), QString::fromLatin1(campo) == u"VALOR" ? ftCurrency : ftUnknown)
            .DisplayLabel = QString::fromUtf8(titulo);
    DBGrid3 = gradeDetPagar(TabSheet4, "DBGrid3", Q_Titulo_Modalidade,
                    {QStringLiteral("CODIGO_BANCO_MODALIDADE"), QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("DESCRICAO_MODALIDADE"),
                     QStringLiteral("VALOR"), QStringLiteral("CODIGO_BANCO_FORNECEDOR"), QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
                     QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
                     QStringLiteral("DIGITO_CONTA_FORNECEDOR")});
    // The modality rows' columns as wide as their captions and what they hold, at every opening.
    connect(DBGrid3->model(), &QAbstractItemModel::modelReset, DBGrid3, [this] { DBGrid3->AjustaColunas(280); });
    connect(DBGrid3->model(), &QAbstractItemModel::rowsInserted, DBGrid3, [this] { DBGrid3->AjustaColunas(280); });
    PopupMenu3 = new QMenu(DBGrid3);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    MenuItem1 = PopupMenu3->addAction(QStringLiteral("Ad&iciona"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem1->setShortcut(QKeySequence(Qt::Key_Insert));
    MenuItem2 = PopupMenu3->addAction(QStringLiteral("&Modifica"));
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));
    MenuItem2->setShortcut(QKeySequence(Qt::Key_Return));
    MenuItem3 = PopupMenu3->addAction(QStringLiteral("Excl&ui"));
    MenuItem3->setObjectName(QStringLiteral("MenuItem3"));
    MenuItem3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : {MenuItem1, MenuItem2, MenuItem3}) {
        a->setShortcutContext(Qt::WidgetShortcut);
        DBGrid3->addAction(a);
    }
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid3, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu3->popup(DBGrid3->mapToGlobal(p)); });
    auto* modTopo = new QHBoxLayout;
    modTopo->addWidget(new QLabel(QStringLiteral("Valor Carteira"), TabSheet4));
    modTopo->addWidget(DBText17);
    modTopo->addStretch(1);
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        modTopo->addWidget(b);
    mod->addLayout(modTopo, 0, 0);
    mod->addWidget(DBGrid3, 1, 0);

    // "Histórico Pagamento"
    aba(TabSheet3, "TabSheet3", QStringLiteral("Histórico Pagamento"));
    auto* hist = new QVBoxLayout(TabSheet3);
    DBGrid1 = gradeDetPagar(TabSheet3, "DBGrid1", Q_Baixa, {});
    b_imprimir = botaoDetPagar(TabSheet3, "b_imprimir", QStringLiteral("Im&prime"));
    const auto painel = [this](QFrame*& p, const char* nome) {
        p = new QFrame(TabSheet3);
        p->setObjectName(QString::fromLatin1(nome));
        p->setFrameShape(QFrame::StyledPanel);
        return p;
    };
    painel(pLegenda, "pLegenda");
    painel(pMoedaNacional, "pMoedaNacional");
    painel(pCotacao, "pCotacao");
    painel(pMoedaEstrangeira, "pMoedaEstrangeira");
    auto* legendas = new QHBoxLayout;
    auto* ll = new QVBoxLayout(pLegenda);
    ll->addWidget(new QLabel(QStringLiteral("<span style='color:black'>■ Liquidação</span>"), pLegenda));
    ll->addWidget(new QLabel(QStringLiteral("<span style='color:red'>■ Estorno</span>"), pLegenda));
    lbMoedaNacional = rotuloDetPagar(pMoedaNacional, QStringLiteral("Moeda Nacional"), nullptr, "lbMoedaNacional");
    LbNacional = rotuloDetPagar(pMoedaNacional, QStringLiteral("Liquidado"), nullptr, "LbNacional");
    auto* ln = new QVBoxLayout(pMoedaNacional);
    ln->addWidget(lbMoedaNacional);
    ln->addWidget(LbNacional);
    auto* lc = new QVBoxLayout(pCotacao);
    lc->addWidget(new QLabel(QStringLiteral("Cotação"), pCotacao));
    DBText27 = textoDetPagar(pCotacao, "DBText27", 0);
    DBText15 = textoDetPagar(pCotacao, "DBText15", 0);
    lc->addWidget(DBText27);
    lc->addWidget(DBText15);
    lbMoedaEstrangeira = rotuloDetPagar(pMoedaEstrangeira, QString(), nullptr, "lbMoedaEstrangeira");
    LbEstrangeira1 = rotuloDetPagar(pMoedaEstrangeira, QStringLiteral("Liquidado"), nullptr, "LbEstrangeira1");
    LbEstrangeira2 = rotuloDetPagar(pMoedaEstrangeira, QStringLiteral("Liquidado"), nullptr, "LbEstrangeira2");
    DBText41 = textoDetPagar(pMoedaEstrangeira, "DBText41", 0);
    DBText43 = textoDetPagar(pMoedaEstrangeira, "DBText43", 0);
    auto* le = new QGridLayout(pMoedaEstrangeira);
    le->addWidget(lbMoedaEstrangeira, 0, 0, 1, 2);
    le->addWidget(LbEstrangeira1, 1, 0);
    le->addWidget(DBText41, 1, 1);
    le->addWidget(LbEstrangeira2, 2, 0);
    le->addWidget(DBText43, 2, 1);
    for (QFrame* p : {pLegenda, pMoedaNacional, pCotacao, pMoedaEstrangeira})
        legendas->addWidget(p);
    legendas->addStretch(1);
    legendas->addWidget(b_imprimir);
    lbValorAberto = textoDetPagar(TabSheet3, "lbValorAberto", 110);
    auto* aberto = new QHBoxLayout;
    aberto->addStretch(1);
    aberto->addWidget(new QLabel(QStringLiteral("Valor em Aberto"), TabSheet3));
    aberto->addWidget(lbValorAberto);
    hist->addWidget(DBGrid1, 1);
    hist->addLayout(aberto);
    hist->addLayout(legendas);

    // "Ocorrências", "Anexos"
    aba(TabSheet5, "TabSheet5", QStringLiteral("Ocorrências"));
    DBGrid4 = gradeDetPagar(TabSheet5, "DBGrid4", Q_HistoricoOcorrencia, {});
    b_add_ocorrencia = botaoDetPagar(TabSheet5, "b_add_ocorrencia", QStringLiteral("&Adiciona"));
    b_del_ocorrencia = botaoDetPagar(TabSheet5, "b_del_ocorrencia", QStringLiteral("&Exclui"));
    auto* oc = new QGridLayout(TabSheet5);
    auto* botoesOc = new QVBoxLayout;
    botoesOc->addWidget(b_add_ocorrencia);
    botoesOc->addWidget(b_del_ocorrencia);
    botoesOc->addStretch(1);
    oc->addWidget(DBGrid4, 0, 0);
    oc->addLayout(botoesOc, 0, 1);
    aba(tabAnexos, "tabAnexos", QStringLiteral("Anexos"));
    cxGridAnexos = gradeDetPagar(tabAnexos, "cxGridAnexos", Q_TituloPagarAnexos, {});
    (new QVBoxLayout(tabAnexos))->addWidget(cxGridAnexos);

    // "Nota Entrada" / "Compensação"
    aba(TabSheet6, "TabSheet6", QStringLiteral("Nota Entrada"));
    p_Total = new QFrame(TabSheet6);
    p_Total->setObjectName(QStringLiteral("p_Total"));
    auto* pt = new QGridLayout(p_Total);
    const struct { const char* legenda; QLabel** valor; const char* nome; } somas[] = {
        {"Valor Título", &lbValorAdiantamento, "lbValorAdiantamento"}, {"Compensado", &lbCompensado, "lbCompensado"},
        {"Ressarcido", &lbRessarcido, "lbRessarcido"}, {"Saldo", &lbSaldo, "lbSaldo"}};
    for (int i = 0; i < 4; ++i) {
        pt->addWidget(new QLabel(QString::fromUtf8(somas[i].legenda), p_Total), 0, i);
        *somas[i].valor = textoDetPagar(p_Total, somas[i].nome, 110);
        pt->addWidget(*somas[i].valor, 1, i);
    }
    pt->setColumnStretch(4, 1);
    gbNotaEntrada = new QGroupBox(QStringLiteral("Notas de Entrada"), TabSheet6);
    gbNotaEntrada->setObjectName(QStringLiteral("gbNotaEntrada"));
    DBGrid5 = gradeDetPagar(gbNotaEntrada, "DBGrid5", Q_NotaEntrada, {});
    SpeedButton6 = botaoDetPagar(gbNotaEntrada, "SpeedButton6", QStringLiteral("&Vencimentos"));
    btnAnexosNota = botaoDetPagar(gbNotaEntrada, "btnAnexosNota", QStringLiteral(" &Anexos"));
    auto* gn = new QVBoxLayout(gbNotaEntrada);
    gn->addWidget(DBGrid5, 1);
    auto* botoesNota = new QHBoxLayout;
    botoesNota->addWidget(SpeedButton6);
    botoesNota->addWidget(btnAnexosNota);
    botoesNota->addStretch(1);
    gn->addLayout(botoesNota);
    gbTipoBaixa = new QGroupBox(QStringLiteral("Tipos de Baixa"), TabSheet6);
    gbTipoBaixa->setObjectName(QStringLiteral("gbTipoBaixa"));
    DBGrid6 = gradeDetPagar(gbTipoBaixa, "DBGrid6", Q_TipoBaixa, {});
    (new QVBoxLayout(gbTipoBaixa))->addWidget(DBGrid6);
    auto* ne = new QVBoxLayout(TabSheet6);
    ne->addWidget(p_Total);
    ne->addWidget(gbNotaEntrada, 1);
    ne->addWidget(gbTipoBaixa, 1);

    // The other history tabs.
    const auto abaGrade = [&](QWidget*& w, const char* nome, const QString& legenda, TDBGrid*& grade, const char* nomeGrade, TQuery* q) {
        aba(w, nome, legenda);
        grade = gradeDetPagar(w, nomeGrade, q, {});
        (new QVBoxLayout(w))->addWidget(grade);
    };
    abaGrade(TabSheet7, "TabSheet7", QStringLiteral("Histórico Cancelamento PagFor"), DBGrid7, "DBGrid7", Q_HistoricoCancelamentoPagFor);
    aba(tbs_Conversao, "tbs_Conversao", QStringLiteral("Conversão"));
    DBGrid8 = gradeDetPagar(tbs_Conversao, "DBGrid8", Q_ConversaoOrigem, {});
    DBGrid9 = gradeDetPagar(tbs_Conversao, "DBGrid9", Q_ConversaoDestino, {});
    auto* cv = new QVBoxLayout(tbs_Conversao);
    cv->addWidget(new QLabel(QStringLiteral("Origem"), tbs_Conversao));
    cv->addWidget(DBGrid8);
    cv->addWidget(new QLabel(QStringLiteral("Destino"), tbs_Conversao));
    cv->addWidget(DBGrid9);
    abaGrade(tabTitulosAdiantamento, "tabTitulosAdiantamento", QStringLiteral("Títulos de Adiantamento"), DBGrid10, "DBGrid10",
             Q_TitulosAdiantamento);
    abaGrade(tbHistoricoCancelamentoBaixa, "tbHistoricoCancelamentoBaixa", QStringLiteral("Hist. Cancelamento Baixa"), DBGrid11, "DBGrid11",
             Q_HistoricoCancelamento);
    abaGrade(tbsHistoricoAprovacao, "tbsHistoricoAprovacao", QStringLiteral("Histórico Aprovação"), DBGrid12, "DBGrid12", Q_HistoricoAprovacao);
}

void TF_Titulo_Pagar_Detalhe::CriaConsultas()
{
    Q_Baixa = consultaDetPagar(this, "Q_Baixa", SqlBaixaPagar());
    Q_ConfigKorvu = consultaDetPagar(this, "Q_ConfigKorvu", QStringLiteral(
        "/*PRG #4044*/ SELECT C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL,"
        " N.CIFRA CIFRA_NACIONAL, E.CIFRA CIFRA_ESTRANGEIRA1, :SEQUENCIAL_TITULO_PAGAR CHAVE"
        "  FROM KORVU.CONFIG_KORVU C LEFT JOIN KORVU_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL"
        "  LEFT JOIN KORVU_FIN.INDICE E ON E.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1"));
    Q_Resumo = consultaDetPagar(this, "Q_Resumo", QString());
    Q_Cotacao = consultaDetPagar(this, "Q_Cotacao", QStringLiteral(
        "/*PRG #4044*/ SELECT CASE WHEN :ORIGEM = 'T' THEN :VALOR ELSE NVL(KORVU_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE), 0) END VALOR_CAMBIO,"
        " CASE WHEN :ORIGEM = 'T' THEN :VALOR ELSE NVL(KORVU_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE), 0) END COTACAO_HOJE FROM DUAL"));
    Q_Custo_Titulo_Pagar = consultaDetPagar(this, "Q_Custo_Titulo_Pagar", QStringLiteral(
        "/*PRG #4044*/ SELECT C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR, C.VALOR, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,"
        " C.OBSERVACAO, C.ID_HISTORICO, C.ORIGEM, '(' || TRIM(TO_CHAR(C.CODIGO_EMPENHO)) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,"
        " CASE WHEN C.CODIGO_OBJETO_CUSTO IS NULL THEN NULL ELSE '(' || TRIM(TO_CHAR(C.CODIGO_OBJETO_CUSTO)) || ')' END DESCRICAO_OBJETO_CUSTO"
        "  FROM KORVU_FIN.CUSTO_TITULO_PAGAR C LEFT JOIN KORVU_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO"
        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY C.CODIGO_OBJETO_CUSTO"));
    Q_Custo_Titulo_Pagar->CachedUpdates = true;
    Q_Total_Custo = consultaDetPagar(this, "Q_Total_Custo", QStringLiteral(
        "/*PRG #4044*/ SELECT SUM(C.VALOR) VALOR_DISTRIBUIDO, T.VALOR - SUM(C.VALOR) A_DISTRIBUIR FROM KORVU_FIN.CUSTO_TITULO_PAGAR C"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"
        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR GROUP BY T.VALOR"));
    Q_Titulo_Modalidade = consultaDetPagar(this, "Q_Titulo_Modalidade", QStringLiteral(
        "/*PRG #4044*/ SELECT M.* FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
        " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE"));
    Q_Titulo_Modalidade->CachedUpdates = true;
    Q_Total_Modalidade = consultaDetPagar(this, "Q_Total_Modalidade", QStringLiteral(
        "/*PRG #4044*/ SELECT NVL(SUM(M.VALOR), 0) - NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        "   WHERE I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R') THEN M.VALOR ELSE 0 END), 0) VALOR_TOTAL,"
        " NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVU_FIN.PAGAMENTO_TITULO P WHERE P.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE)"
        "   THEN M.VALOR ELSE 0 END), 0) VALOR_MODALIDADE_BAIXADA"
        "  FROM KORVU_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
    Q_HistoricoOcorrencia = consultaDetPagar(this, "Q_HistoricoOcorrencia", SqlHistoricoOcorrencia());
    Q_TituloPagarAnexos = consultaDetPagar(this, "Q_TituloPagarAnexos", QString());
    Q_HistoricoCancelamentoPagFor = consultaDetPagar(this, "Q_HistoricoCancelamentoPagFor", QString());
    Q_Parametros = consultaDetPagar(this, "Q_Parametros", QStringLiteral(
        "/*PRG #4044*/ SELECT NVL(MAX(NVL(QTDE_APROVACAO_FINANCEIRA, 1)), 1) QTDE_APROVACAO_FINANCEIRA FROM KORVU_FIN.PARAMETROS"
        " WHERE CODIGO_EMPRESA = :codigo_empresa OR NVL(:codigo_empresa, 0) = 0"));
    Q_HistoricoAprovacao = consultaDetPagar(this, "Q_HistoricoAprovacao", QStringLiteral(
        "/*PRG #4044*/ SELECT 0 ID, 'Criação' TIPO, T.USUARIO_CRIACAO USUARIO, T.DATA_CRIACAO DATA FROM KORVU_FIN.TITULO_PAGAR T"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
        " UNION ALL SELECT A.ID_TITULO_PAGAR_APROVACAO, DECODE(A.TIPO, 'V', 'Visto', 'A', 'Aprovação', 'R', 'Redirecionada', 'N', 'Não Aprovado',"
        " 'Pendente'), A.USUARIO, A.DATA FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
        " ORDER BY 1, 4"));
    Q_NotaEntrada = consultaDetPagar(this, "Q_NotaEntrada", SqlNotaEntradaPagar());
    Q_TipoBaixa = consultaDetPagar(this, "Q_TipoBaixa", QStringLiteral(
        "/*PRG #4044*/ SELECT A.*, T.NUMERO_TITULO, T.DATA_BAIXA, F.RAZAO_SOCIAL FROM KORVU_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO A"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR WHERE A.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE"));
    Q_HistoricoCancelamento = consultaDetPagar(this, "Q_HistoricoCancelamento", QString());
    const QString conversao = QStringLiteral(
        "/*PRG #4044*/ SELECT T.SEQUENCIAL_TITULO_PAGAR \"Chave\", F.RAZAO_SOCIAL \"Fornecedor\", T.DATA_EMISSAO \"Emissão\","
        " T.DATA_VENCIMENTO \"Vencimento\", %1 \"Valor\", T.CODIGO_EMPRESA_LOCAL \"Local\", T.CODIGO_EMPRESA \"Empresa\","
        " T.NUMERO_TITULO \"Número Título\", C.SEQUENCIAL_CONVERSAO \"Conversão\", C.DATA \"Data\", E.CODIGO_ESPECIE \"Esp\""
        "  FROM KORVU_FIN.CONVERSAO_TITULO_PAGAR C JOIN KORVU_FIN.ITEM_CONVERSAO_PAGAR I ON I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.%2 AND T.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        " WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO%3");
    Q_ConversaoOrigem = consultaDetPagar(this, "Q_ConversaoOrigem", conversao.arg(QStringLiteral("I.VALOR"), QStringLiteral("SEQUENCIAL_TITULO_ORIGEM"), QString()));
    Q_ConversaoDestino = consultaDetPagar(this, "Q_ConversaoDestino",
                                  conversao.arg(QStringLiteral("T.VALOR"), QStringLiteral("SEQUENCIAL_TITULO_DESTINO"),
                                                QStringLiteral(" GROUP BY T.SEQUENCIAL_TITULO_PAGAR, F.RAZAO_SOCIAL, T.DATA_EMISSAO, T.DATA_VENCIMENTO,"
                                                               " T.VALOR, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.NUMERO_TITULO,"
                                                               " C.SEQUENCIAL_CONVERSAO, C.DATA, E.CODIGO_ESPECIE")));
    Q_Conversao = consultaDetPagar(this, "Q_Conversao", QStringLiteral(
        "/*PRG #4044*/ SELECT I.SEQUENCIAL_CONVERSAO FROM KORVU_FIN.ITEM_CONVERSAO_PAGAR I WHERE I.SEQUENCIAL_TITULO_DESTINO = :CHAVE"));
    Q_TitulosAdiantamento = consultaDetPagar(this, "Q_TitulosAdiantamento", QStringLiteral(
        "/*PRG #4044*/ SELECT T.SEQUENCIAL_TITULO_PAGAR \"Chave\", T.NUMERO_TITULO \"Número Título\", T.VALOR \"Valor Título\","
        " T.DATA_BAIXA \"Data Baixa\", F.RAZAO_SOCIAL \"Fornecedor\", A.VALOR_PAGO \"Valor Pago\""
        "  FROM KORVU_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO A"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_ADIANTAMENTO"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR WHERE A.SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    Q_Total = consultaDetPagar(this, "Q_Total", SqlTotalAdiantamentoPagar());
    Q_ValorAtualizado = consultaDetPagar(this, "Q_ValorAtualizado", QStringLiteral(
        "/*PRG #4044*/ SELECT NVL(KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE), 0) VALOR_ATUALIZADO"
        "  FROM KORVU_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    Q_Aux = consultaDetPagar(this, "Q_Aux", QStringLiteral(
        "/*PRG #4044*/ SELECT DECODE(:TIPO_ENTIDADE, 'J', MASCARA_CNPJ, 'F', MASCARA_CPF, NULL) MASCARA FROM KORVU.CONFIG_KORVU"));
}

void TF_Titulo_Pagar_Detalhe::Liga(TQuery* titulo)
{
    const struct { TDBEdit* edit; const char* campo; } ligacoes[] = {
        {DBEdit13, "CODIGO_EMPRESA_LOCAL"}, {DBEdit20, "CODIGO_EMPRESA"},   {DBEdit15, "CODIGO_ESPECIE"},
        {DBEdit1, "NUMERO_TITULO"},         {DBEdit2, "CODIGO_FORNECEDOR"}, {DBEdit18, "ID_CONTRATO"},
        {dbdtDocumento, "DOCUMENTO"},       {DBDateEdit1, "DATA_EMISSAO"},
        {DBDateEdit2, "DATA_VENCIMENTO_ORIGINAL"}, {DBDateEdit3, "DATA_VENCIMENTO"}, {DBEdit4, "CODIGO_INDICE"},
        {DBEdit7, "VALOR"},                 {dbMultaPerc, "JUROS_MULTA"},   {DBEdit8, "MULTA"},
        {dbMoraPerc, "JUROS_MORA"},         {DBEdit9, "MORA_DIARIA"},       {DBEdit12, "VALOR_JUROS"},
        {dbEdtTaxaBoleto, "TAXA_BOLETO"},   {DuvuviDBCalcEdit4, "DESCONTO"}, {DBDateEdit4, "DATA_DESCONTO"},
        {DBEdit16, "DESCONTO_DIARIO"},      {DBEdit14, "DESPESAS"},         {DBEdit10, "CODIGO_BANCO"},
        {DBEdit11, "NUMERO_TITULO_BANCO"},  {cxDBDateEdit1, "DATA_FECHAMENTO_CAMBIO"}, {DBEdit3, "VALOR_FECHAMENTO_CAMBIO"},
        {edtFavorecido, "CODIGO_FAVORECIDO"}};
    for (const auto& l : ligacoes)
        l.edit->SetDataSource(titulo, QString::fromLatin1(l.campo));
    LimitaTextos(this, QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_PAGAR"));
}

TF_Titulo_Pagar* TF_Titulo_Pagar_Detalhe::Lista() const { return qobject_cast<TF_Titulo_Pagar*>(parent()); }

bool TF_Titulo_Pagar_Detalhe::ModoDevolucao() const
{
    const TF_Titulo_Pagar* lista = Lista();
    return lista && lista->utiliza_devolucao == 1;
}

void TF_Titulo_Pagar_Detalhe::AtualizaRotulos()
{
    if (!MainTable || !MainTable->Active())
        return;
    const auto texto = [this](const char* campo) {
        const TField* f = MainTable->FindField(QString::fromLatin1(campo));
        return f ? f->DisplayText() : QString();
    };
    const struct { QLabel* rotulo; const char* campo; } rotulos[] = {
        {DBText1, "SEQUENCIAL_TITULO_PAGAR"}, {DBText16, "RAZAO_SOCIAL_LOCAL"}, {DBText2, "RAZAO_SOCIAL_EMPRESA"},
        {DBText3, "DESCRICAO_ESPECIE_TITULO"}, {DBText4, "RAZAO_SOCIAL_FORNECEDOR"}, {DBText25, "CGC_FORNECEDOR"},
        {DBText5, "DESCRICAO_INDICE"}, {DBText6, "NOME_BANCO"}, {DBText7, "VALOR_ATUALIZADO"}, {DBText26, "ABATIMENTO"},
        {DBText8, "USUARIO_CRIACAO"}, {DBText28, "COTACAO_DIA"}, {DBText32, "COTACAO_DIA"}, {DBText17, "VALOR_CARTEIRA"},
        {DBText19, "RAZAO_FAVORECIDO"}, {DBText20, "BANCO_FAV"}, {DBText21, "CODIGO_AGENCIA_FAV"}, {DBText22, "CONTA_CORRENTE_FAV"}};
    for (const auto& r : rotulos)
        r.rotulo->setText(texto(r.campo));
    edtCgcFavorecido->setText(texto("CGC_FAVORECIDO"));
    // The edits show what the rules wrote (a text being typed is left alone).
    for (TDBEdit* e : findChildren<TDBEdit*>())
        if (!e->TextoAlterado())
            e->DataToText();
    const TField* ordem = MainTable->FindField(QStringLiteral("ID_ORDEM_VENDA"));
    if (ordem && !edtOrdemExp->hasFocus())
        edtOrdemExp->setText(ordem->AsString());
}

// --- Show ---

void TF_Titulo_Pagar_Detalhe::FormShow()
{
    carregando_ = true;
    struct TFimCarga {
        bool& c;
        ~TFimCarga() { c = false; }
    } fim{carregando_};
    TF_Titulo_Pagar* lista = Lista();
    if (lista)
        MainTable = lista->Q_TituloPagar;
    if (!MainTable || !MainTable->Active())
        return;
    TQuery* t = MainTable;
    const QVariant chave = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    const QString origem = t->FieldByName(QStringLiteral("ORIGEM")).AsString();

    desvinculaNotas_ = false;
    // 1-2. The observations and the incoming-invoice tab as the origin wants it.
    PageControl2->setCurrentIndex(0);
    Q_Total->Close();
    Q_Total->ParamByName(QStringLiteral("Chave")).Value = chave;
    Q_Total->Open();
    const bool adiantamento = origem == u"A";
    p_Total->setVisible(adiantamento);
    gbTipoBaixa->setVisible(adiantamento);
    gbNotaEntrada->setMaximumHeight(adiantamento ? 132 : QWIDGETSIZE_MAX);
    PageControl1->setTabText(PageControl1->indexOf(TabSheet6), adiantamento ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada"));

    // 3. The history's designed text (never what a filter of an earlier run left in it).
    sql_baixa = SqlBaixaPagar();
    Label6->setText(LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_C" ? QStringLiteral("Movimento")
                                                                                                   : QStringLiteral("Emissão"));
    // 5-6.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    PageControl1->setCurrentWidget(TabSheet1);
    const QString formato = t->FieldByName(QStringLiteral("VALOR")).DisplayFormat;
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"})
        if (TField* f = t->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = formato;

    // 7. The currency legends and the daily quote.
    LegendasHistorico();
    AjustaLegendasMoeda();
    const QString indice = t->FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
    const bool cotacao = !indice.isEmpty() && indice != LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString() &&
                         indice != LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toString();
    for (QWidget* w : std::initializer_list<QWidget*>{Label45, DBText28, Label46, DBText32})
        w->setVisible(cotacao);

    // 8. The tab queries (the modality tab's rules bound to this title first).
    LigaAbaModalidade(*this);
    AbreConsultasAbas();

    // 9. A new title without an origin is an incoming invoice's (a stored one is shown as it is).
    if (t->State() == dsInsert && t->FieldByName(QStringLiteral("ORIGEM")).AsString().isEmpty())
        t->FieldByName(QStringLiteral("ORIGEM")).SetAsString(QStringLiteral("M"));

    // 10. A cheque asked for already.
    if (!chave.isNull() &&
        BuscaValor(QStringLiteral("KORVU_FIN.TITULO_PAGAR"), QStringLiteral("PEDIDO_CHEQUE"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(),
                   chave)
                .toInt() == 1)
        MessageDlg(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"), mtInformation, mbOK);

    // 11-12. The editing rules.
    gerou_parcela = 0;
    AtivaDesativaControle();

    // 13. The cancelled settlements.
    if (!Q_HistoricoCancelamento->SQLText().isEmpty()) {
        Q_HistoricoCancelamento->Close();
        Q_HistoricoCancelamento->ParamByName(QStringLiteral("sequencial_titulo")).Value = chave;
        Q_HistoricoCancelamento->Open();
    }
    Verifica_Titulos_Compensados();

    AtualizaControlesDados(this);
    AtualizaRotulos();
    LeOrigem();
    edmObservacao->setPlainText(t->FieldByName(QStringLiteral("OBSERVACAO")).AsString());
    edmObservacaoPagEletronico->setPlainText(t->FieldByName(QStringLiteral("OBSERVACAO_PAGFOR")).AsString());
    DBComboBox1->setCurrentIndex(t->FieldByName(QStringLiteral("DESC_TIPO_DESCONTO")).AsString() == u"$" ? 1 : 0);
    AjustaDocumentoFavorecido(t->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE")).AsString());
    AlargaParaAsAbas();
    TF_DetailGrid2::FormShow();
}

void TF_Titulo_Pagar_Detalhe::AlargaParaAsAbas()
{
    // The tabs this title shows in one row, none of them behind the tab bar's scroll arrows.
    if (layout())
        layout()->activate();
    const int fora = qMax(width() - PageControl1->width(), 32);
    const int largura = PageControl1->tabBar()->sizeHint().width() + fora + 16;
    if (width() < largura)
        resize(largura, height());
}

void TF_Titulo_Pagar_Detalhe::AbreConsultasAbas()
{
    TQuery* t = MainTable;
    const QVariant chave = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    const QVariant hoje = DataServidor().date();
    const auto abre = [](TQuery* q, const QList<QPair<QString, QVariant>>& parametros) {
        q->Close();
        if (q->SQLText().trimmed().isEmpty())
            return;  // a tab whose query comes later
        for (const auto& [nome, valor] : parametros)
            if (TParam* p = q->Params.FindParam(nome))
                p->Value = valor;
        q->Open();
    };
    Q_Baixa->Close();
    Q_Baixa->SetSQLText(sql_baixa);
    abre(Q_Baixa, {{QStringLiteral("sequencial"), chave}, {QStringLiteral("HOJE"), hoje}});
    b_imprimir->setEnabled(Q_Baixa->Active() && !Q_Baixa->IsEmpty());
    abre(Q_ConfigKorvu, {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave}});
    const QStringList moedas = MoedasPagamentoEstrangeiras(chave);
    abre(Q_Resumo, {{QStringLiteral("sequencial"), chave},
                    {QStringLiteral("moeda_internacional1"), moedas.value(0).isEmpty() ? QVariant() : QVariant(moedas.value(0))},
                    {QStringLiteral("moeda_internacional2"), moedas.value(1).isEmpty() ? QVariant() : QVariant(moedas.value(1))}});
    abre(Q_Cotacao, {{QStringLiteral("ORIGEM"), t->FieldByName(QStringLiteral("ORIGEM")).AsString()},
                     {QStringLiteral("VALOR"), t->FieldByName(QStringLiteral("VALOR_CAMBIO")).Value()},
                     {QStringLiteral("HOJE"), t->FieldByName(QStringLiteral("DATA_EMISSAO")).Value()},
                     {QStringLiteral("CODIGO_INDICE"), t->FieldByName(QStringLiteral("CODIGO_INDICE")).Value()}});
    for (TQuery* q : {Q_Custo_Titulo_Pagar, Q_Titulo_Modalidade, Q_Total_Modalidade, Q_HistoricoOcorrencia, Q_TituloPagarAnexos,
                      Q_HistoricoCancelamentoPagFor, Q_HistoricoAprovacao, Q_NotaEntrada})
        abre(q, {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave}});
    abre(Q_Total_Custo, {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave}});
    AbreTotaisCusto();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet7),
                                Q_HistoricoCancelamentoPagFor->Active() && !Q_HistoricoCancelamentoPagFor->IsEmpty());
    abre(Q_Parametros, {{QStringLiteral("codigo_empresa"), t->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()}});
    PageControl1->setTabVisible(PageControl1->indexOf(tbsHistoricoAprovacao),
                                Q_Parametros->Active() && Q_Parametros->FieldByName(QStringLiteral("QTDE_APROVACAO_FINANCEIRA")).AsInteger() > 1);
    abre(Q_TipoBaixa, {{QStringLiteral("CHAVE"), chave}});
    // The favoured party is chosen while the title has no modality rows.
    const bool semModalidade = !Q_Titulo_Modalidade->Active() || Q_Titulo_Modalidade->IsEmpty();
    edtFavorecido->setEnabled(semModalidade);
    btnFavorecido->setEnabled(semModalidade);
}

void TF_Titulo_Pagar_Detalhe::Verifica_Titulos_Compensados()
{
    TF_Titulo_Pagar* lista = Lista();
    TQuery* titulo = lista && lista->Q_TituloPagar->Active() ? lista->Q_TituloPagar : MainTable;
    const QVariant chave = titulo ? titulo->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value() : QVariant();
    const int compensados =
        chave.isNull() ? 0 : TQuery::Valor(SqlTitulosCompensadosPagar(), {{QStringLiteral("CHAVE"), chave}}).toInt();
    pnlOrdemVenda->setVisible(compensados > 0);
}

// --- The editing rules, applied ---

TEntradaRegrasDetalhePagar TF_Titulo_Pagar_Detalhe::EstadoControles()
{
    TQuery* t = MainTable;
    const auto campo = [t](const char* nome) -> TField& { return t->FieldByName(QString::fromLatin1(nome)); };
    TF_Titulo_Pagar* lista = Lista();
    TEntradaRegrasDetalhePagar e;
    e.Estado = t->State() == dsInsert ? elInsercao : t->State() == dsEdit ? elEdicao : elNavegacao;
    e.Origem = campo("ORIGEM").AsString();
    e.SituacaoAprovacao = campo("SITUACAO_APROVACAO").AsString();
    e.TemDataIntegracao = !campo("DATA_INTEGRACAO").IsNull();
    e.TemRecnoDataflex = campo("NUMERO_RECNO_DATAFLEX").AsFloat() != 0;
    e.TemTributacaoEntrada = !campo("SEQUENCIAL_TRIBUTACAO_ENTRADA").IsNull();
    e.ContratosCambio = campo("CONTRATO_CAMBIO").AsInteger();
    e.AtivaOuDesativa = AtivaOuDesativa;
    e.AlteraDistribuicao = altera_distribuicao;
    const QVariant altera = TQuery::Valor(
        QStringLiteral("/*PRG #4044*/ SELECT NVL(ALTERAR_DISTRIBUICAO, 0) FROM KORVU_RH.FUNCIONARIO WHERE USERNAME = USER"), {});
    if (altera.isValid() && !altera.isNull())
        e.AlterarDistribuicaoFuncionario = altera.toInt();
    e.UtilizaDevolucao = ModoDevolucao();
    if (lista && lista->Q_BloqueiaAlteracaoTitulo->Active() && !lista->Q_BloqueiaAlteracaoTitulo->IsEmpty())
        e.AlteraTituloPagar = lista->Q_BloqueiaAlteracaoTitulo->FieldByName(QStringLiteral("ALTERA_TITULO_PAGAR")).AsInteger();
    e.ListaVisivel = lista && lista->isVisible();
    e.TemBaixas = Q_Baixa->Active() && !Q_Baixa->IsEmpty();
    e.LocalCobrancaParametrizado = !LocalCobrancaPagar(campo("CODIGO_EMPRESA").Value()).isNull();
    const QVariant conversao = TQuery::Valor(
        QStringLiteral("/*PRG #4044*/ SELECT MIN(SEQUENCIAL_CONVERSAO) FROM KORVU_FIN.ITEM_CONVERSAO_PAGAR"
                       " WHERE SEQUENCIAL_TITULO_ORIGEM = :CHAVE OR SEQUENCIAL_TITULO_DESTINO = :CHAVE"),
        {{QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").Value()}});
    for (TQuery* q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_CONVERSAO")).Value = conversao.isNull() ? QVariant(0) : conversao;
        q->Open();
    }
    e.TemConversaoDestino = !Q_ConversaoDestino->IsEmpty();
    Q_TitulosAdiantamento->Close();
    Q_TitulosAdiantamento->ParamByName(QStringLiteral("CHAVE")).Value = campo("SEQUENCIAL_TITULO_PAGAR").Value();
    Q_TitulosAdiantamento->Open();
    e.TemTitulosAdiantamento = !Q_TitulosAdiantamento->IsEmpty();
    e.HabilitaDataEmissao = lista && lista->habilitarDataEmissao(t);
    e.CodigoIndice = campo("CODIGO_INDICE").AsString();
    const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    if (!nacional.isNull())
        e.MoedaNacional = TField::VariantToString(nacional, ftInteger);
    e.AprovacaoPagamento = LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1;
    e.ReplicacaoDados = LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    e.MetodoC = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_C";
    e.PlanoContasUnificado = plano_contas_unificado == 1;
    e.UtilizaAcademico = LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    if (e.MetodoC) {
        auto gravado = std::make_unique<TQuery>();
        gravado->SetSQLText(QStringLiteral(
            "/*PRG #4044*/ SELECT NUMERO_RECNO_DATAFLEX, SITUACAO_APROVACAO, TRUNC(:VENCIMENTO) - TRUNC(SYSDATE) DIAS"
            "  FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
        gravado->ParamByName(QStringLiteral("VENCIMENTO")).Value = campo("DATA_VENCIMENTO_ORIGINAL").Value();
        gravado->ParamByName(QStringLiteral("CHAVE")).Value = campo("SEQUENCIAL_TITULO_PAGAR").Value();
        gravado->Open();
        if (!gravado->IsEmpty()) {
            e.GravadoTemRecnoDataflex = !gravado->FieldByName(QStringLiteral("NUMERO_RECNO_DATAFLEX")).IsNull();
            e.DiasAteVencimentoOriginal = gravado->FieldByName(QStringLiteral("DIAS")).AsInteger();
            e.SituacaoGravada = gravado->FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString();
        }
    }
    return e;
}

void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle()
{
    if (!MainTable || !MainTable->Active())
        return;
    const TEstadoControlesDetalhePagar estado = RegrasDetalhePagar(EstadoControles());
    AplicaEstadoControles(estado);
    TQuery* t = MainTable;

    // The values the rules bring: the goods return's title, the local of collection, the
    // exchange closing of a title in the national currency.
    if (ModoDevolucao() && editandoDetPagar(t)) {
        TF_Titulo_Pagar* lista = Lista();
        t->FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(lista->v_EmpresaDevolucao);
        t->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(lista->v_ClienteDevolucao);
        t->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))
            .SetValue(BuscaValor(QStringLiteral("KORVU_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_FORNECEDOR"),
                                 QString(), lista->v_ClienteDevolucao));
        t->FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency::FromDouble(lista->v_ValorDevolucao));
        t->FieldByName(QStringLiteral("DATA_EMISSAO")).SetAsDateTime(DataServidor());
    }
    SugereLocalCobranca();
    ConfiguraFechamentoCambio();
    if (estado.FocaNumero)
        voltaFocoDetPagar(DBEdit1);
}

void TF_Titulo_Pagar_Detalhe::AplicaEstadoControles(const TEstadoControlesDetalhePagar& s)
{
    // Everything in the header and the tabs open first: the rules decide from there.
    HabilitaControles(Panel1, true);
    HabilitaControles(PageControl1, true);
    if (s.TravaPaineis) {
        HabilitaControles(Panel1, false);
        HabilitaControles(PageControl1, false);
    }
    const struct { TControlePagar controle; QWidget* widget; } widgets[] = {
        {cpEmpresa, DBEdit20}, {cpEmpresaBotao, b_Empresa}, {cpLocal, DBEdit13}, {cpLocalBotao, B_Local}, {cpEspecie, DBEdit15},
        {cpEspecieBotao, B_Especie}, {cpNumero, DBEdit1}, {cpFornecedor, DBEdit2}, {cpFornecedorBotao, b_Fornecedor},
        {cpContrato, DBEdit18}, {cpContratoBotao, B_Contrato}, {cpDocumento, dbdtDocumento}, {cpDocumentoBotao, b_Matricula},
        {cpEmissao, DBDateEdit1}, {cpVencimentoOriginal, DBDateEdit2}, {cpVencimento, DBDateEdit3}, {cpMoeda, DBEdit4},
        {cpMoedaBotao, b_indice}, {cpValor, DBEdit7}, {cpMultaPerc, dbMultaPerc}, {cpMulta, DBEdit8}, {cpMoraPerc, dbMoraPerc},
        {cpMora, DBEdit9}, {cpJuros, DBEdit12}, {cpDescontoDiario, DBEdit16}, {cpDespesas, DBEdit14}, {cpTaxaBoleto, dbEdtTaxaBoleto},
        {cpBanco, DBEdit10}, {cpBancoBotao, b_Banco}, {cpNumeroBanco, DBEdit11}, {cpDesconto, DuvuviDBCalcEdit4},
        {cpTipoDesconto, DBComboBox1}, {cpDataDesconto, DBDateEdit4}, {cpObservacao, edmObservacao},
        {cpObservacaoPagEletronico, edmObservacaoPagEletronico}, {cpOrigem, RG_Origem}, {cpCustoAdiciona, b_adiciona},
        {cpCustoModifica, b_modifica}, {cpCustoExclui, b_exclui}, {cpOcorrenciaAdiciona, b_add_ocorrencia},
        {cpOcorrenciaExclui, b_del_ocorrencia}, {cpAnexos, cxGridAnexos}, {cpParcela, b_parcela}, {cpNovo, B_Novo},
        {cpModalidadeAdiciona, SpeedButton1}, {cpModalidadeModifica, SpeedButton2}, {cpModalidadeExclui, SpeedButton3}};
    for (const auto& w : widgets) {
        const TEstadoControlePagar& e = s[w.controle];
        w.widget->setEnabled(e.Habilitado);
        if (auto* edit = qobject_cast<QLineEdit*>(w.widget))
            edit->setReadOnly(e.SomenteLeitura);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w.widget))
            memo->setReadOnly(e.SomenteLeitura);
        if (ControleDeTextoPagar(w.controle) || w.controle == cpObservacao || w.controle == cpObservacaoPagEletronico)
            fundoDetPagar(w.widget, e.Cor);
    }
    B_Grava->setEnabled(s[cpGrava].Habilitado);
    Grava1->setEnabled(s[cpGrava].Habilitado);
    MostraBotao(B_Novo, s[cpNovo].Visivel);
    for (const auto& [controle, acao] : {std::pair{cpNovo1, Novo1}, std::pair{cpAdiciona1, Adiciona1}, std::pair{cpModifica1, Modifica1},
                                         std::pair{cpExclui1, Exclui1}})
        acao->setEnabled(s[controle].Habilitado);
    Novo1->setVisible(s[cpNovo1].Visivel);
    Novo1->setShortcut(s.AtalhoNovo ? QKeySequence(Qt::Key_F2) : QKeySequence());
    // The origin items by their code; a read-only group takes no click.
    for (QRadioButton* r : Origens) {
        r->setEnabled(s.Origens.value(r->property("codigo").toString(), true));
        r->setAttribute(Qt::WA_TransparentForMouseEvents, s[cpOrigem].SomenteLeitura);
        r->setFocusPolicy(s[cpOrigem].SomenteLeitura ? Qt::NoFocus : Qt::StrongFocus);
    }
    if (s.HabilitaOcorrencias)
        HabilitaControles(TabSheet5, true);
    altera_distribuicao = s.AlteraDistribuicao;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), s.AbaNotaEntradaVisivel);
    Label32->setVisible(s.AbaNotaEntradaVisivel);
    for (QWidget* w : std::initializer_list<QWidget*>{Label40, DBEdit18, B_Contrato})
        w->setVisible(s.ContratoVisivel);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDocumento, dbdtDocumento, b_Matricula})
        w->setVisible(s.DocumentoVisivel);
    PageControl1->setTabVisible(PageControl1->indexOf(tbs_Conversao), s.AbaConversaoVisivel);
    PageControl1->setTabVisible(PageControl1->indexOf(tabTitulosAdiantamento), s.AbaAdiantamentoVisivel);
    Panel12->setVisible(s.TabelaRateioVisivel);
    Q_Custo_Titulo_Pagar->DefineField(QStringLiteral("DESCRICAO_EMPENHO")).DisplayLabel = s.TituloColunaEmpenho;
    DBGrid2->Model()->SetColumns({QStringLiteral("VALOR"), QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("DESCRICAO_EMPENHO")});
    pnlFechamentoCambio->setVisible(s.FechamentoCambioVisivel);
    QWidget* primeiro[] = {RG_Origem, DBEdit13, DBEdit20, DBEdit15};
    FirstTabField = s.PrimeiroCampo == cpOrigem ? primeiro[0] : s.PrimeiroCampo == cpLocal ? primeiro[1]
                    : s.PrimeiroCampo == cpEmpresa                             ? primeiro[2]
                                                                               : primeiro[3];
    if (FirstTabField == RG_Origem) {
        for (QRadioButton* r : Origens)
            if (r->isChecked() && r->isEnabled())
                FirstTabField = r;
    }
}

void TF_Titulo_Pagar_Detalhe::AjustaDataEmissao()
{
    TF_Titulo_Pagar* lista = Lista();
    const bool habilita = lista && lista->habilitarDataEmissao(MainTable);
    DBDateEdit1->setEnabled(habilita);
    fundoDetPagar(DBDateEdit1, habilita ? ccBranco : ccFaceBotao);
}

void TF_Titulo_Pagar_Detalhe::RestauraControles()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, DBEdit8, dbMoraPerc, DBEdit9, DBEdit12,
             DBEdit16, DBEdit14, DBEdit11, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento, B_Local, b_Empresa, B_Especie, b_Fornecedor, B_Contrato,
             b_Matricula, b_indice, b_Banco, DBDateEdit2, DBDateEdit3, DBDateEdit4, edmObservacao, edmObservacaoPagEletronico, DBComboBox1,
             DuvuviDBCalcEdit4, RG_Origem})
        w->setEnabled(true);
}

// --- Save, new, close ---

void TF_Titulo_Pagar_Detalhe::Gravar(TQuery* query)
{
    if (query == MainTable && !VerificaPrazoMinimo())
        Abort();
    try {
        query->CheckBrowseMode();
        query->ApplyUpdates();
        if (query == MainTable) {
            AplicaDesvinculoNotas();
            AplicaCustoTitulo();
        }
        query->CommitUpdates();
        if (query == MainTable)
            ConfirmaCustoTitulo();
        query->Edit();
    } catch (...) {
        if (query->Active() && query->State() == dsBrowse && !query->IsEmpty())
            query->Edit();
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe::Grava()
{
    ExecutaOnExit();
    if (!VerificaPrazoMinimo())
        Abort();
    GravaRegistroCache(*MainTable, OnCommit, [this] { Altera(); });
    ConfirmaCustoTitulo();
}

void TF_Titulo_Pagar_Detalhe::Grava_Titulo_Aberto()
{
    if (ModoDevolucao())
        Gravar(MainTable);
    else
        Grava();
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
}

void TF_Titulo_Pagar_Detalhe::AplicaDesvinculoNotas()
{
    if (!desvinculaNotas_ || !MainTable)
        return;
    const QVariant chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    for (const QString& sql : {QStringLiteral("/*PRG #4044*/ UPDATE KORVU_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL"
                                              " WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
                               QStringLiteral("/*PRG #4044*/ DELETE FROM KORVU_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE")}) {
        TQuery q;
        q.SetSQLText(sql);
        q.ParamByName(QStringLiteral("CHAVE")).Value = chave;
        q.ExecSQL();
    }
    desvinculaNotas_ = false;
}

bool TF_Titulo_Pagar_Detalhe::VerificaPrazoMinimo()
{
    TQuery* t = MainTable;
    const auto campo = [t](const char* nome) -> TField& { return t->FieldByName(QString::fromLatin1(nome)); };
    const QDate emissao = campo("DATA_EMISSAO").AsDate();
    const QDate vencimento = campo("DATA_VENCIMENTO").AsDate();
    if (!emissao.isValid() || !vencimento.isValid())
        return true;
    const QVariant minimoEmpresa = BuscaValor(QStringLiteral("KORVU_FIN.PARAMETROS"), QStringLiteral("DIAS_MINIMO_VENCIMENTO"),
                                              QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA_LOCAL").Value());
    int minimo = minimoEmpresa.toInt();
    const QVariant minimoEmpenho = TQuery::Valor(
        QStringLiteral("/*PRG #4044*/ SELECT MIN(P.DIAS_MINIMO_VENCIMENTO) FROM KORVU_FIN.PARAMETROS_EMPENHO P"
                       "  JOIN KORVU_FIN.CUSTO_TITULO_PAGAR C ON C.CODIGO_EMPENHO = P.CODIGO_EMPENHO"
                       " WHERE C.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND P.CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").Value()}, {QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").Value()}});
    if (!minimoEmpenho.isNull() && minimoEmpenho.toInt() >= 0)
        minimo = minimoEmpenho.toInt();
    if (minimo <= 0 || emissao.daysTo(vencimento) >= minimo)
        return true;
    // A conversion's new titles and due dates released by the finance keep their term.
    Q_Conversao->Close();
    Q_Conversao->ParamByName(QStringLiteral("CHAVE")).Value = campo("SEQUENCIAL_TITULO_PAGAR").Value();
    Q_Conversao->Open();
    if (!Q_Conversao->IsEmpty())
        return true;
    if (LiberacaoVencimentoPagar(campo("NUMERO_TITULO").AsString(), UsuarioBanco().trimmed().toUpper(), campo("CODIGO_EMPRESA").AsFloat(),
                                 campo("CODIGO_FORNECEDOR").AsFloat(), vencimento) != 0)
        return true;
    MessageDlg(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo), mtInformation, mbOK);
    PageControl1->setCurrentWidget(TabSheet1);
    voltaFocoDetPagar(DBDateEdit2);
    return false;
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick()
{
    ExecutaOnExit();
    if (MainTable->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), mtError, mbOK);
        Abort();
    }
    if (MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"), mtError, mbOK);
        Abort();
    }
    if (!editandoDetPagar(MainTable))
        MainTable->Edit();
    if (ModoDevolucao()) {
        Gravar(MainTable);
        Close(mrOk);
        return;
    }
    Grava();
    Close(mrOk);
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick()
{
    GeraCustoTituloPagar();
    Verifica_Rateio();
    if (!editandoDetPagar(MainTable))
        MainTable->Edit();
    TF_DetailGrid2::B_NovoClick();
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled())
        voltaFocoDetPagar(RG_Origem);
    DBEdit20->setEnabled(true);
    DBEdit20->setReadOnly(false);
    fundoDetPagar(DBEdit20, ccBranco);
    for (QWidget* w : std::initializer_list<QWidget*>{b_Empresa, DuvuviDBCalcEdit4, DBDateEdit4, edmObservacao, edmObservacaoPagEletronico})
        w->setEnabled(true);
}

void TF_Titulo_Pagar_Detalhe::FormClose(bool& CanClose)
{
    CanClose = true;
    if (!MainTable || !MainTable->Active())
        return;
    TQuery* t = MainTable;
    const auto pendente = [this, t] { return t->UpdatesPending() || RegistroAlterado(t) || CustoPendente(); };
    if (editandoDetPagar(t))
        ExecutaOnExit();
    if (ModoDevolucao()) {
        if (pendente() && MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mtConfirmation, mbYesNo) == mrYes) {
            CanClose = false;  // stays open when the check or the post refuses
            if (!VerificaPrazoMinimo())
                return;
            t->CheckBrowseMode();
            t->ApplyUpdates();
            AplicaCustoTitulo();
            CanClose = true;
        }
    } else if (!NO_Update && pendente()) {
        const int resposta = MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mtConfirmation, mbYesNoCancel);
        if (resposta == mrCancel) {
            CanClose = false;
            return;
        }
        if (resposta == mrYes) {
            CanClose = false;
            Grava();
            CanClose = true;
        } else {
            Cancela();
            CancelaCustoTitulo();
            desvinculaNotas_ = false;
        }
    }
    if (AtivaOuDesativa) {
        CanClose = false;
        Verifica_Rateio();
        CanClose = true;
        if (gerou_parcela == 1) {
            if (TF_Titulo_Pagar* lista = Lista()) {
                lista->Q_TituloPagar->Close();
                lista->Q_TituloPagar->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(0);
                lista->Combo_Empresa->setCurrentIndex(qMax(0, lista->Combo_Empresa->findData(0.0)));
                lista->CheckBox1->setChecked(true);
                lista->CheckBox2->setChecked(false);
                lista->CheckBox3->setChecked(false);
                lista->ComboBox1->setCurrentIndex(0);
                lista->ComboBox2->setCurrentIndex(0);
                lista->Word_Search->clear();
                lista->B_Pesquisa->click();
            }
        }
    }
    LbNacional->setText(QStringLiteral("Liquidado"));
    LbEstrangeira1->setText(QStringLiteral("Liquidado"));
    LbEstrangeira2->setText(QStringLiteral("Liquidado"));
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
    RestauraControles();
    CancelaPendente(t);
    desvinculaNotas_ = false;
}

// --- Tabs ---

void TF_Titulo_Pagar_Detalhe::PageControl1Change()
{
    QWidget* aba = PageControl1->currentWidget();
    if (aba == TabSheet4 && !Q_Titulo_Modalidade->SQLText().isEmpty() && MainTable && MainTable->Active()) {
        Q_Titulo_Modalidade->Close();
        Q_Titulo_Modalidade->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value =
            MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
        Q_Titulo_Modalidade->Open();
    }
    if (aba == TabSheet2)
        GeraCustoTituloPagar();
    desabilita_origem_avulso();
    if (!MainTable || !MainTable->Active())
        return;
    if (aba == TabSheet3) {
        AjustaLegendasMoeda();
        // Shown, never written: a closed title's quote today is shown as 0.
        if (MainTable->FieldByName(QStringLiteral("VALOR_ABERTO")).AsCurrency().IsZero() && editandoDetPagar(MainTable) &&
            !MainTable->FieldByName(QStringLiteral("COTACAO_HOJE")).AsCurrency().IsZero())
            MainTable->FieldByName(QStringLiteral("COTACAO_HOJE")).SetAsFloat(0);
    }
    if (aba == tbFavorecido)
        AjustaDocumentoFavorecido(MainTable->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE")).AsString());
}

// --- The modality tab's buttons ---

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click()
{
    if (SpeedButton1->isEnabled() && editandoDetPagar(MainTable)) {
        Grava_Titulo_Aberto();
        if (F_Titulo_Pagar_Detalhe_Modalidade) {
            if (ModoDevolucao()) {
                Q_Titulo_Modalidade->Insert();
                F_Titulo_Pagar_Detalhe_Modalidade->ShowModalForm();
            } else {
                F_Titulo_Pagar_Detalhe_Modalidade->NovoRegistro(Q_Titulo_Modalidade);
            }
        }
    }
    if (!editandoDetPagar(MainTable))
        MainTable->Edit();
    for (TQuery* q : {Q_Titulo_Modalidade, Q_Total_Modalidade}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
        q->Open();
    }
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click()
{
    if (MainTable->State() == dsInsert)
        Grava_Titulo_Aberto();
    if (F_Titulo_Pagar_Detalhe_Modalidade && Q_Titulo_Modalidade->Active() && !Q_Titulo_Modalidade->IsEmpty()) {
        if (ModoDevolucao()) {
            Q_Titulo_Modalidade->Edit();
            F_Titulo_Pagar_Detalhe_Modalidade->ShowModalForm();
        } else {
            F_Titulo_Pagar_Detalhe_Modalidade->AlteraRegistro(Q_Titulo_Modalidade);
        }
    }
    for (TQuery* q : {Q_Titulo_Modalidade, Q_Total_Modalidade}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
        q->Open();
    }
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click()
{
    if (!SpeedButton3->isEnabled() || !Q_Titulo_Modalidade->Active() || Q_Titulo_Modalidade->IsEmpty())
        return;
    if (ModoDevolucao()) {
        // Deleted in the cache only: the modality form writes it with its next apply.
        Q_Titulo_Modalidade->Delete();
    } else if (F_Titulo_Pagar_Detalhe_Modalidade) {
        F_Titulo_Pagar_Detalhe_Modalidade->ExcluiRegistro(Q_Titulo_Modalidade);
        Q_Titulo_Modalidade->Close();
        Q_Titulo_Modalidade->Open();
    }
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value =
        MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    Q_Total_Modalidade->Open();
}

// --- Installments ---

void TF_Titulo_Pagar_Detalhe::b_parcelaClick()
{
    TQuery* t = MainTable;
    if (DBEdit7->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Valor deve ser digitado !"), mtError, mbOK);
        voltaFocoDetPagar(DBEdit4);
        return;
    }
    GeraCustoTituloPagar();
    if (AtivaOuDesativa && t->FieldByName(QStringLiteral("DATA_BAIXA")).IsNull() && editandoDetPagar(t))
        Grava_Titulo_Aberto();
    TF_GerarParcelasContasPagar* g = F_GerarParcelasContasPagar;
    g->Detalhe = this;
    g->Edit1->setText(QStringLiteral("1"));
    g->Label7->setText(t->FieldByName(QStringLiteral("VALOR")).AsCurrency().ToBR(2));
    g->cxDateEdit1->setText(DBDateEdit2->text().isEmpty()
                                ? QString()
                                : t->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).AsDate().toString(QStringLiteral("dd/MM/yyyy")));
    g->edtDiaFixo->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{g->Label5, g->Label8, g->Label6, g->DBText1})
        w->setVisible(false);
    g->SetRegraVencimento(rvProjecaoDias);
    g->ShowModalForm();

    TF_Titulo_Pagar* lista = Lista();
    const QVariant chave = g->v_new_sequencial != 0 ? QVariant(g->v_new_sequencial) : t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    CancelaPendente(t);
    t->Close();
    if (lista && !lista->GetSQLPrincipal().isEmpty())
        t->SetSQLText(lista->GetSQLPrincipal());
    t->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(0);
    t->ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco());
    t->ParamByName(QStringLiteral("CHAVE")).Value = chave;
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        t->ParamByName(QString::fromLatin1(p)).SetAsString(QStringLiteral("S"));
    t->Open();
    if (!t->IsEmpty())
        t->Edit();
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value = chave;
    Q_Custo_Titulo_Pagar->Open();
    AtualizaControlesDados(this);
    AtualizaRotulos();
    LeOrigem();
    PageControl1->setCurrentWidget(TabSheet1);
    if (DBDateEdit2->isEnabled())
        voltaFocoDetPagar(DBDateEdit2);
    gerou_parcela = 1;
}

void TF_Titulo_Pagar_Detalhe::TravaDataEmissao()
{
    DBDateEdit1->setEnabled(false);
    fundoDetPagar(DBDateEdit1, ccFaceBotao);
}

void TF_Titulo_Pagar_Detalhe::TravaEmpresa()
{
    DBEdit20->setReadOnly(true);
    fundoDetPagar(DBEdit20, ccFaceBotao);
    b_Empresa->setEnabled(false);
}
