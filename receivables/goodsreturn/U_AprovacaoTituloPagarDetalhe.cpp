/*
 * Shows, read only, what lies behind one receivable of a goods return: its order, invoice and
 * agent, its collection instructions, the discounted items and the agent's account. The
 * constructor builds the controls and four queries but opens none of them. FormShow opens
 * Q_Detalhes first, because its row normally supplies the order key the item and account queries
 * need, and then fills the header and totals. The opener's keys and the titulo_historico flag must
 * therefore be set before the form is shown. The two click handlers start from the same row to
 * open the receivable or the order with its controls disabled.
 */
#include "receivables/goodsreturn/U_AprovacaoTituloPagarDetalhe.h"

#include "framework/C_DetailGrid2.h"
#include "framework/DBGrid.h"
#include "framework/FormLook.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TField.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/goodsreturn/ContextoDevolucao.h"
#include "receivables/goodsreturn/U_DevolucaoDigitacaoPedido.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

namespace {

// Shared by the grid columns and the total labels, so an amount looks the same in both places.
const QString kFormatoValorDevolucao = QStringLiteral("##,###,##0.00");

// One grid column per (field, caption, display format); money fields read exactly.
void colunasDetalheDevolucao(TQuery* q, TDBGrid* grade, const QList<std::tuple<const char*, const char*, bool>>& colunas)
{
    // Collects the names in the order given, which becomes the column order of the grid.
    QStringList campos;
    for (const auto& [campo, titulo, valor] : colunas) {
        // The flag marks a money column. The constructor calls DefineField again for some of these
        // names to set a more exact type or format, so those calls have to come after this one.
        TField& f = q->DefineField(QString::fromLatin1(campo), valor ? ftCurrency : ftUnknown);
        f.DisplayLabel = QString::fromUtf8(titulo);
        if (valor)
            f.DisplayFormat = kFormatoValorDevolucao;
        campos << QString::fromLatin1(campo);
    }
    grade->SetDataSet(q);
    // Only the listed fields become columns. Others, such as TOTAL_DESCONTO, stay out of the grid
    // but can still be read from the query for the total labels.
    grade->Model()->SetColumns(campos);
}

QLineEdit* campoDetalheDevolucao(QWidget* pai, const char* nome, int largura)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    // Tab skips the field, while a click still lets the user select and copy its text.
    e->setFocusPolicy(Qt::ClickFocus);
    // A width of 0 means no fixed width, which lets the layout stretch the field.
    if (largura)
        e->setFixedWidth(largura);
    return e;
}

QLabel* totalDetalheDevolucao(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(110);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

QString valorDetalheDevolucao(const TQuery& q, const char* campo)
{
    // A closed or empty query, or one without the field, shows as zero instead of failing. The
    // value comes from the current row, which is enough because the totals read this way are
    // computed per order and repeat on every row of their query.
    const TField* f = q.Active() && !q.IsEmpty() ? q.FindField(QString::fromLatin1(campo)) : nullptr;
    return FormatFloat(kFormatoValorDevolucao, f ? f->AsCurrency().ToDouble() : 0.0);
}

}  // namespace

TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(QWidget* parent) : TF_Consult_Form(parent)
{
    setObjectName(QStringLiteral("F_AprovacaoTituloPagarDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes da Devolução"));
    // Nothing to print or to detail further here.
    MostraBotao(b_imprime, false);
    MostraBotao(b_detalhe, false);
    // The last action the base form put on the toolbar serves as the anchor for the two new
    // buttons, so it is taken before they are created. constLast needs a list that is not empty:
    // the base constructor must already have filled ToolBar1.
    QAction* sair = ToolBar1->actions().constLast();
    b_titulo_receber = CriaBotao(ToolBar1, QStringLiteral("b_titulo_receber"), QStringLiteral("&Título Receber"),
                                 QStringLiteral("Mostra o título a receber"), sair);
    b_pedido = CriaBotao(ToolBar1, QStringLiteral("b_pedido"), QStringLiteral("&Pedido"), QStringLiteral("Mostra o pedido da devolução"), sair);
    TituloReceber1 = new QAction(QStringLiteral("Título Receber"), this);
    TituloReceber1->setObjectName(QStringLiteral("TituloReceber1"));
    TituloReceber1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    Pedido1 = new QAction(QStringLiteral("Pedido"), this);
    Pedido1->setObjectName(QStringLiteral("Pedido1"));
    Pedido1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu3->insertAction(Sair1, TituloReceber1);
    PopupMenu3->insertAction(Sair1, Pedido1);
    // A shortcut works through the widgets its action belongs to. Adding the action to the form as
    // well lets Ctrl+T work without the popup menu being open.
    addAction(TituloReceber1);
    addAction(Pedido1);

    auto* raiz = new QVBoxLayout(Panel_Client);
    auto* cabecalho = new QGridLayout;
    DBEdit_Pedido = campoDetalheDevolucao(Panel_Client, "DBEdit_Pedido", 90);
    DBEdit_NotaFiscal = campoDetalheDevolucao(Panel_Client, "DBEdit_NotaFiscal", 0);
    DBEdit_Titulo = campoDetalheDevolucao(Panel_Client, "DBEdit_Titulo", 130);
    DBEdit_Agente = campoDetalheDevolucao(Panel_Client, "DBEdit_Agente", 0);
    const auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, Panel_Client);
        l->setBuddy(campo);
        return l;
    };
    cabecalho->addWidget(rotulo(QStringLiteral("Pedido"), DBEdit_Pedido), 0, 0);
    cabecalho->addWidget(DBEdit_Pedido, 0, 1);
    cabecalho->addWidget(rotulo(QStringLiteral("Nota Fiscal"), DBEdit_NotaFiscal), 0, 2);
    cabecalho->addWidget(DBEdit_NotaFiscal, 0, 3);
    cabecalho->addWidget(rotulo(QStringLiteral("Título"), DBEdit_Titulo), 1, 0);
    cabecalho->addWidget(DBEdit_Titulo, 1, 1);
    cabecalho->addWidget(rotulo(QStringLiteral("Agente"), DBEdit_Agente), 1, 2);
    cabecalho->addWidget(DBEdit_Agente, 1, 3);
    // The spare width goes to the column of the invoice and agent fields, the two created without
    // a fixed width.
    cabecalho->setColumnStretch(3, 1);
    raiz->addLayout(cabecalho);

    // Each query has the form as its parent and is deleted with it. It gets only its statement
    // here; the key parameters are bound in FormShow.
    const auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new TQuery(this);
        q->setObjectName(QString::fromLatin1(nome));
        q->SetSQLText(sql);
        return q;
    };
    // The inner select finds the order key, and the outer one exists so that NOTAS_PEDIDO can
    // receive that key by its alias. MAX keeps the subquery to one value: a receivable linked to
    // orders 120 and 135 shows 135, and one without a link gets a null key. The left join keeps a
    // receivable that has no representative.
    Q_Detalhes = consulta("Q_Detalhes", QStringLiteral(
        "SELECT D.*, SUBSTR(KORVU_VEN.NOTAS_PEDIDO(D.SEQUENCIAL_PEDIDO), 1, 100) NOTA_SAIDA FROM ("
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.CODIGO_EMPRESA,"
        " (SELECT MAX(P.SEQUENCIAL_PEDIDO) FROM KORVU_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        "   JOIN KORVU_VEN.PEDIDO P ON P.NUMERO_PEDIDO = R.NUMERO_PEDIDO"
        "  WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) SEQUENCIAL_PEDIDO,"
        " TO_CHAR(RP.CODIGO_REPRESENTANTE, '00000000') || ' - ' || RP.RAZAO_SOCIAL AGENTE"
        " FROM KORVU_FIN.TITULO_RECEBER T LEFT JOIN KORVU_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER) D"));
    // The left joins keep an instruction that has not been sent or answered yet, with its
    // remittance or return columns null. NUMERO_REMESSA falls back to the remittance key when
    // there is no number. The instruction key breaks ties between rows of the same date, which
    // keeps their order stable.
    Q_Instrucao = consulta("Q_Instrucao", QStringLiteral(
        "SELECT IT.SEQUENCIAL_INSTRUCAO_RECEBER, IT.DATA, IT.USUARIO_CRIACAO USERNAME, IC.DESCRICAO, IT.COMPLEMENTO,"
        " SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, NVL(RM.NUMERO_REMESSA, IT.SEQUENCIAL_REMESSA) NUMERO_REMESSA,"
        " RM.DATA DATA_REMESSA, RT.DATA DATA_RETORNO"
        " FROM KORVU_FIN.INSTRUCAO_TITULO IT"
        " LEFT JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO"
        " LEFT JOIN KORVU_FIN.REMESSA RM ON RM.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA"
        " LEFT JOIN KORVU_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO"
        " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"
        " ORDER BY IT.DATA, IT.SEQUENCIAL_INSTRUCAO_RECEBER"));
    // The agent's account rows of the order: a species of commission counts as a discount of the
    // commission when its operation is a debit or is not set.
    Q_Comissao = consulta("Q_Comissao", QStringLiteral(
        "SELECT IP.SEQUENCIAL_ITEM_PEDIDO, PR.DESCRICAO PRODUTO, IP.QUANTIDADE_DEVOLVIDA, IP.DESCONTO, M.DESCRICAO MOTIVO,"
        " NVL((SELECT SUM(C.VALOR_COMISSAO) FROM KORVU_FIN.CONTA_CORRENTE_AGENTE C"
        "   LEFT JOIN KORVU_FIN.ESPECIE_COMISSAO E ON E.CODIGO_ESPECIE_COMISSAO = C.CODIGO_ESPECIE_COMISSAO"
        "  WHERE C.NUMERO_PEDIDO = P.NUMERO_PEDIDO AND NVL(E.OPERACAO, 'D') = 'D'), 0) DESC_COMISSAO,"
        " IP.TIPO_DEVOLUCAO,"
        " DECODE(IP.TIPO_DEVOLUCAO, 'D', 'Devolução', 'B', 'Bonificação', 'Q', 'Quebra de Peso', 'R', 'Refaturamento',"
        "        IP.TIPO_DEVOLUCAO) DESCRICAO_TIPO_DEVOLUCAO,"
        " (SELECT SUM(X.DESCONTO) FROM KORVU_VEN.ITEM_PEDIDO X WHERE X.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
        "   AND X.DESCONTO <> 0) TOTAL_DESCONTO"
        " FROM KORVU_VEN.ITEM_PEDIDO IP"
        " JOIN KORVU_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
        " JOIN KORVU_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
        " LEFT JOIN KORVU_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = IP.CODIGO_MOTIVO_DEVOLUCAO"
        " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND IP.DESCONTO <> 0"
        " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"));
    // A debit row ('D') takes commission back; every other row is a credit.
    Q_ContaCorrente = consulta("Q_ContaCorrente", QStringLiteral(
        "SELECT C.ID_CONTA_CORRENTE_AGENTE, DECODE(C.TIPO_COMISSAO, 'D', 'D', 'C') TIPO, C.DATA_CRIACAO, C.USUARIO,"
        " C.DATA_LIBERACAO DATA, C.DOCUMENTO, C.VALOR_COMISSAO VALOR, C.VALOR_BASE, C.ALIQUOTA ALIQUOTA_COMISSAO,"
        " (SELECT SUM(X.VALOR_BASE) FROM KORVU_FIN.CONTA_CORRENTE_AGENTE X WHERE X.NUMERO_PEDIDO = C.NUMERO_PEDIDO"
        "   AND NVL(X.TIPO_COMISSAO, 'C') <> 'D') VALOR_PEDIDO,"
        " (SELECT SUM(X.VALOR_COMISSAO) FROM KORVU_FIN.CONTA_CORRENTE_AGENTE X WHERE X.NUMERO_PEDIDO = C.NUMERO_PEDIDO"
        "   AND NVL(X.TIPO_COMISSAO, 'C') <> 'D') VALOR_COMISSAO,"
        " (SELECT SUM(X.VALOR_COMISSAO) FROM KORVU_FIN.CONTA_CORRENTE_AGENTE X WHERE X.NUMERO_PEDIDO = C.NUMERO_PEDIDO"
        "   AND X.TIPO_COMISSAO = 'D') EXTORNO_COMISSAO"
        " FROM KORVU_FIN.CONTA_CORRENTE_AGENTE C JOIN KORVU_VEN.PEDIDO P ON P.NUMERO_PEDIDO = C.NUMERO_PEDIDO"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
        " ORDER BY C.DATA_CRIACAO, C.ID_CONTA_CORRENTE_AGENTE"));

    // Created before the lambda below is first called, since each page is added to it at once and
    // the order of the calls is the order of the tabs.
    PageControl1 = new QTabWidget(Panel_Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The page is created without a parent; addTab hands it over to the tab widget, which then
    // owns it.
    const auto aba = [this](const char* nome, const QString& titulo) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(nome));
        PageControl1->addTab(w, titulo);
        return w;
    };
    const auto grade = [](QWidget* pai, const char* nome) {
        auto* g = new TDBGrid(pai);
        g->setObjectName(QString::fromLatin1(nome));
        return g;
    };
    // The leading stretch pushes the captions and totals to the right edge. The returned layout
    // has no parent yet: the caller must add it to the page's layout, which takes ownership.
    const auto linhaTotais = [](QWidget* pai, const QList<std::pair<QString, QLabel*>>& totais) {
        auto* h = new QHBoxLayout;
        h->addStretch();
        for (const auto& [texto, l] : totais) {
            h->addWidget(new QLabel(texto, pai));
            h->addWidget(l);
            h->addSpacing(16);
        }
        return h;
    };

    TabInstrucoes = aba("TabInstrucoes", QStringLiteral("Instruções"));
    DBGrid_Instrucao = grade(TabInstrucoes, "DBGrid_Instrucao");
    (new QVBoxLayout(TabInstrucoes))->addWidget(DBGrid_Instrucao);
    // The remittance and return fields of the query are not listed, so the grid does not show
    // them.
    colunasDetalheDevolucao(Q_Instrucao, DBGrid_Instrucao,
                            {{"DATA", "Data", false}, {"USERNAME", "Usuário", false}, {"DESCRICAO", "Descrição", false},
                             {"COMPLEMENTO", "Complemento", false}, {"OBSERVACAO_MOSTRAR", "Observação", false}});
    // Redefines the column declared just above as a date with time. In this format "nn" stands for
    // the minutes, because "mm" is already the month.
    Q_Instrucao->DefineField(QStringLiteral("DATA"), ftDateTime).DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");

    TabItensDevolvidos = aba("TabItensDevolvidos", QStringLiteral("Itens Devolvidos"));
    DBGrid_Comissao = grade(TabItensDevolvidos, "DBGrid_Comissao");
    Label_TotalDesconto = totalDetalheDevolucao(TabItensDevolvidos, "Label_TotalDesconto");
    auto* vi = new QVBoxLayout(TabItensDevolvidos);
    // The stretch factor gives the grid all the spare height and keeps the totals line at its own.
    vi->addWidget(DBGrid_Comissao, 1);
    vi->addLayout(linhaTotais(TabItensDevolvidos, {{QStringLiteral("Total Desconto"), Label_TotalDesconto}}));
    // DESC_COMISSAO is summed over the whole order, so each item row repeats the same amount. With
    // two items and a commission discount of 30, both rows show 30; adding up the column would
    // count it twice.
    colunasDetalheDevolucao(Q_Comissao, DBGrid_Comissao,
                            {{"PRODUTO", "Produto", false}, {"QUANTIDADE_DEVOLVIDA", "Qtd Devolvida", true}, {"DESCONTO", "Desconto", true},
                             {"MOTIVO", "Motivo", false}, {"DESC_COMISSAO", "Desc. Comissão", true},
                             {"DESCRICAO_TIPO_DEVOLUCAO", "Tipo Devolução", false}});
    // A quantity, shown as the amounts are.
    Q_Comissao->DefineField(QStringLiteral("QUANTIDADE_DEVOLVIDA"), ftFloat).DisplayFormat = kFormatoValorDevolucao;
    // Not a grid column: it is declared as money for Label_TotalDesconto, and needs no display
    // format because valorDetalheDevolucao formats the value itself.
    Q_Comissao->DefineField(QStringLiteral("TOTAL_DESCONTO"), ftCurrency);

    TabContaCorrente = aba("TabContaCorrente", QStringLiteral("Conta Corrente"));
    DBGrid_ContaCorrente = grade(TabContaCorrente, "DBGrid_ContaCorrente");
    Label_TotalValorBase = totalDetalheDevolucao(TabContaCorrente, "Label_TotalValorBase");
    Label_TotalComissao = totalDetalheDevolucao(TabContaCorrente, "Label_TotalComissao");
    Label_TotalExtorno = totalDetalheDevolucao(TabContaCorrente, "Label_TotalExtorno");
    auto* vc = new QVBoxLayout(TabContaCorrente);
    vc->addWidget(DBGrid_ContaCorrente, 1);
    vc->addLayout(linhaTotais(TabContaCorrente, {{QStringLiteral("Total Valor Base"), Label_TotalValorBase},
                                                 {QStringLiteral("Comissão"), Label_TotalComissao},
                                                 {QStringLiteral("Extorno Comissão"), Label_TotalExtorno}}));
    // VALOR is the commission of the single row, while VALOR_COMISSAO, which is not listed here,
    // is the order's total. Mixing up the two names would put the total on every line.
    colunasDetalheDevolucao(Q_ContaCorrente, DBGrid_ContaCorrente,
                            {{"TIPO", "Tipo", false}, {"DATA_CRIACAO", "Data Criação", false}, {"USUARIO", "Usuário", false},
                             {"DATA", "Liberação", false}, {"DOCUMENTO", "Documento", false}, {"VALOR", "Comissão", true},
                             {"VALOR_BASE", "Valor Base", true}, {"ALIQUOTA_COMISSAO", "Alíquota", true}});
    // A rate and not an amount, so the money type set above is replaced while the two decimals
    // stay.
    Q_ContaCorrente->DefineField(QStringLiteral("ALIQUOTA_COMISSAO"), ftFloat).DisplayFormat = kFormatoValorDevolucao;
    // Both columns show the day only, without the time.
    for (const char* c : {"DATA_CRIACAO", "DATA"})
        Q_ContaCorrente->DefineField(QString::fromLatin1(c), ftDate).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // The order's totals for the labels. Debits are kept apart and not netted: credit rows of 100
    // and 20 with a debit of 30 give VALOR_COMISSAO 120 and EXTORNO_COMISSAO 30. A row without a
    // type counts as a credit.
    for (const char* c : {"VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"})
        Q_ContaCorrente->DefineField(QString::fromLatin1(c), ftCurrency);
    raiz->addWidget(PageControl1, 1);

    connect(b_titulo_receber, &QToolButton::clicked, this, Guarded([this] { b_titulo_receberClick(); }));
    connect(b_pedido, &QToolButton::clicked, this, Guarded([this] { b_pedidoClick(); }));
    // The menu action runs the same handler as the button, so the checks in b_titulo_receberClick
    // cover both ways in.
    connect(TituloReceber1, &QAction::triggered, this, Guarded([this] { b_titulo_receberClick(); }));
    resize(860, 520);
}

TF_AprovacaoTituloPagarDetalhe::~TF_AprovacaoTituloPagarDetalhe() = default;

void TF_AprovacaoTituloPagarDetalhe::FormShow()
{
    TF_Consult_Form::FormShow();
    // Closes the query before binding the new key, so that showing the form again for another
    // receivable reads fresh rows.
    const auto reabre = [](TQuery* q, const char* parametro, const QVariant& chave) {
        q->Close();
        q->ParamByName(QString::fromLatin1(parametro)).Value = chave;
        q->Open();
    };
    reabre(Q_Detalhes, "SEQUENCIAL_TITULO_RECEBER", sequencial_titulo_receber);
    // Falls back to the opener's key when the header query found no row, so the instructions can
    // still be listed. When there is a row, its key is the one it was selected by.
    const QVariant titulo =
        titulo_historico || Q_Detalhes->IsEmpty() ? QVariant(sequencial_titulo_receber) : Q_Detalhes->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value();
    reabre(Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER", titulo);
    // For a historic receivable the opener names the order itself. Otherwise the key comes from
    // the header row and is null when no order is linked; a comparison with null matches no row,
    // so the items and account tabs stay empty and their totals show zero.
    const QVariant pedido = titulo_historico ? QVariant(sequencial_pedido) : Q_Detalhes->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value();
    reabre(Q_Comissao, "SEQUENCIAL_PEDIDO", pedido);
    reabre(Q_ContaCorrente, "SEQUENCIAL_PEDIDO", pedido);
    // Has to follow all the openings, because the total labels are read from Q_Comissao and
    // Q_ContaCorrente.
    mostraDetalhes();
    for (TDBGrid* g : {DBGrid_Instrucao, DBGrid_Comissao, DBGrid_ContaCorrente})
        g->AjustaColunas(360);
    // Each showing starts on the first tab, whichever one was left open before.
    PageControl1->setCurrentWidget(TabInstrucoes);
    // b_pedidoClick does nothing for a historic receivable, and the disabled button shows this to
    // the user.
    b_pedido->setEnabled(!titulo_historico);
}

void TF_AprovacaoTituloPagarDetalhe::mostraDetalhes()
{
    const auto texto = [this](const char* campo) { return Q_Detalhes->FieldByName(QString::fromLatin1(campo)).AsString(); };
    // This is the order's key, SEQUENCIAL_PEDIDO, and not the NUMERO_PEDIDO by which receivables
    // and account rows refer to it.
    DBEdit_Pedido->setText(texto("SEQUENCIAL_PEDIDO"));
    DBEdit_NotaFiscal->setText(texto("NOTA_SAIDA"));
    DBEdit_Titulo->setText(texto("NUMERO_TITULO"));
    // TO_CHAR leaves a blank for the sign in front of the number, so code 123 arrives as "
    // 00000123 - ..."; trimming removes it.
    DBEdit_Agente->setText(texto("AGENTE").trimmed());
    // setText leaves the cursor at the end, which would scroll a long text and hide its beginning.
    for (QLineEdit* e : {DBEdit_Pedido, DBEdit_NotaFiscal, DBEdit_Titulo, DBEdit_Agente})
        e->setCursorPosition(0);
    Label_TotalDesconto->setText(valorDetalheDevolucao(*Q_Comissao, "TOTAL_DESCONTO"));
    // VALOR_PEDIDO is the sum of VALOR_BASE over the order's credit rows, hence the label of the
    // base value.
    Label_TotalValorBase->setText(valorDetalheDevolucao(*Q_ContaCorrente, "VALOR_PEDIDO"));
    Label_TotalComissao->setText(valorDetalheDevolucao(*Q_ContaCorrente, "VALOR_COMISSAO"));
    Label_TotalExtorno->setText(valorDetalheDevolucao(*Q_ContaCorrente, "EXTORNO_COMISSAO"));
}

// The receivable in the receivables list and its detail form, every control off but "&Sair".
// Without the suite's payable-approval screen behind the dialog, the receivable is the one the
// opener named, with its own company.
void TF_AprovacaoTituloPagarDetalhe::b_titulo_receberClick()
{
    // Uses the receivable the form is showing, or the opener's key when the header query has no
    // row.
    const double titulo = Q_Detalhes->Active() && !Q_Detalhes->IsEmpty()
                              ? Q_Detalhes->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat()
                              : sequencial_titulo_receber;
    // Zero means that there is no receivable, so no list is built.
    if (titulo == 0)
        return;
    // A historic receivable is looked up in the current company, any other in the company of its
    // own row.
    const QVariant empresa = titulo_historico ? EmpresaAtual() : Q_Detalhes->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    // The list form lives only until this method returns. Having this form as parent as well does
    // no harm, because a Qt object removes itself from its parent when it is destroyed.
    auto lista = std::make_unique<TF_Titulo_Receber_Novo>(this);
    TQuery& q = *lista->Q_Titulo_Receber;
    q.Close();
    q.ParamByName(QStringLiteral("EMPRESA")).Value = empresa;
    q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(titulo);
    // All three states are asked for, so that the receivable is found by its key whether it is
    // open, settled or overdue.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(QString::fromLatin1(p)).SetAsString(QStringLiteral("S"));
    q.Open();
    // The cast is not checked at run time, so the member must really point to this class. A null
    // pointer passes through the cast and ends the method below.
    auto* detalhe = static_cast<TF_Titulo_Receber_Novo_Detalhe*>(lista->F_Titulo_Receber_Novo_Detalhe);
    if (!detalhe)
        return;
    // Everything is disabled first and the exit button enabled afterwards; in the reverse order
    // the user would lose that button too.
    HabilitaControles(detalhe, false);
    detalhe->B_Sair->setEnabled(true);
    detalhe->Novo1->setVisible(false);
    detalhe->Grava1->setVisible(false);
    detalhe->b_parcela->setVisible(false);
    detalhe->DuvuviDBRadioGroup1->setEnabled(false);
    // Called only after the query is open and the controls above are restricted, so the detail
    // form starts from the row found.
    lista->B_AlteraClick();
    detalhe->b_del_instrucao->setEnabled(false);
}

// The order of the receivable in the return order entry, read only: a context without the
// goods-return screen holds the order record in place of a wizard.
void TF_AprovacaoTituloPagarDetalhe::b_pedidoClick()
{
    // The tests run from left to right, so the field is read only when the query is open. A
    // receivable without a linked order opens nothing.
    if (titulo_historico || !Q_Detalhes->Active() || Q_Detalhes->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).IsNull())
        return;
    // Declared before the entry form that receives it by reference. Locals are destroyed in
    // reverse order, so the context and its order query outlive the form; swapping the two
    // declarations would not even compile.
    TContextoDevolucao contexto;
    TQuery& pedido = contexto.Q_Pedido();
    pedido.Close();
    pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value = Q_Detalhes->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).Value();
    // The record is opened on the one order before the entry form is built, and the same query is
    // handed to AlteraRegistro below.
    pedido.Open();
    auto entrada = std::make_unique<TF_DevolucaoDigitacaoPedido>(contexto, this);
    // As with the receivable, the exit button is enabled only after the general lock.
    HabilitaControles(entrada.get(), false);
    entrada->B_Sair->setEnabled(true);
    entrada->AlteraRegistro(&pedido);
}
