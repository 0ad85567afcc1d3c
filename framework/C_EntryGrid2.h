#pragma once

#include "framework/C_Global_Form.h"
#include "framework/KeyPreview.h"

#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QToolButton;
class TDBGrid;
class TQuery;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;

// Base of the browse screens: a grid over MainTable with new, change and delete (the derived
// form's handlers, usually opening a detail form on MainTable), the filter builder, the
// title-click sort and the printed listing. The user's rights are read at every show: without
// the insert or delete right those commands are disabled; without the update right "&Altera"
// becomes "&Visualiza".
class TF_EntryGrid2 : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);
    ~TF_EntryGrid2() override;

    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* N1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* N2;
    QAction* Sair1;
    QAction* N3;
    QAction* Permisses1;
    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QAction* ToolButton5;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QAction* ToolButton6;
    QToolButton* B_Sair;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;  // comma text: NOME,"VALOR desc"
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TQuery* MainTableFiltro = nullptr;
    TDBGrid* Grid = nullptr;
    // The newer grid's views to print; the first of Grid, cxGridTV, cxGridBandTV that is set is
    // the one listed.
    TcxGridDBTableView* cxGridTV = nullptr;
    TcxGridDBBandedTableView* cxGridBandTV = nullptr;
    TQuery* MainTable = nullptr;
    QString Log_Korvu;
    QString NomeDireitos;  // the name rights are read for (the form's object name when empty)

    void SetMaintableFiltro(TQuery* Query) { MainTableFiltro = Query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // The remembered criterion and order with an extra condition, without the dialog.
    void AplicaFiltro(const QString& Condicao);
    // Reads the current row again from the database into MainTable's cache, without writing.
    void AtualizaValueFields(const QString& pChaveUnica);
    // Title click with alternating direction (bind a grid's TitleClick to it).
    void OnCliqueTitulo(TDBGrid* grid, int Column);

    virtual void FormShow();
    virtual void FormDestroy();
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    void B_SairClick() override;
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Filtra(const QString& condicao, bool oculto);
    QPointer<TQuery> mainTableVivo_;  // MainTable as long as it exists (the form's end may come after it)
};

// Ascending title-click sort for any grid over a query.
void OrdenaGridPorColuna(TDBGrid* Grid, int Column);
