#pragma once

#include "receivables/goodsreturn/DevolucaoProcessada.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TDataSet;
class TDatabase;
class TQuery;
class TUpdateSQL;

// One goods return between the wizard and its child forms: the return being processed, the
// re-invoicing order (its record, its key and every order posted in this return), the titles it
// touches, and the one transaction of the whole return. The wizard opens the transaction; the
// child forms' writes run inside it (their own transactions become savepoints) and commit
// nothing; Conclui commits, Desfaz (or destroying an open context) rolls everything back. The
// transaction takes the database's write lock at the return's first write, not when the wizard
// opens: until then the other workstations write as usual, and one that meets the lock later is
// told that a goods return holds it.
class TContextoDevolucao {
public:
    // A context without the screen (the read-only view of an order): no returned items, no
    // return key, no transaction unless one is opened.
    TContextoDevolucao();
    explicit TContextoDevolucao(TDevolucaoProcessada& devolucao);
    ~TContextoDevolucao();
    TContextoDevolucao(const TContextoDevolucao&) = delete;
    TContextoDevolucao& operator=(const TContextoDevolucao&) = delete;

    // The return; a context without the screen answers an empty one.
    TDevolucaoProcessada& Devolucao() { return *devolucao_; }
    const TDevolucaoProcessada& Devolucao() const { return *devolucao_; }
    bool TemTela() const { return tela_; }

    // The order record (Q_Pedido with UPD_Pedido, prepared as the return order record; a row
    // inserted gets the new order's defaults for the return's company), the key of the order
    // created in this return, and the orders posted in this return, each once.
    TQuery& Q_Pedido() { return *Q_Pedido_; }
    TUpdateSQL& UPD_Pedido() { return *UPD_Pedido_; }
    double pedido = 0;
    const QList<double>& Pedidos() const { return pedidos_; }
    void RegistraPedido(double sequencialPedido);
    void LimpaPedidos() { pedidos_.clear(); }

    // The titles: the receivable the return is about, the mark of a receivable launched by the
    // wizard's receivable step, the payable created in a payable step, and the titles handed on
    // between steps (each once).
    double titulo_receber = 0;
    bool titulo_devolucao = false;
    double gerou_titulo = 0;
    const QList<double>& Titulos() const { return titulos_; }
    void RegistraTitulo(double sequencialTitulo);
    void LimpaTitulos() { titulos_.clear(); }

    // The transaction of the whole return on the order record's database.
    void IniciaTransacao();
    bool TransacaoAtiva() const;
    void Conclui();
    void Desfaz();

private:
    void preparaPedido();
    std::unique_ptr<TDevolucaoProcessada> vazia_;
    TDevolucaoProcessada* devolucao_;
    bool tela_;
    std::unique_ptr<TQuery> Q_Pedido_;
    std::unique_ptr<TUpdateSQL> UPD_Pedido_;
    QList<double> pedidos_;
    QList<double> titulos_;
    TDatabase* transacao_ = nullptr;  // the database while the return's transaction is open
    bool propria_ = false;            // false: the return joined a transaction already open
};
