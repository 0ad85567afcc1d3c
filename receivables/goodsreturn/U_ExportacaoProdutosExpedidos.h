#pragma once

#include "framework/C_Form.h"

#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QToolButton;
class TDBGrid;
class TNumEdit;
class TQuery;

// Moves shipped boxes (KORVU_VEN.ITEM_PEDIDO_LOTE) between the items of two sales orders, each
// in this database or in the master database behind the link MASTER: ">" and ">>" to the
// destination, "<" and "<<" back. A move re-attaches each box to a receiving item of the other
// order, refreshes the items' shipped quantities, clears the box's reception-consistency rows when
// the order's category asks for it, and keeps a control record of the transfer (a move back
// between the same two orders removes it). A move is one transaction of its own, or a savepoint in
// the caller's (the goods-return wizard's) transaction.
class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget* parent = nullptr);
    ~TF_ExportacaoProdutosExpedidos() override;

    double pedidoOrigemAntigo = 0;
    double pedidoDestinoAntigo = 0;
    double nSeqItemPedidoOrigem = 0;
    double nSeqItemPedidoDestino = 0;
    double nTodos = 0;  // 0 selected boxes, 1 all to the destination, 2 all back to the origin
    QString link_PedidoOrigem;   // "LOCAL", "REMOTO" or "" while not validated
    QString link_PedidoDestino;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    QWidget* Panel3;  // destination header
    QWidget* Panel4;  // origin header
    QWidget* Panel5;  // move buttons
    QGroupBox* GroupBoxOrigem;
    QGroupBox* GroupBoxDestino;
    TNumEdit* nedtPedOrigem;
    TNumEdit* nedtPedDestino;
    TNumEdit* Edt_ItemOrigem;
    TNumEdit* Edt_ItemDestino;
    QLabel* lblClienteOrigem;
    QLabel* lblClienteDestino;
    QLabel* lblItemOrigem;
    QLabel* lblItemDestino;
    QToolButton* btnPsqPedOrigem;
    QToolButton* btnPsqPedDestino;
    QToolButton* b_item_origem;
    QToolButton* b_item_destino;
    QToolButton* btnOrigemDestino;
    QToolButton* btnOrigemDestinoTodos;
    QToolButton* btnDestinoOrigem;
    QToolButton* btnDestinoOrigemTodos;
    TQuery* Q_Origem;
    TQuery* Q_Destino;
    TDBGrid* DBGridOrigem;
    TDBGrid* DBGridDestino;

    // The box lists, local and through the link.
    static QStringList SQLPedidoNormal();
    static QStringList SQLPedidoDBLink();

    // Exit handlers of the four fields: false when the value was refused (focus back).
    bool nedtPedOrigemExit();
    bool nedtPedDestinoExit();
    bool Edt_ItemOrigemExit();
    bool Edt_ItemDestinoExit();
    void btnPsqPedOrigemClick();
    void btnPsqPedDestinoClick();
    void b_item_origemClick();
    void b_item_destinoClick();
    void btnOrigemDestinoClick();
    void btnOrigemDestinoTodosClick();
    void btnDestinoOrigemClick();
    void btnDestinoOrigemTodosClick();
    void HabilitaBotoes();

    // For an invoice-cancellation screen.
    void SetarPedidoOrigemDestino(double ADestino, double AOrigem);
    bool DesfazerTransferenciaPedidoOrigemDestino(double ADestino, double AOrigem);

    // Whether the order (in its database) holds composite or similar products.
    bool PedidoCompostoOuSimilar(double pedido, const QString& link, bool* composto = nullptr) const;

    void FormShow() override;
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int r) override;

private:
    bool validaPedido(bool origem);
    bool escolheItem(bool origem);
    void abreLista(bool origem, const QString& link, double pedido, double produto);
    void transfere(bool paraDestino, bool todos);
    void move(TQuery& lista, double pedidoFonte, double pedidoAlvo, double itemAlvo, const QString& linkFonte,
              const QString& linkAlvo, bool todos, TDBGrid* grade);
    void moveCaixa(const QString& linkFonte, const QString& linkAlvo, double caixa, double item);
    void registraControle(double numeroCaixa, double pedidoFonte, double pedidoAlvo);
    void mostraLogica();
    bool focaSeVisivel(QWidget* w);
    bool fechando_ = false;
};
