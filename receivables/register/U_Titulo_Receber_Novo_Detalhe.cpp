#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"

#include "framework/C_PesquisaGlobal2.h"
#include "framework/ControlesDados.h"
#include "framework/DBEdit.h"
#include "framework/LimiteTexto.h"
#include "framework/MemoLimitado.h"
#include "platform/core/Exception.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/register/TituloReceberGravacao.h"
#include "receivables/register/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/register/U_GerarParcelasContasReceber.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Acoes.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "shared/U_KORVU.h"
#include "suitedb/packages/PkgFinanceiro.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;

namespace {

namespace R = TituloReceberDetalhe;

TDBEdit* editDetalheReceber(QWidget* pai, const char* nome, int largura = 0)
{
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

QToolButton* buscaDetalheReceber(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisa (F3)"));
    return b;
}

QLabel* textoDetalheReceber(QWidget* pai, const char* nome, int largura = 200)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(largura);
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

TQuery* queryDetalheReceber(QObject* dono, const char* nome, const QString& sql)
{
    auto* q = new TQuery(dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->SetSQLText(sql);
    return q;
}

// Gives the focus back to a field whose exit was refused, once the focus change is over.
void voltaFocoReceber(QWidget* campo)
{
    QTimer::singleShot(0, campo, [campo] {
        if (campo->isEnabled() && campo->isVisible())
            campo->setFocus();
    });
}

struct TOrigemReceber {
    const char* legenda;
    const char* codigo;
};

QList<TOrigemReceber> origensReceber(bool academico)
{
    QList<TOrigemReceber> o = {{"Diversos", "D"}, {"Previsões", "P"}, {"Faturamento", "F"}, {"Contrato", "T"}, {"Adiantamento", "A"}};
    if (academico)
        o.append(TOrigemReceber{"Mensalidades", "M"});
    o.append(TOrigemReceber{"Conversão", "O"});
    return o;
}

bool vazio(const QVariant& v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }

}  // namespace

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo* lista)
    : TF_DetailGrid2(lista), Lista(lista)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes do Título a Receber"));
    ToolBar1->addSeparator();
    b_parcela = CriaBotao(ToolBar1, QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"), QStringLiteral("Gera as parcelas do Título"));
    B_EnviarAprovacao = CriaBotao(ToolBar1, QStringLiteral("B_EnviarAprovacao"), QStringLiteral("Enviar Aprovação"),
                                  QStringLiteral("Enviar para Aprovação"));

    // Header.
    Panel2 = new QWidget(Panel_Client);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* g = new QGridLayout(Panel2);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(3);
    int linha = 0;
    const auto codigo = [&](const QString& rotulo, TDBEdit* edit, QToolButton* botao, QLabel* nome) {
        auto* l = new QLabel(rotulo, Panel2);
        l->setBuddy(edit);
        g->addWidget(l, linha, 0);
        g->addWidget(edit, linha, 1);
        if (botao)
            g->addWidget(botao, linha, 2);
        if (nome)
            g->addWidget(nome, linha, 3);
        ++linha;
    };
    DBText1 = textoDetalheReceber(Panel2, "DBText1", 80);
    g->addWidget(new QLabel(QStringLiteral("Chave"), Panel2), linha, 0);
    g->addWidget(DBText1, linha++, 1, 1, 3);
    DBEdit11 = editDetalheReceber(Panel2, "DBEdit11", 70);
    b_Local = buscaDetalheReceber(Panel2, "b_Local");
    DBText11 = textoDetalheReceber(Panel2, "DBText11");
    codigo(QStringLiteral("&Local"), DBEdit11, b_Local, DBText11);
    DBEdit30 = editDetalheReceber(Panel2, "DBEdit30", 70);
    b_empresa = buscaDetalheReceber(Panel2, "b_empresa");
    DBText30 = textoDetalheReceber(Panel2, "DBText30");
    codigo(QStringLiteral("&Empresa"), DBEdit30, b_empresa, DBText30);
    DBEdit12 = editDetalheReceber(Panel2, "DBEdit12", 70);
    B_Especie = buscaDetalheReceber(Panel2, "B_Especie");
    DBText12 = textoDetalheReceber(Panel2, "DBText12");
    codigo(QStringLiteral("E&spécie"), DBEdit12, B_Especie, DBText12);
    DBEdit1 = editDetalheReceber(Panel2, "DBEdit1", 160);
    DBEdit1->setMaxLength(30);
    codigo(QStringLiteral("&Número"), DBEdit1, nullptr, nullptr);
    DBEdit2 = editDetalheReceber(Panel2, "DBEdit2", 70);
    b_cliente = buscaDetalheReceber(Panel2, "b_cliente");
    DBText2 = textoDetalheReceber(Panel2, "DBText2");
    codigo(QStringLiteral("&Cliente"), DBEdit2, b_cliente, DBText2);
    Label32 = textoDetalheReceber(Panel2, "Label32", 140);
    g->addWidget(new QLabel(QStringLiteral("CNPJ"), Panel2), linha, 0);
    g->addWidget(Label32, linha++, 1, 1, 3);
    edtCedente = editDetalheReceber(Panel2, "edtCedente", 70);
    btnCedente = buscaDetalheReceber(Panel2, "btnCedente");
    DBTextCedente = textoDetalheReceber(Panel2, "DBTextCedente");
    codigo(QStringLiteral("Ceden&te"), edtCedente, btnCedente, DBTextCedente);
    DBEdit14 = editDetalheReceber(Panel2, "DBEdit14", 70);
    b_emitente = buscaDetalheReceber(Panel2, "b_emitente");
    DBText14 = textoDetalheReceber(Panel2, "DBText14");
    codigo(QStringLiteral("E&mitente"), DBEdit14, b_emitente, DBText14);
    DBEdit16 = editDetalheReceber(Panel2, "DBEdit16", 70);
    b_representante = buscaDetalheReceber(Panel2, "b_representante");
    DBText16 = textoDetalheReceber(Panel2, "DBText16");
    codigo(QStringLiteral("&Agente"), DBEdit16, b_representante, DBText16);
    g->setColumnStretch(3, 1);

    auto* direita = new QVBoxLayout;
    DuvuviDBRadioGroup1 = new QGroupBox(QStringLiteral("Origem"), Panel2);
    DuvuviDBRadioGroup1->setObjectName(QStringLiteral("DuvuviDBRadioGroup1"));
    auto* lo = new QGridLayout(DuvuviDBRadioGroup1);
    grupoOrigem_ = new QButtonGroup(this);
    utilizaAcademico_ = LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    const QList<TOrigemReceber> origens = origensReceber(utilizaAcademico_);
    for (int i = 0; i < origens.size(); ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(origens[i].legenda), DuvuviDBRadioGroup1);
        r->setObjectName(QStringLiteral("DuvuviDBRadioGroup1_%1").arg(i));
        r->setProperty("codigo", QString::fromLatin1(origens[i].codigo));
        lo->addWidget(r, i / 2, i % 2);
        grupoOrigem_->addButton(r, i);
        Origens << r;
    }
    connect(grupoOrigem_, &QButtonGroup::idClicked, this, Guarded([this](int id) { gravaOrigem(id); }));
    direita->addWidget(DuvuviDBRadioGroup1);
    cxRadioGroup1 = new QGroupBox(QStringLiteral("Usuários"), Panel2);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    auto* lu = new QGridLayout(cxRadioGroup1);
    DBTextUsuarioCriacao = textoDetalheReceber(cxRadioGroup1, "DBTextUsuarioCriacao", 100);
    DBTextDataCriacao = textoDetalheReceber(cxRadioGroup1, "DBTextDataCriacao", 80);
    DBTextUsuarioAprova = textoDetalheReceber(cxRadioGroup1, "DBTextUsuarioAprova", 100);
    DBTextDataAprova = textoDetalheReceber(cxRadioGroup1, "DBTextDataAprova", 80);
    lu->addWidget(new QLabel(QStringLiteral("Criação"), cxRadioGroup1), 0, 0);
    lu->addWidget(DBTextUsuarioCriacao, 0, 1);
    lu->addWidget(DBTextDataCriacao, 0, 2);
    lu->addWidget(new QLabel(QStringLiteral("Aprovação"), cxRadioGroup1), 1, 0);
    lu->addWidget(DBTextUsuarioAprova, 1, 1);
    lu->addWidget(DBTextDataAprova, 1, 2);
    direita->addWidget(cxRadioGroup1);
    pnlSituacaoAprovacao = new QWidget(Panel2);
    pnlSituacaoAprovacao->setObjectName(QStringLiteral("pnlSituacaoAprovacao"));
    auto* ls = new QHBoxLayout(pnlSituacaoAprovacao);
    ls->setContentsMargins(0, 0, 0, 0);
    DBTextSituacaoAprovacao = textoDetalheReceber(pnlSituacaoAprovacao, "DBTextSituacaoAprovacao", 160);
    DBTextSituacaoAprovacao->setStyleSheet(QStringLiteral("color: #8a1c00; font-weight: bold;"));
    ls->addWidget(new QLabel(QStringLiteral("Situação:"), pnlSituacaoAprovacao));
    ls->addWidget(DBTextSituacaoAprovacao, 1);
    direita->addWidget(pnlSituacaoAprovacao);
    auto* ld = new QHBoxLayout;
    Label26 = new QLabel(QStringLiteral("Documento Origem:"), Panel2);
    Label26->setObjectName(QStringLiteral("Label26"));
    DBText26 = textoDetalheReceber(Panel2, "DBText26", 100);
    ld->addWidget(Label26);
    ld->addWidget(DBText26, 1);
    direita->addLayout(ld);
    direita->addStretch();
    g->addLayout(direita, 0, 4, linha, 1);

    // "Documento".
    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Documento"));
    auto* d = new QGridLayout(TabSheet1);
    d->setVerticalSpacing(3);
    const auto campo = [&](int l, int c, QLabel* rotulo, QWidget* w, int span = 1) {
        rotulo->setParent(TabSheet1);
        rotulo->setBuddy(w);
        d->addWidget(rotulo, l, c);
        d->addWidget(w, l, c + 1, 1, span);
    };
    const auto rot = [](const QString& t) { return new QLabel(t); };
    Label4 = rot(QStringLiteral("Empenho"));
    Label4->setObjectName(QStringLiteral("Label4"));
    DBEdit3 = editDetalheReceber(TabSheet1, "DBEdit3", 80);
    b_empenho = buscaDetalheReceber(TabSheet1, "b_empenho");
    DBText3 = textoDetalheReceber(TabSheet1, "DBText3");
    campo(0, 0, Label4, DBEdit3);
    d->addWidget(b_empenho, 0, 2);
    d->addWidget(DBText3, 0, 3, 1, 3);
    LabelObjetoCusto = rot(QStringLiteral("Objeto Custo"));
    LabelObjetoCusto->setObjectName(QStringLiteral("LabelObjetoCusto"));
    DBEdit15 = editDetalheReceber(TabSheet1, "DBEdit15", 80);
    b_objeto_custo = buscaDetalheReceber(TabSheet1, "b_objeto_custo");
    DBText15 = textoDetalheReceber(TabSheet1, "DBText15");
    campo(1, 0, LabelObjetoCusto, DBEdit15);
    d->addWidget(b_objeto_custo, 1, 2);
    d->addWidget(DBText15, 1, 3, 1, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelObjetoCusto, DBEdit15, b_objeto_custo, DBText15})
        w->hide();  // until a company requires cost objects
    DBEdit8 = editDetalheReceber(TabSheet1, "DBEdit8", 80);
    b_Especie_Cobranca = buscaDetalheReceber(TabSheet1, "b_Especie_Cobranca");
    DBText8 = textoDetalheReceber(TabSheet1, "DBText8");
    campo(2, 0, rot(QStringLiteral("Espécie Cobrança")), DBEdit8);
    d->addWidget(b_Especie_Cobranca, 2, 2);
    d->addWidget(DBText8, 2, 3, 1, 3);
    DBEdit27 = editDetalheReceber(TabSheet1, "DBEdit27", 80);
    b_banco = buscaDetalheReceber(TabSheet1, "b_banco");
    DBText28 = textoDetalheReceber(TabSheet1, "DBText28");
    campo(3, 0, rot(QStringLiteral("&Banco")), DBEdit27);
    d->addWidget(b_banco, 3, 2);
    d->addWidget(DBText28, 3, 3, 1, 3);
    lbContaCorrente = rot(QStringLiteral("Conta Corrente"));
    lbContaCorrente->setObjectName(QStringLiteral("lbContaCorrente"));
    DBEdit17 = editDetalheReceber(TabSheet1, "DBEdit17", 120);
    b_conta_corrente = buscaDetalheReceber(TabSheet1, "b_conta_corrente");
    DBText27 = textoDetalheReceber(TabSheet1, "DBText27");
    campo(4, 0, lbContaCorrente, DBEdit17);
    d->addWidget(b_conta_corrente, 4, 2);
    d->addWidget(DBText27, 4, 3, 1, 3);
    DBEdit13 = editDetalheReceber(TabSheet1, "DBEdit13", 80);
    b_indice = buscaDetalheReceber(TabSheet1, "b_indice");
    DBText13 = textoDetalheReceber(TabSheet1, "DBText13", 120);
    campo(5, 0, rot(QStringLiteral("M&oeda")), DBEdit13);
    d->addWidget(b_indice, 5, 2);
    d->addWidget(DBText13, 5, 3);
    pnCotacaoDia = new QWidget(TabSheet1);
    pnCotacaoDia->setObjectName(QStringLiteral("pnCotacaoDia"));
    auto* lc = new QHBoxLayout(pnCotacaoDia);
    lc->setContentsMargins(0, 0, 0, 0);
    DBTextCotacaoDia = textoDetalheReceber(pnCotacaoDia, "DBTextCotacaoDia", 160);
    lc->addWidget(new QLabel(QStringLiteral("Cotação do dia"), pnCotacaoDia));
    lc->addWidget(DBTextCotacaoDia, 1);
    d->addWidget(pnCotacaoDia, 5, 4, 1, 2);

    Label5 = rot(QStringLiteral("Emissão"));
    Label5->setObjectName(QStringLiteral("Label5"));
    DuvuviDBDateTimeEdit1 = editDetalheReceber(TabSheet1, "DuvuviDBDateTimeEdit1", 100);
    DuvuviDBDateTimeEdit2 = editDetalheReceber(TabSheet1, "DuvuviDBDateTimeEdit2", 100);
    DuvuviDBDateTimeEdit3 = editDetalheReceber(TabSheet1, "DuvuviDBDateTimeEdit3", 100);
    campo(6, 0, Label5, DuvuviDBDateTimeEdit1);
    campo(6, 2, rot(QStringLiteral("Vencimento Original")), DuvuviDBDateTimeEdit2);
    campo(6, 4, rot(QStringLiteral("&Vencimento")), DuvuviDBDateTimeEdit3);
    DBEdit4 = editDetalheReceber(TabSheet1, "DBEdit4", 120);
    DBTextMoeda1 = textoDetalheReceber(TabSheet1, "DBTextMoeda1", 30);
    DBTextMoeda2 = textoDetalheReceber(TabSheet1, "DBTextMoeda2", 30);
    campo(7, 0, rot(QStringLiteral("Va&lor")), DBEdit4);
    d->addWidget(DBTextMoeda1, 7, 2);
    DBEdit5 = editDetalheReceber(TabSheet1, "DBEdit5", 100);
    DBEdit6 = editDetalheReceber(TabSheet1, "DBEdit6", 100);
    lbMulta = rot(QStringLiteral("Multa"));
    lbMulta->setObjectName(QStringLiteral("lbMulta"));
    campo(7, 3, lbMulta, DBEdit5);
    d->addWidget(DBTextMoeda2, 7, 5);
    lbMoraDiaria = rot(QStringLiteral("Mora Diária"));
    lbMoraDiaria->setObjectName(QStringLiteral("lbMoraDiaria"));
    campo(8, 0, lbMoraDiaria, DBEdit6);
    DBEdit7 = editDetalheReceber(TabSheet1, "DBEdit7", 100);
    DBDateEdit4 = editDetalheReceber(TabSheet1, "DBDateEdit4", 100);
    campo(8, 3, rot(QStringLiteral("&Desconto")), DBEdit7);
    campo(9, 3, rot(QStringLiteral("%  até")), DBDateEdit4);
    DBEdit9 = editDetalheReceber(TabSheet1, "DBEdit9", 100);
    campo(9, 0, rot(QStringLiteral("Despesas")), DBEdit9);
    DBEdit10 = editDetalheReceber(TabSheet1, "DBEdit10", 140);
    DBEdit10->setEnabled(false);
    campo(10, 0, rot(QStringLiteral("Nº Título Banco")), DBEdit10);
    DBEdit24 = editDetalheReceber(TabSheet1, "DBEdit24", 140);
    HabilitaEdicaoControle(DBEdit24, false);
    campo(10, 3, rot(QStringLiteral("Nº Título Banco Correspondente")), DBEdit24);
    DBEdit21 = editDetalheReceber(TabSheet1, "DBEdit21", 100);
    DBEdit22 = editDetalheReceber(TabSheet1, "DBEdit22", 60);
    DBEdit23 = editDetalheReceber(TabSheet1, "DBEdit23", 60);
    for (TDBEdit* e : {DBEdit21, DBEdit22, DBEdit23})
        HabilitaEdicaoControle(e, false);
    campo(11, 0, rot(QStringLiteral("Nota Saída")), DBEdit21);
    auto* nota = new QHBoxLayout;
    nota->addWidget(new QLabel(QStringLiteral("Espécie"), TabSheet1));
    nota->addWidget(DBEdit22);
    nota->addWidget(new QLabel(QStringLiteral("Série"), TabSheet1));
    nota->addWidget(DBEdit23);
    nota->addStretch();
    d->addLayout(nota, 11, 3, 1, 3);
    auto* memo = new TMemoLimitado(TabSheet1);
    // The form's 1024 characters, within the column's length.
    memo->SetMaxLength(LimiteDeTexto(QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_RECEBER"), QStringLiteral("OBSERVACAO"), 1024));
    DBMemo1 = memo;
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setMaximumHeight(64);
    campo(12, 0, rot(QStringLiteral("Observação")), DBMemo1, 5);
    Panel8 = new QWidget(TabSheet1);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    auto* l8 = new QGridLayout(Panel8);
    l8->setContentsMargins(0, 0, 0, 0);
    DBTextBancoCorrespondente = textoDetalheReceber(Panel8, "DBTextBancoCorrespondente");
    DBTextContaCorrespondente = textoDetalheReceber(Panel8, "DBTextContaCorrespondente");
    l8->addWidget(new QLabel(QStringLiteral("Banco Correspondente"), Panel8), 0, 0);
    l8->addWidget(DBTextBancoCorrespondente, 0, 1);
    l8->addWidget(new QLabel(QStringLiteral("Conta Correspondente"), Panel8), 1, 0);
    l8->addWidget(DBTextContaCorrespondente, 1, 1);
    d->addWidget(Panel8, 13, 0, 1, 6);
    pnNotaEntrada = new QWidget(TabSheet1);
    pnNotaEntrada->setObjectName(QStringLiteral("pnNotaEntrada"));
    auto* ln = new QHBoxLayout(pnNotaEntrada);
    ln->setContentsMargins(0, 0, 0, 0);
    DBTextNotaEntrada = textoDetalheReceber(pnNotaEntrada, "DBTextNotaEntrada");
    ln->addWidget(new QLabel(QStringLiteral("Nota Entrada"), pnNotaEntrada));
    ln->addWidget(DBTextNotaEntrada, 1);
    d->addWidget(pnNotaEntrada, 14, 0, 1, 6);
    d->setColumnStretch(5, 1);
    d->setRowStretch(15, 1);

    // The other tabs, in display order; the tabs' unit fills them.
    const auto aba = [this](const char* nome, const QString& legenda) {
        auto* w = new QWidget(PageControl1);
        w->setObjectName(QString::fromLatin1(nome));
        PageControl1->addTab(w, legenda);
        return w;
    };
    TabSheet5 = aba("TabSheet5", QStringLiteral("Instruções"));
    TabBoleto = aba("TabBoleto", QStringLiteral("Boleto"));
    TabSheet4 = aba("TabSheet4", QStringLiteral("Negociação"));
    TabSheet2 = aba("TabSheet2", QStringLiteral("Histórico Recebimento"));
    TabConversao = aba("TabConversao", QStringLiteral("Conversão"));
    TabSerasa = aba("TabSerasa", QStringLiteral("Serasa/PEFIN"));
    TabSheet7 = aba("TabSheet7", QStringLiteral("Lucros e Perdas"));
    TabSheet3 = aba("TabSheet3", QStringLiteral("Observações"));
    TabSheet6 = aba("TabSheet6", QStringLiteral("Comentários"));
    TabSheet8 = aba("TabSheet8", QStringLiteral("Comissão"));
    TabSheet9 = aba("TabSheet9", QStringLiteral("Hist. Cancelamento Baixa"));

    auto* layout = new QVBoxLayout(Panel_Client);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(Panel2);
    layout->addWidget(PageControl1, 1);
    resize(1020, 700);

    Q_Parametros = queryDetalheReceber(this, "Q_Parametros",
                                       QStringLiteral("/*PRG #4050*/ SELECT NVL(CODIGO_ESPECIE_COBRANCA, 0) CODIGO_ESPECIE_COBRANCA, JUROS_MORA,"
                                                      " NVL(OBRIG_APROV_RECEBER_MANUAIS, 0) OBRIG_APROV_RECEBER_MANUAIS"
                                                      " FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Parametro = queryDetalheReceber(this, "Q_Parametro",
                                      QStringLiteral("/*PRG #4050*/ SELECT * FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    Q_ParametrosVenda = queryDetalheReceber(this, "Q_ParametrosVenda",
                                            QStringLiteral("/*PRG# 4048*/ SELECT DESCONTO_ABATIMENTO_BOLETO, CODIGO_INSTRUCAO_CANCELAMENTO"
                                                           " FROM KORVU_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    // The number of the title's outgoing invoice, the document it came from.
    Q_Documento = queryDetalheReceber(this, "Q_Documento",
                                      QStringLiteral("/*PRG #4050*/ SELECT MAX(NS.NOTA_SAIDA) NUMERO_DOCUMENTO FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R"
                                                     " JOIN KORVU_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
                                                     " WHERE R.SEQUENCIAL_TITULO_RECEBER = :Sequencial"));
    // The commitment's ledger account of the title's company or of the company it is a branch of.
    Q_ContaContabil = queryDetalheReceber(this, "Q_ContaContabil", QStringLiteral(
        "/*PRG #4050*/ SELECT CC.CODIGO_CONTA_CONTABIL, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,"
        " (SELECT COUNT(*) FROM KORVU_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,"
        " (SELECT MIN(CO.CODIGO_OBJETO_CUSTO) FROM KORVU_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
        "   WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,"
        " (SELECT OC.DESCRICAO FROM KORVU_GER.OBJETO_CUSTO OC WHERE OC.CODIGO_OBJETO_CUSTO = (SELECT MIN(CO.CODIGO_OBJETO_CUSTO)"
        "   FROM KORVU_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)) DESCRICAO_OBJETO_CUSTO"
        "  FROM KORVU_GER.EMPENHO E"
        "  JOIN KORVU_FIS.CONTA_CONTABIL CC ON CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO)"
        "   AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN"
        "        (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))"
        " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO"));

    F_Titulo_Receber_Novo_Detalhe_Instrucao = new TF_Titulo_Receber_Novo_Detalhe_Instrucao(this);
    F_GerarParcelasContasReceber = new TF_GerarParcelasContasReceber(this);

    ligaCampos();
    CriaAbas();
    Acoes = new TAcoesTituloReceber(this);
    FirstTabField = DBEdit11;
    MainTable = Lista ? Lista->Q_Titulo_Receber : nullptr;
    if (Lista)
        TituloReceberGravacao::Instala(*Lista, *this);
    F_Titulo_Receber_Novo_Detalhe = this;
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() = default;

void TF_Titulo_Receber_Novo_Detalhe::ligaCampos()
{
    TQuery* t = Lista ? Lista->Q_Titulo_Receber : nullptr;
    const struct {
        TDBEdit* edit;
        const char* campo;
    } ligacoes[] = {
        {DBEdit11, "CODIGO_EMPRESA_LOCAL"}, {DBEdit30, "CODIGO_EMPRESA"}, {DBEdit12, "CODIGO_ESPECIE"}, {DBEdit1, "NUMERO_TITULO"},
        {DBEdit2, "CODIGO_CLIENTE"}, {edtCedente, "CODIGO_CEDENTE"}, {DBEdit14, "CODIGO_CLIENTE_EMITENTE"},
        {DBEdit16, "CODIGO_REPRESENTANTE"}, {DBEdit3, "CODIGO_EMPENHO"}, {DBEdit15, "CODIGO_OBJETO_CUSTO"},
        {DBEdit8, "ID_ESPECIE_COBRANCA"}, {DBEdit27, "CODIGO_BANCO"}, {DBEdit17, "NUMERO_CONTA"}, {DBEdit13, "CODIGO_INDICE"},
        {DBEdit4, "VALOR"}, {DBEdit5, "MULTA"}, {DBEdit6, "MORA_DIARIA"}, {DBEdit7, "DESCONTO"}, {DBDateEdit4, "DATA_DESCONTO"},
        {DBEdit9, "DESPESAS"}, {DBEdit10, "NUMERO_TITULO_BANCO"}, {DBEdit24, "NOSSO_NUMERO_BCOCORRESPONDENTE"},
        {DuvuviDBDateTimeEdit1, "DATA_EMISSAO"}, {DuvuviDBDateTimeEdit2, "DATA_VENCIMENTO_ORIGINAL"},
        {DuvuviDBDateTimeEdit3, "DATA_VENCIMENTO"}, {DBEdit21, "NOTA_SAIDA"}, {DBEdit22, "ESPECIE_NOTA"}, {DBEdit23, "SERIE_NOTA"}};
    for (const auto& l : ligacoes)
        if (t)
            l.edit->SetDataSource(t, QString::fromLatin1(l.campo));
    LimitaTextos(this, QStringLiteral("KORVU_FIN"), QStringLiteral("TITULO_RECEBER"));

    const auto saida = [this](TDBEdit* e, void (TF_Titulo_Receber_Novo_Detalhe::*h)()) {
        e->OnExit = [this, h](QObject*) {
            (this->*h)();
            AtualizaRotulos();
        };
    };
    saida(DBEdit11, &TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit);
    saida(DBEdit30, &TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit);
    saida(DBEdit12, &TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit);
    saida(DBEdit2, &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit);
    saida(edtCedente, &TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit);
    saida(DBEdit14, &TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit);
    saida(DBEdit16, &TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit);
    saida(DBEdit3, &TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit);
    saida(DBEdit15, &TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit);
    saida(DBEdit8, &TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit);
    saida(DBEdit27, &TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit);
    saida(DBEdit17, &TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit);
    saida(DBEdit13, &TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit);
    saida(DBEdit4, &TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit);
    saida(DBEdit7, &TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit);
    saida(DuvuviDBDateTimeEdit2, &TF_Titulo_Receber_Novo_Detalhe::DuvuviDBDateTimeEdit2Exit);
    for (TDBEdit* e : findChildren<TDBEdit*>())
        if (!e->OnExit)
            e->OnExit = [this](QObject*) { AtualizaRotulos(); };
    // Typing an account number (or an invoice field, which shares the handlers) asks for the
    // account to be resolved on leaving.
    for (TDBEdit* e : {DBEdit17, DBEdit21, DBEdit22, DBEdit23})
        connect(e, &QLineEdit::textEdited, this, [this] { DBEdit17Change(); });
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, Guarded([this] {
        if (carregando_ || !MainTable || !MainTable->Active())
            return;
        const QString texto = DBMemo1->toPlainText();
        if (MainTable->FieldByName(QStringLiteral("OBSERVACAO")).AsString() == texto)
            return;
        // While the typed text goes to the field, the labels' refresh leaves the memo as it is
        // (putting the stored text back would move the caret and scramble what follows).
        DBMemo1->setProperty("gravando", true);
        const auto fim = qScopeGuard([this] { DBMemo1->setProperty("gravando", false); });
        edita();
        MainTable->FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(texto);
    }));

    // The searches: the button fills the shared search dialog; a chosen row writes the code and
    // runs the edit's exit handler.
    const auto busca = [this](QToolButton* b, TDBEdit* e, const QString& sql, void (TF_Titulo_Receber_Novo_Detalhe::*h)()) {
        connect(b, &QToolButton::clicked, this, Guarded([this, b, e, sql, h] { pesquisa(b, e, sql, h); }));
        e->setProperty("botaoPesquisa", QVariant::fromValue<QObject*>(b));
        e->installEventFilter(this);
    };
    busca(b_Local, DBEdit11, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM KORVU_FIS.EMPRESA"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit);
    busca(b_empresa, DBEdit30, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM KORVU_FIS.EMPRESA"
                                              " WHERE KORVU.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit);
    busca(B_Especie, DBEdit12, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_ESPECIE \"Código\", DESCRICAO \"Descrição\" FROM KORVU_FIN.ESPECIE_TITULO"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit);
    const QString clientes = QStringLiteral("/*PRG #4050*/ SELECT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ/CPF\""
                                            " FROM KORVU_FIN.CLIENTE");
    busca(b_cliente, DBEdit2, clientes, &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit);
    busca(btnCedente, edtCedente, clientes, &TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit);
    busca(b_emitente, DBEdit14, clientes, &TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit);
    busca(b_representante, DBEdit16, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_REPRESENTANTE \"Código\", RAZAO_SOCIAL \"Razão Social\""
                                                    " FROM KORVU_FIN.REPRESENTANTE"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit);
    busca(b_empenho, DBEdit3, QStringLiteral("/*PRG #4050*/ SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM KORVU_GER.EMPENHO E"
                                             " JOIN KORVU_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                                             " WHERE G.TIPO IN ('R', 'I') AND NVL(E.ATIVO, 1) = 1"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit);
    busca(b_objeto_custo, DBEdit15, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\""
                                                   " FROM KORVU_GER.OBJETO_CUSTO WHERE NVL(ATIVO, 1) = 1"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit);
    busca(b_Especie_Cobranca, DBEdit8, QStringLiteral("/*PRG #4050*/ SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\", TIPO \"Tipo\""
                                                      " FROM KORVU_FIN.ESPECIE_COBRANCA"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit);
    busca(b_banco, DBEdit27, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM KORVU_FIN.BANCO"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit);
    busca(b_indice, DBEdit13, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_INDICE \"Código\", DESCRICAO \"Descrição\", CIFRA \"Cifra\" FROM KORVU_FIN.INDICE"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit);
    connect(b_conta_corrente, &QToolButton::clicked, this, Guarded([this] { b_conta_correnteClick(); }));
    DBEdit17->setProperty("botaoPesquisa", QVariant::fromValue<QObject*>(b_conta_corrente));
    DBEdit17->installEventFilter(this);
    DBEdit27->installEventFilter(this);
    DBEdit7->installEventFilter(this);
}

bool TF_Titulo_Receber_Novo_Detalhe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (auto* b = qobject_cast<QToolButton*>(watched->property("botaoPesquisa").value<QObject*>())) {
            if (b->isEnabled())
                b->click();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == DBEdit27)
            GuardedCall([this] { DBEdit27Enter(); });
        else if (watched == DBEdit7 && DBEdit7->isEnabled() && !DBEdit7->isReadOnly())
            HabilitaEdicaoControle(DBDateEdit4, true);  // a discount being typed takes its date
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

void TF_Titulo_Receber_Novo_Detalhe::pesquisa(QToolButton*, TDBEdit* edit, const QString& sql, void (TF_Titulo_Receber_Novo_Detalhe::*saida)())
{
    TF_PesquisaGlobal2* dialogo = F_PesquisaGlobal2;
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    if (!dialogo) {
        proprio = std::make_unique<TF_PesquisaGlobal2>(this);
        dialogo = proprio.get();
    }
    const QVariant escolhido = dialogo->Open(sql, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    edita();
    MainTable->FieldByName(edit->DataField()).SetValue(escolhido);
    edit->DataToText();
    (this->*saida)();
    AtualizaRotulos();
}

// --- helpers ---

bool TF_Titulo_Receber_Novo_Detalhe::editando() const
{
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

void TF_Titulo_Receber_Novo_Detalhe::edita()
{
    if (MainTable && MainTable->State() == dsBrowse)
        MainTable->Edit();
}

// Writes a column of the row unless the show is loading the form (showing writes nothing) or
// the value is already there.
void TF_Titulo_Receber_Novo_Detalhe::defineCampo(const char* campo, const QVariant& valor)
{
    if (!MainTable || !MainTable->Active() || (carregando_ && MainTable->State() != dsInsert))
        return;
    TField* f = MainTable->FindField(QString::fromLatin1(campo));
    if (!f)
        return;
    const QVariant atual = f->Value();
    const bool nulo = valor.isNull() || !valor.isValid();
    if ((nulo && f->IsNull()) || (!nulo && !f->IsNull() && atual.toString() == valor.toString()))
        return;
    edita();
    f->SetValue(nulo ? QVariant() : valor);
}

void TF_Titulo_Receber_Novo_Detalhe::travaEdit(QWidget* edit, bool editavel)
{
    if (!edit)
        return;
    if (qobject_cast<QToolButton*>(edit)) {
        edit->setEnabled(editavel);
        return;
    }
    edit->setEnabled(true);
    HabilitaEdicaoControle(edit, editavel);
}

QString TF_Titulo_Receber_Novo_Detalhe::origem() const
{
    return MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString().trimmed() : QString();
}

int TF_Titulo_Receber_Novo_Detalhe::posicaoOrigem() const
{
    const QString o = origem();
    for (int i = 0; i < Origens.size(); ++i)
        if (Origens[i]->property("codigo").toString() == o)
            return i;
    return -1;
}

void TF_Titulo_Receber_Novo_Detalhe::leOrigem()
{
    const int p = posicaoOrigem();
    grupoOrigem_->setExclusive(false);
    for (int i = 0; i < Origens.size(); ++i)
        Origens[i]->setChecked(i == p);
    grupoOrigem_->setExclusive(true);
}

void TF_Titulo_Receber_Novo_Detalhe::gravaOrigem(int posicao)
{
    if (carregando_ || posicao < 0 || posicao >= Origens.size())
        return;
    defineCampo("ORIGEM", Origens[posicao]->property("codigo").toString());
    DuvuviDBRadioGroup1Change();
}

void TF_Titulo_Receber_Novo_Detalhe::AtualizaRotulos()
{
    if (!MainTable || !MainTable->Active())
        return;
    const auto texto = [this](const char* campo) {
        const TField* f = MainTable->FindField(QString::fromLatin1(campo));
        return f ? f->DisplayText() : QString();
    };
    const struct {
        QLabel* rotulo;
        const char* campo;
    } rotulos[] = {{DBText1, "CHAVE"},
                   {DBText11, "RAZAO_SOCIAL_EMPRESA_ORIGEM"},
                   {DBText30, "RAZAO_SOCIAL_EMPRESA"},
                   {DBText12, "DESCRICAO_ESPECIE_TITULO"},
                   {DBText2, "RAZAO_SOCIAL_CLIENTE"},
                   {DBTextCedente, "RAZAO_SOCIAL_CEDENTE"},
                   {DBText14, "EMITENTE"},
                   {DBText16, "RAZAO_SOCIAL_REPRESENTANTE"},
                   {DBText3, "DESCRICAO_EMPENHO"},
                   {DBText15, "DESCRICAO_OBJETO_CUSTO"},
                   {DBText8, "DESCRICAO_ESPECIE_COBRANCA"},
                   {DBText28, "NOME_BANCO"},
                   {DBText27, "NOME_CONTA_CORRENTE"},
                   {DBText13, "DESCRICAO_INDICE"},
                   {DBTextCotacaoDia, "COTACAO_DIA"},
                   {DBTextMoeda1, "CIFRA_MOEDA_NACIONAL"},
                   {DBTextMoeda2, "CIFRA_MOEDA_NACIONAL"},
                   {DBTextUsuarioCriacao, "USUARIO_CRIACAO"},
                   {DBTextDataCriacao, "DATA_CRIACAO"},
                   {DBTextUsuarioAprova, "USUARIO_APROVA"},
                   {DBTextDataAprova, "DATA_APROVA"},
                   {DBTextSituacaoAprovacao, "DESCRICAO_SITUACAO_APROVACAO"},
                   {DBTextNotaEntrada, "NOTA_ENTRADA"}};
    for (const auto& r : rotulos)
        r.rotulo->setText(texto(r.campo));
    DBTextBancoCorrespondente->setText(texto("BANCO_CORRESPONDENTE") + QStringLiteral(" ") + texto("NOME_BANCO_CORRESPONDENTE"));
    DBTextContaCorrespondente->setText(texto("NUMERO_CONTA_CORRES") + QStringLiteral(" ") + texto("NOME_CONTA_CORRES"));
    if (!DBMemo1->hasFocus() && !DBMemo1->property("gravando").toBool()) {
        const QSignalBlocker bloqueio(DBMemo1);
        const QString obs = texto("OBSERVACAO");
        if (DBMemo1->toPlainText() != obs)
            DBMemo1->setPlainText(obs);
    }
    leOrigem();
}

// --- the form's life ---

void TF_Titulo_Receber_Novo_Detalhe::FormShow()
{
    if (!Lista)
        return;
    MainTable = Lista->Q_Titulo_Receber;
    TQuery& t = *MainTable;
    carregando_ = true;
    struct TFimCarga {
        bool& carregando;
        ~TFimCarga() { carregando = false; }
    } fim{carregando_};
    const bool inserindo = t.State() == dsInsert;
    const QVariant chave = t.FieldByName(QStringLiteral("CHAVE")).Value();
    const QVariant empresa = t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();

    PesquisarConta = false;
    mora = multa = 0;
    Q_ParametrosVenda->Close();
    Q_ParametrosVenda->ParamByName(QStringLiteral("codigo_empresa")).Value = empresa;
    Q_ParametrosVenda->Open();
    plano_contas_unificado = LeConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    nUtilizaEmpresaLocal = LeConfiguracao(QStringLiteral("UTILIZA_EMPRESA_LOCAL")).toInt();
    Label4->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    Q_Documento->Close();
    Q_Documento->ParamByName(QStringLiteral("Sequencial")).Value = chave;
    Q_Documento->Open();
    DBText26->setText(Q_Documento->FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString());
    // A title that comes from no document shows no "Documento Origem:".
    Label26->setVisible(!DBText26->text().trimmed().isEmpty());
    DBText26->setVisible(Label26->isVisibleTo(Panel2));
    // The fine and the daily interest are percentages or amounts by the configured methods: the
    // caption says which.
    lbMulta->setText(suitedb::MultaReceberEmPercentual(LeConfiguracao(QStringLiteral("CALCULO_MULTA")).toString())
                         ? QStringLiteral("Multa (%)")
                         : QStringLiteral("Multa (valor)"));
    lbMoraDiaria->setText(suitedb::MoraReceberEmPercentual(LeConfiguracao(QStringLiteral("CALCULO_MORA")).toString())
                              ? QStringLiteral("Mora Diária (%)")
                              : QStringLiteral("Mora Diária (valor)"));
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = empresa;
    Q_Parametros->Open();
    Label5->setText(!Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA")).AsInteger() == 0
                        ? QStringLiteral("Movimento")
                        : QStringLiteral("Emissão"));
    FirstTabField = DBEdit11;
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        TF_DetailGrid2::FormShow();
    if (!inserindo && plano_contas_unificado == 1)
        verifica_conta_contabil(t.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    Panel8->setVisible(!vazio(t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).Value()));
    AbreAbas();
    TabSheet3->setProperty("visivel", LeConfiguracao(QStringLiteral("codigo_cooperativa")).toDouble() > 0);
    const QVariant cnpj = BuscaValor(QStringLiteral("KORVU_FIN.CLIENTE"), QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"), QString(),
                                     t.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value());
    Label32->setText(cnpj.toString());
    PageControl1->setCurrentWidget(TabSheet1);
    DBEdit27Enter();
    DBEdit27Exit();
    DBEdit30Exit();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet7), LeConfiguracao(QStringLiteral("controla_lucro_perda")).toInt() == 1);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), TabSheet3->property("visivel").toBool());
    AplicaTravasInstrucao(QStringLiteral("T"));
    AplicaRegraDataDesconto();

    const QString o = origem();
    const QString alterar = BuscaValor(QStringLiteral("KORVU_RH.FUNCIONARIO"), QStringLiteral("ALTERAR_TITULO"), QStringLiteral("USERNAME"),
                                       QString(), UsuarioBanco().trimmed())
                                .toString();
    const bool consulta = Lista->consulta || NO_Update;
    Perfil = R::PerfilEdicao(inserindo, consulta, o, R::PodeAlterarTitulo(alterar));
    AplicaPerfil(Perfil);
    // What the missing right locks says so, instead of a grey field without a word.
    DicaDeDireito(this, Perfil == R::pfBloqueado
                            ? QStringLiteral("Seu usuário não tem o direito de alterar títulos já gravados; peça o direito ao administrador.")
                            : QString());

    // A "Diversos" title of a collection species takes the species' bank: the bank stays locked.
    const QVariant especieCobranca = t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
    if (o == u"D" && !vazio(especieCobranca)) {
        const QString tipo = BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                        QString(), especieCobranca)
                                 .toString();
        const bool travaBanco = tipo == u"CO" && vazio(t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Value());
        if (travaBanco || !consulta) {
            DBEdit27->setEnabled(!travaBanco);
            HabilitaEdicaoControle(DBEdit27, !travaBanco);
            b_banco->setEnabled(!travaBanco);
        }
    }
    gerou_parcela = gerou_abatimento_integral = 0;
    // Whoever opens a stored title (the list's change, the settlement, the goods return) leaves
    // it unsplit: only a title being typed is divided.
    if (!inserindo)
        b_parcela->setEnabled(false);
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_C") {
        const bool integrado = !vazio(t.FieldByName(QStringLiteral("NUMERO_RECNO_DATAFLEX")).Value())
                               || (!vazio(t.FieldByName(QStringLiteral("DATA_INTEGRACAO")).Value()) && o == u"F");
        if (integrado && !consulta)
            travaEdit(DBEdit1, true);
    }
    if (posicaoOrigem() == 0) {
        const bool emitente = LeConfiguracao(QStringLiteral("UTILIZA_EMITENTE_TITULO")).toInt() != 0 && !consulta;
        travaEdit(DBEdit14, emitente);
        b_emitente->setEnabled(emitente);
    }
    const bool contaNoTitulo = LeConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit17, b_conta_corrente, DBText27, lbContaCorrente})
        w->setVisible(contaNoTitulo);
    // The account follows the bank: locked with it.
    travaEdit(DBEdit17, DBEdit27->isEnabled() && !DBEdit27->isReadOnly());
    b_conta_corrente->setEnabled(DBEdit27->isEnabled() && !DBEdit27->isReadOnly());
    const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const QVariant indice = t.FieldByName(QStringLiteral("CODIGO_INDICE")).Value();
    const bool estrangeira = !vazio(indice) && indice.toString() != nacional.toString();
    pnCotacaoDia->setVisible(estrangeira);
    DBTextMoeda1->setVisible(estrangeira);
    DBTextMoeda2->setVisible(estrangeira);
    if (b_indice->isEnabled()) {
        const bool comBaixa = TituloReceberGravacao::QuantidadeBaixas(chave) > 0;
        if (comBaixa || !consulta) {
            travaEdit(DBEdit13, !comBaixa);
            DBEdit13->setEnabled(!comBaixa);
            b_indice->setEnabled(!comBaixa);
        }
    }
    if (!inserindo && !vazio(BuscaValor(QStringLiteral("KORVU_FIN.ADIANTAMENTO_RESARCIMENTO"), QStringLiteral("ID_ADIANTAMENTO_FORNECEDOR"),
                                        QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), chave))) {
        travaEdit(DBEdit2, false);
        b_cliente->setEnabled(false);
    }
    old_banco = t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
    old_conta = t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    // Origins: a new title chooses "Diversos" or "Previsões"; the others come from their programs.
    const bool novoManual = inserindo && o != u"F";
    for (int i = 0; i < Origens.size(); ++i)
        Origens[i]->setEnabled(novoManual && i <= 1);
    AplicaTravasInstrucao(QStringLiteral("L"));
    if (t.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat() != 0) {
        DuvuviDBRadioGroup1->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, b_cliente, DBEdit11, b_Local, DBEdit30, b_empresa})
            w->setEnabled(false);
    }
    const bool emissao = TituloReceberGravacao::habilitarDataEmissao(t);
    travaEdit(DuvuviDBDateTimeEdit1, emissao);
    if (t.FieldByName(QStringLiteral("MANUAL")).AsInteger() == 1 && o == u"D"
        && t.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString() != u"P" && !inserindo) {
        // Sent for approval or decided: the approval's locked profile.
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit16, DBEdit2, DuvuviDBDateTimeEdit1, DuvuviDBDateTimeEdit2,
                                                         DuvuviDBDateTimeEdit3, DBEdit4})
            travaEdit(w, false);
        for (QWidget* w : std::initializer_list<QWidget*>{b_representante, b_cliente, b_indice, DBEdit13})
            w->setEnabled(false);
        const bool contabil = Q_Parametros->FieldByName(QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS")).AsInteger() == 0;
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit3, DBEdit15, b_empenho, b_objeto_custo})
            travaEdit(w, contabil);
        travaEdit(DBEdit27, true);
        AplicaClausulaEspecieCobranca();
    } else if (Lista->ConsultaParametrosCobranca) {
        ModoConsulta();
    }
    if (!ImpressaoBoletoPelaTelaTituloReceber) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit11, DBEdit30, DBEdit12, DBEdit1, DBEdit2, DBEdit14, DBEdit16, DBEdit3, DBEdit15,
                                                         DBEdit8, DBEdit27, DBEdit17, DBEdit13, DBEdit4, DBEdit5, DBEdit6}) {
            auto* e = qobject_cast<TDBEdit*>(w);
            if (w->isVisible() && w->isEnabled() && !(e && e->isReadOnly())) {
                w->setFocus();
                break;
            }
        }
    }
    AtualizaRotulos();
    Acoes->AplicaAprovacao();
    if (!Lista->consulta)
        Acoes->AplicaAutorizacaoFornecedor();
    // Showing a title writes nothing: a row the show put in edit without a change goes back.
    if (t.State() == dsEdit && !RegistroAlterado(&t))
        t.Cancel();
    AtualizaControlesDados(this);
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaPerfil(R::TPerfil perfil)
{
    const bool adiantamento = Lista && Lista->AdiantamentoFornecedorDetalhe;
    const R::TCampos c = R::CamposDoPerfil(perfil, adiantamento);
    if (!c.Alterado)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit16, DBEdit3, DBEdit15, DBEdit4, DBEdit6, DBEdit8})
        travaEdit(w, c.Identificacao);
    travaEdit(DBEdit13, c.Identificacao);
    DBEdit13->setEnabled(c.Identificacao);
    travaEdit(DBEdit2, c.Cliente);
    b_cliente->setEnabled(c.Cliente);
    for (QWidget* w : std::initializer_list<QWidget*>{DuvuviDBDateTimeEdit1, DuvuviDBDateTimeEdit2, DuvuviDBDateTimeEdit3})
        travaEdit(w, c.Datas);
    for (QToolButton* b : {b_Especie_Cobranca, b_representante, b_empenho, b_indice, b_objeto_custo})
        b->setEnabled(c.Botoes);
    travaEdit(DBEdit12, c.Especie);
    B_Especie->setEnabled(c.Especie);
    DBEdit27->setEnabled(true);
    travaEdit(DBEdit27, c.Banco);
    b_banco->setEnabled(c.Banco);
    const bool replicacao = LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    const bool empresa = perfil == R::pfAberto || replicacao;
    travaEdit(DBEdit30, empresa);
    b_empresa->setEnabled(empresa);
    if (perfil == R::pfAberto)
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit5, DBEdit7, DBEdit9})
            travaEdit(w, true);
    if (perfil == R::pfIntegrado)
        AplicaClausulaEspecieCobranca();
}

// Without a company charge species the daily interest and the charge species are not the clerk's
// to change; an invoice integrated from the legacy billing gives customer, agent, charge species
// and daily interest back.
void TF_Titulo_Receber_Novo_Detalhe::AplicaClausulaEspecieCobranca()
{
    if (Q_Parametros->FieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA")).AsInteger() != 0)
        return;
    const bool integrado = MainTable && origem() == u"F" && !vazio(MainTable->FieldByName(QStringLiteral("DATA_INTEGRACAO")).Value())
                           && !vazio(MainTable->FieldByName(QStringLiteral("NUMERO_RECNO_DATAFLEX")).Value());
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit6, DBEdit8})
        travaEdit(w, integrado);
    b_Especie_Cobranca->setEnabled(integrado);
    if (integrado) {
        travaEdit(DBEdit2, true);
        travaEdit(DBEdit16, true);
        b_cliente->setEnabled(true);
        b_representante->setEnabled(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::ModoConsulta()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            w->setEnabled(false);
            HabilitaEdicaoControle(w, false);
        } else if (qobject_cast<QToolButton*>(w) && w->parentWidget() != ToolBar1) {
            w->setEnabled(false);
        }
    }
    B_Sair->setEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::FormActivate()
{
    TF_DetailGrid2::FormActivate();
    if (Lista && Lista->ConsultaParametrosCobranca)
        ModoConsulta();
    if (MainTable && MainTable->Active())
        pnNotaEntrada->setVisible(!vazio(MainTable->FieldByName(QStringLiteral("NOTA_ENTRADA")).Value()));
}

void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick()
{
    TF_DetailGrid2::B_NovoClick();
    Label32->clear();
    b_parcela->setEnabled(true);
    mora = multa = 0;
    travaEdit(DBEdit30, true);
    b_empresa->setEnabled(true);
    if (Lista)
        Lista->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick()
{
    if (auto* e = qobject_cast<TDBEdit*>(QApplication::focusWidget()); e && isAncestorOf(e)) {
        e->UpdateRecord();
        if (e->OnExit)
            e->OnExit(e);
    }
    GravaObservacoes();
    if (titulo_devolucao) {
        // The goods-return flow owns the transaction: the row is stored in it and nothing is
        // committed here.
        MainTable->ApplyUpdates();
        MainTable->CommitUpdates();
        Close(mrOk);
        return;
    }
    TF_DetailGrid2::B_GravaClick();
    AplicaTravasInstrucao(QStringLiteral("T"));
    AplicaTravasInstrucao(QStringLiteral("L"));
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClick()
{
    if (titulo_devolucao) {
        QDialog::done(mrCancel);
        return;
    }
    TF_DetailGrid2::B_SairClick();
}

void TF_Titulo_Receber_Novo_Detalhe::FormClose(bool& CanClose)
{
    CanClose = true;
    if (!titulo_devolucao)
        TF_DetailGrid2::FormClose(CanClose);
    if (!CanClose || !Lista)
        return;
    if (gerou_abatimento_integral == 1)
        Lista->B_PesquisaClick();
    if (gerou_parcela == 1) {
        Lista->Q_Titulo_Receber->Close();
        Lista->Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(0);
        Lista->DBLookupComboBox1->setCurrentIndex(qMax(0, Lista->DBLookupComboBox1->findData(0)));
        Lista->CheckBox1->setChecked(true);
        Lista->CheckBox2->setChecked(false);
        Lista->CheckBox3->setChecked(false);
        Lista->ComboBox1->setCurrentIndex(0);
        Lista->ComboBox2->setCurrentIndex(0);
        Lista->Word_Search->clear();
        Lista->B_PesquisaClick();
    }
    Lista->id_adiantamento_fornecedor = 0;
}

// --- instruction-driven locks ---

bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucao(const QString& letra)
{
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return false;
    auto q = TQuery::Consulta(QStringLiteral("/*PRG# 4050*/ SELECT COUNT(*) QTDE FROM KORVU_FIN.INSTRUCAO_TITULO IT"
                                                   " JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO"
                                                   " WHERE UPPER(IC.CAMPO_MODIFICACAO) = :LETRA AND IT.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    q->ParamByName(QStringLiteral("LETRA")).SetAsString(letra.toUpper());
    q->ParamByName(QStringLiteral("CHAVE")).Value = MainTable->FieldByName(QStringLiteral("CHAVE")).Value();
    q->Open();
    return q->FieldByName(QStringLiteral("QTDE")).AsInteger() > 0;
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaTravasInstrucao(const QString& letra)
{
    const bool livre = !PossuiInstrucao(letra);
    const auto aplica = [livre](QWidget* w) {
        w->setEnabled(livre);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setReadOnly(!livre);
            e->setStyleSheet(livre ? QStringLiteral("background: white;") : QStringLiteral("background: #f0f0f0; color: #606060;"));
        }
    };
    if (letra.toUpper() == u"T") {
        aplica(DBEdit7);
        aplica(DBDateEdit4);
        if (livre)
            AplicaRegraDataDesconto();  // the date follows the discount
    } else if (letra.toUpper() == u"L") {
        aplica(DBEdit11);
        aplica(b_Local);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaRegraDataDesconto()
{
    if (!MainTable || !MainTable->Active())
        return;
    const double desconto = MainTable->FieldByName(QStringLiteral("DESCONTO")).AsFloat();
    if (DBEdit7->isEnabled() && desconto == 0 && !MainTable->FieldByName(QStringLiteral("DATA_DESCONTO")).IsNull())
        defineCampo("DATA_DESCONTO", QVariant());
    if (!(desconto != 0 && DBEdit7->isEnabled()))
        HabilitaEdicaoControle(DBDateEdit4, false);
}

// --- field handlers ---

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    defineCampo("RAZAO_SOCIAL_EMPRESA_ORIGEM", BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                                          QStringLiteral("CODIGO_EMPRESA"), QString(),
                                                          MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).Value()));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant empresa = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    defineCampo("RAZAO_SOCIAL_EMPRESA",
                BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    Q_Parametro->Close();
    Q_Parametro->ParamByName(QStringLiteral("codigo_empresa")).Value = empresa;
    Q_Parametro->Open();
    if (!Q_Parametro->IsEmpty() && Q_Parametro->FieldByName(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO")).AsInteger() == 1)
        for (QWidget* w : std::initializer_list<QWidget*>{LabelObjetoCusto, DBEdit15, b_objeto_custo, DBText15})
            w->show();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    defineCampo("DESCRICAO_ESPECIE_TITULO", BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                                                       QStringLiteral("CODIGO_ESPECIE"), QString(),
                                                       MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString()));
}

namespace {

// The entity of a customer row (0 when none).
double entidadeCliente(const QVariant& cliente)
{
    return BuscaValor(QStringLiteral("KORVU_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente).toDouble();
}

void recusaInativo(const QString& quem, QWidget* campo)
{
    MessageDlg(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ").arg(quem), mtError, mbOK);
    voltaFocoReceber(campo);
    Abort();
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit()
{
    if (!editando())
        return;
    const QVariant cliente = MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value();
    defineCampo("RAZAO_SOCIAL_CLIENTE",
                BuscaValor(QStringLiteral("KORVU_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente));
    Label32->setText(BuscaValor(QStringLiteral("KORVU_FIN.CLIENTE"), QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente).toString());
    const double entidade = entidadeCliente(cliente);
    if (entidade != 0 && !EntidadeAtiva(entidade))
        recusaInativo(QStringLiteral("Cliente"), DBEdit2);
    if (!vazio(cliente) && MainTable->FieldByName(QStringLiteral("CODIGO_CEDENTE")).AsFloat() == 0) {
        defineCampo("CODIGO_CEDENTE", cliente);
        edtCedente->DataToText();
        edtCedenteExit();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit()
{
    if (!editando())
        return;
    const QVariant cedente = MainTable->FieldByName(QStringLiteral("CODIGO_CEDENTE")).Value();
    defineCampo("RAZAO_SOCIAL_CEDENTE",
                BuscaValor(QStringLiteral("KORVU_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_CLIENTE"), QString(), cedente));
    const double entidade = entidadeCliente(cedente);
    if (entidade != 0 && !EntidadeAtiva(entidade))
        recusaInativo(QStringLiteral("Cedente"), edtCedente);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant emitente = MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE_EMITENTE")).Value();
    const QVariant nome =
        BuscaValor(QStringLiteral("KORVU_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_CLIENTE"), QString(), emitente);
    defineCampo("EMITENTE", nome);
    const double entidade = entidadeCliente(emitente);
    if (!vazio(nome) && entidade != 0 && !EntidadeAtiva(entidade))
        recusaInativo(QStringLiteral("Emitente"), DBEdit14);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant agente = MainTable->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value();
    const QVariant nome = BuscaValor(QStringLiteral("KORVU_FIN.REPRESENTANTE"), QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_REPRESENTANTE"), QString(), agente);
    defineCampo("RAZAO_SOCIAL_REPRESENTANTE", nome);
    const double entidade = BuscaValor(QStringLiteral("KORVU_FIN.REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"),
                                       QStringLiteral("CODIGO_REPRESENTANTE"), QString(), agente)
                                .toDouble();
    if (!vazio(nome) && entidade != 0 && !EntidadeAtiva(entidade))
        recusaInativo(QStringLiteral("Agente"), DBEdit16);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant empenho = MainTable->FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value();
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT DESCRICAO, NVL(ATIVO, 1) ATIVO, NVL(TIPO_EMPENHO_FINANCEIRO, 1) FINANCEIRO"
                                                   " FROM KORVU_GER.EMPENHO WHERE CODIGO_EMPENHO = :CODIGO_EMPENHO"));
    q->ParamByName(QStringLiteral("CODIGO_EMPENHO")).Value = empenho;
    q->Open();
    defineCampo("DESCRICAO_EMPENHO", q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO")).Value());
    if (q->IsEmpty() || carregando_)
        return;
    const bool unificado = plano_contas_unificado != 0;
    if (unificado) {
        verifica_conta_contabil(empenho);
        if (!Q_ContaContabil->IsEmpty()) {
            auto filhos = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT KORVU_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(:CONTA) N FROM DUAL"));
            filhos->ParamByName(QStringLiteral("CONTA")).Value = Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).Value();
            filhos->Open();
            if (filhos->FieldByName(QStringLiteral("N")).AsInteger() != 0) {
                MessageDlg(QStringLiteral("Não pode haver lançamentos para conta %1 porque ela não é do Ultimo Nível").arg(empenho.toString()),
                           mtWarning, mbOK);
                voltaFocoReceber(DBEdit3);
                Abort();
            }
        }
    }
    if (q->FieldByName(QStringLiteral("ATIVO")).AsInteger() == 0) {
        MessageDlg(unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"), mtWarning, mbOK);
        voltaFocoReceber(DBEdit3);
        Abort();
    }
    if (q->FieldByName(QStringLiteral("FINANCEIRO")).AsInteger() == 0) {
        MessageDlg(unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!") : QStringLiteral("Empenho não ativado para Financeiro!!"),
                   mtWarning, mbOK);
        voltaFocoReceber(DBEdit3);
        Abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT DESCRICAO, NVL(ATIVO, 1) ATIVO FROM KORVU_GER.OBJETO_CUSTO"
                                                   " WHERE CODIGO_OBJETO_CUSTO = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO")).Value = MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value();
    q->Open();
    defineCampo("DESCRICAO_OBJETO_CUSTO", q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO")).Value());
    if (!q->IsEmpty() && !carregando_ && q->FieldByName(QStringLiteral("ATIVO")).AsInteger() == 0) {
        MessageDlg(QStringLiteral("Objeto de Custo Desativado!!"), mtWarning, mbOK);
        voltaFocoReceber(DBEdit15);
        Abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit()
{
    if (!editando())
        return;
    TQuery& t = *MainTable;
    const QVariant especie = t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
    defineCampo("DESCRICAO_ESPECIE_COBRANCA", vazio(especie) ? QVariant(QStringLiteral("< Todos >"))
                                                             : BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                                                          QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), especie));
    if (origem() != u"D") {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit27, DBEdit6, DBEdit5})
            travaEdit(w, true);
        DBEdit27->setEnabled(true);
        b_banco->setEnabled(true);
    } else {
        auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT TIPO, CODIGO_BANCO, NVL(PERCENTUAL_MORA_DIARIA, 0) PERCENTUAL_MORA_DIARIA,"
                                                       " NVL(MULTA, 0) MULTA FROM KORVU_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID"));
        q->ParamByName(QStringLiteral("ID")).Value = especie;
        q->Open();
        // The account goes with the species: a collection species brings its bank's.
        defineCampo("SEQUENCIAL_CONTA_CORRENTE", QVariant());
        defineCampo("NUMERO_CONTA", QVariant());
        defineCampo("NOME_CONTA_CORRENTE", QVariant());
        DBEdit17->DataToText();
        PesquisarConta = false;
        if (q->FieldByName(QStringLiteral("TIPO")).AsString() != u"CO") {
            DBEdit27->setEnabled(true);
            travaEdit(DBEdit27, true);
            b_banco->setEnabled(true);
            mora = multa = 0;
            travaEdit(DBEdit6, true);
            travaEdit(DBEdit5, true);
        } else {
            defineCampo("CODIGO_BANCO", q->FieldByName(QStringLiteral("CODIGO_BANCO")).Value());
            DBEdit27->DataToText();
            // The account was cleared above: the bank's own account comes back even when the
            // bank stays the same (leaving the species edit a second time keeps an account).
            OldCodBanco = -1;
            DBEdit27Exit();
            DBEdit27Enter();
            DBEdit27->setEnabled(false);
            HabilitaEdicaoControle(DBEdit27, false);
            b_banco->setEnabled(false);
            mora = q->FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).AsFloat();
            multa = q->FieldByName(QStringLiteral("MULTA")).AsFloat();
        }
    }
    // The account follows the bank's lock.
    DBEdit17->setEnabled(DBEdit27->isEnabled());
    travaEdit(DBEdit17, DBEdit27->isEnabled() && !DBEdit27->isReadOnly());
    b_conta_corrente->setEnabled(DBEdit27->isEnabled() && !DBEdit27->isReadOnly());
    PageControl1Change();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter()
{
    OldCodBanco = MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat() : 0;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    TQuery& t = *MainTable;
    NewCodBanco = t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
    if (!editando() || NewCodBanco == 0)
        return;
    defineCampo("NOME_BANCO",
                BuscaValor(QStringLiteral("KORVU_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), QString(), NewCodBanco));
    if (LeConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() != 1 || NewCodBanco == OldCodBanco)
        return;
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4050*/ SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM KORVU_FIN.BANCO B"
        "  JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE B.CODIGO_BANCO = :CODIGO_BANCO"
        "   AND (:LOCAL = 0 OR C.CODIGO_EMPRESA = :CODIGO_EMPRESA"
        "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))"));
    q->ParamByName(QStringLiteral("CODIGO_BANCO")).SetAsFloat(NewCodBanco);
    q->ParamByName(QStringLiteral("LOCAL")).SetAsInteger(nUtilizaEmpresaLocal == 1 ? 1 : 0);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = t.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    q->Open();
    if (!q->IsEmpty() && !vazio(q->FieldByName(QStringLiteral("NUMERO_CONTA")).Value())) {
        defineCampo("SEQUENCIAL_CONTA_CORRENTE", q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
        defineCampo("NUMERO_CONTA", q->FieldByName(QStringLiteral("NUMERO_CONTA")).Value());
        defineCampo("NOME_CONTA_CORRENTE", q->FieldByName(QStringLiteral("NOME")).Value());
        DBEdit17->DataToText();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change()
{
    if (editando() || (MainTable && MainTable->State() == dsBrowse))
        PesquisarConta = true;
}

namespace {

// The bank's accounts with a number, of the company or the companies it is a branch of when
// accounts are kept per company.
std::unique_ptr<TQuery> contasDoNumero(const QVariant& banco, const QString& numero, bool porEmpresa, const QVariant& empresa)
{
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4050*/ SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.NOME FROM KORVU_FIN.CONTA_CORRENTE C"
        "  JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
        " WHERE A.CODIGO_BANCO = :CODIGO_BANCO AND C.NUMERO_CONTA = :NUMERO_CONTA"
        "   AND (:LOCAL = 0 OR C.CODIGO_EMPRESA = :CODIGO_EMPRESA"
        "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))"
        " ORDER BY C.SEQUENCIAL_CONTA_CORRENTE"));
    q->ParamByName(QStringLiteral("CODIGO_BANCO")).Value = banco;
    q->ParamByName(QStringLiteral("NUMERO_CONTA")).SetAsString(numero);
    q->ParamByName(QStringLiteral("LOCAL")).SetAsInteger(porEmpresa ? 1 : 0);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = empresa;
    q->Open();
    return q;
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit()
{
    if (!PesquisarConta || !MainTable || !MainTable->Active())
        return;
    PesquisarConta = false;
    TQuery& t = *MainTable;
    const auto limpa = [this](bool numero) {
        defineCampo("SEQUENCIAL_CONTA_CORRENTE", QVariant());
        defineCampo("NOME_CONTA_CORRENTE", QVariant());
        if (numero)
            defineCampo("NUMERO_CONTA", QVariant());
        DBEdit17->DataToText();
    };
    // A bank locked by a collection species keeps the bank's account: nothing typed replaces it.
    if (!DBEdit27->isEnabled()) {
        DBEdit17->DataToText();
        return;
    }
    const QString numero = t.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString().trimmed();
    if (numero.isEmpty()) {
        limpa(false);
        return;
    }
    try {
        auto q = contasDoNumero(t.FieldByName(QStringLiteral("CODIGO_BANCO")).Value(), numero, nUtilizaEmpresaLocal == 1,
                                t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).Value());
        if (q->RecordCount() < 2) {
            defineCampo("SEQUENCIAL_CONTA_CORRENTE", q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
            defineCampo("NOME_CONTA_CORRENTE", q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("NOME")).Value());
            return;
        }
        MessageDlg(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!"),
                   mtWarning, mbOK);
        if (!pesquisaConta())
            limpa(true);
    } catch (const EAbort&) {
        throw;
    } catch (...) {
        limpa(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::b_conta_correnteClick() { pesquisaConta(); }

bool TF_Titulo_Receber_Novo_Detalhe::pesquisaConta()
{
    if (!MainTable || !MainTable->Active())
        return false;
    TQuery& t = *MainTable;
    TF_PesquisaGlobal2* dialogo = F_PesquisaGlobal2;
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    if (!dialogo) {
        proprio = std::make_unique<TF_PesquisaGlobal2>(this);
        dialogo = proprio.get();
    }
    // The bank and the company go in as the numbers they are, never as typed text.
    const QString banco = QString::number(t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsLargeInt());
    QString sql = QStringLiteral(
                      "/*PRG #4050*/ SELECT A.CODIGO_AGENCIA \"Agência\", C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", C.CODIGO_EMPRESA \"Empresa\","
                      " C.SEQUENCIAL_CONTA_CORRENTE \"Chave\" FROM KORVU_FIN.CONTA_CORRENTE C"
                      " JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA WHERE A.CODIGO_BANCO = %1")
                      .arg(banco);
    // Accounts kept per company: those of the title's originating company and of the companies it
    // is a branch of, as the typed number is resolved.
    if (nUtilizaEmpresaLocal == 1)
        sql += QStringLiteral(" AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVU_FIS.FILIAL F"
                              " WHERE F.CODIGO_EMPRESA_FILIAL = %1))")
                   .arg(QString::number(t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsLargeInt()));
    const QVariant escolhido = dialogo->Open(sql, 5, 2, 1, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return false;
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT NUMERO_CONTA, NOME FROM KORVU_FIN.CONTA_CORRENTE"
                                                   " WHERE SEQUENCIAL_CONTA_CORRENTE = :CHAVE"));
    q->ParamByName(QStringLiteral("CHAVE")).Value = escolhido;
    q->Open();
    defineCampo("SEQUENCIAL_CONTA_CORRENTE", escolhido);
    defineCampo("NUMERO_CONTA", q->FieldByName(QStringLiteral("NUMERO_CONTA")).Value());
    defineCampo("NOME_CONTA_CORRENTE", q->FieldByName(QStringLiteral("NOME")).Value());
    DBEdit17->DataToText();
    PesquisarConta = false;
    AtualizaRotulos();
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    TQuery& t = *MainTable;
    const QVariant indice = t.FieldByName(QStringLiteral("CODIGO_INDICE")).Value();
    const QString nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString();
    const bool estrangeira = !vazio(indice) && indice.toString() != nacional;
    DBTextMoeda1->setVisible(estrangeira);
    DBTextMoeda2->setVisible(estrangeira);
    if (editando()) {
        defineCampo("DESCRICAO_INDICE",
                    BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"), QString(), indice));
        if (estrangeira) {
            auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - R$ ' ||"
                                                           " TO_CHAR(KORVU_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 'FM9999D00000') COTACAO FROM DUAL"));
            q->ParamByName(QStringLiteral("INDICE")).Value = indice;
            q->Open();
            defineCampo("COTACAO_DIA", q->FieldByName(QStringLiteral("COTACAO")).Value());
        }
        pnCotacaoDia->setVisible(estrangeira);
    }
    const QString formato = t.FieldByName(QStringLiteral("VALOR")).DisplayFormat;
    for (const char* campo : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
        if (TField* f = t.FindField(QString::fromLatin1(campo)))
            f->DisplayFormat = formato;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    TQuery& t = *MainTable;
    const double valor = t.FieldByName(QStringLiteral("VALOR")).AsFloat();
    if (t.State() == dsInsert) {
        auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT KORVU_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)) TAXA,"
                                                       " KORVU_FIN.VALOR_INDICE(:INDICE, TRUNC(:HOJE)) CAMBIO FROM DUAL"));
        q->ParamByName(QStringLiteral("INDICE")).Value = t.FieldByName(QStringLiteral("CODIGO_INDICE")).Value();
        q->ParamByName(QStringLiteral("HOJE")).Value = t.FieldByName(QStringLiteral("DATA_EMISSAO")).Value();
        q->Open();
        const double taxa = q->FieldByName(QStringLiteral("TAXA")).AsFloat();
        // The index of the title's currency comes from the configuration, not a fixed code.
        const QString nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString();
        if (t.FieldByName(QStringLiteral("CODIGO_INDICE")).AsString() != nacional) {
            defineCampo("VALOR_ABERTO", valor * taxa);
            defineCampo("VALOR_TOTAL_CONVERTIDO", valor);
        }
        defineCampo("VALOR_CONVERTIDO", valor * taxa);
        defineCampo("VALOR_ATUALIZADO", valor * taxa);
        defineCampo("VALOR_CAMBIO", q->FieldByName(QStringLiteral("CAMBIO")).Value());
        defineCampo("COTACAO_HOJE", q->FieldByName(QStringLiteral("TAXA")).Value());
    }
    if (origem() == u"D" && editando()) {
        const QVariant calculoMora = LeConfiguracao(QStringLiteral("CALCULO_MORA"));
        const QVariant calculoMulta = LeConfiguracao(QStringLiteral("CALCULO_MULTA"));
        const R::TMoraMulta m = R::MoraMulta(valor, mora, multa, calculoMora.toString(), calculoMulta.toString());
        if (m.DefineMora)
            defineCampo("MORA_DIARIA", m.MoraDiaria);
        travaEdit(DBEdit6, !m.DefineMora);
        if (m.DefineMulta)
            defineCampo("MULTA", m.Multa);
        travaEdit(DBEdit5, !m.DefineMulta);
        DBEdit5->DataToText();
        DBEdit6->DataToText();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit()
{
    if (editando() && MainTable->FieldByName(QStringLiteral("DESCONTO")).IsNull())
        defineCampo("DESCONTO", 0);
    AplicaRegraDataDesconto();
    DBDateEdit4->DataToText();
}

void TF_Titulo_Receber_Novo_Detalhe::DuvuviDBDateTimeEdit2Exit()
{
    if (!MainTable || !(MainTable->State() == dsInsert || gerou_parcela == 1))
        return;
    defineCampo("DATA_VENCIMENTO", MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).Value());
    DuvuviDBDateTimeEdit3->DataToText();
    DuvuviDBDateTimeEdit3->setEnabled(false);
    if (DBEdit13->isEnabled() && !DBEdit13->isReadOnly())
        voltaFocoReceber(DBEdit13);
}

void TF_Titulo_Receber_Novo_Detalhe::DuvuviDBRadioGroup1Change()
{
    const int p = posicaoOrigem();
    const bool emitente = LeConfiguracao(QStringLiteral("UTILIZA_EMITENTE_TITULO")).toInt() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, b_cliente, DBEdit3, b_empenho})
        travaEdit(w, true);
    DBEdit27->setEnabled(true);
    travaEdit(DBEdit27, true);
    b_banco->show();
    if (p == 2) {
        travaEdit(DBEdit14, true);
        b_emitente->setEnabled(true);
        Label26->show();
        DBText26->show();
    } else {
        if (p == 1) {
            defineCampo("CODIGO_CLIENTE", QVariant());
            DBEdit2->DataToText();
            travaEdit(DBEdit14, true);
            b_emitente->setEnabled(true);
        } else {
            travaEdit(DBEdit14, emitente);
            b_emitente->setEnabled(emitente);
        }
        Label26->hide();
        DBText26->hide();
    }
    DBEdit17->setEnabled(DBEdit27->isEnabled());
    travaEdit(DBEdit17, !DBEdit27->isReadOnly());
    b_conta_corrente->setEnabled(DBEdit17->isEnabled());
}

// --- operations the save rules call ---

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const QVariant& empenho)
{
    if (!MainTable || !MainTable->Active())
        return;
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPENHO")).Value = empenho;
    Q_ContaContabil->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    Q_ContaContabil->Open();
    const int centro = Q_ContaContabil->FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).AsInteger();
    const int objetos = Q_ContaContabil->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).AsInteger();
    if (centro == 1 && objetos == 1) {
        if (editando()) {
            defineCampo("CODIGO_OBJETO_CUSTO", Q_ContaContabil->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Value());
            defineCampo("DESCRICAO_OBJETO_CUSTO", Q_ContaContabil->FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).Value());
            DBEdit15->DataToText();
        }
        travaEdit(DBEdit15, false);
        b_objeto_custo->setEnabled(false);
        return;
    }
    if (centro != 0) {
        travaEdit(DBEdit15, true);
        b_objeto_custo->setEnabled(true);
        return;
    }
    if (editando()) {
        defineCampo("CODIGO_OBJETO_CUSTO", QVariant());
        defineCampo("DESCRICAO_OBJETO_CUSTO", QVariant());
        DBEdit15->DataToText();
    }
    travaEdit(DBEdit15, false);
    b_objeto_custo->setEnabled(false);
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente()
{
    TQuery& t = *MainTable;
    new_banco = t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
    new_conta = t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    const auto fim = [&] {
        old_banco = t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
        old_conta = t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    };
    if (!t.FieldByName(QStringLiteral("DATA_BAIXA")).IsNull()) {
        fim();
        return;
    }
    const auto recusa = [&](const QString& texto) {
        PesquisarConta = true;
        MessageDlg(texto, mtError, mbOK);
        edita();
        t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Clear();
        t.FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")).Clear();
        voltaFocoReceber(DBEdit17);
        Abort();
    };
    const QString numero = t.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString().trimmed();
    const bool mudou = old_conta != new_conta || old_banco != new_banco;
    if (!numero.isEmpty() && mudou) {
        auto c = TQuery::Consulta(QStringLiteral(
            "/*PRG #4049*/ SELECT C.NOME, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, C.CODIGO_EMPRESA, C.SEQ_CONTA_CORRESPONDENTE,"
            " A.CODIGO_BANCO, NVL(B.BANCO_CORRESPONDENTE, 0) CORRESPONDENTE, CR.NUMERO_CONTA NRO_CORRESPONDENTE, CR.NOME NOME_CORRESPONDENTE,"
            " AR.CODIGO_BANCO BANCO_CORRESPONDENTE, B.NOME NOME_BANCO, BR.NOME NOME_BANCO_CORRESPONDENTE"
            "  FROM KORVU_FIN.CONTA_CORRENTE C"
            "  JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
            "  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
            "  LEFT JOIN KORVU_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE"
            "  LEFT JOIN KORVU_FIN.AGENCIA AR ON AR.SEQUENCIAL_AGENCIA = CR.SEQUENCIAL_AGENCIA"
            "  LEFT JOIN KORVU_FIN.BANCO BR ON BR.CODIGO_BANCO = AR.CODIGO_BANCO"
            " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND A.CODIGO_BANCO = :BANCO"));
        c->ParamByName(QStringLiteral("CONTA")).SetAsFloat(new_conta);
        c->ParamByName(QStringLiteral("BANCO")).SetAsFloat(new_banco);
        c->Open();
        if (c->IsEmpty())
            recusa(QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"));
        if (nUtilizaEmpresaLocal == 1
            && c->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat() != t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).AsFloat())
            recusa(QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"));
        edita();
        t.FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")).SetValue(c->FieldByName(QStringLiteral("NOME")).Value());
        const double correspondente = c->FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).AsFloat();
        if (c->FieldByName(QStringLiteral("CORRESPONDENTE")).AsInteger() != 1 || correspondente == 0) {
            t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(c->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
            t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).Clear();
            t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Clear();
        } else {
            // The title moves to the correspondent; the account chosen becomes the correspondent data.
            t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsFloat(correspondente);
            t.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(c->FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Value());
            t.FieldByName(QStringLiteral("NUMERO_CONTA")).SetValue(c->FieldByName(QStringLiteral("NRO_CORRESPONDENTE")).Value());
            t.FieldByName(QStringLiteral("NOME_CONTA_CORRENTE")).SetValue(c->FieldByName(QStringLiteral("NOME_CORRESPONDENTE")).Value());
            t.FieldByName(QStringLiteral("NOME_BANCO")).SetValue(c->FieldByName(QStringLiteral("NOME_BANCO_CORRESPONDENTE")).Value());
            t.FieldByName(QStringLiteral("NOME_BANCO_CORRESPONDENTE")).SetValue(c->FieldByName(QStringLiteral("NOME_BANCO")).Value());
            t.FieldByName(QStringLiteral("NOME_CONTA_CORRES")).SetValue(c->FieldByName(QStringLiteral("NOME")).Value());
            t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).SetValue(c->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Value());
            t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).SetAsFloat(new_banco);
            t.FieldByName(QStringLiteral("NUMERO_CONTA_CORRES")).SetValue(c->FieldByName(QStringLiteral("NUMERO_CONTA")).Value());
            Panel8->show();
        }
    } else if (numero.isEmpty() && old_conta != new_conta && !vazio(t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Value())) {
        const QString ativa = BuscaValor(QStringLiteral("KORVU_FIN.CONTA_CORRENTE"), QStringLiteral("ATIVA"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                         QString(), new_conta)
                                  .toString();
        if (ativa == u"S") {
            PesquisarConta = true;
            edita();
            t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Clear();
            MessageDlg(QStringLiteral("Número da conta inválido! Verifique!"), mtWarning, mbOK);
            voltaFocoReceber(DBEdit17);
            Abort();
        }
    }
    if (numero.isEmpty()) {
        for (const char* campo : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE", "NOME_CONTA_CORRES",
                                  "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"})
            if (!t.FieldByName(QString::fromLatin1(campo)).IsNull()) {
                edita();
                t.FieldByName(QString::fromLatin1(campo)).Clear();
            }
    }
    fim();
}

bool TF_Titulo_Receber_Novo_Detalhe::BuscarDadosConta(double conta)
{
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT C.NOME, A.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA"
                                                   "  FROM KORVU_FIN.CONTA_CORRENTE C"
                                                   "  JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
                                                   "  JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
                                                   " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    q->ParamByName(QStringLiteral("CONTA")).SetAsFloat(conta);
    q->Open();
    if (q->IsEmpty())
        return false;
    defineCampo("NOME_CONTA_CORRENTE", q->FieldByName(QStringLiteral("NOME")).Value());
    return true;
}

// --- the refresh of the list row ---

void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() { AtualizarRegistroTituloReceber(false); }

void AtualizarRegistroTituloReceber(bool)
{
    TF_Titulo_Receber_Novo_Detalhe* f = F_Titulo_Receber_Novo_Detalhe;
    if (!f || !f->Lista)
        return;
    TF_Titulo_Receber_Novo& lista = *f->Lista;
    TQuery& t = *lista.Q_Titulo_Receber;
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4050*/ SELECT T.*, B.NOME NOME_BANCO, C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE, BC.NOME NOME_BANCO_CORRESPONDENTE,"
        " CC.NUMERO_CONTA NUMERO_CONTA_CORRES, CC.NOME NOME_CONTA_CORRES, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,"
        " KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ATUALIZADO"
        "  FROM KORVU_FIN.TITULO_RECEBER T"
        "  LEFT JOIN KORVU_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
        "  LEFT JOIN KORVU_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
        "  LEFT JOIN KORVU_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE"
        "  LEFT JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE"
        "  LEFT JOIN KORVU_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    q->ParamByName(QStringLiteral("CHAVE")).Value = t.FieldByName(QStringLiteral("CHAVE")).Value();
    q->Open();
    if (!q->IsEmpty()) {
        // The title's row of key list 43 marks the refresh; the row takes the database's values
        // and is marked as stored. Nothing is written to the title (an update without a key
        // condition is refused by the data layer, so no statement stands in for it).
        LimpaClausulaIn(43);
        InsereClausulaIn(43, 1);
        if (t.State() == dsBrowse)
            t.Edit();
        for (int i = 0; i < q->FieldCount(); ++i) {
            const TField* origem = q->Fields(i);
            if (TField* destino = t.FindField(origem->FieldName); destino && destino->FieldKind == fkData)
                destino->SetValue(origem->Value());
        }
        const bool selecao = lista.vSelecao;
        lista.vSelecao = true;  // a refresh is no save: the rules stay out
        try {
            t.Post();
        } catch (...) {
            lista.vSelecao = selecao;
            throw;
        }
        lista.vSelecao = selecao;
        t.CommitUpdates();
    }
}
