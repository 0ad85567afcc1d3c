/*
 * Picks the text colour and weight of a history row, testing the focused selection first so that
 * white overrides red, navy or black and drops bold.
 */
#include "payables/register/HistoricoPagar.h"

TEstiloLinhaPagar EstiloHistoricoPagar(bool estorno, bool selecionadaComFoco)
{
    if (selecionadaComFoco)
        return {QColor(Qt::white), false};
    return {estorno ? QColor(Qt::red) : QColor(Qt::black), false};
}

TEstiloLinhaPagar EstiloConversaoPagar(bool tituloAtual, bool selecionadaComFoco)
{
    if (selecionadaComFoco)
        return {QColor(Qt::white), false};
    return tituloAtual ? TEstiloLinhaPagar{QColor(0, 0, 128), true} : TEstiloLinhaPagar{QColor(Qt::black), false};
}
