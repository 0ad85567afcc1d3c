#pragma once

#include "platform/core/Currency.h"

#include <QString>
#include <QVariant>

// The rules of the collection-instruction form of a goods return (TF_Instrucao_Titulo), as pure
// functions of what it reads: the instruction a return presets, the complement it proposes, the
// complement's check, the cents of a value, and whether closing compares the instructions with
// the return's total.
namespace InstrucaoTitulo {

// What the form knows of the return it works for (the goods-return screen fills it).
struct TDevolucao {
    int Tipo = 0;               // 0 "Devolução" ... 8 "Devolução com Abatimento Outra Venda"
    bool Integral = false;      // else partial
    bool QuebraPeso = false;    // the weight-break box
    double PedidoDevolvido = 0;
    bool PedidoAgrupado = false;
    double IdDevolucaoPedido = 0;
    QString Composicao;         // of the agent's commission type ("O": over-price)
    double TotalDesconto = 0, TotalDesconto2 = 0, TotalValorIcmsSt = 0, TotalGeral = 0, DescontoSobrepreco = 0;
    QVariant CodigoInstrucaoIntegral;  // of the screen's parameters
};

// The company's return parameters (KORVU_FIN.PARAMETROS).
struct TParametrosDevolucao {
    QVariant CodigoInstrucaoParcial, CodigoInstrucaoIntegral, InstrucaoParcialDeposito, InstrucaoIntegralDeposito;
    QVariant ClassificacaoSemEnvio, ClassificacaoComEnvio, DevolucaoOutraVendaComEnvio, DevolucaoOutraVendaSemEnvio;
};

// The instruction a species presets for the return: the first of each pair for a species that
// is not electronic, the second for an electronic one; type 8 over the others. Null when none.
QVariant InstrucaoDaDevolucao(const TDevolucao& d, const TParametrosDevolucao& p, bool cobrancaEletronica);

// The complement a return proposes for a title with this open value, value and rebate: never
// more than the open value.
Currency ComplementoDaDevolucao(const TDevolucao& d, Currency valorAberto, Currency valor, Currency abatimento);

// The refusal of a value complement (a rebate) above what the title owes, naming both and the
// excess that is the customer's credit; empty when it fits.
QString RecusaAbatimentoAcimaDoAberto(Currency abatimento, Currency aberto, const QString& numeroTitulo);

// Two decimal places, half up on the third (the fraction's cents, then one more when the next
// digit is 5 or more).
double Truncar(double Valor);

// The refusal of a typed complement for the instruction's complement type, empty when it
// passes: a date ("D") that is no date, a value ("V") or number ("N") that is no number or is
// negative ("." means no complement).
QString RecusaComplemento(const QString& tipoComplemento, const QString& complemento);
// A value complement read as money: a number with at most two places ("1.250,00", "120,50",
// "120.50"); false for anything else ("." is none).
bool ValorDoComplemento(const QString& complemento, Currency& valor);

// Closing a return compares the integral instructions with its total only for an integral
// return of type 0 or 1 that is not grouped and whose commission is not over-price.
bool ConfereTotalAoFechar(const TDevolucao& d);

// The condition of the stand-alone search for an operator: "Contendo", "Iniciado" and
// "Finalizado" are LIKE with "%" around, after or before the value (its own '%' and '_' taken as
// characters, PadraoLike); others as they are.
struct TPredicado {
    QString Operador;
    QString Valor;
};
TPredicado Predicado(const QString& operador, const QString& valor);

// The text of a value complement: two places with a comma.
QString TextoComplemento(double valor);
// The same of an amount: "1250,00".
QString TextoComplemento(Currency valor);

}  // namespace InstrucaoTitulo
