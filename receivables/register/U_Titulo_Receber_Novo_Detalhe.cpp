/*
 * Builds and drives the form that shows and edits one receivable title, which is the current row
 * of the list's query Q_Titulo_Receber. The constructor creates the header, tabs and queries and
 * then binds the edits; after that, FormShow reads parameters, opens the tab queries and decides
 * which fields are locked. Typed codes go to the row, the exit handlers fill in the matching
 * names, and AtualizaRotulos copies the row back to the labels. The flag carregando_ keeps a show
 * from changing a stored row. The instruction, approval and consultation locks are laid over the
 * edit profile, so their order counts.
 */
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"

#include "receivables/register/AbaDocumentoReceber.h"
#include "receivables/register/AbaInstrucoesReceber.h"
#include "receivables/register/AbasBoletoReceber.h"
#include "receivables/register/AbasHistoricoReceber.h"
#include "receivables/register/AbasNotasReceber.h"
#include "receivables/register/ResumoRecebimentoReceber.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "framework/C_DetailGridComum.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/ControlesDados.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/LimiteTexto.h"
#include "framework/MemoLimitado.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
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
#include "shared/Rotinas.h"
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

// Holds the form constructed last, since the constructor assigns it. Being a QPointer it turns
// null when that form is destroyed, which is what lets AtualizarRegistroTituloReceber test it
// before use.
QPointer<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;

namespace {

namespace R = TituloReceberDetalhe;

// One radio option of the origin group. The constructor reads legenda as UTF-8 because captions
// carry accents, while codigo is the letter kept in the title's ORIGEM column.
struct TOrigemReceber {
    const char* legenda;
    const char* codigo;
};

// The positions in this list are a contract. DuvuviDBRadioGroup1Change tests 1 for "P" and 2 for
// "F", and FormShow tests 0 for "D" and enables positions 0 and 1 on a new title. An option may be
// added behind these, as "Mensalidades" is: with it "O" moves from position 5 to 6, which harms
// nothing because the row stores the letter and not the position.
QList<TOrigemReceber> origensReceber(bool academico)
{
    QList<TOrigemReceber> o = {{"Diversos", "D"}, {"Previsões", "P"}, {"Faturamento", "F"}, {"Contrato", "T"}, {"Adiantamento", "A"}};
    if (academico)
        o.append(TOrigemReceber{"Mensalidades", "M"});
    o.append(TOrigemReceber{"Conversão", "O"});
    return o;
}
}  // namespace

// The steps depend on each other: the header and tab objects come first, then ligaCampos binds
// their edits, CriaAbas fills the remaining pages, and the actions object and the storing rules
// are attached last. A null lista is allowed here: the edits then stay unbound, MainTable is null
// and no storing rules are installed.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo* lista)
    : TF_DetailGrid2(lista), Lista(lista)
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes do Título a Receber"));
    ToolBar1->addSeparator();
    b_parcela = CriaBotao(ToolBar1, QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"), QStringLiteral("Gera as parcelas do título novo, antes da primeira gravação (um título já gravado não é dividido)"));
    B_EnviarAprovacao = CriaBotao(ToolBar1, QStringLiteral("B_EnviarAprovacao"), QStringLiteral("Enviar Aprovação"),
                                  QStringLiteral("Enviar para Aprovação"));

    // Header.
    Panel2 = painelReceber(Panel_Client, "Panel2");
    auto* g = new QGridLayout(Panel2);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(3);
    int linha = 0;
    // Lays out one header row: caption in column 0, edit in 1, search button in 2 and looked-up
    // name in 3. The caption is the edit's buddy, so the letter after the & moves the focus there
    // with Alt. It advances linha, which is captured by reference, so calls must stand in display
    // order.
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
    // Takes the member pointers by reference because linhaBuscaReceber fills them in. Only after
    // that call do edit, botao and nome point to controls that codigo can place.
    const auto linhaBusca = [&](const QString& rotulo, TDBEdit*& edit, const char* nomeEdit, QToolButton*& botao, const char* nomeBotao,
                                QLabel*& nome, const char* nomeTexto) {
        linhaBuscaReceber(Panel2, edit, nomeEdit, 70, botao, nomeBotao, nome, nomeTexto);
        codigo(rotulo, edit, botao, nome);
    };
    linhaBusca(QStringLiteral("&Local"), DBEdit11, "DBEdit11", b_Local, "b_Local", DBText11, "DBText11");
    linhaBusca(QStringLiteral("&Empresa"), DBEdit30, "DBEdit30", b_empresa, "b_empresa", DBText30, "DBText30");
    linhaBusca(QStringLiteral("E&spécie"), DBEdit12, "DBEdit12", B_Especie, "B_Especie", DBText12, "DBText12");
    DBEdit1 = editDetalheReceber(Panel2, "DBEdit1", 160);
    DBEdit1->setMaxLength(30);
    codigo(QStringLiteral("&Número"), DBEdit1, nullptr, nullptr);
    linhaBusca(QStringLiteral("&Cliente"), DBEdit2, "DBEdit2", b_cliente, "b_cliente", DBText2, "DBText2");
    Label32 = textoDetalheReceber(Panel2, "Label32", 140);
    lblDocumentoCliente = new QLabel(QStringLiteral("CNPJ/CPF"), Panel2);
    g->addWidget(lblDocumentoCliente, linha, 0);
    g->addWidget(Label32, linha++, 1, 1, 3);
    linhaBusca(QStringLiteral("Ceden&te"), edtCedente, "edtCedente", btnCedente, "btnCedente", DBTextCedente, "DBTextCedente");
    linhaBusca(QStringLiteral("E&mitente"), DBEdit14, "DBEdit14", b_emitente, "b_emitente", DBText14, "DBText14");
    linhaBusca(QStringLiteral("&Agente"), DBEdit16, "DBEdit16", b_representante, "b_representante", DBText16, "DBText16");
    g->setColumnStretch(3, 1);

    auto* direita = new QVBoxLayout;
    DuvuviDBRadioGroup1 = new QGroupBox(QStringLiteral("Origem"), Panel2);
    DuvuviDBRadioGroup1->setObjectName(QStringLiteral("DuvuviDBRadioGroup1"));
    auto* lo = new QGridLayout(DuvuviDBRadioGroup1);
    grupoOrigem_ = new QButtonGroup(this);
    // Read once, when the form is built, and it decides the number of radio buttons. A change of
    // the setting shows up only in a form constructed afterwards.
    utilizaAcademico_ = LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    const QList<TOrigemReceber> origens = origensReceber(utilizaAcademico_);
    for (int i = 0; i < origens.size(); ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(origens[i].legenda), DuvuviDBRadioGroup1);
        r->setObjectName(QStringLiteral("DuvuviDBRadioGroup1_%1").arg(i));
        // The letter travels on the button itself. posicaoOrigem compares it with the row and
        // gravaOrigem writes it, so neither needs the list of options again.
        r->setProperty("codigo", QString::fromLatin1(origens[i].codigo));
        lo->addWidget(r, i / 2, i % 2);
        grupoOrigem_->addButton(r, i);
        Origens << r;
    }
    // idClicked fires for a click and not for setChecked, so leOrigem can set the buttons from the
    // row without this handler writing the origin back.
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
    pnlSituacaoAprovacao = painelReceber(Panel2, "pnlSituacaoAprovacao");
    auto* ls = new QHBoxLayout(pnlSituacaoAprovacao);
    ls->setContentsMargins(0, 0, 0, 0);
    DBTextSituacaoAprovacao = textoDetalheReceber(pnlSituacaoAprovacao, "DBTextSituacaoAprovacao", 160);
    DBTextSituacaoAprovacao->setStyleSheet(QStringLiteral("color: #8a1c00; font-weight: bold;"));
    ls->addWidget(new QLabel(QStringLiteral("Situação:"), pnlSituacaoAprovacao));
    ls->addWidget(DBTextSituacaoAprovacao, 1);
    direita->addWidget(pnlSituacaoAprovacao);
    auto* ld = new QHBoxLayout;
    ld->setSpacing(6);  // "Documento Origem: 13604", not run together
    Label26 = new QLabel(QStringLiteral("Documento Origem:"), Panel2);
    Label26->setObjectName(QStringLiteral("Label26"));
    DBText26 = textoDetalheReceber(Panel2, "DBText26", 100);
    ld->addWidget(Label26);
    ld->addWidget(DBText26, 1);
    direita->addLayout(ld);
    direita->addStretch();
    // The right-hand column spans all header rows, so it can be placed only now that linha holds
    // their final count. A header row added after this point would fall outside the span.
    g->addLayout(direita, 0, 4, linha, 1);

    // "Documento".
    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab objects receive the form itself and are created once PageControl1 exists. They must
    // be constructed before ligaCampos, which calls Documento and dereferences the edits in its
    // binding table, and before CriaAbas, which has the other four build their pages.
    Documento = new TAbaDocumentoReceber(*this);
    Instrucoes = new TAbaInstrucoesReceber(*this);
    Boletos = new TAbasBoletoReceber(*this);
    Historicos = new TAbasHistoricoReceber(*this);
    Notas = new TAbasNotasReceber(*this);

    // The other tabs, in display order; the tabs' unit fills them.
    const auto aba = [this](const char* nome, const QString& legenda) { return paginaReceber(PageControl1, nome, legenda); };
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

    // NVL turns an unset charge species or approval flag into 0, so later tests against 0 cover
    // both "not configured" and a stored zero. A company without a parameter row still gives an
    // empty result, which FormShow checks apart when it picks the caption of Label5.
    Q_Parametros = consultaAba(this, "Q_Parametros",
                                       QStringLiteral("/*PRG #4050*/ SELECT NVL(CODIGO_ESPECIE_COBRANCA, 0) CODIGO_ESPECIE_COBRANCA, JUROS_MORA,"
                                                      " NVL(OBRIG_APROV_RECEBER_MANUAIS, 0) OBRIG_APROV_RECEBER_MANUAIS"
                                                      " FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Parametro = consultaAba(this, "Q_Parametro",
                                      QStringLiteral("/*PRG #4050*/ SELECT * FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    Q_ParametrosVenda = consultaAba(this, "Q_ParametrosVenda",
                                            QStringLiteral("/*PRG# 4048*/ SELECT DESCONTO_ABATIMENTO_BOLETO, CODIGO_INSTRUCAO_CANCELAMENTO"
                                                           " FROM KORVU_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    // The number of the title's outgoing invoice, the document it came from.
    Q_Documento = consultaAba(this, "Q_Documento",
                                      QStringLiteral("/*PRG #4050*/ SELECT MAX(NS.NOTA_SAIDA) NUMERO_DOCUMENTO FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R"
                                                     " JOIN KORVU_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
                                                     " WHERE R.SEQUENCIAL_TITULO_RECEBER = :Sequencial"));
    // The commitment's ledger account of the title's company or of the company it is a branch of.
    Q_ContaContabil = consultaAba(this, "Q_ContaContabil", QStringLiteral(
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

    // ligaCampos gives an exit handler to the edits that exist at this moment. An edit first
    // created in CriaAbas must therefore bring its own handler if its exit is to refresh the
    // labels.
    ligaCampos();
    CriaAbas();
    Acoes = new TAcoesTituloReceber(this);
    FirstTabField = DBEdit11;
    // The title row belongs to the list, not to this form: both work on the same query object, so
    // an edit here is an edit of the list's current row.
    MainTable = Lista ? Lista->Q_Titulo_Receber : nullptr;
    if (Lista)
        TituloReceberGravacao::Instala(*Lista, *this);
    F_Titulo_Receber_Novo_Detalhe = this;
    // The tabs go last among the form's children: they are freed after the controls and queries
    // whose handlers reach them.
    for (QObject* aba : std::initializer_list<QObject*>{Documento, Instrucoes, Boletos, Historicos, Notas}) {
        // Setting the parent an object already has changes nothing in Qt. The detour through null
        // is what moves it to the end of the child list, and children are deleted in list order.
        aba->setParent(nullptr);
        aba->setParent(this);
    }
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() = default;

// Ties each edit to its column, each code to the handler that looks up its name, and each search
// button to its SQL. The binding table copies the edit pointers when it is built, so every edit
// named in it must have been created before this call.
void TF_Titulo_Receber_Novo_Detalhe::ligaCampos()
{
    // Takes the query from the list because the constructor assigns MainTable only after this
    // method has run.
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

    // Adapts a member function to the plain callback ligaSaida expects, so these edits too end
    // their exit with a label refresh.
    const auto saida = [this](TDBEdit* e, void (TF_Titulo_Receber_Novo_Detalhe::*h)()) { ligaSaida(e, [this, h] { (this->*h)(); }); };
    saida(DBEdit11, &TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit);
    saida(DBEdit30, &TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit);
    saida(DBEdit12, &TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit);
    saida(DBEdit2, &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit);
    saida(edtCedente, &TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit);
    saida(DBEdit14, &TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit);
    saida(DBEdit16, &TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit);
    Documento->LigaCampos();
    // Runs after the specific handlers are in place and touches only edits without one. Moved
    // further up it would hand out the plain label refresh first, and the handlers assigned later
    // would simply replace it.
    for (TDBEdit* e : findChildren<TDBEdit*>())
        if (!e->OnExit)
            e->OnExit = [this](QObject*) { AtualizaRotulos(); };

    // The searches: the button fills the shared search dialog; a chosen row writes the code and
    // runs the edit's exit handler.
    const auto busca = [this](QToolButton* b, TDBEdit* e, const QString& sql, void (TF_Titulo_Receber_Novo_Detalhe::*h)()) {
        ligaBusca(b, e, sql, [this, h] { (this->*h)(); });
    };
    busca(b_Local, DBEdit11, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM KORVU_FIS.EMPRESA"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit);
    // The company search offers only companies the database function permits to the user, while
    // the search for the local company above has no such condition.
    busca(b_empresa, DBEdit30, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM KORVU_FIS.EMPRESA"
                                              " WHERE KORVU.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit);
    busca(B_Especie, DBEdit12, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_ESPECIE \"Código\", DESCRICAO \"Descrição\" FROM KORVU_FIN.ESPECIE_TITULO"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit);
    // Customer, assignor and issuer are all rows of the customer table, so the three buttons share
    // one query and differ only in the edit and the exit handler.
    const QString clientes = QStringLiteral("/*PRG #4050*/ SELECT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ/CPF\""
                                            " FROM KORVU_FIN.CLIENTE");
    busca(b_cliente, DBEdit2, clientes, &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit);
    busca(btnCedente, edtCedente, clientes, &TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit);
    busca(b_emitente, DBEdit14, clientes, &TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit);
    busca(b_representante, DBEdit16, QStringLiteral("/*PRG #4050*/ SELECT CODIGO_REPRESENTANTE \"Código\", RAZAO_SOCIAL \"Razão Social\""
                                                    " FROM KORVU_FIN.REPRESENTANTE"),
          &TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit);
}

// Runs the field's own handler first and the label refresh after it, because the handler is what
// writes the looked-up name into the row. If the handler leaves by an exception, as a refused
// inactive customer does, the refresh is skipped.
void TF_Titulo_Receber_Novo_Detalhe::ligaSaida(TDBEdit* edit, std::function<void()> saida)
{
    edit->OnExit = [this, saida](QObject*) {
        saida();
        AtualizaRotulos();
    };
}

// Gives an edit its search in two ways: the button's click, and F3 inside the edit. The button is
// stored on the edit as a QObject property, which is how eventFilter finds it without a table of
// pairs.
void TF_Titulo_Receber_Novo_Detalhe::ligaBusca(QToolButton* botao, TDBEdit* edit, const QString& sql, std::function<void()> saida)
{
    connect(botao, &QToolButton::clicked, this, Guarded([this, botao, edit, sql, saida] { pesquisa(botao, edit, sql, saida); }));
    edit->setProperty("botaoPesquisa", QVariant::fromValue<QObject*>(botao));
    edit->installEventFilter(this);
}

// Handles F3 on the edits registered by ligaBusca and two focus cases, the bank and the discount.
// Except for F3 on an edit with a search button, every event goes on to the base class, so focus
// handling there still works.
bool TF_Titulo_Receber_Novo_Detalhe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (auto* b = qobject_cast<QToolButton*>(watched->property("botaoPesquisa").value<QObject*>())) {
            // A disabled button means the field is locked, so F3 must not open the search around
            // that lock. The key is consumed in either case.
            if (b->isEnabled())
                b->click();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == DBEdit27)
            GuardedCall([this] { Documento->DBEdit27Enter(); });
        else if (watched == DBEdit7 && DBEdit7->isEnabled() && !DBEdit7->isReadOnly())
            HabilitaEdicaoControle(DBDateEdit4, true);  // a discount being typed takes its date
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// Opens the search and, when a row is chosen, stores its code and runs the same exit handler as
// typing would. The names and checks are therefore the same whichever way the code got in. A
// dialog left without a choice returns a null value and the row stays untouched.
void TF_Titulo_Receber_Novo_Detalhe::pesquisa(QToolButton*, TDBEdit* edit, const QString& sql, const std::function<void()>& saida)
{
    TF_PesquisaGlobal2* dialogo = F_PesquisaGlobal2;
    // The shared dialog is used when there is one. Otherwise a private one is created, and the
    // unique_ptr keeps it alive until this method ends, past the Open call that runs it.
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    if (!dialogo) {
        proprio = std::make_unique<TF_PesquisaGlobal2>(this);
        dialogo = proprio.get();
    }
    const QVariant escolhido = dialogo->Open(sql, 1, 2, 1, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    // The order matters: the row must be in edit before it takes a value, and the value must be in
    // the row before saida runs. The exit handlers read the column, not the text of the edit, and
    // DBEdit2Exit and edtCedenteExit return at once when the row is not being edited.
    edita();
    MainTable->FieldByName(edit->DataField()).SetValue(escolhido);
    edit->DataToText();
    saida();
    AtualizaRotulos();
}

// --- helpers ---

bool TF_Titulo_Receber_Novo_Detalhe::editando() const
{
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// Moves only a browsing row to edit. A row in insert or already in edit is left alone, so what has
// been typed survives and a new title stays a new one.
void TF_Titulo_Receber_Novo_Detalhe::edita()
{
    if (MainTable && MainTable->State() == dsBrowse)
        MainTable->Edit();
}

// Writes a column of the row unless the show is loading the form (showing writes nothing) or
// the value is already there.
void TF_Titulo_Receber_Novo_Detalhe::defineCampo(const char* campo, const QVariant& valor)
{
    // The loading flag does not stop a row in insert. A new title therefore still receives, for
    // example, its company name when FormShow calls DBEdit30Exit, while the same call on a stored
    // title writes nothing.
    if (!MainTable || !MainTable->Active() || (carregando_ && MainTable->State() != dsInsert))
        return;
    TField* f = MainTable->FindField(QString::fromLatin1(campo));
    if (!f)
        return;
    // Values are compared as text, so an integer 10 and a double 10 count as equal, and two nulls
    // do too. Without this test, merely leaving a field would put the row in edit with nothing
    // changed.
    const QVariant atual = f->Value();
    const bool nulo = valor.isNull() || !valor.isValid();
    if ((nulo && f->IsNull()) || (!nulo && !f->IsNull() && atual.toString() == valor.toString()))
        return;
    edita();
    f->SetValue(nulo ? QVariant() : valor);
}

// A tool button is locked by disabling it. Any other control is enabled and has its lock set
// through HabilitaEdicaoControle. A caller that wants an edit really disabled must therefore call
// setEnabled(false) after this method; done before, it would be undone here.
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

// The blanks are trimmed so that a padded column value still equals the one-letter codes. Without
// an open table the result is an empty string, which matches none of them.
QString TF_Titulo_Receber_Novo_Detalhe::origem() const
{
    return MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("ORIGEM")).AsString().trimmed() : QString();
}

// Translates the row's letter into its place among the radio buttons: "F" gives 2. An empty or
// unlisted letter gives -1, which leOrigem turns into no button checked.
int TF_Titulo_Receber_Novo_Detalhe::posicaoOrigem() const
{
    const QString o = origem();
    for (int i = 0; i < Origens.size(); ++i)
        if (Origens[i]->property("codigo").toString() == o)
            return i;
    return -1;
}

// An exclusive QButtonGroup refuses to uncheck its checked button. Exclusivity is lifted for the
// loop so that a title without a known origin can show none, and is restored so that the next
// click behaves normally again.
void TF_Titulo_Receber_Novo_Detalhe::leOrigem()
{
    const int p = posicaoOrigem();
    grupoOrigem_->setExclusive(false);
    for (int i = 0; i < Origens.size(); ++i)
        Origens[i]->setChecked(i == p);
    grupoOrigem_->setExclusive(true);
}

// Writes the clicked option's letter first and then adjusts the locks, because
// DuvuviDBRadioGroup1Change works out the position from the row. The range check also covers an id
// of -1.
void TF_Titulo_Receber_Novo_Detalhe::gravaOrigem(int posicao)
{
    if (carregando_ || posicao < 0 || posicao >= Origens.size())
        return;
    defineCampo("ORIGEM", Origens[posicao]->property("codigo").toString());
    DuvuviDBRadioGroup1Change();
}

// Copies the row's descriptive columns to the labels in one pass. A column the query does not have
// gives an empty text rather than an error. It runs after field exits, after a search and at the
// end of FormShow, so a handler only has to write the row.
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
    // The memo is left alone while the user is in it or while its "gravando" property is set.
    // Otherwise signals are blocked, so filling it is not taken for typing, and equal text is not
    // set again because setPlainText resets the cursor and the undo history.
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
    // The show goes in layers: parameters and captions, the tab queries, the edit profile, and
    // then blocks that tighten or loosen single fields. A later block overrides an earlier one, so
    // moving a block changes which rule wins. Without a list there is no title and nothing is
    // prepared.
    if (!Lista)
        return;
    MainTable = Lista->Q_Titulo_Receber;
    TQuery& t = *MainTable;
    // While this is set, defineCampo does not touch a stored row and gravaOrigem ignores clicks.
    // The local struct clears it in its destructor, so it is reset also when a query below raises
    // an exception.
    carregando_ = true;
    struct TFimCarga {
        bool& carregando;
        ~TFimCarga() { carregando = false; }
    } fim{carregando_};
    // Taken before any handler runs, because the handlers may change the row's state. The rest of
    // the method decides between a new and a stored title by this value.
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
    // An aggregate without GROUP BY returns one row even when no invoice is related. The number is
    // then null and the text empty, which hides the label below; with several related invoices the
    // highest number is shown.
    DBText26->setText(Q_Documento->FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString());
    // A title that comes from no document shows no "Documento Origem:".
    Label26->setVisible(!DBText26->text().trimmed().isEmpty());
    // Asks whether the label would show inside Panel2. A plain isVisible would answer false for as
    // long as the form itself is not yet on the screen, and the number would be hidden.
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
    // "Movimento" needs both a parameter row and a charge species of 0. A company with no row at
    // all gets "Emissão", the same as one with a species configured.
    Label5->setText(!Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA")).AsInteger() == 0
                        ? QStringLiteral("Movimento")
                        : QStringLiteral("Emissão"));
    FirstTabField = DBEdit11;
    // When the form is used only to print a boleto, the base class show is skipped here, and so is
    // the search for the first field to focus further down.
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        TF_DetailGrid2::FormShow();
    if (!inserindo && plano_contas_unificado == 1)
        Documento->verifica_conta_contabil(t.FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value());
    Panel8->setVisible(!vazioReceber(t.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).Value()));
    // Opens the queries for this title before the locks are decided. The pages whose queries
    // AbreAbas only closes are loaded later by PageControl1Change, when the user goes to them.
    AbreAbas();
    TabSheet3->setProperty("visivel", LeConfiguracao(QStringLiteral("codigo_cooperativa")).toDouble() > 0);
    const QVariant cnpj = BuscaValor(QStringLiteral("KORVU_FIN.CLIENTE"), QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"), QString(),
                                     t.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value());
    mostraDocumentoCliente(cnpj.toString());
    PageControl1->setCurrentWidget(TabSheet1);
    // The enter and exit handlers of the bank and the exit handler of the company are run by hand,
    // as if the user had passed through the fields, so that what depends on those two codes is
    // prepared before the locks are set.
    Documento->DBEdit27Enter();
    Documento->DBEdit27Exit();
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
    // The profile is the base layer: it comes from whether the title is new, whether the form may
    // only consult, the origin letter and the user's right to change titles. Everything after
    // AplicaPerfil is an exception to it.
    Perfil = R::PerfilEdicao(inserindo, consulta, o, R::PodeAlterarTitulo(alterar));
    AplicaPerfil(Perfil);
    // What the missing right locks says so, instead of a grey field without a word.
    DicaDeDireito(this, Perfil == R::pfBloqueado
                            ? QStringLiteral("Seu usuário não tem o direito de alterar títulos já gravados; peça o direito ao administrador.")
                            : QString());

    // A "Diversos" title of a collection species takes the species' bank: the bank stays locked.
    const QVariant especieCobranca = t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
    if (o == u"D" && !vazioReceber(especieCobranca)) {
        const QString tipo = BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                        QString(), especieCobranca)
                                 .toString();
        // Only species type "CO" without a correspondent bank locks the bank. Another type, or a
        // correspondent bank already filled in, gives false here.
        const bool travaBanco = tipo == u"CO" && vazioReceber(t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Value());
        // Locking is allowed in every mode, unlocking only outside consultation. With the test
        // reduced to the lock value alone, a consulted title of another type would have its bank
        // opened for typing.
        if (travaBanco || !consulta) {
            DBEdit27->setEnabled(!travaBanco);
            HabilitaEdicaoControle(DBEdit27, !travaBanco);
            b_banco->setEnabled(!travaBanco);
        }
    }
    // FormClose reads both flags to decide whether the list must search again, so each show starts
    // from 0. A value left from the previous title would trigger a needless search.
    gerou_parcela = gerou_abatimento_integral = 0;
    // Whoever opens a stored title (the list's change, the settlement, the goods return) leaves
    // it unsplit: only a title being typed is divided.
    if (!inserindo)
        b_parcela->setEnabled(false);
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_C") {
        // The record number alone marks the title as integrated, while the integration date counts
        // only together with origin "F". A title of origin "D" with just a date is thus not
        // integrated, and its number stays as the profile left it.
        const bool integrado = !vazioReceber(t.FieldByName(QStringLiteral("NUMERO_RECNO_DATAFLEX")).Value())
                               || (!vazioReceber(t.FieldByName(QStringLiteral("DATA_INTEGRACAO")).Value()) && o == u"F");
        if (integrado && !consulta)
            travaEdit(DBEdit1, true);
    }
    // Position 0 is "Diversos". For it the issuer is open only when the configuration uses issuers
    // and the form is not consulting; other origins keep what was set before.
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
    // A title is foreign when its index is filled and differs, compared as text, from the national
    // one. With national index 1, a title of index 2 shows the rate panel and symbols, while index
    // 1 or an empty index hides them.
    const bool estrangeira = !vazioReceber(indice) && indice.toString() != nacional.toString();
    pnCotacaoDia->setVisible(estrangeira);
    DBTextMoeda1->setVisible(estrangeira);
    DBTextMoeda2->setVisible(estrangeira);
    // Works only if the profile left the index button on. A title with at least one settlement
    // then has its index locked; without settlements it is opened, except in consultation, where
    // the inner test leaves it alone.
    if (b_indice->isEnabled()) {
        const bool comBaixa = TituloReceberGravacao::QuantidadeBaixas(chave) > 0;
        if (comBaixa || !consulta) {
            travaEdit(DBEdit13, !comBaixa);
            DBEdit13->setEnabled(!comBaixa);
            b_indice->setEnabled(!comBaixa);
        }
    }
    // A title that reimburses a supplier advance is found by its key in the reimbursement table,
    // so the customer is locked even when the list did not announce the case. A new title is not
    // looked up.
    if (!inserindo && !vazioReceber(BuscaValor(QStringLiteral("KORVU_FIN.ADIANTAMENTO_RESARCIMENTO"), QStringLiteral("ID_ADIANTAMENTO_FORNECEDOR"),
                                        QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QString(), chave))) {
        travaEdit(DBEdit2, false);
        b_cliente->setEnabled(false);
    }
    old_banco = t.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
    old_conta = t.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
    // Origins: a new title chooses "Diversos" or "Previsões"; the others come from their programs.
    const bool novoManual = inserindo && o != u"F";
    // The comparison i <= 1 relies on "D" and "P" being the first two options. A stored title, or
    // a new one of origin "F", gets every button disabled and the origin can only be read.
    for (int i = 0; i < Origens.size(); ++i)
        Origens[i]->setEnabled(novoManual && i <= 1);
    AplicaTravasInstrucao(QStringLiteral("L"));
    // Must come after the "L" lock: without an "L" instruction, AplicaTravasInstrucao enables
    // DBEdit11 and b_Local, which this block disables again for a title tied to a
    // SEQUENCIAL_ROMANEIO. Customer, company and origin are closed with them.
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
        // The ledger fields stay open in this locked profile only when the company does not demand
        // approval of manual titles: parameter 0 gives true and opens them, 1 locks them.
        const bool contabil = Q_Parametros->FieldByName(QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS")).AsInteger() == 0;
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit3, DBEdit15, b_empenho, b_objeto_custo})
            travaEdit(w, contabil);
        travaEdit(DBEdit27, true);
        AplicaClausulaEspecieCobranca();
    } else if (Lista->ConsultaParametrosCobranca) {
        ModoConsulta();
    }
    if (!ImpressaoBoletoPelaTelaTituloReceber) {
        // Listed in the order the fields are tried for the first focus. Read-only edits have to be
        // skipped explicitly, because travaEdit leaves them enabled and they would otherwise take
        // the focus although nothing can be typed.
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

// Carries out the decision of CamposDoPerfil, which turns the profile and the supplier-advance
// case into one flag per group of fields. When Alterado is false the profile asks for no change
// and the controls keep their present state.
void TF_Titulo_Receber_Novo_Detalhe::AplicaPerfil(R::TPerfil perfil)
{
    const bool adiantamento = Lista && Lista->AdiantamentoFornecedorDetalhe;
    const R::TCampos c = R::CamposDoPerfil(perfil, adiantamento);
    if (!c.Alterado)
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit16, DBEdit3, DBEdit15, DBEdit4, DBEdit6, DBEdit8})
        travaEdit(w, c.Identificacao);
    travaEdit(DBEdit13, c.Identificacao);
    // Comes after travaEdit on purpose: that call enables the edit in every case, and the index is
    // meant to be really disabled when locked, not just read-only.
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
    // The company can be changed only with the open profile or in an installation that replicates
    // data. The flags in c do not carry this rule, so a new profile has to be considered here as
    // well.
    const bool empresa = perfil == R::pfAberto || replicacao;
    travaEdit(DBEdit30, empresa);
    b_empresa->setEnabled(empresa);
    if (perfil == R::pfAberto)
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit5, DBEdit7, DBEdit9})
            travaEdit(w, true);
    // Runs last because the clause overrides the charge species, interest, customer and agent
    // fields that were set above.
    if (perfil == R::pfIntegrado)
        AplicaClausulaEspecieCobranca();
}

// Without a company charge species the daily interest and the charge species are not the clerk's
// to change; an invoice integrated from the legacy billing gives customer, agent, charge species
// and daily interest back.
void TF_Titulo_Receber_Novo_Detalhe::AplicaClausulaEspecieCobranca()
{
    // Needs Q_Parametros open for the title's company, which FormShow does before applying the
    // profile. With a charge species configured, say 3, the method leaves every field alone; with
    // 0 it goes on to lock or reopen them.
    if (Q_Parametros->FieldByName(QStringLiteral("CODIGO_ESPECIE_COBRANCA")).AsInteger() != 0)
        return;
    // Here both the integration date and the record number are required, together with origin "F".
    // This is stricter than the test in FormShow that opens the title number, where the record
    // number alone is enough.
    const bool integrado = MainTable && origem() == u"F" && !vazioReceber(MainTable->FieldByName(QStringLiteral("DATA_INTEGRACAO")).Value())
                           && !vazioReceber(MainTable->FieldByName(QStringLiteral("NUMERO_RECNO_DATAFLEX")).Value());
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

// Turns the whole form into a viewer. findChildren walks down through all levels, so edits and
// buttons on every tab are reached. Nothing here opens the fields again, and other methods may,
// which is why it is repeated on activation and after each tab change.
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

// The consultation mode is applied again on every activation, after the base class has done its
// part. The entry-invoice panel is decided here from the current row and not in FormShow.
void TF_Titulo_Receber_Novo_Detalhe::FormActivate()
{
    TF_DetailGrid2::FormActivate();
    if (Lista && Lista->ConsultaParametrosCobranca)
        ModoConsulta();
    if (MainTable && MainTable->Active())
        pnNotaEntrada->setVisible(!vazioReceber(MainTable->FieldByName(QStringLiteral("NOTA_ENTRADA")).Value()));
}

// Sets number and caption together, so the caption always fits the document shown. An empty string
// clears the number, as for a new title that has no customer yet.
void TF_Titulo_Receber_Novo_Detalhe::mostraDocumentoCliente(const QString& documento)
{
    Label32->setText(documento);
    lblDocumentoCliente->setText(RotuloDocumento(documento));
}

// The base class starts the new row first; the form's own state is then reset on top of it.
// Instalments are enabled here because FormShow switches the button off for a stored title, and
// the advance's id is cleared so it does not pass to the next title.
void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick()
{
    TF_DetailGrid2::B_NovoClick();
    mostraDocumentoCliente(QString());
    b_parcela->setEnabled(true);
    mora = multa = 0;
    travaEdit(DBEdit30, true);
    b_empresa->setEnabled(true);
    if (Lista)
        Lista->id_adiantamento_fornecedor = 0;
}

// Saves in three steps: the value still being typed, the observations, and then the row itself.
// For a goods return the row is only handed to the open transaction and the form closes with mrOk;
// otherwise the base class does the saving.
void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick()
{
    // A tool button does not take the focus when clicked, so the current edit may not have been
    // left yet. Its text is moved to the row and its exit handler run by hand, or the last typed
    // code would be stored without its checks and name. isAncestorOf keeps out edits of other
    // windows.
    if (auto* e = qobject_cast<TDBEdit*>(QApplication::focusWidget()); e && isAncestorOf(e)) {
        e->UpdateRecord();
        if (e->OnExit)
            e->OnExit(e);
    }
    Notas->GravaObservacoes();
    if (titulo_devolucao) {
        // The goods-return flow owns the transaction: the row is stored in it (a savepoint) and
        // nothing is committed here.
        GravaRegistroCache(*MainTable, nullptr, nullptr);
        Close(mrOk);
        return;
    }
    TF_DetailGrid2::B_GravaClick();
    // The instruction locks are asked from the database again after the save, so that the discount
    // and the local company match the instructions the title now has.
    AplicaTravasInstrucao(QStringLiteral("T"));
    AplicaTravasInstrucao(QStringLiteral("L"));
}

// In a goods return the qualified call ends the dialog directly with mrCancel and passes by the
// base class exit, so the caller learns that the title was given up.
void TF_Titulo_Receber_Novo_Detalhe::B_SairClick()
{
    if (titulo_devolucao) {
        QDialog::done(mrCancel);
        return;
    }
    TF_DetailGrid2::B_SairClick();
}

// The base class may veto the close through CanClose, and then the list is left untouched. In a
// goods return it is not asked, since that flow has its own ending in B_GravaClick and
// B_SairClick.
void TF_Titulo_Receber_Novo_Detalhe::FormClose(bool& CanClose)
{
    CanClose = true;
    if (!titulo_devolucao)
        TF_DetailGrid2::FormClose(CanClose);
    if (!CanClose || !Lista)
        return;
    // Only a full rebate makes the list repeat its search here, with the user's filter unchanged.
    // The case of generated instalments below resets the filter first.
    if (gerou_abatimento_integral == 1)
        Lista->B_PesquisaClick();
    // After instalments were generated, the filter is set to all companies, open titles only and
    // no search value before searching. A filter left on the old title's number or company could
    // hide the new ones.
    if (gerou_parcela == 1) {
        Lista->Q_Titulo_Receber->Close();
        Lista->Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(0);
        // findData returns -1 when no entry holds 0; qMax turns that into 0, the first entry,
        // because index -1 would leave the combo box with nothing selected.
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
    // Tells whether the title has an instruction that modifies the field group named by a letter.
    // Each call is a query, so the answer reflects the instructions stored at that moment. Without
    // an open, non-empty row it is false, meaning no lock.
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty())
        return false;
    auto q = TQuery::Consulta(QStringLiteral("/*PRG# 4050*/ SELECT COUNT(*) QTDE FROM KORVU_FIN.INSTRUCAO_TITULO IT"
                                                   " JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO"
                                                   " WHERE UPPER(IC.CAMPO_MODIFICACAO) = :LETRA AND IT.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    q->ParamByName(QStringLiteral("LETRA")).SetAsString(letra.toUpper());
    // A null key equals nothing in SQL, so a title that has no key yet counts 0 instructions and
    // its fields stay free.
    q->ParamByName(QStringLiteral("CHAVE")).Value = MainTable->FieldByName(QStringLiteral("CHAVE")).Value();
    q->Open();
    return q->FieldByName(QStringLiteral("QTDE")).AsInteger() > 0;
}

// Locks the fields an instruction has taken over: "T" stands for the discount and its date, "L"
// for the local company. One matching instruction gives a count of 1, livre becomes false and the
// fields turn grey; with none they are enabled, whatever their state before. Callers wanting a
// stricter lock must apply it afterwards.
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
        // Skipped when an instruction holds the lock, because both fields are then closed already.
        // When free, this call may close the date again, which was just opened above.
        if (livre)
            AplicaRegraDataDesconto();  // the date follows the discount
    } else if (letra.toUpper() == u"L") {
        aplica(DBEdit11);
        aplica(b_Local);
    }
}

// Keeps the discount date consistent with the discount. This method can only close the date edit;
// it is opened by AplicaTravasInstrucao or, through eventFilter, when the discount receives the
// focus.
void TF_Titulo_Receber_Novo_Detalhe::AplicaRegraDataDesconto()
{
    if (!MainTable || !MainTable->Active())
        return;
    const double desconto = MainTable->FieldByName(QStringLiteral("DESCONTO")).AsFloat();
    // With a discount of 0 a leftover date is cleared, but only if the discount can be edited.
    // During the show of a stored title defineCampo ignores the call, so opening a title does not
    // erase its date. With a discount of 50 the date is kept.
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
    const QVariant local = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).Value();
    defineCampo("RAZAO_SOCIAL_EMPRESA_ORIGEM", RazaoSocialEmpresa(local));
}

// Refreshes the company's name and reopens Q_Parametro for the code now in the row. This is a
// different query from Q_Parametros, which FormShow opens for the company the title had at that
// time.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant empresa = MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    defineCampo("RAZAO_SOCIAL_EMPRESA", RazaoSocialEmpresa(empresa));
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
    const QString especie = MainTable->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString();
    defineCampo("DESCRICAO_ESPECIE_TITULO",
                BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_ESPECIE"), QString(), especie));
}

namespace {

// The entity of a customer row (0 when none).
double entidadeCliente(const QVariant& cliente)
{
    return BuscaValor(QStringLiteral("KORVU_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente).toDouble();
}

// The common refusal for an inactive customer, assignor, issuer or agent. The message comes first,
// then the focus goes back to the field, and Abort leaves by exception so that the caller's
// remaining steps, including a save that ran the exit handler, do not happen.
void recusaInativo(const QString& quem, QWidget* campo)
{
    MessageDlg(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ").arg(quem), mtError, mbOK);
    voltaFocoReceber(campo);
    Abort();
}

}  // namespace

// Works only on a row in edit or insert, so tabbing through a title that is just being viewed
// causes no lookup and no message. The activity check comes before the assignor is filled in, so
// an inactive customer is not copied there.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit()
{
    if (!editando())
        return;
    const QVariant cliente = MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value();
    defineCampo("RAZAO_SOCIAL_CLIENTE", RazaoSocialCliente(cliente));
    mostraDocumentoCliente(BuscaValor(QStringLiteral("KORVU_FIN.CLIENTE"), QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"), QString(), cliente).toString());
    const double entidade = entidadeCliente(cliente);
    if (entidade != 0 && !EntidadeAtiva(entidade))
        recusaInativo(QStringLiteral("Cliente"), DBEdit2);
    // The assignor defaults to the customer. With customer 120 and no assignor, 120 is written,
    // shown and passed through the assignor's own handler, which adds the name; an assignor 45
    // already entered is kept.
    if (!vazioReceber(cliente) && MainTable->FieldByName(QStringLiteral("CODIGO_CEDENTE")).AsFloat() == 0) {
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
    defineCampo("RAZAO_SOCIAL_CEDENTE", RazaoSocialCliente(cedente));
    const double entidade = entidadeCliente(cedente);
    // Entity 0 means that no customer row or no linked entity was found. There is then nothing to
    // check and the code is not refused here.
    if (entidade != 0 && !EntidadeAtiva(entidade))
        recusaInativo(QStringLiteral("Cedente"), edtCedente);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit()
{
    if (!MainTable || !MainTable->Active())
        return;
    const QVariant emitente = MainTable->FieldByName(QStringLiteral("CODIGO_CLIENTE_EMITENTE")).Value();
    const QVariant nome = RazaoSocialCliente(emitente);
    defineCampo("EMITENTE", nome);
    const double entidade = entidadeCliente(emitente);
    // Refuses only when a name was found, so an empty issuer can be left without a message. The
    // agent's handler follows the same rule with the representative table.
    if (!vazioReceber(nome) && entidade != 0 && !EntidadeAtiva(entidade))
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
    if (!vazioReceber(nome) && entidade != 0 && !EntidadeAtiva(entidade))
        recusaInativo(QStringLiteral("Agente"), DBEdit16);
}

// Sets the locks that follow from the origin, read from the row, after a click in the radio group.
// Customer, commitment and bank are opened for every origin first, and the branches then treat
// only the issuer, the customer value and the document number.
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
            // A forecast, position 1, has no customer: the code is removed from the row and the
            // edit is told to show that. The issuer is opened whatever the configuration says, as
            // it is for an invoice.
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
    // The account follows the bank. travaEdit enables the edit in any case, so the button on the
    // next line is enabled together with it.
    travaEdit(DBEdit17, !DBEdit27->isReadOnly());
    b_conta_corrente->setEnabled(DBEdit17->isEnabled());
}


// --- the tabs ---

// Each tab builds its controls and queries, in the page control's order.
void TF_Titulo_Receber_Novo_Detalhe::CriaAbas()
{
    // These calls create the queries and grids that AbreAbas and PageControl1Change use without
    // checking them, so each must have run before the form is first shown. The three grids
    // connected below have to exist by then too.
    Instrucoes->Cria();
    Boletos->CriaBoleto();
    Historicos->CriaNegociacao();
    Historicos->CriaHistoricoRecebimento();
    Historicos->CriaConversao();
    Boletos->CriaSerasa();
    Historicos->CriaLucrosPerdas();
    Notas->CriaObservacoes();
    Notas->CriaComentarios();
    Historicos->CriaComissao();
    Historicos->CriaCancelamentoBaixa();
    // A title click sorts the history, the instructions and the observations by that column;
    // never while rows typed in a grid wait to be stored (the reopen would drop them).
    for (TDBGrid* g : {DBGrid1, DBGrid2, DBGrid3})
        connect(g, &TDBGrid::TitleClick, this, Guarded([g](int c) {
            // The dataset is looked up at the click, not captured when connecting, so the handler
            // follows whatever query the grid has then. A grid on another kind of dataset is not
            // sorted.
            auto* q = qobject_cast<TQuery*>(g->DataSet());
            if (!q || !q->Active() || q->UpdatesPending() || (q->State() != dsBrowse && q->State() != dsInactive))
                return;
            OrdenaGridPorColuna(g, c);
        }));
    // The visibility test keeps tab changes made while the form is being prepared, such as the
    // return to the first page in FormShow, from running the page's queries before the user sees
    // anything.
    connect(PageControl1, &QTabWidget::currentChanged, this, Guarded([this](int) {
        if (isVisible())
            PageControl1Change();
    }));
}

// Loads what the form needs at once for the current title: settlements, bordero, instructions,
// observations, boletos and the currency summary. It reads the row and fills labels but writes no
// column. The heavier pages are left to PageControl1Change.
void TF_Titulo_Receber_Novo_Detalhe::AbreAbas()
{
    TQuery& t = *MainTable;
    const QVariant chave = t.FieldByName(QStringLiteral("CHAVE")).Value();
    const bool controlaLucro = LeConfiguracao(QStringLiteral("controla_lucro_perda")).toInt() != 0;
    // The statement has eight separately named parameters for the same key, and every one must be
    // set. LUCRO_PERDA is a 1 or 0 taken from the configuration and not a key.
    reabre(Q_Baixa, {{"sequencial1", chave}, {"sequencial2", chave}, {"sequencial3", chave}, {"sequencial4", chave}, {"sequencial5", chave},
                     {"sequencial6", chave}, {"sequencial7", chave}, {"sequencial8", chave}, {"LUCRO_PERDA", controlaLucro ? 1 : 0}});
    DBGrid1->AjustaColunas();
    // The type's description gives way (elided) so that the amounts,
    // up to "Valor Líquido", stand whole in the tab's width.
    for (int c = 0; c < DBGrid1->model()->columnCount(); ++c)
        if (DBGrid1->ColumnFieldName(c) == u"DESCRICAO_BAIXA" && DBGrid1->columnWidth(c) > 150)
            DBGrid1->setColumnWidth(c, 150);
    reabre(Q_Bordero, {{"SEQUENCIAL", t.FieldByName(QStringLiteral("SEQUENCIAL_BORDERO")).Value()}, {"SEQUENCIAL_TITULO_RECEBER", chave}});
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), !Q_Bordero->IsEmpty());
    rbBanco->setAutoExclusive(false);
    rbBanco->setChecked(false);
    rbFactoring->setChecked(false);
    rbBanco->setAutoExclusive(true);
    if (!Q_Bordero->IsEmpty()) {
        TQuery& b = *Q_Bordero;
        DBTextBordero->setText(QStringLiteral("Borderô %1 de %2 - %3")
                                   .arg(b.FieldByName(QStringLiteral("SEQUENCIAL_BORDERO")).AsString(),
                                        b.FieldByName(QStringLiteral("DATA")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
                                        b.FieldByName(QStringLiteral("DESCRICAO")).AsString()));
        // Each of these labels carries the name of its column in the property "campo". A new
        // bordero value needs only a label with that property in the list, provided the query
        // returns the column.
        for (QLabel* v : ValoresBordero)
            v->setText(b.FieldByName(v->property("campo").toString()).DisplayText());
        // Without an affiliated company the bordero went to a bank or to a factoring company.
        if (b.FieldByName(QStringLiteral("CODIGO_EMPRESA_COLIGADA")).IsNull()) {
            if (!b.FieldByName(QStringLiteral("CODIGO_BANCO")).IsNull())
                rbBanco->setChecked(true);
            else if (!b.FieldByName(QStringLiteral("CODIGO_FACTORING")).IsNull())
                rbFactoring->setChecked(true);
        }
    }
    reabre(Q_Instrucao, {{"sequencial", chave}});
    DBGrid2->AjustaColunas();
    reabre(Q_Observacao, {{"SEQUENCIAL", chave}});
    // Has to be opened before Q_Resumo, which takes the two international currencies of this row
    // as parameters.
    reabre(Q_ConfigKorvu, {{"sequencial_titulo_receber", chave}});
    reabre(Q_Resumo, {{"sequencial1", chave}, {"sequencial2", chave}, {"sequencial3", chave}, {"sequencial4", chave},
                      {"moeda_internacional1", Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL1")).Value()},
                      {"moeda_internacional2", Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL2")).Value()}});
    reabre(qryTituloReceberBoleto, {{"SEQUENCIAL_TITULO_RECEBER", chave}});
    grdBoleto->AjustaColunas();
    // Closed, not reopened: these pages load when they are selected. Leaving them open would keep
    // the previous title's rows in their grids until then.
    Q_Comentario->Close();
    Q_Comissao->Close();
    Q_HistCancelamentoBaixa->Close();
    // The summary: national values always, the rate and the foreign values for a foreign title.
    const QString nacional = Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_NACIONAL")).AsString();
    const QString indice = t.FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
    // An empty index counts as national, as in FormShow, but here the national currency comes from
    // Q_ConfigKorvu. The result shows or hides the rate, the foreign values and the exchange
    // variation.
    const bool estrangeiro = !indice.isEmpty() && indice != nacional;
    const QString cifraNacional = BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(),
                                             Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_NACIONAL")).Value())
                                      .toString();
    pMoedaNacional->setTitle(QStringLiteral("Moeda Nacional (%1) ").arg(cifraNacional));
    pCotacao->setVisible(estrangeiro);
    pMoedaEstrangeira->setVisible(estrangeiro);
    pMoedaEstrangeira->setTitle(t.FieldByName(QStringLiteral("CIFRA")).AsString());
    const auto valorLinha = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsCurrency().ToBR(); };
    const auto moedaLinha = [&t](const char* campo) { return t.FieldByName(QString::fromLatin1(campo)).AsCurrency(); };
    DBTextOriginal->setText(valorLinha("VALOR_CONVERTIDO"));
    DBTextEmAberto->setText(valorLinha("VALOR_ABERTO"));
    DBTextAtualizado->setText(valorLinha("VALOR_ATUALIZADO"));
    {
        const TResumoRecebimentoReceber r = ResumoRecebimentoReceber(chave.toLongLong());
        // The title's rebate in national currency: at the rate its original value is shown at.
        const Currency abatimento = estrangeiro ? (moedaLinha("ABATIMENTO") * moedaLinha("VALOR_CAMBIO")).RoundTo(2) : moedaLinha("ABATIMENTO");
        // Discounts shown are those given at settlement, the amounts written off and the title's
        // own rebate. For a foreign title the rebate was converted first: 10.00 at a rate of
        // 5.1234 gives 51.234, rounded to 51.23.
        const Currency descontos = r.Descontos + r.Baixado + abatimento;
        DBTextLiquidadoN->setText(r.Liquidado.ToBR());
        DBTextAcrescimos->setText(r.Acrescimos.ToBR());
        DBTextDescontos->setText(descontos.ToBR());
        // What remains unexplained between the original value and the open value. Surcharges are
        // added back because they are part of the settled amount but reduce no principal. With
        // 1000 original, 700 settled, 20 surcharges, 30 discounts and 250 open: 1000 - 700 + 20 -
        // 30 - 250 = 40.
        const Currency variacao = moedaLinha("VALOR_CONVERTIDO") - r.Liquidado + r.Acrescimos - descontos - moedaLinha("VALOR_ABERTO");
        DBTextVariacao->setText(variacao.ToBR());
        LbVariacao->setVisible(estrangeiro);
        DBTextVariacao->setVisible(estrangeiro);
    }
    DBTextLiquidadoE1->setText(moeda(Q_Resumo->FieldByName(QStringLiteral("VALOR_LIQUIDO_E1")).AsFloat()));
    DBTextLiquidadoE2->setText(moeda(Q_Resumo->FieldByName(QStringLiteral("VALOR_LIQUIDO_E2")).AsFloat()));
    DBTextCotacaoHoje->setText(FormatFloat(QStringLiteral(",0.0000"), t.FieldByName(QStringLiteral("COTACAO_HOJE")).AsFloat()));
    DBTextValorCambio->setText(FormatFloat(QStringLiteral(",0.0000"), t.FieldByName(QStringLiteral("VALOR_CAMBIO")).AsFloat()));
    DBTextTotalConvertido->setText(valorLinha("VALOR_TOTAL_CONVERTIDO"));
    DBTextAtualizadoDolar->setText(valorLinha("VALOR_ATUALIZADO_DOLAR"));
    DBTextLiquidoDolar->setText(moeda(Q_Resumo->FieldByName(QStringLiteral("VALOR_LIQUIDO_DOLAR")).AsFloat()));
    DBTextAbertoDolar->setText(valorLinha("VALOR_ABERTO_DOLAR"));
    // The foreign settled columns: shown with the receiving currencies' symbols when there are any.
    const auto cifra = [](const QVariant& i) {
        return BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(), i).toString();
    };
    const QVariant e1 = Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL1")).Value();
    const QVariant e2 = Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL2")).Value();
    // Chooses among three layouts. With no foreign currency from any of the three sources both
    // columns are hidden. With just the configured currencies, both columns show under those
    // symbols. Otherwise the international currencies of the title's settlements decide, each
    // column on its own.
    const bool semEstrangeira = Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_ESTRANGEIRA1")).IsNull() &&
                                Q_ConfigKorvu->FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).AsInteger() == 0 && e1.isNull();
    LbNacional->setText(QStringLiteral("Liquidado %1").arg(cifraNacional));
    if (semEstrangeira) {
        for (QWidget* w : std::initializer_list<QWidget*>{LbEstrangeira1, LbEstrangeira2, DBTextLiquidadoE1, DBTextLiquidadoE2})
            w->hide();
    } else if (Q_ConfigKorvu->FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).AsInteger() != 1 && e1.isNull()) {
        LbEstrangeira1->setText(QStringLiteral("Liquidado %1").arg(cifra(Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_ESTRANGEIRA1")).Value())));
        LbEstrangeira2->setText(QStringLiteral("Liquidado %1").arg(cifra(Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_ESTRANGEIRA2")).Value())));
        for (QWidget* w : std::initializer_list<QWidget*>{LbEstrangeira1, LbEstrangeira2, DBTextLiquidadoE1, DBTextLiquidadoE2})
            w->show();
    } else {
        LbEstrangeira1->setText(QStringLiteral("Liquidado %1").arg(cifra(e1)));
        LbEstrangeira2->setText(QStringLiteral("Liquidado %1").arg(cifra(e2)));
        LbEstrangeira1->setVisible(!e1.isNull());
        DBTextLiquidadoE1->setVisible(!e1.isNull());
        // The second column appears only for a second, different currency. With currencies 2 and 3
        // both columns show; with 2 and 2 the first one is enough.
        LbEstrangeira2->setVisible(!e2.isNull() && e2 != e1);
        DBTextLiquidadoE2->setVisible(!e2.isNull() && e2 != e1);
    }
}

// Loads the selected page on demand and then applies the locks again. It runs on each tab change
// while the form is visible, so the page shows the database's present rows each time it is
// entered.
void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change()
{
    if (!MainTable || !MainTable->Active())
        return;
    TQuery& t = *MainTable;
    const QVariant chave = t.FieldByName(QStringLiteral("CHAVE")).Value();
    // Hidden first, so the panel reappears only when the commission page finds transferred titles
    // for this one.
    Pnl_ComissaoConversao->hide();
    QWidget* aba = PageControl1->currentWidget();
    if (aba == TabSheet6) {
        reabre(Q_Comentario, {{"SEQUENCIAL_TITULO_RECEBER", chave}});
        DBGrid4->AjustaColunas();
    } else {
        // The boleto buttons go together.
        const QVariant especie = t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
        bool boletos = false;
        // The first rule enables the boletos for a title with a charge species and no outgoing
        // invoice under METODO_A, whatever the species' type. Everything else falls to the second
        // rule: species type "CO", or a title of origin "F".
        if (!especie.isNull() && t.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).IsNull()
            && LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_A") {
            boletos = true;
        } else {
            const QString tipo = BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_COBRANCA"), QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                            QString(), especie)
                                     .toString();
            boletos = tipo == u"CO" || t.FieldByName(QStringLiteral("ORIGEM")).AsString() == u"F";
        }
        for (QToolButton* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar})
            b->setEnabled(boletos);
        // Comes after the buttons are set, so that the supplier authorisation has the last word on
        // them. A consulting list leaves it out, as FormShow does.
        if (boletos && Acoes && !(Lista && Lista->consulta))
            Acoes->AplicaAutorizacaoFornecedor();
    }
    if (aba == TabConversao) {
        reabre(Q_Conversao, {{"p_sequencial_titulo_origem", chave}});
        // Key list 50 has to be emptied and refilled before Q_Origem is opened, since that query
        // gets no parameter here. Keys left from another title would otherwise remain in the list.
        LimpaClausulaIn(50);
        QVariant ultima;
        for (Q_Conversao->First(); !Q_Conversao->Eof(); Q_Conversao->Next()) {
            ultima = Q_Conversao->FieldByName(QStringLiteral("SEQUENCIAL_CONVERSAO")).Value();
            InsereClausulaIn(50, ultima);
        }
        reabre(Q_Origem, {});
        // Only the last conversion read is passed on to the destination query. If the title has no
        // conversion, the loop does not run and the parameter is an invalid, that is null, value.
        reabre(Q_Destino, {{"sequencial_conversao", ultima}});
        grdOrigem->AjustaColunas();
        grdDestino->AjustaColunas();
    } else if (aba == TabSerasa) {
        reabre(Q_OrigemSerasa, {{"SEQUENCIAL_TITULO_RECEBER", chave}});
        reabre(Q_BoletoSerasa, {{"SEQUENCIAL_TITULO_RECEBER", chave}});
        grdOrigemSerasa->AjustaColunas();
        grdBoletoSerasa->AjustaColunas();
        btnVisualizaBoletoSerasa->setEnabled(!Q_BoletoSerasa->IsEmpty());
    } else if (aba == TabSheet8) {
        reabre(Q_Comissao, {{"CHAVE", chave}});
        Grd_Comissao->AjustaColunas();
        reabre(Q_Comissao_Transferida, {{"p_sequencial_titulo_origem", chave}});
        if (!Q_Comissao_Transferida->IsEmpty()) {
            QString texto;
            // One title per line (the label breaks lines at a line feed).
            for (Q_Comissao_Transferida->First(); !Q_Comissao_Transferida->Eof(); Q_Comissao_Transferida->Next())
                texto += QStringLiteral("%1, chave %2\n")
                             .arg(Q_Comissao_Transferida->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString(),
                                  Q_Comissao_Transferida->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsString());
            Lbl_TituloConversao->setText(texto);
            Pnl_ComissaoConversao->show();
        }
    } else if (aba == TabSheet4) {
        DBCheckBoxRetornado->setChecked(t.FieldByName(QStringLiteral("RETORNADO_CARTEIRA_COBRANC")).AsInteger() == 1);
    } else if (aba == TabSheet9) {
        reabre(Q_HistCancelamentoBaixa, {{"CHAVE", chave}});
        Grd_HistCancelamentoBaixa->AjustaColunas();
    }
    // The order is deliberate: the instruction locks enable their fields when no instruction
    // exists, so the consultation mode must follow them or the discount and local company would be
    // open in a list that only looks.
    AplicaTravasInstrucao(QStringLiteral("T"));
    AplicaTravasInstrucao(QStringLiteral("L"));
    if (Lista && Lista->ConsultaParametrosCobranca) {
        ModoConsulta();
        for (QToolButton* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar})
            b->setEnabled(false);
    }
    // A fully settled title with settled amounts has no rate of today.
    if (t.FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat() == 0 && Q_Resumo->Active()
        && (Q_Resumo->FieldByName(QStringLiteral("VALOR_LIQUIDO_N")).AsFloat() > 0 || Q_Resumo->FieldByName(QStringLiteral("VALOR_LIQUIDO_E2")).AsFloat() > 0
            || Q_Resumo->FieldByName(QStringLiteral("VALOR_LIQUIDO_E1")).AsFloat() > 0)
        && t.FieldByName(QStringLiteral("COTACAO_HOJE")).AsFloat() != 0) {
        // COTACAO_HOJE is no stored column: changing it marks nothing to be saved.
        const bool estado = t.State() == dsBrowse;
        // Only a row that was browsing is put in edit here, and only such a row is cancelled
        // below. One the user is already editing keeps its state and its typed values.
        if (estado)
            t.Edit();
        t.FieldByName(QStringLiteral("COTACAO_HOJE")).SetAsFloat(0);
        if (estado && !RegistroAlterado(&t))
            t.Cancel();
        DBTextCotacaoHoje->setText(FormatFloat(QStringLiteral(",0.0000"), 0));
    }
}

// --- the refresh of the list row ---

void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() { AtualizarRegistroTituloReceber(false); }

// Brings the list's current row up to date from the database without saving anything. It finds the
// list through the global form pointer and returns quietly when there is none, so it can be called
// when no detail form exists.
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
    // If the title is no longer in the table, the list row and the key list stay as they were.
    if (!q->IsEmpty()) {
        // The title's row of key list 43 marks the refresh; the row takes the database's values
        // and is marked as stored. Nothing is written to the title (an update without a key
        // condition is refused by the data layer, so no statement stands in for it).
        LimpaClausulaIn(43);
        InsereClausulaIn(43, 1);
        if (t.State() == dsBrowse)
            t.Edit();
        // Copies by column name, so the order and number of columns in the two queries may differ.
        // Names the list does not have are skipped, and so are its fields that are not of kind
        // fkData. Values typed but not yet saved are overwritten by those read.
        for (int i = 0; i < q->FieldCount(); ++i) {
            const TField* origem = q->Fields(i);
            if (TField* destino = t.FindField(origem->FieldName); destino && destino->FieldKind == fkData)
                destino->SetValue(origem->Value());
        }
        // The previous value is kept and put back on both paths, after the Post and in the catch.
        // If a failed Post left the flag set, later real saves would be taken for refreshes and
        // pass without their rules.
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
