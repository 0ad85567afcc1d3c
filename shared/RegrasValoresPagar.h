#pragma once

// The values of a payable as functions: the charges and discounts that exclude one another, the
// amount due today, the values by currency, the discount's limit date, the cents rounding of the
// modality checks and the currency legends of the payment history.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

// The field the user left.
enum TCampoEncargoPagar { ecMultaPercentual, ecMoraPercentual, ecValorJuros, ecDesconto, ecDescontoDiario };

struct TEncargosPagar {
    Currency Valor;
    Currency JurosMulta;     // percent of the fine
    Currency Multa;
    Currency JurosMora;      // percent of the daily interest
    Currency MoraDiaria;
    Currency ValorJuros;
    Currency Desconto;
    QDate DataDesconto;
    Currency DescontoDiario;
    bool operator==(const TEncargosPagar&) const = default;
};

// The fine and the daily interest from their percents (not rounded); a daily interest and an
// interest value exclude each other, and so do a discount up to a date and a daily discount:
// whichever was entered last stays.
TEncargosPagar EncargosTituloPagar(TEncargosPagar e, TCampoEncargoPagar saiu);

// The amount due on a day, as KORVU_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO computes it
// (suitedb::ValorDevidoPagar) on the row as typed: the value less the abatement, with the fine and
// the daily interest once it fell due (a due date on the weekend counted on Monday; an empty due
// date is never late), the interest value, less the discount up to its date or the daily discount
// before the due date, plus the boleto fee, in cents. A settled title is 0.
struct TTituloValorAtualizadoPagar {
    bool Liquidado = false;
    Currency Valor;
    Currency Abatimento;
    QDate VencimentoOriginal;
    Currency Multa;
    Currency MoraDiaria;
    Currency ValorJuros;
    QDate DataDesconto;
    Currency Desconto;
    bool DescontoPercentual = false;  // DESC_TIPO_DESCONTO '%'
    Currency DescontoDiario;
    Currency TaxaBoleto;
};
Currency ValorAtualizadoPagar(const TTituloValorAtualizadoPagar& t, const QDate& hoje);

// The values of a new title by its currency: index 1 (the national currency) keeps the value as
// the title's and converts the total; any other keeps the total and converts the title's.
struct TValoresMoedaPagar {
    Currency ValorTotal;
    Currency ValorTitulo;
    Currency ValorAtualizado;
    Currency ValorAberto;
};
TValoresMoedaPagar ValoresMoedaPagar(Currency valor, int codigoIndice, double cotacao);

// The discount's limit date falls after the due date (an empty limit never does; an empty due
// date with a limit does).
bool DescontoDepoisDoVencimento(const QDate& vencimento, const QDate& dataDesconto);

// The value to cents with exact halves to the even cent (the processor's default rounding of
// the system, done in decimal: 1,015 is 1,02, which a double that holds 1,01499... would miss).
Currency ArredondaCentavos(Currency valor);

// The captions of the payment history's currency legends, from the designed captions.
struct TLegendasMoedaPagar {
    QString CifraNacional;
    QString CifraEstrangeira1;   // the configuration's first foreign currency
    int ContaMoedaInternacional = 0;
    QString CifraInternacional1; // the first and second payment currencies other than the national
    QString CifraInternacional2;
    QString CifraTitulo;         // the title's currency symbol
};
struct TLegendasPagar {
    QString MoedaNacional;       // lbMoedaNacional
    QString MoedaEstrangeira;    // lbMoedaEstrangeira ("" keeps the title's currency)
    QString Estrangeira1;        // LbEstrangeira1
    QString Estrangeira2;
    bool Estrangeira1Visivel = false;
    bool Estrangeira2Visivel = false;
};
TLegendasPagar LegendasMoedaPagar(const TLegendasMoedaPagar& e);
