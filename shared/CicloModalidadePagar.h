#pragma once

// The life cycle of a payable's modality row (a row of KORVU_FIN.TITULO_PAGAR_MODALIDADE: which
// bank pays how much of the title, and how): its states, read from the payment item that holds
// it and that item's payment, and the moves each operation may make, as one table that every
// writer asks inside its own transaction after locking the row (Confere). Writers: the modality
// form through the detail's modality list (its update object asks, Instala), a new electronic
// payment, the payment job.

#include "shared/CicloVida.h"

#include "platform/core/Currency.h"

#include <QList>
#include <QString>

class TAlteracaoAplicada;
class TUpdateSQL;

namespace CicloModalidadePagar {

enum class TEstado {
    Livre,        // no payment item holds it
    EmPagamento,  // an item of a payment not yet sent
    Enviado,      // an item of a payment sent to the bank, its answer not final (none, or scheduled)
    Pago,         // the bank answered paid, or a settlement of the title names the row
    Rejeitado,    // the bank answered rejected: the row stays as sent; a new row carries the value
};
inline constexpr int kEstados = 5;

enum class TOperacao {
    Altera,            // a save of the row in the modality form
    Exclui,            // "Excl&ui" of the modality tab
    IncluiEmPagamento, // into a new electronic payment
    Envia,             // its payment written to a file for the bank
};
inline constexpr int kOperacoes = 4;

QString TextoEstado(TEstado estado);
QString TextoOperacao(TOperacao operacao);
// The table: why a row in the state may not make the move; empty when it may.
QString Motivo(TEstado estado, TOperacao operacao);

struct TModalidade {
    qint64 Chave = 0;
    bool Existe = false;
    qint64 Titulo = 0;
    QString NumeroTitulo;
    Currency Valor;
    qint64 Item = 0;        // the payment item that holds it (0: none)
    qint64 Pagamento = 0;   // that item's payment
    QString SituacaoPagamento;  // its SITUACAO ('A' open, 'E' sent)
    QString Retorno;            // the item's RETORNO
    QString SituacaoRetorno;    // the item's SITUACAO_RETORNO
    int Liquidacoes = 0;        // PAGAMENTO_TITULO rows naming the row

    TEstado Estado() const;
    QString Nome() const;   // "A modalidade 5001 do título a pagar NF 3001-1"
};

// The refusal of the move for the row's state; empty when it may.
QString Recusa(const TModalidade& modalidade, TOperacao operacao);

TModalidade Le(qint64 chave);
void Trava(const QList<qint64>& chaves);
TModalidade Confere(qint64 chave, TOperacao operacao);

// The rules of a write of the detail's modality list (Upd_Titulo_Modalidade's AntesDeAplicar): a
// value above zero on an insert and a change; a change or a delete locks the row and asks the
// table (a row in a payment, sent, paid or rejected stays as it is).
void ConfereGravacao(const TAlteracaoAplicada& alteracao);
void Instala(TUpdateSQL& atualizacao);

}  // namespace CicloModalidadePagar
