// The history tabs of the payable detail beyond their queries: the drawing of the payment
// history and the conversion, the open value under the history, the advance balance, and the
// incoming invoice's due dates and files.
#include "payables/register/U_Titulo_Pagar_Detalhe.h"

#include "framework/DBGrid.h"
#include "payables/register/HistoricoPagar.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/register/U_Titulo_Pagar_Detalhe_Interno.h"
#include "payables/register/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/core/SysUtils.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

#include <QAction>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QStringList>
#include <QToolButton>

#include <functional>

namespace {

// Draws a grid's rows by a rule of the row (the row's index in the grid's dataset) and of the
// cell being selected in the focused grid.
class TEstiloGradePagar : public QStyledItemDelegate {
public:
    using TRegra = std::function<TEstiloLinhaPagar(int linha, bool selecionadaComFoco)>;
    // The grid is both the delegate's parent and the widget it reads. Qt's setItemDelegate takes
    // no ownership, so the parent is what deletes the delegate, and grade_ stays valid as long as
    // the delegate lives. The rule must hold a callable, as it is called without a test.
    TEstiloGradePagar(TDBGrid* grade, TRegra regra) : QStyledItemDelegate(grade), grade_(grade), regra_(std::move(regra)) {}

protected:
    // The base call fills the option from the model first, then the rule's colour and weight
    // overwrite it. In the opposite order the model's values could replace them.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        TDataSet* ds = grade_->DataSet();
        // Rows outside the open dataset keep the default look, so the rule can read its row
        // without checking the index itself.
        if (!ds || !ds->Active() || indice.row() >= ds->RecordCount())
            return;
        const bool selecionada = (opcao->state & QStyle::State_Selected) && grade_->hasFocus();
        // A row selected while the focus is elsewhere stays readable in its colour.
        if ((opcao->state & QStyle::State_Selected) && !selecionada)
            opcao->palette.setColor(QPalette::Highlight, QColor(214, 228, 246));
        const TEstiloLinhaPagar e = regra_(indice.row(), selecionada);
        // Qt draws a selected cell's text with HighlightedText and the others with Text, so both
        // take the rule's colour.
        opcao->palette.setColor(QPalette::Text, e.Cor);
        opcao->palette.setColor(QPalette::HighlightedText, e.Cor);
        opcao->font.setBold(e.Negrito);
    }

private:
    TDBGrid* grade_;
    TRegra regra_;
};

// An empty dataset gives an empty text, not a zero, which also wipes what a label showed for the
// row before.
QString valorBR(TDataSet* ds, const char* campo) { return ds->IsEmpty() ? QString() : ds->FieldByName(QString::fromLatin1(campo)).AsCurrency().ToBR(2); }

}  // namespace

// Sets up the fields, handlers and drawing of these tabs without opening a query; the handlers do
// the rest at each opening. It is meant to run once: a second run would wrap the history's handler
// again and connect each button twice.
void TF_Titulo_Pagar_Detalhe::CriaHistorico()
{
    // Reversed movements in red.
    DBGrid1->setItemDelegate(new TEstiloGradePagar(DBGrid1, [this](int linha, bool selecionada) {
        // The column is looked up at each drawing, so the rule does not depend on the place
        // ESTORNO has in the statement. The value is read by row index, as the row being drawn
        // need not be the current one.
        const int estorno = Q_Baixa->FieldByName(QStringLiteral("ESTORNO")).Index();
        return EstiloHistoricoPagar(TField::VariantToDouble(Q_Baixa->RowValue(linha, estorno)) == 1, selecionada);
    }));
    // The title itself in navy and bold among the conversion's titles.
    for (auto [grade, consulta] : {std::pair{DBGrid8, Q_ConversaoOrigem}, std::pair{DBGrid9, Q_ConversaoDestino}}) {
        // A plain pointer is taken because a C++17 lambda cannot capture a structured binding.
        TQuery* q = consulta;
        q->DefineField(QStringLiteral("Valor"), ftCurrency).DisplayFormat = QStringLiteral(",0.00;-,0.00");
        for (const char* c : {"Emissão", "Vencimento", "Data"})
            q->DefineField(QString::fromUtf8(c), ftDate);
        grade->setItemDelegate(new TEstiloGradePagar(grade, [this, q](int linha, bool selecionada) {
            const QVariant chave = q->RowValue(linha, q->FieldByName(QStringLiteral("Chave")).Index());
            // With no title table, or a closed one, the value stays null and no row is marked as
            // the current title.
            const QVariant titulo = MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).Value() : QVariant();
            // Null is ruled out before the keys are compared as numbers, so a missing title cannot
            // match a row by its converted value.
            const bool atual = !titulo.isNull() && TField::VariantToDouble(chave) == TField::VariantToDouble(titulo);
            return EstiloConversaoPagar(atual, selecionada);
        }));
    }

    // The open value under the history follows the history (or, without one, the title).
    const TDataSet::TDataSetNotify baixaAberta = Q_Baixa->AfterOpen;
    // The handler set before is kept by value and runs first; assigning without it would lose what
    // it does at each opening.
    Q_Baixa->AfterOpen = [this, baixaAberta](TDataSet* ds) {
        if (baixaAberta)
            baixaAberta(ds);
        // This has to wait for the opening, since it decides by whether the history has rows and
        // reads VALOR_ABERTO from it.
        MostraValorAberto();
    };

    // The advance balance.
    for (const char* c : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
        Q_Total->DefineField(QString::fromLatin1(c), ftCurrency).DisplayFormat = QStringLiteral("##,###,##0.00");
    // A title that is no advance brings no row, and the four labels then turn blank.
    Q_Total->AfterOpen = [this](TDataSet* ds) {
        lbValorAdiantamento->setText(valorBR(ds, "VALOR_ADIANTAMENTO"));
        lbCompensado->setText(valorBR(ds, "T_COMPENSADO"));
        lbRessarcido->setText(valorBR(ds, "T_RESARCIDO"));
        lbSaldo->setText(valorBR(ds, "SALDO"));
    };

    // The incoming invoices: their due dates and their files.
    const struct { const char* campo; const char* titulo; bool valor; } colunasNota[] = {
        {"SEQUENCIAL_NOTA_ENTRADA", "Chave", false}, {"NOTA_ENTRADA", "Nota", false}, {"ESPECIE", "Espécie", false},
        {"SERIE", "Série", false}, {"DATA_ENTRADA", "Entrada", false}, {"DATA_EMISSAO", "Emissão", false},
        {"VALOR_TOTAL", "Valor Total", true}, {"VALOR_PAGO", "Valor Pago", true}, {"ADIANTAMENTO", "Adiantamento", true}};
    QStringList nota;
    for (const auto& c : colunasNota) {
        const QString campo = QString::fromLatin1(c.campo);
        // The flag wins over the name, and the name over the default: VALOR_TOTAL is currency by
        // its flag, DATA_ENTRADA a date by its prefix, and NOTA_ENTRADA is left as ftUnknown.
        TField& f = Q_NotaEntrada->DefineField(campo, c.valor ? ftCurrency : campo.startsWith(u"DATA") ? ftDate : ftUnknown);
        f.DisplayLabel = QString::fromUtf8(c.titulo);
        if (c.valor)
            f.DisplayFormat = QStringLiteral(",0.00");
        nota << campo;
    }
    // The grid's columns follow the order of the array above, so a column is moved or added there.
    DBGrid5->Model()->SetColumns(nota);
    const struct { const char* campo; const char* titulo; } colunasBaixa[] = {
        {"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"NUMERO_TITULO", "Número"}, {"RAZAO_SOCIAL", "Fornecedor"}, {"DATA_BAIXA", "Data Baixa"},
        {"VALOR_PAGO", "Valor Pago"}};
    QStringList tipoBaixa;
    for (const auto& c : colunasBaixa) {
        const QString campo = QString::fromLatin1(c.campo);
        // Here the type hangs on the exact field name, so another amount or date added to the
        // array needs its own test in this line.
        TField& f = Q_TipoBaixa->DefineField(campo, campo == u"VALOR_PAGO" ? ftCurrency : campo == u"DATA_BAIXA" ? ftDate : ftUnknown);
        f.DisplayLabel = QString::fromUtf8(c.titulo);
        if (campo == u"VALOR_PAGO")
            f.DisplayFormat = QStringLiteral(",0.00");
        tipoBaixa << campo;
    }
    DBGrid6->Model()->SetColumns(tipoBaixa);
    // Shared by the opening and the scroll of the invoices, so the files button follows the list
    // whenever either happens.
    const auto botoesNota = [this](TDataSet* ds) { btnAnexosNota->setEnabled(ds->Active() && !ds->IsEmpty()); };
    Q_NotaEntrada->AfterOpen = [this, botoesNota](TDataSet* ds) {
        botoesNota(ds);
        DBGrid5->AjustaColunas(240);
    };
    Q_TipoBaixa->AfterOpen = [this](TDataSet*) { DBGrid6->AjustaColunas(240); };
    Q_NotaEntrada->AfterScroll = botoesNota;
    // No invoice has been read yet, so the button waits for the first opening that brings a row.
    btnAnexosNota->setEnabled(false);
    connect(SpeedButton6, &QToolButton::clicked, this, Guarded([this] { SpeedButton6Click(); }));
    Vencimentos1 = new QAction(QStringLiteral("&Vencimentos"), DBGrid5);
    Vencimentos1->setObjectName(QStringLiteral("Vencimentos1"));
    DBGrid5->addAction(Vencimentos1);
    // With this policy Qt builds the context menu from the grid's own actions; the action added
    // above would otherwise not show on a right click.
    DBGrid5->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(Vencimentos1, &QAction::triggered, this, Guarded([this] { SpeedButton6Click(); }));
    connect(btnAnexosNota, &QToolButton::clicked, this, Guarded([this] { btnAnexosNotaClick(); }));
}

// Takes the amount from the first source that has one: the history's current row, else the title's
// VALOR_ATUALIZADO, else zero. The symbol is chosen by the same case, so the two must change
// together.
void TF_Titulo_Pagar_Detalhe::MostraValorAberto()
{
    if (!MainTable || !MainTable->Active()) {
        lbValorAberto->clear();
        return;
    }
    // A column the title's statement lacks reads as an empty text, which the symbol's choice below
    // can take.
    const auto texto = [this](const char* campo) {
        const TField* f = MainTable->FindField(QLatin1String(campo));
        return f ? f->AsString().trimmed() : QString();
    };
    const TField* atualizado = MainTable->FindField(QStringLiteral("VALOR_ATUALIZADO"));
    const QString nacional = atualizado ? atualizado->NationalSymbol.trimmed() : QString();
    // The amounts of a title in another currency carry a symbol: its own, or the national one for
    // an amount in reais. The history's open value is always in reais (what is left at today's
    // rate); the title's updated value is in the currency it holds (CIFRA_ATUALIZADO).
    const bool historico = Q_Baixa->Active() && !Q_Baixa->IsEmpty();
    // The national symbol must be filled before it is compared, or two empty texts would count as
    // reais. With no history and a national symbol "R$", a CIFRA_ATUALIZADO of "R$" gives true and
    // "US$" gives false.
    const bool emReais = historico || (!nacional.isEmpty() && texto("CIFRA_ATUALIZADO") == nacional);
    const Currency valor = historico ? Q_Baixa->FieldByName(QStringLiteral("VALOR_ABERTO")).AsCurrency()
                         : atualizado ? atualizado->AsCurrency()
                                      : Currency();
    lbValorAberto->setText(FormatMoney(QStringLiteral(",0.00"), valor.ToDouble(), MoneySymbol(texto("CIFRA"), nacional, emReais)));
}

// Serves both the button and the grid's menu entry. Neither is disabled when the list is empty, so
// the checks stand here, and an invoice key below 1 opens nothing.
void TF_Titulo_Pagar_Detalhe::SpeedButton6Click()
{
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty() ||
        Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsInteger() < 1)
        return;
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada vencimentos(this);
    // The dialog gets its invoice through this member, so it is set before the dialog is shown.
    vencimentos.pb_Sequencial_Nota_Entrada = Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsInteger();
    vencimentos.ShowModalForm();
}

// Abre decides whether there is something to show: the viewer appears only when it returns true,
// else the user gets the warning.
void TF_Titulo_Pagar_Detalhe::btnAnexosNotaClick()
{
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty())
        return;
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada visor(this);
    if (visor.Abre(Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).Value()))
        visor.ShowModalForm();
    else
        MessageDlg(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), mtWarning, mbOK);
}
