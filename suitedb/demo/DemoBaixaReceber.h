#pragma once

class TEngine;

namespace suitedb {

// The receivables settlement's demo: the ledger accounts of increases and discounts and the
// pricing parameters of companies 1 and 4, the bank histories and movement species of receipts,
// the bank type's account and history, and who may cancel settlements (the administrator).
void LoadDemoBaixaReceber(TEngine* db);

}  // namespace suitedb
