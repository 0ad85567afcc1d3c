#pragma once

// The small pieces the dialogs and tabs of a payable's dependent rows (cost rows, occurrences,
// attachments, the history tabs) share: their controls, colours and one-value statements.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QLabel;
class QToolButton;
class QWidget;
class QGridLayout;
class TDBEdit;
class TDBGrid;
class TDataSet;

namespace dependentes_pagar {

TDBEdit* Edit(QWidget* pai, const char* nome, int largura = 0);
QToolButton* Busca(QWidget* pai, const char* nome);
QToolButton* Botao(QWidget* pai, const char* nome, const QString& legenda, const QString& dica = {});
QLabel* Texto(QWidget* pai, const char* nome, int largura = 0);
// A row of a searched field on a grid: its caption (the field's buddy), the code, the search
// button and the name the code stands for.
void LinhaBusca(QGridLayout* grade, int linha, QLabel* rotulo, QWidget* campo, QToolButton* busca, QLabel* texto);
// A read-only grid over a dataset with these columns (all when empty), titled by the fields'
// DisplayLabel.
TDBGrid* Grade(QWidget* pai, const char* nome, TDataSet* dados, const QStringList& colunas);

// The colours a control takes: the window's (white, editable), the button face's and the menu's
// (locked).
enum TCor { corJanela, corFaceBotao, corMenu };
void Cor(QWidget* controle, TCor cor);

// The row is being edited or inserted.
bool Editando(const TDataSet* dados);
// Gives the focus back to a field once the focus change under way is over.
void VoltaFoco(QWidget* campo);

// Values of a statement's parameters by name (TQuery::Valor takes the same list).
using TParametros = QList<QPair<QString, QVariant>>;
// The first row of a statement, by column name (empty without a row).
QVariantMap Linha(const QString& sql, const TParametros& parametros = {});

// A code as the statements bind it: a whole number, or null when empty.
QVariant Codigo(const QVariant& valor);

}  // namespace dependentes_pagar
