#pragma once

#include <QStringList>

class KorvuHost;
class TF_Enviar_Pagamento_Banco;

// What became of one payment's remittance.
struct TEnvio {
    enum Desfecho { Enviado, Recusado, Cancelado, Falhou };
    Desfecho desfecho = Falhou;
    bool reenvio = false;  // the payment had been sent before
    QString caminho;       // the file written (Enviado)
    QString mensagem;      // why not (the other outcomes)
};

// The payment-file jobs of the host: the list of electronic payments, and the remittance of
// one payment through the export its bank names.
int CmdPagamentos(KorvuHost& host);
int CmdRemessa(KorvuHost& host, const QStringList& args);
// Sends one payment through its bank's export on the given sending form (left open on the
// payment). A payment already sent goes again only when ConfirmaReenvio says so. A non-empty
// output folder replaces the account's remittance directory for the run.
TEnvio EnviaPagamento(KorvuHost& host, TF_Enviar_Pagamento_Banco& envio, int pagamento, const QString& saida);
