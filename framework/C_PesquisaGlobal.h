#pragma once

#include <QDialog>
#include <QVariant>
#include <QVariantList>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TDBGrid;
class TQuery;

enum pgStyle { pgSingle, pgWordSearch };

// Search dialog over a query the caller writes whole. With WordSearch the query is filtered by
// ":WordSearch", which the dialog fills from the typed word (always bound, never spliced):
//
//   F_PesquisaGlobal->Query->SetSQLText("SELECT CODIGO, NOME FROM X WHERE UPPER(NOME) LIKE :WordSearch");
//   F_PesquisaGlobal->ResultField = 1;
//   F_PesquisaGlobal->WordSearch = true;
//   QVariant codigo;
//   F_PesquisaGlobal->Open(codigo);  // Null when cancelled
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    int ResultField = 1;      // 1-based column whose value Open returns
    bool WordSearch = false;  // show the search panel and fill :WordSearch
    QVariantList Results;     // every column of the row chosen by the last OK
    TQuery* Query;

    QFrame* Panel1;
    QLineEdit* Word_Search;
    QToolButton* B_Pesquisa;
    QLabel* Label1;  // "Modo de Pesquisa:"
    QRadioButton* RB_Conteudo;
    QRadioButton* RB_Iniciado;
    QRadioButton* RB_Finalizado;
    TDBGrid* DBGrid1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QAction* Pesquisar1;  // the search's menu entry (F3)

    void Open(QVariant& result);
    QVariant GetResults(int index) const;  // 1-based

    virtual void B_PesquisaClick();
    virtual void B_OKClick();
    virtual void B_CancelaClick();
    void DBGrid1TitleClick(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
};

// Title-click sort of a grid over a query: successive clicks on one column alternate ascending
// and descending, a click on another column starts ascending. A text that no longer opens says
// "Erro no filtro!", puts the old text back and aborts silently.
void AlternaOrdemGrid(TDBGrid* grid, int column);

// Opens F_PesquisaGlobal over the query already set on it, searched by word (its :WordSearch)
// or over the whole list: the chosen row's column (1-based), Null when cancelled.
QVariant EscolheNaPesquisa(int coluna, bool porPalavra);
QVariant PesquisaPorPalavra(int coluna);

extern TF_PesquisaGlobal* F_PesquisaGlobal;
