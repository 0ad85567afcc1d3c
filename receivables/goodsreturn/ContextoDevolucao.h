#pragma once

#include "platform/core/Currency.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TDataSet;
class TDatabase;
class TQuery;
class TTransactionGuard;
class TUpdateSQL;

// The return being processed, as the suite's goods-return screen (TF_DevolucaoMercadoria) hands
// it to the wizard and its forms. The screen fills the first block; the wizard writes the last.
struct TDevolucaoProcessada {
    // Kind of return (DuvuviRadioGroup1): 0 "Devolução", 1 "Refaturamento", 2 "Instruções",
    // 3 "Bonificação", 4 "Retorno de Bonificação", 5 "Devolução Rejeitada", 6 "Classificação",
    // 7 "Devolução com Título a Pagar", 8 "Devolução com Abatimento Outra Venda".
    int TipoDevolucao = 0;
    int Extensao = 0;          // DuvuviRadioGroup2: 0 "Parcial", 1 "Integral"
    bool QuebraPeso = false;   // CheckBox1 "Quebra de Peso"
    double CodigoEmpresa = 0;  // DBLookupComboBox1
    // The open receivables of an order (Q_InstrucaoTitulo), parameter SEQUENCIAL_PEDIDO.
    QString SQLInstrucaoTitulo;
    // The returned items (work table KORVU_VEN.TEMP_ITEM_PEDIDO): SEQUENCIAL_PRODUTO, QUANTIDADE,
    // QUANTIDADE_CAIXAS, DESCONTO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, VALOR_UNITARIO_TABELA,
    // UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO.
    TDataSet* Q_WorkItemPedido = nullptr;
    // The screen's command that takes the current item off Q_WorkItemPedido.
    std::function<void()> RemoveItem;
    // The company's receivable parameters (KORVU_FIN.PARAMETROS) the wizard follows.
    int codigo_instrucao_parcial = 0;
    int codigo_instrucao_integral = 0;
    int codigo_bonificacao = 0;
    int classificacao_sem_envio = 0;
    int devolucao_outra_venda_s_envio = 0;
    double pedido_devolvido = 0;
    double nota_saida_devolvida = 0;
    int pedido_agrupado = 0;
    double codigo_cliente_devolucao = 0;
    double fornecedor_devolucao = 0;
    Currency valor_devolucao;
    // The totals of the returned items and the commission composition of the returned order's
    // agent ("O": over-price), from which the instruction form proposes its complement.
    double TotalDesconto = 0, TotalDesconto2 = 0, TotalValorIcmsSt = 0, TotalGeral = 0, DescontoSobrepreco = 0;
    QString Composicao;
    // The load list of a re-invoicing order.
    double sequencial_transportadora = 0;
    QString placa_veiculo;
    QString numero_lacre;

    // Written by the wizard.
    double id_devolucao_pedido = 0;
    bool assistente_concluido = false;
    int assistente_ativo = 0;

    bool Refaturamento() const { return TipoDevolucao == 1; }
};

// One goods return between the wizard and its child forms: the return being processed, the
// re-invoicing order (its record, its key and every order posted in this return), the titles it
// touches, and the one transaction of the whole return. The wizard opens the transaction; the
// child forms' writes run inside it (their own transactions become savepoints) and commit
// nothing; Conclui commits, Desfaz (or destroying an open context) rolls everything back.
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
    std::unique_ptr<TTransactionGuard> transacao_;
};
