/*
 * Builds the controls that a payable's dependent dialogs and tabs have in common, and holds small
 * helpers for colour, focus, edit state, single-row queries and codes. The builders give each
 * control its object name and a Qt parent, which owns and deletes it. The helpers keep no state
 * between calls.
 */
#include "payables/register/ControlesDependentesPagar.h"

#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "platform/data/TDataSetModel.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace dependentes_pagar {

// A largura of 0 sets no limit on the width.
TDBEdit* Edit(QWidget* pai, const char* nome, int largura)
{
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

QToolButton* Busca(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisa (F3)"));
    return b;
}

QToolButton* Botao(QWidget* pai, const char* nome, const QString& legenda, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(legenda);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(86);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

QLabel* Texto(QWidget* pai, const char* nome, int largura)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        l->setMinimumWidth(largura);
    l->setStyleSheet(QStringLiteral("color: #00306e;"));
    return l;
}

// The buddy makes a shortcut marked with & in the caption move the focus to the field.
void LinhaBusca(QGridLayout* grade, int linha, QLabel* rotulo, QWidget* campo, QToolButton* busca, QLabel* texto)
{
    rotulo->setBuddy(campo);
    grade->addWidget(rotulo, linha, 0);
    grade->addWidget(campo, linha, 1);
    grade->addWidget(busca, linha, 2);
    grade->addWidget(texto, linha, 3);
}

TDBGrid* Grade(QWidget* pai, const char* nome, TDataSet* dados, const QStringList& colunas)
{
    auto* g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSet(dados);
    if (!colunas.isEmpty())
        g->Model()->SetColumns(colunas);
    // Blocks editing in the grid's cells only; the dataset itself can still be changed by other
    // code.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Replaces the control's whole style sheet, so styling set on it earlier is lost.
void Cor(QWidget* controle, TCor cor)
{
    switch (cor) {
    case corJanela:
        controle->setStyleSheet(QStringLiteral("background: white;"));
        break;
    case corFaceBotao:
        controle->setStyleSheet(QStringLiteral("background: palette(button);"));
        break;
    case corMenu:
        controle->setStyleSheet(QStringLiteral("background: palette(window);"));
        break;
    }
}

// A null dataset counts as not editing.
bool Editando(const TDataSet* dados) { return dados && (dados->State() == dsEdit || dados->State() == dsInsert); }

void VoltaFoco(QWidget* campo)
{
    // A zero timer fires once control is back in the event loop, after the current focus change.
    // With campo as context the call is dropped if the field is destroyed first, and its state is
    // tested only then because it may have been disabled or hidden meanwhile.
    QTimer::singleShot(0, campo, [campo] {
        if (campo->isEnabled() && campo->isVisible())
            campo->setFocus();
    });
}

// Keys are upper-cased, so look columns up in capitals. A row whose columns are all null still
// gives a filled map; only a missing row gives an empty one.
QVariantMap Linha(const QString& sql, const TParametros& parametros)
{
    TQuery q;
    q.SetSQLText(sql);
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(nome).Value = valor;
    q.Open();
    QVariantMap linha;
    if (q.IsEmpty())
        return linha;
    for (int i = 0; i < q.FieldCount(); ++i)
        linha.insert(q.Fields(i)->FieldName.toUpper(), q.Fields(i)->Value());
    return linha;
}

// A comma is taken as the decimal sign and the fraction is cut off, not rounded: "12,7" becomes
// 12.7 and then 12. Text that is not a number, such as "A1" or "1.234,5" (two points after the
// replacement), is returned unchanged.
QVariant Codigo(const QVariant& valor)
{
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    const double d = valor.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        return valor;
    return QVariant(qlonglong(d));
}

}  // namespace dependentes_pagar
