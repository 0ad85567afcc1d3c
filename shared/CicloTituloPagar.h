#pragma once

// The life cycle of a payable title (a row of KORVU_FIN.TITULO_PAGAR): its states, read from the
// title, its payments, its payment items and its advance compensations, and the moves each
// operation may make, as one table that every writer asks inside its own transaction after
// locking the title (Confere). Writers: the register's record (its update object asks on every
// save and delete, Instala), the instalment split, a new electronic payment, the payment job.

#include "shared/CicloVida.h"

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TAlteracaoAplicada;
class TUpdateSQL;

namespace CicloTituloPagar {

// A title is in one payment state (the first four) and in any of the others.
enum class TEstado {
    Aberto,        // nothing paid
    PagoEmParte,   // payments, part of the value still open
    Pago,          // DATA_BAIXA filled
    Cancelado,     // DATA_BAIXA filled by a cancellation (settlement type of TIPO 'N')
    EmPagamento,   // an item of an electronic payment not yet sent holds one of its modality rows
    Enviado,       // an item of a payment sent to the bank, the bank's answer not final yet
    PagoPeloBanco, // the bank's return said an item of it was paid (its settlement may not be booked yet)
    Compensado,    // an advance compensates it, or it is an advance that compensates others
};
inline constexpr int kEstados = 8;

enum class TOperacao {
    GravaTextos,         // OBSERVACAO, OBSERVACAO_PAGFOR, INSTRUCAO
    GravaPagamento,      // how it is paid: bank, payee and its account, boleto data, form of payment
    GravaDatas,          // issue, due and discount dates
    GravaValores,        // value, charges, discounts, rebate, currency, exchange
    GravaIdentificacao,  // company, place, number, species, supplier, commitment, origin, links
    Inclui,              // a new title
    Divide,              // the instalment split
    Exclui,
    IncluiEmPagamento,   // its modality rows put into a new electronic payment
    Envia,               // a payment holding it written to a file for the bank
};
inline constexpr int kOperacoes = 10;

QString TextoEstado(TEstado estado, const QDate& baixa = {});
QString TextoOperacao(TOperacao operacao);
// The table: why a title in the state may not make the move; empty when it may.
QString Motivo(TEstado estado, TOperacao operacao);

struct TTitulo {
    qint64 Chave = 0;
    bool Existe = false;
    QString Numero;
    QDate Baixa;
    QString TipoBaixa;
    Currency Valor;
    Currency Pago;            // the gross payments, less their reversals
    int Pagamentos = 0;       // rows of PAGAMENTO_TITULO and PAGAMENTO_FATURA
    QStringList Prendem;      // those rows in words ("1 pagamento sem movimento bancário"), told when a delete is refused
    QList<qint64> PagamentosAbertos;   // electronic payments not sent holding it
    QList<qint64> PagamentosEnviados;  // sent ones whose answer is not final
    int ItensPagos = 0;       // its items the bank's return said were paid
    int Compensacoes = 0;     // advance compensations and advances of it

    QList<TEstado> Estados() const;
    QString Nome() const;     // "O título a pagar NF 3001-1"
};

// The first refusal of the title's states for the move; empty when every state allows it.
QString Recusa(const TTitulo& titulo, TOperacao operacao);

TTitulo Le(qint64 chave);
// Many titles read at once (a payment's), each as Le reads it alone, in the keys' order: a few
// statements for all of them instead of a few per title.
QList<TTitulo> Le(const QList<qint64>& chaves);
void Trava(const QList<qint64>& chaves);
TTitulo Confere(qint64 chave, const QList<TOperacao>& operacoes);

QList<TOperacao> OperacoesDaGravacao(const QStringList& colunas);

// The rules of a write of the register's record (UpdateSQL1's AntesDeAplicar): a value above zero
// and no negative charge on an insert and on a change of values; a change locks the title and
// checks each group it changes; a delete locks it, checks it (its payments, payment items and
// compensations hold it) and deletes what belongs to it alone (ExcluiDependentes).
void ConfereGravacao(const TAlteracaoAplicada& alteracao);
void Instala(TUpdateSQL& atualizacao);

QString RecusaValores(const QString& nome, const Currency& valor, const QList<QPair<QString, Currency>>& encargos);

// Deletes what belongs to the title alone, in the caller's transaction: its modality rows (free:
// a row in a payment holds the title), cost rows, occurrences with their logistics rows,
// attachments, approvals and visas, exchange contracts and the histories of its cancelled
// settlements and payment items, and its items the bank rejected (a paid one or one not yet
// answered holds the title).
void ExcluiDependentes(qint64 chave);

}  // namespace CicloTituloPagar
