#pragma once

// The life cycle of a receivable title (a row of KORVU_FIN.TITULO_RECEBER): its states, read from
// the title and its settlement rows, and the moves each operation may make, as one table that
// every writer asks inside its own transaction after locking the title (Confere). Writers: the
// register's record (its update object asks on every save and delete, Instala), the instalment
// split, the settlement by the bank, by cheques and by conversion, the cancels of a settlement.

#include "shared/CicloVida.h"

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TAlteracaoAplicada;
class TUpdateSQL;

namespace CicloTituloReceber {

// A title is in one settlement state (the first four) and in any of the others.
enum class TEstado {
    Aberto,            // nothing settled
    LiquidadoEmParte,  // settlement rows, part of the value still open
    Liquidado,         // DATA_BAIXA filled (by a settlement of any type but cancellation)
    Cancelado,         // DATA_BAIXA filled by a cancellation (settlement type of TIPO 'N')
    EmAprovacao,       // SITUACAO_APROVACAO 'N': sent for approval, the approver decides on it as sent
    Aprovado,          // SITUACAO_APROVACAO 'A'
    Faturado,          // ORIGEM 'F': made by invoicing, its value and identification are the invoice's
    ComBoleto,         // a boleto was issued (TITULO_RECEBER_BOLETO): the customer may pay it as issued
    Vinculado,         // other records point at it: an instruction sent to the bank, the conversion
                       // that made it, a Serasa/PEFIN item, a supplier advance it reimburses
};
inline constexpr int kEstados = 9;

enum class TOperacao {
    GravaTextos,         // OBSERVACAO, JUSTIFICATIVA
    GravaCobranca,       // bank, account, correspondent, charge species, bordero, agent and commission
    GravaDatas,          // issue, due and discount dates
    GravaValores,        // value, charges, discount, rebate, currency, exchange, what was received
    GravaIdentificacao,  // company, number, species, customer, issuer, assignor, commitment, origin, links
    Inclui,              // a new title
    Divide,              // the instalment split
    Exclui,
    Liquida,             // by the bank or by pre-dated cheques
    Converte,            // into new titles
    CancelaLiquidacao,   // a settlement cancelled, a title taken out of a movement, a conversion undone
    DesfazConversao,     // a title a conversion made, removed with the conversion's cancel
};
inline constexpr int kOperacoes = 12;

// The state's words after "O título N" ("está liquidado desde 16/12/2026").
QString TextoEstado(TEstado estado, const QDate& baixa = {});
// The operation's words after "não pode" ("ser dividido em parcelas").
QString TextoOperacao(TOperacao operacao);
// The table: why a title in the state may not make the move; empty when it may.
QString Motivo(TEstado estado, TOperacao operacao);

// A title as stored, and what its states are read from.
struct TTitulo {
    qint64 Chave = 0;
    bool Existe = false;
    QString Numero;
    QDate Baixa;
    QString TipoBaixa;      // TIPO of CODIGO_TIPO_BAIXA
    QString Origem;
    QString Aprovacao;      // SITUACAO_APROVACAO
    Currency Valor;
    Currency Abatimento;
    Currency Recebido;      // the gross values of its settlement rows but cancellations, in its currency
    Currency Cancelado;     // the gross values of its cancellation rows
    int Liquidacoes = 0;    // rows of RECEBIMENTO_TITULO, RECEBIMENTO_FATURA and RECEBIMENTO_TITULO_CHEQUE
    QStringList Prendem;    // those rows in words ("1 baixa sem movimento bancário"), told when a delete is refused
    int Boletos = 0;
    QStringList Vinculos;   // what else points at it, in words ("1 instrução enviada ao banco")

    QList<TEstado> Estados() const;
    // "O título 36010/1" (the key when the number is empty).
    QString Nome() const;
};

// The first refusal of the title's states for the move (TextoRecusa: the title, its state, why);
// empty when every state allows it. A title that is no longer there refuses every move but Inclui.
QString Recusa(const TTitulo& titulo, TOperacao operacao);

// The title as stored now. Inside a transaction after Trava, what it reads stays until the write.
TTitulo Le(qint64 chave);
// Locks the titles for the caller's transaction (in key order).
void Trava(const QList<qint64>& chaves);
// Locks the title, reads it and refuses (ERecusaMovimento) the first operation its states do not
// allow; returns what it read.
TTitulo Confere(qint64 chave, const QList<TOperacao>& operacoes);
// The same for several titles of one write: all locked first (each once, in key order, so two
// writers never wait on each other), then each asked; returns them in the order given.
QList<TTitulo> ConfereTodos(const QList<qint64>& chaves, TOperacao operacao);

// The operations a save of these columns of the register's record makes (each column of the
// update statements in one group; a column of no group makes none).
QList<TOperacao> OperacoesDaGravacao(const QStringList& colunas);

// The rules of a write of the register's record (the update object's AntesDeAplicar): an insert
// needs a value above zero and no negative charge; a change locks the title, checks each group it
// changes against the table and, for a title settled in part, a value (less the rebate) not
// below what was received; a delete locks it, checks it, and deletes what belongs to the title
// alone (ExcluiDependentes) in the same transaction.
void ConfereGravacao(const TAlteracaoAplicada& alteracao);
// Installs ConfereGravacao on the register's update object.
void Instala(TUpdateSQL& atualizacao);

// Money a title owes is above zero; its charges, discounts and rebate are never negative. Empty
// when the values pass, else the refusal naming the column.
QString RecusaValores(const QString& nome, const Currency& valor, const QList<QPair<QString, Currency>>& encargos);

// Deletes the rows that belong to the title alone: its inconsistencies, its boleto-approval
// attachment, its observations and its follow-up comments.
void ExcluiDependentes(qint64 chave);

}  // namespace CicloTituloReceber
