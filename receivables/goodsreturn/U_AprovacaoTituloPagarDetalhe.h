#pragma once

#include "framework/C_Consult_Form.h"

#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QTabWidget;
class TDBGrid;
class TQuery;

// "Detalhes da Devolução": what a return did to a receivable, read only. The title with its
// order, invoices and agent; its collection instructions; the returned items with a discount;
// the agent's commission account of the order. From here the receivable opens read only in the
// receivables forms and (outside the history of a return) the order in the return order entry.
class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarDetalhe(QWidget* parent = nullptr);
    ~TF_AprovacaoTituloPagarDetalhe() override;

    // Set by the opener before showing: the history of a return (the return order entry opens it
    // so), the receivable shown and, in the history, the order open in that entry.
    bool titulo_historico = false;
    double sequencial_titulo_receber = 0;
    double sequencial_pedido = 0;

    QLineEdit* DBEdit_Pedido;      // "Pedido"
    QLineEdit* DBEdit_NotaFiscal;  // "Nota Fiscal"
    QLineEdit* DBEdit_Titulo;      // "Título"
    QLineEdit* DBEdit_Agente;      // "Agente"
    QTabWidget* PageControl1;
    QWidget* TabInstrucoes;       // "Instruções"
    QWidget* TabItensDevolvidos;  // "Itens Devolvidos"
    QWidget* TabContaCorrente;    // "Conta Corrente"
    TDBGrid* DBGrid_Instrucao;
    TDBGrid* DBGrid_Comissao;
    TDBGrid* DBGrid_ContaCorrente;
    QLabel* Label_TotalDesconto;
    QLabel* Label_TotalValorBase;
    QLabel* Label_TotalComissao;
    QLabel* Label_TotalExtorno;
    QToolButton* b_titulo_receber;  // "&Título Receber"
    QToolButton* b_pedido;          // "&Pedido"
    QAction* TituloReceber1;        // popup "Título Receber" (Ctrl+T)
    QAction* Pedido1;               // popup "Pedido" (Ctrl+P), does nothing

    TQuery* Q_Detalhes;       // :SEQUENCIAL_TITULO_RECEBER
    TQuery* Q_Instrucao;      // :SEQUENCIAL_TITULO_RECEBER
    TQuery* Q_Comissao;       // :SEQUENCIAL_PEDIDO
    TQuery* Q_ContaCorrente;  // :SEQUENCIAL_PEDIDO

    void FormShow() override;
    void b_titulo_receberClick();
    void b_pedidoClick();

private:
    void mostraDetalhes();
};
