// The tabs of the receivable detail form: instructions, boletos, bordero, settlement history with
// its currency summary, conversions, Serasa/PEFIN, exchange gain or loss, observations, comments,
// commission and cancelled settlements. Every query is reopened at each show or change of tab;
// instructions and comments are stored by their child forms, observations by the form's save.
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Acoes.h"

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
#include "receivables/register/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/register/U_Titulo_Receber_Novo.h"
#include "receivables/register/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/register/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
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

// One shown column of a tab's grid, held as plain literals so that a whole grid can be written as
// one initializer list. The name and the format are read as Latin-1 and the caption as UTF-8,
// because only the captions carry accents. An empty formato sets an empty display format.
struct TColunaAba {
    const char* campo;
    const char* titulo;
    const char* formato;
};

// The grid's columns: captions and formats of the fields shown; the others hidden.
void colunasAba(TQuery* q, std::initializer_list<TColunaAba> colunas, std::initializer_list<const char*> ocultas = {})
{
    // The caption has to go through fromUtf8: "Instrução" read as Latin-1 would show each accented
    // letter as two wrong characters. The same DefineField call is repeated later by callers that
    // also give a field the currency type.
    for (const TColunaAba& c : colunas) {
        TField& f = q->DefineField(QString::fromLatin1(c.campo));
        f.DisplayLabel = QString::fromUtf8(c.titulo);
        f.DisplayFormat = QString::fromLatin1(c.formato);
    }
    // Hidden fields stay in the query and code still reads them, for example NECESSITA_APROVACAO
    // in Q_InstrucaoAfterScroll or ID_BOLETIM_OCORRENCIA_DEV in the delete check. Leaving a helper
    // column out of this list makes it appear in the grid.
    for (const char* campo : ocultas)
        q->DefineField(QString::fromLatin1(campo)).Visible = false;
}

// Binds the grid to a query that is still closed, so the query has to exist before its grid is
// built; rows arrive with a later reabre. Whole rows are selected because the tab's actions work
// on the current row. The observations grid changes that after creation, as it is edited cell by
// cell.
TDBGrid* gradeAba(QWidget* pai, const char* nome, TQuery* q)
{
    auto* g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSet(q);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// Without a hint of its own the button repeats its caption as tooltip. The button is not connected
// to anything here: callers wire it themselves or leave that to other code.
QToolButton* botaoAba(QWidget* pai, const char* nome, const QString& texto, const QString& dica = QString())
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica.isEmpty() ? texto : dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(80);
    return b;
}

// The row of buttons under a tab's grid, left-aligned.
void linhaBotoesAba(QVBoxLayout* l, std::initializer_list<QToolButton*> botoes)
{
    // The row layout starts without a parent and addLayout gives it to l, which owns it from then
    // on. The trailing stretch takes the spare width, so the buttons keep their size at the left.
    auto* b = new QHBoxLayout;
    for (QToolButton* x : botoes)
        b->addWidget(x);
    b->addStretch();
    l->addLayout(b);
}

// "Adiciona", "Modifica", "Exclui" of a tab that edits its rows, named as the form names them.
void botoesEdicaoAba(QWidget* aba, QVBoxLayout* l, QToolButton*& adiciona, const char* nomeAdiciona, QToolButton*& modifica,
                     const char* nomeModifica, QToolButton*& exclui, const char* nomeExclui, const QString& dicaExclui = QString())
{
    // The pointers come in by reference, so these assignments fill the form's own members. The
    // callers connect the members right after this call, and Q_InstrucaoAfterScroll enables and
    // disables them later.
    adiciona = botaoAba(aba, nomeAdiciona, QStringLiteral("Adiciona"));
    modifica = botaoAba(aba, nomeModifica, QStringLiteral("Modifica"));
    exclui = botaoAba(aba, nomeExclui, QStringLiteral("Exclui"), dicaExclui);
    linhaBotoesAba(l, {adiciona, modifica, exclui});
}

// A read-only amount: right-aligned, with a minimum width so that small values do not make the
// column jump. The label is not bound to a field; AbreAbas writes its text, so a changed value
// shows only after code sets it again.
QLabel* valorAba(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(96);
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

// Creates the query closed and owned by dono, normally the form, which deletes it. Nothing is read
// here, and the parameters named in the SQL must be given through reabre before the first opening.
TQuery* consultaAba(QObject* dono, const char* nome, const QString& sql)
{
    auto* q = new TQuery(dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->SetSQLText(sql);
    return q;
}

// The way the tabs load their data: close, bind, open. Closing comes first so that the new values
// reach a fresh execution and rows of the previous title cannot linger. A name that occurs twice
// in the SQL, such as :sequencial4 in Q_Resumo, is passed once. An empty list simply runs the
// query again.
void reabre(TQuery* q, std::initializer_list<std::pair<const char*, QVariant>> parametros)
{
    q->Close();
    for (const auto& p : parametros)
        q->ParamByName(QString::fromLatin1(p.first)).Value = p.second;
    q->Open();
}

// Grouped thousands and two decimals for the summary labels, whatever the currency; the currency's
// symbol stands in the caption beside the amount. 1234.5 shows with its thousands separator and as
// fifty cents.
QString moeda(double v) { return FormatFloat(QStringLiteral(",0.00"), v); }

// The currency of a settlement row without an index of its own: the title's, else the national
// one, as the invoice settlements show it.
QString cifraDoTitulo(const QString& linha)
{
    // Builds a scalar subquery that is correlated through the alias passed in: for "RT" its last
    // condition compares with RT.SEQUENCIAL_TITULO_RECEBER. The configuration is joined on 1 = 1
    // because it has no key in common with the title, and both index joins are outer so that a
    // title without a currency still falls through to the national symbol.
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
    // The statement is gathered in pieces and joined at the end. The branches of the union are
    // matched by position and take their names from the first one, so a column added to one branch
    // must be added at the same place in the others and in linhasComuns, which closes the branches
    // that have no invoice data.
    QStringList p;
    // VALOR_RECEBIDO is a total for the title, repeated on each row. It adds receipts, invoice
    // settlements and cheques; the invoice part counts only when its sum is positive. Receipts of
    // 100, cheques of 50 and invoice rows summing to -10 give 150. With :LUCRO_PERDA at 1 the
    // invoice sum is limited to types D and F. Invoice rows awaiting approval are listed by the
    // union but not added here.
    p << QStringLiteral("/*PRG #4050*/ SELECT B.DATA, B.DATA_LIQUIDACAO, B.TIPO_BAIXA, B.DESCRICAO_BAIXA, B.ESPECIE, B.DOCUMENTO, B.BANCO,"
                        " B.AGENCIA, B.CONTA, B.SITUACAO, B.ID_TRANSACAO_LIQUIDACAO, B.CIFRA, B.VALOR, B.ACRESCIMOS, B.DESCONTOS, B.VALOR_LIQUIDO,"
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
        // One text serves two tables, so both branches keep the same columns. The five values are
        // put in by a single arg call, which replaces the markers in one pass. For the second
        // table the end becomes ":sequencial4 AND RF.SITUACAO = 'P'". A table whose name contains
        // "_WF" gets the fixed text 'Receber', so its ORIGEM_LANCAMENTO is never read; the other
        // one derives the text from that column, with null and 'LTR' counting as 'Receber'.
        return QStringLiteral("UNION ALL SELECT RF.DATA, RF.USUARIO, RF.DATA_CRIACAO, RF.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'FAT', T.NUMERO_TITULO, NULL,"
                              " 0, NULL, '0', RF.VALOR_BRUTO, NVL(RF.ACRESCIMO1, 0) + NVL(RF.ACRESCIMO2, 0),"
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
    // Both invoice branches and the fallback branch are appended here. The fallback yields a row
    // only when none of the three stored settlement tables holds one for the title, so a title
    // settled in the ordinary way is not shown twice.
    p << fatura("KORVU_FIN.RECEBIMENTO_FATURA", "Aprovação", "sequencial3", "")
      << fatura("KORVU_GER.RECEBIMENTO_FATURA_WF", "Aguardando Aprovação", "sequencial4", " AND RF.SITUACAO = 'P'")
      // A title marked settled without any settlement row.
      << QStringLiteral("UNION ALL SELECT T.DATA_BAIXA, T.USUARIO_BAIXA, NULL, T.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'BAI', T.NUMERO_TITULO, T.DATA_BAIXA,"
                        " 0, NULL, '0', T.VALOR, 0, 0, T.VALOR_RECEBIDO, NULL, I.CIFRA, 0, 'Aprovação', 'Receber',")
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
    // The line feed between the pieces also separates the words at their edges. Two numbered
    // parameters are never shared between branches, so AbreAbas has to bind sequencial1 to
    // sequencial8, all to the same title key, together with LUCRO_PERDA.
    return p.join(u'\n');
}

}  // namespace

// Builds the pages once: for each tab the query, its update statements and events, then the grid
// and buttons. No query is opened here. AbreAbas opens those needed for any title and
// PageControl1Change those of the tab being entered. Calling it a second time would put a second
// set of controls on the pages and repeat the labels in ValoresBordero, so it belongs to the
// form's construction.
void TF_Titulo_Receber_Novo_Detalhe::CriaAbas()
{
    // Display format of the bordero's amounts. The labels of that tab show DisplayText, so this
    // text decides how the numbers look there.
    const QString valor = QStringLiteral("##,###,##0.00");
    // "Instruções".
    Q_Instrucao = consultaAba(this, "Q_Instrucao", QStringLiteral(
        // The grid's columns first, in its order. An instruction whose remittance row is gone
        // still counts as sent (its sequence stands for the number).
        "/*PRG #4050*/ SELECT IT.SEQUENCIAL_INSTRUCAO_RECEBER, IT.DATA, IT.USUARIO_CRIACAO USERNAME, IT.CODIGO_INSTRUCAO CODIGO_INSTRUCAO_COBRANCA,"
        " IC.DESCRICAO, IT.COMPLEMENTO, SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,"
        " NVL(RM.NUMERO_REMESSA, IT.SEQUENCIAL_REMESSA) NUMERO_REMESSA, IT.SEQUENCIAL_RETORNO, RM.DATA DATA_REMESSA, RT.DATA DATA_RETORNO,"
        // The latest visa and approval of the instruction, with their dates as text.
        " (SELECT MAX(A.USUARIO) FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER"
        "   AND A.TIPO = 'V' AND A.DATA = (SELECT MAX(B.DATA) FROM KORVU_FIN.TITULO_PAGAR_APROVACAO B"
        "   WHERE B.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND B.TIPO = 'V')) USUARIO_VISTO,"
        " (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A"
        "   WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'V') DATA_VISTO,"
        " (SELECT MAX(A.USUARIO) FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER"
        "   AND A.TIPO = 'A' AND A.DATA = (SELECT MAX(B.DATA) FROM KORVU_FIN.TITULO_PAGAR_APROVACAO B"
        "   WHERE B.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND B.TIPO = 'A')) USUARIO_APROVACAO,"
        " (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM KORVU_FIN.TITULO_PAGAR_APROVACAO A"
        "   WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.SEQUENCIAL_INSTRUCAO_RECEBER AND A.TIPO = 'A') DATA_APROVACAO,"
        " IT.DATA_CRIACAO, IT.USUARIO, IT.SEQUENCIAL_TITULO_RECEBER, IT.SITUACAO_APROVACAO, IT.ID_BOLETIM_OCORRENCIA_DEV,"
        " NVL(IC.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO, IC.CAMPO_MODIFICACAO, IT.OBSERVACAO"
        "  FROM KORVU_FIN.INSTRUCAO_TITULO IT"
        "  LEFT JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO"
        "  LEFT JOIN KORVU_FIN.REMESSA RM ON RM.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA"
        "  LEFT JOIN KORVU_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO"
        " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :sequencial"
        " ORDER BY IT.DATA_CRIACAO, IT.SEQUENCIAL_INSTRUCAO_RECEBER"));
    // OBSERVACAO is hidden and its first 250 characters are shown as OBSERVACAO_MOSTRAR, which
    // keeps long texts out of the grid while the full one remains available to the child forms.
    // The approval and return columns are hidden too, but they drive the button states and the
    // refusals on post and delete.
    colunasAba(Q_Instrucao,
               {{"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave", ""}, {"DATA", "Data", "dd/mm/yyyy hh:nn"}, {"USERNAME", "Usuário", ""},
                {"CODIGO_INSTRUCAO_COBRANCA", "Instrução", ""}, {"DESCRICAO", "Descrição", ""}, {"COMPLEMENTO", "Complemento", ""},
                {"OBSERVACAO_MOSTRAR", "Observação", ""}, {"NUMERO_REMESSA", "Remessa", ""}, {"SEQUENCIAL_RETORNO", "Retorno", ""},
                {"DATA_REMESSA", "Data Remessa", "dd/mm/yyyy"}, {"DATA_RETORNO", "Data Retorno", "dd/mm/yyyy"},
                {"USUARIO_VISTO", "Usuário Visto", ""}, {"DATA_VISTO", "Data Visto", ""}, {"USUARIO_APROVACAO", "Usuário Aprovação", ""},
                {"DATA_APROVACAO", "Data Aprovação", ""}, {"DATA_CRIACAO", "Data Criação", "dd/mm/yyyy hh:nn"}},
               {"USUARIO", "SEQUENCIAL_TITULO_RECEBER", "SITUACAO_APROVACAO", "ID_BOLETIM_OCORRENCIA_DEV", "NECESSITA_APROVACAO",
                "CAMPO_MODIFICACAO", "OBSERVACAO"});
    // The query joins several tables and is therefore not updatable as it stands; these statements
    // write to INSTRUCAO_TITULO alone. Their parameters carry the query's field names, not the
    // table's columns: CODIGO_INSTRUCAO_COBRANCA feeds CODIGO_INSTRUCAO, and USERNAME feeds
    // USUARIO_CRIACAO while USUARIO holds the numeric user code.
    Upd_Instrucao = new TUpdateSQL(this);
    Upd_Instrucao->setObjectName(QStringLiteral("Upd_Instrucao"));
    // The author is stored with the row: the grid's "Usuário" reads it back.
    Upd_Instrucao->InsertSQL = {QStringLiteral(
        "/*PRG #4050*/ INSERT INTO KORVU_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO, SEQUENCIAL_TITULO_RECEBER, DATA,"
        " USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, USUARIO_CRIACAO) VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA,"
        " :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO, :USERNAME)")};
    // Only the observation of a stored instruction is written back. A change of code, date or
    // complement in the data set would stay in memory and vanish at the next reopening. The OLD_
    // prefix takes the key as it was read.
    Upd_Instrucao->ModifySQL = {QStringLiteral("/*PRG #4050*/ UPDATE KORVU_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO"
                                               " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER")};
    Upd_Instrucao->DeleteSQL = {QStringLiteral("/*PRG #4050*/ DELETE FROM KORVU_FIN.INSTRUCAO_TITULO"
                                               " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER")};
    Q_Instrucao->UpdateObject = Upd_Instrucao;
    // Post and Delete change only the cached rows; the statements above run when the updates are
    // applied. That lets BeforePost and BeforeDelete refuse an operation before anything reaches
    // the table.
    Q_Instrucao->CachedUpdates = true;
    // Opening and moving to another row lead to the same method, because the state of the buttons
    // depends on the current row. The method touches buttons and a menu action that are created
    // further down, so the query must not be opened before the page below is complete.
    Q_Instrucao->AfterOpen = [this](TDataSet*) { Q_InstrucaoAfterScroll(); };
    Q_Instrucao->AfterScroll = [this](TDataSet*) { Q_InstrucaoAfterScroll(); };
    // Prepares a new instruction before the user types. The server's clock is read once so that
    // DATA and DATA_CRIACAO are equal; DATA_CRIACAO later decides which instruction may be deleted
    // first.
    Q_Instrucao->AfterInsert = [](TDataSet* d) {
        const QDateTime agora = DataServidor();
        // The key is drawn from the sequence as soon as the row is inserted, so a row that is
        // given up leaves a gap in the numbering. No code may count on consecutive keys.
        d->FieldByName(QStringLiteral("SEQUENCIAL_INSTRUCAO_RECEBER")).SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_INSTRUCAO_TITULO")));
        // The title's key is reached through the global form pointer, since this lambda captures
        // nothing. If the form or its table is absent, the row keeps an empty title key instead of
        // dereferencing a null pointer.
        if (F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->MainTable)
            d->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
                .SetValue(F_Titulo_Receber_Novo_Detalhe->MainTable->FieldByName(QStringLiteral("CHAVE")).Value());
        // Two forms of the same user are kept: the numeric database code here and the trimmed
        // login in USERNAME, which the insert statement stores as the author.
        d->FieldByName(QStringLiteral("USUARIO")).SetAsInteger(CodigoUsuarioBanco());
        d->FieldByName(QStringLiteral("USERNAME")).SetAsString(UsuarioBanco().trimmed());
        d->FieldByName(QStringLiteral("DATA")).SetAsDateTime(agora);
        d->FieldByName(QStringLiteral("DATA_CRIACAO")).SetAsDateTime(agora);
    };
    Q_Instrucao->BeforePost = [this](TDataSet*) { Q_InstrucaoBeforePost(); };
    Q_Instrucao->BeforeDelete = [this](TDataSet*) { Q_InstrucaoBeforeDelete(); };
    {
        auto* l = new QVBoxLayout(TabSheet5);
        DBGrid2 = gradeAba(TabSheet5, "DBGrid2", Q_Instrucao);
        l->addWidget(DBGrid2, 1);
        botoesEdicaoAba(TabSheet5, l, b_add_instrucao, "b_add_instrucao", b_mod_Instrucao, "b_mod_Instrucao", b_del_instrucao, "b_del_instrucao");
        // The menu repeats two of the buttons. Button and action call the same method, so its
        // checks hold whichever way the user takes.
        PopupMenuInstrucao = new QMenu(DBGrid2);
        Adiciona2 = PopupMenuInstrucao->addAction(QStringLiteral("Adiciona"));
        Adiciona2->setObjectName(QStringLiteral("Adiciona2"));
        Adiciona2->setShortcut(QKeySequence(Qt::Key_Insert));
        Exclui2 = PopupMenuInstrucao->addAction(QStringLiteral("Exclui"));
        Exclui2->setObjectName(QStringLiteral("Exclui2"));
        Exclui2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        // The actions are added to the grid as well as to the menu. Qt honours a shortcut only
        // through a widget that holds the action, and a closed popup menu does not count; without
        // these lines Insert and Ctrl+Delete would do nothing on the grid.
        DBGrid2->addAction(Adiciona2);
        DBGrid2->addAction(Exclui2);
        // Without this policy the grid does not emit customContextMenuRequested and the menu below
        // would never open.
        DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenuInstrucao->popup(DBGrid2->mapToGlobal(p)); });
        // The handlers go through Guarded because they can end in an exception, such as the Abort
        // of the checks before post and delete, and Qt does not support exceptions that leave a
        // slot.
        connect(b_add_instrucao, &QToolButton::clicked, this, Guarded([this] { b_add_instrucaoClick(); }));
        connect(Adiciona2, &QAction::triggered, this, Guarded([this] { b_add_instrucaoClick(); }));
        connect(b_mod_Instrucao, &QToolButton::clicked, this, Guarded([this] { b_mod_InstrucaoClick(); }));
        connect(b_del_instrucao, &QToolButton::clicked, this, Guarded([this] { b_del_instrucaoClick(); }));
        connect(Exclui2, &QAction::triggered, this, Guarded([this] { b_del_instrucaoClick(); }));
        // A double click does not start editing on this grid; it opens the whole observation for
        // reading.
        connect(DBGrid2, &QAbstractItemView::doubleClicked, this, Guarded([this] { DBGrid2DblClick(); }));
    }

    // "Boleto".
    qryTituloReceberBoleto = consultaAba(this, "qryTituloReceberBoleto", QStringLiteral(
        "/*PRG# 4050*/ SELECT CASE WHEN ORIGEM = 'A' THEN 'Faturamento' ELSE 'Manual' END DESCRICAO_ORIGEM, DATA_CRIACAO, USUARIO_CRIACAO,"
        " VALOR_BOLETO, JUSTIFICATIVA, ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, BOLETO_IMPRESSO, NOME_ARQUIVO, ORIGEM"
        "  FROM KORVU_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"
        " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC"));
    // The origin is shown as text worked out by the query, 'Faturamento' for 'A' and 'Manual' for
    // any other value, while the raw ORIGEM stays hidden. The newest boleto comes first, with the
    // key deciding between two created at the same time.
    colunasAba(qryTituloReceberBoleto,
               {{"DESCRICAO_ORIGEM", "Origem", ""}, {"DATA_CRIACAO", "Criação", "dd/mm/yyyy hh:nn"}, {"USUARIO_CRIACAO", "Usuário", ""},
                {"VALOR_BOLETO", "Valor Boleto", ",0.00"}, {"JUSTIFICATIVA", "Justificativa", ""}},
               {"ID_TITULO_RECEBER_BOLETO", "SEQUENCIAL_TITULO_RECEBER", "BOLETO_IMPRESSO", "NOME_ARQUIVO", "ORIGEM"});
    {
        auto* l = new QVBoxLayout(TabBoleto);
        grdBoleto = gradeAba(TabBoleto, "grdBoleto", qryTituloReceberBoleto);
        l->addWidget(grdBoleto, 1);
        // The five boleto buttons are created here without a connection. PageControl1Change
        // enables or disables them as a group, so a sixth button would have to be added to both of
        // its lists as well.
        btnVisualizaBoleto = botaoAba(TabBoleto, "btnVisualizaBoleto", QStringLiteral("Visualizar"));
        btnEnvia = botaoAba(TabBoleto, "btnEnvia", QStringLiteral("Enviar"));
        btnNovoBoleto = botaoAba(TabBoleto, "btnNovoBoleto", QStringLiteral("Novo Boleto"));
        btnSubstituirBoleto = botaoAba(TabBoleto, "btnSubstituirBoleto", QStringLiteral("Substituir"));
        btnComplementar = botaoAba(TabBoleto, "btnComplementar", QStringLiteral("Complementar"));
        linhaBotoesAba(l, {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar});
    }

    // "Negociação": the bordero that negotiated the title, shown only.
    Q_Bordero = consultaAba(this, "Q_Bordero", QStringLiteral(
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
    // The type is given together with the format, so the labels of this tab can take their text
    // straight from DisplayText. A new amount needs an entry here and one in the list that builds
    // the labels.
    for (const char* campo : {"TAXA", "CUSTO_REGISTRO", "VALOR_TAXA_BANCO", "VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA", "RECOMPRA", "OUTRAS_TAXAS",
                              "VALOR_LIQUIDO"})
        Q_Bordero->DefineField(QString::fromLatin1(campo), ftCurrency).DisplayFormat = valor;
    {
        auto* l = new QVBoxLayout(TabSheet4);
        PanelBordero = new QWidget(TabSheet4);
        PanelBordero->setObjectName(QStringLiteral("PanelBordero"));
        auto* g = new QHBoxLayout(PanelBordero);
        rbBanco = new QRadioButton(QStringLiteral("Banco"), PanelBordero);
        rbBanco->setObjectName(QStringLiteral("rbBanco"));
        rbFactoring = new QRadioButton(QStringLiteral("Factoring"), PanelBordero);
        rbFactoring->setObjectName(QStringLiteral("rbFactoring"));
        DBTextBordero = valorAba(PanelBordero, "DBTextBordero");
        // valorAba aligns to the right as for amounts; this label holds a sentence, so it is
        // turned back to the left.
        DBTextBordero->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        g->addWidget(rbBanco);
        g->addWidget(rbFactoring);
        g->addWidget(DBTextBordero, 1);
        // Disabling the panel turns the two radio buttons into mere indicators. They are set by
        // AbreAbas and cannot be clicked.
        PanelBordero->setEnabled(false);
        l->addWidget(PanelBordero);
        // The bordero's terms: who bought or collects the titles on the left, the amounts on the right.
        auto* dados = new QGroupBox(QStringLiteral("Dados da Negociação"), TabSheet4);
        dados->setObjectName(QStringLiteral("PanelDadosBordero"));
        auto* dg = new QGridLayout(dados);
        // Both lists are declared in one statement because the struct has no name and they could
        // not otherwise share its type. Each entry yields a caption and a value label; campo must
        // be a column of Q_Bordero, since AbreAbas looks it up by that name.
        const struct {
            const char* campo;
            const char* titulo;
        } esquerda[] = {{"NOME_BANCO", "Banco"}, {"CONTA_CORRENTE", "Conta Corrente"}, {"PRODUTO_FINANCEIRO", "Produto Financeiro"},
                        {"FACTORING", "Factoring"}, {"CARTEIRA", "Carteira"}, {"CODIGO_EMPRESA_COLIGADA", "Empresa Coligada"},
                        {"CODIGO_REPRESENTANTE", "Representante"}, {"QTD_TITULOS", "Qtd. Títulos"}},
          direita[] = {{"TAXA", "Taxa"}, {"CUSTO_REGISTRO", "Custo Registro"}, {"VALOR_TAXA_BANCO", "Taxa Banco"},
                       {"VALOR_BRUTO", "Valor Bruto"}, {"VALOR_JUROS", "Juros"}, {"VALOR_TARIFA", "Tarifa"}, {"RECOMPRA", "Recompra"},
                       {"OUTRAS_TAXAS", "Outras Taxas"}, {"VALOR_LIQUIDO", "Valor Líquido"}};
        // Generic, because the two arrays have different lengths, 8 and 9, and so are different
        // types. The argument c is the caption's column and c + 1 the value's: the left list takes
        // columns 0 and 1, the right one 2 and 3.
        const auto coluna = [&](const auto& lista, int c, bool alinhaDireita) {
            int r = 0;
            for (const auto& x : lista) {
                dg->addWidget(new QLabel(QString::fromUtf8(x.titulo), dados), r, c);
                // The temporary string lives until the end of the statement, and valorAba copies
                // the name into a QString, so passing c_str() leaves no dangling pointer.
                QLabel* v = valorAba(dados, (std::string("DBText") + x.campo).c_str());
                // The field's name travels with the label as a dynamic property. AbreAbas walks
                // ValoresBordero and reads it back, so the labels are filled without a separate
                // assignment for each.
                v->setProperty("campo", QString::fromLatin1(x.campo));
                if (!alinhaDireita)
                    v->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                // The row advances only here, after the caption was placed with the same r, so
                // caption and value stay on one line.
                dg->addWidget(v, r++, c + 1);
                ValoresBordero << v;
            }
        };
        coluna(esquerda, 0, false);
        coluna(direita, 2, true);
        dg->setColumnStretch(1, 1);
        dg->setColumnMinimumWidth(2, 120);
        // The group is disabled as a whole, since the terms are only displayed here.
        dados->setEnabled(false);
        l->addWidget(dados);
        // The box is disabled and is not bound to a field. PageControl1Change ticks it when this
        // tab becomes the current one.
        DBCheckBoxRetornado = new QCheckBox(QStringLiteral("Título retornado para a Carteira de Cobrança"), TabSheet4);
        DBCheckBoxRetornado->setObjectName(QStringLiteral("DBCheckBoxRetornado"));
        DBCheckBoxRetornado->setEnabled(false);
        l->addWidget(DBCheckBoxRetornado);
        l->addStretch();
    }

    // "Histórico Recebimento".
    Q_Baixa = consultaAba(this, "Q_Baixa", sqlBaixa());
    // These are the names given by the first branch of the union. VALOR_RECEBIDO is hidden because
    // it is one total for the title and would repeat on each line.
    colunasAba(Q_Baixa,
               {{"DATA", "Recebimento", "dd/mm/yyyy"}, {"DATA_LIQUIDACAO", "Crédito Conta", "dd/mm/yyyy"}, {"TIPO_BAIXA", "Tipo Baixa", ""},
                {"DESCRICAO_BAIXA", "Descrição", ""}, {"ESPECIE", "Espécie", ""}, {"DOCUMENTO", "Documento", ""}, {"BANCO", "Banco", ""},
                {"AGENCIA", "Agência", ""}, {"CONTA", "Conta", ""}, {"SITUACAO", "Situação", ""},
                {"ID_TRANSACAO_LIQUIDACAO", "Código Transação", ""}, {"CIFRA", "Moeda", ""}, {"VALOR", "Valor", "##,###,##0.00"},
                {"ACRESCIMOS", "Acréscimos", "##,###,##0.00"}, {"DESCONTOS", "Descontos", "##,###,##0.00"},
                {"VALOR_LIQUIDO", "Valor Líquido", "##,###,##0.00"}, {"VALOR_COTACAO", "Cotação", ",0.0000"}, {"USUARIO", "Usuário", ""},
                {"DATA_CRIACAO", "Data Criação", "dd/mm/yyyy"}, {"NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção", ""},
                {"DATA_PAGAMENTO", "Data Pagto", "dd/mm/yyyy"}, {"NUMERO_FATURA", "Fatura", ""}, {"OBSERVACAO", "Observação", ""},
                {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem", ""}},
               {"VALOR_RECEBIDO"});
    // The amounts are typed in a second step, after captions and formats were set, and the hidden
    // total is included. A value added to the history as money belongs in this list too, or it
    // stays without the currency type.
    for (const char* campo : {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_RECEBIDO"})
        Q_Baixa->DefineField(QString::fromLatin1(campo), ftCurrency);
    // Reads the currency settings plus the lowest and the highest foreign currency code among the
    // title's receipts. Receipts in currencies 5 and 7 give 5 and 7; receipts only in 5 give 5
    // twice, which AbreAbas recognises and shows once. Receipts without a currency, or in the
    // national one, do not count, so both stay null for a purely national title.
    Q_ConfigKorvu = consultaAba(this, "Q_ConfigKorvu", QStringLiteral(
        "/*PRG #4050*/ SELECT NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL, C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2,"
        " (SELECT MIN(R.CODIGO_INDICE) FROM KORVU_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"
        "   AND R.CODIGO_INDICE <> NVL(C.MOEDA_NACIONAL, -1)) MOEDA_INTERNACIONAL1,"
        " (SELECT MAX(R.CODIGO_INDICE) FROM KORVU_FIN.RECEBIMENTO_TITULO R WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"
        "   AND R.CODIGO_INDICE <> NVL(C.MOEDA_NACIONAL, -1)) MOEDA_INTERNACIONAL2"
        "  FROM KORVU.CONFIG_KORVU C"));
    // The settled net values by currency: national, the two foreign currencies, the dollar column.
    Q_Resumo = consultaAba(this, "Q_Resumo", QStringLiteral(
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
        auto* l = new QVBoxLayout(TabSheet2);
        DBGrid1 = gradeAba(TabSheet2, "DBGrid1", Q_Baixa);
        l->addWidget(DBGrid1, 1);
        Panel4 = new QWidget(TabSheet2);
        Panel4->setObjectName(QStringLiteral("Panel4"));
        auto* p = new QHBoxLayout(Panel4);
        p->setContentsMargins(0, 0, 0, 0);
        // Makes an empty group box whose grid layout is installed by its constructor; that is why
        // the result of the new expression is not kept.
        const auto caixa = [this](const char* nome, const QString& titulo) {
            auto* g = new QGroupBox(titulo, Panel4);
            g->setObjectName(QString::fromLatin1(nome));
            new QGridLayout(g);
            return g;
        };
        // Places a caption in row 0 and its value below it in row 1. The cast relies on caixa
        // having given the group a QGridLayout, so only groups made by caixa may be passed.
        // Captions created without a parent become children of the group when they are added.
        const auto par = [](QGroupBox* g, int coluna, QLabel* rotulo, QLabel* v) {
            auto* gl = static_cast<QGridLayout*>(g->layout());
            gl->addWidget(rotulo, 0, coluna);
            gl->addWidget(v, 1, coluna);
        };
        pMoedaNacional = caixa("pMoedaNacional", QStringLiteral("Moeda Nacional"));
        lbMoedaNacional = new QLabel(pMoedaNacional);
        lbMoedaNacional->setObjectName(QStringLiteral("lbMoedaNacional"));
        lbMoedaNacional->hide();
        DBTextOriginal = valorAba(pMoedaNacional, "DBTextOriginal");
        DBTextEmAberto = valorAba(pMoedaNacional, "DBTextEmAberto");
        DBTextAtualizado = valorAba(pMoedaNacional, "DBTextAtualizado");
        DBTextLiquidadoN = valorAba(pMoedaNacional, "DBTextLiquidadoN");
        DBTextLiquidadoE1 = valorAba(pMoedaNacional, "DBTextLiquidadoE1");
        DBTextLiquidadoE2 = valorAba(pMoedaNacional, "DBTextLiquidadoE2");
        // These three captions are members, unlike the fixed ones such as "Original", because
        // AbreAbas adds the currency symbol to them and hides the two foreign ones when they do
        // not apply.
        LbNacional = new QLabel(QStringLiteral("Liquidado"), pMoedaNacional);
        LbNacional->setObjectName(QStringLiteral("LbNacional"));
        LbEstrangeira1 = new QLabel(QStringLiteral("Liquidado"), pMoedaNacional);
        LbEstrangeira1->setObjectName(QStringLiteral("LbEstrangeira1"));
        LbEstrangeira2 = new QLabel(QStringLiteral("Liquidado"), pMoedaNacional);
        LbEstrangeira2->setObjectName(QStringLiteral("LbEstrangeira2"));
        par(pMoedaNacional, 0, new QLabel(QStringLiteral("Original")), DBTextOriginal);
        par(pMoedaNacional, 1, new QLabel(QStringLiteral("Em Aberto")), DBTextEmAberto);
        par(pMoedaNacional, 2, new QLabel(QStringLiteral("Atualizado")), DBTextAtualizado);
        par(pMoedaNacional, 3, LbNacional, DBTextLiquidadoN);
        par(pMoedaNacional, 4, LbEstrangeira1, DBTextLiquidadoE1);
        par(pMoedaNacional, 5, LbEstrangeira2, DBTextLiquidadoE2);
        // This group and the foreign one are always built; AbreAbas shows them only for a title in
        // a currency other than the national one.
        pCotacao = caixa("pCotacao", QStringLiteral("Cotação"));
        DBTextCotacaoHoje = valorAba(pCotacao, "DBTextCotacaoHoje");
        DBTextValorCambio = valorAba(pCotacao, "DBTextValorCambio");
        par(pCotacao, 0, new QLabel(QStringLiteral("Hoje")), DBTextCotacaoHoje);
        par(pCotacao, 1, new QLabel(QStringLiteral("Emissão")), DBTextValorCambio);
        pMoedaEstrangeira = caixa("pMoedaEstrangeira", QString());
        lbMoedaEstrangeira = new QLabel(pMoedaEstrangeira);
        lbMoedaEstrangeira->setObjectName(QStringLiteral("lbMoedaEstrangeira"));
        DBTextTotalConvertido = valorAba(pMoedaEstrangeira, "DBTextTotalConvertido");
        DBTextAtualizadoDolar = valorAba(pMoedaEstrangeira, "DBTextAtualizadoDolar");
        DBTextLiquidoDolar = valorAba(pMoedaEstrangeira, "DBTextLiquidoDolar");
        DBTextAbertoDolar = valorAba(pMoedaEstrangeira, "DBTextAbertoDolar");
        par(pMoedaEstrangeira, 0, new QLabel(QStringLiteral("Original")), DBTextTotalConvertido);
        par(pMoedaEstrangeira, 1, new QLabel(QStringLiteral("Atualizado")), DBTextAtualizadoDolar);
        par(pMoedaEstrangeira, 2, new QLabel(QStringLiteral("Liquidado")), DBTextLiquidoDolar);
        par(pMoedaEstrangeira, 3, new QLabel(QStringLiteral("Em Aberto")), DBTextAbertoDolar);
        p->addWidget(pMoedaNacional);
        p->addWidget(pCotacao);
        p->addWidget(pMoedaEstrangeira);
        p->addStretch();
        l->addWidget(Panel4);
    }

    // "Conversão".
    Q_Conversao = consultaAba(this, "Q_Conversao", QStringLiteral(
        "/*PRG #4050*/ SELECT DISTINCT SEQUENCIAL_CONVERSAO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem"
        " UNION SELECT DISTINCT SEQUENCIAL_CONVERSAO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_DESTINO = :p_sequencial_titulo_origem"
        " ORDER BY 1"));
    // The column list shared by the origin and destination queries. It begins with a blank because
    // it is joined directly to "SELECT" in one and to a comma in the other. A column added here
    // must also be captioned or hidden in both colunasAba calls.
    const QString tituloConversao = QStringLiteral(
        " T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, I.DESCRICAO DESCRICAO_INDICE, E.CODIGO_ESPECIE, T.NUMERO_TITULO,"
        " T.DATA_VENCIMENTO, T.VALOR, I.MASCARA");
    // The conversions are not passed as a parameter: the query reads their numbers from
    // KORVU.CLAUSULA_IN under key 50. PageControl1Change must fill that list before opening it,
    // and the 50 must be the same in both places.
    Q_Origem = consultaAba(this, "Q_Origem", QStringLiteral(
        "/*PRG #4050*/ SELECT DISTINCT T.CODIGO_EMPRESA CODIGO_EMPRESA_ORIGEM, IC.SEQUENCIAL_TITULO_ORIGEM,") + tituloConversao + QStringLiteral(
        "  FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER IC"
        "  JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IC.SEQUENCIAL_TITULO_ORIGEM"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
        " WHERE IC.SEQUENCIAL_CONVERSAO IN (SELECT K.NUMERO FROM KORVU.CLAUSULA_IN K WHERE K.CHAVE = 50)"
        " ORDER BY IC.SEQUENCIAL_TITULO_ORIGEM"));
    colunasAba(Q_Origem,
               {{"CODIGO_EMPRESA_ORIGEM", "Empresa", ""}, {"SEQUENCIAL_TITULO_ORIGEM", "Chave", ""}, {"DESCRICAO_INDICE", "Índice", ""},
                {"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Número Título", ""}, {"DATA_VENCIMENTO", "Vencimento", "dd/mm/yyyy"},
                {"VALOR", "Valor", ",0.00"}},
               {"CODIGO_EMPRESA_LOCAL", "CODIGO_EMPRESA", "SEQUENCIAL_TITULO_RECEBER", "MASCARA"});
    // Unlike the origin query, this one takes the number of a single conversion as a parameter.
    // Q_Conversao finds conversions in which the title is on either side, so the title itself can
    // appear in the origin or in the destination grid.
    Q_Destino = consultaAba(this, "Q_Destino", QStringLiteral(
        "/*PRG #4050*/ SELECT") + tituloConversao + QStringLiteral(
        "  FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER IC"
        "  JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IC.SEQUENCIAL_TITULO_DESTINO"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
        " WHERE IC.SEQUENCIAL_CONVERSAO = :sequencial_conversao ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    colunasAba(Q_Destino,
               {{"CODIGO_EMPRESA_LOCAL", "Local", ""}, {"CODIGO_EMPRESA", "Empresa", ""}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", ""},
                {"DESCRICAO_INDICE", "Índice", ""}, {"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Número Título", ""},
                {"DATA_VENCIMENTO", "Vencimento", "dd/mm/yyyy"}, {"VALOR", "Valor", ",0.00"}},
               {"MASCARA"});
    {
        auto* l = new QVBoxLayout(TabConversao);
        l->addWidget(new QLabel(QStringLiteral("Origem"), TabConversao));
        grdOrigem = gradeAba(TabConversao, "grdOrigem", Q_Origem);
        l->addWidget(grdOrigem, 1);
        l->addWidget(new QLabel(QStringLiteral("Destino"), TabConversao));
        grdDestino = gradeAba(TabConversao, "grdDestino", Q_Destino);
        l->addWidget(grdDestino, 1);
    }

    // "Serasa/PEFIN": the communications of the title.
    // The titles communicated together with this one under a boleto item ("B") of a batch.
    Q_OrigemSerasa = consultaAba(this, "Q_OrigemSerasa", QStringLiteral(
        "/*PRG #4050*/ SELECT DISTINCT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, I.DESCRICAO DESCRICAO_INDICE, E.CODIGO_ESPECIE,"
        " T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR FROM KORVU_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D"
        "  JOIN KORVU_FIN.SERASA_PEFIN_ITEM S ON S.ID_SERASA_PEFIN_ITEM = D.ID_SERASA_PEFIN_ITEM AND S.INDICADOR_TIPO_COMUNICADO = 'B'"
        "  JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER"
        "  LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN KORVU_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
        " WHERE D.ID_SERASA_PEFIN_ITEM IN (SELECT X.ID_SERASA_PEFIN_ITEM FROM KORVU_FIN.SERASA_PEFIN_ITEM_DOCUMENTO X"
        "                                   WHERE X.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)"
        " ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER"));
    // The query starts from the items that contain this title and returns the titles of those
    // items, so the title itself is listed along with those communicated with it. DISTINCT keeps a
    // title that belongs to several items on one line.
    colunasAba(Q_OrigemSerasa,
               {{"CODIGO_EMPRESA", "Empresa", ""}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", ""}, {"DESCRICAO_INDICE", "Índice", ""},
                {"CODIGO_ESPECIE", "Espécie", ""}, {"NUMERO_TITULO", "Número Título", ""}, {"DATA_VENCIMENTO", "Vencimento", "dd/mm/yyyy"},
                {"VALOR", "Valor", ",0.00"}});
    Q_OrigemSerasa->DefineField(QStringLiteral("VALOR"), ftCurrency);
    // The boletos of those items, with their batch's closing. The form only shows them.
    Q_BoletoSerasa = consultaAba(this, "Q_BoletoSerasa", QStringLiteral(
        "/*PRG #4050*/ SELECT S.CODIGO_EMPRESA, S.DATA_EMISSAO, S.DATA_VENCIMENTO, S.VALOR_BOLETO, S.ID_ESPECIE_COBRANCA, S.ID_SERASA_PEFIN_ITEM,"
        " S.SEQUENCIAL_TITULO_GERADO, S.NUMERO_TITULO, S.NUMERO_TITULO_BANCO, S.DATA_BASE, P.DATA_FECHAMENTO, P.USUARIO_FECHAMENTO,"
        " P.NUMERO_REMESSA FROM KORVU_FIN.SERASA_PEFIN_ITEM S"
        "  LEFT JOIN KORVU_FIN.SERASA_PEFIN P ON P.ID_SERASA_PEFIN = S.ID_SERASA_PEFIN"
        " WHERE S.INDICADOR_TIPO_COMUNICADO = 'B'"
        "   AND EXISTS (SELECT 1 FROM KORVU_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D WHERE D.ID_SERASA_PEFIN_ITEM = S.ID_SERASA_PEFIN_ITEM"
        "                AND D.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)"
        " ORDER BY S.ID_SERASA_PEFIN_ITEM"));
    // The batch's closing data and the key of the generated title are read but hidden, so they
    // stay at hand for code working on the current row.
    colunasAba(Q_BoletoSerasa,
               {{"CODIGO_EMPRESA", "Empresa", ""}, {"NUMERO_TITULO", "Número Título", ""}, {"NUMERO_TITULO_BANCO", "Número Título Banco", ""},
                {"DATA_EMISSAO", "Emissão", "dd/mm/yyyy"}, {"DATA_VENCIMENTO", "Vencimento", "dd/mm/yyyy"}, {"VALOR_BOLETO", "Valor", ",0.00"}},
               {"ID_ESPECIE_COBRANCA", "ID_SERASA_PEFIN_ITEM", "SEQUENCIAL_TITULO_GERADO", "DATA_BASE", "DATA_FECHAMENTO", "USUARIO_FECHAMENTO",
                "NUMERO_REMESSA"});
    Q_BoletoSerasa->DefineField(QStringLiteral("VALOR_BOLETO"), ftCurrency);
    {
        auto* l = new QVBoxLayout(TabSerasa);
        l->addWidget(new QLabel(QStringLiteral("Origem"), TabSerasa));
        grdOrigemSerasa = gradeAba(TabSerasa, "grdOrigemSerasa", Q_OrigemSerasa);
        l->addWidget(grdOrigemSerasa, 1);
        l->addWidget(new QLabel(QStringLiteral("Boleto Destino"), TabSerasa));
        grdBoletoSerasa = gradeAba(TabSerasa, "grdBoletoSerasa", Q_BoletoSerasa);
        l->addWidget(grdBoletoSerasa, 1);
        // Placed directly in the layout rather than through linhaBotoesAba, being the tab's only
        // button. It is enabled only while the query above has rows.
        btnVisualizaBoletoSerasa = botaoAba(TabSerasa, "btnVisualizaBoletoSerasa", QStringLiteral("Visualizar Boleto"));
        l->addWidget(btnVisualizaBoletoSerasa, 0, Qt::AlignLeft);
    }

    // "Lucros e Perdas".
    {
        auto* g = new QGridLayout(TabSheet7);
        DBEditDataLucroPerda = new TDBEdit(TabSheet7);
        DBEditDataLucroPerda->setObjectName(QStringLiteral("DBEditDataLucroPerda"));
        // In spite of its name this is a plain edit field: the user types the index code, and no
        // list is offered.
        DBLookupComboBox3 = new TDBEdit(TabSheet7);
        DBLookupComboBox3->setObjectName(QStringLiteral("DBLookupComboBox3"));
        DBEditValorLucroPerda = new TDBEdit(TabSheet7);
        DBEditValorLucroPerda->setObjectName(QStringLiteral("DBEditValorLucroPerda"));
        // The value is not typed. It is computed when the index field is left, and an editable
        // field would let the two disagree.
        HabilitaEdicaoControle(DBEditValorLucroPerda, false);
        g->addWidget(new QLabel(QStringLiteral("Data"), TabSheet7), 0, 0);
        g->addWidget(DBEditDataLucroPerda, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Moeda"), TabSheet7), 1, 0);
        g->addWidget(DBLookupComboBox3, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Valor"), TabSheet7), 2, 0);
        g->addWidget(DBEditValorLucroPerda, 2, 1);
        g->setColumnStretch(2, 1);
        g->setRowStretch(3, 1);
        // The fields belong to the list form's query, so without a list the three controls stay
        // unbound. They have to be bound after creation and before the user can reach them.
        if (Lista) {
            DBEditDataLucroPerda->SetDataSource(Lista->Q_Titulo_Receber, QStringLiteral("DATA_LUCRO_PERDA"));
            DBLookupComboBox3->SetDataSource(Lista->Q_Titulo_Receber, QStringLiteral("CODIGO_INDICE_LUCRO_PERDA"));
            DBEditValorLucroPerda->SetDataSource(Lista->Q_Titulo_Receber, QStringLiteral("VALOR_LUCRO_PERDA"));
        }
        // Leaving the field starts the calculation, even if the code was not changed. The method
        // itself does nothing unless the title is being edited or inserted.
        DBLookupComboBox3->OnExit = [this](QObject*) { DBLookupComboBox3Exit(); };
    }

    // "Observações".
    Q_Observacao = consultaAba(this, "Q_Observacao", QStringLiteral(
        "/*PRG #4050*/ SELECT ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 DIA, OBSERVACAO2 N_NOTA, OBSERVACAO3 SERIE,"
        " OBSERVACAO4 VALOR FROM KORVU_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL"
        " ORDER BY ID_TITULO_RECEBER_OBSERVACAO"));
    // The table has the neutral columns OBSERVACAO1 to OBSERVACAO4; the query renames them, and
    // the update statements map the names back. Changing the meaning of a column therefore
    // concerns the query, the insert and the update together.
    colunasAba(Q_Observacao, {{"DIA", "Dia", ""}, {"N_NOTA", "Nota Nº", ""}, {"SERIE", "Série", ""}, {"VALOR", "Valor", "##,###,##0.00"}},
               {"ID_TITULO_RECEBER_OBSERVACAO", "SEQUENCIAL_TITULO_RECEBER"});
    Q_Observacao->DefineField(QStringLiteral("VALOR"), ftCurrency);
    Upd_Observacao = new TUpdateSQL(this);
    Upd_Observacao->setObjectName(QStringLiteral("Upd_Observacao"));
    Upd_Observacao->InsertSQL = {QStringLiteral(
        "/*PRG #4050*/ INSERT INTO KORVU_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1,"
        " OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, :VALOR)")};
    Upd_Observacao->ModifySQL = {QStringLiteral(
        "/*PRG #4050*/ UPDATE KORVU_FIN.TITULO_RECEBER_OBSERVACAO SET OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA, OBSERVACAO3 = :SERIE,"
        " OBSERVACAO4 = :VALOR WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO")};
    Upd_Observacao->DeleteSQL = {QStringLiteral("/*PRG #4050*/ DELETE FROM KORVU_FIN.TITULO_RECEBER_OBSERVACAO"
                                                " WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO")};
    Q_Observacao->UpdateObject = Upd_Observacao;
    // The rows typed in the grid stay in the cache until GravaObservacoes applies them, so
    // reopening the query before that loses them.
    Q_Observacao->CachedUpdates = true;
    // Gives each new row its key and ties it to the current title. It runs within Append, before
    // b_add_pagarClick posts the still empty row, so even that row can be identified and deleted.
    Q_Observacao->AfterInsert = [this](TDataSet* d) {
        d->FieldByName(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_TITULO_RECEBER_OBSERVACAO")));
        d->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(MainTable->FieldByName(QStringLiteral("CHAVE")).Value());
    };
    {
        auto* l = new QVBoxLayout(TabSheet3);
        DBGrid3 = gradeAba(TabSheet3, "DBGrid3", Q_Observacao);
        // The grid edits only when its model allows it; the edit triggers alone would have no
        // effect. This is the one grid of these tabs that is typed into directly.
        DBGrid3->Model()->ReadOnly = false;
        DBGrid3->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        // Replaces the row selection set by gradeAba: typing goes into one cell, so one cell has
        // to be current and marked.
        DBGrid3->setSelectionBehavior(QAbstractItemView::SelectItems);
        l->addWidget(DBGrid3, 1);
        // The button names speak of "pagar", but these buttons work on the observations of this
        // tab.
        botoesEdicaoAba(TabSheet3, l, b_add_pagar, "b_add_pagar", b_modifica_pagar, "b_modifica_pagar", b_exclui_pagar, "b_exclui_pagar");
        connect(b_add_pagar, &QToolButton::clicked, this, Guarded([this] { b_add_pagarClick(); }));
        connect(b_modifica_pagar, &QToolButton::clicked, this, Guarded([this] { b_modifica_pagarClick(); }));
        connect(b_exclui_pagar, &QToolButton::clicked, this, Guarded([this] { b_exclui_pagarClick(); }));
    }

    // "Comentários": the whole comment is read for the follow-up form, the grid shows its start
    // (editing a cut text would store it cut).
    Q_Comentario = consultaAba(this, "Q_Comentario", QStringLiteral(
        "/*PRG #4050*/ SELECT DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, SUBSTR(COMENTARIO, 1, 200) COMENTARIO_INICIO, COMENTARIO \"comentario\","
        " USUARIO, ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE"
        "  FROM KORVU_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"
        " ORDER BY DATA_OCORRENCIA DESC, ID_COMENTARIO_TITULO_RECEBER DESC"));
    // The field "comentario" is written in lower case here because the query quotes its alias; the
    // update statements use the same spelling for their parameter. It is hidden because
    // COMENTARIO_INICIO, the first 200 characters, stands for it in the grid.
    colunasAba(Q_Comentario,
               {{"DATA_OCORRENCIA", "Data", "dd/mm/yyyy hh:nn"}, {"COMENTARIO_INICIO", "Comentário", ""},
                {"DATA_PROX_OCORRENCIA", "Próx. Acompanhamento", "dd/mm/yyyy"}, {"USUARIO", "Usuário", ""}},
               {"comentario", "ID_COMENTARIO_TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER", "ID_OCORRENCIA_TITULO_RECEBER", "SEQUENCIAL_CHEQUE_PRE"});
    Upd_Comentario = new TUpdateSQL(this);
    Upd_Comentario->setObjectName(QStringLiteral("Upd_Comentario"));
    // TRUNC cuts the next follow-up down to the day: a date entered with 15:30 is stored with
    // midnight. The date of the occurrence keeps its time, which also orders the list.
    // COMENTARIO_INICIO is a calculated column and takes no part in the insert.
    Upd_Comentario->InsertSQL = {QStringLiteral(
        "/*PRG #4050*/ INSERT INTO KORVU_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA,"
        " DATA_PROX_OCORRENCIA, COMENTARIO, USUARIO, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE) VALUES (:ID_COMENTARIO_TITULO_RECEBER,"
        " :SEQUENCIAL_TITULO_RECEBER, :DATA_OCORRENCIA, TRUNC(:DATA_PROX_OCORRENCIA), :comentario, :USUARIO, :ID_OCORRENCIA_TITULO_RECEBER,"
        " :SEQUENCIAL_CHEQUE_PRE)")};
    Upd_Comentario->ModifySQL = {QStringLiteral(
        "/*PRG #4050*/ UPDATE KORVU_FIN.COMENTARIO_TITULO_RECEBER SET DATA_OCORRENCIA = :DATA_OCORRENCIA,"
        " DATA_PROX_OCORRENCIA = TRUNC(:DATA_PROX_OCORRENCIA), COMENTARIO = :comentario, USUARIO = :USUARIO,"
        " ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE"
        " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER")};
    Upd_Comentario->DeleteSQL = {QStringLiteral("/*PRG #4050*/ DELETE FROM KORVU_FIN.COMENTARIO_TITULO_RECEBER"
                                                " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER")};
    Q_Comentario->UpdateObject = Upd_Comentario;
    Q_Comentario->CachedUpdates = true;
    // Fills what the user does not enter: key, time, author and title. The author is stored
    // trimmed, and the change and delete actions compare it with the current user to decide who
    // may touch the comment.
    Q_Comentario->AfterInsert = [this](TDataSet* d) {
        d->FieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_COMENTARIO_TITULO_RECEBER")));
        // The comment's time is the server's, as every business date.
        d->FieldByName(QStringLiteral("DATA_OCORRENCIA")).SetAsDateTime(DataServidor());
        d->FieldByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco().trimmed());
        d->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(MainTable->FieldByName(QStringLiteral("CHAVE")).Value());
    };
    // Returns the company's parameter row with the current user's entry joined to it. An empty
    // U.USUARIO means that the user is not in the list of collection users, which
    // b_exclui_comentarioClick tests. Without a parameter row for the company the result is empty
    // and deletion is refused.
    QParametroVenda = consultaAba(this, "QParametroVenda", QStringLiteral(
        "/*PRG #4050*/ SELECT NVL(P.BO_PERMITE_USUARIO_EXCLUIR, 0) BO_PERMITE_USUARIO_EXCLUIR, NVL(P.BO_PERMITE_OUTROS_EXCLUIR, 0) BO_PERMITE_OUTROS_EXCLUIR,"
        " U.USUARIO FROM KORVU_VEN.PARAMETROS P"
        "  LEFT JOIN KORVU_VEN.PARAMETROS_USUARIO_COBRANCA U ON U.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND U.USUARIO = :USUARIO"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    {
        auto* l = new QVBoxLayout(TabSheet6);
        DBGrid4 = gradeAba(TabSheet6, "DBGrid4", Q_Comentario);
        l->addWidget(DBGrid4, 1);
        botoesEdicaoAba(TabSheet6, l, b_add_adiciona, "b_add_adiciona", b_Mod_Comentario, "b_Mod_Comentario", b_Del_comentario, "b_Del_comentario",
                        QStringLiteral("A exclusão só será possível caso os paramêtros de venda estejam configurados."));
        connect(b_add_adiciona, &QToolButton::clicked, this, Guarded([this] { b_add_adicionaClick(); }));
        connect(b_Mod_Comentario, &QToolButton::clicked, this, Guarded([this] { b_Mod_ComentarioClick(); }));
        // A double click takes the same way as the "Modifica" button, so the author check in that
        // method applies to it as well.
        connect(DBGrid4, &QAbstractItemView::doubleClicked, this, Guarded([this] { b_Mod_ComentarioClick(); }));
        connect(b_Del_comentario, &QToolButton::clicked, this, Guarded([this] { b_exclui_comentarioClick(); }));
    }

    // "Comissão": the agent's commission rows of the title and the titles a conversion moved it to.
    Q_Comissao = consultaAba(this, "Q_Comissao", QStringLiteral(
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
    // The aliases of this query are themselves the captions, so no colunasAba call is needed. They
    // contain accents and blanks, hence fromUtf8 for the names; a changed alias must be changed
    // here too or its format is lost.
    for (const char* campo : {"Valor Base", "Comissão"})
        Q_Comissao->DefineField(QString::fromUtf8(campo), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
    for (const char* campo : {"Criação", "Liberação", "Emissão Titulo Pagar", "Vencimento Titulo Pagar"})
        Q_Comissao->DefineField(QString::fromUtf8(campo)).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // Looks for conversions in which the title was an origin and returns their other destinations.
    // The title itself and items without a destination are left out, and only conversions whose
    // settlement type has GERAR_ESTORNO_COMISSAO = 2 count.
    Q_Comissao_Transferida = consultaAba(this, "Q_Comissao_Transferida", QStringLiteral(
        "/*PRG #4050*/ SELECT DISTINCT T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER IC"
        "  JOIN KORVU_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = IC.SEQUENCIAL_TITULO_DESTINO"
        "  JOIN KORVU_FIN.CONVERSAO_TITULO_RECEBER C ON C.SEQUENCIAL_CONVERSAO = IC.SEQUENCIAL_CONVERSAO"
        "  JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = C.CODIGO_TIPO_BAIXA AND TB.GERAR_ESTORNO_COMISSAO = 2"
        " WHERE IC.SEQUENCIAL_CONVERSAO IN (SELECT X.SEQUENCIAL_CONVERSAO FROM KORVU_FIN.ITEM_CONVERSAO_RECEBER X"
        "                                    WHERE X.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem)"
        "   AND IC.SEQUENCIAL_TITULO_DESTINO IS NOT NULL AND IC.SEQUENCIAL_TITULO_DESTINO <> :p_sequencial_titulo_origem"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    {
        auto* l = new QVBoxLayout(TabSheet8);
        Grd_Comissao = gradeAba(TabSheet8, "Grd_Comissao", Q_Comissao);
        l->addWidget(Grd_Comissao, 1);
        // The panel below the grid starts hidden. PageControl1Change hides it at each run and
        // shows it again only if the commission tab is current and transferred titles exist.
        Pnl_ComissaoConversao = new QWidget(TabSheet8);
        Pnl_ComissaoConversao->setObjectName(QStringLiteral("Pnl_ComissaoConversao"));
        auto* p = new QVBoxLayout(Pnl_ComissaoConversao);
        p->addWidget(new QLabel(QStringLiteral("Comissão transferida para o(s) Título(s)"), Pnl_ComissaoConversao));
        Lbl_TituloConversao = new QLabel(Pnl_ComissaoConversao);
        Lbl_TituloConversao->setObjectName(QStringLiteral("Lbl_TituloConversao"));
        p->addWidget(Lbl_TituloConversao, 1);
        Pnl_ComissaoConversao->hide();
        l->addWidget(Pnl_ComissaoConversao);
    }

    // "Hist. Cancelamento Baixa": the settlements of the title that were cancelled.
    Q_HistCancelamentoBaixa = consultaAba(this, "Q_HistCancelamentoBaixa", QStringLiteral(
        "/*PRG #4050*/ SELECT V.SEQUENCIAL_TITULO_RECEBER \"Título\", V.DATA_CANCELAMENTO \"Cancelamento\", V.USUARIO \"Usuário\","
        " V.DATA_LIQUIDACAO \"Baixa\", V.VALOR \"Valor\" FROM KORVU_FIN.V_CANCELAMENTO_TIT_RECEBER V"
        " WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY V.DATA_CANCELAMENTO"));
    // Here too the quoted aliases serve as captions, so only formats, the currency type and the
    // hidden title key remain to be set. The cancellation is shown with its time, the settlement
    // with its date only.
    Q_HistCancelamentoBaixa->DefineField(QStringLiteral("Cancelamento")).DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    Q_HistCancelamentoBaixa->DefineField(QStringLiteral("Baixa")).DisplayFormat = QStringLiteral("dd/mm/yyyy");
    Q_HistCancelamentoBaixa->DefineField(QStringLiteral("Título")).Visible = false;
    Q_HistCancelamentoBaixa->DefineField(QStringLiteral("Valor"), ftCurrency).DisplayFormat = QStringLiteral(",0.00");
    {
        auto* l = new QVBoxLayout(TabSheet9);
        Grd_HistCancelamentoBaixa = gradeAba(TabSheet9, "Grd_HistCancelamentoBaixa", Q_HistCancelamentoBaixa);
        l->addWidget(Grd_HistCancelamentoBaixa, 1);
    }
    // A title click sorts the history, the instructions and the observations by that column;
    // never while rows typed in a grid wait to be stored (the reopen would drop them).
    for (TDBGrid* g : {DBGrid1, DBGrid2, DBGrid3})
        connect(g, &TDBGrid::TitleClick, this, Guarded([g](int c) {
            // The cast gives null when the grid has no query behind it, and the click is then
            // ignored. Each handler captures its own g by value, because the loop variable is gone
            // when the user clicks.
            auto* q = qobject_cast<TQuery*>(g->DataSet());
            if (!q || !q->Active() || q->UpdatesPending() || (q->State() != dsBrowse && q->State() != dsInactive))
                return;
            OrdenaGridPorColuna(g, c);
        }));
    // The tab widget also signals changes while the form is being prepared, for instance when a
    // page is hidden. Until the form is visible nothing is queried, so whoever shows the form has
    // to run PageControl1Change for the tab that is then current.
    connect(PageControl1, &QTabWidget::currentChanged, this, Guarded([this](int) {
        if (isVisible())
            PageControl1Change();
    }));
}

// Loads the tabs for the title on which MainTable stands. Settlements, bordero, instructions,
// observations, currency settings, summary and boletos are read at once; comments, commission and
// cancellations are only closed and are read when their tab is entered. MainTable must be open on
// a row, since its fields are read without a test.
void TF_Titulo_Receber_Novo_Detalhe::AbreAbas()
{
    TQuery& t = *MainTable;
    const QVariant chave = t.FieldByName(QStringLiteral("CHAVE")).Value();
    // A setting other than 0 becomes :LUCRO_PERDA = 1 and narrows the invoice part of the total
    // received to the settlement types named in the query; with 0 each type counts.
    const bool controlaLucro = LeConfiguracao(QStringLiteral("controla_lucro_perda")).toInt() != 0;
    reabre(Q_Baixa, {{"sequencial1", chave}, {"sequencial2", chave}, {"sequencial3", chave}, {"sequencial4", chave}, {"sequencial5", chave},
                     {"sequencial6", chave}, {"sequencial7", chave}, {"sequencial8", chave}, {"LUCRO_PERDA", controlaLucro ? 1 : 0}});
    DBGrid1->AjustaColunas();
    // The type's description gives way (elided) so that the amounts,
    // up to "Valor Líquido", stand whole in the tab's width.
    for (int c = 0; c < DBGrid1->model()->columnCount(); ++c)
        if (DBGrid1->ColumnFieldName(c) == u"DESCRICAO_BAIXA" && DBGrid1->columnWidth(c) > 150)
            DBGrid1->setColumnWidth(c, 150);
    // For a title without a bordero the key is null, and a comparison with null matches no row.
    // The query is then empty and the next line hides the tab, so no separate test is needed.
    reabre(Q_Bordero, {{"SEQUENCIAL", t.FieldByName(QStringLiteral("SEQUENCIAL_BORDERO")).Value()}, {"SEQUENCIAL_TITULO_RECEBER", chave}});
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), !Q_Bordero->IsEmpty());
    // Qt refuses to uncheck the checked button of an exclusive group. Taking rbBanco out of it
    // allows both buttons to be cleared, as rbFactoring then stands alone. Without this the choice
    // of the previous title would remain when the new bordero has neither a bank nor a factoring
    // company.
    rbBanco->setAutoExclusive(false);
    rbBanco->setChecked(false);
    rbFactoring->setChecked(false);
    rbBanco->setAutoExclusive(true);
    if (!Q_Bordero->IsEmpty()) {
        TQuery& b = *Q_Bordero;
        // The three texts are filled in by one arg call, so a percent sign followed by a digit in
        // the free description is not taken for a marker. The result has the form "Borderô 12 de"
        // plus the date and the description.
        DBTextBordero->setText(QStringLiteral("Borderô %1 de %2 - %3")
                                   .arg(b.FieldByName(QStringLiteral("SEQUENCIAL_BORDERO")).AsString(),
                                        b.FieldByName(QStringLiteral("DATA")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
                                        b.FieldByName(QStringLiteral("DESCRICAO")).AsString()));
        // Uses the field name stored in each label when it was built. DisplayText applies the
        // currency format given in CriaAbas, which a plain AsString would not.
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
    // Opening fires AfterOpen, so the instruction buttons are set for the first row here without a
    // further call.
    reabre(Q_Instrucao, {{"sequencial", chave}});
    DBGrid2->AjustaColunas();
    // Discards observations that were typed but not yet stored. When they are to be kept,
    // GravaObservacoes has to run before this method.
    reabre(Q_Observacao, {{"SEQUENCIAL", chave}});
    // Has to be opened before Q_Resumo, which takes its two foreign currencies from this row.
    reabre(Q_ConfigKorvu, {{"sequencial_titulo_receber", chave}});
    // Where no foreign receipt exists the two currencies are passed as null and the query falls
    // back to the configured ones. For receipts of 100 national and 20 in currency 5, both
    // currencies are 5: the national sum is 100 and each foreign sum is 20, the second being
    // hidden further down. Cheques outside the two configured foreign currencies and the invoice
    // settlements are added to the national sum.
    reabre(Q_Resumo, {{"sequencial1", chave}, {"sequencial2", chave}, {"sequencial3", chave}, {"sequencial4", chave},
                      {"moeda_internacional1", Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL1")).Value()},
                      {"moeda_internacional2", Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_INTERNACIONAL2")).Value()}});
    reabre(qryTituloReceberBoleto, {{"SEQUENCIAL_TITULO_RECEBER", chave}});
    grdBoleto->AjustaColunas();
    // Closing them keeps rows of the previous title from being shown or acted on. The comment
    // actions test Active() for this reason, and adding a comment opens the query itself.
    Q_Comentario->Close();
    Q_Comissao->Close();
    Q_HistCancelamentoBaixa->Close();
    // The summary: national values always, the rate and the foreign values for a foreign title.
    const QString nacional = Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_NACIONAL")).AsString();
    const QString indice = t.FieldByName(QStringLiteral("CODIGO_INDICE")).AsString();
    // A title without a currency counts as national. Both codes are compared as text, so an empty
    // code needs a test of its own or it would differ from the national one and show the foreign
    // groups.
    const bool estrangeiro = !indice.isEmpty() && indice != nacional;
    const QString cifraNacional = BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(),
                                             Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_NACIONAL")).Value())
                                      .toString();
    pMoedaNacional->setTitle(QStringLiteral("Moeda Nacional (%1) ").arg(cifraNacional));
    pCotacao->setVisible(estrangeiro);
    pMoedaEstrangeira->setVisible(estrangeiro);
    pMoedaEstrangeira->setTitle(t.FieldByName(QStringLiteral("CIFRA")).AsString());
    // Captures the table by reference and is used only inside this method. The labels are plain
    // text, so they show the title as it is now and do not follow later edits.
    const auto valorLinha = [&t](const char* campo) { return moeda(t.FieldByName(QString::fromLatin1(campo)).AsFloat()); };
    DBTextOriginal->setText(valorLinha("VALOR_CONVERTIDO"));
    DBTextEmAberto->setText(valorLinha("VALOR_ABERTO"));
    DBTextAtualizado->setText(valorLinha("VALOR_ATUALIZADO"));
    DBTextLiquidadoN->setText(moeda(Q_Resumo->FieldByName(QStringLiteral("VALOR_LIQUIDO_N")).AsFloat()));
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
    // True only if no first foreign currency is configured, the international account flag is 0
    // and no receipt was made in a foreign currency. All three are needed: one foreign receipt is
    // enough to have its column shown.
    const bool semEstrangeira = Q_ConfigKorvu->FieldByName(QStringLiteral("MOEDA_ESTRANGEIRA1")).IsNull() &&
                                Q_ConfigKorvu->FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).AsInteger() == 0 && e1.isNull();
    LbNacional->setText(QStringLiteral("Liquidado %1").arg(cifraNacional));
    // Three cases follow. With no foreign currency at all, the four controls are hidden. With
    // configured currencies but no foreign receipt, both columns carry the configured symbols.
    // Otherwise the currencies actually received are shown. Each case sets the visibility again,
    // because the controls keep their state from the previous title.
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
        // The second column appears only for a different currency. With receipts in 5 and 7 both
        // are shown; with receipts in 5 alone, lowest and highest are equal and the second would
        // repeat the first sum.
        LbEstrangeira2->setVisible(!e2.isNull() && e2 != e1);
        DBTextLiquidadoE2->setVisible(!e2.isNull() && e2 != e1);
    }
}

// Runs at each change of tab. It loads the queries of the current tab, then works out the boleto
// buttons, the locks and the consultation mode again. The order matters: the general enabling
// comes first and the restrictions after it, so that a restriction has the last word.
void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change()
{
    if (!MainTable || !MainTable->Active())
        return;
    TQuery& t = *MainTable;
    const QVariant chave = t.FieldByName(QStringLiteral("CHAVE")).Value();
    // Hidden on entry, since the transfer notice may belong to another title; the commission
    // branch shows it again if it applies.
    Pnl_ComissaoConversao->hide();
    QWidget* aba = PageControl1->currentWidget();
    if (aba == TabSheet6) {
        reabre(Q_Comentario, {{"SEQUENCIAL_TITULO_RECEBER", chave}});
        DBGrid4->AjustaColunas();
    } else {
        // The boleto buttons go together.
        const QVariant especie = t.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value();
        bool boletos = false;
        // First way to the boleto buttons: the title has a collection type, came without an
        // outgoing invoice, and the billing setting is METODO_A. Otherwise the collection type
        // must be of kind 'CO' or the title must have origin 'F'. The lookup of the kind runs only
        // when the first way fails.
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
        // Called after the loop, whose setEnabled would otherwise overwrite any button state set
        // by it. It is skipped when the buttons are off anyway and when the list is open for
        // consultation.
        if (boletos && Acoes && !(Lista && Lista->consulta))
            Acoes->AplicaAutorizacaoFornecedor();
    }
    if (aba == TabConversao) {
        reabre(Q_Conversao, {{"p_sequencial_titulo_origem", chave}});
        // The list under key 50 must be emptied first, or the conversions of the title viewed
        // before would be read together with those of this one.
        LimpaClausulaIn(50);
        QVariant ultima;
        for (Q_Conversao->First(); !Q_Conversao->Eof(); Q_Conversao->Next()) {
            // Each conversion goes into the list read by Q_Origem, and the variable keeps the last
            // one. As Q_Conversao is sorted by number, that is the highest: for conversions 12 and
            // 30 the origin grid covers both and the destination grid shows 30. Without a
            // conversion it stays null and Q_Destino finds no rows.
            ultima = Q_Conversao->FieldByName(QStringLiteral("SEQUENCIAL_CONVERSAO")).Value();
            InsereClausulaIn(50, ultima);
        }
        // No parameters are passed because the query takes its conversions from the list just
        // filled; opening it before the loop would show the old selection.
        reabre(Q_Origem, {});
        reabre(Q_Destino, {{"sequencial_conversao", ultima}});
        grdOrigem->AjustaColunas();
        grdDestino->AjustaColunas();
    } else if (aba == TabSerasa) {
        reabre(Q_OrigemSerasa, {{"SEQUENCIAL_TITULO_RECEBER", chave}});
        reabre(Q_BoletoSerasa, {{"SEQUENCIAL_TITULO_RECEBER", chave}});
        grdOrigemSerasa->AjustaColunas();
        grdBoletoSerasa->AjustaColunas();
        // The button acts on a boleto row, so it is available only when there is one.
        btnVisualizaBoletoSerasa->setEnabled(!Q_BoletoSerasa->IsEmpty());
    } else if (aba == TabSheet8) {
        reabre(Q_Comissao, {{"CHAVE", chave}});
        Grd_Comissao->AjustaColunas();
        reabre(Q_Comissao_Transferida, {{"p_sequencial_titulo_origem", chave}});
        if (!Q_Comissao_Transferida->IsEmpty()) {
            // Built anew each time, so texts of an earlier title do not accumulate in the label.
            // The key is given beside the number to tell apart titles with equal numbers.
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
        // The label group of this tab was already filled by AbreAbas with the bordero; only this
        // mark comes from the title itself, and only the value 1 ticks it.
        DBCheckBoxRetornado->setChecked(t.FieldByName(QStringLiteral("RETORNADO_CARTEIRA_COBRANC")).AsInteger() == 1);
    } else if (aba == TabSheet9) {
        reabre(Q_HistCancelamentoBaixa, {{"CHAVE", chave}});
        Grd_HistCancelamentoBaixa->AjustaColunas();
    }
    AplicaTravasInstrucao(QStringLiteral("T"));
    AplicaTravasInstrucao(QStringLiteral("L"));
    // The consultation opened from the collection parameters overrides what was decided above, so
    // it comes after the enabling and the locks. The boleto buttons are switched off explicitly
    // because an earlier step of this method may have enabled them.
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
        // A field can be set only while the table is in edit. If it was merely browsing, edit mode
        // is opened here for the one assignment; if the user is already editing, that state is
        // left alone.
        if (estado)
            t.Edit();
        t.FieldByName(QStringLiteral("COTACAO_HOJE")).SetAsFloat(0);
        // Leaves the edit opened two steps above when no other change is found. Without it the
        // title would remain in edit although the user touched nothing. An edit that the user had
        // begun is not cancelled, because estado is false then.
        if (estado && !RegistroAlterado(&t))
            t.Cancel();
        // The rate's label is not bound to the field, so the zero has to be written to it as well.
        DBTextCotacaoHoje->setText(FormatFloat(QStringLiteral(",0.0000"), 0));
    }
}

// --- instructions ---

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterScroll()
{
    // Also false while the query is closed, so the field reads below are not reached without a
    // row.
    const bool linha = Q_Instrucao->Active() && !Q_Instrucao->IsEmpty();
    const bool consulta = Lista && Lista->consulta;
    // An instruction can be deleted only if it was neither sent in a remittance nor returned, and
    // is not a row still waiting in the cache to be inserted. b_del_instrucaoClick checks the
    // first two again, since the state of a button is no guarantee.
    const bool semRemessa = linha && Q_Instrucao->FieldByName(QStringLiteral("NUMERO_REMESSA")).IsNull()
                            && Q_Instrucao->FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).IsNull()
                            && Q_Instrucao->UpdateStatus() != usInserted;
    // Button and menu action are kept equal here, because the action has its own shortcut and
    // would otherwise answer when the button is disabled.
    b_del_instrucao->setEnabled(semRemessa && !consulta);
    Exclui2->setEnabled(b_del_instrucao->isEnabled());
    bool modifica = linha;
    // Approval blocks changes only if three things meet: the setting is on, the instruction type
    // needs approval, and this instruction has the state 'A'. Consultation mode is not considered
    // here; b_mod_InstrucaoClick refuses it when clicked.
    if (linha && LeConfiguracao(QStringLiteral("aprovacao_pagamento")).toInt() != 0
        && Q_Instrucao->FieldByName(QStringLiteral("NECESSITA_APROVACAO")).AsInteger() == 1
        && Q_Instrucao->FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString() == u"A")
        modifica = false;
    b_mod_Instrucao->setEnabled(modifica);
}

namespace {

// A new or changed title is stored before anything is attached to it (the goods-return flow
// stores nothing itself); the row goes back in edit.
void gravaTituloAntes(TF_Titulo_Receber_Novo_Detalhe& f, bool sempreQueAlterado)
{
    // A title being inserted is always stored; one in edit only if sempreQueAlterado is set and
    // something really changed, which spares a needless save when the form is merely in edit
    // state. In the goods-return flow the method returns before any of this.
    TQuery& t = *f.MainTable;
    if (f.titulo_devolucao)
        return;
    const bool inserindo = t.State() == dsInsert;
    if (inserindo || (sempreQueAlterado && t.State() == dsEdit && RegistroAlterado(&t)))
        f.Grava();
}

}  // namespace

// Adds an instruction in a fixed order: refuse if not allowed, store the title, let the child form
// enter the row, then reload. The reload is needed because columns such as the description and the
// approval data come from other tables and are not known to the inserted row.
void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick()
{
    // The test comes before gravaTituloAntes, so a refused operation does not save the title as a
    // side effect.
    if (NO_Update || (Lista && Lista->consulta)) {
        MessageDlg(QStringLiteral("Operação não permitida!"), mtWarning, mbOK);
        return;
    }
    gravaTituloAntes(*this, true);
    // The child form is shared and keeps these two settings, so they are given again before each
    // use: the title it works on and the function to call after its commit.
    F_Titulo_Receber_Novo_Detalhe_Instrucao->TituloReceber = MainTable;
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = AtualizarRegistroTituloReceber;
    F_Titulo_Receber_Novo_Detalhe_Instrucao->NovoRegistro(Q_Instrucao);
    // Tested after the child form has returned, since the instruction may have altered the title.
    // An updated value of exactly zero is recorded in gerou_abatimento_integral; the flag is not
    // cleared here.
    if (MainTable->FieldByName(QStringLiteral("VALOR_ATUALIZADO")).AsFloat() == 0)
        gerou_abatimento_integral = 1;
    reabre(Q_Instrucao, {{"sequencial", MainTable->FieldByName(QStringLiteral("CHAVE")).Value()}});
    DBGrid2->AjustaColunas();
    // The locks are worked out again because the new instruction can change what may be edited in
    // the title. Controls and captions are refreshed last, so that they show the title as it is
    // after the commit.
    AplicaTravasInstrucao(QStringLiteral("L"));
    AplicaTravasInstrucao(QStringLiteral("T"));
    AtualizaControlesDados(this);
    AtualizaRotulos();
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick()
{
    // Double protection against an empty grid: the button may be disabled, but the row is needed
    // below in any case.
    if (!Q_Instrucao->Active() || Q_Instrucao->IsEmpty())
        return;
    if (NO_Update || (Lista && Lista->consulta)) {
        MessageDlg(QStringLiteral("Operação não permitida!"), mtWarning, mbOK);
        return;
    }
    gravaTituloAntes(*this, true);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->TituloReceber = MainTable;
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = AtualizarRegistroTituloReceber;
    // The child form edits the row on which Q_Instrucao stands. Unlike adding and deleting, this
    // does not reload the query, so the grid relies on the posted row; BeforePost renews
    // OBSERVACAO_MOSTRAR for that purpose.
    F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(Q_Instrucao);
    AtualizaControlesDados(this);
}

// Deletes the current instruction after three refusals: already sent or returned, user without the
// right to delete, and user without permission for this instruction type. The rules on order and
// on financial returns follow in Q_InstrucaoBeforeDelete when the row is deleted.
void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick()
{
    if (!Q_Instrucao->Active() || Q_Instrucao->IsEmpty())
        return;
    // The same checks as the button's state, inside the action.
    if (!Q_Instrucao->FieldByName(QStringLiteral("NUMERO_REMESSA")).IsNull() || !Q_Instrucao->FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).IsNull()
        || (Lista && Lista->consulta)) {
        MessageDlg(QStringLiteral("Operação não permitida!"), mtWarning, mbOK);
        return;
    }
    const QString usuario = UsuarioBanco().trimmed();
    // Both rights are fetched in one row. Selecting from DUAL always yields exactly one, and MAX
    // within NVL turns a user without an employee record into 0, which means refusal. The stored
    // name is trimmed in SQL because the parameter is trimmed too.
    auto q = TQuery::Consulta(QStringLiteral(
        "/*PRG #4050*/ SELECT NVL((SELECT MAX(F.PERMITE_EXCLUIR_INSTRUCOES) FROM KORVU_RH.FUNCIONARIO F WHERE TRIM(F.USERNAME) = :USUARIO), 0) PERMITE,"
        " KORVU_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:INSTRUCAO) PERMISSAO FROM DUAL"));
    q->ParamByName(QStringLiteral("USUARIO")).SetAsString(usuario);
    q->ParamByName(QStringLiteral("INSTRUCAO")).Value = Q_Instrucao->FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
    q->Open();
    if (q->FieldByName(QStringLiteral("PERMITE")).AsInteger() == 0) {
        MessageDlg(QStringLiteral("Usuário não possui permissão para excluir a Instrução !"), mtInformation, mbOK);
        return;
    }
    if (q->FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
        MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança.  Por favor, verifique!").arg(usuario),
                   mtInformation, mbOK);
        return;
    }
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = AtualizarRegistroTituloReceber;
    F_Titulo_Receber_Novo_Detalhe_Instrucao->ExcluiRegistro(Q_Instrucao);
    // Read again rather than trusting the cached state; the reopening also sets the buttons for
    // the row that is now current.
    reabre(Q_Instrucao, {{"sequencial", MainTable->FieldByName(QStringLiteral("CHAVE")).Value()}});
    DBGrid2->AjustaColunas();
    AplicaTravasInstrucao(QStringLiteral("L"));
    AplicaTravasInstrucao(QStringLiteral("T"));
    AtualizaControlesDados(this);
}

// Runs before an instruction is posted, whether new or changed, and ends in Abort() when a rule
// fails, so the row is not posted and stays open for correction. It reads two edits of the child
// form, which therefore must exist whenever this query is posted.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforePost()
{
    TQuery& i = *Q_Instrucao;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& f = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    const QVariant codigo = i.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
    // Tests null and blank separately, because a code that was typed and then erased may be an
    // empty text rather than a null.
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("É necessário informar uma instrução de cobrança! Por Favor verifique! ."), mtError, mbOK);
        // The focus is moved only if the field can take it, so that the user lands where the code
        // is missing.
        if (f.DBEdit1->isEnabled() && f.DBEdit1->isVisible())
            f.DBEdit1->setFocus();
        Abort();
    }
    // Permission and kind of instruction are read from the register with the code just entered,
    // not from the row: the row's own joined columns still belong to the state in which it was
    // read.
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT CAMPO_MODIFICACAO, DESCRICAO,"
                                           " KORVU_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO) PERMISSAO"
                                           "  FROM KORVU_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO")).Value = codigo;
    q->Open();
    if (q->FieldByName(QStringLiteral("PERMISSAO")).AsInteger() == 0) {
        MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na instrução de cobrança: \"%2\".  Por favor, verifique")
                       .arg(UsuarioBanco().trimmed(), q->FieldByName(QStringLiteral("DESCRICAO")).AsString()),
                   mtInformation, mbOK);
        Abort();
    }
    // Instructions whose CAMPO_MODIFICACAO is 'I', in either case, change the collection type and
    // are not accepted through this form, whatever the user's permission.
    if (q->FieldByName(QStringLiteral("CAMPO_MODIFICACAO")).AsString().toUpper() == u"I") {
        MessageBox(QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do programa específico"
                                  " para inclusão de instruções -> \"Cadastro de Instruções\""),
                   QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    // The shown text is a calculated column and would stay old until the next opening. The 250
    // characters match the SUBSTR of the query, so the grid looks the same before and after a
    // reload.
    i.FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).SetValue(i.FieldByName(QStringLiteral("OBSERVACAO")).AsString().left(250));
    if (!i.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).IsNull()) {
        MessageDlg(QStringLiteral("Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira)"
                                  " para efetuar a manutenção da instrução."),
                   mtError, mbOK);
        Abort();
    }
    // The state of the child form's field decides whether a complement is required: if it can be
    // typed into, it must not be blank. A disabled or read-only field means that this instruction
    // takes none.
    if (f.DBEdit4->isEnabled() && !f.DBEdit4->isReadOnly() && i.FieldByName(QStringLiteral("COMPLEMENTO")).AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("É necessário preencher o complemento para esta instrução! Por Favor verifique! ."), mtError, mbOK);
        Abort();
    }
}

// Refuses a deletion by calling Abort() before the row leaves the cache. The order rule applies
// only to instruction types with ATUALIZA_TITULO = 1; the rule on financial returns applies to any
// instruction.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforeDelete()
{
    TQuery& i = *Q_Instrucao;
    const QVariant codigo = i.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).Value();
    if (BuscaValor(QStringLiteral("KORVU_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("ATUALIZA_TITULO"), QStringLiteral("CODIGO_INSTRUCAO"), QString(), codigo)
            .toInt() == 1) {
        // Instructions that update the title go in the reverse order of their creation.
        auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT MAX(IT.DATA_CRIACAO) ULTIMA FROM KORVU_FIN.INSTRUCAO_TITULO IT"
                                               "  JOIN KORVU_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO"
                                               " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :TITULO AND NVL(IC.ATUALIZA_TITULO, 0) = 1"));
        q->ParamByName(QStringLiteral("TITULO")).Value = i.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).Value();
        q->Open();
        // Compares the row's creation time with the latest one among the title's updating
        // instructions. With two created at 10:00 and 11:00, the first is refused until the second
        // is gone. Instructions that do not update the title are left out of the maximum and never
        // block.
        if (q->FieldByName(QStringLiteral("ULTIMA")).AsDateTime() != i.FieldByName(QStringLiteral("DATA_CRIACAO")).AsDateTime()) {
            MessageDlg(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas"
                                      " de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída."),
                       mtError, mbOK);
            Abort();
        }
    }
    // Such an instruction belongs to a financial return and is maintained there; deleting it here
    // would leave that record pointing to a missing row.
    if (!i.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).IsNull()) {
        MessageDlg(QStringLiteral("Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira)"
                                  " para efetuar a manutenção da instrução."),
                   mtError, mbOK);
        Abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblClick()
{
    // Without an observation there is nothing to read, so no empty window opens. The full
    // OBSERVACAO is tested, not the shortened column.
    if (!Q_Instrucao->Active() || Q_Instrucao->IsEmpty() || Q_Instrucao->FieldByName(QStringLiteral("OBSERVACAO")).AsString().isEmpty())
        return;
    // The form lives on the stack: it shows the current row modally and is destroyed on return.
    // The memo is made read-only before it is shown, as changes go through "Modifica" with its
    // checks.
    TF_Titulo_Receber_Novo_Observacao_Instrucao f(this);
    f.Instrucao = Q_Instrucao;
    f.DBMemo1->setReadOnly(true);
    f.ShowModalForm();
}

// --- observations ---

void TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick()
{
    // Stores a title that is still being inserted, so that the observation has a stored title to
    // refer to. Pending edits of an existing title are not saved here, unlike with instructions,
    // and a goods return stores nothing.
    if (MainTable->State() == dsInsert && !titulo_devolucao)
        Grava();
    if (!Q_Observacao->Active())
        reabre(Q_Observacao, {{"SEQUENCIAL", MainTable->FieldByName(QStringLiteral("CHAVE")).Value()}});
    // The cleaning must come before Append. The new row has neither day nor value yet, so cleaning
    // after Post would remove it at once. A second click without typing anything thus replaces the
    // empty row instead of adding another.
    Q_ObservacaoAfterPost();
    Q_Observacao->Append();
    Q_Observacao->Post();  // the grid edits a stored row, cell by cell
    DBGrid3->setFocus();
    // RecNo counts from 1 and the model's rows from 0: record 3 is row 2. The first cell of the
    // new row becomes current, so typing can begin there.
    DBGrid3->setCurrentIndex(DBGrid3->Model()->index(Q_Observacao->RecNo() - 1, 0));
}

void TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick()
{
    if (!Q_Observacao->Active() || Q_Observacao->IsEmpty())
        return;
    DBGrid3->setFocus();
    // Opens the editor in the first column of the current record, with the same shift from record
    // number to model row as in adding.
    DBGrid3->edit(DBGrid3->Model()->index(Q_Observacao->RecNo() - 1, 0));
}

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick()
{
    if (!Q_Observacao->Active() || Q_Observacao->IsEmpty())
        return;
    // A deletion is not left for the form's save: it is applied at once. CommitUpdates then clears
    // the cache, so that a later GravaObservacoes does not apply it a second time.
    Q_Observacao->Delete();
    Q_Observacao->ApplyUpdates();
    Q_Observacao->CommitUpdates();
}

// A row without "Dia" or without "Valor" is no observation: it is dropped, never stored.
// (The grid posts each cell as it is typed, so the rows are looked at when the observations are
// stored or another row is added, not after every cell.)
void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterPost()
{
    if (!Q_Observacao->Active())
        return;
    // Finishes a cell still being edited before the records are walked, so that its value is seen
    // by the test and moving to another record does not meet an open edit.
    Q_Observacao->CheckBrowseMode();
    // Goes from the last record to the first because a deletion moves the following ones up. Going
    // forward, after deleting record 2 the former record 3 would be the new 2 and escape the test.
    // The method is called by b_add_pagarClick and GravaObservacoes and is not connected as an
    // event.
    for (int r = Q_Observacao->RecordCount(); r >= 1; --r) {
        Q_Observacao->SetRecNo(r);
        if (Q_Observacao->FieldByName(QStringLiteral("DIA")).AsString().trimmed().isEmpty()
            || Q_Observacao->FieldByName(QStringLiteral("VALOR")).IsNull())
            Q_Observacao->Delete();
    }
}

// Stores the typed observations as part of saving the title. A query that was never opened has
// nothing to store. Incomplete rows are removed first, then the cache is applied and cleared; with
// the order reversed the incomplete ones would reach the table.
void TF_Titulo_Receber_Novo_Detalhe::GravaObservacoes()
{
    if (!Q_Observacao->Active())
        return;
    Q_ObservacaoAfterPost();
    // Tested after the cleaning, which may have removed the only new rows.
    if (!Q_Observacao->UpdatesPending())
        return;
    Q_Observacao->ApplyUpdates();
    Q_Observacao->CommitUpdates();
}

// --- comments ---

void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick()
{
    // The follow-up form is created on first use and kept for later calls; this form owns it.
    if (!F_Acompanhamento_Titulo_Receber)
        F_Acompanhamento_Titulo_Receber = new TF_Acompanhamento_Titulo_Receber(this);
    // The child form inserts into this query, so it must be open. AbreAbas leaves it closed, and
    // it is opened otherwise only when the comments tab is entered.
    if (!Q_Comentario->Active())
        reabre(Q_Comentario, {{"SEQUENCIAL_TITULO_RECEBER", MainTable->FieldByName(QStringLiteral("CHAVE")).Value()}});
    F_Acompanhamento_Titulo_Receber->NovoRegistro(Q_Comentario);
    // The reload brings the new comment to its place by date and fills COMENTARIO_INICIO, which
    // the database calculates.
    reabre(Q_Comentario, {{"SEQUENCIAL_TITULO_RECEBER", MainTable->FieldByName(QStringLiteral("CHAVE")).Value()}});
    DBGrid4->AjustaColunas();
}

void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick()
{
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty())
        return;
    // Only the author changes a comment, whoever reaches the action.
    if (Q_Comentario->FieldByName(QStringLiteral("USUARIO")).AsString().trimmed().compare(UsuarioBanco().trimmed(), Qt::CaseInsensitive) != 0) {
        MessageBox(QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"),
                   QStringLiteral("Mensagem do Sistema"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The form may not exist yet if no comment was added or deleted before, so it is created here
    // under the same condition.
    if (!F_Acompanhamento_Titulo_Receber)
        F_Acompanhamento_Titulo_Receber = new TF_Acompanhamento_Titulo_Receber(this);
    F_Acompanhamento_Titulo_Receber->AlteraRegistro(Q_Comentario);
    // Needed for the shortened text shown in the grid: it is calculated by the query and does not
    // follow a change of the full comment.
    reabre(Q_Comentario, {{"SEQUENCIAL_TITULO_RECEBER", MainTable->FieldByName(QStringLiteral("CHAVE")).Value()}});
}

// Deletes a comment if the company's sales parameters allow it. The permission is read again at
// each click, so a changed parameter takes effect without reopening the form.
void TF_Titulo_Receber_Novo_Detalhe::b_exclui_comentarioClick()
{
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty())
        return;
    const QString usuario = UsuarioBanco().trimmed();
    reabre(QParametroVenda, {{"USUARIO", usuario}, {"CODIGO_EMPRESA", MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value()}});
    // Both names are trimmed and compared without regard to case, so "USER1 " in the table and
    // "user1" from the session are the same author.
    const bool autor = Q_Comentario->FieldByName(QStringLiteral("USUARIO")).AsString().trimmed().compare(usuario, Qt::CaseInsensitive) == 0;
    // Two ways lead to permission. The author may delete if BO_PERMITE_USUARIO_EXCLUIR is 1; a
    // user found in the company's collection list may delete any comment if
    // BO_PERMITE_OUTROS_EXCLUIR is 1. An author who is not in the list is refused when only the
    // second parameter is set.
    const bool permitido =
        !QParametroVenda->IsEmpty()
        && ((QParametroVenda->FieldByName(QStringLiteral("BO_PERMITE_USUARIO_EXCLUIR")).AsInteger() == 1 && autor)
            || (QParametroVenda->FieldByName(QStringLiteral("BO_PERMITE_OUTROS_EXCLUIR")).AsInteger() == 1
                && !QParametroVenda->FieldByName(QStringLiteral("USUARIO")).IsNull()));
    if (!permitido) {
        MessageBox(QStringLiteral("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" nos Parâmetros de Vendas!"),
                   QStringLiteral("Mensagem do Sistema"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!F_Acompanhamento_Titulo_Receber)
        F_Acompanhamento_Titulo_Receber = new TF_Acompanhamento_Titulo_Receber(this);
    F_Acompanhamento_Titulo_Receber->ExcluiRegistro(Q_Comentario);
    reabre(Q_Comentario, {{"SEQUENCIAL_TITULO_RECEBER", MainTable->FieldByName(QStringLiteral("CHAVE")).Value()}});
}

// --- exchange gain or loss ---

void TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit()
{
    // The result is written to the title, which is possible only in edit or insert state. Leaving
    // the field while merely browsing therefore changes nothing.
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert))
        return;
    // The database computes the value: the title's open amount times the index's value at the due
    // date. An open amount of 1000 and an index of 0.20 give 200. The due date is taken from the
    // row, so a date changed before leaving the field is used, and one changed afterwards needs
    // another pass through the field.
    auto q = TQuery::Consulta(QStringLiteral("/*PRG #4050*/ SELECT KORVU_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:TITULO)"
                                           " * KORVU_FIN.VALOR_INDICE(:INDICE, :VENCIMENTO) VALOR FROM DUAL"));
    q->ParamByName(QStringLiteral("TITULO")).Value = MainTable->FieldByName(QStringLiteral("CHAVE")).Value();
    q->ParamByName(QStringLiteral("INDICE")).Value = MainTable->FieldByName(QStringLiteral("CODIGO_INDICE_LUCRO_PERDA")).Value();
    q->ParamByName(QStringLiteral("VENCIMENTO")).Value = MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO")).Value();
    q->Open();
    MainTable->FieldByName(QStringLiteral("VALOR_LUCRO_PERDA")).SetAsFloat(q->FieldByName(QStringLiteral("VALOR")).AsFloat());
    // The value was set by code and not by typing, so the edit is told to show the field again.
    DBEditValorLucroPerda->DataToText();
}
