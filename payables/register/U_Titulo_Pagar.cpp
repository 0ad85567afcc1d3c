/*
 * Runs the list of payable titles: a search panel over a grid, with one cached query that also
 * feeds the record dialog, the receipt and the printed listing. A search closes that query, puts
 * the designed text kept in sql_titulo_pagar back, sets the parameters and opens it; the
 * before-open handler then rewrites the text with the criteria read from the screen. The query's
 * other handlers fill a new title, refresh one put in edit, and refuse a post or a deletion by a
 * message and Abort. What is written to the table comes from a column table that UpdateSQL1's
 * statements are built from, with the title's life cycle installed on them. The designed text must
 * be saved before the first opening, since opening changes it.
 */
#include "payables/register/U_Titulo_Pagar.h"

#include "framework/DBGrid.h"
#include "framework/FormLook.h"
#include "framework/KeyPreview.h"
#include "framework/U_Preview.h"
#include "framework/U_Relatorio_Default.h"
#include "payables/register/ColunaRelatorioPagar.h"
#include "payables/register/RegrasTituloPagar.h"
#include "payables/register/U_Titulo_Pagar_DataPagamento.h"
#include "payables/register/AbaDistribuicaoPagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/data/TUpdateSQL.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/TDataSetSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "shared/CicloTituloPagar.h"
#include "shared/U_KORVU.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolButton>

// The constructor points this at the list it builds; being a QPointer, it turns null by itself
// when that form is destroyed.
QPointer<TF_Titulo_Pagar> F_Titulo_Pagar;

namespace {

// Grid columns: field, title, width (0: the grid's own).
const struct {
    // The rows' order is the grid's column order, which both kColunaPagFor and the index in
    // AjustaLarguras rely on; a row added or moved above "PagFor" changes that constant too.
    const char* campo;
    const char* titulo;
    // A least width, applied after the grid has fitted its columns: a wider content wins, and 0
    // can never raise a width.
    int largura;
} kColunasTituloPagar[] = {
    {"CODIGO_EMPRESA", "Empresa", 46},
    {"SEQUENCIAL_TITULO_PAGAR", "Chave", 59},
    {"CODIGO_ESPECIE", "Espécie", 0},
    {"NUMERO_TITULO", "Número", 93},
    {"CODIGO_FORNECEDOR", "Fornecedor", 70},
    {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 280},
    {"DATA_VENCIMENTO", "Vencimento", 63},
    {"CIFRA", "Moeda", 40},
    {"VALOR", "Valor", 68},
    {"SITUACAO", "Situação", 67},
    {"RETORNO", "PagFor", 40},
    {"VALOR_ATUALIZADO", "Valor Atualizado", 89},
    {"VALOR_PAGO", "Valor Pago", 81},
    {"NUMERO_TITULO_BANCO", "Nº Título Banco", 93},
    {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 82},
    {"DATA_BAIXA", "Liquidação", 0},
    {"CODIGO_TIPO_BAIXA", "Tipo Baixa", 0},
    {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 199},
    {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 98},
    {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 107},
    {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 140},
    {"DOCUMENTO_PAGAMENTO", "Documento Pagamento", 139},
    {"NUMERO_ORDEM_VENDA", "No. Ordem Venda", 109},
    {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 144},
    {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente", 155},
};
// Position of RETORNO in the table above, counted from 0: CODIGO_EMPRESA is 0, VALOR is 8,
// SITUACAO is 9, RETORNO is 10. The delegate and the width code find the column by this number,
// not by its field.
constexpr int kColunaPagFor = 10;

// Typed as currency before the query opens and shown with two decimals after it. A name the result
// lacks is skipped when the formats are set, so the list may be wider than the query.
const char* const kCamposMoedaPagar[] = {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                                         "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                                         "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL",
                                         "VALOR_LIQUIDO_DOLAR", "VALOR_ABERTO", "VALOR_DOCUMENTO"};
// Rates, kept apart from the money fields because they are typed as floating point and shown with
// four decimals.
const char* const kCamposCotacaoPagar[] = {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"};
// The title's amounts in its own currency: on a title in another currency they show its symbol.
// The updated value shows the currency it holds (CIFRA_ATUALIZADO): the list gives it in reais at
// today's rate, the detail works it out again in the title's currency.
const char* const kCamposMoedaTituloPagar[] = {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "MULTA", "MORA_DIARIA",
                                               "DESCONTO_DIARIO", "VALOR_JUROS", "TAXA_BOLETO", "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL",
                                               "VALOR_LIQUIDO_DOLAR", "VALOR_ABERTO"};
// Fields typed as plain dates. DATA_FECHAMENTO_CAMBIO is left out on purpose of type: the
// constructor defines it as a date with time.
const char* const kCamposDataPagar[] = {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO", "DATA_BAIXA",
                                        "DATA_BAIXA_PAGFOR", "DATA_APROVACAO_PAGTO", "DATA_INTEGRACAO", "DATA_ENVIO", "DATA_CRIACAO"};

// How UpdateSQL1 writes a column: as given, truncated to the day, a null as 0, a null as ".".
enum TEscritaPagar { ePlano, eDia, eZero, ePonto };
// One column of the title's INSERT and UPDATE. A column of the table that has no row here is
// written by neither statement, except the key, which montaUpdateSqlPagar adds itself.
struct TColunaGravadaPagar {
    const char* coluna;
    // Insertion and change have separate forms because two columns differ: a null VALOR_DOCUMENTO
    // is inserted as 0 but updated as given, and a null VALOR_FECHAMENTO_CAMBIO is inserted as
    // given but updated as 0.
    TEscritaPagar insercao;
    TEscritaPagar alteracao;
    bool inserida;
    // False for what is fixed at creation: CODIGO_USUARIO, SEQUENCIAL_NOTA_ENTRADA,
    // ID_ADIANTAMENTO_FORNECEDOR and SEQUENCIAL_ROMANEIO go in with the INSERT, and a later change
    // of them in the record is not written by the UPDATE.
    bool alterada;
};
// The names serve both as column names and as parameter names, so each must match a column of
// TITULO_PAGAR and a field of the record.
const TColunaGravadaPagar kColunasGravadasPagar[] = {
    {"CODIGO_OBJETO_CUSTO", ePlano, ePlano, true, true},        {"CODIGO_EMPENHO", ePlano, ePlano, true, true},
    {"CODIGO_FORNECEDOR", ePlano, ePlano, true, true},          {"DATA_EMISSAO", eDia, eDia, true, true},
    {"DATA_VENCIMENTO_ORIGINAL", eDia, eDia, true, true},       {"DATA_VENCIMENTO", eDia, eDia, true, true},
    {"VALOR", ePlano, ePlano, true, true},                      {"NUMERO_TITULO", ePlano, ePlano, true, true},
    {"MULTA", eZero, eZero, true, true},                        {"MORA_DIARIA", eZero, eZero, true, true},
    {"DESCONTO", ePlano, ePlano, true, true},                   {"DATA_DESCONTO", eDia, eDia, true, true},
    {"SEQUENCIAL_ESPECIE_TITULO", ePlano, ePlano, true, true},  {"ORIGEM", ePlano, ePlano, true, true},
    {"ABATIMENTO", eZero, eZero, true, true},                   {"DESPESAS", eZero, eZero, true, true},
    {"CODIGO_EMPRESA", ePlano, ePlano, true, true},             {"CODIGO_INDICE", ePlano, ePlano, true, true},
    {"NUMERO_TITULO_BANCO", ePonto, ePonto, true, true},        {"CODIGO_USUARIO", ePlano, ePlano, true, false},
    {"CODIGO_BANCO", ePlano, ePlano, true, true},               {"DESCONTO_DIARIO", eZero, eZero, true, true},
    {"SEQUENCIAL_NOTA_ENTRADA", ePlano, ePlano, true, false},   {"JUROS_MULTA", eZero, eZero, true, true},
    {"JUROS_MORA", eZero, eZero, true, true},                   {"OBSERVACAO", ePlano, ePlano, true, true},
    {"CODIGO_BANCO_FORNECEDOR", ePlano, ePlano, true, true},    {"CODIGO_AGENCIA_FORNECEDOR", ePlano, ePlano, true, true},
    {"DIGITO_AGENCIA_FORNECEDOR", ePlano, ePlano, true, true},  {"CONTA_CORRENTE_FORNECEDOR", ePlano, ePlano, true, true},
    {"DIGITO_CONTA_FORNECEDOR", ePlano, ePlano, true, true},    {"NOSSO_NUMERO", ePlano, ePlano, true, true},
    {"CARTEIRA", ePlano, ePlano, true, true},                   {"VALOR_DOCUMENTO", eZero, ePlano, true, true},
    {"FATOR_VENCIMENTO", ePlano, ePlano, true, true},           {"MODALIDADE_PAGAMENTO", ePlano, ePlano, true, true},
    {"CAMPO_LIVRE", ePlano, ePlano, true, true},                {"FINALIDADE_DOC", ePlano, ePlano, true, true},
    {"DIGITO_CODIGO_BARRA", ePlano, ePlano, true, true},        {"TIPO_DOCUMENTO", ePlano, ePlano, true, true},
    {"INSTRUCAO", ePlano, ePlano, true, true},                  {"ID_CONTRATO", ePlano, ePlano, true, true},
    {"VALOR_JUROS", eZero, eZero, true, true},                  {"DOCUMENTO", ePlano, ePlano, true, true},
    {"USUARIO_CRIACAO", ePlano, ePlano, true, true},            {"CODIGO_EMPRESA_LOCAL", ePlano, ePlano, true, true},
    {"TIPO_CONTA", ePlano, ePlano, true, true},                 {"RAZAO_SOCIAL_FAVORECIDO", ePlano, ePlano, true, true},
    {"TIPO_PESSOA_FAVORECIDO", ePlano, ePlano, true, true},     {"CNPJ_CPF_FAVORECIDO", ePlano, ePlano, true, true},
    {"VALOR_CARTEIRA", ePlano, ePlano, true, true},             {"TAXA_BOLETO", ePlano, ePlano, true, true},
    {"TIPO_DESCONTO", ePlano, ePlano, true, true},              {"DATA_FECHAMENTO_CAMBIO", ePlano, ePlano, true, true},
    {"VALOR_FECHAMENTO_CAMBIO", ePlano, eZero, true, true},     {"COMPRA_GADO_APROVADA", ePlano, ePlano, true, true},
    {"ID_BOLETIM_OCORRENCIA_DEV", ePlano, ePlano, true, true},  {"ID_BOLETIM_OCORRENCIA_GNRE", ePlano, ePlano, true, true},
    {"SEQUENCIAL_TRIBUTACAO_ENTRADA", ePlano, ePlano, true, true}, {"CODIGO_FAVORECIDO", ePlano, ePlano, true, true},
    {"ID_CTE_VIAGEM", ePlano, ePlano, true, true},              {"ID_ADIANTAMENTO_FORNECEDOR", ePlano, ePlano, true, false},
    {"SEQUENCIAL_ROMANEIO", ePlano, ePlano, true, false},       {"OBSERVACAO_PAGFOR", ePlano, ePlano, true, true},
    {"ID_CONTA_CORRENTE_ENTIDADE", ePlano, ePlano, true, true}, {"ID_CONTRATO_CAMBIO", ePlano, ePlano, true, true},
    {"ID_ORDEM_VENDA", ePlano, ePlano, true, true},
};

// Wraps the column's parameter in the expression its form asks for: MULTA with eZero gives
// NVL(:MULTA, 0), DATA_EMISSAO with eDia gives TRUNC(:DATA_EMISSAO), and VALOR with ePlano stays
// :VALOR.
QString valorGravadoPagar(const char* coluna, TEscritaPagar e)
{
    const QString p = u':' + QString::fromLatin1(coluna);
    switch (e) {
    case eDia:
        return QStringLiteral("TRUNC(%1)").arg(p);
    case eZero:
        return QStringLiteral("NVL(%1, 0)").arg(p);
    case ePonto:
        return QStringLiteral("NVL(%1, '.')").arg(p);
    // The plain form leaves the switch and returns the bare parameter, so a null is written as
    // null.
    case ePlano:
        break;
    }
    return p;
}

// Builds the three statements from the column table in one pass. Names and values of the INSERT
// are appended together, which keeps the two lists paired by position.
void montaUpdateSqlPagar(TUpdateSQL& u)
{
    // The key opens both INSERT lists, since it is not in the column table; its value is the one
    // the after-insert handler put in the record.
    QStringList colunas{QStringLiteral("SEQUENCIAL_TITULO_PAGAR")};
    QStringList valores{QStringLiteral(":SEQUENCIAL_TITULO_PAGAR")};
    QStringList atribuicoes;
    for (const TColunaGravadaPagar& c : kColunasGravadasPagar) {
        if (c.inserida) {
            colunas << QString::fromLatin1(c.coluna);
            valores << valorGravadoPagar(c.coluna, c.insercao);
        }
        // The assignments use the form for changes, not the one for insertion: VALOR_DOCUMENTO
        // becomes "VALOR_DOCUMENTO = :VALOR_DOCUMENTO" here, but NVL(:VALOR_DOCUMENTO, 0) in the
        // INSERT.
        if (c.alterada)
            atribuicoes << QString::fromLatin1(c.coluna) + QStringLiteral(" = ") + valorGravadoPagar(c.coluna, c.alteracao);
    }
    u.InsertSQL = {QStringLiteral("/*PRG #4043*/ INSERT INTO KORVU_FIN.TITULO_PAGAR (") + colunas.join(QStringLiteral(", ")) + u')',
                   QStringLiteral(" VALUES (") + valores.join(QStringLiteral(", ")) + u')'};
    // The row is found by the key's OLD_ parameter and the key is not among the assignments, so an
    // UPDATE can't move a title to another key.
    u.ModifySQL = {QStringLiteral("/*PRG #4043*/ UPDATE KORVU_FIN.TITULO_PAGAR SET ") + atribuicoes.join(QStringLiteral(", ")),
                   QStringLiteral(" WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR")};
    u.DeleteSQL = {QStringLiteral("/*PRG #4043*/ DELETE FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR")};
    // Each write asks the title's life cycle inside its transaction, the title locked.
    CicloTituloPagar::Instala(u);
}

// The two marks of the "PagFor" column.
QPixmap iconePagFor(bool aguardaRetorno)
{
    // The delegate centres the mark with this same width of 17, so a new size has to be changed
    // there as well.
    QPixmap p(17, 16);
    // A new QPixmap has undefined contents; without this fill, rubbish would show around the sheet
    // instead of the cell's background.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (aguardaRetorno) {
        // A file on its way to the bank: an orange sheet with an arrow.
        g.setPen(QColor(150, 80, 0));
        g.setBrush(QColor(255, 170, 40));
        g.drawRect(2, 1, 10, 13);
        g.setPen(QPen(QColor(40, 40, 40), 1.6));
        g.drawLine(5, 7, 15, 7);
        // The two strokes of the arrowhead, both ending at the shaft's tip (15, 7).
        g.drawLine(12, 4, 15, 7);
        g.drawLine(12, 10, 15, 7);
    } else {
        // Nothing waiting: a faint empty sheet.
        g.setPen(QColor(190, 190, 190));
        g.setBrush(QColor(245, 245, 245));
        g.drawRect(3, 1, 10, 13);
    }
    return p;
}

// The grid's colours: overdue open titles red, other open titles blue (the server's day decides),
// settled titles in the grid's own colours; the "PagFor" column centred under its mark.
class TDelegateTituloPagar : public QStyledItemDelegate {
public:
    // The grid is the parent, so it deletes the delegate with itself. It is read from the list
    // right here, hence the list must create DBGrid1 before the delegate.
    TDelegateTituloPagar(TF_Titulo_Pagar* lista) : QStyledItemDelegate(lista->DBGrid1), lista_(lista) {}

    // Works on a copy of the option: the text colour is chosen first from the row's settlement and
    // due date, then the cell is either drawn by hand ("PagFor") or passed on with the changed
    // palette.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        TDataSet* ds = lista_->Q_TituloPagar;
        // A row counts as selected only while the grid has the focus; that case gives up the
        // due-date colours for white on the strong highlight.
        const bool selecionada = (o.state & QStyle::State_Selected) && lista_->DBGrid1->hasFocus();
        // The rows selected while the focus is elsewhere stay readable in their colours.
        if ((o.state & QStyle::State_Selected) && !selecionada)
            o.palette.setColor(QPalette::Highlight, QColor(214, 228, 246));
        // A repaint may come while the query is closed or holds fewer rows than the view still
        // shows, so the row number is checked before any value is read. RowValue takes the row by
        // number, which leaves the current record alone.
        if (!selecionada && ds->Active() && index.row() < ds->RecordCount()) {
            const int baixa = ds->FieldByName(QStringLiteral("DATA_BAIXA")).Index();
            // An empty DATA_BAIXA is what makes a title open; a settled one skips this block and
            // keeps the palette it came with.
            if (ds->RowValue(index.row(), baixa).isNull()) {
                const QDate venc = TField::VariantToDateTime(ds->RowValue(index.row(), ds->FieldByName(QStringLiteral("DATA_VENCIMENTO")).Index())).date();
                // The day of comparison is the P_HOJE the query brought; the workstation's date
                // stands in when the current record has none.
                const QDate hoje = ds->FieldByName(QStringLiteral("P_HOJE")).IsNull()
                                       ? QDate::currentDate()
                                       : TField::VariantToDateTime(ds->RowValue(index.row(), ds->FieldByName(QStringLiteral("P_HOJE")).Index())).date();
                // The comparison is strict: with today the 10th, a title due on the 9th is red and
                // one due on the 10th is still blue. A title without a valid due date is blue too.
                o.palette.setColor(QPalette::Text, venc.isValid() && venc < hoje ? Qt::red : Qt::blue);
                // The same colour again for highlighted text, which is what the style uses for
                // rows that stay selected while the focus is elsewhere.
                o.palette.setColor(QPalette::HighlightedText, venc.isValid() && venc < hoje ? Qt::red : Qt::blue);
            }
        } else if (selecionada) {
            o.palette.setColor(QPalette::HighlightedText, Qt::white);
        }
        // This column is drawn completely here and returns early; the base painting would write
        // the number held in RETORNO over the mark.
        if (index.column() == kColunaPagFor) {
            o.text.clear();
            const QWidget* w = option.widget;
            // The view's own style draws the panel so that its background matches the neighbouring
            // cells; the application's style serves when the option carries no widget.
            QStyle* estilo = w ? w->style() : QApplication::style();
            estilo->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, painter, w);
            // Any value other than 0 means the waiting mark. A null converts to 0 and gets the
            // empty sheet, as does a row outside the query.
            const bool aguarda = ds->Active() && index.row() < ds->RecordCount() &&
                                 ds->RowValue(index.row(), ds->FieldByName(QStringLiteral("RETORNO")).Index()).toInt() != 0;
            // Centred by integer division: in a column 52 wide, (52 - 17) / 2 = 17 pixels stay
            // free on the left and 18 on the right.
            painter->drawPixmap(o.rect.left() + (o.rect.width() - 17) / 2, o.rect.top() + 2, aguarda ? lista_->Image2 : lista_->Image1);
            return;
        }
        // The base class fills the option from the model once more but starts from this palette,
        // so the colours hold as long as the model gives no foreground of its own.
        QStyledItemDelegate::paint(painter, o, index);
    }

private:
    TF_Titulo_Pagar* lista_;
};

// Any mouse-up on the grid gives the "PagFor" column its width back.
class TLarguraPagFor : public QObject {
public:
    // Being a child of the grid, the filter is deleted with it; that is why its creator keeps no
    // pointer.
    TLarguraPagFor(TDBGrid* grade) : QObject(grade), grade_(grade)
    {
        grade->viewport()->installEventFilter(this);
        grade->horizontalHeader()->installEventFilter(this);
    }

protected:
    // Returns false so that the event goes on to its receiver: the filter watches releases and
    // takes none away from selection, sorting or column resizing.
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The 52 is the width AjustaLarguras gives the column; the two places must agree, or the
        // column would jump at the first click.
        if (e->type() == QEvent::MouseButtonRelease)
            grade_->setColumnWidth(kColunaPagFor, 52);
        return false;
    }

private:
    TDBGrid* grade_;
};

// Builds one state box inside the "Situação" group. The printed listing repeats the box's text
// beside its mark, so a change of the caption shows on paper too.
QCheckBox* caixaEstado(QWidget* pai, const char* nome, const QString& texto, bool marcada)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    return c;
}

// Holds the wait cursor for the life of a scope. Qt stacks override cursors, so each one set needs
// one restore; doing it in the destructor covers a query that throws.
struct TCursorEsperaPagar {
    TCursorEsperaPagar() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEsperaPagar() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// Gives the same statements to code that has a TUpdateSQL of its own, so that titles written
// elsewhere keep the same columns, null rules and life-cycle check.
void MontaUpdateTituloPagar(TUpdateSQL& u) { montaUpdateSqlPagar(u); }

// The order matters: the query and its fields come first, then the panel and grid that show them,
// then the dialogs linked to the query, and last the copy of the designed text.
TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* parent) : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    setWindowTitle(QStringLiteral("Título a Pagar"));
    F_Titulo_Pagar = this;

    B_Recibo = CriaBotao(ToolBar1, QStringLiteral("B_Recibo"), QStringLiteral("&Recibo"), QStringLiteral("Imprime o recibo de pagamento"),
                         ToolButton6);
    B_Print->setEnabled(true);

    // Companies, titles and the parameter queries.
    Q_Empresa = new TQuery(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    // Code 0 stands for all companies and is what EmpresaSelecionada returns for "<Todas>".
    // TO_CHAR with '09' keeps a blank for the sign, so company 5 is labelled "( 05) " and its
    // name.
    Q_Empresa->SetSQLText(QStringLiteral(
        "/*PRG #4043*/ SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
        "  FROM KORVU_FIS.EMPRESA WHERE KORVU.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        " UNION SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL\n"
        " ORDER BY 2"));
    Q_TituloPagar = new TQuery(this);
    Q_TituloPagar->setObjectName(QStringLiteral("Q_TituloPagar"));
    Q_TituloPagar->SetSQLText(SqlTituloPagar());
    // A post stays in the data set's memory; the table is written through UpdateObject when the
    // updates are applied.
    Q_TituloPagar->CachedUpdates = true;
    UpdateSQL1 = new TUpdateSQL(Q_TituloPagar);
    UpdateSQL1->setObjectName(QStringLiteral("UpdateSQL1"));
    montaUpdateSqlPagar(*UpdateSQL1);
    Q_TituloPagar->UpdateObject = UpdateSQL1;
    // The types are declared before the first opening, so that amounts arrive as currency rather
    // than as whatever number type the result has.
    for (const char* c : kCamposMoedaPagar)
        Q_TituloPagar->DefineField(QString::fromLatin1(c), ftCurrency);
    for (const char* c : kCamposCotacaoPagar)
        Q_TituloPagar->DefineField(QString::fromLatin1(c), ftFloat);
    for (const char* c : kCamposDataPagar)
        Q_TituloPagar->DefineField(QString::fromLatin1(c), ftDate);
    // Keeps its time of day, and is accordingly written as given in the column table, where the
    // issue and due dates are truncated.
    Q_TituloPagar->DefineField(QStringLiteral("DATA_FECHAMENTO_CAMBIO"), ftDateTime);
    Q_TituloPagar->DefineField(QStringLiteral("P_HOJE"), ftDate);
    // The titles hold accented letters and are read as UTF-8; the field names are plain ASCII, for
    // which Latin-1 is enough.
    for (const auto& col : kColunasTituloPagar)
        Q_TituloPagar->DefineField(QString::fromLatin1(col.campo)).DisplayLabel = QString::fromUtf8(col.titulo);
    // Attached before anything opens the query. The record dialog does not exist yet at this
    // point, which is why the after-scroll handler tests its pointer.
    Q_TituloPagar->BeforeOpen = [this](TDataSet* ds) { Q_TituloPagarBeforeOpen(ds); };
    Q_TituloPagar->AfterOpen = [this](TDataSet* ds) { Q_TituloPagarAfterOpen(ds); };
    Q_TituloPagar->AfterScroll = [this](TDataSet* ds) { Q_TituloPagarAfterScroll(ds); };
    Q_TituloPagar->AfterInsert = [this](TDataSet* ds) { Q_TituloPagarAfterInsert(ds); };
    Q_TituloPagar->AfterEdit = [this](TDataSet* ds) { Q_TituloPagarAfterEdit(ds); };
    Q_TituloPagar->BeforePost = [this](TDataSet* ds) { Q_TituloPagarBeforePost(ds); };
    Q_TituloPagar->AfterPost = [this](TDataSet* ds) { Q_TituloPagarAfterPost(ds); };
    Q_TituloPagar->BeforeDelete = [this](TDataSet* ds) { Q_TituloPagarBeforeDelete(ds); };
    Q_BloqueiaAlteracaoTitulo = new TQuery(this);
    Q_BloqueiaAlteracaoTitulo->setObjectName(QStringLiteral("Q_BloqueiaAlteracaoTitulo"));
    // Read by B_AlteraClick when the title already has an approval or a visa: a value other than 0
    // lets the company change it all the same.
    Q_BloqueiaAlteracaoTitulo->SetSQLText(QStringLiteral(
        "/*PRG #4043*/ SELECT ALTERA_TITULO_PAGAR FROM KORVU_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Ocorrencias = new TQuery(this);
    Q_Ocorrencias->setObjectName(QStringLiteral("Q_Ocorrencias"));
    // The before-post handler takes the title's abatement from this sum. A title without such
    // occurrences gives 0 and not null; COMPLEMENTO is text, converted for the sum.
    Q_Ocorrencias->SetSQLText(QStringLiteral(
        "/*PRG #4043*/ SELECT NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0) ABATIMENTO\n"
        "  FROM KORVU_FIN.HISTORICO_OCORRENCIA H JOIN KORVU_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A'\n"
        "   AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1"));
    Q_ValidaEmpresa = new TQuery(this);
    Q_ValidaEmpresa->setObjectName(QStringLiteral("Q_ValidaEmpresa"));
    // Asked twice at each post that gets that far, once for the title's company and once for its
    // local; a count of 0 refuses.
    Q_ValidaEmpresa->SetSQLText(QStringLiteral(
        "/*PRG #4043*/ SELECT COUNT(*) QTDE FROM KORVU.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    MainTable = Q_TituloPagar;

    // The search panel over the grid.
    auto* painel = new QWidget(Panel_Client);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto* linha1 = new QHBoxLayout;
    auto* rotuloEmpresa = new QLabel(QStringLiteral("&Empresa:"), painel);
    Combo_Empresa = new QComboBox(painel);
    Combo_Empresa->setObjectName(QStringLiteral("Combo_Empresa"));
    Combo_Empresa->setMinimumWidth(330);
    rotuloEmpresa->setBuddy(Combo_Empresa);
    ComboBox1 = new QComboBox(painel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The position chosen here, not the text, goes to OperadoresBuscaPagar and to the search
    // criteria, so the list's order is part of their agreement.
    ComboBox1->addItems(CamposBuscaPagar());
    ComboBox1->setMinimumWidth(190);
    ComboBox2 = new QComboBox(painel);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Operators for field 0, the one the combo has selected after being filled.
    ComboBox2->addItems(OperadoresBuscaPagar(0));
    Word_Search = new QLineEdit(painel);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(180);
    B_Pesquisa = new QToolButton(painel);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisa"));
    B_Pesquisa->setToolTip(QStringLiteral("Pesquisa os títulos (F9)"));
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextOnly);
    linha1->addWidget(rotuloEmpresa);
    linha1->addWidget(Combo_Empresa);
    linha1->addSpacing(12);
    linha1->addWidget(new QLabel(QStringLiteral("Pesquisar por:"), painel));
    linha1->addWidget(ComboBox1);
    linha1->addWidget(ComboBox2);
    linha1->addWidget(Word_Search, 1);
    linha1->addWidget(B_Pesquisa);

    auto* linha2 = new QHBoxLayout;
    auto* caixa = new QGroupBox(painel);
    caixa->setObjectName(QStringLiteral("GroupBox1"));
    auto* lc = new QHBoxLayout(caixa);
    lc->setContentsMargins(6, 2, 6, 2);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), caixa);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), caixa);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), caixa);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    lc->addWidget(RadioMaiuscula);
    lc->addWidget(RadioMinuscula);
    lc->addWidget(RadioIdentico);
    auto* estados = new QGroupBox(QStringLiteral("Situação"), painel);
    estados->setObjectName(QStringLiteral("GroupBox2"));
    auto* le = new QHBoxLayout(estados);
    le->setContentsMargins(6, 2, 6, 2);
    // A first search therefore brings the open titles; the other states have to be ticked.
    CheckBox1 = caixaEstado(estados, "CheckBox1", QStringLiteral("Abertos"), true);
    CheckBox2 = caixaEstado(estados, "CheckBox2", QStringLiteral("Liquidados"), false);
    CheckBox3 = caixaEstado(estados, "CheckBox3", QStringLiteral("Vencidos"), false);
    CheckBox4 = caixaEstado(estados, "CheckBox4", QStringLiteral("PagFor"), false);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        le->addWidget(c);
    linha2->addWidget(caixa);
    linha2->addWidget(estados);
    auto* legenda = new QLabel(QStringLiteral("<span style='color:blue'>■ Aberto</span>&nbsp;&nbsp;"
                                              "<span style='color:red'>■ Vencido</span>&nbsp;&nbsp;■ Liquidado"),
                               painel);
    legenda->setObjectName(QStringLiteral("lblLegenda"));
    linha2->addStretch(1);
    linha2->addWidget(legenda);
    auto* lp = new QVBoxLayout(painel);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addLayout(linha1);
    lp->addLayout(linha2);

    DBGrid1 = new TDBGrid(Panel_Client);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Several rows may be selected because the receipt can be printed for more than one title at a
    // time.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->SetDataSet(Q_TituloPagar);
    QStringList colunas;
    for (const auto& col : kColunasTituloPagar)
        colunas << QString::fromLatin1(col.campo);
    // Fixes the visible columns and their order to the table's, which makes its index usable as a
    // column number.
    DBGrid1->Model()->SetColumns(colunas);
    DBGrid1->setItemDelegate(new TDelegateTituloPagar(this));
    new TLarguraPagFor(DBGrid1);
    Grid = DBGrid1;
    // Image1 is the empty sheet and Image2 the one waiting for the bank; the delegate picks
    // between them at each repaint, so they are drawn once here.
    Image1 = iconePagFor(false);
    Image2 = iconePagFor(true);

    auto* layout = new QVBoxLayout(Panel_Client);
    layout->addWidget(painel);
    layout->addWidget(DBGrid1, 1);
    resize(1180, 620);

    // The handlers are wrapped in Guarded because Qt does not support an exception leaving a slot,
    // and the code behind these buttons throws and calls Abort.
    connect(B_Pesquisa, &QToolButton::clicked, this, Guarded([this] { B_PesquisaClick(); }));
    // The signal activated comes from the user's choice alone, so filling the combo in
    // PreencheEmpresas does not start a search.
    connect(Combo_Empresa, qOverload<int>(&QComboBox::activated), this, Guarded([this](int) { Combo_EmpresaCloseUp(); }));
    // This signal also comes when code changes the index, but not when the index stays the same;
    // FormShow therefore calls the handler itself after selecting field 0.
    connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, Guarded([this](int) { ComboBox1Change(); }));
    // The signal clicked is not sent by setChecked, so the two handlers may untick each other's
    // box without calling one another in turn.
    connect(CheckBox2, &QCheckBox::clicked, this, Guarded([this] { CheckBox2Click(); }));
    connect(CheckBox4, &QCheckBox::clicked, this, Guarded([this] { CheckBox4Click(); }));
    connect(B_Recibo, &QToolButton::clicked, this, Guarded([this] { B_ReciboClick(); }));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, Guarded([this] {
        // A double click does what the change button does, and obeys the button's state: where
        // changing is disabled, it does nothing.
        if (B_Altera->isEnabled())
            B_AlteraClick();
    }));
    connect(DBGrid1, &TDBGrid::TitleClick, this, Guarded([this](int c) { OnCliqueTitulo(DBGrid1, c); }));
    auto* f9 = new QAction(this);
    f9->setShortcut(QKeySequence(Qt::Key_F9));
    f9->setShortcutContext(Qt::WindowShortcut);
    addAction(f9);
    connect(f9, &QAction::triggered, this, Guarded([this] { B_PesquisaClick(); }));

    // The record dialog and the receipt form live as long as the list.
    F_Titulo_Pagar_Detalhe = new TF_Titulo_Pagar_Detalhe(this);
    F_Titulo_Pagar_Detalhe->MainTable = Q_TituloPagar;
    F_Titulo_Pagar_Detalhe->Liga(Q_TituloPagar);
    F_Titulo_Pagar_DataPagamento = new TF_Titulo_Pagar_DataPagamento(this);
    // A provisional value: FormShow sets "T" at every showing. The before-delete handler passes it
    // to the rule that decides on deletion.
    v_origem = QStringLiteral("O");
    // Must stay after SetSQLText and before any opening, because the before-open handler replaces
    // the query's text; a copy taken later would carry the criteria of a search into the next
    // ones.
    sql_titulo_pagar = Q_TituloPagar->SQLText();
    Q_BloqueiaAlteracaoTitulo->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = EmpresaAtual();
    Q_BloqueiaAlteracaoTitulo->Open();
}

TF_Titulo_Pagar::~TF_Titulo_Pagar()
{
    // An exception leaving a destructor would end the program, hence the guarded call.
    GuardedCall([this] { FormDestroy(); });
}

void TF_Titulo_Pagar::FormDestroy()
{
    // The pointers are set to null after each delete because the query outlives the dialogs, and
    // its handlers test the record dialog's pointer before using it.
    TF_EntryGrid2::FormDestroy();
    delete F_Titulo_Pagar_Detalhe;
    F_Titulo_Pagar_Detalhe = nullptr;
    delete F_Titulo_Pagar_DataPagamento;
    F_Titulo_Pagar_DataPagamento = nullptr;
}

// Gives 0 both for "<Todas>" and for a combo with nothing selected, so callers read 0 as no
// particular company.
double TF_Titulo_Pagar::EmpresaSelecionada() const
{
    return Combo_Empresa->currentIndex() < 0 ? 0 : Combo_Empresa->currentData().toDouble();
}

// Refills the combo from Q_Empresa, which must already be open, with the company's code as each
// item's data, and selects the code given.
void TF_Titulo_Pagar::PreencheEmpresas(double codigo)
{
    Combo_Empresa->clear();
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        Combo_Empresa->addItem(Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                               Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
    const int i = Combo_Empresa->findData(codigo);
    // findData gives -1 for a code that is not in the list, for instance a company the user may
    // not see; the first item is then selected.
    Combo_Empresa->setCurrentIndex(i < 0 ? 0 : i);
    // Brings the query to the company asked for, since the loop above left it at the end.
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), codigo);
}

// Companies and operators are filled before the search because the search reads both; the widths
// come last, when the rows to fit them to are there.
void TF_Titulo_Pagar::FormShow()
{
    Q_Empresa->Close();
    Q_Empresa->Open();
    PreencheEmpresas(0);
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
    B_PesquisaClick();
    // The receipt button is shown just where the setting is 1; a missing setting converts to 0 and
    // hides it.
    MostraBotao(B_Recibo, LeConfiguracao(QStringLiteral("Recibo_Titulo_Pagar")).toInt() == 1);
    utiliza_devolucao = 0;
    v_origem = QStringLiteral("T");
    TF_EntryGrid2::FormShow();
    AjustaLarguras();
}

void TF_Titulo_Pagar::AjustaLarguras()
{
    // As wide as the contents and the title (the designed widths at least), the "PagFor" column
    // as wide as its mark.
    DBGrid1->AjustaColunas(300);
    // If the fit gives "Número" 70, it is raised to 93; if it gives "Vencimento" 80, it stays,
    // being above its 63.
    for (int i = 0; i < int(std::size(kColunasTituloPagar)); ++i)
        if (DBGrid1->columnWidth(i) < kColunasTituloPagar[i].largura)
            DBGrid1->setColumnWidth(i, kColunasTituloPagar[i].largura);
    // After the loop, so that it overrides both the fitted width and the 40 in the table.
    DBGrid1->setColumnWidth(kColunaPagFor, 52);
}

void TF_Titulo_Pagar::FormKeyPress(QObject*, QChar& Key)
{
    // Enter in the search value runs the search, as F9 and the button do.
    if (Key == QChar(u'\r') && focusWidget() == Word_Search) {
        // Emptying the key marks it as used, so that Enter does not also move the focus to the
        // next control.
        Key = QChar();
        GuardedCall([this] { B_PesquisaClick(); });
        return;
    }
    // Enter elsewhere goes on to the next control, under the rule for grids.
    EnterAsNextControl(this, Key, evGrid);
}

// Turns the combo and the state boxes into parameters. It has to run after SetSQLText, since a new
// text brings new parameters, and before the opening, whose handler reads them back.
void TF_Titulo_Pagar::DefineParametros(bool retornoPagfor)
{
    Q_TituloPagar->ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(EmpresaSelecionada());
    Q_TituloPagar->ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco());
    // 0 asks for no title in particular, so the list is limited by the other criteria.
    Q_TituloPagar->ParamByName(QStringLiteral("CHAVE")).SetAsFloat(0);
    Q_TituloPagar->ParamByName(QStringLiteral("ABERTO")).SetAsString(CheckBox1->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    Q_TituloPagar->ParamByName(QStringLiteral("LIQUIDADO")).SetAsString(CheckBox2->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    Q_TituloPagar->ParamByName(QStringLiteral("VENCIDO")).SetAsString(CheckBox3->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // Set on a search but not on a change of company, which leaves this parameter as the restored
    // text has it.
    if (retornoPagfor)
        Q_TituloPagar->ParamByName(QStringLiteral("RETORNO_PAGFOR")).SetAsInteger(CheckBox4->isChecked() ? 1 : 0);
}

// The method holds no criteria itself: Open calls Q_TituloPagarBeforeOpen, and that reads the
// field, operator, text and letter case from the panel.
void TF_Titulo_Pagar::B_PesquisaClick()
{
    TCursorEsperaPagar cursor;
    Q_TituloPagar->Close();
    Q_TituloPagar->SetSQLText(sql_titulo_pagar);
    DefineParametros(true);
    Q_TituloPagar->Open();
}

// Searches again for the company chosen. The text typed in the search box still counts, because
// the before-open handler reads it at every opening.
void TF_Titulo_Pagar::Combo_EmpresaCloseUp()
{
    TCursorEsperaPagar cursor;
    Q_TituloPagar->Close();
    // The designed text again, so that no operator of an earlier search stays in it.
    Q_TituloPagar->SetSQLText(sql_titulo_pagar);
    DefineParametros(false);
    Q_TituloPagar->Open();
}

// Ticking "PagFor" sets the states it is combined with, open and overdue without settled;
// unticking it leaves the other boxes as they are.
void TF_Titulo_Pagar::CheckBox4Click()
{
    if (!CheckBox4->isChecked())
        return;
    CheckBox1->setChecked(true);
    CheckBox3->setChecked(true);
    CheckBox2->setChecked(false);
}

// Settled titles and "PagFor" exclude each other, so a click on "Liquidados", even one that
// unticks it, clears "PagFor".
void TF_Titulo_Pagar::CheckBox2Click() { CheckBox4->setChecked(false); }

// The operators depend on the kind of field searched; going back to the first one keeps an
// operator of the previous field from staying selected.
void TF_Titulo_Pagar::ComboBox1Change()
{
    const QStringList ops = OperadoresBuscaPagar(ComboBox1->currentIndex());
    ComboBox2->clear();
    ComboBox2->addItems(ops);
    ComboBox2->setCurrentIndex(0);
}

// Runs inside every Open of the list: collects the parameters and the panel's choices, has
// CriteriosTituloPagar turn them into criteria, and puts these into the query's text before it
// goes to the server.
void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(TDataSet*)
{
    TEntradaCriteriosPagar e;
    // Returns null when the text has no such parameter; the lines below then use 0 or an empty
    // string instead of failing.
    const auto param = [this](const char* nome) { return Q_TituloPagar->Params.FindParam(QString::fromLatin1(nome)); };
    // The server's day, so that what counts as overdue does not depend on the workstation's clock.
    Q_TituloPagar->ParamByName(QStringLiteral("HOJE")).SetAsDate(DataServidor().date());
    Q_TituloPagar->ParamByName(QStringLiteral("USUARIO")).SetAsString(UsuarioBanco().trimmed());
    // A user without an employee row, or whose row does not let him see every title, sees his own.
    const QVariant visualizar = TQuery::Valor(
        QStringLiteral("/*PRG #4043*/ SELECT NVL(VISUALIZAR_TITULO_PAGAR, 0) FROM KORVU_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"),
        {{QStringLiteral("USUARIO"), UsuarioBanco().trimmed()}});
    e.SomenteProprios = visualizar.isNull() || visualizar.toInt() == 0;
    e.Empresa = param("EMPRESA") ? param("EMPRESA")->AsFloat() : 0;
    e.RetornoPagfor = param("RETORNO_PAGFOR") ? param("RETORNO_PAGFOR")->AsInteger() : 0;
    e.Chave = param("CHAVE") ? param("CHAVE")->AsFloat() : 0;
    e.Aberto = param("ABERTO") ? param("ABERTO")->AsString() : QString();
    e.Liquidado = param("LIQUIDADO") ? param("LIQUIDADO")->AsString() : QString();
    e.Vencido = param("VENCIDO") ? param("VENCIDO")->AsString() : QString();
    e.CampoBusca = ComboBox1->currentIndex();
    e.TextoBusca = Word_Search->text();
    e.Operador = ComboBox2->currentText();
    // With neither of the first two buttons checked the text is searched exactly as typed.
    e.Caixa = RadioMaiuscula->isChecked() ? cbMaiusculas : RadioMinuscula->isChecked() ? cbMinusculas : cbIdentico;
    const TCriteriosPagar c = CriteriosTituloPagar(e);
    // A copy, taken before the text changes, because setting the text rebuilds the parameters. The
    // loop puts the values back by name and passes over names that the new text no longer has.
    const TParams valores = Q_TituloPagar->Params;
    Q_TituloPagar->SetSQLText(AplicaCriteriosPagar(Q_TituloPagar->SQLText(), c));
    for (int i = 0; i < valores.Count(); ++i)
        if (TParam* p = Q_TituloPagar->Params.FindParam(valores[i].Name))
            p->Value = valores[i].Value;
    // The search's parameter exists only in the rewritten text, so it is set last, and not at all
    // when the criteria need none.
    if (!c.ParametroBusca.isEmpty())
        Q_TituloPagar->ParamByName(c.ParametroBusca).Value = c.ValorBusca;
}

// Sets the display again after each opening: formats for amounts and rates, then the currency
// symbol each amount shows.
void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(TDataSet*)
{
    for (const char* c : kCamposMoedaPagar)
        if (TField* f = Q_TituloPagar->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral(",0.00");
    for (const char* c : kCamposCotacaoPagar)
        if (TField* f = Q_TituloPagar->FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral(",0.0000");
    // Without a national currency in the settings the symbol stays empty and no lookup is made.
    const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const QString cifraNacional =
        nacional.isNull() ? QString()
                          : BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(), nacional)
                                .toString();
    // Tells a field which other field holds the symbol of its row, and which symbol is the
    // national one. A field the result lacks is skipped.
    const auto marca = [&](const char* c, const QString& simbolo) {
        if (TField* f = Q_TituloPagar->FindField(QString::fromLatin1(c))) {
            f->SymbolField = simbolo;
            f->NationalSymbol = cifraNacional;
        }
    };
    for (const char* c : kCamposMoedaTituloPagar)
        marca(c, QStringLiteral("CIFRA"));
    marca("VALOR_ATUALIZADO", QStringLiteral("CIFRA_ATUALIZADO"));
}

// Shows the sales order's description in the record dialog. The lookup runs at every move to a
// title that has an order; a title without one clears the label, so that the previous title's text
// does not stay.
void TF_Titulo_Pagar::Q_TituloPagarAfterScroll(TDataSet*)
{
    if (!F_Titulo_Pagar_Detalhe)
        return;
    const TField& ordem = Q_TituloPagar->FieldByName(QStringLiteral("ID_ORDEM_VENDA"));
    F_Titulo_Pagar_Detalhe->lblOrdemVenda->setText(
        ordem.IsNull() ? QString()
                       : BuscaValor(QStringLiteral("KORVU_VEN.ORDEM_VENDA"), QStringLiteral("Descricao"), QStringLiteral("ID_ORDEM_VENDA"),
                                    QString(), ordem.AsFloat())
                             .toString());
}

// Gives the keys in the grid's order: selectedRows follows the selection, so rows taken as 7, 2, 5
// are sorted to 2, 5, 7. The values are read by row number, which does not move the current
// record.
QList<double> TF_Titulo_Pagar::ChavesSelecionadas() const
{
    QList<int> linhas;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    QList<double> chaves;
    const int campo = Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Index();
    for (int l : linhas)
        chaves << Q_TituloPagar->RowValue(l, campo).toDouble();
    return chaves;
}

// --- The payable title record ---

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(TDataSet*)
{
    // Fills a new title as soon as it is inserted. The key comes first, so that whatever belongs
    // to the title can refer to it before it is saved.
    TQuery* q = Q_TituloPagar;
    const auto f = [q](const char* nome) -> TField& { return q->FieldByName(QString::fromLatin1(nome)); };
    f("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(ProximoSequencial(QStringLiteral("KORVU_FIN.SQ_TITULO_PAGAR")));
    const double atual = EmpresaAtual().toDouble();
    // The company chosen in the list wins; with "<Todas>" it is the user's current one. With 3
    // chosen and 1 current the title gets 3; with 0 chosen it gets 1.
    const double empresa = EmpresaSelecionada() != 0 ? EmpresaSelecionada() : atual;
    f("CODIGO_EMPRESA").SetAsFloat(empresa);
    f("RAZAO_SOCIAL_EMPRESA").SetValue(
        BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("Razao_social"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    // Looked up by the user's current company, not by the title's; without a configured local the
    // current company is used.
    const QVariant local = BuscaValor(QStringLiteral("KORVU_FIN.PARAMETROS"), QStringLiteral("CODIGO_EMPRESA_LOCAL_TIT_PAGAR"),
                                      QStringLiteral("CODIGO_EMPRESA"), QString(), atual);
    const double codigoLocal = local.isNull() ? atual : local.toDouble();
    f("CODIGO_EMPRESA_LOCAL").SetAsFloat(codigoLocal);
    f("RAZAO_SOCIAL_LOCAL").SetValue(
        BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("Razao_social"), QStringLiteral("CODIGO_EMPRESA"), QString(), codigoLocal));
    f("CODIGO_USUARIO").SetAsInteger(CodigoUsuarioBanco());
    // An origin beginning with "D" is also what habilitarDataEmissao requires before the issue
    // date may be typed.
    f("ORIGEM").SetAsString(QStringLiteral("D"));
    f("USUARIO_CRIACAO").SetAsString(UsuarioBanco());
    f("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("00"));
    // The amounts start at zero instead of null, so that a title saved without touching them has
    // values to compare and add.
    for (const char* c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA", "JUROS_MULTA",
                          "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        f(c).SetAsCurrency(Currency());
    // The code and its symbol go together: before the post, TIPO_DESCONTO is worked out again from
    // the symbol, "%" giving "P".
    f("TIPO_DESCONTO").SetAsString(QStringLiteral("P"));
    f("DESC_TIPO_DESCONTO").SetAsString(QStringLiteral("%"));

    // The species: "DUP", else "TIT", else any the user may use.
    auto especies = AbreConsulta(QStringLiteral(
        "/*PRG #4043*/ SELECT E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO FROM KORVU_FIN.ESPECIE_TITULO E"
        "  JOIN KORVU_FIN.ESPECIE_TITULO_USUARIO U ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO"
        " WHERE U.USUARIO = UPPER(TRIM(USER)) ORDER BY E.SEQUENCIAL_ESPECIE_TITULO"));
    // Filled in the order of the rows, so that a position in this list is also a row of the query.
    // The codes are trimmed because padding blanks would defeat the comparison.
    QStringList codigos;
    for (especies->First(); !especies->Eof(); especies->Next())
        codigos << especies->FieldByName(QStringLiteral("CODIGO_ESPECIE")).AsString().trimmed();
    // Positions count from 0 and records from 1, hence the + 1 below: "DUP" as the third row is
    // position 2 and record 3. A negative result leaves the species empty for the user to fill,
    // since a post without a valid one is refused.
    const int escolhida = EspeciePadraoPagar(codigos);
    if (escolhida >= 0) {
        especies->SetRecNo(escolhida + 1);
        f("SEQUENCIAL_ESPECIE_TITULO").SetValue(especies->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).Value());
        f("CODIGO_ESPECIE").SetValue(especies->FieldByName(QStringLiteral("CODIGO_ESPECIE")).Value());
        f("DESCRICAO_ESPECIE_TITULO").SetValue(especies->FieldByName(QStringLiteral("DESCRICAO")).Value());
    }

    // The currency is that of the title's company. Without one, description and symbol are set to
    // null rather than looked up by a null code.
    const QVariant indice =
        BuscaValor(QStringLiteral("KORVU_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    f("CODIGO_INDICE").SetValue(indice);
    f("DESCRICAO_INDICE").SetValue(
        indice.isNull() ? QVariant()
                        : BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INDICE"), QString(), indice));
    f("CIFRA").SetValue(
        indice.isNull() ? QVariant()
                        : BuscaValor(QStringLiteral("KORVU_FIN.INDICE"), QStringLiteral("CIFRA"), QStringLiteral("CODIGO_INDICE"), QString(), indice));
    // A new title has no value converted to reais yet, so its updated value carries the title's
    // own symbol.
    f("CIFRA_ATUALIZADO").SetValue(f("CIFRA").Value());
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        f(c).DisplayFormat = f("VALOR").DisplayFormat;
    // The day of issue is the server's, as every business date.
    f("DATA_EMISSAO").SetAsDate(DataServidor().date());
}

// Lets the dialog adjust its origins to the title's; called on entering the edit and again after
// the post, when the origin may have changed.
void TF_Titulo_Pagar::AjustaOrigensDetalhe()
{
    if (F_Titulo_Pagar_Detalhe)
        F_Titulo_Pagar_Detalhe->AjustaOrigens(Q_TituloPagar->FieldByName(QStringLiteral("ORIGEM")).AsString());
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(TDataSet*)
{
    Q_TituloPagar->FieldByName(QStringLiteral("VALOR_LIQUIDO")).DisplayFormat = QStringLiteral("##,###,##0.00");
    AjustaOrigensDetalhe();
    // The approval state and the due date as they stand in the database now.
    auto q = std::make_unique<TQuery>();
    q->SetSQLText(QStringLiteral(
        "/*PRG #4043*/ SELECT SITUACAO_APROVACAO, DECODE(SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R',"
        " 'Não Aprovado') SITUACAO, DATA_VENCIMENTO FROM KORVU_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    // The grid's row may be older than the title, so it is read again by its key. The values are
    // assigned where they differ, which spares an untouched record needless changes.
    q->ParamByName(QStringLiteral("CHAVE")).Value = Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    q->Open();
    // No such row in the table, as with a title whose insertion has not been written yet: the
    // record keeps the values it has.
    if (q->IsEmpty())
        return;
    for (const char* c : {"SITUACAO_APROVACAO", "SITUACAO"}) {
        TField& destino = Q_TituloPagar->FieldByName(QString::fromLatin1(c));
        if (destino.AsString() != q->FieldByName(QString::fromLatin1(c)).AsString())
            destino.SetValue(q->FieldByName(QString::fromLatin1(c)).Value());
    }
    TField& venc = Q_TituloPagar->FieldByName(QStringLiteral("DATA_VENCIMENTO"));
    const QDate gravada = q->FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate();
    // The stored date replaces the listed one before the user types, so a due date changed
    // elsewhere meanwhile is not put back by this edit.
    if (venc.AsDate() != gravada)
        venc.SetAsDate(gravada);
}

// The issue date may be typed just for a title being inserted, of an origin beginning with "D",
// and where a window of days is configured. A null data set gives false.
bool TF_Titulo_Pagar::habilitarDataEmissao(TDataSet* DataSet)
{
    return DataSet && DataSet->State() == dsInsert && DataSet->FieldByName(QStringLiteral("ORIGEM")).AsString().startsWith(u'D') &&
           DiasEmissaoAvulso() > 0;
}

// The size of the window for the issue date; without the parameter it is 0, which
// habilitarDataEmissao reads as not allowed.
int TF_Titulo_Pagar::DiasEmissaoAvulso() const
{
    const QVariant v = BuscaValor(QStringLiteral("KORVU_FIS.PARAMETRO_CONTABIL"), QStringLiteral("VALOR_N"), QStringLiteral("NOME"), QString(),
                                  QStringLiteral("p$dias_emissao_titulo_avulso"));
    return v.isNull() ? 0 : v.toInt();
}

void TF_Titulo_Pagar::Q_TituloPagarBeforePost(TDataSet*)
{
    // Checks the title step by step and completes fields on the way. A refusal stops the post
    // where it stands, but fields assigned before it, such as the species key, keep their new
    // values in the record.
    TQuery* q = Q_TituloPagar;
    const auto f = [q](const char* nome) -> TField& { return q->FieldByName(QString::fromLatin1(nome)); };
    // Abort throws, so nothing after a refusal runs; the message has to be shown before it,
    // because Abort itself is silent.
    const auto recusa = [](const QString& texto, TMsgDlgType tipo) {
        MessageDlg(texto, tipo, mbOK);
        Abort();
    };
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    const QVariant chave = f("SEQUENCIAL_TITULO_PAGAR").Value();

    // The same default a new title gets, for one whose modality was cleared.
    if (f("MODALIDADE_PAGAMENTO").IsNull())
        f("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("00"));
    if (f("RAZAO_SOCIAL_FORNECEDOR").IsNull())
        recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), mtError);
    // The typed code decides: the key is looked up again at each post, so that a changed code
    // can't keep the key of the former species. The permission check further down uses this key.
    f("SEQUENCIAL_ESPECIE_TITULO").SetValue(BuscaValor(QStringLiteral("KORVU_FIN.ESPECIE_TITULO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                                       QStringLiteral("CODIGO_ESPECIE"), QString(), f("CODIGO_ESPECIE").AsString()));
    if (f("SEQUENCIAL_ESPECIE_TITULO").IsNull())
        throw Exception(QStringLiteral("'%1' não é uma espécie de título válida").arg(f("CODIGO_ESPECIE").AsString()));
    // The description comes from a database function and is cut to 40 characters.
    f("FAVORECIDO").SetAsString(TQuery::Valor(QStringLiteral("/*PRG #4043*/ SELECT KORVU_FIN.DESCRICAO_TITULO(:CHAVE) FROM DUAL"),
                                                   {{QStringLiteral("CHAVE"), chave}})
                                    .toString()
                                    .left(40));

    // An enrolment of the title's company, for a school title.
    if (f("ORIGEM").AsString() == u"C") {
        bool ok = false;
        // An empty or non-numeric document leaves ok false and is refused here, before it could be
        // used as an enrolment number.
        const qint64 matricula = f("DOCUMENTO").AsString().trimmed().toLongLong(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um número inteiro válido").arg(f("DOCUMENTO").AsString()));
        auto m = std::make_unique<TQuery>();
        m->SetSQLText(QStringLiteral(
            "/*PRG #4043*/ SELECT COUNT(*) QTDE FROM KORVU_ACAD.MATRICULA M JOIN KORVU_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE"
            "  JOIN KORVU_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO"
            " WHERE M.ID_MATRICULA = :MATRICULA AND M.ID_PESSOA_CONTRATANTE IS NOT NULL AND C.CODIGO_EMPRESA = :EMPRESA"));
        m->ParamByName(QStringLiteral("MATRICULA")).SetAsInteger(matricula);
        m->ParamByName(QStringLiteral("EMPRESA")).Value = f("CODIGO_EMPRESA").Value();
        m->Open();
        if (m->FieldByName(QStringLiteral("QTDE")).AsInteger() == 0)
            recusa(QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"), mtError);
    }

    // A due date too far ahead, when the title carries a cost allocation.
    if (d && d->Q_Custo_Titulo_Pagar->Active() && !d->Q_Custo_Titulo_Pagar->IsEmpty()) {
        // The limit itself is still allowed: with 30 days and an issue on 1 March, 31 March passes
        // (30 days) and 1 April is refused (31). A missing or zero limit, or an invalid date,
        // skips the check.
        const QVariant dias = BuscaValor(QStringLiteral("KORVU_FIN.PARAMETROS"), QStringLiteral("DIAS_VENCIMENTO_FUTURO_PAGAR"),
                                         QStringLiteral("CODIGO_EMPRESA"), QString(), f("CODIGO_EMPRESA_LOCAL").AsFloat());
        const QDate emissao = f("DATA_EMISSAO").AsDate();
        const QDate venc = f("DATA_VENCIMENTO").AsDate();
        if (dias.toInt() > 0 && emissao.isValid() && venc.isValid() && emissao.daysTo(venc) > dias.toInt())
            recusa(QStringLiteral("Data vencimento maior que %1 dias!").arg(dias.toInt()), mtInformation);
    }

    // The supplier and its entity must be active.
    const QVariant situacao = BuscaValor(QStringLiteral("KORVU_MAT.FORNECEDOR"), QStringLiteral("SITUACAO"), QStringLiteral("CODIGO_FORNECEDOR"),
                                         QString(), f("CODIGO_FORNECEDOR").AsFloat());
    // Just "I" refuses; an empty situation passes.
    if (situacao.toString() == u"I")
        recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), mtError);
    const QVariant entidade = BuscaValor(QStringLiteral("KORVU_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                                         QStringLiteral("CODIGO_FORNECEDOR"), QString(), f("CODIGO_FORNECEDOR").AsFloat());
    // A supplier not linked to an entity has nothing further to check.
    if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0)
        recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), mtError);

    // A contract title without an exchange contract needs its contract, of this supplier.
    if (f("ORIGEM").AsString() == u"T" && f("CONTRATO_CAMBIO").AsInteger() == 0 && f("ID_CONTRATO_CAMBIO").AsFloat() == 0) {
        if (f("ID_CONTRATO").AsFloat() == 0)
            recusa(QStringLiteral("É necessário informar o contrato !"), mtWarning);
        auto k = std::make_unique<TQuery>();
        // The contract must be of one of the three types listed; one with no supplier of its own
        // is accepted for whichever supplier the title has.
        k->SetSQLText(QStringLiteral(
            "/*PRG #4043*/ SELECT COUNT(*) QTDE FROM KORVU_FIN.CONTRATO C JOIN KORVU_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO"
            " WHERE C.ID_CONTRATO = :CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')"
            "   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR)"));
        k->ParamByName(QStringLiteral("CONTRATO")).Value = f("ID_CONTRATO").Value();
        k->ParamByName(QStringLiteral("FORNECEDOR")).Value = f("CODIGO_FORNECEDOR").Value();
        k->Open();
        if (k->FieldByName(QStringLiteral("QTDE")).AsInteger() == 0)
            recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), mtWarning);
    }

    // The abatement is the sum of the title's abatement occurrences.
    Q_Ocorrencias->Close();
    Q_Ocorrencias->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value = chave;
    Q_Ocorrencias->Open();
    const Currency abatimento = Q_Ocorrencias->FieldByName(QStringLiteral("ABATIMENTO")).AsCurrency();
    // The null test is needed beside the comparison: a null reads as zero, so with a sum of 0 the
    // two would look equal and the field would stay null.
    if (f("ABATIMENTO").AsCurrency() != abatimento || f("ABATIMENTO").IsNull())
        f("ABATIMENTO").SetAsCurrency(abatimento);

    // Company and local of collection the user may work with.
    for (const auto& [coluna, texto] : {std::pair{"CODIGO_EMPRESA", QStringLiteral("Empresa não permitida para este usuário! ")},
                                        std::pair{"CODIGO_EMPRESA_LOCAL", QStringLiteral("Local de Cobrança não permitido para este usuário! ")}}) {
        // The query is closed before the parameter changes, so that it runs again for the second
        // column. A null company matches no row and is refused as well.
        Q_ValidaEmpresa->Close();
        Q_ValidaEmpresa->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = f(coluna).Value();
        Q_ValidaEmpresa->Open();
        if (Q_ValidaEmpresa->FieldByName(QStringLiteral("QTDE")).AsInteger() == 0)
            recusa(texto, mtError);
    }

    if (DescontoSemDataLimite(f("DESCONTO").AsCurrency(), f("DATA_DESCONTO").AsDate())) {
        MessageDlg(QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!"),
                   mtError, mbOK);
        // The focus goes to the date box when it can take it, so that the user lands on what is
        // lacking; the post is aborted either way.
        if (d && d->DBDateEdit4->isEnabled() && d->DBDateEdit4->isVisible())
            d->DBDateEdit4->setFocus();
        Abort();
    }

    auto permitida = std::make_unique<TQuery>();
    // Compares with the database session's user, the same filter that offers the species to a new
    // title.
    permitida->SetSQLText(QStringLiteral(
        "/*PRG #4043*/ SELECT COUNT(*) QTDE FROM KORVU_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = :ESPECIE"
        "   AND USUARIO = UPPER(TRIM(USER))"));
    permitida->ParamByName(QStringLiteral("ESPECIE")).Value = f("SEQUENCIAL_ESPECIE_TITULO").Value();
    permitida->Open();
    if (permitida->FieldByName(QStringLiteral("QTDE")).AsInteger() == 0) {
        MessageDlg(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"), mtError, mbOK);
        if (d && d->DBEdit15->isEnabled() && d->DBEdit15->isVisible())
            d->DBEdit15->setFocus();
        Abort();
    }

    // Whatever is not "%", an empty text included, counts as a discount by value, "V".
    const QString tipoDesconto = f("DESC_TIPO_DESCONTO").AsString() == u"%" ? QStringLiteral("P") : QStringLiteral("V");
    if (f("TIPO_DESCONTO").AsString() != tipoDesconto)
        f("TIPO_DESCONTO").SetAsString(tipoDesconto);

    // The issue date of a title typed by hand, inside the window (the server's day).
    if (habilitarDataEmissao(q)) {
        // The window is worked out from the server's day, the configured days and the date typed;
        // the rule also supplies the text of the refusal.
        const TJanelaEmissaoPagar janela = JanelaDataEmissao(DataServidor().date(), DiasEmissaoAvulso(), f("DATA_EMISSAO").AsDate());
        if (!janela.Permitida) {
            MessageBox(MensagemJanelaEmissao(janela), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            Abort();
        }
        // Once the date is accepted the dialog locks it.
        if (d)
            d->TravaDataEmissao();
    }

    // The payee's account: the supplier's account that pays to the payee.
    if (f("CODIGO_FAVORECIDO").AsFloat() <= 0) {
        // A title without a payee may not keep the account of an earlier one; a null payee reads
        // as 0 and falls here too.
        if (!f("ID_CONTA_CORRENTE_ENTIDADE").IsNull())
            f("ID_CONTA_CORRENTE_ENTIDADE").Clear();
    } else {
        auto conta = std::make_unique<TQuery>();
        // MIN settles on the lowest key when several accounts pay to this payee, and still returns
        // one row, with a null, when there is none.
        conta->SetSQLText(QStringLiteral(
            "/*PRG #4043*/ SELECT MIN(CCE.ID_CONTA_CORRENTE_ENTIDADE) ID FROM KORVU_FIN.CONTA_CORRENTE_ENTIDADE CCE"
            "  JOIN KORVU_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE"
            "  JOIN KORVU_MAT.FORNECEDOR FV ON FV.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO"
            " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND FV.CODIGO_FORNECEDOR = :FAVORECIDO"));
        conta->ParamByName(QStringLiteral("FORNECEDOR")).Value = f("CODIGO_FORNECEDOR").Value();
        conta->ParamByName(QStringLiteral("FAVORECIDO")).Value = f("CODIGO_FAVORECIDO").Value();
        conta->Open();
        const QVariant id = conta->FieldByName(QStringLiteral("ID")).Value();
        // Compared as text, where a null and an empty field are alike, so the account is assigned
        // only when it really changes. A null result clears the earlier account.
        if (TField::VariantToString(id, ftInteger) != f("ID_CONTA_CORRENTE_ENTIDADE").AsString())
            f("ID_CONTA_CORRENTE_ENTIDADE").SetValue(id);
        if (q->State() == dsEdit) {
            // The stored row, not the record on screen, tells the former payee and the approval,
            // since both may have changed after the list was read. A title being inserted has no
            // such row, hence the test of the state.
            auto gravado = std::make_unique<TQuery>();
            gravado->SetSQLText(QStringLiteral(
                "/*PRG #4043*/ SELECT T.CODIGO_FAVORECIDO, T.SITUACAO_APROVACAO, NVL(E.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO"
                "  FROM KORVU_FIN.TITULO_PAGAR T LEFT JOIN KORVU_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
                " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
            gravado->ParamByName(QStringLiteral("CHAVE")).Value = chave;
            gravado->Open();
            if (!gravado->IsEmpty()) {
                // Gathers the facts for RecusaTrocaFavorecido, which alone decides: the payee
                // before and after, whether payments need approval, the stored approval state and
                // whether the species needs one.
                TTrocaFavorecidoPagar t;
                t.FavorecidoNovo = f("CODIGO_FAVORECIDO").Value();
                t.FavorecidoGravado = gravado->FieldByName(QStringLiteral("CODIGO_FAVORECIDO")).Value();
                t.AprovacaoPagamento = LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1;
                t.SituacaoGravada = gravado->FieldByName(QStringLiteral("SITUACAO_APROVACAO")).AsString();
                t.EspecieNecessitaAprovacao = gravado->FieldByName(QStringLiteral("NECESSITA_APROVACAO")).AsInteger() == 1;
                if (RecusaTrocaFavorecido(t))
                    recusa(QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo"
                                          " de aprovação!"),
                           mtError);
            }
        }
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(TDataSet*)
{
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    if (!d)
        return;
    // The cost rows follow the title's values, so they are generated after the record has been
    // posted.
    d->Distribuicao->GeraCustoTituloPagar();
    // With data replication in use, the company may no longer be changed once the title has one.
    if (LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1 &&
        !Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_EMPRESA")).IsNull())
        d->TravaEmpresa();
    AjustaOrigensDetalhe();
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(TDataSet*)
{
    // Two questions are put before the deletion: whether origin and approvals allow it, then
    // whether the title's life cycle does. Either refusal aborts while the row is still in the
    // list.
    TExclusaoPagar e;
    e.OrigemLista = v_origem;
    e.OrigemTitulo = Q_TituloPagar->FieldByName(QStringLiteral("ORIGEM")).AsString();
    e.AprovacaoPagamento = LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1;
    // The approvals are counted just where payments need them; otherwise the counts stay as the
    // structure starts them.
    if (e.AprovacaoPagamento) {
        auto q = std::make_unique<TQuery>();
        // One row comes back even for a title with no approvals: each type is counted by adding 1
        // for its rows and 0 for the others.
        q->SetSQLText(QStringLiteral(
            "/*PRG #4043*/ SELECT SUM(CASE WHEN TIPO = 'A' THEN 1 ELSE 0 END) A, SUM(CASE WHEN TIPO = 'V' THEN 1 ELSE 0 END) V,"
            "       SUM(CASE WHEN TIPO = 'R' THEN 1 ELSE 0 END) R FROM KORVU_FIN.TITULO_PAGAR_APROVACAO WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
        q->ParamByName(QStringLiteral("CHAVE")).Value = Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
        q->Open();
        e.Aprovacoes = q->FieldByName(QStringLiteral("A")).AsInteger();
        e.Vistos = q->FieldByName(QStringLiteral("V")).AsInteger();
        e.Reprovacoes = q->FieldByName(QStringLiteral("R")).AsInteger();
    }
    const QString recusa = RecusaExclusaoPagar(e);
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtInformation, mbOK);
        Abort();
    }
    // Told before the row leaves the list; the delete itself asks again with the title locked and
    // takes what belongs to the title alone with it (CicloTituloPagar::ConfereGravacao).
    const QString paga = CicloTituloPagar::Recusa(
        CicloTituloPagar::Le(Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsLargeInt()), CicloTituloPagar::TOperacao::Exclui);
    if (!paga.isEmpty()) {
        MessageDlg(paga, mtWarning, mbOK);
        Abort();
    }
}

// --- Buttons ---

void TF_Titulo_Pagar::B_NovoClick()
{
    // Must be set before the dialog opens, because showing an approved title leaves it false in
    // the same dialog.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    // Splitting into instalments is offered here for a new title; the change button disables it.
    F_Titulo_Pagar_Detalhe->b_parcela->setEnabled(true);
    F_Titulo_Pagar_Detalhe->NovoRegistro(MainTable);
}

// Decides between editing and showing. A title without approval or visa is edited; one that has
// either is edited only if its own company's parameter permits it.
void TF_Titulo_Pagar::B_AlteraClick()
{
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty())
        return;
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    const bool livre = Q_TituloPagar->FieldByName(QStringLiteral("EXISTE_APROVACAO")).AsInteger() <= 0 &&
                       Q_TituloPagar->FieldByName(QStringLiteral("EXISTE_VISTO")).AsInteger() <= 0;
    bool altera = livre;
    if (!livre) {
        // Opened again for the title's company, since the constructor opened it for the user's
        // current one.
        Q_BloqueiaAlteracaoTitulo->Close();
        Q_BloqueiaAlteracaoTitulo->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value =
            Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
        Q_BloqueiaAlteracaoTitulo->Open();
        // A company without a parameter row counts as not permitting the change.
        altera = !Q_BloqueiaAlteracaoTitulo->IsEmpty() && Q_BloqueiaAlteracaoTitulo->FieldByName(QStringLiteral("ALTERA_TITULO_PAGAR")).AsInteger() != 0;
    }
    if (altera) {
        d->AtivaOuDesativa = true;
        d->b_parcela->setEnabled(false);
        d->AlteraRegistro(MainTable);
    } else {
        // Approved or visaed and the company does not let it change: shown, never put in edit.
        d->AtivaOuDesativa = false;
        // AlteraRegistro is not called on this path, so the table is assigned and the bound
        // controls are refreshed by hand before the dialog is shown.
        d->MainTable = MainTable;
        AtualizaControlesDados(d);
        d->ShowModalForm();
    }
    // Reopens the dialog's totals for the record that is current now, whichever path was taken.
    d->Q_Total->Close();
    d->Q_Total->ParamByName(QStringLiteral("Chave")).Value = Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value();
    d->Q_Total->Open();
}

void TF_Titulo_Pagar::B_ExcluiClick()
{
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty())
        return;
    // As for a new title: clears what the display of an approved title may have left. The checks
    // themselves are in the before-delete handler.
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->ExcluiRegistro(MainTable);
}

// Prepares the receipt in stages: the selected keys go into an IN list, the company's data is
// opened, a layout by date asks for the day, and then the layout's own query is opened and
// previewed. Each early return leaves without printing.
void TF_Titulo_Pagar::B_ReciboClick()
{
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty())
        return;
    const QList<double> chaves = ChavesSelecionadas();
    const double atual = Q_TituloPagar->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
    // The current title must be among those selected, because the company, the proposed date and
    // the message about a missing payment are taken from it.
    if (chaves.isEmpty() || !chaves.contains(atual)) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), mtInformation, mbOK);
        DBGrid1->setFocus();
        return;
    }
    // List 0 is emptied first; otherwise the titles of an earlier receipt would be printed again
    // with these.
    LimpaClausulaIn(0);
    for (double chave : chaves)
        InsereClausulaIn(0, chave);
    TF_Titulo_Pagar_DataPagamento* r = F_Titulo_Pagar_DataPagamento;
    // One company heads the whole receipt, that of the current title, even when several titles are
    // selected.
    const QVariant empresa = Q_TituloPagar->FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    for (TQuery* q : {r->Q_Empresa_Report, r->Q_Firma}) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).Value = empresa;
        q->Open();
    }
    const QString leiaute = LeConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString().trimmed();
    if (TF_Titulo_Pagar_DataPagamento::LeiautePorData(leiaute)) {
        // The latest payment of the current title proposes the date.
        const QVariant ultima = TQuery::Valor(QStringLiteral(
            "/*PRG #4043*/ SELECT MAX(D) FROM (SELECT TRUNC(NVL(P.DATA, M.DATA)) D FROM KORVU_FIN.PAGAMENTO_TITULO P"
            "   LEFT JOIN KORVU_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO"
            "   JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')"
            "  WHERE P.SEQUENCIAL_TITULO_PAGAR = :CHAVE"
            " UNION ALL SELECT TRUNC(F.DATA) FROM KORVU_FIN.PAGAMENTO_FATURA F"
            "   JOIN KORVU_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')"
            "  WHERE F.SEQUENCIAL_TITULO_PAGAR = :CHAVE) X"),
            {{QStringLiteral("CHAVE"), atual}});
        // MAX over no payments is null: there is no date to propose, so nothing is asked or
        // printed.
        if (ultima.isNull()) {
            MessageDlg(QStringLiteral("Não existe Pagamento nesta data!"), mtWarning, mbOK);
            return;
        }
        r->data_pagamento->setText(TField::VariantToDateTime(ultima).date().toString(QStringLiteral("dd/MM/yyyy")));
        if (r->ShowModalForm() != mrOk)
            return;
    }
    TQuickRep* relatorio = r->Relatorio(leiaute);
    // This layout reads a query of its own, so the others' payment check does not apply to it.
    if (relatorio == r->ppReport4) {
        r->Q_Recibo_layoutA->Close();
        r->Q_Recibo_layoutA->Open();
    } else {
        r->Q_Recibo->Close();
        r->Q_Recibo->Open();
        r->Q_Recibo->First();
        // Depends on the receipt query being open and on its first row; the check below concerns
        // that row's payment.
        r->AbrePagamento();
        if (r->Q_Pagamento->FieldByName(QStringLiteral("VALOR_PAGO")).AsFloat() <= 0) {
            MessageDlg(QStringLiteral("Não existe pagamento para o título ") + Q_TituloPagar->FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() +
                           QStringLiteral("!"),
                       mtWarning, mbOK);
            return;
        }
    }
    TF_Preview preview;
    preview.Execute(relatorio);
}

// --- The printed listing ---

namespace {

// Prints the rows the list holds, read from the same query, so the search on screen decides the
// contents. Everything is laid out in the constructor; the totals are worked out there too and
// written as fixed captions.
class TListagemTituloPagar : public TF_Relatorio_Default {
public:
    // Keeps a reference to the list and to its query, so the report must not outlive the form.
    TListagemTituloPagar(TF_Titulo_Pagar& lista) : fonte_(lista.Q_TituloPagar)
    {
        ReportTitle = QStringLiteral("Listagem de Títulos a Pagar");
        Page.LeftMargin = Page.TopMargin = Page.RightMargin = Page.BottomMargin = 6.35;
        // Taken after the margins are set, because the printable width depends on them.
        QRShape1->Width = QRShape2->Width = Page.PrintableWidth();
        PrintIfEmpty = true;
        DataSet = &fonte_;
        QRLabel1->Caption = QStringLiteral("Listagem de Títulos a Pagar");
        // Evaluated when the report asks for the name, so it reads the company shown in the combo
        // at that time.
        NomeEmpresaRelatorio = [&lista] { return QStringLiteral("Empresa: ") + lista.Combo_Empresa->currentText(); };
        QRLabel4->Caption = QStringLiteral("Korvu - Financeiro");
        auto* usuario = QRBand4->Add<TQRLabel>(QStringLiteral("ppLabelUsuario"));
        usuario->Caption = QStringLiteral("Usuário: ") + UsuarioBanco();
        usuario->Left = PxToMm(470);
        usuario->Top = PxToMm(7);
        usuario->AutoSize = true;
        usuario->Font.Size = 8;

        // The state boxes as they were when the list was searched.
        TQRBand* titulo = AddBand(rbTitle, 6, QStringLiteral("ppTitleBand1"));
        const struct { QCheckBox* caixa; const char* nome; } caixas[] = {{lista.CheckBox1, "myCheckBox1"}, {lista.CheckBox2, "myCheckBox2"},
                                                                         {lista.CheckBox3, "myCheckBox3"}, {lista.CheckBox4, "myCheckBox4"}};
        double x = 0;
        for (const auto& c : caixas) {
            auto* l = titulo->Add<TQRLabel>(QString::fromLatin1(c.nome));
            // Mark and text are read from the box while the report is being built.
            l->Caption = (c.caixa->isChecked() ? QStringLiteral("[X] ") : QStringLiteral("[  ] ")) + c.caixa->text();
            l->Left = x;
            l->Top = 1;
            l->AutoSize = true;
            l->Font.Size = 8;
            // Fixed steps place the four boxes at 0, 28, 56 and 84, whatever the length of their
            // texts.
            x += 28;
        }

        // The widths add up to 197, and a portrait A4 page with these margins has 210 - 2 x 6.35 =
        // 197.3 mm; widening one column there means narrowing another.
        const struct { const char* titulo; const char* campo; double largura; bool valor; } colunas[] = {
            {"Emp.", "CODIGO_EMPRESA", 8, false},  {"Chave", "SEQUENCIAL_TITULO_PAGAR", 11, false}, {"Esp.", "CODIGO_ESPECIE", 9, false},
            {"Número", "NUMERO_TITULO", 20, false}, {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 46, false},
            {"Emissão", "DATA_EMISSAO", 16, false}, {"Vencimento", "DATA_VENCIMENTO", 17, false}, {"Vr. Original", "VALOR", 17, true},
            {"Vr. Aberto", "VALOR_ABERTO", 17, true}, {"Vr. Atualizado", "VALOR_ATUALIZADO", 20, true}, {"Vr.Pago", "VALOR_PAGO", 16, true}};
        TQRBand* cabecalho = AddBand(rbColumnHeader, 5, QStringLiteral("ppHeaderBand1"));
        cabecalho->Frame.DrawBottom = true;
        TQRBand* detalhe = AddBand(rbDetail, 4.2, QStringLiteral("ppDetailBand1"));
        TQRBand* sumario = AddBand(rbSummary, 6, QStringLiteral("ppSummaryBand1"));
        sumario->Frame.DrawTop = true;
        x = 0;
        for (const auto& c : colunas) {
            // The 0.8 taken off is the gap to the next column: "Número" prints 19.2 wide, and
            // "Favorecido" starts 20 further on.
            ColunaRelatorioPagar(cabecalho, detalhe, x, c.largura - 0.8, c.titulo, c.campo,
                                 c.valor ? QStringLiteral("#,##0.00") : QString());
            if (c.valor) {
                // Placed at its column's position and width, aligned right, so that the sum stands
                // under the figures. The caption is filled at the end, when the sums are known.
                auto* total = sumario->Add<TQRLabel>(QStringLiteral("ppTotal_") + QString::fromLatin1(c.campo));
                total->Left = x;
                total->Top = 1;
                total->Width = c.largura - 0.8;
                total->Font.Size = 7;
                total->Font.Bold = true;
                total->Alignment = taRightJustify;
                total->WordWrap = false;
                totais_.append({QString::fromLatin1(c.campo), total});
            }
            x += c.largura;
        }
        auto* rotuloTotal = sumario->Add<TQRLabel>(QStringLiteral("ppLabelTotal"));
        rotuloTotal->Caption = QStringLiteral("Total");
        // The columns before the first amount take 127, so the word at 90 ends before the sums
        // begin.
        rotuloTotal->Left = 90;
        rotuloTotal->Top = 1;
        rotuloTotal->AutoSize = true;
        rotuloTotal->Font.Size = 7;
        rotuloTotal->Font.Bold = true;

        // The sums of the four value columns, as money.
        TQuery* q = lista.Q_TituloPagar;
        // One sum per entry of totais_, at the same index.
        QList<Currency> somas(totais_.size());
        const int atual = q->RecNo();
        // The loop moves the shared query through all its rows; with the controls disabled the
        // grid does not follow it.
        q->DisableControls();
        for (q->First(); !q->Eof(); q->Next())
            for (int i = 0; i < totais_.size(); ++i)
                somas[i] += q->FieldByName(totais_[i].first).AsCurrency();
        // Puts the user back on the title that was current; an empty list gives no record to
        // return to.
        if (atual > 0)
            q->SetRecNo(atual);
        q->EnableControls();
        for (int i = 0; i < totais_.size(); ++i)
            totais_[i].second->Caption = somas[i].ToBR(2);
    }

private:
    // The report's DataSet points to this member, so the object must stay where it was built and
    // not be copied.
    TDataSetSource fonte_;
    // Field name and label of each totalled column, in printing order; the constructor's loop adds
    // the pair when it lays out the column.
    QList<QPair<QString, TQRLabel*>> totais_;
};

}  // namespace

void TF_Titulo_Pagar::B_PrintClick()
{
    // Built before the controls are disabled, because its constructor disables and enables them on
    // its own.
    TListagemTituloPagar ppRelatorio(*this);
    Q_TituloPagar->DisableControls();
    // Printing walks the same query the grid shows. The controls are enabled again on both ways
    // out, or a failed preview would leave the grid frozen; the exception then goes on to the
    // caller.
    try {
        TF_Preview preview;
        preview.Execute(&ppRelatorio);
    } catch (...) {
        Q_TituloPagar->EnableControls();
        throw;
    }
    Q_TituloPagar->EnableControls();
}
