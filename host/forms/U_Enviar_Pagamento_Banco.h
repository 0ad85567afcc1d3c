#pragma once

// The host's payment-sending form and its password-confirmation form, as the payment-file
// exports receive them. Host and module both include this header: the module reads and fills
// the members below and nothing else, so their names and kinds are the contract.

#include "platform/core/Currency.h"
#include "platform/ui/Dialogs.h"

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
class TCheckCGC;
class TCheckCPF;

class TF_Enviar_Pagamento_Banco : public QDialog {
public:
    // The queries run on the host's database component of that name. A headless job makes the
    // form without its screen (SemTela): the widgets below are then made by the first screen
    // routine that runs, and such a form is never shown.
    enum Tela { ComTela, SemTela };
    explicit TF_Enviar_Pagamento_Banco(QWidget* parent = nullptr,
                                       const QString& databaseName = QStringLiteral("KORVU_HOST"), Tela tela = ComTela);
    ~TF_Enviar_Pagamento_Banco() override;

    TQuery* Q_Pagamento;  // the payment being sent: open, on its row; read only
    TQuery* Q_Parametro;  // the account's electronic-payment parameters; read only
    TQuery* Q_Arquivo;    // the items of the payment; the job reopens it from SQLArquivo
    TQuery* Q_Remessa;    // the daily file sequence (parameter data)
    TQuery* Q_Lote;       // the batches of the payment (CNAB 240)
    // Base SQL of Q_Arquivo: one select of the derived table V, open to filter lines
    // "WHERE V.<column> = :<param>" appended after it.
    QString SQLArquivo;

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

class TF_Enviar_Pagamento_Banco_Senha : public QDialog {
public:
    explicit TF_Enviar_Pagamento_Banco_Senha(QWidget* parent = nullptr);
    ~TF_Enviar_Pagamento_Banco_Senha() override;

    std::unique_ptr<TOpenDialog> OpenDialog1;  // another name when the file exists (default extension "REM")
    TCheckCGC* CheckCGC1;
    TCheckCPF* CheckCPF1;

    // Totals kept exactly (the amounts of the file) and the record counters.
    Currency ValorTotalGerado;     // sum of the payment values written into detail records
    Currency ValorTotalPagamento;  // the payment's expected total
    double QuantidadeRegistrosLote = 0;
    double QuantidadeRegistrosArquivo = 0;

    // Host side, before each job: totals and counters back to zero.
    void ZeraContadores();
};

// Host side, before each job: the inconsistency log of the previous job is emptied
// (on the database component of that name).
void LimpaLogRemessa(const QString& databaseName = QStringLiteral("KORVU_HOST"));
