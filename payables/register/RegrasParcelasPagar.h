#pragma once

// The rules of the installment generator as functions: the value shares, the due dates by rule,
// the numbers and the shares of the cost rows. The generator form applies them in one transaction.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// The due-date rule of the generator ("Data Fixa", "Dia Fixo", "Projeção Dias").
enum TRegraVencimentoPagar { rvDataFixa = 0, rvDiaFixo = 1, rvProjecaoDias = 2 };

// A total split into n shares of whole cents that add up to it exactly: every share the total
// divided by n cut to the cent, the remainder on the last. Empty for n < 1; a total below zero is
// never split (empty).
QList<Currency> PartesValorPagar(Currency total, int n);

// The values of the n installments of a title (the title the first). A title that covers part of
// an incoming invoice keeps its value and each installment repeats it, the last taking what the
// invoice still lacks: restoNota is the invoice's total less all its titles (this one included),
// so 100,00 of an invoice of 250,00 in three is 100,00, 100,00 and 50,00. Nothing left for the
// last (the installments would pay more than the invoice) is empty. Without a remainder (no
// invoice, or one the titles cover) the value is split by PartesValorPagar.
QList<Currency> ValoresParcelasPagar(Currency valor, int n, Currency restoNota);

// The due date of the i-th generated installment (i from 1): "Data Fixa" the start date itself;
// "Projeção Dias" the start plus i times the interval; "Dia Fixo" the given day of the i-th month
// after the start (the month's last day when it is shorter).
QDate VencimentoParcelaPagar(TRegraVencimentoPagar regra, const QDate& inicio, int i, int intervaloDias, int diaFixo);

// The parts of a title number: "NF100-1/3" is prefix "NF100", part "1", suffix "3" ("/" counts as
// "-"). A number without a separator is the prefix whole, as the first part ("12345" is "12345",
// "1", ""), so that its installments read "12345-2", "12345-3".
struct TNumeroTituloPagar {
    QString Prefixo;
    QString Parte;
    QString Sufixo;
};
TNumeroTituloPagar SeparaNumeroTituloPagar(const QString& numero);
// The number of the installment k: prefix "-" k, followed by "/" suffix when there is one.
QString NumeroParcelaPagar(const TNumeroTituloPagar& numero, int k);
// The first k after the title's own: its part + 1, or 1 when the part is no whole number.
int PrimeiraParcelaPagar(const TNumeroTituloPagar& numero);

// The cost rows of one installment: each row's share of the installment's target, in proportion
// to the title's rows, rounded to the cent, the difference on the last row, so that they add up to
// the target exactly. Rows of 0 stay 0; no rows, no shares.
QList<Currency> PartesCustoPagar(const QList<Currency>& custosTitulo, Currency alvo);

// The cost rows of every installment ([installment][row]) for the targets of the installments:
// every installment but the last by PartesCustoPagar, the last one each row's remainder, so that
// each installment's rows add up to its target and each row's shares to the row.
QList<QList<Currency>> RateioCustosParcelasPagar(const QList<Currency>& custosTitulo, const QList<Currency>& alvos);

// The abatement of a title comes from its abatement occurrences (the save sums them), so the
// installments' shares of it are recorded as occurrences too: the title gets one of its share less
// what its occurrences already sum (a negative complement: what went to the other installments),
// each new installment one of its share. Index 0 is the title's; a complement of 0 is no row.
// Without such an occurrence on the title there is nothing to record (empty).
QList<Currency> OcorrenciasAbatimentoParcelas(bool temOcorrencia, Currency somaOcorrencias, const QList<Currency>& partesAbatimento);
