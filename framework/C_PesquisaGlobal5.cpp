/*
 * Specialises TPesquisaColunas for a search that keeps ROWID out of sight and answers by itself
 * when a single row is found. Open only forwards to Executa; the rest is done by overrides that
 * adjust the grid, the column list, the search outcome and the focus.
 */
#include "framework/C_PesquisaGlobal5.h"

#include "framework/DBGrid.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TQuery.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {
bool isRowId(const QString& name) { return name.compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0; }
}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TPesquisaColunas(parent, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"))
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza = B_Busca;
    // Matches the still empty word box: textChanged fires only on a change, so the start state has
    // to be set by hand.
    B_Localiza->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
}

QStringList TF_PesquisaGlobal5::Operadores() const
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    return Executa(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

// Sets the hidden state of every column, not just ROWID, so a column hidden for an earlier query
// shows again.
void TF_PesquisaGlobal5::AposAbrir()
{
    const QStringList columns = DBGrid1->Model() ? DBGrid1->Model()->Columns() : QStringList();
    for (int i = 0; i < columns.size(); ++i)
        DBGrid1->setColumnHidden(i, isRowId(columns[i]));
}

// Counts down because removing an item shifts those after it.
void TF_PesquisaGlobal5::PreparaColunas()
{
    // DefaultField counted the ROWID column; the chosen column stays chosen.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (isRowId(ComboBox1->itemText(i)))
            ComboBox1->removeItem(i);
}

// With no row found nothing happens, and the user can try another word.
void TF_PesquisaGlobal5::AposPesquisa()
{
    if (Query->RecordCount() == 1)
        B_OKClick();
    else if (Query->RecordCount() > 1)
        Query->First();
}

void TF_PesquisaGlobal5::FocoInicial(pgStyle Style)
{
    if (Style == pgWordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}
