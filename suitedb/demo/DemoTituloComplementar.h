#pragma once

struct sqlite3;

namespace suitedb {

// What the receivables' lookups need over the boleto demo: revenue commitments in their groups
// with the company's ledger accounts (one parent with its children, one deactivated, one not
// open to the finance module), the bank of each collection species, a cash species, the
// instalment separator and the account setting of receivables. Runs after the boleto demo.
void LoadDemoTituloComplementar(sqlite3* db);

}  // namespace suitedb
