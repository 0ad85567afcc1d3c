#pragma once

#include "framework/C_DetailGrid2.h"
#include "platform/core/Currency.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TContextoDevolucao;
class TDBEdit;
class TDBGrid;
class TQuery;
class TUpdateSQL;

// "Digitação Pedido": the re-invoicing order of a goods return. The header is the return's order
// record (the context's Q_Pedido), each field checked when it is left; the items are the returned
// products copied in by "&Adiciona Itens" (or a composite's components by "&Composição") and
// priced against the order's price table on every post. Closing discards an order without items
// (and, when the clerk agrees, one with items priced 0); a saved order gets its load list. Inside
// a return every write stays in the return's transaction.
class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_DevolucaoDigitacaoPedido(TContextoDevolucao& contexto, QWidget* parent = nullptr);
    ~TF_DevolucaoDigitacaoPedido() override;

    TContextoDevolucao& Contexto;

    int vFiltroCategoriaVenda = 0;
    QString vFiltro_digitacao_pedido;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int especie_pagamento_cliente = 0;
    bool vRepresentanteDigitando = false;
    QString vTipoRepresentante;
    bool efetivado = false;
    bool Historico_Pedido = false;
    double sequencial_linha = 0;

    // Header.
    QWidget* Panel_Cabecalho;
    TDBEdit* DBEdit2;  // CODIGO_EMPRESA
    QToolButton* SpeedButton1;
    QLabel* Label_RazaoSocial;
    QLabel* DBText_NumeroPedido;
    QLabel* DBText_Emissao;
    TDBEdit* DBEdit4;  // CODIGO_ENTIDADE_CLIENTE
    QToolButton* b_Cliente;
    QLabel* Label_Cliente;
    TDBEdit* DBEdit1;  // CODIGO_ENTIDADE_REPRESENTANTE
    QToolButton* b_representante;
    QLabel* Label_Representante;
    QWidget* Panel_EquipeVenda;
    TDBEdit* dbEquipeVenda;  // CODIGO_EQUIPE_VENDA
    QToolButton* b_EquipeVenda;
    QLabel* Label_EquipeVenda;
    QWidget* Panel_RegiaoVenda;
    TDBEdit* DBEdit7;  // SEQUENCIAL_REGIAO_VENDA
    QToolButton* SpeedButton2;
    QLabel* Label_RegiaoVenda;
    QWidget* Panel_Secao;
    TDBEdit* DBEdit9;  // ID_SECAO_COMERCIAL
    QToolButton* b_secao;
    QLabel* Label_Secao;
    TDBEdit* DBEdit3;  // SEQUENCIAL_CATEGORIA_PEDIDO
    QToolButton* B_Categoria;
    QLabel* Label_Categoria;
    TDBEdit* DBEdit5;  // NUMERO_TABELA
    QToolButton* B_TabelaPreco;
    QLabel* Label_TabelaPreco;
    TDBEdit* DBEdit6;  // CODIGO_CONDICAO_PAGAMENTO
    QToolButton* B_CondicaoPagamento;
    QLabel* Label_CondicaoPagamento;
    TDBEdit* DBEdit11;  // ID_ESPECIE_COBRANCA
    QToolButton* B_EspeciePagamento;
    QLabel* Label_EspecieCobranca;
    QCheckBox* CheckBox1;  // "Data Entrega"
    TDBEdit* DuvuviDBDateTimeEdit1;  // DATA_ENTREGA
    QGroupBox* GroupBox_Credito;  // "Situação do Cliente "
    QLabel* Label_LimiteCredito;
    QLabel* Label_Debito;
    QLabel* Label_Saldo;
    // The customer's other pending orders, which the balance leaves out of the credit.
    Currency PedidosPendentes;
    QLabel* Label_LimitePedido;
    QLabel* Label_Situacao;

    QTabWidget* PageControl1;
    QWidget* TabProdutos;  // "&Produtos"
    TDBGrid* DBGrid1;
    QToolButton* B_AdicionaItens;
    QToolButton* B_Composicao;
    QToolButton* SpeedButton4;  // deletes the current item
    QLabel* Label_ValorTotal;
    QLabel* Label_PesoTotal;
    QWidget* TabDescontos;  // "Descontos"
    TDBEdit* DBEdit_DescontoPromocional;
    TDBEdit* DBEdit_DescontoEspecial;
    TDBEdit* DBEdit_DescontoDuplicata;
    QLabel* Label_DescontoPromocional;
    QLabel* Label_DescontoEspecial;
    QLabel* Label_DescontoDuplicata;
    QWidget* TabObservacoes;  // "&Observações"
    QPlainTextEdit* DBMemo_Expedicao;    // OBSERVACAO
    QPlainTextEdit* DBMemo_Faturamento;  // OBSERVACAO_NOTA
    QPlainTextEdit* Memo1;               // " Obs. Romaneio ", for the load list
    QToolButton* b_devolucao;

    TQuery* Q_Item_Pedido;
    TUpdateSQL* UpdQ_Item_Pedido;
    TQuery* Q_VerificaPermissao;

    void FormShow() override;
    void FormClose(bool& CanClose) override;
    void B_NovoClick() override;
    void B_GravaClick() override;

    void DBEdit4Exit();   // client
    void DBEdit1Exit();   // agent
    void DBEdit3Exit();   // category
    void DBEdit5Exit();   // price table
    void DBEdit6Exit();   // payment condition
    void DBEdit11Exit();  // charge species
    void dbEquipeVendaExit();
    void DBEdit7Exit();   // region
    void DBEdit9Exit();   // section
    void DBEdit2Exit();   // company
    void CheckBox1Click();

    void b_ClienteClick();
    void B_CategoriaClick();
    void B_TabelaPrecoClick();
    void B_CondicaoPagamentoClick();
    void B_EspeciePagamentoClick();
    void SpeedButton1Click();  // companies
    void b_representanteClick();
    void b_EquipeVendaClick();
    void SpeedButton2Click();  // regions
    void b_secaoClick();

    void B_AdicionaItensClick();
    void B_ComposicaoClick();
    void SpeedButton4Click();
    void b_devolucaoClick();

    // The checks of an item before it is posted; a refusal shows its message and aborts.
    void VerificaItem();
    // The user's VISUALIZAR_PEDIDOS (0 when the user is not an employee).
    int VisualizarPedidos() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant campo(const char* nome) const;
    QVariant chavePedido() const;
    void define(const char* nome, const QVariant& valor);
    bool pedidoAlterado() const;
    void editaPedido();
    void gravaPedido();
    void aplicaEstado();
    void aplicaDescontos();
    void abreItens();
    void atualizaTotais();
    void mostraCabecalho();
    void travaTabela(bool travada);
    bool temSecoes() const;
    [[noreturn]] void recusaCampo(TDBEdit* edit, const QString& mensagem, int tipo);
    void excluiPedido(bool comItens);
    void geraRomaneio();
    void itemDepoisDeGravar();
    bool tabelaTravada_ = false;
    bool fechando_ = false;
};
