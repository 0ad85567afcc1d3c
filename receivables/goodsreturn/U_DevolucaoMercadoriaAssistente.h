#pragma once

#include "framework/C_Form.h"
#include "receivables/goodsreturn/AssistenteDevolucaoNavegacao.h"

#include <QString>

class QLabel;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TContextoDevolucao;
class TNumEdit;
class TQuery;

// The goods-return wizard: twelve pages led by the navigation of AssistenteDevolucaoNavegacao.h,
// over the return that the goods-return screen hands over in a TContextoDevolucao. The wizard owns
// the return's one transaction: it opens it when shown, the forms its steps open write inside it
// and commit nothing, "&Concluir" commits it and Cancel rolls everything back.
class TF_DevolucaoMercadoriaAssistente : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoMercadoriaAssistente(QWidget* parent = nullptr);
    ~TF_DevolucaoMercadoriaAssistente() override;

    // Set by the goods-return screen before it shows the wizard.
    TContextoDevolucao* Contexto = nullptr;

    QStackedWidget* Notebook1;
    QWidget* Pagina[12];
    // The bottom bar of each page: back (none on page 6), forward or finish, cancel.
    QToolButton* Voltar[12];
    QToolButton* Avancar[12];
    QToolButton* Cancelar[12];
    QToolButton* B_GerarPedido;  // page 0
    QToolButton* B_Instrucao;    // page 1
    QToolButton* SpeedButton6;   // page 2
    QToolButton* B_BaixaTitulo;  // page 3
    QToolButton* b_Pedido;       // page 4
    QToolButton* SpeedButton4;   // page 5
    TNumEdit* CurrencyEdit1;     // page 6: reason
    QToolButton* SpeedButton17;
    QLabel* Label16;
    QToolButton* SpeedButton21;
    QToolButton* SpeedButton20;  // page 7
    QToolButton* SpeedButton22;  // page 8
    QToolButton* b_ExpManual;
    QToolButton* SpeedButton33;  // page 9
    QToolButton* SpeedButton37;
    TNumEdit* CurrencyEdit2;     // page 10: the other sale's order
    QToolButton* SpeedButton38;
    QRadioButton* cxRadioGroup1Instrucao;     // page 11, item 0
    QRadioButton* cxRadioGroup1TituloPagar;   // page 11, item 1

    // The grouping order of an order invoiced through a distribution, with its invoice.
    TQuery* Q_PedidoAgrupado;

    double sequencial_pedido_abatimento = 0;
    bool atualiza_item = false;
    bool titulo_devolucao = false;  // set once the receivable step has opened the receivables list
    double gerou_titulo = 0;
    QString tipo_devolucao;

    int PaginaAtual() const;
    void VoltarClick(int pagina);
    void AvancarClick(int pagina);
    void CancelarClick(int pagina);
    bool CurrencyEdit1Exit();
    void SpeedButton17Click();
    void SpeedButton21Click();
    void SpeedButton38Click();
    bool CurrencyEdit2Exit();
    void B_GerarPedidoClick();
    void SpeedButton22Click();
    void b_ExpManualClick();
    void SpeedButton37Click();
    void B_InstrucaoClick();    // the instruction of pages 1, 5 and 9
    void SpeedButton6Click();   // the instruction of an integral return (page 2)
    void B_BaixaTituloClick();  // the settlement of the titles (page 3)
    void b_PedidoClick();       // the re-invoicing order (page 4)
    void SpeedButton20Click();  // the receivable (page 7)

    // The grouping order of the returned order when it was invoiced through a distribution
    // (pedido_agrupado 1 and Q_PedidoAgrupado finds one): its key and its invoice; else false.
    bool PedidoAgrupado(double& sequencialPedido, double& sequencialNotaSaida);

    // The open receivables of an order (parameter SEQUENCIAL_PEDIDO) as the goods-return screen
    // lists them, for a screen that hands no text of its own.
    static QString TextoTitulosDevolucao();

    void FormShow() override;

protected:
    void reject() override;

private:
    void monta(int pagina, const QStringList& instrucao, QToolButton* voltar, QToolButton* avancar, QToolButton* cancelar,
               const QList<QWidget*>& acoes);
    void aplica(const AssistenteDevolucao::TDestino& d);
    void conclui(bool zeraAtivo);
    bool categoriaBonificacao() const;
    void instrucao(bool devolucaoIntegral);  // true: page 2's
    int codigoParametro(const QString& coluna) const;
    bool tituloPagar();  // the payable step; true when a payable was saved and linked
    bool saindo_ = false;
};
