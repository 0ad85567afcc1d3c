#pragma once

// A moment at which a job can be held for the fault tests: when the environment variable
// `variavel` names `ponto` (or a list of moments, comma-separated, that holds it), the job creates
// the file named by KORVU_PAUSA_SINAL and waits until it is removed (thirty seconds at most).
// Unset, nothing happens.
void PontoDePausa(const char* variavel, const char* ponto);
