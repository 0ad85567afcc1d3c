#pragma once

// The host's payment-sending form and its password-confirmation form: the screens over the
// payment a job sends (payments/remittance/EnvioPagamentoBanco.h: the queries, the file's text,
// the dialog, validators, totals and counters), which the payment-file exports receive.

#include "payments/remittance/EnvioPagamentoBanco.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class TDataSetModel;
class TQuery;

class TF_Enviar_Pagamento_Banco : public QDialog, public TEnvioPagamentoBanco {
public:
    // The queries run on the host's database component of that name. A headless job makes the
    // form without its screen (SemTela): the widgets below are then made by the first screen
    // routine that runs, and such a form is never shown.
    enum Tela { ComTela, SemTela };
    explicit TF_Enviar_Pagamento_Banco(QWidget* parent = nullptr,
                                       const QString& databaseName = QStringLiteral("KORVU_HOST"), Tela tela = ComTela);
    ~TF_Enviar_Pagamento_Banco() override;

    // --- the host's own screen (the jobs never touch it) ---
    TQuery* Q_Lista;           // the payments of the grid, as the filters choose them
    TQuery* Q_Titulos;         // the rows the job would send for the grid's current payment
    QTableView* Grade = nullptr;         // over Q_Lista; Enter sends the current payment
    QTableView* GradeTitulos = nullptr;  // over Q_Titulos
    QComboBox* C_Situacao = nullptr;     // "Todos", "Abertos", "Enviados"
    QCheckBox* CB_Periodo = nullptr;     // filter by payment date, from E_DataInicial to E_DataFinal
    QDateEdit* E_DataInicial = nullptr;
    QDateEdit* E_DataFinal = nullptr;
    QLineEdit* E_Pasta = nullptr;        // output folder of the run ("": the account's remittance directory)
    QToolButton* B_Pasta = nullptr;      // chooses E_Pasta
    QToolButton* B_AbrirPasta = nullptr; // "Abrir pasta": the folder of the last file sent
    QToolButton* B_Enviar = nullptr;
    QToolButton* B_Leiaute = nullptr;
    QToolButton* B_Atualizar = nullptr;
    QLabel* L_Titulos = nullptr;         // what the lower grid shows

    // The host's jobs behind the send and layout buttons (and Enter on the grid).
    std::function<void()> OnEnviar;
    std::function<void()> OnLeiaute;

    // Re-opens Q_Lista with the filters, keeping the current payment when it is still listed.
    void AbreLista();
    int PagamentoSelecionado() const;  // 0 when none
    int BancoSelecionado() const;
    QString LeiauteSelecionado() const;
    void SelecionaPagamento(int sequencialPagamento);
    QString PastaSaida() const;
    void DefinePastaSaida(const QString& pasta);
    void DefineArquivoEnviado(const QString& caminho);  // "" hides "Abrir pasta"
    QString ArquivoEnviado() const { return arquivoEnviado_; }

    // Q_Pagamento's payment already went to the bank (state 'E'): asks whether to send it again,
    // naming the file it went in; No is the default. True: send.
    bool ConfirmaReenvio();

private:
    void MontaTela();
    void GaranteTela();
    void AtualizaTitulos();
    QString databaseName_;
    QString arquivoEnviado_;
    TDataSetModel* modelo_ = nullptr;
    TDataSetModel* modeloTitulos_ = nullptr;
};

class TF_Enviar_Pagamento_Banco_Senha : public QDialog, public TSenhaPagamentoBanco {
public:
    explicit TF_Enviar_Pagamento_Banco_Senha(QWidget* parent = nullptr);
    ~TF_Enviar_Pagamento_Banco_Senha() override;
};
