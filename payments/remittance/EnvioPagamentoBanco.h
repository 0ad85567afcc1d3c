#pragma once

// What a payment-file writer reads and fills of the host's payment-sending form and of its
// password-confirmation form, and nothing else of the host: the host's forms
// (TEnvioPagamentoBanco, TSenhaPagamentoBanco) derive from these and set the
// members. A payment-file export receives the address of the host's variable holding its sending
// form as a TEnvioPagamentoBanco*, and the password-confirmation form as a TSenhaPagamentoBanco*.

#include "platform/core/Currency.h"
#include "platform/ui/Dialogs.h"

#include <QString>

#include <memory>

class TCheckCGC;
class TCheckCPF;
class TQuery;

class TEnvioPagamentoBanco {
public:
    TQuery* Q_Pagamento = nullptr;  // the payment being sent: open, on its row; read only
    TQuery* Q_Parametro = nullptr;  // the account's electronic-payment parameters; read only
    TQuery* Q_Arquivo = nullptr;    // the items of the payment; the job reopens it from SQLArquivo
    TQuery* Q_Remessa = nullptr;    // the daily file sequence (parameter data)
    TQuery* Q_Lote = nullptr;       // the batches of the payment (CNAB 240)
    // Base SQL of Q_Arquivo: one select of the derived table V, open to filter lines
    // "WHERE V.<column> = :<param>" appended after it.
    QString SQLArquivo;

protected:
    TEnvioPagamentoBanco() = default;
    ~TEnvioPagamentoBanco() = default;
};

class TSenhaPagamentoBanco {
public:
    std::unique_ptr<TOpenDialog> OpenDialog1;  // another name when the file exists (default extension "REM")
    TCheckCGC* CheckCGC1 = nullptr;
    TCheckCPF* CheckCPF1 = nullptr;

    // Totals kept exactly (the amounts of the file) and the record counters.
    Currency ValorTotalGerado;     // sum of the payment values written into detail records
    Currency ValorTotalPagamento;  // the payment's expected total
    double QuantidadeRegistrosLote = 0;
    double QuantidadeRegistrosArquivo = 0;

protected:
    TSenhaPagamentoBanco() = default;
    ~TSenhaPagamentoBanco() = default;
};
