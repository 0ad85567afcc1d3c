#pragma once

// The host's stand-in of the suite's goods-return screen "Devolução de Produtos": the clerk picks
// the company, the returned order, the returned items (the order's items, each one removable), the
// receivable the return is about, the kind and extent of the return and
// the load-list data, and starts the module's goods-return wizard. The wizard sees it as what the
// module declares of it (receivables/goodsreturn/TelaDevolucaoMercadoria.h): it reads `devolucao`
// (filled by PreparaDevolucao) and `titulo_receber`, writes the wizard's outcome into
// `devolucao`, and calls AssistenteFechado when the wizard closes.

#include "receivables/goodsreturn/TelaDevolucaoMercadoria.h"

#include <QDialog>
#include <QString>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class TDataSetModel;
class TQuery;

class TF_DevolucaoMercadoria : public QDialog, public TTelaDevolucaoMercadoria {
    Q_OBJECT
public:
    // The queries run on the host's database component of that name.
    explicit TF_DevolucaoMercadoria(QWidget* parent = nullptr, const QString& databaseName = QStringLiteral("KORVU_HOST"));
    ~TF_DevolucaoMercadoria() override;

    // --- what the wizard sees, besides devolucao and titulo_receber (chosen in GradeTitulos) ---
    QWidget* Janela() override { return this; }
    // --- the screen ---
    QComboBox* DBLookupComboBox1;     // company of the return
    QTableView* GradePedidos;         // the company's orders with items
    QTableView* GradeItens;           // the returned items (Q_WorkItemPedido)
    QTableView* GradeTitulos;         // the order's open receivables (Q_InstrucaoTitulo)
    QGroupBox* DuvuviRadioGroup1;     // kind of return, items 0 to 8
    QButtonGroup* GrupoTipo;
    QGroupBox* DuvuviRadioGroup2;     // extent: 0 "Parcial", 1 "Integral"
    QButtonGroup* GrupoExtensao;
    QCheckBox* CheckBox1;             // "Quebra de Peso"
    QLineEdit* EditFornecedor;        // supplier of a payable for the return
    QLineEdit* EditTransportadora;    // load list: carrier, plate, seal
    QLineEdit* EditPlaca;
    QLineEdit* EditLacre;
    QLabel* LabelValorDevolucao;      // value of the returned items
    QLabel* LabelSituacao;            // what the last wizard ended with
    QToolButton* B_RemoveItem;        // "&Remove Item": the remove command
    QToolButton* B_Assistente;        // "&Assistente": starts the wizard
    QToolButton* B_Sair;

    TQuery* Q_Empresa;
    TQuery* Q_Pedidos;
    TQuery* Q_WorkItemPedido;    // KORVU_VEN.TEMP_ITEM_PEDIDO
    TQuery* Q_InstrucaoTitulo;   // :SEQUENCIAL_PEDIDO, the open receivables of an order
    TQuery* Q_Parametros;        // KORVU_FIN.PARAMETROS of the company

    // Finds an export of the loaded module by name (null when it has none); the host sets it.
    std::function<QFunctionPointer(const QString&)> ResolveExport;

    // Opens the companies and the first company's orders.
    void AbreTela();
    // The chosen order's items become the returned items and its open receivables are listed.
    void SelecionaPedido();
    // Takes the current returned item off the list.
    void RemoveItem();
    // Fills `devolucao` from the screen; false (with the reason in a message) when it cannot start.
    bool PreparaDevolucao();
    // Runs the module's wizard over the prepared return; it shows beside the screen, modal for the
    // clerk, and the screen learns the outcome in AssistenteFechado.
    void B_AssistenteClick();
    // Called by the module when the wizard has closed.
    void AssistenteFechado() override;

    double EmpresaSelecionada() const;

private:
    void abrePedidos();
    void atualizaValor();
    QString databaseName_;
    TDataSetModel* modeloPedidos_;
    TDataSetModel* modeloItens_;
    TDataSetModel* modeloTitulos_;
};
