#pragma once

#include "framework/C_Form.h"

class QLabel;
class QToolButton;
class TDBGrid;
class TNumEdit;
class TQuery;

// The manual adjustment of the shipped quantities of a return's order, the alternative to moving
// its boxes one by one: the orders that may be adjusted are in key list 0 of KORVU.CLAUSULA_IN;
// each row the user posts is written to the order item at once (the quantity to invoice follows
// the shipped quantity), after its quantities were checked.
class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoExportacaoProdutosManual(QWidget* parent = nullptr);

    TNumEdit* EditPedido;
    QToolButton* b_pedido;
    QLabel* Label2;  // customer
    TQuery* Q_Item_Pedido;
    TDBGrid* DBGrid1;

    bool EditPedidoExit();
    void b_pedidoClick();
    void FormShow() override;
    void FormClose();

    // A shipped quantity from 0 to the item's ordered quantity, a weight not negative; a refused
    // row keeps the user's values in edit. Empty when the row may be written.
    static QString VerificaQuantidades(double quantidadeExpedida, double peso, double quantidadePedido);

protected:
    void done(int r) override;
};
