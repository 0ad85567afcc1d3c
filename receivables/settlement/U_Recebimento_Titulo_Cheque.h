#pragma once

#include "framework/C_Filter.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QVariant>

class QLabel;
class QLineEdit;
class QToolButton;
class TDBGrid;
class TDatabase;
class TQuery;
class TUpdateSQL;
class TF_Recebimento_Titulo_Banco_Detalhe;
class TF_Recebimento_Titulo_Cheque_Detalhe;
class TContaRecebimentoLiquidacao;

// Settles the prepared work lines (settlement types of kind 'C') with pre-dated cheques: the
// titles with their gross, increase, discount and net values, the account that receives the
// cheques and the cheques given, each entered in the detail dialog. Several titles are paid by
// one cheque, one title by any number. OK checks that the cheques add up to the nets and writes,
// with the cheques, in the dialog's one transaction, one cheque-settlement row per title linked to
// every cheque; Cancel rolls it back. In return mode nothing is committed.
class TF_Recebimento_Titulo_Cheque : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque(QWidget* parent = nullptr);
    ~TF_Recebimento_Titulo_Cheque() override;

    QString operacao = QStringLiteral("N");
    QString operacao_cheque = QStringLiteral("N");
    int v_total_cheques_inserido = 0;
    // Set by the settlement form before it shows the dialog (Prepara).
    bool devolucao = false;
    int filial = 0;
    int tipoBaixa = 0;
    QDate dataBaixa;
    qint64 ultima_sequence = 0;
    double seq_conta = 0;
    bool gravado = false;  // OK recorded the settlement

    QLineEdit* Edit3;  // receiving account
    QToolButton* b_conta;
    QLabel* Label12;  // account name
    QLabel* Label6;   // bank code
    QLabel* Label22;  // bank name
    QLabel* Label16;  // agency and account
    QLabel* Label11;  // agency name
    TContaRecebimentoLiquidacao* Conta;  // the account in Edit3
    TDBGrid* DBGrid1;  // titles
    QToolButton* b_modifica;
    QToolButton* b_exclui;
    QLabel* DBText1;  // titles' net total
    TDBGrid* DBGrid2;  // cheques
    QToolButton* SpeedButton1;  // Adiciona
    QToolButton* SpeedButton2;  // Modifica
    QToolButton* SpeedButton3;  // Exclui
    QLabel* lbTotalCheque;
    TQuery* Q_Recebimento_Titulo;
    TQuery* Q_Cheque_Pre;
    TUpdateSQL* UpdateSQL3;
    TF_Recebimento_Titulo_Banco_Detalhe* F_Detalhe;
    TF_Recebimento_Titulo_Cheque_Detalhe* F_Cheque_Detalhe;

    // Reserves the sequence value the list of cheques starts after, opens the lists and reads the
    // type's account.
    void Prepara(int filialBaixa, int tipo, const QDate& data, bool modoDevolucao);
    bool Edit3Exit(bool doUsuario);
    void b_contaClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void b_modificaClick();
    void b_excluiClick();
    void B_OKClick() override;
    void B_CancelaClick() override;
    void Cancelar_Operacao();
    Currency Valor_Total_Cheque();

    // What the detail dialog reads.
    QVariant ValorTitulo(const QString& coluna) const;
    Currency TotalTitulos() const;
    int QuantidadeTitulos() const;
    void DepoisDoCheque();
    QList<qint64> ChequesDaLiquidacao() const;

private:
    void reabreTitulos();
    void regraAdiciona();
    void chequeDepoisInserir();
    void chequeAntesGravar();
    void desfazTransacao();
    TDatabase* transacao_ = nullptr;  // the dialog's own transaction, while open
};

// Opens the cheque dialog over the prepared work lines (the settlement form's kind 'C') and
// shows it modally; true when OK recorded the settlement.
bool LiquidaPorCheques(QWidget* dono, int filial, int tipoBaixa, const QDate& data, bool devolucao);
