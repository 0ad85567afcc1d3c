#pragma once

#include "platform/core/Currency.h"

#include <QDate>

// The amount a payable owes on a day, one formula for KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO
// and for the payable detail and its modality tab, which show what the routine will compute.
namespace suitedb {

struct TDevidoPagar {
    Currency Aberto;          // the open principal: the value less what was settled and the abatement, never below 0
    Currency Valor;           // the title's value: what a percentage discount is taken of
    Currency Abatimento;
    QDate Vencimento;         // the original due date (the current one when the original is empty); empty: never late
    Currency Multa;           // once, after the due date
    Currency MoraDiaria;      // per day late
    Currency ValorJuros;
    QDate DataDesconto;       // the discount up to this day
    Currency Desconto;
    bool DescontoPercentual = false;  // TIPO_DESCONTO 'P': a percentage of the value
    Currency DescontoDiario;  // per day still to run to the due date
    Currency TaxaBoleto;
    QDate UltimoPagamento;    // the day of the title's last payment up to the day; empty: none
};

// Days late of a due date on a day: none up to it, and none on the Monday after a due date on
// Saturday or Sunday; none without a due date.
qint64 DiasAtrasoPagar(const QDate& vencimento, const QDate& dia);

// The open principal; after the due date (a due date on Saturday or Sunday is not late on the
// Monday after it) the fine once and the daily charge per day late; the interest value; less the
// discount up to its deadline (a percentage of the value rounded once to the cent) and the daily
// discount per day to the due date, only one of them when the title has an abatement; plus the
// boleto fee. Rounded to the cent. A payment after the due date took the charges up to its day
// first: later the fine is not charged again and the daily charge runs from that payment, on
// what is still open (its part of the whole title's daily charge, rounded once to the cent).
Currency ValorDevidoPagar(const TDevidoPagar& t, const QDate& dia);

}  // namespace suitedb
