// AbaHistoricoPagamento: see its header.
#include "payables/register/AbaHistoricoPagamento.h"

#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"
#include "framework/C_DetailGrid5.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/U_Preview.h"
#include "payables/register/AbaDistribuicaoPagar.h"
#include "payables/register/AbaDocumentoPagar.h"
#include "payables/register/AbaFavorecidoPagar.h"
#include "payables/register/AbaHistoricoPagamento.h"
#include "payables/register/AbaModalidadePagar.h"
#include "payables/register/AbasDependentesPagar.h"
#include "payables/register/AbasHistoricoPagar.h"
#include "payables/register/AnexosPagar.h"
#include "payables/register/EventosCustoPagar.h"
#include "payables/register/EventosOcorrenciaPagar.h"
#include "payables/register/HistoricoPagar.h"
#include "payables/register/RegrasOcorrenciaPagar.h"
#include "shared/RegrasValoresPagar.h"
#include "payables/register/RelatorioHistoricoPagamento.h"
#include "payables/register/U_GerarParcelasContasPagar.h"
#include "payables/register/U_Titulo_Pagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/register/U_Titulo_Pagar_Ocorrencia.h"
#include "payables/register/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>


// Shows what has been paid of a title: the grid of settlements, the settled totals by currency,
// the amount still open and the printout. The constructor builds the controls and hangs the
// display on the queries' AfterOpen events, so opening Q_Resumo fills the settled amounts and
// opening Q_Baixa refreshes the open value. The currency captions take another path:
// LegendasHistorico collects the symbols and calls AjustaLegendasMoeda, which picks the panels to
// show by the title's own currency. The state is kept in the detail's members, and the symbols
// come from F.Documento, which must exist before the caption methods run.
TAbaHistoricoPagamento::TAbaHistoricoPagamento(TF_Titulo_Pagar_Detalhe& detalhe) : QObject(&detalhe), F(detalhe)
{
    setObjectName(QStringLiteral("AbaHistoricoPagamento"));
    F.Q_Baixa = consultaDetPagar(&F, "Q_Baixa", SqlBaixaPagar());
    // The title's key is returned as a column and filters nothing: the configuration is the same
    // for every title, yet the query takes the same parameter as the detail's other queries.
    F.Q_ConfigKorvu = consultaDetPagar(&F, "Q_ConfigKorvu", QStringLiteral(
        "/*PRG #4044*/ SELECT C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL,"
        " N.CIFRA CIFRA_NACIONAL, E.CIFRA CIFRA_ESTRANGEIRA1, :SEQUENCIAL_TITULO_PAGAR CHAVE"
        "  FROM KORVU.CONFIG_KORVU C LEFT JOIN KORVU_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL"
        "  LEFT JOIN KORVU_FIN.INDICE E ON E.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1"));
    // Created without a statement, which is set further down, ahead of its field formats.
    F.Q_Resumo = consultaDetPagar(&F, "Q_Resumo", QString());
    // "Histórico Pagamento"
    abaDetPagar(F.PageControl1, F.TabSheet3, "TabSheet3", QStringLiteral("Histórico Pagamento"));
    auto* hist = new QVBoxLayout(F.TabSheet3);
    F.DBGrid1 = gradeDetPagar(F.TabSheet3, "DBGrid1", F.Q_Baixa, {});
    F.b_imprimir = botaoDetPagar(F.TabSheet3, "b_imprimir", QStringLiteral("Im&prime"));
    // The pointer is taken by reference, so the frame is stored straight into the detail's member
    // and is reachable there by its name.
    const auto painel = [this](QFrame*& p, const char* nome) {
        p = new QFrame(F.TabSheet3);
        p->setObjectName(QString::fromLatin1(nome));
        p->setFrameShape(QFrame::StyledPanel);
        return p;
    };
    painel(F.pLegenda, "pLegenda");
    painel(F.pMoedaNacional, "pMoedaNacional");
    painel(F.pCotacao, "pCotacao");
    painel(F.pMoedaEstrangeira, "pMoedaEstrangeira");
    auto* legendas = new QHBoxLayout;
    auto* ll = new QVBoxLayout(F.pLegenda);
    // These colours must agree with the row style of the grid's delegate below, which marks the
    // reversals.
    ll->addWidget(new QLabel(QStringLiteral("<span style='color:black'>■ Liquidação</span>"), F.pLegenda));
    ll->addWidget(new QLabel(QStringLiteral("<span style='color:red'>■ Estorno</span>"), F.pLegenda));
    F.lbMoedaNacional = rotuloDetPagar(F.pMoedaNacional, QStringLiteral("Moeda Nacional"), nullptr, "lbMoedaNacional");
    F.LbNacional = rotuloDetPagar(F.pMoedaNacional, QStringLiteral("Liquidado"), nullptr, "LbNacional");
    auto* ln = new QVBoxLayout(F.pMoedaNacional);
    ln->addWidget(F.lbMoedaNacional);
    ln->addWidget(F.LbNacional);
    auto* lc = new QVBoxLayout(F.pCotacao);
    lc->addWidget(new QLabel(QStringLiteral("Cotação"), F.pCotacao));
    // The two rates stand one above the other: DBText27 goes with the first foreign currency and
    // DBText15 with the second. LegendasHistorico shows and hides each with its caption and
    // amount.
    F.DBText27 = textoDetPagar(F.pCotacao, "DBText27", 0);
    F.DBText15 = textoDetPagar(F.pCotacao, "DBText15", 0);
    lc->addWidget(F.DBText27);
    lc->addWidget(F.DBText15);
    F.lbMoedaEstrangeira = rotuloDetPagar(F.pMoedaEstrangeira, QString(), nullptr, "lbMoedaEstrangeira");
    F.LbEstrangeira1 = rotuloDetPagar(F.pMoedaEstrangeira, QStringLiteral("Liquidado"), nullptr, "LbEstrangeira1");
    F.LbEstrangeira2 = rotuloDetPagar(F.pMoedaEstrangeira, QStringLiteral("Liquidado"), nullptr, "LbEstrangeira2");
    F.DBText41 = textoDetPagar(F.pMoedaEstrangeira, "DBText41", 0);
    F.DBText43 = textoDetPagar(F.pMoedaEstrangeira, "DBText43", 0);
    auto* le = new QGridLayout(F.pMoedaEstrangeira);
    le->addWidget(F.lbMoedaEstrangeira, 0, 0, 1, 2);
    le->addWidget(F.LbEstrangeira1, 1, 0);
    le->addWidget(F.DBText41, 1, 1);
    le->addWidget(F.LbEstrangeira2, 2, 0);
    le->addWidget(F.DBText43, 2, 1);
    for (QFrame* p : {F.pLegenda, F.pMoedaNacional, F.pCotacao, F.pMoedaEstrangeira})
        legendas->addWidget(p);
    legendas->addStretch(1);
    legendas->addWidget(F.b_imprimir);
    F.lbValorAberto = textoDetPagar(F.TabSheet3, "lbValorAberto", 110);
    auto* aberto = new QHBoxLayout;
    aberto->addStretch(1);
    aberto->addWidget(new QLabel(QStringLiteral("Valor em Aberto"), F.TabSheet3));
    aberto->addWidget(F.lbValorAberto);
    // Only the grid has a stretch factor, so it takes the spare height and the open value and
    // legends keep their own.
    hist->addWidget(F.DBGrid1, 1);
    hist->addLayout(aberto);
    hist->addLayout(legendas);


    connect(F.b_imprimir, &QToolButton::clicked, this, Guarded([this] { b_imprimirClick(); }));
    F.Q_Resumo->SetSQLText(SqlResumoPagar());
    for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
        F.Q_Resumo->DefineField(QString::fromLatin1(c), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
    // The liquidated amounts beside their captions.
    F.lbLiquidadoNacional = textoDetPagar(F.pMoedaNacional, "lbLiquidadoNacional", 0);
    // The panel's layout was made above as a vertical box, so the amount lands under its two
    // captions.
    if (auto* l = qobject_cast<QBoxLayout*>(F.pMoedaNacional->layout()))
        l->addWidget(F.lbLiquidadoNacional);
    // An empty result blanks the three amounts, so those of a title shown before do not remain and
    // no zero is shown in their place.
    F.Q_Resumo->AfterOpen = [this](TDataSet* r) {
        const auto valor = [r](const char* c) { return r->IsEmpty() ? QString() : r->FieldByName(QString::fromLatin1(c)).AsCurrency().ToBR(2); };
        F.lbLiquidadoNacional->setText(valor("VALOR_LIQUIDADO_N"));
        F.DBText41->setText(valor("VALOR_LIQUIDADO1_E"));
        F.DBText43->setText(valor("VALOR_LIQUIDADO2_E"));
    };
    // The payment history's columns, titled and formatted.
    const struct { const char* campo; const char* titulo; bool valor; } colunasBaixa[] = {
        {"CONCILIADO", "Conc.", false},       {"DATA", "Data", false},           {"CODIGO_TIPO_BAIXA", "Tipo", false},
        {"CIFRA", "Moeda", false},            {"VALOR_BRUTO", "Bruto", true},    {"ACRESCIMOS", "Acréscimos", true},
        {"DESCONTOS", "Descontos", true},     {"VALOR_LIQUIDO", "Líquido", true}, {"VALOR_COTACAO", "Cotação", true},
        {"CODIGO_BANCO", "Banco", false},     {"CODIGO_AGENCIA", "Agência", false}, {"NUMERO_CONTA", "Conta", false},
        {"SITUACAO", "Situação", false},      {"DOCUMENTO", "Documento", false}, {"OBSERVACAO", "Observações", false},
        {"USUARIO", "Usuário", false},        {"DATA_CRIACAO", "Data Criação", false}, {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem", false}};
    QStringList baixa;
    // The order of the table is the order of the grid: each name is collected in baixa, which
    // SetColumns receives after the loop. A new column needs one entry here and a column of the
    // same name in the query.
    for (const auto& c : colunasBaixa) {
        // Amounts are declared as currency and the column named exactly DATA as a date. The rest,
        // DATA_CRIACAO included, are left as ftUnknown.
        TField& f = F.Q_Baixa->DefineField(QString::fromLatin1(c.campo), c.valor ? ftCurrency : QString::fromLatin1(c.campo) == u"DATA" ? ftDate : ftUnknown);
        f.DisplayLabel = QString::fromUtf8(c.titulo);
        if (c.valor)
            f.DisplayFormat = QStringLiteral("##,###,##0.00");
        baixa << QString::fromLatin1(c.campo);
    }
    // Given a format but not added to the grid's columns: MostraValorAberto reads it for the label
    // under the grid.
    F.Q_Baixa->DefineField(QStringLiteral("VALOR_ABERTO"), ftCurrency).DisplayFormat = QStringLiteral("##,###,##0.00");
    F.DBGrid1->Model()->SetColumns(baixa);
    ajustaAoAbrirDetPagar(F.Q_Baixa, F.DBGrid1, 360);
    // Reversed movements in red.
    F.DBGrid1->setItemDelegate(new TEstiloGradePagar(F.DBGrid1, [this](int linha, bool selecionada) {
        // ESTORNO is not among the grid's columns, so its position is asked of the query itself.
        const int estorno = F.Q_Baixa->FieldByName(QStringLiteral("ESTORNO")).Index();
        // The value is taken by the number of the row being painted, not from the current record,
        // since the grid paints many rows while the query stands on one. A value of 1 marks a
        // reversal.
        return EstiloHistoricoPagar(TField::VariantToDouble(F.Q_Baixa->RowValue(linha, estorno)) == 1, selecionada);
    }));
    // The open value under the history follows the history (or, without one, the title).
    const TDataSet::TDataSetNotify baixaAberta = F.Q_Baixa->AfterOpen;
    // The handler already set on the query is kept and runs first; a plain assignment would drop
    // it. For that reason the copy has to be taken after the grid's own setup above.
    F.Q_Baixa->AfterOpen = [this, baixaAberta](TDataSet* ds) {
        if (baixaAberta)
            baixaAberta(ds);
        MostraValorAberto();
    };
}

// A title in the national currency shows the legend and the national panel alone; one in a foreign
// currency also shows the rate and the foreign panel.
void TAbaHistoricoPagamento::ExibeLegendaMoedas(bool estrangeira)
{
    F.pLegenda->setVisible(true);
    F.pMoedaNacional->setVisible(true);
    F.pCotacao->setVisible(estrangeira);
    F.pMoedaEstrangeira->setVisible(estrangeira);
    // The limit stays on the widget until it is changed, so the national case must lift it
    // explicitly, or the panel would stay at 200 pixels after a foreign title had been shown.
    F.pMoedaNacional->setMaximumWidth(estrangeira ? 200 : QWIDGETSIZE_MAX);
}

// Compares the title's currency code, as text, with the configured MOEDA_NACIONAL. If that is 1, a
// title with code 1 hides the foreign panels, and one with code 2 shows them with the symbol of
// currency 2 as the caption. Without an open title nothing changes.
void TAbaHistoricoPagamento::AjustaLegendasMoeda()
{
    if (!F.MainTable || !F.MainTable->Active())
        return;
    const QString indice = F.MainTable->FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
    const QString nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toString();
    const bool estrangeira = indice != nacional;
    ExibeLegendaMoedas(estrangeira);
    const QString cifra = F.Documento->CifraIndice(F.MainTable->FieldByName(QStringLiteral("CODIGO_INDICE")).Value());
    if (estrangeira)
        F.lbMoedaEstrangeira->setText(cifra);
    // The value is in the title's currency.
    F.lbCifraValor->setText(indice.isEmpty() ? QString() : cifra);
}

// Gathers the symbols of the configuration and of the title's payments, lets LegendasMoedaPagar
// turn them into captions and visibility, and applies the result. The row is read without a test,
// so the title must be open when this is called.
void TAbaHistoricoPagamento::LegendasHistorico()
{
    TQuery* t = F.MainTable;
    const QVariant chave = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    // A query of its own, released when the method ends, so the result does not depend on
    // Q_ConfigKorvu being open.
    auto c = std::make_unique<TQuery>();
    c->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT N.CIFRA CIFRA_NACIONAL, E.CIFRA CIFRA_ESTRANGEIRA1, NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL"
        "  FROM KORVU.CONFIG_KORVU C LEFT JOIN KORVU_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL"
        "  LEFT JOIN KORVU_FIN.INDICE E ON E.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1"));
    c->Open();
    if (c->IsEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{F.LbEstrangeira1, F.DBText27, F.DBText41})
            w->setVisible(false);
        return;
    }
    TLegendasMoedaPagar e;
    e.CifraNacional = c->FieldByName(QStringLiteral("CIFRA_NACIONAL")).AsString();
    e.CifraEstrangeira1 = c->FieldByName(QStringLiteral("CIFRA_ESTRANGEIRA1")).AsString();
    e.ContaMoedaInternacional = c->FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).AsInteger();
    // The list may hold fewer than two currencies. QStringList::value returns an empty text past
    // the end, so no size test is needed and a missing currency simply leaves its symbol unset.
    const QStringList moedas = MoedasPagamentoEstrangeiras(chave);
    if (!moedas.value(0).isEmpty())
        e.CifraInternacional1 = F.Documento->CifraIndice(moedas.value(0));
    if (!moedas.value(1).isEmpty())
        e.CifraInternacional2 = F.Documento->CifraIndice(moedas.value(1));
    e.CifraTitulo = c->FieldByName(QStringLiteral("CIFRA_ESTRANGEIRA1")).AsString();
    const TLegendasPagar l = LegendasMoedaPagar(e);
    F.lbMoedaNacional->setText(l.MoedaNacional);
    // Must run before the foreign caption is set: it writes the title's own symbol there, which
    // the derived caption then replaces when there is one. In the opposite order the title's
    // symbol would win.
    AjustaLegendasMoeda();
    if (!l.MoedaEstrangeira.isEmpty())
        F.lbMoedaEstrangeira->setText(l.MoedaEstrangeira);
    F.LbEstrangeira1->setText(l.Estrangeira1);
    F.LbEstrangeira2->setText(l.Estrangeira2);
    // Caption, rate and amount of a currency change together, so no figure is left without its
    // caption. They sit in panels that AjustaLegendasMoeda may have hidden, and then they stay
    // unseen whatever is set here.
    for (QWidget* w : std::initializer_list<QWidget*>{F.LbEstrangeira1, F.DBText27, F.DBText41})
        w->setVisible(l.Estrangeira1Visivel);
    for (QWidget* w : std::initializer_list<QWidget*>{F.LbEstrangeira2, F.DBText15, F.DBText43})
        w->setVisible(l.Estrangeira2Visivel);
}


// Prints the settlements already loaded in the grid. A history that is closed or empty ends with a
// message, so the report is built only with rows to show.
void TAbaHistoricoPagamento::b_imprimirClick()
{
    if (!F.Q_Baixa->Active() || F.Q_Baixa->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há Dados para Imprimir! "), mtInformation, mbOK);
        return;
    }
    // The report receives the captions as they stand on screen, each with a flag that is true if
    // the caption or its companion shows. isVisibleTo also takes the parents into account: with
    // pMoedaEstrangeira hidden, LbEstrangeira1 and DBText41 both give false, and so does the
    // second flag.
    TRelatorioHistoricoPagamento relatorio(*F.MainTable, *F.Q_Baixa, F.Q_Resumo,
                                           {F.LbNacional->text(), F.LbNacional->isVisibleTo(&F) || F.DBText27->isVisibleTo(&F),
                                            F.LbEstrangeira1->text(), F.LbEstrangeira1->isVisibleTo(&F) || F.DBText41->isVisibleTo(&F)});
    // Declared after the report it displays, so it is destroyed first and never outlives it.
    TF_Preview preview(&F);
    preview.Execute(&relatorio);
}

// Writes the amount still open under the grid. A history with rows supplies VALOR_ABERTO,
// otherwise the title's VALOR_ATUALIZADO is used, and without an open title the label is blank.
void TAbaHistoricoPagamento::MostraValorAberto()
{
    if (!F.MainTable || !F.MainTable->Active()) {
        F.lbValorAberto->clear();
        return;
    }
    const auto texto = [this](const char* campo) {
        // FindField gives null for a column the row does not have, and the text is then empty.
        const TField* f = F.MainTable->FindField(QLatin1String(campo));
        return f ? f->AsString().trimmed() : QString();
    };
    const TField* atualizado = F.MainTable->FindField(QStringLiteral("VALOR_ATUALIZADO"));
    const QString nacional = atualizado ? atualizado->NationalSymbol.trimmed() : QString();
    // The amounts of a title in another currency carry a symbol: its own, or the national one for
    // an amount in reais. The history's open value is always in reais (what is left at today's
    // rate); the title's updated value is in the currency it holds (CIFRA_ATUALIZADO).
    const bool historico = F.Q_Baixa->Active() && !F.Q_Baixa->IsEmpty();
    // With a history the answer is always true. Without one, the symbol of the updated value
    // decides; the test for an empty national symbol keeps two empty texts from counting as a
    // match.
    const bool emReais = historico || (!nacional.isEmpty() && texto("CIFRA_ATUALIZADO") == nacional);
    // If there is neither a history nor a VALOR_ATUALIZADO field, the amount is zero.
    const Currency valor = historico ? F.Q_Baixa->FieldByName(QStringLiteral("VALOR_ABERTO")).AsCurrency()
                         : atualizado ? atualizado->AsCurrency()
                                      : Currency();
    F.lbValorAberto->setText(FormatMoney(QStringLiteral(",0.00"), valor.ToDouble(), MoneySymbol(texto("CIFRA"), nacional, emReais)));
}
