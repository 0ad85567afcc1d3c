/*
 * Builds the history tabs of a receivable title: bordero negotiation, settlements, conversions,
 * profit and loss, commission and cancelled settlements. Each Cria method serves one tab: it
 * creates the queries the tab needs, with their SQL and field formats, then the widgets, and
 * leaves both in members of F for other code to use. The Cria methods set no query parameters, so
 * whoever opens a query must supply the title or conversion key its SQL names. The pages
 * themselves (TabSheet2, TabConversao and so on) must already exist, because layouts and controls
 * are attached to them. Profit and loss is the tab with behaviour of its own: leaving its currency
 * field recalculates the amount.
 */
#include "receivables/register/AbasHistoricoReceber.h"

#include "framework/C_DetailGridComum.h"
#include "framework/C_EntryGrid2.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "platform/core/Exception.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "shared/U_KORVU.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The currency of a settlement row without an index of its own: the title's, else the national
// one, as the invoice settlements show it.
QString cifraDoTitulo(const QString& linha)
{
    // The result is a correlated scalar subquery, and linha is the alias of the outer row that
    // picks the title: "RT" produces TX.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER.
    // The join ON 1 = 1 attaches the configuration without a key, and as a LEFT JOIN it keeps the
    // title when no configuration exists. A scalar subquery may return one row at most, so
    // CONFIG_KORVU must not hold more than one.
    return QStringLiteral("(SELECT NVL(IX.CIFRA, INX.CIFRA) FROM KORVU_FIN.TITULO_RECEBER TX"
                          " LEFT JOIN KORVU_FIN.INDICE IX ON IX.CODIGO_INDICE = TX.CODIGO_INDICE"
                          " LEFT JOIN KORVU.CONFIG_KORVU CX ON 1 = 1"
                          " LEFT JOIN KORVU_FIN.INDICE INX ON INX.CODIGO_INDICE = CX.MOEDA_NACIONAL"
                          " WHERE TX.SEQUENCIAL_TITULO_RECEBER = %1.SEQUENCIAL_TITULO_RECEBER)")
        .arg(linha);
}

// The settlement history: one row per settlement of the title, whatever carried it.
QString sqlBaixa()
{
    // The payment date is a date in every branch (TO_DATE of a null): a server types a bare NULL of
    // the first branches as a text, and refuses to unite it with the invoices' dates.
    const QString linhasComuns = QStringLiteral(
        " NULL NUMERO_COMPROVANTE_RETENCAO, TO_DATE(NULL) DATA_PAGAMENTO, NULL NUMERO_FATURA, NULL OBSERVACAO");
    // The statement is an outer SELECT over a UNION ALL of five branches. The union matches
    // columns by position and names them after the first branch, so a column added to one branch
    // must go in the same place in the other four; linhasComuns fills the last four positions
    // where a branch has no such data. Parameters sequencial1 to sequencial5 pick the title in the
    // branches and sequencial6 to sequencial8 in the received total, so all eight need the same
    // key.
    QStringList p;
    // The grid shows the columns in this order: the amounts before the bank, agency and account,
    // since after them "Valor Líquido" stood past the right edge of the tab.
    p << QStringLiteral("/*PRG #4050*/ SELECT B.DATA, B.DATA_LIQUIDACAO, B.TIPO_BAIXA, B.DESCRICAO_BAIXA, B.ESPECIE, B.DOCUMENTO, B.CIFRA,"
                        " B.VALOR, B.ACRESCIMOS, B.DESCONTOS, B.VALOR_LIQUIDO, B.BANCO, B.AGENCIA, B.CONTA, B.SITUACAO, B.ID_TRANSACAO_LIQUIDACAO,"
                        " B.VALOR_COTACAO, B.USUARIO, B.DATA_CRIACAO, B.NUMERO_COMPROVANTE_RETENCAO, B.DATA_PAGAMENTO, B.NUMERO_FATURA,"
                        " B.OBSERVACAO, B.DESCRICAO_ORIGEM_LANCAMENTO, (SELECT NVL(SUM(R.VALOR_LIQUIDO), 0) FROM KORVU_FIN.RECEBIMENTO_TITULO R"
                        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial6)"
                        " + (SELECT CASE WHEN NVL(SUM(F.VALOR_LIQUIDO), 0) > 0 THEN SUM(F.VALOR_LIQUIDO) ELSE 0 END FROM KORVU_FIN.RECEBIMENTO_FATURA F"
                        "    JOIN KORVU_FIN.TIPO_BAIXA TF ON TF.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA"
                        "   WHERE F.SEQUENCIAL_TITULO_RECEBER = :sequencial7 AND (:LUCRO_PERDA = 0 OR TF.TIPO IN ('D', 'F')))"
                        " + (SELECT NVL(SUM(C.VALOR_LIQUIDO), 0) FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE C"
                        "   WHERE C.SEQUENCIAL_TITULO_RECEBER = :sequencial8) VALOR_RECEBIDO FROM (")
      // Through a bank movement.
      << QStringLiteral("SELECT RT.DATA, RT.USUARIO, RT.DATA_CRIACAO, RT.CODIGO_TIPO_BAIXA TIPO_BAIXA, TB.DESCRICAO DESCRICAO_BAIXA,"
                        " MB.CODIGO_ESPECIE_MOVIMENTO ESPECIE, NVL(MB.DOCUMENTO, '0') DOCUMENTO, NVL(MB.DATA, RT.DATA) DATA_LIQUIDACAO,"
                        " A.CODIGO_BANCO BANCO, A.CODIGO_AGENCIA AGENCIA, NVL(CC.NUMERO_CONTA, '0') CONTA, RT.VALOR_BRUTO VALOR,"
                        " NVL(RT.ACRESCIMO1, 0) + NVL(RT.ACRESCIMO2, 0) ACRESCIMOS, NVL(RT.DESCONTO1, 0) + NVL(RT.DESCONTO2, 0) DESCONTOS,"
                        " RT.VALOR_LIQUIDO, KORVU_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(RT.SEQUENCIAL_TITULO_RECEBER, TB.TIPO) ID_TRANSACAO_LIQUIDACAO,"
                        " NVL(I.CIFRA, %1) CIFRA, RT.VALOR_COTACAO, 'Aprovação' SITUACAO,"
                        " 'Receber' DESCRICAO_ORIGEM_LANCAMENTO,").arg(cifraDoTitulo(QStringLiteral("RT")))
             + linhasComuns
      << QStringLiteral("  FROM KORVU_FIN.RECEBIMENTO_TITULO RT"
                        "  LEFT JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RT.CODIGO_TIPO_BAIXA"
                        "  LEFT JOIN KORVU_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = RT.SEQUENCIAL_MOVIMENTO_BANCARIO"
                        "  LEFT JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE"
                        "  LEFT JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
                        "  LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = RT.CODIGO_INDICE"
                        " WHERE RT.SEQUENCIAL_TITULO_RECEBER = :sequencial1")
      // Pre-dated cheques.
      << QStringLiteral("UNION ALL SELECT RC.DATA, RC.USUARIO, RC.DATA_CRIACAO, RC.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'PRE', CP.NUMERO_CHEQUE, NULL,"
                        " CP.CODIGO_BANCO, A.CODIGO_AGENCIA, NVL(CP.NUMERO_CONTA, '0'), RC.VALOR_BRUTO,"
                        " NVL(RC.ACRESCIMO1, 0) + NVL(RC.ACRESCIMO2, 0), NVL(RC.DESCONTO1, 0) + NVL(RC.DESCONTO2, 0), RC.VALOR_LIQUIDO,"
                        " (SELECT MAX(TT.ID_TRANSACAO_TIPO_BAIXA) FROM KORVU_FIN.TRANSACAO_BAIXAS_EFETUADAS TE"
                        "   JOIN KORVU_FIN.TRANSACAO_TIPO_BAIXA TT ON TT.ID_TRANSACAO_TIPO_BAIXA = TE.ID_TRANSACAO_TIPO_BAIXA"
                        "  WHERE TE.SEQUENCIAL_RECEBIMENTO_CHEQUE = RC.ID_RECEBIMENTO_TITULO_CHEQUE),"
                        " NVL(I.CIFRA, %1), RC.VALOR_COTACAO, 'Aprovação', 'Receber',").arg(cifraDoTitulo(QStringLiteral("RC")))
             + linhasComuns
      << QStringLiteral("  FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE RC"
                        "  JOIN KORVU_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = RC.ID_RECEBIMENTO_TITULO_CHEQUE"
                        "  JOIN KORVU_FIN.CHEQUE_PRE CP ON CP.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE"
                        "  LEFT JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CP.SEQUENCIAL_AGENCIA"
                        "  LEFT JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RC.CODIGO_TIPO_BAIXA"
                        "  LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = RC.CODIGO_INDICE"
                        " WHERE RC.SEQUENCIAL_TITULO_RECEBER = :sequencial2");
    // Invoice settlements, stored and awaiting approval.
    const auto fatura = [](const char* tabela, const char* situacao, const char* parametro, const char* filtro) {
        // A settlement without money movement (a conversion, a discount, ...) went through no bank:
        // its bank and account stay empty, not 0.
        return QStringLiteral("UNION ALL SELECT RF.DATA, RF.USUARIO, RF.DATA_CRIACAO, RF.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'FAT', T.NUMERO_TITULO, NULL,"
                              " NULL, NULL, NULL, RF.VALOR_BRUTO, NVL(RF.ACRESCIMO1, 0) + NVL(RF.ACRESCIMO2, 0),"
                              " NVL(RF.DESCONTO1, 0) + NVL(RF.DESCONTO2, 0), RF.VALOR_LIQUIDO, NULL,"
                              " NVL(IT.CIFRA, (SELECT INA.CIFRA FROM KORVU_FIN.INDICE INA WHERE INA.CODIGO_INDICE = CFG.MOEDA_NACIONAL)),"
                              " RF.VALOR_COTACAO, '%2', %5, RF.NUMERO_COMPROVANTE_RETENCAO, RF.DATA_PAGAMENTO, RF.NUMERO_FATURA,"
                              " SUBSTR(RF.OBSERVACAO, 1, 240)"
                              "  FROM %1 RF"
                              "  JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER"
                              "  LEFT JOIN KORVU.CONFIG_KORVU CFG ON 1 = 1"
                              "  LEFT JOIN KORVU_FIN.INDICE IT ON IT.CODIGO_INDICE = T.CODIGO_INDICE"
                              "  LEFT JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA"
                              " WHERE RF.SEQUENCIAL_TITULO_RECEBER = :%3%4")
            .arg(QString::fromLatin1(tabela), QString::fromUtf8(situacao), QString::fromLatin1(parametro), QString::fromLatin1(filtro),
                 QString::fromLatin1(tabela).contains(QStringLiteral("_WF"))
                     ? QStringLiteral("'Receber'")
                     : QStringLiteral("CASE WHEN RF.ORIGEM_LANCAMENTO IS NULL OR RF.ORIGEM_LANCAMENTO = 'LTR' THEN 'Receber' ELSE 'Pagar' END"));
    };
    // Both calls share one text and differ in table, status, parameter and filter. The filter
    // lands directly behind the parameter name, hence its leading space. The table name also
    // decides the origin column: a name containing "_WF" gets the constant 'Receber', while the
    // stored table reads ORIGEM_LANCAMENTO, where null or 'LTR' gives 'Receber' and another value
    // gives 'Pagar'. A renamed approval table without "_WF" would therefore be queried for
    // ORIGEM_LANCAMENTO.
    p << fatura("KORVU_FIN.RECEBIMENTO_FATURA", "Aprovação", "sequencial3", "")
      << fatura("KORVU_GER.RECEBIMENTO_FATURA_WF", "Aguardando Aprovação", "sequencial4", " AND RF.SITUACAO = 'P'")
      // A title marked settled without any settlement row.
      << QStringLiteral("UNION ALL SELECT T.DATA_BAIXA, T.USUARIO_BAIXA, NULL, T.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'BAI', T.NUMERO_TITULO, T.DATA_BAIXA,"
                        " NULL, NULL, NULL, T.VALOR, 0, 0, T.VALOR_RECEBIDO, NULL, I.CIFRA, 0, 'Aprovação', 'Receber',")
             + linhasComuns
      << QStringLiteral("  FROM KORVU_FIN.TITULO_RECEBER T"
                        "  LEFT JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA"
                        "  LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
                        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial5 AND T.DATA_BAIXA IS NOT NULL"
                        "   AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.RECEBIMENTO_FATURA X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
                        "   AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.RECEBIMENTO_TITULO X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)"
                        "   AND NOT EXISTS (SELECT 1 FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE X"
                        "                    WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)")
      << QStringLiteral(") B ORDER BY B.DATA, B.BANCO");
    // The line break is also the separator between the pieces. The first branch ends in
    // ":sequencial1" and the next piece begins with "UNION ALL"; joined without a blank they would
    // read as one parameter name.
    return p.join(u'\n');
}

}  // namespace

// The body is empty: the queries and controls of a tab are created by its Cria method, so the
// members of F that a tab uses must not be touched before that method has run.
TAbasHistoricoReceber::TAbasHistoricoReceber(TF_Titulo_Receber_Novo_Detalhe& detalhe) : TAbaDetalheReceber(detalhe, "AbasHistoricoReceber") {}

// Fills TabSheet4 with the bordero query and a read-only view of its terms. The value labels are
// not bound to the query; each carries its column name in a property and is collected in
// F.ValoresBordero, so that a single loop over the list can fill or clear them.
void TAbasHistoricoReceber::CriaNegociacao()
{
    const QString valor = QStringLiteral("##,###,##0.00");
    // Two keys are needed: SEQUENCIAL for the bordero and SEQUENCIAL_TITULO_RECEBER for the title
    // whose current portfolio is looked up. Bank, account, agency, product and factoring are LEFT
    // JOINs, so a bordero lacking one of them still returns its row. The CASE around each composed
    // text is needed because Oracle concatenates null as nothing: a missing bank would otherwise
    // give a lone blank instead of null, while code 12 with name X gives "12 X".
    F.Q_Bordero = consultaAba(&F, "Q_Bordero", QStringLiteral(
        "/*PRG #4050*/ SELECT B.SEQUENCIAL_BORDERO, B.SEQUENCIAL_AGENCIA, B.CODIGO_BANCO,"
        " CASE WHEN B.CODIGO_BANCO IS NULL THEN NULL ELSE B.CODIGO_BANCO || ' ' || BC.NOME END NOME_BANCO,"
        " B.CODIGO_EMPRESA_COLIGADA, B.CODIGO_FACTORING, C.CODIGO_CARTEIRA || ' ' || C.DESCRICAO CARTEIRA, B.CODIGO_EMPRESA,"
        " NVL(B.TAXA, 0) TAXA, B.DATA, B.DESCRICAO, NVL(B.CUSTO_REGISTRO, 0) CUSTO_REGISTRO, B.CODIGO_REPRESENTANTE,"
        " (SELECT COUNT(*) FROM KORVU_FIN.TITULO_RECEBER X WHERE X.SEQUENCIAL_BORDERO = B.SEQUENCIAL_BORDERO) QTD_TITULOS,"
        " CASE WHEN A.SEQUENCIAL_AGENCIA IS NULL THEN NULL ELSE 'Agência: ' || A.CODIGO_AGENCIA || ' ' || CC.NOME END CONTA_CORRENTE,"
        " CASE WHEN PF.ID_PRODUTO_FINANCEIRO IS NULL THEN NULL ELSE PF.ID_PRODUTO_FINANCEIRO || ' - ' || PF.DESCRICAO END PRODUTO_FINANCEIRO,"
        " 0 VALOR_TAXA_BANCO, NVL(B.VALOR_BRUTO, 0) VALOR_BRUTO, NVL(B.VALOR_JUROS, 0) VALOR_JUROS, NVL(B.VALOR_TARIFA, 0) VALOR_TARIFA,"
        " NVL(B.RECOMPRA, 0) RECOMPRA, NVL(B.OUTRAS_TAXAS, 0) OUTRAS_TAXAS, NVL(B.VALOR_LIQUIDO, 0) VALOR_LIQUIDO,"
        " CASE WHEN F.CODIGO_FACTORING IS NULL THEN NULL ELSE F.CODIGO_FACTORING || ' ' || F.RAZAO_SOCIAL END FACTORING"
        "  FROM KORVU_FIN.BORDERO B"
        // Only while the title is in a portfolio the register knows.
        "  JOIN KORVU_FIN.CARTEIRA C ON C.CODIGO_CARTEIRA = KORVU_FIN.CARTEIRA_ATUAL(:SEQUENCIAL_TITULO_RECEBER)"
        "  LEFT JOIN KORVU_FIN.BANCO BC ON BC.CODIGO_BANCO = B.CODIGO_BANCO"
        "  LEFT JOIN KORVU_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"
        "  LEFT JOIN KORVU_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = B.SEQUENCIAL_AGENCIA"
        "  LEFT JOIN KORVU_FIN.PRODUTO_FINANCEIRO PF ON PF.ID_PRODUTO_FINANCEIRO = B.ID_PRODUTO_FINANCEIRO"
        "  LEFT JOIN KORVU_FIN.FACTORING F ON F.CODIGO_FACTORING = B.CODIGO_FACTORING"
        " WHERE B.SEQUENCIAL_BORDERO = :SEQUENCIAL"));
    // The rate and the amounts share one type and one mask, so TAXA too is shown with two
    // decimals. The zeros in the mask keep a digit before and two after the decimal sign, so an
    // amount that NVL turned from null into 0 reads as 0.00 and not as a blank. The names must
    // equal the column aliases in the SQL above.
    for (const char* campo : {"TAXA", "CUSTO_REGISTRO", "VALOR_TAXA_BANCO", "VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA", "RECOMPRA", "OUTRAS_TAXAS",
                              "VALOR_LIQUIDO"})
        F.Q_Bordero->DefineField(QString::fromLatin1(campo), ftCurrency).DisplayFormat = valor;
    {
        // The vertical layout belongs to the page and receives its parts in display order: the
        // choice panel, the group of terms, the check box, and last a stretch.
        auto* l = new QVBoxLayout(F.TabSheet4);
        F.PanelBordero = painelReceber(F.TabSheet4, "PanelBordero");
        auto* g = new QHBoxLayout(F.PanelBordero);
        F.rbBanco = new QRadioButton(QStringLiteral("Banco"), F.PanelBordero);
        F.rbBanco->setObjectName(QStringLiteral("rbBanco"));
        F.rbFactoring = new QRadioButton(QStringLiteral("Factoring"), F.PanelBordero);
        F.rbFactoring->setObjectName(QStringLiteral("rbFactoring"));
        F.DBTextBordero = valorAba(F.PanelBordero, "DBTextBordero");
        F.DBTextBordero->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        g->addWidget(F.rbBanco);
        g->addWidget(F.rbFactoring);
        g->addWidget(F.DBTextBordero, 1);
        // Disabling a Qt parent widget disables its children as well, so this one call keeps the
        // user from switching between the two radio buttons, which here only show how the title
        // was negotiated.
        F.PanelBordero->setEnabled(false);
        l->addWidget(F.PanelBordero);
        // The bordero's terms: who bought or collects the titles on the left, the amounts on the right.
        auto* dados = new QGroupBox(QStringLiteral("Dados da Negociação"), F.TabSheet4);
        dados->setObjectName(QStringLiteral("PanelDadosBordero"));
        auto* dg = new QGridLayout(dados);
        // Each entry pairs a column of Q_Bordero with its caption. The column name ends up in the
        // label's property, so it must match an alias of the query exactly. The captions hold
        // accented letters and are decoded as UTF-8, whereas the column names are plain ASCII.
        const struct {
            const char* campo;
            const char* titulo;
        } esquerda[] = {{"NOME_BANCO", "Banco"}, {"CONTA_CORRENTE", "Conta Corrente"}, {"PRODUTO_FINANCEIRO", "Produto Financeiro"},
                        {"FACTORING", "Factoring"}, {"CARTEIRA", "Carteira"}, {"CODIGO_EMPRESA_COLIGADA", "Empresa Coligada"},
                        {"CODIGO_REPRESENTANTE", "Representante"}, {"QTD_TITULOS", "Qtd. Títulos"}},
          direita[] = {{"TAXA", "Taxa"}, {"CUSTO_REGISTRO", "Custo Registro"}, {"VALOR_TAXA_BANCO", "Taxa Banco"},
                       {"VALOR_BRUTO", "Valor Bruto"}, {"VALOR_JUROS", "Juros"}, {"VALOR_TARIFA", "Tarifa"}, {"RECOMPRA", "Recompra"},
                       {"OUTRAS_TAXAS", "Outras Taxas"}, {"VALOR_LIQUIDO", "Valor Líquido"}};
        // Lays out one list as a caption column c and a value column c + 1. The list is taken by
        // reference to a generic type because the two arrays have different lengths, 8 and 9, and
        // an array passed by value would decay to a pointer that the range loop cannot walk.
        const auto coluna = [&](const auto& lista, int c, bool alinhaDireita) {
            int r = 0;
            for (const auto& x : lista) {
                dg->addWidget(new QLabel(QString::fromUtf8(x.titulo), dados), r, c);
                // The object name is the column name behind "DBText", for example DBTextTAXA. The
                // joined string is a temporary that dies at the end of this statement, so the
                // pointer is good just for the duration of the call.
                QLabel* v = valorAba(dados, (std::string("DBText") + x.campo).c_str());
                // This property is the link between label and data: code that walks
                // F.ValoresBordero can read the column to show from it instead of keeping a second
                // table of names.
                v->setProperty("campo", QString::fromLatin1(x.campo));
                // The left column holds names and codes, which read better from the left edge; the
                // amounts keep the alignment valorAba gave them, so that their decimals line up.
                if (!alinhaDireita)
                    v->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                // The row advances here, after caption and value have both used it. In the right
                // list, TAXA has its caption at row 0, column 2 and its value at row 0, column 3;
                // CUSTO_REGISTRO follows at row 1.
                dg->addWidget(v, r++, c + 1);
                // The list keeps creation order: the eight values of the left column first, then
                // the nine amounts of the right one.
                F.ValoresBordero << v;
            }
        };
        coluna(esquerda, 0, false);
        coluna(direita, 2, true);
        // Spare width goes to the text values in column 1, which can be long, such as agency plus
        // account name. The minimum width on column 2 keeps room for the amount captions when the
        // window gets narrow.
        dg->setColumnStretch(1, 1);
        dg->setColumnMinimumWidth(2, 120);
        // The terms are for display, and disabling the group covers all its labels at once. The
        // check box below lies outside the group and is disabled separately.
        dados->setEnabled(false);
        l->addWidget(dados);
        F.DBCheckBoxRetornado = new QCheckBox(QStringLiteral("Título retornado para a Carteira de Cobrança"), F.TabSheet4);
        F.DBCheckBoxRetornado->setObjectName(QStringLiteral("DBCheckBoxRetornado"));
        F.DBCheckBoxRetornado->setEnabled(false);
        l->addWidget(F.DBCheckBoxRetornado);
        // The stretch takes the remaining height, so the three parts stay together at the top of
        // the page instead of spreading over it.
        l->addStretch();
    }
}

// Fills TabSheet2 with the grid of settlements and, below it, the summary boxes. Three queries
// serve it: Q_Baixa for the rows, Q_ConfigKorvu for the currencies involved and Q_Resumo for the
// settled sums per currency. The summary labels are created empty and without a data source, so
// their figures have to be written into them after the queries have been read.
void TAbasHistoricoReceber::CriaHistoricoRecebimento()
{
    F.Q_Baixa = consultaAba(&F, "Q_Baixa", sqlBaixa());
    // Each entry gives a column of sqlBaixa, its caption and its display format, in the same order
    // as the outer SELECT; a change of order belongs in both places. VALOR_RECEBIDO is passed in
    // the separate second list, without a caption, since it is a total of the title and not a
    // detail of the row.
    colunasAba(F.Q_Baixa,
               {{"DATA", "Recebimento", "dd/mm/yyyy"}, {"DATA_LIQUIDACAO", "Crédito Conta", "dd/mm/yyyy"}, {"TIPO_BAIXA", "Tipo Baixa", ""},
                {"DESCRICAO_BAIXA", "Descrição", ""}, {"ESPECIE", "Espécie", ""}, {"DOCUMENTO", "Documento", ""}, {"CIFRA", "Moeda", ""},
                {"VALOR", "Valor", "##,###,##0.00"}, {"ACRESCIMOS", "Acréscimos", "##,###,##0.00"},
                {"DESCONTOS", "Descontos", "##,###,##0.00"}, {"VALOR_LIQUIDO", "Valor Líquido", "##,###,##0.00"}, {"BANCO", "Banco", ""},
                {"AGENCIA", "Agência", ""}, {"CONTA", "Conta", ""}, {"SITUACAO", "Situação", ""},
                {"ID_TRANSACAO_LIQUIDACAO", "Código Transação", ""}, {"VALOR_COTACAO", "Cotação", ",0.0000"}, {"USUARIO", "Usuário", ""},
                {"DATA_CRIACAO", "Data Criação", "dd/mm/yyyy"}, {"NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção", ""},
                {"DATA_PAGAMENTO", "Data Pagto", "dd/mm/yyyy"}, {"NUMERO_FATURA", "Fatura", ""}, {"OBSERVACAO", "Observação", ""},
                {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem", ""}},
               {"VALOR_RECEBIDO"});
    // VALOR_RECEBIDO repeats the same title total on every row, so it must be read from one row
    // and never summed: with two bank settlements of 100 and 50, both rows carry 150. It adds
    // bank, invoice and cheque settlements. The invoice sum counts only when it is above zero, and
    // a LUCRO_PERDA other than 0 narrows it to settlement types D and F. Settlements awaiting
    // approval are listed in the grid but are not part of this total.
    for (const char* campo : {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_RECEBIDO"})
        F.Q_Baixa->DefineField(QString::fromLatin1(campo), ftCurrency);
    // MOEDA_INTERNACIONAL1 and MOEDA_INTERNACIONAL2 are the lowest and highest non-national
    // currency codes among the title's bank settlements. Codes 2 and 5 give 2 and 5; a single
    // foreign code appears in both columns; without a foreign settlement both are null. Rows
    // without a currency code drop out, since a comparison with null is not true. Q_Resumo has two
    // parameters of the same names and falls back to the configured foreign currency when one of
    // them is null.
    F.Q_ConfigKorvu = consultaAba(&F, "Q_ConfigKorvu", QStringLiteral(
        "/*PRG #4050*/ SELECT NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL, C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2,"
        " (SELECT MIN(R.CODIGO_INDICE) FROM KORVU_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"
        "   AND R.CODIGO_INDICE <> NVL(C.MOEDA_NACIONAL, -1)) MOEDA_INTERNACIONAL1,"
        " (SELECT MAX(R.CODIGO_INDICE) FROM KORVU_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"
        "   AND R.CODIGO_INDICE <> NVL(C.MOEDA_NACIONAL, -1)) MOEDA_INTERNACIONAL2"
        "  FROM KORVU.CONFIG_KORVU C"));
    // The settled net values by currency: national, the two foreign currencies, the dollar column.
    F.Q_Resumo = consultaAba(&F, "Q_Resumo", QStringLiteral(
        "/*PRG #4050*/ SELECT"
        " (SELECT NVL(SUM(R.VALOR_LIQUIDO), 0) FROM KORVU_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial1"
        "   AND (R.CODIGO_INDICE IS NULL OR R.CODIGO_INDICE = NVL(C.MOEDA_NACIONAL, -1)))"
        " + (SELECT NVL(SUM(Q.VALOR_LIQUIDO), 0) FROM KORVU_FIN.RECEBIMENTO_TITULO_CHEQUE Q WHERE Q.SEQUENCIAL_TITULO_RECEBER = :sequencial2"
        "   AND NVL(Q.CODIGO_INDICE, -1) NOT IN (NVL(C.MOEDA_ESTRANGEIRA1, -2), NVL(C.MOEDA_ESTRANGEIRA2, -2)))"
        " + (SELECT NVL(SUM(F.VALOR_LIQUIDO), 0) FROM KORVU_FIN.RECEBIMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_RECEBER = :sequencial3) VALOR_LIQUIDO_N,"
        " (SELECT NVL(SUM(R.VALOR_LIQUIDO), 0) FROM KORVU_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial4"
        "   AND R.CODIGO_INDICE = NVL(:moeda_internacional1, C.MOEDA_ESTRANGEIRA1)) VALOR_LIQUIDO_E1,"
        " (SELECT NVL(SUM(R.VALOR_LIQUIDO), 0) FROM KORVU_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial4"
        "   AND R.CODIGO_INDICE = NVL(:moeda_internacional2, C.MOEDA_ESTRANGEIRA2)) VALOR_LIQUIDO_E2,"
        " 0 VALOR_LIQUIDO_DOLAR FROM KORVU.CONFIG_KORVU C"));
    {
        // The helper creates the grid for Q_Baixa and returns the page's layout. It is kept
        // because Panel4 has to be added to that layout at the end, below the grid.
        QVBoxLayout* l = paginaComGrade(F.TabSheet2, F.DBGrid1, "DBGrid1", F.Q_Baixa);
        F.Panel4 = painelReceber(F.TabSheet2, "Panel4");
        // The national values on a line of their own, the rate and the foreign values of a title
        // in another currency below them: side by side the three boxes made the form wider than a
        // 1280-pixel screen.
        auto* resumo = new QVBoxLayout(F.Panel4);
        resumo->setContentsMargins(0, 0, 0, 0);
        // The two row layouts are created without a parent; adding them to resumo makes that
        // layout their owner, so they need no deletion of their own.
        auto* nacional = new QHBoxLayout;
        auto* p = new QHBoxLayout;
        resumo->addLayout(nacional);
        resumo->addLayout(p);
        // Creates a titled box inside Panel4 and gives it an empty grid layout. The layout is not
        // returned, as the box owns it and par fetches it back through the box.
        const auto caixa = [this](const char* nome, const QString& titulo) {
            auto* g = new QGroupBox(titulo, F.Panel4);
            g->setObjectName(QString::fromLatin1(nome));
            new QGridLayout(g);
            return g;
        };
        // Puts a caption in row 0 and its value right below in row 1 of the given column. The cast
        // is not checked at run time, so the box must come from caixa, which installs a
        // QGridLayout; a box without a layout would yield a null pointer here.
        const auto par = [](QGroupBox* g, int coluna, QLabel* rotulo, QLabel* v) {
            auto* gl = static_cast<QGridLayout*>(g->layout());
            gl->addWidget(rotulo, 0, coluna);
            gl->addWidget(v, 1, coluna);
        };
        F.pMoedaNacional = caixa("pMoedaNacional", QStringLiteral("Moeda Nacional"));
        F.lbMoedaNacional = new QLabel(F.pMoedaNacional);
        F.lbMoedaNacional->setObjectName(QStringLiteral("lbMoedaNacional"));
        // This label is in no layout, so while visible it would lie over the top left corner of
        // the box. It is created hidden and merely holds its place as a member.
        F.lbMoedaNacional->hide();
        F.DBTextOriginal = valorAba(F.pMoedaNacional, "DBTextOriginal");
        F.DBTextEmAberto = valorAba(F.pMoedaNacional, "DBTextEmAberto");
        F.DBTextAtualizado = valorAba(F.pMoedaNacional, "DBTextAtualizado");
        F.DBTextLiquidadoN = valorAba(F.pMoedaNacional, "DBTextLiquidadoN");
        F.DBTextLiquidadoE1 = valorAba(F.pMoedaNacional, "DBTextLiquidadoE1");
        F.DBTextLiquidadoE2 = valorAba(F.pMoedaNacional, "DBTextLiquidadoE2");
        // The three settled captions start with the same text. They are members so that other code
        // can reword or hide them by currency, unlike captions such as "Original", which stay as
        // created.
        F.LbNacional = new QLabel(QStringLiteral("Liquidado"), F.pMoedaNacional);
        F.LbNacional->setObjectName(QStringLiteral("LbNacional"));
        F.LbEstrangeira1 = new QLabel(QStringLiteral("Liquidado"), F.pMoedaNacional);
        F.LbEstrangeira1->setObjectName(QStringLiteral("LbEstrangeira1"));
        F.LbEstrangeira2 = new QLabel(QStringLiteral("Liquidado"), F.pMoedaNacional);
        F.LbEstrangeira2->setObjectName(QStringLiteral("LbEstrangeira2"));
        // Each figure says what it sums; together: Original = Liquidado − Acréscimos +
        // Descontos/Abatimentos + Em Aberto, and for a title in another currency the exchange
        // variation (the open part is at today's rate, the original at the issue's).
        const auto rotulo = [this](const char* nome, const QString& texto, const QString& dica) {
            // Makes a caption with a tooltip that tells what the figure sums. A null nome is
            // allowed and leaves the label without an object name, as is done for the captions
            // that are not kept in a member.
            auto* l = new QLabel(texto, F.pMoedaNacional);
            if (nome)
                l->setObjectName(QString::fromLatin1(nome));
            l->setToolTip(dica);
            return l;
        };
        F.DBTextAcrescimos = valorAba(F.pMoedaNacional, "DBTextAcrescimos");
        F.DBTextDescontos = valorAba(F.pMoedaNacional, "DBTextDescontos");
        F.DBTextVariacao = valorAba(F.pMoedaNacional, "DBTextVariacao");
        F.LbAcrescimos = rotulo("LbAcrescimos", QStringLiteral("(-) Acréscimos"), QStringLiteral("Multa e juros recebidos nas baixas"));
        F.LbDescontos = rotulo("LbDescontos", QStringLiteral("(+) Descontos/Abatimentos"),
                               QStringLiteral("Descontos das baixas, abatimento do título e o baixado sem recebimento (cancelamento)"));
        F.LbVariacao = rotulo("LbVariacao", QStringLiteral("(+) Variação Cambial"),
                              QStringLiteral("O original, à cotação da emissão, menos o que as baixas e o aberto somam às suas cotações"));
        F.LbNacional->setToolTip(QStringLiteral("Valores líquidos recebidos nas baixas em moeda nacional"));
        // Columns 0 to 5 follow the equation from left to right, and the signs in the captions are
        // those of its terms. A title of 1000 with 620 received, of which 20 is interest, a
        // discount of 50 and 350 still open gives 620 - 20 + 50 + 350 = 1000, with an exchange
        // variation of 0. Moving a column or changing a sign would make the line read wrongly.
        par(F.pMoedaNacional, 0, rotulo(nullptr, QStringLiteral("Original"), QStringLiteral("Valor do título")), F.DBTextOriginal);
        par(F.pMoedaNacional, 1, F.LbNacional, F.DBTextLiquidadoN);
        par(F.pMoedaNacional, 2, F.LbAcrescimos, F.DBTextAcrescimos);
        par(F.pMoedaNacional, 3, F.LbDescontos, F.DBTextDescontos);
        par(F.pMoedaNacional, 4, F.LbVariacao, F.DBTextVariacao);
        par(F.pMoedaNacional, 5, rotulo(nullptr, QStringLiteral("(+) Em Aberto"), QStringLiteral("O que o título ainda deve, sem multa e juros")),
            F.DBTextEmAberto);
        // The updated amount already contains the open one plus fine and interest, so it stands
        // after the equation, carries no sign and must not be added to the other figures.
        par(F.pMoedaNacional, 6, rotulo(nullptr, QStringLiteral("Atualizado"), QStringLiteral("Em aberto com multa e juros até hoje")),
            F.DBTextAtualizado);
        // Settled amounts in the two foreign currencies use the last columns of the national box.
        // They are not terms of the equation either, as they are counted in their own currency.
        par(F.pMoedaNacional, 7, F.LbEstrangeira1, F.DBTextLiquidadoE1);
        par(F.pMoedaNacional, 8, F.LbEstrangeira2, F.DBTextLiquidadoE2);
        F.pCotacao = caixa("pCotacao", QStringLiteral("Cotação"));
        F.DBTextCotacaoHoje = valorAba(F.pCotacao, "DBTextCotacaoHoje");
        F.DBTextValorCambio = valorAba(F.pCotacao, "DBTextValorCambio");
        // The captions are created without a parent. Adding them to the grid layout in par hands
        // them to the box, which then deletes them.
        par(F.pCotacao, 0, new QLabel(QStringLiteral("Hoje")), F.DBTextCotacaoHoje);
        par(F.pCotacao, 1, new QLabel(QStringLiteral("Emissão")), F.DBTextValorCambio);
        F.pMoedaEstrangeira = caixa("pMoedaEstrangeira", QString());
        F.lbMoedaEstrangeira = new QLabel(F.pMoedaEstrangeira);
        F.lbMoedaEstrangeira->setObjectName(QStringLiteral("lbMoedaEstrangeira"));
        F.DBTextTotalConvertido = valorAba(F.pMoedaEstrangeira, "DBTextTotalConvertido");
        F.DBTextAtualizadoDolar = valorAba(F.pMoedaEstrangeira, "DBTextAtualizadoDolar");
        F.DBTextLiquidoDolar = valorAba(F.pMoedaEstrangeira, "DBTextLiquidoDolar");
        F.DBTextAbertoDolar = valorAba(F.pMoedaEstrangeira, "DBTextAbertoDolar");
        par(F.pMoedaEstrangeira, 0, new QLabel(QStringLiteral("Original")), F.DBTextTotalConvertido);
        par(F.pMoedaEstrangeira, 1, new QLabel(QStringLiteral("Atualizado")), F.DBTextAtualizadoDolar);
        par(F.pMoedaEstrangeira, 2, new QLabel(QStringLiteral("Liquidado")), F.DBTextLiquidoDolar);
        par(F.pMoedaEstrangeira, 3, new QLabel(QStringLiteral("Em Aberto")), F.DBTextAbertoDolar);
        // The national box goes on the upper line, the rate and foreign boxes on the lower. The
        // stretch at the end of each line keeps the boxes at their natural width on the left
        // instead of pulling them across the page.
        nacional->addWidget(F.pMoedaNacional);
        nacional->addStretch();
        p->addWidget(F.pCotacao);
        p->addWidget(F.pMoedaEstrangeira);
        p->addStretch();
        l->addWidget(F.Panel4);
    }
}

// Fills TabConversao with the titles that went into a conversion above and those that came out of
// it below. Q_Conversao finds the conversions of the title; Q_Origem and Q_Destino then list the
// titles of given conversions, so they depend on its result.
void TAbasHistoricoReceber::CriaConversao()
{
    // The title counts whether it was the source or the result of a conversion, hence one
    // parameter in both halves. UNION drops duplicates, so a conversion that has the title on both
    // sides appears once. A title created by conversion 7 and later converted by 9 returns 7 and
    // 9, in that order.
    F.Q_Conversao = consultaAba(&F, "Q_Conversao", QStringLiteral(
        "/*PRG #4050*/ SELECT DISTINCT SEQUENCIAL_CONVERSAO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem"
        " UNION SELECT DISTINCT SEQUENCIAL_CONVERSAO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_DESTINO = :p_sequencial_titulo_origem"
        " ORDER BY 1"));
    // Column list shared by both title queries. It relies on the aliases T, E and I, which each
    // FROM clause must define, and it ends without a comma because FROM follows directly.
    const QString tituloConversao = QStringLiteral(
        " T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, I.DESCRICAO DESCRICAO_INDICE, E.CODIGO_ESPECIE, T.NUMERO_TITULO,"
        " T.DATA_VENCIMENTO, T.VALOR, I.MASCARA");
    // The query has no parameter: it reads the conversion numbers from the CLAUSULA_IN rows with
    // CHAVE 50, so those rows must be in place before it is opened, and it finds nothing while
    // there are none. DISTINCT shows a source title once even if several items refer to it. With
    // DISTINCT, Oracle accepts in ORDER BY only selected expressions, so SEQUENCIAL_TITULO_ORIGEM
    // must stay in the list.
    F.Q_Origem = consultaAba(&F, "Q_Origem", QStringLiteral(
        "/*PRG #4050*/ SELECT DISTINCT T.CODIGO_EMPRESA CODIGO_EMPRESA_ORIGEM, IC.SEQUENCIAL_TITULO_ORIGEM,") + tituloConversao + QStringLiteral(
        "  FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER IC"
        "  JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IC.SEQUENCIAL_TITULO_ORIGEM"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
        " WHERE IC.SEQUENCIAL_CONVERSAO IN (SELECT K.NUMERO FROM KORVU.CLAUSULA_IN K WHERE K.CHAVE = 50)"
        " ORDER BY IC.SEQUENCIAL_TITULO_ORIGEM"));
    // The join makes SEQUENCIAL_TITULO_ORIGEM equal to SEQUENCIAL_TITULO_RECEBER, and both company
    // columns come from T.CODIGO_EMPRESA. One of each pair gets a caption and its double goes into
    // the second list. MASCARA travels along as the number mask of the title's currency.
    colunasAba(F.Q_Origem,
               {{"CODIGO_EMPRESA_ORIGEM", "Empresa", ""}, {"SEQUENCIAL_TITULO_ORIGEM", "Chave", ""}, {"DESCRICAO_INDICE", "Índice", ""},
                {"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Número Título", ""}, {"DATA_VENCIMENTO", "Vencimento", "dd/mm/yyyy"},
                {"VALOR", "Valor", ",0.00"}},
               {"CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA", "SEQUENCIAL_TITULO_RECEBER", "MASCARA"});
    // Lists the results of one conversion, given by sequencial_conversao, unlike Q_Origem, which
    // can cover several at once. The inner join on SEQUENCIAL_TITULO_DESTINO leaves out items that
    // have no resulting title.
    F.Q_Destino = consultaAba(&F, "Q_Destino", QStringLiteral(
        "/*PRG #4050*/ SELECT") + tituloConversao + QStringLiteral(
        "  FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER IC"
        "  JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IC.SEQUENCIAL_TITULO_DESTINO"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
        " WHERE IC.SEQUENCIAL_CONVERSAO = :sequencial_conversao ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    colunasAba(F.Q_Destino,
               {{"CODIGO_EMPRESA_LOCAL", "Local", ""}, {"CODIGO_EMPRESA", "Empresa", ""}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", ""},
                {"DESCRICAO_INDICE", "Índice", ""}, {"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Número Título", ""},
                {"DATA_VENCIMENTO", "Vencimento", "dd/mm/yyyy"}, {"VALOR", "Valor", ",0.00"}},
               {"MASCARA"});
    {
        auto* l = new QVBoxLayout(F.TabConversao);
        gradeComTitulo(l, QStringLiteral("Origem"), F.grdOrigem, "grdOrigem", F.Q_Origem);
        gradeComTitulo(l, QStringLiteral("Destino"), F.grdDestino, "grdDestino", F.Q_Destino);
    }
}

// Fills TabSheet7 with date, currency and amount of the profit and loss posting. The fields are
// edited in the title record itself, so there is no query here; the amount is not typed but
// calculated by DBLookupComboBox3Exit.
void TAbasHistoricoReceber::CriaLucrosPerdas()
{
    {
        auto* g = new QGridLayout(F.TabSheet7);
        F.DBEditDataLucroPerda = new TDBEdit(F.TabSheet7);
        F.DBEditDataLucroPerda->setObjectName(QStringLiteral("DBEditDataLucroPerda"));
        // In spite of its name this is a plain edit bound to CODIGO_INDICE_LUCRO_PERDA, so the
        // user enters the currency code and does not choose from a list.
        F.DBLookupComboBox3 = new TDBEdit(F.TabSheet7);
        F.DBLookupComboBox3->setObjectName(QStringLiteral("DBLookupComboBox3"));
        F.DBEditValorLucroPerda = new TDBEdit(F.TabSheet7);
        F.DBEditValorLucroPerda->setObjectName(QStringLiteral("DBEditValorLucroPerda"));
        // The amount follows from the open value and the currency's rate, so typing into it is
        // switched off; DBLookupComboBox3Exit writes it through the dataset.
        HabilitaEdicaoControle(F.DBEditValorLucroPerda, false);
        g->addWidget(new QLabel(QStringLiteral("Data"), F.TabSheet7), 0, 0);
        g->addWidget(F.DBEditDataLucroPerda, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Moeda"), F.TabSheet7), 1, 0);
        g->addWidget(F.DBLookupComboBox3, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Valor"), F.TabSheet7), 2, 0);
        g->addWidget(F.DBEditValorLucroPerda, 2, 1);
        // Column 2 and row 3 hold no widget. They take the spare space, which keeps the three
        // fields compact in the upper left corner.
        g->setColumnStretch(2, 1);
        g->setRowStretch(3, 1);
        // The fields are bound to the record of the list's dataset. Without a list they are still
        // created but stay unbound, so other code can address them in either case.
        if (F.Lista) {
            F.DBEditDataLucroPerda->SetDataSource(F.Lista->Q_Titulo_Receber, QStringLiteral("DATA_LUCRO_PERDA"));
            F.DBLookupComboBox3->SetDataSource(F.Lista->Q_Titulo_Receber, QStringLiteral("CODIGO_INDICE_LUCRO_PERDA"));
            F.DBEditValorLucroPerda->SetDataSource(F.Lista->Q_Titulo_Receber, QStringLiteral("VALOR_LUCRO_PERDA"));
        }
        // The handler is assigned even when the fields are unbound, since DBLookupComboBox3Exit
        // checks for a usable dataset itself. The lambda holds a bare this pointer, so this object
        // must live for as long as the edit can lose the focus.
        F.DBLookupComboBox3->OnExit = [this](QObject*) { DBLookupComboBox3Exit(); };
    }
}

// Fills TabSheet8 with the title's commission entries and a panel naming the titles to which the
// commission moved through a conversion. The panel has a query of its own, because those titles
// are reached through the conversion items and not through the commission view.
void TAbasHistoricoReceber::CriaComissao()
{
    // The quoted aliases are the column names of the result and serve as captions. The field
    // definitions below look the columns up by the same text, accents included, so an alias must
    // be changed in both places. The LEFT JOINs keep an entry that has no instruction or no
    // payable title yet.
    F.Q_Comissao = consultaAba(&F, "Q_Comissao", QStringLiteral(
        "/*PRG #4050*/ SELECT C.ID_CONTA_CORRENTE_AGENTE \"Conta Corrente Agente\", C.CODIGO_EMPRESA \"Empresa\", C.DATA_CRIACAO \"Criação\","
        " C.DATA_LIBERACAO \"Liberação\", C.DESCRICAO_STATUS \"Status\", C.CODIGO_REPRESENTANTE \"Agente\", R.RAZAO_SOCIAL \"Razão Social\","
        " C.CODIGO_ESPECIE_COMISSAO \"Cód. Especie Comissão\", C.DESCRICAO_ESPECIE_COMISSAO \"Descrição Espec. Comissão\","
        " C.DOCUMENTO \"Documento\", C.VALOR_BASE \"Valor Base\", C.ALIQUOTA \"Aliquota\", C.VALOR_COMISSAO \"Comissão\","
        " C.TIPO_COMISSAO \"Tipo Comissão\", C.DESCRICAO_TIPO_COMISSAO \"Descrição Tipo Comissão\", C.OPERACAO \"Operação\","
        " C.NUMERO_PEDIDO \"Pedido\", C.CODIGO_INSTRUCAO \"Cód. Instrução\", IC.DESCRICAO \"Descrição Instrução\","
        " C.SEQUENCIAL_TITULO_PAGAR \"Titulo Pagar\", P.DATA_EMISSAO \"Emissão Titulo Pagar\", P.DATA_VENCIMENTO \"Vencimento Titulo Pagar\""
        "  FROM KORVU_FIN.V_TITULO_CONTA_CORRENTE_AGENTE C"
        "  LEFT JOIN KORVU_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = C.CODIGO_REPRESENTANTE"
        "  LEFT JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = C.CODIGO_INSTRUCAO"
        "  LEFT JOIN KORVU_FIN.TITULO_PAGAR P ON P.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"
        " WHERE C.SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY C.ID_CONTA_CORRENTE_AGENTE"));
    // These names contain accents and are decoded with fromUtf8; read as Latin-1, "Comissão" would
    // turn into another string and miss its column.
    for (const char* campo : {"Valor Base", "Comissão"})
        F.Q_Comissao->DefineField(QString::fromUtf8(campo), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
    for (const char* campo : {"Criação", "Liberação", "Emissão Titulo Pagar", "Vencimento Titulo Pagar"})
        F.Q_Comissao->DefineField(QString::fromUtf8(campo)).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // The inner query collects the conversions where this title was a source; the outer one lists
    // the titles that came out of them. The condition on GERAR_ESTORNO_COMISSAO stands in an inner
    // join, so a conversion with another settlement type drops out entirely. The title itself is
    // excluded: if 100 was converted into 100 and 201, only 201 is returned. DISTINCT is needed
    // because several items can lead to the same title.
    F.Q_Comissao_Transferida = consultaAba(&F, "Q_Comissao_Transferida", QStringLiteral(
        "/*PRG #4050*/ SELECT DISTINCT T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER IC"
        "  JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IC.SEQUENCIAL_TITULO_DESTINO"
        "  JOIN KORVU_FIN.CONVERSAO_TITULO_RECEBER C ON C.SEQUENCIAL_CONVERSAO = IC.SEQUENCIAL_CONVERSAO"
        "  JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = C.CODIGO_TIPO_BAIXA AND TB.GERAR_ESTORNO_COMISSAO = 2"
        " WHERE IC.SEQUENCIAL_CONVERSAO IN (SELECT X.SEQUENCIAL_CONVERSAO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER X"
        "                                    WHERE X.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem)"
        "   AND IC.SEQUENCIAL_TITULO_DESTINO IS NOT NULL AND IC.SEQUENCIAL_TITULO_DESTINO <> :p_sequencial_titulo_origem"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    {
        // The returned layout is kept so that the conversion panel can be added below the grid.
        QVBoxLayout* l = paginaComGrade(F.TabSheet8, F.Grd_Comissao, "Grd_Comissao", F.Q_Comissao);
        F.Pnl_ComissaoConversao = painelReceber(F.TabSheet8, "Pnl_ComissaoConversao");
        auto* p = new QVBoxLayout(F.Pnl_ComissaoConversao);
        p->addWidget(new QLabel(QStringLiteral("Comissão transferida para o(s) Título(s)"), F.Pnl_ComissaoConversao));
        F.Lbl_TituloConversao = new QLabel(F.Pnl_ComissaoConversao);
        F.Lbl_TituloConversao->setObjectName(QStringLiteral("Lbl_TituloConversao"));
        p->addWidget(F.Lbl_TituloConversao, 1);
        // The panel starts hidden, and a hidden widget takes no room in a Qt layout, so the grid
        // has the whole page until other code fills Lbl_TituloConversao and shows the panel.
        F.Pnl_ComissaoConversao->hide();
        l->addWidget(F.Pnl_ComissaoConversao);
    }
}

// Fills TabSheet9 with the settlements of the title that were cancelled, oldest cancellation
// first. The query takes the title in CHAVE, the same parameter name as Q_Comissao.
void TAbasHistoricoReceber::CriaCancelamentoBaixa()
{
    F.Q_HistCancelamentoBaixa = consultaAba(&F, "Q_HistCancelamentoBaixa", QStringLiteral(
        "/*PRG #4050*/ SELECT V.SEQUENCIAL_TITULO_RECEBER \"Título\", V.DATA_CANCELAMENTO \"Cancelamento\", V.USUARIO \"Usuário\","
        " V.DATA_LIQUIDACAO \"Baixa\", V.VALOR \"Valor\" FROM KORVU_FIN.V_CANCELAMENTO_TIT_RECEBER V"
        " WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY V.DATA_CANCELAMENTO"));
    // In this format notation nn stands for minutes, as mm is the month. The time is shown because
    // a title can be settled and cancelled more than once on the same day; the settlement date
    // below needs none.
    F.Q_HistCancelamentoBaixa->DefineField(QStringLiteral("Cancelamento")).DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    F.Q_HistCancelamentoBaixa->DefineField(QStringLiteral("Baixa")).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // The WHERE clause admits a single title, so this column would repeat one value on every row;
    // it remains in the result but is not displayed.
    F.Q_HistCancelamentoBaixa->DefineField(QStringLiteral("Título")).Visible = false;
    F.Q_HistCancelamentoBaixa->DefineField(QStringLiteral("Valor"), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
    // Nothing is placed below this grid, so the returned layout is not needed.
    paginaComGrade(F.TabSheet9, F.Grd_HistCancelamentoBaixa, "Grd_HistCancelamentoBaixa", F.Q_HistCancelamentoBaixa);
}

// Recalculates the profit and loss amount when the user leaves the currency field, converting the
// title's open value with the chosen currency's rate at the due date.
void TAbasHistoricoReceber::DBLookupComboBox3Exit()
{
    // Merely tabbing through the field of a record that is being viewed must not change it, so
    // outside edit and insert, or without a dataset, nothing is queried or written.
    if (!F.MainTable || (F.MainTable->State() != dsEdit && F.MainTable->State() != dsInsert))
        return;
    // The database does the whole calculation: an open value of 200 and an index value of 5.25
    // give 1050. A SELECT of one expression from DUAL returns exactly one row, so the result can
    // be read after Open without testing for an empty set.
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:TITULO)"
                                           " * KORVU_FIN.VALOR_INDICE(:INDICE, :VENCIMENTO) VALOR FROM DUAL"));
    q->ParamByName(QStringLiteral("TITULO")).Value = F.MainTable->FieldByName(QStringLiteral("CHAVE")).Value();
    // The code comes from the dataset and not from the control, so what the user typed counts only
    // once the edit has passed it to the field, which must happen before OnExit runs.
    q->ParamByName(QStringLiteral("INDICE")).Value = F.MainTable->FieldByName(QStringLiteral("CODIGO_INDICE_LUCRO_PERDA")).Value();
    q->ParamByName(QStringLiteral("VENCIMENTO")).Value = F.MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO")).Value();
    q->Open();
    // The amount goes into the record still being edited and is not posted here: it is saved or
    // discarded together with the user's other changes.
    F.MainTable->FieldByName(QStringLiteral("VALOR_LUCRO_PERDA")).SetAsFloat(q->FieldByName(QStringLiteral("VALOR")).AsFloat());
    // Copies the field's new value into the edit, so the user sees the recalculated amount right
    // away.
    F.DBEditValorLucroPerda->DataToText();
}
