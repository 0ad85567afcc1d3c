#pragma once

#include "platform/core/Currency.h"

#include <QString>
#include <QVariant>

// The rules of the return order entry as functions of their inputs: the price check of an item
// against its price table, the item limit, the item total, what closing the entry does with the
// order, and what of the header the user may edit.
namespace RegrasPedidoDevolucao {

// A price rounded to cents with halves to even (2,665 -> 2,66; 2,675 -> 2,68), as every price
// comparison of an item rounds both sides.
Currency ArredondaPreco(Currency valor);

// One row of KORVU_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO for an item.
struct TPrecoTabela {
    Currency PrecoMinimo;
    int TabelaPrecoBase = 0;            // 0: the table has no base table
    bool ProdutoNaTabelaBase = false;   // SEQUENCIAL_PRODUTO_BASE not null
    QString NumeroTabelaBase;
    Currency PrecoBase;
    Currency PrecoLiberado;
    Currency PrecoPromocao;
    QVariant PesoMinimoNegociado;
};

struct TResultadoPreco {
    bool Aceito = false;
    QString Mensagem;              // the warning of a refusal
    Currency ValorUnitarioTabela;  // of an accepted price: the table's minimum
    Currency ValorUnitarioMinimo;
    QVariant PesoMinimoNegociado;
};

// The unit price of an item checked against its table's row. A refusal names the price the
// unit price may not go below: "Valor unitário não pode ser menor que 19,90 !".
TResultadoPreco VerificaPreco(const TPrecoTabela& tabela, Currency valorUnitario, const QString& codigoProduto);

// The refusal message of a price.
QString MensagemPrecoMinimo(Currency preco);

// The item limit (LIMITE_ITENS_PEDIDO; 0 or less: no limit): an order may hold as many items as
// the limit, never more; itensDepois is the count once the action is done.
bool ExcedeLimiteItens(int itensDepois, int limite);

// VALOR_TOTAL of an item: quantity x unit price, or for unit type 'U' quantity x gross weight x
// unit price, rounded to cents.
Currency ValorTotalItem(double quantidade, double pesoBruto, Currency valorUnitario, const QString& tipoUnidade);

// What closing the entry does with the order.
enum class TFechamento {
    Mantem,           // nothing to do (a saved order gets its load list)
    ExcluiSemItens,   // no item: the order and its re-invoicing link go
    PerguntaZerados,  // items priced 0 or less: ask once; Yes deletes the order with its items
};
TFechamento Fechamento(int itens, int itensZerados);

// What of the header the user may edit, from the order's state and the user.
struct TEntradaEstado {
    bool Inserindo = false;            // the order is being inserted
    QString FiltroDigitacao;           // "E" sales teams, "R" regions
    int VisualizarPedidos = 0;         // the user's VISUALIZAR_PEDIDOS
    bool TabelaDoCliente = false;      // the order carries the customer's own table (TABELA_CLIENTE)
    bool RepresentanteDigitando = false;
    QString TipoRepresentante;         // tipo_agente of the user as representative
    // The discount settings of the representative and the customer.
    int DescontoPromocional = 0;
    int DescontoConcedido = 0;
    int DescontoEspecial = 0;
    int PermiteDescontoEspecial = 0;
};
struct TEstadoCampos {
    bool PainelEquipe = false;
    bool PainelRegiao = false;
    bool TabelaPrecoEditavel = true;
    bool CondicaoEditavel = true;
    bool RepresentanteEditavel = true;
    bool AbaDescontos = false;
    bool DescontoPromocional = false;
    bool DescontoFinanceiro = false;
    bool DescontoEspecial = false;
};
TEstadoCampos EstadoCampos(const TEntradaEstado& e);

}  // namespace RegrasPedidoDevolucao
