#pragma once

// The payment a payment-file writer sends, as a job holds it without a screen, and what the
// writer fills while it writes: the host's payment-sending form and its password-confirmation
// form (TF_Enviar_Pagamento_Banco, TF_Enviar_Pagamento_Banco_Senha) derive from these and add
// their screens. A payment-file export receives the address of the host's variable holding its
// sending form as a TEnvioPagamentoBanco*, and the password-confirmation form as a
// TSenhaPagamentoBanco*.

#include "platform/core/Currency.h"
#include "platform/ui/Dialogs.h"

#include <QString>

#include <memory>

class TCheckCGC;
class TCheckCPF;
class TQuery;

class TEnvioPagamentoBanco {
public:
    // The queries run on the database component of that name.
    explicit TEnvioPagamentoBanco(const QString& databaseName = QStringLiteral("KORVU_HOST"));
    virtual ~TEnvioPagamentoBanco();
    TEnvioPagamentoBanco(const TEnvioPagamentoBanco&) = delete;
    TEnvioPagamentoBanco& operator=(const TEnvioPagamentoBanco&) = delete;

    TQuery* Q_Pagamento = nullptr;  // the payment being sent: open, on its row; read only
    TQuery* Q_Parametro = nullptr;  // the account's electronic-payment parameters; read only
    TQuery* Q_Arquivo = nullptr;    // the items of the payment; the job reopens it from SQLArquivo
    TQuery* Q_Remessa = nullptr;    // the daily file sequence (parameter data)
    TQuery* Q_Lote = nullptr;       // the batches of the payment (CNAB 240)
    // Base SQL of Q_Arquivo: one select of the derived table V, open to filter lines
    // "WHERE V.<column> = :<param>" appended after it.
    QString SQLArquivo;

    // Before the export: opens Q_Pagamento on the payment and Q_Parametro on its account, and
    // prepares Q_Arquivo, Q_Remessa and Q_Lote. A non-empty remittance directory replaces the
    // account's for this run. Throws Exception when the payment does not exist.
    void AbrePagamento(int sequencialPagamento, const QString& diretorioRemessa = QString());
    // Extension of the payment's remittance file: ".TXT" for Santander, else ".REM".
    QString ExtensaoArquivo() const;

private:
    std::unique_ptr<TQuery> pagamento_, parametro_, arquivo_, remessa_, lote_;
};

class TSenhaPagamentoBanco {
public:
    TSenhaPagamentoBanco();
    virtual ~TSenhaPagamentoBanco();
    TSenhaPagamentoBanco(const TSenhaPagamentoBanco&) = delete;
    TSenhaPagamentoBanco& operator=(const TSenhaPagamentoBanco&) = delete;

    std::unique_ptr<TOpenDialog> OpenDialog1;  // another name when the file exists (default extension "REM")
    TCheckCGC* CheckCGC1 = nullptr;
    TCheckCPF* CheckCPF1 = nullptr;

    // Totals kept exactly (the amounts of the file) and the record counters.
    Currency ValorTotalGerado;     // sum of the payment values written into detail records
    Currency ValorTotalPagamento;  // the payment's expected total
    double QuantidadeRegistrosLote = 0;
    double QuantidadeRegistrosArquivo = 0;

    // Before each job: totals and counters back to zero.
    void ZeraContadores();

private:
    std::unique_ptr<TCheckCGC> cgc_;
    std::unique_ptr<TCheckCPF> cpf_;
};

// Before each job: the inconsistency log of the previous job is emptied (on the database
// component of that name).
void LimpaLogRemessa(const QString& databaseName = QStringLiteral("KORVU_HOST"));
