#pragma once

#include "framework/C_EntryGrid2.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TDBGrid;
class TDataSet;
class TQuery;
class TUpdateSQL;
class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;

// The payables list ("Título a Pagar"): the titles of KORVU_FIN.TITULO_PAGAR the user may see,
// searched by company, state and one search field, with colour marks and the Pag-For mark; the
// way in to creating, changing and deleting a title (the record dialog edits this list's row in
// place), to the printed listing and to the payment receipts. The events of its query are the
// payable title record: the defaults of a new title, the checks before a post, what follows it,
// and the delete rules. The goods-return wizard drives it without showing it.
class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar() override;

    // Search panel
    TQuery* Q_Empresa;
    QComboBox* Combo_Empresa;    // item data: the company code (0 "<Todas>")
    QComboBox* ComboBox1;        // search field
    QComboBox* ComboBox2;        // search operator
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QToolButton* B_Pesquisa;
    QCheckBox* CheckBox1;  // "Abertos"
    QCheckBox* CheckBox2;  // "Liquidados"
    QCheckBox* CheckBox3;  // "Vencidos"
    QCheckBox* CheckBox4;  // "PagFor"
    QToolButton* B_Recibo;

    // The list
    TDBGrid* DBGrid1;
    TQuery* Q_TituloPagar;
    TUpdateSQL* UpdateSQL1;
    TQuery* Q_BloqueiaAlteracaoTitulo;
    TQuery* Q_Ocorrencias;
    TQuery* Q_ValidaEmpresa;
    QPixmap Image1;  // the "PagFor" column: no file waiting for its return
    QPixmap Image2;  // the open title is in a payment file whose return has not come back

    TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;
    TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

    // Set by the goods-return wizard (the list then serves it without being shown).
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    QString v_origem;           // "O" until the list is shown, then "T"
    QString sql_titulo_pagar;   // the list query's designed text

    void FormShow() override;
    void FormDestroy() override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_PesquisaClick();
    void B_ReciboClick();
    void Combo_EmpresaCloseUp();
    void CheckBox2Click();
    void CheckBox4Click();
    void ComboBox1Change();

    // The query's events (the payable title record).
    void Q_TituloPagarBeforeOpen(TDataSet* DataSet);
    void Q_TituloPagarAfterOpen(TDataSet* DataSet);
    void Q_TituloPagarAfterScroll(TDataSet* DataSet);
    void Q_TituloPagarAfterInsert(TDataSet* DataSet);
    void Q_TituloPagarAfterEdit(TDataSet* DataSet);
    void Q_TituloPagarBeforePost(TDataSet* DataSet);
    void Q_TituloPagarAfterPost(TDataSet* DataSet);
    void Q_TituloPagarBeforeDelete(TDataSet* DataSet);
    // The row is being inserted as a title typed by hand ('D') and the issue-date window is open.
    bool habilitarDataEmissao(TDataSet* DataSet);

    // The company selected in the company box (0: every company).
    double EmpresaSelecionada() const;
    // Fills the company box from Q_Empresa and selects the code.
    void PreencheEmpresas(double codigo);
    // The keys of the grid's selected rows, in grid order.
    QList<double> ChavesSelecionadas() const;

private:
    // The parameters of the search (the state boxes, the company, the user).
    void DefineParametros(bool retornoPagfor);
    void AjustaLarguras();
    // The issue-date window in days (p$dias_emissao_titulo_avulso; 0 without the row).
    int DiasEmissaoAvulso() const;
    void AjustaOrigensDetalhe();
};

// The list while it exists, for the forms that read it (the record dialog, the modality form).
extern QPointer<TF_Titulo_Pagar> F_Titulo_Pagar;

// The designed text of the list's query.
QString SqlTituloPagar();
// The list's update object: the statements a detail save of a payable runs.
void MontaUpdateTituloPagar(TUpdateSQL& u);
