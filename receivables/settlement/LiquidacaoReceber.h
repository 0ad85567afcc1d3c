#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class TDatabase;

// The rules and the database writes of a receivables settlement, shared by the settlement form,
// its bank dialog and its review tab, so that every writer refuses, rounds and marks the same
// way. Pure rules take their inputs; the writes run on the module's database "Data_Base".
namespace LiquidacaoReceber {

// The database of the settlement's writes ("Data_Base"), for the writer's own transaction guard:
// in return mode a savepoint inside the goods return's open transaction, which the goods return
// ends; with no transaction open (normal mode, or a return-mode form outside a goods return) the
// guard's own. The writers' `devolucao` argument no longer chooses this (the open transaction
// does); it stays in their signatures because some 50 callers in the settlement forms pass it.
TDatabase& BancoLiquidacao();

// Kinds of settlement type (KORVU_FIN.TIPO_BAIXA.TIPO).
inline constexpr char kBanco = 'B', kCheque = 'C', kConversao = 'V', kAVista = 'D', kFolha = 'F', kCancelamento = 'N';

// What the settle action does for a kind: a bank movement, a settlement without money movement
// confirmed line by line, or the forms of cheques and conversion; anything else is refused.
enum class TDestinoBaixa { Banco, SemMovimento, Cheque, Conversao, Invalido };
TDestinoBaixa DestinoBaixa(const QString& tipo);
// Kinds D, F and N settle one title at a time; B, C and V several.
bool BaixaDeUmTitulo(const QString& tipo);

// The financial parameters of the settlement branch that price a line (KORVU_FIN.PARAMETROS):
// the account numbers (CONTA) of the four amounts and which values each takes.
struct TParametrosBaixa {
    QString contaAcrescimo1, contaAcrescimo2, contaDesconto1, contaDesconto2;
    bool acrescimo1Multa = false, acrescimo1Mora = false, acrescimo2Multa = false, acrescimo2Mora = false;
    bool desconto1DescontoAte = false, desconto1Abatimento = false, desconto2DescontoAte = false, desconto2Abatimento = false;
    // Edit rights of the line dialog: accounts and amounts in the order A1, A2, D1, D2.
    bool permiteConta[4] = {true, true, true, true};
    bool permiteValor[4] = {true, true, true, true};
};

// An open title as the settlement form lists it at the settlement date.
struct TTituloPrecificado {
    Currency valorAberto, valorAtualizado, multa, mora, abatimento;
    // TITULO_RECEBER.DESCONTO read by the settlement as the percent of the open value granted up
    // to DATA_DESCONTO; the register types the same column as an amount (see the README).
    Currency percentualDescontoAte;
    QDate dataDesconto;
    int diasAtraso = 0;
};

// One settlement line: gross, the two increases and two discounts, net, and the account number
// (CONTA) of each amount.
struct TLinhaBaixa {
    Currency bruto, liquido, acrescimo1, acrescimo2, desconto1, desconto2;
    QString contaAcrescimo1, contaAcrescimo2, contaDesconto1, contaDesconto2;
};

// The line of a title at the settlement date: gross the open value, increases from fine and
// interest when overdue, discounts from the early-payment percent (until its date) and the rebate,
// each by the parameters, net = gross + increases − discounts; a full return settles the open
// value as the return's rebate (gross the open value, that much discount, net zero, no increases).
// Amounts are rounded to cents, as the settlement rows keep them.
TLinhaBaixa ValoresLinha(const TTituloPrecificado& titulo, const TParametrosBaixa& p, const QDate& data, bool devolucaoIntegral);

// Net from gross ("Bruto" typed) or gross from net ("Líquido" typed), the four amounts kept.
void AtualizaValor(TLinhaBaixa& linha, bool brutoDigitado);

// Why a line may not be saved, empty when it may: a negative value first ("Valor negativo não é
// permitido: ..."), then each amount above 0 without its account ("Falta Conta Acréscimo 1 !" ...).
QString VerificaLinha(const TLinhaBaixa& linha);
// The first amount whose typed account the branch's chart does not hold: "Conta contábil
// inexistente nesta empresa: N !"; empty when every account is known. The line dialog and the
// later change of a booked settlement's accounts refuse with it alike.
QString VerificaContasLinha(const TLinhaBaixa& l, int filial);

// Reads the parameters of a company; false when it has no row.
bool LeParametrosBaixa(int empresa, TParametrosBaixa& p);
// The ledger account code (CODIGO_CONTA_CONTABIL) of an account number valid for the branch (its
// own or a company whose FILIAL row names the branch); null when the number is empty, 0 or unknown.
QVariant CodigoConta(const QString& conta, int filial);
// The description of that account, empty when there is none.
QString DescricaoConta(const QString& conta, int filial);

// The user's right to cancel settlements: CANCELAR_LIQUIDACAO of his KORVU_RH.FUNCIONARIO row
// (USERNAME the database user); false without one.
bool PermiteCancelar();
// Throws "Usuário sem permissão para cancelar liquidações !" without the right.
void ExigePermissaoCancelar();

// The titles of key list 1 whose collection species forbids the settlement type; throws the
// form's message naming them when there is any.
void VerificaEspeciesProibidas(int tipoBaixa);

// One line of the work table WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO 1 while prepared).
struct TLinhaTrabalho {
    qint64 titulo = 0;
    int tipoBaixa = 0;
    QDate data;
    TLinhaBaixa valores;
    QString observacao;
};
// Writes a prepared line; the account codes are those of the numbers in the branch, stored only
// for amounts other than 0.
void GravaLinhaTrabalho(const TLinhaTrabalho& linha, int filial);
// Empties the work table of this connection.
void LimpaTrabalho();
// A work line as the line dialog shows it, with its title's species, number, due date, value and
// open value; false when the title has no prepared line.
struct TLinhaTrabalhoLida {
    TLinhaTrabalho linha;
    QString especie, numero;
    QDate vencimento;
    Currency valor, valorAberto;
};
bool LeLinhaTrabalho(qint64 titulo, TLinhaTrabalhoLida& lida);
// Rewrites a prepared line (values, accounts, date and remark); refuses what VerificaLinha refuses.
void AtualizaLinhaTrabalho(const TLinhaTrabalho& linha, int filial);
// Takes a title's prepared line out of the settlement.
void ExcluiLinhaTrabalho(qint64 titulo);

// The movement a bank settlement books.
struct TMovimentoRecebimento {
    qint64 chaveReservada = 0;  // the key reserved when the dialog opened, 0 for a new one
    qint64 contaCorrente = 0;
    QDate data;
    int historico = 0;
    QString especie, documento;
};

// Books the prepared work lines as one MOVIMENTO_BANCARIO (ORIGEM 'R', VALOR the sum of the
// nets) with one RECEBIMENTO_TITULO per line, and marks the titles. Refuses a negative value, an
// empty list, and titles of more than one company (naming them: a movement is one company's).
// Normal mode commits its own transaction; return mode leaves everything in the connection's
// open transaction (one is started when none is open). Returns the movement key.
qint64 GravaMovimentoRecebimento(const TMovimentoRecebimento& m, bool devolucao);

// Records the settlement of one title without money movement (kinds D, F and N) from its work line
// as it stands, and marks the title; the same transaction rules. Returns the row's key.
qint64 GravaRecebimentoFatura(qint64 titulo, bool devolucao);

// The dates a settlement line may carry, as the register's date fields take them.
inline const QDate kDataMinimaLiquidacao{1900, 1, 1}, kDataMaximaLiquidacao{2099, 12, 31};

// Inside the settlement's transaction, before its first write: every prepared line (all, or one
// title's) is checked against its title as it stands now, since another workstation may have
// settled it after the form read it. The titles are locked (CicloTituloReceber::ConfereTodos:
// FOR UPDATE on a server, the write lock on SQLite) and asked by their life cycle whether they
// may be settled, or converted when `conversao`. Refuses, naming the title, with nothing written:
// a title no longer there or already settled, a negative amount, a gross above what is open, a
// line of nothing (gross and net zero) on a title that owes something, a net other than gross
// plus the increases less the discounts, a date outside the range above, a settlement type that
// does not exist. Every writer (bank, cheques, conversion, kinds D, F and N, the goods return)
// asks it.
void ConfereLinhasPreparadas(qint64 titulo = 0, bool conversao = false);

// Removes one title from a bank movement: its RECEBIMENTO_TITULO row goes, the title keeps what
// its other settlements received, the movement's VALOR becomes the sum of the rows left, and the
// movement goes with its last title. Needs the right to cancel.
void RemoveTituloMovimento(qint64 movimento, qint64 titulo, bool devolucao);

// A stored settlement row of a title: without money movement (RECEBIMENTO_FATURA by its key), in a
// bank movement (RECEBIMENTO_TITULO by movement and title) or by pre-dated cheques
// (RECEBIMENTO_TITULO_CHEQUE by its key).
enum class TOrigemLiquidacao { Fatura, Movimento, Cheque };
struct TLiquidacaoGravada {
    TOrigemLiquidacao origem = TOrigemLiquidacao::Fatura;
    qint64 chave = 0;  // SEQUENCIAL_RECEBIMENTO_FATURA, the movement or ID_RECEBIMENTO_TITULO_CHEQUE
    qint64 titulo = 0;
};
// Reads a stored row as the line dialog shows it (values, the account numbers, date, remark);
// false when it is gone.
bool LeLiquidacaoGravada(const TLiquidacaoGravada& g, TLinhaTrabalhoLida& lida);
// Rewrites the four ledger accounts of a stored row (a code only for an amount other than 0). An
// account whose change the branch's parameters do not permit is refused, and so is an amount above
// 0 left without its account; the values stay as they were booked. Same transaction rules.
void AlteraContasLiquidacao(const TLiquidacaoGravada& g, const TLinhaBaixa& contas, int filial, bool devolucao);

// Cancels a settlement: a row without money movement, or a whole bank movement with its rows;
// the titles are marked again. Needs the right to cancel.
void CancelaRecebimentoFatura(qint64 sequencialRecebimentoFatura, bool devolucao);
void CancelaMovimento(qint64 movimento, bool devolucao);
// Cancels a conversion into new titles: the new titles it created go with its items and the
// conversion, the converted titles' settlement rows of a conversion type go and those titles are
// open again. Refused while one of the new titles has anything settled, naming it. Needs the
// right to cancel.
void CancelaConversao(qint64 conversao, bool devolucao);
// Cancels the settlement a pre-dated cheque belongs to (KORVU_FIN.PKG_CHEQUE_PRE.EXCLUIR): the
// titles were settled by its cheques together, so the settlement rows linked to the cheque go with
// every link and every cheque of theirs, and the titles are open again. Needs the right to cancel.
void CancelaCheque(qint64 cheque, bool devolucao);

// The settled-titles review's period, widened to take in `data`: a settlement the clerk has just
// made, or the latest one on record, dated ahead of the period's end (or before its start) is
// listed without the clerk having to find its date. A null `data` leaves the period as it is.
struct TPeriodoRevisao {
    QDate inicio, fim;
};
TPeriodoRevisao AmpliaPeriodoRevisao(const TPeriodoRevisao& periodo, const QDate& data);
// The date of the branch's latest settlement (without money movement, in a bank movement, by
// cheques) dated after `hoje`; null when there is none.
QDate UltimaLiquidacaoAdiante(int filial, const QDate& hoje);

}  // namespace LiquidacaoReceber
