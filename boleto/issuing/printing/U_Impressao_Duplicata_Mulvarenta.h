#pragma once

class TImpressaoDuplicata;

// The chosen invoices' duplicatas as a text file with the printer's control codes, sent raw to
// the printer port; each title is marked printed once the port has taken the file.
void ImpressaoDuplicataMulvarenta(TImpressaoDuplicata** form);
