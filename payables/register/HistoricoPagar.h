#pragma once

// How the history tabs of a payable draw their rows: the payment history's reversed movements
// in red, the conversion's rows of the title itself in navy and bold; a selected cell of the
// focused grid in white.

#include <QColor>

struct TEstiloLinhaPagar {
    QColor Cor;
    bool Negrito = false;
    bool operator==(const TEstiloLinhaPagar&) const = default;
};

// A row of the payment history ("Liquidação" black, "Estorno" red).
TEstiloLinhaPagar EstiloHistoricoPagar(bool estorno, bool selecionadaComFoco);
// A row of the conversion's origin or destination titles.
TEstiloLinhaPagar EstiloConversaoPagar(bool tituloAtual, bool selecionadaComFoco);
