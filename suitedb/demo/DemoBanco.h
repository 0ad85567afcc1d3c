#pragma once

class TEngine;

namespace suitedb {

// Demo rows of the bank register: barcode types with their field layouts (Itaú, Bradesco and
// Banco do Brasil, each with its default), the statement species and history codes, statement
// history rules and the financial products the banks offer. Runs after the banks exist.
void LoadDemoBanco(TEngine* db);

}  // namespace suitedb
