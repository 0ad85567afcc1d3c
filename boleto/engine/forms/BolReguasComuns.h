#pragma once

#include "boleto/engine/forms/TBolFormulario.h"

// Rules that several boleto forms draw alike; each form adds its own rules after these.

// The horizontal rules of the payer's receipt, the registration sheet and the compensation
// sheet of the standard and the Banestes forms: the rows across, the four of the value column
// and the bottom ones.
inline constexpr auto kBolLinhasRecibo = std::to_array<TBolRegua>({
    {0, 35, 717, false, false},
    {0, 58, 716, false, false},
    {1, 83, 716, false, false},
    {1, 108, 716, false, false},
    {1, 132, 716, false, false},
    {512, 156, 205, false, false},
    {512, 180, 205, false, false},
    {512, 204, 205, false, false},
    {512, 228, 205, false, false},
    {1, 252, 716, false, false},
    {0, 309, 717, false, false},
});
inline constexpr auto kBolLinhasRegistro = std::to_array<TBolRegua>({
    {0, 30, 717, false, false},
    {0, 55, 716, false, false},
    {1, 80, 716, false, false},
    {1, 104, 716, false, false},
    {1, 128, 716, false, false},
    {512, 153, 205, false, false},
    {512, 176, 205, false, false},
    {512, 200, 205, false, false},
    {512, 224, 205, false, false},
    {1, 248, 716, false, false},
    {1, 304, 716, false, false},
});
inline constexpr auto kBolLinhasFicha = std::to_array<TBolRegua>({
    {0, 36, 717, false, false},
    {0, 59, 716, false, false},
    {0, 84, 716, false, false},
    {0, 108, 716, false, false},
    {0, 132, 716, false, false},
    {512, 156, 205, false, false},
    {512, 180, 205, false, false},
    {512, 204, 205, false, false},
    {512, 228, 205, false, false},
    {0, 252, 716, false, false},
    {0, 309, 716, false, false},
});

// The whole grid of the delivery receipt of the Banestes and the HSBC forms, its cut line last.
inline constexpr auto kBolReguasEntrega = std::to_array<TBolRegua>({
    {0, 0, 716, false, false},
    {0, 37, 716, false, false},
    {0, 61, 441, false, false},
    {0, 84, 441, false, false},
    {0, 109, 716, false, false},
    {0, 134, 716, false, false},
    {1, 160, 716, false, false},
    {1, 0, 161, true, false},
    {86, 85, 25, true, false},
    {144, 110, 25, true, false},
    {204, 85, 25, true, false},
    {233, 110, 25, true, false},
    {301, 37, 73, true, false},
    {441, 38, 97, true, false},
    {530, 110, 25, true, false},
    {618, 134, 26, true, false},
    {717, 0, 160, true, false},
    {1, 173, 721, false, true},
});
