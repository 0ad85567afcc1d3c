#pragma once

// The life cycle of a payment item (a row of KORVU_FIN.ITEM_PAGAMENTO_ELETRONICO: one modality
// row of a payable in one electronic payment): its states, read from the item and its payment,
// and the moves each operation may make, as one table that every writer asks inside its own
// transaction after locking the item (Confere). Writers: a new electronic payment (NovoPagamento,
// for novo-pagamento and the host's payment screen), the payment job (ConfereEnvio) and the
// return processing (a bank's answer applied to an item). Also the payment's own number.

#include "shared/CicloVida.h"

#include <QList>
#include <QString>

namespace CicloItemPagamento {

enum class TEstado {
    EmPagamento,  // its payment not yet sent
    Enviado,      // its payment sent to the bank, no answer yet
    Agendado,     // the bank scheduled it (RETORNO 'A'): a later return may still pay or reject it
    Pago,         // the bank paid it (RETORNO 'O')
    Rejeitado,    // the bank rejected it (RETORNO 'R', or SITUACAO_RETORNO "REJEITADO")
};
inline constexpr int kEstados = 5;

enum class TOperacao {
    Envia,                 // its payment written to a file for the bank
    RegistraAgendamento,   // a return says scheduled
    RegistraPagamento,     // a return says paid
    RegistraRejeicao,      // a return says rejected
    Retira,                // taken out of its payment (to the history of cancelled items)
};
inline constexpr int kOperacoes = 5;

QString TextoEstado(TEstado estado);
QString TextoOperacao(TOperacao operacao);
// The table: why an item in the state may not make the move; empty when it may. An answer a
// return repeats (paid again, scheduled again) is refused too: the caller counts it as already
// registered.
QString Motivo(TEstado estado, TOperacao operacao);

struct TItem {
    qint64 Chave = 0;
    bool Existe = false;
    qint64 Pagamento = 0;
    qint64 Titulo = 0;
    qint64 Modalidade = 0;
    QString NumeroTitulo;
    QString SituacaoPagamento;  // 'A' open, 'E' sent
    QString Retorno;
    QString SituacaoRetorno;

    TEstado Estado() const;
    QString Nome() const;  // "O item 7 do pagamento 3 (título a pagar NF 3001-1)"
};

QString Recusa(const TItem& item, TOperacao operacao);

TItem Le(qint64 chave);
// Many items read at once (a payment's), each as Le reads it alone, in the keys' order.
QList<TItem> Le(const QList<qint64>& chaves);
void Trava(const QList<qint64>& chaves);
TItem Confere(qint64 chave, TOperacao operacao);

// The operation a bank's answer makes: "PAGO", "AGENDADO" or "REJEITADO" (as the review rows and
// SITUACAO_RETORNO say it).
TOperacao OperacaoDoRetorno(const QString& situacaoRetorno);
// Whether the item already carries the answer (paid again, scheduled again, rejected again): a
// return read twice repeats it, and the refusal is no news.
bool JaRegistrado(const TItem& item, TOperacao operacao);

// The payment's number in its account: the account's counter of electronic payments
// (PARAMETRO_PAGAMENTO_ELETRONICO.NUMERO_PAGAMENTO) raised by one inside the caller's
// transaction; the update locks the counter's row, so two payments never share a number.
qint64 ProximoNumeroPagamento(qint64 contaCorrente);

// A new electronic payment of the company's account at a bank with every modality row of the
// bank that may go into it: an open payable (approved or needing no approval) whose row no
// payment holds, dated the server's day. In one transaction: the rows and their titles locked,
// each asked again (another clerk's payment taken meanwhile keeps its rows), the number from
// the account's counter. Refuses (Exception, Portuguese) an account without electronic-payment
// parameters and a bank with nothing left to pay.
struct TNovoPagamento {
    qint64 Pagamento = 0;  // SEQUENCIAL_PAGAMENTO
    qint64 Numero = 0;     // NUMERO_PAGAMENTO
    int Itens = 0;
};
TNovoPagamento NovoPagamento(int empresa, int banco);

// The payment job's check before it registers a file, inside the registration's transaction:
// every item of the payment, its modality row and its title locked and asked whether they may
// be sent (none paid, rejected or sent in another payment). Refuses with ERecusaMovimento.
void ConfereEnvio(qint64 pagamento);

}  // namespace CicloItemPagamento
