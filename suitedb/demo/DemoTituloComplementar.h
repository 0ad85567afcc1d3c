#pragma once

class TEngine;

namespace suitedb {

// What the receivables' lookups need over the boleto demo: revenue commitments in their groups
// with the company's ledger accounts (one parent with its children, one deactivated, one not
// open to the finance module), the bank of each collection species, a cash species, the
// instalment separator and the account setting of receivables. Runs after the boleto demo.
void LoadDemoTituloComplementar(TEngine* db);

}  // namespace suitedb
