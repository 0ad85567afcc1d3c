#pragma once

// What the goods-return screen (TF_DevolucaoMercadoria) hands to the goods-return wizard and reads
// back from it (TelaDevolucaoMercadoria.h).

#include "platform/core/Currency.h"

#include <QString>

#include <functional>

class TDataSet;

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
