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
#include "payables/register/AbaDistribuicaoPagar.h"
#include "payables/register/AbaDocumentoPagar.h"
#include "payables/register/AbaFavorecidoPagar.h"
#include "payables/register/AbaHistoricoPagamento.h"
#include "payables/register/AbaModalidadePagar.h"
#include "payables/register/AbasDependentesPagar.h"
#include "payables/register/AbasHistoricoPagar.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/register/RegrasDetalhePagar.h"
#include "payables/register/RegrasParcelasPagar.h"
#include "payables/register/U_GerarParcelasContasPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/register/EventosOcorrenciaPagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/Rotinas.h"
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

// Edits one payable title on a query borrowed from the list form, which is the dialog's parent, so
// both work on the same record. Opening takes that query, runs the tab queries for the title's
// key, then applies the editing rules and refreshes the unbound controls. The rules are one round
// trip: a snapshot of record, settings and lists goes to a decision function, and its answer is
// applied to the widgets. Saving checks the due term, writes the title with its dependent rows in
// one transaction and confirms the cost rows afterwards. Closing asks about pending changes and
// drops what was not saved.
QPointer<TF_DetailGrid2> F_Titulo_Pagar_Detalhe_Custo;
// A QPointer reads null once its form is destroyed, whoever deletes it, so these globals do not
// dangle between two dialogs.
QPointer<TF_DetailGrid2> F_Titulo_Pagar_Detalhe_Modalidade;
QPointer<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;
QPointer<TF_DetailGrid2> F_Titulo_Pagar_Detalhe_Ocorrencia;
QPointer<TF_DetailGrid5> F_Titulo_Pagar_Detalhe_Anexos;

// The codes are what the ORIGEM field holds; the captions are only for display. The position of a
// code depends on the flag: "O" is at index 6 with the school origin and at 5 without it. For that
// reason the radio buttons carry their code, and no rule should rest on an index alone.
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

// Replaces one forbidden character by one underscore, so the length does not change and an empty
// text stays empty. The dot and the space are in the list too: "NF 12/3.pdf" becomes
// "NF_12_3_pdf". Pass the name without its extension and add the extension afterwards.
QString LimpaNomeArquivo(const QString& texto)
{
    static const QString proibidos = QStringLiteral(" \"%*,./:<>?\\|");
    QString limpo = texto;
    // Walking by non-const reference detaches the copy, so the caller's string keeps its text.
    for (QChar& c : limpo)
        if (proibidos.contains(c))
            c = u'_';
    return limpo;
}


// --- Composition ---

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* parent) : TF_DetailGrid2(parent)
{
    // The order of construction matters: the header and PageControl1 come first, because the tab
    // objects receive this dialog and add to it. The events are connected when the controls exist,
    // and the child forms come last because two of them are given the finished dialog.
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe"));
    ToolButton1 = ToolBar1->addSeparator();
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    b_parcela = CriaBotao(ToolBar1, QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"), kDicaParcelaPagar);

    CriaCabecalho();
    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Thirteen tabs: tighter ones, so that a title's usual ones fit the dialog in one row.
    PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 6px; }"));
    // Captions are never shortened, so the tab bar's size hint is the width of the full texts;
    // AlargaParaAsAbas relies on that.
    PageControl1->tabBar()->setElideMode(Qt::ElideNone);
    // The tabs, in the page control's order; each builds its controls and queries.
    Documento = new TAbaDocumentoPagar(*this);
    Distribuicao = new TAbaDistribuicaoPagar(*this);
    Favorecido = new TAbaFavorecidoPagar(*this);
    Modalidade = new TAbaModalidadePagar(*this);
    HistoricoPagamento = new TAbaHistoricoPagamento(*this);
    Dependentes = new TAbasDependentesPagar(*this);
    Historicos = new TAbasHistoricoPagar(*this);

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
    // Only a starting value: AplicaEstadoControles picks the first field again from the rules.
    FirstTabField = DBEdit20;
    // Inside the save's own transaction, after the title's row is written.
    OnCommit = [this](bool exclusao) {
        // The flag marks a deletion, which skips both steps, since they concern a title that goes
        // on existing. Grava hands this callback to the save; Gravar uses one of its own that does
        // the same work for the title's query.
        if (!exclusao) {
            AplicaDesvinculoNotas();
            Distribuicao->AplicaCustoTitulo();
        }
    };
    CriaFormulariosFilhos();
}

// The child forms have no Qt parent, so nothing else deletes them with the dialog. They also keep
// pointers back to it, which must not outlive it.
TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() { LiberaFormulariosFilhos(); }

void TF_Titulo_Pagar_Detalhe::CriaFormulariosFilhos()
{
    // A form left by an earlier dialog goes first; the new one belongs to this dialog's life.
    LiberaFormulariosFilhos();
    // Owned by the application (no parent); freed with this dialog.
    F_GerarParcelasContasPagar = new TF_GerarParcelasContasPagar(nullptr);
    // The installment form works on this dialog through the pointer; b_parcelaClick sets it again
    // before showing the form.
    F_GerarParcelasContasPagar->Detalhe = this;
    auto* custo = new TF_Titulo_Pagar_Detalhe_Custo(nullptr);
    // The cost form may have changed the rows behind the totals, so its closing hook reads the
    // totals again. The hook captures this dialog, one more reason to free the form together with
    // it.
    custo->AoFechar = [this] { Distribuicao->AbreTotaisCusto(); };
    F_Titulo_Pagar_Detalhe_Custo = custo;
    F_Titulo_Pagar_Detalhe_Ocorrencia = new TF_Titulo_Pagar_Detalhe_Ocorrencia(nullptr);
    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(nullptr);
    // The modality form belongs to this dialog.
    F_Titulo_Pagar_Detalhe_Modalidade = CriaFormularioModalidade(*this);
}

void TF_Titulo_Pagar_Detalhe::LiberaFormulariosFilhos()
{
    // The raw pointer is taken out before the reference is cleared, so the global already reads
    // null while the form's destructor runs. Deleting a null pointer does nothing, which makes the
    // call valid before the first forms exist.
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

// Builds the header as a grid filled from top to bottom. The variable linha is the next free row
// and is advanced by the last widget placed in a row; a new row must do the same or it will lie
// over the next one.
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
    // Builds one lookup row: caption, code box, search button and description. The members come in
    // by reference, so the call itself fills them; it also moves linha to the next row.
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
    lblDocumentoFornecedor = rotuloDetPagar(Panel1, QStringLiteral("CNPJ/CPF"), nullptr, nullptr);
    g->addWidget(lblDocumentoFornecedor, linha, 0);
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
    // Both sets share one row and start hidden. AplicaEstadoControles shows the contract's three
    // widgets or the document's three according to the rules, and the stretch at the end keeps the
    // visible ones at the left.
    for (QWidget* w : std::initializer_list<QWidget*>{Label40, DBEdit18, B_Contrato, lblDocumento, dbdtDocumento, b_Matricula}) {
        vinculo->addWidget(w);
        w->setVisible(false);
    }
    vinculo->addStretch(1);
    g->addLayout(vinculo, linha++, 0, 1, 4);

    RG_Origem = new QGroupBox(QStringLiteral("Origem"), Panel1);
    RG_Origem->setObjectName(QStringLiteral("RG_Origem"));
    // A group box that is not checkable takes no focus by default. This one needs it, because
    // B_NovoClick sends the focus here and the rules may choose it as the first field.
    RG_Origem->setFocusPolicy(Qt::StrongFocus);
    auto* lo = new QGridLayout(RG_Origem);
    lo->setVerticalSpacing(2);
    const QList<TOrigemTituloPagar> origens = OrigensTituloPagar(LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1);
    for (int i = 0; i < origens.size(); ++i) {
        auto* r = new QRadioButton(origens[i].Legenda, RG_Origem);
        r->setObjectName(QStringLiteral("RG_Origem_") + origens[i].Codigo);
        // AplicaEstadoControles reads this property back to find the rule for the button, whatever
        // its position in the list.
        r->setProperty("codigo", origens[i].Codigo);
        // Two buttons to a row: index 5 lands in row 2, column 1.
        lo->addWidget(r, i / 2, i % 2);
        Origens << r;
        // The index is captured by value and refers to the list read here, whose length depends on
        // the school setting.
        connect(r, &QRadioButton::clicked, this, Guarded([this, i] { RG_OrigemClick(i); }));
    }
    Label32 = rotuloDetPagar(Panel1, QStringLiteral("Nota de Entrada: ver a aba \"Nota Entrada\""), nullptr, "Label32");
    Label32->setStyleSheet(QStringLiteral("color: #80000f;"));
    auto* direita = new QVBoxLayout;
    direita->addWidget(RG_Origem);
    direita->addWidget(Label32);
    direita->addStretch(1);
    // By now linha is 8, the number of rows used, so the origin block spans the whole height of
    // the header in column 4.
    g->addLayout(direita, 0, 4, linha, 1);
    g->setColumnStretch(3, 1);
}


// Ties the edits to the columns of the query passed in. Some of the edits belong to the tabs, so
// the tab objects must have been built before this is called. Labels, memos and the discount type
// are not tied here; AtualizaRotulos and FormShow fill them by hand.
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
    // The save writes "." for an empty bank number (the column keeps no null): the box shows none.
    DBEdit11->setProperty("textoSemValor", QStringLiteral("."));
    for (const auto& l : ligacoes)
        l.edit->SetDataSource(titulo, QString::fromLatin1(l.campo));
    LimitaTextos(this, QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_PAGAR"));
}

// Gives null when the dialog has no parent or its parent is another kind of widget, so callers
// test the result before using it.
TF_Titulo_Pagar* TF_Titulo_Pagar_Detalhe::Lista() const { return qobject_cast<TF_Titulo_Pagar*>(parent()); }

// A true answer also guarantees that Lista() is not null. AtivaDesativaControle relies on this
// when it reads the return's values from the list without a test of its own.
bool TF_Titulo_Pagar_Detalhe::ModoDevolucao() const
{
    const TF_Titulo_Pagar* lista = Lista();
    return lista && lista->utiliza_devolucao == 1;
}

// The labels are plain texts with no tie to the query, so this must be called again after the
// record is reloaded or the rules have written into it. A column that the query does not have
// gives an empty label, not an error.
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
    // The caption is worked out from the document number just shown, so DBText25 has to be filled
    // before this line.
    lblDocumentoFornecedor->setText(RotuloDocumento(DBText25->text()));
    edtCgcFavorecido->setText(texto("CGC_FAVORECIDO"));
    // The edits show what the rules wrote (a text being typed is left alone).
    for (TDBEdit* e : findChildren<TDBEdit*>())
        if (!e->TextoAlterado())
            e->DataToText();
    // This box is filled by hand and only while it has no focus, so a refresh does not overwrite
    // what is being typed.
    const TField* ordem = MainTable->FindField(QStringLiteral("ID_ORDEM_VENDA"));
    if (ordem && !edtOrdemExp->hasFocus())
        edtOrdemExp->setText(ordem->AsString());
}

// --- Show ---

void TF_Titulo_Pagar_Detalhe::FormShow()
{
    // Marks the load as running. The small guard object below lowers the flag on whichever way the
    // method ends, the early return and an exception included; a plain assignment at the end would
    // miss those.
    carregando_ = true;
    struct TFimCarga {
        bool& c;
        ~TFimCarga() { c = false; }
    } fim{carregando_};
    TF_Titulo_Pagar* lista = Lista();
    // The list's own query, not a copy: what is edited, cancelled or reopened here happens to the
    // list's record as well.
    if (lista)
        MainTable = lista->Q_TituloPagar;
    if (!MainTable || !MainTable->Active())
        return;
    TQuery* t = MainTable;
    // A new title may have no key yet, so the value can be null; the cheque lookup further down
    // tests for that.
    const QVariant chave = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    const QString origem = t->FieldByName(QStringLiteral("ORIGEM")).AsString();

    // A request to unlink the invoice made for the title shown before must not be carried out on
    // this one.
    desvinculaNotas_ = false;
    // 1-2. The observations and the incoming-invoice tab as the origin wants it.
    PageControl2->setCurrentIndex(0);
    // The query must be closed and opened again to read with the new key; this close, set, open
    // sequence returns throughout the class.
    Q_Total->Close();
    Q_Total->ParamByName(QStringLiteral("Chave")).Value = chave;
    Q_Total->Open();
    const bool adiantamento = origem == u"A";
    p_Total->setVisible(adiantamento);
    gbTipoBaixa->setVisible(adiantamento);
    // An advance caps the group's height to leave room for the two panels shown above;
    // QWIDGETSIZE_MAX is Qt's way of lifting the cap again for the other origins.
    gbNotaEntrada->setMaximumHeight(adiantamento ? 132 : QWIDGETSIZE_MAX);
    const QString abaNota = adiantamento ? QStringLiteral("Compensação") : QStringLiteral("Nota Entrada");
    // The tab is found by its widget, so moving tabs around does not break the caption.
    PageControl1->setTabText(PageControl1->indexOf(TabSheet6), abaNota);
    // The header's pointer names the tab as it is captioned now.
    Label32->setText(QStringLiteral("Nota de Entrada: ver a aba \"%1\"").arg(abaNota));

    // 3. The history's designed text (never what a filter of an earlier run left in it).
    sql_baixa = SqlBaixaPagar();
    Label6->setText(LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_C" ? QStringLiteral("Movimento")
                                                                                                   : QStringLiteral("Emissão"));
    // 5-6.
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    PageControl1->setCurrentWidget(TabSheet1);
    const QString formato = t->FieldByName(QStringLiteral("VALOR")).DisplayFormat;
    // The other amounts take over the display format of VALOR, so they are shown alike. The test
    // lets a query without one of these columns through.
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO", "DESCONTO_DIARIO"})
        if (TField* f = t->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = formato;

    // 7. The currency legends and the daily quote.
    HistoricoPagamento->LegendasHistorico();
    HistoricoPagamento->AjustaLegendasMoeda();
    const QString indice = t->FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
    // The quote is shown only for a third currency: an empty index, the national currency and the
    // first foreign currency all hide the four widgets.
    const bool cotacao = !indice.isEmpty() && indice != LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString() &&
                         indice != LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toString();
    for (QWidget* w : std::initializer_list<QWidget*>{Label45, DBText28, Label46, DBText32})
        w->setVisible(cotacao);

    // 8. The tab queries (the modality tab's rules bound to this title first).
    LigaAbaModalidade(*this);
    // Must run after sql_baixa was set in step 3 and before the rules in step 11, because
    // EstadoControles looks at the settlement rows opened here.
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
    // The rules may write into the record, for instance in a goods return, so the refresh of edits
    // and labels further down has to stay after this call.
    AtivaDesativaControle();

    // 13. The cancelled settlements.
    if (!Q_HistoricoCancelamento->SQLText().isEmpty()) {
        Q_HistoricoCancelamento->Close();
        Q_HistoricoCancelamento->ParamByName(QStringLiteral("sequencial_titulo")).Value = chave;
        Q_HistoricoCancelamento->Open();
    }
    Documento->Verifica_Titulos_Compensados();

    AtualizaControlesDados(this);
    AtualizaRotulos();
    LeOrigem();
    edmObservacao->setPlainText(t->FieldByName(QStringLiteral("OBSERVACAO")).AsString());
    edmObservacaoPagEletronico->setPlainText(t->FieldByName(QStringLiteral("OBSERVACAO_PAGFOR")).AsString());
    // Only "$" selects the second entry; any other content, empty included, shows the first.
    DBComboBox1->setCurrentIndex(t->FieldByName(QStringLiteral("DESC_TIPO_DESCONTO")).AsString() == u"$" ? 1 : 0);
    Favorecido->AjustaDocumentoFavorecido(t->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE")).AsString());
    AlargaParaAsAbas();
    // The base class goes last, when the rules have already chosen FirstTabField and the controls
    // show the record.
    TF_DetailGrid2::FormShow();
}

// Only ever widens the dialog; a title with fewer visible tabs leaves the width as it is. It has
// to run after the rules and the tab queries, which decide the tabs that are visible.
void TF_Titulo_Pagar_Detalhe::AlargaParaAsAbas()
{
    // The tabs this title shows in one row, none of them behind the tab bar's scroll arrows.
    if (layout())
        layout()->activate();
    // The width the dialog needs besides the tab control, at least 32. Example: a dialog of 980
    // with a tab control of 960 gives 32, not 20; with a tab bar of 1000 the target is 1000 + 32 +
    // 16 = 1048, so the dialog grows from 980 to 1048.
    const int fora = qMax(width() - PageControl1->width(), 32);
    const int largura = PageControl1->tabBar()->sizeHint().width() + fora + 16;
    if (width() < largura)
        resize(largura, height());
}

// Reopens the tabs' queries for the current key. The order counts in places: totals after their
// rows, and the visibility of a tab after the query that decides it.
void TF_Titulo_Pagar_Detalhe::AbreConsultasAbas()
{
    TQuery* t = MainTable;
    const QVariant chave = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    // Today's date comes from the server, so a workstation with a wrong clock does not change the
    // figures.
    const QVariant hoje = DataServidor().date();
    const auto abre = abreConsultaDetPagar;
    Q_Baixa->Close();
    // Puts the unfiltered text back on each load, so a filter set on the history does not pass to
    // the next title.
    Q_Baixa->SetSQLText(sql_baixa);
    abre(Q_Baixa, {{QStringLiteral("sequencial"), chave}, {QStringLiteral("HOJE"), hoje}});
    b_imprimir->setEnabled(Q_Baixa->Active() && !Q_Baixa->IsEmpty());
    abre(Q_ConfigKorvu, {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave}});
    // The query has room for two foreign currencies. value() gives an empty text beyond the end of
    // the list, which becomes a null parameter: a title paid in one foreign currency fills the
    // first and leaves the second null.
    const QStringList moedas = MoedasPagamentoEstrangeiras(chave);
    abre(Q_Resumo, {{QStringLiteral("sequencial"), chave},
                    {QStringLiteral("moeda_internacional1"), moedas.value(0).isEmpty() ? QVariant() : QVariant(moedas.value(0))},
                    {QStringLiteral("moeda_internacional2"), moedas.value(1).isEmpty() ? QVariant() : QVariant(moedas.value(1))}});
    abre(Q_Cotacao, {{QStringLiteral("ORIGEM"), t->FieldByName(QStringLiteral("ORIGEM")).AsString()},
                     {QStringLiteral("VALOR"), t->FieldByName(QStringLiteral("VALOR_CAMBIO")).Value()},
                     {QStringLiteral("HOJE"), t->FieldByName(QStringLiteral("DATA_EMISSAO")).Value()},
                     {QStringLiteral("CODIGO_INDICE"), t->FieldByName(QStringLiteral("CODIGO_INDICE")).Value()}});
    // These queries share the same parameter name, which is what allows the loop; a query added
    // here must name its key the same way.
    for (TQuery* q : {Q_Custo_Titulo_Pagar, Q_Titulo_Modalidade, Q_Total_Modalidade, Q_HistoricoOcorrencia, Q_TituloPagarAnexos,
                      Q_HistoricoCancelamentoPagFor, Q_HistoricoAprovacao, Q_NotaEntrada})
        abre(q, {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave}});
    abre(Q_Total_Custo, {{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave}});
    Distribuicao->AbreTotaisCusto();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet7),
                                Q_HistoricoCancelamentoPagFor->Active() && !Q_HistoricoCancelamentoPagFor->IsEmpty());
    abre(Q_Parametros, {{QStringLiteral("codigo_empresa"), t->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()}});
    // The approval history needs more than one approval level: with 1 the tab is hidden, with 2 it
    // appears. Without an open parameter query it is hidden too.
    PageControl1->setTabVisible(PageControl1->indexOf(tbsHistoricoAprovacao),
                                Q_Parametros->Active() && Q_Parametros->FieldByName(QStringLiteral("QTDE_APROVACAO_FINANCEIRA")).AsInteger() > 1);
    abre(Q_TipoBaixa, {{QStringLiteral("CHAVE"), chave}});
    // The favoured party is chosen while the title has no modality rows.
    const bool semModalidade = !Q_Titulo_Modalidade->Active() || Q_Titulo_Modalidade->IsEmpty();
    edtFavorecido->setEnabled(semModalidade);
    btnFavorecido->setEnabled(semModalidade);
}

// --- The editing rules, applied ---

TEntradaRegrasDetalhePagar TF_Titulo_Pagar_Detalhe::EstadoControles()
{
    // Collects what the rules need into one plain structure, so that the decision itself does not
    // have to read widgets or queries. It is not a pure read: the conversion and advance queries
    // are reopened on the way and stay open for their tabs. Several lookups go to the database, so
    // avoid calling it in a loop.
    TQuery* t = MainTable;
    const auto campo = [t](const char* nome) -> TField& { return t->FieldByName(QString::fromLatin1(nome)); };
    TF_Titulo_Pagar* lista = Lista();
    TEntradaRegrasDetalhePagar e;
    // Any state other than insert or edit counts as browsing.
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
    // USER is the connected Oracle user. A null column counts as 0 through NVL, while a user
    // without an employee row leaves the structure's own default in place.
    if (altera.isValid() && !altera.isNull())
        e.AlterarDistribuicaoFuncionario = altera.toInt();
    e.UtilizaDevolucao = ModoDevolucao();
    if (lista && lista->Q_BloqueiaAlteracaoTitulo->Active() && !lista->Q_BloqueiaAlteracaoTitulo->IsEmpty())
        e.AlteraTituloPagar = lista->Q_BloqueiaAlteracaoTitulo->FieldByName(QStringLiteral("ALTERA_TITULO_PAGAR")).AsInteger();
    e.ListaVisivel = lista && lista->isVisible();
    e.TemBaixas = Q_Baixa->Active() && !Q_Baixa->IsEmpty();
    e.LocalCobrancaParametrizado = !LocalCobrancaPagar(campo("CODIGO_EMPRESA").Value()).isNull();
    // MIN returns one row even when nothing matches, with null in it. A title found in several
    // conversions, as source or as target, is represented by the lowest number.
    const QVariant conversao = TQuery::Valor(
        QStringLiteral("/*PRG #4044*/ SELECT MIN(SEQUENCIAL_CONVERSAO) FROM KORVU_FIN.ITEM_CONVERSAO_PAGAR"
                       " WHERE SEQUENCIAL_TITULO_ORIGEM = :CHAVE OR SEQUENCIAL_TITULO_DESTINO = :CHAVE"),
        {{QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").Value()}});
    for (TQuery* q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        q->Close();
        // A title outside any conversion binds 0, so both queries are still opened and can be
        // asked whether they are empty.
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
    // Without the setting the structure keeps its default currency; the conversion to text makes
    // the value comparable with CodigoIndice.
    if (!nacional.isNull())
        e.MoedaNacional = TField::VariantToString(nacional, ftInteger);
    e.AprovacaoPagamento = LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1;
    e.ReplicacaoDados = LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    e.MetodoC = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_C";
    e.PlanoContasUnificado = plano_contas_unificado == 1;
    e.UtilizaAcademico = LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    // This method also needs the row as it is stored, because the record in memory may hold edits
    // not yet saved. A title not saved yet finds no row and keeps the defaults.
    if (e.MetodoC) {
        auto gravado = std::make_unique<TQuery>();
        gravado->SetSQLText(QStringLiteral(
            "/*PRG #4044*/ SELECT NUMERO_RECNO_DATAFLEX, SITUACAO_APROVACAO, TRUNC(:VENCIMENTO) - TRUNC(SYSDATE) DIAS"
            "  FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
        // The due date is the one in the dialog, not the stored one. TRUNC drops the time of day,
        // so a date five days from now gives 5 and one already past gives a negative number.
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

// Entry point for the rules: snapshot, decision, widgets, and only then the values the rules
// bring. Call it again whenever something EstadoControles reads has changed.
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
        // ModoDevolucao was true, so the list is not null here. The values are written only while
        // the record is in edit or insert.
        TF_Titulo_Pagar* lista = Lista();
        t->FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(lista->v_EmpresaDevolucao);
        t->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(lista->v_ClienteDevolucao);
        // The supplier's name is written along with the code because AtualizaRotulos takes the
        // label from this field.
        t->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))
            .SetValue(BuscaValor(QStringLiteral("KORVU_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_FORNECEDOR"),
                                 QString(), lista->v_ClienteDevolucao));
        t->FieldByName(QStringLiteral("VALOR")).SetAsCurrency(Currency::FromDouble(lista->v_ValorDevolucao));
        t->FieldByName(QStringLiteral("DATA_EMISSAO")).SetAsDateTime(DataServidor());
    }
    // Comes after the return's company has been written, so the suggestion works on the final
    // record.
    SugereLocalCobranca();
    Documento->ConfiguraFechamentoCambio();
    if (estado.FocaNumero)
        voltaFocoDetPagar(DBEdit1);
}

// Applies the decision in layers: whole panels first, then single controls, then the exceptions. A
// layer moved upwards would be overwritten by a broader one that follows it.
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
    // Enabled applies to the whole table, but read-only exists only for line edits and memos;
    // buttons, the combo, the grid and the origin group just take the enabled state. A new control
    // must be added to this table, or it keeps whatever the panel sweeps above gave it.
    for (const auto& w : widgets) {
        const TEstadoControlePagar& e = s[w.controle];
        w.widget->setEnabled(e.Habilitado);
        if (auto* edit = qobject_cast<QLineEdit*>(w.widget))
            edit->setReadOnly(e.SomenteLeitura);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w.widget))
            memo->setReadOnly(e.SomenteLeitura);
        // The background marks the state of text controls only; the two memos are named because
        // the helper's test is joined with them explicitly.
        if (ControleDeTextoPagar(w.controle) || w.controle == cpObservacao || w.controle == cpObservacaoPagEletronico)
            fundoDetPagar(w.widget, e.Cor);
    }
    b_parcela->setToolTip(s.DicaParcela);
    B_Grava->setEnabled(s[cpGrava].Habilitado);
    // The menu entry follows the button, so that saving is not open by one way and closed by the
    // other.
    Grava1->setEnabled(s[cpGrava].Habilitado);
    MostraBotao(B_Novo, s[cpNovo].Visivel);
    for (const auto& [controle, acao] : {std::pair{cpNovo1, Novo1}, std::pair{cpAdiciona1, Adiciona1}, std::pair{cpModifica1, Modifica1},
                                         std::pair{cpExclui1, Exclui1}})
        acao->setEnabled(s[controle].Habilitado);
    Novo1->setVisible(s[cpNovo1].Visivel);
    // An empty key sequence takes F2 away from the action when the rules do not grant it.
    Novo1->setShortcut(s.AtalhoNovo ? QKeySequence(Qt::Key_F2) : QKeySequence());
    // The origin items by their code; a read-only group takes no click.
    for (QRadioButton* r : Origens) {
        // An origin the rules do not mention stays enabled, hence the default of true.
        r->setEnabled(s.Origens.value(r->property("codigo").toString(), true));
        // Radio buttons have no read-only state. Ignoring the mouse and refusing the focus gives
        // the same effect, while the chosen origin keeps its normal look instead of turning grey.
        r->setAttribute(Qt::WA_TransparentForMouseEvents, s[cpOrigem].SomenteLeitura);
        r->setFocusPolicy(s[cpOrigem].SomenteLeitura ? Qt::NoFocus : Qt::StrongFocus);
    }
    // Opens the occurrences tab even when the panels were locked above, so it must stay after that
    // lock and after the table.
    if (s.HabilitaOcorrencias)
        HabilitaControles(TabSheet5, true);
    // The answer is kept and goes back into the next snapshot as AlteraDistribuicao, so one run of
    // the rules influences the following one.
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
    // Setting the columns again makes the grid take up the heading just changed, so the label has
    // to be set first.
    DBGrid2->Model()->SetColumns({QStringLiteral("VALOR"), QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QStringLiteral("DESCRICAO_EMPENHO")});
    pnlFechamentoCambio->setVisible(s.FechamentoCambioVisivel);
    QWidget* primeiro[] = {RG_Origem, DBEdit13, DBEdit20, DBEdit15};
    // Origin, local and company are named by the rules; any other answer falls to the species box.
    FirstTabField = s.PrimeiroCampo == cpOrigem ? primeiro[0] : s.PrimeiroCampo == cpLocal ? primeiro[1]
                    : s.PrimeiroCampo == cpEmpresa                             ? primeiro[2]
                                                                               : primeiro[3];
    // The group is only the frame, so the focus goes to the checked button if it is enabled. With
    // none checked the group itself remains the target.
    if (FirstTabField == RG_Origem) {
        for (QRadioButton* r : Origens)
            if (r->isChecked() && r->isEnabled())
                FirstTabField = r;
    }
}

// Asks the list the same question as EstadoControles does, but refreshes only the issue date,
// without running all the rules. Without a list the date is locked.
void TF_Titulo_Pagar_Detalhe::AjustaDataEmissao()
{
    TF_Titulo_Pagar* lista = Lista();
    const bool habilita = lista && lista->habilitarDataEmissao(MainTable);
    DBDateEdit1->setEnabled(habilita);
    fundoDetPagar(DBDateEdit1, habilita ? ccBranco : ccFaceBotao);
}

// Only switches controls on. Read-only flags and background colours stay as they were until
// AplicaEstadoControles runs again.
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
    // The term is checked only for the title itself; another query is saved without it. Abort
    // leaves by exception, so nothing below runs.
    if (query == MainTable && !VerificaPrazoMinimo())
        Abort();
    // The callback tests the query once more, because the invoice link and the cost rows belong to
    // the title and must not be written along with some other record.
    const auto comTitulo = [this, query](bool) {
        if (query == MainTable) {
            AplicaDesvinculoNotas();
            Distribuicao->AplicaCustoTitulo();
        }
    };
    GravaRegistroCache(*query, comTitulo, [query] {
        if (query->Active() && query->State() == dsBrowse && !query->IsEmpty())
            query->Edit();
    });
    // Reached only if the save did not throw, so the cost rows remain pending after a failure and
    // can be saved again.
    if (query == MainTable)
        Distribuicao->ConfirmaCustoTitulo();
    // The dialog goes on with the record open for editing.
    query->Edit();
}

// The usual save of the title. ExecutaOnExit comes first so that what the exit handlers write is
// in the record before the term is checked. A refusal or an error leaves by exception, and callers
// such as FormClose count on that.
void TF_Titulo_Pagar_Detalhe::Grava()
{
    ExecutaOnExit();
    if (!VerificaPrazoMinimo())
        Abort();
    GravaRegistroCache(*MainTable, OnCommit, [this] { Altera(); });
    Distribuicao->ConfirmaCustoTitulo();
}

// Saves without closing the dialog, for steps that need the title stored first, such as the
// installments.
void TF_Titulo_Pagar_Detalhe::Grava_Titulo_Aberto()
{
    if (ModoDevolucao())
        Gravar(MainTable);
    else
        Grava();
    // The record may come back in browse state from either path; the caller expects to keep
    // editing.
    if (MainTable->State() == dsBrowse)
        MainTable->Edit();
}

// Carries out a pending request to separate the title from its invoice: the title loses the
// reference and the invoice loses the due-date rows that point to the title. It is meant to run
// inside the save's transaction, so both happen together with the title or not at all.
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
    // Lowered only after both statements have run; if one throws, the request stays pending for
    // the next save.
    desvinculaNotas_ = false;
}

// Returns true when the due date is acceptable and false after warning the user. The cheap tests
// come first, and the exceptions are looked up in the database only when the term is too short.
bool TF_Titulo_Pagar_Detalhe::VerificaPrazoMinimo()
{
    TQuery* t = MainTable;
    const auto campo = [t](const char* nome) -> TField& { return t->FieldByName(QString::fromLatin1(nome)); };
    const QDate emissao = campo("DATA_EMISSAO").AsDate();
    const QDate vencimento = campo("DATA_VENCIMENTO").AsDate();
    // Without both dates there is no term to measure, so the title passes.
    if (!emissao.isValid() || !vencimento.isValid())
        return true;
    const QVariant minimoEmpresa = BuscaValor(QStringLiteral("KORVU_FIN.PARAMETROS"), QStringLiteral("DIAS_MINIMO_VENCIMENTO"),
                                              QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA_LOCAL").Value());
    // A missing parameter converts to 0, which means no minimum.
    int minimo = minimoEmpresa.toInt();
    // Reads the stored cost rows: commitments still pending in the dialog do not count yet. With
    // several commitments the smallest minimum is taken.
    const QVariant minimoEmpenho = TQuery::Valor(
        QStringLiteral("/*PRG #4044*/ SELECT MIN(P.DIAS_MINIMO_VENCIMENTO) FROM KORVU_FIN.PARAMETROS_EMPENHO P"
                       "  JOIN KORVU_FIN.CUSTO_TITULO_PAGAR C ON C.CODIGO_EMPENHO = P.CODIGO_EMPENHO"
                       " WHERE C.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND P.CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_PAGAR").Value()}, {QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").Value()}});
    // The commitment's minimum replaces the company's, even when it is smaller: 10 for the company
    // and 3 for the commitment gives 3, and a commitment with 0 switches the check off. A null or
    // negative value leaves the company's in force.
    if (!minimoEmpenho.isNull() && minimoEmpenho.toInt() >= 0)
        minimo = minimoEmpenho.toInt();
    // The limit itself is accepted: with a minimum of 5, an issue on 10 March and a due date on 15
    // March pass, while 14 March goes on to the exceptions.
    if (minimo <= 0 || emissao.daysTo(vencimento) >= minimo)
        return true;
    // A conversion's new titles and due dates released by the finance keep their term.
    Q_Conversao->Close();
    Q_Conversao->ParamByName(QStringLiteral("CHAVE")).Value = campo("SEQUENCIAL_TITULO_PAGAR").Value();
    Q_Conversao->Open();
    if (!Q_Conversao->IsEmpty())
        return true;
    // Any result other than zero counts as a release for this number, user, company, supplier and
    // due date; changing the date therefore needs a new release.
    if (LiberacaoVencimentoPagar(campo("NUMERO_TITULO").AsString(), UsuarioBanco().trimmed().toUpper(), campo("CODIGO_EMPRESA").AsFloat(),
                                 campo("CODIGO_FORNECEDOR").AsFloat(), vencimento) != 0)
        return true;
    MessageDlg(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo), mtInformation, mbOK);
    // The page is switched first, because a control on a hidden page cannot take the focus.
    PageControl1->setCurrentWidget(TabSheet1);
    voltaFocoDetPagar(DBDateEdit2);
    return false;
}

// Saves and closes. Each refusal ends in Abort, so Close is not reached and the dialog stays open
// with what was typed.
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
    // A title that was only being viewed is put into edit, so both ways of saving start from an
    // open record.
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

// Finishes the cost distribution of the current title before the base class moves on to a new one,
// then opens by hand the fields a new title needs.
void TF_Titulo_Pagar_Detalhe::B_NovoClick()
{
    Distribuicao->GeraCustoTituloPagar();
    Distribuicao->Verifica_Rateio();
    if (!editandoDetPagar(MainTable))
        MainTable->Edit();
    TF_DetailGrid2::B_NovoClick();
    b_parcela->setEnabled(true);
    if (B_Novo->isEnabled())
        voltaFocoDetPagar(RG_Origem);
    // Undoes what TravaEmpresa or the rules of the previous title left on the company: enabled
    // state, read-only flag and colour are three separate settings.
    DBEdit20->setEnabled(true);
    DBEdit20->setReadOnly(false);
    fundoDetPagar(DBEdit20, ccBranco);
    for (QWidget* w : std::initializer_list<QWidget*>{b_Empresa, DuvuviDBCalcEdit4, DBDateEdit4, edmObservacao, edmObservacaoPagEletronico})
        w->setEnabled(true);
}

// CanClose is set to false before a step that can leave by exception and to true after it. An
// Abort in the save or in the cost check therefore keeps the dialog open, so keep this pairing
// when adding a step.
void TF_Titulo_Pagar_Detalhe::FormClose(bool& CanClose)
{
    CanClose = true;
    if (!MainTable || !MainTable->Active())
        return;
    TQuery* t = MainTable;
    // What the detail works out on opening to show (a dollar title's updated and net values in
    // dollars, today's rate) is not a change of the clerk's: none of it is written.
    static const QStringList mostradas = {QStringLiteral("VALOR_ATUALIZADO"), QStringLiteral("VALOR_LIQUIDO"),
                                          QStringLiteral("CIFRA_ATUALIZADO"), QStringLiteral("VALOR_CAMBIO"),
                                          QStringLiteral("COTACAO_HOJE"), QStringLiteral("COTACAO_DIA")};
    // Three places can hold unsaved work: the query's cached updates, the fields of the current
    // record and the cost rows. It is a function because it must be evaluated after ExecutaOnExit,
    // which may still change the record.
    const auto pendente = [this, t] { return t->UpdatesPending() || RegistroAlterado(t, mostradas) || Distribuicao->CustoPendente(); };
    if (editandoDetPagar(t))
        ExecutaOnExit();
    if (ModoDevolucao()) {
        // A goods return offers no cancel: answering no goes on to close, and CancelaPendente at
        // the end drops the changes.
        if (pendente() && MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mtConfirmation, mbYesNo) == mrYes) {
            CanClose = false;  // stays open when the check or the post refuses
            if (!VerificaPrazoMinimo())
                return;
            GravaRegistroCache(*t, [this](bool) { Distribuicao->AplicaCustoTitulo(); }, nullptr);
            CanClose = true;
        }
    } else if (!NO_Update && pendente()) {
        // Cancel returns at once, before captions and controls are reset, so the user continues
        // exactly where they were.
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
            // Refusing the save discards three things: the record's changes, the pending cost rows
            // and the request to unlink the invoice.
            Cancela();
            Distribuicao->CancelaCustoTitulo();
            desvinculaNotas_ = false;
        }
    }
    if (AtivaOuDesativa) {
        CanClose = false;
        Distribuicao->Verifica_Rateio();
        CanClose = true;
        // New installments were generated, so the list's filters are put back to a broad search;
        // otherwise the new titles could be hidden by the old ones.
        if (gerou_parcela == 1) {
            if (TF_Titulo_Pagar* lista = Lista()) {
                lista->Q_TituloPagar->Close();
                lista->Q_TituloPagar->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(0);
                // The entry whose data is 0 is chosen; findData gives -1 when there is none, and
                // qMax turns that into the first entry.
                lista->Combo_Empresa->setCurrentIndex(qMax(0, lista->Combo_Empresa->findData(0.0)));
                lista->CheckBox1->setChecked(true);
                lista->CheckBox2->setChecked(false);
                lista->CheckBox3->setChecked(false);
                lista->ComboBox1->setCurrentIndex(0);
                lista->ComboBox2->setCurrentIndex(0);
                lista->Word_Search->clear();
                // Uses the list's own search button, so the query runs with the filters just set.
                lista->B_Pesquisa->click();
            }
        }
    }
    // The legends are adapted to the title's currencies on showing, so they go back to their
    // neutral texts for the next one.
    LbNacional->setText(QStringLiteral("Liquidado"));
    LbEstrangeira1->setText(QStringLiteral("Liquidado"));
    LbEstrangeira2->setText(QStringLiteral("Liquidado"));
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
    RestauraControles();
    // The query stays with the list after the dialog is gone, so it must not be left in edit with
    // changes nobody saved.
    CancelaPendente(t);
    desvinculaNotas_ = false;
}

// --- Tabs ---

void TF_Titulo_Pagar_Detalhe::PageControl1Change()
{
    QWidget* aba = PageControl1->currentWidget();
    // The modality rows are read again on each visit to their tab. The tests cover a query without
    // a text and a dialog without an open record.
    if (aba == TabSheet4 && !Q_Titulo_Modalidade->SQLText().isEmpty() && MainTable && MainTable->Active()) {
        Q_Titulo_Modalidade->Close();
        Q_Titulo_Modalidade->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value =
            MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
        Q_Titulo_Modalidade->Open();
    }
    // Makes sure the cost rows are generated before the distribution is looked at; saving
    // installments and starting a new title do the same.
    if (aba == TabSheet2)
        Distribuicao->GeraCustoTituloPagar();
    desabilita_origem_avulso();
    if (!MainTable || !MainTable->Active())
        return;
    if (aba == TabSheet3) {
        // The zero written into COTACAO_HOJE below is among the fields FormClose leaves out of its
        // comparison, so visiting this tab does not raise the question about saving.
        HistoricoPagamento->AjustaLegendasMoeda();
        // Shown, never written: a closed title's quote today is shown as 0.
        if (MainTable->FieldByName(QStringLiteral("VALOR_ABERTO")).AsCurrency().IsZero() && editandoDetPagar(MainTable) &&
            !MainTable->FieldByName(QStringLiteral("COTACAO_HOJE")).AsCurrency().IsZero())
            MainTable->FieldByName(QStringLiteral("COTACAO_HOJE")).SetAsFloat(0);
    }
    if (aba == tbFavorecido)
        Favorecido->AjustaDocumentoFavorecido(MainTable->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO_CCE")).AsString());
}

// --- The modality tab's buttons ---

// --- Installments ---

void TF_Titulo_Pagar_Detalhe::b_parcelaClick()
{
    TQuery* t = MainTable;
    if (DBEdit7->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Valor deve ser digitado !"), mtError, mbOK);
        voltaFocoDetPagar(DBEdit4);
        return;
    }
    // The cost rows come before the save that follows, so that they are stored together with the
    // title the installments start from.
    Distribuicao->GeraCustoTituloPagar();
    // Only an open title is saved here: one with a settlement date, or one merely being viewed,
    // goes to the form as it is stored.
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
    // Hidden before the rule is set, so the form starts from the same layout on each opening and
    // not from the one used last.
    for (QWidget* w : std::initializer_list<QWidget*>{g->Label5, g->Label8, g->Label6, g->DBText1})
        w->setVisible(false);
    g->SetRegraVencimento(rvProjecaoDias);
    // The call waits until the form closes. What follows reloads the record, because the form may
    // have changed the titles in the database.
    g->ShowModalForm();

    TF_Titulo_Pagar* lista = Lista();
    // A key other than 0 is the title the form created, and the dialog moves to it; with 0 it
    // stays on the current title. The key is read before the query is closed below, when the field
    // is still available.
    const QVariant chave = g->v_new_sequencial != 0 ? QVariant(g->v_new_sequencial) : t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    CancelaPendente(t);
    t->Close();
    // Goes back to the list's main text, since the query may be holding a filtered one; the
    // parameters below belong to that text.
    if (lista && !lista->GetSQLPrincipal().isEmpty())
        t->SetSQLText(lista->GetSQLPrincipal());
    t->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(0);
    t->ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco());
    t->ParamByName(QStringLiteral("CHAVE")).Value = chave;
    // All three situations are switched on, so the title is found by its key whether it is open,
    // settled or overdue.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        t->ParamByName(QString::fromLatin1(p)).SetAsString(QStringLiteral("S"));
    t->Open();
    if (!t->IsEmpty())
        t->Edit();
    // The cost rows follow the new key; without this the grid would still show those of the title
    // before.
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value = chave;
    Q_Custo_Titulo_Pagar->Open();
    AtualizaControlesDados(this);
    AtualizaRotulos();
    LeOrigem();
    PageControl1->setCurrentWidget(TabSheet1);
    if (DBDateEdit2->isEnabled())
        voltaFocoDetPagar(DBDateEdit2);
    // Tells FormClose to refresh the list. It is set however the form was left and goes back to 0
    // on the next show.
    gerou_parcela = 1;
}

// Locks the issue date until AjustaDataEmissao or the next run of the rules decides again.
void TF_Titulo_Pagar_Detalhe::TravaDataEmissao()
{
    DBDateEdit1->setEnabled(false);
    fundoDetPagar(DBDateEdit1, ccFaceBotao);
}

// The box is read-only and not disabled, so the company's code can still be selected and copied;
// the search button has no such state and is switched off. B_NovoClick reverses these three
// settings, so change both together.
void TF_Titulo_Pagar_Detalhe::TravaEmpresa()
{
    DBEdit20->setReadOnly(true);
    fundoDetPagar(DBEdit20, ccFaceBotao);
    b_Empresa->setEnabled(false);
}
