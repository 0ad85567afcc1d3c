// AbasHistoricoPagar: see its header.
#include "payables/register/AbasHistoricoPagar.h"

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


namespace {

// Builds the payable detail's history tabs (incoming invoices and settlements, cancellations,
// conversions, advances, approvals) and opens the viewers for an invoice's due dates and files.
// The constructor creates the queries first, then the tabs and grids that show them, then the
// field formats and events; the grids and labels get their content when the queries are opened.
// Controls and queries live in F's members, so the two click handlers work on the current row of
// F.Q_NotaEntrada. The advance totals are written into labels each time F.Q_Total opens, through
// valorBR, which gives a two-decimal amount or an empty text when there is no row.
QString valorBR(TDataSet* ds, const char* campo) { return ds->IsEmpty() ? QString() : ds->FieldByName(QString::fromLatin1(campo)).AsCurrency().ToBR(2); }

}  // namespace

TAbasHistoricoPagar::TAbasHistoricoPagar(TF_Titulo_Pagar_Detalhe& detalhe) : QObject(&detalhe), F(detalhe)
{
    setObjectName(QStringLiteral("AbasHistoricoPagar"));
    F.Q_HistoricoCancelamentoPagFor = consultaDetPagar(&F, "Q_HistoricoCancelamentoPagFor", QString());
    // MAX without GROUP BY returns one row even when nothing matches, and the outer NVL turns that
    // null into 1. A null or zero company takes in the parameters of all companies and the highest
    // number wins: rows holding null and 3 give 3.
    F.Q_Parametros = consultaDetPagar(&F, "Q_Parametros", QStringLiteral(
        "/*PRG #4044*/ SELECT NVL(MAX(NVL(QTDE_APROVACAO_FINANCEIRA, 1)), 1) QTDE_APROVACAO_FINANCEIRA FROM KORVU_FIN.PARAMETROS"
        " WHERE CODIGO_EMPRESA = :codigo_empresa OR NVL(:codigo_empresa, 0) = 0"));
    // The creation of the title is added as a row with ID 0, which the ordering by ID and then
    // date puts ahead of approvals with positive IDs. The column names come from the first SELECT,
    // so the fields defined below must match its aliases. An approval type outside V, A, R and N,
    // null included, reads as 'Pendente'.
    F.Q_HistoricoAprovacao = consultaDetPagar(&F, "Q_HistoricoAprovacao", QStringLiteral(
        "/*PRG #4044*/ SELECT 0 ID, 'Criação' TIPO, T.USUARIO_CRIACAO USUARIO, T.DATA_CRIACAO DATA FROM KORVU_FIN.TITULO_PAGAR T"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
        " UNION ALL SELECT A.ID_TITULO_PAGAR_APROVACAO, DECODE(A.TIPO, 'V', 'Visto', 'A', 'Aprovação', 'R', 'Redirecionada', 'N', 'Não Aprovado',"
        " 'Pendente'), A.USUARIO, A.DATA FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
        " ORDER BY 1, 4"));
    F.Q_NotaEntrada = consultaDetPagar(&F, "Q_NotaEntrada", SqlNotaEntradaPagar());
    // Seen from the advance: :CHAVE is the advance title and the rows are the titles it paid.
    // Q_TitulosAdiantamento below asks the same table the other way round. The LEFT JOIN keeps
    // titles whose supplier is not found.
    F.Q_TipoBaixa = consultaDetPagar(&F, "Q_TipoBaixa", QStringLiteral(
        "/*PRG #4044*/ SELECT A.*, T.NUMERO_TITULO, T.DATA_BAIXA, F.RAZAO_SOCIAL FROM KORVU_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO A"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR WHERE A.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE"));
    F.Q_HistoricoCancelamento = consultaDetPagar(&F, "Q_HistoricoCancelamento", QString());
    // Shared text of the two conversion queries: %1 is the value shown, %2 the item column that
    // links to the title and %3 an optional ending. The quoted aliases become the field names,
    // accents and capitals included, so the lookups of "Chave", "Valor" and the dates further down
    // must be spelled the same way.
    const QString conversao = QStringLiteral(
        "/*PRG #4044*/ SELECT T.SEQUENCIAL_TITULO_PAGAR \"Chave\", F.RAZAO_SOCIAL \"Fornecedor\", T.DATA_EMISSAO \"Emissão\","
        " T.DATA_VENCIMENTO \"Vencimento\", %1 \"Valor\", T.CODIGO_EMPRESA_LOCAL \"Local\", T.CODIGO_EMPRESA \"Empresa\","
        " T.NUMERO_TITULO \"Número Título\", C.SEQUENCIAL_CONVERSAO \"Conversão\", C.DATA \"Data\", E.CODIGO_ESPECIE \"Esp\""
        "  FROM KORVU_FIN.CONVERSAO_TITULO_PAGAR C JOIN KORVU_FIN.ITEM_CONVERSAO_PAGAR I ON I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.%2 AND T.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        " WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO%3");
    // On the origin side the value is that of the conversion item, and the rows are not grouped,
    // so a title used in two items appears twice.
    F.Q_ConversaoOrigem = consultaDetPagar(&F, "Q_ConversaoOrigem", conversao.arg(QStringLiteral("I.VALOR"), QStringLiteral("SEQUENCIAL_TITULO_ORIGEM"), QString()));
    // On the destination side several items can point to the same title, so the rows are grouped
    // and the title's own value is shown: a title of 300.00 reached by three items gives one row
    // of 300.00, not three. A column added to the shared text must also be added to this GROUP BY,
    // or Oracle rejects the statement.
    F.Q_ConversaoDestino = consultaDetPagar(&F, "Q_ConversaoDestino",
                                  conversao.arg(QStringLiteral("T.VALOR"), QStringLiteral("SEQUENCIAL_TITULO_DESTINO"),
                                                QStringLiteral(" GROUP BY T.SEQUENCIAL_TITULO_PAGAR, F.RAZAO_SOCIAL, T.DATA_EMISSAO, T.DATA_VENCIMENTO,"
                                                               " T.VALOR, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.NUMERO_TITULO,"
                                                               " C.SEQUENCIAL_CONVERSAO, C.DATA, E.CODIGO_ESPECIE")));
    // Finds the conversion that produced the title, whose number is the parameter of the two
    // queries above. A title that was only the origin of a conversion gives no row here.
    F.Q_Conversao = consultaDetPagar(&F, "Q_Conversao", QStringLiteral(
        "/*PRG #4044*/ SELECT I.SEQUENCIAL_CONVERSAO FROM KORVU_FIN.ITEM_CONVERSAO_PAGAR I WHERE I.SEQUENCIAL_TITULO_DESTINO = :CHAVE"));
    // Here :CHAVE is the title that was paid, and the rows are the advances used on it with the
    // amount taken from each.
    F.Q_TitulosAdiantamento = consultaDetPagar(&F, "Q_TitulosAdiantamento", QStringLiteral(
        "/*PRG #4044*/ SELECT T.SEQUENCIAL_TITULO_PAGAR \"Chave\", T.NUMERO_TITULO \"Número Título\", T.VALOR \"Valor Título\","
        " T.DATA_BAIXA \"Data Baixa\", F.RAZAO_SOCIAL \"Fornecedor\", A.VALOR_PAGO \"Valor Pago\""
        "  FROM KORVU_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO A"
        "  JOIN KORVU_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_ADIANTAMENTO"
        "  LEFT JOIN KORVU_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR WHERE A.SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    F.Q_Total = consultaDetPagar(&F, "Q_Total", SqlTotalAdiantamentoPagar());
    // "Nota Entrada" / "Compensação"
    abaDetPagar(F.PageControl1, F.TabSheet6, "TabSheet6", QStringLiteral("Nota Entrada"));
    F.p_Total = new QFrame(F.TabSheet6);
    F.p_Total->setObjectName(QStringLiteral("p_Total"));
    auto* pt = new QGridLayout(F.p_Total);
    // Each entry holds the address of one of F's label members, so the loop both creates the label
    // and stores it in the detail. The loop's limit of 4 must change together with this table.
    const struct { const char* legenda; QLabel** valor; const char* nome; } somas[] = {
        {"Valor Título", &F.lbValorAdiantamento, "lbValorAdiantamento"}, {"Compensado", &F.lbCompensado, "lbCompensado"},
        {"Ressarcido", &F.lbRessarcido, "lbRessarcido"}, {"Saldo", &F.lbSaldo, "lbSaldo"}};
    for (int i = 0; i < 4; ++i) {
        pt->addWidget(new QLabel(QString::fromUtf8(somas[i].legenda), F.p_Total), 0, i);
        *somas[i].valor = textoDetPagar(F.p_Total, somas[i].nome, 110);
        pt->addWidget(*somas[i].valor, 1, i);
    }
    // Columns 0 to 3 hold the totals; the empty column 4 takes the spare width and keeps them
    // together on the left.
    pt->setColumnStretch(4, 1);
    F.gbNotaEntrada = new QGroupBox(QStringLiteral("Notas de Entrada"), F.TabSheet6);
    F.gbNotaEntrada->setObjectName(QStringLiteral("gbNotaEntrada"));
    F.DBGrid5 = gradeDetPagar(F.gbNotaEntrada, "DBGrid5", F.Q_NotaEntrada, {});
    F.SpeedButton6 = botaoDetPagar(F.gbNotaEntrada, "SpeedButton6", QStringLiteral("&Vencimentos"));
    F.btnAnexosNota = botaoDetPagar(F.gbNotaEntrada, "btnAnexosNota", QStringLiteral(" &Anexos"));
    auto* gn = new QVBoxLayout(F.gbNotaEntrada);
    gn->addWidget(F.DBGrid5, 1);
    auto* botoesNota = new QHBoxLayout;
    botoesNota->addWidget(F.SpeedButton6);
    botoesNota->addWidget(F.btnAnexosNota);
    botoesNota->addStretch(1);
    gn->addLayout(botoesNota);
    F.gbTipoBaixa = new QGroupBox(QStringLiteral("Tipos de Baixa"), F.TabSheet6);
    F.gbTipoBaixa->setObjectName(QStringLiteral("gbTipoBaixa"));
    F.DBGrid6 = gradeDetPagar(F.gbTipoBaixa, "DBGrid6", F.Q_TipoBaixa, {});
    (new QVBoxLayout(F.gbTipoBaixa))->addWidget(F.DBGrid6);
    // Only the two group boxes have a stretch factor, so they share the extra height equally and
    // the totals stay at their natural height.
    auto* ne = new QVBoxLayout(F.TabSheet6);
    ne->addWidget(F.p_Total);
    ne->addWidget(F.gbNotaEntrada, 1);
    ne->addWidget(F.gbTipoBaixa, 1);

    // The other history tabs.
    const auto abaGrade = [&](QWidget*& w, const char* nome, const QString& legenda, TDBGrid*& grade, const char* nomeGrade, TQuery* q) {
        // The page and the grid are taken by reference to F's members: the page has to be in w
        // before it can serve as the grid's parent on the next line.
        abaDetPagar(F.PageControl1, w, nome, legenda);
        grade = gradeDetPagar(w, nomeGrade, q, {});
        (new QVBoxLayout(w))->addWidget(grade);
    };
    abaGrade(F.TabSheet7, "TabSheet7", QStringLiteral("Histórico Cancelamento PagFor"), F.DBGrid7, "DBGrid7", F.Q_HistoricoCancelamentoPagFor);
    // This tab stacks two labelled grids, origin above destination, so it is laid out by hand
    // instead of through abaGrade.
    abaDetPagar(F.PageControl1, F.tbs_Conversao, "tbs_Conversao", QStringLiteral("Conversão"));
    F.DBGrid8 = gradeDetPagar(F.tbs_Conversao, "DBGrid8", F.Q_ConversaoOrigem, {});
    F.DBGrid9 = gradeDetPagar(F.tbs_Conversao, "DBGrid9", F.Q_ConversaoDestino, {});
    auto* cv = new QVBoxLayout(F.tbs_Conversao);
    cv->addWidget(new QLabel(QStringLiteral("Origem"), F.tbs_Conversao));
    cv->addWidget(F.DBGrid8);
    cv->addWidget(new QLabel(QStringLiteral("Destino"), F.tbs_Conversao));
    cv->addWidget(F.DBGrid9);
    abaGrade(F.tabTitulosAdiantamento, "tabTitulosAdiantamento", QStringLiteral("Títulos de Adiantamento"), F.DBGrid10, "DBGrid10",
             F.Q_TitulosAdiantamento);
    abaGrade(F.tbHistoricoCancelamentoBaixa, "tbHistoricoCancelamentoBaixa", QStringLiteral("Hist. Cancelamento Baixa"), F.DBGrid11, "DBGrid11",
             F.Q_HistoricoCancelamento);
    abaGrade(F.tbsHistoricoAprovacao, "tbsHistoricoAprovacao", QStringLiteral("Histórico Aprovação"), F.DBGrid12, "DBGrid12", F.Q_HistoricoAprovacao);

    // A settlement date before the year 1900 is shown as blank: 30/12/1899 gives null, while
    // 02/01/1900 is kept. A return code outside E, O, R and F is blank too. The LEFT JOINs keep
    // cancellations whose payment or modality row no longer exists.
    F.Q_HistoricoCancelamentoPagFor->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT P.NUMERO_PAGAMENTO \"Pagamento\", M.MODALIDADE_PAGAMENTO \"Modalidade\","
        " DECODE(H.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado', NULL) \"Retorno\","
        " CASE WHEN TO_NUMBER(TO_CHAR(H.DATA_BAIXA, 'YYYY')) < 1900 THEN NULL ELSE H.DATA_BAIXA END \"Data Baixa\","
        " H.USUARIO \"Usuário\", H.DATA \"Data Cancelamento\""
        "  FROM KORVU_FIN.HISTORICO_CANCELAMENTO_PAGFOR H"
        "  LEFT JOIN KORVU_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO"
        "  LEFT JOIN KORVU_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY H.DATA DESC"));
    // The table is filtered to type 'P' as well as by document number. The parameter is named
    // sequencial_titulo here, not SEQUENCIAL_TITULO_PAGAR as in the PagFor statement, so the two
    // queries cannot be bound with the same name.
    F.Q_HistoricoCancelamento->SetSQLText(QStringLiteral(
        "/*PRG #4044*/ SELECT H.DATA_CANCELAMENTO \"Data Cancelamento\", H.DATA_LIQUIDACAO \"Data Liquidação\", H.USUARIO \"Usuário\","
        " H.VALOR \"Valor\" FROM KORVU_FIN.HISTORICO_CANCELAMENTO_LIQUIDA H"
        " WHERE H.TIPO = 'P' AND H.ID_DOCUMENTO = :sequencial_titulo ORDER BY H.DATA_CANCELAMENTO DESC"));
    // The field is called "Valor" after the quoted alias of the statement, not after the table's
    // VALOR column.
    F.Q_HistoricoCancelamento->DefineField(QStringLiteral("Valor"), ftCurrency).DisplayFormat = QStringLiteral("##,###,##0.00");
    for (const auto& [campo, titulo] : {std::pair{"ID", "Id"}, std::pair{"TIPO", "Tipo"}, std::pair{"USUARIO", "Usuário"}, std::pair{"DATA", "Data"}})
        F.Q_HistoricoAprovacao->DefineField(QString::fromLatin1(campo)).DisplayLabel = QString::fromUtf8(titulo);
    ajustaAoAbrirDetPagar(F.Q_HistoricoCancelamento, F.DBGrid11, 360);
    ajustaAoAbrirDetPagar(F.Q_HistoricoCancelamentoPagFor, F.DBGrid7, 360);
    ajustaAoAbrirDetPagar(F.Q_HistoricoAprovacao, F.DBGrid12, 360);
    // The title itself in navy and bold among the conversion's titles.
    for (auto [grade, consulta] : {std::pair{F.DBGrid8, F.Q_ConversaoOrigem}, std::pair{F.DBGrid9, F.Q_ConversaoDestino}}) {
        // The lambda below needs its own pointer, because C++17 does not allow a structured
        // binding to be captured by name.
        TQuery* q = consulta;
        // The part after the semicolon is the format for negative amounts, which keep a leading
        // minus sign.
        q->DefineField(QStringLiteral("Valor"), ftCurrency).DisplayFormat = QStringLiteral(",0.00;-,0.00");
        for (const char* c : {"Emissão", "Vencimento", "Data"})
            q->DefineField(QString::fromUtf8(c), ftDate);
        grade->setItemDelegate(new TEstiloGradePagar(grade, [this, q](int linha, bool selecionada) {
            // Styling is decided per painted row, so the key is read by row number; the query's
            // current record is only the selected one.
            const QVariant chave = q->RowValue(linha, q->FieldByName(QStringLiteral("Chave")).Index());
            // Painting can happen while the title's dataset is missing or closed; the title's key
            // is then null and no row is highlighted.
            const QVariant titulo = F.MainTable && F.MainTable->Active() ? F.MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value() : QVariant();
            // The keys come from two different queries and their variants may differ in type, so
            // they are compared as numbers. The null test comes first so that a missing title key
            // cannot match a row by being converted to a number.
            const bool atual = !titulo.isNull() && TField::VariantToDouble(chave) == TField::VariantToDouble(titulo);
            return EstiloConversaoPagar(atual, selecionada);
        }));
    }

    // The advance balance.
    for (const char* c : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
        F.Q_Total->DefineField(QString::fromLatin1(c), ftCurrency).DisplayFormat = QStringLiteral("##,###,##0.00");
    // Runs at each opening, so a title without advance totals clears the amounts left by the one
    // shown before.
    F.Q_Total->AfterOpen = [this](TDataSet* ds) {
        F.lbValorAdiantamento->setText(valorBR(ds, "VALOR_ADIANTAMENTO"));
        F.lbCompensado->setText(valorBR(ds, "T_COMPENSADO"));
        F.lbRessarcido->setText(valorBR(ds, "T_RESARCIDO"));
        F.lbSaldo->setText(valorBR(ds, "SALDO"));
    };

    // The incoming invoices: their due dates and their files.
    const struct { const char* campo; const char* titulo; bool valor; } colunasNota[] = {
        {"SEQUENCIAL_NOTA_ENTRADA", "Chave", false}, {"NOTA_ENTRADA", "Nota", false}, {"ESPECIE", "Espécie", false},
        {"SERIE", "Série", false}, {"DATA_ENTRADA", "Entrada", false}, {"DATA_EMISSAO", "Emissão", false},
        {"DESC_CATEGORIA", "Categoria", false}, {"VALOR_TOTAL", "Valor Total", true}, {"VALOR_PAGO", "Valor Pago", true},
        {"ADIANTAMENTO", "Adiantamento", true}, {"ORDEM_COMPRA", "Ordem de Compra", false}};
    QStringList nota;
    for (const auto& c : colunasNota) {
        const QString campo = QString::fromLatin1(c.campo);
        // The type comes from the table's flag first and the name second: VALOR_TOTAL is flagged
        // and becomes ftCurrency, DATA_ENTRADA starts with DATA and becomes ftDate, and SERIE
        // stays ftUnknown. A column added later whose name begins with DATA will be treated as a
        // date unless it is flagged as an amount.
        TField& f = F.Q_NotaEntrada->DefineField(campo, c.valor ? ftCurrency : campo.startsWith(u"DATA") ? ftDate : ftUnknown);
        f.DisplayLabel = QString::fromUtf8(c.titulo);
        if (c.valor)
            f.DisplayFormat = QStringLiteral(",0.00");
        nota << campo;
    }
    // The names were collected in the table's order, which becomes the order of the grid's
    // columns.
    F.DBGrid5->Model()->SetColumns(nota);
    const struct { const char* campo; const char* titulo; } colunasBaixa[] = {
        {"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"NUMERO_TITULO", "Número"}, {"RAZAO_SOCIAL", "Fornecedor"}, {"DATA_BAIXA", "Data Baixa"},
        {"VALOR_PAGO", "Valor Pago"}};
    QStringList tipoBaixa;
    for (const auto& c : colunasBaixa) {
        const QString campo = QString::fromLatin1(c.campo);
        // This table has no amount flag, so the one amount and the one date are picked by their
        // exact names. DefineField returns a reference, so the label and format set below change
        // the query's own field.
        TField& f = F.Q_TipoBaixa->DefineField(campo, campo == u"VALOR_PAGO" ? ftCurrency : campo == u"DATA_BAIXA" ? ftDate : ftUnknown);
        f.DisplayLabel = QString::fromUtf8(c.titulo);
        if (campo == u"VALOR_PAGO")
            f.DisplayFormat = QStringLiteral(",0.00");
        tipoBaixa << campo;
    }
    F.DBGrid6->Model()->SetColumns(tipoBaixa);
    // One test serves both events of the invoice query: the files button is enabled only while
    // there is a row to look up.
    const auto anexosDaNota = [this](TDataSet* ds) { F.btnAnexosNota->setEnabled(ds->Active() && !ds->IsEmpty()); };
    // An event holds a single handler, so the opening has to do both jobs here: update the button
    // and fit the columns.
    F.Q_NotaEntrada->AfterOpen = [this, anexosDaNota](TDataSet* ds) {
        anexosDaNota(ds);
        F.DBGrid5->AjustaColunas(240);
    };
    F.Q_TipoBaixa->AfterOpen = [this](TDataSet*) { F.DBGrid6->AjustaColunas(240); };
    F.Q_NotaEntrada->AfterScroll = anexosDaNota;
    // Neither event has run yet at this point, so the button starts disabled until the invoice
    // query opens with rows.
    F.btnAnexosNota->setEnabled(false);
    connect(F.SpeedButton6, &QToolButton::clicked, this, Guarded([this] { SpeedButton6Click(); }));
    F.Vencimentos1 = new QAction(QStringLiteral("&Vencimentos"), F.DBGrid5);
    F.Vencimentos1->setObjectName(QStringLiteral("Vencimentos1"));
    F.DBGrid5->addAction(F.Vencimentos1);
    // With this policy Qt builds the right-click menu from the actions added to the grid, so no
    // separate menu object is needed. The menu entry and the button run the same handler.
    F.DBGrid5->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(F.Vencimentos1, &QAction::triggered, this, Guarded([this] { SpeedButton6Click(); }));
    connect(F.btnAnexosNota, &QToolButton::clicked, this, Guarded([this] { btnAnexosNotaClick(); }));
}

// Shows the due dates of the selected invoice. A row whose key is below 1 has no invoice to look
// up and is ignored, just like a closed or empty query.
void TAbasHistoricoPagar::SpeedButton6Click()
{
    if (!F.Q_NotaEntrada->Active() || F.Q_NotaEntrada->IsEmpty() ||
        F.Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsInteger() < 1)
        return;
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada vencimentos(&F);
    // The viewer learns which invoice to show only through this member, so it is set before the
    // modal call.
    vencimentos.pb_Sequencial_Nota_Entrada = F.Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsInteger();
    vencimentos.ShowModalForm();
}

// Shows the files of the selected invoice. The query is tested again here, so the handler does not
// depend on the button's enabled state.
void TAbasHistoricoPagar::btnAnexosNotaClick()
{
    if (!F.Q_NotaEntrada->Active() || F.Q_NotaEntrada->IsEmpty())
        return;
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada visor(&F);
    // Abre receives the invoice's key and tells whether there is something to show; when it
    // returns false the viewer is never displayed and the user gets the warning instead.
    if (visor.Abre(F.Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value()))
        visor.ShowModalForm();
    else
        MessageDlg(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), mtWarning, mbOK);
}
