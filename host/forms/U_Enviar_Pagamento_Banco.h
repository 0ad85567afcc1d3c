#pragma once

// The host's payment-sending form and its password-confirmation form. The payment-file exports
// receive them as what the module declares of them (payments/remittance/EnvioPagamentoBanco.h):
// the queries and the file's text of the sending form, the dialog, validators, totals and
// counters of the password form.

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

    // Host side: opens Q_Pagamento on the payment and Q_Parametro on its account, and prepares
    // Q_Arquivo, Q_Remessa and Q_Lote. A non-empty remittance directory replaces the
    // account's for this run. Throws Exception when the payment does not exist.
    void AbrePagamento(int sequencialPagamento, const QString& diretorioRemessa = QString());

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
    // Extension of the payment's remittance file: ".TXT" for Santander, else ".REM".
    QString ExtensaoArquivo() const;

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

    // Host side, before each job: totals and counters back to zero.
    void ZeraContadores();
};

// Host side, before each job: the inconsistency log of the previous job is emptied
// (on the database component of that name).
void LimpaLogRemessa(const QString& databaseName = QStringLiteral("KORVU_HOST"));
