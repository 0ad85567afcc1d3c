#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class TContextoDevolucao;
class TDataSet;
class TQuery;
class TUpdateSQL;

// The return order record: the re-invoicing order of a goods return as the return flow reads and
// edits it (one order of KORVU_VEN.PEDIDO by key, parameter SEQUENCIAL_PEDIDO, with its
// customer, representative, price table, payment condition, category, charge species, region and
// sales team), the defaults of a new order and the checks made before every post.
namespace Pedido {

// The statement run with the parameters it names bound (the others left out, as TQuery::Valor).
void Executa(const QString& sql, const QVariantMap& parametros);

QStringList SQL();
QStringList InsertSQL();
QStringList ModifySQL();
QStringList DeleteSQL();

// Makes the query the order record: the statement, cached updates through the update object and
// the display formats of the amounts.
void Prepara(TQuery& Q_Pedido, TUpdateSQL& UPD_Pedido);

// What the checks read of the order entry form: its entry filter ("E" sales teams, "R" regions),
// whether the customer has charge species of its own, the user's VISUALIZAR_PEDIDOS, whether the
// price-table button is enabled, and where the focus goes after a sales-team message.
struct TEstadoDigitacao {
    QString FiltroDigitacao;
    bool EspeciePagamentoCliente = false;
    int VisualizarPedidos = 1;
    bool TabelaPrecoHabilitada = true;
    std::function<void()> FocaEquipeVenda;
    // The goods return the order belongs to: a passed post registers the order there (without one,
    // in key list 0 of KORVU.CLAUSULA_IN).
    TContextoDevolucao* Contexto = nullptr;
};

// The sequence of the company's orders (KORVU_VEN.PARAMETROS.SQ_PEDIDO, "Korvu_Ven.SQ_Pedido" when
// empty). A name that is not a plain identifier raises Exception: it goes into the SQL text.
QString SequenciaPedido(double codigoEmpresa);

// The defaults of an order just inserted into the record: its key from the company's sequence,
// company, user, dates, market and state; with CONFIG_KORVU.CONTROLA_NUMERACAO_PEDIDO = 1 the
// order's occurrence row is inserted at once. Returns the new key.
double NovoPedido(TDataSet& Q_Pedido, double codigoEmpresa);

// The checks before a post, in order. A refused check shows its message and raises EAbort, so the
// row keeps the user's values and stays in edit; a passed post has the derived keys set
// (representative's order form, region, team, price table, condition, section) and the order
// registered in the return's context (key list 0 without one), once however often it is posted.
void VerificaPedido(TDataSet& Q_Pedido, const TEstadoDigitacao& estado);

// Removes what a discarded new order left in the database: its occurrence row (and the order row
// itself, when it was written).
void DescartaPedido(double sequencialPedido);

}  // namespace Pedido
