#pragma once

#include "boleto/issuing/dialogs/BoletoDialogHost.h"
#include "framework/C_EntryGrid2.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QPointer>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TcxGridDBBandedTableView;
class TF_DetailGrid2;
class TF_Titulo_Receber_Inconsistencias;
class TQuery;
class TQuickRep;
class TUpdateSQL;

// The receivables list: the user picks a company, a field, an operator and a value and the
// status boxes, searches, and gets the matching titles in a banded grid (settled black, overdue
// red, the others blue), marks titles, exports them to a CSV file or prints them as a listing.
// Its query Q_Titulo_Receber is the title record; the detail form edits its current row.
class TF_Titulo_Receber_Novo : public TF_EntryGrid2, public BoletoDialogHost {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo(QWidget* parent = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    // Toolbar and pop-up menu.
    QToolButton* b_exportar;
    QToolButton* b_Boleto;
    QToolButton* b_Liquidar;  // settles the marked titles (the current one when none is marked)
    QAction* Exportar1;
    // Filter panel.
    QComboBox* DBLookupComboBox1;  // "Empresa" over Q_Empresa
    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;          // the field
    QComboBox* ComboBox2;          // the operator
    QLineEdit* Word_Search;        // the value
    QWidget* pnlPeriodo;
    QDateEdit* edtDataInicial;
    QDateEdit* edtDataFinal;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QCheckBox* CheckBox1;  // "Abertos"
    QCheckBox* CheckBox2;  // "Liquidados"
    QCheckBox* CheckBox3;  // "Vencidos"
    QToolButton* B_Pesquisa;
    QCheckBox* ToggleSwitchFiltros;  // "Opções de filtragem"
    // Bottom bar.
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    QLabel* lbl_Navegador;  // "Registro n de N"
    // Grid.
    QWidget* grd_TituloReceber;
    TcxGridDBBandedTableView* view_TituloReceber;
    TQuery* Q_Titulo_Receber;
    TUpdateSQL* Upd_Titulo_Receber;
    TQuery* Q_Empresa;
    TSaveDialog OpenDialog1;  // the export asks where to save: its button says "Salvar"
    TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias;
    // The detail form of a title (its unit creates it, owned by this form); without one, new,
    // change and delete stay off.
    TF_DetailGrid2* F_Titulo_Receber_Novo_Detalhe = nullptr;

    // Form state other forms read.
    QString sql_anterior;
    bool vSelecao = false;
    // Set by an opener: the list only consults (another form opened it read-only), the title
    // reimburses a supplier advance (its customer is fixed), only collection data is looked at.
    bool consulta = false;
    bool AdiantamentoFornecedorDetalhe = false;
    bool ConsultaParametrosCobranca = false;
    QString OrdenacaoCxGrid;
    int BoletosNovos = 0;
    QString CALCULO_FATURAMENTO;
    double id_adiantamento_fornecedor = 0;
    // The server's date of the last search: what "today" means for the colours.
    QDate Hoje;

    void FormShow() override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void B_PesquisaClick();
    void Q_Titulo_ReceberBeforeOpen();
    void ComboBox1Change();
    void Word_SearchExit();
    void CliqueCheck(QCheckBox* Sender);
    void DBLookupComboBox1Click();
    void view_TituloReceberDataControllerSortingChanged();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void MarcaLinha(int row);  // a click on a row's mark
    void b_exportarClick();
    void b_LiquidarClick();
    void B_PrintClick() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void InconsistenciaClick();
    // The text colour of a row of the grid.
    QColor CorLinha(int row) const;

    // The listing of the titles, as B_PrintClick previews it (owned by the caller).
    std::unique_ptr<TQuickRep> CriaRelatorio();
    // The company chosen in the lookup (0 for "<Todas>").
    double EmpresaSelecionada() const;

    // BoletoDialogHost
    void InsereInconsistencia(double titulo, const QString& mensagem) override;
    bool DetalheVisivel() const override;
    void ReabreBoletosTitulo() override;

    // The boleto batch of the marked titles and the one-page report of a title (stored on it
    // as PDF with GeraArquivo 1, previewed with 0); in U_Titulo_Receber_Novo_Lote.cpp.
    void b_BoletoClick();
    void GeraRelatorio(double Chave, const QDate& Data, int GeraArquivo);
    // How the boleto actions open (imprimir false) or print a boleto's PDF; the boleto
    // generation's own way when empty.
    std::function<bool(const QString& caminho, bool imprimir)> AbrirArquivoBoleto;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reabre();
    void marcaTodos(int modo);  // 1 mark, 0 unmark, -1 invert
    void atualizaNavegador();
    void montaGrade();
    int colunaGerado_ = -1;
};

// The list the last call of ex_titulo_receber created (null once it is freed).
extern QPointer<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;
