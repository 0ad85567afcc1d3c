#pragma once

#include "framework/C_PesquisaGlobal.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TDBGrid;
class TQuery;

// What the search dialogs 2 and 5 share: the caller gives a SELECT; the dialog wraps it
//   SELECT * FROM (
//   <the caller's SELECT>
//   )
//   /* Clausula WHERE */
//   /* Clausula ORDER BY */
// and builds the filter (column, operator, typed value as a bound parameter) between the two
// markers and the title-click sort after the second.
class TPesquisaColunas : public QDialog {
    Q_OBJECT
public:
    ~TPesquisaColunas() override;

    TQuery* Query;
    QFrame* Panel1;
    QLineEdit* Word_Search;
    QComboBox* ComboBox1;  // the column
    QComboBox* ComboBox2;  // the operator
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QToolButton* B_Busca;  // the search button (B_Pesquisa in dialog 2, B_Localiza in dialog 5)
    TDBGrid* DBGrid1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QAction* Pesquisar1;   // the search's menu entry (F3)
    // Values the caller's SELECT names (":NAME"), bound at every open of the next search and
    // forgotten when it ends: a search over the current row's values without putting them in the text.
    QList<QPair<QString, QVariant>> Parametros;

    // The operators in the order of the dialog's list.
    virtual QStringList Operadores() const = 0;

    // The comparison of the WHERE line for an operator and a value: the text, with the value
    // (trimmed, with the LIKE wildcards of the operator) left in Parametro for :WordSearch.
    static QString Predicado(const QString& Operador, const QString& Valor, QVariant& Parametro);

    virtual void BuscaClick();
    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void DBGrid1TitleClick(int column);

    // The name of the search parameter the filter binds.
    static QString NomeParametro() { return QStringLiteral("WordSearch"); }

protected:
    TPesquisaColunas(QWidget* parent, const QString& nomeBotaoBusca, const QString& legendaBotaoBusca);

    // Builds the text, opens it and shows the dialog; the result column's value or Null.
    QVariant Executa(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                     const QString& OrderField);
    virtual void AposAbrir() {}       // after every open of the query
    virtual void AposPesquisa() {}    // after a search
    virtual void PreparaColunas() {}  // after the column list is filled
    virtual void FocoInicial(pgStyle Style) = 0;
    // Lines a search adds after its WHERE line (" AND ..."), written by the dialog itself.
    virtual QStringList CondicoesAdicionais() const { return {}; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

    void AbreQuery();

private:
    int resultField_ = 1;
};
